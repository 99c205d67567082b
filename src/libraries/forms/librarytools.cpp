#include "libraries/forms/librarytools.h"

#include "common/tools.h"
#include "libraries/forms/bibliowindows.h"
#include "libraries/forms/documentwindows.h"
#include "libraries/forms/glossarywindows.h"
#include "libraries/forms/makerwindows.h"
#include "libraries/forms/parts.h"
#include "shell/launcher.h"

#include <QApplication>
#include <QPointer>

namespace libraries::forms {

namespace {

// One window of each modeless kind: a second call brings it to the front.
void showOnce(QPointer<QWidget> &open, const std::function<QWidget *(QWidget *)> &make)
{
    if (open && !open->isVisible()) {
        open->deleteLater();
        open = nullptr;
    }
    if (!open) {
        open = make(mainWindow());
        open->setAttribute(Qt::WA_DeleteOnClose);
    }
    open->show();
    open->raise();
    open->activateWindow();
}

} // namespace

void registerLibraryTools(store::Session &session, const store::Places &places)
{
    store::Session *s = &session;
    const store::Places where = places;
    common::registerTool(QStringLiteral("document_library"), [s] {
        shell::launch(*s, {}, [s] {
            DocumentLibraryWindow window(store::rows(*s), QApplication::activeWindow());
            window.exec();
        });
    });
    static QPointer<QWidget> entries, print, biblio, glossary;
    common::registerTool(QStringLiteral("glossaryentryedit"), [s] {
        showOnce(entries, [s](QWidget *p) { return new GlossaryEntryWindow(store::rows(*s), p); });
    });
    common::registerTool(QStringLiteral("glossaryprint"), [s] {
        showOnce(print, [s](QWidget *p) { return new GlossaryPrintWindow(store::rows(*s), p); });
    });
    common::registerTool(QStringLiteral("biblio_library"), [s] {
        showOnce(biblio, [s](QWidget *p) { return new BiblioWindow(store::rows(*s), p); });
    });
    common::registerTool(QStringLiteral("glossarymaint"), [s] {
        showOnce(glossary, [s](QWidget *p) { return new GlossaryMaintWindow(store::rows(*s), p); });
    });
    common::registerTool(QStringLiteral("maker_library"), [s, where] {
        MakerLibraryWindow window(store::rows(*s), where, QApplication::activeWindow());
        window.exec();
    });
    common::registerTool(QStringLiteral("makermaint"), [s] {
        MakerMaintWindow window(store::rows(*s), QApplication::activeWindow());
        window.exec();
    });
}

} // namespace libraries::forms
