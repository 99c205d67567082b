#include "images/forms/slotgroup.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/picturebox.h"
#include "binding/variables.h"
#include "images/forms/slottools.h"
#include "images/pictures.h"
#include "shell/errorhandler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace images::forms {

QPushButton *iconButton(const SlotSpec::Control &control, QWidget *parent)
{
    QPushButton *b = workspace::forms::pictureButton(control.name, control.icon, control.fallback, control.tip, parent);
    b->setAccessibleName(control.tip.trimmed());
    b->setAutoDefault(false);
    return b;
}

LinkButtons linkButtons(store::Rows &rows, const QString &links, const QString &linksCaption, const QString &refresh,
                        const QString &refreshCaption, QWidget *parent)
{
    LinkButtons b;
    b.links = workspace::forms::button(links, linksCaption,
                                       QStringLiteral("Click here to view the location of these images on your computer"),
                                       parent);
    b.links->setIcon(workspace::forms::programPicture(QStringLiteral("chainlink.bmp"), QStyle::SP_FileLinkIcon));
    b.refresh = workspace::forms::button(refresh, refreshCaption,
                                         QStringLiteral("Click here to refresh the pictures after editing them"), parent);
    b.refresh->setIcon(workspace::forms::programPicture(QStringLiteral("refresh.bmp"), QStyle::SP_DialogResetButton));
    store::Rows *r = &rows;
    QObject::connect(b.links, &QPushButton::clicked, parent, [r, parent, links] {
        shell::runAction(QStringLiteral("appraisal"), links + QStringLiteral(".Click"), [r, parent] { viewLinks(*r, parent); });
    });
    QObject::connect(b.refresh, &QPushButton::clicked, parent, [r, parent, refresh] {
        shell::runAction(QStringLiteral("appraisal"), refresh + QStringLiteral(".Click"),
                         [r, parent] { refreshPictures(*r, parent); });
    });
    return b;
}

SlotSpec::Control control(SlotSpec::Control icon, const QString &name, const QString &tip)
{
    icon.name = name;
    icon.tip = tip;
    return icon;
}

QWidget *iconLegend(const std::vector<std::pair<SlotSpec::Control, QString>> &entries, QWidget *parent)
{
    auto *legend = new QWidget(parent);
    legend->setObjectName(QStringLiteral("Label15"));
    auto *layout = new QVBoxLayout(legend);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    QLabel *heading = workspace::forms::heading(QStringLiteral("Legend"), legend);
    layout->addWidget(heading);
    for (const auto &[icon, text] : entries) {
        auto *row = new QHBoxLayout;
        auto *picture = new QLabel(legend);
        picture->setPixmap(workspace::forms::programPicture(icon.icon, icon.fallback).pixmap(16, 16));
        picture->setAccessibleName(text);
        row->addWidget(picture);
        row->addWidget(new QLabel(text, legend));
        row->addStretch();
        layout->addLayout(row);
    }
    return legend;
}

