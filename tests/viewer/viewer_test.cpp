// The client's viewer over a folder the appraiser's program wrote: the
// tables opened as each build opens them, moving through the objects with
// the end position, the Go To list and the text search, the dashboard of a
// folder on read-only media, and a damaged folder said by its file.

#include "exchangehome.h"
#include "mainwindowhome.h"

#include "exchange/viewerfolder.h"
#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"
#include "mediatest.h"
#include "viewer/forms/infowindows.h"
#include "viewer/forms/mediawindow.h"
#include "viewer/forms/viewerapp.h"
#include "viewer/viewerdata.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QDirIterator>
#include <QProcess>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace viewer;

namespace {

// A viewer folder written by the appraiser's program from an appraisal of
// its own, then copied elsewhere as a disc would carry it.
class ViewerFolder : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    void SetUp() override
    {
        exchangetest::useSmallViewerPrograms(home);
        addAppraisal("Client");
        home.session.closeAll();
        home.session.global = "Client";
        reopen();
        platform::dbf::Cursor &customer = home.session.area("customer");
        if (!customer.atRow())
            customer.append({});
        customer.replace({{"firstname", " Ada "}, {"lastname", "Lovelace"}});
        home.session.area("company").replace({{"firstname", "Vera"}, {"lastname", "Quill"}, {"affiliate", "ASA"}});
        home.messages.clear();
    }
    void object(int id, const QString &own, const QString &type, const QString &descriptio = {})
    {
        home.session.area("object").table().append({{"id", id},
                                                     {"id_own", own},
                                                     {"serialno", 100 + id},
                                                     {"type", type},
                                                     {"descriptio", descriptio},
                                                     {"value", platform::dbf::Decimal::fromInt(10 * id)}});
    }
    // Writes the folder and copies it to `disc`, away from the data folder.
    QString write(const QString &disc = "disc")
    {
        const QString viewer = exchange::createviewertable(home.session, home.places);
        exchange::copyViewerFolder(viewer, home.path(disc));
        home.messages.clear();
        return home.path(disc);
    }
    store::Session session;
};

std::vector<int> ids(store::Session &s, const std::function<void()> &move, int times)
{
    std::vector<int> shown;
    for (int i = 0; i < times; ++i) {
        move();
        platform::dbf::Cursor &c = s.area("viewer");
        shown.push_back(c.atRow() ? c.value("id").toInt() : 0);
    }
    return shown;
}

TEST_F(ViewerFolder, EachBuildStepsThroughTheObjectsInItsOrderWithTheEndPosition)
{
    home.session.area("preferences").replace("use_number", true);
    object(1, "C", "Oak chair");
    object(2, "A", "Pine table");
    object(3, "B", "oak chest");
    const QString disc = write();

    openFolder(session, disc, Build::Cd);
    ObjectSteps cd(session);
    cd.first();
    EXPECT_EQ(ids(session, [&] { cd.next(); }, 4), (std::vector<int>{3, 1, 0, 2}))
        << "the CD build keeps the written own-number order; from the last Next gives the end, then the first";
    session.closeAll();

    openFolder(session, disc, Build::Preview);
    ObjectSteps preview(session);
    preview.first();
    EXPECT_EQ(session.area("viewer").value("id").toInt(), 1) << "the preview steps in id order";
    EXPECT_EQ(ids(session, [&] { preview.previous(); }, 2), (std::vector<int>{1, 3}))
        << "Previous on the first stays, once more gives the last";
    preview.next();
    EXPECT_TRUE(preview.atEnd());
    EXPECT_EQ(ids(session, [&] { preview.previous(); }, 1), (std::vector<int>{3})) << "from the end, the last";
    preview.toSerial(0);
    EXPECT_TRUE(preview.atEnd()) << "no search result: the end position";
    preview.toSerial(102);
    EXPECT_EQ(session.area("viewer").value("id").toInt(), 2);

    // Go To shows the automatic numbers; the search looks at the text in any case, in id order.
    const Listed listed = goToList(session);
    ASSERT_EQ(listed.lines.size(), 3);
    EXPECT_EQ(listed.lines[0], "         1 Oak chair");
    std::vector<int> found;
    for (uint32_t r : search(session, "  OAK "))
        found.push_back(session.area("viewer").table().value(r, "id").toInt());
    EXPECT_EQ(found, (std::vector<int>{1, 3}));
    EXPECT_TRUE(search(session, "   ").empty());
    EXPECT_EQ(search(session, "Type:").size(), 3u) << "a caption in the text finds every object with that line";
    EXPECT_EQ(resultColumns(session, listed.rows[0]).value(1), "C") << "the search shows own numbers";

    const Totals t = totals(session);
    EXPECT_EQ(t.objects, 3);
    EXPECT_EQ(t.value.toString(2), "60.00");
}

