#include "workspace/objects/setdetails.h"

#include "binding/objectroutines.h"
#include "binding/variables.h"
#include "common/messages.h"
#include "platform/dbf/errors.h"

namespace workspace::objects {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

int64_t serialOf(store::Session &session)
{
    Cursor &object = session.area("object");
    return object.atRow() ? object.value("serialno").toInt() : 0;
}

} // namespace

Decimal extendedValue(int64_t quantity, const Decimal &each)
{
    return (Decimal::fromInt(quantity) * each.rescaled(4)).rescaled(4);
}

SetDetails::SetDetails(store::Session &session) : session_(session) {}

bool SetDetails::isSet() const
{
    Cursor &object = session_.area("object");
    return object.atRow() && object.value("use_set").toBool();
}

std::vector<uint32_t> SetDetails::items() const
{
    if (!session_.area("object").atRow())
        return {};
    return frame::setLines(session_, serialOf(session_)).lines;
}

SetSums SetDetails::sums() const
{
    if (!session_.area("object").atRow())
        return {};
    const frame::SetLines lines = frame::setLines(session_, serialOf(session_));
    return {lines.quantity, lines.value};
}

QString SetDetails::title() const
{
    if (!session_.area("object").atRow())
        return {};
    return frame::setLines(session_, serialOf(session_)).title;
}

bool SetDetails::rollUp(bool mayWrite)
{
    return frame::setdetailsgridenable(session_, mayWrite).written;
}

void SetDetails::becomeSet()
{
    Cursor &object = session_.area("object");
    if (!object.atRow())
        return;
    object.replace({{"use_set", true}, {"value", Decimal::currency(0)}});
}

bool SetDetails::confirmStop()
{
    return common::ask(QStringLiteral("Change from a set to a non-set warning"),
                       QStringLiteral("Changing this object from a set to a non-set\n"
                                      "will reset the value and quantity on this object to zero\n"
                                      "and all items in the set will be deleted.\n"
                                      "\n"
                                      "Are you sure you want to continue?")) == common::Answer::Yes;
}

bool SetDetails::stopBeingSet()
{
    Cursor &object = session_.area("object");
    if (!object.atRow())
        return false;
    if (!confirmStop()) {
        object.replace("use_set", true);
        return false;
    }
    Table &sets = session_.area("objectset").table();
    for (uint32_t r : items())
        sets.deleteRow(r);
    object.replace({{"use_set", false}, {"quantity", Value(int64_t(0))}, {"value", Decimal::currency(0)}});
    frame::setCount(session_, QStringLiteral("_sumqty"), 0);
    frame::setAmount(session_, QStringLiteral("_sumprice"), Decimal::currency(0));
    frame::setText(session_, QStringLiteral("_settitle"), QString());
    return true;
}

uint32_t SetDetails::addItem(const QString &title)
{
    Cursor &object = session_.area("object");
    if (!object.atRow())
        return 0;
    storeTitle(title);
    Cursor &sets = session_.area("objectset");
    const uint32_t row = sets.append({
        {"serialno", object.value("serialno")},
        {"own_id", object.text("id_own").trimmed()},
        {"id", object.value("id")},
        {"app_id", object.text("app_id").trimmed()},
        {"settitle", title.left(254)},
    });
    sets.go(row);
    return row;
}

void SetDetails::undoAdd(uint32_t item)
{
    Table &sets = session_.area("objectset").table();
    if (item > 0 && item <= sets.recordCount() && !sets.isDeleted(item))
        sets.deleteRow(item);
    frame::setdetailsgridenable(session_, false); // only to put the work area back on one of the object's lines
}

bool SetDetails::deleteCurrentItem()
{
    Cursor &sets = session_.area("objectset");
    const bool own = sets.atRow() && session_.area("object").atRow() &&
                     sets.value("serialno").toInt() == serialOf(session_);
    if (common::ask(QStringLiteral("Delete Confirmation"),
                    QStringLiteral("Are you sure you want to delete this set detail?")) != common::Answer::Yes ||
        !own)
        return false;
    sets.deleteRow();
    return true;
}

void SetDetails::storeTitle(const QString &title)
{
    Table &sets = session_.area("objectset").table();
    const QString text = title.left(254);
    const int field = sets.fieldIndex("settitle");
    for (uint32_t r : items())
        if (sets.value(r, field).toString().trimmed() != text.trimmed())
            sets.setValue(r, field, text);
}

int setvalues_reset(store::Session &session)
{
    Cursor &object = session.area("object");
    int rewritten = 0;
    for (object.goTop(); !object.eof(); object.skip(1)) {
        if (!object.value("use_set").toBool())
            continue;
        const frame::SetLines lines = frame::setLines(session, object.value("serialno").toInt());
        if (object.value("quantity").toInt() == lines.quantity && object.value("value").toDecimal() == lines.value)
            continue;
        try {
            object.replace({{"quantity", Value(int64_t(lines.quantity))}, {"value", lines.value}});
            ++rewritten;
        } catch (const platform::dbf::LockError &) {
            // Another workstation is editing it; its own roll-up sets it.
        }
    }
    return rewritten;
}

} // namespace workspace::objects
