#pragma once
// The failures the program raises. Everything that reaches the event loop is
// one of these (or a std::exception from a library), so the global handler can
// log it with its number and say where it came from.

#include <stdexcept>
#include <string>

namespace common {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string &message, int number = 0)
        : std::runtime_error(message), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

// A table file could not be read, written, opened or locked. Carries the file
// the failure is about, so a message can always name it.
class TableError : public Error {
public:
    TableError(const std::string &file, const std::string &message, int number = 0)
        : Error(file.empty() ? message : message + ": " + file, number), file_(file) {}
    const std::string &file() const { return file_; }

private:
    std::string file_;
};

// The program must end now (after the message that said why was shown). Start-up
// and the event loop catch it and quit without touching the data again.
class ShutdownRequested : public Error {
public:
    explicit ShutdownRequested(const std::string &why) : Error(why) {}
};

} // namespace common
