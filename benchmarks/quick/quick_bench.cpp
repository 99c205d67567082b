// The quick appraisal window moving to the next quick appraisal, each with
// three 6000 x 4000 JPEG pictures of its own: the move, the pages brought in
// line and the three picture boxes drawn. Alternates between the first and
// the second of two quick appraisals, so every move reads three other files.
// Runs on the offscreen platform unless another one is set.

#include "binding/forms/picturebox.h"
#include "common/messages.h"
#include "common/recordingmessages.h"
#include "quick/forms/quickwindow.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"
#include "store/rows.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct QuickData {
    QTemporaryDir home;
    store::Places places;
    store::Session session;
    common::RecordingMessages messages;

    QuickData()
    {
        common::setMessages(&messages);
        places.documents = home.path() + "/Documents";
        places.pictures = home.path() + "/Pictures";
        places.networkConfig = home.path() + "/none/network.dbf";
        places.installation = QStringLiteral(TAVRELL_INSTALL_DIR);
        store::choosedatafolder(session, places);
        store::atest(session, places);
        store::use(session, places);
        // A photograph's detail, so the decoder has real work.
        QImage photo(6000, 4000, QImage::Format_RGB32);
        QPainter paint(&photo);
        for (int i = 0; i < 400; ++i)
            paint.fillRect((i * 397) % 6000, (i * 131) % 4000, 300 + i % 200, 200 + i % 150,
                           QColor::fromHsv((i * 37) % 360, 160, 200));
        paint.end();
        platform::dbf::Cursor &quick = session.area("quick");
        for (int row = 1; row <= 2; ++row) {
            std::vector<std::pair<std::string, platform::dbf::Value>> values = {{"cname", QStringLiteral("Client %1").arg(row)}};
            for (int slot = 1; slot <= 3; ++slot) {
                const QString file = home.path() + QStringLiteral("/photo%1-%2.jpg").arg(row).arg(slot);
                photo.save(file, "JPEG", 85);
                values.emplace_back("mpict" + std::to_string(slot), file);
            }
            quick.append(values);
        }
        quick.goTop();
    }
};

void BM_QuickNextWithThreeLargePictures(benchmark::State &state)
{
    static QuickData data;
    store::Rows &rows = store::rows(data.session);
    auto window = std::make_unique<quick::forms::QuickWindow>(rows);
    window->resize(1200, 760);
    window->show();
    window->findChild<QTabWidget *>(QStringLiteral("pageFrame"))->setCurrentIndex(2);
    QApplication::processEvents();
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            window->book().next();
        else
            window->book().first();
        forward = !forward;
        QImage shown = window->grab().toImage();
        benchmark::DoNotOptimize(shown);
    }
    // The boxes of the last move hold their pictures (the move was not empty).
    int shownPictures = 0;
    for (auto *box : window->findChildren<images::forms::PictureBox *>())
        if (box->objectName().startsWith(QLatin1String("Image")) && box->hasPicture())
            ++shownPictures;
    state.counters["pictures_shown"] = shownPictures;
    window.reset();
}
BENCHMARK(BM_QuickNextWithThreeLargePictures)->Unit(benchmark::kMillisecond);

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
