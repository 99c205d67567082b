// The report texts' pages as a user reaches them: the program's main window
// opens the workspace, a click on "Cover Docs" or "Addendums" and on a
// sub-tab shows the page, keys go to the control that has the focus, and
// what the pages wrote is read from the tables on disk.

#include "formhelpers.h"
#include "qtprinting.h"
#include "workspacehome.h"

#include "binding/fields.h"
#include "binding/forms/picturebox.h"
#include "binding/services.h"
#include "common/tools.h"
#include "images/forms/pickers.h"
#include "platform/rtf/codepage.h"
#include "platform/rtf/rtf.h"
#include "shell/forms/mainwindow.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/frame/forms/registration.h"
#include "workspace/reportpages/forms/addendumstab.h"
#include "workspace/reportpages/forms/coverdocstab.h"
#include "workspace/reportpages/forms/documentpage.h"
#include "workspace/reportpages/forms/subpageframe.h"
#include "workspace/reportpages/forms/titlepage.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

#include <gtest/gtest.h>

#include <memory>


namespace {

using workspace::forms::AppraisalWindow;
using workspace::forms::WorkspacePage;
using workspace::reportpages::forms::SubPageFrame;

QByteArray fixture()
{
    return testsupport::readAll(QStringLiteral(TV_REPORTPAGES_FIXTURES "/titlepage.rtf"));
}

void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

struct TextsFixture {
    wstest::WorkspaceHome home;
    std::unique_ptr<shell::forms::MainWindow> main;
    AppraisalWindow *window = nullptr;

    explicit TextsFixture(bool shared = true) : home(shared)
    {
        workspace::reportpages::forms::registerCoverDocsTab();
        workspace::reportpages::forms::registerAddendumsTab();
        workspace::reportpages::forms::registerDocumentPages();
    }
    ~TextsFixture()
    {
        main.reset();
        common::clearTools();
    }

    // The main window and the workspace in it, as the toolbar's button opens it.
    void open()
    {
        if (!main) {
            main = std::make_unique<shell::forms::MainWindow>(home.session, home.places);
            main->setInstanceMarker(QStringLiteral("TavrellTexts%1").arg(QCoreApplication::applicationPid()));
            workspace::forms::registerWorkspace(main.get());
            main->resize(1400, 960);
            main->show();
        }
        main->openWorkspace();
        window = main->findChild<AppraisalWindow *>(QStringLiteral("frmAppraisal"));
        ASSERT_NE(window, nullptr);
        window->resize(1320, 900);
        wstest::activate(window);
        home.messages.clear();
    }
    void closeWorkspace()
    {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window = nullptr;
    }

    static void clickTab(QTabWidget *tabs, QWidget *page)
    {
        const int i = tabs->indexOf(page);
        ASSERT_GE(i, 0);
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
        ASSERT_EQ(tabs->currentIndex(), i) << "the tab did not come up";
    }
    SubPageFrame *frame(const char *name) const
    {
        return qobject_cast<SubPageFrame *>(window->page(QString::fromLatin1(name)));
    }
    // A click on the workspace's tab, then on the sub-tab.
    template <typename T = WorkspacePage> T *show(const char *frameName, const char *page)
    {
        SubPageFrame *f = frame(frameName);
        EXPECT_NE(f, nullptr) << frameName;
        clickTab(window->tabs(), f);
        WorkspacePage *p = f->subPage(QString::fromLatin1(page));
        EXPECT_NE(p, nullptr) << page;
        clickTab(f->pages(), p);
        return qobject_cast<T *>(p);
    }
    template <typename T> static T *find(QWidget *root, const char *name) { return wstest::find<T>(root, name); }

