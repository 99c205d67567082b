#pragma once
// What the library windows share besides the record window: their title
// bars, captions that name their boxes, writing the box being typed in
// before a button acts, the delete confirmations with their notice, the
// stepping arrows beside a list, and the main window they open over.

#include "store/rows.h"

#include <QString>

#include <functional>

class QLabel;
class QToolButton;
class QWidget;

namespace libraries::forms {

// A title bar without the close box (and without minimise and maximise).
void withoutCloseBox(QWidget *window);

// Writes what the focused bound box of `window` shows but has not written
// yet, as leaving it would.
void commitFocused(QWidget *window);

// A caption label whose buddy is `box`; the box is named by it for
// assistive technology.
QLabel *captionFor(const QString &text, QWidget *box, QWidget *parent);

// The main window the modeless library windows open over.
QWidget *mainWindow();

struct Confirmation {
    Confirmation(QString name, QString caption, QString question, QString notice,
                 QString yesText = QStringLiteral("Yes-Delete It"), QString detail = {})
        : name(std::move(name)), caption(std::move(caption)), question(std::move(question)),
          notice(std::move(notice)), yesText(std::move(yesText)), detail(std::move(detail))
    {
    }
    QString name;     // the dialog's object name (`delconfirm6` ...)
    QString caption;
    QString question;
    QString notice;   // shown for a second after the yes-action did its work
    QString yesText;
    QString detail;   // a second text under the question, or empty
};
// The small modal question: "No" and Escape change nothing; the yes-action
// runs, and when it says it did its work the notice follows. True when it did.
bool confirmDelete(const Confirmation &confirmation, const std::function<bool()> &yes, QWidget *parent);

// The up and down arrows beside a list: skipped by the Tab key, named for
// what they do.
QToolButton *stepArrow(bool up, QWidget *parent);

} // namespace libraries::forms
