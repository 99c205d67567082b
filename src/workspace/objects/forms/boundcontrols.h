#pragma once
// Bound controls the objects page needs beyond the binding layer's own: a
// box that only shows a value, whole numbers and decimals typed into a line,
// and a drop-down list whose entries come from a table.

#include "binding/fields.h"

#include <QStringList>

#include <functional>

class QComboBox;
class QLineEdit;

namespace workspace::objects::forms {

// Shows a field of the current row as `format` writes it; never writes.
binding::Binding *bindShown(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field,
                            std::function<QString(const platform::dbf::Value &)> format);

// A whole number (`Integer` or `N(w,0)` column) from `low` to `high`, or a
// decimal with `decimals` places. `left` runs every time the box is left,
// after the value was written.
binding::Binding *bindWhole(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field,
                            int low, int high, std::function<void()> left = {});
binding::Binding *bindDecimal(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field,
                              int decimals);

// The own number box (`id_own`, at most 20 characters typed). What it held
// when it got the focus is kept in `_compare`; a changed number relinks the
// object's comparables and set lines as it is left (ownNumberChanged). Every
// box over the own number works this way, on whichever tab it stands.
binding::Binding *bindOwnNumber(store::Rows &rows, QLineEdit *box);

// A drop-down list of `entries()` bound to a character field: the field's
// value is chosen in the list; a choice writes at once. fill() reads the
// entries again.
class ListBinding : public binding::Binding {
public:
    ListBinding(store::Rows &rows, QComboBox *box, const QString &alias, const std::string &field,
                std::function<QStringList()> entries);
    void fill();
    void load() override;

private:
    QComboBox *box_;
    std::function<QStringList()> entries_;
    QStringList items_;
};

} // namespace workspace::objects::forms
