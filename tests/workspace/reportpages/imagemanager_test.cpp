// The "Image Manager" tab, offscreen: its controls found by name and pressed,
// results read from the tables on disk.

#include "dialoghelpers.h"
#include "pagefixture.h"

#include "binding/forms/picturebox.h"
#include "images/forms/linkwindows.h"
#include "images/forms/pickers.h"
#include "images/pictures.h"
#include "images/relinking.h"
#include "objtools/forms/areamodel.h"
#include "platform/os/openfile.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "workspace/reportpages/forms/imagemanagertab.h"

#include <QLabel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using objtest::PageFixture;

namespace {

struct ManagerFixture : PageFixture {
    workspace::reportpages::forms::ImageManagerTab *tab = nullptr;
    void openManager()
    {
        workspace::reportpages::forms::registerImageManager();
        open();
        window->tabs()->setCurrentIndex(4);
        tab = qobject_cast<workspace::reportpages::forms::ImageManagerTab *>(window->page("pgImgMgr"));
        ASSERT_NE(tab, nullptr);
        home.messages.clear();
    }
    QPushButton *button(const QString &name) const
    {
        auto *b = tab->findChild<QPushButton *>(name);
        EXPECT_NE(b, nullptr) << name.toStdString();
        return b;
    }
    void press(const QString &name) const { QTest::mouseClick(button(name), Qt::LeftButton); }
    QString picture(const QString &name, int width = 20) const
    {
        QImage image(width, 10, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        const QString path = home.path(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
};

TEST(ImageManager, TheGridWalksTheObjectsAndTheSlotsFollow)
{
    ManagerFixture f;
    f.home.session.area("labels").replace({{"cat", "Room"}, {"desc", ""}, {"type", "Kind"}});
    const QString one = f.home.path("one.png");
    f.home.addObject(1, {{"image3", one}});
    f.home.addObject(2, {{"image3", ""}});
    f.home.addObject(3);
    f.picture("one.png");
    f.openManager();
    QStringList headers;
    for (int c = 0; c < 5; ++c)
        headers << f.tab->grid()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, QStringList({"ID", "Value", "Room", "Description", "Kind"}));
    auto *slot3 = f.tab->findChild<images::forms::PictureBox *>("imgSlot3");
    EXPECT_EQ(slot3->file(), one);

    // Picking the second row shows its pictures: its empty picture 3 the placeholder.
    f.tab->grid()->selectRow(1);
    EXPECT_EQ(f.currentId(), 2);
    EXPECT_EQ(QFileInfo(slot3->file()).fileName(), "dropimagehere.jpg");

    f.press("cmdHighlightNext");
    f.press("cmdHighlightNext");
    EXPECT_EQ(f.currentId(), 3);
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"You are on the last object..."});
    f.press("cmdHighlightFirst");
    f.press("cmdHighlightPrevious");
    EXPECT_EQ(f.currentId(), 1) << "the first press keeps the first object";
    f.press("cmdHighlightPrevious");
    EXPECT_EQ(f.currentId(), 3) << "the second goes to the last";
    EXPECT_EQ(f.tab->grid()->currentIndex().row(), 2) << "and the grid marks it";
}

TEST(ImageManager, SlotButtonsActOnTheCurrentObject)
{
    ManagerFixture f;
    workspace::objects::setLockRetryPause(0);
    const QString four = f.picture("four.png", 40);
    f.home.addObject(1, {{"image4", four}, {"image4c", "Four"}, {"image5c", "Five"}});
    f.openManager();

    // Swap 4 and 5 with 5 empty: picture 4 and its caption move to 5, 5's caption to 4.
    f.press("cmdSwap45");
    EXPECT_EQ(f.home.stored("object", "image4").toString(), "");
    EXPECT_EQ(f.home.stored("object", "image5").toString(), four);
    EXPECT_EQ(f.home.stored("object", "image4c").toString(), "Five");
    EXPECT_EQ(f.home.stored("object", "image5c").toString(), "Four");

    // Rotate 5 while 4 is empty, and the empty slot says so.
    f.press("cmdRotate5");
    EXPECT_EQ(QImage(four).size(), QSize(10, 40));
    f.press("cmdRotate4");
    f.press("cmdEdit4");
    QTest::mouseClick(f.tab->findChild<QWidget *>("imgSlot4"), Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(f.home.messages),
              QStringList({"No image file attached to rotate", "No image to edit.....",
                           "Sorry Pat Quill, There is no image to preview.  Add an image first."}));

    // The outside editor hands the picture to the desktop, once per click.
    QList<QUrl> opened;
    const auto previous = platform::os::setDesktopOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    f.press("cmdEdit5");
    platform::os::setDesktopOpener(previous);
    EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(four)});

    // A picture clicked opens the viewer on it, which a click closes.
    QTest::mouseClick(f.tab->findChild<QWidget *>("imgSlot5"), Qt::LeftButton);
    QWidget *viewer = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == "showpict" && w->isVisible())
            viewer = w;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->windowTitle(), "Show Picture-Click anywhere to close");
    EXPECT_GE(viewer->minimumWidth(), 500);
    EXPECT_EQ(viewer->findChild<images::forms::PictureBox *>("Image1")->file(), four);
    QPointer<QWidget> gone(viewer);
    QTest::mouseClick(viewer->findChild<QWidget *>("Image1"), Qt::LeftButton);
    QTest::qWait(0);
    QApplication::processEvents();
    EXPECT_TRUE(gone.isNull() || !gone->isVisible());

    // Add to slot 6 through the picture dialog; delete keeps the caption.
    const QString six = f.picture("six.png");
    images::forms::setPictureChooser([&](QWidget *, const QString &, const QString &label) {
        EXPECT_EQ(label, "Select Picture");
        return six;
    });
    f.press("cmdAdd6");
    images::forms::setPictureChooser({});
    EXPECT_EQ(f.home.stored("object", "image6").toString(), six);
    f.press("cmdDelete5");
    EXPECT_EQ(f.home.stored("object", "image5").toString(), "");
    EXPECT_EQ(f.home.stored("object", "image5c").toString(), "Four");
    EXPECT_TRUE(QFileInfo::exists(four)) << "the file stays";
}

TEST(ImageManager, NoObjectLeavesEveryButtonHarmless)
{
    ManagerFixture f;
    f.openManager();
    for (const char *name : {"cmdAdd1", "cmdDelete2", "cmdSwap12", "cmdSwap34", "cmdRotate3"}) {
        if (QString(name).startsWith("cmdAdd"))
            images::forms::setPictureChooser([&](QWidget *, const QString &, const QString &) {
                return f.picture("x.png");
            });
        f.press(name);
        images::forms::setPictureChooser({});
    }
    EXPECT_EQ(f.home.session.area("object").count(), 0);
    for (const QString &name : {QStringLiteral("cmdAdd1"), QStringLiteral("cmdSwap56"), QStringLiteral("cmdRefresh")})
        EXPECT_TRUE(f.button(name)->isEnabled()) << name.toStdString() << ": no control is ever disabled";
}

TEST(FolderError, TheLayoutPrintsTheUnmendedLinks)
{
    wstest::WorkspaceHome home;
    images::buildFolderchange(home.session, {{"3", "2", "chest.jpg", "Object image file not found in new folder"}});
    platform::report::Listener listener(platform::report::Listener::Mode::Counting, home.session,
                                        platform::report::callbacks());
    listener.queue(images::forms::folderErrorLayout());
    listener.run();
    EXPECT_EQ(listener.pageTotal(), 1);
}

} // namespace