TEST_F(ViewerFolder, AFolderWithoutObjectsStaysEmpty)
{
    openFolder(session, write(), Build::Cd);
    ObjectSteps steps(session);
    steps.first();
    for (int i = 0; i < 2; ++i) {
        steps.next();
        EXPECT_TRUE(steps.atEnd());
        steps.previous();
        EXPECT_TRUE(steps.atEnd());
    }
    EXPECT_EQ(totals(session).objects, 0);
}

TEST_F(ViewerFolder, TheMainValuationNameTakesTheOtherNameOnlyForOther)
{
    const QString disc = write();
    openFolder(session, disc, Build::Cd);
    session.closeAll();
    struct Case {
        const char *type;
        const char *name;
    } cases[] = {{" other ", "Insurance"}, {"OTHER", "Insurance"}, {"Othering", "Othering"}, {"Fair Market", "Fair Market"}};
    for (const Case &c : cases) {
        auto prefs = platform::dbf::Table::open(disc + "/preferences.dbf", platform::dbf::OpenMode::Exclusive);
        prefs->setValues(1, {{prefs->fieldIndex("appr_type"), QString(c.type)},
                             {prefs->fieldIndex("appr_typeo"), QString("Insurance")}});
        prefs->close();
        openFolder(session, disc, Build::Cd);
        EXPECT_EQ(mainValuationName(session), c.name) << c.type;
        session.closeAll();
    }
}

TEST_F(ViewerFolder, AMissingOrDamagedTableIsSaidByItsFile)
{
    const QString disc = write();
    QFile::remove(disc + "/objectset.dbf");
    viewer::forms::ViewerApp app(Build::Cd);
    EXPECT_FALSE(app.start(disc, false));
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_TRUE(home.messages.shown()[0].text.contains(QDir::toNativeSeparators(disc + "/objectset.dbf")));

    home.messages.clear();
    exchangetest::write(disc + "/objectset.dbf", "not a table");
    viewer::forms::ViewerApp again(Build::Cd);
    EXPECT_FALSE(again.start(disc, false));
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_TRUE(home.messages.shown()[0].text.contains("objectset.dbf cannot be read"));
}

// Presses a button of `window` with the keys, once the window is active
// again (a modal window that just closed gives the activation back later).
void press(QWidget *window, const char *name)
{
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000));
    auto *b = window->findChild<QPushButton *>(name);
    b->setFocus();
    ASSERT_EQ(formtest::focused(), b);
    formtest::key(Qt::Key_Space);
}

// Every file and folder below `root` made read-only, as on a disc.
void setModes(const QString &root, mode_t files, mode_t folders)
{
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    QStringList dirs;
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isDir())
            dirs << path;
        else if (!it.fileInfo().isSymLink())
            ::chmod(QFile::encodeName(path).constData(), it.fileInfo().isExecutable() ? (files | 0111) : files);
    }
    dirs << root;
    for (const QString &d : dirs)
        ::chmod(QFile::encodeName(d).constData(), folders);
}
void readOnly(const QString &root)
{
    setModes(root, 0444, 0555);
}

