#pragma once
// The binding layer: a control bound to a field of a table shows that field
// of the table's current row and writes an edit to the table as the user
// leaves the control (a tick or a choice at once), through the session's work
// area of that alias. Nothing is kept in the control but what it shows: when
// the row moves or the field is written elsewhere (another tab showing the
// same field, a routine), the current-row service says so and the control
// redraws from the table.
//
// Entry limits come from the schema: a text box takes at most the column's
// width unless the form asks for fewer. Every bound control shows the focus
// colours of the workspace (`_bcget` while it has the focus, `_bclost`
// otherwise; RGB(208, 241, 249) and white when start-up set neither).

#include "common/forms/figurebox.h"
#include "store/rows.h"

#include <QColor>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace workspace::binding {

// The focus colours of the workspace.
QColor focusColour(const store::Session &session);
QColor restColour(const store::Session &session);
// Gives `widget` the focus colours (for controls that are not bound, like a
// name box bound to a variable).
void showFocusColours(store::Rows &rows, QWidget *widget);

// The system's short date format with a four-digit year.
QString shortDateFormat();
// A typed date: in the system's short format, or month/day/year as the
// reports print dates (04/14/2025, 4/14/2025). Invalid when it is neither.
QDate readTypedDate(const QString &text);

// The boxes of figures of the windows behave as common/forms/figurebox.h
// says: a binding makes its box one.
using common::forms::Figure;
using common::forms::holdFigure;
using common::forms::kFigureProperty;
using common::forms::refuseFigure;

// What a date box bound to no field takes as it is left: the date typed (an
// invalid one for an emptied box), or nothing when the text is not a date:
// the box then shows `inForce` again and the user is told, as a bound date
// box does.
std::optional<QDate> takeTypedDate(QLineEdit *box, const QDate &inForce);

struct TextRules {
    int maxLength = 0;      // 0: the column's width
    bool upper = false;     // letters are stored in capitals
    bool lettersOnly = false;
    QString inputMask = {}; // a Qt input mask whose fixed characters are stored with the value
    bool readOnly = false;  // shown, never written
};

// One bound control. It lives as a child of its control and goes with it.
class Binding : public QObject {
    Q_OBJECT
public:
    Binding(store::Rows &rows, QWidget *control, const QString &alias, const std::string &field, bool colours = true);
    const QString &alias() const { return alias_; }
    const std::string &field() const { return field_; }
    QWidget *control() const { return control_; }
    // Shows the table's value again.
    virtual void load() = 0;
    // Writes what the control shows when it differs from the table.
    virtual void commit() {}

    // Called after the control wrote the field (a handler of the form).
    std::function<void()> afterWrite;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Makes the control (a line edit) a box of figures of `kind`.
    void holdFigure(Figure kind);
    // Runs as a box of figures takes the focus, before its figure is
    // selected: a box may show the figure otherwise for typing.
    virtual void entering() {}
    store::Rows &rows_;
    QPointer<QWidget> control_;
    // The control's own class: while it is being destroyed it answers as a
    // plain widget, and what it loses focus with then is never read.
    const QMetaObject *controlType_;
    QString alias_;
    std::string field_;
    QString key_; // the field in lower case, as the service names it
    bool colours_;
    bool figure_ = false;
    bool selectOnRelease_ = false; // no click yet, nor a key, since the box was entered
};

// The binding of a control made by one of the functions below; nullptr when
// the control is not bound.
Binding *bindingOf(QWidget *control);

// A one-line text box over a character or varchar column.
Binding *bindText(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field,
                  const TextRules &rules = {});
// A text box over a date column, in the short date format; text that is not
// a date is refused and the stored date shown again.
Binding *bindDate(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field);
// A text box over a date-time column, in the short date format followed by
// the time of day; text that is neither a date-time nor a date is refused.
Binding *bindDateTime(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field);
// A text box over a currency column, shown as "$999,999,999.99" and typed as
// a plain amount of at most nine digits before the point and two after.
Binding *bindMoney(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field);

struct MemoRules {
    bool editWindow = false;  // F4 (and with doubleClick also a double click) opens a larger edit window
    bool doubleClick = false;
    QString windowTitle;
};
Binding *bindMemo(store::Rows &rows, QPlainTextEdit *box, const QString &alias, const std::string &field,
                  const MemoRules &rules = {});
// The larger edit window of a memo box, open while the user edits in it.
QWidget *openEditWindow(store::Rows &rows, QPlainTextEdit *box);

// A check box over a logical column; a click writes at once.
Binding *bindCheck(store::Rows &rows, QCheckBox *box, const QString &alias, const std::string &field);
// A drop-down list without typing over a character column; a choice writes at once.
Binding *bindChoice(store::Rows &rows, QComboBox *box, const QString &alias, const std::string &field,
                    const QStringList &items, bool focusColours = true);

// A text box over a public text variable.
Binding *bindVariable(store::Rows &rows, QLineEdit *box, const QString &name, int maxLength);

} // namespace workspace::binding
