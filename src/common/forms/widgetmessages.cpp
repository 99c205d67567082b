#include "common/forms/widgetmessages.h"

#include <algorithm>

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScreen>
#include <QSpacerItem>
#include <QTimer>

namespace common::forms {

namespace {

// Goes away when clicked, so a status left up without a time-out can be
// dismissed.
class StatusWindow : public QFrame {
public:
    StatusWindow()
        : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_QuitOnClose, false);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setObjectName(QStringLiteral("statusWindow"));
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        hide();
        event->accept();
    }
};

// Room for a title, but never a box wider than most of the screen.
int widestBox(const QWidget &box)
{
    const QScreen *screen = box.screen();
    return screen ? screen->availableGeometry().width() * 2 / 3 : 1000;
}

QMessageBox::Icon iconFor(Kind kind)
{
    switch (kind) {
    case Kind::Information: return QMessageBox::Information;
    case Kind::Warning: return QMessageBox::Warning;
    case Kind::Stop: return QMessageBox::Critical;
    case Kind::Question: return QMessageBox::Question;
    case Kind::Status:
    case Kind::Plain: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons buttonsFor(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok: return QMessageBox::Ok;
    case Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case Buttons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

Answer answerFor(QMessageBox::StandardButton button, Buttons offered)
{
    switch (button) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: break;
    }
    // Closed without a button (the window's close box): take it as the
    // least committal answer the box offers.
    switch (offered) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::YesNo: return Answer::No;
    case Buttons::YesNoCancel:
    case Buttons::OkCancel: return Answer::Cancel;
    }
    return Answer::Cancel;
}

} // namespace

WidgetMessages::WidgetMessages() = default;

WidgetMessages::~WidgetMessages()
{
    delete statusWindow_.data();
}

Answer WidgetMessages::show(const Message &message)
{
    if (message.kind == Kind::Status) {
        showStatus(message);
        return Answer::Ok;
    }
    return showBox(message);
}

std::optional<QString> WidgetMessages::askText(const TextRequest &request)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(QStringLiteral("askText"));
    dialog.setWindowTitle(request.title);
    dialog.setLabelText(request.text);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setTextEchoMode(request.secret ? QLineEdit::Password : QLineEdit::Normal);
    // Wide enough for the whole title in the title bar. The dialog's layout
    // sets the dialog's own minimum from its contents, so the width goes on
    // the line box.
    if (auto *edit = dialog.findChild<QLineEdit *>()) {
        edit->setAccessibleName(request.title);
        edit->setMinimumWidth(std::min(std::max(360, dialog.fontMetrics().horizontalAdvance(request.title) + 160),
                                       widestBox(dialog)));
    }
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

Answer WidgetMessages::showBox(const Message &message)
{
    QMessageBox box(iconFor(message.kind), message.title, message.text,
                    buttonsFor(message.buttons), QApplication::activeWindow());
    // A box only as wide as a short text lets the window manager cut its
    // title ("Copy ... ished"); a spacer under the text keeps the title whole.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout())) {
        const int titleWidth = std::min(box.fontMetrics().horizontalAdvance(message.title) + 160, widestBox(box));
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }

    bool timedOut = false;
    QTimer timer;
    if (message.timeoutMs > 0) {
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &box, [&] {
            timedOut = true;
            box.done(QMessageBox::NoButton);
        });
        timer.start(message.timeoutMs);
    }

    box.exec();
    if (timedOut)
        return Answer::TimedOut;
    return answerFor(box.standardButton(box.clickedButton()), message.buttons);
}

void WidgetMessages::showStatus(const Message &message)
{
    if (!statusWindow_) {
        statusWindow_ = new StatusWindow;
        statusLabel_ = new QLabel(statusWindow_);
        statusLabel_->setObjectName(QStringLiteral("statusText"));
        auto *layout = new QHBoxLayout(statusWindow_);
        layout->setContentsMargins(12, 8, 12, 8);
        layout->addWidget(statusLabel_);
        statusTimer_ = new QTimer(statusWindow_);
        statusTimer_->setSingleShot(true);
        QObject::connect(statusTimer_, &QTimer::timeout, statusWindow_, &QWidget::hide);
    }

    statusLabel_->setText(message.text);
    statusWindow_->adjustSize();

    // Top right of the window the user is working in, where a status text is
    // expected and covers the least.
    QRect area;
    if (QWidget *active = QApplication::activeWindow())
        area = active->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isValid())
        statusWindow_->move(area.right() - statusWindow_->width() - 16, area.top() + 48);

    statusWindow_->show();
    statusWindow_->raise();
    if (message.timeoutMs > 0)
        statusTimer_->start(message.timeoutMs);
    else
        statusTimer_->stop();
}

} // namespace common::forms
