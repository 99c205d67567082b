// The report texts' copy from the document library and clear, member by
// member, driven without widgets over a scratch copy of the sample appraisal.

#include "qtprinting.h"
#include "workspacehome.h"

#include "workspace/frame/tabsetup.h"
#include "workspace/reportpages/documents.h"

#include <gtest/gtest.h>


namespace {

using common::Answer;
using workspace::reportpages::CopyResult;
using workspace::reportpages::DocumentMember;
using workspace::reportpages::documentMember;
using wstest::WorkspaceHome;

struct LibraryHome : WorkspaceHome {
    LibraryHome()
    {
        for (const char *type : {"Transmittal", "Certification", "Scope of Work", "Resource", "Privacy Statement",
                                 "Limiting Conditions", "Addendum 1", "Addendum 2", "Profile", "Other"})
            add("template", {{"descriptio", QStringLiteral("  %1 document ").arg(type)},
                             {"content", "  Library text\r\nof " + QString::fromLatin1(type) + "  "},
                             {"type", QString::fromLatin1(type).toUpper()}});
        session.area("template").goTop();
        workspace::frame::transmittaltabsetup(session);
        workspace::frame::certificationtabsetup(session);
        workspace::frame::coverpagestabsetup(session);
        workspace::frame::addendumstabsetup(session);
    }
    QString text(const DocumentMember &m) { return session.area("customer").text(m.textField); }
    QString title(const DocumentMember &m) { return session.area(m.titleAlias).text(m.titleField).trimmed(); }
    void set(const DocumentMember &m, const QString &text, const QString &title)
    {
        session.area("customer").replace(m.textField, text);
        session.area(m.titleAlias).replace(m.titleField, title);
    }
};

TEST(Documents, EachMemberWritesItsTitleByItsOwnRules)
{
    struct Case {
        const char *page;
        bool replaceSetsTitle, appendSetsTitle, clearEmptiesTitle;
    };
    const Case cases[] = {
        {"pgTransmittal", true, true, true}, {"pgCertification", true, true, true}, {"pgScope", true, false, true},
        {"pgCover1", true, false, true},     {"pgCover5", true, false, true},       {"pgResources", false, false, false},
        {"pgAddendum1", true, false, true},  {"pgAddendum2", true, false, true},    {"pgPrivacy", true, false, false},
        {"pgLimit", true, false, false},     {"pgProfile", true, false, false},
    };
    LibraryHome home;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.page);
        const DocumentMember &m = documentMember(c.page);
        auto &library = home.session.area(m.library);
        library.goTop();
        const QString description = library.text("descriptio").trimmed();
        const QString content = library.text("content").mid(2, library.text("content").size() - 4);

        home.set(m, "", "Old title");
        EXPECT_EQ(workspace::reportpages::copyFromLibrary(home.session, m), CopyResult::Replaced);
        EXPECT_EQ(home.text(m), content) << "the document's blanks at its ends go, its inner line break stays";
        EXPECT_EQ(home.title(m), c.replaceSetsTitle ? description : "Old title");

        home.set(m, "Ends with a full stop.", "Old title");
        workspace::reportpages::setAppendMode(home.session, m, true);
        EXPECT_EQ(workspace::reportpages::copyFromLibrary(home.session, m), CopyResult::Appended);
        EXPECT_EQ(home.text(m), "Ends with a full stop." + content) << "joined with nothing between";
        EXPECT_EQ(home.title(m), c.appendSetsTitle ? description : "Old title");
        EXPECT_FALSE(workspace::reportpages::appendMode(home.session, m)) << "the append box is unticked after a copy";

        home.set(m, "Text", "Old title");
        workspace::reportpages::clearDocument(home.session, m);
        EXPECT_EQ(home.text(m), "");
        EXPECT_EQ(home.title(m), c.clearEmptiesTitle ? "" : "Old title");
    }
}

