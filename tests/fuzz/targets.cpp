#include "targets.h"

#include "tablewalk.h"

#include "exchange/delimited.h"
#include "platform/dbf/expression.h"
#include "platform/dbf/table.h"
#include "platform/report/expression.h"
#include "platform/report/layout.h"
#include "platform/report/richtext.h"
#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"
#include "platform/zip/zip.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string_view>

namespace fuzz {
namespace {

using platform::dbf::Value;

// A folder for the files a reader must find on disk; emptied after each case
// so one case never sees what another left.
class Scratch {
public:
    Scratch() : dir_(QDir::tempPath() + "/tv-fuzz-XXXXXX") { }
    QString path(const QString &name) const { return dir_.filePath(name); }
    void clear() const
    {
        QDir d(dir_.path());
        for (const QFileInfo &f :
            d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (f.isDir() && !f.isSymLink())
                QDir(f.filePath()).removeRecursively();
            else
                QFile::remove(f.filePath());
        }
    }

private:
    QTemporaryDir dir_;
};

const Scratch &scratch()
{
    static const Scratch s;
    return s;
}

struct Cleared {
    ~Cleared() { scratch().clear(); }
};

void put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write the scratch file " + path.toStdString());
}

// A fixed hash of the input, so that what a case does beyond reading
// (whether a table is packed, which regional settings an import file is
// read with) follows from its bytes alone.
uint32_t hashOf(const Input &in)
{
    uint32_t h = 2166136261u;
    for (const QByteArray &part : in)
        for (char c : part)
            h = (h ^ uchar(c)) * 16777619u;
    return h;
}

// --- the table engine's header and memo reader -------------------------------

Outcome runTable(const Input &in)
{
    const Cleared cleared;
    const QString dbf = scratch().path("case.dbf");
    put(dbf, in[0]);
    if (in.size() > 1 && !in[1].isEmpty()) {
        // The engine takes the memo file by the table's kind: the same bytes
        // under both names.
        put(scratch().path("case.fpt"), in[1]);
        put(scratch().path("case.dbt"), in[1]);
    }
    const uint32_t h = hashOf(in);
    try {
        testsupport::walkTable(dbf, platform::dbf::OpenMode::ReadOnly, false, 5000, 2);
        // Packing writes and syncs new files: one case in eight.
        testsupport::walkTable(dbf, platform::dbf::OpenMode::Exclusive, h % 8 == 0, 5000, 2);
    } catch (const common::Error &) {
        return Outcome::Refused;
    }
    return Outcome::Read;
}

// --- the delimited text reader -----------------------------------------------

Outcome runDelimited(const Input &in)
{
    using namespace platform::dbf;
    const QByteArray &bytes = in[0];
    const qsizetype eol = bytes.indexOf('\n');
    const QByteArray first = eol < 0 ? bytes : bytes.left(eol);
    const char delimiter = first.contains('\t') ? '\t' : ',';
    // Half the cases read as a desktop set to a decimal comma does.
    exchange::Conversions conversions;
    if (hashOf(in) % 2) {
        conversions.dateFormat = QStringLiteral("dd.MM.yyyy");
        conversions.decimalPoint = ',';
        conversions.groupSeparator = '.';
    } else {
        conversions.dateFormat = QStringLiteral("MM/dd/yyyy");
    }
    exchange::ReadLimits limits;
    limits.maxRecords = 2000;
    limits.maxLineBytes = 1 << 16;
    limits.maxFields = 200;
    limits.maxFlags = 50;
    try {
        auto table = Table::createTemporary(
            {FieldDef::character("name", 20), FieldDef::numeric("amount", 12, 2), FieldDef::currency("price"),
                FieldDef::date("listed"), FieldDef::logical("active"), FieldDef::integer("rooms"),
                FieldDef::doubleField("ratio"), FieldDef::memo("notes"), FieldDef::varchar("code", 8).withNull()});
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        exchange::appendDelimited(*table, buffer, delimiter, conversions, limits, {}, {{"rooms", Value(int64_t(1))}});
        for (uint32_t r = 1; r <= table->recordCount(); ++r)
            for (int i = 0; i < table->structure().count(); ++i)
                table->value(r, i);
    } catch (const common::Error &) {
        return Outcome::Refused;
    }
    return Outcome::Read;
}

// --- the layout file reader --------------------------------------------------

Outcome runLayout(const Input &in)
{
    try {
        platform::report::parseLayout(in[0], QStringLiteral("case"), scratch().path("case.tvl"));
    } catch (const common::Error &) {
        return Outcome::Refused;
    }
    platform::report::withFontFace(in[0], QStringLiteral("Courier New"));
    return Outcome::Read;
}

// A layout's JSON with one of its values changed: to an extreme number, a
// text of another kind, a value of another type, or taken out or repeated.
void damageJson(QByteArray &bytes, std::mt19937_64 &rng)
{
    QJsonParseError error;
    QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return;
    static const double numbers[] = {0, -1, 0.5, -0.0, 1e-308, 1e308, -1e308, 2147483647.0, 2147483648.0,
        -2147483649.0, 9007199254740993.0, 4294967296.0, 1e15};
    auto replacement = [&](const QJsonValue &was) -> QJsonValue {
        switch (rng() % 7) {
        case 0:
            return numbers[rng() % std::size(numbers)];
        case 1:
            return was.isDouble() ? QJsonValue(was.toDouble() * -1e6) : QJsonValue(QString());
        case 2:
            return QString(int(1 + rng() % 70000), QChar(u"x({\\'"[rng() % 6]));
        case 3:
            return QJsonValue(bool(rng() % 2));
        case 4:
            return QJsonValue();
        case 5:
            return QJsonArray{was, was};
        default:
            return QJsonObject{{"type", "text"}};
        }
    };
    // The n-th value met walking the tree, with every container on the way.
    std::function<QJsonValue(const QJsonValue &, uint64_t &)> change = [&](const QJsonValue &v,
                                                                         uint64_t &n) -> QJsonValue {
        if (n-- == 0)
            return replacement(v);
        if (v.isObject()) {
            QJsonObject o = v.toObject();
            for (const QString &key : o.keys()) {
                if (n == 0 && rng() % 4 == 0) {
                    o.remove(key);
                    n = UINT64_MAX;
                    return o;
                }
                o[key] = change(o[key], n);
                if (n == UINT64_MAX)
                    return o;
            }
            return o;
        }
        if (v.isArray()) {
            QJsonArray a = v.toArray();
            for (qsizetype i = 0; i < a.size(); ++i) {
                if (n == 0 && rng() % 4 == 0) {
                    const QJsonValue item = a[i];
                    for (int k = 0, times = 1 << (rng() % 12); k < times; ++k)
                        a.insert(i, item);
                    n = UINT64_MAX;
                    return a;
                }
                a[i] = change(a[i], n);
                if (n == UINT64_MAX)
                    return a;
            }
            return a;
        }
        return v;
    };
    uint64_t count = 0;
    std::function<void(const QJsonValue &)> tally = [&](const QJsonValue &v) {
        ++count;
        if (v.isObject())
            for (const QJsonValue &x : v.toObject())
                tally(x);
        else if (v.isArray())
            for (const QJsonValue &x : v.toArray())
                tally(x);
    };
    tally(doc.object());
    uint64_t n = 1 + rng() % std::max<uint64_t>(count - 1, 1); // not the whole document
    const QJsonValue changed = change(doc.object(), n);
    if (changed.isObject())
        bytes = QJsonDocument(changed.toObject()).toJson(rng() % 2 ? QJsonDocument::Compact : QJsonDocument::Indented);
}

// --- the expressions of layouts, tags and the command window
// ------------------

// The type a name has, guessed from the name as the program's own layouts
// name their columns and variables, so that what they compute gets past the
// type checks and on to the functions.
char typeOf(const QString &name)
{
    const QString n = name.toLower();
    if (n.contains("date") || n.contains("stamp"))
        return n.contains("stamp") ? 'T' : 'D';
    static const char *numbers[] = {"amount", "price", "value", "val", "quantity", "qty", "rate", "hours", "count",
        "sum", "total", "no_", "fee", "amt", "col", "spent", "id"};
    for (const char *part : numbers)
        if (n.contains(QLatin1String(part)))
            return n.endsWith("id") && !n.startsWith("id") ? 'C' : 'N';
    if (n.startsWith("is") || n.startsWith("use_") || n.contains("multi"))
        return 'L';
    if (n.contains("notes") || n.contains("memo"))
        return 'M';
    return 'C';
}

// Knows every name, so that the mutations reach the evaluator.
class AnyScope : public platform::report::Scope {
public:
    std::optional<platform::report::ColumnRef> findColumn(const QString &alias, const QString &name) const override
    {
        if (name.startsWith('_'))
            return std::nullopt; // a public variable
        const char type = typeOf(name);
        return platform::report::ColumnRef{alias, int(name.size()), type, type == 'C' ? 12 : 8};
    }
    bool hasVariable(const QString &name) const override { return true; }
    bool isRunningVariable(const QString &name) const override { return name.endsWith('s'); }
    bool hasCallback(const QString &name) const override
    {
        return !platform::report::isBuiltinFunction(name) && !platform::dbf::Expression::isBuiltin(name.toStdString());
    }
    bool hasCursor(const QString &alias) const override { return true; }
};

Value valueOfType(char type, int n)
{
    using namespace platform::dbf;
    switch (type) {
    case 'N':
        return Decimal(12345 * n, 2);
    case 'Y':
        return Decimal::currency(99990000LL * n);
    case 'D':
        return Date(2020, 1 + n % 12, 1 + n % 28);
    case 'T':
        return DateTime(Date(2021, 5, 6).julianDay(), 1000 * n);
    case 'L':
        return n % 2 == 0;
    case 'I':
        return n;
    case 'B':
        return 0.5 * n;
    case 'M':
        return QString("Notes %1 ").repeated(n % 5 + 1).arg(n);
    default:
        return QString("Row %1").arg(n);
    }
}

class AnyContext : public platform::report::Context {
public:
    Value column(const platform::report::ColumnRef &ref) const override
    {
        Value v = valueOfType(ref.type, ref.field);
        if (ref.type == 'C')
            return v.toString().leftJustified(ref.width, ' ', true);
        return v;
    }
    Value variable(const QString &name) const override
    {
        if (name.size() % 7 == 0)
            return Value(); // a variable not set yet
        return valueOfType(typeOf(name), int(name.size()));
    }
    Value callback(const QString &name) override { return Value(platform::dbf::Decimal(250, 2)); }
    int64_t recno(const QString &) const override { return 3; }
    bool eof(const QString &) const override { return false; }
    int64_t pageNo() const override { return 2; }
    int64_t pageTotal() const override { return 9; }
    QDate today() const override { return QDate(2024, 2, 29); }
};

class RowContext : public platform::dbf::ExprContext {
public:
    explicit RowContext(const platform::dbf::Structure &s) : structure_(s) { }
    Value column(int index) const override
    {
        const platform::dbf::FieldDef &f = structure_.field(index);
        Value v = valueOfType(f.type, index + 1);
        if (f.type == 'C')
            return v.toString().leftJustified(f.width, ' ', true);
        return v;
    }
    std::optional<Value> name(const std::string &alias, const std::string &name) const override
    {
        return valueOfType(typeOf(QString::fromStdString(name)), int(name.size()));
    }

private:
    const platform::dbf::Structure &structure_;
};

const platform::dbf::Structure &rowStructure()
{
    using namespace platform::dbf;
    static const Structure s({FieldDef::character("name", 12), FieldDef::numeric("amount", 10, 2),
        FieldDef::currency("price"), FieldDef::date("listed"), FieldDef::dateTime("stamp"), FieldDef::logical("active"),
        FieldDef::integer("rooms"), FieldDef::doubleField("ratio"), FieldDef::memo("notes"),
        FieldDef::varchar("code", 6).withNull()});
    return s;
}

Outcome runExpression(const Input &in)
{
    const QString text = QString::fromUtf8(in[0]);
    // The layouts' way decides the outcome; the engine's own is read as well.
    bool refused = false;
    try {
        const auto e = platform::report::Expression::compile(text, AnyScope());
        AnyContext ctx;
        const Value v = e.evaluate(ctx);
        platform::report::displayText(v);
    } catch (const platform::report::ExpressionError &) {
        refused = true;
    } catch (const common::Error &) {
        refused = true;
    }
    // The index tags' and the command window's way: columns of a structure,
    // the engine's own functions, no resolver.
    try {
        const auto e = platform::dbf::Expression::compile(text.toStdString(), &rowStructure());
        e.evaluate(RowContext(rowStructure()));
    } catch (const common::Error &) {
    }
    return refused ? Outcome::Refused : Outcome::Read;
}

// Every expression a layout holds is a seed of its own.
std::vector<Input> expressionsOf(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    std::vector<Input> out;
    std::function<void(const QJsonValue &)> walk = [&](const QJsonValue &v) {
        if (v.isObject()) {
            const QJsonObject o = v.toObject();
            for (auto it = o.begin(); it != o.end(); ++it) {
                static const QStringList keys{"expr", "printWhen", "key", "onEntry", "onExit", "onRowEntry", "path"};
                if (it->isString() && keys.contains(it.key()) && !it->toString().isEmpty())
                    out.push_back({it->toString().toUtf8()});
                else
                    walk(*it);
            }
        } else if (v.isArray()) {
            for (const QJsonValue &x : v.toArray())
                walk(x);
        }
    };
    walk(QJsonDocument::fromJson(f.readAll()).object());
    return out;
}

// --- zip files ---------------------------------------------------------------

Outcome runZip(const Input &in)
{
    const Cleared cleared;
    const QString zip = scratch().path("case.zip");
    put(zip, in[0]);
    platform::zip::Limits limits;
    limits.maxEntries = 1000;
    limits.maxTotalBytes = 16 << 20;
    try {
        platform::zip::unpack(zip, scratch().path("out"), limits);
    } catch (const common::Error &) {
        return Outcome::Refused;
    }
    return Outcome::Read;
}

// --- RTF: the reader and the rich-text layout of printed reports
// --------------

Outcome runRtf(const Input &in)
{
    bool refused = false;
    try {
        QTextDocument doc;
        platform::rtf::read(in[0], doc);
        platform::rtf::write(doc);
    } catch (const common::Error &) {
        refused = true;
    }
    const double width = 6.5 * 1200; // a page's line, in layout units
    platform::report::layoutRichText(
        platform::rtf::decodeCp1252(in[0]), platform::report::FontSpec(), Qt::black, width);
    return refused ? Outcome::Refused : Outcome::Read;
}

// Written as string views so that a piece may hold zero bytes.
std::vector<QByteArray> bytesOf(std::initializer_list<std::string_view> list)
{
    std::vector<QByteArray> out;
    for (std::string_view s : list)
        out.emplace_back(s.data(), qsizetype(s.size()));
    return out;
}

Target target(std::string name, std::vector<std::string> suffixes, std::vector<QByteArray> tokens,
    std::function<Outcome(const Input &)> run)
{
    Target t;
    t.name = std::move(name);
    t.suffixes = std::move(suffixes);
    t.tokens = std::move(tokens);
    t.run = std::move(run);
    return t;
}

} // namespace

