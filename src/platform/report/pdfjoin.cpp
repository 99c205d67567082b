#include "platform/report/pdfjoin.h"

#include "common/errors.h"
#include "platform/os/files.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

namespace platform::report {

namespace {

// The three objects every joined file ends with, numbered first so that a
// part's objects can be numbered as they are copied.
constexpr uint32_t kCatalog = 1;
constexpr uint32_t kPages = 2;
constexpr uint32_t kInfo = 3;
constexpr uint32_t kFirstCopied = 4;

constexpr qint64 kSyncEvery = qint64(4) << 20;
constexpr int kMaxDepth = 32; // arrays and dictionaries inside each other; Qt's go three deep

// Thrown inside this file for a part laid out in a way the joiner does not know.
struct Unknown {};

[[noreturn]] void unknown()
{
    throw Unknown{};
}

bool isWhite(char c)
{
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c)
{
    return std::strchr("()<>[]{}/%", c) != nullptr && c != '\0';
}

enum class Kind { End, Integer, Number, Name, String, Keyword, ArrayOpen, ArrayClose, DictOpen, DictClose };

struct Token {
    Kind kind = Kind::End;
    qsizetype from = 0, to = 0; // its bytes
};

// PDF's tokens over the bytes [at, end) of a part. Anything that is not a
// token of the kinds above (an unclosed string, a stray bracket) is unknown.
class Lexer {
public:
    Lexer(const char *data, qsizetype at, qsizetype end) : d_(data), at_(at), end_(end) {}

    qsizetype at() const { return at_; }

    Token next()
    {
        skipSpace();
        Token t;
        t.from = at_;
        if (at_ >= end_) {
            t.to = at_;
            return t;
        }
        const char c = d_[at_];
        if (c == '(') {
            int depth = 0;
            for (; at_ < end_; ++at_) {
                if (d_[at_] == '\\')
                    ++at_;
                else if (d_[at_] == '(')
                    ++depth;
                else if (d_[at_] == ')' && --depth == 0)
                    break;
            }
            if (at_ >= end_)
                unknown();
            ++at_;
            t.kind = Kind::String;
        } else if (c == '<' && at_ + 1 < end_ && d_[at_ + 1] == '<') {
            at_ += 2;
            t.kind = Kind::DictOpen;
        } else if (c == '<') {
            const void *close = std::memchr(d_ + at_, '>', size_t(end_ - at_));
            if (!close)
                unknown();
            at_ = static_cast<const char *>(close) - d_ + 1;
            t.kind = Kind::String;
        } else if (c == '>' && at_ + 1 < end_ && d_[at_ + 1] == '>') {
            at_ += 2;
            t.kind = Kind::DictClose;
        } else if (c == '[' || c == ']') {
            ++at_;
            t.kind = c == '[' ? Kind::ArrayOpen : Kind::ArrayClose;
        } else if (c == '/') {
            ++at_;
            while (at_ < end_ && !isWhite(d_[at_]) && !isDelimiter(d_[at_]))
                ++at_;
            t.kind = Kind::Name;
        } else if (isDelimiter(c)) {
            unknown();
        } else {
            bool digits = true, number = true;
            for (; at_ < end_ && !isWhite(d_[at_]) && !isDelimiter(d_[at_]); ++at_) {
                const char ch = d_[at_];
                digits = digits && ch >= '0' && ch <= '9';
                number = number && ((ch >= '0' && ch <= '9') || ch == '.' || ch == '-' || ch == '+');
            }
            t.kind = digits ? Kind::Integer : number ? Kind::Number : Kind::Keyword;
        }
        t.to = at_;
        return t;
    }

    bool is(const Token &t, const char *keyword) const
    {
        const size_t n = std::strlen(keyword);
        return size_t(t.to - t.from) == n && std::memcmp(d_ + t.from, keyword, n) == 0;
    }

    // An unsigned integer token's value; unknown past what an object number can be.
    uint64_t integer(const Token &t) const
    {
        if (t.kind != Kind::Integer || t.to - t.from > 12)
            unknown();
        uint64_t v = 0;
        for (qsizetype i = t.from; i < t.to; ++i)
            v = v * 10 + uint64_t(d_[i] - '0');
        return v;
    }

private:
    void skipSpace()
    {
        while (at_ < end_) {
            if (isWhite(d_[at_])) {
                ++at_;
            } else if (d_[at_] == '%') {
                while (at_ < end_ && d_[at_] != '\n' && d_[at_] != '\r')
                    ++at_;
            } else {
                break;
            }
        }
    }

