#include "upgrades/steps.h"

#include "common/errors.h"
#include "common/messages.h"
#include "common/steps.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "store/catalogue.h"
#include "store/opening.h"
#include "store/schema.h"
#include "upgrades/batch.h"

#include <map>

namespace upgrades {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Type::Integer;

StepContext::StepContext(store::Session &s, const store::Places &p, Scope sc) : session(s), places(p), scope(sc) {}

QString StepContext::templateFolder() const
{
    return store::joinPath(datafolder(), "default");
}

QString StepContext::sharedFolder() const
{
    return store::joinPath(datafolder(), "sharedfiles");
}

bool StepContext::attempt(const QString &what, const std::function<void()> &action)
{
    // The step is the routine; the action (a table's file, mostly) is what it was doing.
    const bool ok = module.isEmpty() || what == module ? common::runStep(what, action)
                                                         : common::runStep(module, what, action);
    if (!ok)
        failed_ = true;
    return ok;
}

void StepContext::markLast(const QString &what, const std::function<void()> &action)
{
    if (failed_ || holdMarker_)
        return;
    if (batch && batch->waitsFor(module))
        batch->holdMarker(*this, what, action);
    else
        attempt(what, action);
}

void StepContext::forEachAppraisal(const std::function<void(const QString &folder)> &work)
{
    forEachAppraisal([&](const QString &folder, const QString &) { work(folder); });
}

void StepContext::forEachAppraisal(const std::function<void(const QString &folder, const QString &name)> &work)
{
    if (scope == Scope::None)
        return;
    if (scope == Scope::CurrentAppraisal) {
        const QString folder = store::appraisalFolder(session);
        const QString name = session.global.trimmed();
        if (!name.isEmpty() && store::refusalForExistingFolder(datafolder(), name).isEmpty()
            && store::isAppraisalFolder(folder))
            work(folder, name);
        return;
    }
    std::vector<QString> names;
    attempt("catalogue", [&] {
        auto catalogue = Table::open(store::tablePath(sharedFolder(), "database"), OpenMode::Shared);
        const int name = catalogue->fieldIndex("database");
        const uint32_t n = catalogue->recordCount();
        for (uint32_t r = 1; r <= n; ++r)
            if (seesDeletedRows || !catalogue->isDeleted(r))
                names.push_back(catalogue->value(r, name).toString().trimmed());
    });
    for (const QString &name : names) {
        // A name that cannot be an appraisal's folder (empty, "..", a folder of
        // the data tree) is no appraisal of the catalogue's.
        if (!store::refusalForExistingFolder(datafolder(), name).isEmpty())
            continue;
        const QString folder = platform::os::resolveCaseInsensitive(store::joinPath(datafolder(), name));
        if (store::isAppraisalFolder(folder))
            work(folder, name);
    }
}

namespace {

using M = Marker;
const Place kShared = Place::Shared;

int passwordWidth()
{
    const store::schema::TableDef &login = store::schema::require("login");
    for (const platform::dbf::FieldDef &f : login.fields)
        if (f.name == "password")
            return f.width;
    throw common::Error("The login table declares no password column");
}

std::map<QString, StepBody> &bodies()
{
    static std::map<QString, StepBody> b;
    return b;
}

} // namespace

const std::vector<StepInfo> &knownSteps()
{
    static const std::vector<StepInfo> steps = {
        {"upto400", "4.0.0", 1, M::column("company", "backuprem")},
        {"upto400-2", "4.0.0 Part 2", 2, M::column("customer", "biblio_ord")},
        {"upto400-3", "4.0.0 Part 3", 3, M::file(kShared, "quick.dbf")},
        {"upto400-4", "4.0.0 Part 4", 4, M::column("object", "covaluet1")},
        {"upto400-5", "4.0.0 Part 5", 5, M::column("object", "guid")},
        {"upto400-6", "4.0.0 Part 6", 6, M::column("preferences", "print_sub")},
        {"upto400-7", "4.0.0 Part 7", 7, M::column("preferences", "com_title")},
        {"upto401", "4.0.1", 8, M::column("company", "noadd")},
        {"upto402", "4.0.2", 9, M::column("quick", "title")},
        {"upto405", "4.0.5", 10, M::column("company", "playsound")},
        {"upto411", "4.1.1", 11, M::column("preferences", "val3")},
        {"upto412", "4.1.2", 12, M::file(Place::Template, "prospect.dbf")},
        {"upto413", "4.1.3", 13, M::file(kShared, "biblio.dbf")},
        {"upto414", "4.1.4", 14, M::file(kShared, "c_props.dbf")},
        {"upto436", "4.3.6", 15, M::column("customer", "cover4")},
        {"upto437", "4.3.7", 16, M::column("object", "itype")},
        {"upto443", "4.4.3", 17, M::file(kShared, "samplereportj.pdf")},
        {"upto500", "5.0.0", 18, M::column("object", "inc_maker")},
        {"upto501", "5.0.1", 19, M::column("company", "img_prmpt")},
        {"upto506", "5.0.6", 20, M::column("object", "compno")},
        {"upto508", "5.0.8", 21, M::column("company", "high_dpi")},
        {"upto509", "5.0.9", 0, std::nullopt},
        {"upto511", "5.1.1", 22, M::column("object", "idxentry")},
        {"upto512", "5.1.2", 23, M::tag("objectset", "own_idsn")},
        {"upto513", "5.1.3", 24, M::column("company", "reporte")},
        {"upto515", "5.1.5", 25, M::column("preferences", "indx_ord")},
        {"upto516", "5.1.6", 26, M::column("company", "wstate")},
        {"upto517", "5.1.7", 27, M::columnType("object", "quantity", Integer)},
        {"upto518", "5.1.8", 28, M::column("object", "use_calc")},
        {"upto600", "6.0.0", 29, M::folder(Place::DataFolder, "reports")},
        {"upto600-2", "6.0.0 part 2", 29, std::nullopt},
        {"upto601", "6.0.1", 30, M::column("company", "is_word")},
        {"upto601-2", "6.0.1 - Part 2", 31, M::column("customer", "capp_use")},
        {"upto602", "6.0.2", 32, M::column("preferences", "use_cat")},
        // Passwords are stored as salted hashes now, wider than the plain
        // passwords older layouts kept.
        {"upto602-2", "6.0.2 Part 2", 33, M::columnWidth(kShared, {"appraiserinfo", "login"}, "password", passwordWidth())},
    };
    return steps;
}

const StepInfo *findStep(const QString &module)
{
    for (const StepInfo &s : knownSteps())
        if (s.module.compare(module, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

void registerStep(const QString &module, StepBody body)
{
    const StepInfo *info = findStep(module);
    if (!info)
        throw common::Error("No upgrade step is named " + module.toStdString());
    bodies()[info->module] = std::move(body);
}

bool hasStep(const QString &module)
{
    const StepInfo *info = findStep(module);
    return info && bodies().count(info->module) > 0;
}

void clearSteps()
{
    bodies().clear();
}

bool runModule(const QString &module, StepContext &context)
{
    const StepInfo *info = findStep(module);
    if (!info)
        throw common::Error("No upgrade step is named " + module.toStdString());
    return runModule(module, context, info->finished(), info->notFinished(), 1000);
}

bool runModule(const QString &module, StepContext &context, const QString &finished, const QString &notFinished,
               int statusMs)
{
    const StepInfo *info = findStep(module);
    if (!info || !bodies().count(info->module))
        return true;
    const StepBody body = bodies()[info->module];
    context.module = info->module;
    context.session.closeAll();
    // A failure the step did not catch itself ends the step; the user has
    // seen it in the error form and the runner goes on with the next row.
    context.attempt(info->module, [&] { body(context); });
    context.session.closeAll();
    const bool ok = !context.failed();
    common::status(ok ? finished : notFinished, statusMs);
    return ok;
}

} // namespace upgrades
