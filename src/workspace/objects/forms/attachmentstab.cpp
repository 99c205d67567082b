#include "workspace/objects/forms/attachmentstab.h"

#include "workspace/objects/forms/attachmentspanel.h"
#include "workspace/objects/forms/objectspage.h"

namespace workspace::objects::forms {

void registerObjectAttachments()
{
    registerInnerTab(7, [](store::Rows &rows) -> QWidget * {
        AttachmentsPanelOptions options;
        options.alias = QStringLiteral("attachobj");
        options.hint = QStringLiteral("Here you can attach Word, Excel, image, or PDF documents to the objects. These "
                                      "documents are for reference only and do not print with the report.");
        options.numberBoxes = true;
        return new AttachmentsPanel(rows, options);
    });
}

} // namespace workspace::objects::forms
