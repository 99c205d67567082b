#include "workspace/objects/forms/flexfieldstab.h"

#include "libraries/forms/autotextbox.h"

#include "binding/captions.h"
#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/objectroutines.h"
#include "workspace/objects/forms/boundcontrols.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace workspace::objects::forms {

using platform::dbf::Value;

namespace {

// The caption boxes of flex fields 1 to 8 (the fifth is `Text9`: `Text5` is the number).
const char *kCaptionNames[8] = {"Text1", "Text2", "Text3", "Text4", "Text9", "Text6", "Text7", "Text8"};

} // namespace

FlexFieldsTab::FlexFieldsTab(store::Rows &rows, QWidget *parent) : InnerTab(rows, parent)
{
    auto *page = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    page->addLayout(top);
    idCaption_ = new QLabel(this);
    idCaption_->setObjectName(QStringLiteral("Text10"));
    id_ = workspace::forms::lineEdit(QStringLiteral("Text5"), QStringLiteral("Enter Object ID-up to 8 characters"), this);
    bindShown(rows, id_, QStringLiteral("object"), "id", [](const Value &v) { return QString::number(v.toInt()); });
    id_->setFocusPolicy(Qt::NoFocus);
    id_->setFixedWidth(id_->fontMetrics().horizontalAdvance(QStringLiteral("999999999")) + 16);
    ownId_ = workspace::forms::lineEdit(QStringLiteral("Text20"), QStringLiteral("Enter Object ID-up to 30 characters"),
                                        this);
    bindOwnNumber(rows, ownId_);
    ownId_->setFocusPolicy(Qt::ClickFocus); // skipped by the Tab key
    ownId_->setFixedWidth(ownId_->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('X'))) + 16);
    idCaption_->setBuddy(id_);
    // Only one of the two shows; the other is named the same for a screen reader.
    ownId_->setAccessibleName(QStringLiteral("Object ID"));
    top->addWidget(idCaption_);
    top->addWidget(id_);
    top->addWidget(ownId_);
    top->addSpacing(24);
    typeCaption_ = new QLabel(this);
    typeCaption_->setObjectName(QStringLiteral("Text14"));
    type_ = typeBox(rows, QStringLiteral("txtFlexType"), typeCaption_, this);
    top->addWidget(typeCaption_, 0, Qt::AlignTop);
    top->addWidget(type_, 1);

    auto *grid = new QGridLayout;
    page->addLayout(grid, 1);
    const auto &flex = frame::flexFields();
    for (int i = 0; i < 8; ++i) {
        auto *caption = new QLabel(this);
        caption->setObjectName(QString::fromLatin1(kCaptionNames[i]));
        QPlainTextEdit *box = workspace::forms::memoBox(QStringLiteral("Edit%1").arg(i + 1),
                                                        QStringLiteral("Double click to edit in larger window"), this);
        box->setStatusTip(QStringLiteral("Press F7 to spell check"));
        binding::Binding *b = binding::bindMemo(rows, box, QStringLiteral("object"), flex[size_t(i)].object);
        b->afterWrite = [this] { refreshWeights(); };
        attachFieldBox(rows, box, flex[size_t(i)].object);
        showLinks(box);
        caption->setBuddy(box);
        // Flex fields 1 to 4 down the left, 5 to 8 down the right.
        const int row = (i % 4) * 2;
        const int column = i / 4;
        grid->addWidget(caption, row, column);
        grid->addWidget(box, row + 1, column);
        captions_[size_t(i)] = caption;
        boxes_[size_t(i)] = box;
    }

    auto *bottom = new QHBoxLayout;
    page->addLayout(bottom);
    auto *note = workspace::forms::note(
        QStringLiteral("Flex fields are additional fields in case the fields on the object/item information screen are "
                       "not enough.  You can set the field labels for the flex fields from the Appraisal Setup-Change "
                       "Field Labels tab. Only flex fields 1-4 print on reports. "),
        this);
    note->setObjectName(QStringLiteral("Label2"));
    bottom->addWidget(note, 1);
    tip_ = workspace::forms::pictureButton(QStringLiteral("cmdTip"), QStringLiteral("tip.bmp"),
                                           QStyle::SP_MessageBoxInformation, QStringLiteral("Click here for a tip"),
                                           this);
    nameFromTip(tip_);
    bottom->addWidget(tip_, 0, Qt::AlignTop);

    tipPanel_ = new QFrame(this);
    tipPanel_->setObjectName(QStringLiteral("tipPanel"));
    tipPanel_->setFrameShape(QFrame::StyledPanel);
    auto *tipLayout = new QHBoxLayout(tipPanel_);
    auto *tipText = workspace::forms::note(
        QStringLiteral("Tip: give the flex fields names of their own for this appraisal on the Appraisal Setup tab "
                       "(Change Field Labels). Flex fields 1 to 4 print in the appraisal report and go out with the "
                       "object e-mail; flex fields 5 to 8 are kept for your own notes."),
        tipPanel_);
    tipText->setObjectName(QStringLiteral("edtTip"));
    auto *hide = workspace::forms::button(QStringLiteral("cmdHideTip"), QStringLiteral("Hide Tip"),
                                          QStringLiteral("Click here to hide this tip"), tipPanel_);
    auto *hideAll = workspace::forms::button(QStringLiteral("cmdHideAllTips"), QStringLiteral("Hide All Tips"),
                                             QStringLiteral("Click here to hide the tips of this tab"), tipPanel_);
    tipLayout->addWidget(tipText, 1);
    tipLayout->addWidget(hide);
    tipLayout->addWidget(hideAll);
    page->addWidget(tipPanel_);
    tipPanel_->hide();
    connect(tip_, &QPushButton::clicked, tipPanel_, &QWidget::show);
    connect(hide, &QPushButton::clicked, tipPanel_, &QWidget::hide);
    connect(hideAll, &QPushButton::clicked, this, [this] {
        tipPanel_->hide();
        tip_->hide();
    });

    // Any change of the current object or of one of its flex fields settles the weights.
    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &alias) {
        if (alias == QLatin1String("object"))
            refreshWeights();
    });
    connect(&rows, &store::Rows::everythingChanged, this, &FlexFieldsTab::refreshWeights);

    refreshLabels();
    refreshWeights();
    applyNumbering();
    inputsChanged();
}

