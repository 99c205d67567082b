#include "research/searching.h"

#include "platform/dbf/query.h"
#include "platform/os/files.h"
#include "research/searchlog.h"
#include "store/places.h"

#include <QFileInfo>

namespace research {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Query;
using platform::dbf::Table;

namespace {

// The open appraisal's captions for the research search: its `labels` and
// `preferences` read from its folder, each opened for the moment and let go.
std::vector<FieldEntry> researchFields(store::Session &session)
{
    const QString folder =
        platform::os::resolveCaseInsensitive(store::joinPath(session.datafolder(), session.global.trimmed()));
    auto openRow = [&](const char *name) -> std::shared_ptr<Table> {
        const QString path = store::tablePath(folder, name);
        if (session.global.trimmed().isEmpty() || !QFileInfo(path).isFile())
            return nullptr;
        return Table::open(path, OpenMode::ReadOnly);
    };
    std::shared_ptr<Table> labels = openRow("labels");
    std::shared_ptr<Table> preferences = openRow("preferences");
    auto list = createfieldcursor(labels ? firstRowOf(*labels) : blankRow(),
                                  preferences ? firstRowOf(*preferences) : blankRow());
    return entriesOf(list);
}

std::vector<FieldEntry> objectFields(store::Session &session)
{
    auto row = [&](const char *alias) {
        return session.isOpen(alias) ? firstRowOf(session.area(alias).table()) : blankRow();
    };
    return entriesOf(createfieldcursor(row("labels"), row("preferences")));
}

} // namespace

CriteriaSearch::CriteriaSearch(store::Session &session, Searched searched) : session_(session), searched_(searched)
{
    fields_ = searched == Searched::Research ? researchFields(session) : objectFields(session);
    openSearchLog(session);
    session.close(kResults);
    session.area(table()).goTop();
}

CriteriaSearch::~CriteriaSearch()
{
    session_.close(kResults);
    openSearchLog(session_);
}

QString CriteriaSearch::table() const
{
    return searched_ == Searched::Research ? QStringLiteral("objectarchive") : QStringLiteral("object");
}

uint32_t CriteriaSearch::run(const Search &search, const std::array<QChar, 3> &letters)
{
    Cursor &searched = session_.area(table());
    // Objects another user saved since the window opened are found too.
    searched.table().refresh();
    const Cursor::Predicate match = condition(search, searched.table());
    const QString statement = statementText(search, table(), searchDateFormat());
    const uint32_t logRow = logSearchStarted(session_, queryLabel(search));
    session_.close(kResults);
    std::shared_ptr<Table> found = Query(searched.tablePtr()).where(match).readInOrder(searched.order()).orderBy("app_id").run();
    Cursor &results = session_.adopt(found, kResults);
    results.goTop();
    sql_ = statement;
    case_ = research::caseLabel(search);
    session_.setVar(QStringLiteral("_sql"), sql_);
    session_.setVar(QStringLiteral("_subqueryno"), case_);
    logSearchFinished(session_, logRow, sql_, case_, letters);
    return found->recordCount();
}

bool CriteriaSearch::hasResults() const
{
    return session_.isOpen(kResults);
}

void CriteriaSearch::startOver()
{
    session_.close(kResults);
    sql_.clear();
    session_.setVar(QStringLiteral("_sql"), QString());
}

void CriteriaSearch::handBack()
{
    const bool found = session_.isOpen(kResults) && session_.area(kResults).atRow();
    if (searched_ == Searched::Objects) {
        session_.setVar(QStringLiteral("_sn"), found ? qlonglong(session_.area(kResults).value("serialno").toInt()) : 0LL);
        return;
    }
    if (!found) {
        session_.setVar(QStringLiteral("_sn"), QString());
        session_.releaseVar(QStringLiteral("_snapp"));
        session_.releaseVar(QStringLiteral("_snserial"));
        return;
    }
    Cursor &r = session_.area(kResults);
    session_.setVar(QStringLiteral("_sn"), r.text("cappserial"));
    session_.setVar(QStringLiteral("_snapp"), r.text("app_id").trimmed());
    session_.setVar(QStringLiteral("_snserial"), qlonglong(r.value("serialno").toInt()));
}

bool locateHandedBack(store::Session &session, Cursor &objectarchive)
{
    const QString key = session.var(QStringLiteral("_sn")).toString().trimmed();
    const bool pair = session.hasVar(QStringLiteral("_snapp")) && session.hasVar(QStringLiteral("_snserial"));
    const QString app = session.var(QStringLiteral("_snapp")).toString().trimmed();
    const int64_t serial = session.var(QStringLiteral("_snserial")).toLongLong();
    session.releaseVar(QStringLiteral("_sn"));
    session.releaseVar(QStringLiteral("_snapp"));
    session.releaseVar(QStringLiteral("_snserial"));
    objectarchive.goTop();
    if (key.isEmpty() && !pair)
        return false;
    const bool found = pair ? objectarchive.locate([&](Cursor &c) {
        return c.value("serialno").toInt() == serial && c.text("app_id").trimmed() == app;
    })
                            : objectarchive.locate([&](Cursor &c) { return c.text("cappserial").trimmed() == key; });
    if (!found)
        objectarchive.goTop();
    return found;
}

} // namespace research
