#pragma once
// The calendar picker `cal`: "Pick a date - ESC cancels", 42 day buttons
// `b1` to `b42` under the weekday names, the year box `Text1`, the month
// list `Combo1` and the arrows `YrSelM`, `YrSelP`, `MoSelM`, `MoSelP`. The
// date rules are Calendar's.

#include "shell/helpers/calendar.h"
#include "store/session.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace shell::helpers::forms {

class CalendarWindow : public QDialog {
    Q_OBJECT
public:
    // `dstart` (an invalid date: today, by the program clock).
    explicit CalendarWindow(const QDate &dstart = {}, QWidget *parent = nullptr);

    const Calendar &calendar() const { return calendar_; }
    // The picked date; invalid when the window closed without a pick.
    QDate selecteddate() const { return calendar_.selecteddate(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void udbuttons(); // the 42 captions, the year, the month and the focus
    void pick(int i);

    Calendar calendar_;
    std::vector<QPushButton *> days_;
    QLineEdit *year_ = nullptr;
    QComboBox *month_ = nullptr;
    bool showing_ = false;
};

// The tool "cal": the window run modally on today; the picked date is left
// in the public variable `_caldate` (released when nothing was picked).
void cal(store::Session &session);

} // namespace shell::helpers::forms
