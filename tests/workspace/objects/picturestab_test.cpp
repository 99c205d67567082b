// The "Object Images" tab of the objects page, offscreen: its controls found
// by name on their inner page and pressed, results read from the tables on disk.

#include "dialoghelpers.h"
#include "pagefixture.h"

#include "binding/forms/picturebox.h"
#include "images/forms/pickers.h"
#include "images/pictures.h"
#include "workspace/objects/forms/picturestab.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

using common::Answer;
using objtest::PageFixture;

namespace {

QString picture(const PageFixture &f, const QString &name, int width)
{
    QImage image(width, 10, QImage::Format_RGB32);
    image.fill(Qt::gray);
    const QString path = f.home.path(name);
    EXPECT_TRUE(image.save(path, QFileInfo(name).suffix().toLower() == "jpg" ? "JPEG" : "PNG"));
    return path;
}

// The tab's control for picture `slot`: both inner pages use the same names,
// counted from `base` for the page's first picture.
template <typename T> T *control(const PageFixture &f, int slot, const char *stem, int base)
{
    auto *page = f.page->findChild<QWidget *>(QStringLiteral("pgImagesPage%1").arg(slot <= 3 ? 1 : 2));
    T *w = page ? page->findChild<T *>(QString::fromLatin1(stem) + QString::number(base + (slot - 1) % 3)) : nullptr;
    EXPECT_NE(w, nullptr) << stem << " of picture " << slot;
    return w;
}

TEST(PicturesTab, EachSlotShowsAndChangesByTheRules)
{
    PageFixture f;
    workspace::objects::setLockRetryPause(0);
    f.home.addObject(1);
    f.open();
    f.showTab(3);
    auto &object = f.home.session.area("object");
    const QString narrow = picture(f, "narrow.png", 1024);
    const QString wide = picture(f, "wide.png", 1025);
    const QString upper = picture(f, "upper.JPG", 20);
    const QString lower = picture(f, "lower.jpeg", 20);
    const QString old = picture(f, "old.png", 20);
    const QString big = f.home.file("big.png", 500001);
    const QString limit = f.home.file("limit.png", 500000);
    const QString wantedWide = "This picture is 1025 by 10 which is larger than the recommended \nsize of 1024 by 768. "
                               "Click OK to continue to add this picture or Cancel to not add this picture.";

    struct Case {
        const char *what;
        std::vector<std::pair<std::string, QString>> before; // the object's fields first
        std::function<void()> act;
        int slot;                 // the slot looked at afterwards
        QString path, caption;    // its path and caption on disk
        bool box, note, warning;  // what it shows
        std::vector<Answer> answers;
        QStringList shown;
    };
    auto press = [&](int slot, const char *stem, int base) {
        return [&f, slot, stem, base] { QTest::mouseClick(control<QPushButton>(f, slot, stem, base), Qt::LeftButton); };
    };
    auto dropOn = [&](int slot, QStringList files) {
        return [&f, slot, files] { objtest::dropFiles(control<QWidget>(f, slot, "Image", 1), files); };
    };
    const Case cases[] = {
        {"an empty slot shows the placeholder", {}, [] {}, 2, "", "", true, false, false, {}, {}},
        {"clicking it says there is nothing to view", {}, [&] {
             QTest::mouseClick(control<QWidget>(f, 2, "Image", 1), Qt::LeftButton);
         }, 2, "", "", true, false, false, {}, {"Sorry Pat Quill, There is no image to preview.  Add an image first."}},
        {"a missing file shows the note, and no size warning", {{"image3", f.home.path("gone.png")}}, [] {}, 3,
         f.home.path("gone.png"), "", false, true, false, {}, {}},
        {"a drop of JPG in capitals is taken", {}, dropOn(4, {upper}), 4, upper, "", true, false, false, {}, {}},
        {"a jpeg is ignored without a message", {{"image4", old}}, dropOn(4, {lower}), 4, old, "", true, false, false,
         {}, {}},
        {"1024 pixels wide is taken without asking", {{"image5", old}}, dropOn(5, {narrow}), 5, narrow, "", true, false,
         false, {}, {}},
        {"1025 wide asks, Cancel keeps the old picture", {{"image5", old}}, dropOn(5, {wide}), 5, old, "", true, false,
         false, {Answer::Cancel}, {wantedWide}},
        {"of three files dropped the first is linked", {}, dropOn(6, {narrow, upper, old}), 6, narrow, "", true, false,
         false, {}, {}},
        {"500000 bytes is no warning", {{"image1", limit}}, press(1, "Command", 9), 1, limit, "", true, false, false, {},
         {}},
        {"500001 bytes shows the warning", {{"image1", big}}, press(1, "Command", 9), 1, big, "", true, false, true, {},
         {}},
        {"delete keeps the caption", {{"image3", old}, {"image3c", "Kept"}}, press(3, "cmdDelete", 1), 3, "", "Kept",
         true, false, false, {}, {}},
        {"swapping 1 and 2 with 2 empty moves picture and caption",
         {{"image1", old}, {"image1c", "First"}, {"image2", ""}, {"image2c", "Second"}}, press(1, "Command", 14), 2, old,
         "First", true, false, false, {}, {}},
        {"and leaves 1 empty with 2's caption", {}, [] {}, 1, "", "Second", true, false, false, {}, {}},
    };
    for (const Case &c : cases) {
        if (!c.before.empty()) {
            std::vector<std::pair<std::string, platform::dbf::Value>> values;
            for (const auto &[field, v] : c.before)
                values.emplace_back(field, v);
            object.replace(values);
            QTest::mouseClick(control<QPushButton>(f, 1, "Command", 9), Qt::LeftButton); // "Refresh Pictures"
        }
        f.home.messages.clear();
        for (Answer a : c.answers)
            f.home.messages.answer(a);
        c.act();
        const std::string n = std::to_string(c.slot);
        EXPECT_EQ(f.home.stored("object", "image" + n).toString(), c.path) << c.what;
        EXPECT_EQ(f.home.stored("object", "image" + n + "c").toString(), c.caption) << c.what;
        auto *box = control<images::forms::PictureBox>(f, c.slot, "Image", 1);
        EXPECT_EQ(!box->isHidden(), c.box) << c.what;
        if (c.box && c.path.isEmpty()) {
            EXPECT_EQ(QFileInfo(box->file()).fileName(), "dropimagehere.jpg") << c.what;
        }
        EXPECT_EQ(!control<QLabel>(f, c.slot, "Text", 1)->isHidden(), c.note) << c.what;
        static const char *warnings[] = {"Command7", "Command10", "Command16"};
        auto *page = f.page->findChild<QWidget *>(QStringLiteral("pgImagesPage%1").arg(c.slot <= 3 ? 1 : 2));
        EXPECT_EQ(!page->findChild<QPushButton *>(warnings[(c.slot - 1) % 3])->isHidden(), c.warning) << c.what;
        EXPECT_EQ(testsupport::texts(f.home.messages), c.shown) << c.what;
    }
}

TEST(PicturesTab, PicturesThreeAndFourHaveNoSwapAndTheAddButtonPicks)
{
    PageFixture f;
    f.home.addObject(1, {{"image4", "/p/four.png"}});
    f.open();
    f.showTab(3);
    auto *second = f.page->findChild<QWidget *>("pgImagesPage2");
    EXPECT_NE(second->findChild<QPushButton *>("Command14"), nullptr) << "page 2 swaps its own first and second";
    EXPECT_EQ(second->findChild<QPushButton *>("Command16")->toolTip().left(18), "Warning, Image 3 i")
        << "page 2 carries page 1's tips word for word";
    EXPECT_EQ(f.page->findChildren<QPushButton *>("Command15").size(), 2) << "one swap pair per page, none across";

    const QString chosen = picture(f, "chosen.png", 30);
    QString folderAsked, labelAsked;
    images::forms::setPictureChooser([&](QWidget *, const QString &folder, const QString &label) {
        folderAsked = folder;
        labelAsked = label;
        return chosen;
    });
    QTest::mouseClick(control<QPushButton>(f, 4, "Command", 1), Qt::LeftButton);
    images::forms::setPictureChooser({});
    EXPECT_EQ(f.home.stored("object", "image4").toString(), chosen);
    EXPECT_EQ(labelAsked, "Select Picture");
    EXPECT_EQ(f.home.session.var("_p4").toString(), chosen);
    EXPECT_FALSE(control<QLabel>(f, 4, "Text", 1)->isVisible()) << "the add mends the missing-file note";
}

TEST(PicturesTab, ViewLinksMendsAMissingPicture)
{
    PageFixture f;
    const QString kept = picture(f, "kept.png", 20);
    f.home.addObject(1, {{"image1", kept}, {"image2", f.home.path("moved.png")}});
    f.open();
    f.showTab(3);
    const QString found = picture(f, "found.png", 20);
    images::forms::setPictureChooser([&](QWidget *, const QString &, const QString &) { return found; });
    QStringList statuses;
    auto answered = objtest::whenShown("imagelinksall", [&](QWidget *w) {
        for (int slot = 1; slot <= 6; ++slot) {
            auto *b = w->findChild<QPushButton *>(QStringLiteral("cmdStatus%1").arg(slot));
            statuses << (b->isHidden() ? QString() : b->text());
        }
        QTest::mouseClick(w->findChild<QPushButton *>("cmdStatus2"), Qt::LeftButton);
        statuses << w->findChild<QPushButton *>("cmdStatus2")->text();
        QTest::mouseClick(w->findChild<QPushButton *>("cmdClose"), Qt::LeftButton);
    });
    QTest::mouseClick(control<QPushButton>(f, 1, "Command", 8), Qt::LeftButton);
    images::forms::setPictureChooser({});
    EXPECT_TRUE(answered->shown);
    EXPECT_FALSE(answered->forced);
    EXPECT_EQ(statuses, QStringList({"File OK", "File Not Found", "", "", "", "", "File OK"}))
        << "one missing file, one \"File Not Found\", then mended";
    EXPECT_EQ(f.home.stored("object", "image2").toString(), found);
    EXPECT_FALSE(control<QLabel>(f, 2, "Text", 1)->isVisible()) << "the page shows the mended picture";
}

TEST(PicturesTab, TheCaptionEditorKeepsWhatWasTypedOnEscape)
{
    PageFixture f;
    f.home.addObject(1, {{"image5c", "Old"}});
    f.open();
    f.showTab(3);
    f.page->findChild<QTabWidget *>("pgfImages")->setCurrentIndex(1);
    bool spellOff = false;
    QString title;
    auto answered = objtest::whenShown("editcaption5", [&](QWidget *w) {
        title = w->windowTitle();
        spellOff = !w->findChild<QPushButton *>("cmdSpell")->isEnabled();
        QWidget *box = QApplication::focusWidget();
        EXPECT_EQ(box ? box->objectName() : QString(), "edtCaption");
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(box, " and new");
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QTest::mouseClick(control<QPushButton>(f, 5, "Command", 11), Qt::LeftButton);
    EXPECT_TRUE(answered->shown);
    EXPECT_FALSE(answered->forced);
    EXPECT_EQ(title, "Enter or edit caption for image 5");
    EXPECT_TRUE(spellOff) << "until spell checking is there";
    EXPECT_EQ(f.home.stored("object", "image5c").toString(), "Old and new");
    EXPECT_EQ(control<QPlainTextEdit>(f, 5, "Edit", 1)->toPlainText(), "Old and new");
}

} // namespace
