#include "store/catalogue.h"

#include "common/clock.h"
#include "common/errors.h"
#include "common/messages.h"
#include "platform/dbf/errors.h"
#include "platform/os/files.h"
#include "store/firstrun.h"
#include "store/opening.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace store {

using platform::dbf::Cursor;
using platform::dbf::DateTime;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

const char *kMustHaveName = "Appraisal must have a name, try again...";
const char *kNotCreated = "Appraisal not created, please wait...";

bool isSampleName(const QString &name)
{
    return name.trimmed().compare("sample", Qt::CaseInsensitive) == 0;
}

bool onlyDots(const QString &name)
{
    return !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) { return c == '.'; });
}

// Names Windows keeps for its devices, with or without an extension: a folder
// of that name cannot be made there, and the data may be opened there.
bool isDeviceName(const QString &name)
{
    static const QStringList devices = {"con",  "prn",  "aux",  "nul",  "com1", "com2", "com3", "com4",
                                        "com5", "com6", "com7", "com8", "com9", "lpt1", "lpt2", "lpt3",
                                        "lpt4", "lpt5", "lpt6", "lpt7", "lpt8", "lpt9"};
    return devices.contains(name.section('.', 0, 0).trimmed().toLower());
}

// The folder checks shared by new and existing names; empty when the name may
// name a folder of the data root.
QString folderRefusal(const QString &datafolder, const QString &name)
{
    if (name.isEmpty())
        return kMustHaveName;
    if (onlyDots(name))
        return "An appraisal name cannot be only dots, try another name...";
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return "An appraisal name cannot hold tabs, line breaks or other control characters, try another name...";
    if (name.endsWith('.'))
        return "An appraisal name cannot end with a dot, try another name...";
    // The name is stored in the catalogue and in every row of the appraisal,
    // whose tables hold Windows-1252 text.
    bool lossy = false;
    platform::dbf::CodePage(platform::dbf::kCodePage1252).encode(name, &lossy);
    if (lossy)
        return "The name " + name + " holds a character the appraisal tables cannot store, try another name...";
    if (isDeviceName(name))
        return "The name " + name + " is kept by Windows for a device, try another name...";
    if (dataTreeFolders().contains(name.toLower()))
        return "The name " + name + " belongs to one of Tavrell's own folders, try another name...";
    // After the character rules no separator is left, but the folder must be a
    // direct child of the data root whatever the name holds.
    const QString root = QDir::cleanPath(QDir::fromNativeSeparators(datafolder));
    const QString folder = QDir::cleanPath(root + '/' + name);
    if (QFileInfo(folder).fileName() != name || QDir::cleanPath(QFileInfo(folder).path()) != root)
        return "The name " + name + " cannot be used for a folder, try another name...";
    return {};
}

QString catalogueTablePath(const Session &session)
{
    return tablePath(joinPath(session.datafolder(), "sharedfiles"), "database");
}

QString folderOf(const Session &session, const QString &name)
{
    return platform::os::resolveCaseInsensitive(joinPath(session.datafolder(), name));
}

OpenMode tableMode(const Session &session)
{
    return session.multi ? OpenMode::Shared : OpenMode::Exclusive;
}

