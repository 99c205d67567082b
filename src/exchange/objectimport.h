#pragma once
// Objects imported from a comma- or tab-separated file of 45 columns in a
// fixed order (`importobjectsfromcsv`), and the undo of an appraisal's last
// import (`importobjectsfromcsvundo`), which the import log `importlog`
// makes possible.
//
// The file is read into the preview table `importobj` after a quick backup
// of the appraisal; the import appends its rows to `object` with numbers of
// their own, all or nothing, and logs the serial numbers it gave.

#include "exchange/delimited.h"
#include "platform/dbf/table.h"
#include "store/places.h"
#include "store/session.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace exchange {

// How the preview grid shows a column.
enum class Shown { Whole, First50, Date, Money, Quantity, Weight, Plain };

// One of the 45 columns of an import file: the column of `importobj` (and of
// `object`) it fills, the preview's heading and how the preview shows it.
struct ImportColumn {
    platform::dbf::FieldDef def;
    const char *heading;
    Shown shown;
};
const std::vector<ImportColumn> &importColumns();

// A value as the preview grid shows it: memos by their first 50 characters,
// amounts in the mask "$999,999,999.99", quantities "9999", weights "99999999.99".
QString previewText(const ImportColumn &column, const platform::dbf::Value &value);

enum class Delimiter { Comma, Tab };

// The judgement of a chosen file by its extension, each said for 3 seconds:
// .txt is tab delimited, .csv comma delimited, anything else refused (none).
std::optional<Delimiter> judgeImportFile(const QString &path);

// "This appraisal is set to not allow adding of objects.  Check with your
// administrator." (title "Adding Objects Not Allowed").
void addingNotAllowed();

// The shared import log, opened exclusively; created with its layout when missing.
std::shared_ptr<platform::dbf::Table> openImportLog(const QString &datafolder);

class ImportObjects {
public:
    ImportObjects(store::Session &session, const store::Places &places);

    QString file;
    Delimiter delimiter = Delimiter::Comma;
    Conversions conversions = Conversions::system();
    ReadLimits limits;
    std::function<QString(Appender)> askSource;
    std::function<void()> beep;

    // Preview: the quick backup, then the file read into a fresh `importobj`.
    // False when the backup was not made (it has said why); nothing is read then.
    bool preview();
    // `importobj`, empty before the preview and when the file was not read.
    const std::shared_ptr<platform::dbf::Table> &rows() const { return rows_; }
    // "# of records to import": with a header row, its first line is not one.
    int records(bool headerRow = false) const;
    // The lines the preview lists: too few or too many fields, values not
    // kept as written; the first of them, and how many more there were.
    const std::vector<Flag> &flagged() const { return read_.flagged; }
    int unlisted() const { return read_.unlisted; }
    const Appended &read() const { return read_; }

    // "Cancel-Do Not Import".
    void cancel();

    struct Imported {
        int objects = 0;
        int64_t startsn = 0, endsn = 0;
    };
    // "Import", the first record left out when `headerRow`. Nothing when the
    // appraisal is locked (said), or when lines of the file do not hold 45
    // fields and the user would rather not import them. A failure leaves the
    // objects and the log as they were and goes on to the caller.
    std::optional<Imported> import(bool headerRow);

private:
    store::Session &session_;
    const store::Places &places_;
    std::shared_ptr<platform::dbf::Table> rows_;
    Appended read_;
};

// One row of the import log.
struct ImportLogRow {
    uint32_t recno = 0;
    platform::dbf::DateTime datetime;
    QString appraisal;
    int64_t noobjects = 0, startsn = 0, endsn = 0;
};

// The undo window `importobjectsundo` without its controls.
class UndoImport {
public:
    UndoImport(store::Session &session, const store::Places &places);

    // `lastimport`: the appraisal's newest import, its name compared whole,
    // trimmed and without regard to case. Empty: "No imports in import log to undo...".
    const std::optional<ImportLogRow> &last() const { return last_; }

    // "Undo Last Import": the objects of the range deleted with their set
    // lines and comparables, pictures linked to them unlinked, and the log
    // row removed; all or nothing. False when refused (the appraisal is
    // locked, or another user holds a table; said).
    bool undo();

private:
    store::Session &session_;
    const store::Places &places_;
    std::optional<ImportLogRow> last_;
};

// Says "No imports in import log to undo..." (exclamation icon, title "No imports in the log").
void noImportsToUndo();

} // namespace exchange
