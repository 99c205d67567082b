// Throughput of the table engine on tables the size a busy office keeps:
// scans (exclusive, shared, read-only, in another code page), seeks by tag,
// appends, pack and tag builds over 100,000 rows of a 40-column table with
// memos; tag builds and seeks over 1,000,000 rows of a narrow one; the peak
// memory of packing a table with a 1 GB memo file; and the same scans by
// other readers of the format, side by side.
//
// Peers: shapelib's C reader (Debian libshp-dev; linked when the build finds
// it), and dbfread, the python dbf package and GDAL's OGR (python3-dbfread,
// python3-dbf, python3-gdal) through peer_scan.py. A peer that is missing is
// skipped with a message saying which package brings it.
//
// Each benchmark runs three times, the runs of all of them shuffled, unless
// the command line gives --benchmark_repetitions or
// --benchmark_enable_random_interleaving; the slowest (the 1 GB pack, the
// python peers, the network scan, which alternates its two scans itself) run
// once. The verdicts at the end are medians over the runs.
//
// The tables are generated once per run in a temporary folder. Set
// TAVRELL_BENCH_KEEP=/some/dir to have a copy of the generated table
// (bench40.dbf and bench40.fpt) left there.

#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"

#include "verdict.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#ifdef TV_HAVE_SHAPELIB
#include <shapefil.h>
#endif

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>


#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace platform::dbf;

constexpr uint32_t kRows = 100000;
constexpr int kSeekKeys = 10000;
constexpr double kDeletedShare = 0.10;

using Row = std::vector<std::pair<std::string, Value>>;

// Widths of the free-text columns besides name, category and subcat: the
// spread of an appraisal's address, legal and comment lines.
constexpr std::array<int, 22> kTextWidths = {10, 12, 15, 18, 20, 25, 30, 30, 35, 40, 45,
                                             50, 55, 60, 65, 70, 75, 80, 85, 90, 95, 100};

std::string textColumn(size_t i)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "c%02zu", i + 1);
    return buf;
}

std::vector<FieldDef> benchFields()
{
    std::vector<FieldDef> f;
    f.push_back(FieldDef::autoInc("id"));
    f.push_back(FieldDef::character("name", 40));
    f.push_back(FieldDef::character("category", 20));
    f.push_back(FieldDef::character("subcat", 20));
    for (size_t i = 0; i < kTextWidths.size(); ++i)
        f.push_back(FieldDef::character(textColumn(i), kTextWidths[i]));
    f.push_back(FieldDef::numeric("amount", 12, 2));
    f.push_back(FieldDef::numeric("qty", 10, 0));
    f.push_back(FieldDef::numeric("rate", 8, 3));
    f.push_back(FieldDef::numeric("area", 14, 2));
    f.push_back(FieldDef::currency("price"));
    f.push_back(FieldDef::currency("cost"));
    f.push_back(FieldDef::date("listed"));
    f.push_back(FieldDef::date("sold"));
    f.push_back(FieldDef::logical("active"));
    f.push_back(FieldDef::logical("vacant"));
    f.push_back(FieldDef::integer("rooms"));
    f.push_back(FieldDef::memo("notes"));
    f.push_back(FieldDef::memo("legal"));
    f.push_back(FieldDef::memo("remarks"));
    return f;
}

const char *const kWords[] = {
    "oak",     "maple",   "street",  "avenue", "north",  "county", "parcel",  "lot",    "block",  "survey",
    "brick",   "frame",   "garage",  "porch",  "deck",   "kitchen", "bath",   "roof",   "siding", "window",
    "river",   "lake",    "hill",    "ridge",  "valley", "court",  "lane",    "drive",  "place",  "square",
    "comp",    "sale",    "listing", "market", "value",  "adjust", "site",    "view",   "zoning", "flood",
    "Hartley", "Morgan",  "Quinn",   "Ellis",  "Baxter", "Dunn",   "Fowler",  "Grant",  "Hayes",  "Irwin"};
constexpr size_t kWordCount = sizeof kWords / sizeof kWords[0];

QString words(std::mt19937 &rng, int maxLen)
{
    std::uniform_int_distribution<size_t> pick(0, kWordCount - 1);
    std::uniform_int_distribution<int> fill(maxLen * 6 / 10, maxLen);
    const int target = fill(rng);
    QString s;
    while (true) {
        QString w = QString::fromLatin1(kWords[pick(rng)]);
        if (s.size() + (s.isEmpty() ? 0 : 1) + w.size() > target)
            break;
        if (!s.isEmpty())
            s += ' ';
        s += w;
    }
    if (s.isEmpty())
        s = QString::fromLatin1(kWords[pick(rng)]).left(maxLen);
    return s;
}

