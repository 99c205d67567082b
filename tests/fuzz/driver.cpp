// Runs a fuzzing target over mutated copies of its seeds:
//
//   tv_fuzz TARGET [--cases N] [--seed S] [--first K] [--crashes DIR]
//           [--timeout SECONDS] [--seeds-from LIST] SEED...
//   tv_fuzz TARGET --replay CASE...
//
// A SEED is a file or a folder of them; LIST names one a line (the build
// writes one a target: tests/fuzz/<target>.seeds in the build folder).
//
// Case k of a run is made from the seed number and k alone (one to eight
// mutations of one seed, chosen by a generator started from both), so a run
// makes the same cases every time, on every machine, and a case can be made
// again on its own with --first k --cases 1. There is no coverage feedback:
// what the mutations reach is set by the seeds and the format's pieces each
// target lists (targets.cpp).
//
// A case that ends in a fault is written to the crashes folder first: an
// exception that is not the reader's typed error, a sanitizer's report (the
// sanitizer build stops the process there; UBSAN_OPTIONS and ASAN_OPTIONS
// need abort_on_error=1), or a case that runs past the timeout. --replay
// runs kept cases as they are. The exit status is 1 when a case failed.

#include "targets.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <memory>
#include <random>
#include <string>
#include <typeinfo>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

using fuzz::Input;
using fuzz::Target;

class Mutator {
public:
    Mutator(const Target &target, std::vector<Input> seeds) : target_(target), seeds_(std::move(seeds))
    {
        for (const Input &in : seeds_)
            for (const QByteArray &part : in)
                maxLength_ = std::max<qsizetype>(maxLength_, 2 * part.size());
        maxLength_ = std::min<qsizetype>(maxLength_, 1 << 20);
    }

    Input make(uint64_t seed, uint64_t k)
    {
        std::mt19937_64 rng(seed * 0x9E3779B97F4A7C15ull + k);
        Input in = seeds_[rng() % seeds_.size()];
        // Most cases take one damage, so that a file whose format breaks at
        // any byte (a layout's JSON) still gets past its first check often.
        const uint64_t r = rng() % 16;
        const int count = r < 8 ? 1 : r < 12 ? 2 : r < 14 ? 4 : 8;
        for (int i = 0; i < count; ++i) {
            // A table's memo file takes a quarter of the damage.
            const size_t part = in.size() > 1 && rng() % 4 == 0 ? 1 + rng() % (in.size() - 1) : 0;
            if (part == 0 && target_.structured && rng() % 2)
                target_.structured(in[part], rng);
            else
                mutate(in[part], part, rng);
            if (in[part].size() > maxLength_)
                in[part].truncate(maxLength_);
        }
        return in;
    }

private:
    static qsizetype below(std::mt19937_64 &rng, qsizetype n) { return n <= 0 ? 0 : qsizetype(rng() % uint64_t(n)); }

