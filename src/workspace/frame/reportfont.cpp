#include "workspace/frame/reportfont.h"

#include "platform/os/files.h"
#include "shell/errorhandler.h"
#include "store/places.h"

namespace workspace::frame {

platform::report::FontRewrite setfontformat(store::Session &session)
{
    const QString reports =
        platform::os::resolveCaseInsensitive(store::joinPath(session.datafolder(), QStringLiteral("reports")));
    const QString face = session.area("preferences").text("rep_font").trimmed();
    // What the rewrite's trap logs goes to the program's error log.
    return platform::report::setfontformat(reports, face, shell::errorLogSink(session));
}

} // namespace workspace::frame
