#include "workspace/objects/forms/editobjectfield.h"

#include "binding/captions.h"
#include "binding/fields.h"
#include "binding/forms/picturebox.h"
#include "binding/forms/viewers.h"
#include "binding/services.h"
#include "binding/variables.h"
#include "common/tools.h"
#include "images/forms/pickers.h"
#include "libraries/forms/autotextbox.h"
#include "objtools/deletion.h"
#include "platform/dbf/errors.h"
#include "workspace/objects/forms/fieldboxes.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace workspace::objects::forms {

namespace {

const char *kMissing = "There is an image linked but the image file cannot be found on your system.  Click on the Add "
                       "Picture button below to correct";

QString captionOf(store::Session &session, const std::string &field)
{
    for (const auto *fields : {&frame::descriptiveFields(), &frame::flexFields()})
        for (const frame::LabelledField &f : *fields)
            if (field == f.object)
                return frame::caption(session, f);
    return QString::fromStdString(field);
}

} // namespace

FieldZoomWindow::FieldZoomWindow(store::Rows &rows, const QString &reference, QWidget *parent)
    : QWidget(parent, Qt::Window), rows_(rows), held_(rows.session(), reference)
{
    store::Session &session = rows.session();
    setObjectName(QStringLiteral("editobjectfield"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    setAccessibleName(captionOf(session, held_.field()));
    // The workspace's shared paths of the first three pictures, as the window found them.
    const auto pictures = held_.pictures();
    for (int slot = 1; slot <= 3; ++slot)
        frame::setText(session, QStringLiteral("_p%1").arg(slot), pictures[size_t(slot - 1)].path);

    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    layout->addLayout(left, 3);
    // An autotext box without a list: it has nothing to offer or to add to.
    box_ = new libraries::forms::XedtAutotext(rows, libraries::AutotextSource{}, this);
    box_->setToolTip(QString());
    box_->setObjectName(QStringLiteral("edtField"));
    box_->setAccessibleName(accessibleName());
    box_->setTabChangesFocus(true);
    box_->setMinimumSize(560, 420);
    box_->installEventFilter(this);
    box_->viewport()->installEventFilter(this); // its double click opens nothing
    left->addWidget(box_, 1);

    auto *buttons = new QHBoxLayout;
    left->addLayout(buttons);
    if (session.multi) {
        editNote_ = new QLabel(QStringLiteral("Click edit button  to edit ------->"), this);
        editNote_->setObjectName(QStringLiteral("lblEdit"));
        edit_ = new QPushButton(QStringLiteral("Edit"), this);
        edit_->setObjectName(QStringLiteral("cmdEdit"));
        editNote_->setBuddy(edit_);
        buttons->addWidget(editNote_);
        buttons->addWidget(edit_);
        box_->setEnabled(false);
        connect(edit_, &QPushButton::clicked, this, [this] {
            box_->setEnabled(true);
            box_->setFocus();
        });
    }
    buttons->addStretch();
    auto *close = new QPushButton(QStringLiteral("Save && Close"), this); // "&&": an ampersand, not an access key
    close->setObjectName(QStringLiteral("cmdSave"));
    close->setToolTip(QStringLiteral("Click here to save and close this screen"));
    buttons->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape presses it, as the cancel button of the window.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, close, &QPushButton::click);

    auto *right = new QVBoxLayout;
    layout->addLayout(right, 1);
    auto *hint = new QLabel(QStringLiteral("Click on picture to view larger image"), this);
    hint->setObjectName(QStringLiteral("lblPictures"));
    right->addWidget(hint);
    for (int i = 0; i < 3; ++i) {
        auto *picture = new PictureBox(this);
        picture->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        picture->setDropsAccepted(false);
        picture->setFixedSize(200, 150);
        auto *notice = new QLabel(QString::fromLatin1(kMissing), this);
        notice->setObjectName(QStringLiteral("lblMissing%1").arg(i + 1));
        notice->setWordWrap(true);
        notice->setFixedWidth(200);
        notice->setToolTip(QStringLiteral("Click on image to view in larger screen"));
        right->addWidget(picture);
        right->addWidget(notice);
        pictures_[size_t(i)] = picture;
        notices_[size_t(i)] = notice;
        connect(picture, &PictureBox::clicked, this, [this, i] {
            binding::handled(pictures_[size_t(i)], QStringLiteral("Click"), [this, i] {
                // The viewer opens on the picture's path; an empty slot opens it empty.
                images::forms::showpict(held_.pictures()[size_t(i)].file, this);
            });
        });
    }
    right->addStretch();
    showPictures();

    load();
    connect(&rows, &store::Rows::valueChanged, this, [this](const QString &alias, const QString &field) {
        if (alias == QLatin1String("object") && field == QString::fromStdString(held_.field()) && !box_->hasFocus())
            load();
    });
    connect(&rows, &store::Rows::everythingChanged, this, [this] {
        if (!box_->hasFocus())
            load();
    });
}

void FieldZoomWindow::load()
{
    const QString text = held_.text();
    if (box_->toPlainText() != text)
        box_->setPlainText(text);
}

void FieldZoomWindow::showPictures()
{
    const auto pictures = held_.pictures();
    for (size_t i = 0; i < 3; ++i) {
        const HeldField::Picture &p = pictures[i];
        const bool missing = p.state == HeldField::Picture::State::Missing;
        pictures_[i]->setVisible(!missing);
        notices_[i]->setVisible(missing);
        pictures_[i]->showFile(p.file);
        pictures_[i]->setToolTip(p.caption);
        pictures_[i]->setAccessibleName(p.caption.isEmpty() ? QStringLiteral("Picture %1").arg(i + 1) : p.caption);
    }
}

bool FieldZoomWindow::save()
{
    try {
        const bool current = held_.isCurrent();
        if (!held_.write(box_->toPlainText()))
            return true; // the object is gone: there is nothing to write to
        if (current)
            rows_.changed(QStringLiteral("object"), held_.field());
        return true;
    } catch (const platform::dbf::LockError &) {
        objtools::objectInEditMode();
        return false;
    }
}

bool FieldZoomWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == box_->viewport() && event->type() == QEvent::MouseButtonDblClick)
        return true;
    if (watched == box_ && event->type() == QEvent::FocusOut)
        binding::handled(box_, QStringLiteral("LostFocus"), [this] { save(); });
    return QWidget::eventFilter(watched, event);
}

void FieldZoomWindow::closeEvent(QCloseEvent *event)
{
    bool saved = true;
    binding::handled(box_, QStringLiteral("Unload"), [this, &saved] { saved = save(); });
    if (!saved) {
        // The text stays in the box; closing again after the other user saved writes it.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

FieldZoomWindow *editobjectfield(store::Rows &rows, const QString &reference, QWidget *over)
{
    auto *window = new FieldZoomWindow(rows, reference, over ? over->window() : nullptr);
    window->show();
    window->raise();
    window->activateWindow();
    if (auto *box = window->findChild<QPlainTextEdit *>(QStringLiteral("edtField")); box && box->isEnabled())
        box->setFocus();
    return window;
}

} // namespace workspace::objects::forms
