#include "datafolder.h"

#include "common/errors.h"
#include "store/location.h"
#include "store/schema.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace store;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using testsupport::ScratchHome;

namespace {

void writeNetworkConfig(const ScratchHome &home, const QString &location)
{
    QDir().mkpath(QFileInfo(home.places.networkConfig).path());
    const auto &def = schema::networkTable();
    auto t = Table::create(home.places.networkConfig, def.fields, def.tags);
    t->append({{"location", location}});
}

TEST(DataFolder, TheNetworkConfigurationDecidesWhereTheDataIs)
{
    struct Case {
        const char *guards;
        bool configExists;
        QString location; // "<shared>" stands for an existing shared folder
        QString status;   // the message that ends the program, or empty
    };
    const Case cases[] = {
        {"no configuration: the Documents folder", false, {}, {}},
        {"a location that exists", true, "<shared>", {}},
        {"an empty location ends the program", true, "",
         "No network location specified for appraisals.... Use Set Network Location to setup..."},
        {"a location that is gone ends the program", true, "/nowhere/at/all/",
         "Cannot find the appraisal folder, Use Set Network Location to setup..."},
    };
    for (const Case &c : cases) {
        ScratchHome home;
        const QString shared = home.path("server/appraisals/");
        QDir().mkpath(shared);
        if (c.configExists)
            writeNetworkConfig(home, c.location == "<shared>" ? shared : c.location);
        if (c.status.isEmpty()) {
            choosedatafolder(home.session, home.places);
            const QString expected = c.configExists ? shared : home.path("Documents/Tavrell Software Inc/appraiser/");
            EXPECT_EQ(home.session.datafolder(), QDir::toNativeSeparators(expected)) << c.guards;
            EXPECT_EQ(home.session.hasVar("_datatop"), !c.configExists) << c.guards;
            EXPECT_TRUE(home.messages.shown().empty()) << c.guards;
        } else {
            EXPECT_THROW(choosedatafolder(home.session, home.places), common::ShutdownRequested) << c.guards;
            ASSERT_EQ(home.messages.shown().size(), 1u) << c.guards;
            EXPECT_EQ(home.messages.shown()[0].text, c.status) << c.guards;
            EXPECT_EQ(home.messages.shown()[0].timeoutMs, 5000) << c.guards;
            EXPECT_TRUE(home.session.datafolder().isEmpty()) << c.guards;
        }
    }
}

} // namespace
