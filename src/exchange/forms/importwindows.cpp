#include "exchange/forms/importwindows.h"

#include "common/messages.h"
#include "common/tools.h"
#include "exchange/forms/controls.h"
#include "exchange/forms/setbackupwindows.h"
#include "platform/os/desktop.h"
#include "platform/os/openfile.h"
#include "platform/sheet/sheet.h"
#include "shell/helpers/forms/helptopic.h"
#include "shell/launcher.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <initializer_list>

namespace exchange::forms {

namespace {

constexpr int kImportHelp = 7100;

FileAnswer &fileAnswer()
{
    static FileAnswer a;
    return a;
}

bool systemSpreadsheet(const QString &path)
{
    if (platform::os::defaultApplication("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet").isEmpty())
        return false;
    return platform::os::openWithDesktop(path);
}

SpreadsheetOpener &spreadsheetOpener()
{
    static SpreadsheetOpener o = systemSpreadsheet;
    return o;
}

QLineEdit *readOnlyBox(const char *name, const QString &tip, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setToolTip(tip);
    box->setAccessibleName(tip);
    box->setMinimumWidth(420);
    return box;
}

QString documents(const store::Session &session)
{
    return session.var("_mydocumentsfolder").toString();
}

// The file dialog "Source:" for a file that is gone since it was chosen.
QString askSource(Appender appender)
{
    FileQuestion q;
    q.title = "Source:";
    q.prompt = "Source:";
    q.filters = appender == Appender::Objects ? QStringList{"Comma Delimited (*.csv)", "Tab Delimited (*.txt)"}
                                              : QStringList{"Comma Delimited (*.csv)"};
    q.accept = "Open";
    return pickFile(q);
}

void beep()
{
    QApplication::beep();
}

// The rows of `importobj` as the preview grid shows them.
class PreviewModel : public QAbstractTableModel {
public:
    explicit PreviewModel(std::shared_ptr<platform::dbf::Table> rows, QObject *parent)
        : QAbstractTableModel(parent), rows_(std::move(rows))
    {
        if (rows_)
            for (uint32_t r = 1; r <= rows_->recordCount(); ++r)
                if (!rows_->isDeleted(r))
                    recnos_.push_back(r);
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(recnos_.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(importColumns().size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || !rows_)
            return {};
        const ImportColumn &c = importColumns()[size_t(index.column())];
        if (role == Qt::TextAlignmentRole)
            return c.shown == Shown::Money || c.shown == Shown::Quantity || c.shown == Shown::Weight
                           || c.shown == Shown::Plain
                       ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                       : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
            return {};
        const QString text =
            previewText(c, rows_->value(recnos_[size_t(index.row())], rows_->fieldIndex(c.def.name)));
        // The tip shows a cut memo whole, so no value stays hidden.
        if (role == Qt::ToolTipRole)
            return rows_->value(recnos_[size_t(index.row())], rows_->fieldIndex(c.def.name)).toString();
        return text;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        if (orientation == Qt::Vertical)
            return section + 1;
        return QString(importColumns()[size_t(section)].heading);
    }

private:
    std::shared_ptr<platform::dbf::Table> rows_;
    std::vector<uint32_t> recnos_;
};

} // namespace

void setFilePicker(FileAnswer answer)
{
    fileAnswer() = std::move(answer);
}

QString pickFile(const FileQuestion &q)
{
    if (fileAnswer())
        return fileAnswer()(q);
    QFileDialog dialog(QApplication::activeWindow(), q.title, q.start, q.filters.join(";;"));
    dialog.setAcceptMode(q.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(q.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!q.accept.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, q.accept);
    if (!q.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::FileName, q.prompt);
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                  : QString();
}

void setSpreadsheetOpener(SpreadsheetOpener opener)
{
    spreadsheetOpener() = opener ? std::move(opener) : SpreadsheetOpener(systemSpreadsheet);
}

// ---------------------------------------------------------------- import

ImportObjectsWindow::ImportObjectsWindow(store::Session &session, const store::Places &places, QWidget *parent)
    : CatalogueDialog(parent), session_(session), logic_(session, places)
{
    setObjectName("importobjects");
    setWindowTitle("Import Objects");
    new shell::helpers::forms::HelpTopic(session, this, kImportHelp);
    logic_.askSource = askSource;
    logic_.beep = beep;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("Objects may be imported into the Tavrell from a comma separated value (CSV) or tab "
                           "separated file using this feature.",
                           this));
    select_ = button("cmdSelect", "Select text file to import", this);
    layout->addWidget(select_);
    auto *form = new QFormLayout;
    file_ = readOnlyBox("txtFile", "File to import:", this);
    form->addRow("File to import:", file_);
    delimiter_ = new QComboBox(this);
    delimiter_->setObjectName("cboDelimiter");
    delimiter_->addItems({"Comma", "Tab"});
    delimiter_->setAccessibleName("Delimiter:");
    form->addRow("Delimiter:", delimiter_);
    layout->addLayout(form);
    layout->addWidget(store::forms::helpLink("Important Info about Importing Objects-Must Read!", kImportHelp, this));
    auto *buttons = new QHBoxLayout;
    preview_ = button("cmdPreview", "Preview", this);
    preview_->setEnabled(false);
    close_ = button("cmdClose", "Close", this);
    buttons->addWidget(preview_);
    buttons->addWidget(close_);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(select_, &QPushButton::clicked, this, [this] { select(); });
    connect(preview_, &QPushButton::clicked, this, [this] { preview(); });
    connect(close_, &QPushButton::clicked, this, [this] { reject(); });
    select_->setFocus();
}

void ImportObjectsWindow::select()
{
    FileQuestion q;
    q.title = "Import Objects Entries";
    q.prompt = "Locate the file to import";
    q.filters = {"Comma Delimited (*.csv)", "Tab Delimited (*.txt)"};
    q.start = documents(session_);
    q.accept = "Import";
    const QString chosen = pickFile(q);
    if (chosen.isEmpty())
        return;
    const std::optional<Delimiter> judged = judgeImportFile(chosen);
    delimiter_->setCurrentIndex(judged == Delimiter::Tab ? 1 : 0);
    if (!judged) {
        logic_.file.clear();
        file_->clear();
        preview_->setEnabled(false);
        select_->setFocus();
        return;
    }
    logic_.file = chosen;
    file_->setText(QDir::toNativeSeparators(chosen));
    preview_->setEnabled(true);
}

void ImportObjectsWindow::preview()
{
    attempt([this] {
        select_->setEnabled(false);
        close_->setEnabled(false);
        logic_.delimiter = delimiter_->currentIndex() == 1 ? Delimiter::Tab : Delimiter::Comma;
        if (!logic_.preview()) {
            // No backup, no import: the window stays for another try.
            select_->setEnabled(true);
            close_->setEnabled(true);
            return;
        }
        {
            ImportPreviewWindow window(logic_, this);
            window.exec();
        }
        if (platform::dbf::Cursor *objects = session_.find("object"))
            objects->goTop();
        accept();
    });
}

ImportPreviewWindow::ImportPreviewWindow(ImportObjects &logic, QWidget *parent) : WorkWindow(parent)
{
    setObjectName("importobjectspreview");
    setWindowTitle("Import Objects Preview");
    resize(1100, 560);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("Here you can preview the objects before they are imported.  Each column shows the first 50 "
                           "characters of the information.",
                           this));
    auto *grid = new QTableView(this);
    grid->setObjectName("grdImport");
    grid->setAccessibleName("The objects to import");
    grid->setModel(new PreviewModel(logic.rows(), grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the window's next control; the arrows move within it.
    grid->setTabKeyNavigation(false);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(grid, 1);
    QLabel *flaggedCaption = nullptr;
    QPlainTextEdit *flagged = nullptr;
    if (!logic.flagged().empty()) {
        // Lines that did not hold one field per column, or values not kept as
        // written, are listed, so a shifted file is seen before it is imported.
        flaggedCaption = text("These lines of the file are not as expected:", this);
        layout->addWidget(flaggedCaption);
        flagged = new QPlainTextEdit(this);
        flagged->setObjectName("txtFlagged");
        flagged->setReadOnly(true);
        flagged->setTabChangesFocus(true);
        flagged->setAccessibleName("These lines of the file are not as expected:");
        flagged->setMaximumHeight(110);
        layout->addWidget(flagged);
    }
    // A heading's texts are no dates or amounts: its line is not listed once
    // the box says the file has one.
    auto list = [&logic, flagged, flaggedCaption](bool header) {
        if (!flagged)
            return;
        const QString listing = oddLinesListing(logic.read(), 200, header);
        flagged->setPlainText(listing);
        flagged->setVisible(!listing.isEmpty());
        flaggedCaption->setVisible(!listing.isEmpty());
    };
    list(false);
    auto *row = new QHBoxLayout;
    auto *records = readOnlyBox("txtRecords", "# of records to import", this);
    records->setMinimumWidth(80);
    records->setMaximumWidth(120);
    records->setText(QString::number(logic.records()));
    row->addWidget(text("# of records to import", this));
    row->addWidget(records);
    auto *header = new QCheckBox("Import has header row", this);
    header->setObjectName("chkHeader");
    connect(header, &QCheckBox::toggled, records, [&logic, records, list](bool on) {
        records->setText(QString::number(logic.records(on)));
        list(on);
    });
    row->addWidget(header);
    row->addStretch();
    auto *import = button("cmdImport", "Import", this);
    auto *cancel = button("cmdCancel", "Cancel-Do Not Import", this);
    row->addWidget(import);
    row->addWidget(cancel);
    layout->addLayout(row);
    runsOnce(import, {cancel, header}, [&logic, header] { logic.import(header->isChecked()); });
    connect(cancel, &QPushButton::clicked, this, [this, &logic] {
        logic.cancel();
        reject();
    });
    grid->setFocus();
}

// ---------------------------------------------------------------- undo

UndoImportWindow::UndoImportWindow(UndoImport &logic, QWidget *parent) : WorkWindow(parent)
{
    setObjectName("importobjectsundo");
    setWindowTitle("Undo Last Object Import");
    setMinimumWidth(520);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("Tavrell found the following showing as the last import of objects into this appraisal.  "
                           "Click the Undo Last Import button to remove these objects or close to cancel.",
                           this));
    auto *form = new QFormLayout;
    const ImportLogRow &row = *logic.last();
    auto add = [&](const char *name, const QString &caption, const QString &value) {
        auto *box = readOnlyBox(name, caption, this);
        box->setMinimumWidth(260);
        box->setText(value);
        form->addRow(caption, box);
    };
    add("txtDate", "Date:", QLocale().toString(row.datetime.toQDateTime(), QLocale::ShortFormat));
    add("txtAppraisal", "Appraisal:", row.appraisal);
    add("txtObjects", "Number of Objects:", QString::number(row.noobjects));
    add("txtStart", "Starting Serial Number:", QString::number(row.startsn));
    add("txtEnd", "Ending Serial Number:", QString::number(row.endsn));
    layout->addLayout(form);
    const WorkButtons buttons = workButtons(layout, "cmdUndo", "Undo Last Import", this);
    QPushButton *undo = buttons.work, *close = buttons.close;
    runsOnce(undo, {close}, [&logic] { logic.undo(); });
    closes(close);
    undo->setFocus();
}

// ---------------------------------------------------------------- glossary

ImportGlossaryWindow::ImportGlossaryWindow(store::Session &session, QWidget *parent)
    : WorkWindow(parent), logic_(session)
{
    setObjectName("importglossary");
    setWindowTitle("Import Glossary Entries");
    setMinimumWidth(520);
    logic_.askSource = askSource;
    logic_.beep = beep;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("Glossary entries may be imported into the glosssary  library.  The format must be comma "
                           "separated values (csv) with three columns, Glossary Entry Type, Glossary Term, and the "
                           "Definition",
                           this));
    auto *select = button("cmdSelect", "Select csv file to import", this);
    layout->addWidget(select);
    auto *form = new QFormLayout;
    auto *file = readOnlyBox("txtFile", "File to import:", this);
    form->addRow("File to import:", file);
    layout->addLayout(form);
    const WorkButtons buttons = workButtons(layout, "cmdImport", "Import", this);
    QPushButton *import = buttons.work, *close = buttons.close;
    import->setEnabled(false);
    connect(select, &QPushButton::clicked, this, [this, &session, file, import] {
        FileQuestion q;
        q.title = "Import Glossary Entries";
        q.prompt = "Locate the file to import";
        q.filters = {"Comma Delimited (*.csv)"};
        q.start = documents(session);
        q.accept = "Import";
        const QString chosen = pickFile(q);
        if (chosen.isEmpty())
            return;
        logic_.file = chosen;
        file->setText(QDir::toNativeSeparators(chosen));
        import->setEnabled(true);
    });
    runsOnce(import, {select, close}, [this] { logic_.import(); });
    closes(close);
    select->setFocus();
}

// ---------------------------------------------------------------- prior version

ImportPriorWindow::ImportPriorWindow(store::Session &session, const store::Places &places, QWidget *parent)
    : WorkWindow(parent), logic_(session, places)
{
    setObjectName("importv2appraisal");
    setWindowTitle("Import a Tavrell previous version appraisal");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("This program will import an appraisal from a previous version into the current "
                           "appraisal.  Click the Select Folder button to locate an folder containing a previous "
                           "version appraisal",
                           this));
    auto *select = button("cmdSelect", "Select Folder", this);
    layout->addWidget(select);
    auto *form = new QFormLayout;
    auto *folder = readOnlyBox("txtFolder", "Location of appraisal to import:", this);
    folder->setText(logic_.folder());
    form->addRow("Location of appraisal to import:", folder);
    layout->addLayout(form);
    const WorkButtons buttons = workButtons(layout, "cmdImport", "Import", this);
    QPushButton *import = buttons.work, *close = buttons.close;
    import->setEnabled(false);
    logic_.pickPictureFolder = [] {
        return pickFolder("Select folder", "Locate or create the folder where you wish to place the images...", {});
    };
    connect(select, &QPushButton::clicked, this, [this, folder, import] {
        logic_.chooseFolder(
            pickFolder("Locate Appraisal", "Locate the folder with a previous version appraisal", logic_.folder()));
        folder->setText(logic_.folder());
        import->setEnabled(logic_.canImport());
    });
    runsOnce(import, {close, select}, [this] { logic_.import(); });
    closes(close);
    select->setFocus();
}

