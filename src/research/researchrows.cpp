#include "research/researchrows.h"

#include "common/messages.h"
#include "research/building.h"

namespace research {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::Table;

namespace {

// The owner of a research row: its appraisal, then its serial number.
struct Owner {
    QString appraisal;
    int64_t serialno = 0;
    bool valid = false;
};

Owner ownerOf(Table &t, uint32_t r)
{
    return {t.value(r, "app_id").toString().trimmed().toUpper(), t.value(r, "serialno").toInt(), true};
}

Owner currentOwner(store::Session &session)
{
    if (!session.isOpen(kObjectArchive) || !session.area(kObjectArchive).atRow())
        return {};
    Cursor &o = session.area(kObjectArchive);
    return ownerOf(o.table(), o.recno());
}

bool sameOwner(Table &t, uint32_t r, const Owner &owner)
{
    if (!owner.valid || t.value(r, "serialno").toInt() != owner.serialno)
        return false;
    return t.value(r, "app_id").toString().trimmed().toUpper() == owner.appraisal;
}

// Rows of a research table owned by the current object, found through the
// owner tag (ties in row order) without moving the table's work area.
std::vector<uint32_t> ownedRows(store::Session &session, const char *alias)
{
    std::vector<uint32_t> rows;
    const Owner owner = currentOwner(session);
    if (!owner.valid || !session.isOpen(alias))
        return rows;
    Cursor look(session.area(alias).tablePtr());
    look.setOrder(kOwnerTag);
    const QString key = owner.appraisal + QString::number(owner.serialno).rightJustified(10, ' ');
    for (bool found = look.seek(key, true); found && !look.eof(); look.skip()) {
        if (!sameOwner(look.table(), look.recno(), owner))
            break;
        rows.push_back(look.recno());
    }
    return rows;
}

void link(store::Rows &rows, const QString &alias)
{
    store::Session &session = rows.session();
    const Owner owner = currentOwner(session);
    rows.setFilter(alias, [owner](Cursor &c) { return sameOwner(c.table(), c.recno(), owner); });
    rows.goTop(alias);
}

} // namespace

void moveObject(store::Rows &rows, Move move)
{
    const QString alias = QString::fromLatin1(kObjectArchive);
    Cursor &o = rows.area(alias);
    switch (move) {
    case Move::First: rows.goTop(alias); return;
    case Move::Last: rows.goBottom(alias); return;
    case Move::Next:
        if (!o.atRow())
            break;
        o.skip(1);
        if (o.eof()) {
            o.goBottom();
            rows.moved(alias);
            common::status(QStringLiteral("You are on the last object..."), 2000);
            return;
        }
        rows.moved(alias);
        return;
    case Move::Previous:
        if (!o.atRow())
            break;
        o.skip(-1);
        if (o.bof()) {
            rows.moved(alias);
            common::status(QStringLiteral("You are on the first object"), 2000);
            return;
        }
        rows.moved(alias);
        return;
    }
    // No research objects at all: only the notice.
    common::status(move == Move::Next ? QStringLiteral("You are on the last object...")
                                      : QStringLiteral("You are on the first object"),
                   2000);
}

std::vector<uint32_t> comparablesOf(store::Session &session)
{
    return ownedRows(session, kCompArchive);
}

std::vector<uint32_t> setLinesOf(store::Session &session)
{
    return ownedRows(session, kSetArchive);
}

int compcount(store::Session &session)
{
    const int n = int(comparablesOf(session).size());
    session.setVar(QStringLiteral("_compcount"), n);
    return n;
}

void linkComparables(store::Rows &rows)
{
    link(rows, QString::fromLatin1(kCompArchive));
}

void linkSetLines(store::Rows &rows)
{
    link(rows, QString::fromLatin1(kSetArchive));
}

void unlink(store::Rows &rows, const QString &alias)
{
    if (rows.isOpen(alias))
        rows.clearFilter(alias);
}

SetTotals setTotals(store::Session &session)
{
    SetTotals totals;
    Table &t = session.area(kSetArchive).table();
    for (uint32_t r : setLinesOf(session)) {
        const int64_t quantity = t.value(r, "quantity").toInt();
        totals.quantity += quantity;
        totals.value = totals.value + t.value(r, "priceeach").toDecimal() * Decimal(quantity, 0);
    }
    session.setVar(QStringLiteral("_sumqty"), qlonglong(totals.quantity));
    session.setVar(QStringLiteral("_sumprice"), QString::fromStdString(totals.value.rescaled(2).toString(2)));
    return totals;
}

void showHistory(store::Rows &rows)
{
    const QString alias = QString::fromLatin1(kObjectArchive);
    Cursor &o = rows.area(alias);
    if (!o.atRow())
        return;
    const QString guid = o.text("guid").trimmed();
    const uint32_t self = o.recno();
    // An empty identifier ties the object to no other.
    rows.setFilter(alias, [guid, self](Cursor &c) {
        return guid.isEmpty() ? c.recno() == self : c.text("guid").trimmed() == guid;
    });
    rows.goTop(alias);
}

void endHistory(store::Rows &rows)
{
    const QString alias = QString::fromLatin1(kObjectArchive);
    if (!rows.isOpen(alias))
        return;
    Cursor &o = rows.area(alias);
    const uint32_t at = o.atRow() ? o.recno() : 0;
    rows.clearFilter(alias);
    if (at)
        rows.go(alias, at);
}

QString setTabTitle(store::Session &session)
{
    const bool set = session.isOpen(kObjectArchive) && session.area(kObjectArchive).atRow()
                     && session.area(kObjectArchive).value("use_set").toBool();
    return set ? QStringLiteral("Set Details - Yes") : QStringLiteral("Set Details - None");
}

} // namespace research
