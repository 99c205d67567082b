#include "shell/helpers/help.h"

#include "common/errors.h"
#include "common/messages.h"
#include "shell/helpers/web.h"

#include <QDir>
#include <QFileInfo>

namespace shell::helpers {

namespace {
QString &folder()
{
    static QString f;
    return f;
}
} // namespace

void setHelpFolder(const QString &f)
{
    folder() = f;
}

QString helpFolder()
{
    return folder();
}

QString topicPage(int topic)
{
    if (folder().isEmpty() || topic < 0)
        return {};
    const QString name = topic == 0 ? QStringLiteral("index.html") : QString::number(topic) + QStringLiteral(".html");
    const QFileInfo page(QDir(folder()).filePath(name));
    // Only a page of our own folder, and a regular file.
    return page.isFile() && !page.isSymLink() ? page.absoluteFilePath() : QString();
}

bool showHelp(int topic)
{
    const QString page = topicPage(topic);
    if (page.isEmpty()) {
        if (topic == 0)
            common::info("Help", "The help is not installed.");
        else
            common::info("Help", "Help topic " + QString::number(topic) + " is not installed.");
        return false;
    }
    openLocalPage(page);
    return true;
}

} // namespace shell::helpers
