#include "reports/run.h"

#include "common/clock.h"
#include "common/errors.h"
#include "common/messages.h"
#include "common/texts.h"
#include "common/tools.h"
#include "objtools/arearows.h"
#include "objtools/renumbering.h"
#include "platform/dbf/query.h"
#include "platform/dbf/table.h"
#include "platform/report/callbacks.h"
#include "platform/report/totals.h"
#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"
#include "reports/reportsettings.h"
#include "reports/sections.h"
#include "reports/valuecolumns.h"
#include "store/places.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextDocument>

#include <memory>

// The resources of a static library are registered by hand, outside any namespace.
static void initReportsBuiltin()
{
    Q_INIT_RESOURCE(reports_builtin);
    Q_INIT_RESOURCE(reports_title);
}

namespace reports {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::Query;
using platform::dbf::Table;
using platform::dbf::TagDef;
using platform::dbf::Value;
using platform::report::Listener;
using platform::report::QueueOptions;

namespace {

bool on(store::Session &session, const char *table, const char *field)
{
    const Cursor *c = session.find(QString::fromLatin1(table));
    return c && c->atRow() && c->value(field).toBool();
}

bool pref(store::Session &session, const char *field)
{
    return on(session, "preferences", field);
}

QString text(store::Session &session, const char *table, const char *field)
{
    const Cursor *c = session.find(QString::fromLatin1(table));
    return c && c->atRow() ? c->text(field) : QString();
}

bool hasRows(store::Session &session, const char *alias)
{
    Cursor *c = session.find(QString::fromLatin1(alias));
    return c && c->count() > 0;
}

// The row of a one-row table the run reads, whatever a window left current.
void firstRow(store::Session &session, const char *alias)
{
    if (Cursor *c = session.find(QString::fromLatin1(alias)))
        c->goTop();
}

Decimal sumOf(Cursor &c, const char *field)
{
    Decimal total = Decimal::currency(0);
    for (c.goTop(); !c.eof(); c.skip())
        total = total + c.value(field).toDecimal();
    return total;
}

// xBase's STR(amount, 14, 4) trimmed, less its last two places: the integer
// digits, a point and two decimals, cut rather than rounded.
QString totalText(const Decimal &amount)
{
    QString t = QString::fromStdString(amount.rescaled(4).toString(4));
    t.chop(2);
    return t;
}

bool beginsWith(const QString &value, const char *prefix)
{
    return value.trimmed().startsWith(QLatin1String(prefix));
}

std::string workingOrder(store::Session &session)
{
    if (pref(session, "use_sort"))
        return "sort_key";
    if (pref(session, "use_number"))
        return "id_own";
    return "id";
}

// The variables a run makes and releases at its end; `_alt_date`,
// `_grandtotal` and `_banner` outlive it.
const char *const kRunVariables[] = {
    "startpn",        "endpn",         "startpn1",       "endpn1",          "_totalreportpages",
    "_ctotalvalue",   "_ctotalvalue1", "_ctotalvalue2",  "_ctotalvalue3",   "_ctotalvalue4",
    "totalvalue",     "totalvalue1",   "totalvalue2",    "totalvalue3",     "totalvalue4",
    "_numberofobjects", "_quantityofobjects", "lastrecno", "glnewgroup",    "_sig2",
    "loreportlistener",
};

const char *const kFlags[] = {"_comptruecount", "_comreccount", "_setreccount", "_imgcount",
                              "_addimgcount",   "_glossarycount", "_makercount", "_addendumcount"};

// The texts merged into the sections; when one of them asks for the total
// pages, the count is repeated with the total it found.
bool asksForTotalPages(store::Session &session)
{
    static const char *const texts[] = {"uspap", "cert", "scope", "cover1", "cover2", "cover3", "cover4", "cover5",
                                        "resources", "biblio", "addendum1", "addendum2", "addendum3", "privacy",
                                        "limit"};
    const QString code = QStringLiteral("<totalpages>");
    for (const char *t : texts)
        if (text(session, "customer", t).contains(code))
            return true;
    return pref(session, "use_title") && text(session, "preferences", "titlepg").contains(code);
}

Cursor *running(const QString &alias)
{
    Listener *l = Listener::running();
    return l ? l->areas().find(alias) : nullptr;
}

int runningPage(store::Session &session)
{
    Listener *l = Listener::running();
    return (l ? l->currentPage() : 0) + session.var(QStringLiteral("startpn1")).toInt();
}

struct DocumentCode {
    const char *code;
    const char *variable;
};

// The codes of the cover and addendum rows: a row's code that begins with
// one of them sets its variable.
void documentStart(store::Session &session, const char *alias, std::initializer_list<DocumentCode> codes)
{
    Cursor *c = running(QString::fromLatin1(alias));
    if (!c || !c->atRow())
        return;
    const QString field = c->text("field").trimmed();
    for (const DocumentCode &d : codes)
        if (field.startsWith(QLatin1String(d.code))) {
            session.setVar(QString::fromLatin1(d.variable), runningPage(session));
            return;
        }
}

// `tocentries`: one row per section the chain prints, with its entry text
// and its first page as the run knows it now (the counting pass's pages in
// the output pass), so the contents list no section the report leaves out.
} // namespace

void tocentries(store::Session &s, Variant variant)
{
    struct Entry {
        const char *field, *variable, *standard;
        bool printed;
    };
    const bool letters = pref(s, "use_uspap");
    const bool bySub = pref(s, "print_sub");
    auto flag = [&](const char *v) { return s.var(QString::fromLatin1(v)).toBool(); };
    bool covers = false;
    if (pref(s, "use_cov_pg")) {
        coverprep(s);
        covers = hasRows(s, "coversummary");
    }
    const Entry entries[] = {
        {"ti_uspap", "_ti_uspap", "Transmittal Section", letters && !common::isBlankText(text(s, "customer", "uspap"))},
        {"ti_cert", "_ti_cert", "Certification Section", letters && !common::isBlankText(text(s, "customer", "cert"))},
        {"ti_cov", "_ti_cov", "Cover Section",
         covers || (pref(s, "p_addsig") && !common::isBlankText(text(s, "preferences", "apprsig1")))},
        {"ti_valsum", "_ti_valsum", "Value Summary Section", pref(s, "use_valsum")},
        {"ti_sum", "_ti_sum", "Summary Totals Section", pref(s, "use_summ") || (bySub && pref(s, "use_sub"))},
        {"ti_det", "_ti_det", "Object Detail Section", !detailLayoutName(s, variant).isEmpty()},
        {"ti_com", "_ti_com", "Comparables Section", pref(s, "print_com") && flag("_comreccount")},
        {"ti_set", "_ti_set", "Set Details Section", pref(s, "p_set") && flag("_setreccount")},
        {"ti_img", "_ti_img", "More Images Section", pref(s, "p_images") && flag("_imgcount")},
        {"ti_addimg", "_ti_addimg", "Addendum  Images Section", pref(s, "p_addimg") && flag("_addimgcount")},
        {"ti_glo", "_ti_glo", "Glossary Section", pref(s, "p_gloss") && flag("_glossarycount")},
        {"ti_maker", "_ti_make", "Artist/Maker Section", pref(s, "p_maker") && flag("_makercount")},
        {"ti_add", "_ti_add", "Addendum Section", flag("_addendumcount")},
        {"ti_index", "_ti_index", "Index Section", pref(s, "p_index")},
    };
    auto t = Table::createTemporary({FieldDef::character("entry", 50), FieldDef::integer("page")});
    for (const Entry &e : entries) {
        if (!e.printed)
            continue;
        QString entry = text(s, "preferences", e.field).trimmed();
        if (entry.isEmpty())
            entry = QString::fromLatin1(e.standard);
        t->append({{"entry", entry}, {"page", s.var(QString::fromLatin1(e.variable)).toInt()}});
    }
    s.adopt(t, QStringLiteral("tocentries")).goTop();
}

namespace {

// One pass over the section chain.
class Chain {
public:
    Chain(store::Session &session, Variant variant, Listener &listener, bool counting)
        : s_(session), variant_(variant), l_(listener), counting_(counting)
    {
    }

