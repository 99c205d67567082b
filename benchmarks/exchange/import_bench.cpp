// The object import and the spreadsheet export at a large appraisal's size:
// a 5,000-line file of 45 columns read, previewed and imported into the
// sample appraisal (the quick backup before the preview included), and the
// 5,000 objects written to a workbook. Each is timed over a scratch data
// folder laid down from the installation; the targets are 3 seconds each.

#include "common/messages.h"
#include "exchange/objectexport.h"
#include "exchange/objectimport.h"
#include "platform/dbf/table.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 5000;

// Answers every question "No" (the value calculation), shows nothing.
class No : public common::Messages {
public:
    common::Answer show(const common::Message &m) override
    {
        return common::isQuestion(m) ? common::Answer::No : common::Answer::Ok;
    }
};

// A line of typical content: numbers, a category, descriptive texts of a few
// hundred characters, amounts with thousands separators, picture paths.
QByteArray line(int i)
{
    QStringList f;
    f << QString("IMP-%1").arg(i) << "Silver" << "Flatware";
    for (int c = 4; c <= 20; ++c)
        f << QString("Field %1 of object %2: ").arg(c).arg(i) + QString(120, 'x');
    f << "3/7/2024";
    for (int c = 22; c <= 26; ++c)
        f << QString("$%1.50").arg(1000 + i);
    f << "2" << "12.50" << "oz";
    for (int c = 30; c <= 33; ++c)
        f << "flex";
    f << "A. Appraiser";
    for (int c = 35; c <= 40; ++c)
        f << QString("/pictures/object%1-%2.jpg").arg(i).arg(c);
    for (int c = 41; c <= 45; ++c)
        f << "500.25";
    return f.join('\t').toUtf8() + "\r\n";
}

struct Scratch {
    QTemporaryDir dir;
    No no;
    store::Places places;
    store::Session session;
    Scratch()
    {
        common::setMessages(&no);
        QDir().mkpath(dir.path() + "/Documents");
        places.documents = dir.path() + "/Documents";
        places.networkConfig = dir.path() + "/none/network.dbf";
        places.installation = TAVRELL_INSTALL_DIR;
        store::choosedatafolder(session, places);
        store::atest(session, places);
        session.global = "sample";
        store::use(session, places);
    }
    ~Scratch()
    {
        session.closeAll();
        common::setMessages(nullptr);
    }
    QString file()
    {
        const QString path = dir.path() + "/objects.txt";
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        for (int i = 1; i <= kLines; ++i)
            f.write(line(i));
        return path;
    }
};

void BM_ImportObjects(benchmark::State &state)
{
    Scratch s;
    const QString file = s.file();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        exchange::ImportObjects import(s.session, s.places);
        import.file = file;
        import.delimiter = exchange::Delimiter::Tab;
        const bool previewed = import.preview();
        const double previewSeconds = t.elapsed() / 1000.0;
        const auto imported = import.import(false);
        state.counters["import_s"] = t.elapsed() / 1000.0;
        state.counters["preview_s"] = previewSeconds;
        if (!previewed || !imported || imported->objects != kLines)
            state.SkipWithError("the import did not take every line");
    }
}

void BM_ExportObjects(benchmark::State &state)
{
    Scratch s;
    {
        exchange::ImportObjects import(s.session, s.places);
        import.file = s.file();
        import.delimiter = exchange::Delimiter::Tab;
        import.preview();
        import.import(false);
    }
    const QString workbook = s.dir.path() + "/objects.xlsx";
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const exchange::Exported done = exchange::exportObjects(s.session, workbook);
        state.counters["export_s"] = t.elapsed() / 1000.0;
        state.counters["objects"] = done.objects;
        state.counters["workbook_MB"] = QFileInfo(workbook).size() / 1e6;
    }
}

BENCHMARK(BM_ImportObjects)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ExportObjects)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
