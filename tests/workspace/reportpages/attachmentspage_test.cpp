// The workspace's "Attachments" tab over `attach`, offscreen, and the one
// round trip both attachment tabs share: a large document in, the same
// bytes out, and the tables still read by another xBase reader.

#include "attachfixture.h"
#include "pagefixture.h"

#include "workspace/objects/forms/attachmentstab.h"
#include "workspace/reportpages/forms/attachmentspage.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

using objtest::Desktop;
using objtest::PageFixture;
using objtest::Panel;
using objtest::binaryBytes;
using objtest::storedAttachments;
using objtest::whenShown;
using objtest::writeFile;

namespace {

const QStringList kBrowsing = {"Command1", "Command2", "Command3", "Command4", "Command5",
                               "Command8", "Command9", "Command6"};

int tabIndex(QTabWidget *tabs, const char *page)
{
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->widget(i)->objectName() == QLatin1String(page))
            return i;
    return -1;
}

struct AppraisalAttachments {
    PageFixture f;
    Desktop desktop;
    Panel tab;

    AppraisalAttachments()
    {
        workspace::reportpages::forms::registerAttachmentsPage();
        workspace::objects::forms::registerObjectAttachments();
        f.home.addObject(1);
        f.open();
        show();
        auto *page = qobject_cast<workspace::reportpages::forms::AttachmentsPage *>(f.window->page("Page1"));
        EXPECT_NE(page, nullptr);
        tab.panel = page ? page->panel() : nullptr;
        f.home.messages.clear();
    }
    void show() const { f.window->tabs()->setCurrentIndex(tabIndex(f.window->tabs(), "Page1")); }
    void leave() const { f.window->tabs()->setCurrentIndex(0); }
    QString file(const QString &name, const QByteArray &bytes) const { return writeFile(f.home.path(name), bytes); }
    void attach(const QString &path)
    {
        desktop.picks << path;
        tab.press("Command5");
        tab.press("Command7");
    }
    QString table() const { return f.home.data("sample/attach.dbf"); }
    QStringList messages() const { return testsupport::texts(f.home.messages); }
};

TEST(AppraisalAttachments, AddDescribeMoveAndDelete)
{
    AppraisalAttachments t;
    EXPECT_EQ(t.tab.enabled(), kBrowsing);
    EXPECT_EQ(t.tab.panel->findChild<QLabel *>("Label3")->text(),
              "Here you can attach Word, Excel, or PDF documents to the appraisal.  These documents are for reference "
              "only and do not print with the report.");

    t.desktop.picks << QString();
    t.tab.press("Command5");
    EXPECT_EQ(t.messages(), QStringList{"Document Add Cancelled...."});
    EXPECT_EQ(t.tab.enabled(), kBrowsing) << "a cancelled add is back to browsing";
    EXPECT_TRUE(storedAttachments(t.table()).empty());

    for (const char *name : {"engagement.doc", "invoice.pdf", "photo.jpg"})
        t.attach(t.file(name, name));
    EXPECT_EQ(t.tab.listed(), QStringList({"1", "2", "3"}));
    t.f.home.messages.clear();
    t.tab.press("Command3");
    EXPECT_EQ(t.tab.marked(), "3");
    EXPECT_EQ(t.messages(), QStringList{"You are on the last document..."});
    t.tab.press("Command1");
    t.tab.press("Command2");
    EXPECT_EQ(t.tab.marked(), "1");
    t.tab.press("Command2");
    EXPECT_EQ(t.tab.marked(), "3");

    // Typed without Edit Description; then an edit left by leaving the tab.
    wstest::type(t.tab.description(), "Client's photograph", t.tab.button("Command1"));
    t.tab.press("Command9");
    EXPECT_EQ(t.tab.enabled(), QStringList{"Command7"});
    t.leave();
    t.show();
    EXPECT_EQ(t.tab.enabled(), kBrowsing) << "leaving the tab ends the edit as Save does";
    EXPECT_EQ(storedAttachments(t.table())[2].desc, "Client's photograph");

    // Browse: the whole table, the description editable; the tab's box follows.
    auto browsed = whenShown("browseattach", [](QWidget *d) {
        auto *grid = objtest::child<QTableView>(d, "Browse");
        QAbstractItemModel *m = grid->model();
        int descColumn = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == "desc")
                descColumn = c;
        EXPECT_EQ(m->rowCount(), 3);
        EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable) << "the number is the table's";
        m->setData(m->index(0, descColumn), "Engagement letter", Qt::EditRole);
        QTest::mouseClick(objtest::child<QPushButton>(d, "cmdClose"), Qt::LeftButton);
    });
    t.tab.press("Command6");
    ASSERT_TRUE(browsed->shown);
    EXPECT_EQ(t.f.window->focusWidget(), t.tab.description()) << "the focus goes back to the description";
    EXPECT_EQ(storedAttachments(t.table())[0].desc, "Engagement letter");

    // Delete, answered either way, leaves the first attachment current.
    for (const char *answer : {"cmdNo", "cmdYes"}) {
        t.tab.press("Command3");
        ASSERT_EQ(t.tab.marked(), "2");
        auto asked = whenShown("delconfirmattach", [answer](QWidget *d) {
            EXPECT_EQ(d->windowTitle(), "Delete Attachment Confirmation");
            QTest::mouseClick(objtest::child<QPushButton>(d, answer), Qt::LeftButton);
        });
        t.tab.press("Command8");
        EXPECT_TRUE(asked->shown) << answer;
        EXPECT_EQ(t.tab.marked(), "1") << answer;
    }
    const auto stored = storedAttachments(t.table());
    EXPECT_FALSE(stored[0].deleted);
    EXPECT_TRUE(stored[1].deleted) << "the one current when Yes was pressed";
    EXPECT_EQ(t.tab.listed(), QStringList({"1", "3"}));
}

