// dbf_soak: kills a process with SIGKILL at random moments while it appends
// to a table, then checks what the next program to open the table finds.
// A tool for the developer, run by hand (it runs for minutes); the crash
// tests in tests/platform/dbf stop an append at each of its writes, this
// stops it anywhere, page cache and all, as a killed program is stopped.
//
//   dbf_soak [--trials N] [--jobs J] [--kinds append,wide,shared,rows,memo]
//            [--seed S] [--max-delay-us U] [--work DIR] [--keep DIR]
//
// Kinds of trial (each a fresh table of 20 rows, then a child that loops):
//   append  exclusive single appends: a counter, text, a number, two memos
//   wide    the same with 130 more columns, so the counter lies past the
//           header's first page and goes down before the count
//   shared  single appends to the table opened shared
//   rows    appendRows calls of 1 to 12,000 rows (exclusive, no counter, no
//           tags: the batched path, about 1 MB of rows a batch)
//   memo    a memo of a random row rewritten longer (three in four), or an
//           append
//
// The child writes a line to its log before each operation ("B op first n",
// or "B op M row generation") and one after it ("E op"), with write(2), so
// the lines outlive the kill as the table's bytes do. What the checker
// allows follows from the log alone: the rows of every finished operation
// counted and whole; of the operation that was under way, none, some or all
// of its rows (whole batches only, for appendRows), and an edited memo old or
// new. Every counted row must hold its own values, memos included, and the
// table must then take three more appends that read back with all before
// them unchanged and, where there is a counter, no key given twice.
//
// A trial that fails keeps its folder (the table as the kill left it, the
// log, what failed, and the copy the appends after it were tried on) under
// --keep. The summary gives, per kind, the trials, where the kills fell (the
// last write of the engine the child got past, through the append hook) and
// the failures.

#include "platform/dbf/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace platform::dbf;

namespace {

enum class Kind { Append, Wide, Shared, Rows, Memo };

struct KindInfo {
    Kind kind;
    const char *name;
};
const KindInfo kKinds[] = {
    {Kind::Append, "append"}, {Kind::Wide, "wide"}, {Kind::Shared, "shared"}, {Kind::Rows, "rows"}, {Kind::Memo, "memo"},
};

const char *kindName(Kind k)
{
    for (const KindInfo &i : kKinds)
        if (i.kind == k)
            return i.name;
    return "?";
}

constexpr uint32_t kBaseRows = 20;
constexpr int kWideColumns = 130;

bool hasCounter(Kind k) { return k == Kind::Append || k == Kind::Wide || k == Kind::Shared; }

std::vector<FieldDef> fieldsOf(Kind k)
{
    std::vector<FieldDef> f;
    if (k == Kind::Wide)
        for (int i = 0; i < kWideColumns; ++i)
            f.push_back(FieldDef::character("f" + std::to_string(i), 1));
    if (hasCounter(k))
        f.push_back(FieldDef::autoInc("pk"));
    f.push_back(FieldDef::character("name", 20));
    if (k == Kind::Rows)
        f.push_back(FieldDef::character("wide", 250));
    f.push_back(FieldDef::integer("n"));
    f.push_back(FieldDef::memo("a"));
    f.push_back(FieldDef::memo("b"));
    return f;
}

// What row i holds; memo a also depends on how often it was rewritten.
QString nameOf(uint32_t i) { return QString("row %1").arg(i); }
QString wideOf(uint32_t i) { return QString("w%1").arg(i); }
QString memoA(uint32_t i, uint32_t generation)
{
    if (generation == 0)
        return i % 5 == 0 ? QString() : QString("memo a of %1 ").arg(i) + QString(int((i * 37) % 300), QChar('a'));
    return QString("grow %1 %2 ").arg(i).arg(generation) + QString(int(64 * std::min(generation, 40u) + i % 50), QChar('g'));
}
QString memoB(uint32_t i)
{
    return i % 4 == 0 ? QString() : QString("b%1").arg(i) + QString(int(i % 90), QChar('b'));
}

Table::RowValues rowOf(Kind k, uint32_t i)
{
    Table::RowValues v{{"name", nameOf(i)}, {"n", int64_t(i)}, {"a", memoA(i, 0)}, {"b", memoB(i)}};
    if (k == Kind::Rows)
        v.emplace_back("wide", wideOf(i));
    return v;
}

// Where the child is, for the summary: the operation and the last engine
// write it got past (0 none yet), in a page the parent shares.
struct Progress {
    volatile uint32_t op;
    volatile int32_t step;
};

void logLine(int fd, const std::string &line)
{
    const char *p = line.data();
    size_t n = line.size();
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            _exit(3);
        p += w;
        n -= size_t(w);
    }
}