    // `reportfirstpass` and `reportsecondpass`.
    void walk();

private:
    void queue(const QString &layout, const char *cursor = nullptr, const QString &clauses = QStringLiteral("nopageeject noreset"));
    // Counting pass: lays out what is queued, then sets `vars` to the page after.
    void runAndRecord(std::initializer_list<const char *> vars, bool run = true);
    void progress(const char *message);

    store::Session &s_;
    Variant variant_;
    Listener &l_;
    bool counting_;
};

void Chain::queue(const QString &layout, const char *cursor, const QString &clauses)
{
    // A later step may rebuild the cursor before the output pass's one run:
    // a second work area keeps its table open till the run's clean-up.
    if (cursor) {
        if (Cursor *c = s_.find(QString::fromLatin1(cursor)))
            s_.adopt(c->tablePtr(), QStringLiteral("_kept%1").arg(s_.var(QStringLiteral("_keptcursors")).toInt()));
        s_.setVar(QStringLiteral("_keptcursors"), s_.var(QStringLiteral("_keptcursors")).toInt() + 1);
    }
    l_.queue(layoutPath(s_, layout), clauses, QueueOptions{.keepCursors = true});
}

void Chain::runAndRecord(std::initializer_list<const char *> vars, bool run)
{
    if (!counting_)
        return;
    if (run)
        l_.run();
    const int next = l_.currentPage() + 1 + s_.var(QStringLiteral("startpn1")).toInt();
    for (const char *v : vars)
        s_.setVar(QString::fromLatin1(v), next);
}

void Chain::progress(const char *message)
{
    if (!counting_ && variant_ == Variant::Images)
        common::status(QString::fromLatin1(message), 250);
}

void Chain::walk()
{
    const bool images = variant_ == Variant::Images;
    // 1: the title page, queued only.
    if (pref(s_, "use_title")) {
        progress("Creating title page...");
        firstRow(s_, "company");
        titleprep(s_);
        titlerichtext(s_);
        s_.area(QStringLiteral("titlesummary")).goTop();
        queue(QStringLiteral("title"), "titlesummary");
    }
    // 2: the contents, laid out with whatever was queued before it.
    const bool toc = pref(s_, "use_toc");
    if (toc) {
        progress("Creating table of contents...");
        tocentries(s_, variant_);
        queue(QStringLiteral("toc"), "tocentries");
    }
    if (toc)
        runAndRecord({"_ti_uspap", "_ti_cert", "_ti_cov", "_ti_valsum", "_ti_sum", "_ti_det"});
    else
        runAndRecord({});
    // 3 and 4: the letters.
    const bool letters = pref(s_, "use_uspap");
    if (letters && !common::isBlankText(text(s_, "customer", "uspap"))) {
        progress("Creating certification...");
        firstRow(s_, "customer");
        e_sig(s_);
        transmittalprep(s_);
        queue(QStringLiteral("uspap"), "transsummary");
        runAndRecord({"_ti_cert", "_ti_cov", "_ti_valsum", "_ti_sum", "_ti_det"});
    }
    if (letters && !common::isBlankText(text(s_, "customer", "cert"))) {
        certprep(s_);
        queue(QStringLiteral("cert"), "certsummary");
        runAndRecord({"_ti_cov", "_ti_valsum", "_ti_sum", "_ti_det"});
    }
    // 5: the additional appraisers, laid out by step 6's run.
    if (pref(s_, "p_addsig") && !common::isBlankText(text(s_, "preferences", "apprsig1"))) {
        progress("Creating additional signatures...");
        queue(QStringLiteral("additional-appraisers"));
    }
    // 6: the scope of work and the cover documents.
    if (pref(s_, "use_cov_pg")) {
        progress("Creating cover documents...");
        coverprep(s_);
        if (hasRows(s_, "coversummary"))
            queue(QStringLiteral("cover"), "coversummary");
    }
    runAndRecord({"_ti_valsum", "_ti_sum", "_ti_det"});
    // 7: the value summary.
    if (pref(s_, "use_valsum")) {
        progress("Creating value summary...");
        s_.area(QStringLiteral("object")).goTop();
        queue(QStringLiteral("value_summary"), "object");
    }
    runAndRecord({"_ti_sum", "_ti_det"});
    // 8 and 9: the summary totals.
    const bool bySub = pref(s_, "print_sub");
    const bool useSub = pref(s_, "use_sub");
    if (pref(s_, "use_summ")) {
        progress("Creating summary totals...");
        if (bySub) {
            subcategorysummary(s_);
            queue(QStringLiteral("summary-by-category-sub"), "tempsum");
        } else {
            categorysummary(s_);
            queue(QStringLiteral("summary-by-category"), "tempsum");
        }
    }
    runAndRecord({"_ti_det"});
    if (bySub && useSub) {
        progress("Creating summary totals...");
        subcategorysummary(s_);
        queue(QStringLiteral("summary-by-subcategory"), "tempsubcat");
    }
    if (!(bySub && !useSub))
        runAndRecord({"_ti_det"});
    // 10: the objects.
    progress("Creating detail...");
    {
        Cursor &object = s_.area(QStringLiteral("object"));
        Cursor last = object;
        last.goBottom();
        s_.setVar(QStringLiteral("lastrecno"), last.atRow() ? int(last.recno()) : 0);
        const QString detail = detailLayoutName(s_, variant_);
        if (reportFormatLetter(text(s_, "preferences", "report_f")) == 'k') {
            Cursor &sets = s_.area(QStringLiteral("objectset"));
            sets.setOrder("serialno");
            sets.goTop();
            Cursor &comparable = s_.area(QStringLiteral("comparable"));
            comparable.setFilter([](Cursor &c) { return c.value("print").toBool(); });
            comparable.setOrder("serialno");
            comparable.goTop();
        }
        object.goTop();
        if (!detail.isEmpty())
            queue(detail, "object");
    }
    runAndRecord({"_ti_com"});
    // 11: the comparables.
    if (pref(s_, "print_com")) {
        progress("Creating comparables...");
        buildComparableReport(s_);
        if (hasRows(s_, "comparablereport"))
            queue(images ? QStringLiteral("comparables-image") : QStringLiteral("comparables"), "comparablereport");
    }
    runAndRecord({"_ti_set"});
    // 12: the set details.
    if (pref(s_, "p_set")) {
        progress("Creating set details...");
        Cursor &sets = s_.area(QStringLiteral("objectset"));
        sets.setOrder(pref(s_, "use_number") ? "own_idsn" : "id");
        sets.goTop();
        // No set lines, no section: a heading over nothing would only puzzle the client.
        if (hasRows(s_, "objectset"))
            queue(QStringLiteral("setdetail"), "objectset");
    }
    runAndRecord({"_ti_img"});
    // 13: the appraisal's own pictures.
    if (pref(s_, "p_images")) {
        progress("Creating more images...");
        if (hasRows(s_, "appraisalimages")) {
            Cursor &pictures = s_.area(QStringLiteral("appraisalimages"));
            pictures.setOrder(pref(s_, "use_number") ? "obj_link_o" : "obj_link");
            pictures.goTop();
            queue(pref(s_, "p_images_f") ? QStringLiteral("image-summary1") : QStringLiteral("image-summary"),
                  "appraisalimages");
        }
    }
    runAndRecord({"_ti_addimg"});
    // 14: the addendum pictures, in the order they were opened.
    if (pref(s_, "p_addimg")) {
        progress("Creating addendum images...");
        if (hasRows(s_, "addendumimages")) {
            s_.area(QStringLiteral("addendumimages")).goTop();
            queue(QStringLiteral("addendum-images"), "addendumimages");
        }
    }
    runAndRecord({"_ti_glo"});
    // 15: the glossary.
    if (pref(s_, "p_gloss")) {
        progress("Creating glossary...");
        if (hasRows(s_, "glossary")) {
            Cursor &glossary = s_.area(QStringLiteral("glossary"));
            glossary.setOrder("typtrm");
            glossary.goTop();
            queue(QStringLiteral("glossary"), "glossary");
        }
    }
    runAndRecord({"_ti_make"});
    // 16: the artist/maker section.
    if (pref(s_, "p_maker")) {
        progress("Creating maker section...");
        if (hasRows(s_, "maker")) {
            s_.area(QStringLiteral("maker")).goTop();
            queue(QStringLiteral("maker"), "maker");
        }
    }
    runAndRecord({"_ti_add"});
    // 17: the addendum texts.
    if (pref(s_, "p_addendum")) {
        progress("Creating addendums...");
        summaryprep(s_);
        if (hasRows(s_, "tempsummary"))
            queue(QStringLiteral("summary"), "tempsummary");
    }
    runAndRecord({"_ti_index"});
    // 18: the index, whose entries the detail section wrote.
    if (pref(s_, "p_index")) {
        progress("Creating index...");
        s_.area(QStringLiteral("indx")).goTop();
        queue(QStringLiteral("index"), "indx");
    }
    if (counting_) {
        l_.run();
        const int total = l_.pageTotal() + s_.var(QStringLiteral("endpn1")).toInt() +
                          s_.var(QStringLiteral("startpn1")).toInt();
        s_.setVar(QStringLiteral("_grandtotal"), total);
        s_.setVar(QStringLiteral("_totalreportpages"), total);
        // 19: the closing layout ends the job.
        l_.queue(closingLayout());
        l_.run();
        return;
    }
    l_.queue(closingLayout(), QStringLiteral("TO PRINTER PROMPT"));
    l_.run();
}

void releaseKeptCursors(store::Session &session)
{
    const int kept = session.var(QStringLiteral("_keptcursors")).toInt();
    for (int i = 0; i < kept; ++i)
        session.close(QStringLiteral("_kept%1").arg(i));
    session.releaseVar(QStringLiteral("_keptcursors"));
}

// One pass with a listener of its own, from an empty index.
void pass(store::Session &session, Variant variant, Listener &listener, bool counting)
{
    createIndex(session);
    session.setVar(QStringLiteral("loreportlistener"), QStringLiteral("Listener"));
    Chain(session, variant, listener, counting).walk();
}

// A long rich text (a title page holding an inventory of thousands of rows)
// takes seconds to lay out, in every pass: the status line says how far it
// has come, so the run does not look hung.
void showLayoutProgress(const QString &layout, int percent)
{
    const QString what = layout.compare(QLatin1String("title"), Qt::CaseInsensitive) == 0
                             ? QStringLiteral("Creating title page...")
                             : QStringLiteral("Creating %1...").arg(layout);
    common::status(QStringLiteral("%1 %2%").arg(what).arg(percent), 1000);
}

// The counting pass, repeated while a letter's total pages would move a page
// break: the first pass merges with no total, the next with the one found.
void countingPasses(store::Session &session, Variant variant, const ReportOutput &output)
{
    constexpr int kMostCounts = 6;
    const bool asks = asksForTotalPages(session);
    int merged = 0;
    for (int i = 0; i < kMostCounts; ++i) {
        session.setVar(QStringLiteral("_totalreportpages"), merged);
        platform::report::ListenerOptions options;
        options.pictures = output.options.pictures;
        options.paper = output.options.paper;
        options.progress = output.options.progress;
        // A PDF's paper is known before the count, so its pictures are the
        // ones the count lays out; a printer's may change in its prompt.
        if (output.mode == Listener::Mode::Pdf && variant == Variant::Images) {
            options.pictureDpi = output.options.pictureDpi;
            options.decodeWhileCounting = true;
        }
        Listener counting(Listener::Mode::Counting, session, platform::report::callbacks(), options);
        pass(session, variant, counting, true);
        const int found = session.var(QStringLiteral("_grandtotal")).toInt();
        if (!asks || found == merged)
            return;
        merged = found;
    }
    common::warning(QStringLiteral("Page Count"),
                    QStringLiteral("The total number of pages changed each time the report was counted, so the "
                                   "page totals printed in the letters may be off by a page."));
}

} // namespace

// --- entry programs and start page --------------------------------------------------

void entryTotals(store::Session &session, Variant variant)
{
    Cursor &object = session.area(QStringLiteral("object"));
    Decimal lbs = Decimal::fromInt(0), oz = Decimal::fromInt(0);
    int countLbs = 0, countOz = 0, countWeight = 0;
    for (object.goTop(); !object.eof(); object.skip()) {
        const QString unit = object.text("wmeas");
        const bool used = object.value("useweight").toBool();
        if (beginsWith(unit, "Lbs")) {
            lbs = lbs + object.value("weight").toDecimal();
            countLbs += used;
        } else if (beginsWith(unit, "Troy Oz")) {
            oz = oz + object.value("weight").toDecimal();
            countOz += used;
        }
        countWeight += used;
    }
    object.goTop();
    session.setVar(QStringLiteral("_sumweightlbs"), QVariant::fromValue(lbs));
    session.setVar(QStringLiteral("_countweightlbs"), countLbs);
    session.setVar(QStringLiteral("_sumweightoz"), QVariant::fromValue(oz));
    session.setVar(QStringLiteral("_countweightoz"), countOz);
    session.setVar(QStringLiteral("_countweight"), variant == Variant::Images ? 0 : countWeight);
    if (variant == Variant::NoImages)
        valueTotals(session);
}

void valueTotals(store::Session &session)
{
    Cursor &object = session.area(QStringLiteral("object"));
    Decimal val = Decimal::currency(0), val1 = Decimal::currency(0), val2 = Decimal::currency(0);
    qint64 q = 0;
    for (object.goTop(); !object.eof(); object.skip()) {
        val = val + object.value("value").toDecimal();
        val1 = val1 + object.value("val1").toDecimal();
        val2 = val2 + object.value("val2").toDecimal();
        q += object.value("quantity").toInt();
    }
    object.goTop();
    session.setVar(QStringLiteral("val"), QVariant::fromValue(val));
    session.setVar(QStringLiteral("val1"), QVariant::fromValue(val1));
    session.setVar(QStringLiteral("val2"), QVariant::fromValue(val2));
    session.setVar(QStringLiteral("q"), q);
}

void startPageValues(store::Session &session)
{
    session.setVar(QStringLiteral("startpn"), 0);
    session.setVar(QStringLiteral("endpn"), 0);
    session.setVar(QStringLiteral("_alt_date"), common::clock().now().date());
}

void cancelStartPage(store::Session &session)
{
    session.area(QStringLiteral("object")).goTop();
}

void endEntry(store::Session &session, Variant variant)
{
    if (variant != Variant::NoImages)
        return;
    for (const char *v : {"_sumweightlbs", "_countweightlbs", "_sumweightoz", "_countweightoz", "_countweight", "val",
                          "val1", "val2", "q"})
        session.releaseVar(QString::fromLatin1(v));
    session.area(QStringLiteral("object")).goTop();
}

// --- the run -------------------------------------------------------------------------

void prepareRun(store::Session &session)
{
    // 2: no backup reminder while the report runs.
    session.gotimer.reset();
    // 3
    session.setVar(QStringLiteral("_banner"), false);
    session.setVar(QStringLiteral("_sig2"), false);
    // 4, 5
    createIndex(session);
    session.setVar(QStringLiteral("_totalreportpages"), 0);
    firstRow(session, "preferences");
    firstRow(session, "customer");
    firstRow(session, "company");
    valuecolumns(session);

    // 6, 7: the totals of the objects the report prints.
    Cursor &object = session.area(QStringLiteral("object"));
    static const char *const amounts[] = {"value", "val1", "val2", "val3", "val4"};
    for (int i = 0; i < 5; ++i) {
        const QString suffix = i == 0 ? QString() : QString::number(i);
        const Decimal total = sumOf(object, amounts[i]);
        session.setVar(QStringLiteral("totalvalue") + suffix, QVariant::fromValue(total));
        session.setVar(QStringLiteral("_ctotalvalue") + suffix, totalText(total));
    }
    platform::report::add_separator(session);
    qint64 count = 0, quantity = 0;
    for (object.goTop(); !object.eof(); object.skip()) {
        ++count;
        quantity += object.value("quantity").toInt();
    }
    session.setVar(QStringLiteral("_numberofobjects"), count);
    session.setVar(QStringLiteral("_quantityofobjects"), quantity);

    // 9: reminders.
    if (pref(session, "p_gloss"))
        common::info(QStringLiteral("Glossary build reminder"),
                     QStringLiteral("You have the glossary section selected to print.  Be sure to rebuild the glossary "
                                    "if you have made any changes to the glossary library or to the appraisal."),
                     3000);
    if (pref(session, "p_maker"))
        common::info(QStringLiteral("Artist/Maker build reminder"),
                     QStringLiteral("You have the artist/maker section selected to print.  Be sure to rebuild the "
                                    "artist/maker section if you have made any changes to the artist/maker library or "
                                    "to the appraisal."),
                     3000);
    if (session.var(QStringLiteral("_isfilterset")).toInt() == 1)
        common::info(QStringLiteral("Filter Reminder"),
                     QStringLiteral("Reminder that a filter is set, report may not include all objects.."), 3000);

    // 10 to 12
    objtools::renumber1(session);
    verifycatbeforereport(session);
    count_comparables(session);

    // 13 to 16
    session.setVar(QStringLiteral("glnewgroup"), false);
    registerLayoutRoutines(session);
    session.setVar(QStringLiteral("_grandtotal"), 0);
    session.setVar(QStringLiteral("startpn1"), session.var(QStringLiteral("startpn")).toInt());
    session.setVar(QStringLiteral("endpn1"), session.var(QStringLiteral("endpn")).toInt());
    tocsetup(session);
    common::status(QStringLiteral("Calculating totals and verifying...."), 500);

    // 17: the layouts and the signature read the appraisal's appraiser.
    restrictAppraiser(session);
    // What every page's header, footer and detail print of the report settings.
    reportsettings(session);
}

void restrictAppraiser(store::Session &session)
{
    if (!on(session, "company", "multi"))
        return;
    const QString appraiser = text(session, "preferences", "appraiser").trimmed().toUpper();
    Cursor &people = session.area(QStringLiteral("appraiserinfo"));
    people.setFilter([appraiser](Cursor &c) { return c.text("name").trimmed().toUpper() == appraiser; });
    people.goTop();
}

void liftAppraiser(store::Session &session)
{
    if (Cursor *people = session.find(QStringLiteral("appraiserinfo"))) {
        people->clearFilter();
        people->goTop();
    }
}

void reportfirstpass(store::Session &session, Variant variant, Listener &listener)
{
    pass(session, variant, listener, true);
}

void reportsecondpass(store::Session &session, Variant variant, Listener &listener)
{
    pass(session, variant, listener, false);
}

void finishRun(store::Session &session)
{
    store::Session &s = session;
    const bool filtered = session.var(QStringLiteral("_isfilterset")).toInt() == 1;
    // 22 to 25, also after a failure, so the workspace finds its tables as it left them.
    for (const char *alias :
         {"indx", "tempsum", "tempsubcat", "tempsummary", "certsummary", "comparablereport", "tocentries"})
        s.close(QString::fromLatin1(alias));
    releaseKeptCursors(s);
    if (Cursor *object = s.find(QStringLiteral("object")); object && !filtered) {
        object->setOrder(workingOrder(s));
        object->goTop();
    }
    liftAppraiser(s);
    if (Cursor *comparable = s.find(QStringLiteral("comparable"))) {
        comparable->clearFilter();
        comparable->setOrder("serialno");
        comparable->goTop();
    }
    for (const char *v : kRunVariables)
        s.releaseVar(QString::fromLatin1(v));
    tocrelease(s);
    releaseValueColumns(s);
    releaseReportSettings(s);
    // 26: the reminder again, with a fresh two hours, only when the practice asks for it.
    if (on(s, "company", "backuprem") && !s.gotimer && common::hasTool(QStringLiteral("backuptimer")))
        common::runTool(QStringLiteral("backuptimer"));
}

namespace {

// The first line of a text that holds anything but blanks.
QString firstLine(const QString &text)
{
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]+"))))
        if (!line.trimmed().isEmpty())
            return line.simplified();
    return {};
}

// The title page's heading as the run merged it, else the detail section's
// title, else the appraisal's name.
QString reportHeading(store::Session &session)
{
    QString heading;
    if (pref(session, "use_title")) {
        const QString page = text(session, "titlesummary", "titlepg");
        if (platform::rtf::isRtf(page.toLatin1())) {
            QTextDocument doc;
            try {
                platform::rtf::read(platform::rtf::encodeCp1252(page), doc);
                heading = firstLine(doc.toPlainText());
            } catch (const std::exception &) {
                // A title page that cannot be read names no title; the report says why elsewhere.
            }
        } else {
            heading = firstLine(page);
        }
    }
    if (heading.isEmpty())
        heading = text(session, "preferences", "rep_title").trimmed();
    return heading.isEmpty() ? session.global : heading;
}

} // namespace

