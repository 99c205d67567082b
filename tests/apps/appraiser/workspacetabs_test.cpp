// The workspace's pages as the appraiser reaches them in the program: the
// comparables count on the objects page, the e-mail of an object, and the
// hints of the "Create Report" tab.

#include "program.h"

#include "platform/dbf/table.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace programtest {
namespace {

using platform::dbf::Decimal;

class WorkspaceTabs : public Program {
protected:
    QTabWidget *pages() { return workspace()->findChild<QTabWidget *>("Pageframe1"); }
    // Shows the page whose caption is `caption` with a click on its tab.
    QWidget *show(const QString &caption)
    {
        QTabWidget *tabs = pages();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).remove('&') == caption) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(i).center());
                return tabs->widget(i);
            }
        ADD_FAILURE() << "no page " << caption.toStdString();
        return nullptr;
    }
    QPushButton *barButton(QWidget *objects, const char *name)
    {
        QWidget *bar = objects->findChild<QWidget *>("Commandgroup1", Qt::FindDirectChildrenOnly);
        return bar ? bar->findChild<QPushButton *>(name) : nullptr;
    }
    QString comparablesCaption(QWidget *objects)
    {
        auto *inner = objects->findChild<QTabWidget *>("pgfObject");
        for (int i = 0; i < inner->count(); ++i)
            if (inner->tabText(i).startsWith("Comparables-"))
                return inner->tabText(i);
        return {};
    }
};

TEST_F(WorkspaceTabs, TheComparablesCaptionCountsTheObjectsComparablesByItsNumber)
{
    start();
    QWidget *objects = show("Objects");
    ASSERT_NE(objects, nullptr);
    auto &object = home.session.area("object");
    auto &comparable = home.session.area("comparable");
    // A comparable that names the object by serial number only (its number
    // fields another object's) is not the object's by the count.
    const qint64 id = object.value("id").toInt();
    comparable.table().append({{"serialno", object.value("serialno")}, {"id", id + 1000}, {"name", "Stray"}});
    auto counted = [&] {
        int n = 0;
        for (uint32_t r = 1; r <= comparable.table().recordCount(); ++r)
            n += !comparable.table().isDeleted(r) && comparable.table().value(r, "id").toInt() == id;
        return n;
    };
    QPushButton *next = barButton(objects, "cmdNext");
    QPushButton *previous = barButton(objects, "cmdPrev");
    ASSERT_TRUE(next && previous);
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(previous, Qt::LeftButton);
    EXPECT_EQ(comparablesCaption(objects), "Comparables-" + QString::number(counted()));
    EXPECT_EQ(home.session.var("_compcount").toLongLong(), counted());
}

TEST_F(WorkspaceTabs, AnObjectsValueTooWideForTheMailIsStarred)
{
    start();
    QWidget *objects = show("Objects");
    ASSERT_NE(objects, nullptr);
    home.session.area("object").replace("value", Decimal::currency(10000000000000)); // a billion
    home.session.area("preferences").replace("appr_type", "Replacement Value");
    // Edit switches the E-mail button on, mail program found at start or not.
    QPushButton *edit = barButton(objects, "cmdEdit");
    ASSERT_TRUE(edit && edit->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton);
    QPushButton *mail = barButton(objects, "cmdEmail");
    ASSERT_NE(mail, nullptr);
    ASSERT_TRUE(mail->isEnabled()) << mail->toolTip().toStdString();
    QTest::mouseClick(mail, Qt::LeftButton);
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_TRUE(desktop.messages.front().body.contains("Replacement Value: $*********\n\n\n"))
        << desktop.messages.front().body.toStdString();
}

TEST_F(WorkspaceTabs, TheLabelButtonAndItsHintNameTheSameSheet)
{
    start();
    QWidget *create = show("Create Report");
    ASSERT_NE(create, nullptr);
    auto *labels = create->findChild<QPushButton *>("Command14");
    auto *hint = create->findChild<QLabel *>("Label2");
    ASSERT_TRUE(labels && hint);
    EXPECT_EQ(labels->text(), "Print Labels Avery 8167");
    QTest::mouseMove(labels);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(labels, &enter);
    EXPECT_EQ(hint->text(), "Click this button to print Avery 8167 labels for all or selected objects.");
}

} // namespace
} // namespace programtest