// The child: opens the table and works on it until it is killed.
[[noreturn]] void childLoop(Kind kind, const QString &dbf, const std::string &log, uint64_t seed, Progress *progress)
{
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        _exit(3);
    std::mt19937_64 rng(seed);
    try {
        auto t = Table::open(dbf, kind == Kind::Shared ? OpenMode::Shared : OpenMode::Exclusive);
        Table::setAppendHook([progress](AppendStep s) { progress->step = int32_t(s) + 1; });
        std::map<uint32_t, uint32_t> generations;
        for (uint32_t op = 1; op < 2000000; ++op) {
            progress->op = op;
            progress->step = 0;
            const uint32_t count = t->recordCount();
            if (kind == Kind::Memo && rng() % 4 != 0) {
                const uint32_t r = 1 + uint32_t(rng() % count);
                const uint32_t g = ++generations[r];
                logLine(fd, "B " + std::to_string(op) + " M " + std::to_string(r) + " " + std::to_string(g) + "\n");
                t->setValue(r, "a", memoA(r, g));
            } else if (kind == Kind::Rows) {
                const uint32_t n = 1 + uint32_t(rng() % 2 ? rng() % 100 : rng() % 12000);
                std::vector<Table::RowValues> rows;
                rows.reserve(n);
                for (uint32_t i = 0; i < n; ++i)
                    rows.push_back(rowOf(kind, count + 1 + i));
                logLine(fd, "B " + std::to_string(op) + " " + std::to_string(count + 1) + " " + std::to_string(n) + "\n");
                t->appendRows(rows);
            } else {
                logLine(fd, "B " + std::to_string(op) + " " + std::to_string(count + 1) + " 1\n");
                t->append(rowOf(kind, count + 1));
            }
            logLine(fd, "E " + std::to_string(op) + "\n");
        }
    } catch (const std::exception &e) {
        logLine(fd, std::string("X ") + e.what() + "\n");
        _exit(2);
    }
    _exit(0);
}

struct Op {
    uint32_t op = 0;
    bool memo = false;
    uint32_t first = 0, n = 0;     // an append: the first row's number and how many
    uint32_t row = 0, generation = 0; // a memo edit
    bool ended = false;
};

struct Outcome {
    Kind kind = Kind::Append;
    bool inFlight = false;   // the kill fell inside an operation
    int step = 0;            // the last engine write passed in it
    bool memoOp = false;
    uint32_t inFlightRows = 0;
    uint32_t countedOfInFlight = 0; // rows of the operation under way the header counts
    std::string failure;     // empty: the table was as it should be
};

// The log, read back: the operations in order, the last one perhaps unfinished.
bool readLog(const std::string &path, std::vector<Op> &ops, std::string &problem)
{
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A line the kill cut short is no line.
    const size_t end = text.rfind('\n');
    text = end == std::string::npos ? std::string() : text.substr(0, end + 1);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream w(line);
        std::string tag;
        w >> tag;
        if (tag == "X") {
            problem = "the child failed: " + line.substr(2);
            return false;
        }
        if (tag == "E") {
            uint32_t op = 0;
            w >> op;
            if (ops.empty() || ops.back().op != op || ops.back().ended) {
                problem = "the log ends an operation it did not begin: " + line;
                return false;
            }
            ops.back().ended = true;
            continue;
        }
        if (tag != "B") {
            problem = "a line the log cannot hold: " + line;
            return false;
        }
        if (!ops.empty() && !ops.back().ended) {
            problem = "the log begins an operation before the last one ended: " + line;
            return false;
        }
        Op o;
        std::string second;
        w >> o.op >> second;
        if (second == "M") {
            o.memo = true;
            w >> o.row >> o.generation;
        } else {
            o.first = uint32_t(std::stoul(second));
            w >> o.n;
        }
        if (!w) {
            problem = "a line the log cannot hold: " + line;
            return false;
        }
        ops.push_back(o);
    }
    return true;
}

