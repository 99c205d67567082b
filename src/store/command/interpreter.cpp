#include "store/command/interpreter.h"

#include "common/errors.h"
#include "common/tools.h"
#include "platform/dbf/expression.h"
#include "platform/os/files.h"
#include "store/opening.h"
#include "store/schema.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QVariant>

#include <functional>
#include <optional>

namespace store::command {

using platform::dbf::Cursor;
using platform::dbf::Date;
using platform::dbf::DateTime;
using platform::dbf::Decimal;
using platform::dbf::Expression;
using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;
namespace Type = platform::dbf::Type;

namespace {

[[noreturn]] void fail(const QString &message)
{
    throw common::Error(message.toStdString());
}

const char *kStatements = "USE, SELECT, SET ORDER TO, GO, SKIP, LOCATE, CONTINUE, LIST, DISPLAY, LIST STRUCTURE, "
                          "BROWSE, REPLACE, APPEND BLANK, DELETE, RECALL, PACK, REINDEX, DO FORM name, DO name and QUIT";

bool isIdent(QChar c)
{
    return c.isLetterOrNumber() || c == '_';
}

// A keyword as typed: the whole word, or at least its first four letters.
bool isKeyword(const QString &word, const QString &keyword)
{
    return word.compare(keyword, Qt::CaseInsensitive) == 0
           || (word.size() >= 4 && keyword.startsWith(word, Qt::CaseInsensitive));
}

// The statement text with, for each character, whether it stands outside
// strings and brackets: keywords and separators count only there.
class Text {
public:
    explicit Text(const QString &text) : text_(text), top_(size_t(text.size()), false)
    {
        QChar quote;
        int depth = 0;
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
                continue;
            }
            if (c == '"' || c == '\'' || (c == '[' && depth == 0)) {
                quote = c == '[' ? QChar(']') : c;
                continue;
            }
            if (c == '(')
                ++depth;
            else if (c == ')')
                depth = std::max(0, depth - 1);
            else if (depth == 0)
                top_[size_t(i)] = true;
        }
    }

    const QString &str() const { return text_; }

    // The first top-level occurrence of a word (whole word, any case) at or after `from`; -1 when none.
    int find(const QString &word, int from = 0) const
    {
        for (int i = std::max(0, from); i + word.size() <= text_.size(); ++i) {
            if (!top_[size_t(i)] || (i > 0 && isIdent(text_[i - 1])))
                continue;
            const int end = i + int(word.size());
            if (end < text_.size() && isIdent(text_[end]))
                continue;
            if (QStringView(text_).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0)
                return i;
        }
        return -1;
    }

    // The pieces of [from, to) between top-level commas, trimmed.
    QStringList split(int from, int to) const
    {
        QStringList out;
        int start = from;
        for (int i = from; i < to; ++i)
            if (top_[size_t(i)] && text_[i] == ',') {
                out << text_.mid(start, i - start).trimmed();
                start = i + 1;
            }
        out << text_.mid(start, to - start).trimmed();
        return out;
    }

private:
    QString text_;
    std::vector<bool> top_;
};

// The clauses of a statement that takes a scope: the text before the first
// clause keyword, then each clause's text up to the next one.
struct Clauses {
    QString head;
    bool all = false;
    std::optional<QString> forExpr;
    std::optional<QString> fields;
};

Clauses clauses(const QString &body, bool withFields)
{
    const Text t(body);
    struct Hit {
        int at;
        QString word;
    };
    std::vector<Hit> hits;
    QStringList words = {"FOR", "ALL"};
    if (withFields)
        words << "FIELDS";
    for (const QString &w : words)
        for (int at = t.find(w); at >= 0; at = t.find(w, at + 1))
            hits.push_back({at, w});
    std::sort(hits.begin(), hits.end(), [](const Hit &a, const Hit &b) { return a.at < b.at; });
    // A FOR condition runs to the end: its expression may hold ALL or FIELDS as names.
    Clauses c;
    c.head = body.left(hits.empty() ? body.size() : hits.front().at).trimmed();
    for (size_t i = 0; i < hits.size(); ++i) {
        const Hit &h = hits[i];
        const int start = h.at + int(h.word.size());
        if (h.word == "FOR") {
            c.forExpr = body.mid(start).trimmed();
            if (c.forExpr->isEmpty())
                fail("FOR needs a condition.");
            break;
        }
        const int end = i + 1 < hits.size() ? hits[i + 1].at : int(body.size());
        const QString text = body.mid(start, end - start).trimmed();
        if (h.word == "ALL") {
            if (!text.isEmpty())
                fail("Unexpected \"" + text + "\" after ALL.");
            c.all = true;
        } else {
            c.fields = text;
        }
    }
    return c;
}

