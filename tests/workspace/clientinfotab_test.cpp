#include "formhelpers.h"
#include "workspacehome.h"

#include "binding/services.h"
#include "common/tools.h"
#include "workspace/frame/forms/clientinfotab.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

using namespace workspace;
using wstest::activate;
using wstest::find;
using wstest::type;
using wstest::WorkspaceHome;

namespace {

class ClientInfo : public ::testing::Test {
protected:
    void SetUp() override { common::clearTools(); }
    void TearDown() override { common::clearTools(); }
    void open()
    {
        tab = std::make_unique<forms::ClientInfoTab>(home.rows());
        activate(tab.get());
    }
    QLineEdit *box(const char *name) { return find<QLineEdit>(tab.get(), name); }
    WorkspaceHome home;
    std::unique_ptr<forms::ClientInfoTab> tab;
};

TEST_F(ClientInfo, WhatIsTypedIsStoredAsTheRulesSay)
{
    open();
    struct Case {
        const char *control;
        const char *typed;
        const char *field;
        const char *stored;
        const char *why;
    };
    const Case cases[] = {
        {"STATE1", "tx", "state", "TX", "the client's state in capitals"},
        {"STATE1", "t4x", "state", "TX", "a digit is refused"},
        {"txtPrepertyState", "tx", "cprop_st", "tx", "the property's state as typed"},
        {"PHONE11", "5125550100", "phone1", "(512) 555-0100", "ten characters in the mask: 14 stored"},
        {"PHONECELL", "5125550111", "cell", "(512) 555-0111", ""},
        {"FAX1", "5125550122", "fax", "(512) 555-0122", ""},
        {"CITY1", "Marblehead", "city", "Marblehead", ""},
        {"txtPropertyCity", "Newburyport Massachusetts by the Merrimack River mouth, Essex", "cprop_city",
         "Newburyport Massachusetts by the Merrimack River m", "the box takes 50 characters though the column holds 75"},
        {"FIRSTNAME1", "Ada", "firstname", "Ada", ""},
    };
    QWidget *away = box("COMMENT1");
    for (const Case &c : cases) {
        QLineEdit *e = box(c.control);
        e->clear();
        type(e, c.typed, away);
        EXPECT_EQ(home.stored("customer", c.field).toString(), c.stored) << c.control << ": " << c.why;
    }
    EXPECT_EQ(home.stored("customer", "phone1").toString().size(), 14);
}

TEST_F(ClientInfo, TheAppraisalIdIsShownAndNeverEdited)
{
    home.session.area("customer").replace("customerid", "sample");
    open();
    QLineEdit *id = box("CUSTOMERID1");
    EXPECT_EQ(id->text(), "sample");
    EXPECT_FALSE(id->isEnabled());
}

TEST_F(ClientInfo, TheAppraisalUseIsOneOfFourTexts)
{
    open();
    auto *use = find<QComboBox>(tab.get(), "Combo1");
    ASSERT_EQ(use->count(), 4);
    EXPECT_FALSE(use->isEditable());
    use->setCurrentIndex(2);
    emit use->activated(2);
    EXPECT_EQ(home.stored("customer", "capp_use").toString(), "Appraisal Report (Multiple Users)");
}

TEST_F(ClientInfo, CalendarButtonsWaitForTheCalendarAndACancelChangesNothing)
{
    home.session.area("customer").replace("datestart", platform::dbf::Date(2020, 1, 2));
    open();
    EXPECT_FALSE(find<QPushButton>(tab.get(), "cmdGetDate")->isEnabled()) << "no calendar tool yet";
    tab.reset();

    QDate answer(2024, 5, 6);
    common::registerTool("cal", [&] {
        if (answer.isValid())
            home.session.setVar("_caldate", answer);
    });
    open();
    QTest::mouseClick(find<QPushButton>(tab.get(), "Command1"), Qt::LeftButton);
    EXPECT_EQ(home.stored("customer", "dateend").toDate().toQDate(), answer);
    answer = QDate();
    QTest::mouseClick(find<QPushButton>(tab.get(), "cmdGetDate"), Qt::LeftButton);
    EXPECT_EQ(home.stored("customer", "datestart").toDate().toQDate(), QDate(2020, 1, 2)) << "closed without a pick";
}

TEST_F(ClientInfo, TheMapButtonOpensTheClientsAddress)
{
    home.session.area("customer").replace({{"address1", "1 A&B Way"}, {"city", "Bath"}, {"state", ""}, {"zip", ""}});
    struct Case {
        const char *setting; // "web/map", empty for none
        const char *opened;
    } cases[] = {
        {"", "https://www.google.com/maps?q=1+A%26B+Way%2C+Bath++"}, // as the prospects book's map
        {"maps.example.org", "https://maps.example.org/maps?q=1+A%26B+Way%2C+Bath++"},
    };
    QList<QUrl> opened;
    auto previous = binding::setUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    for (const Case &c : cases) {
        opened.clear();
        if (*c.setting)
            QSettings("Tavrell Software Inc", "appraiser").setValue("web/map", c.setting);
        open();
        auto *map = find<QPushButton>(tab.get(), "cmdMapAddress");
        EXPECT_TRUE(map->isEnabled()) << c.setting;
        QTest::mouseClick(map, Qt::LeftButton);
        tab.reset();
        QSettings("Tavrell Software Inc", "appraiser").remove("web/map");
        ASSERT_EQ(opened.size(), 1) << c.setting;
        EXPECT_EQ(opened.front().toEncoded(), c.opened);
    }
    binding::setUrlOpener(previous);
}

TEST_F(ClientInfo, DoubleClickingTheNotesOpensTheEditWindow)
{
    open();
    auto *notes = find<QPlainTextEdit>(tab.get(), "NOTE1");
    QTest::mouseDClick(notes->viewport(), Qt::LeftButton);
    auto *window = tab->findChild<QDialog *>("editWindow");
    ASSERT_NE(window, nullptr);
    window->findChild<QPlainTextEdit *>("edtZoom")->setPlainText("Keys with the neighbour");
    window->reject();
    EXPECT_EQ(home.stored("customer", "note").toString(), "Keys with the neighbour")
        << "however the window closes, the text is stored";
}

} // namespace
