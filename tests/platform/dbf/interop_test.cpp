// Tables the engine writes are read by dbfread, and tables python-dbf writes
// in Visual FoxPro format are read by the engine, with the same values. Both
// libraries are independent readers and writers of the format, so agreement
// with them shows the files are real xBase files and not only files this
// engine can read back.

#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <iomanip>
#include <map>
#include <ostream>

namespace platform::dbf {
// Readable values in failure messages.
void PrintTo(const Value &v, std::ostream *os)
{
    struct P {
        std::ostream &os;
        void operator()(std::monostate) const { os << "null"; }
        void operator()(const QString &s) const
        {
            os << '"' << s.left(60).toStdString() << (s.size() > 60 ? "...\" (" + std::to_string(s.size()) + " chars)" : "\"");
        }
        void operator()(const QByteArray &b) const { os << "bytes " << b.toHex().toStdString(); }
        void operator()(bool b) const { os << (b ? ".T." : ".F."); }
        void operator()(int64_t i) const { os << i; }
        void operator()(double d) const { os << std::setprecision(17) << d << " (double)"; }
        void operator()(const Decimal &d) const { os << d.toString() << " (decimal)"; }
        void operator()(const Date &d) const { os << "date " << (d.empty() ? "blank" : d.dtos()); }
        void operator()(const DateTime &t) const { os << "datetime jd " << t.julianDay() << " ms " << t.msecs(); }
    };
    std::visit(P{*os}, v.variant());
}
} // namespace platform::dbf

using namespace platform::dbf;

namespace {

// Python's start-up and a few KB of memo text take well under a second; the
// bound only keeps a hung interpreter from hanging the suite.
constexpr int kScriptTimeoutMs = 10000;

struct ScriptRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    std::string describe() const
    {
        return (finished ? "exit code " + std::to_string(exitCode) : std::string("did not finish")) + "\nstderr:\n"
             + err.toStdString() + "\nstdout:\n" + out.left(2000).toStdString();
    }
};

ScriptRun runPython(const QStringList &args, const QByteArray &input = {})
{
    ScriptRun run;
    QProcess p;
    p.start(QStringLiteral(TV_INTEROP_PYTHON), args);
    if (!p.waitForStarted(kScriptTimeoutMs)) {
        run.err = p.errorString().toUtf8();
        return run;
    }
    p.write(input);
    p.closeWriteChannel();
    run.finished = p.waitForFinished(kScriptTimeoutMs);
    if (!run.finished) {
        p.kill();
        p.waitForFinished(kScriptTimeoutMs);
    }
    run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    run.out = p.readAllStandardOutput();
    run.err += p.readAllStandardError();
    return run;
}

QString script(const char *name)
{
    return QStringLiteral(TV_INTEROP_SCRIPTS) + '/' + QString::fromLatin1(name);
}

// Empty when the interpreter can import `module`, else the reason it cannot.
QString missingModule(const char *module)
{
    ScriptRun run = runPython({"-c", "import importlib, sys; importlib.import_module(sys.argv[1])", module});
    if (run.finished && run.exitCode == 0)
        return {};
    return QStringLiteral(TV_INTEROP_PYTHON " cannot import %1 (%2)")
        .arg(QString::fromLatin1(module), QString::fromUtf8(run.err).trimmed());
}

#define SKIP_WITHOUT_PYTHON_MODULE(module)                                                                   \
    do {                                                                                                     \
        const QString why = missingModule(module);                                                          \
        if (!why.isEmpty())                                                                                  \
            GTEST_SKIP() << why.toStdString();                                                               \
    } while (0)

std::string jsonText(const QJsonValue &v)
{
    return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}

// Several KB, so a memo spans many blocks, with text outside ASCII that
// Windows-1252 holds in one byte each.
QString longMemo(const QString &seed)
{
    QString s;
    for (int i = 0; s.size() < 5000; ++i)
        s += seed + QString::number(i) + QString::fromUtf8(" caf\u00e9 \u20ac \u00fcber\r\n");
    return s;
}

class InteropTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString &name) const { return dir.path() + '/' + name; }
};

// ---------------------------------------------------------------------------
// Engine writes, dbfread reads.

struct EngineColumn {
    FieldDef def;
    QJsonValue blank; // what dbfread shows for the column of a blank row
};

