#pragma once
// The viewer's read-only windows besides the object viewer: the appraiser's
// card, the transmittal letter with the signature, the about window, the
// larger pictures of an object, the appraisal-level images and the
// addendums.

#include "viewer/viewerdata.h"

#include <QDialog>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTextBrowser;

namespace viewer::forms {

class PictureBox;

// `company`: the appraiser's card; modal.
class CompanyWindow : public QDialog {
public:
    CompanyWindow(store::Session &session, Build build, QWidget *parent = nullptr);
};

// `disclaimer`: the transmittal letter, the signature and its disclaimer; modal.
class DisclaimerWindow : public QDialog {
public:
    DisclaimerWindow(store::Session &session, Build build, QWidget *parent = nullptr);
};

// `about`: the viewer's name, version and the system it runs on; modal.
class AboutWindow : public QDialog {
public:
    AboutWindow(store::Session &session, QWidget *parent = nullptr);
};

// `showpict`, `showpict2`, `showpict3`: picture 1, 2 or 3 of the current
// object, larger; the first modeless, the others modal.
class PictureWindow : public QDialog {
public:
    PictureWindow(store::Session &session, int which, QWidget *parent = nullptr);
};

// `appraisalimage`: pages through the appraisal-level images.
class AppraisalImagesWindow : public QWidget {
public:
    AppraisalImagesWindow(store::Session &session, QWidget *parent = nullptr);
    void showCurrent();

private:
    store::Session &session_;
    ObjectSteps steps_;
    PictureBox *picture_ = nullptr;
    QTextBrowser *caption_ = nullptr;
    QLabel *link_ = nullptr;
};

// `addendums`: the eight addendum texts on tabs; modeless.
class AddendumsWindow : public QWidget {
public:
    AddendumsWindow(store::Session &session, QWidget *parent = nullptr);
};

// "This image is linked to object #" and the number, or "Not Linked".
QString imageLinkLine(store::Session &session);

} // namespace viewer::forms
