#include "libraries/bibliography.h"

#include "libraries/documents.h"

namespace libraries {

BookSpec biblioBook()
{
    BookSpec spec;
    spec.alias = QStringLiteral("biblio");
    spec.order = "author";
    return spec;
}

std::shared_ptr<platform::dbf::Table> searchBibliography(store::Session &session, const QString &text)
{
    return rowsContaining(session.area(QStringLiteral("biblio")).tablePtr(), text,
                          {"author", "title", "subtitle", "edition", "place", "publisher", "userdef01"});
}

} // namespace libraries
