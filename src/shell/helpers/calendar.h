#pragma once
// `cal`: the program's date picker. One month is shown as 42 day buttons in
// six rows of seven, Sunday first; the user picks a day or closes the window
// without picking. The window binds its buttons to Calendar; the date rules
// are here, worked out from the numbers of year, month and day.

#include <QDate>
#include <QString>
#include <QStringList>

namespace shell::helpers {

class Calendar {
public:
    static constexpr int kButtons = 42;
    static constexpr int kFirstYear = 1800;

    // "Sun" ... "Sat"
    static const QStringList &weekdayNames();
    // "1-Jan" ... "12-Dec"
    static const QStringList &monthEntries();

    // Shows `start` (`dstart`; the caller passes today when there is none).
    explicit Calendar(const QDate &start);

    // `setdate`: the month of `date` shown, its day focused.
    void setdate(const QDate &date);

    QDate focusdate() const { return focusdate_; }
    // The picked date; invalid (the empty date) until a day is picked.
    QDate selecteddate() const { return selecteddate_; }
    int year() const { return focusdate_.year(); }
    int month() const { return focusdate_.month(); }
    // Weekday of the month's first day, Sunday = 1 ... Saturday = 7: also the
    // number of the button that shows day 1.
    int ndow() const { return ndow_; }
    // Days of the shown month.
    int ndim() const { return ndim_; }
    // Caption of button i (1 to 42): " 1" to "31", or a blank.
    QString caption(int i) const;
    // The number of the button of `focusdate`.
    int focusButton() const { return focusdate_.day() + ndow_ - 1; }
    bool isDayButton(int i) const { return i >= ndow_ && i <= ndim_ + ndow_ - 1; }

    // Moves keep the day of the month; in a shorter month it becomes the last day.
    void moveMonths(int months);
    void yearBack() { moveMonths(-12); }
    void yearForward() { moveMonths(12); }
    void monthBack() { moveMonths(-1); }
    void monthForward() { moveMonths(1); }
    // The month list: 1 to 12.
    void chooseMonth(int month);
    // Leaving the year box. A year below 1800 (or no year) is refused: false,
    // and the focus stays in the box.
    bool leaveYearBox(const QString &typed);

    // A click (or Enter or Space) on button i: true when it picked a date;
    // a blank button changes nothing.
    bool pick(int i);

private:
    QDate focusdate_;
    QDate selecteddate_;
    int ndow_ = 1;
    int ndim_ = 31;
};

} // namespace shell::helpers
