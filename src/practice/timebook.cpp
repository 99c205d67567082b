#include "practice/timebook.h"

#include "practice/layouts.h"

#include "common/clock.h"
#include "common/messages.h"
#include "platform/dbf/errors.h"
#include "platform/dbf/query.h"
#include "platform/os/files.h"
#include "platform/report/callbacks.h"
#include "store/places.h"

#include <QFileInfo>

namespace practice {

using platform::dbf::Cursor;
using platform::dbf::Date;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

const char *kTime = "time";

QString key(const QString &name)
{
    return name.trimmed().toUpper();
}

Decimal firstRate(Table &customer)
{
    for (uint32_t r = 1; r <= customer.recordCount(); ++r)
        if (!customer.isDeleted(r))
            return customer.value(r, "rate").toDecimal();
    return Decimal();
}

bool hasLiveRow(Table &t)
{
    for (uint32_t r = 1; r <= t.recordCount(); ++r)
        if (!t.isDeleted(r))
            return true;
    return false;
}

} // namespace

Decimal timedHours(qint64 seconds)
{
    if (seconds <= 0)
        return Decimal(0, 2);
    const qint64 halves = (seconds + 1799) / 1800;
    return Decimal(halves * 50, 2);
}

Decimal extendedAmount(const Decimal &hours, const Decimal &rate)
{
    return (hours.rescaled(4) * rate.rescaled(4)).rescaled(2);
}

std::optional<Decimal> clientRate(store::Session &session, const QString &appraisal)
{
    const QString name = appraisal.trimmed();
    if (name.isEmpty())
        return std::nullopt;
    if (key(name) == key(session.global) && session.isOpen("customer")) {
        Table &customer = session.area("customer").table();
        if (!hasLiveRow(customer))
            return std::nullopt;
        return firstRate(customer);
    }
    if (!store::refusalForExistingFolder(session.datafolder(), name).isEmpty())
        return std::nullopt;
    const QString folder = platform::os::resolveCaseInsensitive(store::joinPath(session.datafolder(), name));
    const QString path = store::tablePath(folder, "customer");
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    auto customer = Table::open(path, OpenMode::ReadOnly);
    if (!hasLiveRow(*customer))
        return std::nullopt;
    return firstRate(*customer);
}

std::vector<store::CatalogueRow> appraisalList(store::Session &session, bool shownOnly)
{
    std::vector<store::CatalogueRow> out;
    for (const store::CatalogueRow &row : store::sortedByName(store::catalogueRows(session.area("database").table())))
        if (!shownOnly || row.show)
            out.push_back(row);
    return out;
}

// ---------------------------------------------------------------- stopwatch

void Stopwatch::startStop()
{
    const QDateTime now = common::clock().now();
    if (state_ == State::Running) {
        kept_ += started_.msecsTo(now);
        state_ = State::Stopped;
        return;
    }
    started_ = now;
    state_ = State::Running;
}

void Stopwatch::reset()
{
    kept_ = 0;
    if (state_ == State::Running)
        started_ = common::clock().now();
    else
        state_ = State::Ready;
}

qint64 Stopwatch::elapsedSeconds() const
{
    qint64 ms = kept_;
    if (state_ == State::Running)
        ms += started_.msecsTo(common::clock().now());
    return std::max<qint64>(0, ms / 1000);
}