TEST_F(ViewerFolder, TheCdBuildRunsFromAReadOnlyCopyAndWritesNothing)
{
    object(1, "", "Oak chair");
    object(2, "", "Pine table");
    const QString disc = write();
    home.session.closeAll();
    QDir(home.data("")).removeRecursively();
    readOnly(disc);
    const QMap<QString, QByteArray> before = exchangetest::treeOf(disc);

    {
        viewer::forms::ViewerApp app(Build::Cd);
        ASSERT_TRUE(app.start(disc, false));
        viewer::forms::Dashboard *dash = app.dashboard();
        ASSERT_TRUE(dash);
        EXPECT_EQ(dash->windowTitle(), "View Appraisal Objects Dashboard");
        EXPECT_EQ(dash->findChild<QLabel *>("lblClient")->text(), "Appraisal prepared for Ada Lovelace");
        EXPECT_EQ(dash->findChild<QLabel *>("lblPreparedBy")->text(), "Prepared by: Vera Quill ASA");
        EXPECT_EQ(app.window()->windowTitle(), "Tavrell Appraisal Viewer");

        // The object viewer from its button, moved with the keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dash));
        auto *objects = dash->findChild<QPushButton *>("cmdObjects");
        objects->setFocus();
        formtest::key(Qt::Key_Space);
        auto *ov = dash->findChild<QWidget *>("objectviewer");
        ASSERT_TRUE(ov);
        auto *id = ov->findChild<QLineEdit *>("txtId");
        EXPECT_EQ(id->text(), "1");
        EXPECT_EQ(ov->findChild<QLineEdit *>("txtCount")->text(), "2");
        press(ov, "cmdNext");
        EXPECT_EQ(id->text(), "2");
        formtest::key(Qt::Key_Space);
        EXPECT_EQ(id->text(), "") << "the end position shows nothing";
        EXPECT_TRUE(ov->findChild<QPlainTextEdit *>("edtInfo")->toPlainText().isEmpty());
        formtest::key(Qt::Key_Space);
        EXPECT_EQ(id->text(), "1");
        EXPECT_TRUE(ov->findChild<QPlainTextEdit *>("edtInfo")->toPlainText().contains("Oak chair"));

        // Search: Close without a search gives the end position.
        formtest::whenShown("search", [&](QWidget &) { formtest::key(Qt::Key_Escape); });
        press(ov, "cmdSearch");
        EXPECT_EQ(id->text(), "");
        // "pine" typed, Search, Close: the object found.
        formtest::whenShown("search", [&](QWidget &w) {
            EXPECT_EQ(formtest::focused()->objectName(), "txtSearch");
            QTest::keyClicks(formtest::focused(), "PINE");
            formtest::key(Qt::Key_Return);
            EXPECT_TRUE(w.findChild<QTableWidget *>("grdResults")->isVisible());
            EXPECT_EQ(w.findChild<QTableWidget *>("grdResults")->item(0, 2)->text(), "Pine table");
            formtest::key(Qt::Key_Escape);
        });
        press(ov, "cmdSearch");
        EXPECT_EQ(id->text(), "2");
        // Nothing found is said.
        formtest::whenShown("search", [&](QWidget &w) {
            QTest::keyClicks(formtest::focused(), "walnut");
            formtest::key(Qt::Key_Return);
            EXPECT_FALSE(w.findChild<QTableWidget *>("grdResults")->isVisible());
            formtest::key(Qt::Key_Escape);
        });
        press(ov, "cmdSearch");
        EXPECT_TRUE(testsupport::texts(home.messages).contains("No Objects Found that Match........"));

        // Go To: a line chosen with the keys becomes the current object.
        formtest::whenShown("objectlist", [&](QWidget &w) {
            auto *list = w.findChild<QListWidget *>("lstObjects");
            EXPECT_EQ(formtest::focused(), list);
            list->setCurrentRow(0);
            formtest::key(Qt::Key_Down);
            EXPECT_EQ(list->currentItem()->text(), "         2 Pine table");
            formtest::key(Qt::Key_Return);
        });
        press(ov, "cmdGoTo");
        EXPECT_EQ(id->text(), "2");

        dash->findChild<QPushButton *>("cmdClose")->click();
    }
    EXPECT_EQ(exchangetest::treeOf(disc), before) << "nothing written on the disc";
    setModes(disc, 0644, 0755);
}