// Row values, the name last and left empty for every row to fill with its
// own. A pool of rows cycled through keeps the generator's cost out of the
// append timings.
std::vector<Row> rowPool(size_t n)
{
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int64_t> money(0, 99999999999LL);
    std::uniform_int_distribution<int> small(0, 9999999);
    std::uniform_int_distribution<int> days(0, 9000);
    std::uniform_int_distribution<int> coin(0, 1);
    std::uniform_int_distribution<int> category(0, 11);
    std::uniform_int_distribution<int> subcat(0, 29);
    std::uniform_int_distribution<int> rooms(1, 40);
    const int64_t base = Date(2000, 1, 1).julianDay();
    std::vector<Row> pool;
    pool.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        Row r;
        r.emplace_back("category", QString("CAT%1").arg(category(rng), 2, 10, QChar('0')));
        r.emplace_back("subcat", QString("Sub %1").arg(subcat(rng)));
        for (size_t c = 0; c < kTextWidths.size(); ++c)
            r.emplace_back(textColumn(c), words(rng, kTextWidths[c]));
        r.emplace_back("amount", Decimal(money(rng) % 10000000000LL, 2));
        r.emplace_back("qty", Decimal(small(rng), 0));
        r.emplace_back("rate", Decimal(small(rng), 3));
        r.emplace_back("area", Decimal(money(rng), 2));
        r.emplace_back("price", Decimal::currency(money(rng)));
        r.emplace_back("cost", Decimal::currency(money(rng)));
        r.emplace_back("listed", Date(base + days(rng)));
        r.emplace_back("sold", Date(base + days(rng)));
        r.emplace_back("active", bool(coin(rng)));
        r.emplace_back("vacant", bool(coin(rng)));
        r.emplace_back("rooms", rooms(rng));
        r.emplace_back("notes", words(rng, 200));
        r.emplace_back("legal", words(rng, 200));
        r.emplace_back("remarks", words(rng, 200));
        r.emplace_back("name", QString());
        pool.push_back(std::move(r));
    }
    return pool;
}

// Distinct mixed-case names, so an UPPER(name) seek lands on one row.
std::vector<QString> rowNames(uint32_t n)
{
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> pick(40, kWordCount - 1);
    std::vector<QString> names;
    names.reserve(n);
    for (uint32_t i = 0; i < n; ++i) {
        QString a = QString::fromLatin1(kWords[pick(rng)]);
        QString b = QString::fromLatin1(kWords[pick(rng)]);
        names.push_back(QString("%1 %2 %3").arg(a, b).arg(i, 5, 36, QChar('0')));
    }
    // Shuffled, so the name order is not the row order.
    std::shuffle(names.begin(), names.end(), rng);
    return names;
}

struct Corpus {
    QTemporaryDir dir;
    QString masterPath;     // kRows live rows, no tags stored
    QString packSourcePath; // the same rows, a tenth of them deleted
    QString copyPath;       // the same rows again, for the shared and read-only scans
    QString cp850Path;      // the same rows with the code page mark of cp850
    std::vector<Row> pool;
    std::vector<QString> names;
    std::shared_ptr<Table> master;
    qint64 dbfBytes = 0;

    Corpus()
    {
        if (!dir.isValid())
            throw std::runtime_error("cannot make a temporary folder");
        pool = rowPool(1024);
        names = rowNames(kRows);
        masterPath = dir.path() + "/bench40.dbf";
        {
            auto t = Table::create(masterPath, benchFields());
            fill(*t, kRows);
            t->close();
        }
        dbfBytes = QFileInfo(masterPath).size();

        packSourcePath = dir.path() + "/packsrc.dbf";
        copyTable(masterPath, packSourcePath);
        {
            auto t = Table::open(packSourcePath, OpenMode::Exclusive);
            std::mt19937 rng(99);
            std::vector<uint32_t> rows(kRows);
            for (uint32_t i = 0; i < kRows; ++i)
                rows[i] = i + 1;
            std::shuffle(rows.begin(), rows.end(), rng);
            for (uint32_t i = 0; i < uint32_t(kRows * kDeletedShare); ++i)
                t->deleteRow(rows[i]);
            t->close();
        }

        copyPath = dir.path() + "/copy.dbf";
        copyTable(masterPath, copyPath);
        // A table another tool wrote in cp850: the rows are ASCII, so only the
        // mark changes, and with it the conversion each text goes through.
        cp850Path = dir.path() + "/cp850.dbf";
        copyTable(masterPath, cp850Path);
        {
            QFile f(cp850Path);
            if (!f.open(QIODevice::ReadWrite) || !f.seek(29) || f.write("\x02", 1) != 1)
                throw std::runtime_error("cannot mark the cp850 copy");
        }

        if (const char *keep = std::getenv("TAVRELL_BENCH_KEEP"); keep && *keep) {
            const QString to = QString::fromLocal8Bit(keep);
            QDir().mkpath(to);
            copyTable(masterPath, to + "/bench40.dbf");
            std::fprintf(stderr, "dbf_bench: kept the generated table as %s/bench40.dbf\n", keep);
        }
        master = Table::open(masterPath, OpenMode::Exclusive);
    }
    ~Corpus()
    {
        if (master)
            master->close();
    }

