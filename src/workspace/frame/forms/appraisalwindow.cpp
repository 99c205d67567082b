#include "workspace/frame/forms/appraisalwindow.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/objectroutines.h"
#include "binding/services.h"
#include "common/forms/childwindows.h"
#include "common/tools.h"
#include "workspace/frame/forms/appraisalsetuptab.h"
#include "workspace/frame/forms/clientinfotab.h"
#include "workspace/frame/forms/tabmarking.h"
#include "workspace/frame/statistics.h"
#include "workspace/frame/tabsetup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

namespace workspace::forms {

namespace {

std::map<QString, PageFactory> &factories()
{
    static std::map<QString, PageFactory> f;
    return f;
}

// The tabs of a later part of the program until it registers its page.
class EmptyPage : public WorkspacePage {
public:
    explicit EmptyPage(const QString &name) { setObjectName(name); }
};

} // namespace

void registerPage(const QString &objectName, PageFactory factory)
{
    factories()[objectName] = std::move(factory);
}

PageFactory pageFactory(const QString &objectName)
{
    auto it = factories().find(objectName);
    return it == factories().end() ? PageFactory() : it->second;
}

AppraisalWindow::AppraisalWindow(store::Rows &rows, const frame::CreationOptions &options, QWidget *parent)
    : QWidget(parent), rows_(rows)
{
    store::Session &session = rows.session();
    // Before any control exists: the window's variables, then the routines.
    frame::createWindowVariables(session);
    frame::runCreationRoutines(session, options);

    setObjectName(QStringLiteral("frmAppraisal"));
    setWindowTitle(frame::windowCaption(session));
    setWindowIcon(programPicture(QStringLiteral("tavr.ico"), QStyle::SP_ComputerIcon));
    setAttribute(Qt::WA_AlwaysShowToolTips);

    auto *layout = new QVBoxLayout(this);
    // The pages need more room than the main window has at its smallest: the
    // tab frame scrolls inside the window, which then always fits the main
    // window's area with its Close button in sight.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrPageframe"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A click on a tab leaves the focus where the page put it, never on the frame around the tabs.
    scroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroll, 1);
    tabs_ = new QTabWidget(scroll);
    tabs_->setObjectName(QStringLiteral("Pageframe1"));
    scroll->setWidget(tabs_);
    for (const frame::Tab &tab : frame::workspaceTabs(session)) {
        WorkspacePage *page = nullptr;
        if (tab.page == QLatin1String("pgClient"))
            page = new ClientInfoTab(rows);
        else if (tab.page == QLatin1String("pgAppraisal"))
            page = new AppraisalSetupTab(rows, this);
        else if (PageFactory make = pageFactory(tab.page))
            page = make(rows, *this);
        const bool built = page != nullptr;
        if (!page)
            page = new EmptyPage(tab.page);
        page->setObjectName(tab.page);
        pages_.push_back(page);
        const int index = tabs_->addTab(page, tab.caption);
        // A tab whose page is not built yet cannot be chosen: never a blank page.
        if (!built) {
            tabs_->setTabEnabled(index, false);
            tabs_->setTabToolTip(index, QStringLiteral("Not available in this version yet"));
        }
    }
    markSelectedTab(tabs_);

    auto *buttons = new QHBoxLayout;
    QPushButton *close = button(QStringLiteral("cmdCloseAppraisal"), QStringLiteral("Close Appraisal  Screen"),
                                QStringLiteral("Click here to close this screen"), this);
    QPushButton *timer = button(QStringLiteral("vmdTimer"), QStringLiteral("Timer"), QString(), this);
    // The stopwatch is the time-entry tool's.
    timer->setEnabled(common::hasTool(QStringLiteral("timer")));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(timer, &QPushButton::clicked, this,
            [timer] { binding::handled(timer, "Click", [] { common::runTool(QStringLiteral("timer")); }); });
    buttons->addStretch();
    buttons->addWidget(timer);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    tabs_->setCurrentIndex(0);
    current_ = 0;
    connect(tabs_, &QTabWidget::currentChanged, this,
            [this](int index) { binding::handled(tabs_, "Click", [this, index] { tabChanged(index); }); });
}

AppraisalWindow::~AppraisalWindow()
{
    // A window destroyed without being closed (the program ending) still
    // lets go of its variables; nothing may escape a destructor.
    if (!closed_) {
        closed_ = true;
        try {
            frame::closeWindow(rows_.session(), topPosition());
        } catch (...) {
        }
    }
}

WorkspacePage *AppraisalWindow::page(const QString &objectName) const
{
    for (WorkspacePage *p : pages_)
        if (p->objectName() == objectName)
            return p;
    return nullptr;
}

