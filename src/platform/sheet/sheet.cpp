#include "platform/sheet/sheet.h"

#include "platform/os/files.h"

#include <QDir>
#include <QFile>

#include <xlsxwriter.h>

namespace platform::sheet {

struct Workbook::Impl {
    QString path;
    QString part;
    lxw_workbook *book = nullptr;
    lxw_worksheet *sheet = nullptr;
};

namespace {

void check(lxw_error e, const char *what)
{
    if (e != LXW_NO_ERROR)
        throw SheetError(std::string(what) + ": " + lxw_strerror(e));
}

} // namespace

Workbook::Workbook(const QString &path) : d_(std::make_unique<Impl>())
{
    d_->path = path;
    d_->part = path + ".part";
    QFile::remove(d_->part);
    lxw_workbook_options options = {};
    // Each row goes to a temporary file once the next begins, so a large
    // appraisal does not sit in memory.
    options.constant_memory = LXW_TRUE;
    const QByteArray name = QFile::encodeName(d_->part);
    d_->book = workbook_new_opt(name.constData(), &options);
    if (!d_->book)
        throw SheetError("Cannot start the workbook " + QDir::toNativeSeparators(path).toStdString());
    d_->sheet = workbook_add_worksheet(d_->book, nullptr);
    if (!d_->sheet) {
        workbook_close(d_->book);
        d_->book = nullptr;
        QFile::remove(d_->part);
        throw SheetError("Cannot add a worksheet to " + QDir::toNativeSeparators(path).toStdString());
    }
}

Workbook::~Workbook()
{
    if (d_->book) {
        // libxlsxwriter has no way to abandon a workbook: it is written and removed.
        workbook_close(d_->book);
        QFile::remove(d_->part);
    }
}

bool Workbook::text(int row, int column, const QString &value)
{
    if (row >= kMaxRows)
        throw SheetError("A worksheet holds at most " + std::to_string(kMaxRows) + " rows");
    QString kept = value;
    const bool whole = kept.size() <= kMaxText;
    if (!whole) {
        kept.truncate(kMaxText);
        if (kept.at(kept.size() - 1).isHighSurrogate())
            kept.chop(1); // never half a character
    }
    check(worksheet_write_string(d_->sheet, lxw_row_t(row), lxw_col_t(column), kept.toUtf8().constData(), nullptr),
          "Cannot write a text cell");
    return whole;
}

void Workbook::number(int row, int column, double value)
{
    if (row >= kMaxRows)
        throw SheetError("A worksheet holds at most " + std::to_string(kMaxRows) + " rows");
    check(worksheet_write_number(d_->sheet, lxw_row_t(row), lxw_col_t(column), value, nullptr),
          "Cannot write a number cell");
}

void Workbook::close()
{
    lxw_workbook *book = d_->book;
    d_->book = nullptr;
    const lxw_error e = workbook_close(book);
    if (e != LXW_NO_ERROR) {
        QFile::remove(d_->part);
        throw SheetError("Cannot write " + QDir::toNativeSeparators(d_->path).toStdString() + ": " + lxw_strerror(e));
    }
    if (!platform::os::renameFile(d_->part, d_->path)) {
        QFile::remove(d_->part);
        throw SheetError("Cannot name the workbook " + QDir::toNativeSeparators(d_->path).toStdString());
    }
    platform::os::syncDirectoryOf(d_->path);
}

} // namespace platform::sheet
