// Damaged files, made by mutating a good table the ways a disk, a crash or
// another program damages one: header values set to their extremes, column
// subrecords rewritten, files cut short or grown, rows and memo blocks
// overwritten. Each is opened and read whole, in every way a program reads a
// table; the only failures allowed are the engine's typed errors. The seed is
// fixed and the count bounded, so a run is the same every time and short;
// under the sanitizer build (TAVRELL_SANITIZE) a read outside a buffer or an
// overflow stops the run where it happens.

#include "platform/dbf/table.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "files.h"
#include "tablewalk.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using namespace platform::dbf;
using dbftest::readFile;
using dbftest::writeFile;

namespace {

// TAVRELL_DAMAGED_FILES and TAVRELL_DAMAGE_SEED ask for a longer or another
// run by hand; the suite keeps to these.
constexpr int kDamagedFiles = 1500;
constexpr uint32_t kSeed = 20250112;

int fromEnvironment(const char *name, int fallback)
{
    const char *v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

void putLe(QByteArray &b, qsizetype at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes && at + i < b.size(); ++i)
        b[at + i] = char(v >> (8 * i));
}

class Mutator {
public:
    Mutator(QByteArray dbf, QByteArray fpt, int columns) : dbf_(std::move(dbf)), fpt_(std::move(fpt)), columns_(columns) {}

