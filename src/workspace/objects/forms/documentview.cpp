#include "workspace/objects/forms/documentview.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeDatabase>
#include <QPdfDocument>
#include <QStyle>
#include <QVBoxLayout>

namespace workspace::objects::forms {

namespace embed = platform::embed;

namespace {

bool isPicture(const QString &ext)
{
    return ext == QLatin1String("jpg") || ext == QLatin1String("jpeg") || ext == QLatin1String("bmp") ||
           ext == QLatin1String("png");
}

QIcon kindIcon(const QString &fileName)
{
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    if (icon.isNull())
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    return icon;
}

} // namespace

QPixmap documentPreview(const embed::Document &document, const QSize &size)
{
    const QString ext = embed::extensionOf(document.fileName);
    if (isPicture(ext)) {
        QImage image;
        if (!image.loadFromData(document.content))
            return {};
        return QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    if (ext == QLatin1String("pdf")) {
        QByteArray bytes = document.content;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument pdf;
        pdf.load(&buffer);
        if (pdf.status() != QPdfDocument::Status::Ready || pdf.pageCount() < 1)
            return {};
        const QSizeF page = pdf.pagePointSize(0);
        if (page.isEmpty())
            return {};
        const QSize target = page.scaled(QSizeF(size), Qt::KeepAspectRatio).toSize();
        const QImage image = pdf.render(0, target.expandedTo(QSize(1, 1)));
        pdf.close();
        return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
    }
    return {};
}

DocumentView::DocumentView(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Olecontrol1"));
    setFrameShape(QFrame::StyledPanel);
    setAccessibleName(QStringLiteral("Document preview"));
    setToolTip(QStringLiteral("Right click to open or edit the document"));
    setFixedSize(240, 300);
    auto *layout = new QVBoxLayout(this);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("lblDocumentPicture"));
    picture_->setAlignment(Qt::AlignCenter);
    name_ = new QLabel(this);
    name_->setObjectName(QStringLiteral("lblDocumentName"));
    name_->setAlignment(Qt::AlignCenter);
    name_->setWordWrap(true);
    layout->addWidget(picture_, 1);
    layout->addWidget(name_);
}

QString DocumentView::name() const
{
    return name_->text();
}

void DocumentView::show(const std::optional<embed::Document> &document, const QString &problem)
{
    const bool same = problem == problem_ && document.has_value() == document_.has_value() &&
                      (!document || (document->fileName == document_->fileName &&
                                     document->content == document_->content));
    if (same && !shown_.isEmpty())
        return;
    document_ = document;
    problem_ = problem;
    preview_ = QPixmap();
    picture_->clear();
    name_->clear();
    shown_.clear();
    if (!problem.isEmpty()) {
        shown_ = QStringLiteral("problem");
        name_->setText(problem);
        picture_->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(48, 48));
        return;
    }
    if (!document)
        return;
    name_->setText(document->fileName);
    preview_ = documentPreview(*document, picture_->size().expandedTo(QSize(200, 240)));
    if (!preview_.isNull()) {
        shown_ = embed::extensionOf(document->fileName) == QLatin1String("pdf") ? QStringLiteral("pdf")
                                                                                 : QStringLiteral("picture");
        place();
        return;
    }
    shown_ = QStringLiteral("icon");
    picture_->setPixmap(kindIcon(document->fileName).pixmap(64, 64));
}

void DocumentView::place()
{
    if (!preview_.isNull())
        picture_->setPixmap(preview_.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DocumentView::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    place();
}

void DocumentView::contextMenuEvent(QContextMenuEvent *event)
{
    if (shown_.isEmpty() || shown_ == QLatin1String("problem"))
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("mnuDocument"));
    for (const char *action : {"Open", "Edit", "Activate Contents"}) {
        const QString text = QString::fromLatin1(action);
        menu.addAction(text, this, [this, text] { emit actionChosen(text); });
    }
    menu.exec(event->globalPos());
}

} // namespace workspace::objects::forms
