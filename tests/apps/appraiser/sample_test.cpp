// The sample appraisal the first run lays down, as the appraiser first sees it.

#include "program.h"

#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace programtest {
namespace {

class Sample : public Program {};

TEST_F(Sample, TheClientInfoTabShowsTheSamplesAppraisalUse)
{
    start();
    auto *tabs = workspace()->findChild<QTabWidget *>();
    ASSERT_NE(tabs, nullptr);
    int client = -1;
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i).remove('&') == "Client Info")
            client = i;
    ASSERT_GE(client, 0);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(client).center());
    auto *use = tabs->widget(client)->findChild<QComboBox *>("Combo1");
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(use->currentText(), "Appraisal Report (Multiple Users)")
        << "the stored use is one of the list's entries, so the box is never blank";
    EXPECT_GE(use->findText(use->currentText()), 0);
}

} // namespace
} // namespace programtest