// Removes what can be removed; what cannot stays for the caller to find.
void removeFilesIn(const QString &folder)
{
    QDir dir(folder);
    for (const QFileInfo &f : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(f.absoluteFilePath());
    // A link to a folder is an entry of this folder, not a folder whose files are ours.
    for (const QFileInfo &f : dir.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (f.isSymLink())
            QFile::remove(f.absoluteFilePath());
}

// Undoes a new appraisal folder that could not be finished: the folder is ours
// (it did not exist before), so nothing of the user's goes with it.
void abandonNewFolder(Session &session, const Places &places, const QString &folder, const QString &previous)
{
    session.closeAll();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        QDir(folder).removeRecursively();
    session.global = previous;
    reopen(session, places, false);
}

} // namespace

const QStringList &dataTreeFolders()
{
    static const QStringList folders = {"sharedfiles", "default",  "reports",    "viewerprogs",   "viewer",
                                        "transfer",    "archive",  "tempbackup", "tempbackupall", "temprestore"};
    return folders;
}

QString cleanShortName(const QString &typed)
{
    static const QString removed = QStringLiteral(" <>:\"/\\|?*'");
    QString out;
    for (QChar c : typed)
        if (!removed.contains(c))
            out += c;
    return out.left(kShortNameWidth);
}

NameCheck checkNewShortName(const QString &datafolder, const QString &typed, const QStringList &existing)
{
    const QString name = cleanShortName(typed).trimmed();
    if (name.isEmpty())
        return {};
    if (isSampleName(name))
        return {{}, "Appraisal name Sample is reserved for the sample appraisal"};
    for (const QString &e : existing)
        if (e.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return {{}, "Appraisal already exists, try another name..."};
    if (QString why = folderRefusal(datafolder, name); !why.isEmpty())
        return {{}, why};
    if (QFileInfo::exists(platform::os::resolveCaseInsensitive(joinPath(datafolder, name))))
        return {{}, "A folder named " + name + " is already in the data folder, try another name..."};
    return {name, {}};
}

QString refusalForExistingFolder(const QString &datafolder, const QString &name)
{
    if (isSampleName(name))
        return {};
    if (cleanShortName(name) != name || name.size() > kShortNameWidth)
        return "The name " + name + " cannot be used for a folder, try another name...";
    return folderRefusal(datafolder, name);
}

QString deletedFolderName(const QString &name, const QDate &day)
{
    return name + "-Deleted Appraisal Folder-" + QString::number(day.month()) + '-' + QString::number(day.day()) + '-'
           + QString::number(day.year());
}

std::vector<CatalogueRow> catalogueRows(Table &catalogue)
{
    std::vector<CatalogueRow> rows;
    const uint32_t n = catalogue.recordCount();
    const int name = catalogue.fieldIndex("database");
    const int descript = catalogue.fieldIndex("descript");
    const int show = catalogue.fieldIndex("show");
    const int noadd = catalogue.fieldIndex("noadd");
    const int include = catalogue.fieldIndex("include");
    const int lastopen = catalogue.fieldIndex("lastopen");
    for (uint32_t r = 1; r <= n; ++r) {
        if (catalogue.isDeleted(r))
            continue;
        CatalogueRow row;
        row.recno = r;
        row.name = catalogue.value(r, name).toString().trimmed();
        row.descript = catalogue.value(r, descript).toString().trimmed();
        row.show = catalogue.value(r, show).toBool();
        row.noadd = catalogue.value(r, noadd).toBool();
        row.include = catalogue.value(r, include).toBool();
        row.lastopen = catalogue.value(r, lastopen).toDateTime();
        rows.push_back(row);
    }
    return rows;
}

std::vector<CatalogueRow> sortedByName(std::vector<CatalogueRow> rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const CatalogueRow &a, const CatalogueRow &b) {
        return a.name.toUpper() < b.name.toUpper();
    });
    return rows;
}

std::vector<CatalogueRow> mostRecent(const std::vector<CatalogueRow> &rows, int count)
{
    std::vector<CatalogueRow> byTime = rows;
    std::stable_sort(byTime.begin(), byTime.end(),
                     [](const CatalogueRow &a, const CatalogueRow &b) { return a.lastopen > b.lastopen; });
    if (int(byTime.size()) <= count)
        return byTime;
    const DateTime last = byTime[size_t(count) - 1].lastopen;
    size_t keep = size_t(count);
    while (keep < byTime.size() && byTime[keep].lastopen == last)
        ++keep;
    byTime.resize(keep);
    return byTime;
}

void recordLastOpened(Session &session)
{
    if (session.multi) {
        Table &info = session.area("appraiserinfo").table();
        const int64_t id = session.var("_appraiserid").toLongLong();
        const uint32_t n = info.recordCount();
        for (uint32_t r = 1; r <= n; ++r)
            if (!info.isDeleted(r) && info.value(r, "id").toInt() == id)
                info.setValue(r, "lastdb", session.global);
        return;
    }
    Cursor &company = session.area("company");
    company.goTop();
    if (company.atRow())
        company.replace("lastdb", session.global);
}

void otherUsersHaveItOpen()
{
    common::stop("Cannot Proceed", "Other users have this appraisal open so cannot proceed.\nHave them log off and try again.");
}

// ---------------------------------------------------------------- open

