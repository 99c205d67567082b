#pragma once
// What the text boxes of the objects page share beyond their binding: the
// descriptive and flex boxes open the zoom editor on a double click and run
// their field's spell check on F7 (when the spell tools are there); long
// texts show their web addresses as links; the number boxes of the details
// tabs; and an accessible name for a control that has no caption of its own.

#include "store/rows.h"

#include <QSyntaxHighlighter>
#include <QString>

#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTextDocument;
class QWidget;

namespace workspace::binding {
class Binding;
}

namespace libraries::forms {
class XedtAutotext;
}

namespace workspace::objects::forms {

// A double click opens the zoom editor (`editobjectfield`) on `field` of the
// current object; F7 while the box has the focus runs the field's spell
// check `spell<field>` when that tool is registered. What the box shows is
// written first, so both start from it. The box must be bound already.
void attachFieldBox(store::Rows &rows, QPlainTextEdit *box, const std::string &field);

// An autotext box (`xedtautotext`) bound to `field` of the current object,
// with the autotext phrases of its field's code and the zoom editor and F7
// of attachFieldBox(); the Tab key moves on, as on every page of objects.
libraries::forms::XedtAutotext *autotextBox(store::Rows &rows, const QString &name, const std::string &field,
                                            const QString &tip, QWidget *parent);
// A click on the box's caption runs its autotext action ("Click on field label  for autotext").
void autotextCaption(QLabel *caption, libraries::forms::XedtAutotext *box);

// Shows the web addresses of a text as links (blue, underlined).
class LinkHighlighter : public QSyntaxHighlighter {
public:
    explicit LinkHighlighter(QTextDocument *document);

protected:
    void highlightBlock(const QString &text) override;
};
void showLinks(QPlainTextEdit *box);

// The object's number as the set details and comparables tabs show it:
// the caption ("Item #:" / "Object ID:"), the automatic number and the own
// number, read-only; only one of the two numbers is shown, by own numbering.
struct NumberBoxes {
    QLabel *caption = nullptr;
    QLineEdit *id = nullptr;
    QLineEdit *ownId = nullptr;
    void apply(store::Session &session) const;
};
NumberBoxes numberBoxes(store::Rows &rows, QWidget *parent, const QString &idName, const QString &ownName);

// The type caption of a details tab: `labels.type` followed by ":", or "Type:".
QString typeCaption(store::Session &session);
// The type box of a details tab: `object.type` in three lines, an autotext
// box of the type's phrases under `caption`, whose click offers them.
libraries::forms::XedtAutotext *typeBox(store::Rows &rows, const QString &name, QLabel *caption, QWidget *parent);

// A field caption bold while its field holds text.
void setBold(QLabel *label, bool bold);

// An icon-only control's accessible name: its tooltip's words.
void nameFromTip(QWidget *control);

} // namespace workspace::objects::forms
