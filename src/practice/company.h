#pragma once
// The practice's own row (`company`) as the "Veririzev Information" window
// changes it beyond its bound boxes: the logins switch with its notice, the
// three settings that need a restart, the artist/maker picture folder, and
// switching multi-user mode on and off.
//
// Multi-user mode is switched on only once it can work: the network
// configuration table is made (an existing one is kept as it is), the
// location window runs over it, and only when its location then names an
// existing folder are `multi` and `uselog` set. A program whose next start
// would find no data folder is never left behind.

#include "store/places.h"
#include "store/rows.h"

#include <QString>

#include <functional>

namespace practice {

// "To enable this setting, please close and restart Tavrell", titled
// "Restart Tavrell": every click of the three settings read at start-up.
void restartNotice();

// The text of the "Default login and password" notice for the accounts of
// `login` as they stand: the default login is named only while its account
// exists, and the choosing of its password only while it has none. No
// password, stored or default, is ever part of it.
QString defaultLoginText(platform::dbf::Table &login);

class PracticeInfo {
public:
    // The states of the window are decided here, once, from `company.multi`.
    PracticeInfo(store::Rows &rows, store::Places places);

    bool multiUser() const { return multi_; }
    bool useLoginsEnabled() const { return !multi_; }
    bool enableMultiEnabled() const;
    // Only a logged-in administrator may switch multi-user mode off.
    bool disableMultiEnabled() const;

    // "Use Logins" clicked to `on`. Ticking shows the default login notice;
    // while `login` has no account it is refused with a message (nobody could
    // pass the login the next start asks for). Returns what the box shows now.
    bool setUseLogins(bool on);

    // The artist/maker picture folder chosen in the folder dialog; a
    // cancelled dialog (empty) changes nothing. True when stored.
    bool setImageFolder(const QString &folder);

    // "Enable Multi-User": makes the network configuration table when there
    // is none and runs the location window (`locationWindow`, the window
    // `network`), which calls what it is given once "Set Location" stored a
    // folder: only then, and only when that folder exists, are `multi` and
    // `uselog` set. Closing the window without storing one writes nothing and
    // takes away the table made for it, so single-user mode stays as it was.
    // A table or folder that cannot be made is reported and nothing changes.
    // The location window ends the program (common::ShutdownRequested), which
    // passes through. True when multi-user mode was switched on.
    using LocationWindow = std::function<void(const std::function<void()> &locationStored)>;
    bool enableMultiUser(const LocationWindow &locationWindow);

    // "Disable Multi-User": for an administrator, `multi` and `uselog`
    // cleared and the notice that a restart finishes it; anyone else gets the
    // administrator message and nothing changes. The configuration table stays.
    bool disableMultiUser();

private:
    void setModeFlags(bool on);
    QString configuredFolder() const;

    store::Rows &rows_;
    store::Places places_;
    bool multi_ = false;
};

} // namespace practice
