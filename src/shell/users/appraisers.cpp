#include "shell/users/appraisers.h"

#include "common/errors.h"
#include "common/messages.h"
#include "platform/os/files.h"
#include "shell/users/passwords.h"
#include "store/catalogue.h"
#include "store/opening.h"

#include <QDir>
#include <QFileInfo>

namespace shell::users {

using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

constexpr const char *kPhoneMask = "(xxx) xxx-xxxx"; // the pattern "(XXX) XXX-XXXX", any character in each place

Cursor &appraisers(store::Session &session)
{
    if (!session.isOpen("appraiserinfo"))
        store::openShared(session, "appraiserinfo", session.multi ? OpenMode::Shared : OpenMode::Exclusive, "id");
    return session.area("appraiserinfo");
}

const AppraiserBox *boxOf(const char *field)
{
    for (const AppraiserBox &b : AppraiserBook::boxes())
        if (qstrcmp(b.field, field) == 0)
            return &b;
    return nullptr;
}

bool hasLogin(Table &t, uint32_t r)
{
    return !t.value(r, "username").toString().trimmed().isEmpty();
}

// The shown row's refusal, shared by the window's "Delete" and the confirmation.
QString refusalFor(store::Session &session, uint32_t recno)
{
    Table &t = appraisers(session).table();
    const int64_t id = t.value(recno, "id").toInt();
    const QVariant loggedIn = session.var("_appraiserid");
    if (loggedIn.typeId() != QMetaType::Bool && loggedIn.isValid() && loggedIn.toLongLong() == id)
        return QStringLiteral("You cannot delete the Veririzev you are logged in as.");
    if (t.value(recno, "admin").toBool() && hasLogin(t, recno)) {
        const uint32_t n = t.recordCount();
        for (uint32_t r = 1; r <= n; ++r)
            if (r != recno && !t.isDeleted(r) && t.value(r, "admin").toBool() && hasLogin(t, r))
                return {};
        return QStringLiteral("You cannot delete the last administrator.");
    }
    return {};
}

bool sameFolder(const QString &a, const QString &b)
{
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

int replaceIn(Table &object, const QString &from, const QString &to)
{
    const int field = object.fieldIndex("appraiser");
    const QString value = to.trimmed().left(object.structure().field(field).width);
    const uint32_t n = object.recordCount();
    int changed = 0;
    for (uint32_t r = 1; r <= n; ++r) {
        if (object.isDeleted(r))
            continue;
        if (object.value(r, field).toString().trimmed().compare(from, Qt::CaseInsensitive) != 0)
            continue;
        object.setValue(r, field, value);
        ++changed;
    }
    return changed;
}

} // namespace

// ---------------------------------------------------------------- the window

const std::vector<AppraiserBox> &AppraiserBook::boxes()
{
    static const std::vector<AppraiserBox> b = {
        {"Veririzev Name", "name", 35, "", false, false},
        {"Title", "suffix", 10, "", false, false},
        {"Affiliation", "affilate", 70, "", false, false},
        {"Address", "address", 80, "", false, false},
        {"City", "city", 30, "", false, false},
        {"State", "state", 2, "", true, false},
        {"Zip Code", "postalcode", 10, "", false, false},
        {"Country", "country", 15, "", false, false},
        {"Phone", "workphone", 0, kPhoneMask, false, false},
        {"Phone 2", "homephone", 0, kPhoneMask, false, false},
        {"Fax", "fax", 0, kPhoneMask, false, false},
        {"Email", "email", 40, "", false, false},
        {"Website", "website", 30, "", false, false},
        {"Last Appraisal", "lastdb", 0, "", false, true},
        {"ID", "id", 0, "", false, true},
        {"User ID:", "username", 10, "", false, false},
    };
    return b;
}

AppraiserBook::AppraiserBook(store::Session &session) : session_(session)
{
    if (session_.hasVar("_sig"))
        previousSig_ = session_.var("_sig");
    Cursor &c = appraisers(session_);
    c.setOrder("id");
    c.goTop();
    refreshPictures();
}

AppraiserBook::~AppraiserBook()
{
    session_.releaseVar("_appimage");
    if (previousSig_.isValid())
        session_.setVar("_sig", previousSig_);
    else
        session_.releaseVar("_sig");
}

Cursor &AppraiserBook::rows() const
{
    return session_.area("appraiserinfo");
}

bool AppraiserBook::enabled(Button button) const
{
    if (button == Button::Save)
        return state_ == EditState::Adding;
    return state_ == EditState::Browsing;
}

bool AppraiserBook::hasRow() const
{
    return rows().atRow();
}

uint32_t AppraiserBook::recno() const
{
    return hasRow() ? rows().recno() : 0;
}

std::vector<AppraiserBook::Entry> AppraiserBook::entries() const
{
    std::vector<Entry> out;
    Cursor walk(rows().tablePtr());
    walk.setOrder("id");
    for (walk.goTop(); walk.atRow(); walk.skip())
        out.push_back({walk.recno(), walk.text("name").trimmed()});
    return out;
}

void AppraiserBook::show(uint32_t recno)
{
    rows().go(recno);
    stayedOnFirst_ = false;
    refreshPictures();
}

QString AppraiserBook::text(const char *field) const
{
    if (!hasRow())
        return {};
    const platform::dbf::Value v = rows().value(field);
    if (qstrcmp(field, "id") == 0)
        return QString::number(v.toInt());
    return v.toString().trimmed();
}

void AppraiserBook::setText(const char *field, const QString &value)
{
    const AppraiserBox *box = boxOf(field);
    if (!hasRow() || !box || box->readOnly)
        return;
    QString v = box->maxLength > 0 ? value.left(box->maxLength) : value;
    if (box->upperCase)
        v = v.toUpper();
    rows().replace(field, v);
}

bool AppraiserBook::admin() const
{
    return hasRow() && rows().value("admin").toBool();
}

void AppraiserBook::setAdmin(bool admin)
{
    if (hasRow())
        rows().replace("admin", admin);
}

void AppraiserBook::passwordEntered(const QString &typed)
{
    if (!hasRow() || typed.trimmed().isEmpty())
        return;
    if (!storePassword(rows().table(), rows().recno(), typed))
        throw common::Error("The password column of appraiserinfo is too narrow to hold a password; run the "
                            "schema upgrades first");
}

void AppraiserBook::first()
{
    rows().goTop();
    stayedOnFirst_ = false;
    refreshPictures();
}

void AppraiserBook::previous()
{
    Cursor &c = rows();
    if (stayedOnFirst_) {
        c.goBottom();
        stayedOnFirst_ = false;
    } else {
        c.skip(-1);
        if (c.bof()) {
            c.goTop();
            stayedOnFirst_ = true;
        }
    }
    refreshPictures();
}

void AppraiserBook::next()
{
    Cursor &c = rows();
    stayedOnFirst_ = false;
    c.skip(1);
    if (c.eof()) {
        c.goBottom();
        common::status("You are on the last Veririzev ...", 2000);
    }
    refreshPictures();
}

void AppraiserBook::last()
{
    rows().goBottom();
    stayedOnFirst_ = false;
    refreshPictures();
}

void AppraiserBook::addNew()
{
    rows().appendBlank();
    stayedOnFirst_ = false;
    state_ = EditState::Adding;
    refreshPictures();
}

bool AppraiserBook::save()
{
    if (hasRow()) {
        const bool user = !rows().text("username").trimmed().isEmpty();
        const bool password = !rows().text("password").trimmed().isEmpty();
        if (user != password) {
            common::status("User ID or password cannot be blank....try again", 3000);
            return false;
        }
    }
    state_ = EditState::Browsing;
    refreshPictures();
    return true;
}

QString AppraiserBook::photo() const
{
    return session_.var("_appimage").toString();
}

QString AppraiserBook::signature() const
{
    return session_.var("_sig").toString();
}

void AppraiserBook::refreshPictures()
{
    session_.setVar("_appimage", hasRow() ? rows().text("image").trimmed() : QString());
    session_.setVar("_sig", hasRow() ? rows().text("sig").trimmed() : QString());
}

void AppraiserBook::photoChosen()
{
    session_.setVar("_appimage", hasRow() ? rows().text("image").trimmed() : QString());
}

void AppraiserBook::removePhoto()
{
    if (hasRow())
        rows().replace("image", QString());
    session_.setVar("_appimage", QString());
}

void AppraiserBook::setSignature(const QString &path)
{
    if (path.isEmpty() || !hasRow())
        return;
    rows().replace("sig", path);
    session_.setVar("_sig", path.trimmed());
}

QString AppraiserBook::photoFolder(const QString &fallback) const
{
    if (const Cursor *prefs = session_.find("preferences"); prefs && prefs->atRow()) {
        const QString folder = prefs->text("img_loc").trimmed();
        if (!folder.isEmpty() && QFileInfo(platform::os::resolveCaseInsensitive(folder)).isDir())
            return platform::os::resolveCaseInsensitive(folder);
    }
    return fallback;
}

QString AppraiserBook::deletionRefusal() const
{
    return hasRow() ? refusalFor(session_, rows().recno()) : QString();
}

// ---------------------------------------------------------------- deletion

AppraiserDeletion::AppraiserDeletion(store::Session &session) : session_(session)
{
    Cursor &c = appraisers(session_);
    if (c.atRow()) {
        nameToDelete_ = c.text("name").trimmed();
        idToDelete_ = c.value("id").toInt();
        refusal_ = refusalFor(session_, c.recno());
    }
}

QStringList AppraiserDeletion::choices() const
{
    QStringList out;
    Cursor walk(appraisers(session_).tablePtr());
    walk.setOrder("id");
    for (walk.goTop(); walk.atRow(); walk.skip())
        out << walk.text("name").trimmed();
    return out;
}

bool AppraiserDeletion::confirm()
{
    if (!refusal_.isEmpty()) {
        common::stop("Delete Veririzev Confirmation", refusal_);
        return false;
    }
    QStringList failed;
    if (reassign_) {
        common::status("Replacing appraiser on Objects", 2000);
        failed = replaceAppraiserOnObjects(session_, nameToDelete_, assignee_);
        if (failed.isEmpty())
            common::status("Replacement complete.....", 2000);
    } else {
        failed = replaceAppraiserOnObjects(session_, nameToDelete_, QString());
    }
    if (!failed.isEmpty()) {
        common::warning("Replacing appraiser on Objects",
                        "The objects of these appraisals could not be changed, because another user has them "
                        "open or their tables are damaged: " +
                            failed.join(", ") + ". The Veririzev was not deleted.");
        return false;
    }
    Table &t = appraisers(session_).table();
    const uint32_t n = t.recordCount();
    for (uint32_t r = 1; r <= n; ++r)
        if (!t.isDeleted(r) && t.value(r, "id").toInt() == idToDelete_)
            t.deleteRow(r);
    common::status("Veririzev deleted.......", 1000);
    return true;
}

QStringList replaceAppraiserOnObjects(store::Session &session, const QString &from, const QString &to)
{
    const QString name = from.trimmed();
    QStringList failed;
    const QString openFolder = store::appraisalFolder(session);
    if (Cursor *object = session.find("object"))
        replaceIn(object->table(), name, to);

    std::shared_ptr<Table> catalogue;
    if (Cursor *db = session.find("database"))
        catalogue = db->tablePtr();
    else
        catalogue = Table::open(platform::os::resolveCaseInsensitive(store::joinPath(
                                    store::joinPath(session.datafolder(), "sharedfiles"), "database.dbf")),
                                OpenMode::Shared);
    for (const store::CatalogueRow &row : store::catalogueRows(*catalogue)) {
        const QString folder = platform::os::resolveCaseInsensitive(store::joinPath(session.datafolder(), row.name));
        if (row.name.isEmpty() || !store::isAppraisalFolder(folder))
            continue;
        if (session.isOpen("object") && sameFolder(folder, openFolder))
            continue;
        try {
            auto object = Table::open(platform::os::resolveCaseInsensitive(store::joinPath(folder, "object.dbf")),
                                      OpenMode::Shared);
            replaceIn(*object, name, to);
        } catch (const std::exception &) {
            failed << row.name;
        }
    }
    return failed;
}

} // namespace shell::users