Value fromVariant(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: return int64_t(v.toLongLong());
    case QMetaType::Double: return v.toDouble();
    case QMetaType::QDate: return Date::fromQDate(v.toDate());
    case QMetaType::QDateTime: return DateTime::fromQDateTime(v.toDateTime());
    default: return v.toString();
    }
}

// The blank value of a column, as an expression sees it past the last row.
Value blankOf(const FieldDef &f)
{
    switch (f.type) {
    case Type::Character: return QString(f.width, ' ');
    case Type::Logical: return false;
    case Type::Date: return Date();
    case Type::DateTime: return DateTime();
    case Type::Integer: return int64_t(0);
    case Type::Numeric:
    case Type::Float: return Decimal(0, f.decimals);
    case Type::Currency: return Decimal::currency(0);
    case Type::Double: return 0.0;
    default: return QString();
    }
}

// One row of a table as expressions see it, with the other work areas'
// current rows (`alias.field`) and the public variables beside it.
class RowContext : public platform::dbf::ExprContext {
public:
    RowContext(const Session &session, Table &table, uint32_t recno) : session_(session), table_(table), recno_(recno) {}

    Value column(int index) const override
    {
        if (recno_ == 0)
            return blankOf(table_.structure().field(index));
        return table_.expressionValue(recno_, index);
    }
    std::optional<Value> name(const std::string &alias, const std::string &name) const override
    {
        if (!alias.empty()) {
            const Cursor *c = session_.find(QString::fromStdString(alias));
            if (!c)
                return std::nullopt;
            const int i = c->table().structure().indexOf(name);
            if (i < 0)
                return std::nullopt;
            if (!c->atRow())
                return blankOf(c->table().structure().field(i));
            return c->table().expressionValue(c->recno(), i);
        }
        const QString var = QString::fromStdString(name);
        if (session_.hasVar(var))
            return fromVariant(session_.var(var));
        return std::nullopt;
    }
    int64_t recno() const override { return recno_; }
    bool deleted() const override { return recno_ > 0 && table_.isDeleted(recno_); }

private:
    const Session &session_;
    Table &table_;
    uint32_t recno_;
};

uint32_t currentRow(const Cursor &c)
{
    return c.atRow() ? c.recno() : 0;
}

Value evaluate(const Session &session, Cursor &c, const Expression &e, uint32_t recno)
{
    return e.evaluate(RowContext(session, c.table(), recno));
}

Expression compile(const QString &text, Cursor &c)
{
    if (text.trimmed().isEmpty())
        fail("An expression is missing.");
    return Expression::compile(text.toStdString(), &c.table().structure());
}

// The visible rows of a work area in its order (deleted and filtered rows
// left out). The area's current row is where it was afterwards.
std::vector<uint32_t> visibleRows(Cursor &c)
{
    const bool wasAtRow = c.atRow();
    const uint32_t was = c.recno();
    std::vector<uint32_t> rows;
    for (c.goTop(); !c.eof(); c.skip(1))
        rows.push_back(c.recno());
    if (wasAtRow)
        c.go(was);
    return rows;
}

// The rows a scoped statement works on: with FOR or ALL every visible row
// (that matches), otherwise the current row.
std::vector<uint32_t> scopeRows(const Session &session, Cursor &c, const Clauses &cl, bool allByDefault)
{
    std::vector<uint32_t> rows;
    if (cl.forExpr || cl.all || allByDefault) {
        std::optional<Expression> cond;
        if (cl.forExpr)
            cond = compile(*cl.forExpr, c);
        for (uint32_t r : visibleRows(c))
            if (!cond || evaluate(session, c, *cond, r).toBool())
                rows.push_back(r);
    } else if (c.atRow()) {
        rows.push_back(c.recno());
    }
    return rows;
}

QString typeName(char type)
{
    switch (type) {
    case Type::Character: return "Character";
    case Type::Varchar: return "Varchar";
    case Type::Memo: return "Memo";
    case Type::General: return "General";
    case Type::Logical: return "Logical";
    case Type::Date: return "Date";
    case Type::DateTime: return "DateTime";
    case Type::Integer: return "Integer";
    case Type::Numeric: return "Numeric";
    case Type::Currency: return "Currency";
    case Type::Float: return "Float";
    case Type::Double: return "Double";
    case Type::Blob: return "Blob";
    case Type::Varbinary: return "Varbinary";
    default: return QString(QChar(type));
    }
}

