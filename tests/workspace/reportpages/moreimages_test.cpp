// The appraisal's own pictures: the bulk load, the link rules, the deletes,
// and the "More Images" tab and "Addendum Images" sub-page that show them,
// driven through their controls, results read from disk.

#include "reportfixture.h"

#include "binding/forms/picturebox.h"
#include "binding/services.h"
#include "images/appraisalpictures.h"
#include "images/forms/appraisaldialogs.h"
#include "images/forms/pickers.h"
#include "images/pictures.h"
#include "objtools/arearows.h"
#include "platform/dbf/table.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "workspace/reportpages/forms/addendumstab.h"
#include "workspace/reportpages/forms/picturepage.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>

#include <gtest/gtest.h>

using common::Answer;
using reporttest::ReportFixture;
using wstest::Row;

namespace {

const QString kMore = QStringLiteral("appraisalimages");
const QString kAddendum = QStringLiteral("addendumimages");

QString picture(const testsupport::ScratchHome &home, const QString &name, const char *format = "PNG")
{
    QImage image(30, 10, QImage::Format_RGB32);
    image.fill(Qt::darkRed);
    const QString path = home.path(name);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(image.save(path, format));
    return path;
}

QStringList storedPaths(wstest::WorkspaceHome &home, const QString &alias)
{
    platform::dbf::Table &t = home.session.area(alias).table();
    QStringList out;
    for (uint32_t r : objtools::liveRows(t))
        out << t.value(r, "image_loc").toString().trimmed();
    return out;
}

// The window the page opened, answered by `act`.
void answer(const char *name, std::function<void(QWidget *)> act)
{
    objtest::whenShown(QString::fromLatin1(name), std::move(act));
}

TEST(BulkLoad, LoadsTheJpegsAsNamedOnDiskAndNotTwice)
{
    wstest::WorkspaceHome home;
    const QString folder = home.path("shoot");
    for (const char *name : {"a.jpg", "B.JPG", "c.jpeg"})
        picture(home, QStringLiteral("shoot/%1").arg(name), "JPEG");
    home.file("shoot/notes.txt", 10);
    picture(home, "shoot/inner/d.jpg", "JPEG");
    const QStringList files = images::loadablePictures(folder);
    EXPECT_EQ(files, QStringList({folder + "/a.jpg", folder + "/B.JPG", folder + "/c.jpeg"}));
    home.add(kMore, {{"image_loc", "/elsewhere/old.jpg"}, {"app_id", "other"}});

    const images::BulkLoad first = images::loadPictures(home.session, kMore, files);
    EXPECT_EQ(first.added, 3);
    EXPECT_EQ(storedPaths(home, kMore), QStringList({"/elsewhere/old.jpg", folder + "/a.jpg", folder + "/B.JPG",
                                                     folder + "/c.jpeg"}));
    EXPECT_EQ(home.stored(kMore, "app_id", 1).toString().trimmed(), "sample") << "every row names the appraisal";
    EXPECT_TRUE(home.stored(kMore, "obj_link", 2).isNull()) << "new rows are not linked";

    const images::BulkLoad again = images::loadPictures(home.session, kMore, files);
    EXPECT_EQ(again.added, 0);
    EXPECT_EQ(again.skipped, 3);
    EXPECT_EQ(storedPaths(home, kMore).size(), 4);
}

TEST(BulkLoad, TheWindowLoadsOnlyOnceAFolderWithPicturesIsChosen)
{
    ReportFixture f;
    const QString empty = f.home.path("empty");
    QDir().mkpath(empty);
    const QString full = f.home.path("full");
    picture(f.home, "full/one.jpg", "JPEG");
    QStringList folders = {full, QString(), empty};
    auto previous = workspace::binding::setFolderPicker([&](QWidget *, const QString &, const QString &) {
        return folders.takeFirst();
    });
    f.openTab("pgImages");
    answer("loadimages", [](QWidget *w) {
        auto *load = w->findChild<QPushButton *>("cmdLoad");
        EXPECT_FALSE(load->isEnabled()) << "no folder yet";
        QTest::mouseClick(w->findChild<QWidget *>("cmdSetFolder"), Qt::LeftButton);
        EXPECT_TRUE(load->isEnabled());
        QTest::mouseClick(w->findChild<QWidget *>("cmdSetFolder"), Qt::LeftButton);
        EXPECT_FALSE(load->isEnabled()) << "a cancelled choice leaves no folder";
        QTest::mouseClick(w->findChild<QWidget *>("cmdSetFolder"), Qt::LeftButton);
        QTest::mouseClick(load, Qt::LeftButton);
        EXPECT_FALSE(load->isEnabled()) << "nothing to load: the folder is cleared";
        EXPECT_TRUE(w->findChild<QLineEdit *>("txtFolder")->text().isEmpty());
        QTest::keyClick(w, Qt::Key_Escape);
    });
    f.click("cmdBulkLoad");
    workspace::binding::setFolderPicker(previous);
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"No JPEG images found in this folder...Try another...."});
    EXPECT_TRUE(storedPaths(f.home, kMore).isEmpty());
    EXPECT_EQ(f.home.session.area(kMore).order(), "obj_link") << "closed without loading, still in link order";
    EXPECT_FALSE(f.home.session.hasVar("_imagesfolder"));
}