    // Keys to the control that has the focus, as the user types.
    static void keys(const QString &text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void key(Qt::Key k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(QApplication::focusWidget(), k, m); }
    // A click into a box gives it the focus.
    static void clickInto(QWidget *box)
    {
        QWidget *target = box;
        if (auto *area = qobject_cast<QAbstractScrollArea *>(box))
            target = area->viewport();
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));
        ASSERT_TRUE(box->hasFocus()) << box->objectName().toStdString();
    }
    // Picks an entry of a drop-down list: a click opens it, the arrow keys
    // walk to the entry and Return takes it.
    static void choose(QComboBox *box, const QString &text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView *view = box->view();
        ASSERT_TRUE(view->isVisible()) << "the list did not drop down";
        const int row = box->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        for (int guard = 0; view->currentIndex().row() != row && guard < 200; ++guard)
            QTest::keyClick(view, view->currentIndex().row() < row ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(view, Qt::Key_Return);
        ASSERT_FALSE(view->isVisible());
        settle();
        // The offscreen platform has no window manager to hand the window
        // its activation back once the list has closed.
        QApplication::setActiveWindow(box->window());
        settle();
    }
    // A click on the box's square, as on its caption.
    static void tick(QCheckBox *box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }
    QString stored(const QString &table, const std::string &field) const
    {
        return home.stored(table, field).toString();
    }
};

void addLibrary(wstest::WorkspaceHome &home, std::initializer_list<std::tuple<const char *, const char *, const char *>> docs)
{
    for (const auto &[type, description, content] : docs)
        home.add("template", {{"type", type}, {"descriptio", description}, {"content", content}});
    home.session.area("template").goTop();
}

void libraryTool()
{
    common::registerTool(QStringLiteral("document_library"), [] {});
}

TEST(ReportTexts, BothTabsShowTheirSubPagesAndEveryControlIsNamed)
{
    TextsFixture f;
    f.open();
    auto captions = [](QTabWidget *tabs) {
        QStringList out;
        for (int i = 0; i < tabs->count(); ++i)
            out << tabs->tabText(i) + (tabs->isTabEnabled(i) ? "" : " (off)");
        return out;
    };
    EXPECT_EQ(captions(f.frame("pgCover")->pages()),
              QStringList({"Title", "Table of Contents", "Transmittal", "Certification", "E-Signature", "Scope of Work",
                           "Cover 1", "Cover 2", "Cover 3", "Cover 4", "Cover 5"}));
    EXPECT_EQ(captions(f.frame("pgAddendum")->pages()),
              QStringList({"Addendum Images (off)", "Glossary (off)", "Artist/Maker Bio (off)", "Bibliography (off)",
                           "Resources", "Addendum 1", "Addendum 2", "Privacy", "Limiting Cond", "Professional Profile",
                           "Addendum Order (off)"}));
    EXPECT_EQ(f.frame("pgAddendum")->pages()->currentWidget()->objectName(), "pgResources")
        << "the frame opens on a page that is built";
    EXPECT_EQ(f.frame("pgAddendum")->subPage("pgGlossary")->findChild<QLabel *>("lblNotBuilt")->text(),
              "The Glossary page is not available in this version yet.");

    for (const char *name : {"pgCover", "pgAddendum"}) {
        SubPageFrame *frame = f.frame(name);
        QSet<QWidget *> buddies;
        for (QLabel *l : frame->findChildren<QLabel *>())
            if (l->buddy())
                buddies.insert(l->buddy());
        for (QWidget *w : frame->findChildren<QWidget *>()) {
            const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) ||
                                 qobject_cast<QAbstractScrollArea *>(w) || qobject_cast<QComboBox *>(w) ||
                                 qobject_cast<images::forms::PictureBox *>(w);
            bool inner = qobject_cast<QHeaderView *>(w) || qobject_cast<QTabBar *>(w->parentWidget());
            for (QWidget *p = w->parentWidget(); p && !inner; p = p->parentWidget())
                inner = qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractScrollArea *>(p) ||
                        p->inherits("QComboBoxPrivateContainer");
            if (!control || inner || qobject_cast<QTabBar *>(w))
                continue;
            auto *b = qobject_cast<QAbstractButton *>(w);
            const bool namedOne = !w->accessibleName().isEmpty() || (b && !b->text().isEmpty()) || buddies.contains(w);
            EXPECT_TRUE(namedOne) << "no accessible name: " << w->objectName().toStdString() << " on "
                                  << w->parentWidget()->objectName().toStdString();
        }
    }
}