bool fitsColumn(const FieldDef &f, const Value &v)
{
    if (v.isNull())
        return true;
    switch (f.type) {
    case Type::Character:
    case Type::Varchar:
    case Type::Memo: return v.isString() || v.isBytes();
    case Type::General:
    case Type::Blob:
    case Type::Varbinary: return v.isBytes() || v.isString();
    case Type::Logical: return v.isBool();
    case Type::Date:
    case Type::DateTime: return v.isDate() || v.isDateTime();
    default: return v.isNumber();
    }
}

QString show(const Value &v)
{
    if (v.isNull())
        return ".NULL.";
    if (v.isBool())
        return v.toBool() ? ".T." : ".F.";
    if (v.isDate())
        return v.toDate().empty() ? QString("  /  /    ") : v.toDate().toQDate().toString("MM/dd/yyyy");
    if (v.isDateTime())
        return v.toDateTime().empty() ? QString("  /  /       :  :  ")
                                      : v.toDateTime().toQDateTime().toString("MM/dd/yyyy hh:mm:ss AP");
    if (v.isDecimal())
        return QString::fromStdString(v.toDecimal().toString());
    if (v.isInt())
        return QString::number(v.toInt());
    if (v.isDouble())
        return QString::number(v.toDouble());
    if (v.isBytes())
        return QString::fromLatin1(v.toBytes().toHex());
    return v.toString();
}

bool rightAligned(const Value &v)
{
    return v.isNumber();
}

QString sanitisedAlias(const QString &base)
{
    QString a;
    for (QChar c : base)
        a += isIdent(c) ? c : QChar('_');
    if (a.isEmpty() || a[0].isDigit())
        a.prepend("t_");
    return a.toLower();
}

bool sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

class Runner {
public:
    Runner(Session &session, Output &output, QString &selected) : s_(session), out_(output), selected_(selected) {}

    Interpreter::Result run(const QString &statement)
    {
        const QString text = statement.trimmed();
        if (text.isEmpty())
            return Interpreter::Result::Done;
        int end = 0;
        while (end < text.size() && isIdent(text[end]))
            ++end;
        const QString verb = text.left(end);
        const QString rest = text.mid(end).trimmed();
        if (verb.isEmpty())
            fail("Unrecognized statement \"" + text + "\". The command window runs " + kStatements + ".");
        if (verb.compare("QUIT", Qt::CaseInsensitive) == 0) {
            if (!rest.isEmpty())
                fail("QUIT takes nothing after it.");
            return Interpreter::Result::Quit;
        }
        const std::pair<const char *, void (Runner::*)(const QString &)> verbs[] = {
            {"USE", &Runner::use},           {"SELECT", &Runner::select}, {"SET", &Runner::set},
            {"GO", &Runner::go},             {"GOTO", &Runner::go},       {"SKIP", &Runner::skip},
            {"LOCATE", &Runner::locate},     {"CONTINUE", &Runner::cont}, {"LIST", &Runner::list},
            {"DISPLAY", &Runner::display},   {"BROWSE", &Runner::browse}, {"REPLACE", &Runner::replace},
            {"APPEND", &Runner::append},     {"DELETE", &Runner::del},    {"RECALL", &Runner::recall},
            {"PACK", &Runner::pack},         {"REINDEX", &Runner::reindex}, {"DO", &Runner::doForm}};
        for (const auto &[name, fn] : verbs) {
            if (isKeyword(verb, name)) {
                (this->*fn)(rest);
                return Interpreter::Result::Done;
            }
        }
        fail("Unrecognized statement \"" + verb.toUpper() + "\". The command window runs " + kStatements + ".");
    }

