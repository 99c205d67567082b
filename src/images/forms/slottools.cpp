#include "images/forms/slottools.h"

#include "binding/forms/pictureshost.h"
#include "binding/forms/viewers.h"
#include "binding/objectroutines.h"
#include "binding/variables.h"
#include "common/messages.h"
#include "images/forms/captioneditor.h"
#include "images/forms/linkwindows.h"
#include "images/forms/pickers.h"
#include "images/outside.h"
#include "images/pictures.h"

#include <QWidget>

namespace images::forms {

using workspace::forms::PicturesHost;

namespace {

QString slotVar(int slot)
{
    return QStringLiteral("_p%1").arg(slot);
}

QString slotPath(store::Rows &rows, int slot)
{
    return rows.value(QStringLiteral("object"), workspace::objects::slotField(slot)).toString().trimmed();
}

// The slot's public path from its field again, as a drop and a drag leave it.
void rereadSlot(store::Rows &rows, int slot, QWidget *from)
{
    workspace::frame::setText(rows.session(), slotVar(slot), slotPath(rows, slot));
    rows.varChanged(slotVar(slot));
    if (slot == 1)
        if (PicturesHost *host = PicturesHost::of(from))
            host->reapplyObjectPictures();
}

} // namespace

void refreshPictures(store::Rows &rows, QWidget *from)
{
    workspace::frame::objectrefreshimages(rows.session());
    if (PicturesHost *host = PicturesHost::of(from)) {
        host->reapplyPictures();
        return;
    }
    for (int slot = 1; slot <= workspace::frame::kPictureSlots; ++slot)
        rows.varChanged(slotVar(slot));
}

void addToSlot(store::Rows &rows, int slot, QWidget *from)
{
    add_pict(rows, slot, from);
    refreshPictures(rows, from);
}

void deleteFromSlot(store::Rows &rows, int slot, QWidget *from)
{
    if (workspace::objects::deletePicture(rows.session(), slot))
        rows.changed(QStringLiteral("object"), workspace::objects::slotField(slot));
    refreshPictures(rows, from);
}

void editSlotOutside(store::Rows &rows, int slot, QWidget *from)
{
    const QString path = slotPath(rows, slot);
    if (path.isEmpty())
        common::status(QStringLiteral("No image to edit....."), 2000);
    else if (!workspace::frame::fileExists(path))
        common::status(QStringLiteral("Cannot find the image image file to edit....."), 2000);
    else
        imageeditSlot(rows.session(), slot);
    refreshPictures(rows, from);
}

void editSlotCaption(store::Rows &rows, int slot, QWidget *from)
{
    editcaption(rows, slot, from);
    rows.changed(QStringLiteral("object"), workspace::objects::captionField(slot));
}

void viewSlot(store::Rows &rows, int slot, QWidget *from)
{
    store::Session &session = rows.session();
    if (slotPath(rows, slot).isEmpty()) {
        common::warning(QStringLiteral("No image to view"),
                        QStringLiteral("Sorry ") + session.var(QStringLiteral("_appraisername")).toString() +
                            QStringLiteral(", There is no image to preview.  Add an image first."));
        return;
    }
    const QString path = workspace::frame::text(session, slotVar(slot));
    workspace::frame::setText(session, QStringLiteral("_imagefile"), path);
    showpict(path, from ? from->window() : nullptr);
}

void rotateSlot(store::Rows &rows, int slot, QWidget *from)
{
    workspace::objects::rotatePicture(rows.session(), slot);
    refreshPictures(rows, from);
}

void swapSlots(store::Rows &rows, int a, int b, QWidget *from)
{
    if (workspace::objects::swapPictures(rows.session(), a, b))
        for (int slot : {a, b}) {
            rows.changed(QStringLiteral("object"), workspace::objects::slotField(slot));
            rows.changed(QStringLiteral("object"), workspace::objects::captionField(slot));
        }
    refreshPictures(rows, from);
}

void dropOnSlot(store::Rows &rows, int slot, const QStringList &files, QWidget *from)
{
    if (workspace::objects::dropPicture(rows.session(), slot, files, true))
        rows.changed(QStringLiteral("object"), workspace::objects::slotField(slot));
    rereadSlot(rows, slot, from);
}

void slotDragEnded(store::Rows &rows, int slot, QWidget *from)
{
    rereadSlot(rows, slot, from);
}

void viewLinks(store::Rows &rows, QWidget *from)
{
    {
        ImageLinksWindow links(rows, from ? from->window() : nullptr);
        links.exec();
    }
    refreshPictures(rows, from);
}

} // namespace images::forms
