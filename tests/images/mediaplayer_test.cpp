// The media player window, opened from the objects page's media button as a
// user opens it, on a sound the test writes.

#include "dialoghelpers.h"
#include "mediatest.h"
#include "pagefixture.h"

#include "binding/services.h"
#include "common/tools.h"
#include "images/forms/mediaplayer.h"
#include "images/forms/showdevices.h"
#include "platform/scan/scanners.h"

#include <QDeadlineTimer>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSlider>

using objtest::PageFixture;
using objtest::whenShown;

namespace {

using mediatest::waitUntil;

struct Picker {
    QStringList picks;
    workspace::binding::FilePicker before;
    Picker()
    {
        before = workspace::binding::setFilePicker([this](QWidget *, const QString &, const QString &) {
            return picks.isEmpty() ? QString() : picks.takeFirst();
        });
    }
    ~Picker() { workspace::binding::setFilePicker(before); }
};

TEST(MediaPlayerWindow, AttachPlayPauseAndDetachTheObjectsSound)
{
    PageFixture f;
    f.home.addObject(1, {{"type", "Swiss cylinder music box playing three airs"}});
    images::forms::registerMediaTools(f.home.rows(), nullptr);
    f.open();
    const QString sound = f.home.path("music box.WAV");
    mediatest::writeWav(sound, 3000);
    Picker picker;
    picker.picks << QString() << sound;

    bool checked = false;
    auto shown = whenShown(
        "mci_play",
        [&](QWidget *w) {
            auto *window = qobject_cast<images::forms::MediaPlayerWindow *>(w);
            auto button = [w](const char *name) { return objtest::child<QPushButton>(w, name); };
            auto *text = objtest::child<QPlainTextEdit>(w, "txtInstructions");
            EXPECT_EQ(w->windowTitle(), "Tavrell Multimedia Player = Swiss cylinder music box ");
            EXPECT_EQ(text->toPlainText(), QString::fromLatin1(images::kNoMedia));
            for (const char *off : {"cmdPlay", "cmdDetach", "cmdPause", "cmdStop", "cmdStart", "cmdEnd"})
                EXPECT_FALSE(button(off)->isEnabled()) << off;

            QTest::mouseClick(button("cmdAttach"), Qt::LeftButton); // cancelled
            EXPECT_FALSE(button("cmdPlay")->isEnabled());
            QTest::mouseClick(button("cmdAttach"), Qt::LeftButton);
            EXPECT_EQ(f.home.stored("object", "video").toString(), sound);
            EXPECT_TRUE(button("cmdDetach")->isEnabled());
            EXPECT_TRUE(text->toPlainText().startsWith("Media file " + sound));

            QTest::mouseClick(button("cmdPlay"), Qt::LeftButton);
            EXPECT_TRUE(waitUntil([&] { return window->player().mode() == "playing"; }))
                << window->player().errorText().toStdString();
            EXPECT_TRUE(waitUntil([&] { return objtest::child<QLabel>(w, "lblNonVisual")->isVisible(); }));
            EXPECT_TRUE(waitUntil([&] { return objtest::child<QSlider>(w, "sldPosition")->value() > 0; }))
                << "the position follows";
            QTest::mouseClick(button("cmdPause"), Qt::LeftButton);
            EXPECT_TRUE(waitUntil([&] { return window->player().mode() == "paused"; }));

            QTest::mouseClick(button("cmdDetach"), Qt::LeftButton);
            EXPECT_EQ(f.home.stored("object", "video").toString(), "");
            EXPECT_FALSE(button("cmdPlay")->isEnabled());
            EXPECT_FALSE(button("cmdDetach")->isEnabled());
            EXPECT_EQ(text->toPlainText(), QString::fromLatin1(images::kNoMedia));
            checked = true;
            QTest::mouseClick(button("cmdClose"), Qt::LeftButton);
        },
        30000);
    f.press("cmdMedia");
    EXPECT_TRUE(shown->shown);
    EXPECT_FALSE(shown->forced);
    EXPECT_TRUE(checked);
    common::clearTools();
}

// A scanner library that finds what the test says.
struct TwoScanners : platform::scan::Scanners {
    bool supported() const override { return true; }
    std::vector<platform::scan::Device> devices(QString *) override
    {
        return {{"epson2:net:10.0.0.7", "Epson", "GT-1500", "flatbed scanner"},
                {"gphoto2:usb:002", "Canon", "PowerShot", "still camera"}};
    }
};
struct NoScanners : platform::scan::Scanners {
    bool supported() const override { return false; }
    std::vector<platform::scan::Device> devices(QString *) override { return {}; }
};

TEST(ShowDevices, ChoosesTheDefaultDeviceOrSaysNoSupportIsInstalled)
{
    testsupport::ScratchHome home;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path("settings"));
    QSettings::setDefaultFormat(QSettings::NativeFormat);
    qputenv("XDG_CONFIG_HOME", home.path("settings").toLocal8Bit());

    TwoScanners two;
    platform::scan::setScanners(&two);
    {
        images::forms::ShowDevicesWindow window;
        window.show();
        QTest::mouseClick(objtest::child<QPushButton>(&window, "cmdShowDevices"), Qt::LeftButton);
        auto *list = objtest::child<QListWidget>(&window, "lstDevices");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(1)->text(), "Canon PowerShot (still camera)");
        list->setCurrentRow(1);
        EXPECT_EQ(platform::scan::defaultDevice(), "gphoto2:usb:002");
        QTest::mouseClick(objtest::child<QPushButton>(&window, "cmdShowDevices"), Qt::LeftButton);
        EXPECT_EQ(list->currentRow(), 1) << "the chosen one is marked again";
    }
    NoScanners none;
    platform::scan::setScanners(&none);
    {
        images::forms::ShowDevicesWindow window;
        EXPECT_FALSE(objtest::child<QPushButton>(&window, "cmdShowDevices")->isEnabled());
        EXPECT_TRUE(objtest::child<QLabel>(&window, "lblNote")->text().startsWith("No scanner support is installed"));
    }
    platform::scan::setScanners(nullptr);
}

} // namespace
