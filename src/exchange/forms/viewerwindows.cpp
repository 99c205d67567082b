#include "exchange/forms/viewerwindows.h"

#include "common/messages.h"
#include "exchange/forms/setbackupwindows.h"
#include "exchange/viewerfolder.h"
#include "platform/os/openfile.h"
#include "shell/helpers/forms/helptopic.h"
#include "shell/launcher.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QVBoxLayout>

namespace exchange::forms {

namespace {

constexpr int kHelpTopic = 6900;

const char *kDiscQuestion =
    "The files for the viewer CD/DVD are almost ready.  Do you want Tavrell to attempt to open their folder in the "
    "file manager so you can finish copying the Viewer files to a blank CD/DVD?\n\nSometimes Tavrell cannot open the "
    "folder, open it in the file manager yourself.  Then use your disc burning program to burn the Viewer files to a "
    "CD/DVD";

} // namespace

CreateViewerWindow::CreateViewerWindow(store::Session &session, const store::Places &places, QWidget *parent)
    : CatalogueDialog(parent), session_(session), places_(places)
{
    setObjectName("createviewer");
    setWindowTitle("Create appraisal viewing CD/DVD for your client");
    new shell::helpers::forms::HelpTopic(session, this, kHelpTopic);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("This program will make a copy of the object information and create a set of files that "
                           "you can burn to a CD/DVD and deliver to your client with your report.  The CD/DVD can be "
                           "inserted into the client's computer and they can view the objects and images.",
                           this));
    layout->addWidget(text("The client cannot change any of the information or print any reports.  The transmittal "
                           "letter, electronic signature, and addendums will be included in the CD/DVD.",
                           this));
    layout->addWidget(text("When complete you can click the Preview button to preview the Viewer CD/DVD prior to "
                           "burning to a CD/DVD.  Preview not available in mulit-user mode.",
                           this));
    layout->addWidget(store::forms::helpLink("How does this work?", kHelpTopic, this));

    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress");
    progress_->setAccessibleName("Objects copied");
    progress_->setValue(0);
    layout->addWidget(progress_);

    auto *buttons = new QHBoxLayout;
    continue_ = button("cmdContinue", "Continue", this);
    preview_ = button("cmdPreview", "Preview", this);
    openDisc_ = button("cmdOpenCd", "Open CD/DVD", this);
    close_ = button("cmdClose", "Close", this);
    for (QPushButton *b : {continue_, preview_, openDisc_, close_}) {
        b->setAccessibleName(b->text());
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    preview_->setEnabled(false);
    openDisc_->setEnabled(false);
    setMinimumWidth(560);

    connect(continue_, &QPushButton::clicked, this, [this] { attempt([this] { write(); }); });
    connect(preview_, &QPushButton::clicked, this, [this] {
        if (!startPreview(places_, viewer_))
            common::warning("Preview", "The preview program " + QDir::toNativeSeparators(previewProgram(places_))
                                           + " could not be started.");
    });
    connect(openDisc_, &QPushButton::clicked, this, [this] { attempt([this] { offerDisc(); }); });
    connect(close_, &QPushButton::clicked, this, [this] { reject(); });
}

void CreateViewerWindow::write()
{
    for (QPushButton *b : {continue_, preview_, openDisc_, close_})
        b->setEnabled(false);
    progress_->setValue(0);
    viewer_ = createviewertable(session_, places_, [this](int done, int total) {
        progress_->setMaximum(total);
        progress_->setValue(done);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    progress_->setMaximum(1);
    progress_->setValue(1);
    copiedTo_.clear();
    offerDisc();
    continue_->setEnabled(true);
    close_->setEnabled(true);
    openDisc_->setEnabled(true);
    preview_->setEnabled(!session_.multi);
    // The buttons were disabled while it worked, which took the focus away.
    (preview_->isEnabled() ? preview_ : openDisc_)->setFocus();
}

void CreateViewerWindow::offerDisc()
{
    if (copiedTo_.isEmpty()) {
        const QString chosen = pickFolder("Select folder", "Locate the folder you burn the Viewer CD/DVD from",
                                          rememberedCdFolder());
        if (chosen.isEmpty())
            return;
        copyViewerFolder(viewer_, chosen);
        rememberCdFolder(chosen);
        copiedTo_ = chosen;
    }
    if (common::ask("Creating viewer files is complete", kDiscQuestion) == common::Answer::Yes)
        platform::os::openWithDesktop(copiedTo_);
}

void createviewercd(store::Session &session, const store::Places &places)
{
    shell::launch(session, {}, [&] {
        CreateViewerWindow window(session, places, QApplication::activeWindow());
        window.exec();
    });
}

} // namespace exchange::forms
