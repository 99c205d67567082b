#include "shell/helpers/forms/aboutwindow.h"

#include "shell/errorhandler.h"
#include "shell/helpers/web.h"

#include <QApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace shell::helpers::forms {

namespace {

QLineEdit *valueBox(QWidget *parent, const QString &name, const QString &value)
{
    auto *box = new QLineEdit(value, parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QPushButton *closeButton(QDialog *dialog, const char *name)
{
    auto *close = new QPushButton("Close", dialog);
    close->setObjectName(name);
    close->setIcon(dialog->style()->standardIcon(QStyle::SP_DialogCloseButton));
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
    return close;
}

} // namespace

int screenDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchX()) : 0;
}

AboutWindow::AboutWindow(store::Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), info_(std::make_unique<AboutInfo>(session, screenDpi()))
{
    setObjectName("frmAbout");
    setWindowTitle(info_->productName());
    setModal(true);

    auto *heading = new QLabel(info_->productName(), this);
    heading->setObjectName("lblProduct");
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);

    auto *form = new QFormLayout;
    QStringList maker = {info_->makerName(), info_->makerSite(), info_->makerLocation()};
    maker.removeAll(QString());
    auto *developer = new QLabel(maker.join('\n'), this);
    developer->setObjectName("lblDeveloper");
    form->addRow("Developed By:", developer);
    auto *email = new QLabel(info_->supportEmail(), this);
    email->setObjectName("lblEmail");
    form->addRow("Email:", email);
    auto *owner = new QLabel(info_->registeredName() + '\n' + info_->registeredCompany(), this);
    owner->setObjectName("lblRegistered");
    form->addRow("This copy is set up for:", owner);
    form->addRow("Version:", valueBox(this, "txtVersion", info_->appVersion()));
    form->addRow("Build:", valueBox(this, "txtBuild", info_->build()));
    form->addRow("Windows Version", valueBox(this, "txtOs", info_->osName()));
    form->addRow("Report Engine:", valueBox(this, "txtReportEngine", info_->reportEngine()));
    form->addRow("Report  Output Engine:", valueBox(this, "txtReportOutput", info_->reportOutput()));
    form->addRow("Report  Preview Engine:", valueBox(this, "txtReportPreview", info_->reportPreview()));
    form->addRow("Is Word Installed?", valueBox(this, "txtWord", info_->wordInstalled()));
    form->addRow("Word Version", valueBox(this, "txtWordVersion", info_->wordVersion()));
    form->addRow("Is Excel  Installed?", valueBox(this, "txtExcel", info_->excelInstalled()));
    form->addRow("Excel Version", valueBox(this, "txtExcelVersion", info_->excelVersion()));
    form->addRow("Is Outlook Installed?", valueBox(this, "txtOutlook", info_->outlookInstalled()));
    form->addRow("Outlook Version", valueBox(this, "txtOutlookVersion", info_->outlookVersion()));
    QLineEdit *dpi = valueBox(this, "txtDpi", QString::number(info_->screenDpi()));
    dpi->setMaxLength(3);
    form->addRow("Screen DPI", dpi);

    auto *multi = new QLabel("Multi-User enabled", this);
    multi->setObjectName("lblMultiUser");
    multi->setVisible(info_->multiUser());

    auto *follow = new QHBoxLayout;
    follow->addWidget(new QLabel("Follow Us", this));
    const std::pair<const char *, const char *> networks[] = {
        {"facebook", "cmdFacebook"}, {"twitter", "cmdTwitter"}, {"linkedin", "cmdLinkedin"}};
    for (const auto &[network, name] : networks) {
        auto *b = new QPushButton(QString(network).left(1).toUpper() + QString(network).mid(1), this);
        b->setObjectName(name);
        const QString page = info_->socialPage(network);
        b->setEnabled(!page.isEmpty());
        connect(b, &QPushButton::clicked, this, [page] {
            runAction("about", "cmdFollow.Click", [page] { openLink(safeLink(page)); });
        });
        follow->addWidget(b);
    }
    follow->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addLayout(form);
    layout->addWidget(multi);
    layout->addLayout(follow);
    QPushButton *close = closeButton(this, "Command1");
    close->setDefault(true);
    layout->addWidget(close, 0, Qt::AlignRight);
}

AboutWindow::~AboutWindow() = default;

DiagsWindow::DiagsWindow(store::Session &session, QWidget *parent)
    : QDialog(parent), diags_(std::make_unique<Diagnostics>(session))
{
    setObjectName("frmDiags");
    setWindowTitle("Diagnostics");
    setModal(true);
    auto *form = new QFormLayout;
    int n = 0;
    for (const Diagnostics::Line &line : diags_->lines())
        form->addRow(line.label, valueBox(this, QStringLiteral("txtValue%1").arg(++n), line.value));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(closeButton(this, "cmdClose"), 0, Qt::AlignRight);
    resize(560, sizeHint().height());
}

DiagsWindow::~DiagsWindow() = default;

} // namespace shell::helpers::forms
