#pragma once
// The import of an appraisal folder of a prior version into the open
// appraisal (`importv2appraisal`): its objects, set details, contacts and
// appraisal-level pictures are added, its client data, field captions and
// preferences replace the open appraisal's. The old folder is only read.
//
// The appraisal is backed up first and its tables are changed as staged
// copies swapped in at once, with the appraisal to itself; old objects whose
// serial numbers are taken get new ones, and their set lines and pictures
// follow them.

#include "store/places.h"
#include "store/session.h"

#include <QString>

#include <functional>
#include <set>

namespace exchange {

class ImportPriorVersion {
public:
    ImportPriorVersion(store::Session &session, const store::Places &places);

    // The folder shown ("Location of appraisal to import:"); the root of the
    // file system until one holding a prior appraisal is chosen.
    const QString &folder() const { return folder_; }
    bool canImport() const { return accepted_; }
    // Select Folder with what the dialog gave: empty (cancelled) or a folder
    // without `object.dbf` (said for 3 seconds) puts the root back.
    bool chooseFolder(const QString &picked);

    // The second folder dialog, for the pictures; empty when cancelled.
    std::function<QString()> pickPictureFolder;

    enum class Outcome {
        Imported,
        Locked,       // the appraisal does not allow adding objects (said)
        NotBackedUp,  // the quick backup was not made (it said why)
        InUse,        // another user has the appraisal open (said)
    };
    // "Import". A failure leaves the appraisal as it was and goes on to the caller.
    Outcome import();

    // The serial numbers the imported objects have in the appraisal.
    const std::set<int64_t> &importedSerials() const { return imported_; }

private:
    store::Session &session_;
    const store::Places &places_;
    QString folder_;
    bool accepted_ = false;
    std::set<int64_t> imported_;
};

} // namespace exchange
