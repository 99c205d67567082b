#include "formhelpers.h"
#include "workspacehome.h"

#include "binding/services.h"
#include "common/tools.h"
#include "workspace/frame/fieldlabels.h"
#include "workspace/frame/forms/appraisalwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

using namespace workspace;
using wstest::activate;
using wstest::find;
using wstest::type;
using wstest::WorkspaceHome;

namespace {

class AppraisalSetup : public ::testing::Test {
protected:
    void open()
    {
        frame::CreationOptions o;
        o.printer = [] { return QString(); };
        window = std::make_unique<forms::AppraisalWindow>(home.rows(), o);
        activate(window.get());
        window->tabs()->setCurrentIndex(1);
        inner = find<QTabWidget>(window.get(), "pgfAppraisalSetup");
    }
    void page(int index) { inner->setCurrentIndex(index); }
    template <typename T>
    T *control(const char *name)
    {
        return find<T>(inner->currentWidget(), name);
    }
    void click(const char *name) { QTest::mouseClick(control<QAbstractButton>(name), Qt::LeftButton); }

    WorkspaceHome home;
    std::unique_ptr<forms::AppraisalWindow> window;
    QTabWidget *inner = nullptr;
};

TEST_F(AppraisalSetup, ChoosingOtherOpensTheNameBoxAndEmptiesIt)
{
    home.session.area("preferences").replace({{"appr_type", "Market Value"}, {"appr_typeo", "old name"}});
    open();
    auto *type = control<QComboBox>("Combo1");
    auto *name = control<QLineEdit>("Text9");
    EXPECT_EQ(type->count(), 9);
    EXPECT_FALSE(name->isEnabled());
    const int other = type->findText("Other");
    type->setCurrentIndex(other);
    emit type->activated(other);
    EXPECT_EQ(home.stored("preferences", "appr_type").toString(), "Other");
    EXPECT_EQ(home.stored("preferences", "appr_typeo").toString(), "");
    EXPECT_TRUE(name->isEnabled());
    EXPECT_TRUE(name->hasFocus()) << "the cursor goes into the name box";
}

TEST_F(AppraisalSetup, ACalculateSwitchFollowsItsUseSwitch)
{
    home.session.area("preferences").replace({{"use_val3", true}, {"calc_val3", true}});
    open();
    auto *calc = control<QCheckBox>("Check9");
    EXPECT_TRUE(calc->isVisible());
    click("Check4"); // use switch of valuation 3 off
    EXPECT_FALSE(home.stored("preferences", "use_val3").toBool());
    EXPECT_FALSE(calc->isVisible());
    EXPECT_FALSE(home.stored("preferences", "calc_val3").toBool()) << "a valuation not used is not calculated";
}

TEST_F(AppraisalSetup, OwnNumberingClearsDraftModeAndDisablesIt)
{
    home.session.area("preferences").replace("use_number", false);
    home.session.area("customer").replace("draftmode", false);
    open();
    auto *draft = control<QCheckBox>("Check3");
    EXPECT_TRUE(draft->isEnabled());
    click("Check15");
    EXPECT_TRUE(home.stored("preferences", "use_number").toBool());
    EXPECT_FALSE(home.stored("customer", "draftmode").toBool());
    EXPECT_FALSE(draft->isEnabled());
    click("Check15");
    EXPECT_TRUE(home.stored("customer", "draftmode").toBool()) << "switching own numbering off ticks draft mode";
    EXPECT_TRUE(draft->isChecked());
    EXPECT_TRUE(draft->isEnabled());
}

TEST_F(AppraisalSetup, ACancelledFolderPickerKeepsThePictureFolder)
{
    home.session.area("preferences").replace("img_loc", home.path("photos"));
    QString answer;
    auto previous = binding::setFolderPicker([&](QWidget *, const QString &title, const QString &) {
        EXPECT_EQ(title, "Select Image Folder");
        return answer;
    });
    open();
    click("Command2");
    EXPECT_EQ(home.stored("preferences", "img_loc").toString(), home.path("photos"));
    answer = home.path("elsewhere");
    click("Command2");
    EXPECT_EQ(home.stored("preferences", "img_loc").toString(), home.path("elsewhere"));
    EXPECT_EQ(control<QLineEdit>("Edit1")->text(), home.path("elsewhere"));
    binding::setFolderPicker(previous);
}

TEST_F(AppraisalSetup, TheResearchSwitchWritesTheOpenAppraisalsCatalogueRow)
{
    open();
    auto *include = control<QCheckBox>("Check12");
    const bool was = include->isChecked();
    click("Check12");
    auto catalogue = platform::dbf::Table::open(home.data("sharedfiles/database.dbf"), platform::dbf::OpenMode::ReadOnly);
    bool found = false;
    for (uint32_t r = 1; r <= catalogue->recordCount(); ++r)
        if (catalogue->value(r, "database").toString().trimmed().toUpper() == "SAMPLE") {
            EXPECT_EQ(catalogue->value(r, "include").toBool(), !was);
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST_F(AppraisalSetup, UseSelectedOnTheDefaultSetEmptiesTheCaptions)
{
    home.session.area("labels").replace({{"type", "Form"}, {"flex8", "Edition"}, {"cat", "Group"}});
    open();
    page(1);
    EXPECT_EQ(control<QLineEdit>("Text9")->text(), "Form");
    auto *list = control<QListWidget>("lstFieldLabels");
    ASSERT_GE(list->count(), 1);
    EXPECT_EQ(list->currentItem()->text(), "Default");
    auto *grid = control<QTableView>("Grid1");
    EXPECT_EQ(grid->model()->rowCount(), 23);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "New Name (read only)");
    click("cmdUseSelected");
    for (const frame::CaptionField &f : frame::captionFields())
        EXPECT_EQ(home.stored("labels", f.label).toString(), "") << f.label;
    EXPECT_EQ(control<QLineEdit>("Text9")->text(), "");
}

TEST_F(AppraisalSetup, TheDefaultSetStaysAndANewSetIsMadeThroughTheAddingState)
{
    open();
    page(1);
    click("cmdDelete");
    EXPECT_EQ(home.messages.shown().back().text, "Cannot delete the default labels");
    EXPECT_EQ(control<QListWidget>("lstFieldLabels")->count(), 1);

    auto *name = control<QLineEdit>("Text24");
    EXPECT_FALSE(name->isVisible());
    click("cmdAddNew");
    EXPECT_TRUE(name->isVisible());
    EXPECT_FALSE(control<QListWidget>("lstFieldLabels")->isEnabled());
    click("cmdSave");
    EXPECT_EQ(home.messages.shown().back().title, "Name Required");
    EXPECT_TRUE(name->isVisible()) << "the tab stays in the adding state";
    QTest::keyClicks(name, "Coins");
    click("cmdSave");
    EXPECT_EQ(home.messages.shown().back().title, "New Label Library Entry Created");
    EXPECT_FALSE(name->isVisible());
    auto *list = control<QListWidget>("lstFieldLabels");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0) << "the list shows the first set, not the new one";

    list->setCurrentRow(1);
    auto *grid = control<QTableView>("Grid1");
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "New Name");
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(2, 1), "Form"));
    click("cmdUseSelected");
    EXPECT_EQ(home.stored("labels", "type").toString(), "Form");
}

