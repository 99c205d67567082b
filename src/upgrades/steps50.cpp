// Steps 5.0.0 to 5.0.9: the artist/maker section and library, the research
// keys, the executor and section titles of the client record, the count of
// printed comparables, the documents attached to objects, and the switches
// of the over-size picture prompt, of high-DPI awareness and of the index.

#include "upgrades/stepkit.h"

#include "common/errors.h"
#include "platform/os/files.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace upgrades {

using namespace kit;
using platform::dbf::OpenMode;

namespace {

// In multi-user mode the next start finds the data folder through the
// machine's network configuration table; one that is missing is made with
// this data folder as its location, so the next start does not stop for
// want of one. The configuration files of the older installer are no part
// of this program.
void networkConfiguration(StepContext &context)
{
    bool multi = false;
    if (!context.attempt("shared company", [&] {
            auto company = Table::open(store::tablePath(context.sharedFolder(), "company"), OpenMode::Shared);
            multi = company->recordCount() > 0 && company->value(1, "multi").toBool();
        }))
        return;
    const QString config = platform::os::resolveCaseInsensitive(context.places.networkConfig);
    if (!multi || config.isEmpty() || QFileInfo::exists(config))
        return;
    context.attempt(QDir::toNativeSeparators(config), [&] {
        const QString folder = QFileInfo(config).absolutePath();
        if (!QDir().mkpath(folder))
            throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(folder).toStdString());
        const QString base = QFileInfo(config).completeBaseName();
        const QString scratch = QDir(folder).filePath(base + "-new.dbf");
        const QString scratchMemo = QDir(folder).filePath(base + "-new.fpt");
        {
            auto table = Table::create(scratch, store::schema::networkTable().fields);
            table->append({{"location", QDir::toNativeSeparators(context.datafolder())}, {"network", true}});
        }
        // The memo file first: a configuration found without it would be damaged.
        if (!platform::os::renameFile(scratchMemo, QDir(folder).filePath(base + ".fpt"))
            || !platform::os::renameFile(scratch, config)) {
            QFile::remove(scratch);
            QFile::remove(scratchMemo);
            throw common::Error("Cannot make the network configuration table " + QDir::toNativeSeparators(config).toStdString());
        }
    });
}

// The data dictionary and the research structure as installed.
void dictionaryRefresh(StepContext &context)
{
    for (const char *table : {"master_structure", "researchstruct"}) {
        if (!QFileInfo(platform::os::resolveCaseInsensitive(
                           store::joinPath(store::joinPath(context.installation(), "default"), QString(table) + ".dbf")))
                 .isFile())
            continue;
        // The memo file before the table, as a table is never left without its memo file.
        for (const char *ext : {".fpt", ".cdx", ".dbf"})
            copyInstalled(context, "default", QString(table) + ext, context.sharedFolder());
    }
}

const Columns kCompany500 = {L("first_time").every(true), C("version", 6), M("m_img_loc")};
const Columns kObject500 = {C("cappserial", 40), L("inc_maker")};
const Columns kPreferences500 = {C("ti_maker", 50).every("Artist/Maker Report Section"), L("p_maker")};

Columns customer500()
{
    Columns c = {C("bibliot", 50).every("Bibliography Report Section"),
                 C("resourcet", 50).every("Resources Report Section"),
                 C("privacyt", 50).every("Privacy Report Section"),
                 C("limitt", 50).every("Limiting Conditions Report Section"),
                 C("profilet", 50).every("Professional Profile Report Section")};
    add(c, {C("m_edec", 30), C("m_ecomp", 30), C("m_ed_addr", 30), C("m_ed_city", 30), C("m_ed_state", 2),
            C("m_ed_post", 10), C("m_ed_ctry", 30), C("m_ed_ph1", 12), C("m_ed_ph2", 12), C("m_ed_fax", 12),
            C("m_ed_email", 40), C("m_ed_rel", 40), M("m_ed_note")});
    return c;
}

// The research key and, in an appraisal, the appraisal's name in every row.
Columns researchKeys(const QString &appraisal)
{
    NewColumn app = C("app_id", 30);
    return {C("cappserial", 40), appraisal.isEmpty() ? app : app.every(appraisal)};
}

const Fields kMaker = fields({C("maker", 50), C("term", 50), M("define"), C("date", 50), M("image"), L("manual")});
const std::vector<TagDef> kMakerTags = {on("term")};
const Fields kMakerlib = fields({I("pk"), C("term", 50), C("date", 50), M("define"), M("image")});
const std::vector<TagDef> kMakerlibTags = {on("pk"), tag("term", "UPPER(term)")};