platform::report::DocumentInfo reportDocument(store::Session &session, const QString &title,
                                              platform::report::DocumentInfo info)
{
    if (info.title.trimmed().isEmpty())
        info.title = title.trimmed().isEmpty() ? reportHeading(session) : title.simplified();
    if (info.author.trimmed().isEmpty()) {
        info.author = session.var(QStringLiteral("_appraisername")).toString().simplified();
        if (info.author.isEmpty())
            info.author =
                (text(session, "company", "firstname").trimmed() + ' ' + text(session, "company", "lastname").trimmed())
                    .trimmed();
    }
    if (info.subject.trimmed().isEmpty()) {
        info.subject =
            (text(session, "customer", "firstname").trimmed() + ' ' + text(session, "customer", "lastname").trimmed())
                .trimmed();
        if (info.subject.isEmpty())
            info.subject = text(session, "customer", "company").trimmed();
    }
    return info;
}

void runAppraisalReport(store::Session &session, Variant variant, const ReportOutput &output)
{
    prepareRun(session);
    struct CleanUp {
        store::Session &s;
        ~CleanUp() { finishRun(s); }
    } cleanUp{session};

    // 18: the counting pass.
    common::status(QStringLiteral("Creating all the report sections so we can get a total page count..."),
                   variant == Variant::Images ? 1000 : 2000);
    ReportOutput out = output;
    if (!out.options.pictures)
        out.options.pictures = std::make_shared<platform::report::PictureCache>();
    if (!out.options.progress)
        out.options.progress = showLayoutProgress;
    countingPasses(session, variant, out);
    if (variant == Variant::NoImages)
        common::status(QStringLiteral("OK, got the total page count, will now create the report preview..."), 2000);

    // 19 to 21: the output pass.
    out.options.document = reportDocument(session, QString(), out.options.document);
    // The pages the counting pass laid out, without the numbers the user's start and end pages add.
    out.options.pagesExpected = session.var(QStringLiteral("_grandtotal")).toInt() -
                                session.var(QStringLiteral("startpn1")).toInt() -
                                session.var(QStringLiteral("endpn1")).toInt();
    Listener listener(out.mode, session, platform::report::callbacks(), out.options);
    createIndex(session);
    if (variant == Variant::Images)
        common::status(QStringLiteral("Got the total page count, will now create the report preview..."), 1000);
    reportsecondpass(session, variant, listener);
    if (listener.jobOpen())
        listener.endJob();
}