TEST(ReportTexts, ADocumentPageStoresWhatIsTypedAndCopiesFromTheLibrary)
{
    TextsFixture f;
    addLibrary(f.home, {{"TRANSMITTAL", "Short letter", "  Thank you.  "},
                        {"TRANSMITTAL", "Long letter", "Dear <firstname>,\r\nplease find enclosed."}});
    libraryTool();
    f.open();
    WorkspacePage *page = f.show("pgCover", "pgTransmittal");
    auto *text = f.find<QPlainTextEdit>(page, "edtText");
    auto *title = f.find<QLineEdit>(page, "txtTitle");
    auto *library = f.find<QTableView>(page, "grdLibrary");
    auto *append = f.find<QCheckBox>(page, "chkAppend");
    auto *copy = f.find<QPushButton>(page, "cmdCopy");
    EXPECT_EQ(library->model()->rowCount(), 2);
    EXPECT_EQ(library->model()->headerData(0, Qt::Horizontal).toString(), "Description");
    EXPECT_EQ(append->text(), "Append to what is already in transmittal");
    ASSERT_TRUE(copy->isEnabled());

    f.clickInto(text);
    f.key(Qt::Key_A, Qt::ControlModifier);
    f.keys("My own letter.");
    f.key(Qt::Key_Tab);
    EXPECT_EQ(f.stored("customer", "uspap"), "My own letter.");
    f.clickInto(title);
    f.key(Qt::Key_A, Qt::ControlModifier);
    f.keys(QString(60, 'T'));
    f.key(Qt::Key_Tab);
    EXPECT_EQ(f.stored("preferences", "uspap_titl").trimmed(), QString(50, 'T')) << "the title takes 50 characters";

    // A double click on the second document replaces the letter once the user says yes.
    const QRect second = library->visualRect(library->model()->index(1, 0));
    f.home.messages.answer(common::Answer::No);
    QTest::mouseClick(library->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(library->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(f.stored("customer", "uspap"), "My own letter.");
    f.home.messages.answer(common::Answer::Yes);
    QTest::mouseDClick(library->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(f.stored("customer", "uspap"), "Dear <firstname>,\r\nplease find enclosed.");
    EXPECT_EQ(f.stored("preferences", "uspap_titl").trimmed(), "Long letter");
    EXPECT_EQ(text->toPlainText(), "Dear <firstname>,\nplease find enclosed.");
    EXPECT_EQ(title->text(), "Long letter");
    EXPECT_EQ(testsupport::texts(f.home.messages),
              QStringList(2, "This will replace what is currently in the transmittal field. Do you want to continue?"));

    // Ticked, the copy button appends the first document, its blanks dropped, and unticks the box.
    QTest::mouseClick(library->viewport(), Qt::LeftButton, {}, library->visualRect(library->model()->index(0, 0)).center());
    f.tick(append);
    EXPECT_EQ(f.home.session.var("_addtransmittal").toInt(), 1);
    f.home.messages.clear();
    QTest::mouseClick(copy, Qt::LeftButton);
    EXPECT_EQ(f.stored("customer", "uspap"), "Dear <firstname>,\r\nplease find enclosed.Thank you.");
    EXPECT_EQ(f.stored("preferences", "uspap_titl").trimmed(), "Short letter");
    EXPECT_FALSE(append->isChecked());
    EXPECT_EQ(f.home.session.var("_addtransmittal").toInt(), 0);
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"Document added to the end of the transmittal"});

    QTest::mouseClick(f.find<QPushButton>(page, "cmdClear"), Qt::LeftButton);
    EXPECT_EQ(f.stored("customer", "uspap"), "");
    EXPECT_EQ(f.stored("preferences", "uspap_titl").trimmed(), "");
    EXPECT_EQ(text->toPlainText(), "");
}

TEST(ReportTexts, AMergeCodePickedReplacesTheSelectionAndLeavesTheClipboardAlone)
{
    TextsFixture f;
    f.home.session.area("customer").replace("cert", "I certify that NAME owns it.");
    f.open();
    WorkspacePage *page = f.show("pgCover", "pgCertification");
    auto *text = f.find<QPlainTextEdit>(page, "edtText");
    auto *codes = f.find<QComboBox>(page, "cboMergeCode");
    EXPECT_EQ(codes->count(), 80);
    EXPECT_EQ(codes->currentIndex(), -1);
    EXPECT_EQ(codes->maxVisibleItems(), 32);
    EXPECT_EQ(codes->model()->columnCount(), 2);
    EXPECT_EQ(codes->model()->index(1, 1).data().toString(), "Client Last Name");

    // "NAME" selected with the keyboard.
    f.clickInto(text);
    f.key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 15; ++i)
        f.key(Qt::Key_Right);
    for (int i = 0; i < 4; ++i)
        f.key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(text->textCursor().selectedText(), "NAME");
    QGuiApplication::clipboard()->setText("the user's own words");
    f.choose(codes, "<lastname>");
    EXPECT_TRUE(text->hasFocus()) << "the focus goes back to the text";
    EXPECT_EQ(text->toPlainText(), "I certify that <lastname> owns it.");
    EXPECT_EQ(codes->currentIndex(), -1) << "the list shows empty again";
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's own words");
    f.key(Qt::Key_Tab);
    EXPECT_EQ(f.stored("customer", "cert"), "I certify that <lastname> owns it.");

    // The same code again, at the insertion point.
    f.clickInto(text);
    f.key(Qt::Key_End, Qt::ControlModifier);
    f.choose(codes, "<lastname>");
    EXPECT_EQ(text->toPlainText(), "I certify that <lastname> owns it.<lastname>");
}

