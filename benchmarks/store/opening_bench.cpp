// Opening an appraisal of 5,000 objects, every memo filled and six picture
// paths each: the single-user opening with its integrity check (pack and
// reindex, then `use`), and the multi-user opening (`usemulti`).

#include "common/messages.h"
#include "common/recordingmessages.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"
#include "store/reindex.h"
#include "store/schema.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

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
        auto object = Table::open(session.datafolder() + "big/object.dbf", OpenMode::Exclusive);
        const auto &fields = object->structure().fields();
        const QString text = QString("Mahogany and satinwood, the top with a crossbanded edge above a frieze drawer. ")
                                 .repeated(3);
        for (int i = 1; i <= 5000; ++i) {
            std::vector<std::pair<std::string, Value>> row = {{"serialno", i}, {"id", i}, {"app_id", "big"},
                                                              {"category", i % 3 ? "Furniture" : "Silver"}};
            for (const auto &f : fields)
                if (f.type == platform::dbf::Type::Memo)
                    row.emplace_back(f.name, f.name.rfind("image", 0) == 0
                                                 ? Value(QString("C:\\Pictures\\big\\object%1-%2.jpg").arg(i).arg(QString::fromStdString(f.name)))
                                                 : Value(text));
            object->append(row);
        }
        object->close();
        session.global = "big";
        common::setMessages(&messages);
    }
};

BigAppraisal &appraisal()
{
    static BigAppraisal a;
    return a;
}

void BM_SingleUserOpeningWithIntegrityCheck(benchmark::State &state)
{
    BigAppraisal &a = appraisal();
    for (auto _ : state) {
        a.messages.clear();
        store::reopen(a.session, a.places, true);
        a.session.closeAll();
    }
}
BENCHMARK(BM_SingleUserOpeningWithIntegrityCheck)->Unit(benchmark::kMillisecond);

void BM_MultiUserOpening(benchmark::State &state)
{
    BigAppraisal &a = appraisal();
    for (auto _ : state) {
        store::usemulti(a.session, a.places);
        a.session.closeAll();
    }
}
BENCHMARK(BM_MultiUserOpening)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