// --- category check and comparable count ---------------------------------------------

namespace {

struct AlreadyListed {};

// Appends `name` to a shared list unless it is there, trimmed and in any case:
// the look and the append happen under the list's header lock, after the
// rows other users appended have been read.
void addToList(Cursor &list, const QString &name)
{
    const QString key = name.trimmed().toUpper();
    auto listed = [&](Table &t) {
        for (uint32_t r : objtools::liveRows(t))
            if (t.value(r, "category").toString().trimmed().toUpper() == key)
                return true;
        return false;
    };
    if (listed(list.table()))
        return;
    try {
        list.table().appendComputed([&](Table &t) -> std::vector<std::pair<std::string, Value>> {
            if (listed(t))
                throw AlreadyListed{};
            return {{"category", name.trimmed()}, {"show", true}};
        });
    } catch (const AlreadyListed &) {
        // Another report added it meanwhile.
    }
}

} // namespace

void verifycatbeforereport(store::Session &session)
{
    Cursor &object = session.area(QStringLiteral("object"));
    Cursor &categories = session.area(QStringLiteral("category"));
    Cursor &subcategories = session.area(QStringLiteral("scategory"));
    for (object.goTop(); !object.eof(); object.skip()) {
        const QString category = object.text("category");
        if (!category.trimmed().isEmpty())
            addToList(categories, category);
        const QString subcat = object.text("subcat");
        if (!subcat.trimmed().isEmpty())
            addToList(subcategories, subcat);
    }
    categories.goTop();
    subcategories.goTop();
}