SlotGroup::SlotGroup(store::Rows &rows, const SlotSpec &spec, QWidget *parent)
    : QWidget(parent), rows_(rows), spec_(spec)
{
    setObjectName(QStringLiteral("grpSlot%1").arg(spec.slot));
    const int slot = spec.slot;

    stack_ = new QStackedWidget(this);
    box_ = new PictureBox(stack_);
    box_->setObjectName(spec.box.name);
    box_->setToolTip(spec.box.tip);
    box_->setAccessibleName(QStringLiteral("Image %1").arg(slot));
    box_->setDragSource(true);
    note_ = workspace::forms::note(spec.missingText, stack_);
    note_->setObjectName(spec.note.name);
    note_->setToolTip(spec.note.tip);
    note_->setAlignment(Qt::AlignCenter);
    note_->setFrameShape(QFrame::StyledPanel);
    note_->setAutoFillBackground(true);
    stack_->addWidget(box_);
    stack_->addWidget(note_);
    stack_->setFixedSize(220, 165);

    auto *captionLabel = new QLabel(QStringLiteral("Caption"), this);
    caption_ = new QPlainTextEdit(this);
    caption_->setObjectName(spec.caption.name);
    caption_->setToolTip(spec.caption.tip);
    caption_->setAccessibleName(QStringLiteral("Caption %1").arg(slot));
    caption_->setTabChangesFocus(true);
    caption_->setFixedSize(220, 70);
    captionLabel->setBuddy(caption_);
    workspace::binding::bindMemo(rows, caption_, QStringLiteral("object"), workspace::objects::captionField(slot));

    QPushButton *add = iconButton(spec.add, this);
    QPushButton *remove = iconButton(spec.remove, this);
    QPushButton *edit = iconButton(spec.edit, this);
    QPushButton *captionButton = iconButton(spec.captionButton, this);
    QPushButton *rotate = iconButton(spec.rotate, this);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    for (QPushButton *b : {add, remove, edit, captionButton, rotate})
        buttons->addWidget(b);
    if (!spec.warning.name.isEmpty()) {
        warning_ = iconButton(spec.warning, this);
        warning_->setFlat(true);
        buttons->addWidget(warning_);
    }
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(stack_);
    layout->addLayout(buttons);
    layout->addWidget(captionLabel);
    layout->addWidget(caption_);
    layout->addStretch();

    connect(box_, &PictureBox::clicked, this,
            [this, slot] { run("Click", [this, slot] { viewSlot(rows_, slot, this); }); });
    connect(box_, &PictureBox::dropped, this, [this, slot](const QStringList &files) {
        run("OLEDragDrop", [this, slot, files] { dropOnSlot(rows_, slot, files, this); });
    });
    connect(box_, &PictureBox::dragEnded, this,
            [this, slot] { run("OLECompleteDrag", [this, slot] { slotDragEnded(rows_, slot, this); }); });
    connect(add, &QPushButton::clicked, this, [this, slot] { run("add", [this, slot] { addToSlot(rows_, slot, this); }); });
    connect(remove, &QPushButton::clicked, this,
            [this, slot] { run("delete", [this, slot] { deleteFromSlot(rows_, slot, this); }); });
    connect(edit, &QPushButton::clicked, this,
            [this, slot] { run("edit", [this, slot] { editSlotOutside(rows_, slot, this); }); });
    connect(captionButton, &QPushButton::clicked, this,
            [this, slot] { run("caption", [this, slot] { editSlotCaption(rows_, slot, this); }); });
    connect(rotate, &QPushButton::clicked, this,
            [this, slot] { run("rotate", [this, slot] { rotateSlot(rows_, slot, this); }); });
    // A new path in the slot (a pick, a drop, a relink) shows at once.
    connect(&rows, &store::Rows::variableChanged, this, [this, slot](const QString &name) {
        if (name.compare(QStringLiteral("_p%1").arg(slot), Qt::CaseInsensitive) == 0)
            showSlot();
    });
}

void SlotGroup::run(const char *control, const std::function<void()> &handler)
{
    shell::runAction(QStringLiteral("appraisal"), spec_.box.name + '.' + QString::fromLatin1(control), handler);
}

void SlotGroup::showSlot()
{
    const workspace::objects::PictureDisplay shown = workspace::objects::showSlot(rows_.session(), spec_.slot);
    box_->showFile(shown.file);
    stack_->setCurrentWidget(shown.missing ? static_cast<QWidget *>(note_) : box_);
    // While the note shows, the box can be neither clicked nor dropped on.
    box_->setVisible(!shown.missing);
    note_->setVisible(shown.missing);
    if (warning_)
        warning_->setVisible(workspace::frame::count(rows_.session(), QStringLiteral("_img%1large").arg(spec_.slot)) ==
                             1);
}

} // namespace images::forms
