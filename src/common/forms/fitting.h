#pragma once
// Values are never shown cut. A box that shows an amount, a date, a number
// or a masked value is made wide enough for the longest value it can show,
// in the font it uses (and again when that font changes); the value it was
// fitted for stays with it as the property "longestValue", so a check can
// measure it. Window titles are kept whole the same way: a window is never
// narrower than its title needs.

#include <QString>
#include <QStringList>

class QHeaderView;
class QLineEdit;
class QWidget;

namespace common::forms {

// The widest of `values` in the box's font becomes its longest value, and
// the box at least as wide as that value needs.
void fitToLongest(QLineEdit *box, const QStringList &values);
// A box of free text, whose value can be longer than any box, is at least
// wide enough for the start of it: `chars` characters of its font (the
// sample is kept as the property "startShown"). Squeezed by its window, it
// never shows a name as its first three letters; the rest scrolls.
void fitToStart(QLineEdit *box, int chars);
// The characters of a free text value a box shows however its window is sized.
constexpr int kStartShown = 15;
// fitToStart() for a box that holds at most `maxLength` characters (0: no limit).
void fitToStartOf(QLineEdit *box, int maxLength);
// The longest value of a masked box: its mask with every place filled.
QString longestForMask(const QString &inputMask);
// fitToLongest() with that value; a box without a mask is left alone.
void fitToMask(QLineEdit *box);
// The longest amount a money box shows ("-$999,999,999.99"), and dates in
// `format` for every month, so the widest month name counts.
QStringList longestAmounts();
QStringList longestDates(const QString &format);

// The width a box leaves its text (what its contents rectangle shows,
// without its margins).
int textRoom(const QLineEdit *box);

// The width a window's title needs: the text in the title font, with room
// for the window's icon and buttons.
int titleWidth(const QWidget *window);
// Keeps every window and child window of the application at least as wide
// as its title needs, and every grid's column at least as wide as its
// header's caption needs, from now on.
void keepTitlesWhole();
// The width the caption of a grid's column needs in its header: the text in
// the header's font between the style's margins.
int headerWidth(const QHeaderView *header, int section);

} // namespace common::forms