void count_comparables(store::Session &session)
{
    Cursor &object = session.area(QStringLiteral("object"));
    Cursor &comparable = session.area(QStringLiteral("comparable"));
    Table &t = object.table();
    // A lock another user holds is tried once more before the row is passed over.
    auto lock = [&](uint32_t r) { return t.lockRecord(r) || t.lockRecord(r); };
    std::vector<uint32_t> rows;
    for (object.goTop(); !object.eof(); object.skip())
        rows.push_back(object.recno());
    for (uint32_t r : rows)
        if (lock(r)) {
            t.setValue(r, "compno", 0);
            t.unlockRecord(r);
        }
    // The printable comparables of each object, in one walk of `comparable`.
    std::map<qint64, int> printable;
    {
        Cursor walk = comparable;
        for (walk.goTop(); !walk.eof(); walk.skip())
            if (walk.value("print").toBool())
                ++printable[walk.value("serialno").toInt()];
    }
    for (uint32_t r : rows) {
        const int n = printable[t.value(r, "serialno").toInt()];
        if (!lock(r)) {
            common::messages().show({common::Kind::Plain, QStringLiteral("Counting Comparables Warning"),
                                     QStringLiteral("A user has one of the objects locked to edit so the # of "
                                                    "comparables for that object will not be updated for the report.  "
                                                    "The report will continue."),
                                     4000});
            continue;
        }
        t.setValue(r, "compno", n);
        t.unlockRecord(r);
    }
    object.goTop();
}

