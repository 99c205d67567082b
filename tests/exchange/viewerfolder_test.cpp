// The client viewer folder written from an appraisal: the objects' composed
// descriptions, their pictures under the names the client's copy holds, the
// private notes and the appraiser's paths left at home, and the programs
// taken from the installation only.

#include "exchangehome.h"

#include "exchange/viewerfolder.h"
#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace exchange;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

class ViewerFolders : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    void SetUp() override
    {
        exchangetest::useSmallViewerPrograms(home);
        addAppraisal("Client");
        home.session.closeAll();
        home.session.global = "Client";
        reopen();
        home.messages.clear();
    }
    Table &objects() { return home.session.area("object").table(); }
    QString viewer(const QString &name = {}) const { return QDir(home.data("viewer")).filePath(name); }
    std::shared_ptr<Table> copied(const QString &table)
    {
        return Table::open(viewer(table + ".dbf"), OpenMode::ReadOnly);
    }
    QString picture(const QString &relative, const QByteArray &bytes)
    {
        const QString path = home.path("pictures/" + relative);
        exchangetest::write(path, bytes);
        return path;
    }
    QStringList warnings() const
    {
        QStringList out;
        for (const common::Message &m : home.messages.shown())
            if (m.title == "Warning.....")
                out << m.text;
        return out;
    }
};

TEST_F(ViewerFolders, TheDescriptionTextTakesTheFilledColumnsWithTheirCaptions)
{
    struct Case {
        const char *what;
        platform::dbf::Table::RowFill::result_type row;
        const char *materialCaption;
        QString info;
    };
    const Case cases[] = {
        {"a set with a type",
         {{"use_set", true}, {"type", " Oak "}},
         "",
         "This is a set of items. Click the Set Details button to view the detailsType:\nOak"},
        {"no set, no type, a material: a paragraph first",
         {{"material", "Walnut"}},
         "",
         "\n\rMaterial:\nWalnut"},
        {"the appraisal's caption with its colon", {{"material", "Walnut"}}, "Wood", "\n\rWood:\nWalnut"},
        {"the condition and the later flex fields are not described",
         {{"condition", "Worn"}, {"flex5", "x"}, {"descriptio", "Chair"}, {"flex4", "y"}},
         "",
         "\n\rDescription:\nChair\n\rFlex Field 4:\ny"},
    };
    for (const Case &c : cases) {
        home.session.area("labels").replace("material", c.materialCaption);
        const uint32_t r = objects().append(c.row);
        EXPECT_EQ(viewerInfo(objects(), r, home.session.find("labels")), c.info) << c.what;
    }
}

