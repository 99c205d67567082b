// The rules of the quick appraisal without its window: a new row's defaults
// and number, deleting, the picture slots, the spell check over a scripted
// package and the copy of a library document into a cover.

#include "quickhome.h"

#include "binding/variables.h"
#include "quick/pictures.h"
#include "quick/quickbook.h"
#include "quick/spelling.h"

#include <QFile>
#include <QImageReader>

#include <gtest/gtest.h>

using namespace quicktest;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

QString q(QuickHome &home, const char *field)
{
    return home.session.area("quick").text(field).trimmed();
}

QStringList ids(QuickHome &home)
{
    QStringList out;
    auto &c = home.session.area("quick");
    const uint32_t was = c.atRow() ? c.recno() : 0;
    for (c.goTop(); c.atRow(); c.skip(1))
        out << QString::number(c.value("id").toInt());
    if (was)
        c.go(was);
    return out;
}

} // namespace

TEST(QuickBook, ANewRowHasItsDefaultsAndANumberAboveEveryOneGivenBefore)
{
    QuickHome home;
    home.setCompany({{"sigd", "  I certify this.  "}});
    quick::QuickBook book(home.rows());
    book.createNew();
    book.createNew();
    EXPECT_EQ(book.state(), quick::QuickBook::State::Editing);
    EXPECT_EQ(q(home, "mesigdiscl"), "I certify this.");
    EXPECT_EQ(home.session.area("quick").text("mesigdiscl"), "I certify this.") << "trimmed before it is stored";
    EXPECT_EQ(q(home, "cvaltype"), "Fair Market Value");
    EXPECT_EQ(q(home, "title"), "Valuation Report");
    EXPECT_EQ(q(home, "label"), "Flex Field");
    EXPECT_EQ(q(home, "cname"), "");
    EXPECT_FALSE(home.session.area("quick").value("luseval2").toBool());
    const int highest = int(home.session.area("quick").value("id").toInt());
    book.remove();
    book.afterDelete();
    book.createNew();
    EXPECT_GT(home.session.area("quick").value("id").toInt(), highest) << "a deleted number is never given again";
    book.save();
    EXPECT_EQ(book.state(), quick::QuickBook::State::Browsing);
    EXPECT_EQ(testsupport::texts(home.messages).filter("Saved"), QStringList{"Quick Appraisal Saved........."});
}

TEST(QuickBook, DeletingShowsTheNextTheFirstAfterTheLastAndNothingWhenNoneIsLeft)
{
    QuickHome home;
    home.addQuick({{{"cname", "Avery"}}, {{"cname", "Brook"}}, {{"cname", "Crane"}}});
    quick::QuickBook book(home.rows());
    book.first();
    book.next();
    book.remove();
    book.afterDelete();
    EXPECT_EQ(q(home, "cname"), "Crane") << "the next by id";
    book.remove();
    book.afterDelete();
    EXPECT_EQ(q(home, "cname"), "Avery") << "the last deleted: the first";
    book.remove();
    book.afterDelete();
    EXPECT_FALSE(book.atRow());
    EXPECT_EQ(q(home, "cname"), "") << "none left: empty fields";
    home.messages.clear();
    book.remove();
    EXPECT_TRUE(home.messages.shown().empty()) << "nothing deleted, nothing said";
    EXPECT_EQ(ids(home), QStringList());
}

