#include "upgrades/forms/upgradewindow.h"

#include "common/errors.h"
#include "common/tools.h"
#include "upgrades/runner.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace upgrades::forms {

UpgradeWindow::UpgradeWindow(store::Session &session, const store::Places &places, QWidget *parent)
    : CatalogueDialog(parent), session_(session), places_(places)
{
    setObjectName("upgrade");
    setWindowTitle("Check Appraisal Data");
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel("This program will check every appraisal and insure the data is valid.  It can be used to "
                            "repair the appraisal data if you cannot open Tavrell.",
                            this);
    text->setWordWrap(true);
    text->setMinimumWidth(420);
    layout->addWidget(text);
    auto *buttons = new QHBoxLayout;
    auto *check = new QPushButton("Check Data", this);
    check->setObjectName("cmdCheckData");
    check->setAutoDefault(false);
    auto *close = new QPushButton("Close", this);
    close->setObjectName("cmdClose");
    close->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(check);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(check, &QPushButton::clicked, this, [this, check, close] {
        check->setEnabled(false);
        close->setEnabled(false);
        checkData();
    });
    connect(close, &QPushButton::clicked, this, [this] { closeProgram(); });
    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void UpgradeWindow::checkData()
{
    attempt([this] {
        upgrades::checkData(session_, places_);
        common::shutdown(session_);
    });
}

void UpgradeWindow::closeProgram()
{
    attempt([this] { common::shutdown(session_); });
}

void runCheckAppraisalData(store::Session &session, const store::Places &places)
{
    UpgradeWindow window(session, places);
    window.exec();
    // Esc or the window closed some other way: the program still ends.
    common::shutdown(session);
}

} // namespace upgrades::forms
