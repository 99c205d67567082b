#pragma once
// The appraisers, who are the users in multi-user mode: the window
// `appraiserinfo` ("Veririzev Information") over the shared table
// `appraiserinfo`, and its delete confirmation `delconfirmappraiser`, which
// also takes the appraiser's name off the objects or gives them to another
// appraiser. The windows bind their controls to these classes.

#include "shell/users/loginsetup.h"
#include "store/places.h"
#include "store/session.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace shell::users {

// One box of the appraiser window bound to a column.
struct AppraiserBox {
    const char *label;
    const char *field;
    int maxLength;      // what the box takes (0: the mask decides)
    const char *mask;   // input mask, or empty
    bool upperCase;     // typed letters become capitals
    bool readOnly;      // shown only, skipped by the Tab key
};

class AppraiserBook {
public:
    enum class Button { First, Previous, Next, Last, AddNew, Save, Delete, Close };

    // The bound boxes, in the order of the window (password and the
    // administrator check box are apart).
    static const std::vector<AppraiserBox> &boxes();
    static constexpr int kPasswordLength = 10;

    // `appraiserinfo` at its first row in the order of `id`; `_appimage` and
    // `_sig` taken from it.
    explicit AppraiserBook(store::Session &session);
    // `_appimage` and `_sig` go: `_sig` gets back the value it had before
    // (the workspace's signature picture), `_appimage` is released.
    ~AppraiserBook();
    AppraiserBook(const AppraiserBook &) = delete;
    AppraiserBook &operator=(const AppraiserBook &) = delete;

    EditState state() const { return state_; }
    bool enabled(Button button) const;
    bool hasRow() const;
    uint32_t recno() const;

    // The list "Name": every appraiser in the order of `id`.
    struct Entry {
        uint32_t recno;
        QString name;
    };
    std::vector<Entry> entries() const;
    // Picking a row of the list shows that appraiser.
    void show(uint32_t recno);

    QString text(const char *field) const;
    // Written at once, as the box would take it (length, capitals).
    void setText(const char *field, const QString &value);
    bool admin() const;
    void setAdmin(bool admin);
    // The password box was left: a typed password is stored as its hash; an
    // empty box changes nothing.
    void passwordEntered(const QString &typed);

    void first();
    // On the first row the first click stays, the next one goes to the last row.
    void previous();
    // On the last row it stays and says "You are on the last Veririzev ...".
    void next();
    void last();
    // A blank appraiser row (the table numbers its `id`); adding.
    void addNew();
    // Back to browsing. A row that has only half a login (a user id without
    // a password, or a password without a user id) is refused with a status
    // message and stays in adding.
    bool save();

    // `_appimage` and `_sig`: the photo and the signature picture shown.
    QString photo() const;
    QString signature() const;
    // After the picture dialog stored a photo in `image` (`stoimageapppict`).
    void photoChosen();
    void removePhoto();
    // A file chosen in "Select e-signature graphic"; an empty path (the
    // dialog was cancelled) changes nothing.
    void setSignature(const QString &path);
    // The folder the photo dialog starts in: `img_loc` of `preferences` when
    // it names an existing folder, else `fallback`.
    QString photoFolder(const QString &fallback) const;

    // Why the shown appraiser cannot be deleted, or empty when it can: the
    // appraiser who is logged in, or the last administrator who can log in.
    QString deletionRefusal() const;

private:
    platform::dbf::Cursor &rows() const;
    void refreshPictures();

    store::Session &session_;
    EditState state_ = EditState::Browsing;
    bool stayedOnFirst_ = false;
    QVariant previousSig_;
};

// The delete confirmation, acting on the current row of `appraiserinfo` at
// the moment it is made.
class AppraiserDeletion {
public:
    explicit AppraiserDeletion(store::Session &session);

    QString name() const { return nameToDelete_; }
    int64_t id() const { return idToDelete_; }
    // The drop-down list: every appraiser's name, this one included.
    QStringList choices() const;
    bool reassign() const { return reassign_; }
    void setReassign(bool reassign) { reassign_ = reassign; }
    void setAssignee(const QString &name) { assignee_ = name; }
    QString assignee() const { return assignee_; }

    // "Yes-Delete": the objects of every appraisal that name this appraiser
    // (trimmed, letter case ignored) get the chosen name, or none; then the
    // appraiser's rows are deleted. Refused, with nothing changed, for the
    // appraiser who is logged in and for the last administrator.
    bool confirm();

private:
    store::Session &session_;
    bool reassign_ = false;
    QString assignee_;
    QString nameToDelete_;
    int64_t idToDelete_ = 0;
    QString refusal_;
};

// Gives the objects of every catalogued appraisal whose trimmed `appraiser`
// equals `from` (letter case ignored) the trimmed `to`: the open appraisal's
// through its open table, the others opened shared one by one. Returns the
// appraisals whose objects could not be changed (a table another user holds
// for itself, a damaged file).
QStringList replaceAppraiserOnObjects(store::Session &session, const QString &from, const QString &to);

} // namespace shell::users
