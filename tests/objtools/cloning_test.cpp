// Clones inside the open appraisal and the copy of an object, with its set
// lines, into another appraisal: the numbers they take, what they keep and
// what they change, the refusals, and a copy that arrives whole or not at all.

#include "otherappraisals.h"

#include "objtools/cloning.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using objtools::CopyOutcome;
using objtest::addAppraisal;
using objtest::addTo;
using objtest::liveRowsOf;
using objtest::tableOf;
using platform::dbf::Table;
using platform::dbf::Value;
using wstest::money;
using wstest::WorkspaceHome;

namespace {

const objtools::GuidSource kFixedGuid = [] {
    objtools::GuidBytes b{};
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = uint8_t(0x10 + i);
    return std::optional<objtools::GuidBytes>(b);
};

// The source: a set of six chairs with texts, values and a picture; another
// object with higher numbers that a filter hides, and a deleted one higher still.
void addChairs(WorkspaceHome &home)
{
    home.session.area("customer").replace("customerid", "sample");
    home.addObject(2, {{"id", 7}, {"serialno", 9}, {"type", "Hidden"}});
    home.addObject(3, {{"id", 8}, {"serialno", 12}});
    home.session.area("object").deleteRow();
    home.addObject(1, {{"type", "Dining chair"},
                       {"descriptio", "Six oak dining chairs"},
                       {"value", money("600.00")},
                       {"quantity", 6},
                       {"use_set", true},
                       {"useweight", true},
                       {"image1", "/pictures/chair.jpg"},
                       {"guid", "{00000000-0000-0000-0000-000000000001}"}});
    for (const char *line : {"Arm chair", "Side chair", "Side chair"})
        home.add("objectset", {{"serialno", 1}, {"id", 1}, {"own_id", "A1"}, {"desc", line}, {"quantity", 1},
                               {"priceeach", money("100.00")}, {"app_id", "sample"}});
    home.session.area("object").setFilter([](platform::dbf::Cursor &c) { return c.value("id").toInt() != 7; });
    ASSERT_TRUE(home.goToObject(1));
}

std::vector<std::vector<int64_t>> numbersOf(Table &object)
{
    std::vector<std::vector<int64_t>> out;
    for (uint32_t r = 1; r <= object.recordCount(); ++r)
        if (!object.isDeleted(r))
            out.push_back({object.value(r, "id").toInt(), object.value(r, "serialno").toInt()});
    return out;
}

TEST(CloneObject, ThreeClonesTakeConsecutiveNumbersAboveEveryRowAndKeepTheSourceButItsSet)
{
    WorkspaceHome home;
    addChairs(home);
    EXPECT_EQ(objtools::cloneObject(home.session, 3), 3);

    auto object = tableOf(home, "sample", "object");
    EXPECT_EQ(numbersOf(*object),
              (std::vector<std::vector<int64_t>>{{7, 9}, {1, 1}, {9, 13}, {10, 14}, {11, 15}}))
        << "above the filtered object 7/9 and the deleted 8/12";
    for (uint32_t r = 4; r <= 6; ++r) {
        EXPECT_EQ(object->value(r, "type").toString(), "Dining chair");
        EXPECT_EQ(object->value(r, "descriptio").toString(), "Six oak dining chairs");
        EXPECT_EQ(object->value(r, "value").toDecimal(), money("600.00"));
        EXPECT_EQ(object->value(r, "image1").toString(), "/pictures/chair.jpg") << "the same picture, not a copy";
        EXPECT_EQ(object->value(r, "id_own").toString().trimmed(), "A1");
        EXPECT_EQ(object->value(r, "guid").toString(), "{00000000-0000-0000-0000-000000000001}");
        EXPECT_EQ(object->value(r, "app_id").toString().trimmed(), "sample");
        EXPECT_EQ(object->value(r, "quantity").toInt(), 0);
        EXPECT_FALSE(object->value(r, "use_set").toBool());
        EXPECT_FALSE(object->value(r, "useweight").toBool());
    }
    EXPECT_EQ(liveRowsOf(home, "sample", "objectset").size(), 3u) << "the source's lines only";
    EXPECT_EQ(home.session.area("object").value("id").toInt(), 11) << "the last clone is current";
    EXPECT_EQ(testsupport::texts(home.messages),
              (QStringList{"Beginning copy of object information...", "         3 copies made........"}));
}

TEST(CloneObject, MakesNoneForZeroAndRefusesWithoutAnObjectOrWhenAddingIsClosed)
{
    WorkspaceHome home;
    EXPECT_EQ(objtools::cloneObject(home.session, 1), 0);
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"There is no object to copy."});

    addChairs(home);
    home.messages.clear();
    EXPECT_EQ(objtools::cloneObject(home.session, 0), 0);
    EXPECT_EQ(testsupport::texts(home.messages).last(), "         0 copies made........");
    EXPECT_EQ(home.messages.shown().back().title, "Copy Finished");

    home.messages.clear();
    home.session.noadd = true;
    EXPECT_EQ(objtools::cloneObject(home.session, 2), 0);
    EXPECT_EQ(home.messages.shown().front().title, "Adding Objects Not Allowed");
    EXPECT_EQ(liveRowsOf(home, "sample", "object").size(), 2u) << "nothing was added";
}

struct CopyFixture {
    WorkspaceHome home;
    CopyFixture()
    {
        addAppraisal(home, "house");
        addAppraisal(home, "closed", true);
        addAppraisal(home, "gone", false, false);
        addAppraisal(home, "../house", false, false); // a damaged row
        addTo(home, "house", "object", {{"id", 4}, {"serialno", 6}, {"id_own", "H4"}});
        addTo(home, "house", "attachobj", {{"serialno", 10}});
        addChairs(home);
        home.messages.clear();
    }
};