TEST(LinkRules, WriteTheNumbersTheNumberingUses)
{
    struct Case {
        bool own;
        bool keepsOwnLink; // `obj_link_o` as it was
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.own ? "own numbering" : "automatic numbers");
        wstest::WorkspaceHome home;
        home.session.area("preferences").replace("use_number", c.own);
        home.addObject(7, {{"serialno", 70}, {"id_own", "R-7"}});
        home.add(kMore, {{"obj_link_o", "OLD"}});
        EXPECT_EQ(images::linkText(home.session, kMore, 1), c.own ? "OLD" : "Not Linked");
        ASSERT_TRUE(images::linkPicture(home.session, kMore));
        EXPECT_EQ(home.stored(kMore, "obj_link").toInt(), 7);
        EXPECT_EQ(home.stored(kMore, "obj_linksn").toInt(), 70);
        EXPECT_EQ(home.stored(kMore, "obj_link_o").toString().trimmed(), c.keepsOwnLink ? "OLD" : "R-7");
        EXPECT_EQ(images::linkText(home.session, kMore, 1), c.own ? "R-7" : "7");
        ASSERT_TRUE(images::clearPictureLink(home.session, kMore));
        EXPECT_TRUE(home.stored(kMore, "obj_link").isNull());
        EXPECT_TRUE(home.stored(kMore, "obj_linksn").isNull());
        EXPECT_EQ(home.stored(kMore, "obj_link_o").toString().trimmed(), "");
        EXPECT_EQ(images::linkText(home.session, kMore, 1), "Not Linked");
    }
}

TEST(DeleteAll, DeletesEveryRowOrNone)
{
    {
        wstest::WorkspaceHome home(false);
        for (int i = 0; i < 3; ++i)
            home.add(kMore, {{"image_loc", QStringLiteral("/p/%1.jpg").arg(i)}});
        ASSERT_TRUE(images::deleteAllPictures(home.session, kMore));
        workspace::reportpages::packAfterDeleteAll(home.session, workspace::reportpages::moreImagesPage());
        EXPECT_EQ(home.session.area(kMore).table().recordCount(), 0u) << "single-user: packed for good";
    }
    // In shared use a row another workstation holds keeps every row.
    wstest::WorkspaceHome home;
    for (int i = 0; i < 3; ++i)
        home.add(kMore, {{"image_loc", QStringLiteral("/p/%1.jpg").arg(i)}});
    auto other = platform::dbf::Table::open(home.data("sample/appraisalimages.dbf"), platform::dbf::OpenMode::Shared);
    ASSERT_TRUE(other->lockRecord(2));
    EXPECT_FALSE(images::deleteAllPictures(home.session, kMore));
    EXPECT_EQ(storedPaths(home, kMore).size(), 3);
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"The images are being edited by another user try later...."});
    other->unlockRecord(2);
    EXPECT_TRUE(images::deleteAllPictures(home.session, kMore));
    EXPECT_TRUE(storedPaths(home, kMore).isEmpty());
    EXPECT_EQ(home.session.area(kMore).table().recordCount(), 3u) << "shared: marked, not packed";
}

