#pragma once
// The workspace window over a scratch copy of the sample appraisal, with the
// objects page registered and its tab selected, as the form tests drive it.

#include "formhelpers.h"
#include "workspacehome.h"

#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/objects/forms/commandbar.h"
#include "workspace/objects/forms/objectinfotab.h"
#include "workspace/objects/forms/objectspage.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>
#include <QTabWidget>

#include <memory>

namespace objtest {

inline workspace::frame::CreationOptions noPrinter()
{
    workspace::frame::CreationOptions o;
    o.printer = [] { return QString(); };
    return o;
}

// Tabs of the page by their number (1 to 7), not their place.
inline int shownIndex(int tab)
{
    static const int places[] = {0, 0, 1, 2, 4, 3, 5, 6};
    return places[tab];
}

// Files dropped on `box` as the desktop delivers a drag: it enters, then drops.
inline void dropFiles(QWidget *box, const QStringList &files)
{
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &file : files)
        urls << QUrl::fromLocalFile(file);
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &event);
}

struct PageFixture {
    wstest::WorkspaceHome home;
    std::unique_ptr<workspace::forms::AppraisalWindow> window;
    workspace::objects::forms::ObjectsPage *page = nullptr;

    explicit PageFixture(bool shared = true) : home(shared) {}

    // `prepare` runs before the window exists (rows, settings, mode).
    void open()
    {
        workspace::objects::forms::registerObjectsPage();
        window = std::make_unique<workspace::forms::AppraisalWindow>(home.rows(), noPrinter());
        window->resize(1400, 900);
        page = qobject_cast<workspace::objects::forms::ObjectsPage *>(window->page("Object"));
        wstest::activate(window.get());
        window->tabs()->setCurrentIndex(3);
        home.messages.clear();
    }

    QPushButton *button(const char *name) const
    {
        // The page's own: other tabs of the window, and the fast entry tab's
        // bar, have buttons of the same names.
        auto *b = page->commandBar()->findChild<QPushButton *>(QString::fromLatin1(name));
        if (!b)
            b = page->findChild<QPushButton *>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    void press(const char *name) const
    {
        QPushButton *b = button(name);
        ASSERT_TRUE(b->isEnabled()) << name << " is disabled";
        QTest::mouseClick(b, Qt::LeftButton);
    }
    template <typename T> T *find(const char *name) const
    {
        T *w = page->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QTabWidget *inner() const { return page->innerTabs(); }
    void showTab(int tab) const { inner()->setCurrentIndex(shownIndex(tab)); }
    int currentId() const { return int(home.session.area("object").value("id").toInt()); }
};

} // namespace objtest
