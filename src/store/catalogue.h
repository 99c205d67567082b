#pragma once
// The appraisal catalogue (`database`) and the three ways the user changes it
// from the menus: opening another appraisal, creating one and deleting one.
// Also the one short-name validator: every name that becomes (or names) an
// appraisal folder goes through it, so a typed or stored name can never reach
// a folder of the data tree, the data root itself or a place outside it.
//
// The dialogs only bind their controls to these classes; everything they do
// to the tables and folders happens here.

#include "platform/dbf/cursor.h"
#include "store/places.h"
#include "store/session.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace store {

// The width of `database.database`, and so the longest short name.
constexpr int kShortNameWidth = 30;

// The folders of the data tree that are never an appraisal's, in lower case
// (the sample's folder is the sample appraisal's and is reserved separately).
const QStringList &dataTreeFolders();

// Step 1 of the short-name rules: every blank, < > : " / \ | ? * and
// apostrophe removed, at most 30 characters kept.
QString cleanShortName(const QString &typed);

// What the short-name rules made of a typed name.
struct NameCheck {
    QString name;    // the accepted name; empty when refused or when nothing was typed
    QString refusal; // the status text shown on refusal; empty otherwise
    bool accepted() const { return !name.isEmpty(); }
};

// The rules for a name that is to become a new appraisal folder (create and
// copy): the character rules, then "Sample" reserved in any letter case, a
// name of the catalogue copy `existing` (compared trimmed, ignoring case)
// refused, and then the folder checks: not only dots, not a folder of the data
// tree, a direct child of the data root, and no folder of that name yet.
// Shows nothing; the caller shows `refusal`.
NameCheck checkNewShortName(const QString &datafolder, const QString &typed, const QStringList &existing);

// The short-name box of the create and copy dialogs: the rules above, the
// refusal shown for two seconds, and the accepted name kept in `na`.
NameCheck checkTypedName(Session &session, const QString &typed, const QStringList &existing);
// The names of the catalogue's rows, for the duplicate check.
QStringList catalogueNames(Session &session);

// For a name read from the catalogue or from the disk that names a folder
// that exists (delete, rebuild): the text that says why it cannot name an
// appraisal folder, or empty when it can. The sample's folder is allowed.
QString refusalForExistingFolder(const QString &datafolder, const QString &name);

// The name a folder gets when a delete could not empty it:
// "<name>-Deleted Appraisal Folder-M-D-YYYY".
QString deletedFolderName(const QString &name, const QDate &day);

// One live row of the catalogue.
struct CatalogueRow {
    uint32_t recno = 0;
    QString name; // trimmed
    QString descript;
    bool show = false;
    bool noadd = false;
    bool include = false;
    platform::dbf::DateTime lastopen;
};

// The live rows of a catalogue table, in stored order.
std::vector<CatalogueRow> catalogueRows(platform::dbf::Table &catalogue);
// The same rows ordered by name without regard to case (ties in stored order).
std::vector<CatalogueRow> sortedByName(std::vector<CatalogueRow> rows);
// The rows with the `count` latest `lastopen` values, latest first; rows tied
// with the last one taken come too, and rows never opened come last.
std::vector<CatalogueRow> mostRecent(const std::vector<CatalogueRow> &rows, int count = 5);

// Records the open appraisal as the last opened: `company.lastdb` in
// single-user mode, `lastdb` of the logged-in appraiser (`_appraiserid`) in
// multi-user mode. Works on the open tables.
void recordLastOpened(Session &session);

// The open dialog `frm_open_appraisal`.
class OpenAppraisal {
public:
    // Keeps `global` as `curappraisal` and reads the shown rows.
    OpenAppraisal(Session &session, const Places &places);

    // The rows marked to show, by name.
    const std::vector<CatalogueRow> &shown() const { return shown_; }
    // The five most recently opened of them; empty in multi-user mode.
    const std::vector<CatalogueRow> &recent() const { return recent_; }
    bool offersRecent() const { return !session_.multi; }

    // Picking a row makes it the appraisal to open (`global`); a pick after
    // "Open" or "Cancel" changes nothing.
    void choose(const QString &name);
    // "Open": reopens every table on the chosen appraisal (with the integrity
    // check in single-user mode), stamps `lastopen` and records it.
    void open();
    // "Cancel": back to the appraisal that was open; nothing is written.
    void cancel();

private:
    Session &session_;
    const Places &places_;
    QString curappraisal_;
    bool finished_ = false; // "Open" or "Cancel" has run
    std::vector<CatalogueRow> shown_;
    std::vector<CatalogueRow> recent_;
};

// What a new appraisal starts with beyond its name and description: more
// values for its client row (an appraisal made for a prospect takes the
// prospect's), whether its report starts in draft mode, and whether it is
// gathered into the research database.
struct NewAppraisal {
    std::vector<std::pair<std::string, platform::dbf::Value>> client;
    bool draftmode = true;
    bool include = true;
};

// The create dialog `frmCreateAppraisal`.
class CreateAppraisal {
public:
    // `na` := empty; the names of the catalogue as they stand now.
    CreateAppraisal(Session &session, const Places &places);

    // `dblist`: every catalogue name, in stored order.
    const QStringList &existingNames() const { return existing_; }
    // The short-name rules when the box is left: shows the refusal for two
    // seconds, sets `na` when the name is accepted.
    NameCheck checkName(const QString &typed);
    // "Create Appraisal". False (and nothing made) when the name is empty or
    // refused, against the catalogue as it stands now as well as when the
    // dialog opened; the status says why. A failure after the folder was made
    // removes that folder again and reopens the appraisal that was open.
    bool create(const QString &typed, const QString &descript, const NewAppraisal &how = {});
    // "Don't Create Appraisal": nothing is kept; the open appraisal is reopened.
    void cancel();

private:
    Session &session_;
    const Places &places_;
    QStringList existing_;
};

// The delete dialog `frmDeleteAppraisal`.
class DeleteAppraisal {
public:
    DeleteAppraisal(Session &session, const Places &places);

    // Every catalogue row, shown or hidden, by name.
    const std::vector<CatalogueRow> &rows() const { return rows_; }

    enum class Outcome {
        Deleted,       // the folder and its row are gone; the sample is open
        SampleRefused, // the sample cannot be deleted; the sample is open
        Refused,       // nothing changed (one another user has open, a name that is no appraisal's)
    };
    Outcome remove(const QString &name);

private:
    void openSample();

    Session &session_;
    const Places &places_;
    std::vector<CatalogueRow> rows_;
};

// "Other users have this appraisal open so cannot proceed." and its second line.
void otherUsersHaveItOpen();

} // namespace store
