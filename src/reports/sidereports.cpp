#include "reports/sidereports.h"

#include "common/clock.h"
#include "common/messages.h"
#include "common/tools.h"
#include "objtools/renumbering.h"
#include "platform/dbf/query.h"
#include "platform/report/callbacks.h"
#include "reports/valuecolumns.h"
#include "reports/reportsettings.h"
#include "store/opening.h"

namespace reports {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::Query;
using platform::report::Listener;

namespace {

bool flag(store::Session &session, const char *table, const char *field)
{
    const Cursor *c = session.find(QString::fromLatin1(table));
    return c && c->atRow() && c->value(field).toBool();
}

QString trimmedText(store::Session &session, const char *table, const char *field)
{
    const Cursor *c = session.find(QString::fromLatin1(table));
    return c && c->atRow() ? c->text(field).trimmed() : QString();
}

void firstRows(store::Session &session)
{
    for (const char *alias : {"preferences", "customer", "company", "labels"})
        if (Cursor *c = session.find(QString::fromLatin1(alias)))
            c->goTop();
}

// The last row of `alias` in its order and filter, for the detail layouts'
// rule between objects; the cursor is left on its first row.
void noteLastRow(store::Session &session, const QString &alias)
{
    Cursor &c = session.area(alias);
    Cursor last = c;
    last.goBottom();
    session.setVar(QStringLiteral("lastrecno"), last.atRow() ? int(last.recno()) : 0);
    c.goTop();
}

// Lays out what is queued once, into the preview or the PDF asked for; a
// PDF takes `title` (the report's heading) as its title.
void layOut(store::Session &session, const ReportOutput &output,
            const std::vector<std::pair<QString, QString>> &queue, const QString &title)
{
    ReportOutput out = output;
    out.options.document = reportDocument(session, title, out.options.document);
    if (!out.options.pictures)
        out.options.pictures = std::make_shared<platform::report::PictureCache>();
    reportsettings(session);
    Listener listener(out.mode, session, platform::report::callbacks(), out.options);
    session.setVar(QStringLiteral("loreportlistener"), QStringLiteral("Listener"));
    for (const auto &[layout, clauses] : queue)
        listener.queue(layout, clauses);
    listener.run();
    if (listener.jobOpen())
        listener.endJob();
}

void renumberUnlessDraft(store::Session &session)
{
    // A draft keeps its numbers, and says nothing about it here.
    if (!flag(session, "customer", "draftmode"))
        objtools::renumber1(session);
}

void showToolbar()
{
    if (common::hasTool(QStringLiteral("toolbar")))
        common::runTool(QStringLiteral("toolbar"));
}

const char *const kSideValues[] = {"_alt_date", "startpn", "endpn", "_sortby", "glnewgroup", "lastrecno",
                                   "loreportlistener"};


} // namespace

void sideReportValues(store::Session &session)
{
    session.setVar(QStringLiteral("_alt_date"), common::clock().now().date());
    session.setVar(QStringLiteral("startpn"), 0);
    session.setVar(QStringLiteral("endpn"), 0);
    session.setVar(QStringLiteral("_sortby"), 0);
}

void releaseSideReportValues(store::Session &session)
{
    for (const char *v : kSideValues)
        session.releaseVar(QString::fromLatin1(v));
    releaseReportSettings(session);
}

void runWorkingCopy(store::Session &session, const ReportOutput &output)
{
    firstRows(session);
    restrictAppraiser(session);
    struct Lift {
        store::Session &s;
        ~Lift()
        {
            liftAppraiser(s);
            releaseSideReportValues(s);
            showToolbar();
        }
    } lift{session};
    renumberUnlessDraft(session);
    session.setVar(QStringLiteral("glnewgroup"), false);
    registerLayoutRoutines(session);
    noteLastRow(session, QStringLiteral("object"));
    const QString detail = flag(session, "preferences", "p_newpage") ? QStringLiteral("objectdetail1-working")
                                                                      : QStringLiteral("objectdetail2-working");
    layOut(session, output,
           {{layoutPath(session, detail), QStringLiteral("nopageeject noreset")}, {closingLayout(), QString()}},
           "Working Copy: " + trimmedText(session, "preferences", "rep_title"));
}

void runObjectSummary(store::Session &session, const ReportOutput &output)
{
    firstRows(session);
    // Like every other run, the summary's layouts read the appraisal's own appraiser.
    restrictAppraiser(session);
    struct Lift {
        store::Session &s;
        ~Lift()
        {
            liftAppraiser(s);
            releaseSideReportValues(s);
            releaseValueColumns(s);
        }
    } lift{session};
    renumberUnlessDraft(session);
    session.setVar(QStringLiteral("glnewgroup"), false);
    registerLayoutRoutines(session);
    valuecolumns(session);
    noteLastRow(session, QStringLiteral("object"));
    layOut(session, output,
           {{layoutPath(session, QStringLiteral("objectsummary")), QStringLiteral("nopageeject noreset")},
            {closingLayout(), QStringLiteral("TO PRINTER PROMPT")}},
           "Summary: " + trimmedText(session, "preferences", "rep_title"));
}

void categoryWindowValues(store::Session &session)
{
    session.setVar(QStringLiteral("_alt_date"), common::clock().now().date());
    session.setVar(QStringLiteral("_cat"), QString());
}

CategoryWindowTexts categoryWindowTexts(store::Session &session, CategoryReport report)
{
    const bool sub = report == CategoryReport::Subcategory || report == CategoryReport::SubcategoryImages;
    const bool images = report == CategoryReport::CategoryImages || report == CategoryReport::SubcategoryImages;
    if (Cursor *labels = session.find(QStringLiteral("labels")))
        labels->goTop();
    const QString own = trimmedText(session, "labels", sub ? "scat" : "cat");
    const QString standard = sub ? QStringLiteral("SubCategory") : QStringLiteral("Category");
    CategoryWindowTexts t;
    if (!images)
        t.caption = QStringLiteral("Appraisal Report for a Single ") + (own.isEmpty() ? standard : own);
    else
        t.caption = own.isEmpty() ? QStringLiteral("Select %1 for Report").arg(standard)
                                  : QStringLiteral("Select ") + own + QStringLiteral("for Report");
    const QString prompted = report == CategoryReport::SubcategoryImages ? QStringLiteral("Subcategory") : standard;
    t.prompt = own.isEmpty() ? QStringLiteral("Select %1 for Report").arg(prompted) : QStringLiteral("Select ") + own;
    t.notice = sub ? QStringLiteral("No Objects in this subcategory") : QStringLiteral("No Objects in this category");
    t.list = sub ? QStringLiteral("scategory") : QStringLiteral("category");
    t.field = sub ? QStringLiteral("subcat") : QStringLiteral("category");
    return t;
}

QString categoryLayoutName(store::Session &session, CategoryReport report)
{
    const bool sub = report == CategoryReport::Subcategory || report == CategoryReport::SubcategoryImages;
    const bool images = report == CategoryReport::CategoryImages || report == CategoryReport::SubcategoryImages;
    if (Cursor *prefs = session.find(QStringLiteral("preferences")))
        prefs->goTop();
    return QStringLiteral("objectdetailsingle%1%2%3")
        .arg(sub ? QStringLiteral("subcat") : QStringLiteral("cat"), images ? QStringLiteral("image") : QString(),
             flag(session, "preferences", "p_newpage") ? QStringLiteral("1") : QStringLiteral("2"));
}

void singlecat(store::Session &session, const QString &name, const QString &field)
{
    const QString key = name.trimmed().toUpper();
    const std::string column = field.toStdString();
    Query q(session.area(QStringLiteral("object")).tablePtr());
    q.where([key, column](Cursor &row) { return row.text(column).trimmed().toUpper() == key; });
    q.orderBy(flag(session, "preferences", "use_number") ? "id_own" : "id");
    session.adopt(q.run(), QStringLiteral("singlecat")).goTop();
}

void categoryTotals(store::Session &session)
{
    Decimal val = Decimal::currency(0), val1 = Decimal::currency(0), val2 = Decimal::currency(0);
    qint64 q = 0;
    Cursor walk = session.area(QStringLiteral("object"));
    for (walk.goTop(); !walk.eof(); walk.skip()) {
        val = val + walk.value("value").toDecimal();
        val1 = val1 + walk.value("val1").toDecimal();
        val2 = val2 + walk.value("val2").toDecimal();
        q += walk.value("quantity").toInt();
    }
    session.setVar(QStringLiteral("val"), QVariant::fromValue(val));
    session.setVar(QStringLiteral("val1"), QVariant::fromValue(val1));
    session.setVar(QStringLiteral("val2"), QVariant::fromValue(val2));
    session.setVar(QStringLiteral("q"), q);
}

void runCategoryReport(store::Session &session, CategoryReport report, const ReportOutput &output)
{
    firstRows(session);
    restrictAppraiser(session);
    struct End {
        store::Session &s;
        ~End()
        {
            liftAppraiser(s);
            s.close(QStringLiteral("singlecat"));
            for (const char *v : {"val", "val1", "val2", "q", "_cat", "lastrecno", "_alt_date", "loreportlistener"})
                s.releaseVar(QString::fromLatin1(v));
        }
    } end{session};
    categoryTotals(session);

    const CategoryWindowTexts texts = categoryWindowTexts(session, report);
    singlecat(session, session.var(QStringLiteral("_cat")).toString(), texts.field);
    std::vector<std::pair<QString, QString>> queue;
    if (session.area(QStringLiteral("singlecat")).count() == 0) {
        common::info(QString(), texts.notice, 2000);
    } else {
        noteLastRow(session, QStringLiteral("singlecat"));
        queue.push_back({layoutPath(session, categoryLayoutName(session, report)), QStringLiteral("nopageeject noreset")});
    }
    queue.push_back({closingLayout(), QString()});
    layOut(session, output, queue,
           trimmedText(session, "preferences", "rep_title") + ": " + session.var(QStringLiteral("_cat")).toString().trimmed());
}

void listReport(store::Session &session, const QString &alias, const ReportOutput &output)
{
    Cursor *list = session.find(alias);
    if (!list)
        list = &store::openShared(session, alias, platform::dbf::OpenMode::Shared);
    list->setOrder("category");
    list->goTop();
    const QString layout = alias == QLatin1String("scategory") ? QStringLiteral("subcategory") : QStringLiteral("category");
    layOut(session, output, {{layoutPath(session, layout), QString()}},
           alias == QLatin1String("scategory") ? QStringLiteral("Subcategory List") : QStringLiteral("Category List"));
    list->goTop();
}

QStringList sideLayoutNames()
{
    QStringList names = {QStringLiteral("objectdetail1-working"), QStringLiteral("objectdetail2-working")};
    for (const char *kind : {"cat", "catimage", "subcat", "subcatimage"})
        for (const char *page : {"1", "2"})
            names << QStringLiteral("objectdetailsingle%1%2").arg(QString::fromLatin1(kind), QString::fromLatin1(page));
    return names;
}

} // namespace reports
