#include "workspace/reportpages/categories.h"

#include "common/messages.h"
#include "objtools/arearows.h"
#include "platform/dbf/table.h"
#include "workspace/reportpages/createreport.h"

namespace workspace::reportpages {

using platform::dbf::Cursor;
using platform::dbf::Table;

QString listAlias(Side side)
{
    return side == Side::Categories ? QStringLiteral("category") : QStringLiteral("scategory");
}

SideCaptions sideCaptions(const store::Session &session, Side side)
{
    const bool cats = side == Side::Categories;
    const QString own = cats ? categoryLabel(session) : subcategoryLabel(session);
    // The appraisal's own word stands for all four forms of the built-in one.
    const QString heading = !own.isEmpty() ? own : cats ? QStringLiteral("Categories") : QStringLiteral("Subcategories");
    const QString many = !own.isEmpty() ? own : heading.toLower();
    const QString one = !own.isEmpty() ? own : cats ? QStringLiteral("category") : QStringLiteral("subcategory");
    const QString One = !own.isEmpty() ? own : cats ? QStringLiteral("Category") : QStringLiteral("Subcategory");
    const QString screen = own.isEmpty() ? QStringLiteral("Object screen") : QStringLiteral("object screen");
    SideCaptions c;
    c.heading = heading;
    c.instruction = "Select the " + many + " you wish to show in the " + one + " drop down list in the " + screen;
    c.note = "Use the Show Checkbox to show, or not show, the " + one + " in the " + one +
             " drop down field list on the object screen.";
    c.nameColumn = One;
    c.addButton = "Add New " + One;
    c.deleteButton = "Delete " + One;
    c.useSwitch = "Check this box if you wish to use " + heading + " on this appraisal";
    return c;
}

void showAll(store::Session &session, Side side, bool shown)
{
    Cursor &list = session.area(listAlias(side));
    Table &t = list.table();
    const int show = t.fieldIndex("show");
    for (uint32_t r : objtools::liveRows(t))
        if (t.value(r, show).toBool() != shown)
            t.setValue(r, show, shown);
    list.goTop();
}

void addEntry(store::Session &session, Side side)
{
    Cursor &list = session.area(listAlias(side));
    list.go(list.append({{"category", QString()}, {"show", true}}));
}

DeleteTexts deleteTexts(Side side)
{
    if (side == Side::Categories)
        return {QStringLiteral("Delete Category Confirmation"),
                QStringLiteral("Are you sure you want to delete this category?"), QStringLiteral("Category Deleted.......")};
    return {QStringLiteral("Delete Subcategory Confirmation"),
            QStringLiteral("Are you sure you want to delete this subcategory?"),
            QStringLiteral("Subcategory Deleted.......")};
}

void deleteEntry(store::Session &session, Side side)
{
    Cursor &list = session.area(listAlias(side));
    if (!list.atRow())
        return;
    list.deleteRow();
    list.skip(1);
    common::status(deleteTexts(side).done, 1000);
}

bool subcategoriesSwitched(store::Session &session)
{
    Cursor &prefs = session.area("preferences");
    bool inUse = prefs.value("use_sub").toBool();
    if (!inUse) {
        common::Message question;
        question.kind = common::Kind::Information;
        question.buttons = common::Buttons::YesNo;
        question.title = QStringLiteral("Change use subcategories to not use subcategories warning");
        question.text = QStringLiteral("Changing from use subcategories to\nnot using subcategories will clear out the "
                                       "subcategory field on\nall objects in this appraisal.\n\nAre you sure you want "
                                       "to continue?");
        if (common::messages().show(question) == common::Answer::Yes) {
            Table &objects = session.area("object").table();
            const int subcat = objects.fieldIndex("subcat");
            for (uint32_t r : objtools::liveRows(objects))
                if (!objects.value(r, subcat).toString().isEmpty())
                    objects.setValue(r, subcat, QString());
            prefs.replace("print_sub", false);
        } else {
            prefs.replace({{"use_sub", true}, {"print_sub", true}});
            inUse = true;
        }
    } else {
        prefs.replace("print_sub", true);
    }
    return inUse;
}

} // namespace workspace::reportpages
