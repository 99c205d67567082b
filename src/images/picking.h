#pragma once
// What a pick does with the file the picture dialog returned: the slot it
// writes, the question it asks about a wide picture, and the store companion
// that hands the current row's paths to the picture boxes. The dialog itself
// is the forms' (images/forms/pickers.h).

#include "store/session.h"

#include <QString>

#include <string>

namespace images {

// When a pick asks about a picture wider than 1024 pixels.
enum class SizeRule {
    WhenCompanyAsks, // while `company.img_prmpt` is set
    Always,
};

// The store companion a pick runs afterwards.
enum class Companion { Objects, Appraiser, Archive, None };

struct PickTarget {
    QString alias;     // the table whose current row gets the path
    std::string field; // the slot's field
    QString label;     // the dialog's file-name box
    SizeRule size = SizeRule::WhenCompanyAsks;
    Companion companion = Companion::None;
};

// `add_pict` (slot 1) ... `add_pict6`.
PickTarget objectSlot(int slot);
// `add_pictco1`.
PickTarget comparablePicture();
// `add_pict_appr`.
PickTarget appraiserPhoto();
// `add_pict_archive` (slot 1) ... `add_pict3_archive`.
PickTarget archiveSlot(int slot);

// The folder the dialog opens in: the appraisal's picture folder
// (`preferences.img_loc`, trimmed) when it names an existing folder, else
// the root of the file system.
QString openingFolder(const store::Session &session);

// The pick once the dialog returned `chosen` (empty: cancelled, "Image Add
// Cancelled...." for a second). The wide-picture question where the target
// asks it, then the path exactly as the dialog returned it into the field,
// then the store companion (which also runs after a cancel or a refusal, so
// the boxes show the path that stayed). True when the path was written.
bool storePick(store::Session &session, const PickTarget &target, const QString &chosen);

// The store companions besides `stoimage` (workspace::frame): `_appimage`,
// `_p1a` to `_p3a`, `_ap`, `_adp`, each the trimmed path of its row.
void stoimageapppict(store::Session &session);
void stoimage_archive(store::Session &session);
void stoimageap(store::Session &session);
void stoimagead(store::Session &session);

} // namespace images
