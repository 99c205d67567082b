// The main window holds the workspace: a child window below the menu bar and
// the toolbar, the Edit menu and the shortcuts reaching what the user types in.

#include "program.h"

#include <QAccessible>
#include <QAbstractButton>
#include <QMenuBar>
#include <QToolBar>

namespace programtest {
namespace {

TEST_F(Program, Explore)
{
    start();
    int n = 0;
    for (QWidget *w : window().findChildren<QWidget *>()) {
        if (!qobject_cast<QAbstractButton *>(w) && !w->inherits("QLineEdit") && !w->inherits("QComboBox") &&
            !w->inherits("QAbstractItemView") && !w->inherits("QPlainTextEdit") && !w->inherits("QTextEdit") && !w->inherits("QAbstractSpinBox"))
            continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        const QString name = a ? a->text(QAccessible::Name) : QString();
        ++n;
        QString where;
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (p->objectName().startsWith("pg") || p->objectName().startsWith("Page") || p->objectName()=="Object" || p->objectName()=="Commandgroup1") { where = p->objectName(); break; }
        if (name.trimmed().isEmpty())
            printf("NONAME %s %s %s\n", qPrintable(where), w->metaObject()->className(), qPrintable(w->objectName()));
    }
    printf("controls %d\n", n);
}

} // namespace
} // namespace programtest