TEST_F(ViewerFolders, TheClientsCopyHoldsTheShownObjectsAndTheirPicturesButNoPrivateNotesOrPaths)
{
    home.session.area("preferences").replace({{"use_number", true}, {"img_loc", "/home/appraiser/pics"}});
    platform::dbf::Cursor &customer = home.session.area("customer");
    if (!customer.atRow())
        customer.append({});
    customer.replace({{"firstname", "Ada"}, {"uspap", "The letter"}});
    for (const char *note : {"note", "m_ed_note", "m_pa_note", "m_da_note", "m_sh_note"})
        customer.replace(note, QString("private ") + note);
    home.session.area("company").replace({{"sig", picture("sig.png", "SIG")}, {"banner", "/home/appraiser/b.png"}});
    home.session.area("glossary").append({{"term", "Patina "}, {"define", "Surface "}});

    const QString aJpg = picture("a/x.jpg", "AAA");
    const QString bJpg = picture("b/x.jpg", "BBB");
    const QString text = picture("notes.txt", "secret");
    objects().append({{"id", 1}, {"id_own", "B"}, {"serialno", 1}, {"image1", aJpg}, {"image5", aJpg}});
    objects().append({{"id", 2}, {"id_own", "A"}, {"serialno", 2}, {"image1", "C:\\Pics\\x.jpg"}, {"image2", text}});
    objects().append({{"id", 3}, {"id_own", "C"}, {"serialno", 3}, {"image1", bJpg}, {"image3", aJpg}});
    objects().append({{"id", 4}, {"id_own", "0"}, {"serialno", 4}});
    objects().deleteRow(4);
    home.session.area("appraisalimages").append({{"image_loc", bJpg}, {"caption", "Room"}});
    home.session.area("appraisalimages").append({{"image_loc", "D:\\gone.jpg"}});
    // A program planted in the data folder's writable copy of the programs.
    exchangetest::write(home.data("viewerprogs/pelmara"), "planted");

    ASSERT_EQ(createviewertable(home.session, home.places), viewer());

    auto v = copied("viewer");
    ASSERT_EQ(v->recordCount(), 3u) << "the deleted object is left out";
    auto row = [&](uint32_t r, const char *f) { return v->value(r, f).toString().trimmed(); };
    EXPECT_EQ(row(1, "id_own"), "A") << "own numbers give their order";
    EXPECT_EQ(row(2, "id_own"), "B");
    EXPECT_EQ(row(3, "id_own"), "C");
    // A path of the appraiser's machine becomes the copied file's name.
    EXPECT_EQ(row(2, "image1"), "x.jpg");
    EXPECT_EQ(row(2, "p1"), "x.jpg");
    EXPECT_EQ(row(2, "image5"), "") << "pictures 4 to 6 never travel";
    EXPECT_EQ(row(1, "image1"), "x.jpg") << "a missing picture keeps its file name";
    EXPECT_EQ(row(1, "image2"), "") << "a file of another kind is never named";
    EXPECT_EQ(row(1, "p2"), "");
    // Same names from two folders: two files, each object its own.
    EXPECT_EQ(row(3, "p1"), "x-2.jpg");
    EXPECT_EQ(testsupport::readAll(viewer(row(2, "p1"))), "AAA");
    EXPECT_EQ(testsupport::readAll(viewer(row(3, "p1"))), "BBB");
    EXPECT_EQ(row(3, "p3"), "x.jpg") << "identical bytes share a file";
    EXPECT_FALSE(QFileInfo::exists(viewer("notes.txt")));
    // Object A's missing picture and its text file, then the missing appraisal-level picture.
    ASSERT_EQ(warnings().size(), 3) << warnings().join("|").toStdString();
    EXPECT_EQ(warnings()[0], "One of the image or video files linked to  Object ID: A cannot be found.  You may "
                             "want to fix this and create the Viewer CD/DVD again.");
    EXPECT_EQ(warnings()[2], "The file below that is linked in Appraisal Level images cannot be found \nD:\\gone.jpg\n "
                             "You may want to check and fix this and create the Viewer CD/DVD again.");

    auto c = copied("customer");
    for (const char *note : {"note", "m_ed_note", "m_pa_note", "m_da_note", "m_sh_note"})
        EXPECT_EQ(c->value(1, note).toString(), "") << note;
    EXPECT_EQ(c->value(1, "firstname").toString().trimmed(), "Ada");
    EXPECT_FALSE(testsupport::readAll(viewer("customer.fpt")).contains("private")) << "not even in the memo file";
    EXPECT_FALSE(testsupport::readAll(viewer("company.fpt")).contains("/home/appraiser"));
    EXPECT_EQ(c->value(1, "glossary").toString(), "Patina-Surface\n\n");
    EXPECT_EQ(home.session.area("customer").value("note").toString(), "private note") << "the appraisal keeps its notes";
    EXPECT_EQ(home.session.area("preferences").value("disclaimer").toString(), "The letter");
    EXPECT_EQ(copied("preferences")->value(1, "disclaimer").toString(), "The letter");
    EXPECT_EQ(copied("preferences")->value(1, "img_loc").toString(), "");

    auto company = copied("company");
    EXPECT_EQ(company->value(1, "sig").toString(), "sig.png");
    EXPECT_EQ(company->value(1, "banner").toString(), "");
    EXPECT_EQ(testsupport::readAll(viewer("sig.png")), "SIG");

    auto ai = copied("appraisalimagescd");
    ASSERT_EQ(ai->recordCount(), 2u);
    QStringList locations;
    for (uint32_t r = 1; r <= 2; ++r)
        locations << ai->value(r, "image_loc").toString();
    EXPECT_TRUE(locations.contains("appraisalimages\\x.jpg")) << locations.join("|").toStdString();
    EXPECT_TRUE(locations.contains("")) << "a missing picture's path is not copied";
    EXPECT_EQ(testsupport::readAll(viewer("appraisalimages/x.jpg")), "BBB");

    EXPECT_FALSE(QFileInfo::exists(viewer("pelmara"))) << "nothing of the data folder's programs";
    EXPECT_EQ(testsupport::readAll(viewer("bin/viewer")), "program") << "the installation's bundle, folders too";
    EXPECT_TRUE(QFileInfo::exists(viewer("viewer.sh")));
    EXPECT_TRUE(home.session.isOpen("object")) << "the tables are open again";
}

TEST_F(ViewerFolders, AFilterKeepsItsRowsAndANewRunStartsFromAnEmptyFolder)
{
    for (int id = 1; id <= 3; ++id)
        objects().append({{"id", id}, {"serialno", id}, {"type", id == 2 ? "Oak" : "Pine"}});
    exchangetest::write(viewer("left-over.jpg"), "old");
    home.session.area("object").setFilter(
        [](platform::dbf::Cursor &c) { return c.value("type").toString().trimmed() == "Pine"; });

    createviewertable(home.session, home.places);

    auto v = copied("viewer");
    ASSERT_EQ(v->recordCount(), 2u);
    EXPECT_EQ(v->value(1, "id").toInt(), 1);
    EXPECT_EQ(v->value(2, "id").toInt(), 3);
    EXPECT_FALSE(QFileInfo::exists(viewer("left-over.jpg")));
    EXPECT_TRUE(warnings().isEmpty());
}

TEST_F(ViewerFolders, TheFolderIsCopiedWholeAndThePreviewIsTheInstallationsProgram)
{
    createviewertable(home.session, home.places);
    exchangetest::write(viewer("appraisalimages/p.jpg"), "P");
    const QString target = home.path("burn");
    copyViewerFolder(viewer(), target);
    EXPECT_EQ(exchangetest::treeOf(target), exchangetest::treeOf(viewer()));

    QStringList started;
    const ProgramStarter previous = setProgramStarter([&](const QString &program, const QString &folder) {
        started << program << folder;
        return true;
    });
    exchangetest::write(home.data("viewerprogs/pelmara"), "planted");
    const QString installed = previewProgram(home.places);
    const bool ran = startPreview(home.places, viewer());
    setProgramStarter(previous);
    EXPECT_EQ(QFileInfo(installed).path(), QFileInfo(home.places.installation + "/x").path());
    ASSERT_TRUE(QFileInfo(installed).isExecutable()) << "the build puts the preview program in the installation";
    EXPECT_TRUE(ran);
    EXPECT_EQ(started, (QStringList{installed, viewer()}));
}

} // namespace