TEST(AppraisalAttachments, APictureShowsAsItsPreview)
{
    AppraisalAttachments t;
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    for (const char *name : {"a.jpg", "b.bmp", "c.png"}) {
        picture.save(t.f.home.path(name));
        t.attach(t.f.home.path(name));
        EXPECT_EQ(t.tab.view()->shown(), "picture") << name;
    }
}

// dbfread's view of a table: each row's description and the SHA-256 of its general column.
QJsonArray readByDbfread(const QString &table)
{
    const char *script = R"(
import hashlib, json, sys
from dbfread import DBF
rows = []
for r in DBF(sys.argv[1], load=True):
    rows.append({"desc": r["desc"], "file": hashlib.sha256(r["file"] or b"").hexdigest()})
print(json.dumps(rows))
)";
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), table});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "dbfread failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

TEST(Attachments, AFiveMegabytePdfRoundTripsThroughBothTabsAndDbfreadReadsThem)
{
    AppraisalAttachments t;
    const QByteArray pdf = "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n" + binaryBytes(5 * 1024 * 1024, 3);
    const QString path = t.file("appraisal report 2009.pdf", pdf);
    t.attach(path);
    wstest::type(t.tab.description(), "Prior appraisal", t.tab.button("Command1"));

    // The same file on the object's tab.
    t.f.window->tabs()->setCurrentIndex(3);
    t.f.showTab(7);
    Panel object{qobject_cast<workspace::objects::forms::AttachmentsPanel *>(
        t.f.inner()->widget(objtest::shownIndex(7)))};
    t.desktop.picks << path;
    object.press("Command5");
    object.press("Command7");
    QFile::remove(path); // gone from the disk: the tables hold their copies

    ASSERT_TRUE(object.chooseAction("Open"));
    t.show();
    ASSERT_TRUE(t.tab.chooseAction("Open"));
    ASSERT_EQ(t.desktop.opened.size(), 2);
    for (const QUrl &url : t.desktop.opened)
        EXPECT_TRUE(testsupport::readAll(url.toLocalFile()) == pdf) << "byte for byte: " << url.toString().toStdString();

    for (const char *table : {"attach", "attachobj"}) {
        const QString file = t.f.home.data(QStringLiteral("sample/%1.dbf").arg(table));
        const QJsonArray rows = readByDbfread(file);
        ASSERT_EQ(rows.size(), 1) << table;
        auto stored = platform::dbf::Table::open(file, platform::dbf::OpenMode::ReadOnly);
        EXPECT_EQ(rows[0].toObject()["file"].toString(), sha256(stored->value(1, "file").toBytes())) << table;
        EXPECT_EQ(platform::embed::unpack(stored->value(1, "file").toBytes()).content, pdf) << table;
    }
    EXPECT_EQ(readByDbfread(t.table())[0].toObject()["desc"].toString(), "Prior appraisal");
}

} // namespace