// ---------------------------------------------------------------- export

ExportObjectsWindow::ExportObjectsWindow(store::Session &session, QWidget *parent)
    : WorkWindow(parent), session_(session)
{
    setObjectName("exportobjects");
    setWindowTitle("Export Objects to Excel");
    setMinimumWidth(520); // the caption whole in the title bar
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("Objects may be exported ifrom Tavrell to a workbook file (.xlsx) using this feature.  The "
                           "workbook then opens in your spreadsheet program.",
                           this));
    const WorkButtons buttons = workButtons(layout, "cmdExport", "Export", this);
    QPushButton *exportButton = buttons.work, *close = buttons.close;
    runsOnce(exportButton, {close}, [this] {
        exportObjects();
        if (platform::dbf::Cursor *objects = session_.find("object"))
            objects->goTop();
    });
    closes(close);
    exportButton->setFocus();
}

void ExportObjectsWindow::exportObjects()
{
    FileQuestion q;
    q.title = "Export Objects to Excel";
    q.prompt = "Save the workbook as";
    q.filters = {"Excel Workbook (*.xlsx)"};
    q.start = QDir(documents(session_)).filePath(exportFileName(session_));
    q.accept = "Save";
    q.save = true;
    QString path = pickFile(q);
    if (path.isEmpty())
        return;
    if (QFileInfo(path).suffix().compare("xlsx", Qt::CaseInsensitive) != 0)
        path += ".xlsx";
    Exported done;
    try {
        done = exchange::exportObjects(session_, path);
    } catch (const platform::sheet::SheetError &e) {
        common::stop("Export failed", "The objects were not exported.\n" + QString::fromStdString(e.what()));
        return;
    }
    if (!done.cut.isEmpty()) {
        QStringList shown = done.cut.mid(0, 20);
        if (done.cut.size() > shown.size())
            shown << QString("and %1 more").arg(done.cut.size() - shown.size());
        common::warning("Texts cut", "These texts were longer than a spreadsheet cell holds (32,767 characters) "
                                     "and were cut to fit:\n"
                                         + shown.join('\n'));
    }
    if (spreadsheetOpener()(path))
        common::info("Export Complete", "Export to Excel Complete");
    else
        common::info("Export Complete", "Export to Excel Complete\nThe workbook was saved as "
                                            + QDir::toNativeSeparators(path)
                                            + ".  No program on this computer is set up to open it.");
}