void makerLibrary(StepContext &context, const QString &folder)
{
    if (makeTable(context, folder, "makerlib", kMakerlib, kMakerlibTags) || context.catchUp)
        return;
    alterTable(context, folder, "makerlib", Presence::Required, [&](Table &t) { rebuildTags(t, kMakerlibTags); });
}

void upto500(StepContext &context)
{
    const QString templates = context.templateFolder();
    const QString shared = context.sharedFolder();
    if (!context.catchUp) {
        networkConfiguration(context);
        dictionaryRefresh(context);
    }
    addColumnsTo(context, shared, "company", Presence::Required, kCompany500);
    addColumnsTo(context, templates, "company", Presence::Required, kCompany500);
    addColumnsTo(context, templates, "comparable", Presence::Required, researchKeys({}));
    addColumnsTo(context, templates, "objectset", Presence::Required, researchKeys({}));
    makeTable(context, templates, "maker", kMaker, kMakerTags);
    makerLibrary(context, templates);
    makerLibrary(context, shared);
    addColumnsTo(context, templates, "preferences", Presence::Required, kPreferences500);
    addColumnsTo(context, templates, "customer", Presence::Required, customer500());

    context.forEachAppraisal([&](const QString &folder, const QString &name) {
        addColumnsTo(context, folder, "preferences", Presence::IfPresent, kPreferences500);
        makeTable(context, folder, "maker", kMaker, kMakerTags);
        addColumnsTo(context, folder, "object", Presence::Required, kObject500);
        addColumnsTo(context, folder, "comparable", Presence::IfPresent, researchKeys(name));
        addColumnsTo(context, folder, "objectset", Presence::IfPresent, researchKeys(name));
        addColumnsTo(context, folder, "customer", Presence::IfPresent, customer500());
    });
    context.markLast("template object",
                     [=, &context] { addColumnsTo(context, templates, "object", Presence::Required, kObject500); });
}

// The over-size picture prompt is on where the switch is new; a user who
// turned it off keeps it off.
void upto501(StepContext &context)
{
    const Columns prompt = {L("img_prmpt").every(true)};
    addColumnsTo(context, context.sharedFolder(), "company", Presence::IfPresent, prompt);
    context.markLast("template company", [=, &context] {
        addColumnsTo(context, context.templateFolder(), "company", Presence::IfPresent, prompt);
    });
}

void upto506(StepContext &context)
{
    const Columns count = {I("compno")};
    context.forEachAppraisal(
        [&](const QString &folder) { addColumnsTo(context, folder, "object", Presence::Required, count); });
    context.markLast("template object",
                     [=, &context] { addColumnsTo(context, context.templateFolder(), "object", Presence::IfPresent, count); });
}

const Fields kAttachobj = fields({Auto("id"), I("serialno"), M("define"), C("desc", 80), G("file")});
const std::vector<TagDef> kAttachobjTags = {on("id"), on("serialno")};

void upto508(StepContext &context)
{
    const Columns dpi = {L("high_dpi")};
    addColumnsTo(context, context.sharedFolder(), "company", Presence::IfPresent, dpi);
    makeTable(context, context.templateFolder(), "attachobj", kAttachobj, kAttachobjTags);
    context.forEachAppraisal(
        [&](const QString &folder) { makeTable(context, folder, "attachobj", kAttachobj, kAttachobjTags); });
    context.markLast("template company",
                     [=, &context] { addColumnsTo(context, context.templateFolder(), "company", Presence::IfPresent, dpi); });
}

// The index columns alone, ahead of 5.1.1: only the catch-up runs it.
void upto509(StepContext &context)
{
    const Columns object = {C("idxentry", 100)};
    const Columns preferences = {L("p_index"), C("ti_index", 50)};
    addColumnsTo(context, context.templateFolder(), "object", Presence::IfPresent, object);
    addColumnsTo(context, context.templateFolder(), "preferences", Presence::IfPresent, preferences);
    context.forEachAppraisal([&](const QString &folder) {
        addColumnsTo(context, folder, "object", Presence::Required, object);
        addColumnsTo(context, folder, "preferences", Presence::Required, preferences);
    });
}

} // namespace

void registerSteps50()
{
    registerStep("upto500", upto500);
    registerStep("upto501", upto501);
    registerStep("upto506", upto506);
    registerStep("upto508", upto508);
    registerStep("upto509", upto509);
}

} // namespace upgrades
