#include "workspace/reportpages/forms/reportsettingstab.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/picturebox.h"
#include "binding/services.h"
#include "common/tools.h"
#include "images/forms/pickers.h"
#include "images/picking.h"
#include "shell/errorhandler.h"
#include "shell/helpers/forms/helptopic.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/frame/forms/tabmarking.h"
#include "workspace/reportpages/forms/reportcontrols.h"
#include "workspace/reportpages/reportsettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

namespace {

constexpr int kHelpTopic = 5300;

} // namespace

ReportSettingsTab::ReportSettingsTab(store::Rows &rows, workspace::forms::AppraisalWindow *window, QWidget *parent)
    : WorkspacePage(parent), rows_(rows), window_(window)
{
    setObjectName(QString::fromLatin1(kReportSettingsPage));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgfReportSettings"));
    layout->addWidget(pages_);
    for (const auto &[make, caption] : {std::pair{&ReportSettingsTab::titlesPage, "Report Settings Page 1 of 2"},
                                        std::pair{&ReportSettingsTab::switchesPage, "Report Settings Page 2 of 2"}}) {
        auto *page = new QWidget(pages_);
        (this->*make)(scrolledBody(page));
        pages_->addTab(page, QString::fromLatin1(caption));
    }
    workspace::forms::markSelectedTab(pages_);
    showBanner();
}

void ReportSettingsTab::run(const QString &control, const std::function<void()> &handler)
{
    shell::runAction(QStringLiteral("appraisal"), control, handler);
}

void ReportSettingsTab::titlesPage(QWidget *body)
{
    body->setObjectName(QStringLiteral("pgSettings1"));
    auto *layout = new QHBoxLayout(body);
    auto *titles = new QGridLayout;
    titles->setVerticalSpacing(2);
    int row = 0;
    const QFontMetrics metrics(body->font());
    for (const TitleField &t : titleFields(rows_.session())) {
        auto *box = workspace::forms::lineEdit(QString::fromLatin1(t.field), QString(), body);
        workspace::binding::bindText(rows_, box, "preferences", t.field, {.maxLength = t.max});
        // Room for the longest title the box takes.
        box->setMinimumWidth(metrics.horizontalAdvance(QString(t.max, QLatin1Char('W'))) * 3 / 4);
        QLabel *instruction = captionFor(t.instruction, box, body);
        instruction->setWordWrap(true);
        titles->addWidget(instruction, row++, 0, 1, 2);
        titles->addWidget(box, row, 0);
        titles->addWidget(new QLabel(t.max == 65 ? QStringLiteral("65 characters max.")
                                                 : QStringLiteral("50 characters max."),
                                     body),
                          row++, 1);
    }
    titles->setRowStretch(row, 1);
    layout->addLayout(titles, 1);

    auto *banner = new QGroupBox(QStringLiteral("Report Banner"), body);
    auto *bannerLayout = new QVBoxLayout(banner);
    bannerLayout->addWidget(workspace::forms::note(QStringLiteral("Graphic for top of reports must be 468 X 60 in size"), banner));
    bannerLayout->addWidget(
        workspace::forms::note(QStringLiteral("Graphic can print at the top of every report page to brand the report."), banner));
    auto *buttons = new QHBoxLayout;
    QPushButton *select = workspace::forms::button(
        QStringLiteral("cmdSelectBanner"), QStringLiteral("Select Graphic for Reports"),
        QStringLiteral("Click here to select the graphic to print at the top of each report page"), banner);
    QPushButton *remove =
        workspace::forms::button(QStringLiteral("cmdRemoveBanner"), QStringLiteral("Remove Graphic"), QString(), banner);
    buttons->addWidget(select);
    buttons->addWidget(remove);
    buttons->addStretch();
    bannerLayout->addLayout(buttons);
    connect(select, &QPushButton::clicked, this,
            [this] { run(QStringLiteral("cmdSelectBanner.Click"), [this] { selectBanner(); }); });
    connect(remove, &QPushButton::clicked, this,
            [this] { run(QStringLiteral("cmdRemoveBanner.Click"), [this] { removeBanner(); }); });
    banner_ = new images::forms::PictureBox(banner);
    banner_->setObjectName(QStringLiteral("imgBanner"));
    banner_->setAccessibleName(QStringLiteral("Banner picture"));
    banner_->setDropsAccepted(false);
    banner_->setFixedSize(kBannerWidth, 60);
    bannerLayout->addWidget(banner_);
    bannerMissing_ = workspace::forms::lineEdit(QStringLiteral("txtBannerMissing"), QString(), banner);
    bannerMissing_->setText(QStringLiteral("There is an image linked but the image file cannot be found on your system.  "
                                           "Click on the Select Graphic button above to correct."));
    bannerMissing_->setReadOnly(true);
    bannerMissing_->setAccessibleName(QStringLiteral("Banner file missing"));
    bannerMissing_->setCursorPosition(0);
    bannerLayout->addWidget(bannerMissing_);
    printBanner_ = workspace::forms::checkBox(
        QStringLiteral("chkBanner"), QStringLiteral("Check this box to print the company graphic above at the top of each report page"),
        QStringLiteral("Check this box to print the company graphic at the top of each page of the report."), banner);
    workspace::binding::bindCheck(rows_, printBanner_, "preferences", "p_banner");
    bannerLayout->addWidget(printBanner_);
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("lblHelp"), QStringLiteral("What are report settings?"), banner);
    help->setEnabled(workspace::binding::helpAvailable());
    connect(help, &workspace::forms::LinkLabel::clicked, this, [this] {
        run(QStringLiteral("lblHelp.Click"), [this] { shell::helpers::forms::openHelp(rows_.session(), kHelpTopic); });
    });
    bannerLayout->addWidget(help);
    bannerLayout->addStretch();
    layout->addWidget(banner, 0);
}

