#include "workspace/reportpages/imagemanager.h"

#include "workspace/objects/navigation.h"

namespace workspace::reportpages {

QStringList imagemgrlabelrefresh(const store::Session &session)
{
    platform::dbf::Cursor *labels = session.find(QStringLiteral("labels"));
    auto label = [labels](const char *field, const char *standard) {
        const QString text = labels && labels->atRow() ? labels->text(field).trimmed() : QString();
        return text.isEmpty() ? QString::fromLatin1(standard) : text;
    };
    return {QStringLiteral("ID"), QStringLiteral("Value"), label("cat", "Category"), label("desc", "Description"),
            label("type", "Type")};
}

void highlightPrevious(store::Session &session)
{
    platform::dbf::Cursor &object = session.area("object");
    if (object.bof())
        object.goBottom();
    else
        object.skip(-1);
}

void highlightNext(store::Session &session)
{
    workspace::objects::goNext(session);
}

} // namespace workspace::reportpages
