#include "shell/probes.h"

#include "common/messages.h"
#include "platform/mail/mail.h"
#include "platform/os/desktop.h"

#include <QMediaFormat>
#include <QTextDocument>

namespace shell {

namespace {

ControlProbe &lastProbe()
{
    static ControlProbe probe;
    return probe;
}

LayerChecks &checks()
{
    static LayerChecks c;
    return c;
}

ProgramLookup &lookup()
{
    static ProgramLookup l;
    return l;
}

bool realRichText()
{
    QTextDocument document;
    document.setHtml("<p><b>probe</b></p>");
    return !document.isEmpty();
}

bool realMedia()
{
    return !QMediaFormat().supportedFileFormats(QMediaFormat::Decode).isEmpty();
}

// A check that fails counts as a missing layer, never as a failure of start-up.
bool run(const std::function<bool()> &check, bool (*real)())
{
    try {
        return check ? check() : real();
    } catch (const std::exception &) {
        return false;
    }
}

QString program(const QString &mimeType)
{
    try {
        return lookup() ? lookup()(mimeType) : platform::os::defaultApplication(mimeType);
    } catch (const std::exception &) {
        return {};
    }
}

void probeOffice(store::Session &session, bool wanted, const char *mimeType, const char *installedVar,
                 const char *versionVar)
{
    session.setVar(installedVar, false);
    session.setVar(versionVar, 0);
    if (!wanted)
        return;
    const QString found = program(mimeType);
    if (found.isEmpty())
        return;
    session.setVar(installedVar, true);
    session.setVar(versionVar, found);
}

} // namespace

QStringList ControlProbe::missing() const
{
    QStringList out;
    if (!richText)
        out << "rich text";
    if (!mail)
        out << "mail";
    if (!media)
        out << "media";
    return out;
}

ControlProbe check_ocx()
{
    ControlProbe p;
    p.richText = run(checks().richText, realRichText);
    p.mail = run(checks().mail, [] { return platform::mail::desktop().available(); });
    p.media = run(checks().media, realMedia);
    lastProbe() = p;
    return p;
}

const ControlProbe &controlProbe()
{
    return lastProbe();
}

void setLayerChecks(LayerChecks c)
{
    checks() = std::move(c);
}

void setProgramLookup(ProgramLookup l)
{
    lookup() = std::move(l);
}

void officeProbes(store::Session &session)
{
    const platform::dbf::Cursor *company = session.find("company");
    auto flag = [&](const char *name) { return company && company->atRow() && company->value(name).toBool(); };
    probeOffice(session, flag("is_word"), "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
                "_iswordinstalled", "_wordversion");
    probeOffice(session, flag("is_excel"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet",
                "_isexcelinstalled", "_excelversion");
    probeOffice(session, flag("is_out"), "x-scheme-handler/mailto", "_isoutlookinstalled", "_outlookversion");
}

void register_msmapi()
{
    const ControlProbe p = check_ocx();
    const QStringList missing = p.missing();
    const QString text = missing.isEmpty()
                             ? QStringLiteral("The rich text, mail and media layers are all usable.")
                             : "Not usable on this computer: " + missing.join(", ")
                                   + ".  If the problem continues, please contact Tavrell technical support.";
    common::info("Register Attempt Complete", text, 3000);
}

} // namespace shell