// Nullable and V columns are interleaved with plain ones, so the null bits the
// engine hands out only match dbfread's reading if both follow Visual FoxPro's
// numbering; twelve bits make the flags two bytes.
std::vector<EngineColumn> engineColumns()
{
    return {
        {FieldDef::autoInc("id"), 0},
        {FieldDef::character("name", 20), ""},
        {FieldDef::varchar("code", 10), ""},
        {FieldDef::character("nname", 12).withNull(), ""},
        {FieldDef::memo("notes"), ""},
        {FieldDef::varchar("vnote", 12).withNull(), ""},
        {FieldDef::general("blob"), ""},
        {FieldDef::logical("done"), false},
        {FieldDef::logical("ndone").withNull(), false},
        {FieldDef::date("born"), ""},
        {FieldDef::date("nborn").withNull(), ""},
        {FieldDef::dateTime("stamp"), ""},
        {FieldDef::integer("qty"), 0},
        {FieldDef::integer("nqty").withNull(), 0},
        {FieldDef::numeric("hours", 8, 2), ""},
        {FieldDef::numeric("nhours", 10, 3).withNull(), ""},
        {FieldDef::floating("weight", 12, 3), ""},
        {FieldDef::currency("value"), "0.0000"},
        {FieldDef::doubleField("ratio"), 0},
        {FieldDef::memo("nmemo").withNull(), ""},
        {FieldDef::dateTime("nstamp").withNull(), ""},
        {FieldDef::currency("nvalue").withNull(), "0.0000"},
        {FieldDef::doubleField("nratio").withNull(), 0},
    };
}

struct Cell {
    const char *column;
    Value written;
    QJsonValue seen; // as dbfread_dump.py renders it; unused when a rewrite replaces the value
};

struct EngineRow {
    std::vector<Cell> appended;
    std::vector<Cell> rewritten; // setValues after the append: the file must show these
    bool deleted = false;
};

DateTime at(int y, int m, int d, int64_t msecs) { return DateTime(Date(y, m, d).julianDay(), msecs); }

std::vector<EngineRow> engineRows()
{
    const QByteArray blob("\x00\x01\x7f\x80\xfe\xff OLE", 10);
    const Value null;
    return {
        // Every column holds a value.
        {{{"name", "Chair", "Chair"},
          {"code", "AB", "AB"},
          {"nname", "Lamp", "Lamp"},
          {"notes", longMemo("first "), longMemo("first ")},
          {"vnote", QString::fromUtf8("\u00fcber"), QString::fromUtf8("\u00fcber")},
          {"blob", blob, QString::fromLatin1(blob.toHex())},
          {"done", true, true},
          {"ndone", false, false},
          {"born", Date(1901, 2, 3), "1901-02-03"},
          {"nborn", Date(2024, 2, 29), "2024-02-29"},
          {"stamp", at(2026, 12, 27, 3723004), "2026-12-27 01:02:03.004"},
          {"qty", -42, -42},
          {"nqty", INT32_MAX, INT32_MAX},
          {"hours", Decimal(123456, 2), "1234.56"},
          {"nhours", Decimal(-5, 1), "-0.500"},
          {"weight", Decimal(-12345, 3), "-12.345"},
          {"value", Decimal::currency(123456789), "12345.6789"},
          {"ratio", 0.25, 0.25},
          {"nmemo", QString::fromUtf8("short \u20ac"), QString::fromUtf8("short \u20ac")},
          {"nstamp", at(1999, 12, 31, 86399999), "1999-12-31 23:59:59.999"},
          {"nvalue", Decimal::currency(-123456789012345678), "-12345678901234.5678"},
          {"nratio", 1.0 / 3.0, 1.0 / 3.0}},
         {}},
        // Every nullable column null; extremes in the others; values rewritten
        // after the append (a memo moves to new blocks, a value becomes null).
        {{{"name", QString::fromUtf8("M\u00fcller \u20ac"), QString::fromUtf8("M\u00fcller \u20ac")},
          {"code", "ABCDEFGHIJ", "ABCDEFGHIJ"},
          {"nname", "temp", {}},
          {"notes", "first draft", {}},
          {"vnote", "x", {}},
          {"ndone", null, QJsonValue::Null},
          {"nborn", null, QJsonValue::Null},
          {"stamp", at(1970, 1, 1, 0), "1970-01-01 00:00:00.000"},
          {"qty", INT32_MIN, INT32_MIN},
          {"nqty", null, QJsonValue::Null},
          {"hours", Decimal(-99999, 2), "-999.99"},
          {"nhours", null, QJsonValue::Null},
          {"weight", Decimal(99999999999, 3), "99999999.999"},
          {"value", Decimal::currency(-5000), "-0.5000"},
          {"ratio", -1e300, -1e300},
          {"nmemo", null, QJsonValue::Null},
          {"nstamp", null, QJsonValue::Null},
          {"nvalue", null, QJsonValue::Null},
          {"nratio", null, QJsonValue::Null}},
         {{"nname", null, QJsonValue::Null},
          {"notes", longMemo("second "), longMemo("second ")},
          {"vnote", null, QJsonValue::Null}}},
        // A deleted row.
        {{{"name", "Gone", "Gone"}, {"notes", "the memo of a deleted row", "the memo of a deleted row"},
          {"nname", null, QJsonValue::Null}},
         {},
         true},
        // A blank row.
        {{}, {}},
        // Nulls that become values again; a full V value that becomes short.
        {{{"name", "Back", "Back"}, {"code", "ABCDEFGHIJ", {}}, {"nname", null, {}}, {"nqty", null, {}}},
         {{"code", "Q", "Q"}, {"nname", "again", "again"}, {"nqty", 5, 5}}},
    };
}

