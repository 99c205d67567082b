// The fast entry grid over an appraisal of 5,000 objects, every descriptive
// memo filled: creating it and drawing its first screen, scrolling it one
// screen at a time from the first row to the last (each screen drawn), and
// reading one screen of cells without drawing them.
// Runs on the offscreen platform unless another one is set.

#include "common/messages.h"
#include "common/recordingmessages.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"
#include "store/rows.h"
#include "workspace/objects/forms/fastentrygrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;
using workspace::objects::FastEntry;
using workspace::objects::forms::FastEntryGrid;

constexpr int kObjects = 5000;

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
        const QString text =
            QString("Mahogany and satinwood, the top with a crossbanded edge above a frieze drawer. ").repeated(3);
        for (int i = 1; i <= kObjects; ++i) {
            // Each object's texts its own, as in a real appraisal.
            const QString own = QStringLiteral("Object %1: ").arg(i) + text;
            std::vector<std::pair<std::string, Value>> row = {{"serialno", i}, {"id", i}, {"app_id", "big"},
                                                              {"category", i % 3 ? "Furniture" : "Silver"}};
            for (const auto &f : fields)
                if (f.type == platform::dbf::Type::Memo && f.name.rfind("image", 0) != 0)
                    row.emplace_back(f.name, Value(own));
            object->append(row);
        }
        object->close();
        session.global = "big";
        store::use(session, places);
    }
};

BigAppraisal &appraisal()
{
    static BigAppraisal a;
    return a;
}

std::unique_ptr<FastEntryGrid> openGrid(BigAppraisal &a)
{
    auto grid = std::make_unique<FastEntryGrid>(store::rows(a.session), FastEntry::Kind::Tab);
    grid->resize(1400, 800);
    grid->show();
    return grid;
}

void BM_FastEntryTabToFirstPaint(benchmark::State &state)
{
    BigAppraisal &a = appraisal();
    for (auto _ : state) {
        auto grid = openGrid(a);
        QImage shown = grid->grab().toImage();
        benchmark::DoNotOptimize(shown);
        state.PauseTiming();
        grid.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FastEntryTabToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_FastEntryScrollOneScreen(benchmark::State &state)
{
    BigAppraisal &a = appraisal();
    auto grid = openGrid(a);
    (void)grid->grab();
    QScrollBar *bar = grid->grid()->verticalScrollBar();
    int64_t screens = 0;
    for (auto _ : state) {
        // First to last, then from the top again.
        const int next = bar->value() >= bar->maximum() ? 0 : std::min(bar->maximum(), bar->value() + bar->pageStep());
        bar->setValue(next);
        QImage shown = grid->grid()->viewport()->grab().toImage();
        benchmark::DoNotOptimize(shown);
        ++screens;
    }
    state.counters["rows"] = double(grid->grid()->model()->rowCount());
    state.counters["screens"] = double(screens);
}
BENCHMARK(BM_FastEntryScrollOneScreen)->Unit(benchmark::kMicrosecond);

// The model's side alone: the cells of one screen read from the table, as
// the grid asks for them when it draws.
void BM_FastEntryReadOneScreen(benchmark::State &state)
{
    BigAppraisal &a = appraisal();
    auto grid = openGrid(a);
    QAbstractItemModel *model = grid->grid()->model();
    const int screen = grid->grid()->viewport()->height() / std::max(1, grid->grid()->verticalHeader()->defaultSectionSize());
    int top = 0;
    for (auto _ : state) {
        for (int r = top; r < top + screen && r < model->rowCount(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                benchmark::DoNotOptimize(model->index(r, c).data(Qt::DisplayRole));
        top = top + screen >= model->rowCount() ? 0 : top + screen;
    }
    state.counters["rows_per_screen"] = screen;
}
BENCHMARK(BM_FastEntryReadOneScreen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