OpenAppraisal::OpenAppraisal(Session &session, const Places &places)
    : session_(session), places_(places), curappraisal_(session.global)
{
    session_.setVar("curappraisal", curappraisal_);
    for (const CatalogueRow &row : sortedByName(catalogueRows(session_.area("database").table())))
        if (row.show)
            shown_.push_back(row);
    if (offersRecent())
        recent_ = mostRecent(shown_);
}

void OpenAppraisal::choose(const QString &name)
{
    // Once "Open" or "Cancel" has run, a late pick (the drop-down losing the
    // focus as the dialog closes) must not rename what is open. The same
    // appraisal picked again keeps the spelling it was opened under.
    const QString picked = name.trimmed();
    if (finished_ || picked.isEmpty() || picked.compare(session_.global.trimmed(), Qt::CaseInsensitive) == 0)
        return;
    session_.global = picked;
}

void OpenAppraisal::open()
{
    finished_ = true;
    reopen(session_, places_, true);
    Cursor &labels = session_.area("labels");
    labels.goTop();
    const QString cat = labels.text("cat").trimmed();
    const QString scat = labels.text("scat").trimmed();
    session_.setVar("_catlabel", cat.isEmpty() ? QStringLiteral("Categories") : cat);
    session_.setVar("_scatlabel", scat.isEmpty() ? QStringLiteral("Subcategories") : scat);
    common::status("Opening " + session_.global + " appraisal, one moment please...", 2000);
    session_.setTitle(mainTitle(session_));
    Cursor &db = session_.area("database");
    db.setOrder("database");
    if (db.seek(session_.global.trimmed().toUpper(), true))
        db.replace("lastopen", DateTime::fromQDateTime(common::clock().now()));
    recordLastOpened(session_);
}

void OpenAppraisal::cancel()
{
    finished_ = true;
    session_.global = curappraisal_;
    reopen(session_, places_, false);
}

// ---------------------------------------------------------------- create

NameCheck checkTypedName(Session &session, const QString &typed, const QStringList &existing)
{
    NameCheck check = checkNewShortName(session.datafolder(), typed, existing);
    if (!check.refusal.isEmpty())
        common::status(check.refusal, 2000);
    if (check.accepted())
        session.setVar("na", check.name);
    return check;
}

QStringList catalogueNames(Session &session)
{
    QStringList names;
    for (const CatalogueRow &row : catalogueRows(session.area("database").table()))
        names << row.name;
    return names;
}

CreateAppraisal::CreateAppraisal(Session &session, const Places &places)
    : session_(session), places_(places), existing_(catalogueNames(session))
{
    session_.setVar("na", QString());
}

NameCheck CreateAppraisal::checkName(const QString &typed)
{
    return checkTypedName(session_, typed, existing_);
}

bool CreateAppraisal::create(const QString &typed, const QString &descript, const NewAppraisal &how)
{
    // The box may not have been left since it was typed in, and a folder or a
    // catalogue row (another appraiser's) may have appeared since: the rules
    // run again on what is there now.
    const NameCheck check = checkTypedName(session_, typed, existing_ + catalogueNames(session_));
    if (!check.accepted()) {
        if (check.refusal.isEmpty())
            common::status(kMustHaveName, 2000);
        return false;
    }
    const QString na = check.name;
    const QString previous = session_.global;
    const QString folder = joinPath(session_.datafolder(), na);
    const bool existedBefore = platform::os::existsCaseInsensitive(folder);
    try {
        store::create(session_, places_, na);
    } catch (...) {
        // A folder that was not there a moment ago is the one create() began.
        abandonNewFolder(session_, places_, existedBefore ? QString() : folder, previous);
        throw;
    }
    try {
        session_.closeAll();
        session_.global = na;
        reopen(session_, places_, false);
        Cursor &prefs = session_.area("preferences");
        prefs.goTop();
        if (prefs.atRow())
            prefs.replace({{"show_prof", false}, {"nextobjno", 1}, {"nextserial", 1}});
        recordLastOpened(session_);
        session_.setTitle(mainTitle(session_));
        common::status("New appraisal " + na + " created, please wait...", 2000);
        common::status("Opening the " + na + " appraisal, please wait....", 2000);
        Cursor &customer = session_.area("customer");
        std::vector<std::pair<std::string, platform::dbf::Value>> client = how.client;
        client.insert(client.end(), {{"customerid", session_.global},
                                     {"datestart", platform::dbf::Date::fromQDate(common::clock().now().date())},
                                     {"draftmode", how.draftmode}});
        customer.append(client);
        session_.area("database").append({{"database", na},
                                          {"descript", descript.trimmed()},
                                          {"show", true},
                                          {"include", how.include},
                                          {"lastopen", DateTime::fromQDateTime(common::clock().now())}});
    } catch (const common::ShutdownRequested &) {
        throw;
    } catch (...) {
        abandonNewFolder(session_, places_, folder, previous);
        throw;
    }
    return true;
}

