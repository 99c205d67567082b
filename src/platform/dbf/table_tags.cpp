// Table: index tags, built in memory and kept current on every write.
#include "platform/dbf/table.h"

#include "platform/dbf/table_io.h"

#include <algorithm>
#include <functional>

namespace platform::dbf {

using namespace detail;

// ---------------------------------------------------------------------------
// Tag navigation

uint32_t Tag::first() const { return order_.empty() ? 0 : *order_.begin(); }
uint32_t Tag::last() const { return order_.empty() ? 0 : *order_.rbegin(); }

uint32_t Tag::next(uint32_t recno) const
{
    auto it = order_.find(recno);
    if (it == order_.end())
        return 0;
    ++it;
    return it == order_.end() ? 0 : *it;
}

uint32_t Tag::prev(uint32_t recno) const
{
    auto it = order_.find(recno);
    if (it == order_.end() || it == order_.begin())
        return 0;
    --it;
    return *it;
}

uint32_t Tag::lowerBound(const std::string &key) const
{
    auto it = order_.lower_bound(key);
    return it == order_.end() ? 0 : *it;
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
    t.keys_.assign(count_, std::string());
    for (uint32_t r = 1; r <= count_; ++r)
        t.keys_[r - 1] = computeKey(t, rowBytes(r), r);
    std::vector<uint32_t> order(count_);
    for (uint32_t i = 0; i < count_; ++i)
        order[i] = i + 1;
    const auto &keys = t.keys_;
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return keys[a - 1] < keys[b - 1]; });
    t.order_.clear();
    for (uint32_t r : order)
        t.order_.insert(t.order_.end(), r);
    t.built_ = true;
}

void Table::ensureTags()
{
    if (!tagsStale_)
        return;
    // Another program changed rows: every key may be stale, so each tag is
    // filled again when it is next used.
    for (auto &t : tags_) {
        t->built_ = false;
        t->keys_.clear();
        t->order_.clear();
    }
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
        for (auto it = t->order_.lower_bound(key); it != t->order_.end(); ++it) {
            uint32_t r = *it;
            if (t->keys_[r - 1] != key)
                break;
            if (r != recno && !isDeleted(r))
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
        if (t->keys_.size() < recno) {
            t->keys_.resize(recno);
        } else if (before || t->order_.count(recno)) {
            if (t->keys_[recno - 1] == key && t->order_.count(recno))
                continue;
            t->order_.erase(recno);
        }
        t->keys_[recno - 1] = std::move(key);
        t->order_.insert(recno);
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

Tag *Table::tag(const std::string &name)
{
    refresh();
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
