// Every control of the real main window with the workspace open, and of the
// windows the program opens from it, walked as they stand: each has a name a
// screen reader can say, no value is shown cut, a literal "&" shows, no title
// is cut, a disabled button looks disabled, no tab opens on a blank page and
// the help topic a window names (F1) has its page in the installation.
// The checks look at whatever controls there are, so the ones added to the
// workspace and its windows later are checked as they come.

#include "program.h"

#include "common/forms/childwindows.h"
#include "common/forms/fitting.h"
#include "common/tools.h"
#include "platform/dbf/table.h"
#include "shell/errorhandler.h"
#include "shell/forms/errorform.h"
#include "shell/helpers/help.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace programtest {
namespace {

// A part of another control (a spin box's or a drop-down's line edit, a
// grid's headers) or one of the toolkit's own helpers: named by its owner.
bool partOfAnother(const QWidget *w)
{
    // The toolbar's button for the part a narrow window has no room for is
    // the toolkit's, but a user presses it.
    if (w->objectName().startsWith(QLatin1String("qt_")))
        return w->objectName() != QLatin1String("qt_toolbar_ext_button");
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p))
            return true;
    return qobject_cast<const QTabBar *>(w->parentWidget()) != nullptr; // its scroll arrows
}

bool isControl(const QWidget *w)
{
    return !partOfAnother(w) &&
           (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w) ||
            qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractItemView *>(w) ||
            qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
            qobject_cast<const QAbstractSpinBox *>(w));
}

QString accessibleName(QWidget *w)
{
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name).trimmed() : QString();
}

QString describe(const QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + ' ' + w->objectName();
}

// The texts a user reads on a widget, with whether they may carry an access key.
QStringList captionsOf(const QWidget *w)
{
    if (auto *b = qobject_cast<const QAbstractButton *>(w))
        return {b->text()};
    if (auto *l = qobject_cast<const QLabel *>(w))
        return l->textFormat() == Qt::RichText || Qt::mightBeRichText(l->text()) ? QStringList() : QStringList{l->text()};
    if (auto *g = qobject_cast<const QGroupBox *>(w))
        return {g->title()};
    if (auto *t = qobject_cast<const QTabBar *>(w)) {
        QStringList out;
        for (int i = 0; i < t->count(); ++i)
            out << t->tabText(i);
        return out;
    }
    return {};
}

// An "&" meant as text that the toolkit would read as an access-key marker:
// one not doubled and not followed by a letter or digit.
bool hasBareAmpersand(const QString &caption)
{
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&')
            continue;
        if (i + 1 < caption.size() && caption[i + 1] == '&') {
            ++i;
            continue;
        }
        if (i + 1 >= caption.size() || !caption[i + 1].isLetterOrNumber())
            return true;
    }
    return false;
}

// Every check on the widgets of `root` as they stand now.
// On a desktop-sized screen (the walks run again at 1366 x 768 and 1920 x
// 1080, see CMakeLists.txt), a window lies whole on the screen, a child
// window whole in the main window's area, and no grid header is cut.
bool desktopScreen(const QWidget *w)
{
    const QScreen *screen = w->screen();
    return screen && screen->availableGeometry().width() >= 1366;
}

void fitsTheScreen(QWidget *frame, const std::string &at)
{
    if (!desktopScreen(frame) || !frame->isVisible())
        return;
    if (frame->isWindow()) {
        const QRect screen = frame->screen()->availableGeometry();
        EXPECT_TRUE(screen.contains(frame->frameGeometry()))
            << at << ": the window (" << frame->frameGeometry().width() << " x " << frame->frameGeometry().height()
            << " at " << frame->frameGeometry().x() << ", " << frame->frameGeometry().y() << ") runs off the "
            << screen.width() << " x " << screen.height() << " screen";
    } else if (QWidget *area = frame->parentWidget()) {
        EXPECT_TRUE(area->rect().contains(frame->geometry()))
            << at << ": the child window (" << frame->width() << " x " << frame->height() << ") runs off its "
            << area->width() << " x " << area->height() << " area";
    }
}

