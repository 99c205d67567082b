#include "objtools/forms/objecttools.h"

#include "objtools/forms/maintenancegrids.h"
#include "common/tools.h"

#include <QPointer>
#include <QWidget>

namespace objtools::forms {

void registerObjectTools(store::Rows &rows, QWidget *parent)
{
    QPointer<QWidget> over(parent);
    store::Rows *service = &rows;
    common::registerTool(QStringLiteral("edit_set"), [service, over] { edit_set(*service, over); });
    common::registerTool(QStringLiteral("edit_comparables"), [service, over] { edit_comparables(*service, over); });
    common::registerTool(QStringLiteral("browseguid"), [service, over] { browseguid(*service, over); });
}

} // namespace objtools::forms
