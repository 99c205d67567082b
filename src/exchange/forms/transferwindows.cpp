#include "exchange/forms/transferwindows.h"

#include "common/messages.h"
#include "common/tools.h"
#include "exchange/forms/controls.h"
#include "exchange/forms/setbackupwindows.h"
#include "platform/os/openfile.h"
#include "shell/helpers/forms/helptopic.h"
#include "shell/launcher.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace exchange::forms {

namespace {

constexpr int kHelpTopic = 6500;

// A read-only box whose click acts as the button beside it.
class ClickableBox : public QLineEdit {
public:
    ClickableBox(const char *name, const QString &tip, QWidget *parent) : QLineEdit(parent)
    {
        setObjectName(name);
        setReadOnly(true);
        setToolTip(tip);
        setAccessibleName(tip);
        setMinimumWidth(460);
    }
    std::function<void()> clicked;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QLineEdit::mousePressEvent(event);
        if (clicked && event->button() == Qt::LeftButton)
            clicked();
    }
};

QCheckBox *option(const char *name, const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QString documents(const store::Session &session)
{
    return session.var("_mydocumentsfolder").toString();
}

} // namespace

// ---------------------------------------------------------------- create

CreateTransferSetWindow::CreateTransferSetWindow(store::Session &session, const store::Places &places, QWidget *parent)
    : WorkWindow(parent), session_(session), logic_(session, places)
{
    setObjectName("createtransferset");
    setWindowTitle("Create Appraisal Transfer Set");
    new shell::helpers::forms::HelpTopic(session, this, kHelpTopic);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("A transfer set is a compressed zip file that will allow you to move your appraisals to "
                           "another computer that has Tavrell installed.",
                           this));
    layout->addWidget(text("Use the Select Location button to select the removable disk to store the transfer set.", this));
    layout->addWidget(text("Select the removable disk to store the transfer set to.", this));
    auto *box = new ClickableBox("txtLocation", "The folder the transfer set is stored in", this);
    location_ = box;
    layout->addWidget(location_);
    auto *select = button("cmdChangeLocation", "Select Location", this);
    layout->addWidget(select);
    auto *shared = option("chkShared",
                          "Include new category, subcategory, bibliography, artist/maker, document library, and "
                          "glossary library entries",
                          this);
    layout->addWidget(shared);
    layout->addWidget(text("Including  category, subcategory, glossary entries will include in the transfer set "
                           "these files",
                           this));
    auto *images = option("chkImages", "Include object, comparable, more, and addendum images", this);
    layout->addWidget(images);
    layout->addWidget(text("Pictures of your objects will also be copied to the transfer set if you have set the "
                           "location of the pictures on the Appraisal Setup tab.",
                           this));
    auto *artist = option("chkArtist", "Include artist/maker images", this);
    layout->addWidget(artist);
    layout->addWidget(text("To retrieve the tansfer set on the target computer, use the Retrieve Appraisal Transfer "
                           "Set from the Utilities menu on the target computer.  See the online help for more "
                           "detailed instructions.",
                           this));
    auto *creating = text("Creating the transfer set.....", this);
    creating->setVisible(false);
    layout->addWidget(creating);
    auto *buttons = new QHBoxLayout;
    create_ = button("cmdCreateSet", "Create Set", this);
    create_->setEnabled(false);
    auto *close = button("cmdClose", "Close", this);
    buttons->addWidget(create_);
    buttons->addWidget(close);
    buttons->addStretch();
    buttons->addWidget(store::forms::helpLink("What are transfer sets?", kHelpTopic, this));
    layout->addLayout(buttons);

    logic_.openFolder = [](const QString &folder) { platform::os::openWithDesktop(folder); };
    box->clicked = [this] { selectLocation(); };
    connect(select, &QPushButton::clicked, this, [this] { selectLocation(); });
    connect(shared, &QCheckBox::toggled, this, [this](bool on) { logic_.includeShared = on; });
    connect(images, &QCheckBox::toggled, this, [this](bool on) { attempt([&] { logic_.setIncludeImages(on); }); });
    connect(artist, &QCheckBox::toggled, this, [this](bool on) { logic_.includeArtist = on; });
    runsOnce(create_, {close, select, shared, images, artist, location_}, [this, creating] {
        creating->setVisible(true);
        logic_.create();
    });
    closes(close);
    select->setFocus();
}

