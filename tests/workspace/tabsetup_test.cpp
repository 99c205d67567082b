#include "workspacehome.h"

#include "binding/variables.h"
#include "workspace/frame/tabsetup.h"

#include <gtest/gtest.h>

using namespace workspace::frame;
using wstest::WorkspaceHome;

namespace {

QStringList titles(store::Session &s, const char *alias)
{
    QStringList out;
    auto &c = s.area(alias);
    for (c.goTop(); !c.eof(); c.skip())
        out << c.text("descriptio");
    return out;
}

TEST(DocumentLists, OfferEachKindWhateverItsCaseAndBlanks)
{
    WorkspaceHome home;
    auto &library = home.session.area("template");
    for (library.goTop(); !library.eof(); library.skip())
        library.deleteRow();
    home.add("template", {{"type", "  transmittal "}, {"descriptio", "Second letter"}, {"content", "Dear <firstname>"}});
    home.add("template", {{"type", "Other"}, {"descriptio", "Nobody's"}});
    home.add("template", {{"type", "PROFILE"}, {"descriptio", "My profile"}});
    home.add("template", {{"type", "TRANSMITTAL"}, {"descriptio", "First letter"}});
    coverpagestabsetup(home.session);
    certificationtabsetup(home.session);

    EXPECT_EQ(titles(home.session, "certs"), QStringList({"Second letter", "First letter"}))
        << "the library's row order, the kind matched trimmed and case-blind";
    home.session.area("certs").goTop();
    EXPECT_EQ(home.session.area("certs").text("content"), "Dear <firstname>");
    EXPECT_EQ(titles(home.session, "profile"), QStringList({"My profile"}));
    EXPECT_TRUE(titles(home.session, "certs2").isEmpty()) << "a kind without documents gives an empty list";
    for (const DocumentKind &k : documentKinds())
        EXPECT_FALSE(titles(home.session, k.alias).contains("Nobody's")) << k.alias;
}

TEST(Switches, StartAgainEachTimeTheWindowIsCreated)
{
    WorkspaceHome home;
    addendumstabsetup(home.session);
    coverpagestabsetup(home.session);
    qualitytabsetup(home.session);
    home.session.setVar("_searchset", 1);
    home.session.setVar("_addbiblio", 0);
    home.session.setVar("_value", 0);
    addendumstabsetup(home.session);
    qualitytabsetup(home.session);
    EXPECT_EQ(count(home.session, "_searchset"), 0);
    EXPECT_EQ(count(home.session, "_addbiblio"), 1);
    EXPECT_EQ(count(home.session, "_value"), 1);
    for (const char *n : {"_addtransmittal", "_addcover5", "_addscope1", "_addcert", "_addprofile", "_searchcomparable"})
        EXPECT_TRUE(home.session.hasVar(n)) << n;
}

TEST(PicturePaths, ComeFromTheCurrentRowsOrAreEmpty)
{
    WorkspaceHome home;
    moreimagestabsetup(home.session);
    EXPECT_EQ(text(home.session, "_ap"), "") << "no \"More Images\" rows";
    home.add("appraisalimages", {{"image_loc", " /pictures/room.jpg  "}});
    home.add("addendumimages", {{"image_loc", "/pictures/receipt.png"}});
    moreimagestabsetup(home.session);
    addendumstabsetup(home.session);
    EXPECT_EQ(text(home.session, "_ap"), "/pictures/room.jpg");
    EXPECT_EQ(text(home.session, "_adp"), "/pictures/receipt.png");

    home.addObject(2, {{"image1", "b1"}});
    home.addObject(1, {{"image1", "a1"}, {"image3", "a3"}});
    imagemanagertabsetup(home.session);
    EXPECT_EQ(home.session.area("object").value("id").toInt(), 1) << "the first object in the object order";
    EXPECT_EQ(text(home.session, "_p1"), "a1");
    EXPECT_EQ(text(home.session, "_p3"), "a3");
}

TEST(PrinterAndHints, AreThereForTheCreateReportTab)
{
    WorkspaceHome home;
    reporttabsetup(home.session, [] { return QStringLiteral("Office Laser"); });
    EXPECT_EQ(text(home.session, "cprinter"), "Office Laser");
    EXPECT_EQ(text(home.session, "clabel2caption"), "Helpful tips will appear here.");
    EXPECT_EQ(text(home.session, "clabel2caption14"),
              "Click this button to print Avery 5160 labels for all or selected objects.");
    reporttabsetup(home.session, [] { return QString(); });
    EXPECT_EQ(text(home.session, "cprinter"), "") << "no default printer";
}

TEST(Signatures, AFileThatIsNotThereIsReportedAndKept)
{
    WorkspaceHome home;
    const QString second = home.file("second.png", 10);
    const QString gone = home.path("unmounted/third.png");
    home.session.area("preferences").replace({{"sig1", QString()}, {"sig2", second}, {"sig3", gone}});
    home.session.setVar("_formsig1", "left from before");

    const auto found = appraisalsetuptabsetup(home.session);
    EXPECT_EQ(text(home.session, "_formsig1"), "");
    EXPECT_EQ(text(home.session, "_formsig2"), second) << "only the second appraiser's box shows a picture";
    EXPECT_EQ(text(home.session, "_formsig3"), "");
    EXPECT_TRUE(found[1].present);
    EXPECT_FALSE(found[2].present);
    EXPECT_EQ(home.stored("preferences", "sig3").toString(), gone) << "the path stays for when the drive is back";
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_TRUE(home.messages.shown().front().text.contains(gone));

    home.messages.clear();
    home.session.area("preferences").replace("sig3", QString());
    appraisalsetuptabsetup(home.session);
    EXPECT_TRUE(home.messages.shown().empty()) << "nothing to report";
}

TEST(FieldLabelSets, AreListedFromTheFirstWithTheNameEmpty)
{
    WorkspaceHome home;
    home.session.setVar("_newname", "half typed");
    home.session.area("field_labels_parent").goBottom();
    fieldlabelstabsetup(home.session);
    EXPECT_EQ(home.session.area("field_labels_parent").order(), "pk");
    EXPECT_EQ(home.session.area("field_labels_parent").text("name"), "Default");
    EXPECT_EQ(text(home.session, "_newname"), "");
}

} // namespace
