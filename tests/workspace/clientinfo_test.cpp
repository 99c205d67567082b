#include "workspacehome.h"

#include "binding/services.h"
#include "common/errors.h"
#include "platform/report/forms/previewwindow.h"
#include "workspace/frame/clientinfo.h"

#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace workspace::frame;
using wstest::WorkspaceHome;

namespace {

TEST(MapAddress, TheAddressIsOneQueryValue)
{
    struct Case {
        const char *address;
        const char *encoded;
        const char *why;
    };
    const Case cases[] = {
        {", ", "%2C+", "an empty address still opens the map with its separators"},
        {"12 Oak & Elm #4, Austin TX 78701", "12+Oak+%26+Elm+%234%2C+Austin+TX+78701",
         "\"&\" and \"#\" stay in the value"},
        {"1+2 Rue Zoë", "1%2B2+Rue+Zo%C3%AB", "a plus sign and a letter beyond ASCII are encoded"},
    };
    for (const Case &c : cases) {
        const QUrl url = mapUrl("https://maps.example.org/", QString::fromUtf8(c.address));
        EXPECT_TRUE(url.isValid()) << c.why;
        EXPECT_EQ(url.toEncoded(), QByteArray("https://maps.example.org/maps?q=") + c.encoded) << c.why;
        EXPECT_EQ(url.host(), "maps.example.org") << c.why;
        EXPECT_EQ(QUrlQuery(url).queryItems(QUrl::FullyDecoded).size(), 1) << c.why;
    }
}

TEST(MapAddress, TheHostIsASettingAndOnlyAWebAddress)
{
    struct Case {
        const char *host;
        const char *url; // nullptr: nothing to open
    };
    const Case cases[] = {
        {"maps.example.org", "https://maps.example.org/maps?q=x"},
        {" http://maps.example.org/ ", "http://maps.example.org/maps?q=x"},
        {"", nullptr},
        {"file:///etc", nullptr},
        {"javascript:alert(1)//", nullptr},
    };
    for (const Case &c : cases) {
        const QUrl url = mapUrl(QString::fromLatin1(c.host), "x");
        if (c.url)
            EXPECT_EQ(url.toEncoded(), c.url) << c.host;
        else
            EXPECT_FALSE(url.isValid()) << c.host;
    }
    EXPECT_EQ(shell::helpers::mapHost(), "www.google.com") << "the prospects book's map when none is set";
}

TEST(MapAddress, IsBuiltFromTheClientRowAndHandedToTheDesktop)
{
    WorkspaceHome home;
    home.session.area("customer").replace({{"address1", " 5 High St "}, {"address2", "Flat 2"}, {"city", "Bath"},
                                           {"state", "ME"}, {"zip", "04530"}, {"country", "USA"}});
    EXPECT_EQ(clientAddressText(home.session), "5 High St, Bath ME 04530") << "address2 and country are not used";

    QList<QUrl> opened;
    auto previous = workspace::binding::setUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    mapClientAddress(home.session, "https://maps.example.org");
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front().toEncoded(), "https://maps.example.org/maps?q=5+High+St%2C+Bath+ME+04530");

    EXPECT_FALSE(mapClientAddress(home.session, ""));
    EXPECT_EQ(opened.size(), 1) << "no map service set: nothing opens";
    workspace::binding::setUrlOpener([](const QUrl &) { return false; });
    EXPECT_THROW(mapClientAddress(home.session, "https://maps.example.org"), common::Error)
        << "a refusal is a failure of the step";
    workspace::binding::setUrlOpener(previous);
}

TEST(PrintCustomer, PreviewsTheClientRowAndLeavesItCurrent)
{
    WorkspaceHome home;
    home.session.area("customer").replace({{"firstname", "Ada"}, {"lastname", "Byron"}});
    int pages = 0;
    platform::report::ListenerOptions options;
    options.showPreview = [&](platform::report::forms::PreviewWindow &preview) { pages = preview.pageCount(); };
    printCustomer(home.session, options);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(home.session.area("customer").atRow());
    EXPECT_EQ(home.session.area("customer").text("firstname"), "Ada");
}

} // namespace