TEST(ReportTexts, TheCoversOfferTheWholeLibraryAndShareOneCurrentDocument)
{
    TextsFixture f;
    addLibrary(f.home, {{"TRANSMITTAL", "Letter", "letter"}, {"OTHER", "Anything", "other text"},
                        {"CERTIFICATION", "Certificate", "certificate"}});
    libraryTool();
    f.open();
    WorkspacePage *cover1 = f.show("pgCover", "pgCover1");
    auto *list1 = f.find<QTableView>(cover1, "grdLibrary");
    QStringList shown;
    for (int r = 0; r < list1->model()->rowCount(); ++r)
        shown << list1->model()->index(r, 0).data().toString();
    EXPECT_EQ(shown, QStringList({"Certificate", "Anything", "Letter"})) << "every kind, in the order of their types";
    QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, list1->visualRect(list1->model()->index(1, 0)).center());

    WorkspacePage *cover4 = f.show("pgCover", "pgCover4");
    auto *list4 = f.find<QTableView>(cover4, "grdLibrary");
    EXPECT_EQ(list4->currentIndex().row(), 1) << "the document picked on Cover 1 is picked on Cover 4";
    f.home.session.area("customer").replace({{"cover4t", "Mine"}});
    QTest::mouseClick(f.find<QPushButton>(cover4, "cmdCopy"), Qt::LeftButton);
    EXPECT_EQ(f.stored("customer", "cover4"), "other text");
    EXPECT_EQ(f.stored("customer", "cover4t").trimmed(), "Anything");
    EXPECT_EQ(f.stored("customer", "cover1"), "");
}

TEST(ReportTexts, CopyAndSpellWaitForTheirToolsAndSpellShowsWhatItStored)
{
    TextsFixture f;
    addLibrary(f.home, {{"SCOPE OF WORK", "Scope", "the scope"}});
    f.home.session.area("customer").replace("scope", "Teh scope");
    common::registerTool(QStringLiteral("spellscope1"), [&f] {
        f.home.session.area("customer").replace("scope", "The scope");
    });
    f.open();
    WorkspacePage *page = f.show("pgCover", "pgScope");
    auto *copy = f.find<QPushButton>(page, "cmdCopy");
    EXPECT_FALSE(copy->isEnabled()) << "the document library is not there yet";
    auto *library = f.find<QTableView>(page, "grdLibrary");
    QTest::mouseDClick(library->viewport(), Qt::LeftButton, {}, library->visualRect(library->model()->index(0, 0)).center());
    EXPECT_EQ(f.stored("customer", "scope"), "Teh scope") << "nor does a double click copy";
    EXPECT_FALSE(f.find<QPushButton>(f.frame("pgCover")->subPage("pgCover1"), "cmdSpell")->isEnabled());

    auto *spell = f.find<QPushButton>(page, "cmdSpell");
    ASSERT_TRUE(spell->isEnabled());
    QTest::mouseClick(spell, Qt::LeftButton);
    EXPECT_EQ(f.find<QPlainTextEdit>(page, "edtText")->toPlainText(), "The scope");
}

TEST(ReportTexts, AddendumPagesKeepTheirTitlesByTheirRulesAndFollowLinks)
{
    TextsFixture f;
    addLibrary(f.home, {{"RESOURCE", "Auction records", "Records"}, {"PRIVACY STATEMENT", "Privacy", "Kept private"}});
    libraryTool();
    f.home.session.area("customer").replace({{"resourcet", "Sources"},
                                             {"privacyt", "Our privacy"},
                                             {"privacy", ""},
                                             {"resources", "See www.example.com/prices today"}});
    QList<QUrl> opened;
    const auto previous = workspace::binding::setUrlOpener([&](const QUrl &u) {
        opened << u;
        return true;
    });
    f.open();
    WorkspacePage *resources = f.show("pgAddendum", "pgResources");
    auto *text = f.find<QPlainTextEdit>(resources, "edtText");
    // Ctrl+click on the address follows it; a plain click only moves the insertion point.
    QTextCursor at(text->document());
    at.setPosition(8);
    const QPoint onLink = text->cursorRect(at).center();
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, onLink);
    EXPECT_TRUE(opened.isEmpty());
    QTest::mouseClick(text->viewport(), Qt::LeftButton, Qt::ControlModifier, onLink);
    EXPECT_EQ(opened, QList<QUrl>{QUrl("http://www.example.com/prices")});
    workspace::binding::setUrlOpener(previous);

    f.home.messages.answer(common::Answer::Yes);
    QTest::mouseClick(f.find<QPushButton>(resources, "cmdCopy"), Qt::LeftButton);
    EXPECT_EQ(f.stored("customer", "resources"), "Records");
    EXPECT_EQ(f.stored("customer", "resourcet").trimmed(), "Sources") << "a copy never titles the resources";

    WorkspacePage *privacy = f.show("pgAddendum", "pgPrivacy");
    QTest::mouseClick(f.find<QPushButton>(privacy, "cmdCopy"), Qt::LeftButton);
    EXPECT_EQ(f.stored("customer", "privacyt").trimmed(), "Privacy");
    QTest::mouseClick(f.find<QPushButton>(privacy, "cmdClear"), Qt::LeftButton);
    EXPECT_EQ(f.stored("customer", "privacy"), "");
    EXPECT_EQ(f.stored("customer", "privacyt").trimmed(), "Privacy") << "clear keeps the privacy statement's title";

    // A text written behind the page's back shows when the page comes up again.
    f.home.session.area("customer").replace("resources", "Written elsewhere");
    f.show("pgAddendum", "pgResources");
    EXPECT_EQ(text->toPlainText(), "Written elsewhere");
}

