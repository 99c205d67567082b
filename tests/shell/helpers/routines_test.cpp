// The list view class and the small routines no window calls yet, each
// tested alone: the list over an open table, the optical drives, and the
// picture cache.

#include "common/errors.h"
#include "common/recordingmessages.h"
#include "platform/dbf/table.h"
#include "shell/helpers/forms/simplelist.h"
#include "shell/helpers/routines.h"
#include "store/session.h"

#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace shell::helpers;
using shell::helpers::forms::SimpleList;
using platform::dbf::FieldDef;
using platform::dbf::Table;

namespace {

// A table of four rows under the alias `items`: name, value, icon, tip, done.
class ListOfRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = common::setMessages(&messages);
        iconA = picture("a.png", Qt::red);
        iconB = picture("b.png", Qt::blue);
        auto t = Table::createTemporary({FieldDef::character("name", 20), FieldDef::numeric("value", 8, 0),
                                         FieldDef::character("icon", 200), FieldDef::character("tip", 30),
                                         FieldDef::logical("done")});
        t->append({{"name", "Vase"}, {"value", 300}, {"icon", iconA}, {"tip", "  blue glass  "}, {"done", true}});
        t->append({{"name", "Clock"}, {"value", 1200}, {"icon", ""}, {"tip", "mantel"}});
        t->append({{"name", "Chair"}, {"value", 45}, {"icon", iconB}, {"tip", "oak"}});
        t->append({{"name", "Bowl"}, {"value", 80}, {"icon", iconA}, {"tip", "silver"}});
        session.adopt(t, "items").goTop();
        list = std::make_unique<SimpleList>(session);
        list->resize(400, 200);
        list->calias = "items";
        list->cdata = "name,value,tip";
    }
    void TearDown() override { common::setMessages(previous_); }
    QString picture(const QString &name, Qt::GlobalColor colour)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = dir.filePath(name);
        image.save(path);
        return path;
    }
    QStringList texts() const
    {
        QStringList out;
        for (int i = 1; i <= list->ncount(); ++i)
            out << list->gettext(i);
        return out;
    }
    platform::dbf::Cursor &items() { return session.area("items"); }

    QTemporaryDir dir;
    QString iconA, iconB;
    store::Session session;
    common::RecordingMessages messages;
    std::unique_ptr<SimpleList> list;

private:
    common::Messages *previous_ = nullptr;
};

TEST_F(ListOfRows, EachBadSettingGivesItsCodeOrItsMessageAndLeavesTheList)
{
    ASSERT_EQ(list->populatelist(), 0);
    const QStringList before = texts();
    struct Case {
        std::function<void(SimpleList &)> spoil;
        int code;
        const char *message;
    } cases[] = {
        {[](SimpleList &l) { l.calias = "nothing"; }, 1, "SimpleList Error: Invalid cAlias or cursor not open"},
        {[](SimpleList &l) { l.cdata = " "; }, 2, "SimpleList Error: Invalid cData"},
        {[](SimpleList &l) { l.cdata = "name,colour"; }, 3, "SimpleList Error: Invalid field in cData"},
        {[](SimpleList &l) { l.ciconfield = "picture"; }, 4, "SimpleList Error: Invalid IcIconField"},
        {[](SimpleList &l) {
             l.lshowtooltips = true;
             l.ctooltipfield = "hint";
         },
         5, "SimpleList Error: Invalid cTooltipField"},
        {[](SimpleList &l) {
             l.lcheckboxes = true;
             l.ccheckfield = "ticked";
         },
         6, "SimpleList Error: Invalid cCheckField"},
        {[](SimpleList &l) {
             l.ciconfield = "picture";
             l.lshowtooltips = true;
             l.ctooltipfield = "hint";
         },
         5, "SimpleList Error: Invalid cTooltipField"}, // the tooltip is checked before the icon field
    };
    for (const Case &c : cases) {
        SimpleList fresh(session);
        fresh.calias = "items";
        fresh.cdata = "name,value,tip";
        c.spoil(fresh);
        EXPECT_EQ(fresh.populatelist(), c.code) << c.message;
        fresh.lerror = true;
        try {
            fresh.populatelist();
            ADD_FAILURE() << "no error raised: " << c.message;
        } catch (const common::Error &e) {
            EXPECT_EQ(QString::fromStdString(e.what()), c.message);
        }
    }
    list->cdata = "name,colour";
    EXPECT_EQ(list->populatelist(), 3);
    EXPECT_EQ(texts(), before) << "a failed fill leaves the list as it was";
}

