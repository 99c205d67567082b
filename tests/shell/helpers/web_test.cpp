#include "recorders.h"

#include "common/errors.h"
#include "common/recordingmessages.h"
#include "shell/helpers/editmenu.h"
#include "shell/helpers/web.h"
#include "store/session.h"

#include <gtest/gtest.h>

using namespace shell::helpers;
using platform::dbf::FieldDef;
using platform::dbf::Table;

namespace {

// A session whose `company` row names the preferred engine.
class WebSearch : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = common::setMessages(&messages);
        auto company = Table::createTemporary({FieldDef::character("search_web", 10)});
        company->appendBlank();
        session.adopt(company, "company").goTop();
        settings.set("web/google", "www.google.example");
        settings.set("web/yahoo", "https://search.yahoo.example/");
        settings.set("web/bing", "http://www.bing.example");
        settings.set("web/ebay", "www.ebay.example");
    }
    void TearDown() override { common::setMessages(previous_); }
    void choose(const QString &engine) { session.area("company").replace("search_web", engine); }

    store::Session session;
    testsupport::Settings settings;
    testsupport::RecordingOpener browser;
    common::RecordingMessages messages;

private:
    common::Messages *previous_ = nullptr;
};

TEST(WebAddresses, TheSearchTextIsOneQueryValue)
{
    struct Case {
        QString text;
        QString encoded;
    } cases[] = {
        {"Tea pot", "Tea%20pot"},
        {"a&b", "a%26b"},         // would start another query key
        {"#3", "%233"},           // would start a fragment
        {"1+1", "1%2B1"},         // would read as a blank
        {"100%", "100%25"},       // would read as an encoding
        {"Limoges café", "Limoges%20caf%C3%A9"},
        {"a-b.c_d~e", "a-b.c_d~e"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(encodeQueryValue(c.text), c.encoded) << c.text.toStdString();
}

TEST_F(WebSearch, BuildsEachEnginesAddressOnTheHostOfItsSetting)
{
    session.setVar("sw", "Tiffany & Co #12 + box");
    const std::pair<QString, QByteArray> cases[] = {
        {"Google", "https://www.google.example/search?&q=Tiffany%20%26%20Co%20%2312%20%2B%20box"},
        {" yahoo ", "https://search.yahoo.example/search?p=Tiffany%20%26%20Co%20%2312%20%2B%20box"},
        {"BING", "http://www.bing.example/search?q=Tiffany%20%26%20Co%20%2312%20%2B%20box"},
    };
    for (const auto &[engine, address] : cases) {
        browser.opened.clear();
        choose(engine);
        EXPECT_TRUE(searchweb(session)) << engine.toStdString();
        ASSERT_EQ(browser.opened.size(), 1u) << engine.toStdString();
        EXPECT_EQ(browser.opened.front(), address);
    }
    EXPECT_EQ(session.var("sw").toString(), "Tiffany & Co #12 + box") << "the search leaves the text as it was";
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(WebSearch, TwoSearchesInARowOpenTheSameAddress)
{
    choose("Google");
    session.setVar("sw", "50% off");
    searchweb(session);
    searchweb(session);
    ASSERT_EQ(browser.opened.size(), 2u);
    EXPECT_EQ(browser.opened[0], browser.opened[1]) << "the text is not encoded twice";
    EXPECT_EQ(browser.opened[0], "https://www.google.example/search?&q=50%25%20off");
}

TEST_F(WebSearch, NothingOpensWithoutAnEngineButTheAuctionSearchStillWorks)
{
    session.setVar("sw", "Meissen");
    for (const char *engine : {"", "AltaVista"}) {
        choose(engine);
        EXPECT_FALSE(searchweb(session)) << engine;
    }
    EXPECT_TRUE(browser.opened.empty());
    EXPECT_TRUE(messages.shown().empty()) << "no message either";
    EXPECT_TRUE(searchebay(session));
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened.front(), "https://www.ebay.example/search/search.dll?query=Meissen");
}

TEST_F(WebSearch, AnEngineWhoseHostIsNotSetOpensNothing)
{
    settings.set("web/google", "");
    choose("Google");
    EXPECT_FALSE(searchweb(session));
    settings.set("web/google", "ftp://files.example");
    EXPECT_FALSE(searchweb(session)) << "a host of another kind is never opened";
    EXPECT_TRUE(browser.opened.empty());
}

TEST_F(WebSearch, AnEmptySelectionSearchesForNothing)
{
    choose("Bing");
    setSearchText(session, QString());
    EXPECT_TRUE(searchweb(session));
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened.front(), "http://www.bing.example/search?q=");
}

TEST(WebAddresses, OnlyWebAndMailAddressesAreOpened)
{
    struct Case {
        const char *typed;
        const char *opened; // nullptr: refused
    } cases[] = {
        {"www.tavrell.example", "https://www.tavrell.example"},
        {"  http://www.tavrell.example/a?b=c  ", "http://www.tavrell.example/a?b=c"},
        {"HTTPS://Example.org/Page", "https://example.org/Page"},
        {"localhost:8080/x", "https://localhost:8080/x"},
        {"mailto:support@tavrell.example", "mailto:support@tavrell.example"},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"ftp://files.example/a", nullptr},
        {"smb://server/share", nullptr},
        {"http://", nullptr},
        {"", nullptr},
    };
    for (const Case &c : cases) {
        const QUrl url = safeLink(c.typed);
        if (c.opened)
            EXPECT_EQ(url.toEncoded(), QByteArray(c.opened)) << c.typed;
        else
            EXPECT_FALSE(url.isValid()) << c.typed << " gave " << url.toEncoded().toStdString();
    }
    testsupport::RecordingOpener browser;
    EXPECT_THROW(openLink(QUrl("file:///etc/passwd")), common::Error);
    EXPECT_TRUE(browser.opened.empty());
    browser.succeed = false;
    EXPECT_THROW(openLink(QUrl("https://example.org")), common::Error) << "a desktop that fails is a failure";
}

