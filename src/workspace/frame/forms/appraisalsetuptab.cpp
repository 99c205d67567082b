#include "workspace/frame/forms/appraisalsetuptab.h"

#include "binding/services.h"
#include "workspace/frame/forms/appraisalinfopage.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/frame/forms/fieldlabelspage.h"
#include "workspace/frame/forms/otherappraiserspage.h"
#include "workspace/frame/forms/othercontactspage.h"
#include "workspace/frame/forms/tabmarking.h"
#include "workspace/frame/tabsetup.h"
#include "workspace/frame/window.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace workspace::forms {

AppraisalSetupTab::AppraisalSetupTab(store::Rows &rows, AppraisalWindow *window, QWidget *parent)
    : WorkspacePage(parent), rows_(rows), window_(window)
{
    setObjectName(QStringLiteral("pgAppraisal"));
    auto *layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgfAppraisalSetup"));
    layout->addWidget(pages_);
    info_ = new AppraisalInfoPage(rows, window);
    labels_ = new FieldLabelsPage(rows, window);
    appraisers_ = new OtherAppraisersPage(rows);
    auto *contacts = new OtherContactsPage(rows);
    const std::vector<frame::Tab> tabs = frame::appraisalSetupTabs();
    QWidget *const widgets[] = {info_, labels_, appraisers_, contacts};
    for (size_t i = 0; i < tabs.size(); ++i)
        pages_->addTab(widgets[i], tabs[i].caption);
    markSelectedTab(pages_);
    connect(pages_, &QTabWidget::currentChanged, this,
            [this](int index) { binding::handled(pages_, "Click", [this, index] { innerChanged(index); }); });
}

void AppraisalSetupTab::selected()
{
    rows_.goTop("preferences");
    frame::appraisalsetuptabsetup(rows_.session());
    appraisers_->showSignatures();
}

void AppraisalSetupTab::innerChanged(int index)
{
    const int previous = current_;
    current_ = index;
    // Leaving "Appraisal Information": the Objects tab shows the current captions.
    if (previous == 0 && index != 0 && window_)
        window_->reapply(Rule::Captions);
    if (pages_->widget(index) == labels_)
        labels_->selected();
}

} // namespace workspace::forms
