#include "workspace/objects/valuations.h"

#include "binding/captions.h"

namespace workspace::objects {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using workspace::frame::kValuations;
using workspace::frame::valuationAmount;
using workspace::frame::valuationField;

namespace {

Decimal calculated(Cursor &object, int n)
{
    const Decimal each = object.value(valuationField("val_each", n)).toDecimal().rescaled(4);
    return (Decimal::fromInt(object.value("quantity").toInt()) * each).rescaled(4);
}

void setAmount(Cursor &object, int n, const Decimal &amount)
{
    if (!object.atRow() || object.value(valuationAmount(n)).toDecimal() == amount)
        return;
    object.replace(valuationAmount(n), amount);
}

} // namespace

ValuationView valuationView(store::Session &session)
{
    Cursor &prefs = session.area("preferences");
    Cursor &object = session.area("object");
    const bool isSet = object.value("use_set").toBool();
    ValuationView view;
    for (int n = 0; n < kValuations; ++n) {
        ValuationRow &row = view.rows[size_t(n)];
        row.caption = frame::valuationCaption(session, n);
        row.shown = prefs.value(valuationField("use_val", n)).toBool();
        row.calcShown = prefs.value(valuationField("calc_val", n)).toBool();
        const bool flag = object.value(valuationField("use_calc", n)).toBool();
        row.eachShown = row.calcShown && flag;
        row.valueReadOnly = row.eachShown || (n == 0 && isSet);
        view.eachHeader = view.eachHeader || flag;
        view.calcHeader = view.calcHeader || row.calcShown;
    }
    view.quantityReadOnly = isSet;
    return view;
}

void calculationTicked(store::Session &session, int n, bool on)
{
    Cursor &object = session.area("object");
    setAmount(object, n, on ? calculated(object, n) : Decimal::currency(0));
}

void valueEachLeft(store::Session &session, int n)
{
    Cursor &object = session.area("object");
    if (object.value(valuationField("use_calc", n)).toBool())
        setAmount(object, n, calculated(object, n));
}

void quantityLeft(store::Session &session)
{
    Cursor &object = session.area("object");
    for (int n = 0; n < kValuations; ++n)
        if (object.value(valuationField("use_calc", n)).toBool())
            setAmount(object, n, calculated(object, n));
}

} // namespace workspace::objects