    void mutate(QByteArray &b, size_t part, std::mt19937_64 &rng)
    {
        static const uint32_t extremes[] = {0, 1, 2, 7, 8, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000,
            0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
        static const char *numbers[] = {"0", "-1", "1", "255", "256", "32767", "65535", "65536", "2147483647",
            "2147483648", "-2147483648", "4294967296", "9223372036854775807", "99999999999999999999", "1e308", "-0"};
        const qsizetype at = below(rng, b.size());
        switch (rng() % 13) {
        case 0: // a bit
            if (!b.isEmpty())
                b[at] = char(b[at] ^ (1 << (rng() % 8)));
            break;
        case 1: // a byte
            if (!b.isEmpty())
                b[at] = char(rng());
            break;
        case 2: // a byte at an extreme
            if (!b.isEmpty())
                b[at] = char(extremes[rng() % std::size(extremes)]);
            break;
        case 3: { // a little-endian field at an extreme, or at the input's own size
            const int width = rng() % 2 ? 2 : 4;
            uint32_t v
                = rng() % 5 == 0 ? uint32_t(b.size() + int(rng() % 3) - 1) : extremes[rng() % std::size(extremes)];
            for (int i = 0; i < width && at + i < b.size(); ++i)
                b[at + i] = char(v >> (8 * i));
            break;
        }
        case 4: { // random bytes put in
            QByteArray bytes;
            for (int i = 0, n = 1 + int(rng() % 16); i < n; ++i)
                bytes += char(rng());
            b.insert(at, bytes);
            break;
        }
        case 5: // a run taken out
            b.remove(at, 1 + below(rng, std::min<qsizetype>(b.size() - at, 256)));
            break;
        case 6: { // a run copied elsewhere
            const QByteArray run = b.mid(at, 1 + below(rng, 512));
            b.insert(below(rng, b.size() + 1), run);
            break;
        }
        case 7: // a piece of the format put in
            if (!target_.tokens.empty())
                b.insert(at, target_.tokens[rng() % target_.tokens.size()]);
            break;
        case 8: { // a piece of the format written over the bytes
            if (target_.tokens.empty())
                break;
            const QByteArray &t = target_.tokens[rng() % target_.tokens.size()];
            b.replace(at, std::min<qsizetype>(t.size(), b.size() - at), t);
            break;
        }
        case 9: // cut short
            b.truncate(at);
            break;
        case 10: { // a piece of another seed
            const Input &other = seeds_[rng() % seeds_.size()];
            if (part < other.size() && !other[part].isEmpty()) {
                const QByteArray &o = other[part];
                const qsizetype from = below(rng, o.size());
                const QByteArray piece = o.mid(from, 1 + below(rng, 1024));
                if (rng() % 2)
                    b.insert(at, piece);
                else
                    b.replace(at, std::min<qsizetype>(piece.size(), b.size() - at), piece);
            }
            break;
        }
        case 11: { // a short run repeated, as a nesting or a list runs long
            const QByteArray run = rng() % 2 && !target_.tokens.empty() ? target_.tokens[rng() % target_.tokens.size()]
                                                                        : b.mid(at, 1 + below(rng, 8));
            const int times = 2 << (rng() % 11);
            b.insert(at, run.repeated(times));
            break;
        }
        default: { // the next number written out changed to an extreme one
            qsizetype from = at;
            while (from < b.size() && !(b[from] >= '0' && b[from] <= '9'))
                ++from;
            qsizetype to = from;
            while (to < b.size() && b[to] >= '0' && b[to] <= '9')
                ++to;
            b.replace(from, to - from, numbers[rng() % std::size(numbers)]);
            break;
        }
        }
    }

    const Target &target_;
    std::vector<Input> seeds_;
    qsizetype maxLength_ = 4096;
};

// What is known of the case in hand, for a report from a sanitizer or a
// signal, where nothing may be allocated.
struct Current {
    const Target *target = nullptr;
    const Input *input = nullptr;
    std::string stem; // the crashes folder and the case's base name
    uint64_t number = 0;
    bool running = false;
} current;

void writeAll(const std::string &path, const QByteArray &bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            break;
        done += n;
    }
    ::close(fd);
}

// Writes the case in hand beside the other crashes and says where.
void keepCurrent(const char *why)
{
    if (!current.running || !current.input || current.stem.empty())
        return;
    current.running = false;
    const Target &t = *current.target;
    for (size_t i = 0; i < current.input->size(); ++i) {
        if (i > 0 && (*current.input)[i].isEmpty())
            continue;
        const std::string &ending = i == 0 ? t.caseEnding() : t.suffixes[i];
        writeAll(current.stem + "." + ending, (*current.input)[i]);
    }
    std::fprintf(stderr, "\n%s: case %llu: %s; it is kept as %s.%s (run it again with --replay)\n", t.name.c_str(),
        (unsigned long long)current.number, why, current.stem.c_str(), t.caseEnding().c_str());
    std::fflush(stderr);
}

void onTimeout(int)
{
    keepCurrent("the case ran past its time");
    _exit(1);
}

