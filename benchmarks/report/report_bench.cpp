// A detail report the size of a large appraisal: 1,000 objects, each with a
// camera photograph of its own (photos.h: 1 to 4 MB), scaled into a 2 by 1.5
// inch frame, laid out twice as a report run does: the counting pass, then
// the PDF.
//
// Set TAVRELL_BENCH_KEEP=/some/dir to keep the last PDF there (report.pdf).
// Set TAVRELL_BENCH_PPI=150 to print the pictures at that many pixels an inch
// instead of the default 300.
//
// Counters: counting_s and output_s are the two passes (medians of the
// iterations), floor_s the decode floor: the same pictures at the same sizes
// decoded again, all at once on every worker thread, right after each output
// pass; output_floor is output_s over floor_s, and a line says whether it
// meets its target. painter_cpu_s is the CPU of the calling thread, which
// lays out, takes the decoded pictures and joins the page ranges the workers
// painted: an output pass takes at least that long. pages is the page count, pdf_mb the file's size,
// peak_rss_mb the process's peak resident memory during the runs (the test
// data included), run_peak_mb what the runs added to it.

#include "platform/dbf/cursor.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "store/session.h"

#include "floor.h"
#include "photos.h"
#include "runmemory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>


#include <algorithm>
#include <cstdio>
#include <ctime>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using namespace platform::report;
using platform::dbf::FieldDef;
using platform::dbf::Value;

constexpr int kRows = 1000;
// The output pass against the decode floor.
constexpr double kOutputTarget = 1.3;

// CPU seconds of the calling thread: the output pass's layout, hand-over and join.
double threadCpu()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

using reportbench::decodeFloor;
using reportbench::median;
using reportbench::picturePpi;

struct Fixture {
    QTemporaryDir dir;
    store::Session session;
    Callbacks callbacks;
    QString layout;
    qint64 pictureBytes = 0;

