#pragma once
// What the practice windows share: the window flags of a window without a
// close box, widths that hold a box's longest value in the font in use,
// writing the box that has the focus before a window goes, read-only boxes
// whose addresses are links, and the larger read-only window of a note.

#include "store/rows.h"

#include <QPointer>
#include <QTextBrowser>

#include <functional>

class QDialog;
class QLabel;
class QLineEdit;
class QWidget;

namespace practice::forms {

// The main window the modeless books open over, so they stay above it and
// go when it closes its windows.
QWidget *mainWindow();
// One window of each modeless book: a second call brings it to the front; a
// book that was closed starts again from its table.
void showOnce(QPointer<QWidget> &open, const std::function<QWidget *(QWidget *parent)> &make);

// A title bar without the close box (and without minimise and maximise).
void withoutCloseBox(QWidget *window);

// The box is at least wide enough for `chars` characters of its font.
void fitChars(QWidget *box, int chars);
// The box is at least wide enough to show `text` whole.
void fitText(QWidget *box, const QString &text);

// Writes what the focused control of `window` shows but has not written yet,
// as leaving it would.
void commitFocused(QWidget *window);

// A caption label whose buddy is `box`, so the box is named by it.
QLabel *caption(const QString &text, QWidget *box, QWidget *parent);

// A read-only box whose web and mail addresses are links; a link opens in
// the user's browser or mail program (http, https and mailto only).
class LinkBox : public QTextBrowser {
    Q_OBJECT
public:
    LinkBox(const QString &name, QWidget *parent);
    void setPlain(const QString &text);
    const QString &plain() const { return plain_; }

private:
    QString plain_;
};

// The larger window of a read-only note: the text with its links, closed
// with OK or Escape.
void showNoteWindow(const QString &title, const QString &text, QWidget *parent);

} // namespace practice::forms
