#include "images/forms/captioneditor.h"

#include "binding/services.h"
#include "common/forms/weblinks.h"
#include "common/tools.h"
#include "images/pictures.h"
#include "shell/errorhandler.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>
#include <QVBoxLayout>

namespace images::forms {

namespace {

QString spellTool(int slot)
{
    return QStringLiteral("spellcaption%1").arg(slot);
}

} // namespace

CaptionEditor::CaptionEditor(store::Rows &rows, int slot, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rows_(rows), slot_(slot)
{
    setObjectName(QStringLiteral("editcaption%1").arg(slot));
    setWindowTitle(QStringLiteral("Enter or edit caption for image %1").arg(slot));
    setModal(true);

    box_ = new QPlainTextEdit(this);
    box_->setObjectName(QStringLiteral("edtCaption"));
    box_->setToolTip(QStringLiteral("Enter the description of the object"));
    box_->setAccessibleName(QStringLiteral("Caption %1").arg(slot));
    box_->setTabChangesFocus(false); // the Tab key types a tab into the caption
    box_->setPlainText(rows.value(QStringLiteral("object"), workspace::objects::captionField(slot)).toString());
    box_->viewport()->installEventFilter(this);
    common::forms::showWebLinks(box_->document());

    spell_ = new QPushButton(QStringLiteral("Spell Check Caption %1").arg(slot), this);
    spell_->setObjectName(QStringLiteral("cmdSpell"));
    spell_->setToolTip(QStringLiteral("Click here to spell check this description"));
    // Spell checking is a tool of its own; until it is there the button waits.
    spell_->setEnabled(common::hasTool(spellTool(slot)));
    save_ = new QPushButton(QStringLiteral("Save && Close"), this);
    save_->setObjectName(QStringLiteral("cmdSave"));
    save_->setToolTip(QStringLiteral("Click here to save and close this screen"));
    save_->setAutoDefault(false);
    spell_->setAutoDefault(false);
    connect(spell_, &QPushButton::clicked, this,
            [this] { shell::runAction(objectName(), QStringLiteral("cmdSpell.Click"), [this] { spell(); }); });
    connect(save_, &QPushButton::clicked, this,
            [this] { shell::runAction(objectName(), QStringLiteral("cmdSave.Click"), [this] { saveAndClose(); }); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(box_, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(spell_);
    buttons->addStretch();
    buttons->addWidget(save_);
    layout->addLayout(buttons);
    resize(560, 300);
    box_->setFocus();
}

bool CaptionEditor::write()
{
    const std::string field = workspace::objects::captionField(slot_);
    if (rows_.value(QStringLiteral("object"), field).toString() == box_->toPlainText())
        return true;
    if (!workspace::objects::writePictureFields(rows_.session(), {{field, box_->toPlainText()}}))
        return false;
    rows_.changed(QStringLiteral("object"), field);
    return true;
}

void CaptionEditor::spell()
{
    // The spell check works on the stored caption: what was typed goes first.
    if (!write())
        return;
    common::runTool(spellTool(slot_));
    box_->setPlainText(rows_.value(QStringLiteral("object"), workspace::objects::captionField(slot_)).toString());
}

void CaptionEditor::saveAndClose()
{
    // Refused while another user edits the object: the window stays with the
    // text, so nothing typed is lost.
    if (write())
        accept();
}

void CaptionEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        save_->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CaptionEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl and a click follow a web address, as links in an edit box do.
    if (watched == box_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)) {
            const QTextCursor at = box_->cursorForPosition(mouse->position().toPoint());
            const QString address = common::forms::webAddressAt(at.block().text(), at.positionInBlock());
            if (!address.isEmpty()) {
                shell::runAction(objectName(), QStringLiteral("edtCaption.Click"), [&] {
                    workspace::binding::openUrl(QUrl::fromUserInput(address));
                });
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool editcaption(store::Rows &rows, int slot, QWidget *parent)
{
    if (!rows.atRow(QStringLiteral("object")))
        return false;
    CaptionEditor editor(rows, slot, parent);
    return editor.exec() == QDialog::Accepted;
}

} // namespace images::forms
