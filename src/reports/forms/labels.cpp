#include "reports/forms/labels.h"

#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/forms/figurebox.h"
#include "common/forms/maskedbox.h"
#include "common/tools.h"
#include "reports/forms/startpage.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace reports::forms {

using workspace::binding::handled;

LabelPage::LabelPage(store::Rows &rows, LabelSheet sheet, QWidget *parent) : QDialog(parent), rows_(rows), sheet_(sheet)
{
    const bool avery5160 = sheet == LabelSheet::Avery5160;
    setObjectName(avery5160 ? QStringLiteral("labels-print-5160") : QStringLiteral("labels-print"));
    setWindowTitle(avery5160 ? QStringLiteral("Print Labels-Avery 5160") : QStringLiteral("Print Labels-Avery 8167"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    store::Session &session = rows_.session();
    labelValues(session, sheet);
    platform::dbf::Cursor &prefs = session.area(QStringLiteral("preferences"));
    const bool own = prefs.atRow() && prefs.value("use_number").toBool();

    auto *grid = new QGridLayout;
    auto range = [&](const char *name, const char *variable) {
        const QString var = QString::fromLatin1(variable);
        auto *box = workspace::forms::lineEdit(QString::fromLatin1(name), session.var(var).toString(), this);
        if (own) {
            box->setMaxLength(10); // `id_own`'s width
        } else {
            box->setValidator(new QIntValidator(0, 999999999, box));
            box->setMaxLength(9);
            common::forms::holdFigure(box, common::forms::Figure::Number);
        }
        box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 16);
        connect(box, &QLineEdit::textChanged, this, [this, var, own](const QString &t) {
            rows_.session().setVar(var, own ? QVariant(t.trimmed()) : QVariant(t.toLongLong()));
        });
        return box;
    };
    QLineEdit *start = range("txtStartId", "_startid");
    QLineEdit *end = range("txtEndId", "_endid");
    grid->addWidget(label(QStringLiteral("Starting ID:"), this, start), 0, 0);
    grid->addWidget(start, 0, 1);
    grid->addWidget(label(QStringLiteral("Ending ID:"), this, end), 1, 0);
    grid->addWidget(end, 1, 1);

    auto *used = new QSpinBox(this);
    used->setObjectName(QStringLiteral("spnLabelsUsed"));
    used->setRange(0, labelsPerSheet(sheet) - 1);
    connect(used, &QSpinBox::valueChanged, this,
            [this](int n) { rows_.session().setVar(QStringLiteral("_labelsused"), n); });
    grid->addWidget(label(QStringLiteral("# of labels already used:"), this, used), 2, 0);
    grid->addWidget(used, 2, 1);

    auto *month = workspace::forms::lineEdit(QStringLiteral("txtMonthYear"), QString(), this);
    month->setInputMask(QStringLiteral("99/9999"));
    common::forms::keepClicksInMask(month);
    common::forms::holdFigure(month, common::forms::Figure::Date);
    month->setToolTip(QStringLiteral("mm/yyyy"));
    month->setMinimumWidth(month->fontMetrics().horizontalAdvance(QStringLiteral("00/00000")) + 16);
    connect(month, &QLineEdit::textChanged, this, [this, month] {
        // An empty mask reads "/": nothing typed is no month.
        const QString t = month->text();
        rows_.session().setVar(QStringLiteral("_monthyear"), t == QLatin1String("/") ? QString() : t);
    });
    grid->addWidget(label(QStringLiteral("Month/Year"), this, month), 3, 0);
    grid->addWidget(month, 3, 1);

    values_ = new QCheckBox(QStringLiteral("Print Values"), this);
    values_->setObjectName(QStringLiteral("chkPrintValues"));
    values_->setChecked(true);
    coded_ = new QCheckBox(QStringLiteral("Code Values"), this);
    coded_->setObjectName(QStringLiteral("chkCodeValues"));
    connect(values_, &QCheckBox::toggled, this, [this](bool on) {
        rows_.session().setVar(QStringLiteral("_printvalues"), on);
        if (!on)
            coded_->setChecked(false);
        coded_->setEnabled(on);
    });
    connect(coded_, &QCheckBox::toggled, this, [this](bool on) { rows_.session().setVar(QStringLiteral("_coded"), on); });
    grid->addWidget(values_, 4, 0);
    grid->addWidget(coded_, 4, 1);
    if (avery5160) {
        auto *images = new QCheckBox(QStringLiteral("Print Thumbnail Images"), this);
        images->setObjectName(QStringLiteral("chkPrintImages"));
        connect(images, &QCheckBox::toggled, this,
                [this](bool on) { rows_.session().setVar(QStringLiteral("_printimages"), on); });
        grid->addWidget(images, 5, 0, 1, 2);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    auto *buttons = new QHBoxLayout;
    QPushButton *preview = workspace::forms::button(QStringLiteral("cmdPreview"), QStringLiteral("Preview"), QString(), this);
    QPushButton *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), this);
    preview->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(preview);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(preview, &QPushButton::clicked, this,
            [this, preview] { handled(preview, QStringLiteral("Click"), [this] { this->preview(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    start->setFocus();
    adjustSize();
}

LabelPage::~LabelPage()
{
    releaseLabelValues(rows_.session());
}

void LabelPage::preview()
{
    if (running_)
        return;
    running_ = true;
    runThenClose(*this, rows_, running_, [&] {
        printLabels(rows_.session(), sheet_, output_);
    });
}

void registerLabelTools(store::Session &session)
{
    store::Session *s = &session;
    for (const auto &[name, sheet] : {std::pair{"labels-print", LabelSheet::Avery8167},
                                      std::pair{"labels-print-5160", LabelSheet::Avery5160}})
        common::registerTool(QString::fromLatin1(name), [s, sheet = sheet] {
            LabelPage page(store::rows(*s), sheet, QApplication::activeWindow());
            page.setOutput(reportOutput());
            page.exec();
        });
}

} // namespace reports::forms
