#pragma once
// The two read-only windows that tell the user or support what program and
// what setting they look at: `about` and the diagnostics window `diags`.
// The values are gathered here; the windows only show them.

#include "store/session.h"

#include <QString>

#include <QVariant>

#include <utility>
#include <vector>

namespace shell::helpers {

// The program's version and build, from the build itself.
QString programVersion();
QString programBuild();
// The operating system's name, as the system gives it.
QString operatingSystemName();

// What `about` gathers when it opens. The values are also the public
// variables `app_version`, `_build`, `_about_osv`, `iscreendpi`,
// `gcregname`, `gcregcomp`, `_reporteng`, `_ro` and `_rp` while the window
// is open; they are released when it closes (a value one of them held
// before is put back).
class AboutInfo {
public:
    // `screenDpi`: the screen's logical pixels per inch (the window asks the screen).
    AboutInfo(store::Session &session, int screenDpi);
    ~AboutInfo();
    AboutInfo(const AboutInfo &) = delete;
    AboutInfo &operator=(const AboutInfo &) = delete;

    QString productName() const { return QStringLiteral("Tavrell Ostrand Edition"); }
    QString appVersion() const;
    QString build() const;
    QString osName() const;
    int screenDpi() const;
    QString registeredName() const;
    QString registeredCompany() const;
    QString reportEngine() const;
    QString reportOutput() const;
    QString reportPreview() const;
    // "Yes" or "No", and the version the start-up probe found (0 when none).
    QString wordInstalled() const;
    QString wordVersion() const;
    QString excelInstalled() const;
    QString excelVersion() const;
    QString outlookInstalled() const;
    QString outlookVersion() const;
    // "Multi-User enabled" is shown only then.
    bool multiUser() const;

    // The maker, from the settings (empty when not set).
    QString makerName() const;
    QString makerSite() const;
    QString makerLocation() const;
    QString supportEmail() const;
    // "facebook", "twitter" or "linkedin": the maker's page there, empty when not set.
    QString socialPage(const QString &network) const;

private:
    QString text(const char *var) const;
    QString yesNo(const char *var) const;
    QString version(const char *var) const;

    store::Session &session_;
    std::vector<std::pair<QString, QVariant>> previous_;
};

// What `diags` shows; `_build` is looked up while it is open.
class Diagnostics {
public:
    explicit Diagnostics(store::Session &session);
    ~Diagnostics();
    Diagnostics(const Diagnostics &) = delete;
    Diagnostics &operator=(const Diagnostics &) = delete;

    struct Line {
        QString label;
        QString value;
    };
    // "Global Variable:" ... "Page Setting:", in the window's order.
    std::vector<Line> lines() const;

private:
    store::Session &session_;
    QVariant previousBuild_;
};

} // namespace shell::helpers
