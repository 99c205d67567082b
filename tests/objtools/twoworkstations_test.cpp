// A bulk change while another workstation edits an object: refused before
// anything is written, and done once the other one has saved.

#include "peerprocess.h"
#include "workspacehome.h"

#include "objtools/renumbering.h"
#include "objtools/replacing.h"

#include <gtest/gtest.h>

using objtest::PeerProcess;
using wstest::WorkspaceHome;

namespace {

objtools::ReplaceValue text(const char *typed)
{
    objtools::ReplaceValue v;
    v.text = QString::fromUtf8(typed);
    return v;
}

TEST(TwoWorkstations, AReplaceIsRefusedWhileAnotherEditsOneObjectAndChangesNone)
{
    WorkspaceHome home; // shared, as in multi-user mode
    for (int n = 1; n <= 3; ++n)
        home.addObject(n, {{"descriptio", "as it was"}, {"category", "Silver"}});
    PeerProcess peer(home.session.datafolder(), "sample", {"edit", "2"});
    ASSERT_EQ(peer.line(), "open");
    ASSERT_EQ(peer.line(), "ready");

    objtools::FieldEntry description;
    for (const objtools::FieldEntry &e : objtools::replaceList(home.session))
        if (e.field == "descriptio")
            description = e;
    EXPECT_EQ(objtools::replaceFieldWithValue(home.session, description, text("replaced")), objtools::BulkResult::Refused);
    for (uint32_t r = 1; r <= 3; ++r)
        EXPECT_EQ(home.stored("object", "descriptio", r).toString(), "as it was") << "object " << r;
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].title, "Replacing not done");
    EXPECT_TRUE(home.messages.shown()[0].text.startsWith("Another user is editing an object of this appraisal"));

    home.messages.clear();
    EXPECT_EQ(objtools::renumber1(home.session), objtools::Renumbered::Refused) << "renumbering waits too";
    EXPECT_EQ(home.messages.shown()[0].title, "Renumbering not done");

    peer.say("save");
    ASSERT_EQ(peer.line(), "saved");
    EXPECT_EQ(objtools::replaceFieldWithValue(home.session, description, text("replaced")), objtools::BulkResult::Done);
    for (uint32_t r = 1; r <= 3; ++r)
        EXPECT_EQ(home.stored("object", "descriptio", r).toString(), "replaced");
}

} // namespace
