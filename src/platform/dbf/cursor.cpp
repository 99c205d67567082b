#include "platform/dbf/cursor.h"

namespace platform::dbf {

Cursor::Cursor(std::shared_ptr<Table> table, const QString &alias)
    : table_(std::move(table)), alias_(alias.isEmpty() ? table_->name() : alias.toLower())
{
    goTop();
}

Tag *Cursor::currentTag()
{
    if (order_.empty())
        return nullptr;
    return &table_->requireTag(order_);
}

void Cursor::setOrder(const std::string &tag)
{
    if (!tag.empty())
        table_->requireTag(tag);
    order_ = tag;
}

void Cursor::setFilter(Predicate filter)
{
    filter_ = std::move(filter);
}

bool Cursor::visible(uint32_t r)
{
    if (r == 0 || table_->isDeleted(r))
        return false;
    if (!filter_)
        return true;
    const uint32_t saved = recno_;
    const bool savedEof = eof_, savedBof = bof_;
    recno_ = r;
    eof_ = bof_ = false;
    bool ok = false;
    try {
        ok = filter_(*this);
    } catch (...) {
        recno_ = saved;
        eof_ = savedEof;
        bof_ = savedBof;
        throw;
    }
    recno_ = saved;
    eof_ = savedEof;
    bof_ = savedBof;
    return ok;
}

// The moves look at the header once (look) and then walk the order as it
// stood then.
uint32_t Cursor::firstInOrder()
{
    if (Tag *t = currentTag())
        return t->first();
    return table_->knownCount() ? 1 : 0;
}

uint32_t Cursor::lastInOrder()
{
    if (Tag *t = currentTag())
        return t->last();
    return table_->knownCount();
}

uint32_t Cursor::nextInOrder(uint32_t r)
{
    if (Tag *t = currentTag())
        return t->next(r);
    return r < table_->knownCount() ? r + 1 : 0;
}

uint32_t Cursor::prevInOrder(uint32_t r)
{
    if (Tag *t = currentTag())
        return t->prev(r);
    return r > 1 ? r - 1 : 0;
}

void Cursor::setEof()
{
    recno_ = 0;
    eof_ = true;
}

void Cursor::goTop()
{
    table_->look();
    uint32_t r = firstInOrder();
    while (r && !visible(r))
        r = nextInOrder(r);
    bof_ = false;
    if (r) {
        recno_ = r;
        eof_ = false;
    } else {
        setEof();
        bof_ = true; // an empty view is both
    }
}

void Cursor::goBottom()
{
    table_->look();
    uint32_t r = lastInOrder();
    while (r && !visible(r))
        r = prevInOrder(r);
    bof_ = false;
    if (r) {
        recno_ = r;
        eof_ = false;
    } else {
        setEof();
        bof_ = true;
    }
}

void Cursor::skip(int n)
{
    table_->look();
    if (n >= 0) {
        bof_ = false;
        for (int i = 0; i < n && !eof_; ++i) {
            uint32_t r = recno_ ? nextInOrder(recno_) : 0;
            while (r && !visible(r))
                r = nextInOrder(r);
            if (r)
                recno_ = r;
            else
                setEof();
        }
        return;
    }
    for (int i = 0; i < -n; ++i) {
        uint32_t r;
        if (eof_) {
            r = lastInOrder();
            while (r && !visible(r))
                r = prevInOrder(r);
        } else {
            r = recno_ ? prevInOrder(recno_) : 0;
            while (r && !visible(r))
                r = prevInOrder(r);
        }
        if (r) {
            recno_ = r;
            eof_ = false;
            bof_ = false;
        } else {
            // Before the first row: xBase keeps the first row current and says BOF.
            goTop();
            bof_ = true;
            return;
        }
    }
}

void Cursor::go(uint32_t recno)
{
    // A row past the count last seen may be one another program appended since.
    table_->look();
    if (recno < 1 || (recno > table_->knownCount() && recno > table_->recordCount()))
        throw LookupError(table_->path().toStdString(), "There is no row " + std::to_string(recno));
    recno_ = recno;
    eof_ = bof_ = false;
}

uint32_t Cursor::recno() const
{
    if (eof_)
        return table_->recordCount() + 1;
    return recno_;
}

bool Cursor::seek(const Value &key, bool exact)
{
    table_->look();
    Tag *t = currentTag();
    if (!t)
        throw LookupError(table_->path().toStdString(), "Seeking needs an order (no tag is set for " + alias_.toStdString() + ")");
    const std::string k = table_->encodeKey(*t, key);
    auto matches = [&](uint32_t r) {
        const std::string &have = t->keyOf(r);
        if (t->keyType() != 'C')
            return have == k;
        if (exact) {
            auto trimmed = [](const std::string &s) {
                size_t n = s.size();
                while (n && s[n - 1] == ' ')
                    --n;
                return s.substr(0, n);
            };
            return trimmed(have) == trimmed(k);
        }
        return have.compare(0, k.size(), k) == 0;
    };
    bof_ = false;
    for (uint32_t r = t->lowerBound(k); r && matches(r); r = t->next(r)) {
        if (visible(r)) {
            recno_ = r;
            eof_ = false;
            found_ = true;
            return true;
        }
    }
    setEof();
    found_ = false;
    return false;
}

bool Cursor::locate(const Predicate &match)
{
    locate_ = match;
    goTop();
    while (!eof_) {
        if (match(*this)) {
            found_ = true;
            return true;
        }
        skip(1);
    }
    found_ = false;
    return false;
}

bool Cursor::continueLocate()
{
    if (!locate_ || eof_) {
        found_ = false;
        return false;
    }
    skip(1);
    while (!eof_) {
        if (locate_(*this)) {
            found_ = true;
            return true;
        }
        skip(1);
    }
    found_ = false;
    return false;
}

Value Cursor::value(const std::string &name) const
{
    return value(table_->fieldIndex(name));
}

Value Cursor::value(int field) const
{
    if (eof_ || recno_ == 0) {
        // The blank row past the end, typed like the column.
        const FieldDef &f = table_->structure().field(field);
        switch (f.type) {
        case Type::Logical: return false;
        case Type::Date: return Date();
        case Type::DateTime: return DateTime();
        case Type::Integer: return int64_t(0);
        case Type::Numeric: return Decimal(0, f.decimals);
        case Type::Currency: return Decimal::currency(0);
        case Type::Float:
        case Type::Double: return 0.0;
        default: return QString();
        }
    }
    return table_->value(recno_, field);
}

QString Cursor::text(int field) const
{
    QString out;
    text(field, out);
    return out;
}

void Cursor::text(int field, QString &out) const
{
    if (eof_ || recno_ == 0)
        out = value(field).toString();
    else
        table_->text(recno_, field, out);
}

void Cursor::requireRow(const char *what) const
{
    if (eof_ || recno_ == 0)
        throw LookupError(table_->path().toStdString(), std::string(what) + ": there is no current row (end of file)");
}

void Cursor::replace(const std::string &name, const Value &v)
{
    requireRow("Replace");
    table_->setValue(recno_, name, v);
}

void Cursor::replace(const std::vector<std::pair<std::string, Value>> &values)
{
    requireRow("Replace");
    std::vector<std::pair<int, Value>> byIndex;
    for (const auto &[n, v] : values)
        byIndex.emplace_back(table_->fieldIndex(n), v);
    table_->setValues(recno_, byIndex);
}

uint32_t Cursor::appendBlank()
{
    return append({});
}

uint32_t Cursor::append(const std::vector<std::pair<std::string, Value>> &values)
{
    uint32_t r = table_->append(values);
    recno_ = r;
    eof_ = bof_ = false;
    return r;
}

void Cursor::deleteRow()
{
    requireRow("Delete");
    table_->deleteRow(recno_);
}

void Cursor::recall()
{
    requireRow("Recall");
    table_->recall(recno_);
}

bool Cursor::deleted() const
{
    return atRow() && table_->isDeleted(recno_);
}

uint32_t Cursor::count()
{
    const uint32_t n = table_->recordCount();
    uint32_t c = 0;
    for (uint32_t r = 1; r <= n; ++r)
        if (visible(r))
            ++c;
    return c;
}

bool Cursor::lock()
{
    requireRow("Lock");
    return table_->lockRecord(recno_);
}

void Cursor::unlock()
{
    if (recno_)
        table_->unlockRecord(recno_);
}

} // namespace platform::dbf
