#include "workspace/reportpages/picturepages.h"

#include "binding/variables.h"
#include "common/messages.h"
#include "images/appraisalpictures.h"
#include "images/outside.h"
#include "images/picking.h"
#include "images/pictures.h"
#include "objtools/arearows.h"
#include "platform/dbf/table.h"
#include "platform/os/files.h"

namespace workspace::reportpages {

using platform::dbf::Cursor;

namespace {

QString currentPath(store::Session &session, const PicturePageKind &kind)
{
    const Cursor &pictures = session.area(kind.alias);
    return pictures.atRow() ? pictures.text("image_loc").trimmed() : QString();
}

} // namespace

const PicturePageKind &moreImagesPage()
{
    static const PicturePageKind kind{QString::fromLatin1(images::kMoreImages), QStringLiteral("_ap"), true, 1000};
    return kind;
}

const PicturePageKind &addendumImagesPage()
{
    static const PicturePageKind kind{QString::fromLatin1(images::kAddendumImages), QStringLiteral("_adp"), false,
                                      2000};
    return kind;
}

PictureShown showCurrentPicture(store::Session &session, const PicturePageKind &kind)
{
    const QString path = currentPath(session, kind);
    PictureShown shown;
    if (path.isEmpty()) {
        frame::setText(session, kind.variable,
                       kind.placeholder ? QString::fromLatin1(workspace::objects::kDropPicture) : QString());
        shown.state = kind.placeholder ? PictureState::Placeholder : PictureState::Empty;
        if (kind.placeholder)
            shown.file = workspace::objects::placeholderPicture(session);
        return shown;
    }
    frame::setText(session, kind.variable, path);
    if (!frame::fileExists(path)) {
        shown.state = PictureState::Missing;
        return shown;
    }
    shown.state = PictureState::Shown;
    shown.file = platform::os::resolveCaseInsensitive(path);
    return shown;
}

void firstPicture(store::Session &session, const PicturePageKind &kind)
{
    session.area(kind.alias).goTop();
}

void lastPicture(store::Session &session, const PicturePageKind &kind)
{
    session.area(kind.alias).goBottom();
}

void previousPicture(store::Session &session, const PicturePageKind &kind)
{
    Cursor &pictures = session.area(kind.alias);
    pictures.skip(-1);
    if (pictures.bof() || !pictures.atRow()) {
        pictures.goTop();
        common::status(QStringLiteral("You are on the first image"), 1000);
    }
}

void nextPicture(store::Session &session, const PicturePageKind &kind)
{
    Cursor &pictures = session.area(kind.alias);
    if (pictures.atRow())
        pictures.skip(1);
    if (!pictures.atRow()) {
        pictures.goBottom();
        common::status(QStringLiteral("You are on the last image..."), kind.lastNoticeMs);
    }
}

bool addChosenPicture(store::Session &session, const PicturePageKind &kind, const QString &chosen)
{
    Cursor &pictures = session.area(kind.alias);
    if (chosen.isEmpty()) {
        if (pictures.atRow())
            pictures.deleteRow();
        common::status(QStringLiteral("Image Add Cancelled...."), 1000);
        pictures.goTop();
        return false;
    }
    pictures.replace("image_loc", chosen);
    return true;
}

void editPictureOutside(store::Session &session, const PicturePageKind &kind)
{
    if (currentPath(session, kind).isEmpty()) {
        common::status(QStringLiteral("No image to edit....."), 2000);
        return;
    }
    if (kind.alias == QLatin1String(images::kMoreImages)) {
        images::imageeditap(session);
        images::stoimageap(session);
    } else {
        images::imageeditad(session);
        images::stoimagead(session);
    }
}

bool mayViewPicture(store::Session &session, const PicturePageKind &kind)
{
    if (!currentPath(session, kind).isEmpty())
        return true;
    common::warning(QStringLiteral("No image to view"),
                    QStringLiteral("Sorry ") + frame::text(session, QStringLiteral("_appraisername")) +
                        QStringLiteral(", There is no image to preview.  Add an image first."));
    return false;
}

void clearLink(store::Session &session, const PicturePageKind &kind)
{
    if (images::clearPictureLink(session, kind.alias))
        common::status(QStringLiteral("Object Link Removed"), 2000);
}

bool rotateCurrentPicture(store::Session &session, const PicturePageKind &kind)
{
    return workspace::objects::rotatePictureFile(currentPath(session, kind));
}

void packAfterDeleteAll(store::Session &session, const PicturePageKind &kind)
{
    Cursor &pictures = session.area(kind.alias);
    platform::dbf::Table &t = pictures.table();
    if (!session.multi && t.mode() == platform::dbf::OpenMode::Exclusive && t.needsPack())
        t.pack();
    pictures.goTop();
}

bool mayPreviewImages(store::Session &session)
{
    if (!objtools::liveRows(session.area(moreImagesPage().alias).table()).empty())
        return true;
    common::info(QStringLiteral("No Images to Print"), QStringLiteral("No Images to Print"));
    return false;
}

} // namespace workspace::reportpages
