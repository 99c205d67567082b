#include "research/forms/pictures.h"

#include "binding/forms/viewers.h"
#include "common/messages.h"
#include "platform/os/files.h"

#include <QFileInfo>
#include <QWidget>

namespace research::forms {

namespace {

void noImage(store::Session &session)
{
    common::warning(QStringLiteral("No image to view"),
                    "Sorry " + session.var(QStringLiteral("_appraisername")).toString()
                        + ", There is no image to preview.  Add an image first.");
}

} // namespace

QString existingPicture(const QString &stored)
{
    const QString path = stored.trimmed();
    if (path.isEmpty())
        return {};
    const QString file = platform::os::resolveCaseInsensitive(path);
    return QFileInfo(file).isFile() ? file : QString();
}

void viewPicture(store::Session &session, const QString &stored, QWidget *from)
{
    const QString file = existingPicture(stored);
    if (file.isEmpty())
        return noImage(session);
    images::forms::showpict(file, from ? from->window() : nullptr);
}

void viewResultPicture(store::Session &session, const QString &stored, QWidget *from)
{
    const QString file = existingPicture(stored);
    if (file.isEmpty())
        return noImage(session);
    images::forms::showpict_research(file, from ? from->window() : nullptr);
}

} // namespace research::forms
