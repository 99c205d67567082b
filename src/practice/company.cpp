#include "practice/company.h"

#include "common/errors.h"
#include "common/messages.h"
#include "platform/os/files.h"
#include "shell/menus.h"
#include "shell/users/admingates.h"
#include "store/schema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace practice {

using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

const char *kAdminLogin = "admin";

// The live accounts of `login` that someone could log in with.
int accountCount(Table &login)
{
    int n = 0;
    const int user = login.fieldIndex("userid");
    for (uint32_t r = 1; r <= login.recordCount(); ++r)
        if (!login.isDeleted(r) && !login.value(r, user).toString().trimmed().isEmpty())
            ++n;
    return n;
}

// The row of the default login, 0 when it is gone.
uint32_t adminAccount(Table &login)
{
    const int user = login.fieldIndex("userid");
    for (uint32_t r = 1; r <= login.recordCount(); ++r)
        if (!login.isDeleted(r) &&
            login.value(r, user).toString().trimmed().compare(kAdminLogin, Qt::CaseInsensitive) == 0)
            return r;
    return 0;
}

QString companyPath(const store::Session &session)
{
    return store::tablePath(store::joinPath(session.datafolder(), "sharedfiles"), "company");
}

[[noreturn]] void notMade(const QString &what, const QString &path)
{
    throw common::Error(QStringLiteral("%1 %2 could not be made, so multi-user mode was not switched on.")
                            .arg(what, QDir::toNativeSeparators(path))
                            .toStdString());
}

// A new configuration table with its one empty row. Made beside its final
// name and renamed into place, so a failure leaves no half-made table that
// the next start would take for the configuration.
void makeConfigTable(const QString &path)
{
    const QFileInfo where(path);
    const QString folder = where.absolutePath();
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
        notMade(QStringLiteral("The folder"), folder);
    const QString scratch = QDir(folder).filePath(QStringLiteral("network-new.dbf"));
    const QString scratchMemo = QDir(folder).filePath(QStringLiteral("network-new.fpt"));
    const QString memo = QDir(folder).filePath(where.completeBaseName() + QStringLiteral(".fpt"));
    QFile::remove(scratch);
    QFile::remove(scratchMemo);
    try {
        auto table = Table::create(scratch, store::schema::networkTable().fields);
        table->appendBlank();
        table->close();
    } catch (const std::exception &) {
        QFile::remove(scratch);
        QFile::remove(scratchMemo);
        notMade(QStringLiteral("The network configuration table"), path);
    }
    // The memo file first: a table found without its memo file is damaged,
    // a memo file without its table is nobody's.
    const bool moved = platform::os::renameFile(scratchMemo, memo) && platform::os::renameFile(scratch, path);
    if (!moved) {
        QFile::remove(scratch);
        QFile::remove(scratchMemo);
        if (!QFileInfo::exists(path))
            QFile::remove(memo);
        notMade(QStringLiteral("The network configuration table"), path);
    }
}

} // namespace

void restartNotice()
{
    common::info(QStringLiteral("Restart Tavrell"), QStringLiteral("To enable this setting, please close and restart Tavrell"));
}

QString defaultLoginText(Table &login)
{
    QString text = QStringLiteral("The next time you start Tavrell you will be prompted for the login and password.");
    if (const uint32_t admin = adminAccount(login)) {
        text += QStringLiteral("The default login is admin.");
        if (login.value(admin, "password").toString().trimmed().isEmpty())
            text += QStringLiteral(" You choose its password the first time you log in with it.");
    }
    return text + QStringLiteral(" You can setup additional logins and passwords from the Setup menu at the top.");
}

PracticeInfo::PracticeInfo(store::Rows &rows, store::Places places)
    : rows_(rows), places_(std::move(places)), multi_(rows.value("company", "multi").toBool())
{
}

bool PracticeInfo::enableMultiEnabled() const
{
    return !multi_;
}

bool PracticeInfo::disableMultiEnabled() const
{
    return multi_ && shell::userIsAdmin(rows_.session());
}

bool PracticeInfo::setUseLogins(bool on)
{
    if (multi_)
        return rows_.value("company", "uselog").toBool();
    if (on) {
        Table &login = rows_.area("login").table();
        if (accountCount(login) == 0) {
            common::stop(QStringLiteral("Use Logins"),
                         QStringLiteral("There is no login to start Tavrell with yet.  Add one with Setup User Logins "
                                        "from the Setup menu, then turn on Use Logins."));
            return rows_.value("company", "uselog").toBool();
        }
        rows_.write("company", "uselog", true);
        common::info(QStringLiteral("Default login and password"), defaultLoginText(login));
        return true;
    }
    rows_.write("company", "uselog", false);
    return false;
}

bool PracticeInfo::setImageFolder(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        return false;
    return rows_.write("company", "m_img_loc", QDir::toNativeSeparators(folder));
}

QString PracticeInfo::configuredFolder() const
{
    const QString config = platform::os::resolveCaseInsensitive(places_.networkConfig);
    if (!QFileInfo::exists(config))
        return {};
    QString location;
    {
        auto network = Table::open(config, OpenMode::ReadOnly);
        if (network->recordCount() > 0 && !network->isDeleted(1))
            location = network->value(1, "location").toString().trimmed();
    }
    if (location.isEmpty())
        return {};
    const QString folder = platform::os::resolveCaseInsensitive(location);
    return QFileInfo(folder).isDir() ? folder : QString();
}

void PracticeInfo::setModeFlags(bool on)
{
    store::Session &session = rows_.session();
    if (session.isOpen("company")) {
        rows_.goTop("company");
        rows_.write("company", "multi", on);
        rows_.write("company", "uselog", on);
        return;
    }
    // The location window ends the program, which closes every table first.
    auto company = Table::open(companyPath(session), OpenMode::Shared);
    if (company->recordCount() == 0)
        throw common::TableError(companyPath(session).toStdString(), "The practice's row is missing");
    company->setValues(1, {{company->fieldIndex("multi"), on}, {company->fieldIndex("uselog"), on}});
    company->close();
}

bool PracticeInfo::enableMultiUser(const LocationWindow &locationWindow)
{
    if (multi_)
        return false;
    const QString config = platform::os::resolveCaseInsensitive(places_.networkConfig);
    const QString folder = QFileInfo(config).absolutePath();
    const bool hadFolder = QFileInfo(folder).isDir();
    const bool made = !QFileInfo::exists(config);
    if (made)
        makeConfigTable(config);
    bool switched = false;
    auto stored = [&] {
        if (!switched && !configuredFolder().isEmpty()) {
            setModeFlags(true);
            switched = true;
        }
    };
    // Without a location the table we made would stop the next start: it goes again.
    auto undo = [&] {
        if (switched || !made)
            return;
        QFile::remove(config);
        QFile::remove(QDir(folder).filePath(QFileInfo(config).completeBaseName() + QStringLiteral(".fpt")));
        if (!hadFolder)
            QDir().rmdir(folder);
    };
    try {
        locationWindow(stored);
    } catch (const common::ShutdownRequested &) {
        undo();
        throw;
    }
    undo();
    return switched;
}

bool PracticeInfo::disableMultiUser()
{
    if (!multi_ || !shell::users::admincheck(rows_.session()))
        return false;
    setModeFlags(false);
    common::messages().show({common::Kind::Plain, QStringLiteral("Multi-user disabled"),
                             QStringLiteral("Multi-user is now disabled, close and reopen Tavrell to finish"), 0,
                             common::Buttons::Ok});
    return true;
}

} // namespace practice
