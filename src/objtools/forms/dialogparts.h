#pragma once
// Parts the object tools' dialogs share: a text box that selects its text
// when it is entered, their buttons, and a row of buttons at the right.

#include <QLineEdit>
#include <QString>

#include <initializer_list>

class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace store {
class Session;
}

namespace objtools::forms {

class SelectingLineEdit : public QLineEdit {
public:
    explicit SelectingLineEdit(QWidget *parent = nullptr);
};

// A named button; only the default one is pressed by Enter.
QPushButton *dialogButton(const char *name, const QString &text, QWidget *parent, bool isDefault = false);
// Wide enough that the title bar shows the whole caption.
void keepTitleWhole(QWidget *window);
// The buttons side by side at the right.
QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons);

// The top of the word-or-phrase search windows: the entry of at most
// `length` characters under its prompt, "Search" (the default button) and
// "Close", the "What is search?" help link, and the notes beside them.
struct SearchHead {
    QLineEdit *entry = nullptr;
    QPushButton *find = nullptr;
    QPushButton *close = nullptr;
};
SearchHead searchHead(store::Session &session, QWidget *window, QVBoxLayout *layout, int helpTopic, int length,
                      std::initializer_list<const char *> notes);

} // namespace objtools::forms
