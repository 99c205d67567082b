// Switching a single-user installation to multi-user mode from the practice
// window: nothing is written until the location window stores a folder, and
// closing it without one leaves single-user mode as it was.

#include "program.h"

#include "platform/dbf/table.h"
#include "shell/forms/networkwindow.h"
#include "store/location.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace programtest {
namespace {

using platform::dbf::OpenMode;
using platform::dbf::Table;

struct Case {
    bool setsLocation;
    const char *guards;
};

class MultiUser : public Program, public ::testing::WithParamInterface<Case> {
protected:
    // The practice's row: through the program's own table while it runs, from the file once it ended.
    platform::dbf::Value company(const char *field)
    {
        if (home.session.isOpen("company"))
            return home.session.area("company").table().value(1, field);
        auto t = Table::open(home.data("sharedfiles/company.dbf"), OpenMode::ReadOnly);
        return t->value(1, field);
    }
};

TEST_P(MultiUser, NothingIsWrittenUntilTheLocationIsStored)
{
    const Case &c = GetParam();
    SCOPED_TRACE(c.guards);
    const QString shared = home.path("server/appraisals");
    QDir().mkpath(shared);
    const char *backupQuestion = "Do you want to do a quick backup of this appraisal?";
    {
        start();
        home.messages.answer(common::Answer::No); // the quick backup, should it be offered
        bool multiWhileOpen = true, uselogWhileOpen = true;
        auto location = shelltest::whenShown("frmSetNetworkLocation", [&](QWidget *w) {
            multiWhileOpen = company("multi").toBool();
            uselogWhileOpen = company("uselog").toBool();
            auto *window = static_cast<shell::forms::NetworkWindow *>(w);
            if (c.setsLocation) {
                window->setFolderPicker([&](QWidget *, const QString &, const QString &) { return shared; });
                QTest::mouseClick(window->findChild<QPushButton *>("cmdSetLocation"), Qt::LeftButton);
            }
            QTest::keyClick(window, Qt::Key_Escape);
        });
        auto practice = shelltest::whenShown("company", [&](QWidget *w) {
            // Clicked once this check has returned, so the location window's own check can run meanwhile.
            auto *enable = w->findChild<QPushButton *>("cmdEnableMulti");
            QMetaObject::invokeMethod(
                enable, [enable] { QTest::mouseClick(enable, Qt::LeftButton); }, Qt::QueuedConnection);
        });
        entry({"Setup", "Setup Veririzev Information"})->trigger();
        ASSERT_TRUE(waitFor([&] { return quits > 0; }));
        EXPECT_TRUE(*practice);
        ASSERT_TRUE(*location);
        EXPECT_FALSE(multiWhileOpen) << "nothing is written before a location is stored";
        EXPECT_FALSE(uselogWhileOpen);
        EXPECT_EQ(company("multi").toBool(), c.setsLocation);
        EXPECT_EQ(company("uselog").toBool(), c.setsLocation);
        EXPECT_EQ(QFileInfo::exists(home.places.networkConfig), c.setsLocation);
        if (c.setsLocation)
            EXPECT_EQ(store::networkLocation(home.places.networkConfig), QDir::toNativeSeparators(shared + "/"));
        EXPECT_TRUE(shown().contains("Tavrell will now shutdown, click OK and please restart Tavrell"));
        const QStringList texts = shown();
        const bool offered =
            std::any_of(texts.begin(), texts.end(), [&](const QString &t) { return t.startsWith(backupQuestion); });
        EXPECT_EQ(offered, !c.setsLocation)
            << "the single-user quick backup is offered only while single-user mode stays";
    }
}

INSTANTIATE_TEST_SUITE_P(
    LocationWindow, MultiUser,
    ::testing::Values(
        Case{false, "Escape at once: nothing written, the table made for the window goes, the single-user shutdown"},
        Case{true, "a folder stored: both flags, the table kept, the shutdown of multi-user mode"}),
    [](const ::testing::TestParamInfo<Case> &info) {
        return std::string(info.param.setsLocation ? "FolderStored" : "EscapeAtOnce");
    });

} // namespace
} // namespace programtest
