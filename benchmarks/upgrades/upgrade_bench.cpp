// The start-up runner over a data folder of the oldest layout with 20
// appraisals of 1,000 objects each: every step once, timed once. The folder
// is written by the upgrade tests' own generator before the clock starts.

#include "common/messages.h"
#include "common/steps.h"
#include "oldlayout.h"
#include "store/location.h"
#include "upgrades/accounts.h"
#include "upgrades/allsteps.h"
#include "upgrades/runner.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const int kAppraisals = qEnvironmentVariableIntValue("UPGRADE_BENCH_APPRAISALS") > 0 ? qEnvironmentVariableIntValue("UPGRADE_BENCH_APPRAISALS") : 20;
constexpr int kObjects = 1000;

// Shows nothing; types the administrator's password when asked.
class Quiet : public common::Messages {
public:
    common::Answer show(const common::Message &m) override
    {
        return common::isQuestion(m) ? common::Answer::Yes : common::Answer::Ok;
    }
    std::optional<QString> askText(const common::TextRequest &) override { return QStringLiteral("benchmark"); }
};

void BM_UpgradeOldestFolder(benchmark::State &state)
{
    Quiet quiet;
    common::setMessages(&quiet);
    bool failed = false;
    common::setStepHandler([&](const std::exception &, const QString &) {
        failed = true;
        return common::StepChoice::Continue;
    });
    upgrades::registerUpgradeSteps();
    upgrades::setPasswordHasher([](const QString &typed) { return "plain:" + typed; });

    QTemporaryDir dir;
    store::Places places;
    QDir().mkpath(dir.path() + "/Documents");
    places.documents = dir.path() + "/Documents";
    places.networkConfig = dir.path() + "/none/network.dbf";
    places.installation = TAVRELL_INSTALL_DIR;
    store::Session session;
    store::choosedatafolder(session, places);
    upgradetest::writeOldestLayout(QDir::cleanPath(session.datafolder()), {kAppraisals, kObjects});

    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const QStringList unfinished = upgrades::runupdates(session, places);
        state.counters["runupdates_s"] = t.elapsed() / 1000.0;
        if (failed || !unfinished.isEmpty())
            state.SkipWithError("a step did not finish");
    }
    session.closeAll();
    common::setStepHandler({});
    common::setMessages(nullptr);
}

BENCHMARK(BM_UpgradeOldestFolder)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
