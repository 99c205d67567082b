#pragma once
// The restore of a backup set (`restoreappraisal`): the zip is unpacked into
// a staging folder, checked, and its tables swapped into the appraisal of the
// manifest's name (created and catalogued when it is new) all at once; the
// pictures go into a folder the user picks and the paths are pointed there.
// On any failure the appraisal, its catalogue row and its folder are as
// they were.

#include "store/places.h"
#include "store/session.h"

#include <QString>

#include <cstdint>

#include <functional>

namespace exchange {

enum class SetRestore {
    Restored,
    NotValid,  // not a backup set (or one this program refuses); nothing changed
    Declined,  // "No" to the question; nothing changed
    Failed,    // a copy or a check failed; nothing changed
};

// What a restore or a retrieval records once its appraisal is open: the
// appraisal as the last opened (`company.lastdb`), the folder its pictures
// were placed in (`preferences.img_loc`, when one was chosen) and the main
// window's title.
void recordRestored(store::Session &session, const QString &pictureFolder);

// Takes back what a restore or a retrieval added for an appraisal that was
// new: its catalogue row (`addedRow`, 0 when none; cleared) and, when the
// restore made it, its folder.
void forgetNewAppraisal(const QString &sharedFolder, uint32_t &addedRow, bool madeFolder, const QString &folder);

class RestoreSet {
public:
    RestoreSet(store::Session &session, const store::Places &places);

    // `_zipfolder`: the chosen zip file; empty until one is chosen.
    QString zip;
    // The folder dialog of the pictures ("Select folder"); empty when none was chosen.
    std::function<QString()> pickPictureFolder;

    // "Restore Backup". The tables are open again afterwards, on the restored
    // appraisal after a restore, else on the appraisal that was open.
    SetRestore restore();

private:
    store::Session &session_;
    const store::Places &places_;
};

} // namespace exchange
