// The command window driven as a user drives it: statements typed into
// `Edit1` and run with Enter, files dropped on it, browse grids beside it.

#include "appraisals.h"

#include "store/forms/browsewindow.h"
#include "store/forms/commandwindow.h"

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QWindow>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

using namespace store;
using namespace store::forms;
using platform::dbf::OpenMode;
using platform::dbf::Table;

namespace {

class CommandForms : public ::testing::Test, public testsupport::CatalogueHome {
protected:
    void SetUp() override
    {
        addAppraisal("Jones");
        {
            auto objects = Table::open(home.data("Jones/object.dbf"), OpenMode::Exclusive);
            objects->append({{"id", 1}, {"descriptio", "A vase"}});
            objects->append({{"id", 2}, {"descriptio", "A clock"}});
        }
        home.session.global = "Jones";
        reopen();
        window = new CommandWindow(home.session);
        window->show();
        box = window->findChild<QPlainTextEdit *>("Edit1");
        ASSERT_NE(box, nullptr);
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        box->setFocus();
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (dynamic_cast<BrowseWindow *>(w) || w->objectName() == "CommandOutput")
                delete w;
        delete window.data();
    }
    void enter(const QString &statement)
    {
        QTest::keyClicks(box, statement);
        QTest::keyClick(box, Qt::Key_Return);
    }
    std::vector<BrowseWindow *> browsers() const
    {
        std::vector<BrowseWindow *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *b = dynamic_cast<BrowseWindow *>(w); b && b->isVisible())
                out.push_back(b);
        return out;
    }
    // As the desktop delivers a drop: to the window, which finds the widget under the point.
    bool dragEnter(const QMimeData &data)
    {
        QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(window->windowHandle(), &enter);
        return enter.isAccepted();
    }
    void drop(QMimeData *data)
    {
        if (dragEnter(*data)) {
            QDropEvent event(QPointF(20, 20), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(window->windowHandle(), &event);
        }
        delete data;
    }
    QMimeData *files(const QStringList &paths)
    {
        auto *data = new QMimeData;
        QList<QUrl> urls;
        for (const QString &p : paths)
            urls << QUrl::fromLocalFile(p);
        data->setUrls(urls);
        return data;
    }
    QPointer<CommandWindow> window;
    QPlainTextEdit *box = nullptr;
};

TEST_F(CommandForms, StatementsRunAgainstTheOpenTablesAndJoinTheHistory)
{
    EXPECT_EQ(window->windowTitle(), "Command");
    enter("use object");
    enter("replace descriptio with 'A mantel clock' for id = 2");
    enter("list id,;");
    EXPECT_EQ(box->toPlainText(), "use object\nreplace descriptio with 'A mantel clock' for id = 2\n\nlist id,;\n")
        << "a statement ending in ; goes on on the next line";
    enter("descriptio");
    EXPECT_EQ(box->toPlainText(),
              "use object\nreplace descriptio with 'A mantel clock' for id = 2\nlist id,;\ndescriptio\n\n");
    EXPECT_EQ(box->textCursor().position(), box->toPlainText().size()) << "ready for the next statement";
    const QString output = window->output()->toPlainText();
    EXPECT_TRUE(output.contains("1 record replaced"));
    EXPECT_TRUE(output.contains("A mantel clock"));
    EXPECT_TRUE(window->output()->isVisible()) << "the output shows beside the command window";
    EXPECT_EQ(QApplication::focusWidget(), box) << "and the statement box keeps the focus";
    home.session.closeAll();
    auto objects = Table::open(home.data("Jones/object.dbf"), OpenMode::ReadOnly);
    EXPECT_EQ(objects->value(2, "descriptio").toString(), "A mantel clock");
    EXPECT_EQ(objects->value(1, "descriptio").toString(), "A vase");
}

TEST_F(CommandForms, AFailingStatementShowsItsErrorAndStillJoinsTheHistory)
{
    enter("frobnicate");
    ASSERT_EQ(home.messages.shown().size(), 1u);
    EXPECT_EQ(home.messages.shown()[0].kind, common::Kind::Stop);
    EXPECT_EQ(home.messages.shown()[0].title, "Error");
    EXPECT_TRUE(home.messages.shown()[0].text.startsWith("Unrecognized statement \"FROBNICATE\""));
    EXPECT_EQ(window->history().commandbuffer(), "frobnicate\n");
    EXPECT_TRUE(window->isVisible());
    enter("QUIT");
    EXPECT_TRUE(window.isNull() || !window->isVisible()) << "QUIT closes the command window";
    EXPECT_TRUE(home.session.isOpen("object")) << "the program goes on with its tables";
}

// A hostile line pasted into the box: the expression engine refuses it whole,
// the refusal shows as the statement's error, and the window goes on.
TEST_F(CommandForms, AnExpressionPastTheEnginesLimitsIsRefusedAndTheWindowGoesOn)
{
    enter("use object");
    struct Case {
        const char *guards;
        QString line;
        const char *reason;
    } cases[] = {
        {"5,000 nested brackets", "list for " + QString("(").repeated(5000) + "id = 1" + QString(")").repeated(5000),
         "nested too deeply"},
        {"a 100,000-term sum", "list for id = 1" + QString("+1").repeated(99999), "too long"},
    };
    for (const Case &c : cases) {
        home.messages.clear();
        box->insertPlainText(c.line); // pasted: nobody types 200 KB
        QTest::keyClick(box, Qt::Key_Return);
        ASSERT_EQ(home.messages.shown().size(), 1u) << c.guards;
        EXPECT_EQ(home.messages.shown()[0].kind, common::Kind::Stop) << c.guards;
        EXPECT_EQ(home.messages.shown()[0].title, "Error") << c.guards;
        EXPECT_TRUE(home.messages.shown()[0].text.contains(c.reason)) << c.guards;
        EXPECT_LT(home.messages.shown()[0].text.size(), 300) << c.guards << ": the message quotes the start only";
        EXPECT_TRUE(window->isVisible()) << c.guards;
    }
    enter("list descriptio for id = 2");
    EXPECT_TRUE(window->output()->toPlainText().contains("A clock")) << "the next statement runs as ever";

    // A long run of one operator is length, not nesting: it runs.
    home.messages.clear();
    window->output()->clear();
    box->insertPlainText("list descriptio for id = 2" + QString(" .AND. id > 0").repeated(300));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(home.messages.shown().empty()) << "300 .AND. clauses are not refused";
    EXPECT_TRUE(window->output()->toPlainText().contains("A clock"));
}

TEST_F(CommandForms, BrowseOpensAGridThatWritesToTheTable)
{
    enter("use object");
    enter("BROWSE FIELDS id, descriptio");
    ASSERT_EQ(browsers().size(), 1u);
    EXPECT_TRUE(window->isVisible()) << "the command window stays usable";
    BrowseModel *model = browsers()[0]->model();
    ASSERT_EQ(model->rowCount(), 2);
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "DESCRIPTIO");
    EXPECT_TRUE(model->setData(model->index(0, 1), "A tall vase", Qt::EditRole));
    EXPECT_FALSE(model->setData(model->index(0, 0), "not a number", Qt::EditRole));
    EXPECT_EQ(home.messages.shown().back().title, "Error");
    home.session.closeAll();
    EXPECT_EQ(model->rowCount(), 0) << "a grid over a closed table shows nothing";
    auto objects = Table::open(home.data("Jones/object.dbf"), OpenMode::ReadOnly);
    EXPECT_EQ(objects->value(1, "descriptio").toString(), "A tall vase");
    EXPECT_EQ(objects->value(1, "id").toInt(), 1);
}