// The client's machine has no Qt: the bundled viewer resolves every Qt
// library inside its folder, and starts from a read-only copy of a written
// viewer folder with the system's Qt libraries and plugins hidden.
TEST(ViewerBundle, RunsOnTheFoldersOwnQtWithTheSystemsHidden)
{
    testsupport::CatalogueHome c;
    const QString bundle = c.home.places.installation + "/viewerprogs";
    ASSERT_TRUE(QFileInfo::exists(bundle + "/viewer.sh")) << "the build bundles the viewer";
    QProcess ldd;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LD_LIBRARY_PATH", bundle + "/lib");
    ldd.setProcessEnvironment(env);
    ldd.start("ldd", {bundle + "/bin/viewer"});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QStringList lines = QString::fromLocal8Bit(ldd.readAllStandardOutput()).split('\n');
    const QStringList qt = lines.filter("libQt6");
    EXPECT_GE(qt.size(), 3) << lines.join('\n').toStdString();
    for (const QString &line : qt)
        EXPECT_TRUE(line.contains("=> " + bundle + "/lib/")) << line.toStdString();

    c.addAppraisal("Client");
    c.home.session.closeAll();
    c.home.session.global = "Client";
    c.reopen();
    c.home.session.area("object").table().append({{"id", 1}, {"serialno", 1}, {"type", "Oak chair"}});
    const QString viewer = exchange::createviewertable(c.home.session, c.home.places);
    const QString disc = c.home.path("disc");
    exchange::copyViewerFolder(viewer, disc);
    c.home.session.closeAll();
    readOnly(disc);
    QDir().mkpath(c.home.path("empty"));
    QDir().mkpath(c.home.path("home"));

    // A mount namespace of its own: the system's Qt files read as empty there.
    const QString script = "set -e\n"
                           "for f in /usr/lib/x86_64-linux-gnu/libQt6*.so.*.*; do mount --bind /dev/null \"$f\"; done\n"
                           "mount --bind \"$EMPTY\" /usr/lib/x86_64-linux-gnu/qt6/plugins\n"
                           "LD_DEBUG=libs exec \"$DISC/viewer.sh\"\n";
    QProcess run;
    QProcessEnvironment clean;
    clean.insert("PATH", "/usr/bin:/bin");
    clean.insert("HOME", c.home.path("home"));
    clean.insert("XDG_RUNTIME_DIR", c.home.path("empty"));
    clean.insert("QT_QPA_PLATFORM", "offscreen");
    clean.insert("EMPTY", c.home.path("empty"));
    clean.insert("DISC", disc);
    run.setProcessEnvironment(clean);
    run.start("unshare", {"-rm", "sh", "-c", script});
    ASSERT_TRUE(run.waitForStarted());
    const bool ended = run.waitForFinished(4000);
    const QString err = QString::fromLocal8Bit(run.readAllStandardError());
    if (ended && (err.startsWith("unshare:") || err.startsWith("mount:")))
        GTEST_SKIP() << "no mount namespace here: " << err.left(200).toStdString();
    EXPECT_FALSE(ended) << "the viewer ended: " << err.right(2000).toStdString();
    run.kill();
    run.waitForFinished();
    EXPECT_FALSE(err.contains("error while loading")) << err.right(2000).toStdString();
    // Every Qt library and plugin the loader opened came from the folder.
    QStringList opened;
    for (const QString &line : err.split('\n'))
        if (line.contains("calling init:") && (line.contains("Qt6") || line.contains("plugins/")))
            opened << line;
    EXPECT_FALSE(opened.filter("libQt6Widgets").isEmpty());
    EXPECT_FALSE(opened.filter("plugins/platforms/libqoffscreen").isEmpty());
    for (const QString &line : opened)
        EXPECT_TRUE(line.contains(disc)) << line.toStdString();
    setModes(disc, 0644, 0755);
}

