// The picture tools without widgets: picks, rotation, the outside editor,
// copying and relinking, and the lock a picture write takes in multi-user use.

#include "workspacehome.h"

#include "images/outside.h"
#include "images/picking.h"
#include "images/pictures.h"
#include "images/relinking.h"
#include "platform/dbf/table.h"
#include "platform/os/openfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace images;
using common::Answer;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using wstest::WorkspaceHome;

namespace {

// A picture of `width` by `height` pixels; returns its path.
QString picture(const WorkspaceHome &home, const QString &name, int width, int height, const char *format = nullptr)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString path = home.path(name);
    QDir().mkpath(QFileInfo(path).path());
    EXPECT_TRUE(image.save(path, format));
    return path;
}

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(Pick, WritesThePathOnlyWhenTheSizeRuleLetsIt)
{
    struct Case {
        const char *what;
        PickTarget target;
        bool companyAsks;
        int width;
        std::vector<Answer> answers;
        bool cancelled; // the dialog returned nothing
        bool written;
        QStringList shown;
    };
    const QString wide = QStringLiteral("This picture is 1025 by 10 which is larger than the recommended \nsize of 1024 "
                                        "by 768. Click OK to continue to add this picture or Cancel to not add this "
                                        "picture.");
    const Case cases[] = {
        {"cancelled dialog", objectSlot(2), true, 800, {}, true, false, {"Image Add Cancelled...."}},
        {"exactly 1024 wide", objectSlot(1), true, 1024, {}, false, true, {}},
        {"1025 wide, OK", objectSlot(3), true, 1025, {Answer::Ok}, false, true, {wide}},
        {"1025 wide, Cancel", objectSlot(3), true, 1025, {Answer::Cancel}, false, false, {wide}},
        {"prompt off", objectSlot(6), false, 1025, {}, false, true, {}},
        {"comparable, prompt off", comparablePicture(), false, 1025, {}, false, true, {}},
        {"appraiser photo always asks", appraiserPhoto(), false, 1025, {Answer::Cancel}, false, false, {wide}},
    };
    for (const Case &c : cases) {
        WorkspaceHome home;
        home.addObject(1, {{"image1", "/old/1.jpg"}, {"image2", "/old/2.jpg"}, {"image3", "/old/3.jpg"},
                           {"image6", "/old/6.jpg"}});
        home.add("comparable", {{"id", 1}, {"image", "/old/c.jpg"}});
        home.session.area("object").goTop();
        home.session.area("comparable").goTop();
        home.session.area("company").replace("img_prmpt", c.companyAsks);
        platform::dbf::Cursor &people = home.session.area("appraiserinfo");
        if (!people.atRow())
            people.goTop();
        const QString before = people.atRow() || c.target.alias != "appraiserinfo"
                                   ? home.session.area(c.target.alias).text(c.target.field).trimmed()
                                   : QString();
        const QString file = picture(home, "chosen.png", c.width, 10);
        for (Answer a : c.answers)
            home.messages.answer(a);
        EXPECT_EQ(storePick(home.session, c.target, c.cancelled ? QString() : file), c.written) << c.what;
        EXPECT_EQ(home.session.area(c.target.alias).text(c.target.field).trimmed(), c.written ? file : before)
            << c.what << ": a refused pick keeps the old path";
        EXPECT_EQ(testsupport::texts(home.messages), c.shown) << c.what;
        if (c.target.alias == "object") {
            EXPECT_EQ(home.session.var(QStringLiteral("_p%1").arg(QString::fromStdString(c.target.field).back()))
                          .toString(),
                      c.written ? file : before)
                << c.what << ": the store companion runs after every pick";
        }
    }
}

TEST(Pick, OpensInThePictureFolderOrTheRoot)
{
    WorkspaceHome home;
    auto &prefs = home.session.area("preferences");
    for (const auto &[folder, expected] : {std::pair{QString(), QDir::rootPath()},
                                           std::pair{home.path("gone"), QDir::rootPath()},
                                           std::pair{home.path(), home.path()}}) {
        prefs.replace("img_loc", folder);
        EXPECT_EQ(openingFolder(home.session), expected) << folder.toStdString();
    }
    const QString current = QDir::currentPath();
    storePick(home.session, objectSlot(1), QString());
    EXPECT_EQ(QDir::currentPath(), current) << "a pick never moves the program's folder";
}

