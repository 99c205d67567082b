#include "peerprocess.h"
#include "workspacehome.h"

#include "workspace/objects/numbering.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace workspace::objects;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using wstest::WorkspaceHome;

namespace {

TEST(NewObject, TheFirstOfAnEmptyAppraisalGetsOneAndOne)
{
    WorkspaceHome home;
    home.session.setVar("obj_guid", "{stale}");
    const NewObject made = addObject(home.session);
    EXPECT_EQ(made.numbers.id, 1);
    EXPECT_EQ(made.numbers.serialno, 1);
    auto &object = home.session.area("object");
    ASSERT_TRUE(object.atRow());
    EXPECT_EQ(object.recno(), made.recno) << "the new row is the current object";
    EXPECT_EQ(home.stored("object", "id").toInt(), 1);
    EXPECT_EQ(home.stored("object", "serialno").toInt(), 1);
    const QString guid = home.stored("object", "guid").toString();
    EXPECT_EQ(guid.size(), 38);
    EXPECT_NE(guid, "{stale}");
    EXPECT_EQ(home.stored("object", "app_id").toString(), "sample");
    EXPECT_EQ(home.stored("object", "appraiser").toString(), "Pat Quill");
    EXPECT_EQ(home.stored("object", "quantity").toInt(), 1);
    EXPECT_FALSE(home.stored("object", "use_set").toBool());
    EXPECT_FALSE(home.stored("object", "useweight").toBool());
    EXPECT_EQ(home.stored("object", "type").toString(), "") << "every other field stays blank";
    EXPECT_FALSE(home.session.hasVar("obj_guid")) << "released after use";
}

TEST(NewObject, NumbersAboveEveryObjectSeenOrNot)
{
    struct Case {
        const char *what;
        std::function<void(WorkspaceHome &)> prepare;
        int64_t id, serialno;
    };
    const Case cases[] = {
        {"a filter hiding the highest numbers does not narrow them",
         [](WorkspaceHome &h) {
             for (int n = 1; n <= 5; ++n)
                 h.addObject(n);
             h.session.area("object").setFilter([](platform::dbf::Cursor &c) { return c.value("id").toInt() <= 2; });
         },
         6, 6},
        {"a deleted object's numbers are not handed out again",
         [](WorkspaceHome &h) {
             h.addObject(1);
             h.addObject(9);
             h.session.area("object").deleteRow();
         },
         10, 10},
        {"the attachments of an object gone with a pack never pass to a new one",
         [](WorkspaceHome &h) {
             h.addObject(3);
             h.add("attachobj", {{"serialno", 12}, {"desc", "receipt of a deleted object"}});
         },
         4, 13},
        {"the numbers are worked out separately",
         [](WorkspaceHome &h) {
             h.add("object", {{"id", 40}, {"serialno", 7}});
         },
         41, 8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WorkspaceHome home;
        c.prepare(home);
        const NewObject made = addObject(home.session);
        EXPECT_EQ(made.numbers.id, c.id);
        EXPECT_EQ(made.numbers.serialno, c.serialno);
    }
}

TEST(NewObject, TakesTheFirstOfferedCategoryOrTheLockedOne)
{
    WorkspaceHome home;
    auto &category = home.session.area("category");
    home.add("category", {{"category", "Aaa Hidden"}, {"show", false}});
    home.add("category", {{"category", "Aab Shown"}, {"show", true}});
    home.add("scategory", {{"category", "Aab Sub"}, {"show", true}});
    category.setFilter([](platform::dbf::Cursor &c) { return c.value("show").toBool(); });
    home.session.area("scategory").setFilter([](platform::dbf::Cursor &c) { return c.value("show").toBool(); });

    addObject(home.session);
    newObjectCategories(home.session, false, false);
    EXPECT_EQ(home.session.area("object").text("category").trimmed(), "Aab Shown") << "the first row the list offers";
    EXPECT_EQ(home.session.area("object").text("subcat").trimmed(), "Aab Sub");

    home.session.setVar("_lockcategory", "Silver");
    home.session.setVar("_lockscategory", "Flatware");
    addObject(home.session);
    newObjectCategories(home.session, true, true);
    EXPECT_EQ(home.session.area("object").text("category").trimmed(), "Silver");
    EXPECT_EQ(home.session.area("object").text("subcat").trimmed(), "Flatware");
}

TEST(NewObject, TwoWorkstationsAddingAtOnceNeverShareANumber)
{
    WorkspaceHome home; // shared opening, as in multi-user mode
    home.addObject(1);
    constexpr int kEach = 200;
    objtest::PeerProcess a(home.session.datafolder(), "sample", {"add", QString::number(kEach)});
    objtest::PeerProcess b(home.session.datafolder(), "sample", {"add", QString::number(kEach)});
    ASSERT_EQ(a.line().toStdString(), "open");
    ASSERT_EQ(b.line().toStdString(), "open");
    a.say("go");
    b.say("go");
    QSet<QString> ids, serials;
    for (objtest::PeerProcess *p : {&a, &b})
        for (int i = 0; i < kEach; ++i) {
            const QString line = p->line();
            const QStringList parts = line.split(' ');
            ASSERT_EQ(parts.size(), 3) << line.toStdString();
            ASSERT_EQ(parts[0], "added") << line.toStdString();
            ids << parts[1];
            serials << parts[2];
        }
    EXPECT_EQ(a.line().toStdString(), "done");
    EXPECT_EQ(b.line().toStdString(), "done");
    EXPECT_EQ(ids.size(), 2 * kEach) << "no automatic number twice";
    EXPECT_EQ(serials.size(), 2 * kEach) << "no serial number twice";
    EXPECT_FALSE(ids.contains("1")) << "numbers start above the objects there were";

    auto t = Table::open(home.data("sample/object.dbf"), OpenMode::ReadOnly);
    QSet<int64_t> onDisk;
    for (uint32_t r = 1; r <= t->recordCount(); ++r)
        onDisk << t->value(r, "serialno").toInt();
    EXPECT_EQ(onDisk.size(), int(t->recordCount())) << "the table holds each serial number once";
}

} // namespace
