#pragma once
// The "Title" sub-page of "Cover Docs": the title page in a rich-text editor
// bound to `preferences.titlepg` (RTF), its formatting bar (font, size, bold,
// italic, colour, alignment), loading an RTF file a word processor saved,
// and making the title page the default of future appraisals.
//
// The stored RTF is replaced only when the user changes the page: a title
// page the reader understands only in part (made by another program) stays
// as it was stored until then, and the page says so.

#include "workspace/frame/forms/workspacepage.h"

#include <QColor>

#include <functional>

class QComboBox;
class QFontComboBox;
class QLabel;
class QTextEdit;

namespace workspace::reportpages::forms {

// The file dialog of "Load Rich Text Document": the chosen file, or empty
// text when cancelled. Tests install their own; an empty one puts the
// dialog back. Returns the one it replaces.
using RtfChooser = std::function<QString(QWidget *parent)>;
RtfChooser setRtfChooser(RtfChooser chooser);
// The colour dialog: the chosen colour, or an invalid one when cancelled.
using ColourChooser = std::function<QColor(QWidget *parent, const QColor &current)>;
ColourChooser setColourChooser(ColourChooser chooser);

class TitlePage : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    explicit TitlePage(store::Rows &rows, QWidget *parent = nullptr);
    QTextEdit *editor() const { return editor_; }

private:
    void format(const QString &control, const std::function<void()> &change);
    void showFormat();
    void showSizes(const QString &family);
    void showNotice(bool partial, const QString &problem, int skippedPictures);
    void load();
    void useAsDefault();
    void commit();

    store::Rows &rows_;
    QTextEdit *editor_ = nullptr;
    QFontComboBox *font_ = nullptr;
    QComboBox *size_ = nullptr;
    QComboBox *alignment_ = nullptr;
    QLabel *notice_ = nullptr;
};

} // namespace workspace::reportpages::forms