TEST_F(ViewerFolder, TheDashboardAndTheObjectViewerLieWholeOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    if (screen.width() < 1366)
        GTEST_SKIP() << "checked on the laptop and desktop screens of the runs at 1366 x 768 and 1920 x 1080";
    object(1, "", "Oak chair");
    const QString disc = write();
    viewer::forms::ViewerApp app(Build::Cd);
    ASSERT_TRUE(app.start(disc, false));
    viewer::forms::Dashboard *dash = app.dashboard();
    ASSERT_TRUE(dash);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dash));
    dash->findChild<QPushButton *>("cmdObjects")->click();
    QWidget *objects = dash->findChild<QWidget *>("objectviewer");
    ASSERT_TRUE(objects);
    for (QWidget *w : {static_cast<QWidget *>(app.window()), static_cast<QWidget *>(dash), objects}) {
        QCoreApplication::processEvents();
        const QWidget *top = w->window();
        EXPECT_TRUE(screen.contains(top->frameGeometry()))
            << w->objectName().toStdString() << " (" << top->frameGeometry().width() << " x "
            << top->frameGeometry().height() << ") runs off the " << screen.width() << " x " << screen.height()
            << " screen";
    }
}

TEST_F(ViewerFolder, TheDashboardsWindowsShowTheCardTheLetterTheImagesAndTheAddendums)
{
    home.session.area("company").replace({{"sig", "/nowhere/sig.png"}, {"sigd", "Signed electronically"}});
    home.session.area("customer").replace({{"uspap", "Dear client"}, {"addendum2", "Second"}});
    const QString disc = write();

    for (Build build : {Build::Preview, Build::Cd}) {
        openFolder(session, disc, build);
        viewer::forms::DisclaimerWindow letter(session, build);
        EXPECT_EQ(letter.windowTitle(), build == Build::Preview ? "Transmittal" : "Appraisal Certification");
        EXPECT_EQ(letter.findChild<QPlainTextEdit *>("edtDisclaimer")->toPlainText(), "Dear client");
        EXPECT_FALSE(letter.findChild<QWidget *>("imgSignature")->isVisibleTo(&letter)) << "its file is missing";
        EXPECT_EQ(letter.findChild<QPlainTextEdit *>("edtSigDisclaimer")->toPlainText(), "Signed electronically");
        viewer::forms::CompanyWindow card(session, build);
        EXPECT_EQ(card.findChild<QLineEdit *>("lastname")->text(), "Quill");
        EXPECT_EQ(card.findChild<QPushButton *>("cmdLegal") != nullptr, build == Build::Cd);
        session.closeAll();
    }

    openFolder(session, disc, Build::Preview);
    viewer::forms::AddendumsWindow addendums(session);
    auto *tabs = addendums.findChild<QTabWidget *>("pgfAddendums");
    ASSERT_EQ(tabs->count(), 8);
    EXPECT_EQ(tabs->tabText(7), "Addendum 2");
    EXPECT_EQ(addendums.findChild<QPlainTextEdit *>("addendum2")->toPlainText(), "Second");

    // No appraisal-level images: the dashboard says so and opens nothing.
    viewer::forms::Dashboard dash(session, Build::Preview);
    dash.findChild<QPushButton *>("cmdImages")->click();
    EXPECT_EQ(home.messages.shown().back().title, "There are no appraisal level images");
    EXPECT_EQ(dash.findChild<QWidget *>("appraisalimage"), nullptr);
    session.closeAll();
}

