#include "store/forms/dialogs.h"

#include <QLabel>

namespace store::forms {

namespace {
std::function<void(int)> &helpHandler()
{
    static std::function<void(int)> handler;
    return handler;
}
} // namespace

CatalogueDialog::CatalogueDialog(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setModal(true);
}

int CatalogueDialog::exec()
{
    failure_ = nullptr;
    const int result = QDialog::exec();
    if (failure_) {
        std::exception_ptr failure = failure_;
        failure_ = nullptr;
        std::rethrow_exception(failure);
    }
    return result;
}

void CatalogueDialog::attempt(const std::function<void()> &work)
{
    try {
        work();
    } catch (...) {
        failure_ = std::current_exception();
        done(QDialog::Rejected);
    }
}

QString focusColours()
{
    return QStringLiteral("QLineEdit { background: white; } QLineEdit:focus { background: rgb(208, 241, 249); }");
}

QLabel *helpLink(const QString &text, int topic, QWidget *parent)
{
    auto *label = new QLabel("<a href=\"help\">" + text.toHtmlEscaped() + "</a>", parent);
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    QObject::connect(label, &QLabel::linkActivated, label, [topic] { showHelpTopic(topic); });
    return label;
}

void showHelpTopic(int topic)
{
    if (helpHandler())
        helpHandler()(topic);
}

void setHelpTopicHandler(std::function<void(int)> handler)
{
    helpHandler() = std::move(handler);
}

} // namespace store::forms