TEST_F(InteropTest, DbfreadReadsWhatTheEngineWrites)
{
    SKIP_WITHOUT_PYTHON_MODULE("dbfread");
    const std::vector<EngineColumn> columns = engineColumns();
    const std::vector<EngineRow> rows = engineRows();
    std::vector<FieldDef> defs;
    for (const EngineColumn &c : columns)
        defs.push_back(c.def);

    // 64 is the default block, so the memos span dozens of blocks; 512 puts a
    // short memo and the header in whole blocks of their own.
    for (uint16_t blockSize : {uint16_t(64), uint16_t(512)}) {
        SCOPED_TRACE("memo block size " + std::to_string(blockSize));
        const QString file = path(QStringLiteral("engine%1.dbf").arg(blockSize));
        {
            CreateOptions options;
            options.memoBlockSize = blockSize;
            auto t = Table::create(file, defs, {}, OpenMode::Exclusive, options);
            for (const EngineRow &row : rows) {
                std::vector<std::pair<std::string, Value>> values;
                for (const Cell &c : row.appended)
                    values.emplace_back(c.column, c.written);
                const uint32_t recno = t->append(values);
                std::vector<std::pair<int, Value>> later;
                for (const Cell &c : row.rewritten)
                    later.emplace_back(t->fieldIndex(c.column), c.written);
                if (!later.empty())
                    t->setValues(recno, later);
                if (row.deleted)
                    t->deleteRow(recno);
            }
        }

        const ScriptRun run = runPython({script("dbfread_dump.py"), file});
        ASSERT_TRUE(run.finished && run.exitCode == 0) << run.describe();
        QJsonParseError parseError;
        const QJsonObject seen = QJsonDocument::fromJson(run.out, &parseError).object();
        ASSERT_EQ(parseError.error, QJsonParseError::NoError) << parseError.errorString().toStdString();

        EXPECT_EQ(seen["encoding"].toString(), "cp1252");
        EXPECT_EQ(seen["version"].toInt(), 0x32) << "a table with V columns is type 0x32";
        EXPECT_EQ(seen["numrecords"].toInt(), int(rows.size()));
        // Last updated this year, counted from 1900 (a reader of the year's
        // last two digits would see a table written a century ago).
        EXPECT_EQ(seen["year"].toInt(), QDate::currentDate().year() - 1900);

        const QJsonArray fields = seen["fields"].toArray();
        ASSERT_EQ(fields.size(), qsizetype(columns.size())) << jsonText(fields);
        for (size_t i = 0; i < columns.size(); ++i) {
            const FieldDef &d = columns[i].def;
            const QJsonObject f = fields[qsizetype(i)].toObject();
            SCOPED_TRACE("column " + d.name);
            EXPECT_EQ(f["name"].toString().toStdString(), d.name);
            EXPECT_EQ(f["type"].toString().toStdString(), std::string(1, d.type));
            EXPECT_EQ(f["length"].toInt(), d.width);
            EXPECT_EQ(f["decimals"].toInt(), d.decimals);
            EXPECT_EQ(f["nullable"].toBool(), d.nullable);
            EXPECT_EQ(f["autoincrement"].toBool(), d.autoincrement);
            if (d.autoincrement) {
                EXPECT_EQ(f["next"].toInt(), int(rows.size()) + 1) << "the counter the header keeps";
                EXPECT_EQ(f["step"].toInt(), 1);
            }
        }

        // dbfread keeps live and deleted rows apart; the autoincrement id says
        // which row each one is.
        std::map<int, std::pair<QJsonObject, bool>> byId;
        for (const char *list : {"records", "deleted"})
            for (const QJsonValue &r : seen[list].toArray()) {
                const int id = r.toObject()["id"].toInt();
                EXPECT_FALSE(byId.count(id)) << "row " << id << " read twice";
                byId[id] = {r.toObject(), std::string(list) == "deleted"};
            }
        ASSERT_EQ(byId.size(), rows.size());

        for (size_t r = 0; r < rows.size(); ++r) {
            const int id = int(r) + 1;
            SCOPED_TRACE("row " + std::to_string(id));
            ASSERT_TRUE(byId.count(id));
            const auto &[got, deleted] = byId[id];
            EXPECT_EQ(deleted, rows[r].deleted);
            std::map<std::string, QJsonValue> want;
            for (const EngineColumn &c : columns)
                want[c.def.name] = c.blank;
            want["id"] = id;
            for (const Cell &c : rows[r].appended)
                want[c.column] = c.seen;
            for (const Cell &c : rows[r].rewritten)
                want[c.column] = c.seen;
            for (const auto &[column, value] : want)
                EXPECT_EQ(jsonText(got[QString::fromStdString(column)]), jsonText(value)) << "column " << column;
        }
    }
}

