#include "images/forms/imagetools.h"

#include "binding/forms/viewers.h"
#include "binding/objectroutines.h"
#include "binding/services.h"
#include "common/tools.h"
#include "images/forms/captioneditor.h"
#include "images/forms/linkwindows.h"
#include "images/forms/pickers.h"
#include "images/outside.h"
#include "images/picking.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace images::forms {

void registerImageTools(store::Rows &rows, QWidget *host)
{
    QPointer<QWidget> where(host);
    auto parent = [where]() -> QWidget * {
        QWidget *active = QApplication::activeWindow();
        return active ? active : where.data();
    };
    auto tool = [](const QString &name, std::function<void()> run) {
        common::registerTool(name, [name, run] { workspace::binding::handled(nullptr, name, run); });
    };
    store::Rows *r = &rows;
    store::Session *s = &rows.session();

    for (int slot = 1; slot <= 6; ++slot) {
        const QString suffix = slot == 1 ? QString() : QString::number(slot);
        tool(QStringLiteral("add_pict") + suffix, [r, slot, parent] { add_pict(*r, slot, parent()); });
        tool(QStringLiteral("imageedit%1").arg(slot), [s, slot] { imageeditSlot(*s, slot); });
        tool(QStringLiteral("editcaption%1").arg(slot), [r, slot, parent] { editcaption(*r, slot, parent()); });
    }
    for (int slot = 1; slot <= 3; ++slot) {
        const QString name = slot == 1 ? QStringLiteral("add_pict_archive") : QStringLiteral("add_pict%1_archive").arg(slot);
        tool(name, [r, slot, parent] { add_pict_archive(*r, slot, parent()); });
    }
    tool(QStringLiteral("add_pictco1"), [r, parent] { add_pictco1(*r, parent()); });
    tool(QStringLiteral("add_pict_appr"), [r, parent] { add_pict_appr(*r, parent()); });

    tool(QStringLiteral("stoimage"), [r] {
        workspace::frame::stoimage(r->session());
        for (int slot = 1; slot <= 6; ++slot)
            r->varChanged(QStringLiteral("_p%1").arg(slot));
    });
    tool(QStringLiteral("stoimage_archive"), [s] { stoimage_archive(*s); });
    tool(QStringLiteral("stoimageapppict"), [s] { stoimageapppict(*s); });
    tool(QStringLiteral("stoimageap"), [s] { stoimageap(*s); });
    tool(QStringLiteral("stoimagead"), [s] { stoimagead(*s); });

    tool(QStringLiteral("showpict"),
         [s, parent] { showpict(s->var(QStringLiteral("_imagefile")).toString().trimmed(), parent()); });
    tool(QStringLiteral("showpictap"), [s, parent] { showpictap(*s, parent()); });
    tool(QStringLiteral("showpictad"), [s, parent] { showpictad(*s, parent()); });
    tool(QStringLiteral("imageeditap"), [s] { imageeditap(*s); });
    tool(QStringLiteral("imageeditad"), [s] { imageeditad(*s); });
    tool(QStringLiteral("imageedit9"), [s] { imageedit9(*s); });

    tool(QStringLiteral("copyimages"), [r, parent] {
        CopyImagesWindow w(*r, parent());
        w.exec();
    });
    tool(QStringLiteral("changeimagespath"), [r, parent] {
        RelinkWindow w(*r, parent());
        w.exec();
    });
    tool(QStringLiteral("copyfiles"), [parent] {
        CopyFolderWindow w(parent());
        w.exec();
    });
    tool(QStringLiteral("imagelinksall"), [r, parent] {
        ImageLinksWindow w(*r, parent());
        w.exec();
    });
}

} // namespace images::forms
