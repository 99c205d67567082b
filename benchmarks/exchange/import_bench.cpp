// The object import and the spreadsheet export at a large appraisal's size:
// a 5,000-line file of 45 columns read, previewed and imported into the
// sample appraisal (the quick backup before the preview included), and the
// 5,000 objects written to a workbook. Each is timed over a scratch data
// folder laid down from the installation; the targets are 3 seconds each.
//
// The import at the largest file it takes: comma-separated files of 16 and
// 64 MB with quoted fields (commas, doubled quotation marks, line breaks),
// each imported by this program started again with --import-peak, so the
// peak memory it reports is the import's own. Targets: under 200 MB for the
// 64 MB file, and time linear in the size. Before the reader streamed, the
// import took 18 KB a line. A file of more lines than the import takes is
// refused, and how fast and in how little memory is reported too.
//
// Peer: python's csv module reading the same 64 MB file (peer_csv.py),
// beside this program's reader alone over it; ratio and target on one line.
//
// The whole import the appraiser waits for, over the same 64 MB file: the
// quick backup, the file read and checked into the preview table, the rows
// appended to the objects, and the value calculation answered Yes, in a
// fresh process; held against the reader alone measured in the same run
// (target: at most twice as long), with the time of each phase.

#include "common/messages.h"
#include "exchange/objectexport.h"
#include "exchange/objectimport.h"
#include "platform/dbf/table.h"
#include "store/firstrun.h"
#include "store/location.h"
#include "store/opening.h"

#include "../verdict.h"

#include <QCoreApplication>
#include <QProcess>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>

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

// A line as a spreadsheet saves it: fields with a comma, a quotation mark
// or a line break quoted, amounts as they are shown.
QByteArray quotedLine(int i)
{
    auto quoted = [](QString text) { return "\"" + text.replace("\"", "\"\"") + "\""; };
    QStringList f;
    f << QString("CSV-%1").arg(i) << "Furniture" << "Chests";
    for (int c = 4; c <= 20; ++c)
        f << quoted(QString("Field %1 of object %2, oak, with \"brass\" pulls\nand a second line: ").arg(c).arg(i)
                    + QString(90, 'x'));
    f << "2024-03-07";
    for (int c = 22; c <= 26; ++c)
        f << quoted(QString("$%1,%2.50").arg(1 + i % 900).arg(100 + i % 900));
    f << "2" << "12.50" << "oz";
    for (int c = 30; c <= 33; ++c)
        f << "flex";
    f << quoted("Appraiser, A.");
    for (int c = 35; c <= 40; ++c)
        f << QString("/pictures/object%1-%2.jpg").arg(i).arg(c);
    for (int c = 41; c <= 45; ++c)
        f << "500.25";
    return f.join(',').toUtf8() + "\r\n";
}

// Writes lines until the next would pass `bytes`; returns the lines written.
int writeFile(const QString &path, qint64 bytes, const std::function<QByteArray(int)> &line)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    int lines = 0;
    for (;;) {
        const QByteArray next = line(lines + 1);
        if (f.pos() + next.size() > bytes)
            return lines;
        f.write(next);
        ++lines;
    }
}

// This program's own peak memory (VmHWM) in KB.
long peakKb()
{
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

// --import-peak FILE: the file previewed and imported into a scratch data
// folder; prints "peak-before-KB peak-after-KB seconds objects".
int importPeak(const char *path)
{
    Scratch s;
    const long before = peakKb();
    QElapsedTimer t;
    t.start();
    exchange::ImportObjects import(s.session, s.places);
    import.file = QString::fromLocal8Bit(path);
    import.delimiter = exchange::Delimiter::Comma;
    import.preview();
    const auto imported = import.import(false);
    std::printf("%ld %ld %.6f %d\n", before, peakKb(), t.elapsed() / 1000.0, imported ? imported->objects : -1);
    return 0;
}

struct Peak {
    double beforeMb = 0, afterMb = 0, seconds = 0;
    int objects = -1;
};

Peak runImportPeak(const QString &file)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {"--import-peak", file});
    Peak out;
    if (!p.waitForFinished(1800000) || p.exitCode() != 0)
        return out;
    const QStringList f = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(' ');
    if (f.size() == 4) {
        out.beforeMb = f[0].toDouble() / 1024.0;
        out.afterMb = f[1].toDouble() / 1024.0;
        out.seconds = f[2].toDouble();
        out.objects = f[3].toInt();
    }
    return out;
}