TEST(ReportTexts, ReopeningTheWorkspaceUnticksEveryAppendBox)
{
    TextsFixture f;
    f.open();
    f.tick(f.find<QCheckBox>(f.show("pgCover", "pgCover2"), "chkAppend"));
    f.tick(f.find<QCheckBox>(f.show("pgAddendum", "pgLimit"), "chkAppend"));
    EXPECT_EQ(f.home.session.var("_addcover2").toInt(), 1);
    EXPECT_EQ(f.home.session.var("_addlimit").toInt(), 1);
    f.closeWorkspace();
    f.open();
    for (const auto &[frame, page, var] : {std::tuple{"pgCover", "pgCover2", "_addcover2"},
                                           std::tuple{"pgAddendum", "pgLimit", "_addlimit"}}) {
        SCOPED_TRACE(page);
        EXPECT_FALSE(f.find<QCheckBox>(f.show(frame, page), "chkAppend")->isChecked());
        EXPECT_EQ(f.home.session.var(var).toInt(), 0);
    }
}

TEST(ReportTexts, TheTitlePageShowsTheStoredRtfAndKeepsItUntilChanged)
{
    TextsFixture f;
    const QString page = platform::rtf::decodeCp1252(fixture());
    f.home.session.area("preferences").replace("titlepg", page);
    f.open();
    auto *title = f.show<workspace::reportpages::forms::TitlePage>("pgCover", "pgTitle");
    ASSERT_NE(title, nullptr);
    QTextEdit *editor = title->editor();
    EXPECT_TRUE(editor->isEnabled()) << "our own editor needs no word processor";
    EXPECT_TRUE(editor->toPlainText().contains(QString::fromUtf8("Café collection – insured value in € and $, marked {A} and \\B\\")));
    EXPECT_EQ(editor->textCursor().position(), 0) << "shown from its top";
    f.clickInto(editor);
    f.show("pgCover", "pgContents");
    f.closeWorkspace();
    EXPECT_EQ(f.stored("preferences", "titlepg"), page) << "looked at, never rewritten";

    // A page the reader cannot read whole says so, and is kept until changed:
    // one cut off, one whose table broke off in a row whose cell edges go backwards.
    for (const QString &damaged : {page.left(page.indexOf("Prepared for")), QStringLiteral("{\\rtf\\cellx200\\cellx40\\cell\\cell\\\\")}) {
        SCOPED_TRACE(damaged.left(40).toStdString());
        f.home.session.area("preferences").replace("titlepg", damaged);
        f.open();
        title = f.show<workspace::reportpages::forms::TitlePage>("pgCover", "pgTitle");
        editor = title->editor();
        auto *notice = f.find<QLabel>(title, "lblTitleNotice");
        EXPECT_FALSE(notice->isHidden());
        EXPECT_TRUE(notice->text().startsWith("Part of this title page could not be read")) << notice->text().toStdString();
        f.clickInto(editor);
        f.show("pgCover", "pgContents");
        EXPECT_EQ(f.stored("preferences", "titlepg"), damaged);
        f.show("pgCover", "pgTitle");
        f.clickInto(editor);
        f.key(Qt::Key_End, Qt::ControlModifier);
        f.keys("Owner");
        f.show("pgCover", "pgContents");
        const QString written = f.stored("preferences", "titlepg");
        EXPECT_NE(written, damaged);
        QTextDocument doc;
        EXPECT_TRUE(platform::rtf::read(platform::rtf::encodeCp1252(written), doc).complete);
        EXPECT_TRUE(doc.toPlainText().endsWith("Owner"));
        EXPECT_TRUE(notice->isHidden());
        f.closeWorkspace();
    }
}

