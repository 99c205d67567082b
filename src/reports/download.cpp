#include "reports/download.h"

#include "common/messages.h"
#include "platform/report/layout.h"
#include "platform/zip/zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <filesystem>

namespace reports {

namespace {

constexpr qint64 kMostZipBytes = 64 * 1024 * 1024;
constexpr qint64 kMostLayoutBytes = 4 * 1024 * 1024;

struct Sink {
    QFile *file;
    qint64 written = 0;
    bool tooLarge = false;
};

size_t writeTo(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const qint64 n = qint64(size * count);
    if (sink->written + n > kMostZipBytes) {
        sink->tooLarge = true;
        return 0; // ends the transfer
    }
    if (sink->file->write(data, n) != n)
        return 0;
    sink->written += n;
    return size_t(n);
}

enum class Fetch { NoConnection, NotFound, Fetched };

bool allowedScheme(const QUrl &url)
{
    const QString s = url.scheme().toLower();
    return url.isValid() && (s == QLatin1String("https") || s == QLatin1String("ftps") || s == QLatin1String("file"));
}

Fetch fetch(const DownloadSource &source, const QString &name, const QString &target)
{
    QUrl url(source.folderUrl.trimmed());
    if (!allowedScheme(url))
        return Fetch::NoConnection;
    QString path = url.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    url.setPath(path + name);
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return Fetch::NotFound;
    Sink sink{&file};
    CURL *curl = curl_easy_init();
    if (!curl)
        return Fetch::NoConnection;
    const QByteArray address = url.toEncoded();
    const QByteArray user = source.user.toUtf8(), password = source.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https,ftps,file");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https,ftps");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 600L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!user.isEmpty())
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    if (!password.isEmpty())
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeTo);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    file.close();
    switch (code) {
    case CURLE_OK:
        return sink.tooLarge ? Fetch::NotFound : Fetch::Fetched;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_OPERATION_TIMEDOUT:
        return Fetch::NoConnection;
    default:
        return Fetch::NotFound;
    }
}

// A plain layout file name: no folder, no way out, no drive.
bool plainLayoutName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1Char(':')) && !name.startsWith(QLatin1Char('.')) &&
           name.endsWith(QLatin1String(".tvl"), Qt::CaseInsensitive) && name.size() > 4;
}

void refused()
{
    common::stop(QStringLiteral("Install Failed"),
                 QStringLiteral("Could not install the new report files..."));
}

} // namespace

DownloadSource downloadSource()
{
    QSettings settings(QStringLiteral("Tavrell Software Inc"), QStringLiteral("appraiser"));
    return {settings.value(QStringLiteral("reports/updateurl")).toString().trimmed(),
            settings.value(QStringLiteral("reports/updateuser")).toString().trimmed(),
            settings.value(QStringLiteral("reports/updatepassword")).toString()};
}

QString updateFileName(const QString &version)
{
    return version.trimmed() + QStringLiteral(".zip");
}

Downloaded ftp_reports(store::Session &session, const DownloadSource &source, const QString &version)
{
    const QString name = updateFileName(version);
    const QString reportsFolder = session.datafolder() + QStringLiteral("reports");
    common::status(QStringLiteral("Connecting to Tavrell server...."), 2000);
    // The zip and what it holds wait beside the layouts (the same disk, so the
    // layouts are replaced by renames) until every entry has been checked.
    QTemporaryDir work(QDir(reportsFolder).filePath(QStringLiteral(".download-XXXXXX")));
    const Fetch got = !version.trimmed().isEmpty() && work.isValid()
                          ? fetch(source, name, work.filePath(QStringLiteral("update.zip")))
                          : Fetch::NoConnection;
    if (got == Fetch::NoConnection) {
        common::stop(QStringLiteral("Connection Failed"), QStringLiteral("Could not connect to report server. Try again later...."));
        return Downloaded::NoConnection;
    }
    common::info(QStringLiteral("Connection Successful"),
                 QStringLiteral("Connected to report server, checking for new report layout files...."), 2000);
    if (got == Fetch::NotFound) {
        common::warning(QStringLiteral("No new report files"), QStringLiteral("Could not find any new report files..."), 2000);
        return Downloaded::NoUpdate;
    }
    common::info(QStringLiteral("Download complete"), QStringLiteral("New reports Downloaded! Next will install the new reports."),
                 2000);

    std::vector<std::pair<QString, QString>> layouts; // unpacked file, name in `reports`
    try {
        const QString unpackTo = work.filePath(QStringLiteral("unpacked"));
        QDir().mkpath(unpackTo);
        platform::zip::Limits limits;
        limits.maxEntries = 500;
        limits.maxTotalBytes = 256 * 1024 * 1024;
        for (const platform::zip::Unpacked &u : platform::zip::unpack(work.filePath(QStringLiteral("update.zip")), unpackTo, limits)) {
            if (u.folder || !plainLayoutName(u.name) || QFileInfo(u.path).isSymLink() || QFileInfo(u.path).size() > kMostLayoutBytes)
                throw platform::zip::RefusedEntry("not a layout file name: " + u.name.toStdString());
            QFile f(u.path);
            if (!f.open(QIODevice::ReadOnly))
                throw common::Error("cannot read " + u.name.toStdString());
            platform::report::parseLayout(f.readAll(), u.name); // throws when it is no layout
            layouts.emplace_back(u.path, u.name);
        }
    } catch (const std::exception &) {
        refused();
        return Downloaded::Refused;
    }
    if (layouts.empty()) {
        refused();
        return Downloaded::Refused;
    }
    // Every entry is a layout: each replaces its namesake by renames, the old
    // one set aside first. Should one fail, those already swapped get their
    // old layout back, so a failure never leaves a mix of old and new.
    const QString aside = work.filePath(QStringLiteral("replaced"));
    QDir().mkpath(aside);
    struct Swapped {
        QString target, old; // `old` empty: there was none
    };
    std::vector<Swapped> swapped;
    auto move = [](const QString &from, const QString &to) {
        std::error_code error;
        std::filesystem::rename(from.toStdString(), to.toStdString(), error);
        return !error;
    };
    auto undo = [&] {
        for (auto it = swapped.rbegin(); it != swapped.rend(); ++it) {
            QFile::remove(it->target);
            if (!it->old.isEmpty())
                move(it->old, it->target);
        }
        refused();
        return Downloaded::Refused;
    };
    for (const auto &[from, entry] : layouts) {
        Swapped s{QDir(reportsFolder).filePath(entry), {}};
        const QFileInfo there(s.target);
        if (there.exists() || there.isSymLink()) {
            // Only a layout file is replaced; a folder or a link of that name is left alone.
            if (!there.isFile() || there.isSymLink())
                return undo();
            s.old = QDir(aside).filePath(entry);
            if (!move(s.target, s.old))
                return undo();
        }
        if (!move(from, s.target)) {
            if (!s.old.isEmpty())
                move(s.old, s.target);
            return undo();
        }
        swapped.push_back(s);
    }
    // The zip stays beside the layouts it brought; a later download of the
    // same version replaces it. The layouts are in whether or not it can stay.
    const QString kept = QDir(reportsFolder).filePath(name);
    if (!QFileInfo(kept).isDir())
        move(work.filePath(QStringLiteral("update.zip")), kept);
    common::info(QStringLiteral("Install complete"), QStringLiteral("New reports installed"), 2000);
    return Downloaded::Installed;
}

} // namespace reports
