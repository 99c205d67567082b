#include "workspace/reportpages/forms/signaturepage.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/picturebox.h"
#include "binding/services.h"
#include "binding/variables.h"
#include "images/forms/pickers.h"
#include "workspace/frame/statistics.h"
#include "workspace/reportpages/coverdocs.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

using workspace::binding::handled;

namespace {

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

SignaturePage::SignaturePage(store::Rows &rows, QWidget *parent) : WorkspacePage(parent), rows_(rows)
{
    setObjectName(QStringLiteral("pgESignature"));
    auto *layout = new QVBoxLayout(this);

    // The practice's own picture: single-user mode only.
    auto *own = new QWidget(this);
    own->setObjectName(QStringLiteral("cntSignature"));
    auto *ownLayout = new QVBoxLayout(own);
    ownLayout->setContentsMargins(0, 0, 0, 0);
    auto *select = workspace::forms::button(QStringLiteral("cmdSelectSig"),
                                            QStringLiteral("Select signature graphic for e-signature report section"),
                                            QString(), own);
    preview_ = new images::forms::PictureBox(own);
    preview_->setObjectName(QStringLiteral("imgSignature"));
    preview_->setAccessibleName(QStringLiteral("Signature graphic"));
    preview_->setDropsAccepted(false);
    preview_->setFixedSize(468, 60);
    // A box that wraps, so a long path always shows whole.
    location_ = new QPlainTextEdit(own);
    location_->setObjectName(QStringLiteral("txtSigLocation"));
    location_->setReadOnly(true);
    location_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    location_->setFixedHeight(location_->fontMetrics().lineSpacing() * 3 + 12);
    auto *caption = new QLabel(QStringLiteral("Location of Signature Graphic File (read only)"), own);
    caption->setBuddy(location_);
    auto *remove = workspace::forms::button(QStringLiteral("cmdRemoveSig"), QStringLiteral("Remove signature graphic"),
                                            QString(), own);
    auto *selectRow = new QHBoxLayout;
    selectRow->addWidget(select);
    selectRow->addStretch();
    ownLayout->addLayout(selectRow);
    ownLayout->addWidget(preview_);
    ownLayout->addWidget(wrapped(QStringLiteral("Signature graphic must be 468 X 60 in size.  Sign a blank page and scan "
                                                "the page and cut and resize to 468 X 60.  Then attach here."),
                                 own));
    ownLayout->addWidget(caption);
    ownLayout->addWidget(location_);
    auto *removeRow = new QHBoxLayout;
    removeRow->addWidget(remove);
    removeRow->addStretch();
    ownLayout->addLayout(removeRow);
    layout->addWidget(own);

    auto *multi = wrapped(QStringLiteral("To attach an electronic signature, open the Administration - Setup Appraisers "
                                         "and attach the signature image file to the appraiser."),
                          this);
    multi->setObjectName(QStringLiteral("lblMultiUser"));
    layout->addWidget(multi);
    const bool multiUser = rows.session().multi;
    own->setVisible(!multiUser);
    multi->setVisible(multiUser);

    auto *disclaimer = workspace::forms::memoBox(
        QStringLiteral("edtDisclaimer"), QStringLiteral("Enter any disclaimer you wish that will print under the signature image"),
        this);
    auto *disclaimerCaption =
        new QLabel(QStringLiteral("Enter E-Signature Disclaimer that prints under the electronic signature"), this);
    disclaimerCaption->setBuddy(disclaimer);
    binding::bindMemo(rows, disclaimer, QStringLiteral("company"), "sigd");
    layout->addWidget(disclaimerCaption);
    layout->addWidget(disclaimer, 1);
    layout->addWidget(wrapped(QStringLiteral("Electronic signature and disclaimer only prints if you have the Report "
                                             "Setting \"Print electronic signature section\" checked."),
                              this));

    connect(select, &QPushButton::clicked, this,
            [this, select] { handled(select, QStringLiteral("Click"), [this] { this->select(); }); });
    connect(remove, &QPushButton::clicked, this,
            [this, remove] { handled(remove, QStringLiteral("Click"), [this] { this->remove(); }); });
    connect(&rows, &store::Rows::variableChanged, this, [this](const QString &name) {
        if (name.compare(QLatin1String("_sig"), Qt::CaseInsensitive) == 0)
            showSignature();
    });
    showSignature();
}

void SignaturePage::selected()
{
    frame::appraiser_sig(rows_.session());
    rows_.varChanged(QStringLiteral("_sig"));
}

void SignaturePage::showSignature()
{
    const QString sig = frame::text(rows_.session(), QStringLiteral("_sig"));
    preview_->showFile(sig);
    location_->setPlainText(sig);
}

void SignaturePage::select()
{
    store::Session &session = rows_.session();
    const QString current = frame::text(session, QStringLiteral("_sig"));
    const QString folder = !current.isEmpty() ? QFileInfo(current).absolutePath()
                                              : frame::text(session, QStringLiteral("_picturesfolder"));
    const QString chosen = images::forms::choosePicture(this, folder, QStringLiteral("Select File"));
    signatureChosen(session, chosen);
    rows_.changed(QStringLiteral("company"), "sig");
    rows_.varChanged(QStringLiteral("_sig"));
}

void SignaturePage::remove()
{
    removeSignatureGraphic(rows_.session());
    rows_.changed(QStringLiteral("company"), "sig");
    rows_.varChanged(QStringLiteral("_sig"));
}

} // namespace workspace::reportpages::forms
