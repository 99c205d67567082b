#pragma once
// The "Quality/Stats" tab of the workspace (`pgQuality`): the quality check
// with its four options and the date of the last check, and the appraisal's
// statistics, read-only and current each time the tab comes up.

#include "workspace/frame/forms/workspacepage.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace workspace::reportpages::forms {

inline const char *kQualityPage = "pgQuality";

class QualityTab : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    explicit QualityTab(store::Rows &rows, QWidget *parent = nullptr);

    void selected() override;
    void reapply(workspace::forms::Rule rule) override;

private:
    void check();
    void showFigures();
    void showLastChecked();
    void run(const QString &control, const std::function<void()> &handler);

    store::Rows &rows_;
    QPushButton *check_ = nullptr;
    QLineEdit *lastChecked_ = nullptr;
    struct Figure {
        QLineEdit *box;
        QString variable;
        int kind; // 0 whole number, 1 two decimals, 2 money
    };
    std::vector<Figure> figures_;
};

} // namespace workspace::reportpages::forms