// ---------------------------------------------------------------------------
// python-dbf writes, the engine reads.

struct PyColumn {
    const char *name;
    const char *declared; // how python-dbf's field list declares it, after the name
    char type;
    bool nullable;
};

// python-dbf numbers a column's null bit by its position among all columns,
// Visual FoxPro by counting only the V and nullable columns before it. The two
// agree while every column before a nullable one is nullable too, so the
// nullable columns come first.
const std::vector<PyColumn> &pyColumns()
{
    static const std::vector<PyColumn> columns = {
        {"nname", "C(12) null", 'C', true}, {"nqty", "I null", 'I', true},      {"nflag", "L null", 'L', true},
        {"nborn", "D null", 'D', true},     {"nstamp", "T null", 'T', true},    {"namount", "N(10,2) null", 'N', true},
        {"nprice", "Y null", 'Y', true},    {"nratio", "B null", 'B', true},    {"nnotes", "M null", 'M', true},
        {"name", "C(20)", 'C', false},      {"notes", "M", 'M', false},         {"flag", "L", 'L', false},
        {"born", "D", 'D', false},          {"stamp", "T", 'T', false},         {"qty", "I", 'I', false},
        {"amount", "N(10,2)", 'N', false},  {"price", "Y", 'Y', false},         {"ratio", "B", 'B', false},
    };
    return columns;
}

// What the engine reads from a column python-dbf left blank.
Value pyBlank(char type)
{
    switch (type) {
    case 'I': return int64_t(0);
    case 'L': return false;
    case 'D': return Date();
    case 'T': return DateTime();
    case 'N': return Decimal(0, 2);
    case 'Y': return Decimal::currency(0);
    case 'B': return 0.0;
    default: return QString();
    }
}

struct PyCell {
    const char *column;
    QJsonValue given; // as pydbf_write.py takes it
    Value read;       // what the engine must hand out
};

struct PyRow {
    std::vector<PyCell> cells;
    bool deleted = false;
};