void ReportSettingsTab::switchesPage(QWidget *body)
{
    body->setObjectName(QStringLiteral("pgSettings2"));
    auto *layout = new QGridLayout(body);
    layout->addWidget(workspace::forms::note(QStringLiteral("Use these options to set various report formatting options "
                                                            "and to choose from the different fonts and report layouts."),
                                             body),
                      0, 0, 1, 2);
    struct Group {
        const char *key;
        const char *title;
        QVBoxLayout *list = nullptr;
    };
    Group groups[] = {{"Header", "Report Header Options"},
                      {"Footer", "Report Footer Options"},
                      {"Detail", "Customize the Report Even More"}};
    auto *left = new QVBoxLayout;
    for (Group &g : groups) {
        auto *box = new QGroupBox(QString::fromLatin1(g.title), body);
        g.list = new QVBoxLayout(box);
        g.list->setSpacing(2);
        left->addWidget(box);
    }
    left->addStretch();
    for (const PageSwitch &s : pageSwitches()) {
        QVBoxLayout *list = nullptr;
        for (Group &g : groups)
            if (qstrcmp(g.key, s.group) == 0)
                list = g.list;
        QCheckBox *box = workspace::forms::checkBox(QStringLiteral("chk") + QString::fromLatin1(s.field),
                                                    QString::fromLatin1(s.caption),
                                                    s.tip ? QString::fromLatin1(s.tip) : QString(), body);
        workspace::binding::Binding *b = workspace::binding::bindCheck(rows_, box, "preferences", s.field);
        if (qstrcmp(s.field, "p_newpage") == 0)
            b->afterWrite = [this] { newPageSwitched(); };
        else if (qstrcmp(s.field, "p_itm_obj") == 0)
            b->afterWrite = [this] { itemWordingSwitched(); };
        else if (qstrcmp(s.field, "use_line") == 0)
            dividingLine_ = box;
        list->addWidget(box);
    }
    layout->addLayout(left, 1, 0);

    auto *right = new QVBoxLayout;
    auto *font = new QGroupBox(QStringLiteral("Choose Report Font"), body);
    auto *fontLayout = new QHBoxLayout(font);
    fontLayout->addWidget(fontList(rows_, QStringLiteral("Select the font for this report"),
                                   [this] { fontWasChosen(rows_); }, font));
    fontLayout->addStretch();
    right->addWidget(font);
    auto *format = new QGroupBox(QStringLiteral("Choose Report Format"), body);
    auto *formatLayout = new QVBoxLayout(format);
    formatLayout->addWidget(
        workspace::forms::note(QStringLiteral("Click the button at the left to select the report format for this appraisal"), format));
    formatLayout->addWidget(formatOptions(rows_, [this] { formatWasChosen(rows_, window_); }, format));
    QPushButton *preview = workspace::forms::button(QStringLiteral("cmdPreview"),
                                                    QStringLiteral("Preview Sample Report Formats"), QString(), format);
    // The sample printouts are the report run's.
    preview->setEnabled(common::hasTool(QStringLiteral("selectreportformat")));
    connect(preview, &QPushButton::clicked, this, [this] {
        run(QStringLiteral("cmdPreview.Click"), [] { common::runTool(QStringLiteral("selectreportformat")); });
    });
    formatLayout->addWidget(preview, 0, Qt::AlignLeft);
    right->addWidget(format);
    right->addStretch();
    layout->addLayout(right, 1, 1);
    layout->setRowStretch(2, 1);
}

void ReportSettingsTab::selectBanner()
{
    store::Session &session = rows_.session();
    const QString chosen = images::forms::choosePicture(this, images::openingFolder(session), QStringLiteral("Select File"));
    if (chooseBanner(session, chosen))
        rows_.changed(QStringLiteral("company"), "banner");
    showBanner();
}

void ReportSettingsTab::removeBanner()
{
    reportpages::removeBanner(rows_.session());
    rows_.changed(QStringLiteral("company"), "banner");
    rows_.changed(QStringLiteral("preferences"), "p_banner");
    showBanner();
}

void ReportSettingsTab::showBanner()
{
    const BannerState state = bannerState(rows_.session());
    banner_->showFile(state == BannerState::Shown ? bannerFile(rows_.session()) : QString());
    banner_->setVisible(state != BannerState::Missing);
    bannerMissing_->setVisible(state == BannerState::Missing);
}

void ReportSettingsTab::newPageSwitched()
{
    const bool usable = reportpages::newPageSwitched(rows_.session());
    rows_.changed(QStringLiteral("preferences"), "use_line");
    dividingLine_->setEnabled(usable);
}

void ReportSettingsTab::itemWordingSwitched()
{
    if (!window_)
        return;
    const bool items = rows_.value(QStringLiteral("preferences"), "p_itm_obj").toBool();
    if (QWidget *objects = window_->page(QStringLiteral("Object")))
        window_->tabs()->setTabText(window_->tabs()->indexOf(objects), items ? QStringLiteral("Items")
                                                                             : QStringLiteral("Objects"));
    window_->reapply(workspace::forms::Rule::ItemWording);
}

void ReportSettingsTab::selected()
{
    rows_.goTop(QStringLiteral("preferences"));
    showBanner();
}

} // namespace workspace::reportpages::forms