const std::vector<Target> &targets()
{
    static const std::vector<Target> all = [] {
        using namespace std::string_view_literals;
        std::vector<Target> t;
        t.push_back(target("rtf", {"rtf"},
            bytesOf({"{"sv, "}"sv, "\\"sv, "{\\rtf1"sv, "{\\*"sv, "\\pict"sv, "\\pngblip"sv, "\\jpegblip"sv, "\\picw"sv,
                "\\pich"sv, "\\picwgoal"sv, "\\pichgoal"sv, "\\bin"sv, "\\u"sv, "\\uc"sv, "\\'"sv, "\\fonttbl"sv,
                "\\colortbl"sv, "\\f"sv, "\\fs"sv, "\\cf"sv, "\\par"sv, "\\pard"sv, "\\trowd"sv, "\\cellx"sv,
                "\\cell"sv, "\\row"sv, "\\intbl"sv, "\\tab"sv, "\\b"sv, "\\i"sv, "\\ul"sv, "\\qc"sv, "\\qr"sv, "\\li"sv,
                "\\ri"sv, "\\fi"sv, "\\sb"sv, "\\sa"sv, "\\sl"sv, "\\ansicpg"sv, "\\fcharset"sv, "-"sv, "65535"sv,
                "2147483647"sv, "-2147483648"sv, "99999999999"sv, ";"sv}),
            runRtf));
        t.back().gui = true;
        t.push_back(target("delimited", {"csv"},
            bytesOf({","sv, "\t"sv, "\""sv, "\"\""sv, "\r\n"sv, "\r"sv, "\n"sv, "\0"sv, "\xEF\xBB\xBF"sv, "\xC3"sv,
                "\xE9"sv, "-"sv, "."sv, "$"sv, "1,234.56"sv, "99999999999999999999"sv, "12/31/1999"sv, "2024-02-29"sv,
                "02/30/2024"sv, "29.02.2024"sv, "1.234,56"sv, "T"sv, ".F."sv, "1e308"sv, "-0"sv}),
            runDelimited));
        t.back().seedEndings = {"txt"};
        t.push_back(target("table", {"dbf", "fpt"},
            bytesOf({"\x00"sv, "\xFF"sv, "\x7F"sv, "\x80"sv, "\x0D"sv, "\x1A"sv, "\x30"sv, "\x31"sv, "\x83"sv, "\x8B"sv,
                "\xF5"sv, "C"sv, "N"sv, "M"sv, "G"sv, "D"sv, "T"sv, "I"sv, "Y"sv, "B"sv, "V"sv, "Q"sv, "L"sv, "F"sv,
                "0"sv, "\xFF\xFF\xFF\xFF"sv, "\x00\x00\x00\x00"sv, "\xFF\xFF\xFF\x7F"sv, "\x00\x02"sv}),
            runTable));
        t.back().memoSuffixes = {"dbt"};
        t.push_back(target("layout", {"tvl"},
            bytesOf({"{"sv, "}"sv, "["sv, "]"sv, ":"sv, ","sv, "\""sv, "null"sv, "true"sv, "false"sv, "-1"sv, "0"sv,
                "1e308"sv, "99999999999"sv, "\"format\""sv, "\"tavrell-layout\""sv, "\"version\""sv, "\"bands\""sv,
                "\"items\""sv, "\"type\""sv, "\"text\""sv, "\"rich\""sv, "\"picture\""sv, "\"line\""sv, "\"box\""sv,
                "\"height\""sv, "\"width\""sv, "\"x\""sv, "\"y\""sv, "\"font\""sv, "\"face\""sv, "\"size\""sv,
                "\"groups\""sv, "\"variables\""sv, "\"labels\""sv, "\"page\""sv, "\"margins\""sv, "\"children\""sv,
                "\"continued\""sv, "\"detail\""sv, "\"cursor\""sv, "\"color\""sv, "\"fill\""sv, "\"pen\""sv,
                "\"reset\""sv, "\"calc\""sv, "\"group\""sv, "\"columns\""sv, "\"rows\""sv, "\\u0000"sv, "\\ud800"sv}),
            runLayout));
        t.back().structured = damageJson;
        t.push_back(target("expression", {"tvl"},
            bytesOf({"("sv, ")"sv, "'"sv, "\""sv, "["sv, "]"sv, ","sv, "."sv, "+"sv, "-"sv, "*"sv, "/"sv, "^"sv, "**"sv,
                "%"sv, "$"sv, "="sv, "=="sv, "#"sv, "<>"sv, "!="sv, "<"sv, ">="sv, ".AND."sv, ".OR."sv, ".NOT."sv,
                "!"sv, ".T."sv, ".F."sv, "{"sv, "}"sv, "{^2024-02-29}"sv, "IIF("sv, "SUBSTR("sv, "STR("sv, "VAL("sv,
                "LEFT("sv, "RIGHT("sv, "PADL("sv, "PADR("sv, "REPLICATE("sv, "SPACE("sv, "TRANSFORM("sv, "DTOC("sv,
                "CTOD("sv, "TTOC("sv, "DATE()"sv, "CHR("sv, "ASC("sv, "AT("sv, "ROUND("sv, "INT("sv, "MOD("sv,
                "EMPTY("sv, "ISNULL("sv, "RECNO()"sv, "EOF("sv, "ALLTRIM("sv, "UPPER("sv, "STRTRAN("sv, "m."sv,
                "_pageno"sv, "_pagetotal"sv, "2147483647"sv, "-2147483648"sv, "9223372036854775807"sv, "1e308"sv,
                "0.0000001"sv, "999999999999"sv, "'@$ 999,999.99'"sv, "'@Z'"sv, "'@R'"sv}),
            runExpression));
        t.back().seedsFrom = expressionsOf;
        t.back().caseSuffix = "txt";
        t.push_back(target("zip", {"zip"},
            bytesOf({"PK\x03\x04"sv, "PK\x01\x02"sv, "PK\x05\x06"sv, "PK\x06\x06"sv, "PK\x06\x07"sv, "\x00\x00"sv,
                "\xFF\xFF"sv, "\xFF\xFF\xFF\xFF"sv, "\x08\x00"sv, "\x09\x00"sv, "\x0E\x00"sv, "../"sv, "/"sv, "\\"sv,
                "C:"sv, "a/b/"sv, "\x01\x00"sv}),
            runZip));
        return t;
    }();
    return all;
}

