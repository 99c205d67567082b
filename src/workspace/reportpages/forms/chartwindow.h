#pragma once
// The chart of values by category: a window of its own (`frmValueChart`)
// that draws the rows of the scratch table `tempsumchart` as bars, each with
// its category, its number of objects and its total, and prints the same
// figures through the layout `valuechart`. It reads the table when it opens
// and keeps what it drew; it never writes.

#include "store/rows.h"
#include "workspace/reportpages/valuechart.h"

#include <QDialog>
#include <QWidget>

#include <vector>

namespace workspace::reportpages::forms {

class ChartView : public QWidget {
    Q_OBJECT
public:
    explicit ChartView(std::vector<ChartRow> rows, QWidget *parent = nullptr);
    const std::vector<ChartRow> &rows() const { return rows_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<ChartRow> rows_;
};

class ChartWindow : public QDialog {
    Q_OBJECT
public:
    ChartWindow(store::Rows &rows, const QString &title, QWidget *parent = nullptr);
    ChartView *chart() const { return chart_; }

private:
    void print();
    store::Rows &rows_;
    ChartView *chart_ = nullptr;
};

// Opens the chart window over `parent`'s window; it stays open beside the
// workspace until the user closes it.
ChartWindow *showValueChart(store::Rows &rows, QWidget *parent);

} // namespace workspace::reportpages::forms
