#include "objtools/forms/objecttools.h"

#include "objtools/forms/maintenancegrids.h"
#include "shell/tools.h"

#include <QPointer>
#include <QWidget>

namespace objtools::forms {

void registerObjectTools(store::Rows &rows, QWidget *parent)
{
    QPointer<QWidget> over(parent);
    store::Rows *service = &rows;
    shell::registerTool(QStringLiteral("edit_set"), [service, over] { edit_set(*service, over); });
    shell::registerTool(QStringLiteral("edit_comparables"), [service, over] { edit_comparables(*service, over); });
    shell::registerTool(QStringLiteral("browseguid"), [service, over] { browseguid(*service, over); });
}

} // namespace objtools::forms
