#pragma once
// From the program to the web: the searches of the right-click edit menu
// (`searchweb`, `searchebay`), the maker's web site (`tavrweb`) and the
// address logic of the web browser window (`webviewer`). Pages open in the
// user's own browser; only http, https and mailto addresses are ever handed
// to the desktop. Hosts come from the settings (shell/helpers/settings.h).

#include "store/session.h"

#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

namespace shell::helpers {

// The whole text as one query value: UTF-8, every byte but the unreserved
// characters (letters, digits, "-", ".", "_", "~") percent-encoded, so a
// blank becomes "%20" and "&", "#", "+", "%" stay part of the value.
QString encodeQueryValue(const QString &text);

enum class Engine { None, Google, Yahoo, Bing };
// `company.search_web` by name, without regard to case or surrounding blanks.
Engine engineNamed(const QString &name);
// The setting that holds an engine's host ("web/google", ...).
QString hostSetting(Engine engine);

// "https://" + host, or the host as given when it names http or https
// itself, without a trailing "/". Invalid for an empty host or another scheme.
QUrl siteUrl(const QString &host);
// The engine's result page for `text` on `host`; invalid when either is missing.
QUrl searchUrl(Engine engine, const QString &host, const QString &text);
// The auction site's search page for `text` on `host`.
QUrl ebayUrl(const QString &host, const QString &text);

// An address typed or read from data, made safe to open: a bare host gets
// "https://"; anything but http, https (with a host) and mailto gives an
// invalid QUrl.
QUrl safeLink(const QString &address);
bool allowedLink(const QUrl &url);

// Hands an allowed address to the desktop, which opens it in the user's
// browser or mail program. A refused address or a desktop that fails is a
// failure of the step (common::Error).
void openLink(const QUrl &url);
// Opens a page of the program's own installation (a help page) in the
// user's browser: only an existing HTML file, passed as a file address.
void openLocalPage(const QString &path);
using UrlOpener = std::function<bool(const QUrl &)>;
// Installs an opener (an empty one puts the desktop's back) and returns the old one.
UrlOpener setUrlOpener(UrlOpener opener);

// `searchweb`: `sw` on the engine `company.search_web` names. Nothing opens,
// without a message, when no engine is chosen or its host is not set.
// Returns whether an address was opened.
bool searchweb(store::Session &session);
// `searchebay`: `sw` on the auction site, whatever engine is chosen.
bool searchebay(store::Session &session);
// `tavrweb`: the maker's web site in the user's browser. With no site set,
// says so and where to set it, and opens nothing; returns whether it opened.
bool tavrweb();
// "The web site address is not set. ..." with the settings file to set it in.
QString siteNotSetMessage();
// The maker's web site, invalid when the setting is empty.
QUrl makerSite();
// The map service of the client's and the prospect's "map this address"
// buttons: the setting "web/map", or www.google.com while it is empty, so
// both buttons open the same map.
QString mapHost();

// The addresses of the web browser window: its own history of the pages it
// handed to the browser, for Back, Forward, Home and Refresh.
class WebHistory {
public:
    // `navigate`: the typed address opened and added after the current one
    // (later ones are dropped). A refused address says so and changes nothing.
    bool navigate(const QString &address);
    bool back();
    bool forward();
    // The maker's web site; false when none is set.
    bool home();
    // The current page again.
    bool refresh();

    bool canGoBack() const { return index_ > 0; }
    bool canGoForward() const { return index_ + 1 < int(pages_.size()); }
    QUrl current() const;
    const std::vector<QUrl> &pages() const { return pages_; }

private:
    bool go(const QUrl &url);
    std::vector<QUrl> pages_;
    int index_ = -1;
};

} // namespace shell::helpers
