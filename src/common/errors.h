#pragma once
// The failures the program raises. Everything that reaches the event loop is
// one of these (or a std::exception from a library), so the global handler can
// log it with its number and say where it came from.

#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

namespace common {

class Error : public std::runtime_error {
public:
    // `where` is the place of the throw; a class derived from this one passes
    // its own caller's place on, or the place stays unknown.
    explicit Error(const std::string &message, int number = 0,
                   std::source_location where = std::source_location::current())
        : std::runtime_error(message), number_(number),
          // A place inside a header is the constructor of a derived class
          // that did not pass its caller's place on: the same line for every
          // failure of that class, which says nothing.
          line_(std::string_view(where.file_name()).ends_with(".h") ? 0 : int(where.line()))
    {
    }
    int number() const { return number_; }
    // The source line that raised the failure; 0 when it is not known.
    int line() const { return line_; }

private:
    int number_;
    int line_;
};

// A table file could not be read, written, opened or locked. Carries the file
// the failure is about, so a message can always name it.
class TableError : public Error {
public:
    TableError(const std::string &file, const std::string &message, int number = 0,
               std::source_location where = std::source_location::current())
        : Error(file.empty() ? message : message + ": " + file, number, where), file_(file) {}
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
