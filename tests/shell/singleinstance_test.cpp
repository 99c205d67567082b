#include "helpers.h"

#include "platform/os/singleinstance.h"

#include <QFile>
#include <QLocalServer>
#include <QUuid>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

using platform::os::SingleInstance;

QString uniqueMarker()
{
    return "TavrellTest" + QUuid::createUuid().toString(QUuid::Id128);
}

TEST(SingleInstance, TheMarkerIsTheLaunchCaptionWithoutBlanks)
{
    EXPECT_EQ(SingleInstance::markerOf("Tavrell Ostrand Edition"), "TavrellOstrandEdition");
}

TEST(SingleInstance, ALaterInstanceAsksTheFirstToComeToTheFrontAndStandsDown)
{
    const QString marker = uniqueMarker();
    SingleInstance first(marker);
    ASSERT_TRUE(first.claim());
    int activations = 0;
    QObject::connect(&first, &SingleInstance::activationRequested, [&] { ++activations; });

    // The later instance is another program; here it runs beside the first's event loop.
    std::atomic<int> later{-1};
    std::thread second([&] {
        SingleInstance s(marker);
        later = s.claim() ? 1 : 0;
    });
    const bool answered = shelltest::waitUntil([&] { return later.load() >= 0 && activations > 0; });
    second.join();
    ASSERT_TRUE(answered);
    EXPECT_EQ(later.load(), 0) << "the later instance must quit";
    EXPECT_EQ(activations, 1);
}

TEST(SingleInstance, ASocketLeftByACrashedInstanceIsTakenOver)
{
    const QString marker = uniqueMarker();
    const QString path = SingleInstance::socketPath(marker);
    {
        QFile stale(path); // nothing listens behind it
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    SingleInstance fresh(marker);
    EXPECT_TRUE(fresh.claim());
    std::atomic<int> result{-1};
    std::thread t([&] {
        SingleInstance s(marker);
        result = s.claim() ? 1 : 0;
    });
    shelltest::waitUntil([&] { return result.load() >= 0; });
    t.join();
    EXPECT_EQ(result.load(), 0) << "the instance that took over is the one running now";
}

} // namespace