    // The name goes into the last place of a pool row where it lies, so the
    // timings hold the engine's appends and not copies of the rows.
    void fill(Table &t, uint32_t n)
    {
        for (uint32_t i = 0; i < n; ++i) {
            Row &row = pool[i % pool.size()];
            row.back().second = names[i];
            t.append(row);
        }
    }

    static QString memoOf(const QString &dbf) { return dbf.left(dbf.size() - 4) + ".fpt"; }

    static void copyTable(const QString &from, const QString &to)
    {
        for (auto [a, b] : {std::pair{from, to}, std::pair{memoOf(from), memoOf(to)}}) {
            QFile::remove(b);
            if (!QFile::copy(a, b))
                throw std::runtime_error("cannot copy " + a.toStdString());
        }
    }
};

Corpus &corpus()
{
    static Corpus c;
    return c;
}

// ---------------------------------------------------------------------------
// Scans in row order

void scanSetup(benchmark::State &state)
{
    corpus().master->setTags({});
}

std::vector<int> allColumns(const Table &t)
{
    std::vector<int> cols(size_t(t.structure().count()));
    for (int i = 0; i < t.structure().count(); ++i)
        cols[size_t(i)] = i;
    return cols;
}

std::vector<int> nonMemoColumns(const Table &t)
{
    std::vector<int> cols;
    for (int i = 0; i < t.structure().count(); ++i)
        if (!isMemoType(t.structure().field(i).type))
            cols.push_back(i);
    return cols;
}

// Reads `cols` of every row in row order, each as a value or as text.
enum class Read { Values, Texts, NewTexts };
void scan(benchmark::State &state, const std::shared_ptr<Table> &t, const std::vector<int> &cols, Read read)
{
    Cursor cur(t);
    std::vector<QString> texts(cols.size());
    uint32_t rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (cur.goTop(); !cur.eof(); cur.skip(1)) {
            for (size_t k = 0; k < cols.size(); ++k) {
                if (read == Read::Values) {
                    Value v = cur.value(cols[k]);
                    benchmark::DoNotOptimize(v);
                } else if (read == Read::Texts) {
                    cur.text(cols[k], texts[k]);
                    benchmark::DoNotOptimize(texts[k]);
                } else {
                    QString s = cur.text(cols[k]);
                    benchmark::DoNotOptimize(s);
                }
            }
            ++rows;
        }
    }
    if (rows != kRows)
        state.SkipWithError("the scan did not see every row");
    state.SetBytesProcessed(int64_t(state.iterations()) * corpus().dbfBytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}

void BM_ScanAllFields(benchmark::State &state)
{
    scanSetup(state);
    scan(state, corpus().master, allColumns(*corpus().master), Read::Values);
}
BENCHMARK(BM_ScanAllFields)->Unit(benchmark::kMillisecond);

// Every column but the memos: tells the memo file's share of a full scan.
void BM_ScanAllButMemos(benchmark::State &state)
{
    scanSetup(state);
    scan(state, corpus().master, nonMemoColumns(*corpus().master), Read::Values);
}
BENCHMARK(BM_ScanAllButMemos)->Unit(benchmark::kMillisecond);

// Every column but the memos, each as text: what a grid or an export shows.
// One string a column is kept and filled again, as shapelib keeps one buffer.
void BM_ScanAllButMemosAsText(benchmark::State &state)
{
    scanSetup(state);
    scan(state, corpus().master, nonMemoColumns(*corpus().master), Read::Texts);
}
BENCHMARK(BM_ScanAllButMemosAsText)->Unit(benchmark::kMillisecond);

// The same with a new string for every value.
void BM_ScanAllButMemosAsNewText(benchmark::State &state)
{
    scanSetup(state);
    scan(state, corpus().master, nonMemoColumns(*corpus().master), Read::NewTexts);
}
BENCHMARK(BM_ScanAllButMemosAsNewText)->Unit(benchmark::kMillisecond);

// The scan of BM_ScanAllButMemos over a copy of the table opened shared or
// read-only, as every appraisal is in multi-user mode, or marked cp850.
void scanOther(benchmark::State &state, const QString &path, OpenMode mode)
{
    auto t = Table::open(path, mode);
    scan(state, t, nonMemoColumns(*t), Read::Values);
}

void BM_ScanAllButMemosShared(benchmark::State &state) { scanOther(state, corpus().copyPath, OpenMode::Shared); }
BENCHMARK(BM_ScanAllButMemosShared)->Unit(benchmark::kMillisecond);

void BM_ScanAllButMemosReadOnly(benchmark::State &state) { scanOther(state, corpus().copyPath, OpenMode::ReadOnly); }
BENCHMARK(BM_ScanAllButMemosReadOnly)->Unit(benchmark::kMillisecond);

