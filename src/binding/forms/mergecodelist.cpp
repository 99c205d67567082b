#include "binding/forms/mergecodelist.h"

#include "binding/services.h"

#include <QHeaderView>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace workspace::forms {

MergeCodeList::MergeCodeList(store::Session &session, QPlainTextEdit *text, QWidget *parent, const QString &table)
    : QComboBox(parent), text_(text)
{
    setObjectName(QStringLiteral("cboMergeCode"));
    setEditable(false);
    setMaxVisibleItems(32);
    auto *codes = new QStandardItemModel(0, 2, this);
    platform::dbf::Cursor &mergecodes = session.area(table);
    for (mergecodes.goTop(); !mergecodes.eof(); mergecodes.skip())
        codes->appendRow({new QStandardItem(mergecodes.text("code").trimmed()),
                          new QStandardItem(mergecodes.text("desc").trimmed())});
    mergecodes.goTop();
    auto *view = new QTableView(this);
    view->horizontalHeader()->setVisible(false);
    view->verticalHeader()->setVisible(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setShowGrid(false);
    setModel(codes);
    setView(view);
    view->resizeColumnsToContents();
    view->setMinimumWidth(view->horizontalHeader()->length() + 30);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, [this](int index) {
        // After the list has closed, so the focus it gives back does not take the text's.
        QMetaObject::invokeMethod(
            this,
            [this, index] {
                binding::handled(this, QStringLiteral("InteractiveChange"), [this, index] { insertCode(index); });
            },
            Qt::QueuedConnection);
    });
}

void MergeCodeList::insertCode(int index)
{
    if (index < 0)
        return;
    const QString code = itemText(index).trimmed();
    setCurrentIndex(-1);
    if (code.isEmpty() || !text_)
        return;
    text_->setFocus(Qt::OtherFocusReason);
    text_->textCursor().insertText(code);
    emit inserted(code);
}

} // namespace workspace::forms
