// The other program in the cross-process tests: it opens a table, does one
// thing to it, prints "ready" once it holds what it was asked to hold, and
// keeps the table (and its locks) until a line arrives on stdin or stdin
// closes. Locks taken by another process are the point, so this must stay a
// separate executable, not a thread of the test.
//
//   dbf_peer TABLE exclusive|shared|readonly ACTION [ARGS...]
//     hold                  just keep the table open
//     lock-record N         take the lock of row N
//     lock-table            take the table lock
//     append FIELD=TEXT     append a row with one character value
//     set N FIELD=TEXT      write one character value into row N
//     delete N              mark row N deleted
//     count                 print "count N" (the row count) first
//     race N                print "ready", wait for a line, then append N
//                           rows, each tenth followed by a record-locked
//                           edit of one of the rows appended so far, and
//                           print "done" (then wait as the others do)
//
// A failure prints "error lock: ..." for a lock refused (platform::dbf::LockError)
// or "error: ..." for anything else, and exits with status 2 at once.

#include "platform/dbf/table.h"

#include <QString>

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

using namespace platform::dbf;

namespace {

int usage()
{
    std::cerr << "usage: dbf_peer TABLE exclusive|shared|readonly hold|lock-record N|lock-table|"
                 "append FIELD=TEXT|set N FIELD=TEXT|delete N|count\n";
    return 64;
}

std::pair<std::string, QString> assignment(const std::string &arg)
{
    size_t eq = arg.find('=');
    if (eq == std::string::npos || eq == 0)
        throw std::invalid_argument("expected FIELD=TEXT, got " + arg);
    return {arg.substr(0, eq), QString::fromUtf8(arg.substr(eq + 1))};
}

uint32_t rowNumber(const std::string &arg)
{
    size_t used = 0;
    unsigned long n = std::stoul(arg, &used);
    if (used != arg.size() || n == 0)
        throw std::invalid_argument("expected a row number, got " + arg);
    return uint32_t(n);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4)
        return usage();
    const QString path = QString::fromLocal8Bit(argv[1]);
    const std::string modeName = argv[2];
    const std::string action = argv[3];
    OpenMode mode;
    if (modeName == "exclusive")
        mode = OpenMode::Exclusive;
    else if (modeName == "shared")
        mode = OpenMode::Shared;
    else if (modeName == "readonly")
        mode = OpenMode::ReadOnly;
    else
        return usage();

    std::shared_ptr<Table> table;
    try {
        table = Table::open(path, mode);
        if (action == "hold" && argc == 4) {
        } else if (action == "lock-record" && argc == 5) {
            uint32_t recno = rowNumber(argv[4]);
            if (!table->lockRecord(recno))
                throw LockError(path.toStdString(), "row " + std::to_string(recno) + " is locked by someone else");
        } else if (action == "lock-table" && argc == 4) {
            if (!table->lockTable())
                throw LockError(path.toStdString(), "the table is locked by someone else");
        } else if (action == "append" && argc == 5) {
            auto [field, text] = assignment(argv[4]);
            uint32_t recno = table->append({{field, text}});
            std::cout << "appended " << recno << '\n';
        } else if (action == "set" && argc == 6) {
            uint32_t recno = rowNumber(argv[4]);
            auto [field, text] = assignment(argv[5]);
            table->setValue(recno, field, text);
        } else if (action == "delete" && argc == 5) {
            table->deleteRow(rowNumber(argv[4]));
        } else if (action == "count" && argc == 4) {
            std::cout << "count " << table->recordCount() << '\n';
        } else if (action == "race" && argc == 5) {
            const uint32_t n = rowNumber(argv[4]);
            std::cout << "ready" << std::endl;
            std::string go;
            std::getline(std::cin, go);
            std::vector<uint32_t> mine;
            for (uint32_t i = 1; i <= n; ++i) {
                mine.push_back(table->append({{"name", QString("peer %1").arg(i)}}));
                if (i % 10 == 0) {
                    // An edit moves the generation counter without an append.
                    const uint32_t r = mine[(i * 7919u) % mine.size()];
                    if (!table->lockRecord(r))
                        throw LockError(path.toStdString(), "row " + std::to_string(r) + " is locked by someone else");
                    table->setValue(r, "name", QString("edited %1").arg(i));
                    table->unlockRecord(r);
                }
            }
            std::cout << "done" << std::endl;
        } else {
            return usage();
        }
    } catch (const LockError &e) {
        std::cout << "error lock: " << e.what() << std::endl;
        return 2;
    } catch (const std::exception &e) {
        std::cout << "error: " << e.what() << std::endl;
        return 2;
    }

    std::cout << "ready" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    table->close();
    return EXIT_SUCCESS;
}
