// The whole appraisal report of a large appraisal: 1,000 objects in format A
// with three camera photographs each (photos.h: 3,000 distinct JPEG files of
// 1 to 4 MB), every section switched on, both passes, the output into a PDF,
// as the Create Report tab's "Display/Print Appraisal Report" runs it.
//
// BM_AppraisalReportToPdf times the run inside this process, the appraisal
// open. BM_PrintreportProcess times what an appraiser waits for from a
// start: `printreport --report full` as a process of its own, which starts,
// opens the appraisal and prints; with the page cache warm (the pictures read
// a moment before) and cold (`sync` and /proc/sys/vm/drop_caches before each
// run, which needs root; skipped otherwise), each against a decode floor
// taken in the same state of the cache.
//
// Set TAVRELL_BENCH_KEEP=/some/dir to keep the last PDF there (chain.pdf).
// Set TAVRELL_BENCH_PPI=150 to print the pictures at that many pixels an inch
// instead of the default 300.
//
// Counters of the run inside this process: report_s, the whole run (median of the iterations); floor_s, the
// decode floor: the pictures the run printed, at the sizes it printed them,
// decoded again all at once on every worker thread right after each run;
// report_floor, report_s over floor_s, with a line saying whether it meets
// its target; pages, pdf_mb; peak_rss_mb, the process's peak resident memory
// during the runs (the test data included), and run_peak_mb, what the runs
// added to it.

#include "common/messages.h"
#include "common/recordingmessages.h"
#include "platform/dbf/table.h"
#include "reports/run.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"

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
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;

constexpr int kObjects = 1000;

// TAVRELL_REPORT_OBJECTS runs it over fewer objects (a try of the benchmark
// itself need not make 7.5 GB of pictures).
int objectCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("TAVRELL_REPORT_OBJECTS", &ok);
    return ok && n > 0 && n <= kObjects ? n : kObjects;
}
// The whole report against the decode floor, in this process and as a process of its own.
constexpr double kReportTarget = 1.5;

using reportbench::decodeFloor;
using reportbench::median;
using reportbench::picturePpi;

void fill(const QString &file, const std::vector<std::pair<std::string, Value>> &values)
{
    auto t = Table::open(file, OpenMode::Exclusive);
    for (uint32_t r = 1; r <= t->recordCount(); ++r)
        for (const auto &[field, value] : values)
            t->setValue(r, field, value);
    t->close();
}

struct BigAppraisal {
    QTemporaryDir home;
    store::Places places;
    store::Session session;
    common::RecordingMessages messages;
    QString pdf;
    // The pictures the last run printed, at the sizes it printed them: what
    // the decode floor decodes.
    std::vector<platform::report::PictureCache::Request> printed;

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
        const int objects = objectCount();
        const std::vector<QString> photos = reportbench::photos(objects * 3);
        auto picture = [&](int object, int slot) { return photos[size_t((object - 1) * 3 + slot)]; };
        auto object = Table::open(folder + "object.dbf", OpenMode::Exclusive);
        auto comparable = Table::open(folder + "comparable.dbf", OpenMode::Exclusive);
        for (int i = 1; i <= objects; ++i) {
            object->append({{"serialno", i},
                            {"id", i},
                            {"app_id", "big"},
                            {"category", i % 3 ? "Furniture" : "Silver"},
                            {"subcat", i % 2 ? "Chairs" : "Tables"},
                            {"quantity", 1},
                            {"type", QStringLiteral("Object %1, a mahogany side chair").arg(i)},
                            {"descriptio", QStringLiteral("Mahogany and satinwood, the top with a crossbanded edge "
                                                          "above a frieze drawer, on square tapering legs. Item %1.")
                                               .arg(i)},
                            {"value", platform::dbf::Decimal::currency(int64_t(i) * 1234567)},
                            {"image1", picture(i, 0)},
                            {"image2", picture(i, 1)},
                            {"image3", picture(i, 2)}});
            if (i % 10 == 0)
                comparable->append({{"serialno", i}, {"id", i}, {"print", true}, {"order", 1},
                                    {"name", QStringLiteral("A comparable chair at auction")}, {"desc", QStringLiteral("Sold with its pair.")}});
        }
        object->close();
        comparable->close();
        std::vector<std::pair<std::string, Value>> on = {{"report_f", "Use Report Format A"}, {"p_newpage", false}};
        for (const char *s : {"use_title", "use_toc", "use_uspap", "use_certs", "use_cov_pg", "use_valsum", "use_summ",
                              "print_sub", "use_sub", "print_com", "p_set", "p_images", "p_addimg", "p_gloss",
                              "p_maker", "p_addendum", "p_index"})
            on.emplace_back(s, true);
        fill(folder + "preferences.dbf", on);
        const QString letter = QStringLiteral("This report of <totalpages> pages sets out the values found. ").repeated(20);
        std::vector<std::pair<std::string, Value>> texts;
        for (const char *t : {"uspap", "cert", "scope", "cover1", "resources", "addendum1", "privacy", "limit"})
            texts.emplace_back(t, Value(letter));
        fill(folder + "customer.dbf", texts);
        session.global = "big";
        store::use(session, places);
        pdf = home.path() + "/chain.pdf";
    }
};

