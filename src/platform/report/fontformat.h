#pragma once
// `setfontformat`: every layout in the `reports` folder gets the appraisal's
// report font, so a report prints in the font of the appraisal opened last.

#include "platform/report/utilities.h"

#include <QString>
#include <QStringList>

namespace platform::report {

struct FontRewrite {
    QStringList rewritten;  // layout files now carrying the face
    QStringList notLayouts; // files that are not layouts: one error-log row each
    QStringList failed;     // layouts that could not be read or replaced, left as they were
};

// Sets the face of every font of every layout file (`*.tvl`) in `reportsFolder`
// to `face`, trimmed; an empty face changes nothing. Each file is replaced
// through a new file and a rename, and keeps everything but the faces as it
// was. A file that is not a layout is logged through `skip` (error 15) and
// passed over; the layouts after it are still rewritten. Other failures leave
// that one file as it was and are not logged.
FontRewrite setfontformat(const QString &reportsFolder, const QString &face, const ErrorSink &log);

} // namespace platform::report