QString Stopwatch::display() const
{
    const qint64 s = elapsedSeconds();
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------- the book

TimeBook::TimeBook(store::Rows &rows, std::optional<Decimal> measured)
    : rows_(rows), timed_(measured.has_value()), duration_(measured.value_or(Decimal()))
{
    appraisals_ = appraisalList(rows.session(), timed_);
    rows_.goTop(kTime);
    if (timed_) {
        addNew();
        common::info(QStringLiteral("New Time Entry"),
                     QStringLiteral("New Time entry created.  Please enter Description and save"));
    }
}

TimeBook::~TimeBook()
{
    if (timed_)
        for (const char *v : {"_duration", "_hours", "_minutes"})
            rows_.session().releaseVar(QString::fromLatin1(v));
}

bool TimeBook::enabled(Button button) const
{
    if (button == Button::Save)
        return state_ == State::Editing;
    if (state_ == State::Editing)
        return false;
    // Nothing to delete at the end position.
    if (button == Button::Delete)
        return rows_.isOpen(kTime) && rows_.atRow(kTime);
    return true;
}

void TimeBook::first()
{
    rows_.goTop(kTime);
}

void TimeBook::last()
{
    rows_.goBottom(kTime);
}

void TimeBook::next()
{
    if (rows_.eof(kTime))
        rows_.goTop(kTime);
    else
        rows_.skip(kTime, 1);
}

void TimeBook::previous()
{
    if (rows_.bof(kTime))
        rows_.goBottom(kTime);
    else
        rows_.skip(kTime, -1);
}

void TimeBook::edit()
{
    state_ = State::Editing;
}

void TimeBook::addNew()
{
    state_ = State::Editing;
    store::Session &session = rows_.session();
    Cursor &time = rows_.area(kTime);
    const uint32_t r = time.appendBlank();
    time.go(r);
    time.replace({{"app_id", session.global.trimmed()},
                  {"billable", true},
                  {"date", Date::fromQDate(common::clock().now().date())},
                  {"hours", timed_ ? duration_ : Decimal(0, 2)}});
    if (const std::optional<Decimal> rate = clientRate(session, session.global)) {
        try {
            time.replace("rate", rate->rescaled(2));
        } catch (const platform::dbf::ValueError &) {
            // A quoted rate the time book cannot hold is left for the user to type.
        }
    }
    added_ = r;
    rateTyped_ = false;
    rows_.moved(kTime);
}

void TimeBook::save()
{
    state_ = State::Browsing;
    common::status(QStringLiteral("Entry Saved........."), 1000);
    if (timed_) {
        duration_ = Decimal(0, 2);
        for (const char *v : {"_duration", "_hours", "_minutes"})
            rows_.session().setVar(QString::fromLatin1(v), 0);
    }
}

void TimeBook::remove()
{
    Cursor &time = rows_.area(kTime);
    if (!time.atRow())
        return;
    time.deleteRow();
    time.skip(1);
    rows_.moved(kTime);
    common::status(QStringLiteral("Time Entry Deleted...."), 1000);
}

void TimeBook::appraisalPicked(const QString &name)
{
    if (!rows_.atRow(kTime))
        return;
    rows_.write(kTime, "app_id", name.trimmed());
    if (rows_.recno(kTime) != added_ || rateTyped_)
        return;
    if (const std::optional<Decimal> rate = clientRate(rows_.session(), name)) {
        try {
            rows_.write(kTime, "rate", rate->rescaled(2));
        } catch (const platform::dbf::ValueError &) {
        }
    }
}

Decimal TimeBook::hours() const
{
    return rows_.value(kTime, "hours").toDecimal();
}

Decimal TimeBook::rate() const
{
    return rows_.value(kTime, "rate").toDecimal();
}

// ---------------------------------------------------------------- report

std::shared_ptr<Table> selectTimeEntries(const std::shared_ptr<Table> &time, const QString &global,
                                         const TimeReportRange &range)
{
    const QString wanted = key(global);
    const int app = time->fieldIndex("app_id");
    const int date = time->fieldIndex("date");
    const int billable = time->fieldIndex("billable");
    const Date from = Date::fromQDate(range.start);
    const Date to = Date::fromQDate(range.end);
    platform::dbf::Query q(time);
    q.where([=](Cursor &c) {
        const Date d = c.value(date).toDate();
        if ((!from.empty() && d < from) || (!to.empty() && d > to))
            return false;
        if (!range.nonBillable && !c.value(billable).toBool())
            return false;
        return key(c.value(app).toString()) == wanted;
    });
    q.orderBy("app_id");
    return q.run();
}

QString timeReportLayout()
{
    return shippedLayout(QStringLiteral("timegroupedbyappid"));
}

bool timeReport(store::Session &session, const TimeReportRange &range, platform::report::ListenerOptions options,
                const QString &layout)
{
    auto selected = selectTimeEntries(session.area(kTime).tablePtr(), session.global, range);
    if (selected->recordCount() == 0) {
        selected->close();
        common::status(QStringLiteral("No time entries found in this date range...Try again..."), 3000);
        return false;
    }
    Decimal hours(0, 2), extended(0, 2);
    for (uint32_t r = 1; r <= selected->recordCount(); ++r) {
        const Decimal h = selected->value(r, "hours").toDecimal();
        hours = hours + h;
        extended = extended + extendedAmount(h, selected->value(r, "rate").toDecimal());
    }
    // The dialog's choices, as the layout reads them.
    session.setVar(QStringLiteral("bdate"), range.start);
    session.setVar(QStringLiteral("edate"), range.end);
    session.setVar(QStringLiteral("cincnonbill"), range.nonBillable);
    session.setVar(QStringLiteral("_timehours"), QVariant::fromValue(hours));
    session.setVar(QStringLiteral("_timeext"), QVariant::fromValue(extended));
    auto appGroup = [](Table &t, uint32_t r) { return key(t.value(r, "app_id").toString()); };
    platform::report::Callbacks routines;
    routines.add(QStringLiteral("timegrouphours"), [&]() -> Value {
        return groupTotal(session, QStringLiteral("cur_time"), appGroup,
                          [](Table &t, uint32_t r) { return t.value(r, "hours").toDecimal(); });
    });
    routines.add(QStringLiteral("timegroupext"), [&]() -> Value {
        return groupTotal(session, QStringLiteral("cur_time"), appGroup, [](Table &t, uint32_t r) {
            return extendedAmount(t.value(r, "hours").toDecimal(), t.value(r, "rate").toDecimal());
        });
    });
    previewResult(session, selected, QStringLiteral("cur_time"), layout.isEmpty() ? timeReportLayout() : layout, routines,
                  std::move(options), {QStringLiteral("_timehours"), QStringLiteral("_timeext")});
    return true;
}

} // namespace practice