TEST(QuickBook, PicturesFollowTheSlotRules)
{
    QuickHome home;
    home.addQuick({{{"cname", "Avery"}}});
    quick::QuickBook book(home.rows());
    store::Rows &rows = home.rows();
    book.first();

    // What a drop takes and what asks first.
    struct Case {
        const char *name;
        int width, height;
        const char *format;
        bool asks;
        bool taken;
        const char *why;
    };
    const Case cases[] = {
        {"a.JPG", 40, 30, "JPEG", false, true, "capital JPG is a picture kind"},
        {"b.TIF", 40, 30, "TIFF", false, true, "capital TIF is a picture kind"},
        {"c.jpeg", 40, 30, "JPEG", false, false, "jpeg is not one of the kinds"},
        {"d.tiff", 40, 30, "TIFF", false, false, "tiff is not one of the kinds"},
        {"e.png", 1024, 4, "PNG", false, true, "1024 wide takes no question"},
        {"f.png", 1025, 4, "PNG", true, true, "1025 wide asks"},
        {"g.png", 800, 3000, "PNG", false, true, "the height is never tested"},
    };
    for (const Case &c : cases) {
        const QString file = home.picture(c.name, c.width, c.height, c.format);
        rows.write("quick", "mpict1", QString());
        home.messages.clear();
        if (c.asks)
            home.messages.answer(common::Answer::Ok);
        EXPECT_EQ(quick::dropQuickPicture(rows, 1, {file, home.picture("other.png", 10, 10)}), c.taken) << c.why;
        EXPECT_EQ(home.messages.shown().size(), c.asks ? 1u : 0u) << c.why;
        EXPECT_EQ(q(home, "mpict1"), c.taken ? QDir::toNativeSeparators(file) : QString()) << c.why;
    }
    // The size warning's Cancel keeps the slot.
    rows.write("quick", "mpict1", QString());
    home.messages.answer(common::Answer::Cancel);
    EXPECT_FALSE(quick::dropQuickPicture(rows, 1, {home.path("f.png")}));
    EXPECT_EQ(q(home, "mpict1"), "");
    EXPECT_TRUE(home.messages.shown().back().text.startsWith("This picture is 1025 by 4 which is larger"));

    // A file that is no picture is refused with a message.
    QFile fake(home.path("fake.jpg"));
    ASSERT_TRUE(fake.open(QIODevice::WriteOnly));
    fake.write("not a picture at all");
    fake.close();
    home.messages.clear();
    EXPECT_FALSE(quick::storeQuickPick(rows, 2, home.path("fake.jpg")));
    EXPECT_EQ(q(home, "mpict2"), "");
    ASSERT_EQ(home.messages.shown().size(), 1u);
    // A cancelled picker says so.
    home.messages.clear();
    EXPECT_FALSE(quick::storeQuickPick(rows, 2, QString()));
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Image Add Cancelled...."});

    // The display rule: empty, present, missing.
    rows.write("quick", "mpict1", home.path("a.JPG"));
    rows.write("quick", "mpict2", QString());
    rows.write("quick", "mpict3", home.path("gone.png"));
    const auto one = quick::showQuickSlot(home.session, 1);
    const auto two = quick::showQuickSlot(home.session, 2);
    const auto three = quick::showQuickSlot(home.session, 3);
    EXPECT_FALSE(one.placeholder || one.missing);
    EXPECT_TRUE(two.placeholder);
    EXPECT_EQ(workspace::frame::text(home.session, "_qp2"), "dropimagehere.jpg");
    EXPECT_TRUE(three.missing);
    EXPECT_EQ(workspace::frame::text(home.session, "_qp3"), home.path("gone.png"));

    // A filled slot swapped with an empty one.
    EXPECT_TRUE(quick::swapQuickPictures(rows, 1, 2));
    EXPECT_EQ(q(home, "mpict1"), "");
    EXPECT_EQ(q(home, "mpict2"), home.path("a.JPG"));

    // A JPEG turned four times is as it was, and still a JPEG.
    const QImage before(home.path("a.JPG"));
    for (int turn = 0; turn < 4; ++turn)
        EXPECT_TRUE(quick::rotateQuickPicture(rows, 2));
    QImageReader reader(home.path("a.JPG"));
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage after = reader.read();
    EXPECT_EQ(after.size(), before.size());
    EXPECT_NEAR(qRed(after.pixel(2, 2)), qRed(before.pixel(2, 2)), 40) << "the red corner is still top left";
    EXPECT_NEAR(qRed(after.pixel(38, 28)), qRed(before.pixel(38, 28)), 40);

    // Rotating nothing: the two timed messages, no file touched.
    home.messages.clear();
    EXPECT_FALSE(quick::rotateQuickPicture(rows, 1));
    EXPECT_FALSE(quick::rotateQuickPicture(rows, 3));
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList({"No image file attached to rotate", "Image file to rotate not found"}));
    EXPECT_TRUE(quick::deleteQuickPicture(rows, 2));
    EXPECT_EQ(q(home, "mpict2"), "");
    EXPECT_TRUE(QFile::exists(home.path("a.JPG"))) << "the file itself stays";
}