void headersWhole(QHeaderView *header, const std::string &at)
{
    if (!desktopScreen(header) || !header->isVisible() || !header->model())
        return;
    for (int i = 0; i < header->count(); ++i) {
        if (header->isSectionHidden(i))
            continue;
        EXPECT_GE(header->sectionSize(i), common::forms::headerWidth(header, i))
            << at << ": the header \"" << header->model()->headerData(i, Qt::Horizontal).toString().toStdString()
            << "\" is cut";
    }
}

// Whether `area` can scroll its view over the hidden part of a control
// along `orientation`: the bar is up and has somewhere to go.
bool scrollsAlong(const QAbstractScrollArea *area, Qt::Orientation orientation)
{
    const QScrollBar *bar = orientation == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
    return bar && bar->isVisible() && bar->maximum() > bar->minimum();
}

// Whether `w` lies on a page of a tab frame.
bool onATabPage(const QWidget *w)
{
    for (; w && w->parentWidget(); w = w->parentWidget())
        if (qobject_cast<const QStackedWidget *>(w->parentWidget()) &&
            qobject_cast<const QTabWidget *>(w->parentWidget()->parentWidget()))
            return true;
    return false;
}

// A control of a tab page shows whole: each frame it sits in, up to its
// window and the screen, holds it, unless a page's vertical scroll bar can
// bring the hidden part into view (then the view itself must show whole). On a
// desktop screen a page itself fits: the scroll area a window keeps round
// its tab frame for smaller screens does not count.
void inView(QWidget *control, const std::string &at)
{
    if (!desktopScreen(control) || control->width() <= 0 || control->height() <= 0)
        return;
    QRect shown(control->mapToGlobal(QPoint(0, 0)), control->size());
    const auto cut = [&](const QString &by, const QRect &room) {
        ADD_FAILURE() << at << ": " << describe(control).toStdString() << " (" << control->width() << " x "
                      << control->height() << " at " << shown.x() << ", " << shown.y() << ") is cut by "
                      << by.toStdString() << " (" << room.width() << " x " << room.height() << " at " << room.x()
                      << ", " << room.y() << ")";
    };
    for (QWidget *p = control->parentWidget(); p; p = p->parentWidget()) {
        QRect room(p->mapToGlobal(QPoint(0, 0)), p->size());
        if (auto *area = qobject_cast<QAbstractScrollArea *>(p->parentWidget()); area && area->viewport() == p && onATabPage(area)) {
            // A page may scroll down; one that must be scrolled sideways to
            // reach a column is cut on a desktop screen.
            if (scrollsAlong(area, Qt::Vertical)) {
                shown.setTop(room.top());
                shown.setBottom(room.bottom());
            }
        }
        if (!room.contains(shown))
            return cut(describe(p), room);
        if (p->isWindow()) {
            if (const QRect screen = p->screen()->availableGeometry(); !screen.contains(shown))
                cut(QStringLiteral("the edge of the screen"), screen);
            return;
        }
    }
}