void CreateAppraisal::cancel()
{
    common::status(kNotCreated, 2000);
    reopen(session_, places_, false);
}

// ---------------------------------------------------------------- delete

DeleteAppraisal::DeleteAppraisal(Session &session, const Places &places)
    : session_(session), places_(places), rows_(sortedByName(catalogueRows(session.area("database").table())))
{
}

void DeleteAppraisal::openSample()
{
    session_.closeAll();
    session_.global = "SAMPLE";
    session_.setTitle(mainTitle(session_));
    reopen(session_, places_, true);
    recordLastOpened(session_);
}

DeleteAppraisal::Outcome DeleteAppraisal::remove(const QString &chosen)
{
    const QString name = chosen.trimmed();
    if (isSampleName(name)) {
        common::status("Cannot delete the sample appraisal, please wait...", 3000);
        openSample();
        return Outcome::SampleRefused;
    }
    if (!refusalForExistingFolder(session_.datafolder(), name).isEmpty()) {
        common::stop("Cannot Delete", "The name " + name + " does not name an appraisal folder, so nothing was deleted.");
        return Outcome::Refused;
    }

    const QString folder = folderOf(session_, name);
    // The open appraisal is closed first, as every delete closes the tables:
    // its own open tables must not count as another user's.
    const bool theOpenOne = name.compare(session_.global.trimmed(), Qt::CaseInsensitive) == 0;
    if (theOpenOne)
        session_.closeAll();
    // Holding the object table exclusively both proves that nobody has the
    // appraisal open and keeps anyone from opening it while it goes.
    std::shared_ptr<Table> hold;
    if (isAppraisalFolder(folder)) {
        try {
            hold = Table::open(tablePath(folder, "object"), OpenMode::Exclusive);
        } catch (const platform::dbf::LockError &) {
            otherUsersHaveItOpen();
            if (theOpenOne)
                reopen(session_, places_, false);
            return Outcome::Refused;
        } catch (const std::exception &) {
            // A damaged table is no reason to keep an appraisal the user deletes.
        }
    }

    session_.closeAll();
    const bool existed = QFileInfo(folder).isDir();
    if (existed) {
        removeFilesIn(folder);
        const QString backup = platform::os::resolveCaseInsensitive(joinPath(folder, "backup"));
        if (QFileInfo(backup).isDir() && !QFileInfo(backup).isSymLink()) {
            removeFilesIn(backup);
            for (const QFileInfo &quick :
                 QDir(backup).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
                removeFilesIn(quick.absoluteFilePath());
                QDir(backup).rmdir(quick.fileName());
            }
            QDir(folder).rmdir(QFileInfo(backup).fileName());
        }
    }
    if (hold)
        hold->close();
    if (existed) {
        removeFilesIn(folder); // the object table's files, once let go
        if (!QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty()) {
            const QString renamed = joinPath(session_.datafolder(),
                                             deletedFolderName(QFileInfo(folder).fileName(), common::clock().now().date()));
            if (!platform::os::existsCaseInsensitive(renamed) && QDir().rename(folder, renamed))
                common::status("Folder is not empty so we are renaming it...", 3000);
        } else {
            QDir(session_.datafolder()).rmdir(QFileInfo(folder).fileName());
        }
    }

    {
        // Shared in multi-user mode: the other users have the catalogue open.
        auto catalogue = Table::open(catalogueTablePath(session_), tableMode(session_));
        for (const CatalogueRow &row : catalogueRows(*catalogue))
            if (row.name.compare(name, Qt::CaseInsensitive) == 0)
                catalogue->deleteRow(row.recno);
        catalogue->close();
    }
    common::status("Appraisal " + name + " removed from Tavrell, please wait...", 2000);
    common::status("Opening the Sample Appraisal...", 2000);
    openSample();
    return Outcome::Deleted;
}

} // namespace store
