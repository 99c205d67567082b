#include "platform/mail/mail.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

namespace platform::mail {

namespace {
Desktop *installed = nullptr;

// xdg-email returns once the mail program has the message; a mail program
// that keeps xdg-email waiting while its window is open has the message too.
constexpr int kHandOffMs = 15000;
} // namespace

Desktop::~Desktop() = default;

QString percentEncode(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

QUrl mailtoLink(const QString &to, const std::vector<std::pair<QString, QString>> &headers)
{
    // The address keeps its "@"; everything else that is not unreserved is encoded.
    QString link = "mailto:" + QString::fromLatin1(to.trimmed().toUtf8().toPercentEncoding("@"));
    char separator = '?';
    for (const auto &[name, value] : headers) {
        link += QChar(separator) + percentEncode(name) + '=' + percentEncode(value);
        separator = '&';
    }
    return QUrl::fromEncoded(link.toLatin1(), QUrl::StrictMode);
}

QStringList xdgEmailArguments(const Message &message)
{
    QStringList args{"--utf8"};
    if (!message.subject.isEmpty())
        args << "--subject" << message.subject;
    if (!message.body.isEmpty())
        args << "--body" << message.body;
    for (const QString &file : message.attachments)
        args << "--attach" << file;
    if (!message.to.trimmed().isEmpty())
        args << message.to.trimmed();
    return args;
}

SystemDesktop::SystemDesktop(QString program) : program_(std::move(program)) {}

QString SystemDesktop::program() const
{
    if (!program_.isEmpty())
        return program_;
    return QSettings("Tavrell Software Inc", "appraiser").value("mail/program", "xdg-email").toString();
}

bool SystemDesktop::available() const
{
    const QString p = program();
    return QFileInfo(p).isAbsolute() ? QFileInfo(p).isExecutable() : !QStandardPaths::findExecutable(p).isEmpty();
}

Result SystemDesktop::openLink(const QUrl &link)
{
    if (QDesktopServices::openUrl(link))
        return {true, {}};
    return {false, "the desktop has no program for mail links"};
}

Result SystemDesktop::compose(const Message &message)
{
    for (const QString &file : message.attachments)
        if (!QFileInfo(file).isFile())
            return {false, "the attachment " + file + " does not exist"};

    auto *process = new QProcess;
    process->setProgram(program());
    process->setArguments(xdgEmailArguments(message));
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start();
    if (!process->waitForStarted()) {
        const QString why = process->errorString();
        delete process;
        return {false, "the mail program could not be started: " + why};
    }
    if (!process->waitForFinished(kHandOffMs)) {
        // Still running: the mail program holds the message. Let it go on and
        // tidy up after itself when it ends.
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        return {true, {}};
    }
    const bool ok = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    const int code = process->exitCode();
    delete process;
    if (ok)
        return {true, {}};
    return {false, QString("the mail program refused the message (exit code %1)").arg(code)};
}

Desktop &desktop()
{
    static SystemDesktop system;
    return installed ? *installed : system;
}

Desktop *setDesktop(Desktop *d)
{
    Desktop *old = installed;
    installed = d;
    return old;
}

} // namespace platform::mail