// The format of the characters of `doc` that spell `text`.
QTextCharFormat formatOf(const QTextDocument &doc, const QString &text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().text() == text)
                return it.fragment().charFormat();
    ADD_FAILURE() << "no run " << text.toStdString();
    return {};
}

TEST(ReportTexts, TheFormattingBarChangesTheSelectionAndStoresIt)
{
    TextsFixture f;
    f.home.session.area("preferences").replace(
        "titlepg", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Hello World\\par Second line}");
    const auto previous = workspace::reportpages::forms::setColourChooser([](QWidget *, const QColor &) {
        return QColor(200, 0, 0);
    });
    f.open();
    auto *title = f.show<workspace::reportpages::forms::TitlePage>("pgCover", "pgTitle");
    QTextEdit *editor = title->editor();
    f.clickInto(editor);
    f.key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 6; ++i)
        f.key(Qt::Key_Right);
    for (int i = 0; i < 5; ++i)
        f.key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(editor->textCursor().selectedText(), "World");
    QTest::mouseClick(f.find<QPushButton>(title, "cmdBold"), Qt::LeftButton);
    QTest::mouseClick(f.find<QPushButton>(title, "cmdItalic"), Qt::LeftButton);
    QTest::mouseClick(f.find<QPushButton>(title, "cmdColor"), Qt::LeftButton);
    f.choose(f.find<QComboBox>(title, "cboFontSize"), "20");
    f.choose(f.find<QComboBox>(title, "cboAlignment"), "Center");
    EXPECT_TRUE(editor->hasFocus()) << "the bar hands the focus back to the page";
    workspace::reportpages::forms::setColourChooser(previous);

    QTextDocument doc;
    ASSERT_TRUE(platform::rtf::read(platform::rtf::encodeCp1252(f.stored("preferences", "titlepg")), doc).complete);
    const QTextCharFormat world = formatOf(doc, "World");
    EXPECT_EQ(world.fontWeight(), QFont::Bold);
    EXPECT_TRUE(world.fontItalic());
    EXPECT_EQ(world.foreground().color(), QColor(200, 0, 0));
    EXPECT_EQ(world.fontPointSize(), 20);
    const QTextCharFormat hello = formatOf(doc, "Hello ");
    EXPECT_NE(hello.fontWeight(), QFont::Bold);
    EXPECT_EQ(hello.fontPointSize(), 12);
    EXPECT_TRUE(doc.begin().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_FALSE(doc.begin().next().blockFormat().alignment() & Qt::AlignHCenter) << "only the selected paragraph";
    EXPECT_EQ(f.find<QComboBox>(title, "cboAlignment")->currentText(), "Center");
}

TEST(ReportTexts, ARtfFileLoadsAPastedPictureStaysAndThePageBecomesTheDefault)
{
    TextsFixture f;
    QStringList asked;
    const auto previous = workspace::reportpages::forms::setRtfChooser([&](QWidget *) {
        asked << "asked";
        return asked.size() == 1 ? QString() : QStringLiteral(TV_REPORTPAGES_FIXTURES "/titlepage.rtf");
    });
    f.open();
    auto *title = f.show<workspace::reportpages::forms::TitlePage>("pgCover", "pgTitle");
    auto *load = f.find<QPushButton>(title, "cmdLoadRtf");
    EXPECT_EQ(load->text(), "Load Rich Text Document (Word document saved as RTF)");
    const QString before = f.stored("preferences", "titlepg");
    QTest::mouseClick(load, Qt::LeftButton); // cancelled
    EXPECT_EQ(f.stored("preferences", "titlepg"), before);
    QTest::mouseClick(load, Qt::LeftButton);
    workspace::reportpages::forms::setRtfChooser(previous);
    EXPECT_EQ(platform::rtf::encodeCp1252(f.stored("preferences", "titlepg")), fixture());
    EXPECT_TRUE(title->editor()->toPlainText().contains("Appraisal of Personal Property"));
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList({"No file selected..", "Loading document..."}));

    // A picture pasted from another program becomes part of the page.
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QGuiApplication::clipboard()->setImage(picture);
    f.clickInto(title->editor());
    f.key(Qt::Key_End, Qt::ControlModifier);
    f.key(Qt::Key_V, Qt::ControlModifier);
    f.home.messages.clear();
    QTest::mouseClick(f.find<QPushButton>(title, "cmdTitleDefault"), Qt::LeftButton);
    const QString stored = f.stored("preferences", "titlepg");
    QTextDocument doc;
    const platform::rtf::ReadResult r = platform::rtf::read(platform::rtf::encodeCp1252(stored), doc);
    EXPECT_EQ(r.pictures, 2) << "the page's own picture and the pasted one";
    EXPECT_EQ(testsupport::texts(f.home.messages),
              QStringList{"Current title document set as default for future appraisals..."});
    auto templ = platform::dbf::Table::open(f.home.data("default/preferences.dbf"), platform::dbf::OpenMode::ReadOnly);
    EXPECT_EQ(templ->value(1, "titlepg").toString(), stored);
}

