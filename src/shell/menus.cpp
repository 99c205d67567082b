#include "shell/menus.h"

#include "common/tools.h"

namespace shell {

namespace {

using Kind = MenuItem::Kind;

MenuItem entry(const char *caption, const char *tool, const char *icon = "")
{
    MenuItem m;
    m.caption = caption;
    m.tool = tool;
    m.icon = icon;
    return m;
}

MenuItem separator()
{
    MenuItem m;
    m.kind = Kind::Separator;
    return m;
}

MenuItem submenu(const char *caption, std::vector<MenuItem> items)
{
    MenuItem m;
    m.kind = Kind::Submenu;
    m.caption = caption;
    m.items = std::move(items);
    return m;
}

MenuItem editEntry(const char *caption, char letter, const char *key, const char *keyText, const char *icon,
                   EditCommand command)
{
    MenuItem m;
    m.caption = caption;
    m.accessLetter = QChar(letter);
    m.key = key;
    m.keyText = keyText;
    m.icon = icon;
    m.edit = command;
    return m;
}

MenuPad pad(const char *caption, char letter, const char *status, std::vector<MenuItem> items)
{
    MenuPad p;
    p.caption = caption;
    if (letter)
        p.accessLetter = QChar(letter);
    p.statusMessage = status;
    p.items = std::move(items);
    return p;
}

MenuPad directPad(const char *caption, char letter, const char *tool)
{
    MenuPad p;
    p.caption = caption;
    p.accessLetter = QChar(letter);
    p.tool = tool;
    return p;
}

MenuPad filePad(std::vector<MenuItem> items)
{
    MenuPad p = pad("File", 0, "Opens the File Menu", std::move(items));
    p.key = "Ctrl+F";
    p.keyText = "CTRL+F";
    return p;
}

MenuPad adminOnly(MenuPad p)
{
    p.adminOnly = true;
    return p;
}

std::vector<MenuItem> editMenu()
{
    return {
        editEntry("Undo", 'U', "Ctrl+Z", "CTRL+Z", "undo.bmp", EditCommand::Undo),
        editEntry("Redo", 'R', "Ctrl+R", "CTRL+R", "redo.bmp", EditCommand::Redo),
        separator(),
        editEntry("Cut", 't', "Ctrl+X", "CTRL+X", "cut.bmp", EditCommand::Cut),
        editEntry("Copy", 'C', "Ctrl+C", "CTRL+C", "copy.bmp", EditCommand::Copy),
        editEntry("Paste", 'P', "Ctrl+V", "CTRL+V", "paste.bmp", EditCommand::Paste),
        editEntry("Select All", 'S', "Ctrl+A", "CTRL+A", "ctr.bmp", EditCommand::SelectAll),
    };
}

std::vector<MenuItem> reportsMenu(const char *timeIcon, const char *expenseIcon)
{
    return {
        entry("Time Entry Report", "selecttimereport", timeIcon),
        entry("Expense Report", "selectexpensereport", expenseIcon),
        entry("Appraisal History Report", "selectcertreport", "notebook.bmp"),
        separator(),
        entry("Print a Category List", "categorylist"),
        entry("Print a Subcategory List", "scategorylist"),
        entry("Print Glossary Library", "glossaryprint"),
    };
}

std::vector<MenuItem> researchMenu()
{
    return {entry("Open Object Research Database", "objectarchive-all")};
}

MenuItem transferSets()
{
    return submenu("Transfer Sets", {
        entry("Create Appraisal Transfer Set", "createtransferset"),
        entry("Retrieve Appraisal Transfer Set", "retrievetransferset"),
    });
}

MenuItem imageManagement()
{
    return submenu("Image/Picture Management", {
        entry("Copy Image Files to New Folder", "copyimages"),
        entry("Change Folder Where Images are Stored", "changeimagespath"),
        entry("Copy a Folder to Another Folder", "copyfiles"),
    });
}

MenuItem systemLogs()
{
    return submenu("System Logs", {
        entry("View Error Log", "errorlog"),
        entry("View Update Log", "updatelog"),
        entry("View Search Log", "sqllog"),
    });
}

std::vector<MenuItem> helpMenu()
{
    MenuItem help = entry("Help", "help");
    help.key = "F1";
    help.keyText = "F1";
    return {
        help,
        entry("Visit Tavrell Web Site", "tavrweb"),
        entry("About Tavrell Ostrand Edition", "about"),
    };
}

MenuPad helpPad()
{
    return pad("Help", 'H', "Opens the Help Menu", helpMenu());
}

std::vector<MenuPad> singleUserBar()
{
    return {
        filePad({
            entry("View All Customers/Appraisals", "clients-all", "users.png"),
            entry("Open Existing Appraisal", "appraisal_open", "open.png"),
            entry("Create New Appraisal", "appraisal_create", "create.png"),
            entry("Delete Existing Appraisal", "appraisal_delete", "delete_icon.gif"),
            separator(),
            entry("Create Quick Appraisal", "quick", "note17.ico"),
            separator(),
            entry("Time Entry", "time", "clock2.png"),
            entry("Expense Entry", "expense", "currency dollar.png"),
            separator(),
            entry("Close Tavrell", "shutdown", "close.png"),
        }),
        pad("Edit", 'E', "Opens the Edit Menu", editMenu()),
        pad("Reports", 'R', "Opens the Reports Menu", reportsMenu("clock2.png", "currency dollar.png")),
        pad("Appraisals", 'A', "Opens the Appraisal Menu", {
            entry("Create New Appraisal", "appraisal_create", "create.png"),
            entry("Open Existing Appraisal", "appraisal_open", "open-toolbar.png"),
            separator(),
            entry("Delete Existing Appraisal", "appraisal_delete", "delete_icon.gif"),
        }),
        directPad("Quick Appraisal", 'Q', "quick"),
        pad("Setup", 'S', "Opens the Setup Menu", {
            entry("Setup Veririzev Information", "company"),
            entry("Setup User Logins", "usersetup"),
            separator(),
            entry("Setup Expense Categories", "expcat"),
            entry("Setup Expense Types", "exptype"),
            separator(),
            entry("Setup Glossary Library", "glossaryentryedit"),
            entry("Setup Document Library", "document_library"),
            entry("Setup Bibliography Library", "biblio_library"),
            entry("Setup Artist/Maker Library", "maker_library"),
            separator(),
            entry("Appraisal Maintenance", "appraisalmaint"),
        }),
        pad("Research", 0, "", researchMenu()),
        directPad("Web Browser", 'W', "webviewer"),
        pad("Utilities", 'U', "", {
            entry("Spell Check All Objects", "closespellmasterall"),
            submenu("Backup / Restore Appraisal", {
                entry("Quick Backup-Current Appraisal", "createquickbackup"),
                entry("Restore Quick Backup-Current Appraisal", "restorequickbackup"),
                entry("Delete Old Quick Backups", "deletebackup"),
                entry("Restore Quick Backup - Other Appraisal", "quick_restore_other_appraisal"),
                separator(),
                entry("Backup Current Appraisal", "backupappraisal"),
                entry("Restore Single Appraisal from Backup", "restoreappraisal"),
                separator(),
                entry("Backup All Appraisals", "backupallappraisals"),
            }),
            entry("Renumber Objects", "renumber"),
            separator(),
            entry("Create Client Appraisal Viewer CD/DVD", "createviewercd"),
            separator(),
            transferSets(),
            separator(),
            entry("Edit AutoText", "editautotext"),
            imageManagement(),
            separator(),
            submenu("Import/Export Data", {
                entry("Import Objects into Current Appraisal", "importobjectsfromcsv"),
                entry("Undo Last Object Import", "importobjectsfromcsvundo"),
                entry("Export Objects to Excel", "exportobj"),
            }),
            submenu("Data Maintenance", {
                entry("Reindex Current Appraisal", "reindexcurrentappraisal-run"),
                entry("Repair Current Appriasal", "fixcorrupt"),
                entry("Repair Appraisal List", "fixdatabase"),
                separator(),
                entry("Replace Field Data Wizard", "replace_fields_wizard"),
                separator(),
                entry("Clone Active Appraisal to a new Appraisal", "copytonewappraisal"),
                separator(),
                entry("Undo Automatic Renumbering", "undonumbering"),
                separator(),
                entry("Import a Prior Version Appraisal", "importv2appraisal"),
                separator(),
                entry("Run All Updates", "uptoall"),
                entry("Register Controls", "register_msmapi"),
                separator(),
                entry("Edit Set Details", "edit_set"),
                entry("Edit Comparables", "edit_comparables"),
                entry("Open Command Window", "command"),
            }),
            separator(),
            entry("Download Lastest Report Layouts", "get_new_reports"),
            systemLogs(),
        }),
        helpPad(),
    };
}

std::vector<MenuPad> multiUserBar()
{
    return {
        filePad({
            entry("Open Existing Appraisal", "appraisal_open", "new.bmp"),
            separator(),
            entry("Create Quick Appraisal", "quick", "note17.ico"),
            separator(),
            entry("Time Entry", "time", "time.bmp"),
            entry("Expense Entry", "expense", "prop.bmp"),
            separator(),
            entry("Close Tavrell", "shutdown", "wzclose.bmp"),
        }),
        pad("Edit", 'E', "Opens the Edit Menu", editMenu()),
        pad("Reports", 'R', "Opens the Reports Menu", reportsMenu("time.bmp", "prop.bmp")),
        pad("Appraisals", 'A', "", {
            entry("Open Existing Appraisal", "appraisal_open"),
            entry("Create New Appraisal", "appraisal_create"),
        }),
        directPad("Create Quick Appraisal", 'C', "quick"),
        pad("Setup", 'S', "Opens the Setup Menu", {
            entry("Setup Expense Categories", "expcat"),
            entry("Setup Expense Types", "exptype"),
            separator(),
            entry("Setup Glossary Library", "glossaryentryedit"),
            entry("Setup Document Library", "document_library"),
            entry("Setup Bibliography Library", "biblio_library"),
            entry("Setup Artist/Maker Library", "maker_library"),
        }),
        pad("Research", 0, "", researchMenu()),
        directPad("Web Browser", 'W', "webviewer"),
        adminOnly(pad("Administration", 0, "", {
            entry("Setup Company Information", "admincheckcompany"),
            entry("Setup Appraisers", "appraiserinfo"),
            entry("Veririzev Statistics Report", "stats"),
            separator(),
            entry("Delete Existing Appraisal", "appraisal_delete", "delete.bmp"),
            entry("Appraisal Maintenance", "admincheckappmaint"),
            separator(),
            entry("Copy Appraisal to New Appraisal", "admincheckclone"),
            entry("Reindex Current Appraisal", "admincheckreindex"),
            entry("Repair Current Appraisal", "admincheckrepair"),
            entry("Rebuild Appraisal List", "admincheckrebuild"),
            separator(),
            entry("Download Lastest Reports", "get_new_reports"),
        })),
        adminOnly(pad("Utilities", 'U', "", {
            // Multi-user: the spell check opens over the workspace, without a launcher.
            entry("Spell Check All Objects", "spellmasterall"),
            submenu("Backup Appraisal", {
                entry("Backup Current Appraisal", "backupappraisal"),
                entry("Restore Single Appraisal from Backup", "restoreappraisal"),
                separator(),
                entry("Backup All Appraisals", "backupallappraisals"),
                separator(),
                entry("Create Quick Backup-Current Appraisal", "createquickbackup"),
                entry("Restore Quick Backup-Current Appraisal", "restorequickbackup"),
                entry("Delete Old Quick Backups", "deletebackup"),
            }),
            entry("Renumber Objects", "renumber"),
            separator(),
            entry("Create Client Appraisal Viewer CD/DVD", "createviewercd"),
            separator(),
            transferSets(),
            separator(),
            entry("Edit AutoText", "editautotext"),
            separator(),
            imageManagement(),
            separator(),
            submenu("Data Maintenance/Import-Export Data", {
                entry("Reindex Current Appraisal", "reindexcurrentappraisal-run"),
                entry("Repair Current Appriasal", "fixcorrupt"),
                entry("Repair Appraisal List", "fixdatabase"),
                separator(),
                entry("Replace Field Data Wizard", "replace_fields_wizard"),
                separator(),
                entry("Clone Active Appraisal to a new Appraisal", "copytonewappraisal"),
                separator(),
                entry("Import Objects into Current Appraisal", "importobjectsfromcsv"),
                entry("Undo Last Object Import", "importobjectsfromcsvundo"),
                entry("Export Objects to Excel", "exportobj"),
                separator(),
                entry("Import a Prior Version Appraisal", "importv2appraisal"),
                entry("Run All Updates", "uptoall"),
                entry("Register Controls", "register_msmapi"),
                separator(),
                entry("Edit Set Details", "edit_set"),
                entry("Edit Comparables", "edit_comparables"),
                entry("Open Command Window", "command"),
            }),
            systemLogs(),
        })),
        helpPad(),
    };
}

} // namespace

const std::vector<MenuPad> &mainmenu()
{
    static const std::vector<MenuPad> bar = singleUserBar();
    return bar;
}

const std::vector<MenuPad> &mainmenumulti()
{
    static const std::vector<MenuPad> bar = multiUserBar();
    return bar;
}

const std::vector<MenuPad> &menuFor(bool multi)
{
    return multi ? mainmenumulti() : mainmenu();
}

bool userIsAdmin(const store::Session &session)
{
    return session.var("_useradmin").toBool();
}

bool padAvailable(const MenuPad &pad, const store::Session &session)
{
    return !pad.adminOnly || userIsAdmin(session);
}

bool itemAvailable(const MenuItem &item)
{
    if (item.kind != MenuItem::Kind::Entry || item.edit != EditCommand::None)
        return true;
    return common::hasTool(item.tool);
}

QString markedCaption(const QString &caption, QChar accessLetter)
{
    QString text = caption;
    text.replace('&', "&&");
    if (accessLetter.isNull())
        return text;
    const int at = text.indexOf(accessLetter, 0, Qt::CaseSensitive);
    const int pos = at >= 0 ? at : text.indexOf(accessLetter, 0, Qt::CaseInsensitive);
    if (pos >= 0)
        text.insert(pos, '&');
    return text;
}

} // namespace shell
