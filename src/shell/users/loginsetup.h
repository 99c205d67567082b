#pragma once
// `usersetup` ("Setup Logins"): the single-user accounts of `login`, shown
// one at a time in the order of the tag `userid`. The window binds its boxes
// and buttons to LoginSetup; the rules are here.
//
// The bound boxes write to the row as they are typed, in every state. The
// password box never shows the stored password: a password typed into it is
// stored as its hash when the box is left. "Save" refuses a row with a blank
// user id or without a stored password.

#include "store/session.h"

#include <QString>

namespace shell::users {

// The browse/edit/add states the setup windows share.
enum class EditState { Browsing, Editing, Adding };

class LoginSetup {
public:
    enum class Button { First, Prev, Next, Last, Edit, AddNew, Delete, Close, Save, Cancel };

    static constexpr int kUserIdLength = 10;
    static constexpr int kPasswordLength = 10;
    static constexpr int kNameLength = 25;

    // `login` ordered by `userid`, at its first row.
    explicit LoginSetup(store::Session &session);

    EditState state() const { return state_; }
    bool enabled(Button button) const;
    // True while a row is shown (the table is not empty).
    bool hasRow() const;

    QString userId() const;
    QString name() const;
    // Written at once, cut to the box's length.
    void setUserId(const QString &text);
    void setName(const QString &text);
    // The password box was left: a typed password replaces the stored one by
    // its hash; an empty box changes nothing.
    void passwordEntered(const QString &typed);

    void first();
    void prev(); // stays on the first row
    void next(); // from the last row to the first
    void last();
    // "Edit": false, and nothing changes, when no row is shown.
    bool edit();
    void addNew();
    // "Delete": the shown row deleted at once; then the first row.
    void remove();
    // "Save": false, with the status message, when the row is incomplete.
    bool save();
    // "Cancel" while adding: the new row is deleted; the first row is shown.
    void cancel();

private:
    platform::dbf::Cursor &rows() const;

    store::Session &session_;
    EditState state_ = EditState::Browsing;
};

} // namespace shell::users