TEST(Rotate, FourTurnsGiveTheJpegBackStillAJpeg)
{
    WorkspaceHome home;
    QImage wide(60, 20, QImage::Format_RGB32);
    wide.fill(Qt::white);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            wide.setPixel(x, y, qRgb(255, 0, 0)); // a red corner, top left
    const QString path = home.path("chest.jpg");
    ASSERT_TRUE(wide.save(path, "JPEG", 95));
    home.addObject(1, {{"image2", path}});
    home.session.area("object").goTop();
    QImageReader once(path);
    for (int turn = 1; turn <= 4; ++turn) {
        ASSERT_TRUE(workspace::objects::rotatePicture(home.session, 2)) << "turn " << turn;
        QImageReader reader(path);
        EXPECT_EQ(reader.format(), "jpeg") << "the file keeps the kind its name says";
        EXPECT_EQ(reader.size(), turn % 2 ? QSize(20, 60) : QSize(60, 20));
        if (turn == 1) {
            EXPECT_GT(qRed(QImage(path).pixel(17, 2)), 200) << "the top left corner turns to the top right";
        }
    }
    const QImage back(path);
    EXPECT_GT(qRed(back.pixel(2, 2)), 200);
    EXPECT_LT(qRed(back.pixel(2, 2)) - qGreen(back.pixel(2, 2)), 256);
    EXPECT_GT(qGreen(back.pixel(50, 15)), 200) << "the rest is white again";
    EXPECT_TRUE(home.messages.shown().empty());
}

// A photograph-like picture: noise, so a lower quality shows in the file's size.
QImage photograph(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    quint32 seed = 7;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            seed = seed * 1664525u + 1013904223u;
            image.setPixel(x, y, qRgb((x * 3 + (seed >> 24)) & 0xFF, (y * 2 + (seed >> 16)) & 0xFF, (seed >> 8) & 0xFF));
        }
    return image;
}

TEST(Rotate, AJpegKeepsTheQualityItWasPhotographedWith)
{
    for (int quality : {50, 75, 90, 95, 98}) {
        WorkspaceHome home;
        const QString path = home.path("photo.jpg");
        ASSERT_TRUE(photograph(320, 240).save(path, "JPEG", quality));
        EXPECT_EQ(workspace::objects::jpegQuality(path), quality) << "as saved";
        const qint64 before = QFileInfo(path).size();
        home.addObject(1, {{"image1", path}});
        home.session.area("object").goTop();
        ASSERT_TRUE(workspace::objects::rotatePicture(home.session, 1));
        EXPECT_EQ(workspace::objects::jpegQuality(path), quality) << "after the turn";
        EXPECT_EQ(QImageReader(path).size(), QSize(240, 320));
        EXPECT_GT(QFileInfo(path).size(), before * 8 / 10) << quality << ": the turn kept the picture's detail";
    }
}

TEST(Rotate, TheQualityOfAFileThatIsNoJpegIsUnknown)
{
    WorkspaceHome home;
    const QString jpeg = home.path("whole.jpg");
    ASSERT_TRUE(photograph(64, 64).save(jpeg, "JPEG", 90));
    const QByteArray whole = bytes(jpeg);
    struct Case {
        const char *what;
        QByteArray content;
    } cases[] = {
        {"empty", {}},
        {"a PNG", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452")},
        {"cut inside its first segment", whole.left(12)},
        {"a segment claiming more than the file holds", QByteArray::fromHex("ffd8ffdb7fff00")},
        {"a table segment too short for its table", QByteArray::fromHex("ffd8ffdb0005000102")},
    };
    for (const Case &c : cases) {
        const QString path = home.path("case.jpg");
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.content);
        f.close();
        EXPECT_EQ(workspace::objects::jpegQuality(path), 0) << c.what;
    }
    EXPECT_EQ(workspace::objects::jpegQuality(home.path("missing.jpg")), 0);
}

TEST(Rotate, APictureThatCannotBeRewrittenIsReportedAndLeftWhole)
{
    struct Case {
        const char *what;
        std::function<QString(WorkspaceHome &)> make;
        QString says;
    };
    const Case cases[] = {
        {"marked read-only",
         [](WorkspaceHome &home) {
             const QString p = picture(home, "locked.png", 30, 10);
             QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
             return p;
         },
         "This picture file is read-only, so it was not rotated:"},
        {"damaged",
         [](WorkspaceHome &home) {
             const QString p = picture(home, "cut.jpg", 300, 200, "JPEG");
             QFile::resize(p, 40);
             return p;
         },
         "This file cannot be read as a picture, so it was not rotated:"},
        {"huge dimensions",
         [](WorkspaceHome &home) {
             // A PNG header claiming 100000 by 100000 pixels, and nothing after it.
             QByteArray png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000186a0000186a00806000000");
             const QString p = home.path("huge.png");
             QFile f(p);
             f.open(QIODevice::WriteOnly);
             f.write(png + QByteArray(4, '\0'));
             return p;
         },
         "This file cannot be read as a picture, so it was not rotated:"},
    };
    for (const Case &c : cases) {
        WorkspaceHome home;
        const QString path = c.make(home);
        const QByteArray before = bytes(path);
        home.addObject(1, {{"image1", path}});
        home.session.area("object").goTop();
        EXPECT_FALSE(workspace::objects::rotatePicture(home.session, 1)) << c.what;
        EXPECT_EQ(bytes(path), before) << c.what << ": the file is left whole";
        ASSERT_EQ(home.messages.shown().size(), 1u) << c.what;
        EXPECT_TRUE(home.messages.shown().front().text.startsWith(c.says)) << c.what;
        EXPECT_EQ(home.messages.shown().front().kind, common::Kind::Stop);
    }
}

