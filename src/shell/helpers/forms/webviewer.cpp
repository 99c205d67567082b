#include "shell/helpers/forms/webviewer.h"

#include "shell/errorhandler.h"
#include "shell/helpers/forms/helptopic.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace shell::helpers::forms {

namespace {
constexpr int kHelpTopic = 6600;

QPushButton *button(QWidget *parent, const char *name, const QString &caption, QStyle::StandardPixmap icon)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(icon));
    return b;
}
} // namespace

WebViewer::WebViewer(store::Session &session, QWidget *parent) : QWidget(parent, Qt::Window), session_(session)
{
    setObjectName("webviewer");
    setWindowTitle("Tavrell Web Browser");
    new HelpTopic(session_, this, kHelpTopic);

    back_ = button(this, "cmdBack", "&Back", QStyle::SP_ArrowBack);
    forward_ = button(this, "cmdForward", "&Forward", QStyle::SP_ArrowForward);
    QPushButton *home = button(this, "cmdHome", "&Home", QStyle::SP_DirHomeIcon);
    QPushButton *reload = button(this, "cmdRefresh", QString(), QStyle::SP_BrowserReload);
    reload->setToolTip("Refresh");
    reload->setAccessibleName("Refresh");
    QPushButton *close = button(this, "Command1", "Close", QStyle::SP_DialogCloseButton);
    connect(back_, &QPushButton::clicked, this, [this] { run("cmdBack", [this] { return history_.back(); }); });
    connect(forward_, &QPushButton::clicked, this,
            [this] { run("cmdForward", [this] { return history_.forward(); }); });
    connect(home, &QPushButton::clicked, this, [this] { run("cmdHome", [this] { return history_.home(); }); });
    connect(reload, &QPushButton::clicked, this, [this] { run("cmdRefresh", [this] { return history_.refresh(); }); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    address_ = new QComboBox(this);
    address_->setObjectName("cboURL");
    address_->setEditable(true);
    address_->setInsertPolicy(QComboBox::NoInsert);
    address_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Enter goes to the typed address; the combo box itself would put its
    // current entry back first. A key typed on the keyboard reaches the
    // combo box (it has the focus) and is passed to its line edit without
    // the line edit's filters, so both are watched.
    address_->installEventFilter(this);
    address_->lineEdit()->installEventFilter(this);

    auto *help = new QLabel("<a href=\"help\">What is the Web Browser?</a>", this);
    help->setObjectName("Label2");
    help->setCursor(Qt::PointingHandCursor);
    connect(help, &QLabel::linkActivated, this, [this] {
        runAction("webviewer", "Label2.Click", [this] { openHelp(session_, kHelpTopic); });
    });

    web_ = new QLabel(this);
    web_->setObjectName("_web");
    web_->setAlignment(Qt::AlignCenter);
    web_->setWordWrap(true);
    web_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    web_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    web_->setFrameShape(QFrame::StyledPanel);

    auto *band = new QHBoxLayout;
    for (QPushButton *b : {back_, forward_, home, reload, close})
        band->addWidget(b);
    band->addStretch();
    band->addWidget(help);
    auto *bar = new QHBoxLayout;
    auto *caption = new QLabel("Address", this);
    caption->setBuddy(address_);
    bar->addWidget(caption);
    bar->addWidget(address_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(band);
    layout->addLayout(bar);
    layout->addWidget(web_, 1); // the browser area takes the rest of the window
    resize(820, 560);

    run("Init", [this] { return history_.home(); });
}

bool WebViewer::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == address_ || watched == address_->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            navigate(address_->lineEdit()->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WebViewer::navigate(const QString &address)
{
    run("cboURL", [this, address] { return history_.navigate(address); });
}

void WebViewer::run(const char *control, const std::function<bool()> &step)
{
    runAction("webviewer", QString(control) + ".Click", [&] { step(); });
    refresh();
}

void WebViewer::refresh()
{
    const QUrl url = history_.current();
    back_->setEnabled(history_.canGoBack());
    forward_->setEnabled(history_.canGoForward());
    address_->clear();
    for (auto it = history_.pages().rbegin(); it != history_.pages().rend(); ++it)
        if (address_->findText(it->toString()) < 0)
            address_->addItem(it->toString());
    address_->setEditText(url.toString());
    web_->setText(url.isValid() ? "The page opens in your web browser:\n" + url.toString() : QString());
}

void webviewer(store::Session &session)
{
    static QPointer<WebViewer> window;
    if (!window) {
        window = new WebViewer(session);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace shell::helpers::forms
