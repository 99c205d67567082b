// The whole appraisal report of a large appraisal: 1,000 objects in format A
// with three camera JPEGs each (about 500 KB, as in report_bench), every
// section switched on, both passes, the output into a PDF, as the Create
// Report tab's "Display/Print Appraisal Report" runs it.
//
// The pictures are 50 distinct JPEG files, each reached under 60 names (hard
// links), so every slot has a file of its own to decode. They are made once
// per run in a temporary folder.
//
// Set TAVRELL_BENCH_KEEP=/some/dir to keep the last PDF there (chain.pdf).
// Set TAVRELL_BENCH_PPI=150 to print the pictures at that many pixels an inch
// instead of the default 300.
//
// Counters: report_s, the whole run (median of the iterations); floor_s, the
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
#include "runmemory.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRandomGenerator>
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
constexpr int kDistinctPictures = 50;
constexpr qint64 kPictureBytes = 500 * 1024;
// The whole report against the decode floor.
constexpr double kReportTarget = 1.5;

using reportbench::decodeFloor;
using reportbench::median;
using reportbench::picturePpi;

// A photograph-like picture that JPEG cannot squeeze much, near 500 KB.
void writePicture(const QString &path, int seed)
{
    QImage img(1800, 1350, QImage::Format_RGB32);
    QRandomGenerator rng(quint32(seed + 1));
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int n = int(rng.bounded(48));
            line[x] = qRgb((x * 255 / img.width() + n + seed * 7) & 255, (y * 255 / img.height() + n) & 255,
                           ((x + y) / 14 + n + seed * 13) & 255);
        }
    }
    for (int quality = 90; quality >= 30; quality -= 5) {
        img.save(path, "JPG", quality);
        if (QFileInfo(path).size() <= kPictureBytes * 11 / 10)
            break;
    }
}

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
        QDir(home.path()).mkpath("pictures");
        for (int i = 0; i < kDistinctPictures; ++i)
            writePicture(home.path() + QStringLiteral("/pictures/source%1.jpg").arg(i), i);
        auto picture = [&](int object, int slot) {
            const QString source = home.path() + QStringLiteral("/pictures/source%1.jpg").arg((object * 3 + slot) % kDistinctPictures);
            const QString own = home.path() + QStringLiteral("/pictures/o%1-%2.jpg").arg(object).arg(slot);
            if (::link(source.toLocal8Bit().constData(), own.toLocal8Bit().constData()) != 0)
                QFile::copy(source, own);
            return own;
        };
        auto object = Table::open(folder + "object.dbf", OpenMode::Exclusive);
        auto comparable = Table::open(folder + "comparable.dbf", OpenMode::Exclusive);
        for (int i = 1; i <= kObjects; ++i) {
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
        floor.push_back(decodeFloor(out.options.pictures->recorded()));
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