TEST_F(ListOfRows, RowsBecomeItemsWithColumnsTipsChecksAndIcons)
{
    list->ccolumnheaders = "Object,,Note";
    list->ccolumnalignments = "R,R,C";
    list->lshowtooltips = true;
    list->ctooltipfield = "tip";
    list->lcheckboxes = true;
    list->ccheckfield = "done";
    list->ciconfield = "icon";
    list->cdefaulticon = iconB;
    ASSERT_EQ(list->populatelist(), 0);
    EXPECT_EQ(list->ncount(), 4);
    EXPECT_EQ(texts(), QStringList({"Vase", "Clock", "Chair", "Bowl"})) << "in the table's order, trimmed";
    auto *model = list->details()->model();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Object");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "value") << "a missing caption is the field's name";
    EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(), "Note");
    EXPECT_EQ(model->index(0, 1).data().toString(), "300");
    EXPECT_TRUE(model->index(0, 1).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
    EXPECT_TRUE(model->index(0, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignLeft)
        << "the first column is always left";
    EXPECT_EQ(model->index(0, 0).data(Qt::ToolTipRole).toString(), "blue glass");
    EXPECT_TRUE(list->getchecked(1));
    EXPECT_FALSE(list->getchecked(2));
    EXPECT_EQ(list->getrecno(3), 3u);
    EXPECT_EQ(list->gettext(9), "") << "out of range";
    EXPECT_EQ(list->getrecno(0), 0u);
    for (int row = 0; row < 4; ++row)
        EXPECT_FALSE(model->index(row, 0).data(Qt::DecorationRole).value<QIcon>().isNull())
            << "every row has a picture: its own or the default";
    EXPECT_EQ(list->ncurrentview(), 3) << "details after a full fill";
    EXPECT_EQ(list->cadjustedcolumnwidths().split(',').size(), 3);

    // Without icon files and a default, no item has a picture.
    SimpleList plain(session);
    plain.calias = "items";
    plain.cdata = "name";
    ASSERT_EQ(plain.populatelist(), 0);
    EXPECT_TRUE(plain.details()->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
}

TEST_F(ListOfRows, AnEmptyTableGivesAnEmptyList)
{
    items().table().zap();
    ASSERT_EQ(list->populatelist(), 0);
    EXPECT_EQ(list->ncount(), 0);
    EXPECT_EQ(list->cselectedtext(), "");
    EXPECT_EQ(list->nselectedindex(), 0);
    EXPECT_EQ(list->nselectedrecno(), 0u);
    EXPECT_EQ(list->cadjustedcolumnwidths(), "");
    list->selectitem(1); // does nothing
    EXPECT_EQ(list->nselectedindex(), 0);
}

TEST_F(ListOfRows, AHeaderSortsByItsColumnAscendingThenDescending)
{
    list->lsorted = true;
    list->csortcolumns = "0,0,1"; // the note column sorts by the names
    ASSERT_EQ(list->populatelist(), 0);
    EXPECT_EQ(texts(), QStringList({"Bowl", "Chair", "Clock", "Vase"})) << "first column, ascending, after the fill";
    QHeaderView *header = list->details()->header();
    emit header->sectionClicked(1);
    EXPECT_EQ(texts(), QStringList({"Chair", "Bowl", "Vase", "Clock"})) << "values by number";
    EXPECT_EQ(list->nlastsortcol(), 2);
    emit header->sectionClicked(1);
    EXPECT_EQ(texts(), QStringList({"Clock", "Vase", "Bowl", "Chair"})) << "the same column again: descending";
    emit header->sectionClicked(2);
    EXPECT_EQ(texts(), QStringList({"Bowl", "Chair", "Clock", "Vase"})) << "the note column sorts by the names";

    // A refill keeps the columns and the sorting.
    items().go(2);
    items().replace("name", "Armoire");
    ASSERT_EQ(list->refreshlist(), 0);
    EXPECT_EQ(texts(), QStringList({"Armoire", "Bowl", "Chair", "Vase"}));
}

TEST_F(ListOfRows, TheSelectionMovesTheRecordPointerAndEditsAreWrittenBack)
{
    list->llink = true;
    list->lcheckboxes = true;
    list->ccheckfield = "done";
    list->lupdatecheckbox = true;
    list->lreadonly = false;
    list->lupdate = true;
    ASSERT_EQ(list->populatelist(), 0);
    items().go(1);
    list->selectitem(3);
    EXPECT_EQ(items().recno(), 3u) << "the record pointer follows the selection";
    EXPECT_EQ(list->cselectedtext(), "Chair");
    EXPECT_EQ(list->nselectedrecno(), 3u);

    auto *model = static_cast<QStandardItemModel *>(list->details()->model());
    model->item(1, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(items().table().value(2, "done").toBool()) << "the check is written to its row";
    EXPECT_EQ(items().recno(), 3u) << "and the record pointer is back where it was";
    model->item(3, 0)->setText("Punch bowl");
    EXPECT_EQ(items().table().value(4, "name").toString().trimmed(), "Punch bowl");

    // A list that does not link leaves the pointer alone.
    list->llink = false;
    list->selectitem(1);
    EXPECT_EQ(items().recno(), 3u);
}

TEST_F(ListOfRows, ADragCarriesTheChosenTextAndTheViewTurnsRound)
{
    list->lshowtooltips = true;
    list->ctooltipfield = "tip";
    ASSERT_EQ(list->populatelist(), 0);
    struct Case {
        int ndragtext;
        QString carried;
    } cases[] = {{0, "Vase"}, {1, "Vase"}, {2, "300"}, {3, "  blue glass"}, {9, ""}, {-1, "blue glass"}, {-2, "1"}};
    for (const Case &c : cases) {
        list->ndragtext = c.ndragtext;
        EXPECT_EQ(list->dragText(1), c.carried) << c.ndragtext;
    }
    list->ndragtext = 2;
    std::unique_ptr<QMimeData> data(list->details()->model()->mimeData({list->details()->model()->index(0, 0)}));
    EXPECT_EQ(data->text(), "300");
    for (const auto &[asked, shown] : {std::pair{0, 0}, {5, 1}, {2, 2}, {7, 3}}) {
        list->changeview(asked);
        EXPECT_EQ(list->ncurrentview(), shown) << asked;
    }
}

TEST(GetDrives, TheLastOpticalDriveIsShownWithTheCommandThatOpensIt)
{
    common::RecordingMessages messages;
    common::Messages *previous = common::setMessages(&messages);
    store::Session session;
    const std::vector<platform::os::Volume> volumes = {
        {"/", "/dev/sda1", "ext4"},
        {"/media/cdrom0", "/dev/sr0", "iso9660"},
        {"/media/backup", "/dev/sdb1", "vfat"},
        {"/media/dvd", "/dev/sr1", "udf"},
    };
    getdrives(session, volumes);
    EXPECT_EQ(session.var("_cddrive").toString(), platform::os::fileManagerCommand("/media/dvd"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, common::Kind::Information);
    EXPECT_EQ(messages.shown()[0].text, session.var("_cddrive").toString());

    getdrives(session, {{"/", "/dev/sda1", "ext4"}});
    EXPECT_EQ(session.var("_cddrive").toString(), "") << "no optical drive";
    EXPECT_EQ(messages.shown().back().text, "");
    common::setMessages(previous);
}

TEST(ClearResources, TheNextUseOfAPictureReadsItsFileAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.bmp"); // the same size whatever its colour
    auto write = [&](Qt::GlobalColor colour) {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        image.save(path);
        // Written again within the same second: only its contents differ.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    };
    auto colourRead = [&] {
        QPixmap p;
        p.load(path);
        return p.toImage().pixelColor(0, 0);
    };
    write(Qt::red);
    EXPECT_EQ(colourRead(), QColor(Qt::red));
    write(Qt::blue);
    EXPECT_EQ(colourRead(), QColor(Qt::red)) << "the cache still holds the old picture";
    clearresources();
    EXPECT_EQ(colourRead(), QColor(Qt::blue));
}

} // namespace
