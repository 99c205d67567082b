#pragma once
// The object detail report formats ("Use Report Format A" to "K" in
// `preferences.report_f`) and which of an object's thirteen descriptive
// fields each one prints. This is the one table of the program: the Objects
// tab offers exactly the fields the chosen format prints, and the detail
// layouts print exactly those.

#include <QString>

#include <array>
#include <optional>

namespace store {

// The thirteen descriptive fields of `object`, in the order of the Objects
// tab's editors: type, material, date, origin, maker, inscription, title,
// subject, description, features, provenance, condition, measurements.
const std::array<const char *, 13> &descriptiveFieldNames();

struct ReportFormat {
    char letter = 0;
    std::array<bool, 13> prints{}; // in the order above
    bool printsEverything() const;
};

// The format `report_f` names; none for an empty or unknown value.
std::optional<ReportFormat> reportFormat(const QString &reportF);

} // namespace store
