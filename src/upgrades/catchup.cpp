#include "upgrades/catchup.h"

#include "common/messages.h"
#include "common/steps.h"
#include "store/firstrun.h"
#include "store/opening.h"
#include "store/repair.h"
#include "store/schema.h"
#include "upgrades/batch.h"
#include "upgrades/steps.h"

#include <QFileInfo>

namespace upgrades {

namespace {

struct CatchUpStep {
    const char *module;
    Scope scope;
    const char *version; // "5.0.0" in "Verification of 5.0.0 finished...."
    int statusMs;
};

// The later steps again, each in its scope: the restored appraisal alone
// where a step fills its rows, the catalogue where a step changes a layout
// every appraisal must share.
const CatchUpStep kSteps[] = {
    {"upto500", Scope::CurrentAppraisal, "5.0.0", 1000},   {"upto501", Scope::None, "5.0.1", 1000},
    {"upto506", Scope::CurrentAppraisal, "5.0.6", 1000},   {"upto508", Scope::CurrentAppraisal, "5.0.8", 1000},
    {"upto509", Scope::CurrentAppraisal, "5.0.9", 1000},   {"upto511", Scope::CurrentAppraisal, "5.1.1", 1000},
    {"upto512", Scope::None, "5.1.2", 1000},               {"upto513", Scope::None, "5.1.3", 1000},
    {"upto515", Scope::Catalogue, "5.1.5", 1000},          {"upto516", Scope::None, "5.1.6", 1000},
    {"upto517", Scope::Catalogue, "5.1.7", 1000},          {"upto518", Scope::Catalogue, "5.1.8", 500},
    {"upto600", Scope::Catalogue, "6.0.0", 500},           {"upto600-2", Scope::Catalogue, "6.0.0 part 2", 1000},
    {"upto601", Scope::Catalogue, "6.0.1", 1000},          {"upto602", Scope::Catalogue, "6.0.2", 1000},
};

// A set made before 5.0.0 lacks the columns and tables of the 4.x steps,
// which the catch-up does not run: the data dictionary adds the columns and
// the template folder gives the tables.
void completeOlderLayout(store::Session &session)
{
    const QString folder = store::appraisalFolder(session);
    if (session.global.trimmed().isEmpty() || !store::isAppraisalFolder(folder))
        return;
    const QString templates = store::joinPath(session.datafolder(), "default");
    for (const store::schema::TableDef &t : store::schema::appraisalTables())
        if (!QFileInfo::exists(store::tablePath(folder, t.name)) && QFileInfo::exists(store::tablePath(templates, t.name)))
            store::copyTableFiles(templates, folder, t.name);
    store::verify_appraisal_integrity(session);
}

} // namespace

QStringList catchUp(store::Session &session, const store::Places &places)
{
    common::status("Checking to see if any updates need to be applied... ", 500);
    session.closeAll();
    QStringList unfinished;
    Batch batch(session, places);
    for (const CatchUpStep &s : kSteps) {
        if (!hasStep(s.module))
            continue;
        StepContext &context = batch.context(s.scope);
        context.catchUp = true;
        const QString version = s.version;
        if (!runModule(s.module, context, "Verification of " + version + " finished....",
                       "Verification of " + version + " did not finish....", s.statusMs))
            unfinished << findStep(s.module)->label;
    }
    unfinished << batch.finish();
    if (!common::runStep("retreivetransferset-updates", [&] { completeOlderLayout(session); }))
        unfinished << "the appraisal's integrity check";
    session.closeAll();
    common::status("Verification complete....opening appraisal", 500);
    return unfinished;
}

} // namespace upgrades
