#include "objtools/forms/delconfirm.h"

#include "objtools/deletion.h"
#include "shell/errorhandler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace objtools::forms {

ConfirmDeleteDialog::ConfirmDeleteDialog(const QString &name, const QString &caption, const QString &question,
                                         std::function<void()> yes, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    // No window control box: the two buttons are the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *text = new QLabel(question, this);
    text->setObjectName(QStringLiteral("lblQuestion"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto *buttons = new QHBoxLayout;
    auto *delete_ = new QPushButton(QStringLiteral("Yes-Delete It"), this);
    delete_->setObjectName(QStringLiteral("cmdYes"));
    auto *no = new QPushButton(QStringLiteral("No"), this);
    no->setObjectName(QStringLiteral("cmdNo"));
    no->setDefault(true);
    buttons->addWidget(delete_);
    buttons->addWidget(no);
    layout->addLayout(buttons);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    connect(delete_, &QPushButton::clicked, this, [this, name, yes] {
        shell::runAction(name, QStringLiteral("cmdYes.Click"), yes);
        accept();
    });
}

namespace {

void confirm(store::Rows &rows, const QString &alias, const QString &name, const QString &caption,
             const QString &question, const std::function<void()> &yes, QWidget *parent)
{
    ConfirmDeleteDialog dialog(name, caption, question, yes, parent);
    dialog.exec();
    rows.moved(alias);
    rows.refreshAll();
}

} // namespace

void delconfirm(store::Rows &rows, QWidget *parent)
{
    store::Session &session = rows.session();
    confirm(
        rows, QStringLiteral("object"), QStringLiteral("delconfirm"), QStringLiteral("Delete Object Confirmation"),
        objectQuestion(session), [&session] { deleteObject(session); }, parent);
}

void delconfirmcomparable(store::Rows &rows, QWidget *parent)
{
    store::Session &session = rows.session();
    confirm(
        rows, QStringLiteral("comparable"), QStringLiteral("delconfirmcomparable"),
        QStringLiteral("Delete Comparable Confirmation"), comparableQuestion(session),
        [&session] { deleteComparable(session); }, parent);
}

void delconfirmattachobj(store::Rows &rows, QWidget *parent)
{
    store::Session &session = rows.session();
    confirm(
        rows, QStringLiteral("attachobj"), QStringLiteral("delconfirmattachobj"),
        QStringLiteral("Delete Attachment Confirmation"), QString::fromLatin1(kAttachmentQuestion),
        [&session] { deleteAttachment(session); }, parent);
}

void delconfirmattach(store::Rows &rows, QWidget *parent)
{
    store::Session &session = rows.session();
    confirm(
        rows, QStringLiteral("attach"), QStringLiteral("delconfirmattach"),
        QStringLiteral("Delete Attachment Confirmation"), QString::fromLatin1(kAttachmentQuestion),
        [&session] { deleteAttachment(session, QStringLiteral("attach")); }, parent);
}

} // namespace objtools::forms
