#pragma once
// The preview of a closed job: one page at a time, with page navigation, zoom
// and printing through the print dialog. It shows the pages the listener laid
// out; it lays nothing out itself, so what it shows is what prints.

#include "platform/report/document.h"
#include "platform/report/listener.h"
#include "platform/report/pictures.h"

#include <QDialog>
#include <QImage>

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace platform::report::forms {

class PreviewWindow : public QDialog {
    Q_OBJECT
public:
    PreviewWindow(std::vector<Page> pages, PictureCache &pictures, double pictureDpi, PrintPrompt prompt,
                  QWidget *parent = nullptr);

    int pageCount() const { return int(pages_.size()); }
    const std::vector<Page> &pages() const { return pages_; }
    int currentPage() const { return current_ + 1; } // 1-based
    // The scale of the page on screen; 1 is its printed size.
    double zoom() const { return zoom_; }
    // The page as last drawn on screen.
    const QImage &rendered() const { return image_; }
    // Pages printed by the Print button; 0 when the dialog was cancelled.
    int printedPages() const { return printed_; }
    // What the Print button names the job, and a PDF it writes.
    void setDocument(const DocumentInfo &document) { document_ = document; }

public slots:
    void showPage(int number); // 1-based; out of range is clamped
    void print();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void render();
    double zoomFor(int choice) const;

    std::vector<Page> pages_;
    PictureCache &pictures_;
    double pictureDpi_;
    DocumentInfo document_;
    PrintPrompt prompt_;
    int current_ = 0;
    double zoom_ = 1;
    int printed_ = 0;
    QImage image_;

    QPushButton *first_, *previous_, *next_, *last_, *print_, *close_;
    QSpinBox *pageBox_;
    QLabel *pagesLabel_;
    QComboBox *zoomBox_;
    QScrollArea *scroll_;
    QLabel *canvas_;
};

} // namespace platform::report::forms
