#include "workspace/objects/forms/picturestab.h"

#include "libraries/forms/autotextbox.h"
#include "workspace/objects/forms/fieldboxes.h"

#include "binding/captions.h"
#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/objectroutines.h"
#include "binding/services.h"
#include "images/forms/slotgroup.h"
#include "images/forms/slottools.h"
#include "images/pictures.h"
#include "shell/errorhandler.h"
#include "shell/helpers/forms/helptopic.h"
#include "workspace/frame/forms/tabmarking.h"
#include "workspace/objects/forms/boundcontrols.h"
#include "workspace/objects/forms/objectspage.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace workspace::objects::forms {

using images::forms::SlotGroup;
using images::forms::SlotSpec;

namespace {

constexpr int kHelpTopic = 6000;

// Both pages carry the same names and the same tips: page 2's tips speak of
// its pictures as 1, 2 and 3.
SlotSpec spec(int slot)
{
    const int n = (slot - 1) % 3; // 0, 1, 2 on its page
    static const char *add[] = {"Click here to add an image to this object",
                                "Click here to add a second image to this object",
                                "Click here to add a third image to this object"};
    static const char *remove[] = {"Click here to delete the image from this object", "Click here to delete this image",
                                   "Click here to delete this image"};
    auto named = [n](const char *stem, int base) { return QString::fromLatin1(stem) + QString::number(base + n); };
    static const char *warnings[] = {"Command7", "Command10", "Command16"};
    SlotSpec s;
    s.slot = slot;
    s.box = {named("Image", 1), QStringLiteral("Click on image to view in larger window"), {}};
    s.note = {named("Text", 1), {}, {}};
    s.caption = {named("Edit", 1), QStringLiteral("Click here to enter the caption"), {}};
    s.add = images::forms::control(SlotSpec::addIcon(), named("Command", 1), QString::fromLatin1(add[n]));
    s.remove = images::forms::control(SlotSpec::deleteIcon(), named("cmdDelete", 1), QString::fromLatin1(remove[n]));
    s.edit = images::forms::control(SlotSpec::editIcon(), named("Command", 4), QStringLiteral("Click here to edit this image"));
    s.captionButton =
        images::forms::control(SlotSpec::captionIcon(), named("Command", 11), QStringLiteral("Click here to enter the caption"));
    s.rotate = images::forms::control(SlotSpec::rotateIcon(), named("Command", 17), QStringLiteral("Rotate Image"));
    s.warning = {QString::fromLatin1(warnings[n]),
                 QStringLiteral("Warning, Image %1 is over 500kb in file size.  This may cause slow printing.  "
                                "Recommendation is to have images at 1024 x 768 in size or lower.")
                     .arg(n + 1),
                 QStringLiteral("alert.bmp"), QStyle::SP_MessageBoxWarning};
    s.missingText = QStringLiteral("There is an image linked but the image file cannot be found on your system.  Click "
                                   "on the View Links button below to correct.");
    return s;
}

void run(const QString &control, const std::function<void()> &handler)
{
    shell::runAction(QStringLiteral("appraisal"), control + QStringLiteral(".Click"), handler);
}

} // namespace

void registerPicturesTab()
{
    registerInnerTab(3, [](store::Rows &rows) { return new PicturesTab(rows); });
}

PicturesTab::PicturesTab(store::Rows &rows, QWidget *parent) : WorkspacePage(parent), rows_(rows)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgfImages"));
    pages_->addTab(buildPage(1), QStringLiteral("Images Page 1"));
    pages_->addTab(buildPage(4), QStringLiteral("Images Page 2"));
    workspace::forms::markSelectedTab(pages_);
    connect(pages_, &QTabWidget::currentChanged, this, [this] { showSlots(); });
    layout->addWidget(pages_);
    applySettings();
    showSlots();
}

