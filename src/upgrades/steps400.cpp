// Steps 4.0.0 and its parts 2 to 7: the first layout changes of version 4.

#include "upgrades/stepkit.h"

#include "store/places.h"
#include "upgrades/markers.h"

#include <QFileInfo>

namespace upgrades {

using namespace kit;

namespace {

// The three old comparables of an object, group by group.
Columns comparableGroups()
{
    Columns c;
    for (int g = 1; g <= 3; ++g)
        add(c, {C(nth("cosource", g), 254), D(nth("codate", g)), Y(nth("covalue", g)), M(nth("coimage", g)),
                L(nth("p_co", g))});
    return c;
}

// The report texts and the three party cards of the client record.
Columns customer400()
{
    Columns c = {C("addendum1t", 50), C("addendum2t", 50), M("cover1"), C("cover1t", 50),
                 M("cover2"),         C("cover2t", 50),    M("cover3"), C("cover3t", 50)};
    for (const char *card : {"m_da_", "m_pa_", "m_sh_"}) {
        const std::string p = card;
        add(c, {C(p + "fname", 15), C(p + "lname", 15), C(p + "comp", 30),  C(p + "add1", 30), C(p + "add2", 30),
                C(p + "city", 30),  C(p + "st", 2),     C(p + "zip", 10),   C(p + "cty", 15),  C(p + "ph1", 14),
                C(p + "ph2", 14),   C(p + "fax", 14),   C(p + "nick", 15),  C(p + "title", 20), C(p + "email", 40),
                C(p + "web", 40),   C(p + "case", 30),  C(p + "comm", 30),  M(p + "note")});
    }
    return c;
}

Columns preferences400()
{
    return {L("use_noval").first(true), L("use_toc").first(false),
            C("ti_uspap", 50).first("Transmittal Report Section"), C("ti_add", 50).first("Addendum Report Section")};
}

Columns archive400()
{
    Columns c = {C("nvalue1", 50), C("nvalue2", 50), C("nvalue3", 50)};
    add(c, comparableGroups());
    for (int i = 1; i <= 8; ++i)
        c.push_back(C(nth("nlabflex", i), 15));
    for (const char *n : {"nlabtype", "nlabmat", "nlabdate", "nlaborigin", "nlabmaker", "nlabinsc", "nlabtitle",
                          "nlabsub", "nlabdesc", "nlabprov", "nlabcond", "nlabmeas", "nlabfeat", "nlabcat", "nlabscat"})
        c.push_back(C(n, 15));
    return c;
}

const std::vector<TagDef> kGlossaryTags = {tag("typtrm", "UPPER(type) + UPPER(term)"), tag("type", "UPPER(type)"),
                                           tag("term", "UPPER(term)")};
const std::vector<TagDef> kGlossaryLibTags = {tag("type", "UPPER(type)"), tag("term", "UPPER(term)"),
                                              tag("typeterm", "UPPER(type) + UPPER(term)")};
const std::vector<TagDef> kArchiveTags = {on("app_id"), tag("appandid", "app_id + STR(id, 10)"),
                                          on("category"), on("id"), on("value"), on("serialno")};

// Rows marked deleted go, and the tags are built again.
void compactGlossary(StepContext &context, const QString &folder, const QString &name,
                     const std::vector<TagDef> &tags)
{
    alterTable(context, folder, name, Presence::Required, [&](Table &t) {
        t.pack();
        rebuildTags(t, tags);
    });
}

// Certification documents of the library become transmittal documents, once:
// only the run that finds the step's marker missing renames them, so a
// certification written since is never turned into a transmittal by a
// later run. A type that only begins with the word is another document.
void certificationsToTransmittals(StepContext &context)
{
    const std::optional<Marker> marker = findStep("upto400")->marker;
    MarkerState state = MarkerState::Present;
    if (!context.attempt("upto400 marker", [&] { state = markerState(*marker, context.datafolder(), context.batch); })
        || state != MarkerState::Missing)
        return;
    alterTable(context, context.sharedFolder(), "template", Presence::Required, [&](Table &t) {
        const int type = t.fieldIndex("type");
        forEachRow(context, t, [&](uint32_t r) {
            if (t.value(r, type).toString().trimmed().compare("Certification", Qt::CaseInsensitive) == 0)
                t.setValue(r, type, "Transmittal");
        });
    });
}

void upto400(StepContext &context)
{
    const QString templates = context.templateFolder();
    const QString shared = context.sharedFolder();
    certificationsToTransmittals(context);

    addColumnsTo(context, templates, "preferences", Presence::Required, preferences400());
    addColumnsTo(context, templates, "object", Presence::Required, comparableGroups());
    addColumnsTo(context, templates, "customer", Presence::Required, customer400());
    compactGlossary(context, templates, "glossary", kGlossaryTags);
    compactGlossary(context, templates, "glossarylib", kGlossaryLibTags);

    alterTable(context, archiveFolder(context), "objectarchive", Presence::IfPresent, [&](Table &t) {
        rebuildTags(t, kArchiveTags);
        addColumns(context, t, archive400());
    });

    addColumnsTo(context, shared, "company", Presence::Required, {L("backuprem").first(true)});
    compactGlossary(context, shared, "glossarylib", kGlossaryLibTags);

    context.forEachAppraisal([&](const QString &folder) {
        addColumnsTo(context, folder, "object", Presence::Required, comparableGroups());
        addColumnsTo(context, folder, "customer", Presence::Required, customer400());
        addColumnsTo(context, folder, "preferences", Presence::Required, preferences400());
        compactGlossary(context, folder, "glossary", kGlossaryTags);
    });

    context.markLast("template company", [=, &context] {
        addColumnsTo(context, templates, "company", Presence::Required, {L("backuprem").first(true)});
    });
}

// 4.0.0 Part 2: the documents attached to an appraisal, and the order of the
// addendum sections.
const Fields kAttach = fields({Auto("id"), C("desc", 80), G("file")});

Columns sectionOrder()
{
    Columns c;
    int position = 0;
    for (const char *n : {"biblio_ord", "resour_ord", "add1_ord", "add2_ord", "priv_ord", "limit_ord", "profil_ord",
                          "addimg_ord"})
        c.push_back(I(n).first(++position));
    return c;
}

void upto400_2(StepContext &context)
{
    const QString templates = context.templateFolder();
    makeTable(context, templates, "attach", kAttach, {on("id")});
    context.forEachAppraisal([&](const QString &folder) {
        makeTable(context, folder, "attach", kAttach, {on("id")});
        addColumnsTo(context, folder, "customer", Presence::IfPresent, sectionOrder());
    });
    context.markLast("template customer",
                     [=, &context] { addColumnsTo(context, templates, "customer", Presence::IfPresent, sectionOrder()); });
}

// 4.0.0 Part 3: the quick appraisals.
const Fields kQuick = fields({Auto("id"),       C("cname", 45),     C("caddr1", 40),   C("caddr2", 40),
                              C("ccity", 30),   C("cstate", 2),     C("cpostal", 11),  C("cphone", 14),
                              C("cphone2", 14), C("cemail", 60),    M("mnotes"),       Y("ifee"),
                              C("cvaltype", 50), C("cvaltypeo", 50), D("deffdate"),    M("mcover"),
                              M("mesigdiscl"),  M("mesigimage"),    C("cotype", 90),   M("codesc"),
                              Y("ivalue"),      M("mpict1"),        M("mpict2"),       M("mpict3"),
                              L("luseesig")});

void upto400_3(StepContext &context)
{
    makeTable(context, context.templateFolder(), "quick", kQuick, {on("id")});
    context.markLast("shared quick", [=, &context] { makeTable(context, context.sharedFolder(), "quick", kQuick, {on("id")}); });
}

// Parts 4 and 5 give the object table the value types of the old
// comparables and the object's identifier, in the template, the archive and
// every appraisal. The shared resource table of the older platform is no
// part of this program, so Part 4 copies none.
void objectColumnsEverywhere(StepContext &context, const Columns &columns)
{
    alterTable(context, archiveFolder(context), "objectarchive", Presence::IfPresent,
               [&](Table &t) { addColumns(context, t, columns); });
    context.forEachAppraisal(
        [&](const QString &folder) { addColumnsTo(context, folder, "object", Presence::Required, columns); });
    context.markLast("template object",
                     [=, &context] { addColumnsTo(context, context.templateFolder(), "object", Presence::Required, columns); });
}

void upto400_4(StepContext &context)
{
    objectColumnsEverywhere(context, {C("covaluet1", 20), C("covaluet2", 20), C("covaluet3", 20)});
}

void upto400_5(StepContext &context)
{
    objectColumnsEverywhere(context, {C("guid", 38)});
}

// Parts 6 and 7: report switches and the comparables section's titles, into
// the template and every appraisal that keeps its report settings.
void preferencesEverywhere(StepContext &context, const Columns &templateColumns, const Columns &appraisalColumns)
{
    context.forEachAppraisal([&](const QString &folder) {
        addColumnsTo(context, folder, "preferences", Presence::IfPresent, appraisalColumns);
    });
    context.markLast("template preferences", [=, &context] {
        addColumnsTo(context, context.templateFolder(), "preferences", Presence::Required, templateColumns);
    });
}

void upto400_6(StepContext &context)
{
    const Columns c = {L("print_sub").first(true), C("sub_title", 50).first("Summary Totals by SubCategory"),
                       L("print_com").first(false)};
    preferencesEverywhere(context, c, c);
}

void upto400_7(StepContext &context)
{
    const Columns titles = {C("com_title", 50).first("Comparables Report Section"),
                            C("ti_com", 50).first("Comparables Report Section")};
    Columns appraisal = titles;
    appraisal.push_back(L("use_title").first(false)); // the template gets it from 4.0.1
    preferencesEverywhere(context, titles, appraisal);
}

} // namespace

void registerSteps400()
{
    registerStep("upto400", upto400);
    registerStep("upto400-2", upto400_2);
    registerStep("upto400-3", upto400_3);
    registerStep("upto400-4", upto400_4);
    registerStep("upto400-5", upto400_5);
    registerStep("upto400-6", upto400_6);
    registerStep("upto400-7", upto400_7);
}

} // namespace upgrades