TEST_F(ViewerFolder, TheAppraisalImagesStepLikeTheObjectsAndNameTheirObject)
{
    exchangetest::write(home.path("room.jpg"), "JPG");
    home.session.area("appraisalimages").append({{"image_loc", home.path("room.jpg")}, {"caption", "Room"}, {"obj_link", 7}});
    home.session.area("appraisalimages").append({{"caption", "Loose"}, {"obj_link", platform::dbf::Value::null()}});
    openFolder(session, write(), Build::Preview);
    viewer::forms::AppraisalImagesWindow w(session);
    auto *link = w.findChild<QLabel *>("lblLink");
    auto *caption = w.findChild<QTextBrowser *>("edtCaption");
    EXPECT_EQ(caption->toPlainText(), "Loose") << "in the order of the linked objects, the unlinked first";
    EXPECT_EQ(link->text(), "This image is linked to object #Not Linked");
    auto press = [&](const char *name) { w.findChild<QPushButton *>(name)->click(); };
    press("cmdPrevious");
    EXPECT_EQ(caption->toPlainText(), "Loose");
    press("cmdPrevious");
    EXPECT_EQ(caption->toPlainText(), "Room") << "Previous on the first, once more: the last";
    EXPECT_EQ(link->text(), "This image is linked to object #7");
    press("cmdNext");
    EXPECT_EQ(caption->toPlainText(), "") << "past the last image: nothing";
    press("cmdNext");
    EXPECT_EQ(caption->toPlainText(), "Loose");
    press("cmdLast");
    EXPECT_EQ(caption->toPlainText(), "Room");
    session.closeAll();
}

TEST_F(ViewerFolder, TheMediaPlayerPlaysTheObjectsSoundAndStopsWhenClosed)
{
    const QString sound = home.path("box.wav");
    mediatest::writeWav(sound, 3000);
    home.session.area("object").table().append({{"id", 1}, {"serialno", 1}, {"type", "Music box"}, {"video", sound}});
    home.session.area("object").table().append({{"id", 2}, {"serialno", 2}, {"video", "/gone/lost.wav"}});
    openFolder(session, write(), Build::Cd);
    ObjectSteps(session).first();
    {
        viewer::forms::MediaWindow w(session);
        w.show();
        auto button = [&](const char *name) { return w.findChild<QPushButton *>(name); };
        auto *slider = w.findChild<QSlider *>("olePosition");
        EXPECT_EQ(w.windowTitle(), "Tavrell Multimedia Player = Music box");
        EXPECT_EQ(w.findChild<QPlainTextEdit *>("txtInstructions")->toPlainText(),
                  "Media file box.wav is attached to this item, click Play to play the media");
        for (const char *off : {"cmdPause", "cmdStop", "cmdTop", "cmdEnd"})
            EXPECT_FALSE(button(off)->isEnabled()) << off;
        button("cmdPlay")->click();
        ASSERT_TRUE(mediatest::waitUntil([&] { return w.player().mode() == "playing"; }))
            << w.player().errorText().toStdString();
        EXPECT_TRUE(mediatest::waitUntil([&] { return w.findChild<QLabel *>("lblNonVisual")->isVisible(); }));
        EXPECT_TRUE(mediatest::waitUntil([&] { return slider->value() > 0; })) << "the slider follows the position";
        button("cmdPause")->click();
        EXPECT_TRUE(mediatest::waitUntil([&] { return w.player().mode() == "paused"; }));
        button("cmdPause")->click();
        EXPECT_TRUE(mediatest::waitUntil([&] { return w.player().mode() == "playing"; })) << "Pause twice plays on";
        button("cmdStop")->click();
        EXPECT_FALSE(w.player().ready());
        EXPECT_FALSE(button("cmdPause")->isEnabled());
        button("cmdEnd")->click();
        button("cmdTop")->click();
        slider->setValue(500);
        EXPECT_FALSE(w.player().ready()) << "after Stop the jumps and the slider do nothing";
        button("cmdPlay")->click();
        ASSERT_TRUE(mediatest::waitUntil([&] { return w.player().mode() == "playing"; }));
        w.reject();
        EXPECT_FALSE(w.player().ready()) << "closing the player stops it";
    }
    home.messages.clear();
    ObjectSteps steps(session);
    steps.first();
    steps.next();
    viewer::forms::MediaWindow missing(session);
    missing.findChild<QPushButton *>("cmdPlay")->click();
    EXPECT_TRUE(mediatest::waitUntil([&] { return !home.messages.shown().empty(); })) << "the missing file is said";
    session.closeAll();
}