// Row r as the table has it against what it should hold; empty when alike.
std::string rowProblem(Table &t, Kind kind, uint32_t r, uint32_t generation, const int *col)
{
    auto differs = [&](const char *what, const QString &got, const QString &want) {
        return std::string("row ") + std::to_string(r) + " " + what + ": \"" + got.left(60).toStdString()
               + "\", not \"" + want.left(60).toStdString() + "\"";
    };
    if (t.isDeleted(r))
        return "row " + std::to_string(r) + " is marked deleted";
    const QString name = t.value(r, col[0]).toString().trimmed();
    if (name != nameOf(r))
        return differs("name", name, nameOf(r));
    if (t.value(r, col[1]).toInt() != int64_t(r))
        return "row " + std::to_string(r) + " n: " + std::to_string(t.value(r, col[1]).toInt());
    const QString a = t.value(r, col[2]).toString();
    if (a != memoA(r, generation))
        return differs("memo a", a, memoA(r, generation));
    const QString b = t.value(r, col[3]).toString();
    if (b != memoB(r))
        return differs("memo b", b, memoB(r));
    if (kind == Kind::Rows) {
        const QString w = t.value(r, col[4]).toString().trimmed();
        if (w != wideOf(r))
            return differs("wide", w, wideOf(r));
    }
    return {};
}

// Every row 1..count against the log's model; for the edit under way, the
// memo may be old or new.
std::string tableProblem(Table &t, Kind kind, uint32_t count, const std::map<uint32_t, uint32_t> &generations,
                         const Op *editUnderWay, std::set<int64_t> *keys)
{
    const int col[5] = {t.fieldIndex("name"), t.fieldIndex("n"), t.fieldIndex("a"), t.fieldIndex("b"),
                        kind == Kind::Rows ? t.fieldIndex("wide") : 0};
    const int pk = hasCounter(kind) ? t.fieldIndex("pk") : -1;
    for (uint32_t r = 1; r <= count; ++r) {
        auto g = generations.find(r);
        const uint32_t gen = g == generations.end() ? 0 : g->second;
        std::string p = rowProblem(t, kind, r, gen, col);
        if (!p.empty() && editUnderWay && editUnderWay->row == r)
            p = rowProblem(t, kind, r, editUnderWay->generation, col).empty() ? std::string() : p;
        if (!p.empty())
            return p;
        if (pk >= 0 && keys && !keys->insert(t.value(r, pk).toInt()).second)
            return "row " + std::to_string(r) + " repeats key " + std::to_string(t.value(r, pk).toInt());
    }
    return {};
}

bool copyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    bool ok = true;
    for (const QFileInfo &fi : QDir(from).entryInfoList(QDir::Files))
        ok = QFile::copy(fi.filePath(), to + "/" + fi.fileName()) && ok;
    return ok;
}

