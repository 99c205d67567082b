// The "Create Report" and "Report Settings" tabs, offscreen: their controls
// found by name and pressed, questions answered, results read from disk.

#include "reportfixture.h"

#include "common/tools.h"
#include "platform/dbf/table.h"
#include "store/places.h"
#include "workspace/reportpages/createreport.h"
#include "workspace/reportpages/forms/reportcontrols.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

using common::Answer;
using reporttest::ReportFixture;
using wstest::Row;

namespace {

const QString kCreate = QStringLiteral("pgPrintReport");
const QString kSettings = QStringLiteral("pgReportset");

// A tool of a later part of the program; here it only says it ran.
struct StandIn {
    QStringList ran;
    explicit StandIn(const QStringList &names)
    {
        for (const QString &n : names)
            common::registerTool(n, [this, n] { ran << n; });
    }
    ~StandIn() { common::clearTools(); }
};

TEST(CreateReport, EnablingRulesFollowTheirMasters)
{
    struct Case {
        const char *what;
        Row prefs;                 // before the workspace opens
        QString tab;               // where the clicks go
        QStringList clicks;
        std::vector<Answer> answers;
        std::vector<std::pair<const char *, bool>> stored;  // preferences on disk afterwards
        std::vector<std::pair<const char *, bool>> enabled; // Create Report's controls afterwards
    };
    const Case cases[] = {
        {"an appraisal opened with format K has comparables and set details cleared and disabled",
         {{"report_f", "Use Report Format K"}, {"print_com", true}, {"p_set", true}},
         kCreate,
         {},
         {},
         {{"print_com", false}, {"p_set", false}},
         {{"Check7", false}, {"Check11", false}}},
        {"choosing format A afterwards enables both and leaves them cleared",
         {{"report_f", "Use Report Format K"}, {"print_com", true}, {"p_set", true}},
         kCreate,
         {"Option1"},
         {},
         {{"print_com", false}, {"p_set", false}},
         {{"Check7", true}, {"Check11", true}}},
        {"choosing format K on Report Settings clears and disables both on Create Report",
         {{"report_f", "Use Report Format B"}, {"print_com", true}, {"p_set", true}},
         kSettings,
         {"Option11"},
         {},
         {{"print_com", false}, {"p_set", false}},
         {{"Check7", false}, {"Check11", false}}},
        {"clearing the index clears and disables the alphabetical order",
         {{"p_index", true}, {"indx_ord", true}},
         kCreate,
         {"Check8"},
         {},
         {{"p_index", false}, {"indx_ord", false}},
         {{"Check10", false}}},
        {"ticking the index again leaves the alphabetical order clear, now usable",
         {{"p_index", true}, {"indx_ord", true}},
         kCreate,
         {"Check8", "Check8"},
         {},
         {{"p_index", true}, {"indx_ord", false}},
         {{"Check10", true}}},
        {"No to the more-images question clears both boxes and disables nine to a page",
         {{"p_images", false}, {"p_images_f", false}},
         kCreate,
         {"Check12"},
         {Answer::No},
         {{"p_images", false}, {"p_images_f", false}},
         {{"Check19", false}}},
        {"Yes keeps the more-images tick and starts at three to a page",
         {{"p_images", false}, {"p_images_f", true}},
         kCreate,
         {"Check12"},
         {Answer::Yes},
         {{"p_images", true}, {"p_images_f", false}},
         {{"Check19", true}}},
        {"clearing the transmittal section clears and disables the signature",
         {{"use_uspap", true}, {"use_certs", true}},
         kCreate,
         {"Check1"},
         {},
         {{"use_uspap", false}, {"use_certs", false}},
         {{"Check26", false}}},
        {"a new page per object clears and disables the dividing line",
         {{"p_newpage", false}, {"use_line", true}},
         kSettings,
         {"chkp_newpage"},
         {},
         {{"p_newpage", true}, {"use_line", false}},
         {}},
        {"without categories in use the totals by category are cleared and disabled",
         {{"use_cat", false}, {"use_sub", false}, {"use_summ", true}, {"print_sub", true}},
         kCreate,
         {},
         {},
         {{"use_summ", false}, {"print_sub", false}},
         {{"Check16", false}, {"Check25", false}}},
    };
    // One appraisal, its switches set afresh for each case and the window opened again.
    ReportFixture f;
    f.home.session.area("customer").replace("uspap", QStringLiteral("A letter"));
    const wstest::Row base = {{"report_f", "Use Report Format A"}, {"print_com", false}, {"p_set", false},
                              {"p_index", true},  {"indx_ord", false},   {"p_images", true},  {"p_images_f", false},
                              {"use_uspap", true}, {"use_certs", false}, {"p_newpage", false}, {"use_line", false},
                              {"use_cat", true},  {"use_sub", true},     {"use_summ", true},  {"print_sub", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        f.window.reset();
        f.home.session.area("preferences").replace(base);
        f.home.session.area("preferences").replace(c.prefs);
        f.openTab(c.tab);
        for (Answer a : c.answers)
            f.home.messages.answer(a);
        for (const QString &name : c.clicks)
            f.click(name);
        EXPECT_EQ(f.home.messages.unanswered(), 0u);
        for (const auto &[field, on] : c.stored)
            EXPECT_EQ(f.pref(field), on) << field;
        f.showPage(kCreate);
        for (const auto &[name, on] : c.enabled)
            EXPECT_EQ(f.control<QWidget>(QString::fromLatin1(name))->isEnabled(), on) << name;
    }
}

TEST(CreateReport, CaptionsSayWhatTheRulesDid)
{
    ReportFixture f;
    f.home.session.area("preferences").replace({{"report_f", "Use Report Format K"}, {"use_cat", false}});
    f.home.session.area("labels").replace({{"cat", "Room"}, {"scat", ""}});
    f.openTab(kCreate);
    auto text = [&f](const char *name) { return f.control<QAbstractButton>(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(text("Check7"), "Include comparable report section-(disabled-format K selected.)");
    EXPECT_EQ(text("Check11"), "Include set details report section-(disabled format K selected.)");
    EXPECT_EQ(text("Check16"), "Include summary totals by category report section (disabled)");
    EXPECT_EQ(text("Command4"), "Appraisal Detail Report for a Single Room");
    EXPECT_EQ(text("Command5"), "Appraisal Detail Report for a Single Room with Images");
    EXPECT_EQ(text("Command11"), "Appraisal Detail Report for a Single SubCategory");
    EXPECT_EQ(text("Command10"), "Chart Value by Room");
    EXPECT_EQ(text("Command6"), "Object Summary Report");
    EXPECT_EQ(f.control<QLineEdit>("txtFormat")->text(), "Use Report Format K");
    EXPECT_TRUE(f.control<QWidget>("Check6")->isVisibleTo(f.tab)) << "the title page needs no word processor here";
}

TEST(CreateReport, TickingASectionWithNothingToPrintAsksOrRefuses)
{
    struct Case {
        const char *control;
        const char *field;
        Answer answer; // Ok: a refusal, nothing asked
        bool kept;
        const char *title;
    };
    const Case cases[] = {
        {"Check1", "use_uspap", Answer::Yes, true, "Transmittal Page Section Empty"},
        {"Check1", "use_uspap", Answer::No, false, "Transmittal Page Section Empty"},
        {"Check28", "use_cov_pg", Answer::No, false, "No cover documents found"},
        {"Check12", "p_images", Answer::Yes, true, "No more images found"},
        {"Check3", "p_addimg", Answer::No, false, "No addendum images found"},
        {"Check2", "p_gloss", Answer::Yes, true, "No glossary entries found"},
        {"Check32", "p_maker", Answer::No, false, "No artist/maker bio found"},
        {"Check4", "p_addendum", Answer::Yes, true, "No addendums found"},
        {"Check7", "print_com", Answer::Ok, false, "No comparables found"},
        {"Check11", "p_set", Answer::Ok, false, "No set details found"},
    };
    // An appraisal with nothing in any of these sections.
    ReportFixture f;
    store::Session &s = f.home.session;
    Row empty;
    for (const char *t : {"uspap", "scope", "cover1", "cover2", "cover3", "cover4", "cover5", "biblio", "resources",
                          "addendum1", "addendum2", "privacy", "limit", "addendum3"})
        empty.emplace_back(t, QString());
    s.area("customer").replace(empty);
    for (const char *t : {"glossary", "maker"}) {
        platform::dbf::Cursor &area = s.area(t);
        for (area.goTop(); area.atRow(); area.skip())
            area.deleteRow();
    }
    for (const Case &c : cases) {
        SCOPED_TRACE(c.control);
        f.window.reset();
        s.area("preferences").replace({{c.field, false}, {"report_f", "Use Report Format A"}});
        f.openTab(kCreate);
        if (c.answer != Answer::Ok)
            f.home.messages.answer(c.answer);
        f.click(QString::fromLatin1(c.control));
        EXPECT_EQ(f.pref(c.field), c.kept);
        EXPECT_EQ(f.control<QCheckBox>(QString::fromLatin1(c.control))->isChecked(), c.kept);
        ASSERT_EQ(f.home.messages.shown().size(), 1u);
        EXPECT_EQ(f.home.messages.shown()[0].title, c.title);
        EXPECT_EQ(f.home.messages.shown()[0].kind, c.answer == Answer::Ok ? common::Kind::Stop : common::Kind::Question);
    }

    // With something to print a tick asks nothing; clearing never asks.
    f.window.reset();
    s.area("customer").replace("uspap", QStringLiteral("Dear client"));
    s.area("preferences").replace("use_uspap", false);
    f.openTab(kCreate);
    f.click("Check1");
    f.click("Check1");
    EXPECT_TRUE(f.home.messages.shown().empty());
}

TEST(CreateReport, TheSubcategoryTotalsWithoutSubcategoriesSayHowToUseThem)
{
    // The tab disables the box while subcategories are off; a tick stored
    // another way still meets the notice, and keeps its tick.
    wstest::WorkspaceHome home;
    home.session.area("preferences").replace({{"use_sub", false}, {"print_sub", true}});
    EXPECT_TRUE(workspace::reportpages::sectionClicked(home.session, "print_sub", true));
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].title, "Subcategory Information");
    EXPECT_TRUE(home.messages.shown()[0].text.startsWith("Pat Quill, You have selected to print the totals by "
                                                         "subcategory section"));
}

TEST(CreateReport, TheDefaultsGoIntoTheTemplateWithoutComparablesAndSetDetails)
{
    ReportFixture f;
    f.home.add("comparable", {{"id", 1}, {"serialno", 1}});
    f.home.add("objectset", {{"serialno", 1}, {"id", 1}});
    f.home.session.area("preferences").replace(
        {{"print_com", true}, {"p_set", true}, {"p_gloss", true}, {"use_toc", false}, {"use_valsum", true}});
    const QString tmpl = store::tablePath(f.home.data("default"), "preferences");
    platform::dbf::Table::open(tmpl, platform::dbf::OpenMode::Exclusive)->setValue(1, "use_valsum", false);
    f.openTab(kCreate);
    f.click("Command1");
    auto t = platform::dbf::Table::open(tmpl, platform::dbf::OpenMode::ReadOnly);
    EXPECT_FALSE(t->value(1, "print_com").toBool());
    EXPECT_FALSE(t->value(1, "p_set").toBool());
    EXPECT_TRUE(t->value(1, "p_gloss").toBool());
    EXPECT_FALSE(t->value(1, "use_toc").toBool());
    EXPECT_FALSE(t->value(1, "use_valsum").toBool()) << "the value summary is not one of the defaults";
    EXPECT_TRUE(f.pref("print_com")) << "the open appraisal keeps its own";
    EXPECT_TRUE(f.pref("p_set"));
    ASSERT_EQ(f.home.messages.shown().size(), 1u);
    EXPECT_EQ(f.home.messages.shown()[0].text, "These selections set as default for future appraisal reports.....");
    EXPECT_EQ(f.home.messages.shown()[0].timeoutMs, 3000);
}

TEST(CreateReport, TheChosenPrinterIsTheProgramsAndTheSystemsStaysAsItWas)
{
    ReportFixture f;
    int asked = 0;
    auto previous = workspace::reportpages::forms::setPrinterChooser([&](QWidget *, const QString &current) {
        ++asked;
        return asked == 1 ? QString() : QStringLiteral("Office Laser");
    });
    f.openTab(kCreate);
    f.home.session.setVar("cprinter", QStringLiteral("System Default"));
    f.click("Command9");
    EXPECT_EQ(f.control<QLineEdit>("txtPrinter")->text(), "System Default") << "a cancelled choice changes nothing";
    QTest::mouseClick(f.control<QWidget>("lblPrinter"), Qt::LeftButton);
    EXPECT_EQ(asked, 2) << "the label chooses too";
    EXPECT_EQ(f.control<QLineEdit>("txtPrinter")->text(), "Office Laser");
    workspace::reportpages::forms::setPrinterChooser(previous);

    // The workspace opened again reads the system's default, and keeps the program's choice.
    f.window.reset();
    workspace::frame::CreationOptions o;
    o.printer = [] { return QStringLiteral("System Default"); };
    workspace::forms::AppraisalWindow again(f.home.rows(), o);
    EXPECT_EQ(f.home.session.var("cprinter").toString(), "Office Laser");
}

TEST(CreateReport, ReportButtonsWaitForTheirToolsAndLeaveTheObjectsOnTheFirst)
{
    {
        ReportFixture f;
        f.openTab(kCreate);
        for (const char *name : {"Command3", "Command2", "Command13", "Command6", "Command4", "Command5", "Command11",
                                 "Command12", "Command14", "Command15", "cmdPreview"})
            EXPECT_FALSE(f.control<QWidget>(QString::fromLatin1(name))->isEnabled()) << name;
        for (const char *name : {"Command10", "Command9", "Command1"})
            EXPECT_TRUE(f.control<QWidget>(QString::fromLatin1(name))->isEnabled()) << name;
    }
    StandIn tools({"reporttorun", "startpagesummary"});
    ReportFixture f;
    f.home.addObject(1);
    f.home.addObject(2);
    f.openTab(kCreate);
    f.home.session.area("object").goBottom();
    f.click("Command3");
    f.click("Command6");
    EXPECT_EQ(tools.ran, QStringList({"reporttorun", "startpagesummary"}));
    EXPECT_EQ(f.currentId(), 1);
}

TEST(CreateReport, HintsFollowThePointer)
{
    const struct {
        const char *button;
        const char *caption;
        const char *hint;
    } cases[] = {
        {"Command10", nullptr, "Click this button to display a chart of values by category."},
        // The label sheet the button prints is the one its hint names.
        {"Command14", "Print Labels Avery 8167", "Click this button to print Avery 8167 labels for all or selected objects."},
    };
    ReportFixture f;
    f.openTab(kCreate);
    auto *hint = f.control<QLabel>("Label2");
    EXPECT_EQ(hint->text(), "Helpful tips will appear here.");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        auto *button = f.control<QPushButton>(QString::fromLatin1(c.button));
        if (c.caption)
            EXPECT_EQ(button->text(), c.caption);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(button, &enter);
        EXPECT_EQ(hint->text(), c.hint);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        EXPECT_EQ(hint->text(), "Helpful tips will appear here.");
    }
}

TEST(CreateReport, TheDraftNoticeFollowsDraftModeAndLeadsToItsSwitch)
{
    ReportFixture f;
    f.home.session.area("preferences").replace("use_number", false);
    f.home.session.area("customer").replace("draftmode", false);
    f.openTab(kCreate);
    QWidget *notice = f.control<QWidget>("Label12");
    EXPECT_FALSE(notice->isVisibleTo(f.tab));
    f.showPage("pgAppraisal");
    f.click("Check3");
    EXPECT_TRUE(f.home.stored("customer", "draftmode").toBool());
    f.showPage(kCreate);
    EXPECT_TRUE(notice->isVisibleTo(f.tab));
    QTest::mouseDClick(notice, Qt::LeftButton);
    EXPECT_EQ(f.window->tabs()->currentWidget()->objectName(), "pgAppraisal");
}

TEST(ReportSettings, FontAndFormatShowOnBothTabsAndTheFontReachesTheLayouts)
{
    ReportFixture f;
    f.home.session.area("preferences").replace({{"rep_font", "Arial"}, {"report_f", "Use Report Format A"}});
    f.openTab(kSettings);
    f.control<QTabWidget>("pgfReportSettings")->setCurrentIndex(1);
    auto *fonts = f.control<QComboBox>("Combo1");
    fonts->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(f.home.stored("preferences", "rep_font").toString().trimmed(), "Tw Cen MT");
    f.home.messages.answer(Answer::Ok);
    f.click("Option5");
    EXPECT_EQ(f.home.stored("preferences", "report_f").toString().trimmed(), "Use Report Format E");
    ASSERT_EQ(f.home.messages.shown().size(), 1u);
    EXPECT_EQ(f.home.messages.shown()[0].text, "Reminder, Format E, only prints the primary value");

    f.showPage(kCreate);
    EXPECT_EQ(f.control<QLineEdit>("txtFont")->text(), "Tw Cen MT");
    EXPECT_EQ(f.control<QComboBox>("Combo1")->currentText(), "Tw Cen MT");
    EXPECT_EQ(f.control<QLineEdit>("txtFormat")->text(), "Use Report Format E");
    EXPECT_TRUE(f.control<QRadioButton>("Option5")->isChecked());
    // Every layout of the data folder was rewritten with the face.
    QDir reports(f.home.data("reports"));
    const QStringList layouts = reports.entryList({"*.tvl"}, QDir::Files);
    ASSERT_FALSE(layouts.isEmpty());
    EXPECT_TRUE(testsupport::readAll(reports.filePath(layouts.first())).contains("Tw Cen MT"));

    // Chosen on Create Report, it shows on Report Settings.
    f.click("Option3");
    f.showPage(kSettings);
    EXPECT_TRUE(f.control<QRadioButton>("Option3")->isChecked());
}

TEST(ReportSettings, TitlesTakeWhatTheirFieldsHold)
{
    ReportFixture f;
    f.home.session.area("preferences").replace({{"rep_title", ""}, {"footer", ""}});
    f.openTab(kSettings);
    f.type("rep_title", QString(60, 'x'));
    f.type("footer", QString(70, 'y'));
    EXPECT_EQ(f.home.stored("preferences", "rep_title").toString().trimmed(), QString(50, 'x'));
    EXPECT_EQ(f.home.stored("preferences", "footer").toString().trimmed(), QString(65, 'y'));
}

TEST(ReportSettings, TheItemWordingRenamesTheObjectsTabAtOnce)
{
    ReportFixture f;
    f.home.session.area("preferences").replace("p_itm_obj", false);
    f.openTab(kSettings);
    f.control<QTabWidget>("pgfReportSettings")->setCurrentIndex(1);
    f.click("chkp_itm_obj");
    const int objects = f.window->tabs()->indexOf(f.window->page("Object"));
    EXPECT_EQ(f.window->tabs()->tabText(objects), "Items");
    EXPECT_EQ(f.page->innerTabs()->tabText(0).remove('&'), "Item Information");
    f.click("chkp_itm_obj");
    EXPECT_EQ(f.window->tabs()->tabText(objects), "Objects");
}

TEST(ReportPages, EveryControlHasAName)
{
    ReportFixture f;
    f.openTab(kCreate);
    for (const char *page : {"pgPrintReport", "pgReportset", "pgCategories", "pgQuality"}) {
        f.showPage(QString::fromLatin1(page));
        if (auto *inner = f.tab->findChild<QTabWidget *>("pgfReportSettings"))
            for (int i = 0; i < inner->count(); ++i) {
                inner->setCurrentIndex(i);
                EXPECT_EQ(reporttest::unnamedControls(inner->currentWidget()), QStringList()) << page << i;
            }
        EXPECT_EQ(reporttest::unnamedControls(f.tab), QStringList()) << page;
    }
}

} // namespace
