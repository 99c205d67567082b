#include "images/forms/pickers.h"

#include "binding/forms/picturebox.h"
#include "binding/services.h"
#include "images/picking.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>

namespace images::forms {

namespace {

constexpr int kPreview = 200;

// The platform's picture dialog: Qt's own file dialog, which can carry the
// slot's label, the "Attach" button and a preview of the picture the user
// points at (the desktop's native dialog can do neither).
QString systemDialog(QWidget *parent, const QString &folder, const QString &label, const QString &button)
{
    QFileDialog dialog(parent, label, folder);
    dialog.setObjectName(QStringLiteral("dlgPicture"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters({workspace::binding::pictureFilter(), QStringLiteral("All files (*)")});
    dialog.setLabelText(QFileDialog::FileName, label);
    dialog.setLabelText(QFileDialog::Accept, button);
    auto *preview = new QLabel(&dialog);
    preview->setObjectName(QStringLiteral("lblPreview"));
    preview->setAccessibleName(QStringLiteral("Picture preview"));
    preview->setFixedSize(kPreview, kPreview);
    preview->setAlignment(Qt::AlignCenter);
    preview->setFrameShape(QFrame::StyledPanel);
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout()))
        grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, [preview](const QString &path) {
        const QImage picture = loadPicture(path, QSize(kPreview, kPreview));
        preview->setPixmap(picture.isNull() ? QPixmap()
                                            : QPixmap::fromImage(picture.scaled(kPreview, kPreview, Qt::KeepAspectRatio,
                                                                                Qt::SmoothTransformation)));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().front();
}

QString systemChooser(QWidget *parent, const QString &folder, const QString &label)
{
    return systemDialog(parent, folder, label, QStringLiteral("Attach"));
}

PictureChooser &chooser()
{
    static PictureChooser c = systemChooser;
    return c;
}

// A test's chooser stands in for the dialog whatever its button says.
bool &chooserInstalled()
{
    static bool installed = false;
    return installed;
}

bool pick(store::Rows &rows, const PickTarget &target, QWidget *parent)
{
    store::Session &session = rows.session();
    const QString chosen = chooser()(parent, openingFolder(session), target.label);
    const bool written = storePick(session, target, chosen);
    if (written)
        rows.changed(target.alias, target.field);
    return written;
}

} // namespace

PictureChooser setPictureChooser(PictureChooser c)
{
    PictureChooser old = chooser();
    chooserInstalled() = bool(c);
    chooser() = c ? std::move(c) : PictureChooser(systemChooser);
    return old;
}

QString choosePicture(QWidget *parent, const QString &folder, const QString &label)
{
    return chooser()(parent, folder, label);
}

QString choosePicture(QWidget *parent, const QString &folder, const QString &label, const QString &button)
{
    return chooserInstalled() ? chooser()(parent, folder, label) : systemDialog(parent, folder, label, button);
}

bool add_pict(store::Rows &rows, int slot, QWidget *parent)
{
    const bool written = pick(rows, objectSlot(slot), parent);
    rows.varChanged(QStringLiteral("_p%1").arg(slot));
    return written;
}

bool add_pictco1(store::Rows &rows, QWidget *parent)
{
    return pick(rows, comparablePicture(), parent);
}

bool add_pict_appr(store::Rows &rows, QWidget *parent)
{
    const bool written = pick(rows, appraiserPhoto(), parent);
    rows.varChanged(QStringLiteral("_appimage"));
    return written;
}

bool add_pict_archive(store::Rows &rows, int slot, QWidget *parent)
{
    const PickTarget target = archiveSlot(slot);
    return rows.isOpen(target.alias) && pick(rows, target, parent);
}

} // namespace images::forms
