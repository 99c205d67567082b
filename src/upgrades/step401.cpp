// Step 4.0.1: the appraisal lock, multi-user mode, the appraisers' log-in
// columns with the first administrator account, and one comparable table per
// appraisal holding the three comparables the older layout keeps on each
// object row.

#include "upgrades/stepkit.h"

#include "upgrades/accounts.h"

#include <QFileInfo>

namespace upgrades {

using namespace kit;

namespace {

const Columns kCatalogue = {L("noadd").first(false), T("lastopen")};
const Columns kScope = {M("scope"), C("scopet", 50)};
const Columns kPreferences = {C("appraiser", 35),
                              M("titlepg"),
                              G("gtitlepg"),
                              C("com_title", 50).first("Comparables Report Section"),
                              C("ti_com", 50).first("Comparables Report Section"),
                              L("use_title").first(false)};
const Columns kLogin = {C("username", 10), C("password", 10), L("admin"), C("email", 40), C("affilate", 70)};

const Fields kAppraiserinfo = fields({Auto("id"),          C("name", 80),      C("suffix", 10),    C("affilate", 70),
                                      C("address", 80),    C("city", 30),      C("state", 2),      C("postalcode", 10),
                                      C("country", 15),    C("workphone", 20), C("homephone", 20), C("fax", 20),
                                      C("email", 40),      C("website", 100),  C("lastdb", 30),    C("username", 10),
                                      C("password", 10),   L("admin"),         M("sig"),           M("sigd")});
const std::vector<TagDef> kAppraiserinfoTags = {on("id"), on("name")};

Fields comparableFields()
{
    return fields({Auto("pk"), I("id"), C("id_own", 20), N("serialno", 10), C("name", 30), M("desc"),
                   C("valuetype", 20), Y("value"), D("date"), M("image"), L("print"), I("order")});
}

const std::vector<TagDef> kComparableTags = {on("id"),
                                             tag("own_id", "UPPER(id_own)"),
                                             on("pk"),
                                             on("serialno"),
                                             tag("name", "UPPER(name)"),
                                             tag("id_order", "STR(id, 10) + STR(order, 10)"),
                                             tag("oid_order", "id_own + STR(order, 10)")};

// Multi-user mode and its flag; the report previewer choice is set only by
// the run that adds the switch, so a choice made since is kept.
void company401(StepContext &context, const QString &folder)
{
    alterTable(context, folder, "company", Presence::Required, [&](Table &t) {
        const QStringList added = addColumns(context, t, {L("multi").first(false), L("noadd").first(false)});
        const int reportprev = t.structure().indexOf("reportprev");
        if (added.contains("multi") && reportprev >= 0)
            if (const uint32_t r = firstRow(context, t))
                t.setValue(r, reportprev, false);
    });
}

// The responsible appraiser, the completion flag and memo copies of the
// three old comparable sources.
void object401(StepContext &context, const QString &folder)
{
    addColumnsTo(context, folder, "object", Presence::Required,
                 {C("appraiser", 35), L("complete"), M("mcosource1").copyOf("cosource1"),
                  M("mcosource2").copyOf("cosource2"), M("mcosource3").copyOf("cosource3")});
}

// The log-in columns where the table exists, the table where it does not;
// either way the administrator account where this run gave the table its
// log-in columns. The password, asked once, serves every account seeded.
class Administrator {
public:
    explicit Administrator(StepContext &context) : context_(context) {}

