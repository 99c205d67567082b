#include "workspace/reportpages/forms/chartwindow.h"

#include "binding/captions.h"
#include "binding/forms/controls.h"
#include "objtools/browsecolumns.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "shell/errorhandler.h"
#include "workspace/reportpages/createreport.h"
#include "workspace/reportpages/forms/reportlayouts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace workspace::reportpages::forms {

namespace {

constexpr int kBarLength = 360;
constexpr int kMargin = 12;

QString figure(const ChartRow &row)
{
    return objtools::moneyText(row.value) +
           (row.count == 1 ? QStringLiteral("  (1 object)") : QStringLiteral("  (%1 objects)").arg(row.count));
}

} // namespace

ChartView::ChartView(std::vector<ChartRow> rows, QWidget *parent) : QWidget(parent), rows_(std::move(rows))
{
    setObjectName(QStringLiteral("chtValues"));
    setAccessibleName(QStringLiteral("Chart of values by category"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

QSize ChartView::sizeHint() const
{
    const QFontMetrics m(font());
    int names = 0, figures = 0;
    for (const ChartRow &row : rows_) {
        names = std::max(names, m.horizontalAdvance(row.category));
        figures = std::max(figures, m.horizontalAdvance(figure(row)));
    }
    const int line = m.lineSpacing() * 2;
    return {kMargin * 4 + names + kBarLength + figures, kMargin * 2 + line * int(rows_.size())};
}

void ChartView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics m(font());
    int names = 0;
    double largest = 0;
    for (const ChartRow &row : rows_) {
        names = std::max(names, m.horizontalAdvance(row.category));
        largest = std::max(largest, std::abs(row.value.toDouble()));
    }
    const int line = m.lineSpacing() * 2;
    const int barLeft = kMargin * 2 + names;
    static const QColor colours[] = {QColor(52, 101, 164), QColor(78, 154, 6), QColor(196, 160, 0),
                                     QColor(206, 92, 0), QColor(117, 80, 123), QColor(32, 74, 135)};
    int y = kMargin;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const ChartRow &row = rows_[i];
        const QRect text(kMargin, y, names, line);
        p.setPen(palette().color(QPalette::Text));
        p.drawText(text, Qt::AlignRight | Qt::AlignVCenter, row.category);
        // A category whose total is not above nothing draws no bar; its figure says so.
        const double share = largest > 0 ? std::max(0.0, row.value.toDouble()) / largest : 0;
        const int length = int(std::lround(share * kBarLength));
        const QRect bar(barLeft, y + line / 5, length, line - 2 * (line / 5));
        p.fillRect(bar, colours[i % std::size(colours)]);
        p.drawText(QRect(barLeft + length + kMargin, y, width(), line), Qt::AlignLeft | Qt::AlignVCenter, figure(row));
        y += line;
    }
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(barLeft, kMargin, barLeft, y);
}

ChartWindow::ChartWindow(store::Rows &rows, const QString &title, QWidget *parent)
    : QDialog(parent), rows_(rows)
{
    setObjectName(QStringLiteral("frmValueChart"));
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    chart_ = new ChartView(chartRows(rows.session()), scroll);
    scroll->setWidget(chart_);
    layout->addWidget(scroll, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    QPushButton *printButton = workspace::forms::button(QStringLiteral("cmdPrint"), QStringLiteral("Print"),
                                                        QStringLiteral("Click here to preview and print this chart"), this);
    QPushButton *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"),
                                                  QStringLiteral("Click here to close this screen"), this);
    buttons->addWidget(printButton);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    connect(printButton, &QPushButton::clicked, this, [this] {
        shell::runAction(QStringLiteral("frmValueChart"), QStringLiteral("cmdPrint.Click"), [this] { print(); });
    });
    const QSize wanted = chart_->sizeHint() + QSize(48, 80);
    resize(std::min(wanted.width(), 1200), std::min(std::max(wanted.height(), 200), 800));
}

void ChartWindow::print()
{
    store::Session &session = rows_.session();
    const QString cat = categoryLabel(session);
    session.setVar(QStringLiteral("_chartcaption"), cat.isEmpty() ? QStringLiteral("Category") : cat);
    for (int n = 0; n < 3; ++n) {
        QString name = workspace::frame::valuationCaption(session, n);
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        session.setVar(n == 0 ? QStringLiteral("_chartvaluename") : QStringLiteral("_chartvaluename%1").arg(n), name);
    }
    platform::report::Listener listener(platform::report::Listener::Mode::Preview, rows_.session(),
                                        platform::report::callbacks());
    listener.queue(valueChartLayout(), QStringLiteral("TO PRINTER PROMPT"));
    listener.run();
}

ChartWindow *showValueChart(store::Rows &rows, QWidget *parent)
{
    const QString cat = categoryLabel(rows.session());
    auto *window = new ChartWindow(rows, QStringLiteral("Chart Value by ") + (cat.isEmpty() ? QStringLiteral("Category") : cat),
                                   parent ? parent->window() : nullptr);
    window->setModal(false);
    window->show();
    return window;
}

} // namespace workspace::reportpages::forms
