#include "shell/helpers/about.h"

#include "shell/helpers/settings.h"

#include <QFileInfo>
#include <QLocale>
#include <QSysInfo>

namespace shell::helpers {

using platform::dbf::Cursor;

namespace {

// The values `about` gathers, released when it closes.
const char *const kAboutVars[] = {"app_version", "_build",  "_about_osv", "iscreendpi", "gcregname",
                                  "gcregcomp",   "_reporteng", "_ro",     "_rp"};

QString logical(bool value)
{
    return value ? QStringLiteral(".T.") : QStringLiteral(".F.");
}

QString rowText(const store::Session &session, const char *alias, const char *field)
{
    const Cursor *c = session.find(alias);
    return c && c->atRow() ? c->text(field).trimmed() : QString();
}

bool rowFlag(const store::Session &session, const char *alias, const char *field)
{
    const Cursor *c = session.find(alias);
    return c && c->atRow() && c->value(field).toBool();
}

// An application's path followed by the file's last-change date.
QString withFileDate(const QString &path)
{
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return path;
    return path + ' ' + QLocale::system().toString(file.lastModified().date(), QLocale::ShortFormat);
}

} // namespace

QString programVersion()
{
    return QStringLiteral(TAVRELL_VERSION);
}

QString programBuild()
{
    return QStringLiteral(TAVRELL_BUILD);
}

QString operatingSystemName()
{
    return QSysInfo::prettyProductName();
}

// ---------------------------------------------------------------- about

AboutInfo::AboutInfo(store::Session &session, int screenDpi) : session_(session)
{
    // A value someone else keeps under one of these names gets it back at closing.
    for (const char *var : kAboutVars)
        if (session_.hasVar(var))
            previous_.emplace_back(var, session_.var(var));
    session_.setVar("_about_osv", operatingSystemName());
    session_.setVar("app_version", programVersion());
    session_.setVar("_build", programBuild());
    session_.setVar("iscreendpi", screenDpi);
    session_.setVar("gcregname",
                    rowText(session_, "company", "firstname") + ' ' + rowText(session_, "company", "lastname"));
    session_.setVar("gcregcomp", rowText(session_, "company", "orgname"));
    session_.setVar("_reporteng", rowFlag(session_, "company", "reporte") ? 80 : 90);
    session_.setVar("_ro", withFileDate(session_.var("_reportoutput").toString()));
    session_.setVar("_rp", withFileDate(session_.var("_reportpreview").toString()));
}

AboutInfo::~AboutInfo()
{
    for (const char *var : kAboutVars)
        session_.releaseVar(var);
    for (const auto &[name, value] : previous_)
        session_.setVar(name, value);
}

QString AboutInfo::text(const char *var) const
{
    return session_.var(var).toString();
}

QString AboutInfo::yesNo(const char *var) const
{
    return session_.var(var).toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString AboutInfo::version(const char *var) const
{
    const QVariant v = session_.var(var);
    return v.isValid() && !v.toString().isEmpty() ? v.toString() : QStringLiteral("0");
}

QString AboutInfo::appVersion() const { return text("app_version"); }
QString AboutInfo::build() const { return text("_build"); }
QString AboutInfo::osName() const { return text("_about_osv"); }
int AboutInfo::screenDpi() const { return session_.var("iscreendpi").toInt(); }
QString AboutInfo::registeredName() const { return text("gcregname"); }
QString AboutInfo::registeredCompany() const { return text("gcregcomp"); }
QString AboutInfo::reportEngine() const { return text("_reporteng"); }
QString AboutInfo::reportOutput() const { return text("_ro"); }
QString AboutInfo::reportPreview() const { return text("_rp"); }
QString AboutInfo::wordInstalled() const { return yesNo("_iswordinstalled"); }
QString AboutInfo::wordVersion() const { return version("_wordversion"); }
QString AboutInfo::excelInstalled() const { return yesNo("_isexcelinstalled"); }
QString AboutInfo::excelVersion() const { return version("_excelversion"); }
QString AboutInfo::outlookInstalled() const { return yesNo("_isoutlookinstalled"); }
QString AboutInfo::outlookVersion() const { return version("_outlookversion"); }
bool AboutInfo::multiUser() const { return rowFlag(session_, "company", "multi"); }
QString AboutInfo::makerName() const { return setting("maker/name"); }
QString AboutInfo::makerSite() const { return setting("maker/website"); }
QString AboutInfo::makerLocation() const { return setting("maker/location"); }
QString AboutInfo::supportEmail() const { return setting("support/email"); }

QString AboutInfo::socialPage(const QString &network) const
{
    return setting("maker/" + network);
}

// ---------------------------------------------------------------- diagnostics

Diagnostics::Diagnostics(store::Session &session) : session_(session), previousBuild_(session.var("_build"))
{
    session_.setVar("_build", programBuild());
}

Diagnostics::~Diagnostics()
{
    if (previousBuild_.isValid())
        session_.setVar("_build", previousBuild_);
    else
        session_.releaseVar("_build");
}

std::vector<Diagnostics::Line> Diagnostics::lines() const
{
    auto var = [this](const char *name) { return session_.var(name).toString(); };
    return {
        {"Global Variable:", session_.global},
        {"Report Previewer:", var("_reportpreview")},
        {"Report Output:", var("_reportoutput")},
        {"Version:", var("_build")},
        {"Data folder:", session_.datafolder()},
        {"Auto complete table:", var("_autocomptablename")},
        {"Multi User:", logical(rowFlag(session_, "company", "multi"))},
        {"Printer:", var("cprinter")},
        {"Font:", rowText(session_, "preferences", "rep_font")},
        {"Report Format:", rowText(session_, "preferences", "report_f")},
        {"Page Setting:", logical(rowFlag(session_, "preferences", "p_newpage"))},
    };
}

} // namespace shell::helpers