void inspect(QWidget *root, const QString &where)
{
    const std::string at = where.toStdString();
    if (root->isWindow() || qobject_cast<QMdiSubWindow *>(common::forms::childFrame(root))) {
        QWidget *frame = common::forms::childFrame(root);
        fitsTheScreen(frame, at);
        if (!frame->windowTitle().isEmpty() && !(frame->windowFlags() & Qt::FramelessWindowHint)) {
            EXPECT_GE(frame->width(), common::forms::titleWidth(frame))
                << at << ": the title \"" << frame->windowTitle().toStdString() << "\" is cut";
        }
        bool named = false;
        const int topic = root->property("helpTopic").toInt(&named);
        if (named && topic > 0) {
            EXPECT_FALSE(shell::helpers::topicPage(topic).isEmpty()) << at << ": help topic " << topic << " has no page";
        }
    }
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    for (QWidget *w : widgets) {
        // A screen reader reaches the controls that show (each tab is shown in turn).
        if (isControl(w) && w->isVisible()) {
            EXPECT_FALSE(accessibleName(w).isEmpty()) << at << ": " << describe(w).toStdString() << " has no name";
        }
        for (const QString &caption : captionsOf(w))
            EXPECT_FALSE(hasBareAmpersand(caption))
                << at << ": " << describe(w).toStdString() << " shows \"" << caption.toStdString() << "\"";
        if (auto *header = qobject_cast<QHeaderView *>(w); header && header->orientation() == Qt::Horizontal)
            headersWhole(header, at);
        if (auto *tabs = qobject_cast<QTabBar *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                if (!tabs->isTabEnabled(i) && tabs->tabTextColor(i).isValid()) {
                    EXPECT_NE(tabs->tabTextColor(i), tabs->palette().color(QPalette::Active, QPalette::WindowText))
                        << at << ": the tab \"" << tabs->tabText(i).toStdString() << "\" looks enabled";
                }
        if (!w->isVisible())
            continue;
        if (auto *box = qobject_cast<QLineEdit *>(w); box && !partOfAnother(box)) {
            // The longest value it was made for, or the whole mask, and what it shows now.
            QString longest = box->property("longestValue").toString();
            if (longest.isEmpty() && !box->inputMask().isEmpty())
                longest = common::forms::longestForMask(box->inputMask());
            const int room = common::forms::textRoom(box);
            if (!longest.isEmpty()) {
                EXPECT_LE(box->fontMetrics().horizontalAdvance(longest), room)
                    << at << ": " << describe(box).toStdString() << " cuts \"" << longest.toStdString() << "\"";
                EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), room)
                    << at << ": " << describe(box).toStdString() << " cuts \"" << box->text().toStdString() << "\"";
            }
            // Free text may scroll, but its start shows: a name never reads as its first letters.
            const QString start = box->property("startShown").toString();
            if (!start.isEmpty()) {
                EXPECT_LE(box->fontMetrics().horizontalAdvance(start), room)
                    << at << ": " << describe(box).toStdString() << " is too narrow for the start of its text";
            }
            const QString shown = box->displayText().left(common::forms::kStartShown);
            EXPECT_LE(box->fontMetrics().horizontalAdvance(shown), room)
                << at << ": " << describe(box).toStdString() << " shows only the start of \"" << shown.toStdString()
                << "\"";
        }
        // A caption is whole in a window the screen has room for.
        if (auto *push = qobject_cast<QPushButton *>(w);
            push && !push->text().isEmpty() &&
            push->window()->sizeHint().width() <= push->screen()->availableGeometry().width()) {
            const QString text = QString(push->text()).remove('&');
            EXPECT_GE(push->width(), push->fontMetrics().horizontalAdvance(text))
                << at << ": " << describe(push).toStdString() << " cuts its caption \"" << text.toStdString() << "\"";
        }
        if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->isEnabled()) {
            EXPECT_NE(button->palette().color(QPalette::Disabled, QPalette::ButtonText),
                      button->palette().color(QPalette::Active, QPalette::ButtonText))
                << at << ": " << describe(button).toStdString() << " looks enabled";
            if (!button->icon().isNull()) {
                const QSize size = button->iconSize();
                EXPECT_NE(button->icon().pixmap(size, QIcon::Disabled).toImage(),
                          button->icon().pixmap(size, QIcon::Normal).toImage())
                    << at << ": " << describe(button).toStdString() << "'s picture looks enabled";
            }
        }
    }
}

