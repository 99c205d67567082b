#pragma once
// `selectreportformat`: a line on each of the eleven detail formats as the
// pointer rests on its button, and the format's sample page opened through
// the desktop on a click; the window stays open for the next.

#include "store/session.h"

#include <QDialog>

class QLabel;

namespace reports::forms {

// The description line of format `letter` ('a' to 'k').
QString formatDescription(char letter);
// Where the sample of format `letter` is: the shared folder's `samplereport<letter>.pdf`.
QString samplePath(const store::Session &session, char letter);

class ReportFormats : public QDialog {
    Q_OBJECT
public:
    explicit ReportFormats(store::Session &session, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    store::Session &session_;
    QLabel *description_ = nullptr;
};

// Registers `selectreportformat`, `categorylist` and `scategorylist`.
void registerFormatTools(store::Session &session);

} // namespace reports::forms
