#include "workspace/frame/objectroutines.h"

#include "platform/dbf/errors.h"
#include "platform/os/files.h"
#include "workspace/frame/captions.h"
#include "workspace/frame/variables.h"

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

SetTotals setdetailsgridenable(store::Session &session)
{
    Cursor &object = session.area("object");
    Cursor &sets = session.area("objectset");
    sets.setOrder("serialno");
    SetTotals result;
    result.isSet = object.atRow() && object.value("use_set").toBool();
    qint64 quantity = 0;
    Decimal price = Decimal::currency(0);
    QString title;
    const Value serial = object.value("serialno");
    // The object's lines are together in `serialno` order, in the order entered.
    const bool hasLines = object.atRow() && sets.seek(serial, true);
    if (result.isSet && hasLines) {
        title = sets.text("settitle").trimmed();
        const uint32_t first = sets.recno();
        while (!sets.eof() && sets.value("serialno").toInt() == serial.toInt()) {
            const qint64 q = sets.value("quantity").toInt();
            quantity += q;
            price = price + Decimal::fromInt(q) * sets.value("priceeach").toDecimal().rescaled(4);
            sets.skip(1);
        }
        sets.go(first);
    }
    if (result.isSet) {
        price = price.rescaled(4);
        const bool same = object.value("value").toDecimal() == price && object.value("quantity").toInt() == quantity;
        if (!same) {
            try {
                object.replace({{"value", price}, {"quantity", Value(int64_t(quantity))}});
                result.written = true;
            } catch (const platform::dbf::LockError &) {
                result.locked = true;
            }
        }
    }
    setCount(session, QStringLiteral("_sumqty"), quantity);
    setAmount(session, QStringLiteral("_sumprice"), price);
    setText(session, QStringLiteral("_settitle"), result.isSet ? title : QString());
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