void BM_ScanAllButMemosCp850(benchmark::State &state) { scanOther(state, corpus().cp850Path, OpenMode::Exclusive); }
BENCHMARK(BM_ScanAllButMemosCp850)->Unit(benchmark::kMillisecond);

void BM_ScanFewFields(benchmark::State &state)
{
    scanSetup(state);
    Table &t = *corpus().master;
    scan(state, corpus().master,
         {t.fieldIndex("name"), t.fieldIndex("amount"), t.fieldIndex("listed"), t.fieldIndex("active")}, Read::Values);
}
BENCHMARK(BM_ScanFewFields)->Unit(benchmark::kMillisecond);

// Navigation alone, no values: what goTop/skip cost on their own.
void BM_ScanNoFields(benchmark::State &state)
{
    scanSetup(state);
    Corpus &c = corpus();
    Cursor cur(c.master);
    for (auto _ : state) {
        uint32_t rows = 0;
        for (cur.goTop(); !cur.eof(); cur.skip(1))
            ++rows;
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * c.dbfBytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_ScanNoFields)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// A scan of 10,000 rows on a network folder: every read of the table's file
// waits 0.2 ms, as a round trip to a file server would. The same scan opened
// exclusively and opened shared, one after the other in every round (so
// drift weighs on both alike): shared readers without a lock look at the
// header once per refresh interval, not at every row.

void BM_NetworkScan10kSharedAgainstExclusive(benchmark::State &state)
{
    constexpr uint32_t kNetRows = 10000;
    const auto latency = std::chrono::microseconds(200);
    Corpus &c = corpus();
    const QString path = c.dir.path() + "/network.dbf";
    {
        QFile::remove(path);
        QFile::remove(Corpus::memoOf(path));
        auto t = Table::create(path, benchFields());
        c.fill(*t, kNetRows);
    }
    long headerReads = 0;
    Table::setReadHook([&](const QString &file, uint64_t offset, size_t length) {
        if (file != path)
            return;
        if (offset == 0 && length == 20)
            ++headerReads;
        std::this_thread::sleep_for(latency);
    });
    auto timedScan = [&](OpenMode mode) {
        auto t = Table::open(path, mode);
        const std::vector<int> cols = nonMemoColumns(*t);
        Cursor cur(t);
        uint32_t rows = 0;
        const auto start = std::chrono::steady_clock::now();
        for (cur.goTop(); !cur.eof(); cur.skip(1)) {
            for (int col : cols) {
                Value v = cur.value(col);
                benchmark::DoNotOptimize(v);
            }
            ++rows;
        }
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (rows != kNetRows)
            state.SkipWithError("the scan did not see every row");
        return s;
    };
    std::vector<double> ratios, shared, exclusive;
    std::vector<long> reads;
    bool sharedFirst = false;
    for (auto _ : state) {
        double ex, sh;
        headerReads = 0;
        if (sharedFirst) {
            sh = timedScan(OpenMode::Shared);
            reads.push_back(headerReads);
            ex = timedScan(OpenMode::Exclusive);
        } else {
            ex = timedScan(OpenMode::Exclusive);
            headerReads = 0;
            sh = timedScan(OpenMode::Shared);
            reads.push_back(headerReads);
        }
        sharedFirst = !sharedFirst;
        state.SetIterationTime(sh);
        shared.push_back(sh);
        exclusive.push_back(ex);
        ratios.push_back(sh / ex);
    }
    Table::setReadHook({});
    auto median = [](auto v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0 : v[v.size() / 2];
    };
    state.counters["exclusive_ms"] = median(exclusive) * 1e3;
    state.counters["shared_ms"] = median(shared) * 1e3;
    state.counters["header_reads"] = double(median(reads));
    state.counters["ratio"] = median(ratios);
    benchverdict::atMost("network folder, 10,000 rows, 0.2 ms a read: header reads of the shared scan",
                         double(median(reads)), 100);
    benchverdict::atMost("network folder, 10,000 rows, 0.2 ms a read: shared scan / exclusive scan (median of "
                             + std::to_string(ratios.size()) + " rounds)",
                         median(ratios), 1.2);
}
BENCHMARK(BM_NetworkScan10kSharedAgainstExclusive)->UseManualTime()->Iterations(15)->Repetitions(1)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Seeks by tag, one seek per iteration over 10,000 random keys

void seekTags()
{
    Table &t = *corpus().master;
    const auto defs = t.tagDefs();
    if (defs.size() != 2 || defs[0].name != "uname" || defs[1].name != "id")
        t.setTags({{"uname", "UPPER(name)"}, {"id", "id"}});
}

// Seeks `keys` one an iteration, over and over, in the order of `tag`.
void seekAll(benchmark::State &state, const std::shared_ptr<Table> &t, const std::string &tag,
             const std::vector<Value> &keys)
{
    Cursor cur(t);
    cur.setOrder(tag);
    size_t i = 0, missed = 0;
    for (auto _ : state) {
        if (!cur.seek(keys[i]))
            ++missed;
        if (++i == keys.size())
            i = 0;
    }
    if (missed)
        state.SkipWithError("a seek did not find its key");
}

// kSeekKeys of the names, picked at random, in capitals.
std::vector<Value> upperNames(const std::vector<QString> &names)
{
    std::mt19937 rng(5);
    std::uniform_int_distribution<size_t> pick(0, names.size() - 1);
    std::vector<Value> keys;
    keys.reserve(kSeekKeys);
    for (int i = 0; i < kSeekKeys; ++i)
        keys.emplace_back(names[pick(rng)].toUpper());
    return keys;
}

void BM_SeekUpperName(benchmark::State &state)
{
    seekTags();
    seekAll(state, corpus().master, "uname", upperNames(corpus().names));
}
BENCHMARK(BM_SeekUpperName)->Unit(benchmark::kMicrosecond);

void BM_SeekId(benchmark::State &state)
{
    seekTags();
    std::mt19937 rng(6);
    std::uniform_int_distribution<int64_t> pick(1, kRows);
    std::vector<Value> keys;
    keys.reserve(kSeekKeys);
    for (int i = 0; i < kSeekKeys; ++i)
        keys.emplace_back(pick(rng));
    seekAll(state, corpus().master, "id", keys);
}
BENCHMARK(BM_SeekId)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------
// Appends: 100,000 rows into a new table, opened exclusively

void BM_Append100k(benchmark::State &state)
{
    Corpus &c = corpus();
    const QString path = c.dir.path() + "/append.dbf";
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        QFile::remove(Corpus::memoOf(path));
        auto t = Table::create(path, benchFields());
        state.ResumeTiming();
        c.fill(*t, kRows);
        state.PauseTiming();
        t->close();
        t.reset();
        state.ResumeTiming();
    }
    QFile::remove(path);
    QFile::remove(Corpus::memoOf(path));
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
    state.counters["per_row"] = benchmark::Counter(double(state.iterations()) * kRows,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Append100k)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The floor under an append: its four steps alone, of the sizes the appends
// above write, with nothing encoded: the memo blocks and the row with its
// end mark written, the memo file's next free block and the header's count
// stored through views of the files' first pages, as the engine does where
// it has the files to itself on a local disk. The crash order needs all
// four, so an append cannot go below this.
void BM_AppendWritesAlone(benchmark::State &state)
{
    Corpus &c = corpus();
    const QString dbf = c.dir.path() + "/writes.dbf", fpt = c.dir.path() + "/writes.fpt";
    const size_t rowLength = size_t(Table::create(dbf, benchFields())->structure().recordLength());
    std::vector<size_t> memoBytes; // a pool row's memo blocks, 64 bytes each
    for (const Row &r : c.pool) {
        size_t bytes = 0;
        for (const char *memo : {"notes", "legal", "remarks"})
            for (const auto &[name, v] : r)
                if (name == memo)
                    bytes += (8 + size_t(v.toString().toUtf8().size()) + 63) / 64 * 64;
        memoBytes.push_back(bytes);
    }
    const std::string row(rowLength + 1, 'x'), memo(64 * 1024, 'm'), head(32, 'h');
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(dbf);
        QFile::remove(fpt);
        const int d = ::open(QFile::encodeName(dbf).constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        const int m = ::open(QFile::encodeName(fpt).constData(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        const off_t headerLength = 2000, memoHeader = 512;
        void *dv = MAP_FAILED, *mv = MAP_FAILED;
        if (d >= 0 && m >= 0 && ::ftruncate(d, headerLength) == 0 && ::ftruncate(m, memoHeader) == 0) {
            dv = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, d, 0);
            mv = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, m, 0);
        }
        if (dv == MAP_FAILED || mv == MAP_FAILED) {
            state.SkipWithError("cannot make the files");
            break;
        }
        char *dh = static_cast<char *>(dv), *mh = static_cast<char *>(mv);
        off_t rowAt = headerLength, memoAt = memoHeader;
        bool ok = true;
        state.ResumeTiming();
        for (uint32_t i = 0; i < kRows && ok; ++i) {
            const size_t mb = memoBytes[i % memoBytes.size()];
            ok = ::pwrite(m, memo.data(), mb, memoAt) == ssize_t(mb);
            memoAt += off_t(mb);
            std::memcpy(mh, &memoAt, 4);
            ok = ok && ::pwrite(d, row.data(), row.size(), rowAt) == ssize_t(row.size());
            rowAt += off_t(rowLength);
            std::memcpy(dh + 8, head.data(), 12);
            std::memcpy(dh + 1, head.data(), 3);
            std::memcpy(dh + 4, &i, 4);
            benchmark::ClobberMemory();
        }
        state.PauseTiming();
        ::munmap(dv, 4096);
        ::munmap(mv, 4096);
        ::close(d);
        ::close(m);
        if (!ok)
            state.SkipWithError("a write failed");
        state.ResumeTiming();
    }
    QFile::remove(dbf);
    QFile::remove(fpt);
    state.counters["per_row"] = benchmark::Counter(double(state.iterations()) * kRows,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendWritesAlone)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The same appends to a table opened shared: the header lock, the reread of
// the counters and the memo lock at every row.
void BM_Append100kShared(benchmark::State &state)
{
    Corpus &c = corpus();
    const QString path = c.dir.path() + "/appendshared.dbf";
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        QFile::remove(Corpus::memoOf(path));
        Table::create(path, benchFields())->close();
        auto t = Table::open(path, OpenMode::Shared);
        state.ResumeTiming();
        c.fill(*t, kRows);
        state.PauseTiming();
        t->close();
        t.reset();
        state.ResumeTiming();
    }
    QFile::remove(path);
    QFile::remove(Corpus::memoOf(path));
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_Append100kShared)->Unit(benchmark::kMillisecond)->Iterations(2);

// ---------------------------------------------------------------------------
// Pack: a fresh copy of the table with a tenth of its rows deleted each time

void BM_Pack100k(benchmark::State &state)
{
    Corpus &c = corpus();
    const QString path = c.dir.path() + "/pack.dbf";
    for (auto _ : state) {
        state.PauseTiming();
        Corpus::copyTable(c.packSourcePath, path);
        auto t = Table::open(path, OpenMode::Exclusive);
        state.ResumeTiming();
        t->pack();
        state.PauseTiming();
        if (t->recordCount() != kRows - uint32_t(kRows * kDeletedShare))
            state.SkipWithError("pack left the wrong number of rows");
        t->close();
        t.reset();
        state.ResumeTiming();
    }
    QFile::remove(path);
    QFile::remove(Corpus::memoOf(path));
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}
BENCHMARK(BM_Pack100k)->Unit(benchmark::kMillisecond)->Iterations(3);

// ---------------------------------------------------------------------------
// Tag builds over the 100,000 rows

void tagBuild(benchmark::State &state, const TagDef &def)
{
    Table &t = *corpus().master;
    for (auto _ : state) {
        state.PauseTiming();
        t.setTags({});
        state.ResumeTiming();
        t.setTags({def});
    }
    if (!t.tag(def.name) || t.tag(def.name)->size() != kRows)
        state.SkipWithError("the tag does not hold every row");
    t.setTags({});
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}

void BM_TagUpperName(benchmark::State &state) { tagBuild(state, {"uname", "UPPER(name)"}); }
BENCHMARK(BM_TagUpperName)->Unit(benchmark::kMillisecond);

void BM_TagCategorySubcat(benchmark::State &state) { tagBuild(state, {"catsub", "category + subcat"}); }
BENCHMARK(BM_TagCategorySubcat)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Tag builds and seeks over a narrow table of 100,000 and of 1,000,000 rows:
// the cost per row must not grow with the table.

struct KeyTable {
    std::shared_ptr<Table> table;
    std::vector<QString> names;
};

KeyTable &keyTable(uint32_t rows)
{
    static std::map<uint32_t, KeyTable> tables;
    KeyTable &k = tables[rows];
    if (!k.table) {
        Corpus &c = corpus();
        const QString path = c.dir.path() + QString("/keys%1.dbf").arg(rows);
        k.names = rowNames(rows);
        auto t = Table::create(path, {FieldDef::autoInc("id"), FieldDef::character("name", 40),
                                      FieldDef::character("category", 20)});
        std::mt19937 rng(11);
        std::uniform_int_distribution<int> category(0, 11);
        for (uint32_t i = 0; i < rows; ++i)
            t->append({{"name", k.names[i]}, {"category", QString("CAT%1").arg(category(rng))}});
        k.table = t;
    }
    return k;
}

void BM_TagBuildUpperName(benchmark::State &state)
{
    const uint32_t rows = uint32_t(state.range(0));
    Table &t = *keyTable(rows).table;
    for (auto _ : state) {
        state.PauseTiming();
        t.setTags({});
        state.ResumeTiming();
        t.setTags({{"uname", "UPPER(name)"}});
    }
    if (!t.tag("uname") || t.tag("uname")->size() != rows)
        state.SkipWithError("the tag does not hold every row");
    state.SetItemsProcessed(int64_t(state.iterations()) * rows);
    state.counters["per_row"] = benchmark::Counter(double(state.iterations()) * rows,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TagBuildUpperName)->Arg(100000)->Arg(1000000)->MinTime(3)->Unit(benchmark::kMillisecond);

void BM_SeekUpperNameNarrow(benchmark::State &state)
{
    KeyTable &k = keyTable(uint32_t(state.range(0)));
    if (k.table->tagDefs().size() != 1 || k.table->tagDefs()[0].name != "uname")
        k.table->setTags({{"uname", "UPPER(name)"}});
    seekAll(state, k.table, "uname", upperNames(k.names));
}
BENCHMARK(BM_SeekUpperNameNarrow)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------------------
// Pack of a table with a 1 GB memo file: the peak memory of a process that
// does nothing else (this program started again with --pack-peak).

constexpr uint32_t kBigMemoRows = 16384;
constexpr int kBigMemoBytes = 64 * 1024;

int packPeak(const char *path)
{
    auto t = Table::open(QString::fromLocal8Bit(path), OpenMode::Exclusive);
    const auto start = std::chrono::steady_clock::now();
    t->pack();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The peak of this program's own memory (VmHWM): getrusage() would count
    // the memory of the program that started it too, which it shared until exec.
    long peakKb = 0;
    QFile status("/proc/self/status");
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                peakKb = line.mid(6).trimmed().split(' ').value(0).toLong();
    std::printf("%ld %.6f %u\n", peakKb, seconds, t->recordCount());
    return 0;
}

void BM_PackWithA1GBMemoFile(benchmark::State &state)
{
    Corpus &c = corpus();
    const QString path = c.dir.path() + "/bigmemo.dbf";
    const QString fresh = c.dir.path() + "/bigmemo-fresh.dbf";
    {
        auto t = Table::create(fresh, {FieldDef::autoInc("id"), FieldDef::character("name", 20), FieldDef::memo("notes")});
        std::string text(size_t(kBigMemoBytes), 'x');
        for (uint32_t i = 0; i < kBigMemoRows; ++i) {
            std::snprintf(text.data(), 16, "memo %010u", i);
            t->append({{"name", QString("row %1").arg(i)}, {"notes", QString::fromLatin1(text.data(), int(text.size()))}});
        }
        // Memo space no row uses any more, and no deleted row: telling that
        // packing pays means reading the memo file.
        for (uint32_t r = 1; r <= kBigMemoRows; r += 10)
            t->setValue(r, "notes", QString("short now"));
    }
    const qint64 memoBytes = QFileInfo(Corpus::memoOf(fresh)).size();
    long peakKb = 0;
    for (auto _ : state) {
        Corpus::copyTable(fresh, path);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--pack-peak", path});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            state.SkipWithError("the packing process failed");
            break;
        }
        const QStringList out = QString::fromLatin1(child.readAllStandardOutput()).split(' ');
        peakKb = out.value(0).toLong();
        state.SetIterationTime(out.value(1).toDouble());
        if (out.value(2).trimmed().toUInt() != kBigMemoRows)
            state.SkipWithError("pack left the wrong number of rows");
    }
    QFile::remove(path);
    QFile::remove(Corpus::memoOf(path));
    QFile::remove(fresh);
    QFile::remove(Corpus::memoOf(fresh));
    state.counters["memo_MB"] = double(memoBytes) / (1024 * 1024);
    state.counters["peak_MB"] = double(peakKb) / 1024;
}
BENCHMARK(BM_PackWithA1GBMemoFile)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------
// Peers: the same scans by other readers of the same file.

#ifdef TV_HAVE_SHAPELIB
struct Shapelib {
    DBFHandle h = nullptr;
    explicit Shapelib(const QString &path) : h(DBFOpen(QFile::encodeName(path).constData(), "rb")) {}
    ~Shapelib()
    {
        if (h)
            DBFClose(h);
    }
};

std::vector<int> shapelibNonMemoColumns(DBFHandle h)
{
    std::vector<int> cols;
    for (int i = 0; i < DBFGetFieldCount(h); ++i)
        if (DBFGetNativeFieldType(h, i) != 'M')
            cols.push_back(i);
    return cols;
}

// Every column but the memos as text: shapelib hands out the stored bytes.
void BM_Peer_Shapelib_ScanAllButMemosAsText(benchmark::State &state)
{
    Shapelib dbf(corpus().copyPath);
    if (!dbf.h) {
        state.SkipWithError("shapelib cannot open the table");
        return;
    }
    const std::vector<int> cols = shapelibNonMemoColumns(dbf.h);
    const int rows = DBFGetRecordCount(dbf.h);
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r) {
            if (DBFIsRecordDeleted(dbf.h, r))
                continue;
            for (int i : cols) {
                const char *s = DBFReadStringAttribute(dbf.h, r, i);
                benchmark::DoNotOptimize(s);
            }
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * rows);
}
BENCHMARK(BM_Peer_Shapelib_ScanAllButMemosAsText)->Unit(benchmark::kMillisecond);