// --- contents, index and the layouts' routines ----------------------------------------

const QStringList &tocVariables()
{
    static const QStringList names = {
        "_ti_toc",   "_ti_uspap",  "_ti_cert",   "_ti_cov",    "_ti_valsum",   "_ti_sum",    "_ti_det",
        "_ti_com",   "_ti_set",    "_ti_img",    "_ti_addimg", "_ti_glo",      "_ti_make",   "_ti_add",
        "_ti_index", "_ti_scope",  "_ti_cover1", "_ti_cover2", "_ti_cover3",   "_ti_cover4", "_ti_cover5",
        "_ti_resource", "_ti_add1", "_ti_add2",  "_ti_profile", "_ti_privacy", "_ti_limit",  "_ti_priv",
        "_ti_biblio",
    };
    return names;
}

void tocsetup(store::Session &session)
{
    const int first = 1 + session.var(QStringLiteral("startpn")).toInt();
    static const QStringList front = {"_ti_uspap", "_ti_toc", "_ti_cov", "_ti_cert", "_ti_sum", "_ti_valsum", "_ti_det"};
    for (const QString &v : tocVariables())
        session.setVar(v, front.contains(v) ? first : 1);
    int printable = 0;
    {
        Cursor walk = session.area(QStringLiteral("comparable"));
        for (walk.goTop(); !walk.eof(); walk.skip())
            printable += walk.value("print").toBool();
    }
    session.setVar(QStringLiteral("_comptruecount"), printable);
    session.setVar(QStringLiteral("_comreccount"), printable > 0);
    session.setVar(QStringLiteral("_setreccount"), hasRows(session, "objectset"));
    session.setVar(QStringLiteral("_imgcount"), hasRows(session, "appraisalimages"));
    session.setVar(QStringLiteral("_addimgcount"), hasRows(session, "addendumimages"));
    session.setVar(QStringLiteral("_glossarycount"), hasRows(session, "glossary"));
    session.setVar(QStringLiteral("_makercount"), hasRows(session, "maker"));
    bool addenda = false;
    if (pref(session, "p_addendum")) {
        summaryprep(session);
        addenda = hasRows(session, "tempsummary");
    }
    session.setVar(QStringLiteral("_addendumcount"), addenda);
    session.close(QStringLiteral("tempsummary"));
}

