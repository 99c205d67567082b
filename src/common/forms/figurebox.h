#pragma once
// Every box of figures (a number, an amount, a date) behaves one way: the
// focus, by a click or by Tab, selects the figure it shows whole, so what is
// typed replaces it rather than joining it (a right-aligned box puts a
// click's cursor before the figure); and a figure the box cannot be meant to
// hold is refused with a message and never stored.

#include <QString>

class QEvent;
class QLineEdit;

namespace common::forms {

enum class Figure { Number, Amount, Date, DateTime };
// The property a box of figures carries, with the kind's name ("number",
// "amount", "date", "datetime").
inline constexpr char kFigureProperty[] = "figure";
const char *figureName(Figure kind);

// Selects the text of `box` as `event` (one of the box's own) gives it the
// focus: at once by Tab or a shortcut, and again once the first click after
// the entry is over (a click places the cursor, and the user who tabbed
// into a box may still click on it before typing), unless the user dragged
// over a part of it. Later clicks, and clicks after a key, place the cursor.
// `onRelease` is the box's own flag of that first click. For an event filter
// that must run after others of its own (a binding that shows the figure
// otherwise for typing first).
void selectOnEntry(QLineEdit *box, QEvent *event, bool &onRelease);

// The text of `box` is selected whole as the box takes the focus, as a box
// of figures does (a search phrase typed anew).
void selectWholeOnEntry(QLineEdit *box);
// Makes `box` a box of figures of `kind`: it says so, and selects on entry.
void holdFigure(QLineEdit *box, Figure kind);
// A box that now takes text again (a search value of a text field): it no
// longer counts as a box of figures, and still selects its text on entry.
void releaseFigure(QLineEdit *box);

// The one way a figure is refused: a warning titled `title`; `why` names
// what was typed and what the box takes.
void refuseFigure(const QString &title, const QString &why);

} // namespace common::forms