// Seconds of the 16 MB import, for the 64 MB one to be held against.
double &sixteenSeconds()
{
    static double s = 0;
    return s;
}

void BM_ImportLargeFile(benchmark::State &state)
{
    const qint64 megabytes = state.range(0);
    QTemporaryDir dir;
    const QString file = dir.path() + QString("/objects-%1.csv").arg(megabytes);
    const int lines = writeFile(file, megabytes << 20, quotedLine);
    for (auto _ : state) {
        const Peak peak = runImportPeak(file);
        if (peak.objects != lines) {
            state.SkipWithError("the import did not take every line");
            return;
        }
        state.SetIterationTime(peak.seconds);
        state.counters["lines"] = lines;
        state.counters["peak_MB"] = peak.afterMb;
        state.counters["KB_a_line"] = (peak.afterMb - peak.beforeMb) * 1024.0 / lines;
        state.counters["s_per_MB"] = peak.seconds / double(megabytes);
        if (megabytes == 16)
            sixteenSeconds() = peak.seconds;
        if (megabytes == 64)
            std::printf("import of a 64 MB file, %d lines: peak %.0f MB (target: under 200 MB), %.1f KB a line "
                        "(18 KB a line before the reader streamed); %.1f s%s\n",
                        lines, peak.afterMb, (peak.afterMb - peak.beforeMb) * 1024.0 / lines, peak.seconds,
                        sixteenSeconds() > 0 ? QString(", %1 times the 16 MB file's time (linear: 4)")
                                                   .arg(peak.seconds / sixteenSeconds(), 0, 'f', 1)
                                                   .toUtf8()
                                                   .constData()
                                             : "");
    }
}
BENCHMARK(BM_ImportLargeFile)->Arg(16)->Arg(64)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// 64 MB of one-field lines, far more lines than the import takes: refused
// by the first pass, before a row is written.
void BM_RefuseTooManyLines(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/short-lines.csv";
    const int lines = writeFile(file, qint64(64) << 20, [](int i) { return QByteArray::number(i % 10) + "\r\n"; });
    for (auto _ : state) {
        const Peak peak = runImportPeak(file);
        if (peak.objects != 0) {
            state.SkipWithError("the file was not refused");
            return;
        }
        state.SetIterationTime(peak.seconds);
        state.counters["lines"] = lines;
        state.counters["peak_MB"] = peak.afterMb;
    }
}
BENCHMARK(BM_RefuseTooManyLines)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// This program's reader alone over a comma-separated file, both passes, as
// the import runs it; false when it did not see `lines` records.
bool readerAlone(const QString &file, int lines)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const exchange::DelimitedReader::Survey survey = exchange::DelimitedReader::survey(in, ',', {});
    in.seek(0);
    exchange::DelimitedReader reader(in, ',', {}, survey.utf8);
    exchange::Line line;
    int records = 0;
    while (reader.next(line))
        ++records;
    return records == lines;
}

// This program's reader alone over the 64 MB file, and python's csv module
// over the same file.
void BM_Peer_PythonCsv(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/objects-64.csv";
    const int lines = writeFile(file, qint64(64) << 20, quotedLine);
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const bool whole = readerAlone(file, lines);
        const double ours = t.elapsed() / 1000.0;

        QProcess p;
        p.start(QStringLiteral(TV_BENCH_PYTHON), {QStringLiteral(TV_BENCH_SOURCE_DIR "/peer_csv.py"), file});
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError(("python's csv module failed: " + QString::fromUtf8(p.readAllStandardError()).right(300))
                                    .toStdString()
                                    .c_str());
            return;
        }
        const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        const double theirs = out.section(' ', 0, 0).toDouble();
        if (!whole || out.section(' ', 1).toInt() != lines) {
            state.SkipWithError("a reader did not see every record");
            return;
        }
        state.SetIterationTime(ours);
        state.counters["python_s"] = theirs;
        state.counters["ratio"] = ours / theirs;
        std::printf("reader over the 64 MB file (both passes) %.2f s, python csv %.2f s: ratio %.2f (target: at most "
                    "1.00)\n",
                    ours, theirs, ours / theirs);
    }
}
BENCHMARK(BM_Peer_PythonCsv)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);


double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + t.tv_nsec / 1e9;
}

