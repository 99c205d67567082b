#include "shell/users/forms/appraiserwindow.h"

#include "common/forms/fitting.h"
#include "common/messages.h"
#include "shell/errorhandler.h"
#include "shell/helpers/forms/helptopic.h"
#include "common/tools.h"
#include "shell/users/forms/loginwindow.h"
#include "common/forms/maskedbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace shell::users::forms {

using Button = AppraiserBook::Button;

namespace {

constexpr int kHelpTopic = 2000;
// The focus colours of every entry box (`_bcget`, `_bclost`).
const char *kFocusColours = "QLineEdit:focus { background: rgb(208, 241, 249); } QLineEdit { background: white; }";

QString systemSignaturePicker(QWidget *parent, const QString &folder)
{
    QFileDialog dialog(parent, QString(), folder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns << "*." + QString::fromLatin1(format);
    dialog.setNameFilter("Pictures (" + patterns.join(' ') + ")");
    dialog.setLabelText(QFileDialog::Accept, "Select File");
    return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                     : QString();
}

SignaturePicker &signaturePicker()
{
    static SignaturePicker p = systemSignaturePicker;
    return p;
}

QString boxName(const char *field)
{
    QString f = QString::fromLatin1(field);
    return "txt" + f.left(1).toUpper() + f.mid(1);
}

} // namespace

SignaturePicker setSignaturePicker(SignaturePicker picker)
{
    SignaturePicker old = signaturePicker();
    signaturePicker() = picker ? std::move(picker) : SignaturePicker(systemSignaturePicker);
    return old;
}

// ---------------------------------------------------------------- the window

AppraiserWindow::AppraiserWindow(store::Session &session, const store::Places &places, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session),
      places_(places), book_(session)
{
    setObjectName("frmAppraiserInfo");
    setWindowTitle("Veririzev Information");
    setModal(true);
    setStyleSheet(kFocusColours);

    auto *heading = new QLabel("Veririzev Information", this);
    heading->setObjectName("lblHeading");
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    heading->setFont(f);
    auto *help = new QLabel("<a href=\"help\">What is Veririzev Information?</a>", this);
    help->setObjectName("lblHelp");
    help->setCursor(Qt::PointingHandCursor);
    connect(help, &QLabel::linkActivated, this, [this] {
        runAction("appraiserinfo", "lblHelp.Click", [this] { helpers::forms::openHelp(session_, kHelpTopic); });
    });

    list_ = new QTreeWidget(this);
    list_->setObjectName("lstAppraisers");
    list_->setAccessibleName("Veririzevs");
    list_->setColumnCount(1);
    list_->setHeaderLabels({"Name"});
    list_->setRootIsDecorated(false);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        if (book_.state() != EditState::Browsing)
            return;
        const uint32_t recno = item->data(0, Qt::UserRole).toUInt();
        act("lstAppraisers.Click", [this, recno] { book_.show(recno); });
    });

    auto *grid = new QGridLayout;
    int row = 0;
    for (const AppraiserBox &b : AppraiserBook::boxes()) {
        auto *box = new QLineEdit(this);
        box->setObjectName(boxName(b.field));
        if (b.maxLength > 0)
            box->setMaxLength(b.maxLength);
        if (*b.mask) {
            box->setInputMask(b.mask);
            common::forms::fitToMask(box);
            common::forms::keepClicksInMask(box);
        } else {
            common::forms::fitToStartOf(box, b.maxLength);
        }
        if (b.readOnly) {
            box->setReadOnly(true);
            box->setFocusPolicy(Qt::NoFocus); // skipped by the Tab key
        }
        const char *field = b.field;
        connect(box, &QLineEdit::textEdited, this, [this, field](const QString &text) {
            act("txt.InteractiveChange", [&] { book_.setText(field, text); }, false);
        });
        auto *label = new QLabel(b.label, this);
        if (qstrcmp(b.field, "username") == 0)
            label->setText("&User ID:");
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        if (qstrcmp(b.field, "id") == 0)
            grid->addWidget(new QLabel("Read only", this), row, 2);
        boxes_[b.field] = box;
        ++row;
    }
    password_ = passwordBox(this, "txtPassword", AppraiserBook::kPasswordLength);
    connect(password_, &QLineEdit::editingFinished, this, [this] {
        const QString typed = password_->text();
        password_->clear();
        act("txtPassword.LostFocus", [&] { book_.passwordEntered(typed); }, false);
    });
    auto *passwordLabel = new QLabel("&Password:", this);
    passwordLabel->setBuddy(password_);
    grid->addWidget(passwordLabel, row, 0);
    grid->addWidget(password_, row++, 1);
    admin_ = new QCheckBox("Administrator", this);
    admin_->setObjectName("chkAdmin");
    connect(admin_, &QCheckBox::clicked, this,
            [this](bool on) { act("chkAdmin.Click", [&] { book_.setAdmin(on); }, false); });
    grid->addWidget(admin_, row++, 1);

    // The photo and the e-signature.
    photo_ = new QLabel(this);
    photo_->setObjectName("imgPhoto");
    photo_->setFixedSize(160, 160);
    photo_->setAlignment(Qt::AlignCenter);
    photo_->setFrameShape(QFrame::Box);
    addPhoto_ = new QPushButton("Add Photo", this);
    addPhoto_->setObjectName("cmdAddPhoto");
    addPhoto_->setEnabled(common::hasTool("add_pict_appr"));
    connect(addPhoto_, &QPushButton::clicked, this, [this] { act("cmdAddPhoto.Click", [this] { addPhoto(); }, false); });
    auto *removePhoto = new QPushButton("Remove Photo", this);
    removePhoto->setObjectName("cmdRemovePhoto");
    connect(removePhoto, &QPushButton::clicked, this,
            [this] { act("cmdRemovePhoto.Click", [this] { book_.removePhoto(); }, false); });
    signature_ = new QLabel(this);
    signature_->setObjectName("imgSignature");
    signature_->setFixedSize(234, 30);
    signature_->setAlignment(Qt::AlignCenter);
    signature_->setFrameShape(QFrame::Box);
    auto *selectSignature = new QPushButton("Select e-signature graphic", this);
    selectSignature->setObjectName("cmdSelectSignature");
    connect(selectSignature, &QPushButton::clicked, this,
            [this] { act("cmdSelectSignature.Click", [this] { this->selectSignature(); }, false); });
    signatureFile_ = new QLineEdit(this);
    signatureFile_->setObjectName("txtSignatureFile");
    signatureFile_->setReadOnly(true);
    signatureFile_->setFocusPolicy(Qt::NoFocus);

    auto *pictures = new QVBoxLayout;
    pictures->addWidget(photo_);
    pictures->addWidget(new QLabel("Veririzev Photo", this));
    pictures->addWidget(addPhoto_);
    pictures->addWidget(removePhoto);
    pictures->addSpacing(12);
    pictures->addWidget(signature_);
    pictures->addWidget(new QLabel("Signature Graphic must be 468 X 60 in size", this));
    pictures->addWidget(selectSignature);
    auto *fileCaption = new QLabel("Location of Signature Graphic File (read only)", this);
    fileCaption->setBuddy(signatureFile_);
    pictures->addWidget(fileCaption);
    pictures->addWidget(signatureFile_);
    pictures->addStretch();

    const std::tuple<Button, const char *, const char *> specs[] = {
        {Button::First, "cmdFirst", "&First"},    {Button::Previous, "cmdPrevious", "&Previous"},
        {Button::Next, "cmdNext", "&Next"},       {Button::Last, "cmdLast", "&Last"},
        {Button::AddNew, "cmdAdd", "Add N&ew"},   {Button::Save, "cmdSave", "&Save"},
        {Button::Delete, "cmdDelete", "&Delete"}, {Button::Close, "cmdClose", "&Close"},
    };
    auto *buttonRow = new QHBoxLayout;
    for (const auto &[which, name, caption] : specs) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons_[which] = b;
        buttonRow->addWidget(b);
    }
    connect(buttons_[Button::First], &QPushButton::clicked, this, [this] { act("cmdFirst.Click", [this] { book_.first(); }); });
    connect(buttons_[Button::Previous], &QPushButton::clicked, this,
            [this] { act("cmdPrevious.Click", [this] { book_.previous(); }); });
    connect(buttons_[Button::Next], &QPushButton::clicked, this, [this] { act("cmdNext.Click", [this] { book_.next(); }); });
    connect(buttons_[Button::Last], &QPushButton::clicked, this, [this] { act("cmdLast.Click", [this] { book_.last(); }); });
    connect(buttons_[Button::AddNew], &QPushButton::clicked, this, [this] {
        act("cmdAdd.Click", [this] { book_.addNew(); });
        boxes_["name"]->setFocus();
    });
    connect(buttons_[Button::Save], &QPushButton::clicked, this, [this] { act("cmdSave.Click", [this] { book_.save(); }); });
    connect(buttons_[Button::Delete], &QPushButton::clicked, this, [this] { act("cmdDelete.Click", [this] { remove(); }); });
    connect(buttons_[Button::Close], &QPushButton::clicked, this, &AppraiserWindow::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(help);
    auto *middle = new QHBoxLayout;
    middle->addWidget(list_, 1);
    middle->addLayout(grid, 2);
    middle->addLayout(pictures);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(buttonRow);
    refresh(true);
}

