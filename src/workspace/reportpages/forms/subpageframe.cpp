#include "workspace/reportpages/forms/subpageframe.h"

#include "binding/services.h"
#include "workspace/frame/forms/tabmarking.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

namespace workspace::reportpages::forms {

using workspace::forms::PageFactory;
using workspace::forms::WorkspacePage;

namespace {

std::map<QString, std::map<QString, PageFactory>> &registry()
{
    static std::map<QString, std::map<QString, PageFactory>> r;
    return r;
}

// The sub-page of a part of the program that is not built yet.
class NotBuiltPage : public WorkspacePage {
public:
    NotBuiltPage(const QString &name, const QString &caption)
    {
        setObjectName(name);
        auto *layout = new QVBoxLayout(this);
        auto *text = new QLabel(QStringLiteral("The %1 page is not available in this version yet.").arg(caption), this);
        text->setObjectName(QStringLiteral("lblNotBuilt"));
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
    }
};

} // namespace

void registerSubPage(const QString &frame, const QString &page, PageFactory factory)
{
    registry()[frame][page] = std::move(factory);
}

SubPageFrame::SubPageFrame(store::Rows &rows, workspace::forms::AppraisalWindow &window, const QString &name,
                           const QString &tabsName, const std::vector<SubTab> &tabs, QWidget *parent)
    : WorkspacePage(parent)
{
    setObjectName(name);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(tabsName);
    layout->addWidget(pages_);
    const auto &factories = registry()[name];
    for (const SubTab &t : tabs) {
        const QString page = QString::fromLatin1(t.page);
        const QString caption = QString::fromLatin1(t.caption);
        auto found = factories.find(page);
        WorkspacePage *p = found != factories.end() && found->second ? found->second(rows, window) : nullptr;
        const bool built = p != nullptr;
        if (!p)
            p = new NotBuiltPage(page, caption);
        p->setObjectName(page);
        subPages_.push_back(p);
        const int index = pages_->addTab(p, caption);
        pages_->setTabEnabled(index, built);
    }
    // The frame opens on its first sub-page that is built.
    for (int i = 0; i < pages_->count(); ++i)
        if (pages_->isTabEnabled(i)) {
            pages_->setCurrentIndex(i);
            break;
        }
    current_ = pages_->currentIndex();
    workspace::forms::markSelectedTab(pages_);
    connect(pages_, &QTabWidget::currentChanged, this,
            [this](int index) { binding::handled(pages_, "Click", [this, index] { innerChanged(index); }); });
}

WorkspacePage *SubPageFrame::subPage(const QString &name) const
{
    for (WorkspacePage *p : subPages_)
        if (p->objectName() == name)
            return p;
    return nullptr;
}

bool SubPageFrame::showSubPage(const QString &name)
{
    for (int i = 0; i < int(subPages_.size()); ++i)
        if (subPages_[size_t(i)]->objectName() == name && pages_->isTabEnabled(i)) {
            pages_->setCurrentIndex(i);
            return true;
        }
    return false;
}

WorkspacePage *SubPageFrame::current() const
{
    return current_ >= 0 && current_ < int(subPages_.size()) ? subPages_[size_t(current_)] : nullptr;
}

void SubPageFrame::selected()
{
    if (WorkspacePage *p = current())
        p->selected();
}

void SubPageFrame::left()
{
    if (WorkspacePage *p = current())
        p->left();
}

void SubPageFrame::reapply(workspace::forms::Rule rule)
{
    for (WorkspacePage *p : subPages_)
        p->reapply(rule);
}

void SubPageFrame::innerChanged(int index)
{
    if (WorkspacePage *p = current())
        p->left();
    current_ = index;
    if (WorkspacePage *p = current())
        p->selected();
}

} // namespace workspace::reportpages::forms