// Pictures a word processor anchors or frames are kept through the editor;
// those it cannot hold are named before a load or a save leaves them out,
// and the appraiser may keep the page as it was instead.
TEST(ReportTexts, TheTitlePageKeepsAnchoredPicturesAndAsksBeforeLeavingPicturesOut)
{
    TextsFixture f;
    QString file;
    const auto previous = workspace::reportpages::forms::setRtfChooser([&](QWidget *) { return file; });
    auto storedPage = [&f](platform::rtf::ReadResult &r) {
        QTextDocument doc;
        r = platform::rtf::read(platform::rtf::encodeCp1252(f.stored("preferences", "titlepg")), doc);
        return doc.toPlainText();
    };
    f.open();
    auto *title = f.show<workspace::reportpages::forms::TitlePage>("pgCover", "pgTitle");
    auto *load = f.find<QPushButton>(title, "cmdLoadRtf");
    auto *notice = f.find<QLabel>(title, "lblTitleNotice");

    // Anchored, floating and framed pictures: a word typed, all three saved.
    file = QStringLiteral(TV_RTF_FILES "/lo-shapes.rtf");
    QTest::mouseClick(load, Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"Loading document..."});
    EXPECT_TRUE(notice->isHidden());
    f.clickInto(title->editor());
    f.key(Qt::Key_End, Qt::ControlModifier);
    f.keys(" Signed");
    f.show("pgCover", "pgContents");
    platform::rtf::ReadResult r;
    EXPECT_TRUE(storedPage(r).endsWith("Last line Signed"));
    EXPECT_EQ(r.pictures, 3);

    // A document with a metafile and a drawing: asked before it is loaded.
    QTemporaryDir dir;
    file = dir.filePath("drawn.rtf");
    QFile drawn(file);
    ASSERT_TRUE(drawn.open(QIODevice::WriteOnly));
    drawn.write("{\\rtf1 Drawn page{\\pict\\wmetafile8\\picw8\\pich6 0100090000}"
                "{\\shp{\\*\\shpinst{\\sp{\\sn shapeType}{\\sv 1}}}}\\par}");
    drawn.close();
    const QString before = f.stored("preferences", "titlepg");
    f.show("pgCover", "pgTitle");
    f.home.messages.clear();
    f.home.messages.answer(common::Answer::Cancel);
    QTest::mouseClick(load, Qt::LeftButton);
    ASSERT_EQ(f.home.messages.shown().size(), 1u);
    EXPECT_EQ(f.home.messages.shown()[0].title, "Pictures left out");
    EXPECT_EQ(f.home.messages.shown()[0].text, "2 pictures of this document could not be read (metafiles or drawings). "
                                               "Saving the title page will leave them out. Load the document anyway?");
    EXPECT_EQ(f.stored("preferences", "titlepg"), before);
    f.home.messages.answer(common::Answer::Ok);
    QTest::mouseClick(load, Qt::LeftButton);
    EXPECT_EQ(storedPage(r), "Drawn page");
    EXPECT_EQ(r.skippedPictures, 0) << "stored as it was read: what is saved is what the editor shows";
    workspace::reportpages::forms::setRtfChooser(previous);
    f.closeWorkspace();

    // A stored page with a metafile: said when shown, asked when a change would be saved.
    const QString stored = QStringLiteral("{\\rtf1 Stored page{\\pict\\wmetafile8\\picw8\\pich6 0100090000}\\par}");
    f.home.session.area("preferences").replace("titlepg", stored);
    f.open();
    title = f.show<workspace::reportpages::forms::TitlePage>("pgCover", "pgTitle");
    notice = f.find<QLabel>(title, "lblTitleNotice");
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->text(), "1 picture of this document could not be read (a metafile or a drawing). Saving the "
                              "title page will leave it out.");
    f.clickInto(title->editor());
    f.key(Qt::Key_End, Qt::ControlModifier);
    f.keys(" changed");
    f.home.messages.answer(common::Answer::Cancel);
    f.show("pgCover", "pgContents");
    ASSERT_EQ(f.home.messages.shown().size(), 1u);
    EXPECT_EQ(f.home.messages.shown()[0].text, "1 picture of this document could not be read (a metafile or a drawing). "
                                               "Saving the title page will leave it out. Save the changed title page anyway?");
    EXPECT_EQ(f.stored("preferences", "titlepg"), stored);
    EXPECT_EQ(title->editor()->toPlainText(), "Stored page") << "the change is undone";
    f.show("pgCover", "pgTitle");
    f.clickInto(title->editor());
    f.key(Qt::Key_End, Qt::ControlModifier);
    f.keys(" changed");
    f.home.messages.answer(common::Answer::Ok);
    f.show("pgCover", "pgContents");
    EXPECT_EQ(storedPage(r), "Stored page changed");
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(f.home.messages.unanswered(), 0u);
}

