#pragma once
// Controls the report tabs share: the eleven format options and the font
// list (both offered on "Report Settings" and on "Create Report", bound to
// the same fields, so a choice on one tab shows on the other at once), what
// a choice of either sets going, hints shown while the pointer rests on a
// button, and the printer choice.

#include "store/rows.h"

#include <QString>
#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;

namespace workspace::forms {
class AppraisalWindow;
}

namespace workspace::reportpages::forms {

// The eleven "Use Report Format A" ... "K" options in a box named
// `Optiongroup1`, each named `Option1` to `Option11`, bound to
// `preferences.report_f`. `chosen` runs after a choice was written.
QWidget *formatOptions(store::Rows &rows, const std::function<void()> &chosen, QWidget *parent);

// The drop-down list of the report fonts (`Combo1`), bound to
// `preferences.rep_font`, with up to 25 rows shown; `chosen` after a choice.
QComboBox *fontList(store::Rows &rows, const QString &tip, const std::function<void()> &chosen, QWidget *parent);

// What a format choice sets going on either tab: the format E reminder, the
// format K rule of "Create Report", and (single-user mode) the editors the
// objects page offers for the format.
void formatWasChosen(store::Rows &rows, workspace::forms::AppraisalWindow *window);
// What a font choice sets going: every layout of the data folder takes it.
void fontWasChosen(store::Rows &rows);

// While the pointer rests on `control`, `area` reads the text of the
// public variable `variable`; leaving puts back the text of `resting`.
void showHint(store::Rows &rows, QWidget *control, QLabel *area, const QString &variable, const QString &resting);

// The printer dialog: returns the chosen printer's name, or empty text when
// the user cancelled. Tests install their own; an empty one puts the
// system's dialog back. Returns the chooser it replaces.
using PrinterChooser = std::function<QString(QWidget *parent, const QString &current)>;
PrinterChooser setPrinterChooser(PrinterChooser chooser);
QString choosePrinter(QWidget *parent, const QString &current);

// The body of a tab that scrolls when the window is smaller than the tab:
// `page` gets a frameless scroll area filling it; controls go on the body.
QWidget *scrolledBody(QWidget *page);

// A label for `buddy`, so a screen reader names the box by its caption.
QLabel *captionFor(const QString &text, QWidget *buddy, QWidget *parent);

} // namespace workspace::reportpages::forms