TEST_F(AppraisalSetup, SignaturePicturesArePickedRemovedAndKeptOnCancel)
{
    const QString picture = home.path("sig.png");
    QImage(40, 10, QImage::Format_RGB32).save(picture);
    QString answer = picture;
    auto previous = binding::setFilePicker([&](QWidget *, const QString &, const QString &) { return answer; });
    open();
    page(2);
    click("cmdSelectSig2");
    EXPECT_EQ(home.stored("preferences", "sig2").toString(), picture);
    EXPECT_FALSE(control<QLabel>("imgSig2")->pixmap().isNull());
    answer.clear();
    click("cmdSelectSig2");
    EXPECT_EQ(home.stored("preferences", "sig2").toString(), picture) << "a cancelled dialog keeps the picture";
    click("cmdRemoveSig2");
    EXPECT_EQ(home.stored("preferences", "sig2").toString(), "");
    EXPECT_TRUE(control<QLabel>("imgSig2")->pixmap().isNull());
    binding::setFilePicker(previous);
}

TEST_F(AppraisalSetup, TheRolePagesStoreWhatTheirRulesAllow)
{
    open();
    page(3);
    auto *roles = find<QTabWidget>(inner->currentWidget(), "pgfContacts");
    ASSERT_EQ(roles->count(), 9);
    EXPECT_EQ(roles->tabText(0), "Plantiff Attorney");
    EXPECT_EQ(roles->tabToolTip(2), "Click here to enter shipper information ");
    struct Case {
        int page;
        const char *control;
        const char *typed;
        const char *stored;
        const char *why;
    };
    const Case cases[] = {
        {0, "m_pa_st", "m9a", "MA", "a party's state: letters, in capitals"},
        {0, "m_pa_ph1", "6175550100", "(617) 555-0100", "a party's phone in the mask"},
        {0, "m_pa_city", "Boston Massachusetts", "Boston Massachu", "15 characters though the column holds 30"},
        {1, "m_da_case", "0123456789012345678901234", "01234567890123456789", "20 characters"},
        {3, "m_ed_ph1", "617-555-0100x9", "617-555-0100", "the executor's phone is free text of 12"},
        {3, "m_d_state", "m9", "m9", "the estate's state as typed"},
        {4, "m_don_date", "last spring", "last spring", "dates are kept as typed"},
    };
    // Somewhere on each page for the focus to go.
    const std::map<int, const char *> away = {{0, "m_pa_fname"}, {1, "m_da_fname"}, {3, "m_deceased"},
                                              {4, "m_don_name"}};
    for (const Case &c : cases) {
        roles->setCurrentIndex(c.page);
        auto *box = find<QLineEdit>(roles->currentWidget(), c.control);
        box->clear();
        type(box, c.typed, find<QLineEdit>(roles->currentWidget(), away.at(c.page)));
        EXPECT_EQ(home.stored("customer", c.control).toString(), c.stored) << c.why;
    }
}

} // namespace
