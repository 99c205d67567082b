#include "objtools/forms/objecttools.h"

#include "objtools/forms/maintenancegrids.h"
#include "common/tools.h"
#include "objtools/forms/clonewindows.h"
#include "objtools/forms/comparablelibrary.h"
#include "objtools/forms/filterdialog.h"
#include "objtools/forms/renumberwindows.h"
#include "objtools/forms/replacewizard.h"
#include "objtools/forms/searchwindow.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace objtools::forms {

namespace {

// Over the window the user works in (the workspace), so it stays in front of the main window.
QWidget *activeOr(const QPointer<QWidget> &fallback)
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return fallback;
}

} // namespace

void registerObjectTools(store::Rows &rows, QWidget *parent)
{
    QPointer<QWidget> over(parent);
    store::Rows *service = &rows;
    common::registerTool(QStringLiteral("edit_set"), [service, over] { edit_set(*service, over); });
    common::registerTool(QStringLiteral("edit_comparables"), [service, over] { edit_comparables(*service, over); });
    common::registerTool(QStringLiteral("browseguid"), [service, over] { browseguid(*service, over); });
    common::registerTool(QStringLiteral("set_filter"), [service, over] { set_filter(*service, activeOr(over)); });
    common::registerTool(QStringLiteral("renumber"), [service, over] { renumber(*service, activeOr(over)); });
    // The launcher closes the workspace first: the main window holds the window.
    common::registerTool(QStringLiteral("undonumbering"), [service, over] { undonumbering(*service, over); });
    common::registerTool(QStringLiteral("replace_fields_wizard"),
                         [service, over] { replace_fields_wizard(*service, activeOr(over)); });
    common::registerTool(QStringLiteral("search"), [service, over] { search(*service, activeOr(over)); });
    common::registerTool(QStringLiteral("cloneobject"), [service, over] { cloneobject(*service, activeOr(over)); });
    common::registerTool(QStringLiteral("copyobject"), [service, over] { copyobject(*service, activeOr(over)); });
    common::registerTool(QStringLiteral("comparable-all"), [service, over] { comparableAll(*service, activeOr(over)); });
}

} // namespace objtools::forms