TEST(QuickBook, TheSpellCheckPassesEveryFieldAndStoresOnlyWhatTheCheckChanged)
{
    QuickHome home;
    home.addQuick({{}});
    quick::QuickBook book(home.rows());
    book.first();
    QStringList checked;
    ScriptedSpelling package;
    package.answer = [&](QString &text) {
        checked << text;
        if (text.startsWith("Flex"))
            text = "Flex caption grown too long"; // 27 characters
        if (text == "teh vase")
            text = "the vase";
        return true;
    };
    quick::spellmaster_quick(home.rows());
    QStringList all = {"Now Checking Cover 1 Field",        "Now Checking Cover 2 Field",
                       "Now Checking Flex Field Label",     "Now Checking Signature Disclaimer",
                       "Now Checking Type Field",           "Now Checking Description Field",
                       "Now Checking Flex Field",           "Spell Check Finished"};
    EXPECT_EQ(testsupport::texts(home.messages), all) << "all empty: still seven messages and the last";
    EXPECT_TRUE(checked.isEmpty()) << "an empty field is never passed";
    ASSERT_EQ(home.messages.shown().size(), 8u);
    EXPECT_EQ(home.messages.shown()[0].timeoutMs, 500);
    EXPECT_EQ(home.messages.shown().back().title, "Spell Check Complete");

    home.rows().write("quick", "label", QStringLiteral("Flex Field"));
    home.rows().write("quick", "codesc", QStringLiteral("  teh vase  "));
    home.rows().write("quick", "cotype", QStringLiteral("Vase"));
    home.messages.clear();
    quick::spellmaster_quick(home.rows());
    EXPECT_EQ(checked, QStringList({"Flex Field", "Vase", "teh vase"})) << "in their order, trimmed";
    EXPECT_EQ(home.stored("quick", "label", home.session.area("quick").recno()).toString(), "Flex caption grown t") << "cut to the field's 20";
    EXPECT_EQ(home.stored("quick", "codesc", home.session.area("quick").recno()).toString(), "the vase");
    EXPECT_EQ(home.stored("quick", "cotype", home.session.area("quick").recno()).toString().trimmed(), "Vase");

    // A text the package hands back as it was is not written again, so its
    // blanks stay as stored.
    home.rows().write("quick", "codesc2", QStringLiteral("Signed lower left  "));
    package.answer = [](QString &) { return true; };
    quick::spellmaster_quick(home.rows());
    EXPECT_EQ(home.stored("quick", "codesc2", home.session.area("quick").recno()).toString(), "Signed lower left  ");

    // A package that declines stores nothing.
    package.answer = [](QString &text) {
        text = "changed";
        return false;
    };
    quick::spellmaster_quick(home.rows());
    EXPECT_EQ(home.stored("quick", "codesc", home.session.area("quick").recno()).toString(), "the vase");
}

TEST(QuickBook, ACoverFromTheLibraryLosesItsBlanksKeepsItsLineBreaksAndLeavesTheOtherCover)
{
    QuickHome home;
    home.addQuick({{{"mcover", "First cover"}, {"mcover2", "Second cover"}}});
    const uint32_t doc = home.add("template", {{"type", "TRANSMITTAL"}, {"descriptio", "Letter"},
                                               {"content", " \nDear client\n "}});
    quick::QuickBook book(home.rows());
    book.first();
    EXPECT_TRUE(book.copyCover(2, doc));
    EXPECT_EQ(q(home, "mcover"), "First cover");
    EXPECT_EQ(home.session.area("quick").text("mcover2"), "\nDear client\n");
    EXPECT_TRUE(book.copyCover(1, doc));
    EXPECT_EQ(home.session.area("quick").text("mcover"), "\nDear client\n");
    EXPECT_FALSE(book.copyCover(1, 0)) << "no document selected: nothing written";
    EXPECT_EQ(home.session.area("quick").text("mcover"), "\nDear client\n");
}

TEST(QuickBook, TheDisclaimerAndTheSignatureComeFromThePractice)
{
    QuickHome home;
    home.setCompany({{"sigd", "  Practice disclaimer "}, {"sig", ""}});
    home.addQuick({{{"mesigdiscl", "Own words"}}});
    quick::QuickBook book(home.rows());
    book.first();
    EXPECT_TRUE(book.loadDisclaimer());
    EXPECT_EQ(q(home, "mesigdiscl"), "Practice disclaimer");
    EXPECT_TRUE(home.messages.shown().empty());

    const QString sig = home.picture("sig.png", 468, 60);
    book.chooseSignature(sig);
    EXPECT_EQ(home.session.area("company").text("sig").trimmed(), sig);
    EXPECT_EQ(workspace::frame::text(home.session, "_sig"), sig);
    book.chooseSignature(QString());
    EXPECT_EQ(home.session.area("company").text("sig").trimmed(), sig) << "a cancel keeps it";
    book.removeSignature();
    EXPECT_EQ(home.session.area("company").text("sig").trimmed(), "");
    EXPECT_EQ(workspace::frame::text(home.session, "_sig"), "");
}
