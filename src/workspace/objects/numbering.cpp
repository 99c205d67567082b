#include "workspace/objects/numbering.h"

#include "store/schema.h"

namespace workspace::objects {

using platform::dbf::Cursor;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

// Text cut to its column's width (a long appraiser's name still makes an object).
QString fitted(const char *field, const QString &text)
{
    for (const platform::dbf::FieldDef &f : store::schema::require(QStringLiteral("object")).fields)
        if (f.name == field)
            return text.left(f.width);
    return text;
}

QString firstOffered(store::Session &session, const char *alias)
{
    Cursor *list = session.find(QString::fromLatin1(alias));
    if (!list)
        return QString();
    const uint32_t at = list->recno();
    const bool wasAtRow = list->atRow();
    list->goTop();
    const QString first = list->atRow() ? list->text("category").trimmed() : QString();
    if (wasAtRow)
        list->go(at);
    return first;
}

} // namespace

NewObject addObject(store::Session &session, const objtools::GuidSource &guids)
{
    NewObject made;
    session.releaseVar(QStringLiteral("obj_guid"));
    if (objtools::guid_create(session, guids))
        made.guid = session.var(QStringLiteral("obj_guid")).toString();
    Cursor &object = session.area("object");
    Cursor *attachobj = session.find(QStringLiteral("attachobj"));
    Table *attachments = attachobj ? &attachobj->table() : nullptr;
    const QString appraisal = fitted("app_id", session.global);
    const QString appraiser = fitted("appraiser", session.var(QStringLiteral("_appraisername")).toString());
    made.recno = object.table().appendComputed([&](Table &t) {
        made.numbers = nextNumbers(t, attachments);
        return std::vector<std::pair<std::string, Value>>{
            {"guid", made.guid},
            {"app_id", appraisal},
            {"appraiser", appraiser},
            {"serialno", Value(made.numbers.serialno)},
            {"id", Value(made.numbers.id)},
            // One item until the appraiser says more: with none the object would
            // show "Each $0.00" and the value summary would count fewer items than
            // objects, whichever way it was added.
            {"quantity", Value(int64_t(1))},
            {"use_set", false},
            {"useweight", false},
        };
    });
    object.go(made.recno);
    session.releaseVar(QStringLiteral("obj_guid"));
    return made;
}

void newObjectCategories(store::Session &session, bool categoryLocked, bool subcategoryLocked)
{
    Cursor &object = session.area("object");
    if (!object.atRow())
        return;
    const QString category = categoryLocked ? session.var(QStringLiteral("_lockcategory")).toString().trimmed()
                                            : firstOffered(session, "category");
    const QString subcategory = subcategoryLocked ? session.var(QStringLiteral("_lockscategory")).toString().trimmed()
                                                  : firstOffered(session, "scategory");
    object.replace({{"category", fitted("category", category)}, {"subcat", fitted("subcat", subcategory)}});
}

} // namespace workspace::objects