    void seedInto(const QString &folder)
    {
        const bool existed = QFileInfo(store::tablePath(folder, "appraiserinfo")).isFile();
        bool seed = false;
        if (existed)
            alterTable(context_, folder, "appraiserinfo", Presence::Required,
                       [&](Table &t) { seed = addColumns(context_, t, kLogin).contains("username"); });
        else
            seed = makeTable(context_, folder, "appraiserinfo", kAppraiserinfo, kAppraiserinfoTags);
        if (!seed)
            return;
        alterTable(context_, folder, "appraiserinfo", Presence::Required, [&](Table &t) {
            if (!asked_) {
                password_ = askAdministratorPassword();
                asked_ = true;
            }
            std::vector<std::pair<std::string, Value>> row = {
                {"name", "Administrator"}, {"username", "admin"}, {"admin", true}};
            // A column too narrow for the stored form keeps it empty: the
            // account then chooses its password at its first log-in.
            const int column = t.structure().indexOf("password");
            if (!password_.isEmpty() && column >= 0 && t.structure().field(column).width >= password_.size())
                row.emplace_back("password", password_);
            t.append(row);
        });
    }

private:
    StepContext &context_;
    bool asked_ = false;
    QString password_;
};

// The comparable table, or its `order` column and its tags; returns whether
// this run made the table or gave it `order`, which is when the old
// comparables move into it.
bool comparable401(StepContext &context, const QString &folder)
{
    if (makeTable(context, folder, "comparable", comparableFields(), kComparableTags))
        return true;
    bool ordered = false;
    alterTable(context, folder, "comparable", Presence::Required, [&](Table &t) {
        ordered = !addColumns(context, t, {I("order")}).isEmpty();
        rebuildTags(t, kComparableTags);
    });
    return ordered;
}

// The old comparables of the object rows, all first ones, then all second
// ones, then all third ones. An object marked deleted keeps its groups but
// gives no comparable, which no object could show.
void moveComparables(StepContext &context, const QString &folder)
{
    struct Moved {
        std::vector<std::pair<std::string, Value>> values;
    };
    std::vector<Moved> moved;
    context.attempt(folder + " object", [&] {
        auto objects = Table::open(store::tablePath(folder, "object"), platform::dbf::OpenMode::Exclusive);
        const platform::dbf::Structure &st = objects->structure();
        auto read = [&](uint32_t r, const std::string &column) {
            const int i = st.indexOf(column);
            return i < 0 ? Value() : objects->value(r, i);
        };
        const uint32_t n = objects->recordCount();
        for (int g = 1; g <= 3; ++g)
            for (uint32_t r = 1; r <= n; ++r) {
                if (objects->isDeleted(r) || read(r, nth("cosource", g)).toString().trimmed().isEmpty())
                    continue;
                moved.push_back({{{"id", read(r, "id").toInt()},
                                  {"id_own", read(r, "id_own")},
                                  {"serialno", read(r, "serialno")},
                                  {"desc", read(r, nth("cosource", g)).toString().trimmed()},
                                  {"date", read(r, nth("codate", g))},
                                  {"valuetype", read(r, nth("covaluet", g))},
                                  {"value", read(r, nth("covalue", g))},
                                  {"image", read(r, nth("coimage", g))}}});
            }
    });
    alterTable(context, folder, "comparable", Presence::Required, [&](Table &t) {
        for (Moved &m : moved) {
            std::vector<std::pair<std::string, Value>> values;
            for (auto &[name, value] : m.values)
                if (!value.isNull())
                    values.emplace_back(name, value);
            t.append(values);
        }
        const int name = t.fieldIndex("name");
        const int print = t.fieldIndex("print");
        forEachRow(context, t, [&](uint32_t r) {
            if (t.value(r, name).toString().trimmed().isEmpty())
                t.setValue(r, name, "Comparable");
            setIfDifferent(t, r, print, true);
        });
    });
}

void upto401(StepContext &context)
{
    const QString templates = context.templateFolder();
    const QString shared = context.sharedFolder();
    addColumnsTo(context, templates, "database", Presence::Required, kCatalogue);
    addColumnsTo(context, templates, "customer", Presence::Required, kScope);
    company401(context, shared);
    addColumnsTo(context, shared, "database", Presence::Required, kCatalogue);
    object401(context, templates);
    addColumnsTo(context, templates, "preferences", Presence::Required, kPreferences);

    Administrator administrator(context);
    administrator.seedInto(templates);
    comparable401(context, templates);
    administrator.seedInto(shared);
    for (const QString &folder : {templates, shared})
        addColumnsTo(context, folder, "appraiserinfo", Presence::IfPresent, {M("image")});

    context.forEachAppraisal([&](const QString &folder) {
        object401(context, folder);
        addColumnsTo(context, folder, "preferences", Presence::IfPresent, kPreferences);
        addColumnsTo(context, folder, "customer", Presence::IfPresent, kScope);
        if (comparable401(context, folder))
            moveComparables(context, folder);
    });

    context.markLast("template company", [=, &context] { company401(context, templates); });
}

} // namespace

void registerStep401()
{
    registerStep("upto401", upto401);
}

} // namespace upgrades
