// Table: index tags, built in memory and kept current on every write.
#include "platform/dbf/table.h"

#include "platform/dbf/table_io.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace platform::dbf {

using namespace detail;

// ---------------------------------------------------------------------------
// Tag navigation

uint32_t Tag::first() const { return blocks_.empty() ? 0 : blocks_.front()->entries.front().recno; }
uint32_t Tag::last() const { return blocks_.empty() ? 0 : blocks_.back()->entries.back().recno; }

uint32_t Tag::next(uint32_t recno) const
{
    if (recno == 0 || recno > where_.size() || !where_[recno - 1].block)
        return 0;
    const Place &p = where_[recno - 1];
    if (p.slot + 1 < p.block->entries.size())
        return p.block->entries[p.slot + 1].recno;
    const size_t b = p.block->index + 1;
    return b < blocks_.size() ? blocks_[b]->entries.front().recno : 0;
}

uint32_t Tag::prev(uint32_t recno) const
{
    if (recno == 0 || recno > where_.size() || !where_[recno - 1].block)
        return 0;
    const Place &p = where_[recno - 1];
    if (p.slot > 0)
        return p.block->entries[p.slot - 1].recno;
    const size_t b = p.block->index;
    return b > 0 ? blocks_[b - 1]->entries.back().recno : 0;
}

uint32_t Tag::lowerBound(const std::string &key) const
{
    const auto [b, i] = lowerPlace(entryOf(key, 0), key, false);
    return b < blocks_.size() ? blocks_[b]->entries[i].recno : 0;
}

Tag::Entry Tag::entryOf(const std::string &key, uint32_t recno, size_t offset)
{
    Entry e;
    const size_t rest = key.size() > offset ? key.size() - offset : 0;
    const size_t n = std::min<size_t>(kHead, rest);
    std::memcpy(e.head, key.data() + offset, n);
    std::memset(e.head + n, 0, kHead - n);
    e.length = uint32_t(std::min<size_t>(rest, UINT32_MAX));
    e.recno = recno;
    return e;
}

int Tag::compare(const Entry &a, const std::string &ka, const Entry &b, const std::string &kb)
{
    const uint32_t shorter = std::min(a.length, b.length);
    const int c = std::memcmp(a.head, b.head, std::min(shorter, kHead));
    if (c != 0)
        return c;
    if (shorter <= kHead) // one key ends inside the head: it is the smaller, or they are equal
        return a.length < b.length ? -1 : a.length > b.length ? 1 : 0;
    return ka.compare(kHead, std::string::npos, kb, kHead, std::string::npos);
}

std::pair<size_t, size_t> Tag::lowerPlace(const Entry &probe, const std::string &key, bool byRow) const
{
    auto before = [&](const Entry &e) {
        const int c = compare(e, keys_[e.recno - 1], probe, key);
        return c < 0 || (c == 0 && byRow && e.recno < probe.recno);
    };
    const auto block = std::partition_point(blocks_.begin(), blocks_.end(),
                                            [&](const std::unique_ptr<Block> &b) { return before(b->entries.back()); });
    if (block == blocks_.end())
        return {blocks_.size(), 0};
    const auto &entries = (*block)->entries;
    const auto at = std::partition_point(entries.begin(), entries.end(), before);
    return {size_t(block - blocks_.begin()), size_t(at - entries.begin())};
}

void Tag::renumber(Block &b, size_t from)
{
    for (size_t i = from; i < b.entries.size(); ++i)
        where_[b.entries[i].recno - 1] = {&b, uint32_t(i)};
}

void Tag::clear()
{
    built_ = false;
    blocks_.clear();
    where_.clear();
    keys_.clear();
    size_ = 0;
}

