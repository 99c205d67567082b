#pragma once
// The windows of the imports and the export: object import with its
// preview, the undo of the last import, the glossary import, the import of
// a prior version's appraisal and the spreadsheet export. Their file and
// folder dialogs go through pickers a test can answer.

#include "exchange/glossaryimport.h"
#include "exchange/objectexport.h"
#include "exchange/objectimport.h"
#include "exchange/priorimport.h"
#include "exchange/forms/controls.h"

#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace exchange::forms {

// A file dialog as the imports and the export ask it.
struct FileQuestion {
    QString title;
    QString prompt;
    QStringList filters; // "Comma Delimited (*.csv)"
    QString start;       // a folder, or a file offered under its name
    QString accept;      // the open button's caption
    bool save = false;
};
using FileAnswer = std::function<QString(const FileQuestion &)>;
// Installs the answer a test gives (none: the system's dialog).
void setFilePicker(FileAnswer answer);
QString pickFile(const FileQuestion &question);

// Hands the saved workbook to the desktop's spreadsheet program; false when
// none is registered or it would not open. Tests install their own.
using SpreadsheetOpener = std::function<bool(const QString &path)>;
void setSpreadsheetOpener(SpreadsheetOpener opener);

// "Import Objects" (`importobjects`).
class ImportObjectsWindow : public store::forms::CatalogueDialog {
public:
    ImportObjectsWindow(store::Session &session, const store::Places &places, QWidget *parent = nullptr);

private:
    void select();
    void preview();

    store::Session &session_;
    ImportObjects logic_;
    QLineEdit *file_ = nullptr;
    QComboBox *delimiter_ = nullptr;
    QPushButton *select_ = nullptr;
    QPushButton *preview_ = nullptr;
    QPushButton *close_ = nullptr;
};

// "Import Objects Preview" (`importobjectspreview`).
class ImportPreviewWindow : public WorkWindow {
public:
    ImportPreviewWindow(ImportObjects &logic, QWidget *parent = nullptr);
};

// "Undo Last Object Import" (`importobjectsundo`).
class UndoImportWindow : public WorkWindow {
public:
    UndoImportWindow(UndoImport &logic, QWidget *parent = nullptr);
};

// "Import Glossary Entries" (`importglossary`).
class ImportGlossaryWindow : public WorkWindow {
public:
    ImportGlossaryWindow(store::Session &session, QWidget *parent = nullptr);

private:
    ImportGlossary logic_;
};

// "Import a Tavrell previous version appraisal" (`importv2appraisal`).
class ImportPriorWindow : public WorkWindow {
public:
    ImportPriorWindow(store::Session &session, const store::Places &places, QWidget *parent = nullptr);

private:
    ImportPriorVersion logic_;
};

// "Export Objects to Excel" (`exportobjects`).
class ExportObjectsWindow : public WorkWindow {
public:
    ExportObjectsWindow(store::Session &session, QWidget *parent = nullptr);

private:
    void exportObjects();
    store::Session &session_;
};

// Registers `importobjectsfromcsv`, `importobjectsfromcsvundo`,
// `importglossary`, `importv2appraisal` and `exportobj`.
void registerImportTools(store::Session &session, const store::Places &places);

} // namespace exchange::forms
