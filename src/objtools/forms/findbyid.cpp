#include "objtools/forms/findbyid.h"

#include "objtools/finding.h"
#include "shell/errorhandler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace objtools::forms {

FindByIdDialog::FindByIdDialog(store::Rows &rows, QWidget *parent) : QDialog(parent), rows_(rows)
{
    setObjectName(QStringLiteral("find1"));
    setWindowTitle(QStringLiteral("Find object by ID"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *caption = new QLabel(QStringLiteral("Enter ID of object to find"), this);
    layout->addWidget(caption);
    text_ = new QLineEdit(this);
    caption->setBuddy(text_);
    text_->setObjectName(QStringLiteral("txtFindId"));
    text_->setMaxLength(25);
    layout->addWidget(text_);
    auto *buttons = new QHBoxLayout;
    auto *findButton = new QPushButton(QStringLiteral("Find"), this);
    findButton->setObjectName(QStringLiteral("cmdFind"));
    findButton->setDefault(true);
    findButton->setAutoDefault(true);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    buttons->addWidget(findButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(findButton, &QPushButton::clicked, this,
            [this] { shell::runAction(QStringLiteral("find1"), QStringLiteral("cmdFind.Click"), [this] { find(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    text_->setFocus();
}

void FindByIdDialog::find()
{
    const QString wanted = text_->text().trimmed();
    const bool found = findObjectById(rows_.session(), wanted);
    rows_.moved(QStringLiteral("object"));
    if (found) {
        accept();
        return;
    }
    text_->clear();
    text_->setFocus();
}

void find1(store::Rows &rows, QWidget *parent)
{
    FindByIdDialog dialog(rows, parent);
    dialog.exec();
}

} // namespace objtools::forms
