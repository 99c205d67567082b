#include "objtools/forms/clonewindows.h"

#include "binding/services.h"
#include "common/forms/figurebox.h"
#include "objtools/cloning.h"
#include "objtools/forms/dialogparts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace objtools::forms {

namespace {

const QString kCount = QStringLiteral("_notoclone");

Qt::WindowFlags withoutCloseBox()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
}

} // namespace

CloneObjectWindow::CloneObjectWindow(store::Rows &rows, QWidget *parent)
    : QDialog(parent, withoutCloseBox()), rows_(rows)
{
    setObjectName(QStringLiteral("cloneobject"));
    setWindowTitle(QStringLiteral("Copy Object"));
    keepTitleWhole(this);
    setModal(true);
    rows.setVar(kCount, 1);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(
        QStringLiteral("This will create the number of copies of the current object you enter in the field below."), this);
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *caption = new QLabel(QStringLiteral("Enter # of copies to make"), this);
    count_ = new SelectingLineEdit(this);
    count_->setObjectName(QStringLiteral("txtCount"));
    count_->setMaxLength(4);
    count_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), count_));
    count_->setText(QString::number(rows.var(kCount).toInt()));
    common::forms::holdFigure(count_, common::forms::Figure::Number);
    count_->setFixedWidth(count_->fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 16);
    caption->setBuddy(count_);
    auto *entry = new QHBoxLayout;
    entry->addWidget(caption);
    entry->addWidget(count_);
    entry->addStretch();
    layout->addLayout(entry);
    connect(count_, &QLineEdit::textEdited, this, [this](const QString &t) { rows_.setVar(kCount, t.toInt()); });
    copy_ = dialogButton("cmdCopy", QStringLiteral("Copy"), this, true);
    close_ = dialogButton("cmdClose", QStringLiteral("Close"), this);
    layout->addLayout(buttonRow({copy_, close_}));
    connect(copy_, &QPushButton::clicked, this,
            [this] { workspace::binding::handled(copy_, QStringLiteral("Click"), [this] { copy(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    count_->setFocus();
}

void CloneObjectWindow::copy()
{
    copy_->setEnabled(false);
    close_->setEnabled(false);
    try {
        cloneObject(rows_.session(), rows_.var(kCount).toInt());
    } catch (...) {
        rows_.refreshAll();
        accept();
        throw;
    }
    rows_.refreshAll();
    accept();
}

CopyObjectWindow::CopyObjectWindow(store::Rows &rows, QWidget *parent) : QDialog(parent, withoutCloseBox()), rows_(rows)
{
    setObjectName(QStringLiteral("copyobject"));
    setWindowTitle(QStringLiteral("Select appraisal to copy this object to"));
    keepTitleWhole(this);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    appraisals_ = new QComboBox(this);
    appraisals_->setObjectName(QStringLiteral("cboAppraisals"));
    appraisals_->setAccessibleName(windowTitle());
    appraisals_->setMaxVisibleItems(25);
    appraisals_->addItems(copyTargets(rows.session()));
    const int open = appraisals_->findText(rows.session().global.trimmed(), Qt::MatchFixedString);
    appraisals_->setCurrentIndex(open);
    appraisals_->setMinimumContentsLength(30);
    layout->addWidget(appraisals_);
    continue_ = dialogButton("cmdContinue", QStringLiteral("Continue"), this, true);
    close_ = dialogButton("cmdClose", QStringLiteral("Close"), this);
    layout->addLayout(buttonRow({continue_, close_}));
    connect(continue_, &QPushButton::clicked, this,
            [this] { workspace::binding::handled(continue_, QStringLiteral("Click"), [this] { proceed(); }); });
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    appraisals_->setFocus();
}

void CopyObjectWindow::proceed()
{
    continue_->setEnabled(false);
    close_->setEnabled(false);
    // Nothing chosen stands for the open appraisal, which is refused.
    const QString chosen = appraisals_->currentIndex() < 0 ? rows_.session().global : appraisals_->currentText();
    try {
        copyObject(rows_.session(), chosen);
    } catch (...) {
        accept();
        throw;
    }
    accept();
}

void cloneobject(store::Rows &rows, QWidget *parent)
{
    CloneObjectWindow window(rows, parent);
    window.exec();
}

void copyobject(store::Rows &rows, QWidget *parent)
{
    CopyObjectWindow window(rows, parent);
    window.exec();
}

} // namespace objtools::forms
