#pragma once
// Taking in a transfer set (`retrievetransferset`): the zip is unpacked into
// a fresh folder, its tables staged, its pictures placed in folders the user
// picks and linked there, the libraries merged when asked, and everything
// swapped in at once; then the schema catch-up and the retrieved appraisal
// opened. A failure at any point leaves the appraisal, the catalogue and the
// shared tables as they were.
//
// This installation's accounts (`appraiserinfo`, `login`) are never taken
// from a set, and its `company` row only when the user asks for it, keeping
// even then its own multi-user, log-in and last-appraisal settings.

#include "store/places.h"
#include "store/session.h"

#include <QString>

#include <functional>

namespace exchange {

enum class Retrieval {
    Retrieved,
    NotValid, // no manifest, a name that cannot be an appraisal's, or a zip this program refuses
    Locked,   // the appraisal is locked in the catalogue (`noadd`)
    Failed,   // a table did not open or a file could not be placed; nothing changed
};

class RetrieveTransferSet {
public:
    // Makes the transfer folder when it is missing.
    RetrieveTransferSet(store::Session &session, const store::Places &places);

    // `_zipfolder`: the chosen zip file.
    QString zip;
    bool includeShared = false;  // `_shared`: merge the libraries
    bool replaceCompany = false; // "Replace this computer's company settings"
    // The folder dialogs of the object pictures and of the artist/maker
    // pictures; empty when none was chosen.
    std::function<QString()> pickPictureFolder;
    std::function<QString()> pickArtistFolder;

    // Retrieve Set. The tables are open again afterwards: on the retrieved
    // appraisal, else on the one that was open.
    Retrieval retrieve();

private:
    store::Session &session_;
    const store::Places &places_;
    QString transfer_;
};

} // namespace exchange
