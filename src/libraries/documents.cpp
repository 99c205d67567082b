#include "libraries/documents.h"

#include "binding/documentcursors.h"
#include "platform/dbf/query.h"

namespace libraries {

using platform::dbf::Cursor;
using platform::dbf::Query;
using platform::dbf::Table;

namespace {

const QString kTemplate = QStringLiteral("template");

} // namespace

const QStringList &documentTypes()
{
    static const QStringList types = {"Addendum 1", "Addendum 2",        "Certification", "Limiting Conditions",
                                      "Other",      "Resource",          "Privacy Statement", "Profile",
                                      "Scope of Work", "Transmittal"};
    return types;
}

BookSpec documentBook()
{
    BookSpec spec;
    spec.alias = kTemplate;
    spec.order = "type";
    spec.newEntry = [](Table &t) {
        return Row{{"id", highestValue(t, "id") + 1}, {"type", documentTypes().front()}};
    };
    return spec;
}

void openDocumentLibrary(store::Session &session)
{
    for (const char *alias : {"certs", "resource", "privacy", "limit", "addendum1", "addendum2", "profile"})
        if (session.isOpen(QString::fromLatin1(alias)))
            session.close(QString::fromLatin1(alias));
    Cursor &library = session.area(kTemplate);
    library.setOrder("type");
    library.goTop();
}

void closeDocumentLibrary(store::Session &session)
{
    session.area(kTemplate).goTop();
    workspace::frame::buildDocumentCursors(session);
}

std::shared_ptr<Table> rowsContaining(const std::shared_ptr<Table> &table, const QString &text,
                                      const std::vector<std::string> &fields)
{
    const QString wanted = text;
    return Query(table)
        .where([wanted, fields](Cursor &row) {
            if (wanted.isEmpty())
                return false;
            for (const std::string &f : fields)
                if (row.text(f).contains(wanted, Qt::CaseInsensitive))
                    return true;
            return false;
        })
        .run();
}

std::shared_ptr<Table> searchDocuments(store::Session &session, const QString &text)
{
    return rowsContaining(session.area(kTemplate).tablePtr(), text, {"descriptio", "content"});
}

void goToKey(store::Rows &rows, const QString &alias, const std::string &key, int64_t id)
{
    rows.goTop(alias);
    if (id > 0)
        rows.locate(alias, [&key, id](Cursor &c) { return c.value(key).toInt() == id; });
}

} // namespace libraries
