// The list of all clients over a catalogue of 1,000 appraisals, each with its
// client row: every catalogue row visited, every client table opened
// read-only, its first row copied into the list, the list put in order.

#include "common/messages.h"
#include "common/recordingmessages.h"
#include "practice/clientsall.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/places.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;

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
        session.closeAll();
        const QString root = session.datafolder();
        auto db = Table::open(root + "sharedfiles/database.dbf", OpenMode::Exclusive);
        for (int i = 1; i <= 1000; ++i) {
            const QString name = QStringLiteral("estate%1").arg(i, 4, 10, QLatin1Char('0'));
            QDir().mkpath(root + name);
            store::copyTableFiles(root + "default", root + name, "customer");
            auto customer = Table::open(root + name + "/customer.dbf", OpenMode::Exclusive);
            customer->append({{"customerid", name},
                              {"firstname", "Margaret"},
                              {"lastname", QStringLiteral("Client %1").arg(i)},
                              {"city", "Ottawa"},
                              {"note", "Insurance schedule; the silver to be valued first."}});
            db->append({{"database", name}, {"descript", "An estate"}, {"show", true}});
        }
    }
};

Catalogue &catalogue()
{
    static Catalogue c;
    return c;
}

void BM_ClientsAllList(benchmark::State &state)
{
    Catalogue &c = catalogue();
    for (auto _ : state) {
        practice::ClientsList list(c.session);
        benchmark::DoNotOptimize(list.count());
        if (list.count() != 1000)
            state.SkipWithError("the list does not hold every client");
    }
}
BENCHMARK(BM_ClientsAllList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    return 0;
}
