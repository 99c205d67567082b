#include "shell/helpers/web.h"

#include "common/errors.h"
#include "common/messages.h"
#include "shell/helpers/settings.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QRegularExpression>

namespace shell::helpers {

namespace {

bool desktopOpen(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

UrlOpener &opener()
{
    static UrlOpener o = desktopOpen;
    return o;
}

bool webScheme(const QString &scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QUrl pageOn(const QString &host, const char *pathAndQuery, const QString &text)
{
    const QUrl site = siteUrl(host);
    if (!site.isValid())
        return {};
    return QUrl::fromEncoded(site.toEncoded() + pathAndQuery + encodeQueryValue(text).toLatin1(), QUrl::StrictMode);
}

} // namespace

QString encodeQueryValue(const QString &text)
{
    return QString::fromLatin1(text.toUtf8().toPercentEncoding());
}

Engine engineNamed(const QString &name)
{
    const QString n = name.trimmed();
    if (n.compare(QLatin1String("Google"), Qt::CaseInsensitive) == 0)
        return Engine::Google;
    if (n.compare(QLatin1String("Yahoo"), Qt::CaseInsensitive) == 0)
        return Engine::Yahoo;
    if (n.compare(QLatin1String("Bing"), Qt::CaseInsensitive) == 0)
        return Engine::Bing;
    return Engine::None;
}

QString hostSetting(Engine engine)
{
    switch (engine) {
    case Engine::Google:
        return QStringLiteral("web/google");
    case Engine::Yahoo:
        return QStringLiteral("web/yahoo");
    case Engine::Bing:
        return QStringLiteral("web/bing");
    case Engine::None:
        break;
    }
    return {};
}

QUrl siteUrl(const QString &host)
{
    QString h = host.trimmed();
    while (h.endsWith('/'))
        h.chop(1);
    if (h.isEmpty())
        return {};
    if (!h.contains(QLatin1String("://")))
        h.prepend(QLatin1String("https://"));
    const QUrl url(h, QUrl::StrictMode);
    if (!url.isValid() || !webScheme(url.scheme()) || url.host().isEmpty())
        return {};
    return url;
}

QUrl searchUrl(Engine engine, const QString &host, const QString &text)
{
    switch (engine) {
    case Engine::Yahoo:
        return pageOn(host, "/search?p=", text);
    case Engine::Google:
        return pageOn(host, "/search?&q=", text);
    case Engine::Bing:
        return pageOn(host, "/search?q=", text);
    case Engine::None:
        break;
    }
    return {};
}

QUrl ebayUrl(const QString &host, const QString &text)
{
    return pageOn(host, "/search/search.dll?query=", text);
}

bool allowedLink(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty() || url.hasQuery();
    return webScheme(scheme) && !url.host().isEmpty();
}

QUrl safeLink(const QString &address)
{
    const QString a = address.trimmed();
    if (a.isEmpty())
        return {};
    // A bare host ("www.example.com/page") is a web address; a scheme of its
    // own ("file:", "javascript:") is judged as given.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    const bool hasScheme = scheme.match(a).hasMatch() && !a.contains(QRegularExpression(QStringLiteral("^[^:/]+:\\d")));
    const QUrl url = QUrl(hasScheme ? a : QStringLiteral("https://") + a, QUrl::TolerantMode);
    return allowedLink(url) ? url : QUrl();
}

void openLink(const QUrl &url)
{
    if (!allowedLink(url))
        throw common::Error("Only http, https and mailto addresses are opened: " + url.toString().toStdString());
    if (!opener()(url))
        throw common::Error("The desktop could not open " + url.toString().toStdString());
}

void openLocalPage(const QString &path)
{
    const QFileInfo page(path);
    const QString suffix = page.suffix().toLower();
    if (!page.isFile() || (suffix != QLatin1String("html") && suffix != QLatin1String("htm")))
        throw common::Error("Not a page of the program: " + QDir::toNativeSeparators(path).toStdString());
    const QUrl url = QUrl::fromLocalFile(page.absoluteFilePath());
    if (!opener()(url))
        throw common::Error("The desktop could not open " + url.toString().toStdString());
}

UrlOpener setUrlOpener(UrlOpener o)
{
    UrlOpener old = opener();
    opener() = o ? std::move(o) : UrlOpener(desktopOpen);
    return old;
}

bool searchweb(store::Session &session)
{
    const platform::dbf::Cursor *company = session.find("company");
    const Engine engine = company && company->atRow() ? engineNamed(company->text("search_web")) : Engine::None;
    if (engine == Engine::None)
        return false;
    const QUrl url = searchUrl(engine, setting(hostSetting(engine)), session.var("sw").toString());
    if (!url.isValid())
        return false;
    openLink(url);
    return true;
}

bool searchebay(store::Session &session)
{
    const QUrl url = ebayUrl(setting(QStringLiteral("web/ebay")), session.var("sw").toString());
    if (!url.isValid())
        return false;
    openLink(url);
    return true;
}

QString mapHost()
{
    const QString host = setting(QStringLiteral("web/map"));
    return host.isEmpty() ? QStringLiteral("www.google.com") : host;
}

QUrl makerSite()
{
    return siteUrl(setting(QStringLiteral("maker/website")));
}

QString siteNotSetMessage()
{
    const QString file = QSettings("Tavrell Software Inc", "appraiser").fileName();
    return "The address of the Tavrell web site is not set.\n\nSet it as \"website\" in the [maker] section of "
           "the settings file " + QDir::toNativeSeparators(file) + " and try again.";
}

bool tavrweb()
{
    const QUrl site = makerSite();
    if (!site.isValid()) {
        // A setting not made yet is something to tell the user, not a failure of the program.
        common::info("Visit Tavrell Web Site", siteNotSetMessage());
        return false;
    }
    openLink(site);
    return true;
}

// ---------------------------------------------------------------- history

QUrl WebHistory::current() const
{
    return index_ >= 0 ? pages_[size_t(index_)] : QUrl();
}

bool WebHistory::go(const QUrl &url)
{
    openLink(url);
    return true;
}

bool WebHistory::navigate(const QString &address)
{
    const QUrl url = safeLink(address);
    if (!url.isValid()) {
        common::status("Only web (http, https) and mail (mailto) addresses can be opened", 2000);
        return false;
    }
    go(url);
    pages_.resize(size_t(index_ + 1));
    pages_.push_back(url);
    index_ = int(pages_.size()) - 1;
    return true;
}

bool WebHistory::back()
{
    if (!canGoBack())
        return false;
    go(pages_[size_t(index_ - 1)]);
    --index_;
    return true;
}

bool WebHistory::forward()
{
    if (!canGoForward())
        return false;
    go(pages_[size_t(index_ + 1)]);
    ++index_;
    return true;
}

bool WebHistory::home()
{
    const QUrl site = makerSite();
    if (!site.isValid())
        return false;
    return navigate(site.toString());
}

bool WebHistory::refresh()
{
    if (index_ < 0)
        return false;
    return go(current());
}

} // namespace shell::helpers
