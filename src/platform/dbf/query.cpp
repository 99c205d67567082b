#include "platform/dbf/query.h"

#include <algorithm>
#include <map>
#include <numeric>

namespace platform::dbf {

Query::Query(std::shared_ptr<Table> source) : source_(std::move(source)) {}

Query &Query::where(Cursor::Predicate predicate)
{
    where_.push_back(std::move(predicate));
    return *this;
}

Query &Query::field(const std::string &name, const std::string &as)
{
    int i = source_->fieldIndex(name);
    FieldDef def = source_->structure().field(i);
    def.autoincrement = false;
    if (!as.empty())
        def.name = as;
    columns_.push_back({def, [i](Cursor &c) { return c.value(i); }, Column::Plain});
    return *this;
}

Query &Query::column(const FieldDef &def, RowFn value)
{
    columns_.push_back({def, std::move(value), Column::Plain});
    return *this;
}

Query &Query::groupBy(const std::vector<std::string> &columns)
{
    groupBy_ = columns;
    return *this;
}

Query &Query::sum(const std::string &sourceColumn, const std::string &as)
{
    int i = source_->fieldIndex(sourceColumn);
    const FieldDef &src = source_->structure().field(i);
    FieldDef def;
    if (src.type == Type::Currency)
        def = FieldDef::currency(as);
    else if (src.type == Type::Float || src.type == Type::Double)
        def = FieldDef::doubleField(as);
    else
        def = FieldDef::numeric(as, 20, src.type == Type::Numeric ? src.decimals : 0);
    columns_.push_back({def, [i](Cursor &c) { return c.value(i); }, Column::Sum});
    return *this;
}

Query &Query::count(const std::string &as)
{
    columns_.push_back({FieldDef::integer(as), [](Cursor &) { return Value(int64_t(1)); }, Column::Count});
    return *this;
}

Query &Query::orderBy(const std::string &column, bool descending)
{
    order_.emplace_back(column, descending);
    return *this;
}

Query &Query::readInOrder(const std::string &tag)
{
    sourceOrder_ = tag;
    return *this;
}

std::shared_ptr<Table> Query::run() const
{
    std::vector<FieldDef> defs;
    for (const Column &c : columns_)
        defs.push_back(c.def);
    if (defs.empty())
        for (const FieldDef &f : source_->structure().fields()) {
            FieldDef d = f;
            d.autoincrement = false;
            defs.push_back(d);
        }
    Structure st(defs, "query result"); // checks the names before any work is done
    auto indexOf = [&](const std::string &name) {
        int i = st.indexOf(name);
        if (i < 0)
            throw LookupError("query result", "The result has no column " + name);
        return i;
    };
    std::vector<int> groupCols;
    for (const std::string &g : groupBy_)
        groupCols.push_back(indexOf(g));

    std::vector<std::vector<Value>> rows;
    std::map<std::vector<std::string>, size_t> groups;
    Cursor c(source_);
    if (!sourceOrder_.empty())
        c.setOrder(sourceOrder_);
    if (columns_.empty() && groupBy_.empty())
        return copyRows(c, defs, st);
    for (c.goTop(); !c.eof(); c.skip(1)) {
        bool keep = true;
        for (const auto &w : where_)
            if (!w(c)) {
                keep = false;
                break;
            }
        if (!keep)
            continue;
        std::vector<Value> row;
        if (columns_.empty()) {
            for (int i = 0; i < source_->structure().count(); ++i)
                row.push_back(c.value(i));
        } else {
            for (const Column &col : columns_)
                row.push_back(col.value(c));
        }
        if (groupCols.empty() && !std::any_of(columns_.begin(), columns_.end(), [](const Column &x) { return x.kind != Column::Plain; })) {
            rows.push_back(std::move(row));
            continue;
        }
        std::vector<std::string> key;
        for (int g : groupCols)
            key.push_back(row[size_t(g)].toString().trimmed().toStdString() + '\x1f' + std::to_string(row[size_t(g)].variant().index()));
        auto [it, inserted] = groups.emplace(key, rows.size());
        if (inserted) {
            rows.push_back(std::move(row));
            continue;
        }
        std::vector<Value> &acc = rows[it->second];
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (columns_[i].kind == Column::Sum) {
                if (row[i].isNull())
                    continue;
                if (acc[i].isNull())
                    acc[i] = row[i];
                else if (acc[i].isDouble() || row[i].isDouble())
                    acc[i] = acc[i].toDouble() + row[i].toDouble();
                else
                    acc[i] = acc[i].toDecimal() + row[i].toDecimal();
            } else if (columns_[i].kind == Column::Count) {
                acc[i] = acc[i].toInt() + 1;
            }
        }
    }
    if (!order_.empty()) {
        std::vector<std::pair<int, bool>> keys;
        for (const auto &[name, desc] : order_)
            keys.emplace_back(indexOf(name), desc);
        std::stable_sort(rows.begin(), rows.end(), [&](const std::vector<Value> &a, const std::vector<Value> &b) {
            for (const auto &[i, desc] : keys) {
                int cmp = compare(a[size_t(i)], b[size_t(i)]);
                if (cmp != 0)
                    return desc ? cmp > 0 : cmp < 0;
            }
            return false;
        });
    }
    std::shared_ptr<Table> out = Table::createTemporary(defs);
    // Written in batches: one write of rows and one of memos for many rows,
    // not four writes a row.
    std::vector<Table::RowValues> values;
    values.reserve(rows.size());
    for (std::vector<Value> &row : rows) {
        Table::RowValues v;
        v.reserve(defs.size());
        for (size_t i = 0; i < defs.size(); ++i)
            v.emplace_back(defs[i].name, std::move(row[i]));
        values.push_back(std::move(v));
    }
    rows.clear();
    out->appendRows(values);
    return out;
}

