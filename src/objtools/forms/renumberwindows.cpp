#include "objtools/forms/renumberwindows.h"

#include "binding/forms/controls.h"
#include "binding/services.h"
#include "objtools/forms/dialogparts.h"
#include "objtools/renumbering.h"
#include "shell/helpers/forms/helptopic.h"
#include "shell/launcher.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace objtools::forms {

namespace {

constexpr int kRenumberTopic = 4900;

} // namespace

RenumberWindow::RenumberWindow(store::Rows &rows, QWidget *parent) : QDialog(parent)
{
    store::Session &session = rows.session();
    setObjectName(QStringLiteral("renumber"));
    setWindowTitle(QStringLiteral("Renumber Objects"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    new shell::helpers::forms::HelpTopic(session, this, kRenumberTopic);
    auto *layout = new QVBoxLayout(this);
    for (const char *text : {"This will sequentially renumber all objects in the appraisal.  Click OK to continue or "
                             "Close to cancel.",
                             "Note:  If you are using your own numbering system on this appraisal, there is no need to "
                             "run this."}) {
        auto *l = new QLabel(QString::fromLatin1(text), this);
        l->setWordWrap(true);
        layout->addWidget(l);
    }
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("lblWhatIs"), QStringLiteral("What is renumbering?"),
                                                 this);
    help->setEnabled(workspace::binding::helpAvailable());
    connect(help, &workspace::forms::LinkLabel::clicked, this,
            [&session] { shell::helpers::forms::openHelp(session, kRenumberTopic); });
    layout->addWidget(help);
    QPushButton *ok = dialogButton("cmdOK", QStringLiteral("OK"), this, true);
    QPushButton *close = dialogButton("cmdClose", QStringLiteral("Close"), this);
    layout->addLayout(buttonRow({ok, close}));
    connect(ok, &QPushButton::clicked, this, [this, ok, &rows] {
        workspace::binding::handled(ok, QStringLiteral("Click"), [&rows] {
            renumber1(rows.session());
            rows.refreshAll();
        });
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

UndoNumberingWindow::UndoNumberingWindow(store::Rows &rows, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("undonumbering"));
    setWindowTitle(QStringLiteral("Undo Automatic Renumbering"));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(QStringLiteral("This will undo the automatic renumbering of the objects.  The objects will "
                                           "be renumbered in the order you entered the objects."),
                            this);
    text->setWordWrap(true);
    layout->addWidget(text);
    QPushButton *undo = dialogButton("cmdUndo", QStringLiteral("Undo Numbering"), this);
    QPushButton *close = dialogButton("cmdClose", QStringLiteral("Close"), this);
    layout->addLayout(buttonRow({undo, close}));
    connect(undo, &QPushButton::clicked, this, [this, undo, &rows] {
        workspace::binding::handled(undo, QStringLiteral("Click"), [&rows] {
            undoRenumbering(rows.session());
            rows.refreshAll();
        });
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void renumber(store::Rows &rows, QWidget *parent)
{
    RenumberWindow window(rows, parent);
    window.exec();
}

void undonumbering(store::Rows &rows, QWidget *parent)
{
    shell::launch(rows.session(), {}, [&] {
        UndoNumberingWindow window(rows, parent);
        window.exec();
    });
}

} // namespace objtools::forms
