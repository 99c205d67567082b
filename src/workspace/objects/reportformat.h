#pragma once
// Which of the thirteen descriptive boxes of the object information tab the
// chosen object detail layout prints (`preferences.report_f`), and whether
// the tab's note on disabled fields shows. Boxes are numbered 1 to 13 in the
// order type, material, date, origin, maker, inscription, title, subject,
// description, features, provenance, condition, measurements (index 0 to 12).
// The table itself is the program's one (store/reportformats.h), the same
// the workspace window's `reportfieldssetup` applies.

#include <QString>

#include <array>
#include <optional>

namespace workspace::objects {

struct ReportFormatRule {
    std::array<bool, 13> enabled{};
    bool noteShown = false;
};

// The boxes the format prints, and the note shown when some are off. An
// empty or unknown format sets nothing: the boxes and the note keep the
// state they had.
std::optional<ReportFormatRule> reportFormatRule(const QString &reportFormat);

// The note's state when the workspace opens: hidden when the format prints
// every field, shown otherwise (an unknown format too).
bool reportNoteShown(const QString &reportFormat);

} // namespace workspace::objects
