#pragma once
// What the catalogue's windows share: the window flags of a dialog without
// title-bar buttons, the focus colours, the help links, and the way a failure
// in a handler leaves a modal dialog for the launcher to report.

#include <QDialog>
#include <QString>

#include <exception>
#include <functional>

class QLabel;

namespace store::forms {

// A modal dialog of the catalogue. A handler that fails closes it; exec()
// then rethrows the failure to whoever ran it (the launcher, and from there
// the global error handler), since a failure may not leave a Qt event handler.
class CatalogueDialog : public QDialog {
public:
    explicit CatalogueDialog(QWidget *parent = nullptr);
    // Shows the dialog modally; rethrows a failure of one of its handlers.
    int exec() override;

protected:
    // Runs a handler's work; a failure is kept and the dialog closes.
    void attempt(const std::function<void()> &work);

private:
    std::exception_ptr failure_;
};

// The focused field's background, RGB(208, 241, 249), white otherwise.
QString focusColours();

// A link label ("What is ...?") that opens a help topic.
QLabel *helpLink(const QString &text, int topic, QWidget *parent);
// Opens a help topic through the installed handler (the help service);
// nothing happens while none is installed.
void showHelpTopic(int topic);
void setHelpTopicHandler(std::function<void(int)> handler);

} // namespace store::forms