TEST(OutsideEditor, HandsOnlyPictureFilesToTheDesktopAsFileUrls)
{
    WorkspaceHome home;
    QList<QUrl> opened;
    const auto previous = platform::os::setDesktopOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    const QString photo = picture(home, "a b;$(rm).JPG", 10, 10, "JPEG");
    const QString script = home.file("run.sh", 10);
    home.addObject(1, {{"image1", photo}, {"image2", script}, {"image3", home.path("gone.jpg")}});
    home.session.area("object").goTop();
    EXPECT_TRUE(imageeditSlot(home.session, 1));
    EXPECT_FALSE(imageeditSlot(home.session, 2)) << "a linked file of another kind is not run";
    EXPECT_FALSE(imageeditSlot(home.session, 3));
    EXPECT_FALSE(imageeditSlot(home.session, 4)) << "an empty slot";
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.front().isLocalFile());
    EXPECT_EQ(opened.front().toLocalFile(), photo) << "the name travels whole, never as command text";
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList({"This file is not of a kind this button opens, so it was not opened:\n" +
                               QDir::toNativeSeparators(script),
                           "Cannot find this image file on your computer, re-add the image...",
                           "Cannot find this image file on your computer, re-add the image..."}));
    platform::os::setDesktopOpener(previous);
}

TEST(Relink, PointsTheLinksIntoTheMovedFolderAndListsTheRest)
{
    WorkspaceHome home;
    const QString moved = home.path("new pictures");
    // The pictures were moved from "C:\Old\" (another machine) to `moved`; one keeps its case on disk.
    picture(home, "new pictures/chest.jpg", 10, 10, "JPEG");
    picture(home, "new pictures/Brass.JPG", 10, 10, "JPEG");
    picture(home, "new pictures/comp.png", 10, 10);
    picture(home, "new pictures/more.png", 10, 10);
    const QString elsewhere = picture(home, "elsewhere/vase.png", 10, 10);
    home.addObject(1, {{"image1", "C:\\Old\\chest.jpg"}, {"image2", "C:\\Old\\brass.jpg"}, {"image4", elsewhere}});
    home.addObject(2, {{"image5", "C:\\Old\\lost.jpg"}, {"image3", "/old/also lost.jpg"}});
    home.add("comparable", {{"id", 1}, {"image", "C:\\Old\\comp.png"}});
    home.add("comparable", {{"id", 2}, {"image", "C:\\Old\\gone.png"}});
    home.add("appraisalimages", {{"image_loc", "/x/more.png"}});
    const uint32_t addendum = home.add("addendumimages", {{"image_loc", "/x/missing.png"}});
    const QString addendumId = QString::number(home.stored("addendumimages", "id", addendum).toInt());
    home.session.area("object").goTop();

    const std::vector<Unmended> unmended = relinkImages(home.session, moved);
    const QString folder = QDir::toNativeSeparators(moved) + QDir::separator();
    EXPECT_EQ(home.stored("object", "image1", 1).toString(), folder + "chest.jpg");
    EXPECT_EQ(home.stored("object", "image2", 1).toString(), folder + "Brass.JPG") << "the name as the folder has it";
    EXPECT_EQ(home.stored("object", "image4", 1).toString(), elsewhere) << "a name the folder lacks keeps its path";
    EXPECT_EQ(home.stored("object", "image5", 2).toString(), "C:\\Old\\lost.jpg");
    EXPECT_EQ(home.stored("comparable", "image", 1).toString(), folder + "comp.png");
    EXPECT_EQ(home.stored("appraisalimages", "image_loc", 1).toString(), folder + "more.png");
    EXPECT_EQ(home.stored("addendumimages", "image_loc", 1).toString(), "/x/missing.png");

    QStringList rows;
    for (const Unmended &u : unmended)
        rows << u.id + '|' + u.loc + '|' + u.filename + '|' + u.message;
    EXPECT_EQ(rows.join('\n').toStdString(), QStringList({"1|4|vase.png| Object image file not found in new folder",
                                                          "2|3|also lost.jpg|Object image file not found in new folder",
                                                          "2|5|lost.jpg| Object image file not found in new folder",
                                                          "2|NA|gone.png|Comparable image file not found in new folder",
                                                          addendumId + "|NA|missing.png|Addendum image file not found in new folder"})
                                                  .join('\n')
                                                  .toStdString());
    buildFolderchange(home.session, unmended);
    EXPECT_EQ(home.session.area("folderchange").count(), 5);
    EXPECT_EQ(testsupport::texts(home.messages).first(), "Starting object images.....");
}