    const char *d_;
    qsizetype at_, end_;
};

// One value of a dictionary: where its bytes are, and the object it refers
// to when it is a reference.
struct Value {
    Token first;
    qsizetype from = 0, to = 0;
    std::optional<uint64_t> ref;
    std::vector<uint64_t> refs; // an array's references, in order, when the array holds only references
    bool onlyRefs = false;
};

struct Entry {
    QByteArray key; // without its slash
    Value value;
};

Value readValue(Lexer &lex, const char *d, Token first, int depth);

std::vector<Entry> readDictEntries(Lexer &lex, const char *d, int depth)
{
    std::vector<Entry> entries;
    for (;;) {
        const Token key = lex.next();
        if (key.kind == Kind::DictClose)
            return entries;
        if (key.kind != Kind::Name)
            unknown();
        Entry e;
        e.key = QByteArray(d + key.from + 1, key.to - key.from - 1);
        e.value = readValue(lex, d, lex.next(), depth + 1);
        entries.push_back(std::move(e));
    }
}

Value readValue(Lexer &lex, const char *d, Token first, int depth)
{
    if (depth > kMaxDepth)
        unknown();
    Value v;
    v.first = first;
    v.from = first.from;
    switch (first.kind) {
    case Kind::End:
    case Kind::ArrayClose:
    case Kind::DictClose:
        unknown();
    case Kind::Integer: {
        // A reference is three tokens: the number, the generation and R.
        Lexer ahead = lex;
        const Token gen = ahead.next();
        const Token r = ahead.next();
        if (gen.kind == Kind::Integer && r.kind == Kind::Keyword && ahead.is(r, "R")) {
            lex = ahead;
            v.ref = lex.integer(first);
            v.to = r.to;
            return v;
        }
        break;
    }
    case Kind::ArrayOpen:
        v.onlyRefs = true;
        for (;;) {
            const Token t = lex.next();
            if (t.kind == Kind::ArrayClose) {
                v.to = t.to;
                return v;
            }
            Value item = readValue(lex, d, t, depth + 1);
            if (item.ref)
                v.refs.push_back(*item.ref);
            else
                v.onlyRefs = false;
        }
    case Kind::DictOpen:
        readDictEntries(lex, d, depth);
        v.to = lex.at();
        return v;
    default:
        break;
    }
    v.to = first.to;
    return v;
}

// Where one object lies in a part, and what it says at its start.
struct Object {
    uint32_t number = 0;
    qsizetype at = 0, end = 0; // from its number to the next object
    qsizetype body = 0;        // just after its "obj"
};

// The entries of the dictionary that is the object's whole value.
std::vector<Entry> dictOf(const char *d, const Object &o)
{
    Lexer lex(d, o.body, o.end);
    if (lex.next().kind != Kind::DictOpen)
        unknown();
    std::vector<Entry> entries = readDictEntries(lex, d, 0);
    if (!lex.is(lex.next(), "endobj"))
        unknown();
    return entries;
}

const Entry *find(const std::vector<Entry> &entries, const char *key)
{
    for (const Entry &e : entries)
        if (e.key == key)
            return &e;
    return nullptr;
}

bool isName(const char *d, const Entry *e, const char *name)
{
    const size_t n = std::strlen(name);
    return e && e->value.first.kind == Kind::Name && size_t(e->value.to - e->value.from) == n + 1 &&
           std::memcmp(d + e->value.from + 1, name, n) == 0;
}

// Refuses a dictionary holding a key outside `known`.
void onlyKeys(const std::vector<Entry> &entries, std::initializer_list<const char *> known)
{
    for (const Entry &e : entries)
        if (std::none_of(known.begin(), known.end(), [&](const char *k) { return e.key == k; }))
            unknown();
}

// What is copied of one object: its renumbered start, then bytes of the part
// as they stand (a stream and its end, or just the "endobj").
struct Piece {
    QByteArray head;
    qsizetype tailFrom = 0, tailTo = 0;
};

// The object's start with every reference renumbered through `numbers`;
// the tail is what follows its "stream" or "endobj", copied as it is.
Piece renumber(const char *d, const Object &o, uint32_t newNumber, const std::vector<uint32_t> &numbers)
{
    Piece p;
    p.head = QByteArray::number(newNumber) + " 0 obj";
    Lexer lex(d, o.body, o.end);
    qsizetype copied = o.body;
    Token number, generation; // the two tokens before this one
    for (;;) {
        const Token t = lex.next();
        if (t.kind == Kind::End)
            unknown();
        if (t.kind == Kind::Keyword && (lex.is(t, "stream") || lex.is(t, "endobj"))) {
            p.head.append(d + copied, t.from - copied);
            p.tailFrom = t.from;
            p.tailTo = o.end;
            if (lex.is(t, "stream")) {
                // The stream's bytes are not looked into: the object must end the way a stream's object ends.
                const qsizetype back = std::max<qsizetype>(t.to, o.end - 64);
                const QByteArray end = QByteArray::fromRawData(d + back, o.end - back);
                if (!end.contains("endstream") || !end.contains("endobj"))
                    unknown();
            }
            return p;
        }
        if (t.kind == Kind::Keyword && lex.is(t, "R")) {
            if (number.kind != Kind::Integer || generation.kind != Kind::Integer || lex.integer(generation) != 0)
                unknown();
            const uint64_t old = lex.integer(number);
            if (old >= numbers.size() || numbers[size_t(old)] == 0)
                unknown();
            p.head.append(d + copied, number.from - copied);
            p.head.append(QByteArray::number(numbers[size_t(old)]));
            copied = number.to;
            number = generation = Token{};
            continue;
        }
        number = generation;
        generation = t;
    }
}

} // namespace

PdfJoin::PdfJoin(QFileDevice &output) : output_(output), offsets_(kFirstCopied, 0) {}

void PdfJoin::write(const char *data, qint64 size)
{
    if (size <= 0)
        return;
    if (output_.write(data, size) != size)
        throw common::Error("the file was not all written (is the disk full?)");
    written_ += size;
    unsynced_ += size;
    // Made durable as it goes, on the joining thread, rather than all at the
    // end: a disk with a cache of its own (any virtual machine's) writes what
    // a sync asks for only when it is asked, and the sync of a whole report
    // at the end then kept the user waiting for it.
    if (unsynced_ >= kSyncEvery) {
        if (!output_.flush() || !platform::os::syncFile(output_.handle()))
            throw common::Error("the file was not all written (is the disk full?)");
        unsynced_ = 0;
    }
}

bool PdfJoin::append(const QString &path)
{
    QFile part(path);
    const std::string name = QDir::toNativeSeparators(path).toStdString();
    if (!part.open(QIODevice::ReadOnly))
        throw common::Error("cannot read " + name + ": " + part.errorString().toStdString());
    const qint64 size = part.size();
    if (size <= 0)
        return false;
    // Mapped, not read: its streams go from the page cache to the output
    // without a copy of ours. A folder that cannot be mapped is read.
    if (uchar *bytes = part.map(0, size))
        return append(QByteArray::fromRawData(reinterpret_cast<const char *>(bytes), qsizetype(size)));
    const QByteArray whole = part.readAll();
    if (whole.size() != size)
        throw common::Error("cannot read " + name + ": " + part.errorString().toStdString());
    return append(whole);
}

bool PdfJoin::append(const QByteArray &part)
{
    const char *d = part.constData();
    const qsizetype n = part.size();
    std::vector<Piece> pieces;
    std::vector<uint32_t> kids;
    QByteArray info;
    qsizetype headerEnd = 0;
    // Numbered in the order they are written, so that offsets_ is indexed by number.
    uint32_t next = uint32_t(offsets_.size());
    try {
        if (n < 32 || std::memcmp(d, "%PDF-", 5) != 0)
            unknown();

        // The trailer's pointer to the cross-reference table, near the end.
        const qsizetype tail = std::max<qsizetype>(0, n - 1024);
        const qsizetype start = part.lastIndexOf("startxref");
        if (start < tail)
            unknown();
        Lexer pointer(d, start + 9, n);
        const uint64_t xref = pointer.integer(pointer.next());
        if (xref < 16 || xref >= uint64_t(start) || !QByteArray::fromRawData(d + start, n - start).trimmed().endsWith("%%EOF"))
            unknown();

        // The table: subsections of "offset generation n|f", then the trailer.
        Lexer table(d, qsizetype(xref), start);
        if (!table.is(table.next(), "xref"))
            unknown();
        std::vector<qsizetype> at; // by object number; 0 for none
        Token t;
        for (;;) {
            t = table.next();
            if (t.kind == Kind::Keyword && table.is(t, "trailer"))
                break;
            const uint64_t first = table.integer(t);
            const uint64_t count = table.integer(table.next());
            // Each entry takes 20 bytes: a table longer than the file is no table.
            if (count > uint64_t(n) / 18 || first + count > uint64_t(n) / 18)
                unknown();
            if (at.size() < first + count)
                at.resize(size_t(first + count), 0);
            for (uint64_t i = 0; i < count; ++i) {
                const uint64_t offset = table.integer(table.next());
                const uint64_t gen = table.integer(table.next());
                const Token use = table.next();
                if (table.is(use, "n")) {
                    if (gen != 0 || offset < 9 || offset >= xref)
                        unknown();
                    at[size_t(first + i)] = qsizetype(offset);
                } else if (!table.is(use, "f")) {
                    unknown();
                }
            }
        }
        if (table.next().kind != Kind::DictOpen)
            unknown();
        const std::vector<Entry> trailer = readDictEntries(table, d, 0);
        onlyKeys(trailer, {"Size", "Root", "Info", "ID"});
        const Entry *root = find(trailer, "Root");
        const Entry *infoRef = find(trailer, "Info");
        if (!root || !root->value.ref || (infoRef && !infoRef->value.ref))
            unknown();

        // Every object from its number to the next one's, in the order they lie.
        std::vector<Object> objects;
        for (size_t i = 0; i < at.size(); ++i)
            if (at[i])
                objects.push_back({uint32_t(i), at[i], 0, 0});
        if (objects.empty())
            unknown();
        std::sort(objects.begin(), objects.end(), [](const Object &a, const Object &b) { return a.at < b.at; });
        for (size_t i = 0; i < objects.size(); ++i) {
            Object &o = objects[i];
            o.end = i + 1 < objects.size() ? objects[i + 1].at : qsizetype(xref);
            if (o.end <= o.at)
                unknown();
            Lexer head(d, o.at, o.end);
            const Token number = head.next();
            const Token gen = head.next();
            const Token obj = head.next();
            if (head.integer(number) != o.number || head.integer(gen) != 0 || !head.is(obj, "obj"))
                unknown();
            o.body = obj.to;
        }
        headerEnd = objects.front().at;
        std::vector<uint32_t> index(at.size(), 0); // into objects, by object number
        for (size_t i = 0; i < objects.size(); ++i)
            index[objects[i].number] = uint32_t(i);
        auto object = [&](uint64_t number) -> const Object & {
            if (number >= at.size() || !at[size_t(number)])
                unknown();
            return objects[index[size_t(number)]];
        };

        // The catalog holds the page tree and nothing else; the tree is one
        // level of pages that take nothing from it.
        const std::vector<Entry> catalog = dictOf(d, object(*root->value.ref));
        onlyKeys(catalog, {"Type", "Pages"});
        const Entry *pagesRef = find(catalog, "Pages");
        if (!isName(d, find(catalog, "Type"), "Catalog") || !pagesRef || !pagesRef->value.ref)
            unknown();
        const uint64_t pagesNumber = *pagesRef->value.ref;
        const std::vector<Entry> tree = dictOf(d, object(pagesNumber));
        onlyKeys(tree, {"Type", "Kids", "Count", "ProcSet"});
        const Entry *kidsEntry = find(tree, "Kids");
        if (!isName(d, find(tree, "Type"), "Pages") || !kidsEntry || !kidsEntry->value.onlyRefs ||
            kidsEntry->value.refs.empty())
            unknown();
        const uint64_t rootNumber = *root->value.ref;
        const uint64_t infoNumber = infoRef ? *infoRef->value.ref : rootNumber;
        if (pagesNumber == rootNumber || (infoRef && (infoNumber == rootNumber || infoNumber == pagesNumber)))
            unknown();
        for (uint64_t kid : kidsEntry->value.refs) {
            if (kid == infoNumber)
                unknown();
            const std::vector<Entry> page = dictOf(d, object(kid));
            const Entry *parent = find(page, "Parent");
            if (!isName(d, find(page, "Type"), "Page") || !parent || parent->value.ref != pagesNumber)
                unknown();
        }

        // The first part's creator, producer and date stay.
        if (offsets_.size() == kFirstCopied && infoRef) {
            for (const Entry &e : dictOf(d, object(*infoRef->value.ref)))
                if ((e.key == "Creator" || e.key == "Producer" || e.key == "CreationDate") &&
                    e.value.first.kind == Kind::String)
                    info += '/' + e.key + ' ' + QByteArray(d + e.value.from, e.value.to - e.value.from) + '\n';
        }

        // The part's page tree, catalog and information become the joined file's.
        std::vector<uint32_t> numbers(at.size(), 0);
        numbers[size_t(*root->value.ref)] = kCatalog;
        numbers[size_t(pagesNumber)] = kPages;
        if (infoRef)
            numbers[size_t(*infoRef->value.ref)] = kInfo;
        for (const Object &o : objects)
            if (numbers[o.number] == 0)
                numbers[o.number] = next++;
        for (const Object &o : objects)
            if (numbers[o.number] >= kFirstCopied)
                pieces.push_back(renumber(d, o, numbers[o.number], numbers));
        for (uint64_t kid : kidsEntry->value.refs)
            kids.push_back(numbers[size_t(kid)]);
    } catch (const Unknown &) {
        return false;
    }

    if (offsets_.size() == kFirstCopied) {
        header_ = QByteArray(d, headerEnd);
        firstInfo_ = info;
        write(header_);
    } else if (QByteArray::fromRawData(d, headerEnd).left(8) != header_.left(8)) {
        return false; // another version of PDF
    }
    for (const Piece &p : pieces) {
        offsets_.push_back(written_);
        write(p.head);
        write(d + p.tailFrom, p.tailTo - p.tailFrom);
    }
    kids_.insert(kids_.end(), kids.begin(), kids.end());
    return true;
}

void PdfJoin::finish(const DocumentInfo &documentInfo)
{
    if (kids_.empty())
        throw common::Error("there are no pages to join");
    QByteArray end;
    auto place = [&](uint32_t number) {
        if (!end.endsWith('\n'))
            end += '\n';
        offsets_[number] = written_ + end.size();
        end += QByteArray::number(number) + " 0 obj\n";
    };
    place(kInfo);
    end += "<<\n/Title " + pdfTextString(documentInfo.title) + "\n";
    if (!documentInfo.author.isEmpty())
        end += "/Author " + pdfTextString(documentInfo.author) + "\n";
    if (!documentInfo.subject.isEmpty())
        end += "/Subject " + pdfTextString(documentInfo.subject) + "\n";
    end += firstInfo_ + ">>\nendobj\n";
    place(kPages);
    end += "<<\n/Type /Pages\n/Kids\n[\n";
    for (uint32_t kid : kids_)
        end += QByteArray::number(kid) + " 0 R\n";
    end += "]\n/Count " + QByteArray::number(qsizetype(kids_.size())) + "\n>>\nendobj\n";
    place(kCatalog);
    end += "<<\n/Type /Catalog\n/Pages " + QByteArray::number(kPages) + " 0 R\n>>\nendobj\n";

    const qint64 xref = written_ + end.size();
    const qsizetype count = qsizetype(offsets_.size());
    end += "xref\n0 " + QByteArray::number(count) + "\n0000000000 65535 f \n";
    char line[32];
    for (qsizetype i = 1; i < count; ++i) {
        std::snprintf(line, sizeof line, "%010lld 00000 n \n", static_cast<long long>(offsets_[size_t(i)]));
        end += line;
    }
    end += "trailer\n<<\n/Size " + QByteArray::number(count) + "\n/Info " + QByteArray::number(kInfo) + " 0 R\n/Root " +
           QByteArray::number(kCatalog) + " 0 R\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    write(end);
    if (!output_.flush() || output_.size() != written_)
        throw common::Error("the file was not all written (is the disk full?)");
}

} // namespace platform::report