void Tag::insert(uint32_t recno)
{
    const std::string &key = keys_[recno - 1];
    const Entry e = entryOf(key, recno);
    if (blocks_.empty()) {
        blocks_.push_back(std::make_unique<Block>());
        blocks_.back()->entries.push_back(e);
        where_[recno - 1] = {blocks_.back().get(), 0};
        size_ = 1;
        return;
    }
    auto [b, i] = lowerPlace(e, key, true);
    if (b == blocks_.size()) { // after every entry: the end of the last block
        b = blocks_.size() - 1;
        i = blocks_[b]->entries.size();
    }
    Block &block = *blocks_[b];
    block.entries.insert(block.entries.begin() + ptrdiff_t(i), e);
    ++size_;
    if (block.entries.size() < 2 * kBlock) {
        renumber(block, i);
        return;
    }
    auto half = std::make_unique<Block>();
    half->entries.assign(block.entries.begin() + ptrdiff_t(kBlock), block.entries.end());
    block.entries.resize(kBlock);
    blocks_.insert(blocks_.begin() + ptrdiff_t(b) + 1, std::move(half));
    for (size_t k = b + 1; k < blocks_.size(); ++k)
        blocks_[k]->index = k;
    renumber(block, std::min(i, kBlock));
    renumber(*blocks_[b + 1], 0);
}

void Tag::erase(uint32_t recno)
{
    const Place p = where_[recno - 1];
    if (!p.block)
        return;
    Block &block = *p.block;
    block.entries.erase(block.entries.begin() + p.slot);
    where_[recno - 1] = {};
    --size_;
    if (!block.entries.empty()) {
        renumber(block, p.slot);
        return;
    }
    const size_t b = block.index;
    blocks_.erase(blocks_.begin() + ptrdiff_t(b));
    for (size_t k = b; k < blocks_.size(); ++k)
        blocks_[k]->index = k;
}

void Tag::build(std::vector<Entry> entries)
{
    const uint32_t n = uint32_t(keys_.size());
    // The rows sorted by their keys 24 bytes at a time: each round sorts the
    // entries where they lie in memory, and only the rows whose keys still
    // agree go on to the next 24 bytes. No round chases a pointer to a key.
    std::vector<uint32_t> rows(n);
    for (uint32_t i = 0; i < n; ++i)
        rows[i] = i + 1;
    struct Round {
        size_t from, to, offset;
    };
    std::vector<Round> rounds = {{0, n, 0}};
    std::vector<Entry> work;
    auto undecided = [](const Entry &a, const Entry &b) {
        return a.length > kHead && b.length > kHead && std::memcmp(a.head, b.head, kHead) == 0;
    };
    while (!rounds.empty()) {
        const Round round = rounds.back();
        rounds.pop_back();
        if (round.offset == 0) {
            work.swap(entries); // the first round sorts the entries themselves
        } else {
            work.clear();
            for (size_t i = round.from; i < round.to; ++i)
                work.push_back(entryOf(keys_[rows[i] - 1], rows[i], round.offset));
        }
        std::sort(work.begin(), work.end(), [&](const Entry &a, const Entry &b) {
            if (undecided(a, b))
                return a.recno < b.recno; // put in order by the next round
            const uint32_t shorter = std::min(a.length, b.length);
            const int c = std::memcmp(a.head, b.head, std::min(shorter, kHead));
            if (c != 0)
                return c < 0;
            if (a.length != b.length)
                return a.length < b.length;
            return a.recno < b.recno;
        });
        for (size_t i = 0; i < work.size(); ++i)
            rows[round.from + i] = work[i].recno;
        if (round.offset == 0)
            entries = work; // in key order now, as far as the heads tell
        for (size_t i = 0; i < work.size();) {
            size_t j = i + 1;
            while (j < work.size() && undecided(work[i], work[j]))
                ++j;
            if (j - i > 1)
                rounds.push_back({round.from + i, round.from + j, round.offset + kHead});
            i = j;
        }
    }
    blocks_.clear();
    where_.assign(n, {});
    for (size_t i = 0; i < n; i += kBlock) {
        auto block = std::make_unique<Block>();
        block->index = blocks_.size();
        const size_t end = std::min<size_t>(n, i + kBlock);
        block->entries.reserve(2 * kBlock);
        for (size_t k = i; k < end; ++k) {
            Entry e = entries[k];
            if (e.recno != rows[k]) { // reordered by a later round, among entries of one head
                e.recno = rows[k];
                e.length = uint32_t(std::min<size_t>(keys_[rows[k] - 1].size(), UINT32_MAX));
            }
            block->entries.push_back(e);
        }
        renumber(*block, 0);
        blocks_.push_back(std::move(block));
    }
    size_ = n;
}

