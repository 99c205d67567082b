#pragma once
// The time book: the hours spent on appraisals, one row of the shared table
// `time` per entry, typed in the Time Entry window or measured with the
// stopwatch, and the report of the open appraisal's entries of a date range.
//
// The window's boxes are bound to the current row of `time`, so an edit is in
// the row as it is made; these classes hold the rules: the browsing and
// editing states, the moves to the end and beginning positions, a new
// entry's values, and the hours a stopwatch measurement makes.

#include "platform/dbf/value.h"
#include "platform/report/listener.h"
#include "store/catalogue.h"
#include "store/rows.h"

#include <QDate>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace practice {

using platform::dbf::Decimal;

// The hours of a stopwatch measurement: every started half hour counts in
// full, so 1 second is 0.5 and 1:00:00 is exactly 1.0.
Decimal timedHours(qint64 seconds);

// Rate times hours, to the cent.
Decimal extendedAmount(const Decimal &hours, const Decimal &rate);

// The hourly rate quoted to the client of a catalogued appraisal: the `rate`
// of the first row of its `customer` table (the open appraisal's from its
// open table). None when the name cannot be an appraisal folder's or the
// appraisal has no client row.
std::optional<Decimal> clientRate(store::Session &session, const QString &appraisal);

// The catalogue's appraisals for a list, by name, read without moving the
// catalogue's work area; `shownOnly` keeps those whose `show` is set.
std::vector<store::CatalogueRow> appraisalList(store::Session &session, bool shownOnly);

// A stopwatch over the program clock: whole seconds of running time, the
// run intervals summed.
class Stopwatch {
public:
    enum class State { Ready, Running, Stopped };

    State state() const { return state_; }
    // `cmdStartStop`: "Start" in Ready and Stopped, "Stop" while running.
    void startStop();
    // `cmdReset`: back to zero; a running stopwatch counts on from zero.
    void reset();
    qint64 elapsedSeconds() const;
    // "H:MM:SS".
    QString display() const;
    QString startStopCaption() const { return state_ == State::Running ? QStringLiteral("Stop") : QStringLiteral("Start"); }
    // "Create Time Entry" is offered only once stopped.
    bool entryOffered() const { return state_ == State::Stopped; }

private:
    State state_ = State::Ready;
    qint64 kept_ = 0; // milliseconds of the runs that ended
    QDateTime started_;
};

class TimeBook {
public:
    enum class Button { First, Last, Next, Previous, AddNew, Save, Edit, Delete, Browse, Close };
    enum class State { Browsing, Editing };

    // `time` at its first row in its order, browsing. With `timed` it is the
    // window opened from the stopwatch (`time_from_timer`): the entry of
    // `hours` is added at once, with its message, and the window edits.
    TimeBook(store::Rows &rows, std::optional<Decimal> timedHours = std::nullopt);
    ~TimeBook();

    bool timed() const { return timed_; }
    State state() const { return state_; }
    bool enabled(Button button) const;
    // The appraisals the window lists: every one, or only the shown ones
    // when timed.
    const std::vector<store::CatalogueRow> &appraisals() const { return appraisals_; }

    void first();
    void last();
    // From the last entry to the end position (every box empty); from there
    // to the first entry.
    void next();
    // From the first entry to the beginning (the first stays shown); from
    // there to the last entry.
    void previous();
    void edit();
    // A new row: the open appraisal, billable, today, the client's rate and
    // the hours (0, or the measured hours when timed).
    void addNew();
    // "Entry Saved........." for a second; browsing again. A timed window's
    // measured hours are used up: a further new entry starts at 0.
    void save();
    // `delconfirm1`'s "Yes-Delete It": the entry shown is deleted and the next
    // one shown; "Time Entry Deleted...." for a second.
    void remove();

    // An appraisal picked in the list: written to the entry, and a new
    // entry's rate follows that appraisal's client unless a rate was typed.
    void appraisalPicked(const QString &name);
    void rateTyped() { rateTyped_ = true; }

    Decimal hours() const;
    Decimal rate() const;
    Decimal extended() const { return extendedAmount(hours(), rate()); }

private:
    store::Rows &rows_;
    bool timed_ = false;
    Decimal duration_;
    State state_ = State::Browsing;
    std::vector<store::CatalogueRow> appraisals_;
    uint32_t added_ = 0;
    bool rateTyped_ = false;
};

// The time report's choices, the public variables `bdate`, `edate` and
// `cincnonbill` of its dialog.
struct TimeReportRange {
    QDate start; // invalid: no lower bound
    QDate end;   // invalid: no upper bound
    bool nonBillable = false;
};

// The entries of the open appraisal (`app_id` equal to `global`, trimmed,
// any letter case) dated within the range, both ends included, billable
// ones only unless asked; every column of `time`, ordered by `app_id`.
std::shared_ptr<platform::dbf::Table> selectTimeEntries(const std::shared_ptr<platform::dbf::Table> &time,
                                                        const QString &global, const TimeReportRange &range);

// "Continue": the selection as `cur_time`, previewed with the layout
// `timegroupedbyappid` (shipped inside the program; `layout` replaces it for
// tests) with its totals; or "No time entries found in this date
// range...Try again..." for three seconds. `cur_time` is closed either way.
bool timeReport(store::Session &session, const TimeReportRange &range, platform::report::ListenerOptions options = {},
                const QString &layout = {});
QString timeReportLayout();

} // namespace practice
