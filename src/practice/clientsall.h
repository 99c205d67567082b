#pragma once
// The list of all clients (`clients-all`): the client row of every catalogued
// appraisal but the sample's, gathered into the scratch list `clientall` and
// shown one at a time, read-only. Nothing here writes to a table file: every
// catalogue and client table is opened read-only, and a catalogue name that
// could not name an appraisal folder (a folder of the data tree, "..") is
// passed over rather than followed.

#include "store/places.h"
#include "store/session.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

namespace practice {

struct ClientColumn {
    const char *field;
    const char *caption;
};

// The 24 columns of `clientall`, in order, with the captions the window shows.
const std::vector<ClientColumn> &clientColumns();

// "(XXX) XXX-XXXX" for ten characters stored without their pattern; a phone
// stored with it (or any other text) shows as stored.
QString phoneText(const QString &stored);

class ClientsList {
public:
    // Closes every table and builds `clientall` in `customerid` order
    // (character codes: capitals before small letters), counting the rows in
    // `_noclients` while it builds. A damaged table is a failure (the caller's
    // error handler reports it); a catalogued folder without a client table
    // adds nothing.
    explicit ClientsList(store::Session &session);
    ~ClientsList();
    ClientsList(const ClientsList &) = delete;
    ClientsList &operator=(const ClientsList &) = delete;

    // "Selected N clients", titled "Number of clients", for two seconds.
    void announce() const;

    int count() const;
    // The position in the list, 0-based; -1 when the list is empty.
    int position() const;
    void go(int position);
    void first();
    void last();
    // On the last row (or an empty list): "You are on the last customer..."
    // for two seconds, on every press, and nothing moves.
    void next();
    // On the first row (or an empty list): "You are on the first customer"
    // for two seconds, on every press, and nothing moves.
    void previous();

    // A column of the current row; blank past the end of an empty list.
    platform::dbf::Value value(const std::string &field) const;
    // The column as the window shows it: the state in capitals, the phones in
    // their pattern, the amounts as "$1,234.50"; dates and the rest as stored, trimmed.
    QString text(const std::string &field) const;
    // The longest text of a column over the whole list, so a box can be made
    // wide enough for every row.
    QString longestText(const std::string &field) const;
    // The "Appraisal ID" list: `customerid` of every row, in list order.
    QStringList ids() const;
    // The catalogue name of the appraisal the current row came from (its
    // folder); empty for an empty list.
    QString appraisal() const;

private:
    void add(platform::dbf::Table &customer, const QString &appraisal);

    store::Session &session_;
    std::shared_ptr<platform::dbf::Table> list_;
    std::unique_ptr<platform::dbf::Cursor> cursor_;
    std::vector<uint32_t> order_;        // list rows in `customerid` order
    std::vector<QString> appraisals_;    // by list row number - 1
    int position_ = -1;
};

// What the launcher reopens once the list has closed: in multi-user mode the
// sample appraisal (`usemulti`); in single-user mode the one `company.lastdb`
// names, or the sample when none is recorded (`use`).
void reopenAfterList(store::Session &session, const store::Places &places);

} // namespace practice