    // One to three damages, each of a kind chosen at random.
    std::pair<QByteArray, QByteArray> next(std::mt19937 &rng, std::string &what)
    {
        QByteArray dbf = dbf_, fpt = fpt_;
        const int headerLength = int(uint8_t(dbf[8]) | (uint8_t(dbf[9]) << 8));
        const int recordLength = int(uint8_t(dbf[10]) | (uint8_t(dbf[11]) << 8));
        const uint32_t extremes[] = {0,
                                     1,
                                     7,
                                     8,
                                     uint32_t(recordLength - 1),
                                     uint32_t(recordLength),
                                     uint32_t(headerLength),
                                     0x7F,
                                     0xFF,
                                     0xFFFF,
                                     0x7FFFFFFF,
                                     0x80000000,
                                     0xFFFFFFFF,
                                     uint32_t(rng())};
        auto extreme = [&] { return extremes[rng() % (sizeof extremes / sizeof extremes[0])]; };
        const int damages = 1 + int(rng() % 3);
        for (int d = 0; d < damages; ++d) {
            const int column = int(rng() % uint32_t(columns_ + 1)); // the null flags column too
            const int sub = 32 + 32 * column;
            switch (rng() % 12) {
            case 0:
                what += " header byte";
                dbf[int(rng() % uint32_t(headerLength))] = char(rng());
                break;
            case 1:
                what += " row count";
                putLe(dbf, 4, extreme(), 4);
                break;
            case 2:
                what += " header length";
                putLe(dbf, 8, extreme(), 2);
                break;
            case 3:
                what += " record length";
                putLe(dbf, 10, extreme(), 2);
                break;
            case 4: {
                what += " column type";
                const char types[] = "CNMGLDTIYBFVQW0X@+";
                dbf[sub + 11] = types[rng() % (sizeof types - 1)];
                break;
            }
            case 5:
                what += " displacement";
                putLe(dbf, sub + 12, extreme(), 4);
                break;
            case 6:
                what += " width";
                dbf[sub + 16] = char(extreme());
                break;
            case 7:
                what += " decimals";
                dbf[sub + 17] = char(extreme());
                break;
            case 8:
                what += " flags and counter";
                dbf[sub + 18] = char(rng());
                putLe(dbf, sub + 19, extreme(), 4);
                break;
            case 9: {
                what += " row bytes";
                const int rows = dbf.size() - headerLength;
                if (rows > 0) {
                    const int at = headerLength + int(rng() % uint32_t(rows));
                    putLe(dbf, at, extreme(), 1 + int(rng() % 4));
                }
                break;
            }
            case 10:
                what += " file size";
                if (rng() % 2)
                    dbf.truncate(int(rng() % uint32_t(dbf.size() + 1)));
                else
                    dbf.append(QByteArray(int(rng() % 300), char(rng())));
                break;
            case 11:
                what += " memo file";
                switch (rng() % 4) {
                case 0:
                    putLe(fpt, 0, extreme(), 4); // next free block (big-endian there, any bytes do)
                    break;
                case 1:
                    fpt[6] = char(rng());
                    fpt[7] = char(rng());
                    break;
                case 2:
                    if (fpt.size() > 520)
                        putLe(fpt, 512 + int(rng() % uint32_t(fpt.size() - 512)), extreme(), 4);
                    break;
                default:
                    fpt.truncate(int(rng() % uint32_t(fpt.size() + 1)));
                    break;
                }
                break;
            }
        }
        return {dbf, fpt};
    }

private:
    QByteArray dbf_, fpt_;
    int columns_;
};


TEST(DamagedFiles, GiveTypedErrorsAndNeverACrash)
{
    QTemporaryDir dir;
    const QString good = dir.path() + "/good.dbf";
    {
        auto t = Table::create(good, {FieldDef::autoInc("pk"), FieldDef::character("name", 12),
                                      FieldDef::varchar("code", 6).withNull(), FieldDef::numeric("amount", 10, 2),
                                      FieldDef::currency("price"), FieldDef::date("listed"), FieldDef::dateTime("stamp"),
                                      FieldDef::logical("active"), FieldDef::integer("rooms"), FieldDef::doubleField("ratio"),
                                      FieldDef::memo("notes"), FieldDef::general("blob").withNull()});
        for (int i = 0; i < 6; ++i)
            t->append({{"name", QString("Row %1").arg(i)},
                       {"code", i % 2 ? Value(QString("C%1").arg(i)) : Value()},
                       {"amount", Decimal(12345 * i, 2)},
                       {"price", Decimal::currency(99990000LL * i)},
                       {"listed", Date(2020, 1 + i, 3)},
                       {"stamp", DateTime(Date(2021, 5, 6).julianDay(), 1000 * i)},
                       {"active", i % 2 == 0},
                       {"rooms", i},
                       {"ratio", 0.5 * i},
                       {"notes", QString("Notes of row %1 ").repeated(i + 1).arg(i)},
                       {"blob", QByteArray(10 * i, char(i))}});
        t->deleteRow(3);
    }
    Mutator mutator(readFile(good), readFile(dir.path() + "/good.fpt"), 12);
    const int count = fromEnvironment("TAVRELL_DAMAGED_FILES", kDamagedFiles);
    std::mt19937 rng(uint32_t(fromEnvironment("TAVRELL_DAMAGE_SEED", int(kSeed))));
    const QString bad = dir.path() + "/bad.dbf";
    int typed = 0;
    for (int i = 0; i < count; ++i) {
        std::string what;
        auto [dbf, fpt] = mutator.next(rng, what);
        writeFile(bad, dbf);
        writeFile(dir.path() + "/bad.fpt", fpt);
        const OpenMode mode = i % 3 == 0 ? OpenMode::Shared : OpenMode::Exclusive;
        try {
            testsupport::walkTable(bad, mode, i % 25 == 1, UINT32_MAX, 3);
        } catch (const common::Error &) {
            ++typed; // a TableError (with the file) or an ExprError naming the column
        } catch (const std::exception &e) {
            ADD_FAILURE() << "damaged file " << i << " (" << what << "): an untyped " << typeid(e).name() << ": "
                          << e.what();
        }
        QFile::remove(dir.path() + "/.bad.dbf.rebuild");
    }
    // Most damage is found; some (a byte of text, a flag) leaves a table that reads.
    EXPECT_GT(typed, count / 4);
    std::printf("%d of %d damaged files refused with a typed error\n", typed, count);
}

// The same over a dBase III table with its .dbt memo file, as another program
// wrote it (fixtures/make_dbase3.py).
TEST(DamagedFiles, DbaseTablesWithDbtMemosGiveTypedErrorsAndNeverACrash)
{
    QTemporaryDir dir;
    Mutator mutator(readFile(TV_DBF_FIXTURES "/clients.dbf"), readFile(TV_DBF_FIXTURES "/clients.dbt"), 4);
    const int count = fromEnvironment("TAVRELL_DAMAGED_FILES", kDamagedFiles) / 3;
    std::mt19937 rng(uint32_t(fromEnvironment("TAVRELL_DAMAGE_SEED", int(kSeed))) + 1);
    const QString bad = dir.path() + "/bad.dbf";
    int typed = 0;
    for (int i = 0; i < count; ++i) {
        std::string what;
        auto [dbf, dbt] = mutator.next(rng, what);
        writeFile(bad, dbf);
        writeFile(dir.path() + "/bad.dbt", dbt);
        try {
            testsupport::walkTable(bad, i % 2 ? OpenMode::ReadOnly : OpenMode::Exclusive, i % 25 == 1, UINT32_MAX, 3);
        } catch (const common::Error &) {
            ++typed;
        } catch (const std::exception &e) {
            ADD_FAILURE() << "damaged file " << i << " (" << what << "): an untyped " << typeid(e).name() << ": "
                          << e.what();
        }
        QFile::remove(dir.path() + "/.bad.dbf.rebuild");
    }
    EXPECT_GT(typed, count / 4);
}

} // namespace
