#pragma once
// Parts the object tools' dialogs share: a text box that selects its text
// when it is entered, their buttons, and a row of buttons at the right.

#include <QLineEdit>
#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;

namespace objtools::forms {

class SelectingLineEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent *event) override;
};

// A named button; only the default one is pressed by Enter.
QPushButton *dialogButton(const char *name, const QString &text, QWidget *parent, bool isDefault = false);
// Wide enough that the title bar shows the whole caption.
void keepTitleWhole(QWidget *window);
// The buttons side by side at the right.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);

} // namespace objtools::forms
