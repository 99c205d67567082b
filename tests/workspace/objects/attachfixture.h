#pragma once
// The attachment tabs in form tests: the file dialog answers from a list the
// test fills, the desktop records what it is asked to open, and the tab's
// controls are found inside the tab (other tabs have buttons of the same names).

#include "dialoghelpers.h"
#include "formhelpers.h"

#include "binding/services.h"
#include "platform/dbf/table.h"
#include "platform/embed/document.h"
#include "workspace/objects/forms/attachmentspanel.h"
#include "workspace/objects/forms/documentview.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUrl>

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace objtest {

// A case's words as a test name: "a cancelled dialog" gives "ACancelledDialog".
inline std::string caseName(const char *words)
{
    std::string out;
    bool up = true;
    for (const char *p = words; *p; ++p) {
        const char c = *p;
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += up ? char(std::toupper(static_cast<unsigned char>(c))) : c;
            up = false;
        } else {
            up = true;
        }
    }
    return out;
}

// One stored attachment, read from the table file on disk.
struct StoredAttachment {
    int64_t id = 0;
    int64_t serialno = 0;
    QString desc;
    platform::embed::Document document;
    bool deleted = false;
};

class Desktop {
public:
    Desktop()
    {
        picker_ = workspace::binding::setFilePicker([this](QWidget *, const QString &title, const QString &filter) {
            titles << title;
            filters << filter;
            return picks.isEmpty() ? QString() : picks.takeFirst();
        });
        opener_ = workspace::binding::setUrlOpener([this](const QUrl &url) {
            opened << url;
            return opens;
        });
    }
    ~Desktop()
    {
        workspace::binding::setFilePicker(picker_);
        workspace::binding::setUrlOpener(opener_);
    }
    QStringList picks; // what the file dialog answers, in turn ("" cancels)
    QStringList titles, filters;
    QList<QUrl> opened;
    bool opens = true; // whether the desktop has a program for what it is handed

private:
    workspace::binding::FilePicker picker_;
    workspace::binding::UrlOpener opener_;
};

inline std::vector<StoredAttachment> storedAttachments(const QString &tablePath)
{
    auto t = platform::dbf::Table::open(tablePath, platform::dbf::OpenMode::ReadOnly);
    std::vector<StoredAttachment> out;
    const bool byObject = t->structure().indexOf("serialno") >= 0;
    for (uint32_t r = 1; r <= t->recordCount(); ++r) {
        StoredAttachment a;
        a.id = t->value(r, "id").toInt();
        a.serialno = byObject ? t->value(r, "serialno").toInt() : 0;
        a.desc = t->value(r, "desc").toString();
        const QByteArray stored = t->value(r, "file").toBytes();
        if (!stored.isEmpty())
            a.document = platform::embed::unpack(stored);
        a.deleted = t->isDeleted(r);
        out.push_back(a);
    }
    return out;
}

inline QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

// Bytes of every value, the end-of-file mark and a NUL among them.
inline QByteArray binaryBytes(qint64 size, char seed = 0)
{
    QByteArray b(size, '\0');
    for (qint64 i = 0; i < size; ++i)
        b[i] = char((i * 131 + seed) & 0xff);
    return b;
}

// The panel's controls.
struct Panel {
    workspace::objects::forms::AttachmentsPanel *panel = nullptr;

    QPushButton *button(const char *name) const
    {
        auto *b = panel->findChild<QPushButton *>(QString::fromLatin1(name));
        EXPECT_NE(b, nullptr) << name;
        return b;
    }
    void press(const char *name) const
    {
        QPushButton *b = button(name);
        ASSERT_TRUE(b->isEnabled()) << name << " is disabled";
        QTest::mouseClick(b, Qt::LeftButton);
    }
    // The buttons that work now, by name.
    QStringList enabled() const
    {
        QStringList on;
        for (const char *n : {"Command1", "Command2", "Command3", "Command4", "Command5", "Command7", "Command8",
                              "Command9", "Command6"})
            if (auto *b = panel->findChild<QPushButton *>(QString::fromLatin1(n)); b && b->isEnabled())
                on << n;
        return on;
    }
    // The list's ID column, top to bottom, and the row it marks ("" for none).
    QStringList listed() const
    {
        auto *grid = panel->findChild<QTableView *>(QStringLiteral("Grid1"));
        QStringList ids;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            ids << grid->model()->index(r, 0).data().toString();
        return ids;
    }
    QString marked() const
    {
        auto *grid = panel->findChild<QTableView *>(QStringLiteral("Grid1"));
        const QModelIndexList rows = grid->selectionModel()->selectedRows();
        return rows.isEmpty() ? QString() : grid->model()->index(rows.first().row(), 0).data().toString();
    }
    QWidget *description() const { return panel->findChild<QWidget *>(QStringLiteral("txtDescription")); }
    workspace::objects::forms::DocumentView *view() const { return panel->view(); }

    // A right click on the document view and one of its actions chosen.
    bool chooseAction(const QString &action) const
    {
        auto answered = whenShown(QStringLiteral("mnuDocument"), [action](QWidget *w) {
            auto *menu = qobject_cast<QMenu *>(w);
            for (QAction *a : menu->actions())
                if (a->text() == action) {
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            menu->close();
        });
        QWidget *v = view();
        const QPoint at = v->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, v->mapToGlobal(at));
        QApplication::sendEvent(v, &event);
        return answered->shown && !answered->forced;
    }
};

} // namespace objtest