struct MoreImagesFixture : ReportFixture {
    images::forms::PictureBox *box() const { return control<images::forms::PictureBox>("imgPicture"); }
    QString shownFile() const { return QFileInfo(box()->file()).fileName(); }
    bool warning() const { return control<QLabel>("lblMissing")->isVisibleTo(tab); }
};

TEST(MoreImages, ShowsTheCurrentPictureOrSaysWhy)
{
    struct Case {
        const char *what;
        QStringList rows; // the file name of each row's picture; "here.png" is there, "gone.png" is not
        QStringList clicks;
        QString shown;    // the file the box shows (its name)
        bool boxShown, warning;
        QStringList messages;
        QString variable; // the file name `_ap` holds
    };
    const Case cases[] = {
        {"no rows: the placeholder, and a notice at each end", {}, {"cmdPrevious", "cmdNext"}, "dropimagehere.jpg", true,
         false, {"You are on the first image", "You are on the last image..."}, "dropimagehere.jpg"},
        {"a row without a path shows the placeholder", {""}, {}, "dropimagehere.jpg", true, false, {}, "dropimagehere.jpg"},
        {"a moved file shows the warning and no picture", {"here.png", "gone.png"}, {"cmdNext"}, "", false, true, {},
         "gone.png"},
        {"back to a file that is there: the picture again", {"here.png", "gone.png"}, {"cmdNext", "cmdFirst"},
         "here.png", true, false, {}, "here.png"},
        {"Next on the last row stays there", {"here.png"}, {"cmdNext"}, "here.png", true, false,
         {"You are on the last image..."}, "here.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        MoreImagesFixture f;
        picture(f.home, "here.png");
        for (const QString &name : c.rows)
            f.home.add(kMore, {{"image_loc", name.isEmpty() ? QString() : f.home.path(name)}});
        f.home.session.area(kMore).goTop();
        f.openTab("pgImages");
        for (const QString &name : c.clicks)
            f.click(name);
        EXPECT_EQ(f.shownFile(), c.shown);
        EXPECT_EQ(f.box()->isVisibleTo(f.tab), c.boxShown);
        EXPECT_EQ(f.warning(), c.warning);
        EXPECT_EQ(testsupport::texts(f.home.messages), c.messages);
        EXPECT_EQ(QFileInfo(f.home.session.var("_ap").toString()).fileName(), c.variable);
    }
}

TEST(MoreImages, ARowWithoutAPictureSaysSoToEveryTool)
{
    MoreImagesFixture f;
    f.openTab("pgImages");
    f.click("cmdPreview");
    f.home.add(kMore, {{"image_loc", ""}});
    f.click("cmdFirst");
    QTest::mouseClick(f.box(), Qt::LeftButton);
    f.click("cmdEditPicture");
    f.click("cmdRotate");
    EXPECT_EQ(testsupport::texts(f.home.messages),
              QStringList({"No Images to Print", "Sorry Pat Quill, There is no image to preview.  Add an image first.",
                           "No image to edit.....", "No image file attached to rotate"}));
}

TEST(MoreImages, AddNewEditSaveAndLeavingTheTab)
{
    MoreImagesFixture f;
    const QString one = picture(f.home, "one.png");
    f.openTab("pgImages");
    // Cancelled: the row it appended goes again.
    images::forms::setPictureChooser([](QWidget *, const QString &, const QString &label) {
        EXPECT_EQ(label, "Select Picture");
        return QString();
    });
    f.click("cmdAdd");
    EXPECT_TRUE(storedPaths(f.home, kMore).isEmpty());
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"Image Add Cancelled...."});
    EXPECT_TRUE(f.control<QWidget>("cmdAdd")->isEnabled()) << "back to browsing";
    // Chosen: the path is stored and the page edits until Save.
    images::forms::setPictureChooser([&](QWidget *, const QString &, const QString &) { return one; });
    f.click("cmdAdd");
    images::forms::setPictureChooser({});
    EXPECT_EQ(storedPaths(f.home, kMore), QStringList{one});
    EXPECT_EQ(f.home.stored(kMore, "app_id", 2).toString().trimmed(), "sample");
    EXPECT_FALSE(f.control<QWidget>("cmdAdd")->isEnabled());
    EXPECT_FALSE(f.control<QWidget>("cmdDeleteAll")->isEnabled());
    EXPECT_TRUE(f.control<QWidget>("cmdSave")->isEnabled());
    EXPECT_EQ(f.shownFile(), "one.png");
    // Typed into the caption, then the tab left: saved, browsing again.
    ASSERT_EQ(QApplication::focusWidget(), f.control<QWidget>("edtCaption"));
    QTest::keyClicks(QApplication::focusWidget(), "Dining room, north wall");
    f.showPage("pgQuality");
    EXPECT_EQ(f.home.stored(kMore, "caption", 2).toString(), "Dining room, north wall");
    f.showPage("pgImages");
    EXPECT_TRUE(f.control<QWidget>("cmdAdd")->isEnabled());
    EXPECT_FALSE(f.control<QWidget>("cmdSave")->isEnabled());
}

