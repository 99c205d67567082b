#pragma once
// A workbook of one worksheet written through libxlsxwriter: texts as texts
// (never formulas), numbers as numbers, row after row. The workbook is
// written as "<name>.part" and renamed to its name only once it is whole, so
// a failed write leaves neither it nor the part file. See DESIGN.md.

#include "common/errors.h"

#include <QString>

#include <memory>

namespace platform::sheet {

// A failure of libxlsxwriter or of the file around it; the text is libxlsxwriter's where it gave one.
class SheetError : public common::Error {
public:
    explicit SheetError(const std::string &message) : common::Error(message) {}
};

// The most characters a cell holds, and the rows of a worksheet.
inline constexpr int kMaxText = 32767;
inline constexpr int kMaxRows = 1048576;

class Workbook {
public:
    // Starts the workbook that close() writes to `path`. Throws SheetError.
    explicit Workbook(const QString &path);
    // A workbook not closed is thrown away: no file is left.
    ~Workbook();
    Workbook(const Workbook &) = delete;
    Workbook &operator=(const Workbook &) = delete;

    // Rows and columns count from 0, and the rows are written in order.
    // A text longer than a cell holds is cut to kMaxText characters: false then.
    bool text(int row, int column, const QString &value);
    void number(int row, int column, double value);

    // Writes the file and gives it its name. Throws SheetError.
    void close();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace platform::sheet