TEST(CopyImages, CopiesEachPictureOnceAndNeverOverAnother)
{
    WorkspaceHome home;
    const QString a = picture(home, "a/photo.png", 10, 10);
    const QString b = picture(home, "b/photo.png", 12, 12);
    const QString target = home.path("target");
    QDir().mkpath(target);
    home.addObject(1, {{"image1", a}, {"image3", home.path("gone.png")}});
    home.addObject(2, {{"image2", b}});
    home.session.area("object").goTop();

    const CopyOutcome first = copyImages(home.session, target);
    const QString copy = QDir::toNativeSeparators(target) + QDir::separator() + "photo.png";
    EXPECT_EQ(first.copied, 1);
    EXPECT_EQ(home.stored("object", "image1", 1).toString(), copy);
    EXPECT_EQ(home.stored("object", "image2", 2).toString(), b) << "the second of the same name keeps its path";
    EXPECT_EQ(bytes(copy), bytes(a)) << "and the first copy is not overwritten";
    EXPECT_TRUE(QFile::exists(a)) << "the source stays";
    EXPECT_EQ(first.notCopied, QStringList({"gone.png: the file is missing",
                                            "photo.png: a file of that name is in the folder already"}));
    const QStringList said = testsupport::texts(home.messages);
    EXPECT_FALSE(said.contains("Copying completed.....")) << "no success after a failure";
    EXPECT_TRUE(said.contains("Image file missing from object"));
    EXPECT_TRUE(said.contains("The file already exists in the target folder...."));

    home.session.area("object").replace("image3", QString());
    home.messages.clear();
    const CopyOutcome again = copyImages(home.session, target);
    EXPECT_EQ(again.copied, 0);
    EXPECT_EQ(home.stored("object", "image1", 1).toString(), copy) << "a second run changes no link";
}

TEST(CopyFolder, CopiesTheTreeAndRefusesATargetInsideTheSource)
{
    WorkspaceHome home;
    const QString source = home.path("source");
    picture(home, "source/one.png", 5, 5);
    picture(home, "source/sub/two.png", 5, 5);
    const QString target = home.path("target");
    picture(home, "target/one.png", 9, 9); // replaced by the source's
    const FolderCopy done = copyFolder(source, target);
    EXPECT_FALSE(done.refused);
    EXPECT_EQ(done.copied, 2);
    EXPECT_EQ(bytes(target + "/one.png"), bytes(source + "/one.png"));
    EXPECT_TRUE(QFile::exists(target + "/sub/two.png"));
    EXPECT_EQ(testsupport::texts(home.messages).last(), "Copying completed.....");

    for (const QString &inside : {source, source + "/sub/deeper"}) {
        home.messages.clear();
        const FolderCopy refused = copyFolder(source, inside);
        EXPECT_TRUE(refused.refused) << inside.toStdString();
        EXPECT_FALSE(QFile::exists(source + "/sub/deeper")) << "nothing was copied";
    }
}

TEST(PictureWrites, WaitForAnotherWorkstationsEditAndThenRefuse)
{
    WorkspaceHome home; // shared, as in multi-user mode
    workspace::objects::setLockRetryPause(0);
    home.addObject(1, {{"image1", "/p/one.jpg"}, {"image1c", "caption"}});
    home.session.area("object").goTop();
    auto other = Table::open(home.session.area("object").table().path(), OpenMode::Shared);
    ASSERT_TRUE(other->lockRecord(1));
    EXPECT_FALSE(workspace::objects::deletePicture(home.session, 1));
    EXPECT_FALSE(workspace::objects::swapPictures(home.session, 1, 2));
    EXPECT_EQ(home.stored("object", "image1").toString(), "/p/one.jpg");
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList(2, "Object is being edited by another user try later...."));
    other->unlockRecord(1);
    EXPECT_TRUE(workspace::objects::swapPictures(home.session, 1, 2));
    EXPECT_EQ(home.stored("object", "image2").toString(), "/p/one.jpg");
    EXPECT_EQ(home.stored("object", "image2c").toString(), "caption");
    EXPECT_FALSE(home.session.area("object").table().hasRecordLock(1)) << "the lock is let go after the write";
}

} // namespace
