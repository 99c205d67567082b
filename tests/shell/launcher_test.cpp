#include "shell/launcher.h"

#include "common/errors.h"

#include <gtest/gtest.h>

namespace {

class RecordingHost : public shell::Host {
public:
    QStringList calls;
    void closeWindows(bool onlyActive) override { calls << (onlyActive ? "close active" : "close all"); }
    void openToolbar() override { calls << "toolbar"; }
    void openWorkspace() override { calls << "workspace"; }
    void setCaption(const QString &caption) override { calls << "caption " + caption; }
};

struct LaunchCase {
    const char *guards;
    shell::Launch how;
    bool multi;
    bool toolFails;
    QStringList expected;
};

TEST(Launcher, ClearsRunsAndReopensInOrder)
{
    const QString caption = "caption Tavrell Ostrand Edition-The current active appraisal is Smith";
    const std::vector<LaunchCase> cases = {
        {"a plain tool", {}, false, false, {"close all", "tool", "toolbar", "workspace"}},
        {"an import closes only its own window", {true, false, false}, false, false,
         {"close active", "tool", "toolbar", "workspace"}},
        {"opening another appraisal resets the caption and offers a backup", {false, true, true}, false, false,
         {"close all", "backup", "tool", caption, "toolbar", "workspace"}},
        {"no backup is offered in multi-user mode", {false, true, true}, true, false,
         {"close all", "tool", caption, "toolbar", "workspace"}},
        {"a failing tool still gets the workspace back", {}, false, true, {"close all", "tool", "toolbar", "workspace"}},
    };
    for (const LaunchCase &c : cases) {
        RecordingHost h;
        shell::Host *old = shell::setHost(&h);
        shell::setQuickBackupOffer([&](store::Session &) { h.calls << "backup"; });
        store::Session session;
        session.multi = c.multi;
        session.global = "Smith";
        auto run = [&] {
            shell::launch(session, c.how, [&] {
                h.calls << "tool";
                if (c.toolFails)
                    throw common::Error("tool failed");
            });
        };
        if (c.toolFails)
            EXPECT_THROW(run(), common::Error) << c.guards;
        else
            run();
        EXPECT_EQ(h.calls, c.expected) << c.guards << ": " << h.calls.join(", ").toStdString();
        shell::setQuickBackupOffer(nullptr);
        shell::setHost(old);
    }
}

} // namespace
