#include "workspacehome.h"

#include "objtools/deletion.h"

#include <gtest/gtest.h>

using objtools::Deleted;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using platform::dbf::Value;
using wstest::WorkspaceHome;

namespace {

// Three objects; the second is a set with two lines and has two comparables,
// two appraisal pictures and one addendum picture linked to it.
struct Fixture {
    WorkspaceHome home;
    Fixture()
    {
        for (int n = 1; n <= 3; ++n)
            home.addObject(n, {{"type", QStringLiteral("Object %1").arg(n)}, {"use_set", n == 2}});
        for (int line = 0; line < 2; ++line)
            home.add("objectset", {{"serialno", 2}, {"id", 2}, {"desc", "line"}});
        home.add("objectset", {{"serialno", 3}, {"id", 3}, {"desc", "other's line"}});
        for (int c = 0; c < 2; ++c)
            home.add("comparable", {{"serialno", 2}, {"id", 2}, {"name", "comp"}});
        home.add("comparable", {{"serialno", 1}, {"id", 1}, {"name", "other's comp"}});
        for (int p = 0; p < 2; ++p)
            home.add("appraisalimages", {{"obj_link", 2}, {"obj_link_o", "A2"}, {"obj_linksn", 2}});
        home.add("appraisalimages", {{"obj_link", 3}, {"obj_link_o", "A3"}, {"obj_linksn", 3}});
        home.add("addendumimages", {{"obj_link", 2}, {"obj_link_o", "A2"}, {"obj_linksn", 2}});
        home.add("attachobj", {{"serialno", 2}, {"desc", "receipt"}});
        home.session.area("object").goTop();
        home.session.area("object").skip(1);
    }
    int live(const char *table)
    {
        auto t = Table::open(home.data(QStringLiteral("sample/%1.dbf").arg(table)), OpenMode::ReadOnly);
        int n = 0;
        for (uint32_t r = 1; r <= t->recordCount(); ++r)
            n += t->isDeleted(r) ? 0 : 1;
        return n;
    }
};

TEST(DeleteObject, TakesItsSetLinesAndComparablesAndUnlinksItsPictures)
{
    Fixture f;
    ASSERT_EQ(f.home.session.area("object").value("id").toInt(), 2);
    EXPECT_EQ(objtools::deleteObject(f.home.session), Deleted::Yes);

    EXPECT_EQ(f.live("object"), 2);
    EXPECT_EQ(f.live("objectset"), 1) << "only the other object's set line stays";
    EXPECT_EQ(f.live("comparable"), 1) << "only the other object's comparable stays";
    EXPECT_EQ(f.live("attachobj"), 1) << "the attachments stay in their table";
    for (const char *table : {"appraisalimages", "addendumimages"})
        for (uint32_t row = 1; row <= (QString(table) == "appraisalimages" ? 2u : 1u); ++row) {
            SCOPED_TRACE(std::string(table) + " row " + std::to_string(row));
            EXPECT_TRUE(f.home.stored(table, "obj_link", row).isNull()) << "shown as \"Not Linked\"";
            EXPECT_TRUE(f.home.stored(table, "obj_linksn", row).isNull());
            EXPECT_EQ(f.home.stored(table, "obj_link_o", row).toString(), "");
        }
    EXPECT_EQ(f.home.stored("appraisalimages", "obj_linksn", 3).toInt(), 3)
        << "another object's picture keeps its link";
    EXPECT_EQ(f.home.session.area("object").value("id").toInt(), 3) << "the next object is current";
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"Object Deleted"});
    EXPECT_EQ(f.home.messages.shown().back().timeoutMs, 1000);
}

TEST(DeleteObject, TheLastObjectLeavesTheListPastItsEnd)
{
    Fixture f;
    auto &object = f.home.session.area("object");
    object.goBottom();
    EXPECT_EQ(objtools::deleteObject(f.home.session), Deleted::Yes);
    EXPECT_TRUE(object.eof());
}

TEST(DeleteObject, WithoutACurrentObjectNothingIsDeletedAndTheLastBecomesCurrent)
{
    Fixture f;
    auto &object = f.home.session.area("object");
    object.goBottom();
    object.skip(1);
    ASSERT_TRUE(object.eof());
    EXPECT_EQ(objtools::deleteObject(f.home.session), Deleted::NoCurrentRow);
    EXPECT_EQ(f.live("object"), 3);
    EXPECT_EQ(object.value("id").toInt(), 3);
    EXPECT_TRUE(f.home.messages.shown().empty()) << "no status window";
}

TEST(DeleteObject, AnObjectAnotherUserIsEditingKeepsEverything)
{
    Fixture f;
    // Another open of the table holds the object's lock as another workstation would.
    auto other = Table::open(f.home.data("sample/object.dbf"), OpenMode::Shared);
    const uint32_t row = f.home.session.area("object").recno();
    ASSERT_TRUE(other->lockRecord(row));
    EXPECT_EQ(objtools::deleteObject(f.home.session), Deleted::Refused);
    EXPECT_EQ(f.live("object"), 3);
    EXPECT_EQ(f.live("objectset"), 3) << "set lines go only together with their object";
    EXPECT_EQ(f.live("comparable"), 3);
    EXPECT_EQ(f.home.stored("appraisalimages", "obj_linksn", 1).toInt(), 2);
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"Object is being edited by another user try later...."});
    other->unlockRecord(row);
    EXPECT_EQ(objtools::deleteObject(f.home.session), Deleted::Yes) << "once it is saved there";
}

TEST(DeleteOthers, AComparableStaysCurrentAndAnAttachmentMovesOn)
{
    Fixture f;
    auto &comparable = f.home.session.area("comparable");
    comparable.goTop();
    const uint32_t at = comparable.recno();
    EXPECT_EQ(objtools::deleteComparable(f.home.session), Deleted::Yes);
    EXPECT_EQ(comparable.recno(), at);
    EXPECT_EQ(f.live("comparable"), 2);

    f.home.add("attachobj", {{"serialno", 2}, {"desc", "second"}});
    auto &attachments = f.home.session.area("attachobj");
    attachments.goTop();
    EXPECT_EQ(objtools::deleteAttachment(f.home.session), Deleted::Yes);
    EXPECT_EQ(attachments.text("desc").trimmed(), "second");
    attachments.skip(1);
    ASSERT_TRUE(attachments.eof());
    EXPECT_EQ(objtools::deleteAttachment(f.home.session), Deleted::NoCurrentRow);
    EXPECT_EQ(attachments.text("desc").trimmed(), "second") << "past the end: the last becomes current";
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList({"Comparable Deleted", "Attachment Deleted"}));
}

TEST(DeleteQuestions, BeginWithTheAppraisersName)
{
    WorkspaceHome home;
    EXPECT_EQ(objtools::objectQuestion(home.session), "Pat Quill Are you sure you want to delete this object?");
    EXPECT_EQ(objtools::comparableQuestion(home.session), "Pat Quill Are you sure you want to delete this comparable?");
}

} // namespace