void AppraisalWindow::reapply(Rule rule)
{
    for (WorkspacePage *p : pages_)
        p->reapply(rule);
}

void AppraisalWindow::reportFieldsSetup()
{
    const std::optional<frame::ReportFields> fields = frame::reportfieldssetup(rows_.session());
    if (!fields)
        return;
    if (WorkspacePage *objects = page(QStringLiteral("Object"))) {
        for (int i = 0; i < 13; ++i)
            if (QWidget *editor = objects->findChild<QWidget *>(frame::descriptiveEditorName(i)))
                editor->setEnabled(fields->enabled[size_t(i)]);
        if (QWidget *noteBox = objects->findChild<QWidget *>(QStringLiteral("Text32")))
            noteBox->setVisible(fields->noteShown);
    }
    reapply(Rule::ReportFields);
}

void AppraisalWindow::objectCompCount()
{
    const QString caption = frame::objectcompcount(rows_.session());
    if (WorkspacePage *objects = page(QStringLiteral("Object")))
        if (QWidget *comparables = objects->findChild<QWidget *>(QStringLiteral("Page4")))
            for (QWidget *w = comparables->parentWidget(); w; w = w->parentWidget())
                if (auto *frame = qobject_cast<QTabWidget *>(w)) {
                    const int i = frame->indexOf(comparables);
                    if (i >= 0)
                        frame->setTabText(i, caption);
                    break;
                }
    rows_.varChanged(QStringLiteral("_compcount"));
    reapply(Rule::Comparables);
}

int AppraisalWindow::topPosition() const
{
    // The top is the frame's, in the coordinates it is placed in, so what is
    // stored is where the next opening puts it. A maximised or minimised
    // window keeps the top it had in its normal state.
    const QWidget *frame = common::forms::childFrame(const_cast<AppraisalWindow *>(this));
    if (frame->isMaximized() || frame->isMinimized())
        return normalTop_;
    return frame->y();
}

void AppraisalWindow::showEvent(QShowEvent *event)
{
    QWidget *frame = common::forms::childFrame(this);
    if (frame != watchedFrame_) {
        watchedFrame_ = frame;
        frame->installEventFilter(this);
        normalTop_ = frame->y();
    }
    QWidget::showEvent(event);
}

bool AppraisalWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == watchedFrame_ && event->type() == QEvent::Move && !watchedFrame_->isMaximized() &&
        !watchedFrame_->isMinimized())
        normalTop_ = watchedFrame_->y();
    return QWidget::eventFilter(watched, event);
}

void AppraisalWindow::closeEvent(QCloseEvent *event)
{
    // What is typed in the field that has the focus is written before the
    // window goes, as leaving the field would write it.
    QWidget *focused = QApplication::focusWidget();
    if (focused && isAncestorOf(focused))
        if (binding::Binding *b = binding::bindingOf(focused))
            b->commit();
    if (!closed_) {
        closed_ = true;
        binding::handled(this, "Unload", [this] { frame::closeWindow(rows_.session(), topPosition()); });
    }
    // A closed window is deleted once control is back in the event loop that
    // closed it, and a launcher's tool runs loops of its own: until then it
    // must not pass for the open workspace, which the launcher opens anew.
    if (event->isAccepted())
        setObjectName(QString());
    QWidget::closeEvent(event);
}

void AppraisalWindow::tabChanged(int index)
{
    if (current_ >= 0)
        leaveTab(current_);
    current_ = index;
    selectTab(index);
}

void AppraisalWindow::leaveTab(int index)
{
    // Leaving Objects saves the object; "Categories", "More Images" and
    // "Attachments" end their pending edit or add.
    pages_[size_t(index)]->left();
}

void AppraisalWindow::selectTab(int index)
{
    store::Session &session = rows_.session();
    WorkspacePage *page = pages_[size_t(index)];
    const QString name = page->objectName();
    if (name == QLatin1String("pgCategories")) {
        frame::categorypagerefresh(session);
        rows_.moved("category");
        rows_.moved("scategory");
    } else if (name == QLatin1String("Object")) {
        frame::limitCategoriesToShown(session);
        rows_.moved("category");
        rows_.moved("scategory");
        if (!session.multi)
            reportFieldsSetup();
        objectCompCount();
    } else if (name == QLatin1String("pgImages")) {
        frame::moreimagestabsetup(session);
        rows_.varChanged(QStringLiteral("_ap"));
    } else if (name == QLatin1String("pgQuality")) {
        frame::statistics(session);
        for (const char *alias : {"object", "comparable", "appraisalimages", "addendumimages"})
            rows_.moved(alias);
        rows_.refreshAll();
    }
    page->selected();
}

} // namespace workspace::forms
