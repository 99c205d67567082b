#include "practice/forms/companywindow.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/fieldspec.h"
#include "binding/services.h"
#include "common/tools.h"
#include "practice/forms/widgets.h"
#include "shell/forms/networkwindow.h"
#include "shell/helpers/forms/helptopic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace practice::forms {

using namespace workspace::binding;
using workspace::forms::Entry;
using workspace::forms::FieldSpec;

namespace {

const char *kFolderNote = "Setting the folder on your computer where the images of your artists/makers are stored "
                          "saves you time each time you attach an image to an artist/maker.  The images should be on "
                          "your computer's disk, not on a CD or a camera's memory card.  You only need to set this "
                          "folder once.";

const std::vector<FieldSpec> kPractice = {
    {"Company Name", "txtOrgname", "orgname", Entry::Text, 40, "Enter your company name", true},
    {"Veririzev First Name", "txtFirstname", "firstname", Entry::Text, 15, "Enter your first name", true},
    {"Veririzev Last Name", "txtLastname", "lastname", Entry::Text, 20, "Enter your last name", true},
    {"Title", "txtSuffix", "suffix", Entry::Text, 10, "Enter your title", true},
    {"Affiliation", "txtAffiliate", "affiliate", Entry::Text, 0, "Enter your designation or affiliation", true},
    {"Address", "txtAddress", "address", Entry::Text, 80, "Enter your address", true},
    {"City", "txtCity", "city", Entry::Text, 30, "Enter your city", true},
    {"State", "txtState", "state", Entry::Text, 2, "Enter your state", true},
    {"Zip Code", "txtPostalcode", "postalcode", Entry::Text, 10, "Enter your zip code", true},
    {"Country", "txtCountry", "country", Entry::Text, 15, "Enter your country", true},
    {"Phone", "txtWorkphone", "workphone", Entry::Phone, 0, "Enter your phone", true},
    {"Phone 2", "txtHomephone", "homephone", Entry::Phone, 0, "Enter your second phone", true},
    {"Fax", "txtFax", "fax", Entry::Phone, 0, "Enter your fax", true},
    {"Email", "txtEmailname", "emailname", Entry::Text, 55, "Enter your email address", true},
};

constexpr int kWebsiteLength = 45;

struct Setting {
    const char *caption;
    const char *name;
    const char *field;
    bool restart;
};

const Setting kSettings[] = {
    {"Remind me to backup every two hours", "chkBackuprem", "backuprem", false},
    {"Play sound at startup", "chkPlaysound", "playsound", false},
    {"Prompt when images over size", "chkImgPrmpt", "img_prmpt", false},
    {"Enable high DPI monitor awareness", "chkHighDpi", "high_dpi", true},
    {"Use original report previewer", "chkReportprev", "reportprev", true},
    {"Use report compatibility mode", "chkReporte", "reporte", true},
    {"Check if Word is installed on start up", "chkIsWord", "is_word", false},
    {"Check if Excel is installed on start up", "chkIsExcel", "is_excel", false},
    {"Check if Outlook is installed on start up", "chkIsOut", "is_out", false},
};

// The web site box: several lines on screen, one field of 45 characters.
class WebsiteBox : public QPlainTextEdit {
public:
    WebsiteBox(store::Rows &rows, QWidget *parent) : QPlainTextEdit(parent)
    {
        setObjectName(QStringLiteral("edtWebsite"));
        setToolTip(QStringLiteral("Enter your web site address"));
        setTabChangesFocus(true);
        setFixedHeight(fontMetrics().lineSpacing() * 2 + 12);
        bindMemo(rows, this, "company", "website");
        connect(this, &QPlainTextEdit::textChanged, this, [this] {
            QString text = toPlainText();
            QString kept = text;
            kept.remove(QLatin1Char('\n'));
            kept = kept.left(kWebsiteLength);
            if (kept != text) {
                const QSignalBlocker quiet(this);
                setPlainText(kept);
                moveCursor(QTextCursor::End);
            }
        });
    }
};

// The whole text is selected when the box is entered, however it is entered.
class SelectAllOnEntry : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto *box = qobject_cast<QLineEdit *>(watched))
                QMetaObject::invokeMethod(box, &QLineEdit::selectAll, Qt::QueuedConnection);
        return false;
    }
};

} // namespace