BigAppraisal &appraisal()
{
    static BigAppraisal a;
    return a;
}

int pdfPages(const QString &pdf)
{
    QProcess p;
    p.start("pdfinfo", {pdf});
    p.waitForFinished(60000);
    return QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(p.readAllStandardOutput())).captured(1).toInt();
}

void BM_AppraisalReportToPdf(benchmark::State &state)
{
    BigAppraisal &a = appraisal();
    std::vector<double> report, floor;
    int decodes = 0;
    benchmemory::resetPeak();
    const double before = benchmemory::residentMb(); // the test data, built
    for (auto _ : state) {
        QFile::remove(a.pdf);
        reports::ReportOutput out;
        out.mode = platform::report::Listener::Mode::Pdf;
        out.options.pdfPath = a.pdf;
        out.options.pictures = std::make_shared<platform::report::PictureCache>();
        out.options.pictureDpi = picturePpi(out.options.pictureDpi);
        out.options.pictures->recordRequests(true);
        QElapsedTimer t;
        t.start();
        reports::entryTotals(a.session, reports::Variant::Images);
        reports::startPageValues(a.session);
        reports::runAppraisalReport(a.session, reports::Variant::Images, out);
        reports::endEntry(a.session, reports::Variant::Images);
        report.push_back(t.nsecsElapsed() / 1e9);
        decodes = out.options.pictures->decodes();
        a.printed = out.options.pictures->recorded();
        floor.push_back(decodeFloor(a.printed));
    }
    const double ratio = median(report) / median(floor);
    state.counters["report_s"] = median(report);
    state.counters["floor_s"] = median(floor);
    state.counters["report_floor"] = ratio;
    state.counters["decodes"] = decodes;
    std::printf("chain_bench: whole report %.2f s, decode floor %.2f s (%d pictures): %.2f times the floor, target %.1f: %s\n",
                median(report), median(floor), decodes, ratio, kReportTarget, ratio <= kReportTarget ? "met" : "missed");
    state.counters["pages"] = pdfPages(a.pdf);
    state.counters["pdf_mb"] = double(QFileInfo(a.pdf).size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_mb"] = benchmemory::peakMb(); // during the runs, the data they read included
    state.counters["run_peak_mb"] = benchmemory::peakMb() - before; // what the runs added to it
    if (const char *keep = std::getenv("TAVRELL_BENCH_KEEP"); keep && *keep) {
        const QString target = QDir(QString::fromLocal8Bit(keep)).filePath("chain.pdf");
        QFile::remove(target);
        QFile::copy(a.pdf, target);
    }
}
BENCHMARK(BM_AppraisalReportToPdf)->MeasureProcessCPUTime()->Unit(benchmark::kSecond)->Iterations(3);

// Writes out what is waiting and empties the page cache; false where this
// user may not.
bool dropPageCache()
{
    ::sync();
    QFile drop(QStringLiteral("/proc/sys/vm/drop_caches"));
    return drop.open(QIODevice::WriteOnly) && drop.write("3\n") == 2;
}

// `printreport --report full` over the appraisal as a process of its own,
// with the page cache warm (0) or cold (1).
void BM_PrintreportProcess(benchmark::State &state)
{
    BigAppraisal &a = appraisal();
    const bool cold = state.range(0) == 1;
    if (a.printed.empty()) {
        state.SkipWithError("run BM_AppraisalReportToPdf first: its pictures are the decode floor's");
        return;
    }
    if (cold && !dropPageCache()) {
        state.SkipWithError("the page cache cannot be dropped here (it takes root)");
        return;
    }
    // The process opens the tables as another user of the appraisal does.
    const QString folder = a.session.datafolder();
    a.session.closeAll();
    std::vector<double> process, floor;
    for (auto _ : state) {
        QFile::remove(a.pdf);
        if (cold)
            dropPageCache();
        QProcess p; // its progress lines on standard error are read only when it fails
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral(TAVRELL_PRINTREPORT),
                {"--data", folder, "--appraisal", "big", "--report", "full", "--pdf", a.pdf});
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            std::fputs(p.readAllStandardError().constData(), stderr);
            state.SkipWithError("printreport failed");
            break;
        }
        process.push_back(t.nsecsElapsed() / 1e9);
        if (cold)
            dropPageCache();
        floor.push_back(decodeFloor(a.printed));
    }
    store::use(a.session, a.places);
    if (process.empty())
        return;
    const double ratio = median(process) / median(floor);
    state.counters["process_s"] = median(process);
    state.counters["floor_s"] = median(floor);
    state.counters["process_floor"] = ratio;
    std::printf("chain_bench: printreport --report full as a process, %s page cache: %.2f s, decode floor %.2f s "
                "(%zu pictures, read %s): %.2f times the floor, target %.1f: %s\n",
                cold ? "cold" : "warm", median(process), median(floor), a.printed.size(), cold ? "cold" : "warm", ratio,
                kReportTarget, ratio <= kReportTarget ? "met" : "missed");
    std::fflush(stdout);
}
BENCHMARK(BM_PrintreportProcess)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kSecond)->Iterations(3);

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