// Checks what a kill left; the folder holds t.dbf, t.fpt and log.
Outcome check(Kind kind, const QString &dir, const Progress &progress)
{
    Outcome o;
    o.kind = kind;
    std::vector<Op> ops;
    std::string problem;
    if (!readLog((dir + "/log").toStdString(), ops, problem)) {
        o.failure = "harness: " + problem;
        return o;
    }
    // The log against itself: each append starts after the rows before it.
    uint32_t done = kBaseRows;
    std::map<uint32_t, uint32_t> generations;
    const Op *underWay = nullptr;
    for (const Op &op : ops) {
        if (!op.memo && op.first != done + 1) {
            o.failure = "harness: operation " + std::to_string(op.op) + " appended at row " + std::to_string(op.first)
                        + " after " + std::to_string(done) + " rows";
            return o;
        }
        if (!op.ended) {
            underWay = &op;
            break;
        }
        if (op.memo)
            generations[op.row] = op.generation;
        else
            done += op.n;
    }
    if (underWay) {
        o.inFlight = true;
        o.memoOp = underWay->memo;
        o.inFlightRows = underWay->memo ? 0 : underWay->n;
        o.step = underWay->op == progress.op ? progress.step : -1;
    }
    const Op *editUnderWay = underWay && underWay->memo ? underWay : nullptr;
    const QString dbf = dir + "/t.dbf";
    uint32_t count = 0;
    std::set<int64_t> keys;
    try {
        auto t = Table::open(dbf, OpenMode::ReadOnly);
        count = t->recordCount();
        const uint32_t most = done + o.inFlightRows;
        if (count < done || count > most) {
            o.failure = "row count " + std::to_string(count) + ", the log allows " + std::to_string(done)
                        + (most > done ? " to " + std::to_string(most) : std::string());
            return o;
        }
        o.countedOfInFlight = count - done;
        if (kind == Kind::Rows && o.countedOfInFlight && o.countedOfInFlight != o.inFlightRows) {
            const uint32_t perBatch = std::max<uint32_t>(1, (1u << 20) / uint32_t(t->structure().recordLength()));
            if (o.countedOfInFlight % perBatch != 0) {
                o.failure = std::to_string(o.countedOfInFlight) + " of the " + std::to_string(o.inFlightRows)
                            + " rows under way counted: not whole batches of " + std::to_string(perBatch);
                return o;
            }
        }
        o.failure = tableProblem(*t, kind, count, generations, editUnderWay, &keys);
        if (!o.failure.empty())
            return o;
    } catch (const std::exception &e) {
        o.failure = std::string("opening after the kill: ") + e.what();
        return o;
    }
    // Three more appends, on a copy so the table stays as the kill left it.
    const QString after = dir + "/after";
    if (!copyFolder(dir, after)) {
        o.failure = "harness: cannot copy the table";
        return o;
    }
    try {
        auto t = Table::open(after + "/t.dbf", kind == Kind::Shared ? OpenMode::Shared : OpenMode::Exclusive);
        std::vector<Table::RowValues> more;
        for (uint32_t i = count + 1; i <= count + 3; ++i)
            more.push_back(rowOf(kind, i));
        if (kind == Kind::Rows) {
            t->appendRows(more);
        } else {
            for (const auto &row : more)
                t->append(row);
        }
        // The edit under way is settled now: whatever the table reads.
        if (editUnderWay) {
            const QString a = t->value(editUnderWay->row, "a").toString();
            if (a == memoA(editUnderWay->row, editUnderWay->generation))
                generations[editUnderWay->row] = editUnderWay->generation;
        }
        t->close();
        t = Table::open(after + "/t.dbf", OpenMode::ReadOnly);
        if (t->recordCount() != count + 3) {
            o.failure = "after three more appends the count is " + std::to_string(t->recordCount()) + ", not "
                        + std::to_string(count + 3);
            return o;
        }
        std::set<int64_t> all;
        o.failure = tableProblem(*t, kind, count + 3, generations, editUnderWay, &all);
        if (!o.failure.empty()) {
            o.failure = "after three more appends: " + o.failure;
            return o;
        }
        if (hasCounter(kind)) {
            const int64_t highest = keys.empty() ? INT64_MIN : *keys.rbegin();
            const int pk = t->fieldIndex("pk");
            for (uint32_t r = count + 1; r <= count + 3; ++r)
                if (t->value(r, pk).toInt() <= highest) {
                    o.failure = "after the kill, row " + std::to_string(r) + " took key "
                                + std::to_string(t->value(r, pk).toInt()) + ", not above "
                                + std::to_string(highest);
                    return o;
                }
        }
    } catch (const std::exception &e) {
        o.failure = std::string("appending after the kill: ") + e.what();
        return o;
    }
    return o;
}

