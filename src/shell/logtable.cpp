#include "shell/logtable.h"

namespace shell {

using platform::dbf::Cursor;
using platform::dbf::Table;
namespace Type = platform::dbf::Type;

LogTable::LogTable(store::Session &session, QString alias, QString program)
    : session_(session), alias_(std::move(alias)), program_(std::move(program))
{
}

QVariant LogTable::cell(int row, int column) const
{
    const Column &col = columns().at(size_t(column));
    Table &t = session_.area(alias_).table();
    const platform::dbf::Value v = t.value(recnoAt(row), col.field);
    if (v.isDateTime())
        return v.toDateTime().empty() ? QVariant() : QVariant(v.toDateTime().toQDateTime());
    if (v.isInt())
        return qlonglong(v.toInt());
    const QString text = v.toString();
    return col.shown > 0 ? text.left(col.shown) : text;
}

bool LogTable::setCell(int row, int column, const QVariant &value)
{
    const Column &col = columns().at(size_t(column));
    if (!col.editable)
        return false;
    Table &t = session_.area(alias_).table();
    const int field = t.fieldIndex(col.field);
    const platform::dbf::FieldDef &f = t.structure().field(field);
    switch (f.type) {
    case Type::DateTime: {
        const QDateTime moment = value.toDateTime();
        if (!moment.isValid())
            return false;
        t.setValue(recnoAt(row), field, platform::dbf::DateTime::fromQDateTime(moment));
        return true;
    }
    case Type::Integer: {
        bool ok = false;
        const qlonglong n = value.toLongLong(&ok);
        if (!ok)
            return false;
        t.setValue(recnoAt(row), field, int64_t(n));
        return true;
    }
    case Type::Character:
        t.setValue(recnoAt(row), field, value.toString().left(f.width));
        return true;
    default:
        t.setValue(recnoAt(row), field, value.toString());
        return true;
    }
}

void LogTable::clear()
{
    Cursor &c = session_.area(alias_);
    Table &t = c.table();
    const uint32_t n = t.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!t.isDeleted(r))
            t.deleteRow(r);
    t.pack();
    c.goTop();
    rows_.clear();
}

void LogTable::close()
{
    session_.close(alias_);
    rows_.clear();
}

} // namespace shell
