#include "workspace/objects/reportformat.h"

#include "workspace/frame/statistics.h"

namespace workspace::objects {

std::optional<ReportFormatRule> reportFormatRule(const QString &reportFormat)
{
    const std::optional<frame::ReportFields> fields = frame::reportfieldssetup(reportFormat);
    if (!fields)
        return std::nullopt;
    return ReportFormatRule{fields->enabled, fields->noteShown};
}

bool reportNoteShown(const QString &reportFormat)
{
    const std::optional<frame::ReportFields> fields = frame::reportfieldssetup(reportFormat);
    return !fields || fields->noteShown;
}

} // namespace workspace::objects