// A dBase III table from another program, its memos in a .dbt file.
TEST_F(CommandForms, ADbaseTableWithItsDbtMemoFileOpensAndListsItsMemos)
{
    QDir().mkpath(home.data("imports"));
    for (const char *name : {"clients.dbf", "clients.dbt"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(TV_DBF_FIXTURES "/") + name, home.data(QStringLiteral("imports/") + name)));
    enter("use \"" + home.data("imports/clients.dbf") + "\"");
    enter("list name, notes");
    EXPECT_TRUE(home.messages.shown().empty()) << home.messages.shown().front().text.toStdString();
    const QString output = window->output()->toPlainText();
    EXPECT_TRUE(output.contains("Short note")) << output.toStdString();
    EXPECT_TRUE(output.contains("Crème brûlée set, €120"));
    EXPECT_TRUE(output.contains("Line 39 of a long memo")) << "a memo of several blocks is read whole";
}

TEST_F(CommandForms, ADroppedTableIsOpenedAgainAndBrowsed)
{
    QFile(home.data("Jones/notes.c")).open(QIODevice::WriteOnly);
    drop(files({home.data("Jones/notes.c")}));
    EXPECT_TRUE(browsers().empty()) << "a file of another kind does nothing";
    drop(files({home.data("Jones/notes.c"), home.data("Jones/object.fpt")}));
    ASSERT_EQ(browsers().size(), 1u) << "the last file of the list";
    EXPECT_EQ(browsers()[0]->model()->rowCount(), 2);
    EXPECT_TRUE(home.session.isOpen("object_2"));
    EXPECT_TRUE(home.session.isOpen("object")) << "the program's own area stays";
    EXPECT_TRUE(box->toPlainText().isEmpty()) << "no statement text was made of the name";
    drop(files({home.data("Jones/data.dbc")}));
    EXPECT_TRUE(window->output()->toPlainText().contains("Database containers are not used by Tavrell"));

    QMimeData picture;
    picture.setImageData(QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(dragEnter(picture)) << "nothing but files or text is taken";
}

} // namespace
