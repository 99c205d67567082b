#pragma once
// Making a transfer set of the open appraisal (`createtransferset`): its
// tables as "tr_" files with the manifest `transfer`, optionally the pictures
// of its picture folder and of the artist/maker picture folder, and
// optionally the practice's libraries, packed into one zip on a disk the
// user picks.

#include "store/places.h"
#include "store/session.h"

#include <QString>

#include <functional>

namespace exchange {

class CreateTransferSet {
public:
    // Makes the transfer folder when it is missing and reads the two
    // picture folder settings.
    CreateTransferSet(store::Session &session, const store::Places &places);

    // `_zipfolder`: empty until a location is chosen.
    const QString &location() const { return location_; }
    // What the location box shows.
    const QString &locationText() const { return locationText_; }
    bool canCreate() const { return !location_.isEmpty(); }
    // Select Location with the folder the picker gave (empty: none chosen).
    void chooseLocation(const QString &folder);

    bool includeShared = false; // `_shared`
    bool includeArtist = false; // `_includeartist`
    bool includeImages() const { return includeImages_; }
    // Ticking the pictures option while the appraisal has no picture folder says so; it stays ticked.
    void setIncludeImages(bool on);

    // Create Set: the zip's path, or empty when none was written (the reason
    // has been said). The tables are open again afterwards.
    QString create();
    // `openfolder`, run when "Do you want to open the folder ...?" is
    // answered Yes: the window hands the folder to the file manager.
    std::function<void(const QString &folder)> openFolder;

private:
    store::Session &session_;
    const store::Places &places_;
    QString location_;
    QString locationText_;
    QString transfer_;
    QString pictloc_;
    QString artistloc_;
    bool includeImages_ = false;
};

} // namespace exchange
