#pragma once
// The prospects and contacts book: possible clients, one row of the shared
// table `prospect` each, shown one at a time in `customerid` (entry) order,
// found by last name, printed, mapped, and made into a new appraisal whose
// client row starts as a copy of the prospect.

#include "platform/report/listener.h"
#include "store/catalogue.h"
#include "store/rows.h"

#include <QString>
#include <QUrl>

#include <string>
#include <utility>
#include <vector>

namespace practice {

// A query value as a web address carries it: blanks become "+", and "&",
// "#", "%", "+", "=" and every character beyond ASCII are percent-encoded
// (UTF-8), so no part of an address can end or split the value.
QString queryValue(const QString &text);

// "<address1>, <city> <state> <zip>", each part trimmed.
QString prospectAddress(store::Session &session);
// The map service's search page for the prospect's address: `q` of
// https://www.google.com/maps, or of the host the setting "web/map" names.
QUrl prospectMapUrl(store::Session &session);

// Every field of the current prospect, the notes included, by name.
using ProspectSnapshot = std::vector<std::pair<std::string, platform::dbf::Value>>;

// What a new appraisal for the prospect starts with: its client row holds the
// prospect's client fields by name (not its number or follow-up date); not in
// draft mode, not gathered into the research database.
store::NewAppraisal appraisalFor(const ProspectSnapshot &prospect);

class ProspectsBook {
public:
    enum class State { Browsing, Editing };

    // `prospect` in `customerid` order at its first row, browsing.
    explicit ProspectsBook(store::Rows &rows);

    State state() const { return state_; }
    // Browsing: every button but "Save"; editing: "Save" only.
    bool enabled(bool isSave) const { return isSave == (state_ == State::Editing); }

    void first();
    void last();
    // At the last prospect (or none): "You are on the last prospect..." for a
    // second, and nothing moves.
    void next();
    // At the first prospect (or none): "You are on the first prospect".
    void previous();
    // An empty row at the end, shown and edited; it stays however the window closes.
    void addNew();
    void edit() { state_ = State::Editing; }
    void save() { state_ = State::Browsing; }
    // `delconfirm12`'s "Yes-Delete It": the prospect shown is deleted
    // ("Prospect Deleted......." for a second).
    void remove();
    // After the confirmation, whatever the answer: the first prospect.
    void afterDelete() { first(); }

    // `find_prospect`'s "Find": the first entered prospect whose whole last
    // name is the entry, trimmed, in any letter case. Not found: the message,
    // the first prospect, and false.
    bool find(const QString &entry);

    ProspectSnapshot snapshot() const;

    // "Print": the layout `prospect` over the current prospect, previewed.
    void print(platform::report::ListenerOptions options = {}, const QString &layout = {});
    static QString layoutPath();

private:
    store::Rows &rows_;
    State state_ = State::Browsing;
};

} // namespace practice