// Every tab of every tab frame under `root`, each in turn, then inspect().
void inspectEveryTab(QWidget *root, const QString &where)
{
    inspect(root, where);
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
        if (!tabs->isVisible())
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            const QString tab = where + " > " + tabs->tabText(i).remove('&');
            if (!tabs->isTabEnabled(i))
                continue; // not built yet: it cannot be chosen
            EXPECT_FALSE(tabs->widget(i)->findChildren<QWidget *>().isEmpty())
                << tab.toStdString() << ": a tab that can be chosen never opens on a blank page";
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            // The layouts settle as the user sees them: a scroll bar shown or hidden lays the view out again.
            QCoreApplication::processEvents();
            for (QWidget *w : tabs->widget(i)->findChildren<QWidget *>())
                if (isControl(w) && w->isVisible())
                    inView(w, tab.toStdString());
            inspectEveryTab(tabs->widget(i), tab);
        }
        tabs->setCurrentIndex(was);
    }
}

class Controls : public Program {
protected:
    // Runs `tool`, inspects the window `name` it opens (a dialog, modal or
    // not) and closes it.
    void inspectWindow(const QString &tool, const QString &name,
                       const std::function<void(QWidget *)> &before = {})
    {
        ASSERT_TRUE(common::hasTool(tool)) << tool.toStdString();
        bool seen = false;
        // Once only, whether the window was found shown by the watch or after the tool returned.
        auto act = [&](QWidget *window) {
            if (seen)
                return;
            seen = true;
            QPointer<QWidget> w(window);
            (void)QTest::qWaitForWindowExposed(w);
            if (!w)
                return;
            if (before)
                before(w);
            inspectEveryTab(w, name);
            if (w)
                w->close();
        };
        shelltest::whenShown(name, act);
        shell::runAction(tool, tool, [&] { common::runTool(tool); });
        if (!seen) {
            // A window that is not modal is up by now, as a window or a child window.
            if (QWidget *w = shownWindow(name))
                act(w);
        }
        EXPECT_TRUE(seen) << name.toStdString() << " did not show";
        waitFor([] { return QApplication::activeModalWidget() == nullptr; });
        home.messages.clear();
    }
};

TEST_F(Controls, TheMainWindowWithTheWorkspaceOpen)
{
    start();
    inspect(&window(), "main window");
    inspectEveryTab(workspace(), "workspace");
    // Maximised, the same controls again.
    common::forms::childFrame(workspace())->showMaximized();
    QCoreApplication::processEvents();
    inspectEveryTab(workspace(), "maximised workspace");
}