// ---------------------------------------------------------------------------
// Tags

namespace {
class RowContext : public ExprContext {
public:
    RowContext(const std::function<Value(int)> &col, uint32_t recno, bool deleted)
        : col_(col), recno_(recno), deleted_(deleted) {}
    Value column(int index) const override { return col_(index); }
    int64_t recno() const override { return recno_; }
    bool deleted() const override { return deleted_; }

private:
    const std::function<Value(int)> &col_;
    uint32_t recno_;
    bool deleted_;
};
} // namespace

std::string Table::computeKey(const Tag &tag, const char *row, uint32_t recno) const
{
    if (tag.rawColumn_ >= 0) {
        const FieldDef &f = st_.field(tag.rawColumn_);
        std::string key(row + f.offset, size_t(f.width));
        if (!tag.rawUpper_)
            return key;
        bool ascii = true;
        for (char &c : key) {
            ascii &= static_cast<unsigned char>(c) < 0x80;
            if (c >= 'a' && c <= 'z')
                c = char(c - 32);
        }
        if (ascii)
            return key; // other letters are UPPER()'s to put in capitals
    }
    std::function<Value(int)> col = [&](int i) { return decode(row, st_.field(i), true); };
    RowContext ctx(col, recno, row[0] == '*');
    return encodeKey(tag, tag.expr_.evaluate(ctx));
}

std::string Table::encodeKey(const Tag &tag, const Value &v) const
{
    if (v.isNull())
        return std::string();
    switch (tag.keyType_) {
    case 'N':
        return numericKey(v.toDouble());
    case 'D':
        return numericKey(double(v.toDate().julianDay()));
    case 'T': {
        DateTime t = v.toDateTime();
        return numericKey(double(t.julianDay()) * 86400000.0 + double(t.msecs()));
    }
    case 'L':
        return v.toBool() ? "T" : "F";
    default:
        return cp_.encode(v.toString());
    }
}

namespace {
// The column a key expression is, alone or inside UPPER(); -1 otherwise.
int plainColumn(const std::string &expression, const Structure &st, bool &upper)
{
    QString e = QString::fromStdString(expression).simplified().remove(' ');
    upper = e.startsWith("UPPER(", Qt::CaseInsensitive) && e.endsWith(')');
    if (upper)
        e = e.mid(6, e.size() - 7);
    return st.indexOf(e);
}
} // namespace

void Table::rawKeyOf(Tag &tag) const
{
    bool upper = false;
    const int i = plainColumn(tag.def_.expression, st_, upper);
    // Only where the bytes are the key exactly: text in the program's own code
    // page, never null, not bytes kept as they are.
    if (i < 0 || cp_.mark() != kCodePage1252)
        return;
    const FieldDef &f = st_.field(i);
    if (f.type != Type::Character || f.binary || f.nullable)
        return;
    tag.rawColumn_ = i;
    tag.rawUpper_ = upper;
}