// Answers Yes to every question, as an appraiser who wants the values
// calculated, and notes when each phase of the import began by the status
// text it shows on the way.
class PhaseClock : public common::Messages {
public:
    enum Phase { Backup, Read, Append, Calculation, Phases };
    QElapsedTimer wall;
    double at[Phases + 1] = {}, cpuAt[Phases + 1] = {};
    void mark(Phase p)
    {
        if (at[p] == 0) {
            at[p] = wall.nsecsElapsed() / 1e9;
            cpuAt[p] = cpuSeconds();
        }
    }
    common::Answer show(const common::Message &m) override
    {
        if (m.text.startsWith(" Records Appended"))
            mark(Read);
        else if (m.text.startsWith("Creating import log file"))
            mark(Append);
        else if (m.title == "Calculate Values")
            mark(Calculation);
        return common::isQuestion(m) ? common::Answer::Yes : common::Answer::Ok;
    }
};

// --whole-import FILE: the whole import of a comma-separated file into a
// scratch data folder, the value calculation switched on and answered Yes;
// prints "objects" and then the wall and processor seconds of the quick
// backup, the read, the append and the calculation.
int wholeImport(const char *path)
{
    Scratch s;
    PhaseClock clock;
    common::setMessages(&clock);
    s.session.area("preferences").replace("calc_val", true);
    clock.wall.start();
    clock.at[PhaseClock::Backup] = 0;
    clock.cpuAt[PhaseClock::Backup] = cpuSeconds();
    exchange::ImportObjects import(s.session, s.places);
    import.file = QString::fromLocal8Bit(path);
    import.delimiter = exchange::Delimiter::Comma;
    import.preview();
    const auto imported = import.import(false);
    clock.at[PhaseClock::Phases] = clock.wall.nsecsElapsed() / 1e9;
    clock.cpuAt[PhaseClock::Phases] = cpuSeconds();
    common::setMessages(&s.no);
    std::printf("%d", imported ? imported->objects : -1);
    for (int p = 0; p < PhaseClock::Phases; ++p) {
        // A phase that never began (no calculation asked) took no time.
        const int next = [&] {
            for (int q = p + 1; q < PhaseClock::Phases; ++q)
                if (clock.at[q] > 0)
                    return q;
            return int(PhaseClock::Phases);
        }();
        const bool began = p == 0 || clock.at[p] > 0;
        std::printf(" %.6f %.6f", began ? clock.at[next] - clock.at[p] : 0.0,
                    began ? clock.cpuAt[next] - clock.cpuAt[p] : 0.0);
    }
    std::printf("\n");
    return 0;
}

void BM_WholeImport(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = dir.path() + "/objects-64.csv";
    const int lines = writeFile(file, qint64(64) << 20, quotedLine);
    static const char *kPhases[] = {"backup", "read", "append", "calculation"};
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (!readerAlone(file, lines)) {
            state.SkipWithError("the reader did not see every record");
            return;
        }
        const double reader = t.elapsed() / 1000.0;

        QProcess p;
        p.start(QCoreApplication::applicationFilePath(), {"--whole-import", file});
        const QStringList f = p.waitForFinished(1800000) && p.exitCode() == 0
                                  ? QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(' ')
                                  : QStringList();
        if (f.size() != 1 + 2 * int(std::size(kPhases)) || f[0].toInt() != lines) {
            state.SkipWithError("the whole import did not take every line");
            return;
        }
        double whole = 0, cpu = 0;
        QStringList breakdown;
        for (size_t i = 0; i < std::size(kPhases); ++i) {
            const double wall = f[int(1 + 2 * i)].toDouble(), processor = f[int(2 + 2 * i)].toDouble();
            whole += wall;
            cpu += processor;
            state.counters[std::string(kPhases[i]) + "_s"] = wall;
            breakdown << QString("%1 %2 s (processor %3 s)").arg(kPhases[i]).arg(wall, 0, 'f', 2).arg(processor, 0, 'f', 2);
        }
        state.SetIterationTime(whole);
        state.counters["reader_s"] = reader;
        state.counters["ratio"] = whole / reader;
        benchverdict::atMost(QString("whole import of the 64 MB file %1 s (processor %2 s: %3) / reader alone %4 s")
                                 .arg(whole, 0, 'f', 2)
                                 .arg(cpu, 0, 'f', 2)
                                 .arg(breakdown.join(", "))
                                 .arg(reader, 0, 'f', 2)
                                 .toStdString(),
                             whole / reader, 2);
    }
}
BENCHMARK(BM_WholeImport)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(BM_ImportObjects)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_ExportObjects)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::strcmp(argv[1], "--import-peak") == 0)
        return importPeak(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--whole-import") == 0)
        return wholeImport(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
