#include "workspace/reportpages/forms/addendumstab.h"

#include "workspace/reportpages/forms/subpageframe.h"

namespace workspace::reportpages::forms {

void registerAddendumsTab()
{
    workspace::forms::registerPage(QString::fromLatin1(kAddendumsTab),
                                   [](store::Rows &rows, workspace::forms::AppraisalWindow &window) {
                                       static const std::vector<SubTab> tabs = {
                                           {"pgAddendumImages", "Addendum Images"},
                                           {"pgGlossary", "Glossary"},
                                           {"pgMakerBio", "Artist/Maker Bio"},
                                           {"pgBibliography", "Bibliography"},
                                           {"pgResources", "Resources"},
                                           {"pgAddendum1", "Addendum 1"},
                                           {"pgAddendum2", "Addendum 2"},
                                           {"pgPrivacy", "Privacy"},
                                           {"pgLimit", "Limiting Cond"},
                                           {"pgProfile", "Professional Profile"},
                                           {"pgAddendumOrder", "Addendum Order"},
                                       };
                                       return new SubPageFrame(rows, window, QString::fromLatin1(kAddendumsTab),
                                                               QStringLiteral("pgfAddendum"), tabs);
                                   });
}

void registerAddendumPage(const QString &page, workspace::forms::PageFactory factory)
{
    registerSubPage(QString::fromLatin1(kAddendumsTab), page, std::move(factory));
}

} // namespace workspace::reportpages::forms
