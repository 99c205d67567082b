#pragma once
// The document view of the attachment tabs: the current document's own
// preview (a picture, the first page of a PDF) or the icon of its kind with
// its name, and a right-click menu of the document's actions.

#include "platform/embed/document.h"

#include <QFrame>
#include <QPixmap>

#include <optional>

class QLabel;

namespace workspace::objects::forms {

class DocumentView : public QFrame {
    Q_OBJECT
public:
    explicit DocumentView(QWidget *parent = nullptr);
    // Shows the document (nothing when there is none). `problem` names a
    // document that cannot be read; it is shown in the document's place.
    void show(const std::optional<platform::embed::Document> &document, const QString &problem = {});
    // What the view shows: "picture", "pdf", "icon", "problem" or "" when empty.
    const QString &shown() const { return shown_; }
    QString name() const;

signals:
    // One of the document's actions was chosen ("Open", "Edit", "Activate Contents").
    void actionChosen(const QString &action);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    QLabel *picture_ = nullptr;
    QLabel *name_ = nullptr;
    QPixmap preview_;
    QString shown_;
    // What is shown, so showing it again (every redraw of the tab) costs no new preview.
    std::optional<platform::embed::Document> document_;
    QString problem_;
};

// The preview of a document: a picture scaled into `size`, the first page of
// a PDF, or a null pixmap when the document has no preview of its own.
QPixmap documentPreview(const platform::embed::Document &document, const QSize &size);

} // namespace workspace::objects::forms
