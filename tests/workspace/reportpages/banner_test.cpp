// The banner picture of "Report Settings": the width rule, a cancelled or
// refused choice that keeps the old banner, removal, and the preview.

#include "reportfixture.h"

#include "binding/forms/picturebox.h"
#include "images/forms/pickers.h"

#include <QImage>
#include <QLineEdit>

#include <gtest/gtest.h>

using common::Answer;
using reporttest::ReportFixture;

namespace {

QString picture(const ReportFixture &f, const QString &name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const QString path = f.home.path(name);
    EXPECT_TRUE(image.save(path, "PNG"));
    return path;
}

TEST(Banner, OnlyExactly468PixelsWideIsTakenWhateverItsHeight)
{
    struct Case {
        int width, height;
        bool taken;
    };
    const Case cases[] = {{468, 60, true}, {468, 200, true}, {468, 1, true}, {467, 60, false}, {469, 60, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 by %2").arg(c.width).arg(c.height).toStdString());
        ReportFixture f;
        const QString old = picture(f, "old.png", 468, 60);
        f.home.session.area("company").replace("banner", old);
        f.home.session.area("preferences").replace("p_banner", false);
        const QString chosen = picture(f, "logo.png", c.width, c.height);
        f.openTab("pgReportset");
        images::forms::setPictureChooser([&](QWidget *, const QString &, const QString &label) {
            EXPECT_EQ(label, "Select File");
            return chosen;
        });
        if (!c.taken)
            f.home.messages.answer(Answer::Cancel);
        f.click("cmdSelectBanner");
        images::forms::setPictureChooser({});
        EXPECT_EQ(f.home.stored("company", "banner").toString().trimmed(), c.taken ? chosen : old);
        EXPECT_FALSE(f.pref("p_banner")) << "selecting a banner does not switch its printing on";
        if (c.taken) {
            EXPECT_TRUE(f.home.messages.shown().empty());
            EXPECT_EQ(f.control<images::forms::PictureBox>("imgBanner")->file(), chosen);
        } else {
            ASSERT_EQ(f.home.messages.shown().size(), 1u);
            const common::Message &m = f.home.messages.shown()[0];
            EXPECT_EQ(m.title, "Wrong logo image size");
            EXPECT_EQ(m.text, QStringLiteral("This logo is %1 by %2 which is different than the required \nsize of 468 "
                                             "by 60, please resize and try again.")
                                  .arg(c.width)
                                  .arg(c.height));
            EXPECT_EQ(m.buttons, common::Buttons::OkCancel);
        }
    }
}

TEST(Banner, ACancelledOrUnreadableChoiceKeepsTheOldBanner)
{
    ReportFixture f;
    const QString old = picture(f, "old.png", 468, 60);
    f.home.session.area("company").replace("banner", old);
    const QString text = f.home.file("notes.png", 100);
    f.openTab("pgReportset");
    for (const QString &chosen : {QString(), text}) {
        images::forms::setPictureChooser([&](QWidget *, const QString &, const QString &) { return chosen; });
        f.click("cmdSelectBanner");
    }
    images::forms::setPictureChooser({});
    EXPECT_EQ(f.home.stored("company", "banner").toString().trimmed(), old);
    ASSERT_EQ(f.home.messages.shown().size(), 2u);
    EXPECT_EQ(f.home.messages.shown()[0].text, "Add logo cancelled.....");
    EXPECT_EQ(f.home.messages.shown()[0].timeoutMs, 2000);
    EXPECT_EQ(f.home.messages.shown()[1].title, "Cannot read image");
}

TEST(Banner, RemovingClearsThePrintSwitchAndAMissingFileShowsTheNote)
{
    ReportFixture f;
    f.home.session.area("company").replace("banner", f.home.path("gone.png"));
    f.home.session.area("preferences").replace("p_banner", true);
    f.openTab("pgReportset");
    auto *box = f.control<images::forms::PictureBox>("imgBanner");
    auto *note = f.control<QLineEdit>("txtBannerMissing");
    EXPECT_FALSE(box->isVisibleTo(f.tab));
    EXPECT_TRUE(note->isVisibleTo(f.tab));
    EXPECT_TRUE(f.pref("p_banner")) << "a gone file keeps its settings until the user acts";
    f.click("cmdRemoveBanner");
    EXPECT_EQ(f.home.stored("company", "banner").toString().trimmed(), "");
    EXPECT_FALSE(f.pref("p_banner"));
    EXPECT_TRUE(box->isVisibleTo(f.tab));
    EXPECT_FALSE(note->isVisibleTo(f.tab));
    EXPECT_TRUE(f.home.messages.shown().empty()) << "no question is asked";
}

} // namespace