CompanyWindow::CompanyWindow(store::Rows &rows, const store::Places &places, QWidget *parent)
    : QDialog(parent), rows_(rows), places_(places), logic_(rows, places)
{
    store::Session &session = rows.session();
    setObjectName(QStringLiteral("company"));
    setWindowTitle(QStringLiteral("Veririzev Information"));
    withoutCloseBox(this);
    setModal(true);
    new shell::helpers::forms::HelpTopic(session, this, 2000);
    rows_.goTop("company");

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(workspace::forms::heading(QStringLiteral("Veririzev Information"), this));
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);

    // The practice block.
    auto *block = new QGroupBox(this);
    auto *grid = new QGridLayout(block);
    int row = 0;
    for (const FieldSpec &spec : kPractice) {
        QWidget *box = workspace::forms::makeField(rows, "company", spec, block);
        fitChars(box, spec.entry == Entry::Phone ? 14 : std::min(spec.limit > 0 ? spec.limit : 40, 45));
        grid->addWidget(caption(QString::fromUtf8(spec.caption), box, block), row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    }
    findChild<QLineEdit *>(QStringLiteral("txtOrgname"))->installEventFilter(new SelectAllOnEntry(this));
    auto *website = new WebsiteBox(rows, block);
    fitChars(website, kWebsiteLength);
    grid->addWidget(caption(QStringLiteral("Website"), website, block), row, 0, Qt::AlignTop);
    grid->addWidget(website, row, 1);
    ++row;
    auto *lastdb = workspace::forms::lineEdit(QStringLiteral("txtLastdb"), QString(), block);
    bindText(rows, lastdb, "company", "lastdb", {.readOnly = true});
    fitChars(lastdb, 30);
    grid->addWidget(caption(QStringLiteral("Last Appraisal Opened"), lastdb, block), row, 0);
    grid->addWidget(lastdb, row, 1);
    columns->addWidget(block);

    // The settings.
    auto *settings = new QGroupBox(this);
    auto *sgrid = new QVBoxLayout(settings);
    auto *engine = new QComboBox(settings);
    engine->setObjectName(QStringLiteral("cboSearchWeb"));
    engine->setToolTip(QStringLiteral("This search engine is the one used when you search the internet from the object "
                                      "screen."));
    bindChoice(rows, engine, "company", "search_web",
               {QStringLiteral("Google"), QStringLiteral("Yahoo"), QStringLiteral("Bing")});
    auto *engineRow = new QHBoxLayout;
    engineRow->addWidget(caption(QStringLiteral("Preferred Search Engine"), engine, settings));
    engineRow->addWidget(engine);
    engineRow->addStretch();
    sgrid->addLayout(engineRow);

    useLogins_ = workspace::forms::checkBox(QStringLiteral("chkUselog"), QStringLiteral("Use Logins"), QString(), settings);
    useLogins_->setChecked(rows.value("company", "uselog").toBool());
    useLogins_->setEnabled(logic_.useLoginsEnabled());
    connect(useLogins_, &QCheckBox::clicked, this, [this](bool on) {
        handled(useLogins_, QStringLiteral("Click"), [this, on] { useLogins_->setChecked(logic_.setUseLogins(on)); });
    });
    sgrid->addWidget(useLogins_);
    for (const Setting &s : kSettings) {
        QCheckBox *box = workspace::forms::checkBox(QString::fromLatin1(s.name), QString::fromUtf8(s.caption), QString(),
                                                    settings);
        Binding *b = bindCheck(rows, box, "company", s.field);
        if (s.restart)
            b->afterWrite = [] { restartNotice(); };
        sgrid->addWidget(box);
    }

    auto *folderRow = new QHBoxLayout;
    auto *folder = workspace::forms::button(
        QStringLiteral("cmdImageFolder"), QStringLiteral("Choose Folder where images of artist/makers are stored"),
        QStringLiteral("Click here to set the folder location where the images of the artist/makers are located on "
                       "your computer"),
        settings);
    // Enter in a box writes the box; it never presses a button.
    folder->setAutoDefault(false);
    connect(folder, &QPushButton::clicked, this,
            [this, folder] { handled(folder, QStringLiteral("Click"), [this] { chooseFolder(); }); });
    folderRow->addWidget(folder);
    sgrid->addLayout(folderRow);
    auto *imageFolder = workspace::forms::lineEdit(
        QStringLiteral("txtImgLoc"),
        QStringLiteral("This is the folder that will be automatically opened when you attach images to artists/makers"),
        settings);
    bindText(rows, imageFolder, "company", "m_img_loc", {.readOnly = true});
    imageFolder->setAccessibleName(imageFolder->toolTip());
    fitChars(imageFolder, 40);
    sgrid->addWidget(imageFolder);
    sgrid->addWidget(workspace::forms::note(QString::fromUtf8(kFolderNote), settings));

    auto *multiRow = new QHBoxLayout;
    auto *enable = workspace::forms::button(QStringLiteral("cmdEnableMulti"), QStringLiteral("Enable Multi-User"),
                                            QString(), settings);
    // The location window belongs to the shell; without it there is nothing to switch to.
    enable->setEnabled(logic_.enableMultiEnabled() && common::hasTool(QStringLiteral("network")));
    auto *disable = workspace::forms::button(QStringLiteral("cmdDisableMulti"), QStringLiteral("Disable Multi-User"),
                                             QString(), settings);
    disable->setEnabled(logic_.disableMultiEnabled());
    enable->setAutoDefault(false);
    disable->setAutoDefault(false);
    multiRow->addWidget(enable);
    multiRow->addWidget(disable);
    sgrid->addLayout(multiRow);
    auto *already = new QLabel(QStringLiteral("Multi-User already enabled"), settings);
    already->setObjectName(QStringLiteral("lblMultiEnabled"));
    already->setVisible(logic_.multiUser());
    sgrid->addWidget(already);
    sgrid->addWidget(workspace::forms::note(
        QStringLiteral("Multi-User Tavrell allows multiple appraisers to work on the same or different appraisals at "
                       "the same time."),
        settings));
    connect(enable, &QPushButton::clicked, this, [this, enable] {
        handled(enable, QStringLiteral("Click"),
                [this] {
                    logic_.enableMultiUser([this](const std::function<void()> &locationStored) {
                        shell::forms::network(rows_.session(), places_, locationStored);
                    });
                });
    });
    connect(disable, &QPushButton::clicked, this,
            [this, disable] { handled(disable, QStringLiteral("Click"), [this] { logic_.disableMultiUser(); }); });

    auto *location = new QPlainTextEdit(settings);
    location->setObjectName(QStringLiteral("edtDatafolder"));
    location->setReadOnly(true);
    location->setFocusPolicy(Qt::NoFocus); // skipped by the Tab key
    location->setPlainText(session.datafolder());
    location->setFixedHeight(location->fontMetrics().lineSpacing() * 2 + 12);
    fitText(location, session.datafolder());
    sgrid->addWidget(caption(QStringLiteral("Appraisal Location (read only)"), location, settings));
    sgrid->addWidget(location);
    sgrid->addStretch();
    columns->addWidget(settings);

    auto *bottom = new QHBoxLayout;
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("lblHelp"), QStringLiteral("What is Veririzev Information?"),
                                                 this);
    help->setEnabled(helpAvailable());
    connect(help, &workspace::forms::LinkLabel::clicked, this, [this, help] {
        handled(help, QStringLiteral("Click"), [this] { shell::helpers::forms::openHelp(rows_.session(), 2000); });
    });
    bottom->addWidget(help);
    bottom->addStretch();
    auto *save = workspace::forms::button(QStringLiteral("cmdSave"), QStringLiteral("Save && Close"), QString(), this);
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &CompanyWindow::reject);
    bottom->addWidget(save);
    outer->addLayout(bottom);
}

void CompanyWindow::chooseFolder()
{
    const QString current = rows_.value("company", "m_img_loc").toString().trimmed();
    const QString start = current.isEmpty() ? rows_.var(QStringLiteral("_picturesfolder")).toString() : current;
    logic_.setImageFolder(pickFolder(this, QStringLiteral("Select Artist/Maker Image Folder"), start));
    rows_.refreshAll();
}

void CompanyWindow::reject()
{
    // The edits are stored as the boxes are left; the one being typed in is left now.
    commitFocused(this);
    QDialog::reject();
}

} // namespace practice::forms