TEST_F(ViewerFolder, TheSplashWaitsTwoSecondsOfTheClockOrAKeyAndClosingTheMainWindowEndsTheRun)
{
    // Two seconds of the program clock, never of the wall.
    QTimer::singleShot(100, [this] { clock.advance(1000); });
    QTimer::singleShot(200, [this] { clock.advance(1000); });
    QElapsedTimer waited;
    waited.start();
    viewer::forms::splash();
    EXPECT_LT(waited.elapsed(), 1500);
    // A key ends it sooner.
    QTimer::singleShot(100, [] {
        QWidget *s = QApplication::activeWindow();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "splash" && w->isVisible())
                s = w;
        ASSERT_TRUE(s);
        EXPECT_EQ(s->windowTitle(), "Loading Appraisal Viewer... ");
        QTest::keyClick(s, Qt::Key_Space);
    });
    viewer::forms::splash();

    viewer::forms::ViewerApp app(Build::Preview);
    ASSERT_TRUE(app.start(write(), false));
    EXPECT_EQ(app.dashboard()->windowTitle(), "View Appraisal - Preview");
    EXPECT_TRUE(app.session().isOpen("viewer"));
    app.window()->close();
    EXPECT_FALSE(app.session().isOpen("viewer")) << "closing the main window shuts the viewer down";
    EXPECT_FALSE(app.dashboard()->isVisible());
}

TEST_F(ViewerFolder, ASetsDetailsAreATabInThePreviewAndAWindowOnTheDisc)
{
    home.session.area("object").table().append({{"id", 1}, {"serialno", 11}, {"use_set", true}, {"type", "Tea set"}});
    home.session.area("object").table().append({{"id", 2}, {"serialno", 12}, {"type", "Vase"}});
    platform::dbf::Table &sets = home.session.area("objectset").table();
    sets.append({{"serialno", 11}, {"desc", "Teapot"}, {"quantity", 1}, {"priceeach", platform::dbf::Decimal::fromInt(40)}});
    sets.append({{"serialno", 12}, {"desc", "Not this one"}, {"quantity", 1}});
    sets.append({{"serialno", 11}, {"desc", "Cup"}, {"quantity", 6}, {"priceeach", platform::dbf::Decimal::fromInt(5)}});
    const QString disc = write();
    for (Build build : {Build::Preview, Build::Cd}) {
        openFolder(session, disc, build);
        viewer::forms::ObjectViewer ov(session, build);
        auto *set = ov.findChild<QPushButton *>("cmdSet");
        EXPECT_FALSE(set->isHidden()) << "the first object is a set";
        set->click();
        QTableWidget *grid = nullptr;
        if (build == Build::Preview) {
            EXPECT_EQ(ov.findChild<QTabWidget *>("pgfObject")->currentIndex(), 2);
            grid = ov.findChild<QTableWidget *>("grdSet");
        } else {
            QWidget *w = ov.findChild<QWidget *>("objectset");
            ASSERT_TRUE(w);
            EXPECT_EQ(w->windowTitle(), "Object Set Details");
            grid = w->findChild<QTableWidget *>("grdSet");
        }
        ASSERT_TRUE(grid);
        ASSERT_EQ(grid->rowCount(), 2) << "the set's own rows";
        EXPECT_EQ(grid->item(0, 0)->text() + "|" + grid->item(1, 0)->text(), "Teapot|Cup");
        EXPECT_EQ(grid->item(1, 2)->text(), "6");
        ov.nextObject();
        EXPECT_TRUE(set->isHidden()) << "no set, no button";
        session.closeAll();
    }
}

TEST(ViewerFolders, TheCdBuildReadsBesideItsProgramElseItsCurrentFolder)
{
    testsupport::ScratchHome home;
    exchangetest::write(home.path("disc/viewer.dbf"), "x");
    QDir().mkpath(home.path("here"));
    EXPECT_EQ(folderToRead(Build::Cd, home.path("disc"), home.path("here")), home.path("disc"));
    EXPECT_EQ(folderToRead(Build::Cd, home.path("bin"), home.path("here")), home.path("here"));
    EXPECT_EQ(folderToRead(Build::Preview, home.path("disc"), home.path("here")), home.path("here"));
}

} // namespace