TEST_F(Controls, TheWindowsOpenedFromTheMainWindow)
{
    start();
    struct Case {
        const char *tool;
        const char *window;
    } cases[] = {
        {"appraisal_open", "frm_open_appraisal"},
        {"appraisal_create", "frmCreateAppraisal"},
        {"appraisal_delete", "frmDeleteAppraisal"},
        {"appraisalmaint", "frmAppraisalMaintenance"},
        {"about", "frmAbout"},
        {"diags", "frmDiags"},
        {"errorlog", "frmErrorLog"},
        {"updatelog", "frmUpdateLog"},
        {"sqllog", "frmSearchLog"},
        {"webviewer", "webviewer"},
        {"command", "CommandWindow"},
        {"appraiserinfo", "frmAppraiserInfo"},
        {"usersetup", "frmUserLoginSetup"},
        {"company", "company"},
        {"time", "time"},
        {"expense", "expense"},
        {"renumber", "renumber"},
        {"search", "search"},
        {"createtransferset", "createtransferset"},
        {"retrievetransferset", "retrievetransferset"},
        {"importobjectsfromcsv", "importobjects"},
        {"editautotext", "editautotext"},
        {"comparable-all", "comparable-all"},
    };
    for (const Case &c : cases) {
        home.messages.answer(common::Answer::No); // no quick backup before the catalogue's dialogs
        inspectWindow(c.tool, c.window);
    }
    // The timer once stopped, with the button it offers only then.
    inspectWindow("timer", "timer", [](QWidget *timer) {
        for (int i = 0; i < 2; ++i)
            QTest::mouseClick(timer->findChild<QPushButton *>("cmdStartStop"), Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_TRUE(timer->findChild<QPushButton *>("cmdEntry")->isVisible());
    });
}

TEST_F(Controls, TheSearchWithItsResults)
{
    start();
    // The objects search grown to its results: the sample's objects holding an "a".
    inspectWindow("search", "search", [](QWidget *w) {
        QTest::keyClicks(w->findChild<QLineEdit *>("txtSearch"), "a");
        QTest::mouseClick(w->findChild<QPushButton *>("cmdSearch"), Qt::LeftButton);
        EXPECT_GT(w->findChild<QAbstractItemView *>("grdResults")->model()->rowCount(), 0) << "the search found objects";
    });
}

TEST_F(Controls, TheReportPreviewAndTheBrowseWindow)
{
    start();
    // The preview, from the error log's Print.
    bool previewed = false;
    shelltest::whenShown("frmErrorLog", [&](QWidget *log) {
        shelltest::whenShown("frmReportPreview", [&](QWidget *preview) {
            previewed = true;
            (void)QTest::qWaitForWindowExposed(preview);
            inspect(preview, "report preview");
            preview->close();
        });
        QTest::mouseClick(log->findChild<QPushButton *>("cmdPrint"), Qt::LeftButton);
        log->close();
    });
    entry({"Utilities", "System Logs", "View Error Log"})->trigger();
    EXPECT_TRUE(previewed);

    // A browse window of the command window, inside the main window.
    QWidget *command = openCommandWindow();
    ASSERT_NE(command, nullptr);
    auto *box = command->findChild<QPlainTextEdit *>("Edit1");
    for (const char *statement : {"USE object", "BROWSE"}) {
        QTest::keyClicks(box, statement);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QWidget *browse = nullptr;
    for (QWidget *w : common::forms::childWindows())
        if (w->findChild<QWidget *>("Browse"))
            browse = w;
    ASSERT_NE(browse, nullptr) << "the browse window is a child window of the main window";
    inspect(browse, "browse window");
    command->close();
}

TEST_F(Controls, TheWindowsOfTheObjectsPage)
{
    home.firstRun();
    start();
    auto *tabs = workspace()->findChild<QTabWidget *>("Pageframe1");
    tabs->setCurrentIndex(3);
    struct Case {
        const char *button;
        const char *window;
    } cases[] = {{"cmdFindById", "find1"}, {"cmdDelete", "delconfirm"}};
    for (const Case &c : cases) {
        bool seen = false;
        shelltest::whenShown(c.window, [&](QWidget *w) {
            seen = true;
            inspect(w, c.window);
            w->close();
        });
        auto *button = workspace()->findChild<QWidget *>("Object")->findChild<QPushButton *>(c.button);
        ASSERT_NE(button, nullptr) << c.button;
        ASSERT_TRUE(button->isEnabled()) << c.button;
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(seen) << c.window;
    }
}

TEST_F(Controls, TheErrorFormAndTheNetworkLocation)
{
    start();
    common::registerTool("failing", [] { throw common::Error("Cannot open the table", 1705); });
    bool seen = false;
    {
        shell::forms::FormErrorPresenter form;
        shelltest::PresenterScope scope(&form);
        shelltest::whenShown("frmErrorOccurred", [&](QWidget *w) {
            seen = true;
            inspect(w, "error form");
            QTest::mouseClick(w->findChild<QPushButton *>("cmdContinue"), Qt::LeftButton);
        });
        shell::runAction("failing", "failing", [] { common::runTool("failing"); });
        EXPECT_TRUE(seen);
    }

    // The window ends the program: the shutdown offers a quick backup first.
    home.messages.answer(common::Answer::No);
    seen = false;
    shelltest::whenShown("frmSetNetworkLocation", [&](QWidget *w) {
        seen = true;
        inspect(w, "Setup Location of Appraisals");
        w->close();
    });
    EXPECT_THROW(common::runTool("network"), common::ShutdownRequested);
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace programtest