void tocrelease(store::Session &session)
{
    for (const QString &v : tocVariables())
        session.releaseVar(v);
    for (const char *f : kFlags)
        session.releaseVar(QString::fromLatin1(f));
}

void createIndex(store::Session &session)
{
    auto t = Table::createTemporary({FieldDef::integer("pgno"), FieldDef::character("desc", 100)},
                                    {TagDef{"pgno", "pgno"}, TagDef{"desc", "UPPER(desc)"}});
    Cursor &indx = session.adopt(t, QStringLiteral("indx"));
    indx.setOrder(pref(session, "indx_ord") ? "desc" : "pgno");
}

void countallimages(store::Session &session)
{
    qint64 n = 0;
    {
        Cursor walk = session.area(QStringLiteral("object"));
        for (walk.goTop(); !walk.eof(); walk.skip())
            for (const char *slot : {"image1", "image2", "image3"})
                n += !walk.text(slot).trimmed().isEmpty();
    }
    for (const char *alias : {"appraisalimages", "addendumimages"}) {
        Cursor walk = session.area(QString::fromLatin1(alias));
        for (walk.goTop(); !walk.eof(); walk.skip())
            n += !walk.text("image_loc").trimmed().isEmpty();
    }
    session.setVar(QStringLiteral("_countofimages"), n);
}

void registerLayoutRoutines(store::Session &session)
{
    store::Session *s = &session;
    auto &routines = platform::report::callbacks();
    routines.add(QStringLiteral("cover_toc"), [s] {
        documentStart(*s, "coversummary",
                      {{"b_scope", "_ti_scope"},
                       {"b_cover1", "_ti_cover1"},
                       {"b_cover2", "_ti_cover2"},
                       {"b_cover3", "_ti_cover3"},
                       {"b_cover4", "_ti_cover4"},
                       {"b_cover5", "_ti_cover5"}});
        return Value(true);
    });
    routines.add(QStringLiteral("addendum_toc"), [s] {
        documentStart(*s, "tempsummary",
                      {{"b_resources", "_ti_resource"},
                       {"c_biblio", "_ti_biblio"},
                       {"d_addendum1", "_ti_add1"},
                       {"e_addendum2", "_ti_add2"},
                       {"f_addendum3", "_ti_profile"},
                       {"g_resources", "_ti_privacy"},
                       {"h_resources", "_ti_limit"}});
        return Value(true);
    });
    routines.add(QStringLiteral("indexupdate"), [s] {
        Cursor *object = running(QStringLiteral("object"));
        if (!object || !object->atRow())
            return Value(true);
        QString entry = object->text("idxentry").trimmed();
        if (entry.isEmpty())
            entry = object->text("type").left(100);
        s->area(QStringLiteral("indx")).table().append({{"pgno", runningPage(*s)}, {"desc", entry}});
        return Value(true);
    });
    routines.add(QStringLiteral("groupheaderonexit"), [s] {
        s->setVar(QStringLiteral("glnewgroup"), true);
        return Value(true);
    });
    routines.add(QStringLiteral("groupfooteronexit"), [s] {
        s->setVar(QStringLiteral("glnewgroup"), false);
        return Value(false);
    });
    routines.add(QStringLiteral("countallimages"), [s] {
        countallimages(*s);
        return Value(true);
    });
}

// --- the chain's cursors ----------------------------------------------------------------

