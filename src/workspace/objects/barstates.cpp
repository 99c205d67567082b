#include "workspace/objects/barstates.h"

namespace workspace::objects {

Setting barSetting(BarControl control, BarMoment moment, const BarContext &c)
{
    const Setting single = c.multi ? Setting::Off : Setting::On;
    auto on = [](bool b) { return b ? Setting::On : Setting::Off; };
    switch (moment) {
    case BarMoment::Opening:
        switch (control) {
        case BarControl::Navigation:
        case BarControl::Browse: return on(c.hadObjects);
        case BarControl::EditDelete: return on(c.hadObjects && c.currentObject);
        case BarControl::New:
        case BarControl::Search:
        case BarControl::FindById:
        case BarControl::Lists: return Setting::On;
        case BarControl::Save:
        case BarControl::CategoryLock:
        case BarControl::SubcategoryLock: return Setting::Off;
        case BarControl::Print:
        case BarControl::SpellMedia:
        case BarControl::Clone:
        case BarControl::Copy: return single;
        case BarControl::Email: return on(c.mailProgram && !c.multi);
        case BarControl::FilterRelease: return on(c.filterSet);
        case BarControl::FilterSet: return on(!c.filterSet);
        }
        break;
    case BarMoment::Adding:
        switch (control) {
        case BarControl::Save:
        case BarControl::Print:
        case BarControl::SpellMedia:
        case BarControl::Email:
        case BarControl::CategoryLock: return Setting::On;
        case BarControl::SubcategoryLock: return on(c.subcategories);
        case BarControl::FilterRelease: return Setting::Kept;
        default: return Setting::Off;
        }
    case BarMoment::Editing:
        switch (control) {
        case BarControl::Save:
        case BarControl::SpellMedia:
        case BarControl::Email:
        case BarControl::Clone: return Setting::On;
        case BarControl::Print:
        case BarControl::Copy: return c.multi ? Setting::On : Setting::Kept;
        case BarControl::FilterRelease: return Setting::Kept;
        case BarControl::CategoryLock:
        case BarControl::SubcategoryLock: return Setting::OffCleared;
        default: return Setting::Off;
        }
    case BarMoment::Saved:
        switch (control) {
        case BarControl::Save: return Setting::Off;
        case BarControl::EditDelete: return on(c.currentObject);
        case BarControl::Print: return c.multi ? Setting::Off : Setting::Kept;
        case BarControl::SpellMedia:
        case BarControl::Email:
        case BarControl::Clone: return single;
        case BarControl::FilterRelease: return c.multi ? Setting::Kept : Setting::On;
        case BarControl::Copy:
        case BarControl::CategoryLock:
        case BarControl::SubcategoryLock: return Setting::Kept;
        default: return Setting::On;
        }
    }
    return Setting::Kept;
}

bool offOnDetailTabs(BarControl control)
{
    switch (control) {
    case BarControl::New:
    case BarControl::EditDelete:
    case BarControl::Browse:
    case BarControl::Print:
    case BarControl::SpellMedia:
    case BarControl::Email:
    case BarControl::Search:
    case BarControl::Clone:
    case BarControl::FilterSet:
    case BarControl::Copy: return true;
    default: return false;
    }
}

bool offWhileFastEntryWorks(BarControl control)
{
    return control == BarControl::New || control == BarControl::EditDelete || control == BarControl::Clone;
}

QString offReason(const OffFacts &f)
{
    if (!f.toolPresent)
        return QStringLiteral("This tool is not installed with the program.");
    if (f.detailTab && offOnDetailTabs(f.control))
        return QStringLiteral("Not available while the Comparables, Set Details or Attachments tab is shown.");
    if (f.fastEntry && offWhileFastEntryWorks(f.control))
        return QStringLiteral("Not available while an object is being added or edited on the Fast Data Entry/Edit tab: "
                              "press Save there first.");
    if (f.control == BarControl::Save)
        return f.working ? QString() : QStringLiteral("Nothing to save: add or edit an object first.");
    if (f.working)
        return QStringLiteral("Not available while an object is being added or edited: press Save first.");
    switch (f.control) {
    case BarControl::Email:
        if (!f.mailProgram)
            return QStringLiteral("This button is disabled because no mail program is set up");
        [[fallthrough]];
    case BarControl::Print:
    case BarControl::SpellMedia:
    case BarControl::Clone:
    case BarControl::Copy:
        if (f.multi)
            return QStringLiteral("Not available in multi-user mode.");
        break;
    default: break;
    }
    if (!f.currentObject)
        return QStringLiteral("There is no current object: add an object or choose one from the list.");
    return QString();
}

} // namespace workspace::objects