std::shared_ptr<Table> Query::copyRows(Cursor &c, const std::vector<FieldDef> &defs, const Structure &st) const
{
    // Every column of the rows that match: the rows are copied as they are
    // stored, and only the columns the order needs are read as values.
    std::vector<std::pair<int, bool>> keys;
    for (const auto &[name, desc] : order_) {
        const int i = st.indexOf(name);
        if (i < 0)
            throw LookupError("query result", "The result has no column " + name);
        keys.emplace_back(i, desc);
    }
    std::vector<uint32_t> recnos;
    std::vector<std::vector<Value>> sortKeys;
    for (c.goTop(); !c.eof(); c.skip(1)) {
        if (!std::all_of(where_.begin(), where_.end(), [&](const Cursor::Predicate &w) { return w(c); }))
            continue;
        recnos.push_back(c.recno());
        if (!keys.empty()) {
            std::vector<Value> k;
            k.reserve(keys.size());
            for (const auto &key : keys)
                k.push_back(c.value(key.first));
            sortKeys.push_back(std::move(k));
        }
    }
    if (!keys.empty()) {
        std::vector<size_t> at(recnos.size());
        std::iota(at.begin(), at.end(), size_t(0));
        std::stable_sort(at.begin(), at.end(), [&](size_t a, size_t b) {
            for (size_t j = 0; j < keys.size(); ++j) {
                const int cmp = compare(sortKeys[a][j], sortKeys[b][j]);
                if (cmp != 0)
                    return keys[j].second ? cmp > 0 : cmp < 0;
            }
            return false;
        });
        std::vector<uint32_t> sorted;
        sorted.reserve(at.size());
        for (size_t i : at)
            sorted.push_back(recnos[i]);
        recnos = std::move(sorted);
    }
    std::shared_ptr<Table> out = Table::createTemporary(defs);
    out->appendCopies(*source_, recnos);
    return out;
}

} // namespace platform::dbf
