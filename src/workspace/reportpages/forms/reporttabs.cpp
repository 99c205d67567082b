#include "workspace/reportpages/forms/reporttabs.h"

#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/reportpages/forms/addendumstab.h"
#include "workspace/reportpages/forms/picturepage.h"
#include "workspace/reportpages/forms/categoriestab.h"
#include "workspace/reportpages/forms/createreporttab.h"
#include "workspace/reportpages/forms/qualitytab.h"
#include "workspace/reportpages/forms/reportsettingstab.h"

namespace workspace::reportpages::forms {

using workspace::forms::AppraisalWindow;
using workspace::forms::registerPage;

void registerReportTabs()
{
    registerPage(QString::fromLatin1(kCategoriesPage),
                 [](store::Rows &rows, AppraisalWindow &window) { return new CategoriesTab(rows, &window); });
    registerMoreImages();
    registerAddendumPage(QString::fromLatin1(kAddendumImagesPage), [](store::Rows &rows, AppraisalWindow &window) {
        return new PicturePage(rows, &window, false);
    });
    registerPage(QString::fromLatin1(kQualityPage), [](store::Rows &rows, AppraisalWindow &) { return new QualityTab(rows); });
    registerPage(QString::fromLatin1(kReportSettingsPage),
                 [](store::Rows &rows, AppraisalWindow &window) { return new ReportSettingsTab(rows, &window); });
    registerPage(QString::fromLatin1(kCreateReportPage),
                 [](store::Rows &rows, AppraisalWindow &window) { return new CreateReportTab(rows, &window); });
}

} // namespace workspace::reportpages::forms