// ---------------------------------------------------------------- tools

void registerImportTools(store::Session &session, const store::Places &places)
{
    store::Session *s = &session;
    const store::Places where = places;
    // Tools that add or remove objects refuse a locked appraisal before anything else.
    auto unlocked = [s] {
        if (s->noadd)
            addingNotAllowed();
        return !s->noadd;
    };
    common::registerTool("importobjectsfromcsv", [s, where, unlocked] {
        if (!unlocked())
            return;
        shell::launch(*s, {true, false, false}, [&] {
            ImportObjectsWindow window(*s, where, QApplication::activeWindow());
            window.exec();
        });
    });
    common::registerTool("importobjectsfromcsvundo", [s, where, unlocked] {
        if (!unlocked())
            return;
        shell::launch(*s, {true, false, false}, [&] {
            UndoImport logic(*s, where);
            if (!logic.last()) {
                noImportsToUndo();
                return;
            }
            UndoImportWindow window(logic, QApplication::activeWindow());
            window.exec();
        });
    });
    common::registerTool("importglossary", [s] {
        ImportGlossaryWindow window(*s, QApplication::activeWindow());
        window.exec();
    });
    common::registerTool("importv2appraisal", [s, where, unlocked] {
        if (!unlocked())
            return;
        shell::launch(*s, {}, [&] {
            ImportPriorWindow window(*s, where, QApplication::activeWindow());
            window.exec();
        });
    });
    common::registerTool("exportobj", [s] {
        shell::launch(*s, {true, false, false}, [&] {
            ExportObjectsWindow window(*s, QApplication::activeWindow());
            window.exec();
        });
    });
}

} // namespace exchange::forms