void CreateTransferSetWindow::selectLocation()
{
    attempt([this] {
        logic_.chooseLocation(pickFolder("Select folder",
                                         "Locate the folder where you wish to create the appraisal transfer set",
                                         documents(session_)));
        location_->setText(logic_.locationText());
        create_->setEnabled(logic_.canCreate());
    });
}

// ---------------------------------------------------------------- retrieve

RetrieveTransferSetWindow::RetrieveTransferSetWindow(store::Session &session, const store::Places &places,
                                                     QWidget *parent)
    : WorkWindow(parent), session_(session), logic_(session, places)
{
    setObjectName("retrievetransferset");
    setWindowTitle("Retreive Appraisal Transfer Set");
    new shell::helpers::forms::HelpTopic(session, this, kHelpTopic);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("Use this screen to retreive the transfer set that was created on another computer using "
                           "Tavrell.  Click Locate File to locate the zip file of the transfer set.",
                           this));
    auto *row = new QHBoxLayout;
    auto *locateButton = button("cmdLocate", "Locate Zip File", this);
    row->addWidget(locateButton);
    row->addWidget(text("<---Click here to locate the transfer set zip file", this), 1);
    layout->addLayout(row);
    path_ = new QLineEdit(this);
    path_->setObjectName("txtZipFile");
    path_->setReadOnly(true);
    path_->setToolTip("The transfer set zip file to retrieve");
    path_->setAccessibleName(path_->toolTip());
    path_->setMinimumWidth(460);
    layout->addWidget(path_);
    layout->addWidget(text("Click the Retreive Set button to copy the appraisal to this computer.  If the appraisal "
                           "already exists, it will be OVERWRITTEN with the information from the transfer set.",
                           this));
    layout->addWidget(text("If the appraisal does not exist on this computer it will be created and all the appraisal "
                           "information will be loaded on this computer. See the online help for more detailed "
                           "information.",
                           this));
    layout->addWidget(text("Images will be included automatically if they are in the transfer set.  You wil be "
                           "prompted for a folder to place the images into.",
                           this));
    auto *shared = option("chkShared",
                          "Include new categories, subcategories, bibliography, artist/maker, document library, and "
                          "glossary library entries",
                          this);
    layout->addWidget(shared);
    auto *company = option("chkCompany", "Replace this computer's company settings", this);
    layout->addWidget(company);
    auto *buttons = new QHBoxLayout;
    retrieve_ = button("cmdRetrieve", "Retrieve Set", this);
    retrieve_->setEnabled(false);
    auto *close = button("cmdClose", "Close", this);
    buttons->addWidget(retrieve_);
    buttons->addWidget(close);
    buttons->addStretch();
    buttons->addWidget(store::forms::helpLink("What are transfer sets?", kHelpTopic, this));
    layout->addLayout(buttons);

    auto pictures = [] {
        return pickFolder("Select folder", "Locate or create the folder where you wish to place the images...", {});
    };
    logic_.pickPictureFolder = pictures;
    logic_.pickArtistFolder = pictures;
    connect(locateButton, &QPushButton::clicked, this, [this] { locate(); });
    connect(shared, &QCheckBox::toggled, this, [this](bool on) { logic_.includeShared = on; });
    connect(company, &QCheckBox::toggled, this, [this](bool on) { logic_.replaceCompany = on; });
    runsOnce(retrieve_, {locateButton, close, shared, company}, [this] { logic_.retrieve(); });
    closes(close);
    locateButton->setFocus();
}

void RetrieveTransferSetWindow::locate()
{
    const QString chosen = pickZip("Locate the folder containing the zip file", documents(session_));
    if (chosen.isEmpty()) {
        common::status("No Transfer Set Zip File Selected.... try again", 3000);
        return;
    }
    logic_.zip = chosen;
    path_->setText(QDir::toNativeSeparators(chosen));
    retrieve_->setEnabled(true);
}

// ---------------------------------------------------------------- tools

void registerTransferTools(store::Session &session, const store::Places &places)
{
    store::Session *s = &session;
    const store::Places where = places;
    common::registerTool("createtransferset", [s, where] {
        shell::launch(*s, {}, [&] {
            CreateTransferSetWindow window(*s, where, QApplication::activeWindow());
            window.exec();
        });
    });
    common::registerTool("retrievetransferset", [s, where] {
        shell::launch(*s, {false, true, false}, [&] {
            RetrieveTransferSetWindow window(*s, where, QApplication::activeWindow());
            window.exec();
            common::status("Opening " + s->global.trimmed() + " appraisal.....", 2000);
        });
    });
}

} // namespace exchange::forms