TEST(MoreImages, DeleteAllAnsweredNoKeepsEveryRow)
{
    MoreImagesFixture f;
    const QString first = picture(f.home, "first.png");
    f.home.add(kMore, {{"image_loc", first}});
    f.home.add(kMore, {{"image_loc", picture(f.home, "second.png")}});
    f.openTab("pgImages");
    QString explained;
    answer("delconfirm9", [&explained](QWidget *d) {
        explained = d->findChild<QLabel *>("lblExplanation")->text();
        EXPECT_EQ(d->findChild<QPushButton *>("cmdYes")->text(), "Yes-Delete Them");
        QTest::mouseClick(d->findChild<QWidget *>("cmdNo"), Qt::LeftButton);
    });
    f.click("cmdDeleteAll");
    EXPECT_TRUE(explained.startsWith("This program will delete ALL Appraisal level images."));
    EXPECT_EQ(storedPaths(f.home, kMore).size(), 2);
    EXPECT_EQ(f.shownFile(), "first.png");

    answer("delconfirm9", [](QWidget *d) { QTest::mouseClick(d->findChild<QWidget *>("cmdYes"), Qt::LeftButton); });
    f.click("cmdDeleteAll");
    EXPECT_TRUE(storedPaths(f.home, kMore).isEmpty());
    EXPECT_EQ(f.shownFile(), "dropimagehere.jpg");
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"All More images deleted......."});
}

