#pragma once
// The bound fields of the setup tabs, described as rows of tables so each
// page lists its fields once: caption, control name, field, entry kind,
// entry limit and tip.

#include "store/rows.h"

#include <vector>

class QGridLayout;
class QWidget;

namespace workspace::forms {

enum class Entry {
    Text,        // one line, at most the limit (else the column's width)
    Letters,     // two letters, stored in capitals
    Phone,       // "(XXX) XXX-XXXX", stored with its brackets, blank and hyphen
    Memo,        // several lines
    MemoF4,      // several lines; F4 opens the larger edit window
    MemoZoom,    // several lines; F4 and a double click open the larger edit window
    Money,       // an amount shown as "$999,999,999.99"
    Date,        // a date in the short date format
    Display,     // shown, never edited
};

struct FieldSpec {
    const char *caption;
    const char *control;
    const char *field;
    Entry entry = Entry::Text;
    int limit = 0; // 0: the column's width
    const char *tip = nullptr;
    bool editMenu = false;
};

// The control of one field, bound to `alias`.
QWidget *makeField(store::Rows &rows, const QString &alias, const FieldSpec &spec, QWidget *parent);
// Caption and control in two columns of `grid`, from `row` on, at column
// `column` (caption) and `column + 1` (control). Returns the row after the last.
int addFields(store::Rows &rows, const QString &alias, const std::vector<FieldSpec> &specs, QGridLayout *grid,
              int row, int column, QWidget *parent);

} // namespace workspace::forms
