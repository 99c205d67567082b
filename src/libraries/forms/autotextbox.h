#pragma once
// The object-field edit boxes: `xedt` (focus colours, the Tab key types a
// tab, a height of whole lines, disabled at the start in multi-user mode)
// and `xedtautotext`, which adds the autotext phrases of its field, the
// cursor put at the end when the box is entered, and web addresses shown as
// links that a Ctrl+click follows (http, https and mail addresses only).
// The right click is the program's edit menu `edtshort`, which takes the
// selection into `sw` for its web searches. A page that places a box decides
// what a double click does (the objects page opens the zoom editor) and may
// let Tab move on instead.
//
// `frmautotext` is the pick list of the phrases to insert.

#include "libraries/autotext.h"
#include "store/rows.h"

#include <QDialog>
#include <QPlainTextEdit>

#include <functional>

class QListWidget;

namespace libraries::forms {

class Xedt : public QPlainTextEdit {
    Q_OBJECT
public:
    Xedt(store::Rows &rows, QWidget *parent = nullptr);
    store::Rows &rows() const { return rows_; }
    // A fixed height of `lines` whole lines of the box's font.
    void setLines(int lines);

private:
    store::Rows &rows_;
};

class XedtAutotext : public Xedt {
    Q_OBJECT
public:
    // The phrases of `source` (AutotextSource{} for a box without a list).
    XedtAutotext(store::Rows &rows, const AutotextSource &source, QWidget *parent = nullptr);

    const AutotextSource &source() const { return source_; }
    // `onrightclick`: the autotext action, run by the middle button and by a
    // click on the field's caption. A box without a list does nothing.
    void autotextAction();
    // `inserttext`: the phrase at the cursor, written to the box's field.
    void insertText(const QString &phrase);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Writes what the box shows to its field, when it is bound to one.
    void commitBinding();

    AutotextSource source_;
};

// `frmautotext` ("Select Autotext to enter in field"): the chosen phrase, or
// empty text when none was chosen.
class AutotextPicker : public QDialog {
    Q_OBJECT
public:
    AutotextPicker(const QStringList &entries, QWidget *parent = nullptr);
    const QString &chosen() const { return chosen_; }

private:
    void choose();

    QListWidget *list_ = nullptr;
    QString chosen_;
};
QString frmautotext(const QStringList &entries, QWidget *parent = nullptr);

} // namespace libraries::forms