namespace {

std::shared_ptr<Table> totals(store::Session &session, const std::vector<std::string> &by)
{
    // Over the table itself: every live object, whatever filter the user set on the objects page.
    Query q(session.area(QStringLiteral("object")).tablePtr());
    for (const std::string &f : by)
        q.field(f);
    q.groupBy(by);
    q.sum("value", "value").count("count");
    for (int i = 1; i <= 4; ++i)
        q.sum("val" + std::to_string(i), "value" + std::to_string(i));
    for (const std::string &f : by)
        q.orderBy(f);
    return q.run();
}

void withTag(const std::shared_ptr<Table> &t, const TagDef &tag)
{
    std::vector<TagDef> tags = t->tagDefs();
    tags.push_back(tag);
    t->setTags(tags);
}

} // namespace

void categorysummary(store::Session &session)
{
    auto t = totals(session, {"category"});
    withTag(t, {"category", "category"});
    Cursor &c = session.adopt(t, QStringLiteral("tempsum"));
    c.setOrder("category");
    c.goTop();
}

void subcategorysummary(store::Session &session)
{
    auto pairs = totals(session, {"category", "subcat"});
    withTag(pairs, {"category", "category"});
    Cursor &tempsum = session.adopt(pairs, QStringLiteral("tempsum"));
    tempsum.setOrder("category");
    tempsum.goTop();
    Cursor &tempsubcat = session.adopt(totals(session, {"subcat"}), QStringLiteral("tempsubcat"));
    tempsubcat.goTop();
}

void buildComparableReport(store::Session &session)
{
    Cursor &comparable = session.area(QStringLiteral("comparable"));
    Query q(comparable.tablePtr());
    q.where([](Cursor &row) { return row.value("print").toBool(); });
    if (pref(session, "use_number"))
        q.orderBy("id_own");
    else
        q.orderBy("id");
    q.orderBy("order");
    Cursor &c = session.adopt(q.run(), QStringLiteral("comparablereport"));
    c.goTop();
}

void e_sig(store::Session &session)
{
    const QString missing = session.datafolder() + QStringLiteral("sharedfiles") + QDir::separator() +
                            QStringLiteral("sigmissing.jpg");
    auto existing = [&](const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile() ? path : missing; };
    QString sig;
    // Without a signature of the practice's own, no letter is signed electronically,
    // whoever the appraisal's appraiser is.
    const QString practice = text(session, "company", "sig").trimmed();
    if (!pref(session, "use_certs") || practice.isEmpty()) {
        sig.clear();
    } else if (on(session, "company", "multi")) {
        // The appraisal's own appraiser signs; without a picture of theirs, the placeholder shows it is missing.
        Cursor &people = session.area(QStringLiteral("appraiserinfo"));
        sig = people.atRow() ? existing(people.text("sig").trimmed()) : missing;
    } else {
        sig = existing(practice);
    }
    session.setVar(QStringLiteral("_sig2"), sig);
}

char reportFormatLetter(const QString &reportFormat)
{
    const QString f = reportFormat.trimmed();
    static const QString prefix = QStringLiteral("Use Report Format ");
    if (f.size() != prefix.size() + 1 || !f.startsWith(prefix))
        return 0;
    const char letter = f.back().toLatin1();
    return letter >= 'A' && letter <= 'K' ? char(letter - 'A' + 'a') : 0;
}

QString detailLayoutName(const store::Session &session, Variant variant)
{
    const Cursor *prefs = session.find(QStringLiteral("preferences"));
    if (!prefs || !prefs->atRow())
        return {};
    const char letter = reportFormatLetter(prefs->text("report_f"));
    if (!letter)
        return {};
    return QStringLiteral("%1-%2%3")
        .arg(QChar::fromLatin1(letter), prefs->value("p_newpage").toBool() ? QStringLiteral("one") : QStringLiteral("cont"),
             variant == Variant::Images ? QStringLiteral("-image") : QString());
}

QString layoutPath(const store::Session &session, const QString &name)
{
    if (name == QLatin1String("title")) {
        const QString own = session.datafolder() + QStringLiteral("reports") + QDir::separator() + name + QStringLiteral(".tvl");
        if (QFileInfo::exists(own))
            return own;
        initReportsBuiltin();
        return titleLayout();
    }
    if (name == QLatin1String("AppraisalReport"))
        return closingLayout();
    static const QStringList shipped = {QStringLiteral("objectsummary"), QStringLiteral("8167label"),
                                        QStringLiteral("5160"), QStringLiteral("5160-noimage"),
                                        QStringLiteral("category"), QStringLiteral("subcategory"),
                                        QStringLiteral("recertification")};
    if (shipped.contains(name)) {
        initReportsBuiltin();
        return QStringLiteral(":/reports/") + name + QStringLiteral(".tvl");
    }
    return session.datafolder() + QStringLiteral("reports") + QDir::separator() + name + QStringLiteral(".tvl");
}

QString closingLayout()
{
    initReportsBuiltin();
    return QStringLiteral(":/reports/AppraisalReport.tvl");
}

QStringList sectionLayoutNames()
{
    return {"toc",          "uspap",         "cert",        "additional-appraisers", "cover",
            "value_summary", "summary-by-category", "summary-by-category-sub", "summary-by-subcategory",
            "comparables",  "comparables-image", "setdetail", "image-summary", "image-summary1", "addendum-images",
            "glossary",     "maker",         "summary",     "index"};
}

QStringList detailLayoutNames()
{
    QStringList names;
    for (char letter = 'a'; letter <= 'k'; ++letter)
        for (const char *page : {"one", "cont"})
            for (const char *images : {"", "-image"})
                names << QStringLiteral("%1-%2%3").arg(QChar::fromLatin1(letter), QString::fromLatin1(page),
                                                       QString::fromLatin1(images));
    return names;
}

} // namespace reports
