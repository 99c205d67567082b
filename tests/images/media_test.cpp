// The media player's rules and Qt Multimedia behind them, on a sound the
// test writes: what is attached to the object, and how Play, Pause and Stop
// move the medium. Waits are for the media layer, each with a deadline.

#include "mediatest.h"
#include "workspacehome.h"

#include "images/media.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using mediatest::waitUntil;

TEST(Media, TheEightKindsInAnyLetterCase)
{
    for (const char *yes : {"a.wmv", "b.AVI", "c.Mov", "d.wav", "e.MID", "f.wma", "g.mpg", "h.Mp3"})
        EXPECT_TRUE(images::isMediaFile(yes)) << yes;
    for (const char *no : {"a.mp4", "b.ogg", "wav", "c.wav.txt", ""})
        EXPECT_FALSE(images::isMediaFile(no)) << no;
    EXPECT_TRUE(images::mediaFilter().contains("*.mp3 *.MP3"));
}

TEST(Media, AttachKeepsTheOldFileWhenCancelledAndDetachEmptiesIt)
{
    wstest::WorkspaceHome home;
    home.addObject(1, {{"type", "Regulator wall clock with Westminster chime, walnut case"}});
    EXPECT_EQ(images::playerCaption(home.session), "Tavrell Multimedia Player = Regulator wall clock with");
    EXPECT_EQ(images::instructions(""), QString::fromLatin1(images::kNoMedia));

    EXPECT_TRUE(images::attachMedia(home.session, "  /media/chime.WAV  "));
    EXPECT_EQ(home.stored("object", "video").toString(), "/media/chime.WAV");
    EXPECT_EQ(images::instructions("/media/chime.WAV"),
              "Media file /media/chime.WAV is attached to this item, click Play to play the media");

    EXPECT_FALSE(images::attachMedia(home.session, "")) << "a cancelled dialog";
    EXPECT_FALSE(images::attachMedia(home.session, "/media/notes.txt"));
    EXPECT_EQ(home.stored("object", "video").toString(), "/media/chime.WAV") << "the old file stays";
    EXPECT_EQ(testsupport::texts(home.messages).size(), 1) << "the other kind is refused with a message";

    home.messages.clear();
    images::detachMedia(home.session);
    EXPECT_EQ(home.stored("object", "video").toString(), "");
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].text, "Media file being removed from this item...One Moment Please");
    EXPECT_EQ(home.messages.shown()[0].timeoutMs, 2000);
}

TEST(MediaPlayer, PauseAndPlayResumeWhereItPaused)
{
    testsupport::ScratchHome home;
    const QString sound = home.path("chime.wav");
    mediatest::writeWav(sound, 3000);
    images::MediaPlayer player;
    player.setFile(sound);
    EXPECT_EQ(player.mode(), "not ready");

    bool enabled = false, visual = true;
    QObject::connect(&player, &images::MediaPlayer::controlsEnabled, [&](bool on) { enabled = on; });
    QObject::connect(&player, &images::MediaPlayer::opened, [&](bool v) { visual = v; });
    player.play();
    ASSERT_TRUE(waitUntil([&] { return player.mode() == "playing" && player.position() >= 300; }))
        << "mode " << player.mode().toStdString() << " at " << player.position() << " error "
        << player.errorText().toStdString();
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(visual) << "a sound has no picture";
    EXPECT_TRUE(player.ticking());
    EXPECT_EQ(player.length(), 3000);

    player.pause();
    ASSERT_TRUE(waitUntil([&] { return player.mode() == "paused"; }));
    EXPECT_FALSE(player.ticking());
    const qint64 paused = player.position();
    EXPECT_GE(paused, 300);

    // Play, and a second Pause, both go on from there.
    for (auto resume : {&images::MediaPlayer::play, &images::MediaPlayer::pause}) {
        (player.*resume)();
        ASSERT_TRUE(waitUntil([&] { return player.mode() == "playing"; }));
        EXPECT_GE(player.position(), paused - 50) << "not from the beginning";
        player.pause();
        ASSERT_TRUE(waitUntil([&] { return player.mode() == "paused"; }));
    }

    player.stop();
    EXPECT_EQ(player.mode(), "not ready");
    EXPECT_TRUE(home.messages.shown().empty());
}

TEST(MediaPlayer, AFileItCannotPlayGivesTheMediaLayersMessage)
{
    testsupport::ScratchHome home;
    QFile damaged(home.path("damaged.wav"));
    damaged.open(QIODevice::WriteOnly);
    damaged.write(QByteArray("RIFF\x10\x00\x00\x00WAVEfmt garbage, not a sound", 40));
    damaged.close();
    for (const QString &file : {home.path("damaged.wav"), home.path("missing.mp3")}) {
        home.messages.clear();
        images::MediaPlayer player;
        bool loading = false;
        QObject::connect(&player, &images::MediaPlayer::loading, [&](bool shown) { loading = shown; });
        player.setFile(file);
        player.play();
        ASSERT_TRUE(waitUntil([&] { return !home.messages.shown().empty(); })) << file.toStdString();
        EXPECT_EQ(home.messages.shown()[0].kind, common::Kind::Stop);
        EXPECT_EQ(home.messages.shown()[0].text, player.errorText()) << "the media layer's text";
        EXPECT_FALSE(player.errorText().isEmpty());
        EXPECT_FALSE(loading) << "\"Loading File...\" goes";
        EXPECT_EQ(player.mode(), "not ready");
        // The media layer reports one failure several times over.
        EXPECT_FALSE(waitUntil([&] { return home.messages.shown().size() > 1; }, 300)) << "one message per press";
    }
}

} // namespace
