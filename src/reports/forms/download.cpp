#include "reports/forms/download.h"

#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/tools.h"
#include "reports/forms/startpage.h"
#include "shell/errorhandler.h"
#include "shell/launcher.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace reports::forms {

using workspace::binding::handled;

DownloadPage::DownloadPage(store::Session &session, QWidget *parent) : QDialog(parent), session_(session)
{
    setObjectName(QStringLiteral("get_new_reports"));
    setWindowTitle(QStringLiteral("Check for new report layouts"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label(QStringLiteral("Check for new report layouts?"), this));
    layout->addWidget(label(QStringLiteral("This will connect to the Tavrell servers and check for updated report layout "
                                           "files.  If found the new report layout files will be installed.  You will "
                                           "need to be connected to the internet to continue."),
                            this));
    auto *buttons = new QHBoxLayout;
    QPushButton *yes = workspace::forms::button(QStringLiteral("cmdYes"), QStringLiteral("Yes"), QString(), this);
    QPushButton *no = workspace::forms::button(QStringLiteral("cmdNo"), QStringLiteral("No"), QString(), this);
    yes->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    connect(yes, &QPushButton::clicked, this, [this, yes] {
        handled(yes, QStringLiteral("Click"), [this] { ftp_reports(session_, downloadSource(), shell::appVersion()); });
        accept();
    });
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    setMinimumWidth(480);
    adjustSize();
}

void registerDownloadTool(store::Session &session)
{
    store::Session *s = &session;
    common::registerTool(QStringLiteral("get_new_reports"), [s] {
        shell::launch(*s, {}, [s] {
            DownloadPage page(*s, QApplication::activeWindow());
            page.exec();
        });
    });
}

} // namespace reports::forms