    QString openFile(const QString &path, bool again, const QString &aliasWanted, std::optional<OpenMode> mode)
    {
        const QString file = platform::os::resolveCaseInsensitive(path);
        if (!QFileInfo(file).isFile())
            fail("File " + QDir::toNativeSeparators(path) + " does not exist.");
        Cursor *existing = nullptr;
        for (const QString &a : s_.aliases())
            if (Cursor *c = s_.find(a); c && c->table().isOpen() && sameFile(c->table().path(), file)) {
                existing = c;
                break;
            }
        if (existing && !again) {
            selected_ = existing->alias();
            return selected_;
        }
        QString alias;
        if (!aliasWanted.isEmpty()) {
            alias = aliasWanted;
            if (s_.isOpen(alias))
                fail("Alias name " + alias + " is already in use.");
        } else {
            const QString base = sanitisedAlias(QFileInfo(file).completeBaseName());
            alias = base;
            for (int n = 2; s_.isOpen(alias); ++n)
                alias = base + '_' + QString::number(n);
        }
        if (existing) {
            // A second work area on the same open table, as xBase's AGAIN gives:
            // it works even where the program holds the table exclusively.
            s_.adopt(existing->tablePtr(), alias).goTop();
        } else {
            const schema::TableDef *def = schema::find(QFileInfo(file).completeBaseName());
            const OpenMode m = mode.value_or(s_.multi ? OpenMode::Shared : OpenMode::Exclusive);
            s_.open(file, m, def ? def->tags : std::vector<platform::dbf::TagDef>{}, alias).goTop();
        }
        selected_ = alias;
        return alias;
    }

private:
    Cursor &area()
    {
        Cursor *c = selected_.isEmpty() ? nullptr : s_.find(selected_);
        if (!c || !c->table().isOpen())
            fail("No table is open in the selected work area.");
        return *c;
    }

    // A table named as the program names it (`object`, `company`) is the one
    // of the open appraisal or of `sharedfiles`; anything else is a path, taken
    // from the data folder when it is not absolute.
    QString tablePath(const QString &spec) const
    {
        if (!spec.contains('/') && !spec.contains('\\') && !spec.contains('.')) {
            if (const schema::TableDef *def = schema::find(spec)) {
                if (def->location == schema::Location::Shared)
                    return joinPath(joinPath(s_.datafolder(), "sharedfiles"), def->name + ".dbf");
                if (def->location == schema::Location::Appraisal)
                    return joinPath(appraisalFolder(s_), def->name + ".dbf");
            }
        }
        QString path = QDir::fromNativeSeparators(spec);
        if (QDir::isRelativePath(path))
            path = joinPath(s_.datafolder(), path);
        if (QFileInfo(path).suffix().isEmpty())
            path += ".dbf";
        return path;
    }

    void use(const QString &rest)
    {
        if (rest.isEmpty()) {
            s_.close(area().alias());
            selected_.clear();
            return;
        }
        QString tail = rest;
        QString spec;
        if (tail.startsWith('"') || tail.startsWith('\'')) {
            const int close = tail.indexOf(tail[0], 1);
            if (close < 0)
                fail("The file name is not closed with " + QString(tail[0]) + ".");
            spec = tail.mid(1, close - 1);
            tail = tail.mid(close + 1);
        } else {
            int end = 0;
            while (end < tail.size() && !tail[end].isSpace())
                ++end;
            spec = tail.left(end);
            tail = tail.mid(end);
        }
        if (spec.compare("IN", Qt::CaseInsensitive) == 0) {
            const QString alias = tail.trimmed();
            if (alias.isEmpty() || !s_.isOpen(alias))
                fail("Alias " + alias + " is not found.");
            s_.close(alias);
            if (selected_.compare(alias, Qt::CaseInsensitive) == 0)
                selected_.clear();
            return;
        }
        bool again = false;
        QString alias;
        std::optional<OpenMode> mode;
        const QStringList words = tail.split(' ', Qt::SkipEmptyParts);
        for (int i = 0; i < words.size(); ++i) {
            const QString &w = words[i];
            if (isKeyword(w, "AGAIN"))
                again = true;
            else if (isKeyword(w, "ALIAS") && i + 1 < words.size())
                alias = words[++i];
            else if (isKeyword(w, "EXCLUSIVE"))
                mode = OpenMode::Exclusive;
            else if (isKeyword(w, "SHARED"))
                mode = OpenMode::Shared;
            else
                fail("USE does not know \"" + w + "\".");
        }
        if (!alias.isEmpty() && sanitisedAlias(alias) != alias.toLower())
            fail("Alias " + alias + " is not a name.");
        openFile(tablePath(spec), again, alias, mode);
    }

    void select(const QString &rest)
    {
        if (rest == "0") {
            selected_.clear();
            return;
        }
        if (rest.isEmpty() || !s_.isOpen(rest))
            fail("Alias " + rest + " is not found.");
        selected_ = s_.find(rest)->alias();
    }

