#pragma once
// The tab setup routines of the workspace window: the switches, hint texts,
// picture paths and library document lists that the report tabs and the
// "Appraisal Setup" tab are bound to. Each makes its variables again from
// their starting values, so creating the window resets whatever the user
// chose on those tabs before.

#include "binding/documentcursors.h"
#include "platform/report/utilities.h"
#include "store/session.h"

#include <QString>

#include <array>
#include <vector>

namespace workspace::frame {

// `reporttabsetup`: `cprinter` and the hint texts of "Create Report".
void reporttabsetup(store::Session &session,
                    const platform::report::DefaultPrinterSource &printer = platform::report::systemDefaultPrinter);
// `moreimagestabsetup`: `_ap` from the current "More Images" row.
void moreimagestabsetup(store::Session &session);
// `imagemanagertabsetup`: `object` on its first row, `_p1` to `_p6` from it.
void imagemanagertabsetup(store::Session &session);
void transmittaltabsetup(store::Session &session);
void certificationtabsetup(store::Session &session);
// `qualitytabsetup`: the quality check's four checks on.
void qualitytabsetup(store::Session &session);
void addendumstabsetup(store::Session &session);
void coverpagestabsetup(store::Session &session);
// `addendumimagestabsetup`: `_adp` from the current addendum picture.
void addendumimagestabsetup(store::Session &session);
// `fieldlabelstabsetup`: the caption sets in key order on the first one, `_newname` empty.
void fieldlabelstabsetup(store::Session &session);

// `appraisalsetuptabsetup`: `_formsig1` to `_formsig3`, the signature pictures
// of the additional appraisers. A stored path whose file cannot be found now
// (a drive not mounted, a file moved) is reported and kept, so the signature
// comes back when the file does; the user removes it with "Remove Graphic".
struct Signature {
    QString path;        // the stored path, trimmed; empty when none
    bool present = false; // the file is there: the box shows it
};
std::array<Signature, 3> appraisalsetuptabsetup(store::Session &session);

} // namespace workspace::frame
