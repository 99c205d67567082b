// The glossary build over an appraisal of 5,000 objects (the seventeen
// searched fields filled) with a library of 2,000 terms, every type in use,
// and the same with the comparables step (every position of the texts tried).

#include "common/messages.h"
#include "common/recordingmessages.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"
#include "workspace/reportpages/addendumbuilds.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

constexpr int kObjects = 5000;
constexpr int kTerms = 2000;

struct BigAppraisal {
    QTemporaryDir home;
    store::Places places;
    store::Session session;
    common::RecordingMessages messages;

    BigAppraisal()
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
        auto object = Table::open(folder + "object.dbf", OpenMode::Exclusive);
        const QString text = QStringLiteral("Mahogany and satinwood, the top with a crossbanded edge above a frieze "
                                            "drawer, term%1 on brass casters. ");
        for (int i = 1; i <= kObjects; ++i) {
            std::vector<std::pair<std::string, Value>> row = {{"serialno", i}, {"id", i}, {"app_id", "big"}};
            for (const char *f : {"descriptio", "type", "material", "measure", "inscript", "features", "title",
                                  "subject", "date", "maker", "condition", "provenance", "origin", "flex1", "flex2",
                                  "flex3", "flex4"})
                row.emplace_back(f, Value(text.arg(i % (2 * kTerms))));
            object->append(row);
        }
        object->close();
        auto comparable = Table::open(folder + "comparable.dbf", OpenMode::Exclusive);
        for (int i = 1; i <= kObjects; ++i)
            comparable->append({{"id", i}, {"desc", text.arg(i)}});
        comparable->close();
        const QString shared = session.datafolder() + "sharedfiles/";
        auto types = Table::open(shared + "glossarylibtype.dbf", OpenMode::Exclusive);
        types->zap();
        for (int t = 0; t < 20; ++t)
            types->append({{"type", QStringLiteral("Type %1").arg(t)}, {"use", true}});
        types->close();
        auto library = Table::open(shared + "glossarylib.dbf", OpenMode::Exclusive);
        library->zap();
        for (int i = 0; i < kTerms; ++i)
            library->append({{"type", QStringLiteral("Type %1").arg(i % 20)},
                             {"term", QStringLiteral("term%1").arg(i * 2)},
                             {"define", QStringLiteral("Definition %1").arg(i)}});
        library->close();
        session.global = "big";
        store::use(session, places);
    }
};

BigAppraisal &appraisal()
{
    static BigAppraisal a;
    return a;
}

void BM_GlossaryBuildObjects(benchmark::State &state)
{
    BigAppraisal &a = appraisal();
    workspace::reportpages::BuildResult result;
    for (auto _ : state)
        result = workspace::reportpages::buildGlossary(a.session, {});
    state.counters["added"] = result.added;
}
BENCHMARK(BM_GlossaryBuildObjects)->Unit(benchmark::kMillisecond);

void BM_GlossaryBuildObjectsAndComparables(benchmark::State &state)
{
    BigAppraisal &a = appraisal();
    workspace::reportpages::BuildResult result;
    for (auto _ : state)
        result = workspace::reportpages::buildGlossary(a.session, {false, false, false, false, true});
    state.counters["added"] = result.added;
}
BENCHMARK(BM_GlossaryBuildObjectsAndComparables)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
