#pragma once
// Bound controls the practice windows need beyond the binding layer's:
// a pick list of codes with their descriptions that shows a stored code even
// when the list has lost it (and never writes it back empty), number and
// money boxes that show a stored amount in full whatever the typing limits
// are, a multi-line box with a length limit, and a date box with its
// calendar button.

#include "binding/fields.h"
#include "practice/expensebook.h"

#include <QComboBox>

#include <functional>
#include <utility>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace practice::forms {

using Choices = std::vector<std::pair<QString, QString>>; // code, description

// A drop-down list that only allows picking, in two columns. Picking writes
// the code at once; moving to another row only shows that row's code.
class PickList : public QComboBox {
    Q_OBJECT
public:
    PickList(store::Rows &rows, const QString &name, const QString &alias, const std::string &field, QWidget *parent);
    void setChoices(const Choices &choices);
    // Runs after a pick was written, with the picked code.
    std::function<void(const QString &)> picked;
    // Codes compare without regard to letter case (appraisal names).
    void setCaseBlind(bool blind) { caseBlind_ = blind; }
    void load();

private:
    store::Rows &rows_;
    QString alias_;
    std::string field_;
    Choices choices_;
    bool caseBlind_ = false;
    bool stray_ = false; // the first line is a stored code the list does not hold
};

// A number box over a numeric or currency column: typed up to `wholeDigits`
// digits and `decimals` decimals, shown with thousands separators and two
// decimals (after a dollar sign with `money`); a stored value beyond what can
// be typed (more digits, cents where none are typed) still shows whole and
// stays until another is typed.
workspace::binding::Binding *bindNumber(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field,
                                        int wholeDigits, int decimals = 2, bool money = false);
// A money box over a currency column: "$1,234.50", typed as any amount the
// column can hold; a larger one is refused with a message, the stored amount
// shown again.
workspace::binding::Binding *bindAmount(store::Rows &rows, QLineEdit *box, const QString &alias, const std::string &field);

// A read-only box over an automatic number (`id`, `expenseid`): empty past
// the last row, and passed over by the Tab key.
workspace::binding::Binding *bindNumberShown(store::Rows &rows, QLineEdit *box, const QString &alias,
                                             const std::string &field);

// Keeps a multi-line box to `max` characters (one line when `oneLine`).
void limitText(QPlainTextEdit *box, int max, bool oneLine = false);

// The calendar button of a date field: the date picked is written; Escape
// in the calendar keeps the date. Disabled while no calendar is registered.
QPushButton *calendarButton(store::Rows &rows, const QString &name, const QString &alias, const std::string &field,
                            QWidget *parent);

} // namespace practice::forms
