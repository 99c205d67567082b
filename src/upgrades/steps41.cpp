// Steps 4.0.2 to 4.1.4: the quick appraisals' second valuation and cover
// letter, the start-up sound, the fourth and fifth valuations, and the
// prospects, bibliography and fast-entry layout tables.

#include "upgrades/stepkit.h"

namespace upgrades {

using namespace kit;

namespace {

// The blank starting values of the table (0, false, empty) are what a new
// column holds anyway, so only the texts are written.
const Columns kQuick402 = {C("title", 50).every("Valuation Report"),
                           C("cvaltype2", 50),
                           C("cvaltypeo2", 50),
                           Y("ivalue2"),
                           L("luseval2"),
                           L("lcodesc2"),
                           M("codesc2"),
                           M("mcover2"),
                           C("label", 20).every("Flex Field")};

void upto402(StepContext &context)
{
    addColumnsTo(context, context.sharedFolder(), "quick", Presence::Required, kQuick402);
    context.markLast("template quick", [=, &context] {
        addColumnsTo(context, context.templateFolder(), "quick", Presence::Required, kQuick402);
    });
}

void upto405(StepContext &context)
{
    const Columns sound = {L("playsound").every(true)};
    addColumnsTo(context, context.sharedFolder(), "company", Presence::Required, sound);
    copyInstalled(context, "default", "tvstart.wav", context.sharedFolder());
    context.markLast("template company",
                     [=, &context] { addColumnsTo(context, context.templateFolder(), "company", Presence::Required, sound); });
}

void upto411(StepContext &context)
{
    const Columns preferences = {C("val3", 50), C("val4", 50), L("use_val3"), L("use_val4")};
    const Columns object = {Y("val3"), Y("val4")};
    addColumnsTo(context, context.templateFolder(), "object", Presence::Required, object);
    addColumnsTo(context, context.sharedFolder(), "database", Presence::Required, {L("noadd")});
    context.forEachAppraisal([&](const QString &folder) {
        addColumnsTo(context, folder, "object", Presence::Required, object);
        addColumnsTo(context, folder, "preferences", Presence::IfPresent, preferences);
    });
    context.markLast("template preferences", [=, &context] {
        addColumnsTo(context, context.templateFolder(), "preferences", Presence::Required, preferences);
    });
}

const Fields kProspect = fields({Auto("customerid"), C("firstname", 60), C("lastname", 60), C("company", 30),
                                 C("address1", 30),  C("address2", 30),  C("city", 30),     C("state", 2),
                                 C("zip", 10),       C("country", 15),   C("contname", 20), C("phone1", 14),
                                 C("phone2", 14),    C("fax", 14),       C("conttitle", 15), M("note"),
                                 C("email", 40),     C("website", 40),   C("comment", 25),  Y("rate"),
                                 Y("fee"),           C("cell", 14),      D("datestart")});
const std::vector<TagDef> kProspectTags = {on("customerid"), on("firstname"), on("lastname"),
                                           on("company"),    on("datestart"), tag("ulastname", "UPPER(lastname)")};

void upto412(StepContext &context)
{
    makeTable(context, context.sharedFolder(), "prospect", kProspect, kProspectTags);
    context.markLast("template prospect",
                     [=, &context] { makeTable(context, context.templateFolder(), "prospect", kProspect, kProspectTags); });
}

const Fields kBiblio = fields({Auto("pk"), C("author", 225), C("pub_date", 4), C("title", 225), C("subtitle", 225),
                               C("edition", 225), C("place", 225), C("publisher", 225), C("userdef01", 225),
                               L("note")});
const std::vector<TagDef> kBiblioTags = {tag("pubdate", "pub_date"), on("pk"), on("title"), on("author")};

void upto413(StepContext &context)
{
    makeTable(context, context.templateFolder(), "biblio", kBiblio, kBiblioTags);
    alterTable(context, archiveFolder(context), "objectarchive", Presence::IfPresent, [&](Table &t) {
        addColumns(context, t, {Y("val3"), Y("val4"), C("nvalue3", 50), C("nvalue4", 50)});
    });
    context.markLast("shared biblio",
                     [=, &context] { makeTable(context, context.sharedFolder(), "biblio", kBiblio, kBiblioTags); });
}

// The saved column layout of the fast entry grid; it has no tags.
const Fields kCProps = fields({C("colName", 30), N("colWidth", 15), I("colOrder"), N("rowHeight", 15)});

void upto414(StepContext &context)
{
    makeTable(context, context.templateFolder(), "c_props", kCProps);
    context.markLast("shared c_props", [=, &context] { makeTable(context, context.sharedFolder(), "c_props", kCProps); });
}

} // namespace

void registerSteps41()
{
    registerStep("upto402", upto402);
    registerStep("upto405", upto405);
    registerStep("upto411", upto411);
    registerStep("upto412", upto412);
    registerStep("upto413", upto413);
    registerStep("upto414", upto414);
}

} // namespace upgrades
