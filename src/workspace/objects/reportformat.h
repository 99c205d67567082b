#pragma once
// Which of the thirteen descriptive boxes of the object information tab the
// chosen object detail layout prints (`preferences.report_f`), and whether
// the tab's note on disabled fields shows. Boxes are numbered 1 to 13 in the
// order type, material, date, origin, maker, inscription, title, subject,
// description, features, provenance, condition, measurements (index 0 to 12).

#include <QString>

#include <array>
#include <optional>

namespace workspace::objects {

struct ReportFormatRule {
    std::array<bool, 13> enabled{};
    bool noteShown = false;
};

// Formats A to D and I enable all thirteen, E only the description, F
// material, maker, title and measurements, G title, description,
// provenance, condition and measurements, H type, description, provenance,
// condition and measurements. Any other format (J, K, none) sets nothing:
// the boxes and the note keep the state they had.
std::optional<ReportFormatRule> reportFormatRule(const QString &reportFormat);

// The note's state when the workspace opens: shown unless the format is A,
// B, C, D or K.
bool reportNoteShown(const QString &reportFormat);

} // namespace workspace::objects