// The same with each column read as the type shapelib gives it.
void BM_Peer_Shapelib_ScanAllButMemos(benchmark::State &state)
{
    Shapelib dbf(corpus().copyPath);
    if (!dbf.h) {
        state.SkipWithError("shapelib cannot open the table");
        return;
    }
    const std::vector<int> cols = shapelibNonMemoColumns(dbf.h);
    std::vector<DBFFieldType> types;
    for (int i : cols)
        types.push_back(DBFGetFieldInfo(dbf.h, i, nullptr, nullptr, nullptr));
    const int rows = DBFGetRecordCount(dbf.h);
    for (auto _ : state) {
        for (int r = 0; r < rows; ++r) {
            if (DBFIsRecordDeleted(dbf.h, r))
                continue;
            for (size_t k = 0; k < cols.size(); ++k) {
                switch (types[k]) {
                case FTInteger: benchmark::DoNotOptimize(DBFReadIntegerAttribute(dbf.h, r, cols[k])); break;
                case FTDouble: benchmark::DoNotOptimize(DBFReadDoubleAttribute(dbf.h, r, cols[k])); break;
                case FTLogical: benchmark::DoNotOptimize(DBFReadLogicalAttribute(dbf.h, r, cols[k])); break;
                default: benchmark::DoNotOptimize(DBFReadStringAttribute(dbf.h, r, cols[k])); break;
                }
            }
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * rows);
}
BENCHMARK(BM_Peer_Shapelib_ScanAllButMemos)->Unit(benchmark::kMillisecond);
#else
void BM_Peer_Shapelib(benchmark::State &state)
{
    for (auto _ : state)
        state.SkipWithError("shapelib was not found when this was built (Debian: libshp-dev); its scans are skipped");
}
BENCHMARK(BM_Peer_Shapelib);
#endif

// A python reader's scan of every column but the memos, timed by itself.
void pythonPeer(benchmark::State &state, const char *reader)
{
    const QString script = QStringLiteral(TV_BENCH_SOURCE_DIR "/peer_scan.py");
    for (auto _ : state) {
        QProcess p;
        p.start(QStringLiteral(TV_BENCH_PYTHON), {script, QString::fromLatin1(reader), corpus().copyPath});
        if (!p.waitForFinished(600000)) {
            state.SkipWithError("the python reader did not finish");
            return;
        }
        const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
        if (p.exitCode() != 0 || out.isEmpty()) {
            state.SkipWithError(("the python reader failed: " + QString::fromUtf8(p.readAllStandardError()).right(300))
                                    .toStdString()
                                    .c_str());
            return;
        }
        if (out.startsWith("missing")) {
            state.SkipWithError((out + "; skipped").toStdString().c_str());
            return;
        }
        if (out.section(' ', 1).toUInt() != kRows) {
            state.SkipWithError("the python reader did not see every row");
            return;
        }
        state.SetIterationTime(out.section(' ', 0, 0).toDouble());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRows);
}

void BM_Peer_Dbfread_ScanAllButMemos(benchmark::State &state) { pythonPeer(state, "dbfread"); }
BENCHMARK(BM_Peer_Dbfread_ScanAllButMemos)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

void BM_Peer_PythonDbf_ScanAllButMemos(benchmark::State &state) { pythonPeer(state, "dbf"); }
BENCHMARK(BM_Peer_PythonDbf_ScanAllButMemos)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

void BM_Peer_Gdal_ScanAllButMemos(benchmark::State &state) { pythonPeer(state, "gdal"); }
BENCHMARK(BM_Peer_Gdal_ScanAllButMemos)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "--pack-peak")
        return packPeak(argv[2]);
    QCoreApplication app(argc, argv); // QProcess for the peers and the packing process
    if (!benchverdict::initializeInterleaved(argc, argv, 3))
        return 1;
    benchverdict::Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchverdict::ratioAtMost(collector, "scan of every column but the memos as text, ours / shapelib's",
                              "BM_ScanAllButMemosAsText", "BM_Peer_Shapelib_ScanAllButMemosAsText", 1.0);
    benchverdict::ratioAtMost(collector, "scan of every column but the memos as values, ours / shapelib's",
                              "BM_ScanAllButMemos", "BM_Peer_Shapelib_ScanAllButMemos", 1.0);
    // What the appraiser waits for is the wall clock, and what an append
    // cannot go below is its four writes, on the same disk under the same load.
    const double append = collector.seconds("BM_Append100k"), floor = collector.seconds("BM_AppendWritesAlone");
    if (append > 0 && floor > 0)
        benchverdict::againstAtMost("append with three memos, exclusive, wall time a row", append / kRows * 1e6,
                                    "its four writes alone", floor / kRows * 1e6, "us",
                                    "median of " + std::to_string(collector.runs("BM_Append100k")) + " and "
                                        + std::to_string(collector.runs("BM_AppendWritesAlone")) + " runs",
                                    1.6);
    benchmark::Shutdown();
    return 0;
}
