#include "viewer/forms/infowindows.h"

#include "viewer/forms/controls.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QTabWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#ifndef TAVRELL_VERSION
#define TAVRELL_VERSION ""
#endif

namespace viewer::forms {

using platform::dbf::Cursor;

namespace {

constexpr Qt::WindowFlags kDialog = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QPlainTextEdit *textBox(const char *name, const QString &accessible, const QString &content, QWidget *parent)
{
    auto *t = new QPlainTextEdit(parent);
    t->setObjectName(name);
    t->setReadOnly(true);
    t->setAccessibleName(accessible);
    t->setPlainText(content);
    return t;
}

QPushButton *closer(QDialog *w, const char *caption = "Close")
{
    QPushButton *b = button("cmdClose", caption, QStyle::SP_DialogCloseButton, w);
    QObject::connect(b, &QPushButton::clicked, w, &QDialog::reject);
    return b;
}

// The phone numbers are stored as the main program types them, "(555) 123-4567".
QString phone(const QString &stored)
{
    return stored.trimmed();
}

} // namespace

CompanyWindow::CompanyWindow(store::Session &session, Build build, QWidget *parent) : QDialog(parent, kDialog)
{
    setObjectName("company");
    setWindowTitle("Veririzev Information");
    Cursor *c = session.find("company");
    auto *layout = new QVBoxLayout(this);
    auto *heading = label("Veririzev Information", this);
    QFont f = heading->font();
    f.setBold(true);
    heading->setFont(f);
    layout->addWidget(heading);
    auto *form = new QFormLayout;
    struct Row {
        const char *caption;
        const char *field;
        int chars;
        const char *tip;
    };
    const Row rows[] = {
        {"Company", "orgname", 40, "Enter your company name"},
        {"Contact First", "firstname", 15, "Enter your first name"},
        {"Contact Last", "lastname", 20, "Enter your last name"},
        {"Title", "suffix", 10, "Enter your title"},
        {"Address", "address", 80, "Enter your designation or affiliation"},
        {"City", "city", 30, "Enter your city"},
        {"State", "state", 2, "Enter your state"},
        {"Zip Code", "postalcode", 10, "Enter your zip code"},
        {"Country", "country", 15, "Enter your country"},
        {"Phone", "workphone", 14, "Enter your phone"},
        {"Phone 2", "homephone", 14, "Enter your second phone"},
        {"Fax", "fax", 14, "Enter your fax"},
        {"Email", "emailname", 40, "Enter your email address"},
        {"Website", "website", 40, "Enter your web site address"},
        {"Affiliation", "affiliate", 40, "Enter your designation or affiliation"},
    };
    for (const Row &r : rows) {
        QLineEdit *e = field(r.field, r.caption, this);
        QString value = text(c, r.field);
        if (QString(r.field).endsWith("phone") || QString(r.field) == "fax")
            value = phone(value);
        e->setText(value);
        e->setToolTip(r.tip);
        e->setCursorPosition(0);
        fitFor(e, qMax(r.chars, int(value.size())));
        form->addRow(label(r.caption, this, e), e);
    }
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    if (build == Build::Cd) {
        // It closes the window as Close does; it opens nothing.
        QPushButton *legal = button("cmdLegal", "Legal Disclaimer", QStyle::SP_FileDialogContentsView, this);
        connect(legal, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(legal);
    }
    buttons->addWidget(closer(this, "Close this Screen"));
    layout->addLayout(buttons);
}

DisclaimerWindow::DisclaimerWindow(store::Session &session, Build build, QWidget *parent) : QDialog(parent, kDialog)
{
    setObjectName("disclaimer");
    setWindowTitle(build == Build::Preview ? "Transmittal" : "Appraisal Certification");
    Cursor *prefs = session.find("preferences");
    Cursor *company = session.find("company");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(textBox("edtDisclaimer", "Transmittal letter",
                              prefs && prefs->atRow() ? prefs->value("disclaimer").toString() : QString(), this),
                      1);
    auto *sig = new PictureBox("imgSignature", this);
    const QString file = inFolder(session, text(company, "sig"));
    sig->show(QFileInfo(file).isFile() ? file : QString());
    sig->setVisible(sig->hasPicture());
    layout->addWidget(sig);
    layout->addWidget(textBox("edtSigDisclaimer", "Signature disclaimer",
                              company && company->atRow() ? company->value("sigd").toString() : QString(), this));
    layout->addWidget(closer(this), 0, Qt::AlignRight);
    resize(640, 560);
}

AboutWindow::AboutWindow(store::Session &session, QWidget *parent) : QDialog(parent, kDialog)
{
    setObjectName("about");
    setWindowTitle("About Tavrell Appraisal Viewer");
    Cursor *company = session.find("company");
    auto *layout = new QFormLayout(this);
    auto line = [&](const char *name, const QString &caption, const QString &value) {
        QLineEdit *e = field(name, caption.isEmpty() ? value : caption, this);
        e->setText(value);
        fitFor(e, qMax(20, int(value.size())));
        if (caption.isEmpty())
            layout->addRow(e);
        else
            layout->addRow(label(caption, this, e), e);
    };
    line("txtName", {}, "Tavrell Appraisal Viewer");
    line("txtMaker", "Developed By:", "Tavrell Software Inc.");
    line("txtVersion", "Version:", QStringLiteral(TAVRELL_VERSION));
    line("txtOs", "Operating System Version", QSysInfo::prettyProductName());
    line("txtAppraiser", "Veririzev:", (text(company, "firstname") + " " + text(company, "lastname")).trimmed());
    line("txtCompany", "Company:", company && company->atRow() ? company->value("orgname").toString() : QString());
    layout->addRow(closer(this));
}

PictureWindow::PictureWindow(store::Session &session, int which, QWidget *parent) : QDialog(parent, kDialog)
{
    setObjectName(which == 1 ? "showpict" : "showpict" + QString::number(which));
    setWindowTitle("Show Picture");
    Cursor *o = session.find("viewer");
    auto *layout = new QVBoxLayout(this);
    auto *box = new PictureBox("imgPicture", this);
    box->show(inFolder(session, text(o, ("p" + std::to_string(which)).c_str())));
    layout->addWidget(box, 1);
    layout->addWidget(closer(this, "Close this screen"), 0, Qt::AlignRight);
    if (which < 3)
        setMinimumSize(500, 350);
    setModal(which != 1);
}

AppraisalImagesWindow::AppraisalImagesWindow(store::Session &session, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      session_(session), steps_(session, "appraisalimagescd")
{
    setObjectName("appraisalimage");
    Cursor *customer = session.find("customer");
    setWindowTitle("Images for " + (text(customer, "firstname") + " " + text(customer, "lastname")).trimmed()
                   + " Appraisal");
    auto *layout = new QVBoxLayout(this);
    picture_ = new PictureBox("imgPicture", this);
    layout->addWidget(picture_, 1);
    caption_ = new QTextBrowser(this);
    caption_->setObjectName("edtCaption");
    caption_->setToolTip("Enter the caption for this image here");
    caption_->setAccessibleName("Caption");
    caption_->setOpenExternalLinks(true);
    caption_->setMaximumHeight(caption_->fontMetrics().lineSpacing() * 5 + 12);
    layout->addWidget(caption_);
    link_ = label({}, this);
    link_->setObjectName("lblLink");
    layout->addWidget(link_);
    layout->addWidget(label("Click the buttons to browse through the images", this));
    auto *buttons = new QHBoxLayout;
    struct B {
        const char *name, *caption, *tip;
        QStyle::StandardPixmap picture;
        std::function<void()> move;
    };
    const B all[] = {
        {"cmdFirst", "First Image", "Click here to go to the first image", QStyle::SP_MediaSkipBackward,
         [this] { steps_.first(); }},
        {"cmdPrevious", "Previous Image", "Click here to go to the previous image", QStyle::SP_ArrowBack,
         [this] { steps_.previous(); }},
        {"cmdNext", "Next Image", "Click here to go to the next image", QStyle::SP_ArrowForward,
         [this] { steps_.next(); }},
        {"cmdLast", "Last Image", "Click here to go to the last image", QStyle::SP_MediaSkipForward,
         [this] {
             steps_.first();
             session_.area("appraisalimagescd").goBottom();
         }},
    };
    for (const B &b : all) {
        QPushButton *p = button(b.name, b.caption, b.picture, this, b.tip);
        connect(p, &QPushButton::clicked, this, [this, move = b.move] {
            move();
            showCurrent();
        });
        buttons->addWidget(p);
    }
    QPushButton *close = button("cmdClose", "Close this Screen", QStyle::SP_DialogCloseButton, this,
                                "Click here to close this screen");
    close->setShortcut(Qt::Key_Escape);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    steps_.first();
    showCurrent();
    resize(640, 560);
}

QString imageLinkLine(store::Session &session)
{
    Cursor &c = session.area("appraisalimagescd");
    if (!c.atRow())
        return {};
    Cursor *prefs = session.find("preferences");
    QString number;
    if (flag(prefs, "use_number"))
        number = c.value("obj_link_o").toString().trimmed();
    else if (!c.value("obj_link").isNull())
        number = QString::number(c.value("obj_link").toInt());
    else
        number = "Not Linked";
    return "This image is linked to object #" + number;
}

void AppraisalImagesWindow::showCurrent()
{
    Cursor &c = session_.area("appraisalimagescd");
    const QString loc = c.atRow() ? c.value("image_loc").toString().trimmed() : QString();
    picture_->show(inFolder(session_, QString(loc).replace('\\', '/')));
    caption_->setPlainText(c.atRow() ? c.value("caption").toString() : QString());
    link_->setText(imageLinkLine(session_));
}

AddendumsWindow::AddendumsWindow(store::Session &session, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("addendums");
    setWindowTitle("Appraisal Report Addendums");
    Cursor *customer = session.find("customer");
    auto *layout = new QVBoxLayout(this);
    auto *tabs = new QTabWidget(this);
    tabs->setObjectName("pgfAddendums");
    const std::pair<const char *, const char *> pages[] = {
        {"Glossary", "glossary"},         {"Resources", "resources"},
        {"Bibliography", "biblio"},       {"Limiting Conditions", "limit"},
        {"Privacy Statement", "privacy"}, {"Veririzev Profile", "addendum3"},
        {"Addendum 1", "addendum1"},      {"Addendum 2", "addendum2"},
    };
    for (const auto &[caption, column] : pages)
        tabs->addTab(textBox(column, caption,
                             customer && customer->atRow() ? customer->value(column).toString() : QString(), tabs),
                     caption);
    layout->addWidget(tabs, 1);
    QPushButton *close = button("cmdClose", "Close this Screen", QStyle::SP_DialogCloseButton, this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(640, 480);
}

} // namespace viewer::forms
