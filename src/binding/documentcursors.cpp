#include "binding/documentcursors.h"

#include "platform/dbf/query.h"

namespace workspace::frame {

using platform::dbf::Cursor;
using platform::dbf::Query;

const std::vector<DocumentKind> &documentKinds()
{
    static const std::vector<DocumentKind> kinds = {
        {"certs", "TRANSMITTAL"},      {"certs2", "CERTIFICATION"},   {"scope", "SCOPE OF WORK"},
        {"resource", "RESOURCE"},      {"privacy", "PRIVACY STATEMENT"}, {"limit", "LIMITING CONDITIONS"},
        {"addendum1", "ADDENDUM 1"},   {"addendum2", "ADDENDUM 2"},   {"profile", "PROFILE"},
    };
    return kinds;
}

void buildDocumentCursor(store::Session &session, const DocumentKind &kind)
{
    const QString type = QString::fromLatin1(kind.type);
    auto result = Query(session.area("template").tablePtr())
                      .where([type](Cursor &row) {
                          return row.text("type").trimmed().compare(type, Qt::CaseInsensitive) == 0;
                      })
                      .field("descriptio")
                      .field("content")
                      .run();
    session.adopt(result, QString::fromLatin1(kind.alias)).goTop();
}

void buildDocumentCursors(store::Session &session)
{
    for (const DocumentKind &k : documentKinds())
        buildDocumentCursor(session, k);
}

} // namespace workspace::frame
