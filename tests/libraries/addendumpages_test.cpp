// The "Addendums" sub-pages that build the glossary and the artist/maker
// section, copy bibliography entries and order the addendums, reached in the
// program's main window as a user reaches them.

#include "programhome.h"

#include "objtools/forms/areamodel.h"
#include "platform/report/forms/previewwindow.h"
#include "shell/launcher.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using libtest::ProgramHome;
using libtest::press;

QCheckBox *box(QWidget &page, const char *name)
{
    auto *b = page.findChild<QCheckBox *>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

TEST(AddendumPages, TheGlossaryIsBuiltFromTheTypesInUseAndTheSwitchesAreOneForBothBuilds)
{
    ProgramHome p;
    for (const char *alias : {"glossary", "glossarylib", "glossarylibtype", "maker", "makerlib"})
        p.clear(alias);
    p.add("glossarylibtype", {{"type", "Furniture"}, {"use", false}});
    p.add("glossarylib", {{"type", "Furniture"}, {"term", "Chair"}, {"define", "A seat."}});
    p.add("glossarylib", {{"type", "Furniture"}, {"term", "Armchair"}, {"define", "With arms."}});
    p.add("object", {{"id", 1}, {"serialno", 1}, {"descriptio", "Two chairs"}, {"inc_maker", true}});
    p.add("comparable", {{"desc", "an armchair"}});
    p.rows().refreshAll();

    QWidget *glossary = p.showPage("pgAddendum", "pgGlossary");
    ASSERT_NE(glossary, nullptr);
    EXPECT_TRUE(libtest::button(*glossary, "cmdBuildGlossary")->hasFocus());
    QTest::mouseClick(box(*glossary, "chkSearchComparable"), Qt::LeftButton, {}, QPoint(6, 6));
    QWidget *maker = p.showPage("pgAddendum", "pgMakerBio");
    ASSERT_NE(maker, nullptr);
    EXPECT_TRUE(box(*maker, "chkSearchComparable")->isChecked()) << "one switch for both builds";

    glossary = p.showPage("pgAddendum", "pgGlossary");
    press(*glossary, "cmdPreviewGlossary");
    EXPECT_TRUE(p.shown().contains("No glossary entries found for this appraisal...Try to build a glossary."));
    press(*glossary, "cmdBuildGlossary");
    EXPECT_TRUE(p.column("glossary", "term").isEmpty()) << "the type is not in use";
    press(*glossary, "cmdSelectAll");
    EXPECT_EQ(p.column("glossarylibtype", "use"), QStringList{"T"});
    p.home.messages.clear();
    press(*glossary, "cmdBuildGlossary");
    EXPECT_EQ(p.column("glossary", "term", "term"), QStringList({"Armchair", "Chair"}))
        << "the objects find Chair by its word beginning, the comparables Armchair anywhere";
    EXPECT_TRUE(p.shown().contains("Glossary build is complete. 2 Glossary entries added to this appraisal. 0 entries "
                                   "entered by hand kept. Click ok to continue"));
    EXPECT_EQ(libtest::button(*glossary, "cmdBuildGlossary")->text(), "Build Glossary");
    p.home.session.area("preferences").replace("ti_glo", QStringLiteral("Terms Used"));
    // A data folder made before the layout shipped previews with the program's own copy.
    QFile::remove(p.home.session.datafolder() + "reports/glossarypreview.tvl");
    p.with("frmReportPreview", [&] { press(*glossary, "cmdPreviewGlossary"); }, [&](QWidget &preview) {
        const QString text = libtest::pageText(*qobject_cast<platform::report::forms::PreviewWindow *>(&preview));
        EXPECT_TRUE(text.startsWith("Terms Used|Furniture|Armchair|With arms.|Chair|A seat.")) << text.toStdString();
        preview.close();
    });
    press(*glossary, "cmdUnselectAll");
    EXPECT_EQ(p.column("glossarylibtype", "use"), QStringList{"F"});
    EXPECT_TRUE(p.failures.empty());
}

TEST(AddendumPages, TheMakerBuildAsksBeforeItReplacesAnEntryByHand)
{
    ProgramHome p;
    p.clear("maker");
    p.clear("makerlib");
    p.add("makerlib", {{"term", "Tiffany"}, {"date", "1848-1933"}});
    p.add("maker", {{"term", "tiffany"}, {"define", "Mine."}, {"manual", true}});
    p.add("object", {{"id", 1}, {"serialno", 1}, {"descriptio", "Tiffany lamp"}, {"inc_maker", true}});
    p.rows().refreshAll();
    QWidget *page = p.showPage("pgAddendum", "pgMakerBio");
    ASSERT_NE(page, nullptr);
    p.home.messages.answer(common::Answer::No);
    press(*page, "cmdBuildMaker");
    EXPECT_EQ(p.column("maker", "define"), QStringList{"Mine."});
    EXPECT_TRUE(p.shown().contains("Artist/Maker build is complete. 0 Artist/Maker entries added to this appraisal. 1 "
                                   "entries entered by hand kept. Click ok to continue"));
    EXPECT_EQ(libtest::button(*page, "cmdBuildMaker")->text(), "Build Artist/Maker Report Section");
    p.with("frmReportPreview", [&] { press(*page, "cmdPreviewMaker"); }, [&](QWidget &preview) {
        const QString text = libtest::pageText(*qobject_cast<platform::report::forms::PreviewWindow *>(&preview));
        EXPECT_TRUE(text.contains("tiffany|") && text.contains("Mine.")) << text.toStdString();
        preview.close();
    });
    p.clear("maker");
    press(*page, "cmdPreviewMaker");
    EXPECT_TRUE(p.shown().contains(
        "No artist/maker entries found for this appraisal...Try to build an artist/maker report section."));
    EXPECT_TRUE(p.failures.empty());
}

TEST(AddendumPages, ABibliographyRowIsCopiedByDoubleClickAndTheOrderBoxesTakeOneDigit)
{
    ProgramHome p;
    QWidget *page = p.showPage("pgAddendum", "pgBibliography");
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(libtest::button(*page, "cmdCopyBiblio")->isEnabled()) << "the library was empty as the workspace opened";
    p.add("biblio", {{"author", "Aardvark"}, {"title", "Silver"}, {"pub_date", "1999"}, {"note", true}});
    shell::launch(p.home.session, {}, [] {}); // a tool run through the launcher reloads the workspace
    page = p.showPage("pgAddendum", "pgBibliography");
    ASSERT_NE(page, nullptr);
    auto *grid = page->findChild<QTableView *>("grdBiblio");
    ASSERT_NE(grid, nullptr);
    auto *model = static_cast<objtools::forms::AreaModel *>(grid->model());
    QCheckBox *append = box(*page, "chkAppendBiblio");
    EXPECT_TRUE(append->isChecked());
    QTest::mouseClick(append, Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_FALSE(append->isChecked());
    const int row = model->rowOf(p.home.session.area("biblio").table().recordCount());
    ASSERT_GE(row, 0);
    const QRect cell = grid->visualRect(model->index(row, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(p.home.stored("customer", "biblio").toString(), "Aardvark. Silver. 1999, \r\n\n")
        << "the box cleared: the entry replaces the bibliography";
    EXPECT_TRUE(append->isChecked()) << "and the box is ticked again";
    EXPECT_EQ(page->findChild<QPlainTextEdit *>("edtBiblio")->toPlainText(), "Aardvark. Silver. 1999, \n\n");
    QHeaderView *header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 8, 6));
    EXPECT_EQ(p.home.session.area("biblio").order(), "title") << "a header click orders the list by its column";
    EXPECT_TRUE(model->headerData(1, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(model->headerData(0, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    press(*page, "cmdClearBiblio");
    EXPECT_EQ(p.home.stored("customer", "biblio").toString(), "");

    QWidget *order = p.showPage("pgAddendum", "pgAddendumOrder");
    ASSERT_NE(order, nullptr);
    auto *resources = order->findChild<QLineEdit *>("txtresour_ord");
    ASSERT_NE(resources, nullptr);
    libtest::clickInto(resources);
    resources->selectAll();
    libtest::type("x7");
    libtest::key(Qt::Key_Tab);
    EXPECT_EQ(p.home.stored("customer", "resour_ord").toInt(), 7) << "a letter is refused, one digit taken";
    auto *biblioOrder = order->findChild<QLineEdit *>("txtbiblio_ord");
    const int stored = p.home.stored("customer", "biblio_ord").toInt();
    libtest::clickInto(biblioOrder);
    libtest::key(Qt::Key_End);
    libtest::key(Qt::Key_Backspace);
    libtest::key(Qt::Key_Tab);
    EXPECT_EQ(biblioOrder->text(), QString::number(stored)) << "a box left empty shows the stored number again";
    press(*order, "cmdSetAddendumDefault");
    auto templ = platform::dbf::Table::open(p.home.session.datafolder() + "default/customer.dbf",
                                            platform::dbf::OpenMode::ReadOnly);
    EXPECT_EQ(templ->value(1, "resour_ord").toInt(), 7);
    EXPECT_TRUE(p.shown().contains("These values set as default for future appraisals....."));
    EXPECT_TRUE(p.failures.empty());
}

} // namespace
