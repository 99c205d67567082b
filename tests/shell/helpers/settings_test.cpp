#include "recorders.h"

#include "platform/dbf/table.h"
#include "shell/helpers/settings.h"

#include <gtest/gtest.h>

namespace {

TEST(TableSettings, TheRefreshIntervalIsTakenOnlyWhenItIsAWholeNumberOfMillisecondsInRange)
{
    struct Case {
        const char *stored;
        long long expected; // milliseconds the engine is given
    };
    const long long standard = platform::dbf::EngineOptions{}.sharedRefresh.count();
    const Case cases[] = {
        {"250", 250},       {"0", 0},          {"60000", 60000},  {"", standard},
        {"abc", standard},  {"-5", standard},  {"60001", standard}, {"1.5", standard},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        testsupport::Settings settings;
        settings.set("tables/refresh", QString::fromLatin1(c.stored));
        platform::dbf::setEngineOptions({std::chrono::milliseconds(12345)});
        shell::helpers::applyTableSettings();
        EXPECT_EQ(platform::dbf::engineOptions().sharedRefresh.count(), c.expected);
    }
    platform::dbf::setEngineOptions({});
}

} // namespace
