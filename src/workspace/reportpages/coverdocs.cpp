#include "workspace/reportpages/coverdocs.h"

#include "binding/variables.h"
#include "common/messages.h"
#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"
#include "workspace/frame/statistics.h"
#include "workspace/frame/templates.h"

#include <QFile>
#include <QTextDocument>

namespace workspace::reportpages {

using platform::dbf::Value;

namespace {

void refuse(const QString &text)
{
    common::info(QStringLiteral("Could not open file"), text);
}

} // namespace

bool loadTitleFile(store::Session &session, const QString &path)
{
    if (path.isEmpty()) {
        common::info(QStringLiteral("No File Selected"), QStringLiteral("No file selected.."), 2000);
        return false;
    }
    // Read only: the file is never opened for writing, so it can never be cut short here.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        refuse(QStringLiteral("Cannot Open the file selected, check to see if you have it open in another program.."));
        return false;
    }
    const platform::rtf::Limits limits;
    if (file.size() > limits.maxDocument) {
        refuse(QStringLiteral("The file selected is too large to be a title page (more than %1 MB)..")
                   .arg(limits.maxDocument >> 20));
        return false;
    }
    const QByteArray rtf = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        refuse(QStringLiteral("Cannot Open the file selected, check to see if you have it open in another program.."));
        return false;
    }
    if (!platform::rtf::isRtf(rtf)) {
        refuse(QStringLiteral("The file selected is not a rich text document. Save the Word document as RTF and "
                              "load that file.."));
        return false;
    }
    QTextDocument doc;
    const platform::rtf::ReadResult r = platform::rtf::read(rtf, doc, limits);
    if (r.skippedPictures > 0 &&
        common::ask(QStringLiteral("Pictures left out"), picturesLeftOut(r.skippedPictures) + " Load the document anyway?",
                    common::Buttons::OkCancel) != common::Answer::Ok)
        return false;
    common::status(QStringLiteral("Loading document..."), 2000);
    // A document read whole is kept as its author saved it; what a memo of
    // Windows-1252 could not hold, a damaged file, or one whose pictures were
    // left out, is stored as we read it.
    QString stored = platform::rtf::decodeCp1252(rtf);
    if (!r.complete || r.skippedPictures > 0 || platform::rtf::encodeCp1252(stored) != rtf)
        stored = platform::rtf::decodeCp1252(platform::rtf::write(doc));
    session.area(QStringLiteral("preferences")).replace("titlepg", stored);
    if (!r.complete)
        common::warning(QStringLiteral("Title page loaded in part"),
                        "Only the part of the document before the damage could be read (" + r.problem +
                            "). That part is the title page now.");
    return true;
}

QString picturesLeftOut(int count)
{
    if (count == 1)
        return QStringLiteral("1 picture of this document could not be read (a metafile or a drawing). Saving the "
                              "title page will leave it out.");
    return QStringLiteral("%1 pictures of this document could not be read (metafiles or drawings). Saving the title "
                          "page will leave them out.")
        .arg(count);
}

void titleAsDefault(store::Session &session)
{
    const Value title = session.area(QStringLiteral("preferences")).value("titlepg");
    frame::setTemplateValues(session, QStringLiteral("preferences"), {{"titlepg", title}});
    common::status(QStringLiteral("Current title document set as default for future appraisals..."), 2000);
}

const std::vector<ContentsEntry> &contentsEntries()
{
    static const std::vector<ContentsEntry> entries = {
        {"ti_uspap", "Transmittal Section", true},       {"ti_cert", "Certification Section", false},
        {"ti_cov", "Cover Section", true},               {"ti_valsum", "Value Summary Section", false},
        {"ti_sum", "Summary Totals Section", true},      {"ti_det", "Object Detail Section", true},
        {"ti_com", "Comparables Section", false},        {"ti_set", "Set Details Section", true},
        {"ti_img", "More Images Section", true},         {"ti_addimg", "Addendum  Images Section", true},
        {"ti_glo", "Glossary Section", true},            {"ti_maker", "Artist/Maker Section", true},
        {"ti_add", "Addendum Section", true},            {"ti_index", "Index Section", false},
    };
    return entries;
}

void contentsAsDefaults(store::Session &session)
{
    platform::dbf::Cursor &prefs = session.area(QStringLiteral("preferences"));
    std::vector<std::pair<std::string, Value>> values;
    for (const ContentsEntry &e : contentsEntries())
        if (e.copiedAsDefault)
            values.emplace_back(e.field, prefs.value(e.field));
    frame::setTemplateValues(session, QStringLiteral("preferences"), values);
    common::status(QStringLiteral("These values set as default for future appraisals....."), 3000);
}

void signatureChosen(store::Session &session, const QString &path)
{
    if (path.isEmpty())
        return;
    platform::dbf::Cursor &company = session.area(QStringLiteral("company"));
    company.goTop();
    company.replace("sig", path);
    frame::appraiser_sig(session);
}

void removeSignatureGraphic(store::Session &session)
{
    platform::dbf::Cursor &company = session.area(QStringLiteral("company"));
    company.goTop();
    company.replace("sig", QString());
    frame::setText(session, QStringLiteral("_sig"), QString());
}

} // namespace workspace::reportpages