TEST(Documents, ReplacingAsksUnlessTheTextIsBlankAndAppendingNeverAsks)
{
    LibraryHome home;
    const DocumentMember &m = documentMember("pgScope");
    const QString content = "Library text\r\nof Scope of Work";

    home.set(m, " \r\n\t \r\n", "");
    EXPECT_EQ(workspace::reportpages::copyFromLibrary(home.session, m), CopyResult::Replaced);
    EXPECT_EQ(home.text(m), content);
    EXPECT_TRUE(home.messages.shown().empty()) << "blanks and line breaks count as empty: no question";

    home.set(m, "Mine", "Mine");
    home.messages.answer(Answer::No);
    workspace::reportpages::setAppendMode(home.session, m, false);
    EXPECT_EQ(workspace::reportpages::copyFromLibrary(home.session, m), CopyResult::Declined);
    EXPECT_EQ(home.text(m), "Mine");
    ASSERT_EQ(home.messages.shown().size(), 1u);
    const common::Message &question = home.messages.shown().front();
    EXPECT_EQ(question.title, "Replace warning");
    EXPECT_EQ(question.text, "This will replace what is currently in the scope field. Do you want to continue?");
    EXPECT_EQ(question.buttons, common::Buttons::YesNo);

    home.messages.answer(Answer::Yes);
    EXPECT_EQ(workspace::reportpages::copyFromLibrary(home.session, m), CopyResult::Replaced);
    EXPECT_EQ(home.text(m), content);
    EXPECT_EQ(home.title(m), "Scope of Work document");

    // Appending onto an empty text gives the document alone, with the notice and no question.
    home.messages.clear();
    home.set(m, "", "Kept");
    workspace::reportpages::setAppendMode(home.session, m, true);
    EXPECT_EQ(workspace::reportpages::copyFromLibrary(home.session, m), CopyResult::Appended);
    EXPECT_EQ(home.text(m), content);
    EXPECT_EQ(home.title(m), "Kept");
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown().front().text, "Document added to the end of scope of work");
    EXPECT_EQ(home.messages.shown().front().kind, common::Kind::Status);
    EXPECT_EQ(home.messages.shown().front().timeoutMs, 2000);
}

TEST(Documents, NothingToCopyFromAnEmptyListStillUnticksTheBox)
{
    WorkspaceHome home; // an empty library
    workspace::frame::coverpagestabsetup(home.session);
    const DocumentMember &m = documentMember("pgCover2");
    home.session.area("customer").replace("cover2", "Mine");
    workspace::reportpages::setAppendMode(home.session, m, true);
    EXPECT_EQ(workspace::reportpages::copyFromLibrary(home.session, m), CopyResult::Nothing);
    EXPECT_EQ(home.session.area("customer").text("cover2"), "Mine");
    EXPECT_FALSE(workspace::reportpages::appendMode(home.session, m));
}

TEST(Documents, TheFamilyHasItsFourteenMembersWithTheirTexts)
{
    QStringList pages;
    for (const DocumentMember &m : workspace::reportpages::documentMembers())
        pages << m.page;
    EXPECT_EQ(pages, QStringList({"pgTransmittal", "pgCertification", "pgScope", "pgCover1", "pgCover2", "pgCover3",
                                  "pgCover4", "pgCover5", "pgResources", "pgAddendum1", "pgAddendum2", "pgPrivacy",
                                  "pgLimit", "pgProfile"}));
    // The numbered members carry their own number in every text.
    const DocumentMember &cover4 = documentMember("pgCover4");
    EXPECT_EQ(cover4.copyCaption, "Copy Selected Library Document To Cover 4 for this Appraisal");
    EXPECT_EQ(cover4.appendCaption, "Append to what is already in cover 4");
    EXPECT_EQ(cover4.titleLabel, "Cover Document 4 Report Title");
    EXPECT_EQ(cover4.appendNotice, "Document added to the end of cover document 4");
    EXPECT_EQ(cover4.titleTip, "Enter the title to print on every page of the cover document 4 section");
    EXPECT_EQ(documentMember("pgCover3").copyTip, "");
    EXPECT_EQ(documentMember("pgPrivacy").appendCaption, "Append to what is already in the privacy statement");
    EXPECT_EQ(documentMember("pgProfile").copyTip, "Click here to copy the document selcted below to this appraisal");
    EXPECT_EQ(documentMember("pgAddendum1").mergeTip, "");
}

} // namespace
