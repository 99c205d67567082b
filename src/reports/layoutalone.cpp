#include "reports/layoutalone.h"

#include "common/errors.h"
#include "platform/report/callbacks.h"
#include "platform/report/layout.h"
#include "reports/sections.h"
#include "reports/sidereports.h"

#include <QFileInfo>

namespace reports {

using platform::dbf::Cursor;
using platform::report::LayoutDef;
using platform::report::Listener;

namespace {

bool pref(store::Session &session, const char *field)
{
    const Cursor *c = session.find(QStringLiteral("preferences"));
    return c && c->atRow() && c->value(field).toBool();
}

Cursor *top(store::Session &session, const QString &alias, const char *order = nullptr)
{
    Cursor *c = session.find(alias);
    if (c) {
        if (order)
            c->setOrder(order);
        c->goTop();
    }
    return c;
}

// The pages the whole report would have: a counting pass of the chain,
// which also records the index entries and where every section starts.
void countTheReport(store::Session &session, const ReportOutput &output)
{
    platform::report::ListenerOptions options;
    options.pictures = output.options.pictures;
    options.paper = output.options.paper;
    Listener counting(Listener::Mode::Counting, session, platform::report::callbacks(), options);
    reportfirstpass(session, Variant::Images, counting);
}

void noteLastRow(store::Session &session, const QString &alias)
{
    Cursor last = session.area(alias);
    last.goBottom();
    session.setVar(QStringLiteral("lastrecno"), last.atRow() ? int(last.recno()) : 0);
}

// The cursors the chain builds, for the message about one it does not.
const char *const kBuilt[] = {"titlesummary", "tocentries",  "transsummary", "certsummary", "coversummary",
                              "tempsum",      "tempsubcat",  "comparablereport", "tempsummary", "indx",
                              "singlecat"};

void prepare(store::Session &s, const QString &name, const LayoutDef &def, const ReportOutput &output)
{
    const QString &cursor = def.cursor;
    if (cursor == QLatin1String("titlesummary")) {
        top(s, QStringLiteral("company"));
        titleprep(s);
        titlerichtext(s);
    } else if (cursor == QLatin1String("tocentries")) {
        countTheReport(s, output);
        tocentries(s, Variant::Images);
    } else if (cursor == QLatin1String("indx")) {
        countTheReport(s, output);
    } else if (cursor == QLatin1String("transsummary") || cursor == QLatin1String("certsummary")) {
        top(s, QStringLiteral("customer"));
        e_sig(s);
        cursor == QLatin1String("transsummary") ? transmittalprep(s) : certprep(s);
    } else if (cursor == QLatin1String("coversummary")) {
        coverprep(s);
    } else if (cursor == QLatin1String("tempsum")) {
        // By category alone, or by category and subcategory as the chain
        // chooses for a layout of another name.
        const bool bySub = name == QLatin1String("summary-by-category-sub") ||
                           (name != QLatin1String("summary-by-category") && pref(s, "print_sub"));
        bySub ? subcategorysummary(s) : categorysummary(s);
    } else if (cursor == QLatin1String("tempsubcat")) {
        subcategorysummary(s);
    } else if (cursor == QLatin1String("comparablereport")) {
        buildComparableReport(s);
    } else if (cursor == QLatin1String("tempsummary")) {
        summaryprep(s);
    } else if (cursor == QLatin1String("singlecat")) {
        const bool sub = name.contains(QLatin1String("subcat"));
        const char *field = sub ? "subcat" : "category";
        Cursor *object = top(s, QStringLiteral("object"));
        const QString chosen = object && object->atRow() ? object->text(field).trimmed() : QString();
        s.setVar(QStringLiteral("_cat"), chosen);
        categoryTotals(s);
        singlecat(s, chosen, QString::fromLatin1(field));
        noteLastRow(s, QStringLiteral("singlecat"));
    } else if (cursor == QLatin1String("objectset")) {
        top(s, cursor, pref(s, "use_number") ? "own_idsn" : "id");
    } else if (cursor == QLatin1String("appraisalimages")) {
        top(s, cursor, pref(s, "use_number") ? "obj_link_o" : "obj_link");
    } else if (cursor == QLatin1String("glossary")) {
        top(s, cursor, "typtrm");
    } else if (cursor == QLatin1String("object")) {
        noteLastRow(s, cursor);
    }
    // A detail layout's set lines and printed comparables, as format K takes them.
    for (const auto &child : def.children) {
        if (child.cursor == QLatin1String("objectset")) {
            top(s, child.cursor, "serialno");
        } else if (child.cursor == QLatin1String("comparable")) {
            if (Cursor *c = s.find(child.cursor)) {
                c->setFilter([](Cursor &row) { return row.value("print").toBool(); });
                c->setOrder("serialno");
                c->goTop();
            }
        }
    }
    if (!cursor.isEmpty())
        top(s, cursor);

    QStringList missing;
    if (!cursor.isEmpty() && !s.isOpen(cursor))
        missing << cursor;
    for (const auto &child : def.children)
        if (!s.isOpen(child.cursor))
            missing << child.cursor;
    if (!missing.isEmpty()) {
        QStringList built;
        for (const char *b : kBuilt)
            built << QString::fromLatin1(b);
        throw common::Error(QStringLiteral("Report layout \"%1\" prints the cursor \"%2\", which is neither a table of "
                                           "the appraisal nor one the report run builds (%3)")
                                .arg(def.name, missing.join(QStringLiteral("\", \"")), built.join(QStringLiteral(", ")))
                                .toStdString());
    }
}

} // namespace

void printLayoutAlone(store::Session &session, const QString &file, const ReportOutput &output)
{
    const LayoutDef def = platform::report::loadLayout(file);
    const QString name = QFileInfo(file).completeBaseName().toLower();

    if (!session.hasVar(QStringLiteral("_isfilterset")))
        session.setVar(QStringLiteral("_isfilterset"), 0);
    entryTotals(session, Variant::Images);
    startPageValues(session);
    prepareRun(session);
    struct CleanUp {
        store::Session &s;
        ~CleanUp()
        {
            finishRun(s);
            for (const char *alias : {"singlecat", "titlesummary", "transsummary", "coversummary"})
                s.close(QString::fromLatin1(alias));
            s.releaseVar(QStringLiteral("_cat"));
        }
    } cleanUp{session};
    ReportOutput out = output;
    if (!out.options.pictures)
        out.options.pictures = std::make_shared<platform::report::PictureCache>();
    prepare(session, name, def, out);

    // Its own pages first, so its "Page n of N" counts the layout alone.
    session.setVar(QStringLiteral("loreportlistener"), QStringLiteral("Listener"));
    {
        platform::report::ListenerOptions options;
        options.pictures = out.options.pictures;
        options.paper = out.options.paper;
        Listener counting(Listener::Mode::Counting, session, platform::report::callbacks(), options);
        counting.queue(file, QStringLiteral("nopageeject noreset"), {.keepCursors = true});
        counting.queue(closingLayout());
        counting.run();
        session.setVar(QStringLiteral("_grandtotal"), counting.pageTotal());
        out.options.pagesExpected = counting.pageTotal();
    }
    Listener listener(out.mode, session, platform::report::callbacks(), out.options);
    listener.queue(file, QStringLiteral("nopageeject noreset"), {.keepCursors = true});
    listener.queue(closingLayout());
    listener.run();
    if (listener.jobOpen())
        listener.endJob();
}

} // namespace reports
