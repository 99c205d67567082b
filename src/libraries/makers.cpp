#include "libraries/makers.h"

#include "binding/variables.h"
#include "images/pictures.h"

#include <QDir>
#include <QFileInfo>

namespace libraries {

BookSpec makerLibraryBook()
{
    BookSpec spec;
    spec.alias = QStringLiteral("makerlib");
    spec.order = "term";
    spec.ends = Ends::Stopping;
    spec.afterDelete = AfterDelete::First;
    spec.firstNotice = QStringLiteral("You are on the first artist/maker");
    spec.emptyNotice = QStringLiteral("You are on the last artist/maker...");
    spec.passedLastNotice = spec.emptyNotice;
    return spec;
}

BookSpec makerEntryBook()
{
    BookSpec spec = makerLibraryBook();
    spec.alias = QStringLiteral("maker");
    spec.afterDelete = AfterDelete::Next;
    spec.passedLastNotice = QStringLiteral("You are on the last artist/makerobject...");
    spec.newEntry = [](platform::dbf::Table &) { return Row{{"manual", true}}; };
    return spec;
}

MakerPicture makerPicture(const QString &image)
{
    MakerPicture p;
    p.path = image.trimmed();
    if (p.path.isEmpty()) {
        p.path = QString::fromLatin1(workspace::objects::kDropPicture);
        return p;
    }
    p.show = workspace::frame::fileExists(p.path) ? MakerPicture::Show::Picture : MakerPicture::Show::Missing;
    return p;
}

QString droppedPicture(const QStringList &files)
{
    if (files.isEmpty())
        return {};
    const QString first = files.front();
    return workspace::objects::isDroppablePicture(first) ? first : QString();
}

QString makerPictureFolder(store::Session &session, const store::Places &places)
{
    const QString own = session.area(QStringLiteral("company")).text("m_img_loc").trimmed();
    if (!own.isEmpty() && QFileInfo(own).isDir())
        return own;
    if (!places.pictures.isEmpty() && QFileInfo(places.pictures).isDir())
        return places.pictures;
    return QDir::homePath();
}

void addMakerToLibrary(store::Session &session)
{
    platform::dbf::Cursor &entry = session.area(QStringLiteral("maker"));
    session.area(QStringLiteral("makerlib"))
        .table()
        .append({{"term", entry.value("term")},
                 {"date", entry.value("date")},
                 {"define", entry.value("define")},
                 {"image", entry.value("image")}});
}

QString noImageText(const store::Session &session)
{
    return QStringLiteral("Sorry ") + session.var(QStringLiteral("_appraisername")).toString() +
           QStringLiteral(", There is no image to preview.  Add an image first.");
}

} // namespace libraries