    void set(const QString &rest)
    {
        const QStringList words = rest.split(' ', Qt::SkipEmptyParts);
        if (words.size() < 2 || !isKeyword(words[0], "ORDER") || words[1].compare("TO", Qt::CaseInsensitive) != 0)
            fail("The command window sets only the order: SET ORDER TO [TAG] name.");
        QStringList tail = words.mid(2);
        if (!tail.isEmpty() && tail[0].compare("TAG", Qt::CaseInsensitive) == 0)
            tail.removeFirst();
        if (tail.size() > 1)
            fail("SET ORDER TO takes one tag name.");
        Cursor &c = area();
        const QString tag = tail.isEmpty() || tail[0] == "0" ? QString() : tail[0];
        if (!tag.isEmpty() && !c.table().tag(tag.toStdString()))
            fail("Tag " + tag + " is not found in " + c.alias() + ".");
        c.setOrder(tag.toLower().toStdString());
    }

    void go(const QString &rest)
    {
        Cursor &c = area();
        if (isKeyword(rest, "TOP")) {
            c.goTop();
        } else if (isKeyword(rest, "BOTTOM")) {
            c.goBottom();
        } else {
            bool ok = false;
            const qlonglong n = rest.toLongLong(&ok);
            if (!ok || n < 1 || n > qlonglong(c.table().recordCount()))
                fail("Record is out of range: " + rest + ".");
            c.go(uint32_t(n));
        }
    }

    void skip(const QString &rest)
    {
        Cursor &c = area();
        bool ok = true;
        const int n = rest.isEmpty() ? 1 : rest.toInt(&ok);
        if (!ok)
            fail("SKIP takes a number of rows: " + rest + ".");
        c.skip(n);
    }

    void reportLocate(Cursor &c, bool found)
    {
        out_.print(found ? "Record = " + QString::number(c.recno()) : QStringLiteral("End of LOCATE scope"));
    }

    void locate(const QString &rest)
    {
        Cursor &c = area();
        const Text t(rest);
        if (t.find("FOR") != 0)
            fail("LOCATE needs a condition: LOCATE FOR condition.");
        const Expression cond = compile(rest.mid(3), c);
        const Session &s = s_;
        reportLocate(c, c.locate([&s, cond](Cursor &row) { return evaluate(s, row, cond, currentRow(row)).toBool(); }));
    }

    void cont(const QString &rest)
    {
        if (!rest.isEmpty())
            fail("CONTINUE takes nothing after it.");
        Cursor &c = area();
        reportLocate(c, c.continueLocate());
    }

    void structure(Cursor &c)
    {
        Table &t = c.table();
        out_.print("Structure for table:   " + QDir::toNativeSeparators(t.path()));
        out_.print("Number of data records:   " + QString::number(t.recordCount()));
        out_.print("Field  Field Name  Type          Width    Dec");
        int n = 0;
        for (const FieldDef &f : t.structure().fields()) {
            ++n;
            out_.print(QString::number(n).rightJustified(5) + "  " + QString::fromStdString(f.name).toUpper().leftJustified(10)
                       + "  " + typeName(f.type).leftJustified(12) + QString::number(f.width).rightJustified(7)
                       + (f.type == Type::Numeric || f.type == Type::Float ? QString::number(f.decimals).rightJustified(7)
                                                                           : QString()));
        }
        out_.print("** Total **" + QString::number(t.structure().recordLength()).rightJustified(30));
    }

    // DO FORM name: one of the program's windows that may be opened by its
    // name (the diagnostics window `diags`); DO name: one of the routines
    // that may be run by its name. Nothing else runs from here.
    void doForm(const QString &rest)
    {
        const QStringList words = rest.split(' ', Qt::SkipEmptyParts);
        if (words.size() == 1 && !isKeyword(words[0], "FORM")) {
            QString name = words[0];
            if (name.endsWith(".prg", Qt::CaseInsensitive))
                name.chop(4);
            if (!common::isRoutine(name) || !common::hasTool(name))
                fail("There is no routine named " + name + " that can be run by its name.");
            common::runTool(name);
            return;
        }
        if (words.size() != 2 || !isKeyword(words[0], "FORM"))
            fail("DO runs only DO FORM name or DO name.");
        QString name = words[1];
        if (name.endsWith(".scx", Qt::CaseInsensitive))
            name.chop(4);
        if (!common::isWindow(name) || !common::hasTool(name))
            fail("There is no window named " + name + " that can be opened by its name.");
        common::runTool(name);
    }