// UndefinedBehaviorSanitizer has no death callback of its own to reach: with
// abort_on_error=1 it ends the process by abort(), as AddressSanitizer does
// after its callback.
void onAbort(int signal)
{
    keepCurrent("the case stopped the process");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

struct Options {
    std::string target;
    uint64_t cases = 1000;
    uint64_t seed = 1;
    uint64_t first = 0;
    int timeout = 30;
    QString crashes = QStringLiteral("fuzz-crashes");
    bool replay = false;
    std::vector<QString> paths;
};

[[noreturn]] void usage()
{
    std::fprintf(stderr,
        "usage: tv_fuzz TARGET [--cases N] [--seed S] [--first K] "
        "[--crashes DIR] [--timeout SECONDS] [--seeds-from LIST] "
        "SEED...\n       tv_fuzz TARGET --replay CASE...\ntargets:");
    for (const Target &t : fuzz::targets())
        std::fprintf(stderr, " %s", t.name.c_str());
    std::fprintf(stderr, "\n");
    std::exit(2);
}

Options parse(const QStringList &args)
{
    Options o;
    if (args.size() < 2)
        usage();
    o.target = args[1].toStdString();
    for (qsizetype i = 2; i < args.size(); ++i) {
        const QString &a = args[i];
        auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                usage();
            return args[++i];
        };
        bool ok = true;
        if (a == "--cases")
            o.cases = value().toULongLong(&ok);
        else if (a == "--seed")
            o.seed = value().toULongLong(&ok);
        else if (a == "--first")
            o.first = value().toULongLong(&ok);
        else if (a == "--timeout")
            o.timeout = value().toInt(&ok);
        else if (a == "--crashes")
            o.crashes = value();
        else if (a == "--seeds-from") {
            QFile list(value());
            if (!list.open(QIODevice::ReadOnly | QIODevice::Text)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(list.fileName()));
                std::exit(2);
            }
            for (const QByteArray &line : list.readAll().split('\n'))
                if (!line.trimmed().isEmpty())
                    o.paths.push_back(QString::fromLocal8Bit(line.trimmed()));
        } else if (a == "--replay")
            o.replay = true;
        else if (a.startsWith("--"))
            usage();
        else
            o.paths.push_back(a);
        if (!ok)
            usage();
    }
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The readers sync what they write (a table, an unpacked zip) to the
    // disk: on a busy disk twenty milliseconds a case, in memory a fraction
    // of one. The cases' files go to memory where the system has a folder
    // there, unless TMPDIR names another place.
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QFileInfo(QStringLiteral("/dev/shm")).isDir()
        && QFileInfo(QStringLiteral("/dev/shm")).isWritable())
        qputenv("TMPDIR", "/dev/shm");
    // The readers' libraries (the image decoders among them) say what they
    // find wrong in a damaged file: thousands of lines of it.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtFatalMsg || type == QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const Options o = parse(args);
    const Target *target = fuzz::findTarget(o.target);
    if (!target)
        usage();
    // The rich-text layout measures with the fonts. The others go without the
    // platform plugin, whose memory in thread-local storage the leak checker
    // cannot scan, so their runs keep it.
    std::unique_ptr<QCoreApplication> app;
    if (target->gui)
        app = std::make_unique<QGuiApplication>(argc, argv);
    else
        app = std::make_unique<QCoreApplication>(argc, argv);
    const std::vector<Input> inputs
        = fuzz::loadInputs(*target, o.paths, o.replay ? fuzz::Taken::Cases : fuzz::Taken::Seeds);
    if (inputs.empty()) {
        std::fprintf(stderr, "%s: no %s in the paths given\n", target->name.c_str(), o.replay ? "cases" : "seeds");
        return 2;
    }
    QDir().mkpath(o.crashes);
    current.target = target;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback([] { keepCurrent("the sanitizer stopped the case"); });
#endif
    std::signal(SIGALRM, onTimeout);
    std::signal(SIGABRT, onAbort);

    Mutator mutator(*target, inputs);
    uint64_t read = 0, refused = 0, faults = 0;
    const uint64_t count = o.replay ? inputs.size() : o.cases;
    QElapsedTimer clock;
    clock.start();
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t k = o.first + i;
        const Input in = o.replay ? inputs[i] : mutator.make(o.seed, k);
        // Named by what it holds, so the same fault found twice is kept once.
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QByteArray &part : in)
            hash.addData(part);
        current.stem = QDir(o.crashes)
                           .filePath(QString::fromStdString(target->name) + '-'
                               + QString::fromLatin1(hash.result().toHex().left(12)))
                           .toStdString();
        current.input = &in;
        current.number = k;
        current.running = true;
        alarm(unsigned(o.timeout));
        try {
            if (target->run(in) == fuzz::Outcome::Read)
                ++read;
            else
                ++refused;
        } catch (const std::exception &e) {
            ++faults;
            const std::string why = std::string("it threw ") + typeid(e).name() + ": " + e.what();
            keepCurrent(why.c_str());
        } catch (...) {
            ++faults;
            keepCurrent("it threw something that is not an exception");
        }
        alarm(0);
        current.running = false;
    }
    std::printf("%s: %llu cases%s, seed %llu: %llu read, %llu refused with a "
                "typed error, %llu faults, %.1f s\n",
        target->name.c_str(), (unsigned long long)count, o.replay ? " replayed" : "", (unsigned long long)o.seed,
        (unsigned long long)read, (unsigned long long)refused, (unsigned long long)faults,
        double(clock.elapsed()) / 1000);
    return faults ? 1 : 0;
}
