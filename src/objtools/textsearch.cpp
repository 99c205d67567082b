#include "objtools/textsearch.h"

#include "platform/dbf/query.h"

namespace objtools {

using platform::dbf::Cursor;
using platform::dbf::Query;
using platform::dbf::Table;

std::shared_ptr<Table> searchObjects(store::Session &session, const QString &text)
{
    const QString phrase = text.left(kSearchLength).trimmed();
    Cursor &object = session.area("object");
    object.table().refresh();
    std::vector<int> fields;
    for (const char *f : {"type", "material", "date", "origin", "maker", "inscript", "title", "subject", "descriptio",
                          "features", "provenance", "condition", "measure", "flex1", "flex2", "flex3", "flex4",
                          "flex5", "flex6", "flex7", "flex8"})
        fields.push_back(object.table().fieldIndex(f));
    return Query(object.tablePtr())
        .where([phrase, fields](Cursor &c) {
            if (phrase.isEmpty())
                return false;
            for (int f : fields)
                if (c.table().value(c.recno(), f).toString().contains(phrase, Qt::CaseInsensitive))
                    return true;
            return false;
        })
        .orderBy("id")
        .run();
}

} // namespace objtools