    // LIST and DISPLAY: one header line, then one line per row.
    void listRows(const QString &rest, bool allByDefault)
    {
        Cursor &c = area();
        if (isKeyword(rest, "STRUCTURE")) {
            structure(c);
            return;
        }
        const Clauses cl = clauses(rest, true);
        QString columnsText = cl.fields ? *cl.fields : cl.head;
        if (cl.fields && !cl.head.isEmpty())
            fail("Unexpected \"" + cl.head + "\".");
        struct Col {
            QString heading;
            Expression expr;
            bool memoByName; // a memo column listed because every column is: shown as "Memo"
        };
        std::vector<Col> cols;
        if (columnsText.isEmpty()) {
            for (const FieldDef &f : c.table().structure().fields()) {
                const QString name = QString::fromStdString(f.name);
                cols.push_back({name.toUpper(), compile(name, c), platform::dbf::isMemoType(f.type)});
            }
        } else {
            const Text t(columnsText);
            for (const QString &piece : t.split(0, int(columnsText.size())))
                cols.push_back({piece.toUpper(), compile(piece, c), false});
        }
        const std::vector<uint32_t> rows = scopeRows(s_, c, cl, allByDefault);
        std::vector<std::vector<QString>> cells;
        std::vector<int> widths;
        std::vector<bool> right(cols.size(), false);
        for (const Col &col : cols)
            widths.push_back(int(col.heading.size()));
        for (uint32_t r : rows) {
            std::vector<QString> line;
            for (size_t i = 0; i < cols.size(); ++i) {
                QString text;
                if (cols[i].memoByName) {
                    text = evaluate(s_, c, cols[i].expr, r).toString().isEmpty() ? "memo" : "Memo";
                } else {
                    const Value v = evaluate(s_, c, cols[i].expr, r);
                    text = show(v);
                    right[i] = right[i] || rightAligned(v);
                }
                text.replace('\r', ' ').replace('\n', ' ');
                widths[i] = std::max(widths[i], int(text.size()));
                line.push_back(text);
            }
            cells.push_back(line);
        }
        QString header = "Record#";
        for (size_t i = 0; i < cols.size(); ++i)
            header += "  " + (right[i] ? cols[i].heading.rightJustified(widths[i]) : cols[i].heading.leftJustified(widths[i]));
        while (header.endsWith(' '))
            header.chop(1);
        out_.print(header);
        for (size_t k = 0; k < rows.size(); ++k) {
            QString line = QString::number(rows[k]).rightJustified(7);
            for (size_t i = 0; i < cols.size(); ++i)
                line += "  " + (right[i] ? cells[k][i].rightJustified(widths[i]) : cells[k][i].leftJustified(widths[i]));
            while (line.endsWith(' '))
                line.chop(1);
            out_.print(line);
        }
    }

    void list(const QString &rest) { listRows(rest, true); }
    void display(const QString &rest) { listRows(rest, false); }

    void browse(const QString &rest)
    {
        Cursor &c = area();
        QStringList fields;
        if (!rest.isEmpty()) {
            const Clauses cl = clauses(rest, true);
            if (!cl.fields || !cl.head.isEmpty() || cl.forExpr || cl.all)
                fail("BROWSE takes only a list of columns: BROWSE FIELDS name, name.");
            const Text t(*cl.fields);
            for (const QString &f : t.split(0, int(cl.fields->size()))) {
                if (c.table().structure().indexOf(f) < 0)
                    fail("Column " + f + " is not found in " + c.alias() + ".");
                fields << f.toLower();
            }
        }
        out_.browse(s_, c.alias(), fields);
    }