void prepare(Kind kind, const QString &dbf)
{
    auto t = Table::create(dbf, fieldsOf(kind));
    std::vector<Table::RowValues> rows;
    for (uint32_t i = 1; i <= kBaseRows; ++i)
        rows.push_back(rowOf(kind, i));
    t->appendRows(rows);
}

struct Options {
    long trials = 20000;
    int jobs = 5;
    std::vector<Kind> kinds = {Kind::Append, Kind::Wide, Kind::Shared, Kind::Rows, Kind::Memo};
    uint64_t seed = 1;
    long maxDelayUs = 20000;
    QString work;
    QString keep;
};

// One worker: the trials t with t % jobs == worker, one line each in `out`.
void worker(const Options &opt, int w, const QString &out, Progress *progress)
{
    std::ofstream results(out.toStdString());
    std::mt19937_64 rng(opt.seed * 1000003 + uint64_t(w));
    for (long trial = w; trial < opt.trials; trial += opt.jobs) {
        const Kind kind = opt.kinds[size_t(trial / opt.jobs) % opt.kinds.size()];
        const QString dir = QString("%1/w%2-t%3").arg(opt.work).arg(w).arg(trial);
        QDir(dir).removeRecursively();
        QDir().mkpath(dir);
        Outcome o;
        o.kind = kind;
        try {
            prepare(kind, dir + "/t.dbf");
        } catch (const std::exception &e) {
            o.failure = std::string("harness: preparing: ") + e.what();
        }
        if (o.failure.empty()) {
            progress->op = 0;
            progress->step = 0;
            const uint64_t seed = rng();
            const long delay = long(rng() % uint64_t(opt.maxDelayUs + 1));
            const pid_t child = ::fork();
            if (child == 0)
                childLoop(kind, dir + "/t.dbf", (dir + "/log").toStdString(), seed, progress);
            if (child < 0) {
                o.failure = "harness: fork failed";
            } else {
                ::usleep(useconds_t(delay));
                ::kill(child, SIGKILL);
                int status = 0;
                while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
                }
                if (!(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL))
                    o.failure = "harness: the child ended by itself (status " + std::to_string(status) + ")";
                else
                    o = check(kind, dir, *progress);
            }
        }
        if (!o.failure.empty() && !opt.keep.isEmpty()) {
            const QString kept = QString("%1/%2-w%3-t%4").arg(opt.keep, kindName(kind)).arg(w).arg(trial);
            copyFolder(dir, kept);
            if (QFileInfo::exists(dir + "/after"))
                copyFolder(dir + "/after", kept + "/after");
            std::ofstream(kept.toStdString() + "/failure.txt") << o.failure << "\n";
        }
        QDir(dir).removeRecursively();
        results << kindName(kind) << '\t' << o.inFlight << '\t' << o.step << '\t' << o.memoOp << '\t' << o.inFlightRows
                << '\t' << o.countedOfInFlight << '\t' << trial << '\t' << o.failure << '\n';
        results.flush();
    }
}

struct Figures {
    long trials = 0, inFlight = 0, failures = 0;
    std::map<int, long> steps;   // kills inside an operation by the last write passed
    long partCounted = 0;        // the operation under way counted in part
    long allCounted = 0;         // ... counted whole before it returned
    long moreThanOne = 0;        // more than one of its rows counted before it returned
    long memoEdits = 0;
    std::vector<std::string> failed;
};

const char *stepName(int s)
{
    static const char *names[] = {"before any write", "memo written", "memo counted", "row written",
                                  "counters written", "counted"};
    return s >= 0 && s <= 5 ? names[s] : "unknown";
}

int usage()
{
    std::fprintf(stderr, "usage: dbf_soak [--trials N] [--jobs J] [--kinds append,wide,shared,rows,memo] [--seed S]"
                         " [--max-delay-us U] [--work DIR] [--keep DIR]\n");
    return 64;
}

} // namespace

