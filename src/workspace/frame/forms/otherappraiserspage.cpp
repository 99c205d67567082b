#include "workspace/frame/forms/otherappraiserspage.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "platform/os/files.h"
#include "workspace/frame/signatures.h"
#include "workspace/frame/tabsetup.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

namespace workspace::forms {

using namespace workspace::binding;

namespace {
const char *const kNames[] = {"First Additional Veririzev Name", "Second Additional Veririzev Name",
                              "Third Additional Veririzev Name"};

// A picture scaled to fit its box, keeping its proportions.
class PictureBox : public QLabel {
public:
    using QLabel::QLabel;
    void setPicture(const QString &path)
    {
        picture_ = path.isEmpty() ? QPixmap() : QPixmap(platform::os::resolveCaseInsensitive(path));
        path_ = picture_.isNull() ? QString() : path;
        redraw();
    }
    const QString &path() const { return path_; }

protected:
    void resizeEvent(QResizeEvent *e) override
    {
        QLabel::resizeEvent(e);
        redraw();
    }

private:
    void redraw()
    {
        if (picture_.isNull())
            clear();
        else
            setPixmap(picture_.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    QPixmap picture_;
    QString path_;
};
} // namespace

OtherAppraisersPage::OtherAppraisersPage(store::Rows &rows, QWidget *parent) : WorkspacePage(parent), rows_(rows)
{
    setObjectName(QStringLiteral("pgOtherAppraisers"));
    auto *layout = new QGridLayout(this);
    layout->addWidget(note(QStringLiteral("Here you can enter the names and attach signature graphic files for other "
                                          "appraisers that may have worked on this appraisal.  If you select to print the "
                                          "electronic signature report section, these additional appraisers signatures will "
                                          "also print."),
                           this),
                      0, 0, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Signature Graphic must be 468 X 60 in size"), this), 1, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        const int slot = i + 1;
        auto *group = new QGroupBox(this);
        auto *g = new QGridLayout(group);
        auto *caption = new QLabel(QString::fromLatin1(kNames[i]), group);
        g->addWidget(caption, 0, 0);
        QLineEdit *name = lineEdit(QStringLiteral("txtApprSig%1").arg(slot), QString(), group);
        caption->setBuddy(name);
        bindText(rows, name, "preferences", "apprsig" + std::to_string(slot));
        withoutEditMenu(name);
        g->addWidget(name, 0, 1);
        auto *picture = new PictureBox(group);
        picture->setObjectName(QStringLiteral("imgSig%1").arg(slot));
        picture->setMinimumSize(234, 30);
        picture->setFrameShape(QFrame::StyledPanel);
        picture->setAlignment(Qt::AlignCenter);
        pictures_[size_t(i)] = picture;
        g->addWidget(picture, 1, 0, 1, 2);
        QPushButton *pick = pictureButton(QStringLiteral("cmdSelectSig%1").arg(slot), QStringLiteral("camera.bmp"),
                                          QStyle::SP_DialogOpenButton, QString(), group);
        pick->setText(QStringLiteral("Select e-signature graphic for certification section"));
        QPushButton *remove = pictureButton(QStringLiteral("cmdRemoveSig%1").arg(slot), QStringLiteral("delete.bmp"),
                                            QStyle::SP_TrashIcon, QString(), group);
        remove->setText(QStringLiteral("Remove Graphic"));
        // The buttons are skipped by the Tab key.
        pick->setFocusPolicy(Qt::ClickFocus);
        remove->setFocusPolicy(Qt::ClickFocus);
        g->addWidget(pick, 2, 0);
        g->addWidget(remove, 2, 1);
        connect(pick, &QPushButton::clicked, this, [this, pick, slot] {
            handled(pick, "Click", [this, slot] {
                frame::signaturePicked(rows_.session(), slot,
                                       pickFile(this, QStringLiteral("Select File"), pictureFilter()));
                rows_.changed("preferences", "sig" + std::to_string(slot));
                show(slot, rows_.value("preferences", "sig" + std::to_string(slot)).toString().trimmed());
            });
        });
        connect(remove, &QPushButton::clicked, this, [this, remove, slot] {
            handled(remove, "Click", [this, slot] {
                frame::removeSignature(rows_.session(), slot);
                rows_.changed("preferences", "sig" + std::to_string(slot));
                show(slot, QString());
            });
        });
        layout->addWidget(group, 2 + i, 0, 1, 2);
    }
    layout->setRowStretch(5, 1);
}

void OtherAppraisersPage::showSignatures()
{
    for (int slot = 1; slot <= 3; ++slot)
        show(slot, rows_.var(QStringLiteral("_formsig%1").arg(slot)).toString());
}

void OtherAppraisersPage::show(int slot, const QString &path)
{
    static_cast<PictureBox *>(pictures_[size_t(slot - 1)])->setPicture(path);
}

} // namespace workspace::forms
