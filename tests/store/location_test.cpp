#include "datafolder.h"

#include "common/errors.h"
#include "store/location.h"
#include "store/schema.h"
#include "platform/os/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

namespace {

TEST(DataFolder, WithoutAConfigurationTheNewAndTheOldRootsAreLookedUp)
{
    ScratchHome home;
    home.places.oldDataFolder = home.path("ProgramData/Tavrell Software Group/appraiser");
    choosedatafolder(home.session, home.places);
    EXPECT_EQ(home.session.var("_newdatatop").toString(), home.places.documents);
    EXPECT_EQ(home.session.var("_newdatafolder").toString(), home.session.datafolder());
    EXPECT_EQ(home.session.var("_olddatatop").toString(), QDir::toNativeSeparators(home.path("ProgramData")));
    EXPECT_EQ(home.session.var("_olddatafolder").toString(),
              QDir::toNativeSeparators(home.path("ProgramData/Tavrell Software Group/appraiser/")));

    // With a configuration table none of them exists.
    ScratchHome networked;
    const QString shared = networked.path("server/");
    QDir().mkpath(shared);
    writeNetworkConfig(networked, shared);
    choosedatafolder(networked.session, networked.places);
    for (const char *v : {"_datatop", "_newdatatop", "_newdatafolder", "_olddatatop", "_olddatafolder"})
        EXPECT_FALSE(networked.session.hasVar(v)) << v;
}

TEST(NetworkConfiguration, IsMadeOnceAndWrittenWholeOrNotAtAll)
{
    ScratchHome home;
    const QString config = home.places.networkConfig;
    EXPECT_TRUE(createNetworkConfig(config));
    EXPECT_EQ(networkLocation(config), "");
    const QString shared = home.path("server/appraisals");
    writeNetworkLocation(config, shared);
    EXPECT_EQ(networkLocation(config), QDir::toNativeSeparators(shared + "/")) << "stored with its trailing separator";
    EXPECT_FALSE(createNetworkConfig(config)) << "a table that exists is never replaced";
    EXPECT_EQ(networkLocation(config), QDir::toNativeSeparators(shared + "/"));
    {
        auto t = Table::open(config, OpenMode::Exclusive);
        EXPECT_EQ(t->recordCount(), 1u);
        t->setValue(1, "network", true);
    }
    writeNetworkLocation(config, home.path("other"));
    {
        auto t = Table::open(config, OpenMode::Exclusive);
        EXPECT_TRUE(t->value(1, "network").toBool()) << "the other fields keep their values";
    }

    // A rewrite that cannot finish leaves the table as it was.
    const QString before = networkLocation(config);
    const QByteArray bytes = testsupport::readAll(config);
    platform::os::setRenameHook([](const QString &, const QString &to) { return !to.endsWith(".dbf"); });
    EXPECT_THROW(writeNetworkLocation(config, home.path("third")), common::Error);
    platform::os::setRenameHook(nullptr);
    EXPECT_EQ(testsupport::readAll(config), bytes);
    EXPECT_EQ(networkLocation(config), before) << "the memo file was put back with the table";
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(config).dir().filePath("network.new.dbf")));
}

} // namespace