void FlexFieldsTab::entered()
{
    refreshLabels();
    refreshWeights();
}

void FlexFieldsTab::refreshed(ObjectsPage::Routines routines)
{
    if (routines & (ObjectsPage::FieldLabels | ObjectsPage::Pages))
        refreshWeights();
}

void FlexFieldsTab::reapply(workspace::forms::Rule rule)
{
    switch (rule) {
    case workspace::forms::Rule::Captions:
        refreshLabels();
        refreshWeights();
        break;
    case workspace::forms::Rule::Numbering: applyNumbering(); break;
    default: break;
    }
}

void FlexFieldsTab::inputsChanged()
{
    const bool on = inputsOn();
    for (QPlainTextEdit *box : boxes_)
        box->setEnabled(on);
    type_->setEnabled(on);
    ownId_->setEnabled(on);
}

void FlexFieldsTab::refreshLabels()
{
    store::Session &session = rows().session();
    const auto &flex = frame::flexFields();
    for (int i = 0; i < 8; ++i)
        captions_[size_t(i)]->setText(frame::fieldCaption(session, flex[size_t(i)]));
    typeCaption_->setText(typeCaption(session));
}

void FlexFieldsTab::refreshWeights()
{
    store::Session &session = rows().session();
    if (!session.isOpen(QStringLiteral("object")))
        return;
    const auto &flex = frame::flexFields();
    for (int i = 0; i < 8; ++i)
        setBold(captions_[size_t(i)], frame::fieldFilled(session, flex[size_t(i)].object));
}

void FlexFieldsTab::applyNumbering()
{
    platform::dbf::Cursor &prefs = rows().session().area("preferences");
    const bool own = prefs.value("use_number").toBool();
    idCaption_->setText(prefs.value("p_itm_obj").toBool() ? QStringLiteral("Item #:") : QStringLiteral("Object ID:"));
    id_->setVisible(!own);
    ownId_->setVisible(own);
}

} // namespace workspace::objects::forms
