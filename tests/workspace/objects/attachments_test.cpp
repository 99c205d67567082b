// The objects page's seventh tab, offscreen: documents are attached through
// the file dialog's answer, opened through the desktop the test records,
// and read back from `attachobj` on disk.

#include "attachfixture.h"
#include "pagefixture.h"

#include "workspace/objects/forms/attachmentstab.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <functional>

using objtest::Desktop;
using objtest::PageFixture;
using objtest::Panel;
using objtest::binaryBytes;
using objtest::storedAttachments;
using objtest::whenShown;
using objtest::writeFile;

namespace {

const QStringList kBrowsing = {"Command1", "Command2", "Command3", "Command4", "Command5", "Command8", "Command9"};

// A PDF of one empty page, enough for a preview.
const QByteArray kPdf = "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                        "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                        "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 260]>>endobj\n"
                        "trailer<</Root 1 0 R>>\n%%EOF\n";

// The page with objects 1 to `objects` and the attachments tab shown.
struct AttachTab {
    PageFixture f;
    Desktop desktop;
    Panel tab;

    explicit AttachTab(int objects = 2, const std::function<void(wstest::WorkspaceHome &)> &prepare = {})
    {
        workspace::objects::forms::registerObjectAttachments();
        for (int n = 1; n <= objects; ++n)
            f.home.addObject(n);
        if (prepare)
            prepare(f.home);
        f.home.session.area("object").goTop();
        f.open();
        f.showTab(7);
        tab.panel = qobject_cast<workspace::objects::forms::AttachmentsPanel *>(
            f.inner()->widget(objtest::shownIndex(7)));
        EXPECT_NE(tab.panel, nullptr);
        f.home.messages.clear();
    }
    QString table() const { return f.home.data("sample/attachobj.dbf"); }
    QString file(const QString &name, const QByteArray &bytes) const { return writeFile(f.home.path(name), bytes); }
    // Add New with the dialog answering `path`, then Save.
    void attach(const QString &path)
    {
        desktop.picks << path;
        tab.press("Command5");
        tab.press("Command7");
    }
    bool current() const { return f.home.session.area("attachobj").atRow(); }
    QStringList messages() const { return testsupport::texts(f.home.messages); }
};

struct EdgeCase {
    const char *guards;
    std::function<void(AttachTab &)> run;
    std::function<void(wstest::WorkspaceHome &)> prepare = {};
};

void PrintTo(const EdgeCase &c, std::ostream *os)
{
    *os << c.guards;
}

class ObjectAttachmentsEdge : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(ObjectAttachmentsEdge, Holds)
{
    AttachTab t(std::string(GetParam().guards).rfind("no object", 0) == 0 ? 0 : 2, GetParam().prepare);
    SCOPED_TRACE(GetParam().guards);
    GetParam().run(t);
}

const EdgeCase kEdgeCases[] = {
    {"an object without attachments lists none and moves nowhere",
     [](AttachTab &t) {
         EXPECT_TRUE(t.tab.listed().isEmpty());
         EXPECT_EQ(t.tab.view()->shown(), "");
         for (const char *move : {"Command1", "Command4", "Command2"}) {
             t.tab.press(move);
             EXPECT_FALSE(t.current()) << move;
         }
         EXPECT_TRUE(t.messages().isEmpty());
         t.tab.press("Command3");
         EXPECT_FALSE(t.current());
         EXPECT_EQ(t.messages(), QStringList{"You are on the last document..."});
     }},
    {"Add New and Save without a description keep the document",
     [](AttachTab &t) {
         const QByteArray bytes = binaryBytes(3000);
         t.desktop.picks << t.file("receipt.pdf", bytes);
         t.tab.press("Command5");
         EXPECT_EQ(t.tab.enabled(), QStringList{"Command7"}) << "only Save while adding";
         EXPECT_EQ(t.desktop.titles, QStringList{"Locate File to Attach"});
         EXPECT_TRUE(t.desktop.filters.value(0).startsWith("Documents ("));
         EXPECT_TRUE(t.tab.description()->hasFocus());
         t.tab.press("Command7");
         EXPECT_EQ(t.tab.enabled(), kBrowsing);
         const auto stored = storedAttachments(t.table());
         ASSERT_EQ(stored.size(), 1u);
         EXPECT_EQ(stored[0].serialno, 1);
         EXPECT_EQ(stored[0].desc, "");
         EXPECT_EQ(stored[0].document.fileName, "receipt.pdf");
         EXPECT_EQ(stored[0].document.content, bytes);
         EXPECT_EQ(t.tab.listed(), QStringList{QString::number(stored[0].id)});
     }},
    {"a cancelled dialog adds nothing and goes back to browsing",
     [](AttachTab &t) {
         t.desktop.picks << QString();
         t.tab.press("Command5");
         EXPECT_EQ(t.messages(), QStringList{"Document Add Cancelled...."});
         EXPECT_EQ(t.f.home.messages.shown().back().timeoutMs, 1000);
         EXPECT_TRUE(storedAttachments(t.table()).empty());
         EXPECT_EQ(t.tab.enabled(), kBrowsing);
     }},
    {"deleting an object's only attachment leaves the other object's",
     [](AttachTab &t) {
         t.attach(t.file("one.png", "first"));
         t.f.press("cmdNext");
         t.attach(t.file("two.png", "second"));
         t.f.press("cmdFirst");
         auto yes = whenShown("delconfirmattachobj", [](QWidget *d) {
             EXPECT_EQ(d->windowTitle(), "Delete Attachment Confirmation");
             QTest::mouseClick(objtest::child<QPushButton>(d, "cmdYes"), Qt::LeftButton);
         });
         t.tab.press("Command8");
         EXPECT_TRUE(yes->shown);
         EXPECT_TRUE(t.tab.listed().isEmpty());
         EXPECT_FALSE(t.current());
         const auto stored = storedAttachments(t.table());
         ASSERT_EQ(stored.size(), 2u);
         EXPECT_TRUE(stored[0].deleted);
         EXPECT_FALSE(stored[1].deleted);
         t.f.press("cmdNext");
         EXPECT_EQ(t.tab.listed().size(), 1);
     }},
    {"attachments never show on another object, whatever the order of adding",
     [](AttachTab &t) {
         t.f.press("cmdNext");
         t.attach(t.file("b1.jpg", "b1"));
         t.f.press("cmdFirst");
         t.attach(t.file("a1.jpg", "a1"));
         t.f.press("cmdNext");
         t.attach(t.file("b2.jpg", "b2"));
         EXPECT_EQ(t.tab.listed(), QStringList({"1", "3"}));
         t.f.press("cmdFirst");
         EXPECT_EQ(t.tab.listed(), QStringList{"2"});
         EXPECT_EQ(t.tab.view()->name(), "a1.jpg");
     }},
    {"a file changed on disk after attaching opens as it was attached",
     [](AttachTab &t) {
         const QString path = t.file("letter.doc", "as attached");
         t.attach(path);
         writeFile(path, "changed later on disk");
         ASSERT_TRUE(t.tab.chooseAction("Open"));
         ASSERT_EQ(t.desktop.opened.size(), 1);
         EXPECT_EQ(testsupport::readAll(t.desktop.opened[0].toLocalFile()), QByteArray("as attached"));
     }},
    {"no object: adding is refused, no row is added",
     [](AttachTab &t) {
         t.desktop.picks << t.file("orphan.pdf", "x");
         t.tab.press("Command5");
         EXPECT_EQ(t.f.home.messages.shown().at(0).title, "No Object Selected");
         EXPECT_TRUE(storedAttachments(t.table()).empty());
         EXPECT_EQ(t.tab.enabled(), kBrowsing);
     }},
    {"a file that cannot be read is reported and no row is added",
     [](AttachTab &t) {
         t.desktop.picks << t.f.home.path("gone.pdf");
         t.tab.press("Command5");
         ASSERT_EQ(t.f.home.messages.shown().size(), 1u);
         EXPECT_EQ(t.f.home.messages.shown()[0].kind, common::Kind::Stop);
         EXPECT_TRUE(t.messages()[0].contains("gone.pdf")) << t.messages()[0].toStdString();
         EXPECT_TRUE(storedAttachments(t.table()).empty());
         EXPECT_EQ(t.tab.enabled(), kBrowsing);
     }},
    {"a deleted object's attachments never pass to a new object",
     [](AttachTab &t) {
         t.f.showTab(1);
         t.f.press("cmdNew");
         EXPECT_EQ(t.f.home.session.area("object").value("serialno").toInt(), 6) << "past the attachment's number";
         t.f.showTab(7);
         EXPECT_TRUE(t.tab.listed().isEmpty());
     },
     [](wstest::WorkspaceHome &home) {
         // Object 5 was deleted and packed away by a repair; its receipt stays.
         home.add("attachobj", {{"serialno", 5}, {"desc", "receipt of object 5"}});
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, ObjectAttachmentsEdge, ::testing::ValuesIn(kEdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase> &info) { return objtest::caseName(info.param.guards); });

TEST(ObjectAttachments, MoveThroughTheObjectsDocumentsWithNoticesAtTheEnds)
{
    AttachTab t;
    for (const char *name : {"a.png", "b.png", "c.png"})
        t.attach(t.file(name, name));
    t.tab.press("Command1");
    EXPECT_EQ(t.tab.marked(), "1");
    t.tab.press("Command2");
    EXPECT_EQ(t.tab.marked(), "1") << "the first press of Previous stays";
    t.tab.press("Command2");
    EXPECT_EQ(t.tab.marked(), "3") << "the second goes to the last";
    t.f.home.messages.clear();
    t.tab.press("Command3");
    EXPECT_EQ(t.tab.marked(), "3");
    EXPECT_EQ(t.messages(), QStringList{"You are on the last document..."});
    EXPECT_EQ(t.f.home.messages.shown()[0].timeoutMs, 2000);

    // A row picked in the list is the current document at once.
    auto *grid = t.tab.panel->findChild<QTableView *>("Grid1");
    grid->selectRow(1);
    EXPECT_EQ(t.tab.view()->name(), "b.png");
    // Typed without Edit Description, stored all the same.
    wstest::type(t.tab.description(), "Bill of sale", grid);
    EXPECT_EQ(storedAttachments(t.table())[1].desc, "Bill of sale");
    EXPECT_EQ(grid->model()->index(1, 1).data().toString(), "Bill of sale");

    t.tab.press("Command9");
    EXPECT_EQ(t.tab.enabled(), QStringList{"Command7"}) << "Edit Description leaves only Save";
    EXPECT_TRUE(t.tab.description()->hasFocus());
    t.f.showTab(1);
    t.f.showTab(7);
    EXPECT_EQ(t.tab.enabled(), QStringList{"Command7"}) << "leaving the tab does not end the state";
    t.tab.press("Command7");
    EXPECT_EQ(t.tab.enabled(), kBrowsing);
}

TEST(ObjectAttachments, TheTabShowsTheObjectsNumberAndWordingAndTheBarsButtonsRest)
{
    for (bool own : {false, true}) {
        PageFixture f;
        workspace::objects::forms::registerObjectAttachments();
        f.home.session.area("preferences").replace({{"use_number", own}, {"p_itm_obj", own}});
        f.home.addObject(7);
        f.open();
        f.showTab(7);
        QWidget *tab = f.inner()->widget(objtest::shownIndex(7));
        EXPECT_EQ(f.inner()->tabText(objtest::shownIndex(7)), own ? "Item attachments" : "Object Attachments");
        EXPECT_EQ(wstest::find<QLineEdit>(tab, "txtIdCaption")->text(), own ? "Item #:" : "Object ID:");
        EXPECT_EQ(wstest::find<QLineEdit>(tab, "txtId")->isVisible(), !own);
        EXPECT_EQ(wstest::find<QLineEdit>(tab, "txtOwnId")->isVisible(), own);
        EXPECT_EQ(wstest::find<QLineEdit>(tab, own ? "txtOwnId" : "txtId")->text(), own ? "A7" : "7");
        for (const char *off : {"cmdNew", "cmdEdit", "cmdDelete", "cmdBrowse", "cmdPrint"})
            EXPECT_FALSE(f.button(off)->isEnabled()) << off << " while the tab is shown";
        EXPECT_TRUE(f.button("cmdFirst")->isEnabled());
    }
}

TEST(ObjectAttachments, OpeningHandsTheDesktopAPrivateCopyAndTakesBackItsChanges)
{
    AttachTab t;
    const QByteArray original = binaryBytes(20000, 7);
    t.attach(t.file("appraisal 1998.xls", original));
    ASSERT_TRUE(t.tab.chooseAction("Edit"));
    ASSERT_EQ(t.desktop.opened.size(), 1);
    const QUrl url = t.desktop.opened[0];
    EXPECT_TRUE(url.isLocalFile()) << "a file URL, never command text";
    const QFileInfo copy(url.toLocalFile());
    EXPECT_EQ(copy.fileName(), "appraisal 1998.xls") << "its own name and extension";
    EXPECT_NE(copy.absolutePath(), QFileInfo(t.f.home.path()).absoluteFilePath());
    EXPECT_EQ(copy.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    EXPECT_EQ(testsupport::readAll(copy.filePath()), original);

    // The user edits it in the spreadsheet program, declines once, then stores it.
    writeFile(copy.filePath(), "edited in the spreadsheet");
    t.f.home.messages.answer(common::Answer::No);
    t.f.showTab(1);
    t.f.showTab(7);
    EXPECT_EQ(t.f.home.messages.unanswered(), 0u);
    EXPECT_EQ(storedAttachments(t.table())[0].document.content, original) << "No keeps the attached document";
    t.f.showTab(1);
    t.f.showTab(7);
    EXPECT_EQ(t.f.home.messages.shown().size(), 1u) << "a declined change is not offered again";

    writeFile(copy.filePath(), "edited again, and kept");
    t.f.home.messages.answer(common::Answer::Yes);
    t.tab.press("Command9");
    t.tab.press("Command7"); // Save looks too
    EXPECT_EQ(t.f.home.messages.unanswered(), 0u);
    const auto stored = storedAttachments(t.table());
    EXPECT_EQ(stored[0].document.content, QByteArray("edited again, and kept"));
    EXPECT_EQ(stored[0].document.fileName, "appraisal 1998.xls");
}

TEST(ObjectAttachments, OnlyTheListedKindsAreAttachedAndOpened)
{
    AttachTab t;
    t.desktop.picks << t.file("run me.sh", "#!/bin/sh\n");
    t.tab.press("Command5");
    EXPECT_TRUE(t.messages().value(0).contains("Only PDF, Word (doc), Excel (xls, xlsx) and picture"));
    EXPECT_TRUE(storedAttachments(t.table()).empty());

    // A row whose stored name is of another kind (written by another tool) is not handed over.
    auto &area = t.f.home.session.area("attachobj");
    area.append({{"serialno", 1},
                 {"file", platform::embed::pack({QStringLiteral("setup.exe"), QByteArray("MZ")})}});
    area.append({{"serialno", 1}, {"file", QByteArray("\x01\x02 an object of another program")}});
    t.f.home.rows().refreshAll();
    t.f.home.messages.clear();
    t.tab.press("Command1");
    EXPECT_TRUE(t.tab.chooseAction("Open"));
    EXPECT_TRUE(t.desktop.opened.isEmpty());
    EXPECT_TRUE(t.messages().value(0).contains("not of a kind this program opens"));
    t.tab.press("Command3");
    EXPECT_EQ(t.tab.view()->shown(), "problem") << "a foreign value is shown as such, with no actions";

    t.desktop.opens = false;
    t.attach(t.file("scan.bmp", "BM"));
    t.f.home.messages.clear();
    EXPECT_TRUE(t.tab.chooseAction("Open"));
    EXPECT_TRUE(t.messages().value(0).startsWith("No program on this computer opens")) << "a refusal is told";
}

TEST(ObjectAttachments, TheDocumentViewShowsPicturesAndPdfPagesAndOtherwiseAnIcon)
{
    AttachTab t;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(t.f.home.path("photo.png"));
    const struct {
        QString file;
        const char *shown;
    } cases[] = {
        {t.f.home.path("photo.png"), "picture"},
        {t.file("deed.pdf", kPdf), "pdf"},
        {t.file("broken.pdf", "not a pdf at all"), "icon"},
        {t.file("letter.doc", "word"), "icon"},
    };
    for (const auto &c : cases) {
        t.attach(c.file);
        EXPECT_EQ(t.tab.view()->shown(), c.shown) << c.file.toStdString();
        EXPECT_EQ(t.tab.view()->name(), QFileInfo(c.file).fileName());
    }
}

} // namespace