TEST(MoreImages, LinksThroughTheObjectListAndUnlinksWhenTheObjectGoes)
{
    MoreImagesFixture f;
    f.home.session.area("preferences").replace("use_number", false);
    f.home.addObject(4, {{"type", "Chair"}});
    f.home.addObject(5, {{"type", "Table"}});
    f.home.add(kAddendum, {{"image_loc", "/p/receipt.jpg"}});
    f.home.add(kMore, {{"image_loc", "/p/room.jpg"}});
    f.openTab("pgImages");
    EXPECT_EQ(f.control<QLineEdit>("txtLinked")->text(), "Not Linked");
    answer("objectlist1", [](QWidget *d) {
        auto *list = d->findChild<QTableView *>("lstObjects");
        list->selectRow(1);
        QTest::mouseClick(d->findChild<QWidget *>("cmdLink"), Qt::LeftButton);
    });
    f.click("cmdLink");
    EXPECT_EQ(f.home.stored(kMore, "obj_link").toInt(), 5);
    EXPECT_EQ(f.control<QLineEdit>("txtLinked")->text(), "5");
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList({"Linking to this image.....", "Link complete....."}));
    EXPECT_EQ(f.currentId(), 5) << "the highlighted object is the workspace's";

    // The addendum picture linked by a double click, which says what Link says.
    f.showPage("pgAddendum");
    f.home.messages.clear();
    answer("objectlist9", [](QWidget *d) {
        auto *list = d->findChild<QTableView *>("lstObjects");
        list->selectRow(1);
        const QRect cell = list->visualRect(list->model()->index(1, 0));
        // A double click as the desktop delivers it: a click, then the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    });
    f.click("cmdLink");
    EXPECT_EQ(f.home.stored(kAddendum, "obj_link").toInt(), 5);
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList({"Linking to this image.....", "Link complete....."}));

    // Object 5 deleted on the objects page: both pictures show "Not Linked".
    f.showPage("Object");
    answer("delconfirm", [](QWidget *d) { QTest::mouseClick(d->findChild<QWidget *>("cmdYes"), Qt::LeftButton); });
    f.press("cmdDelete");
    EXPECT_TRUE(f.home.stored(kMore, "obj_linksn").isNull());
    EXPECT_TRUE(f.home.stored(kAddendum, "obj_linksn").isNull());
    f.showPage("pgImages");
    EXPECT_EQ(f.control<QLineEdit>("txtLinked")->text(), "Not Linked");
    EXPECT_EQ(f.control<QTableView>("grdImages")->model()->index(0, 2).data().toString(), "Not Linked");
    f.showPage("pgAddendum");
    EXPECT_EQ(f.control<QLineEdit>("txtLinked")->text(), "Not Linked");
}

TEST(MoreImages, RotatingKeepsTheFilesKindAndOrderFollowsTheLinksAfterTheReport)
{
    MoreImagesFixture f;
    const QString photo = picture(f.home, "photo.jpg", "JPEG");
    f.home.add(kMore, {{"image_loc", photo}, {"obj_link", 9}});
    f.home.add(kMore, {{"image_loc", photo}, {"obj_link", 2}});
    f.home.session.area(kMore).goTop();
    f.openTab("pgImages");
    f.click("cmdRotate");
    QFile file(photo);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(2) == QByteArray("\xff\xd8", 2)) << "still JPEG data under its own name";
    EXPECT_EQ(QImage(photo).size(), QSize(10, 30));

    answer("appimagesdate", [](QWidget *d) {
        QTest::mouseClick(d->findChild<QWidget *>("cmdClose"), Qt::LeftButton);
    });
    f.click("cmdPreview");
    EXPECT_FALSE(f.home.session.hasVar("_alt_date"));
    // The report orders by link: after it, Next goes from link 2 to link 9.
    images::orderByLink(f.home.session, kMore);
    f.click("cmdFirst");
    EXPECT_EQ(f.home.session.area(kMore).value("obj_link").toInt(), 2);
    f.click("cmdNext");
    EXPECT_EQ(f.home.session.area(kMore).value("obj_link").toInt(), 9);
}

