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
    return platform::report::setfontformat(reports, face, [&session](const platform::report::ErrorRecord &r) {
        shell::Failure failure;
        failure.number = r.number.toInt();
        failure.message = r.message;
        failure.codeLine = r.statement;
        failure.program = r.program;
        failure.lineno = r.line.toInt();
        shell::appendErrorRow(session, failure);
    });
}

} // namespace workspace::frame