std::vector<PyRow> pyRows()
{
    const Value null;
    const QJsonValue jnull = QJsonValue::Null;
    return {
        {{{"nname", QString::fromUtf8("\u00c4rger \u20ac"), QString::fromUtf8("\u00c4rger \u20ac")},
          {"nqty", 7, 7},
          {"nflag", true, true},
          {"nborn", "2024-02-29", Date(2024, 2, 29)},
          {"nstamp", "1999-12-31 23:59:59.999", at(1999, 12, 31, 86399999)},
          {"namount", "-0.50", Decimal(-50, 2)},
          {"nprice", "-0.5", Decimal::currency(-5000)},
          {"nratio", 0.1, 0.1},
          {"nnotes", "kurz", "kurz"},
          {"name", QString::fromUtf8("Caf\u00e9 M\u00fcller"), QString::fromUtf8("Caf\u00e9 M\u00fcller")},
          {"notes", longMemo("python "), longMemo("python ")},
          {"flag", true, true},
          {"born", "1901-02-03", Date(1901, 2, 3)},
          {"stamp", "2026-12-27 01:02:03.004", at(2026, 12, 27, 3723004)},
          {"qty", -2147483647, -2147483647},
          {"amount", "1234.56", Decimal(123456, 2)},
          {"price", "12345.6789", Decimal::currency(123456789)},
          {"ratio", -1e300, -1e300}}},
        {{{"nname", jnull, null},
          {"nqty", jnull, null},
          {"nflag", jnull, null},
          {"nborn", jnull, null},
          {"nstamp", jnull, null},
          {"namount", jnull, null},
          {"nprice", jnull, null},
          {"nratio", jnull, null},
          {"nnotes", jnull, null},
          {"name", "Plain", "Plain"}}},
        {{{"name", "Gone", "Gone"}, {"nname", "x", "x"}, {"notes", "the memo of a deleted row", "the memo of a deleted row"}},
         true},
        // Nulls and values alternate, so each bit is read on its own.
        {{{"nname", jnull, null},
          {"nqty", 0, 0},
          {"nflag", jnull, null},
          {"nborn", "2000-01-01", Date(2000, 1, 1)},
          {"nstamp", jnull, null},
          {"namount", "0.00", Decimal(0, 2)},
          {"nprice", jnull, null},
          {"nratio", 0.0, 0.0},
          {"nnotes", jnull, null},
          {"name", "Mixed", "Mixed"}}},
        {{{"name", "Gone too", "Gone too"}}, true},
    };
}

TEST_F(InteropTest, TheEngineReadsWhatPythonDbfWrites)
{
    SKIP_WITHOUT_PYTHON_MODULE("dbf");
    const std::vector<PyColumn> &columns = pyColumns();
    const std::vector<PyRow> rows = pyRows();

    QStringList declarations;
    for (const PyColumn &c : columns)
        declarations << QString::fromLatin1(c.name) + ' ' + QString::fromLatin1(c.declared);
    QJsonArray jsonRows;
    for (const PyRow &row : rows) {
        QJsonObject values;
        for (const PyCell &c : row.cells)
            values[QString::fromLatin1(c.column)] = c.given;
        jsonRows.append(QJsonObject{{"values", values}, {"deleted", row.deleted}});
    }
    const QJsonObject description{{"fields", declarations.join("; ")}, {"codepage", "cp1252"}, {"rows", jsonRows}};
    const QString file = path("python.dbf");
    const ScriptRun run = runPython({script("pydbf_write.py"), file}, QJsonDocument(description).toJson());
    ASSERT_TRUE(run.finished && run.exitCode == 0) << run.describe();

    auto t = Table::open(file, OpenMode::ReadOnly);
    ASSERT_EQ(t->structure().count(), int(columns.size())) << "the _NullFlags column stays hidden";
    for (const PyColumn &c : columns) {
        const FieldDef &f = t->structure().field(t->fieldIndex(c.name));
        EXPECT_EQ(f.type, c.type) << c.name;
        EXPECT_EQ(f.nullable, c.nullable) << c.name;
    }
    ASSERT_EQ(t->recordCount(), rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const uint32_t recno = uint32_t(r + 1);
        SCOPED_TRACE("row " + std::to_string(recno));
        EXPECT_EQ(t->isDeleted(recno), rows[r].deleted);
        std::map<std::string, Value> want;
        for (const PyColumn &c : columns)
            want[c.name] = pyBlank(c.type);
        for (const PyCell &c : rows[r].cells)
            want[c.column] = c.read;
        for (const auto &[column, value] : want)
            EXPECT_EQ(t->value(recno, column), value) << "column " << column;
    }

    // A scan skips the rows python-dbf deleted.
    Cursor c(t);
    QStringList visible;
    for (c.goTop(); !c.eof(); c.skip())
        visible << c.text("name");
    EXPECT_EQ(visible.join(" | ").toStdString(), "Caf\u00e9 M\u00fcller | Plain | Mixed");
}

} // namespace