const Target *findTarget(const std::string &name)
{
    for (const Target &t : targets())
        if (t.name == name)
            return &t;
    return nullptr;
}

std::vector<Input> loadInputs(const Target &target, const std::vector<QString> &paths, Taken taken)
{
    auto read = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto ending = [](const QString &path) { return QFileInfo(path).suffix().toLower().toStdString(); };
    const std::string &main = taken == Taken::Seeds ? target.suffixes.front() : target.caseEnding();
    std::vector<QString> files;
    for (const QString &p : paths) {
        const QFileInfo info(p);
        if (info.isDir()) {
            const QDir dir(p);
            for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
                files.push_back(dir.filePath(name));
        } else {
            files.push_back(p);
        }
    }
    std::vector<Input> out;
    for (const QString &file : files) {
        const std::string end = ending(file);
        if (end != main
            && !(taken == Taken::Seeds
                && std::find(target.seedEndings.begin(), target.seedEndings.end(), end) != target.seedEndings.end()))
            continue;
        if (taken == Taken::Seeds && target.seedsFrom) {
            for (Input &in : target.seedsFrom(file))
                out.push_back(std::move(in));
            continue;
        }
        Input in{read(file)};
        const QFileInfo info(file);
        for (size_t i = 1; i < target.suffixes.size(); ++i) {
            std::vector<std::string> endings{target.suffixes[i]};
            endings.insert(endings.end(), target.memoSuffixes.begin(), target.memoSuffixes.end());
            QByteArray part;
            for (const std::string &e : endings) {
                const QString beside = info.dir().filePath(info.completeBaseName() + '.' + QString::fromStdString(e));
                if (QFileInfo::exists(beside)) {
                    part = read(beside);
                    break;
                }
            }
            in.push_back(part);
        }
        out.push_back(std::move(in));
    }
    return out;
}

} // namespace fuzz