    Fixture()
    {
        QDir root(dir.path());
        root.mkpath("reports");
        const std::vector<QString> pictures = reportbench::photos(kRows);
        pictureBytes = reportbench::totalBytes(pictures);
        auto table = platform::dbf::Table::create(root.filePath("object.dbf"),
                                                  {FieldDef::integer("id"), FieldDef::character("title", 60),
                                                   FieldDef::memo("descriptio"), FieldDef::currency("value"),
                                                   FieldDef::character("image1", 200)});
        for (int i = 1; i <= kRows; ++i) {
            const QString &picture = pictures[size_t(i - 1)];
            table->append({{"id", i},
                           {"title", QStringLiteral("Object %1, a sterling silver tea service").arg(i)},
                           {"descriptio", QStringLiteral("A five-piece service comprising teapot, coffee pot, creamer, "
                                                         "sugar bowl and waste bowl, each with gadrooned rims and "
                                                         "engraved cartouches. Item %1.")
                                              .arg(i)},
                           {"value", platform::dbf::Decimal::currency(int64_t(i) * 1234567)},
                           {"image1", picture}});
        }
        session.adopt(table, "object");
        session.setVar("_grandtotal", 0);
        layout = root.filePath("reports/detail.tvl");
        QFile f(layout);
        f.open(QIODevice::WriteOnly);
        f.write(R"j({
  "format": "tavrell-layout", "version": 1, "cursor": "object",
  "page": {"size": "letter", "margins": {"left": 54, "top": 45, "right": 54, "bottom": 45}},
  "bands": {
    "pageHeader": {"height": 30, "items": [
      {"type": "text", "x": 0, "y": 0, "width": 504, "height": 18, "expr": "'Appraisal Detail'",
       "font": {"face": "Times New Roman", "size": 14, "bold": true}},
      {"type": "line", "x": 0, "y": 24, "width": 504, "height": 0, "pen": 1}]},
    "detail": {"height": 124, "items": [
      {"type": "picture", "x": 0, "y": 4, "width": 144, "height": 108, "path": "image1", "scaling": "fit"},
      {"type": "text", "x": 156, "y": 4, "width": 348, "height": 14, "expr": "TRIM(title)",
       "font": {"face": "Arial", "size": 11, "bold": true}},
      {"type": "text", "x": 156, "y": 22, "width": 348, "height": 14, "expr": "descriptio", "stretch": true,
       "font": {"face": "Arial", "size": 10}},
      {"type": "text", "x": 304, "y": 96, "width": 200, "height": 14,
       "expr": "'Fair Market Value ' + TRANSFORM(value, '$999,999,999.99')", "align": "right",
       "font": {"face": "Arial", "size": 10}},
      {"type": "line", "x": 0, "y": 120, "width": 504, "height": 0, "pen": 0.25}]},
    "pageFooter": {"height": 20, "items": [
      {"type": "text", "x": 0, "y": 4, "width": 504, "height": 12,
       "expr": "'Page ' + ALLTRIM(STR(PAGENO())) + ' of ' + ALLTRIM(STR(_grandtotal))", "align": "center",
       "font": {"face": "Arial", "size": 8}}]}
  }})j");
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void BM_CountingThenPdf(benchmark::State &state)
{
    Fixture &f = fixture();
    const QString pdf = QDir(f.dir.path()).filePath("report.pdf");
    std::vector<double> counting, output, painter, floor;
    int pages = 0, decodes = 0;
    benchmemory::resetPeak();
    const double before = benchmemory::residentMb(); // the test data, built
    for (auto _ : state) {
        // As chain_bench does: each pass writes a new file. Replacing the file
        // written a moment before would time the system dropping its cached pages.
        QFile::remove(pdf);
        ListenerOptions options;
        options.pictures = std::make_shared<PictureCache>(); // one cache for both passes of the run
        options.pictureDpi = picturePpi(options.pictureDpi);
        options.pictures->recordRequests(true);
        QElapsedTimer t;
        t.start();
        Listener first(Listener::Mode::Counting, f.session, f.callbacks, options);
        first.queue(f.layout, "nopageeject noreset");
        first.run();
        first.endJob();
        counting.push_back(t.nsecsElapsed() / 1e9);
        f.session.setVar("_grandtotal", first.pageTotal());

        t.restart();
        const double cpu = threadCpu();
        options.pdfPath = pdf;
        options.pagesExpected = first.pageTotal(); // as a report run passes on what its counting pass found
        Listener second(Listener::Mode::Pdf, f.session, f.callbacks, options);
        second.queue(f.layout);
        second.run();
        output.push_back(t.nsecsElapsed() / 1e9);
        painter.push_back(threadCpu() - cpu);
        pages = second.pageTotal();
        decodes = options.pictures->decodes();
        floor.push_back(decodeFloor(options.pictures->recorded()));
    }
    const double ratio = median(output) / median(floor);
    state.counters["counting_s"] = median(counting);
    state.counters["output_s"] = median(output);
    state.counters["painter_cpu_s"] = median(painter);
    state.counters["floor_s"] = median(floor);
    state.counters["output_floor"] = ratio;
    std::printf("report_bench: output pass %.2f s, decode floor %.2f s: %.2f times the floor, target %.1f: %s\n",
                median(output), median(floor), ratio, kOutputTarget, ratio <= kOutputTarget ? "met" : "missed");
    state.counters["pages"] = pages;
    state.counters["decodes"] = decodes;
    state.counters["pdf_mb"] = double(QFileInfo(pdf).size()) / (1024.0 * 1024.0);
    state.counters["pictures_mb"] = double(f.pictureBytes) / (1024.0 * 1024.0);
    state.counters["peak_rss_mb"] = benchmemory::peakMb(); // during the runs, the data they read included
    state.counters["run_peak_mb"] = benchmemory::peakMb() - before; // what the runs added to it
    if (const char *keep = std::getenv("TAVRELL_BENCH_KEEP"); keep && *keep) {
        const QString target = QDir(QString::fromLocal8Bit(keep)).filePath("report.pdf");
        QFile::remove(target);
        QFile::copy(pdf, target);
    }
}
BENCHMARK(BM_CountingThenPdf)->MeasureProcessCPUTime()->Unit(benchmark::kSecond)->Iterations(5);

// The counting pass alone: what a report run pays before its output starts.
void BM_CountingPass(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        Listener l(Listener::Mode::Counting, f.session, f.callbacks);
        l.queue(f.layout);
        l.run();
        benchmark::DoNotOptimize(l.pageTotal());
    }
}
BENCHMARK(BM_CountingPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
