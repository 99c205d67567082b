// Steps 6.0.0 to 6.0.2: the sample reports of formats J and K, the data
// folder's own report layouts, pictures 4 to 6, the research inclusion flag,
// the office program checks, the client record's use, property and purpose
// columns, the certification texts; then the password columns made wide
// enough for the stored form of a password, and every password hashed.

#include "upgrades/stepkit.h"

#include "upgrades/accounts.h"

#include "common/errors.h"
#include "platform/os/files.h"
#include "store/schema.h"

#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace upgrades {

using namespace kit;

namespace {

QString reportsFolder(const StepContext &context)
{
    return platform::os::resolveCaseInsensitive(store::joinPath(context.datafolder(), "reports"));
}

// The installed layouts over those of the same name in the data folder's
// `reports`; a layout that is the same already is not copied again. The
// folder is 6.0.0 part 2's marker, made only by that step.
void copyLayouts(StepContext &context)
{
    if (!QFileInfo(reportsFolder(context)).isDir())
        return;
    const QString from = platform::os::resolveCaseInsensitive(store::joinPath(context.installation(), "reports"));
    QStringList names;
    if (!context.attempt("reports", [&] {
            if (!QFileInfo(from).isDir())
                throw common::Error("Cannot find the report layouts in " + QDir::toNativeSeparators(from).toStdString());
            names = QDir(from).entryList(QDir::Files | QDir::Hidden);
        }))
        return;
    const QString to = reportsFolder(context);
    for (const QString &name : names)
        copyInstalled(context, "reports", name, to);
}

void upto600(StepContext &context)
{
    for (const char *pdf : {"samplereportj.pdf", "samplereportk.pdf"}) {
        copyInstalled(context, "default", pdf, context.templateFolder());
        copyInstalled(context, "default", pdf, context.sharedFolder());
    }
    // `show_prof` belongs to the layout of `company`; a table that lacks it
    // gets it switched off, and one that has it keeps the user's choice.
    for (const QString &folder : {context.templateFolder(), context.sharedFolder()})
        addColumnsTo(context, folder, "company", Presence::IfPresent, {L("show_prof")});
    const Columns inspection = {D("insp_date")};
    addColumnsTo(context, context.templateFolder(), "customer", Presence::IfPresent, inspection);
    context.forEachAppraisal([&](const QString &folder) {
        addColumnsTo(context, folder, "customer", Presence::IfPresent, inspection);
    });
}

Columns pictures456()
{
    Columns c;
    for (int i = 4; i <= 6; ++i)
        c.push_back(M(nth("image", i)));
    for (int i = 4; i <= 6; ++i)
        c.push_back(M(nth("image", i) + "c"));
    return c;
}

const Columns kOfficeChecks = {L("is_word").every(true), L("is_excel").every(true), L("is_out").every(true)};

// The report font's name, 50 characters wide where it is not, and the set
// details switch.
void preferences600(StepContext &context, const QString &folder, Presence presence)
{
    conformColumnOf(context, folder, "preferences", presence, FieldDef::character("rep_font", 50));
    addColumnsTo(context, folder, "preferences", presence, {L("p_set")});
}

void upto600_2(StepContext &context)
{
    const QString templates = context.templateFolder();
    const QString shared = context.sharedFolder();
    const bool hadReports = QFileInfo(reportsFolder(context)).isDir();
    if (hadReports && !context.catchUp)
        copyLayouts(context);
    const Columns include = {L("include").every(true)};
    addColumnsTo(context, templates, "database", Presence::IfPresent, include);
    addColumnsTo(context, shared, "database", Presence::IfPresent, include);
    addColumnsTo(context, shared, "company", Presence::IfPresent, kOfficeChecks);
    addColumnsTo(context, templates, "object", Presence::IfPresent, pictures456());
    preferences600(context, templates, Presence::IfPresent);
    addColumnsTo(context, templates, "company", Presence::IfPresent, kOfficeChecks);
    for (const QString &folder : {templates, shared})
        addColumnsTo(context, folder, "researchstruct", Presence::IfPresent, {C("nvalue5", 50)});
    context.forEachAppraisal([&](const QString &folder) {
        addColumnsTo(context, folder, "object", Presence::Required, pictures456());
        preferences600(context, folder, Presence::IfPresent);
    });
    // The folder is this row's marker, so it is made last, with its layouts.
    if (!hadReports)
        context.markLast("reports", [=, &context] {
            const QString to = store::joinPath(context.datafolder(), "reports");
            if (!QDir().mkpath(to))
                throw common::Error("Cannot make the folder " + QDir::toNativeSeparators(to).toStdString());
            if (!context.catchUp)
                copyLayouts(context);
        });
}

Columns customer601()
{
    return {V("capp_use", 50),   V("cprop_type", 75), V("cprop_name", 75), V("cprop_add", 75), V("cprop_add2", 75),
            V("cprop_city", 75), V("cprop_st", 2),    V("cprop_zip", 10),  V("cpurp", 75),     V("cint_use", 75),
            M("cint_usr"),       V("cpremise", 75),   M("m_ocond")};
}

const Columns kApproach = {V("approach", 20)};

void clientColumns601(StepContext &context)
{
    context.forEachAppraisal([&](const QString &folder) {
        addColumnsTo(context, folder, "customer", Presence::IfPresent, customer601());
        addColumnsTo(context, folder, "object", Presence::Required, kApproach);
    });
}

void upto601(StepContext &context)
{
    const QString templates = context.templateFolder();
    addColumnsTo(context, templates, "customer", Presence::IfPresent, customer601());
    addColumnsTo(context, templates, "object", Presence::IfPresent, kApproach);
    addColumnsTo(context, context.sharedFolder(), "company", Presence::IfPresent,
                 {L("is_word").every(true), L("is_excel").every(true), L("is_out")});
    clientColumns601(context);
    context.markLast("template company", [=, &context] {
        addColumnsTo(context, templates, "company", Presence::IfPresent, {L("is_word"), L("is_excel"), L("is_out")});
    });
}

void upto601_2(StepContext &context)
{
    const QString templates = context.templateFolder();
    addColumnsTo(context, templates, "object", Presence::IfPresent, kApproach);
    clientColumns601(context);
    context.markLast("template customer",
                     [=, &context] { addColumnsTo(context, templates, "customer", Presence::IfPresent, customer601()); });
}

// The control registration files of the older platform are no part of this
// program, so none is copied.
void upto602(StepContext &context)
{
    const QString templates = context.templateFolder();
    const Columns preferences = {L("use_cat").first(true), C("cert_titl", 50).first("Certification"),
                                 C("ti_cert", 50).first("Certification")};
    const Columns customer = {M("cert")};
    if (!context.catchUp)
        copyInstalled(context, "default", "demosig.jpg", context.sharedFolder());
    addColumnsTo(context, templates, "customer", Presence::IfPresent, customer);
    context.forEachAppraisal([&](const QString &folder) {
        addColumnsTo(context, folder, "preferences", Presence::IfPresent, preferences);
        addColumnsTo(context, folder, "customer", Presence::IfPresent, customer);
    });
    if (!context.catchUp)
        copyLayouts(context);
    context.markLast("template preferences",
                     [=, &context] { addColumnsTo(context, templates, "preferences", Presence::IfPresent, preferences); });
}

// A password column an older layout made too narrow for a stored hash is
// widened to the schema's width, and every password still stored in clear
// (deleted rows' too) is hashed at once: a clear password would otherwise
// travel with every copy and backup of the folder until its user next logs
// in. The hashed table is then written out anew, so no clear text survives
// in the bytes of the old file past its rows.
void hashPasswords(StepContext &context, const QString &folder)
{
    for (const char *table : {"appraiserinfo", "login"})
        alterTable(context, folder, table, Presence::IfPresent, [&](Table &t) {
            const int column = t.structure().indexOf("password");
            if (column < 0)
                return;
            // Every hash is made before anything is written: a failure leaves
            // the column narrow, so the step (whose marker is the width) runs
            // again at the next start.
            std::vector<std::pair<uint32_t, QString>> hashes;
            for (uint32_t r = 1; r <= t.recordCount(); ++r) {
                const QString stored = t.value(r, column).toString().trimmed();
                if (!stored.isEmpty() && !isStoredHash(stored))
                    hashes.emplace_back(r, hashStoredPassword(stored));
            }
            const FieldDef wanted = schemaField(table, FieldDef::character("password", 10));
            if (t.structure().field(column).width < wanted.width)
                t.alterColumn(t.structure().field(column).name, wanted);
            for (const auto &[row, hash] : hashes)
                t.setValue(row, column, hash);
            const bool hashed = !hashes.empty();
            if (hashed)
                t.restructure(t.structure().fields());
        });
}

// A quick backup is a copy of what lay in its appraisal's folder, account
// tables an older layout kept there among it: they are hashed too, in the
// folder and in every backup made of it, so no copy keeps a password in clear.
void hashAppraisalCopies(StepContext &context)
{
    context.forEachAppraisal([&](const QString &folder) {
        hashPasswords(context, folder);
        const QString backups = platform::os::resolveCaseInsensitive(QDir(folder).filePath("backup"));
        for (const QFileInfo &backup : QDir(backups).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            hashPasswords(context, backup.absoluteFilePath());
    });
}

void upto602_2(StepContext &context)
{
    hashPasswords(context, context.templateFolder());
    hashAppraisalCopies(context);
    context.markLast("shared passwords", [=, &context] { hashPasswords(context, context.sharedFolder()); });
}

} // namespace

void registerSteps60()
{
    registerStep("upto600", upto600);
    registerStep("upto600-2", upto600_2);
    registerStep("upto601", upto601);
    registerStep("upto601-2", upto601_2);
    registerStep("upto602", upto602);
    registerStep("upto602-2", upto602_2);
}

} // namespace upgrades
