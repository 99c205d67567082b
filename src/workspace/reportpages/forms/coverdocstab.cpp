#include "workspace/reportpages/forms/coverdocstab.h"

#include "workspace/reportpages/forms/contentspage.h"
#include "workspace/reportpages/forms/signaturepage.h"
#include "workspace/reportpages/forms/subpageframe.h"
#include "workspace/reportpages/forms/titlepage.h"

namespace workspace::reportpages::forms {

using workspace::forms::AppraisalWindow;

void registerCoverDocsTab()
{
    const QString frame = QString::fromLatin1(kCoverDocsTab);
    workspace::forms::registerPage(frame, [frame](store::Rows &rows, AppraisalWindow &window) {
        static const std::vector<SubTab> tabs = {
            {"pgTitle", "Title"},           {"pgContents", "Table of Contents"},
            {"pgTransmittal", "Transmittal"}, {"pgCertification", "Certification"},
            {"pgESignature", "E-Signature"}, {"pgScope", "Scope of Work"},
            {"pgCover1", "Cover 1"},         {"pgCover2", "Cover 2"},
            {"pgCover3", "Cover 3"},         {"pgCover4", "Cover 4"},
            {"pgCover5", "Cover 5"},
        };
        return new SubPageFrame(rows, window, frame, QStringLiteral("pgfCover"), tabs);
    });
    registerSubPage(frame, QStringLiteral("pgTitle"),
                    [](store::Rows &rows, AppraisalWindow &) { return new TitlePage(rows); });
    registerSubPage(frame, QStringLiteral("pgContents"),
                    [](store::Rows &rows, AppraisalWindow &) { return new ContentsPage(rows); });
    registerSubPage(frame, QStringLiteral("pgESignature"),
                    [](store::Rows &rows, AppraisalWindow &) { return new SignaturePage(rows); });
}

} // namespace workspace::reportpages::forms
