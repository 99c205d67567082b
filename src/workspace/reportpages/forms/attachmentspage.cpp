#include "workspace/reportpages/forms/attachmentspage.h"

#include "binding/services.h"
#include "workspace/objects/forms/attachmentspanel.h"

#include <QVBoxLayout>

namespace workspace::reportpages::forms {

AttachmentsPage::AttachmentsPage(store::Rows &rows, QWidget *parent) : WorkspacePage(parent)
{
    setObjectName(QStringLiteral("Page1"));
    objects::forms::AttachmentsPanelOptions options;
    options.alias = QStringLiteral("attach");
    options.hint = QStringLiteral("Here you can attach Word, Excel, or PDF documents to the appraisal.  These "
                                  "documents are for reference only and do not print with the report.");
    options.browse = true;
    auto *layout = new QVBoxLayout(this);
    panel_ = new objects::forms::AttachmentsPanel(rows, options, this);
    layout->addWidget(panel_);
}

void AttachmentsPage::left()
{
    binding::handled(panel_, QStringLiteral("Click"), [this] { panel_->save(); });
}

void registerAttachmentsPage()
{
    workspace::forms::registerPage(QStringLiteral("Page1"),
                                   [](store::Rows &rows, workspace::forms::AppraisalWindow &) {
                                       return new AttachmentsPage(rows);
                                   });
}

} // namespace workspace::reportpages::forms
