#pragma once
// Window routines that serve several tabs: the appraisal's figures
// (`statistics`), which descriptive editors the chosen report format prints
// (`reportfieldssetup`), the list of object fields under their captions
// (`fieldnamecursor`) and the practice's signature picture (`appraiser_sig`).

#include "store/session.h"

#include <QString>

#include <array>
#include <optional>

namespace workspace::frame {

// `statistics`: `custtime`, `custext`, `custamtspent`, `totalvalue` to
// `totalvalue4`, the weight sums and counts of each unit, `_numberofobjects`
// and `_countofimages`. The objects are those the Objects tab can show (the
// object filter applies); afterwards `object`, `comparable`,
// `appraisalimages` and `addendumimages` stand on their first row.
void statistics(store::Session &session);

// The weight units and the variables their sum and count go into.
struct WeightUnit {
    const char *unit; // `object.wmeas`, compared trimmed and in capitals
    const char *sum;
    const char *count;
};
const std::array<WeightUnit, 5> &weightUnits();

// `reportfieldssetup`: for a report format ("Use Report Format A" to "K"),
// the enabled state of the thirteen descriptive editors (`Xedtautotext1` to
// `Xedtautotext13`, in the order of descriptiveFields()): exactly the fields
// the format prints (store/reportformats.h, the one table), and whether the
// note `Text32` shows (when some are off). An empty or unknown format gives
// no value: the editors and the note keep the state they had.
struct ReportFields {
    std::array<bool, 13> enabled{};
    bool noteShown = false;
};
std::optional<ReportFields> reportfieldssetup(const QString &reportFormat);
// The same for the appraisal's `report_f`.
std::optional<ReportFields> reportfieldssetup(store::Session &session);
// The object names of the thirteen editors.
QString descriptiveEditorName(int index);

// `fieldnamecursor`: the cursor `objectfieldnames` (`name`, `orgname`), 18 rows.
void fieldnamecursor(store::Session &session);

// `appraiser_sig`: `_sig`, the practice's signature picture when its file is
// there, else empty (the stored path is kept either way).
void appraiser_sig(store::Session &session);

} // namespace workspace::frame
