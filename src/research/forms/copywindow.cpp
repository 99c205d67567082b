#include "research/forms/copywindow.h"

#include "binding/services.h"
#include "objtools/forms/dialogparts.h"
#include "research/copying.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace research::forms {

void copytoappraisal(store::Rows &rows, QWidget *parent)
{
    store::Session &session = rows.session();
    QDialog window(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    window.setObjectName(QStringLiteral("copytoappraisal"));
    window.setWindowTitle(QStringLiteral("Copy object from research database to current appraisal"));
    window.setModal(true);
    auto *layout = new QVBoxLayout(&window);
    auto *notice = new QLabel(QStringLiteral("This will copy the current object from the research database to the "
                                             "appraisal you choose.   Click Continue to proceed or Cancel"),
                              &window);
    notice->setObjectName(QStringLiteral("lblNotice"));
    notice->setWordWrap(true);
    layout->addWidget(notice);
    auto *prompt = new QLabel(QStringLiteral("Select Appraisal to Copy Object To"), &window);
    auto *list = new QComboBox(&window);
    list->setObjectName(QStringLiteral("cboAppraisal"));
    list->addItems(copyTargets(session));
    list->setCurrentIndex(-1);
    list->setMaxVisibleItems(30);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    list->setMinimumContentsLength(30);
    prompt->setBuddy(list);
    layout->addWidget(prompt);
    layout->addWidget(list);
    QPushButton *go = objtools::forms::dialogButton("cmdContinue", QStringLiteral("Continue"), &window, true);
    QPushButton *close = objtools::forms::dialogButton("cmdClose", QStringLiteral("Close"), &window);
    go->setEnabled(false);
    layout->addLayout(objtools::forms::buttonRow({go, close}));
    QObject::connect(list, &QComboBox::currentIndexChanged, go, [go](int at) { go->setEnabled(at >= 0); });
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::reject);
    QObject::connect(go, &QPushButton::clicked, &window, [&] {
        bool done = false;
        workspace::binding::handled(go, QStringLiteral("Click"), [&] {
            done = copyToAppraisal(session, list->currentText()).copied;
        });
        // A refused or failed copy leaves the window up: another appraisal may be chosen.
        if (done)
            window.accept();
    });
    // The whole caption shows in the title bar.
    window.setMinimumWidth(window.fontMetrics().horizontalAdvance(window.windowTitle()) + 160);
    list->setFocus();
    window.exec();
}

} // namespace research::forms
