// The comparables library over a catalogue of 40 appraisals of 250
// comparables each (10,000 rows with descriptions), built as the window
// builds it at every opening and searched for a word; and one clone run of
// 1,000 copies in an appraisal of 5,000 objects.

#include "common/messages.h"
#include "common/recordingmessages.h"
#include "objtools/cloning.h"
#include "objtools/comparablelibrary.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

constexpr int kAppraisals = 40;
constexpr int kComparables = 250;
constexpr int kObjects = 5000;

struct Catalogue {
    QTemporaryDir home;
    store::Places places;
    store::Session session;
    common::RecordingMessages messages;

    Catalogue()
    {
        common::setMessages(&messages);
        places.documents = home.path() + "/Documents";
        places.pictures = home.path() + "/Pictures";
        places.networkConfig = home.path() + "/none/network.dbf";
        places.installation = QStringLiteral(TAVRELL_INSTALL_DIR);
        store::choosedatafolder(session, places);
        store::atest(session, places);
        const QString text = QStringLiteral("Figured oak and satinwood side table, the top with a crossbanded edge "
                                            "above a frieze drawer, raised on turned legs; sold at auction. ");
        for (int a = 1; a <= kAppraisals; ++a) {
            const QString name = QStringLiteral("appraisal%1").arg(a);
            store::create(session, places, name);
            {
                auto db = Table::open(session.datafolder() + "sharedfiles/database.dbf", OpenMode::Exclusive);
                db->append({{"database", name}, {"show", true}});
            }
            auto comparables = Table::open(session.datafolder() + name + "/comparable.dbf", OpenMode::Exclusive);
            for (int i = 1; i <= kComparables; ++i)
                comparables->append({{"serialno", i}, {"id", i}, {"name", QStringLiteral("Auction record %1").arg(i)},
                                     {"desc", text + QString::number(i)}, {"valuetype", "Auction"},
                                     {"image", "C:\\Pictures\\lot.jpg"}});
        }
        {
            auto object = Table::open(session.datafolder() + "appraisal1/object.dbf", OpenMode::Exclusive);
            for (int i = 1; i <= kObjects; ++i)
                object->append({{"serialno", i}, {"id", i}, {"type", QStringLiteral("Chair %1").arg(i)},
                                {"descriptio", text}});
        }
        session.global = "appraisal1";
        store::use(session, places);
    }
};

Catalogue &catalogue()
{
    static Catalogue c;
    return c;
}

void BM_BuildLibrary(benchmark::State &state)
{
    Catalogue &c = catalogue();
    for (auto _ : state) {
        objtools::Library library = objtools::buildLibrary(c.session);
        benchmark::DoNotOptimize(library.rows.size());
    }
    state.counters["comparables"] = double(kAppraisals * kComparables);
}
BENCHMARK(BM_BuildLibrary)->Unit(benchmark::kMillisecond);

void BM_SearchLibrary(benchmark::State &state)
{
    Catalogue &c = catalogue();
    const objtools::Library library = objtools::buildLibrary(c.session);
    for (auto _ : state)
        benchmark::DoNotOptimize(objtools::searchLibrary(library.rows, QStringLiteral("TURNED LEGS; sold")).size());
}
BENCHMARK(BM_SearchLibrary)->Unit(benchmark::kMillisecond);

void BM_CloneThousandCopies(benchmark::State &state)
{
    Catalogue &c = catalogue();
    for (auto _ : state) {
        c.session.area("object").goTop();
        benchmark::DoNotOptimize(objtools::cloneObject(c.session, 1000));
    }
}
BENCHMARK(BM_CloneThousandCopies)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