int main(int argc, char **argv)
{
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc)
            return usage();
        const std::string v = argv[++i];
        if (a == "--trials")
            opt.trials = std::stol(v);
        else if (a == "--jobs")
            opt.jobs = std::max(1, std::stoi(v));
        else if (a == "--seed")
            opt.seed = std::stoull(v);
        else if (a == "--max-delay-us")
            opt.maxDelayUs = std::max(0L, std::stol(v));
        else if (a == "--work")
            opt.work = QString::fromStdString(v);
        else if (a == "--keep")
            opt.keep = QString::fromStdString(v);
        else if (a == "--kinds") {
            opt.kinds.clear();
            std::istringstream list(v);
            std::string name;
            while (std::getline(list, name, ',')) {
                auto it = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindInfo &k) { return name == k.name; });
                if (it == std::end(kKinds))
                    return usage();
                opt.kinds.push_back(it->kind);
            }
            if (opt.kinds.empty())
                return usage();
        } else
            return usage();
    }
    if (opt.work.isEmpty())
        opt.work = QDir::tempPath() + QString("/dbf_soak.%1").arg(::getpid());
    QDir().mkpath(opt.work);
    if (!opt.keep.isEmpty())
        QDir().mkpath(opt.keep);

    const auto started = std::chrono::steady_clock::now();
    std::vector<pid_t> workers;
    for (int w = 0; w < opt.jobs; ++w) {
        // Each worker's child reports where it is through a page of its own.
        auto *progress = static_cast<Progress *>(
            ::mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        if (progress == MAP_FAILED)
            return 1;
        const pid_t p = ::fork();
        if (p == 0) {
            worker(opt, w, QString("%1/results%2").arg(opt.work).arg(w), progress);
            _exit(0);
        }
        workers.push_back(p);
    }
    for (pid_t p : workers) {
        int status = 0;
        while (::waitpid(p, &status, 0) < 0 && errno == EINTR) {
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::map<std::string, Figures> byKind;
    for (int w = 0; w < opt.jobs; ++w) {
        std::ifstream in((opt.work + QString("/results%1").arg(w)).toStdString());
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream f(line);
            std::string kind, failure;
            int inFlight = 0, step = 0, memoOp = 0;
            long rows = 0, counted = 0, trial = 0;
            f >> kind >> inFlight >> step >> memoOp >> rows >> counted >> trial;
            std::getline(f, failure);
            if (!failure.empty() && failure[0] == '\t')
                failure.erase(0, 1);
            Figures &k = byKind[kind];
            ++k.trials;
            if (inFlight) {
                ++k.inFlight;
                ++k.steps[step];
                k.memoEdits += memoOp;
                if (counted > 0 && counted < rows)
                    ++k.partCounted;
                if (counted > 0 && counted == rows)
                    ++k.allCounted;
                if (counted > 1)
                    ++k.moreThanOne;
            }
            if (!failure.empty()) {
                ++k.failures;
                k.failed.push_back("trial " + std::to_string(trial) + ": " + failure);
            }
        }
    }
    long trials = 0, failures = 0;
    for (const auto &[kind, k] : byKind) {
        trials += k.trials;
        failures += k.failures;
        std::printf("%-7s %6ld trials, %6ld killed inside an operation", kind.c_str(), k.trials, k.inFlight);
        if (k.memoEdits)
            std::printf(" (%ld of them memo edits)", k.memoEdits);
        std::printf(", %ld failed\n", k.failures);
        for (const auto &[step, n] : k.steps)
            std::printf("          after %-17s %6ld\n", stepName(step), n);
        std::printf("          operation under way counted whole %ld, in part %ld; more than one of its rows counted "
                    "%ld\n",
                    k.allCounted, k.partCounted, k.moreThanOne);
        for (const std::string &f : k.failed)
            std::printf("          FAILED %s\n", f.c_str());
    }
    std::printf("%ld trials, %ld failed, %d jobs, %.0f s\n", trials, failures, opt.jobs, seconds);
    return failures ? 1 : 0;
}