    void replace(const QString &rest)
    {
        Cursor &c = area();
        const Clauses cl = clauses(rest, false);
        if (cl.head.isEmpty())
            fail("REPLACE needs a column and a value: REPLACE name WITH value.");
        struct Assignment {
            int field;
            Expression value;
        };
        std::vector<Assignment> assignments;
        const Text t(cl.head);
        for (const QString &piece : t.split(0, int(cl.head.size()))) {
            const Text p(piece);
            const int with = p.find("WITH");
            if (with < 0)
                fail("REPLACE needs WITH: REPLACE name WITH value.");
            QString name = piece.left(with).trimmed();
            const int arrow = name.indexOf("->");
            const int dot = name.indexOf('.');
            const int cut = arrow >= 0 ? arrow : dot;
            if (cut >= 0) {
                const QString alias = name.left(cut).trimmed();
                if (alias.compare(c.alias(), Qt::CaseInsensitive) != 0)
                    fail("REPLACE changes the selected work area only (" + c.alias() + ").");
                name = name.mid(cut + (arrow >= 0 ? 2 : 1)).trimmed();
            }
            const int field = c.table().structure().indexOf(name);
            if (field < 0)
                fail("Column " + name + " is not found in " + c.alias() + ".");
            assignments.push_back({field, compile(piece.mid(with + 4), c)});
        }
        const std::vector<uint32_t> rows = scopeRows(s_, c, cl, false);
        // Every value is worked out and checked before the first is written.
        std::vector<std::vector<std::pair<int, Value>>> writes;
        for (uint32_t r : rows) {
            std::vector<std::pair<int, Value>> row;
            for (const Assignment &a : assignments) {
                const FieldDef &f = c.table().structure().field(a.field);
                Value v = evaluate(s_, c, a.value, r);
                if (!fitsColumn(f, v))
                    fail("Data type mismatch: column " + QString::fromStdString(f.name) + " is " + typeName(f.type) + ".");
                row.emplace_back(a.field, v);
            }
            writes.push_back(std::move(row));
        }
        for (size_t i = 0; i < rows.size(); ++i)
            c.table().setValues(rows[i], writes[i]);
        out_.print(QString::number(rows.size()) + (rows.size() == 1 ? " record replaced" : " records replaced"));
    }

    void append(const QString &rest)
    {
        if (!isKeyword(rest, "BLANK"))
            fail("The command window appends blank rows only: APPEND BLANK.");
        area().appendBlank();
    }

    void del(const QString &rest)
    {
        Cursor &c = area();
        const Clauses cl = clauses(rest, false);
        if (!cl.head.isEmpty())
            fail("Unexpected \"" + cl.head + "\".");
        const std::vector<uint32_t> rows = scopeRows(s_, c, cl, false);
        for (uint32_t r : rows)
            c.table().deleteRow(r);
        out_.print(QString::number(rows.size()) + (rows.size() == 1 ? " record deleted" : " records deleted"));
    }

    void recall(const QString &rest)
    {
        Cursor &c = area();
        const Clauses cl = clauses(rest, false);
        if (!cl.head.isEmpty())
            fail("Unexpected \"" + cl.head + "\".");
        std::vector<uint32_t> rows;
        Table &t = c.table();
        if (cl.forExpr || cl.all) {
            // Deleted rows are hidden from the work area, so they are found by number.
            std::optional<Expression> cond;
            if (cl.forExpr)
                cond = compile(*cl.forExpr, c);
            const uint32_t n = t.recordCount();
            for (uint32_t r = 1; r <= n; ++r)
                if (t.isDeleted(r) && (!cond || evaluate(s_, c, *cond, r).toBool()))
                    rows.push_back(r);
        } else if (c.atRow() && t.isDeleted(c.recno())) {
            rows.push_back(c.recno());
        }
        for (uint32_t r : rows)
            t.recall(r);
        out_.print(QString::number(rows.size()) + (rows.size() == 1 ? " record recalled" : " records recalled"));
    }

    void pack(const QString &rest)
    {
        if (!rest.isEmpty())
            fail("PACK takes nothing after it.");
        Cursor &c = area();
        c.table().pack();
        c.goTop();
    }

    void reindex(const QString &rest)
    {
        if (!rest.isEmpty())
            fail("REINDEX takes nothing after it.");
        Cursor &c = area();
        const std::string order = c.order();
        c.table().setTags(c.table().tagDefs());
        c.setOrder(order);
    }

    Session &s_;
    Output &out_;
    QString &selected_;
};

} // namespace

Interpreter::Interpreter(Session &session, Output &output) : session_(session), output_(output) {}

Interpreter::Result Interpreter::run(const QString &statement)
{
    return Runner(session_, output_, selected_).run(statement);
}

QString Interpreter::openTableFile(const QString &path)
{
    QFileInfo fi(QDir::fromNativeSeparators(path));
    const QString dbf = joinPath(fi.path(), fi.completeBaseName() + ".dbf");
    return Runner(session_, output_, selected_).openFile(dbf, true, {}, std::nullopt);
}

} // namespace store::command
