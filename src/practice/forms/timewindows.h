#pragma once
// The time book's windows: "Time Entry" (`time`, modeless, and its modal
// variant `time_from_timer` that the stopwatch opens with a new entry), the
// delete confirmation `delconfirm1`, the list `gridtime` and the stopwatch
// `timer`.

#include "practice/timebook.h"

#include <QDialog>

#include <functional>
#include <map>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace practice::forms {

class PickList;

class TimeWindow : public QDialog {
    Q_OBJECT
public:
    // Plain: modeless at the first entry. With `measured` hours: the modal
    // window of the stopwatch, its new entry added before it shows.
    TimeWindow(store::Rows &rows, std::optional<Decimal> measured, QWidget *parent = nullptr);
    ~TimeWindow() override;

    TimeBook &book() { return book_; }
    void reject() override; // Escape presses "Close" (when it may)

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void refresh();
    void act(TimeBook::Button button);

    store::Rows &rows_;
    TimeBook book_;
    PickList *appraisal_ = nullptr;
    QLineEdit *extended_ = nullptr;
    QWidget *description_ = nullptr;
    std::map<TimeBook::Button, QPushButton *> buttons_;
};

// `gridtime`, "Browse Time Entries".
void gridtime(store::Rows &rows, QWidget *parent);
// `delconfirm1`, "Delete Time Entry Confirmation"; `yes` deletes.
void delconfirm1(const std::function<void()> &yes, QWidget *parent);

// `timer`, "Timer".
class TimerWindow : public QDialog {
    Q_OBJECT
public:
    explicit TimerWindow(store::Rows &rows, QWidget *parent = nullptr);
    const Stopwatch &stopwatch() const { return watch_; }

private:
    void refresh();
    void createEntry();

    store::Rows &rows_;
    Stopwatch watch_;
    QLabel *display_ = nullptr;
    QPushButton *startStop_ = nullptr;
    QPushButton *entry_ = nullptr;
    QTimer *tick_ = nullptr;
};

} // namespace practice::forms
