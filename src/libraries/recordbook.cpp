#include "libraries/recordbook.h"

#include "common/messages.h"

#include <algorithm>

namespace libraries {

using platform::dbf::Cursor;
using platform::dbf::Table;

namespace {

constexpr int kNoticeMs = 2000;

} // namespace

QString lockedEntryText()
{
    return QStringLiteral("This entry is being edited by another user try later....");
}

int64_t highestValue(Table &table, const std::string &field)
{
    const int f = table.fieldIndex(field);
    int64_t highest = 0;
    const uint32_t n = table.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        highest = std::max(highest, table.value(r, f).toInt());
    return highest;
}

RecordBook::RecordBook(store::Rows &rows, BookSpec spec) : rows_(rows), spec_(std::move(spec))
{
    if (!spec_.order.empty())
        rows_.setOrder(spec_.alias, spec_.order);
    rows_.goTop(spec_.alias);
}

RecordBook::~RecordBook()
{
    // A window closed while it edits (its title bar's close box) lets the entry go.
    try {
        releaseLock();
    } catch (...) {
    }
}

Cursor &RecordBook::area() const
{
    return rows_.area(spec_.alias);
}

bool RecordBook::hasEntry() const
{
    return rows_.isOpen(spec_.alias) && area().atRow();
}

void RecordBook::first()
{
    rows_.goTop(spec_.alias);
}

void RecordBook::last()
{
    rows_.goBottom(spec_.alias);
}

void RecordBook::next()
{
    Cursor &c = area();
    if (spec_.ends == Ends::Wrapping) {
        if (c.eof())
            rows_.goTop(spec_.alias);
        else
            rows_.skip(spec_.alias, 1);
        return;
    }
    if (c.eof()) {
        common::status(spec_.emptyNotice, kNoticeMs);
        return;
    }
    c.skip(1);
    if (c.eof()) {
        c.goBottom();
        common::status(spec_.passedLastNotice, kNoticeMs);
    }
    rows_.moved(spec_.alias);
}

void RecordBook::previous()
{
    Cursor &c = area();
    if (c.bof()) {
        if (spec_.ends == Ends::Wrapping)
            rows_.goBottom(spec_.alias);
        else
            common::status(spec_.firstNotice, kNoticeMs);
        return;
    }
    rows_.skip(spec_.alias, -1);
}

bool RecordBook::lockShown()
{
    if (!rows_.session().multi)
        return true;
    Cursor &c = area();
    if (!c.table().lockRecord(c.recno())) {
        common::info(QStringLiteral("Entry Being Edited"), lockedEntryText());
        return false;
    }
    locked_ = c.recno();
    return true;
}

void RecordBook::releaseLock()
{
    if (locked_ && rows_.isOpen(spec_.alias))
        area().table().unlockRecord(locked_);
    locked_ = 0;
}

bool RecordBook::addNew()
{
    Table &t = area().table();
    const uint32_t added = spec_.newEntry ? t.appendComputed(spec_.newEntry) : t.appendBlank();
    rows_.go(spec_.alias, added);
    if (!lockShown())
        return false;
    mode_ = Mode::Edit;
    return true;
}

bool RecordBook::edit()
{
    if (!hasEntry() || !lockShown())
        return false;
    mode_ = Mode::Edit;
    return true;
}

void RecordBook::save()
{
    releaseLock();
    mode_ = Mode::Browse;
}

bool RecordBook::remove()
{
    if (!hasEntry() || !lockShown())
        return false;
    Cursor &c = area();
    const uint32_t gone = c.recno();
    c.skip(1);
    const uint32_t after = c.eof() ? 0 : c.recno();
    c.go(gone);
    try {
        c.deleteRow();
    } catch (...) {
        releaseLock();
        throw;
    }
    releaseLock();
    if (spec_.afterDelete == AfterDelete::First)
        c.goTop();
    else if (after)
        c.go(after);
    else
        c.goBottom();
    rows_.moved(spec_.alias);
    return true;
}

void RecordBook::setOrder(const std::string &tag)
{
    rows_.setOrder(spec_.alias, tag);
}

} // namespace libraries
