#include "images/picking.h"

#include "binding/objectroutines.h"
#include "binding/variables.h"
#include "common/messages.h"
#include "images/pictures.h"

#include <QDir>
#include <QFileInfo>

namespace images {

using workspace::frame::setText;

namespace {

// The trimmed path of the current row of `alias`; empty when the table is
// not open or has no current row.
QString pathOf(const store::Session &session, const char *alias, const char *field)
{
    platform::dbf::Cursor *area = session.find(QString::fromLatin1(alias));
    return area && area->atRow() ? area->text(field).trimmed() : QString();
}

void runCompanion(store::Session &session, Companion companion)
{
    switch (companion) {
    case Companion::Objects: workspace::frame::stoimage(session); break;
    case Companion::Appraiser: stoimageapppict(session); break;
    case Companion::Archive: stoimage_archive(session); break;
    case Companion::None: break;
    }
}

} // namespace

PickTarget objectSlot(int slot)
{
    return {QStringLiteral("object"), workspace::objects::slotField(slot),
            slot == 1 ? QStringLiteral("Please Select Picture") : QStringLiteral("Select Picture"),
            SizeRule::WhenCompanyAsks, Companion::Objects};
}

PickTarget comparablePicture()
{
    return {QStringLiteral("comparable"), "image", QStringLiteral("Select Picture"), SizeRule::WhenCompanyAsks,
            Companion::None};
}

PickTarget appraiserPhoto()
{
    return {QStringLiteral("appraiserinfo"), "image", QStringLiteral("Please Select Picture"), SizeRule::Always,
            Companion::Appraiser};
}

PickTarget archiveSlot(int slot)
{
    return {QStringLiteral("objectarchive"), "image" + std::to_string(slot), QStringLiteral("Select Picture"),
            SizeRule::Always, Companion::Archive};
}

QString openingFolder(const store::Session &session)
{
    const QString folder = pathOf(session, "preferences", "img_loc");
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    return QDir::rootPath();
}

bool storePick(store::Session &session, const PickTarget &target, const QString &chosen)
{
    if (chosen.trimmed().isEmpty()) {
        common::status(QStringLiteral("Image Add Cancelled...."), 1000);
        runCompanion(session, target.companion);
        return false;
    }
    platform::dbf::Cursor &area = session.area(target.alias);
    bool written = false;
    if (area.atRow()) {
        const bool ask = target.size == SizeRule::Always ||
                         (session.isOpen(QStringLiteral("company")) &&
                          session.area("company").value("img_prmpt").toBool());
        if (!ask || workspace::objects::takeWidePicture(chosen)) {
            if (target.alias == QLatin1String("object"))
                written = workspace::objects::writePictureFields(session, {{target.field, chosen}});
            else {
                area.replace(target.field, chosen);
                written = true;
            }
        }
    }
    runCompanion(session, target.companion);
    return written;
}

void stoimageapppict(store::Session &session)
{
    setText(session, QStringLiteral("_appimage"), pathOf(session, "appraiserinfo", "image"));
}

void stoimage_archive(store::Session &session)
{
    for (int slot = 1; slot <= 3; ++slot)
        setText(session, QStringLiteral("_p%1a").arg(slot),
                pathOf(session, "objectarchive", ("image" + std::to_string(slot)).c_str()));
}

void stoimageap(store::Session &session)
{
    setText(session, QStringLiteral("_ap"), pathOf(session, "appraisalimages", "image_loc"));
}

void stoimagead(store::Session &session)
{
    setText(session, QStringLiteral("_adp"), pathOf(session, "addendumimages", "image_loc"));
}

} // namespace images
