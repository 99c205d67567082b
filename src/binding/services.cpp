#include "binding/services.h"

#include "common/errors.h"
#include "common/tools.h"
#include "shell/errorhandler.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QImageReader>
#include <QWidget>

namespace workspace::binding {

namespace {

// The prompt and the open button of the next system file dialog, when its caller names them.
struct FileLabels {
    QString prompt;
    QString button;
};
FileLabels &fileLabels()
{
    static FileLabels l;
    return l;
}

QString systemFile(QWidget *parent, const QString &title, const QString &filter)
{
    const FileLabels labels = fileLabels();
    if (labels.prompt.isEmpty() && labels.button.isEmpty())
        return QFileDialog::getOpenFileName(parent, title, QString(), filter);
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // The desktop's own dialog does not take our labels; Qt's does.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (!labels.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::FileName, labels.prompt);
    if (!labels.button.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, labels.button);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString systemFolder(QWidget *parent, const QString &title, const QString &start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}

FilePicker &filePicker()
{
    static FilePicker p = systemFile;
    return p;
}

FolderPicker &folderPicker()
{
    static FolderPicker p = systemFolder;
    return p;
}

bool systemOpen(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

UrlOpener &urlOpener()
{
    static UrlOpener o = systemOpen;
    return o;
}

} // namespace

void handled(const QObject *control, const QString &event, const std::function<void()> &routine)
{
    QString program;
    if (const auto *w = qobject_cast<const QWidget *>(control)) {
        if (w->window() && w->window() != w && !w->window()->objectName().isEmpty())
            program = w->window()->objectName() + '.';
        program += w->objectName();
    } else if (control) {
        program = control->objectName();
    }
    shell::runAction(program.isEmpty() ? event : program + '.' + event, event, routine);
}

bool calendarAvailable()
{
    return common::hasTool(QStringLiteral("cal"));
}

std::optional<QDate> pickDate(store::Session &session)
{
    if (!calendarAvailable())
        return std::nullopt;
    session.releaseVar(QStringLiteral("_caldate"));
    common::runTool(QStringLiteral("cal"));
    const QDate picked = session.var(QStringLiteral("_caldate")).toDate();
    if (!picked.isValid())
        return std::nullopt;
    return picked;
}

QString pickFile(QWidget *parent, const QString &title, const QString &filter)
{
    return filePicker()(parent, title, filter);
}

QString pickFile(QWidget *parent, const QString &title, const QString &filter, const QString &prompt,
                 const QString &button)
{
    fileLabels() = FileLabels{prompt, button};
    try {
        const QString picked = filePicker()(parent, title, filter);
        fileLabels() = FileLabels{};
        return picked;
    } catch (...) {
        fileLabels() = FileLabels{};
        throw;
    }
}

QString pickFolder(QWidget *parent, const QString &title, const QString &start)
{
    return folderPicker()(parent, title, start);
}

FilePicker setFilePicker(FilePicker picker)
{
    FilePicker old = filePicker();
    filePicker() = picker ? std::move(picker) : FilePicker(systemFile);
    return old;
}

FolderPicker setFolderPicker(FolderPicker picker)
{
    FolderPicker old = folderPicker();
    folderPicker() = picker ? std::move(picker) : FolderPicker(systemFolder);
    return old;
}

QString pictureFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return QStringLiteral("Pictures (%1)").arg(patterns.join(' '));
}

void openUrl(const QUrl &url)
{
    if (!urlOpener()(url))
        throw common::Error("The desktop could not open " + url.toString().toStdString());
}

UrlOpener setUrlOpener(UrlOpener opener)
{
    UrlOpener old = urlOpener();
    urlOpener() = opener ? std::move(opener) : UrlOpener(systemOpen);
    return old;
}

bool helpAvailable()
{
    return common::hasTool(QStringLiteral("help"));
}

} // namespace workspace::binding