void Table::buildTags(bool fill)
{
    tags_.clear();
    tagsStale_ = false;
    const std::string file = fileOf(path_);
    const std::string blank = blankRow();
    for (const TagDef &def : tagDefs_) {
        if (def.name.empty() || def.name.size() > 10)
            throw common::TableError(file, "Tag name \"" + def.name + "\" must have 1 to 10 characters");
        for (const auto &t : tags_)
            if (upperAscii(t->def_.name) == upperAscii(def.name))
                throw common::TableError(file, "Tag " + def.name + " is defined twice");
        std::unique_ptr<Tag> tag(new Tag(def, Expression::compile(def.expression, &st_)));
        rawKeyOf(*tag);
        // The key's kind follows from what the expression gives on a blank row;
        // evaluating it here also proves the expression before any row needs it.
        {
            std::function<Value(int)> col = [&](int i) { return decode(blank.data(), st_.field(i), true); };
            RowContext ctx(col, 0, false);
            Value probe = tag->expr_.evaluate(ctx);
            tag->keyType_ = probe.isNumber() || probe.isDouble() ? 'N'
                          : probe.isDate()                      ? 'D'
                          : probe.isDateTime()                  ? 'T'
                          : probe.isBool()                      ? 'L'
                                                                : 'C';
        }
        tags_.push_back(std::move(tag));
    }
    if (fill)
        for (auto &t : tags_)
            fillTag(*t);
}

void Table::fillTag(Tag &t)
{
    const uint32_t n = count_;
    t.clear();
    t.keys_.resize(n);
    marks_.resize(n);
    std::vector<Tag::Entry> entries(n);
    for (uint32_t r = 1; r <= n; ++r) {
        const char *row = rowBytes(r);
        t.keys_[r - 1] = computeKey(t, row, r);
        entries[r - 1] = Tag::entryOf(t.keys_[r - 1], r);
        marks_[r - 1] = row[0] == '*' ? 2 : 1; // the marks come with the reading
    }
    t.build(std::move(entries));
    t.built_ = true;
}

void Table::ensureTags()
{
    if (!tagsStale_)
        return;
    // Another program changed rows: every key may be stale, so each tag is
    // filled again when it is next used.
    for (auto &t : tags_)
        t->clear();
    tagsStale_ = false;
}

void Table::checkCandidates(uint32_t recno, const std::string &newRow)
{
    if (newRow[0] == '*')
        return;
    ensureTags();
    for (auto &t : tags_) {
        if (!t->def_.candidate)
            continue;
        if (!t->built_)
            fillTag(*t);
        std::string key = computeKey(*t, newRow.data(), recno);
        for (uint32_t r = t->lowerBound(key); r; r = t->next(r)) {
            if (t->keys_[r - 1] != key)
                break;
            if (r != recno && !deletedMark(r))
                throw ValueError(fileOf(path_), "The value is already used in another row (unique tag " + t->def_.name + ")");
        }
    }
}

void Table::updateTags(uint32_t recno, const std::string *before, const std::string &after)
{
    if (tagsStale_)
        return;
    for (auto &t : tags_) {
        if (!t->built_)
            continue; // filled from the file when first used
        std::string key = computeKey(*t, after.data(), recno);
        const size_t have = t->keys_.size();
        if (recno > have + 1) {
            t->clear(); // rows it never saw: filled again when next used
            continue;
        }
        if (recno == have + 1) {
            t->keys_.push_back(std::move(key));
            t->where_.emplace_back();
            t->insert(recno);
            continue;
        }
        if (t->keys_[recno - 1] == key)
            continue;
        t->erase(recno); // before the key it is ordered by changes
        t->keys_[recno - 1] = std::move(key);
        t->insert(recno);
    }
}

void Table::setTags(const std::vector<TagDef> &tags)
{
    refresh();
    tagDefs_ = tags;
    buildTags(true);
}

std::vector<TagDef> Table::tagDefs() const
{
    return tagDefs_;
}

// As of the last look at the header: a cursor's moves are what look again.
Tag *Table::tag(const std::string &name)
{
    ensureTags();
    for (auto &t : tags_)
        if (upperAscii(t->def_.name) == upperAscii(name)) {
            if (!t->built_)
                fillTag(*t);
            return t.get();
        }
    return nullptr;
}

Tag &Table::requireTag(const std::string &name)
{
    Tag *t = tag(name);
    if (!t)
        throw LookupError(fileOf(path_), "The table has no tag " + name);
    return *t;
}

} // namespace platform::dbf
