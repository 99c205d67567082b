// Steps 5.1.1 to 5.1.8: the index and value summary sections, the set
// details' tag on own number and serial number, the report compatibility
// switch, the wider error log, the alphabetical index, the main window's
// saved placement and the search log, whole quantities, and values each.

#include "upgrades/stepkit.h"

#include "platform/os/files.h"
#include "upgrades/markers.h"

#include <QFile>
#include <QFileInfo>

namespace upgrades {

using namespace kit;

namespace {

void upto511(StepContext &context)
{
    const Columns object = {C("idxentry", 100)};
    // A `ti_index` 5.0.9 added stays as it is, empty included.
    const Columns preferences = {L("p_index"), L("use_valsum"), C("ti_index", 50).every("Index"),
                                 C("ti_valsum", 50).every("Value Summary")};
    addColumnsTo(context, context.templateFolder(), "preferences", Presence::IfPresent, preferences);
    context.forEachAppraisal([&](const QString &folder) {
        addColumnsTo(context, folder, "object", Presence::Required, object);
        addColumnsTo(context, folder, "preferences", Presence::Required, preferences);
    });
    context.markLast("template object",
                     [=, &context] { addColumnsTo(context, context.templateFolder(), "object", Presence::IfPresent, object); });
}

const std::vector<TagDef> kObjectsetTags = {on("serialno"), on("id"), on("own_id"),
                                            tag("own_idsn", "own_id + STR(serialno, 10)"), on("app_id"),
                                            on("cappserial")};

// The template's set details carry their tags in memory like every table. An
// index file beside it that lists no `own_idsn` is an older one, which
// nothing here reads: it goes, so no appraisal is given it and the step's
// marker is the tag the table now has.
void upto512(StepContext &context)
{
    const QString templates = context.templateFolder();
    if (!alterTable(context, templates, "objectset", Presence::IfPresent,
                    [&](Table &t) { rebuildTags(t, kObjectsetTags); }))
        return;
    context.markLast("template objectset index", [=, &context] {
        const QString cdx = platform::os::resolveCaseInsensitive(store::joinPath(templates, "objectset.cdx"));
        if (!QFileInfo(cdx).isFile())
            return;
        const std::optional<QStringList> names = cdxTagNames(cdx);
        if (names && names->contains("OWN_IDSN"))
            return;
        if (!QFile::remove(cdx))
            throw common::Error("Cannot remove the old index file " + cdx.toStdString());
    });
}

// The report writer's support programs of the older platform are no part of
// this program, so none is copied.
void upto513(StepContext &context)
{
    const Columns compat = {L("reporte")};
    addColumnsTo(context, context.sharedFolder(), "company", Presence::IfPresent, compat);
    if (!context.catchUp)
        alterTable(context, context.sharedFolder(), "errorlog", Presence::IfPresent,
                   [&](Table &t) { conformColumn(context, t, FieldDef::character("program", 200)); });
    context.markLast("template company",
                     [=, &context] { addColumnsTo(context, context.templateFolder(), "company", Presence::IfPresent, compat); });
}

void upto515(StepContext &context)
{
    const Columns order = {L("indx_ord")};
    if (!context.catchUp)
        addColumnsTo(context, context.sharedFolder(), "researchstruct", Presence::IfPresent, {C("cappserial", 40)});
    context.forEachAppraisal(
        [&](const QString &folder) { addColumnsTo(context, folder, "preferences", Presence::Required, order); });
    context.markLast("template preferences", [=, &context] {
        addColumnsTo(context, context.templateFolder(), "preferences", Presence::IfPresent, order);
    });
}

const Fields kSqlLog = fields({Auto("pk"), T("date"), C("query", 10), C("subquery", 15), M("sql"), C("appraiser", 30),
                               C("var1", 1), C("var2", 2), C("var3", 1)});
const std::vector<TagDef> kSqlLogTags = {on("pk"), on("date")};

void upto516(StepContext &context)
{
    const Columns window = {I("wstate").every(2), I("wheight"), I("wwidth"), I("wtop"), I("wleft")};
    addColumnsTo(context, context.sharedFolder(), "company", Presence::IfPresent, window);
    makeTable(context, context.sharedFolder(), "sql_log", kSqlLog, kSqlLogTags);
    makeTable(context, context.templateFolder(), "sql_log", kSqlLog, kSqlLogTags);
    context.markLast("template company",
                     [=, &context] { addColumnsTo(context, context.templateFolder(), "company", Presence::IfPresent, window); });
}

// A quantity kept as a number of another kind becomes a whole number, a
// fraction rounded to the nearest one; an integer column is left as it is.
void wholeQuantities(StepContext &context, const QString &folder, Presence presence)
{
    conformColumnOf(context, folder, "object", presence, FieldDef::integer("quantity"), true);
}

void upto517(StepContext &context)
{
    context.forEachAppraisal([&](const QString &folder) { wholeQuantities(context, folder, Presence::Required); });
    context.markLast("template object",
                     [=, &context] { wholeQuantities(context, context.templateFolder(), Presence::IfPresent); });
}

void upto518(StepContext &context)
{
    Columns preferences = {L("calc_val")};
    Columns object = {Y("val_each")};
    for (int i = 1; i <= 4; ++i) {
        preferences.push_back(L(nth("calc_val", i)));
        object.push_back(Y(nth("val_each", i)));
    }
    object.push_back(L("use_calc"));
    for (int i = 1; i <= 4; ++i)
        object.push_back(L(nth("use_calc", i)));
    addColumnsTo(context, context.templateFolder(), "preferences", Presence::IfPresent, preferences);
    context.forEachAppraisal([&](const QString &folder) {
        addColumnsTo(context, folder, "preferences", Presence::Required, preferences);
        addColumnsTo(context, folder, "object", Presence::Required, object);
    });
    context.markLast("template object",
                     [=, &context] { addColumnsTo(context, context.templateFolder(), "object", Presence::IfPresent, object); });
}

} // namespace

void registerSteps51()
{
    registerStep("upto511", upto511);
    registerStep("upto512", upto512);
    registerStep("upto513", upto513);
    registerStep("upto515", upto515);
    registerStep("upto516", upto516);
    registerStep("upto517", upto517);
    registerStep("upto518", upto518);
}

} // namespace upgrades