TEST(CopyObject, ASetArrivesWithItsLinesPointingAtTheCopyAndANewIdentifier)
{
    CopyFixture f;
    const auto before = objtest::areaStates(f.home.session);
    EXPECT_EQ(objtools::copyObject(f.home.session, "HOUSE", kFixedGuid), CopyOutcome::Copied);
    EXPECT_EQ(objtest::areaStates(f.home.session), before) << "the open appraisal's areas stand where they stood";

    auto object = tableOf(f.home, "house", "object");
    ASSERT_EQ(object->recordCount(), 2u);
    EXPECT_EQ(object->value(2, "id").toInt(), 5);
    EXPECT_EQ(object->value(2, "serialno").toInt(), 11) << "above the attachments' serial numbers too";
    EXPECT_EQ(object->value(2, "id_own").toString().trimmed(), "A1");
    EXPECT_EQ(object->value(2, "app_id").toString().trimmed(), "house");
    EXPECT_EQ(object->value(2, "quantity").toInt(), 6);
    EXPECT_TRUE(object->value(2, "use_set").toBool());
    EXPECT_EQ(object->value(2, "value").toDecimal(), money("600.00"));
    EXPECT_EQ(object->value(2, "guid").toString(), "{13121110-1514-1716-1819-1A1B1C1D1E1F}");

    auto lines = tableOf(f.home, "house", "objectset");
    ASSERT_EQ(lines->recordCount(), 3u);
    for (uint32_t r = 1; r <= 3; ++r) {
        EXPECT_EQ(lines->value(r, "serialno").toInt(), 11);
        EXPECT_EQ(lines->value(r, "id").toInt(), 5);
        EXPECT_EQ(lines->value(r, "own_id").toString().trimmed(), "A1");
        EXPECT_EQ(lines->value(r, "app_id").toString().trimmed(), "house");
    }
    EXPECT_EQ(lines->value(1, "desc").toString().trimmed(), "Arm chair") << "in the order they were added";
    EXPECT_EQ(testsupport::texts(f.home.messages),
              (QStringList{"Object copied to house", "Set Details Copied to house"}));
}

struct Refusal {
    const char *guards;
    std::function<void(WorkspaceHome &)> prepare;
    QString target;
    CopyOutcome outcome;
    const char *title;
};

TEST(CopyObject, RefusesAndWritesNothing)
{
    const Refusal cases[] = {
        {"the open appraisal, as when Continue is pressed without a choice", {}, "Sample", CopyOutcome::SameAppraisal,
         ""},
        {"an appraisal closed to adding objects", {}, "closed", CopyOutcome::NoAdding, "Adding Objects Not Allowed"},
        {"a catalogue row whose folder is gone", {}, "gone", CopyOutcome::Failed, "Cannot Copy Object"},
        {"a damaged catalogue row that points at an appraisal outside the data folder",
         [](WorkspaceHome &h) {
             QDir().mkpath(h.data("../house"));
             for (const char *t : {"object", "objectset", "attachobj"})
                 store::copyTableFiles(h.data("house"), h.data("../house"), QString::fromLatin1(t));
         },
         "../house", CopyOutcome::Failed, "Cannot Copy Object"},
        {"set lines that cannot be opened: the object does not arrive alone",
         [](WorkspaceHome &h) {
             QFile lines(h.data("house/objectset.dbf"));
             lines.open(QIODevice::WriteOnly | QIODevice::Truncate);
             lines.write("not a table");
         },
         "house", CopyOutcome::Failed, "Cannot Copy Object"},
        {"a set line the target cannot hold: the object that arrived goes again",
         [](WorkspaceHome &h) {
             tableOf(h, "house", "objectset").reset();
             auto lines = Table::open(h.data("house/objectset.dbf"), platform::dbf::OpenMode::Exclusive);
             lines->alterColumn("desc", platform::dbf::FieldDef::character("desc", 4));
         },
         "house", CopyOutcome::Failed, "Cannot Copy Object"},
    };
    for (const Refusal &c : cases) {
        CopyFixture f;
        if (c.prepare)
            c.prepare(f.home);
        f.home.messages.clear();
        EXPECT_EQ(objtools::copyObject(f.home.session, c.target, kFixedGuid), c.outcome) << c.guards;
        EXPECT_EQ(liveRowsOf(f.home, "house", "object").size(), 1u) << c.guards;
        if (QFileInfo::exists(f.home.data("../house/object.dbf")))
            EXPECT_EQ(liveRowsOf(f.home, "../house", "object").size(), 1u) << c.guards;
        ASSERT_EQ(f.home.messages.shown().size(), 1u) << c.guards;
        const common::Message &m = f.home.messages.shown().front();
        EXPECT_EQ(m.title, c.title) << c.guards;
        if (c.outcome == CopyOutcome::SameAppraisal) {
            EXPECT_EQ(m.text, "Cannot copy item to the same appraisal, Press any key...");
            EXPECT_EQ(m.kind, common::Kind::Status);
            EXPECT_EQ(m.timeoutMs, 0) << "until a key or a click";
        }
    }
}

TEST(CopyObject, OffersEveryCatalogueNameAlphabetically)
{
    WorkspaceHome home;
    for (const char *name : {"house", "attic", "Barn"})
        addAppraisal(home, name, false, false);
    EXPECT_EQ(objtools::copyTargets(home.session), (QStringList{"attic", "Barn", "house", "SAMPLE"}));
}

} // namespace
