#pragma once
// The objects of the open appraisal written to a spreadsheet workbook
// (`exportobj`): a heading row of 45 columns from the appraisal's field
// captions and valuation names, then one row per object the object list
// shows, in number order. Amounts, quantities, weights and automatic numbers
// are numbers; every other cell is a text, never a formula.

#include "store/session.h"

#include <QString>
#include <QStringList>

namespace exchange {

// The 45 headings of the worksheet's first row.
QStringList exportHeadings(store::Session &session);

// "<appraisal> objects.xlsx".
QString exportFileName(const store::Session &session);

struct Exported {
    int objects = 0;
    // The cells cut to what a cell holds, by the object's number and the
    // column's heading: "object 12, Description".
    QStringList cut;
};

// Writes the workbook to `path` (through a new file and a rename); throws
// platform::sheet::SheetError when it cannot be written.
Exported exportObjects(store::Session &session, const QString &path);

} // namespace exchange
