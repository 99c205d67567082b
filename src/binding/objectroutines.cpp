#include "binding/objectroutines.h"

#include "binding/captions.h"
#include "binding/variables.h"
#include "platform/dbf/errors.h"
#include "platform/os/files.h"

#include <QFileInfo>

namespace workspace::frame {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

QString slotVar(const char *stem, int slot)
{
    return QString::fromLatin1(stem) + QString::number(slot);
}

QString largeVar(int slot)
{
    return QStringLiteral("_img%1large").arg(slot);
}

std::string imageField(int slot)
{
    return "image" + std::to_string(slot);
}

} // namespace

void stoimage(store::Session &session)
{
    Cursor &object = session.area("object");
    for (int slot = 1; slot <= kPictureSlots; ++slot)
        setText(session, slotVar("_p", slot), object.text(imageField(slot)).trimmed());
}

void objectpagesetup(store::Session &session)
{
    for (int slot = 1; slot <= kPictureSlots; ++slot)
        setText(session, slotVar("_p", slot), QString());
    setText(session, QStringLiteral("_cp4"), QString());
    stoimage(session);
    for (int slot = 1; slot <= kPictureSlots; ++slot)
        setCount(session, largeVar(slot), 0);
    session.area("object").goTop();
}

void objectrefreshimages(store::Session &session)
{
    stoimage(session);
    checkimagesize(session);
}

void checkimagesize(store::Session &session)
{
    Cursor &object = session.area("object");
    for (int slot = 1; slot <= kPictureSlots; ++slot) {
        int large = 0;
        if (!object.text(imageField(slot)).trimmed().isEmpty()) {
            const QString path = text(session, slotVar("_p", slot)).trimmed();
            const QFileInfo file(platform::os::resolveCaseInsensitive(path));
            if (!path.isEmpty() && file.isFile())
                large = file.size() > kLargePicture ? 1 : 0;
        }
        setCount(session, largeVar(slot), large);
    }
}

void comparablerefreshimage(store::Session &session)
{
    setText(session, QStringLiteral("_cp4"), QString());
    Cursor &comparable = session.area("comparable");
    const QString path = comparable.text("image").trimmed();
    if (!path.isEmpty())
        setText(session, QStringLiteral("_cp4"), path);
}

QString objectcompcount(store::Session &session)
{
    Cursor &object = session.area("object");
    Cursor &comparable = session.area("comparable");
    const bool ownNumbers = session.area("preferences").value("use_number").toBool();
    qint64 n = 0;
    if (object.atRow()) {
        Table &t = comparable.table();
        const int idField = t.fieldIndex("id");
        const int ownField = t.fieldIndex("id_own");
        const qint64 id = object.value("id").toInt();
        const QString own = object.text("id_own").trimmed();
        const uint32_t rows = t.recordCount();
        for (uint32_t r = 1; r <= rows; ++r) {
            if (t.isDeleted(r))
                continue;
            if (ownNumbers ? t.value(r, ownField).toString().trimmed() == own : t.value(r, idField).toInt() == id)
                ++n;
        }
    }
    setCount(session, QStringLiteral("_compcount"), n);
    return QStringLiteral("Comparables-") + QString::number(n);
}

SetLines setLines(store::Session &session, qint64 serial)
{
    SetLines out;
    Cursor &sets = session.area("objectset");
    // A walk of its own, so the work area keeps the line the user is on.
    Cursor walk(sets.tablePtr());
    walk.setOrder("serialno");
    if (!walk.seek(Value(serial), true))
        return out;
    out.title = walk.text("settitle").trimmed();
    for (; !walk.eof() && walk.value("serialno").toInt() == serial; walk.skip(1)) {
        out.lines.push_back(walk.recno());
        const qint64 q = walk.value("quantity").toInt();
        out.quantity += q;
        out.value = out.value + Decimal::fromInt(q) * walk.value("priceeach").toDecimal().rescaled(4);
    }
    out.value = out.value.rescaled(4);
    return out;
}