TEST(WebBrowserWindow, KeepsItsHistoryOfThePagesItOpened)
{
    testsupport::Settings settings;
    settings.set("maker/website", "www.tavrell.example");
    testsupport::RecordingOpener browser;
    common::RecordingMessages messages;
    common::Messages *previous = common::setMessages(&messages);

    WebHistory web;
    EXPECT_FALSE(web.back());
    EXPECT_FALSE(web.refresh());
    ASSERT_TRUE(web.home());
    ASSERT_TRUE(web.navigate("a.example"));
    ASSERT_TRUE(web.navigate("b.example"));
    EXPECT_FALSE(web.navigate("file:///home")) << "a refused address changes nothing";
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(web.back());
    EXPECT_TRUE(web.back());
    EXPECT_FALSE(web.back());
    EXPECT_TRUE(web.forward());
    EXPECT_TRUE(web.refresh());
    ASSERT_TRUE(web.navigate("c.example"));
    EXPECT_FALSE(web.canGoForward()) << "a new page drops the pages after the current one";
    EXPECT_EQ(web.pages().size(), 3u);

    const std::vector<QByteArray> expected = {
        "https://www.tavrell.example", "https://a.example", "https://b.example", "https://a.example",
        "https://www.tavrell.example", "https://a.example", "https://a.example", "https://c.example"};
    EXPECT_EQ(browser.opened, expected);
    common::setMessages(previous);
}

TEST(WebBrowserWindow, MakersSiteIsASetting)
{
    testsupport::Settings settings;
    testsupport::RecordingOpener browser;
    common::RecordingMessages messages;
    common::Messages *previous = common::setMessages(&messages);
    settings.set("maker/website", "");
    EXPECT_FALSE(tavrweb()) << "no web site is built into the program";
    ASSERT_EQ(messages.shown().size(), 1u) << "an address not set is a message, not a failure";
    EXPECT_EQ(messages.shown()[0].kind, common::Kind::Information);
    EXPECT_TRUE(messages.shown()[0].text.startsWith("The address of the Tavrell web site is not set."));
    EXPECT_TRUE(messages.shown()[0].text.contains("\"website\" in the [maker] section")) << "and where to set it";
    EXPECT_TRUE(browser.opened.empty());
    common::setMessages(previous);
    WebHistory web;
    EXPECT_FALSE(web.home());
    settings.set("maker/website", "https://www.tavrell.example/");
    tavrweb();
    ASSERT_EQ(browser.opened.size(), 1u);
    EXPECT_EQ(browser.opened.front(), "https://www.tavrell.example");
}

TEST(EditMenu, EntriesInTheirOrderWithTheirKeysAndStatusTexts)
{
    QStringList captions;
    for (const EditMenuEntry &e : edtshortEntries())
        captions << (e.separator ? QStringLiteral("-") : e.caption + (e.keyText.isEmpty() ? "" : "\t" + e.keyText));
    EXPECT_EQ(captions, QStringList({"-", "Undo\tCTRL+Z", "Redo\tCTRL+R", "-", "Cut\tCtrl+X", "Copy\tCtrl+C",
                                     "Clear", "Paste\tCtrl+V", "Select All\tCTRL+A", "Search Web", "Search Ebay"}));
    const EditMenuEntry &clear = edtshortEntries()[6];
    EXPECT_EQ(clear.accessLetter, QChar('a'));
    EXPECT_EQ(clear.statusText, "Removes the selection and does not place it onto the Clipboard");
}

} // namespace
