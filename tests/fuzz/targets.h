#pragma once
// The readers of outside bytes as fuzzing targets: each takes one input (a
// file's bytes, or a table's .dbf and memo bytes) through the reader the way
// the program reads such a file, and says whether the reader gave a document
// or refused the input with its typed error. Anything else it throws goes on
// to the caller as a fault; a read outside a buffer or undefined behaviour is
// the sanitizer build's to stop.

#include <QByteArray>
#include <QString>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace fuzz {

enum class Outcome { Read, Refused };

// One case: the bytes of each file the reader takes, in the order of
// Target::suffixes. An empty part stands for a file that is not there.
using Input = std::vector<QByteArray>;

struct Target {
    std::string name;
    // The endings of the files of one input; the first names the input, the
    // others lie beside it with the same base name. `memoSuffixes` lists the
    // endings a second part may also have in a seed folder.
    std::vector<std::string> suffixes;
    std::vector<std::string> memoSuffixes;
    // Other endings a seed's first file may have.
    std::vector<std::string> seedEndings;
    // Pieces of the format the mutations insert: a byte flipped at random
    // rarely makes a keyword.
    std::vector<QByteArray> tokens;
    // Seeds drawn from one file; empty means the file is a seed as it is.
    std::function<std::vector<Input>(const QString &path)> seedsFrom;
    std::function<Outcome(const Input &)> run;
    // A damage that keeps the input's syntax (a layout's JSON), for a format
    // that a byte out of place nearly always makes unreadable; it may leave
    // the bytes as they are when it cannot make one.
    std::function<void(QByteArray &, std::mt19937_64 &)> structured;
    // The ending a case of its own is kept under, when not the first of
    // `suffixes`.
    std::string caseSuffix;
    // Lays text out with fonts, so it needs a QGuiApplication.
    bool gui = false;
    const std::string &caseEnding() const { return caseSuffix.empty() ? suffixes.front() : caseSuffix; }
};

const std::vector<Target> &targets();
const Target *findTarget(const std::string &name);

// The inputs in `paths` (files, or folders whose files are taken in name
// order): seeds as `target` draws them from its files, or cases as they were
// kept (a file with the target's case ending and the files beside it).
enum class Taken { Seeds, Cases };
std::vector<Input> loadInputs(const Target &target, const std::vector<QString> &paths, Taken taken);

} // namespace fuzz