TEST(MoreImages, TheBrowseGridGoesRoundAndHandsBackItsPicture)
{
    MoreImagesFixture f;
    for (const char *name : {"a.png", "b.png", "c.png"})
        f.home.add(kMore, {{"image_loc", picture(f.home, name)}});
    f.home.session.area(kMore).goTop();
    f.openTab("pgImages");
    QStringList seen;
    answer("gridform-images", [&seen](QWidget *d) {
        auto name = [d] { return QFileInfo(d->findChild<images::forms::PictureBox *>("imgPreview")->file()).fileName(); };
        seen << name();
        QTest::mouseClick(d->findChild<QWidget *>("cmdPrevious"), Qt::LeftButton);
        seen << name();
        QTest::mouseClick(d->findChild<QWidget *>("cmdNext"), Qt::LeftButton);
        seen << name();
        QTest::mouseClick(d->findChild<QWidget *>("cmdBottom"), Qt::LeftButton);
        seen << d->findChild<QTableView *>("grdImages")->model()->index(2, 2).data().toString();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    f.click("cmdBrowse");
    EXPECT_EQ(seen, QStringList({"a.png", "c.png", "a.png", "c.png"}));
    EXPECT_EQ(f.shownFile(), "c.png") << "the tab shows the picture last highlighted";
    EXPECT_EQ(QFileInfo(f.home.session.var("_ap").toString()).fileName(), "c.png");
}

TEST(AddendumImages, TheSubPageSaysWhatDiffersFromMoreImages)
{
    MoreImagesFixture f;
    f.home.session.area("preferences").replace("use_number", true);
    f.home.add(kAddendum, {{"image_loc", ""}, {"obj_link_o", "R-3"}, {"obj_link", 3}});
    f.home.add(kAddendum, {{"image_loc", f.home.path("gone.png")}});
    f.home.session.area(kAddendum).goTop();
    f.openTab("pgAddendum");
    auto *frame = f.control<QTabWidget>("pgfAddendum");
    EXPECT_EQ(frame->count(), 11);
    EXPECT_EQ(frame->tabText(0), "Addendum Images");
    EXPECT_FALSE(frame->isTabEnabled(1)) << "\"Glossary\" waits for its part";
    f.tab = f.window->findChild<QWidget *>("pgAddendumImages");
    EXPECT_EQ(f.control<QLineEdit>("txtLinkedOwn")->text(), "R-3");
    EXPECT_FALSE(f.control<QLineEdit>("txtLinked")->isVisibleTo(f.tab));
    EXPECT_EQ(f.home.session.var("_adp").toString(), "") << "a row without a path shows nothing";
    EXPECT_EQ(f.box()->file(), "");
    EXPECT_EQ(f.tab->findChild<QPushButton *>("cmdBulkLoad"), nullptr);
    f.click("cmdNext");
    EXPECT_TRUE(f.warning());
    EXPECT_TRUE(f.box()->isVisibleTo(f.tab)) << "the box stays where the warning shows";
    EXPECT_EQ(f.control<QLabel>("lblMissing")->text(),
              "Warning the image shown in location field below cannot be found.  Delete the image and re-add it.");
    f.click("cmdNext");
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"You are on the last image..."});
    EXPECT_EQ(f.home.messages.shown().back().timeoutMs, 2000);
    f.home.messages.clear();
    answer("delconfirm11", [](QWidget *d) { QTest::mouseClick(d->findChild<QWidget *>("cmdYes"), Qt::LeftButton); });
    f.click("cmdDelete");
    EXPECT_EQ(storedPaths(f.home, kAddendum), QStringList{""});
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"Picture Deleted......."});
}

TEST(ImagesReport, BothLayoutsPrintThePictures)
{
    wstest::WorkspaceHome home;
    for (int i = 0; i < 4; ++i)
        home.add(kMore, {{"image_loc", picture(home, QStringLiteral("p%1.png").arg(i))}, {"caption", "A view"}});
    home.session.setVar("_alt_date", QVariant::fromValue(platform::dbf::Date::fromQDate(QDate(2024, 5, 1))));
    for (const auto &[nine, pages] : {std::pair{false, 2}, std::pair{true, 1}}) {
        platform::report::Listener listener(platform::report::Listener::Mode::Counting, home.session,
                                            platform::report::callbacks());
        listener.queue(images::forms::imagesReportLayout(nine));
        listener.run();
        EXPECT_EQ(listener.pageTotal(), pages) << (nine ? "nine" : "three") << " to a page";
    }
}

TEST(PicturePages, EveryControlHasAName)
{
    ReportFixture f;
    f.openTab("pgImages");
    EXPECT_EQ(reporttest::unnamedControls(f.tab), QStringList());
    f.showPage("pgAddendum");
    EXPECT_EQ(reporttest::unnamedControls(f.window->findChild<QWidget *>("pgAddendumImages")), QStringList());
}

} // namespace
