#pragma once
// What the client's viewer reads: the seven tables of the viewer folder,
// opened once and shared by every window, and the rules of the windows that
// need no widget (the valuation captions, the totals, moving through the
// objects with its end position, the Go To lines and the text search).
//
// The viewer comes in two builds from one source: the preview, which the
// appraiser runs on the folder under the data folder, and the CD build the
// client runs from the disc. They differ only where `Build` is asked.

#include "common/errors.h"
#include "platform/dbf/value.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace viewer {

enum class Build { Preview, Cd };

// The tables in the order they are opened.
const QStringList &tableNames();

// The folder the viewer reads: the preview its current folder; the CD build
// the folder of its program file, or its current folder when that lacks `viewer.dbf`.
QString folderToRead(Build build, const QString &programFolder, const QString &currentFolder);

// A table of the folder is missing or cannot be read; names the file.
class FolderError : public common::Error {
public:
    explicit FolderError(const QString &file, const std::string &why)
        : common::Error(why), file_(file) {}
    const QString &file() const { return file_; }

private:
    QString file_;
};

// Opens the seven tables of `folder` under their names. The preview opens
// them for itself with the tags `id` and `serialno`, `viewer` in `id` order;
// the CD build opens them read-only, `viewer` in stored order, so the folder
// may lie on a disc. `objectset` is in `serialno` order in both.
void openFolder(store::Session &session, const QString &folder, Build build);

// The folder's name for a file it holds (found without regard to case).
QString inFolder(const store::Session &session, const QString &name);

// The trimmed `appr_typeo` when `appr_type` is "other" in any case with
// blanks around it, else the trimmed `appr_type`.
QString mainValuationName(store::Session &session);

struct Totals {
    int objects = 0;
    platform::dbf::Decimal value, val1, val2;
};
Totals totals(store::Session &session);

// "$1,234.56" in the locale's separators and currency sign.
QString amount(const platform::dbf::Decimal &d);

// Moving through `viewer` (or the appraisal-level images) in its order: on
// a row, or at the end position past the last one; the start mark is set by
// Previous on the first row.
class ObjectSteps {
public:
    explicit ObjectSteps(store::Session &session, QString table = "viewer")
        : session_(session), table_(std::move(table))
    {
    }
    void first();
    void next();
    void previous();
    // The first object with this serial number, else the end position.
    void toSerial(int serialno);
    bool atEnd() const;

private:
    platform::dbf::Cursor &objects() const;
    store::Session &session_;
    QString table_;
    bool startMark_ = false;
};

// The Go To list: `id` right-aligned in ten, a blank, 25 characters of `type`,
// with the row each line stands for, in the table's order.
struct Listed {
    QStringList lines;
    std::vector<uint32_t> rows;
};
Listed goToList(store::Session &session);

// The rows of `viewer` whose `info` holds `term` (trimmed, any case), in `id`
// order; an empty term finds nothing.
std::vector<uint32_t> search(store::Session &session, const QString &term);
// The four columns of a result row: appraisal id, object id, type, description.
QStringList resultColumns(store::Session &session, uint32_t row);

} // namespace viewer
