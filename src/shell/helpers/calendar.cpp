#include "shell/helpers/calendar.h"

#include <algorithm>

namespace shell::helpers {

const QStringList &Calendar::weekdayNames()
{
    static const QStringList names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return names;
}

const QStringList &Calendar::monthEntries()
{
    static const QStringList entries = {"1-Jan", "2-Feb", "3-Mar", "4-Apr",  "5-May",  "6-Jun",
                                        "7-Jul", "8-Aug", "9-Sep", "10-Oct", "11-Nov", "12-Dec"};
    return entries;
}

Calendar::Calendar(const QDate &start)
{
    setdate(start);
}

void Calendar::setdate(const QDate &date)
{
    const QDate first(date.year(), date.month(), 1);
    ndim_ = first.daysInMonth();
    ndow_ = first.dayOfWeek() % 7 + 1; // Qt counts Monday = 1 ... Sunday = 7
    focusdate_ = date;
}

QString Calendar::caption(int i) const
{
    if (!isDayButton(i))
        return QStringLiteral(" ");
    return QString::number(i - ndow_ + 1).rightJustified(2, ' ');
}

void Calendar::moveMonths(int months)
{
    const int index = focusdate_.year() * 12 + (focusdate_.month() - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    const int day = std::min(focusdate_.day(), QDate(year, month, 1).daysInMonth());
    setdate(QDate(year, month, day));
}

void Calendar::chooseMonth(int month)
{
    moveMonths(month - focusdate_.month());
}

bool Calendar::leaveYearBox(const QString &typed)
{
    bool ok = false;
    const int year = typed.trimmed().toInt(&ok);
    if (!ok || year < kFirstYear)
        return false;
    moveMonths(12 * (year - focusdate_.year()));
    return true;
}

bool Calendar::pick(int i)
{
    if (!isDayButton(i))
        return false;
    focusdate_ = QDate(focusdate_.year(), focusdate_.month(), i - ndow_ + 1);
    selecteddate_ = focusdate_;
    return true;
}

} // namespace shell::helpers