TEST(ReportTexts, TheContentsEntriesAreStoredAndShareTheirFieldsWithOtherTabs)
{
    TextsFixture f;
    f.open();
    WorkspacePage *page = f.show("pgCover", "pgContents");
    auto *glossary = f.find<QLineEdit>(page, "ti_glo");
    EXPECT_EQ(glossary->toolTip(), "Enter the table of contents entry here");
    EXPECT_EQ(glossary->maxLength(), 50);
    // The Report Settings tab edits the same field in a box of its own.
    QLineEdit settingsBox;
    workspace::binding::bindText(f.home.rows(), &settingsBox, QStringLiteral("preferences"), "ti_glo");
    f.clickInto(glossary);
    f.key(Qt::Key_A, Qt::ControlModifier);
    f.keys("Terms Used");
    f.key(Qt::Key_Tab);
    EXPECT_EQ(f.stored("preferences", "ti_glo").trimmed(), "Terms Used");
    EXPECT_EQ(settingsBox.text().trimmed(), "Terms Used");
    QTest::mouseClick(f.find<QPushButton>(page, "cmdUseDefaults"), Qt::LeftButton);
    EXPECT_EQ(testsupport::texts(f.home.messages), QStringList{"These values set as default for future appraisals....."});
    auto templ = platform::dbf::Table::open(f.home.data("default/preferences.dbf"), platform::dbf::OpenMode::ReadOnly);
    EXPECT_EQ(templ->value(1, "ti_glo").toString().trimmed(), "Terms Used");
}

TEST(ReportTexts, TheSignaturePageInSingleAndMultiUserMode)
{
    {
        TextsFixture f;
        const QString picture = f.home.path("sig.png");
        QImage(468, 60, QImage::Format_RGB32).save(picture);
        QStringList chosen{picture, QString()};
        const auto previous = images::forms::setPictureChooser([&](QWidget *, const QString &, const QString &label) {
            EXPECT_EQ(label, "Select File");
            return chosen.takeFirst();
        });
        f.open();
        WorkspacePage *page = f.show("pgCover", "pgESignature");
        auto *preview = f.find<images::forms::PictureBox>(page, "imgSignature");
        auto *location = f.find<QPlainTextEdit>(page, "txtSigLocation");
        EXPECT_FALSE(f.find<QLabel>(page, "lblMultiUser")->isVisible());
        QTest::mouseClick(f.find<QPushButton>(page, "cmdSelectSig"), Qt::LeftButton);
        EXPECT_EQ(f.stored("company", "sig"), picture);
        EXPECT_EQ(preview->file(), picture);
        EXPECT_EQ(location->toPlainText(), picture);
        QTest::mouseClick(f.find<QPushButton>(page, "cmdSelectSig"), Qt::LeftButton); // cancelled
        EXPECT_EQ(f.stored("company", "sig"), picture) << "a cancelled dialog keeps the signature";
        EXPECT_EQ(preview->file(), picture);
        QTest::mouseClick(f.find<QPushButton>(page, "cmdRemoveSig"), Qt::LeftButton);
        EXPECT_EQ(f.stored("company", "sig"), "");
        EXPECT_EQ(location->toPlainText(), "");
        EXPECT_FALSE(preview->hasPicture());
        images::forms::setPictureChooser(previous);

        f.clickInto(f.find<QPlainTextEdit>(page, "edtDisclaimer"));
        f.keys("Signed electronically.");
        f.key(Qt::Key_Tab);
        EXPECT_EQ(f.stored("company", "sigd"), "Signed electronically.");
    }
    TextsFixture f;
    f.home.session.multi = true;
    f.open();
    WorkspacePage *page = f.show("pgCover", "pgESignature");
    EXPECT_TRUE(f.find<QLabel>(page, "lblMultiUser")->isVisible());
    for (const char *hidden : {"cmdSelectSig", "cmdRemoveSig"})
        EXPECT_FALSE(f.find<QPushButton>(page, hidden)->isVisible()) << hidden;
    EXPECT_FALSE(f.find<QWidget>(page, "imgSignature")->isVisible());
    EXPECT_TRUE(f.find<QPlainTextEdit>(page, "edtDisclaimer")->isVisible());
}

} // namespace