void AppraiserWindow::act(const char *control, const std::function<void()> &step, bool showRow)
{
    runAction("appraiserinfo", control, step);
    refresh(showRow);
}

void AppraiserWindow::showPicture(QLabel *box, const QString &path)
{
    const QImage image = path.isEmpty() || !QFileInfo(path).isFile() ? QImage() : QImageReader(path).read();
    if (image.isNull())
        box->clear();
    else
        box->setPixmap(QPixmap::fromImage(
            image.scaled(box->contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void AppraiserWindow::refresh(bool showRow)
{
    if (showRow) {
        for (const auto &[field, box] : boxes_)
            box->setText(book_.text(field.toLatin1().constData()));
        password_->clear();
        admin_->setChecked(book_.admin());
        list_->clear();
        for (const AppraiserBook::Entry &e : book_.entries()) {
            auto *item = new QTreeWidgetItem(list_, {e.name});
            item->setData(0, Qt::UserRole, e.recno);
            if (e.recno == book_.recno())
                list_->setCurrentItem(item);
        }
    }
    showPicture(photo_, book_.photo());
    showPicture(signature_, book_.signature());
    signatureFile_->setText(book_.signature());
    for (const auto &[which, b] : buttons_)
        b->setEnabled(book_.enabled(which));
    list_->setEnabled(book_.state() == EditState::Browsing);
}

void AppraiserWindow::addPhoto()
{
    const QString working = QDir::currentPath();
    const QString fallback = places_.pictures.isEmpty() ? QDir::homePath() : places_.pictures;
    QDir::setCurrent(book_.photoFolder(fallback));
    struct Restore {
        QString folder;
        ~Restore() { QDir::setCurrent(folder); }
    } restore{working};
    common::runTool("add_pict_appr");
    book_.photoChosen();
}

void AppraiserWindow::selectSignature()
{
    book_.setSignature(signaturePicker()(this, QDir::currentPath()));
}

void AppraiserWindow::remove()
{
    if (!book_.hasRow())
        return;
    const QString refusal = book_.deletionRefusal();
    if (!refusal.isEmpty()) {
        common::stop("Delete Veririzev Confirmation", refusal);
        return;
    }
    {
        DeleteAppraiserDialog dialog(session_, this);
        dialog.exec();
    }
    book_.first();
}

void AppraiserWindow::reject()
{
    if (book_.enabled(Button::Close))
        QDialog::reject();
}

// ---------------------------------------------------------------- confirmation

DeleteAppraiserDialog::DeleteAppraiserDialog(store::Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), deletion_(session)
{
    setObjectName("frmDeleteConfirmAppraiser");
    setWindowTitle("Delete Veririzev Confirmation");
    setModal(true);

    auto *name = new QLineEdit(deletion_.name(), this);
    name->setObjectName("txtName");
    name->setReadOnly(true);
    auto *reassign = new QCheckBox("Reassign any Objects to another Veririzev", this);
    reassign->setObjectName("chkReassign");
    assignee_ = new QComboBox(this);
    assignee_->setObjectName("cboAssign");
    assignee_->addItems(deletion_.choices());
    assignee_->setCurrentIndex(-1); // no name chosen yet
    assignee_->hide();
    connect(reassign, &QCheckBox::toggled, this, [this](bool on) {
        deletion_.setReassign(on);
        assignee_->setVisible(on);
        if (on)
            assignee_->setFocus();
    });
    connect(assignee_, &QComboBox::currentTextChanged, this, [this](const QString &t) { deletion_.setAssignee(t); });

    auto *yes = new QPushButton("Yes-Delete", this);
    yes->setObjectName("cmdYes");
    yes->setAutoDefault(false);
    auto *no = new QPushButton("No", this);
    no->setObjectName("cmdNo");
    no->setAutoDefault(false);
    connect(yes, &QPushButton::clicked, this, [this] {
        bool done = false;
        runAction("delconfirmappraiser", "cmdYes.Click", [&] { done = deletion_.confirm(); });
        if (done)
            accept();
    });
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("You are about to delete Veririzev:", this));
    layout->addWidget(name);
    layout->addWidget(new QLabel("This will delete this Veririzev, are you sure?", this));
    layout->addWidget(reassign);
    layout->addWidget(assignee_);
    layout->addLayout(buttons);
}

} // namespace shell::users::forms