QWidget *PicturesTab::buildPage(int first)
{
    const int page = first == 1 ? 0 : 1;
    auto *w = new QWidget(pages_);
    w->setObjectName(QStringLiteral("pgImagesPage%1").arg(page + 1));
    auto *layout = new QVBoxLayout(w);

    // The object it shows: its number and its type.
    auto *identity = new QHBoxLayout;
    idCaption_[size_t(page)] = new QLabel(w);
    idCaption_[size_t(page)]->setObjectName(QStringLiteral("Text5"));
    id_[size_t(page)] = workspace::forms::lineEdit(QStringLiteral("Text4"), QStringLiteral("Enter Object ID-up to 8 characters"), w);
    bindShown(rows_, id_[size_t(page)], QStringLiteral("object"), "id",
              [](const platform::dbf::Value &v) { return QString::number(v.toInt()); });
    id_[size_t(page)]->setReadOnly(true);
    ownId_[size_t(page)] = workspace::forms::lineEdit(QStringLiteral("Text20"), QStringLiteral("Enter Object ID-up to 30 characters"), w);
    bindOwnNumber(rows_, ownId_[size_t(page)]);
    for (QLineEdit *box : {id_[size_t(page)], ownId_[size_t(page)]}) {
        box->setFocusPolicy(Qt::ClickFocus);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QString(20, 'W')) + 12);
        idCaption_[size_t(page)]->setBuddy(box);
    }
    // Only one of the two shows; both are named for a screen reader.
    id_[size_t(page)]->setAccessibleName(QStringLiteral("Object ID"));
    id_[size_t(page)]->setFixedWidth(id_[size_t(page)]->fontMetrics().horizontalAdvance(QStringLiteral("999999999")) + 16);
    typeCaption_[size_t(page)] = new QLabel(w);
    typeCaption_[size_t(page)]->setObjectName(QStringLiteral("Text14"));
    // Not the information tab's name for its type box: the window finds
    // that one by name to apply the report format.
    libraries::forms::XedtAutotext *type = autotextBox(rows_, QStringLiteral("edtType"), "type", QString(), w);
    type->setLines(2);
    type->setFocusPolicy(Qt::ClickFocus);
    autotextCaption(typeCaption_[size_t(page)], type);
    type_[size_t(page)] = type;
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("Label2"), QStringLiteral("What are Object Images?"), w);
    help->setEnabled(workspace::binding::helpAvailable());
    connect(help, &workspace::forms::LinkLabel::clicked, this, [this] {
        run(QStringLiteral("Label2"), [this] { shell::helpers::forms::openHelp(rows_.session(), kHelpTopic); });
    });
    identity->addWidget(idCaption_[size_t(page)]);
    identity->addWidget(id_[size_t(page)]);
    identity->addWidget(ownId_[size_t(page)]);
    identity->addSpacing(12);
    identity->addWidget(typeCaption_[size_t(page)]);
    identity->addWidget(type_[size_t(page)], 1);
    identity->addWidget(help);
    layout->addLayout(identity);

    // The three slots with the swap buttons between them.
    auto *row = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        const int slot = first + i;
        auto *group = new SlotGroup(rows_, spec(slot), w);
        slots_[size_t(slot - 1)] = group;
        group->captionBox()->setFocusPolicy(Qt::ClickFocus); // reached with the mouse
        row->addWidget(group);
        if (i < 2) {
            const QString tip = QStringLiteral("Click here to swap picture %1 and picture %2").arg(i + 1).arg(i + 2);
            QPushButton *swap = images::forms::iconButton(
                images::forms::control(SlotSpec::swapIcon(), QStringLiteral("Command%1").arg(14 + i), tip), w);
            row->addWidget(swap, 0, Qt::AlignVCenter);
            connect(swap, &QPushButton::clicked, this, [this, swap, slot] {
                run(swap->objectName(), [this, slot] { images::forms::swapSlots(rows_, slot, slot + 1, this); });
            });
        }
    }
    row->addStretch();
    layout->addLayout(row);

    // The notes, the two buttons and the legend.
    auto *bottom = new QHBoxLayout;
    auto *notes = new QVBoxLayout;
    QLabel *label3 = workspace::forms::note(
        QStringLiteral("If any of the images show that the image is not found, you can use the View Links button to "
                       "see the location where Tavrell is looking for the image.  You can also fix the link to the "
                       "image if needed."),
        w);
    label3->setObjectName(QStringLiteral("Label3"));
    QLabel *label4 =
        workspace::forms::note(QStringLiteral("You can also drag and drop image files onto each image preview area."), w);
    label4->setObjectName(QStringLiteral("Label4"));
    notes->addWidget(label3);
    notes->addWidget(label4);
    auto *buttons = new QHBoxLayout;
    const images::forms::LinkButtons tools =
        images::forms::linkButtons(rows_, QStringLiteral("Command8"), QStringLiteral("View Links"),
                                   QStringLiteral("Command9"), QStringLiteral("Refresh Pictures"), w);
    for (QPushButton *b : {tools.links, tools.refresh}) {
        b->setFocusPolicy(Qt::ClickFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    notes->addLayout(buttons);
    bottom->addLayout(notes, 1);
    bottom->addWidget(images::forms::iconLegend({{SlotSpec::addIcon(), QStringLiteral("-Add Image")},
                                                 {SlotSpec::deleteIcon(), QStringLiteral("-Delete Image")},
                                                 {SlotSpec::editIcon(), QStringLiteral("-Edit Image")},
                                                 {SlotSpec::captionIcon(), QStringLiteral("-Edit Caption")},
                                                 {SlotSpec::swapIcon(), QStringLiteral("-Swap Image Locations")},
                                                 {SlotSpec::rotateIcon(), QStringLiteral("-Rotate Image")}},
                                                w));
    layout->addLayout(bottom);
    layout->addStretch();
    return w;
}

ObjectsPage *PicturesTab::objectsPage() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *page = qobject_cast<ObjectsPage *>(w))
            return page;
    return nullptr;
}

void PicturesTab::selected()
{
    applySettings();
    applyInputs();
    showSlots();
}

void PicturesTab::reapply(workspace::forms::Rule rule)
{
    switch (rule) {
    case workspace::forms::Rule::Pictures: showSlots(); break;
    case workspace::forms::Rule::Numbering:
    case workspace::forms::Rule::Captions: applySettings(); break;
    default: break;
    }
}

void PicturesTab::showSlots()
{
    for (SlotGroup *group : slots_)
        group->showSlot();
}

void PicturesTab::applySettings()
{
    store::Session &session = rows_.session();
    platform::dbf::Cursor &prefs = session.area("preferences");
    const bool items = prefs.value("p_itm_obj").toBool();
    const bool own = prefs.value("use_number").toBool();
    for (size_t page = 0; page < 2; ++page) {
        idCaption_[page]->setText(items ? QStringLiteral("Item #:") : QStringLiteral("Object ID:"));
        id_[page]->setVisible(!own);
        ownId_[page]->setVisible(own);
        typeCaption_[page]->setText(workspace::frame::fieldCaption(session, workspace::frame::descriptiveFields().front()));
    }
}

void PicturesTab::applyInputs()
{
    // The typing boxes follow the objects page (in multi-user mode only while
    // the object is being added or edited); the picture tools always work.
    const ObjectsPage *page = objectsPage();
    const bool on = !page || page->inputsOn();
    for (size_t p = 0; p < 2; ++p)
        for (QWidget *w : std::initializer_list<QWidget *>{ownId_[p], type_[p]})
            w->setEnabled(on);
    for (SlotGroup *group : slots_)
        group->captionBox()->setEnabled(on);
}

} // namespace workspace::objects::forms
