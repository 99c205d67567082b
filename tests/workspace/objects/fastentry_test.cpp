// Fast data entry on the data: the columns' captions and visibility, the
// stored layout in `c_props`, and the command bar's numbering, refusals and
// locks, read back from the files on disk.

#include "peerprocess.h"
#include "workspacehome.h"

#include "workspace/objects/fastentry.h"

#include <gtest/gtest.h>

using namespace workspace::objects;
using platform::dbf::Cursor;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using wstest::WorkspaceHome;

namespace {

TEST(FastEntryColumns, TakeTheirCaptionsAndVisibilityFromTheAppraisal)
{
    WorkspaceHome home;
    home.session.area("labels").replace({{"cat", " Kind "}, {"scat", ""}, {"type", "Object"}, {"desc", ""}});
    home.session.area("preferences")
        .replace({{"use_sub", false},
                  {"appr_type", " other "},
                  {"appr_typeo", " Probate "},
                  {"use_val", true},
                  {"use_val1", true},
                  {"val1", " Retail "},
                  {"use_val2", true},
                  {"val2", ""},
                  {"use_val3", false},
                  {"val3", "Unused"},
                  {"use_val4", false}});
    const FastHeaders tab = fastHeaders(home.session, false);
    struct Case {
        int column;
        const char *caption;
        bool shown;
    };
    const Case cases[] = {
        {0, "Kind", true},         {1, "SubCategory:", false}, {2, "Object", true},   {10, "Description", true},
        {14, "Measurements", true}, {15, "Probate", true},     {16, "Retail", true}, {17, "Value 3", true},
        {18, "Value 4", false},    {19, "Value 5", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(tab.captions[size_t(c.column)], c.caption) << "column " << c.column + 1;
        EXPECT_EQ(tab.shown[size_t(c.column)], c.shown) << "column " << c.column + 1;
    }
    const FastHeaders window = fastHeaders(home.session, true);
    for (int k = 15; k < kFastColumns; ++k)
        EXPECT_TRUE(window.shown[size_t(k)]) << "the window shows every valuation, column " << k + 1;
    EXPECT_FALSE(window.shown[1]) << "but no subcategory without subcategories";
}

std::array<int, kFastColumns> inOrder()
{
    std::array<int, kFastColumns> p{};
    for (int k = 0; k < kFastColumns; ++k)
        p[size_t(k)] = k + 1;
    return p;
}

TEST(FastEntryLayout, IsStoredAsOneRowPerColumnInSingleUserMode)
{
    WorkspaceHome home(false); // single-user: the tables are exclusive
    EXPECT_EQ(readLayout(home.session).widths[0], kDefaultColumnWidth) << "an empty table: the defaults";
    GridLayout layout;
    layout.widths[3] = 260;
    layout.widths[19] = 80;
    layout.rowHeight = 31;
    ASSERT_TRUE(writeLayout(home.session, layout, inOrder()));
    // Exclusive in single-user mode: read through the program's own open.
    Table *t = &home.session.area("c_props").table();
    ASSERT_EQ(t->recordCount(), uint32_t(kFastColumns));
    EXPECT_EQ(t->value(1, "colname").toString(), "category");
    EXPECT_EQ(t->value(20, "colname").toString(), "val4");
    EXPECT_EQ(t->value(4, "colwidth").toInt(), 260);
    EXPECT_EQ(t->value(20, "colorder").toInt(), 20);
    for (uint32_t r = 1; r <= 20; ++r)
        EXPECT_EQ(t->value(r, "rowheight").toInt(), 31);
    const GridLayout back = readLayout(home.session);
    EXPECT_EQ(back.widths, layout.widths);
    EXPECT_EQ(back.rowHeight, 31);

    // A damaged width, and fewer rows than columns: the defaults where they are missing.
    Cursor &props = home.session.area("c_props");
    props.go(2);
    props.replace("colwidth", -4);
    for (uint32_t r = 20; r > 5; --r) {
        props.go(r);
        props.deleteRow();
    }
    const GridLayout partial = readLayout(home.session);
    EXPECT_EQ(partial.widths[1], kDefaultColumnWidth);
    EXPECT_EQ(partial.widths[3], 260);
    EXPECT_EQ(partial.widths[19], kDefaultColumnWidth);
}

TEST(FastEntryLayout, IsNeitherReadNorWrittenInMultiUserMode)
{
    WorkspaceHome home;
    {
        wstest::Row row = {{"colname", "category"}, {"colwidth", 300}, {"colorder", 1}, {"rowheight", 40}};
        home.add("c_props", row);
    }
    home.session.multi = true;
    const QByteArray before = testsupport::readAll(home.data("sharedfiles/c_props.dbf"));
    const GridLayout read = readLayout(home.session);
    EXPECT_EQ(read.widths[0], kDefaultColumnWidth);
    EXPECT_EQ(read.rowHeight, kDefaultRowHeight);
    EXPECT_FALSE(writeLayout(home.session, GridLayout(), inOrder()));
    EXPECT_EQ(testsupport::readAll(home.data("sharedfiles/c_props.dbf")), before);
}

TEST(FastEntryCommands, AddNewNumbersAboveEveryObjectAFilterHides)
{
    for (FastEntry::Kind kind : {FastEntry::Kind::Tab, FastEntry::Kind::Window}) {
        WorkspaceHome home;
        FastEntry entry(home.session, kind);
        ASSERT_EQ(entry.addNew(), FastEntry::Outcome::Done);
        entry.save();
        EXPECT_EQ(home.stored("object", "id").toInt(), 1);
        EXPECT_EQ(home.stored("object", "serialno").toInt(), 1);
        EXPECT_EQ(home.stored("object", "guid").toString().size(), 38);
        EXPECT_EQ(home.stored("object", "app_id").toString(), "sample");
        EXPECT_EQ(home.stored("object", "appraiser").toString(), "Pat Quill");
        EXPECT_EQ(home.stored("object", "quantity").toInt(), 1);
        EXPECT_FALSE(home.stored("object", "use_set").toBool());
        EXPECT_FALSE(home.stored("object", "useweight").toBool());
        EXPECT_EQ(home.stored("object", "category").toString(), "") << "nothing preset";

        home.addObject(7);
        home.addObject(9);
        home.session.area("object").setFilter([](Cursor &c) { return c.value("id").toInt() < 5; });
        ASSERT_EQ(entry.addNew(), FastEntry::Outcome::Done);
        EXPECT_EQ(home.session.area("object").value("id").toInt(), 10);
        EXPECT_EQ(home.session.area("object").value("serialno").toInt(), 10);
    }
}

TEST(FastEntryCommands, AClosedAppraisalRefusesWhatItsModeRefuses)
{
    struct Case {
        bool multi;
        bool edit;
        bool remove;
        QStringList messages;
    };
    const Case cases[] = {
        {false, true, true, {"This appraisal is set to not allow adding of objects.  Check with your administrator."}},
        {true,
         false,
         false,
         {"This appraisal is set to not allow adding of objects.  Check with your administrator.",
          "This appraisal is set to not allow editing of objects.  Check with your administrator.",
          "This appraisal is set to not allow deleting of objects.  Check with your administrator."}},
    };
    for (const Case &c : cases) {
        WorkspaceHome home;
        home.session.multi = c.multi;
        home.session.noadd = true;
        home.addObject(1);
        for (FastEntry::Kind kind : {FastEntry::Kind::Tab, FastEntry::Kind::Window}) {
            home.messages.clear();
            FastEntry entry(home.session, kind);
            EXPECT_EQ(entry.addNew(), FastEntry::Outcome::Refused);
            EXPECT_EQ(entry.edit() == FastEntry::Outcome::Done, c.edit);
            entry.save();
            EXPECT_EQ(entry.mayDelete(), c.remove);
            EXPECT_EQ(testsupport::texts(home.messages), c.messages) << (c.multi ? "multi-user" : "single-user");
        }
        auto t = Table::open(home.data("sample/object.dbf"), OpenMode::ReadOnly);
        EXPECT_EQ(t->recordCount(), 1u) << "nothing added";
    }
}

TEST(FastEntryCommands, InMultiUserModeARowTakesTypingOnlyUnderItsOwnLock)
{
    WorkspaceHome home;
    home.session.multi = true;
    const uint32_t first = home.addObject(1);
    const uint32_t second = home.addObject(2);
    home.session.area("object").go(first);
    FastEntry window(home.session, FastEntry::Kind::Window);
    EXPECT_FALSE(window.mayType(first)) << "before Edit";
    ASSERT_EQ(window.edit(), FastEntry::Outcome::Done);
    EXPECT_TRUE(window.mayType(first));
    EXPECT_FALSE(window.mayType(second)) << "only the row it locked";
    auto other = Table::open(home.data("sample/object.dbf"), OpenMode::Shared);
    EXPECT_FALSE(other->lockRecord(first)) << "the lock is held";

    // The objects page's own lock on the second object is not the window's to let go.
    Table &object = home.session.area("object").table();
    ASSERT_TRUE(object.lockRecord(second));
    window.save();
    EXPECT_FALSE(window.mayType(first));
    EXPECT_TRUE(other->lockRecord(first)) << "Save let its own lock go";
    other->unlockRecord(first);
    EXPECT_TRUE(object.hasRecordLock(second)) << "and only that one";

    // Closing during an edit lets its lock go too.
    home.session.area("object").go(first);
    ASSERT_EQ(window.edit(), FastEntry::Outcome::Done);
    window.close();
    EXPECT_TRUE(other->lockRecord(first));
    other->unlockRecord(first);

    // The tab's Save is the objects page's: every lock of this program goes.
    FastEntry tab(home.session, FastEntry::Kind::Tab);
    home.session.area("object").go(first);
    ASSERT_EQ(tab.edit(), FastEntry::Outcome::Done);
    tab.save();
    EXPECT_FALSE(object.hasRecordLock(second));
}

TEST(FastEntryCommands, ASecondWorkstationCannotTypeIntoTheRowTheFirstEdits)
{
    WorkspaceHome home;
    home.session.multi = true;
    const uint32_t row = home.addObject(1);
    objtest::PeerProcess peer(home.session.datafolder(), "sample", {"edit", "1"});
    ASSERT_EQ(peer.line().toStdString(), "open");
    ASSERT_EQ(peer.line().toStdString(), "ready");
    home.session.area("object").go(row);
    FastEntry entry(home.session, FastEntry::Kind::Tab);
    EXPECT_EQ(entry.edit(), FastEntry::Outcome::Locked);
    EXPECT_FALSE(entry.mayType(row));
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Object is being edited by another user try later...."});
    peer.say("save");
    ASSERT_EQ(peer.line().toStdString(), "saved");
    EXPECT_EQ(entry.edit(), FastEntry::Outcome::Done);
    EXPECT_TRUE(entry.mayType(row));
    entry.save();
}

TEST(FastEntryCommands, HeaderClicksOrderByCategoryAndSubcategoryOnly)
{
    WorkspaceHome home;
    Cursor &object = home.session.area("object");
    const std::string before = object.order();
    EXPECT_FALSE(sortByColumn(home.session, 5));
    EXPECT_EQ(object.order(), before);
    EXPECT_TRUE(sortByColumn(home.session, 0));
    EXPECT_EQ(object.order(), "category");
    EXPECT_TRUE(sortByColumn(home.session, 1));
    EXPECT_EQ(object.order(), "subcat");
}

} // namespace
