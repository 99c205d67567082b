// The help: a page per topic number in the installation's help folder, opened
// in the user's browser; F1 opens the topic of the window it is pressed in.

#include "recorders.h"

#include "common/recordingmessages.h"
#include "common/tools.h"
#include "shell/helpers/forms/helperstools.h"
#include "shell/helpers/forms/helptopic.h"
#include "shell/helpers/help.h"
#include "store/session.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace shell::helpers;

namespace {

class Help : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = common::setMessages(&messages);
        setHelpFolder(QStringLiteral(TAVRELL_INSTALL_DIR) + "/help");
    }
    void TearDown() override
    {
        setHelpFolder({});
        common::setMessages(previous_);
        common::clearTools();
    }
    static QByteArray pageUrl(const QString &name)
    {
        return QUrl::fromLocalFile(QDir(QStringLiteral(TAVRELL_INSTALL_DIR) + "/help").absoluteFilePath(name)).toEncoded();
    }
    common::RecordingMessages messages;
    testsupport::RecordingOpener browser;

private:
    common::Messages *previous_ = nullptr;
};

TEST_F(Help, EveryTopicTheWindowsNameHasItsPageInTheInstallation)
{
    // The topics the built windows set or link to.
    for (int topic : {185, 1000, 2000, 4100, 4200, 4400, 4700, 4900, 5000, 5100, 5200, 5300, 5800, 5900, 6000, 6400,
                      6500, 6600, 7000, 7100, 7200}) {
        EXPECT_FALSE(topicPage(topic).isEmpty()) << topic;
        browser.opened.clear();
        EXPECT_TRUE(showHelp(topic)) << topic;
        ASSERT_EQ(browser.opened.size(), 1u) << topic;
        EXPECT_EQ(browser.opened[0], pageUrl(QString::number(topic) + ".html")) << "as a file address";
        QFile page(topicPage(topic));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_TRUE(page.readAll().contains("<title>")) << topic;
    }
    EXPECT_TRUE(showHelp(0)) << "the contents";
    EXPECT_EQ(browser.opened.back(), pageUrl("index.html"));
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Help, ATopicWithoutAPageSaysSoAndOpensNothing)
{
    browser.opened.clear();
    EXPECT_FALSE(showHelp(1234));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Help topic 1234 is not installed.");
    EXPECT_TRUE(browser.opened.empty());

    // A name in the folder that is not a file of its own (a link) is not a page.
    QTemporaryDir folder;
    QFile::link(QStringLiteral(TAVRELL_INSTALL_DIR) + "/help/4100.html", folder.filePath("4100.html"));
    setHelpFolder(folder.path());
    EXPECT_TRUE(topicPage(4100).isEmpty());
}

TEST_F(Help, F1OpensTheTopicOfTheWindowItIsPressedIn)
{
    store::Session session;
    forms::registerTools(session);
    ASSERT_TRUE(common::hasTool("help"));
    QDialog dialog;
    dialog.setProperty("helpTopic", 4100);
    auto *box = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(box);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    box->setFocus();
    browser.opened.clear();
    QTest::keyClick(box, Qt::Key_F1);
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened[0], pageUrl("4100.html"));

    // A help link names its own topic.
    forms::openHelp(session, 6600);
    EXPECT_EQ(browser.opened.back(), pageUrl("6600.html"));
}

} // namespace
