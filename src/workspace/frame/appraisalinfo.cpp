#include "workspace/frame/appraisalinfo.h"

#include "binding/captions.h"
#include "common/messages.h"
#include "platform/dbf/errors.h"

#include <QDir>

namespace workspace::frame {

using platform::dbf::Cursor;
using platform::dbf::Decimal;
using platform::dbf::Table;

bool chooseValuationType(store::Session &session, const QString &type)
{
    Cursor &prefs = session.area("preferences");
    prefs.replace({{"appr_type", type}, {"appr_typeo", QString()}});
    return isOtherValuation(type);
}

int calculationSwitched(store::Session &session, int n, bool on)
{
    Cursor &object = session.area("object");
    const std::string flag = valuationField("use_calc", n);
    int locked = 0;
    if (!on) {
        Table &t = object.table();
        const int field = t.fieldIndex(flag);
        const uint32_t rows = t.recordCount();
        for (uint32_t r = 1; r <= rows; ++r) {
            if (!object.visible(r) || !t.value(r, field).toBool())
                continue;
            try {
                t.setValue(r, field, false);
            } catch (const platform::dbf::LockError &) {
                ++locked;
            }
        }
    } else if (object.atRow()) {
        if (n == 0) {
            object.replace(flag, true);
        } else {
            const Decimal each = object.value(valuationField("val_each", n)).toDecimal().rescaled(4);
            const Decimal amount = (Decimal::fromInt(object.value("quantity").toInt()) * each).rescaled(4);
            object.replace({{flag, true}, {valuationAmount(n), amount}});
        }
    }
    object.goTop();
    session.area("preferences").goTop();
    return locked;
}

void ownNumberingSwitched(store::Session &session, bool on)
{
    Cursor &customer = session.area("customer");
    if (customer.atRow())
        customer.replace("draftmode", !on);
    if (on)
        common::info("Draft Mode Disabled", "Since your own numbering is selected the Draft mode is disabled.", 3000);
    else
        common::info("Draft Mode Enabled", "Since the automatic numbering is selected the Draft mode is enabled.", 3000);
    Cursor &object = session.area("object");
    object.setOrder(on ? "id_own" : "id");
    object.goTop();
}

bool draftModeRule(store::Session &session)
{
    const bool own = session.area("preferences").value("use_number").toBool();
    Cursor &customer = session.area("customer");
    if (own && customer.atRow() && customer.value("draftmode").toBool())
        customer.replace("draftmode", false);
    return !own;
}

void imageFolderChosen(store::Session &session, const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return;
    Cursor &prefs = session.area("preferences");
    if (prefs.atRow())
        prefs.replace("img_loc", QDir::toNativeSeparators(folder));
}

} // namespace workspace::frame
