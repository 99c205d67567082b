#include "workspace/objects/objectrules.h"

#include "common/messages.h"
#include "objtools/arearows.h"

namespace workspace::objects {

using platform::dbf::Cursor;
using platform::dbf::Table;

namespace {

// Every live row of `alias` linked to the object by `serialno` gets `field` := `value`.
void relink(store::Session &session, const char *alias, const char *field, int64_t serial, const QString &value)
{
    Cursor *c = session.find(QString::fromLatin1(alias));
    if (!c)
        return;
    Table &t = c->table();
    const int serialField = t.fieldIndex("serialno");
    const int target = t.fieldIndex(field);
    for (uint32_t r : objtools::liveRows(t))
        if (t.value(r, serialField).toInt() == serial && t.value(r, target).toString().trimmed() != value)
            t.setValue(r, target, value);
}

} // namespace

bool ownNumberChanged(store::Session &session, const QString &before)
{
    Cursor &object = session.area("object");
    if (!object.atRow())
        return false;
    const QString now = object.text("id_own").trimmed();
    if (now.compare(before.trimmed(), Qt::CaseInsensitive) == 0)
        return false;
    const int64_t serial = object.value("serialno").toInt();
    if (object.value("use_set").toBool()) {
        const QString title = QStringLiteral("Renumbering set details information");
        common::info(title, QStringLiteral("You have changed the object id on an object that has set details\n"
                                           "Tavrell will now relink these set details to the new object ID.\n"
                                           "Click OK to continue."));
        relink(session, "objectset", "own_id", serial, now);
        common::info(title, QStringLiteral("Set details relinked...."));
    }
    relink(session, "comparable", "id_own", serial, now);
    return true;
}

void indexNameFrom(store::Session &session, const QString &fieldName)
{
    Cursor &object = session.area("object");
    if (!object.atRow())
        return;
    const QString field = fieldName.trimmed();
    const QString text =
        field.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0 ? QString() : object.text(field.toStdString());
    object.replace("idxentry", text.left(100));
}

bool categoriesSwitched(store::Session &session)
{
    Cursor &prefs = session.area("preferences");
    if (prefs.value("use_cat").toBool()) {
        prefs.replace({{"use_summ", true}, {"print_sub", false}});
        return true;
    }
    const common::Answer answer = common::ask(
        QStringLiteral("Change use categories to not use categories warning"),
        QStringLiteral("Changing from use Categories to not using Categories will clear out the category and "
                       "subcateogry field on all objects in this appraisal.\n\nAre you sure you want to continue?"));
    if (answer != common::Answer::Yes) {
        prefs.replace({{"use_cat", true}, {"use_summ", true}, {"print_sub", false}});
        return true;
    }
    Cursor &object = session.area("object");
    Table &t = object.table();
    const int category = t.fieldIndex("category");
    const int subcat = t.fieldIndex("subcat");
    for (uint32_t r : objtools::liveRows(t))
        if (!t.value(r, category).toString().trimmed().isEmpty() || !t.value(r, subcat).toString().trimmed().isEmpty())
            t.setValues(r, {{category, QString()}, {subcat, QString()}});
    object.goTop();
    prefs.replace({{"print_sub", false}, {"use_summ", false}, {"use_sub", false}});
    return false;
}

} // namespace workspace::objects