SetTotals setdetailsgridenable(store::Session &session, bool mayWrite)
{
    Cursor &object = session.area("object");
    Cursor &sets = session.area("objectset");
    sets.setOrder("serialno");
    SetTotals result;
    result.isSet = object.atRow() && object.value("use_set").toBool();
    const qint64 serial = object.atRow() ? object.value("serialno").toInt() : 0;
    SetLines lines = object.atRow() ? setLines(session, serial) : SetLines{};
    // The grid's current line stays when it is one of the object's.
    const bool onOwnLine = sets.atRow() && sets.value("serialno").toInt() == serial && object.atRow();
    if (!onOwnLine) {
        if (!lines.lines.empty())
            sets.go(lines.lines.front());
        else
            sets.locate([](Cursor &) { return false; }); // past the last line
    }
    if (!result.isSet) {
        lines.quantity = 0;
        lines.value = Decimal::currency(0);
    } else {
        const bool same =
            object.value("value").toDecimal() == lines.value && object.value("quantity").toInt() == lines.quantity;
        if (!same && !mayWrite) {
            result.stale = true;
        } else if (!same) {
            try {
                object.replace({{"value", lines.value}, {"quantity", Value(int64_t(lines.quantity))}});
                result.written = true;
            } catch (const platform::dbf::LockError &) {
                result.locked = true;
                result.stale = true;
            }
        }
    }
    setCount(session, QStringLiteral("_sumqty"), lines.quantity);
    setAmount(session, QStringLiteral("_sumprice"), lines.value);
    setText(session, QStringLiteral("_settitle"), result.isSet ? lines.title : QString());
    return result;
}

void countnotdeletedobj(store::Session &session)
{
    Table &t = session.area("object").table();
    const uint32_t rows = t.recordCount();
    qint64 n = 0;
    for (uint32_t r = 1; r <= rows; ++r)
        if (!t.isDeleted(r))
            ++n;
    setCount(session, QStringLiteral("_notdeletedobjects"), n);
}

qint64 visibleObjects(store::Session &session)
{
    return session.area("object").count();
}

std::array<bool, 5> objectrefreshcalc(store::Session &session)
{
    Cursor &prefs = session.area("preferences");
    std::array<bool, 5> shown{};
    for (int n = 0; n < kValuations; ++n) {
        shown[size_t(n)] = prefs.value(valuationField("use_val", n)).toBool();
        const std::string calc = valuationField("calc_val", n);
        if (!shown[size_t(n)] && prefs.atRow() && prefs.value(calc).toBool())
            prefs.replace(calc, false);
    }
    return shown;
}

void objectrefreshcalcadd(store::Session &session)
{
    Cursor &prefs = session.area("preferences");
    Cursor &object = session.area("object");
    if (!object.atRow())
        return;
    std::vector<std::pair<std::string, Value>> flags;
    for (int n = 0; n < kValuations; ++n)
        if (prefs.value(valuationField("calc_val", n)).toBool())
            flags.emplace_back(valuationField("use_calc", n), true);
    if (!flags.empty())
        object.replace(flags);
}

void categorypagerefresh(store::Session &session)
{
    for (const char *alias : {"category", "scategory"}) {
        Cursor &c = session.area(alias);
        c.clearFilter();
        c.goTop();
    }
}

void limitCategoriesToShown(store::Session &session)
{
    for (const char *alias : {"category", "scategory"}) {
        Cursor &c = session.area(alias);
        c.setFilter([](Cursor &row) { return row.value("show").toBool(); });
        if (c.atRow() && !c.visible(c.recno()))
            c.goTop();
    }
}

bool fieldFilled(store::Session &session, const char *objectField)
{
    return !session.area("object").text(objectField).trimmed().isEmpty();
}

} // namespace workspace::frame
