// The bulk object tools over an appraisal of 5,000 objects (and of 2,500 for
// find-and-replace, to show its cost grows with the objects and no faster), every
// descriptive text filled, with set lines, comparables and linked pictures:
// setting a filter (and listing what it keeps), renumbering, and replacing.

#include "common/messages.h"
#include "common/recordingmessages.h"
#include "objtools/arearows.h"
#include "objtools/filtering.h"
#include "objtools/renumbering.h"
#include "objtools/replacing.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"

#include <QTemporaryDir>

#include "verdict.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

constexpr int kObjects = 5000;

struct BigAppraisal {
    QTemporaryDir home;
    store::Places places;
    store::Session session;
    common::RecordingMessages messages;

    explicit BigAppraisal(int objects)
    {
        common::setMessages(&messages);
        places.documents = home.path() + "/Documents";
        places.pictures = home.path() + "/Pictures";
        places.networkConfig = home.path() + "/none/network.dbf";
        places.installation = QStringLiteral(TAVRELL_INSTALL_DIR);
        store::choosedatafolder(session, places);
        store::atest(session, places);
        store::create(session, places, "big");
        const QString folder = session.datafolder() + "big/";
        {
            auto object = Table::open(folder + "object.dbf", OpenMode::Exclusive);
            const char *types[] = {"Silver tray", "Oak chest of drawers", "Sterling silver teapot", "Walnut table",
                                   "silver plate basket"};
            const char *categories[] = {"Furniture", "Silver", "Glass", "Paintings"};
            const QString text = QString("Figured oak and satinwood, the top with a crossbanded edge above a frieze "
                                         "drawer, raised on turned legs. ");
            const char *memos[] = {"material", "date",      "origin",     "maker",     "inscript", "title",
                                   "subject",  "descriptio", "features",  "provenance", "condition", "measure"};
            for (int i = 1; i <= objects; ++i) {
                const QString type = QStringLiteral("%1 %2").arg(types[i % 5]).arg(i);
                std::vector<std::pair<std::string, Value>> row = {
                    {"serialno", i}, {"id", objects + 1 - i}, {"app_id", "big"}, {"category", categories[i % 4]},
                    {"subcat", QStringLiteral("Sub %1").arg(i % 7)}, {"type", type}, {"itype", type}};
                for (const char *m : memos)
                    row.emplace_back(m, text);
                for (int f = 1; f <= 8; ++f)
                    row.emplace_back("flex" + std::to_string(f), QStringLiteral("Lot %1").arg(i));
                object->append(row);
            }
        }
        {
            auto sets = Table::open(folder + "objectset.dbf", OpenMode::Exclusive);
            auto comparables = Table::open(folder + "comparable.dbf", OpenMode::Exclusive);
            auto pictures = Table::open(folder + "appraisalimages.dbf", OpenMode::Exclusive);
            for (int i = 1; i <= objects; i += 5) {
                sets->append({{"serialno", i}, {"id", i}, {"desc", "one of a set"}, {"quantity", 2}});
                comparables->append({{"serialno", i}, {"id", i}, {"name", "Auction record"}});
                pictures->append({{"obj_link", i}, {"obj_linksn", i}, {"image_loc", "C:\\Pictures\\big.jpg"}});
            }
        }
        session.global = "big";
        store::use(session, places);
        // The shadow columns as the schema step leaves them.
        objtools::indextemp(session);
    }
};

// One appraisal at a time: the one of another size is let go first.
BigAppraisal &appraisal(int objects = kObjects)
{
    static std::unique_ptr<BigAppraisal> a;
    static int built = 0;
    if (built != objects) {
        a.reset();
        a = std::make_unique<BigAppraisal>(objects);
        built = objects;
    }
    return *a;
}

void BM_FilterByTypeInTypeOrder(benchmark::State &state)
{
    BigAppraisal &a = appraisal();
    size_t kept = 0;
    for (auto _ : state) {
        objtools::openFilter(a.session);
        a.session.setVar("_alltype", 0);
        a.session.setVar("_type", "sil");
        a.session.setVar("_orderby", "type");
        objtools::setObjectFilter(a.session);
        // What the objects page then lists.
        kept = objtools::visibleRows(a.session.area("object")).size();
        benchmark::DoNotOptimize(kept);
    }
    state.counters["kept"] = double(kept);
    a.session.area("object").clearFilter();
    a.session.setVar("_isfilterset", 0);
}
BENCHMARK(BM_FilterByTypeInTypeOrder)->Unit(benchmark::kMillisecond);

void BM_Renumber(benchmark::State &state)
{
    BigAppraisal &a = appraisal();
    a.session.area("preferences").replace({{"use_sort", false}, {"use_number", false}, {"use_sub", true}});
    Table &object = a.session.area("object").table();
    const int id = object.fieldIndex("id");
    for (auto _ : state) {
        state.PauseTiming();
        // Numbers out of report order again, as after a day of adding and deleting.
        for (uint32_t r = 1; r <= object.recordCount(); ++r)
            object.setValue(r, id, Value(int64_t(kObjects + 1 - r)));
        state.ResumeTiming();
        objtools::renumber1(a.session);
    }
}
BENCHMARK(BM_Renumber)->Unit(benchmark::kMillisecond);

void BM_FindAndReplaceInEveryTextField(benchmark::State &state)
{
    BigAppraisal &a = appraisal(int(state.range(0)));
    bool upper = true;
    for (auto _ : state) {
        // Back and forth, so every run changes every object.
        objtools::findReplaceFieldValue(a.session, upper ? "oak" : "Oak", upper ? "Oak" : "oak");
        upper = !upper;
    }
}
// The argument is the number of objects: twice as many should take twice as long.
BENCHMARK(BM_FindAndReplaceInEveryTextField)->Arg(kObjects / 2)->Arg(kObjects)->Unit(benchmark::kMillisecond);

void BM_ReplaceAFieldWithAValue(benchmark::State &state)
{
    BigAppraisal &a = appraisal();
    objtools::FieldEntry maker;
    for (const objtools::FieldEntry &e : objtools::replaceList(a.session))
        if (e.field == "maker")
            maker = e;
    int n = 0;
    for (auto _ : state)
        {
        objtools::ReplaceValue value;
        value.text = QStringLiteral("Gillows of Lancaster %1").arg(++n);
        objtools::replaceFieldWithValue(a.session, maker, value);
    }
}
BENCHMARK(BM_ReplaceAFieldWithAValue)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchverdict::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    const double whole = collector.seconds("BM_FindAndReplaceInEveryTextField/5000");
    const double half = collector.seconds("BM_FindAndReplaceInEveryTextField/2500");
    if (whole > 0)
        benchverdict::atMost("find and replace over the 12 text fields of 5,000 objects", whole * 1e3, 200, " ms");
    if (whole > 0 && half > 0)
        benchverdict::atMost("find and replace, time per object at 5,000 / at 2,500", (whole / 5000) / (half / 2500), 1.1);
    benchmark::Shutdown();
    return 0;
}
