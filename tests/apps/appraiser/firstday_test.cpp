// What an appraiser meets in a first day's use, through the real main window
// with the keys and clicks a user makes.

#include "program.h"

#include "platform/dbf/table.h"
#include "store/session.h"
#include "workspace/objects/pictures.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace programtest {
namespace {

class FirstDay : public Program {
protected:
    QWidget *objectsPage()
    {
        workspace()->findChild<QTabWidget *>("Pageframe1")->setCurrentIndex(3);
        return workspace()->findChild<QWidget *>("Object");
    }
    // The objects page's command bar, not the fast entry tab's bar of the same names.
    QPushButton *barButton(const char *name)
    {
        QWidget *bar = objectsPage()->findChild<QWidget *>("Commandgroup1", Qt::FindDirectChildrenOnly);
        return bar ? bar->findChild<QPushButton *>(name) : nullptr;
    }
    QWidget *fastEntryTab()
    {
        auto *inner = objectsPage()->findChild<QTabWidget *>("pgfObject");
        for (int i = 0; i < inner->count(); ++i)
            if (inner->widget(i)->findChild<QWidget *>("cmdGroupFastEntry")) {
                inner->setCurrentIndex(i);
                return inner->widget(i);
            }
        return nullptr;
    }
    static void click(QPushButton *b)
    {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString() << ": " << b->toolTip().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
    }
    platform::dbf::Table &objects() { return home.session.area("object").table(); }
};

TEST_F(FirstDay, ANewObjectHasOneItemWhicheverWayItIsAdded)
{
    home.firstRun();
    start();
    struct Way {
        const char *name;
        std::function<void()> add;
    } ways[] = {
        {"the objects page's New",
         [&] {
             click(barButton("cmdNew"));
             QTest::keyClicks(QApplication::focusWidget(), "Lamp");
             click(barButton("cmdSave"));
         }},
        {"the fast entry grid's Add New",
         [&] {
             QWidget *tab = fastEntryTab();
             ASSERT_NE(tab, nullptr);
             click(tab->findChild<QPushButton *>("cmdNew"));
             QTest::keyClicks(QApplication::focusWidget(), "Lamp");
             click(tab->findChild<QPushButton *>("cmdSave"));
         }},
    };
    for (const Way &way : ways) {
        const uint32_t before = objects().recordCount();
        way.add();
        ASSERT_EQ(objects().recordCount(), before + 1) << way.name;
        EXPECT_EQ(objects().value(before + 1, "quantity").toInt(), 1) << way.name;
    }
}

TEST_F(FirstDay, EveryDisabledButtonOfTheObjectsBarSaysWhy)
{
    home.firstRun();
    start();
    QWidget *bar = objectsPage()->findChild<QWidget *>("Commandgroup1", Qt::FindDirectChildrenOnly);
    ASSERT_NE(bar, nullptr);
    auto *inner = objectsPage()->findChild<QTabWidget *>("pgfObject");
    auto checkBar = [&](const char *moment) {
        int off = 0;
        for (QPushButton *b : bar->findChildren<QPushButton *>()) {
            if (b->isEnabled() || !b->isVisible())
                continue;
            ++off;
            // Its own tip, then why; the E-mail button's start-up tip is the reason itself.
            EXPECT_TRUE(b->toolTip().contains('\n') || b->toolTip().contains("disabled because"))
                << moment << ": " << b->objectName().toStdString() << " is off and says only \""
                << b->toolTip().toStdString() << '"';
        }
        return off;
    };
    checkBar("browsing the sample");
    click(barButton("cmdNew"));
    EXPECT_GT(checkBar("adding an object"), 5);
    EXPECT_TRUE(barButton("cmdBrowse")->toolTip().contains("press Save first"));
    click(barButton("cmdSave"));
    for (int i = 0; i < inner->count(); ++i)
        if (inner->tabText(i).contains("Comparables")) {
            inner->setCurrentIndex(i);
            EXPECT_GT(checkBar("the comparables tab shown"), 5);
            EXPECT_TRUE(barButton("cmdCopyObject")->toolTip().contains("Comparables, Set Details or Attachments"));
        }
    inner->setCurrentIndex(0);
    checkBar("back on the information tab");
}

TEST_F(FirstDay, RotatingAPhotographKeepsItsQuality)
{
    home.firstRun();
    start();
    QImage photo(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixel(x, y, qRgb((x * 7) ^ y, (y * 5) ^ x, (x * y) & 0xFF));
    const QString path = home.data("sample/camera.jpg");
    ASSERT_TRUE(photo.save(path, "JPEG", 96));
    QWidget *page = objectsPage();
    home.session.area("object").replace("image1", path);
    click(page->findChild<QPushButton *>("cmdRotate"));
    EXPECT_EQ(QImageReader(path).size(), QSize(300, 400));
    EXPECT_EQ(workspace::objects::jpegQuality(path), 96) << "never below the camera's quality";
}

} // namespace
} // namespace programtest
