#include "workspace/objects/forms/objectspage.h"

#include "binding/fields.h"
#include "binding/objectroutines.h"
#include "binding/variables.h"
#include "common/messages.h"
#include "common/tools.h"
#include "objtools/deletion.h"
#include "objtools/forms/browsegrids.h"
#include "objtools/forms/delconfirm.h"
#include "objtools/forms/findbyid.h"
#include "shell/errorhandler.h"
#include "store/opening.h"
#include "workspace/frame/forms/tabmarking.h"
#include "workspace/frame/window.h"
#include "workspace/objects/editing.h"
#include "workspace/objects/email.h"
#include "workspace/objects/forms/commandbar.h"
#include "workspace/objects/forms/comparablestab.h"
#include "workspace/objects/forms/fastentrytab.h"
#include "workspace/objects/forms/flexfieldstab.h"
#include "workspace/objects/forms/innertab.h"
#include "workspace/objects/forms/objectinfotab.h"
#include "workspace/objects/forms/picturestab.h"
#include "workspace/objects/forms/setdetailstab.h"
#include "workspace/objects/navigation.h"
#include "workspace/objects/numbering.h"
#include "workspace/objects/objectrules.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTabBar>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

namespace workspace::objects::forms {

using platform::dbf::Cursor;
using workspace::forms::Rule;

namespace {

// The tabs in the order the frame shows them, by their number on the page.
constexpr std::array<int, 7> kShownOrder = {1, 2, 3, 5, 4, 6, 7};

// Where tab `tab` stands in the frame.
int placeOf(int tab)
{
    for (size_t i = 0; i < kShownOrder.size(); ++i)
        if (kShownOrder[i] == tab)
            return int(i);
    return 0;
}

std::map<int, InnerTabFactory> &innerFactories()
{
    static std::map<int, InnerTabFactory> f;
    return f;
}

const QString kApp = QStringLiteral("appraisal");

} // namespace

void registerObjectsPage()
{
    registerPicturesTab();
    // The tabs of this page's own; the other parts of the program register theirs.
    const std::pair<int, InnerTabFactory> own[] = {
        {2, [](store::Rows &rows) { return new FlexFieldsTab(rows); }},
        {4, [](store::Rows &rows) { return new ComparablesTab(rows); }},
        {5, [](store::Rows &rows) { return new SetDetailsTab(rows); }},
        {6, [](store::Rows &rows) { return new FastEntryTab(rows); }},
    };
    for (const auto &[tab, factory] : own)
        if (!innerFactories().count(tab))
            registerInnerTab(tab, factory);
    workspace::forms::registerPage(QString::fromLatin1(kObjectsPage),
                                   [](store::Rows &rows, workspace::forms::AppraisalWindow &window) {
                                       return new ObjectsPage(rows, window);
                                   });
}

void registerInnerTab(int tab, InnerTabFactory factory)
{
    // An empty factory kept under the tab's number would stand in the way
    // of the page's own, and every page made after it would show the tab
    // as not built.
    if (factory)
        innerFactories()[tab] = std::move(factory);
    else
        innerFactories().erase(tab);
}

ObjectsPage::ObjectsPage(store::Rows &rows, workspace::forms::AppraisalWindow &window, QWidget *parent)
    : WorkspacePage(parent), rows_(rows), window_(window)
{
    setObjectName(QString::fromLatin1(kObjectsPage));
    store::Session &session = rows.session();
    itemsWording_ = session.area("preferences").value("p_itm_obj").toBool();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    // The command bar always shows whole at the foot of the page: a tab
    // taller than the room left over (the pictures tabs on a laptop screen)
    // scrolls above it instead of pushing the bar out of the window.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrObject"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(scroll, 1);
    inner_ = new QTabWidget(scroll);
    inner_->setObjectName(QStringLiteral("pgfObject"));
    scroll->setWidget(inner_);
    bar_ = new CommandBar(this);
    layout->addWidget(bar_);
    bar_->setOffFacts([this](const BarButton &spec) {
        OffFacts f;
        f.control = spec.control;
        f.toolPresent = CommandBar::toolPresent(spec);
        f.detailTab = !beforeDetails_.empty();
        f.fastEntry = fastEntryWorking_;
        f.working = mode_ != Mode::Browsing;
        f.multi = multi();
        f.mailProgram = rows_.session().var(QStringLiteral("_isoutlookinstalled")).toBool();
        f.currentObject = rows_.session().area("object").atRow();
        return f;
    });

    info_ = new ObjectInfoTab(rows, *this);
    for (int tab : kShownOrder) {
        QWidget *page = nullptr;
        if (tab == 1)
            page = info_;
        else if (auto it = innerFactories().find(tab); it != innerFactories().end() && it->second)
            page = it->second(rows);
        const bool built = page != nullptr;
        if (!page)
            page = new QWidget;
        page->setObjectName(QStringLiteral("Page%1").arg(tab));
        const int index = inner_->addTab(page, QString());
        if (auto *own = qobject_cast<InnerTab *>(page)) {
            own->attach(this);
            own->inputsChanged();
            innerTabs_.push_back(own);
        }
        // An inner tab that is not built yet cannot be chosen: never a blank page.
        if (!built) {
            page->setProperty("placeholder", true);
            inner_->setTabEnabled(index, false);
        }
    }
    inner_->setTabToolTip(placeOf(2), QStringLiteral("Click here to add additional object information"));
    applyTabCaptions();
    workspace::forms::markSelectedTab(inner_);
    connect(inner_, &QTabWidget::currentChanged, this, &ObjectsPage::tabChanged);

    const std::pair<const char *, void (ObjectsPage::*)()> handlers[] = {
        {"cmdFirst", &ObjectsPage::first},
        {"cmdLast", &ObjectsPage::last},
        {"cmdNext", &ObjectsPage::next},
        {"cmdPrev", &ObjectsPage::previous},
        {"cmdNew", &ObjectsPage::addNew},
        {"cmdSave", &ObjectsPage::save},
        {"cmdEdit", &ObjectsPage::edit},
        {"cmdDelete", &ObjectsPage::remove},
        {"cmdBrowse", &ObjectsPage::browse},
        {"cmdBrowseCat", &ObjectsPage::browseByCategory},
        {"cmdPrint", &ObjectsPage::print},
        {"cmdSpell", &ObjectsPage::spell},
        {"cmdEmail", &ObjectsPage::email},
        {"cmdSearch", &ObjectsPage::search},
        {"cmdClone", &ObjectsPage::clone},
        {"cmdMedia", &ObjectsPage::media},
        {"cmdFilterRel", &ObjectsPage::releaseFilter},
        {"cmdFilterSet", &ObjectsPage::setFilter},
        {"cmdCopyObject", &ObjectsPage::copy},
    };
    for (const auto &[name, handler] : handlers) {
        QPushButton *b = bar_->button(name);
        connect(b, &QPushButton::clicked, this,
                [this, name, handler] { run(name, [this, handler] { (this->*handler)(); }); });
    }

    applyBar(BarMoment::Opening);
    info_->setPictureButtonsEnabled(frame::count(session, QStringLiteral("_notdeletedobj")) > 0);
}

bool ObjectsPage::multi() const
{
    return rows_.session().multi;
}

bool ObjectsPage::inputsOn() const
{
    return !multi() || mode_ != Mode::Browsing;
}

void ObjectsPage::run(const char *control, const std::function<void()> &handler)
{
    shell::runAction(kApp, QString::fromLatin1(control) + QStringLiteral(".Click"), handler);
}

// ---------------------------------------------------------------- tabs

void ObjectsPage::applyTabCaptions()
{
    const bool items = rows_.session().area("preferences").value("p_itm_obj").toBool();
    QString first = items ? QStringLiteral("&Item Information") : QStringLiteral("&Object Information");
    if (multi() && mode_ == Mode::Editing)
        first += QStringLiteral("-Edit");
    inner_->setTabText(placeOf(1), first);
    inner_->setTabText(placeOf(2), items ? QStringLiteral("Item &Flex Fields") : QStringLiteral("Object &Flex Fields"));
    inner_->setTabText(placeOf(3), items ? QStringLiteral("Item I&mages") : QStringLiteral("Object I&mages"));
    inner_->setTabText(placeOf(4), QStringLiteral("Comparables-") +
                                       QString::number(frame::count(rows_.session(), QStringLiteral("_compcount"))));
    inner_->setTabText(placeOf(5), QStringLiteral("Set Details"));
    inner_->setTabText(placeOf(6), QStringLiteral("Fast Data Entry/Edit"));
    // The attachments tab keeps the wording the workspace opened with.
    inner_->setTabText(placeOf(7), itemsWording_ ? QStringLiteral("Item attachments") : QStringLiteral("Object Attachments"));
}

void ObjectsPage::countComparables()
{
    // The window's routine sets `_compcount` and captions the tab.
    window_.objectCompCount();
}

void ObjectsPage::showInfoTab()
{
    inner_->setCurrentIndex(0);
}

void ObjectsPage::tabChanged(int index)
{
    const int tab = index >= 0 && index < int(kShownOrder.size()) ? kShownOrder[size_t(index)] : 1;
    run("Pageframe", [this, tab] {
        leaveTab(currentTab_);
        currentTab_ = tab;
        enterTab(tab);
    });
}

void ObjectsPage::enterTab(int tab)
{
    store::Session &session = rows_.session();
    switch (tab) {
    case 1:
        info_->refreshPicture();
        info_->refreshLabels();
        frame::limitCategoriesToShown(session);
        rows_.moved(QStringLiteral("category"));
        rows_.moved(QStringLiteral("scategory"));
        info_->reloadCategoryLists();
        if (!multi())
            info_->applyReportFormat();
        info_->refreshFieldWeights();
        break;
    case 2:
        info_->refreshLabels();
        info_->refreshFieldWeights();
        break;
    case 3:
        bar_->hide();
        frame::objectrefreshimages(session);
        info_->refreshAlert();
        break;
    case 4:
        countComparables();
        if (rows_.isOpen(QStringLiteral("comparable")))
            rows_.setOrder(QStringLiteral("comparable"), "serialno");
        detailTabEntered();
        break;
    case 5:
        frame::countnotdeletedobj(session);
        if (rows_.isOpen(QStringLiteral("objectset")))
            rows_.setOrder(QStringLiteral("objectset"), "serialno");
        refresh(SetGrid | SetDetail);
        detailTabEntered();
        break;
    case 6:
        bar_->hide();
        if (QWidget *group = inner_->widget(placeOf(6))->findChild<QWidget *>(QStringLiteral("cmdGroupFastEntry")))
            group->show();
        window_.reapply(Rule::FastEntry);
        break;
    case 7:
        if (rows_.isOpen(QStringLiteral("attachobj")))
            rows_.setOrder(QStringLiteral("attachobj"), "serialno");
        detailTabEntered();
        break;
    default: break;
    }
    // A tab of a later part of the program adds what only it knows.
    if (auto *page = qobject_cast<workspace::forms::WorkspacePage *>(inner_->widget(placeOf(tab))))
        page->selected();
    if (auto *own = qobject_cast<InnerTab *>(inner_->widget(placeOf(tab))))
        own->entered();
}

void ObjectsPage::leaveTab(int tab)
{
    auto press = [this](int tab, const char *name) {
        if (auto *b = inner_->widget(placeOf(tab))->findChild<QPushButton *>(QString::fromLatin1(name)))
            b->click();
    };
    // A tab of this page's own ends its pending work; another one is told by its Save button.
    auto *own = qobject_cast<InnerTab *>(inner_->widget(placeOf(tab)));
    if (own)
        own->left();
    switch (tab) {
    case 3: bar_->show(); break;
    case 4:
        if (!own)
            press(4, "cmdsavecomp");
        detailTabLeft();
        frame::setText(rows_.session(), QStringLiteral("_p4"), QString());
        break;
    case 5:
        if (!own)
            press(5, "cmdSaveSet");
        detailTabLeft();
        break;
    case 6:
        bar_->show();
        if (QWidget *group = inner_->widget(placeOf(6))->findChild<QWidget *>(QStringLiteral("cmdGroupFastEntry")))
            group->hide();
        break;
    case 7: detailTabLeft(); break;
    default: break;
    }
}

void ObjectsPage::detailTabEntered()
{
    beforeDetails_.clear();
    for (const BarButton &spec : barButtons()) {
        if (!offOnDetailTabs(spec.control))
            continue;
        QPushButton *b = bar_->button(spec.name);
        beforeDetails_.emplace_back(b, b->isEnabled());
        b->setEnabled(false);
    }
    bar_->explainAll();
}

void ObjectsPage::detailTabLeft()
{
    if (mode_ != Mode::Browsing) {
        // An edit in progress keeps its state: the bar comes back as it was.
        for (const auto &[b, enabled] : beforeDetails_)
            b->setEnabled(enabled);
        beforeDetails_.clear();
        bar_->explainAll();
        return;
    }
    beforeDetails_.clear();
    const BarContext context = barContext();
    for (const BarButton &spec : barButtons()) {
        if (!offOnDetailTabs(spec.control))
            continue;
        QPushButton *b = bar_->button(spec.name);
        if (spec.control == BarControl::Email)
            applySetting(BarControl::Email, barSetting(BarControl::Email, BarMoment::Opening, context),
                         BarMoment::Opening);
        else if (fastEntryWorking_ && offWhileFastEntryWorks(spec.control))
            b->setEnabled(false);
        else if (spec.control == BarControl::EditDelete)
            b->setEnabled(context.currentObject);
        else
            b->setEnabled(CommandBar::toolPresent(spec));
    }
    bar_->explainAll();
}

// ---------------------------------------------------------------- window events

void ObjectsPage::selected()
{
    countComparables();
    info_->reloadCategoryLists();
    info_->refreshPicture();
    info_->applySettings();
    info_->refreshValues();
    if (!multi())
        info_->applyReportFormat();
    applyTabCaptions();
}

QVariant ObjectsPage::place() const
{
    const platform::dbf::Cursor &object = rows_.session().area("object");
    return QVariantMap{{QStringLiteral("tab"), inner_->currentIndex()},
                       {QStringLiteral("recno"), object.atRow() ? qulonglong(object.recno()) : qulonglong(0)}};
}

void ObjectsPage::returnTo(const QVariant &place)
{
    const QVariantMap at = place.toMap();
    const uint32_t recno = uint32_t(at.value(QStringLiteral("recno")).toULongLong());
    platform::dbf::Cursor &object = rows_.session().area("object");
    // Only a row the object list still shows: not one deleted or filtered out meanwhile.
    if (recno > 0 && recno <= object.table().recordCount() && recno != object.recno() && object.visible(recno)) {
        object.go(recno);
        rows_.moved(QStringLiteral("object"));
        afterMove();
    }
    const int tab = at.value(QStringLiteral("tab"), -1).toInt();
    if (tab >= 0 && tab < inner_->count() && inner_->isTabEnabled(tab))
        inner_->setCurrentIndex(tab);
}

void ObjectsPage::left()
{
    run("cmdSave", [this] { save(); });
}

void ObjectsPage::reapply(Rule rule)
{
    for (int i = 0; i < inner_->count(); ++i)
        if (auto *page = qobject_cast<workspace::forms::WorkspacePage *>(inner_->widget(i)))
            page->reapply(rule);
    switch (rule) {
    case Rule::Pictures: info_->refreshPicture(); break;
    case Rule::Captions:
        info_->refreshLabels();
        info_->refreshFieldWeights();
        break;
    case Rule::Values: info_->refreshValues(); break;
    case Rule::Numbering:
    case Rule::SortKey: info_->applySettings(); break;
    case Rule::ReportFields: info_->applyReportFormat(); break;
    case Rule::Categories:
        info_->applySettings();
        info_->reloadCategoryLists();
        break;
    case Rule::ItemWording: itemWordingChanged(); break;
    default: break;
    }
    for (InnerTab *tab : innerTabs_)
        tab->reapply(rule);
}

void ObjectsPage::categoriesSwitched()
{
    objects::categoriesSwitched(rows_.session());
    rows_.refreshAll();
    info_->applySettings();
    info_->reloadCategoryLists();
}

void ObjectsPage::itemWordingChanged()
{
    applyTabCaptions();
    info_->applySettings();
    for (InnerTab *tab : innerTabs_)
        tab->reapply(Rule::Numbering);
}

// ---------------------------------------------------------------- states

BarContext ObjectsPage::barContext() const
{
    store::Session &session = rows_.session();
    BarContext c;
    c.multi = session.multi;
    c.hadObjects = frame::count(session, QStringLiteral("_notdeletedobj")) > 0;
    c.mailProgram = session.var(QStringLiteral("_isoutlookinstalled")).toBool();
    c.filterSet = frame::count(session, QStringLiteral("_isfilterset")) == 1;
    c.subcategories = session.area("preferences").value("use_sub").toBool();
    c.currentObject = session.area("object").atRow();
    return c;
}

void ObjectsPage::applyBar(BarMoment moment)
{
    static const BarControl all[] = {
        BarControl::Navigation,
        BarControl::New,
        BarControl::Save,
        BarControl::EditDelete,
        BarControl::Browse,
        BarControl::Print,
        BarControl::SpellMedia,
        BarControl::Email,
        BarControl::Search,
        BarControl::Clone,
        BarControl::FilterRelease,
        BarControl::FilterSet,
        BarControl::Copy,
        BarControl::FindById,
        BarControl::Lists,
        BarControl::CategoryLock,
        BarControl::SubcategoryLock,
    };
    const BarContext context = barContext();
    for (BarControl c : all)
        applySetting(c, barSetting(c, moment, context), moment);
    bar_->explainAll();
}

void ObjectsPage::applySetting(BarControl control, Setting setting, BarMoment moment)
{
    if (setting == Setting::Kept)
        return;
    const bool on = setting == Setting::On;
    switch (control) {
    case BarControl::FindById: info_->setFindEnabled(on); return;
    case BarControl::Lists:
        info_->setListsEnabled(on);
        // The fast entry tab, once it is built.
        inner_->setTabEnabled(placeOf(6), on && !inner_->widget(placeOf(6))->property("placeholder").toBool());
        workspace::forms::refreshTabMarks(inner_);
        return;
    case BarControl::CategoryLock:
        if (setting == Setting::OffCleared)
            info_->unlockCategory();
        else
            info_->categoryLock()->setEnabled(on);
        return;
    case BarControl::SubcategoryLock:
        if (setting == Setting::OffCleared)
            info_->unlockSubcategory();
        else
            info_->subcategoryLock()->setEnabled(on);
        return;
    default: break;
    }
    for (QPushButton *b : bar_->buttons(control)) {
        const BarButton &spec = bar_->spec(b);
        bool enabled = on && CommandBar::toolPresent(spec);
        if (control == BarControl::EditDelete)
            enabled = enabled && rows_.session().area("object").atRow();
        if (moment == BarMoment::Opening && (control == BarControl::FilterRelease || control == BarControl::FilterSet))
            b->setVisible(on);
        // The tip says what the button does; while it is off, the bar adds
        // why (no mail program among the reasons), so a button that New or
        // Edit switches on never claims to be disabled.
        if (moment == BarMoment::Opening && control == BarControl::Email)
            bar_->setOwnTip(b, QStringLiteral("Click here to email this object with the mail program"));
        b->setEnabled(enabled && !(fastEntryWorking_ && offWhileFastEntryWorks(control)));
    }
}

void ObjectsPage::setFastEntryWorking(bool working)
{
    if (working == fastEntryWorking_)
        return;
    fastEntryWorking_ = working;
    inner_->setTabEnabled(0, !working);
    // Ending, the page browses (its own add or edit keeps the fast entry tab
    // off), so the buttons come back as a Save leaves them.
    const BarContext context = barContext();
    for (BarControl c : {BarControl::New, BarControl::EditDelete, BarControl::Clone}) {
        if (working)
            for (QPushButton *b : bar_->buttons(c))
                b->setEnabled(false);
        else
            applySetting(c, barSetting(c, BarMoment::Saved, context), BarMoment::Saved);
    }
    bar_->explainAll();
}

void ObjectsPage::setMode(Mode mode)
{
    mode_ = mode;
    if (multi()) {
        const bool editing = mode != Mode::Browsing;
        // `objectenablefields` / `objectdisablefields`, then the report
        // format decides which descriptive boxes take typing.
        if (editing)
            info_->enableAllBoxes();
        info_->applyReportFormat();
        QPushButton *filter = bar_->button("cmdFilterSet");
        filter->setEnabled(!editing && CommandBar::toolPresent(bar_->spec(filter)));
        if (auto *timer = window_.findChild<QPushButton *>(QStringLiteral("vmdTimer")))
            timer->setEnabled(!editing && common::hasTool(QStringLiteral("timer")));
    }
    info_->applyInputs();
    applyTabCaptions();
    for (InnerTab *tab : innerTabs_)
        tab->inputsChanged();
    bar_->explainAll();
}

// ---------------------------------------------------------------- refresh

void ObjectsPage::refresh(Routines routines)
{
    store::Session &session = rows_.session();
    if (routines & SetGrid) {
        // Browsing in multi-user mode shows the totals; only an edit's lock writes them.
        const frame::SetTotals totals = frame::setdetailsgridenable(session, inputsOn());
        if (totals.written) {
            rows_.changed(QStringLiteral("object"), "value");
            rows_.changed(QStringLiteral("object"), "quantity");
        }
    }
    // Every picture box of the window shows the object's pictures afresh.
    if (routines & Images) {
        frame::objectrefreshimages(session);
        window_.reapply(Rule::Pictures);
    } else if (routines & ImageSize) {
        frame::checkimagesize(session);
        reapply(Rule::Pictures);
    }
    if (routines & FieldLabels)
        info_->refreshFieldWeights();
    if (routines & (SetDetail | ValueEach | SetGrid))
        info_->refreshValues();
    if (routines & Grid)
        info_->reloadLists();
    if (routines & (Comparables | Pages)) {
        countComparables();
        applyTabCaptions();
    }
    if (routines & Pages)
        rows_.moved(QStringLiteral("object"));
    // While browsing, Edit and Delete are there exactly while an object is.
    if (mode_ == Mode::Browsing && beforeDetails_.empty()) {
        const bool current = session.area("object").atRow();
        for (QPushButton *b : bar_->buttons(BarControl::EditDelete))
            b->setEnabled(current);
    }
    for (InnerTab *tab : innerTabs_)
        tab->refreshed(routines);
    bar_->explainAll();
}

void ObjectsPage::releaseLocks()
{
    info_->unlockCategory();
    info_->unlockSubcategory();
}

void ObjectsPage::afterMove(Routines routines)
{
    releaseLocks();
    update();
    refresh(routines);
}

// ---------------------------------------------------------------- the command bar

void ObjectsPage::first()
{
    goFirst(rows_.session());
    rows_.moved(QStringLiteral("object"));
    afterMove();
}

void ObjectsPage::last()
{
    goLast(rows_.session());
    rows_.moved(QStringLiteral("object"));
    afterMove();
}

void ObjectsPage::next()
{
    goNext(rows_.session());
    rows_.moved(QStringLiteral("object"));
    afterMove();
}

void ObjectsPage::previous()
{
    goPrevious(rows_.session());
    rows_.moved(QStringLiteral("object"));
    afterMove();
}

void ObjectsPage::addNew()
{
    store::Session &session = rows_.session();
    if (session.noadd) {
        common::info(
            QStringLiteral("Adding Objects Not Allowed"),
            QStringLiteral("This appraisal is set to not allow adding of objects.  Check with your administrator."));
        return;
    }
    info_->setEmptyNoteShown(false);
    setMode(Mode::Adding);
    applyBar(BarMoment::Adding);
    info_->setPictureButtonsEnabled(true);

    addObject(session);
    newObjectCategories(session, info_->categoryLock()->isChecked(), info_->subcategoryLock()->isChecked());
    rows_.moved(QStringLiteral("object"));
    refresh(Routines(All));
    frame::objectrefreshcalcadd(session);
    rows_.refreshAll();
    info_->refreshValues();
    update();

    showInfoTab();
    info_->focusForNew();
}

void ObjectsPage::save()
{
    store::Session &session = rows_.session();
    // What the box with the focus shows but has not written yet goes first.
    if (auto *b = workspace::binding::bindingOf(QApplication::focusWidget()))
        b->commit();
    saveObject(session);
    rows_.changed(QStringLiteral("object"), "subcat");

    setMode(Mode::Browsing);
    // Tab 1 comes forward first, so the browsing state has the last word
    // over what leaving another tab switched.
    showInfoTab();
    applyBar(BarMoment::Saved);
    bar_->button("cmdNew")->setFocus();
    applyTabCaptions();
    refresh(Images | FieldLabels | SetDetail | Comparables | Grid | SetGrid | Pages | ImageSize);
}

void ObjectsPage::edit()
{
    store::Session &session = rows_.session();
    if (multi()) {
        if (session.noadd) {
            common::info(QStringLiteral("Editing Objects Not Allowed"),
                         QStringLiteral("This appraisal is set to not allow editing of objects.  Check with your "
                                        "administrator."));
        } else if (!lockForEdit(session)) {
            objtools::objectInEditMode();
        } else {
            setMode(Mode::Editing);
            applyBar(BarMoment::Editing);
            showInfoTab();
            info_->focusForEdit();
            refresh(Pages);
        }
        refresh(FieldLabels);
        return;
    }
    setMode(Mode::Editing);
    applyBar(BarMoment::Editing);
    update();
    showInfoTab();
    info_->focusForEdit();
    refresh(Pages | FieldLabels);
}

void ObjectsPage::remove()
{
    store::Session &session = rows_.session();
    if (multi() && session.noadd) {
        common::info(QStringLiteral("Deleting Objects Not Allowed"),
                     QStringLiteral("This appraisal is set to not allow deleting of objects.  Check with your "
                                    "administrator."));
        return;
    }
    objtools::forms::delconfirm(rows_, this);
    Cursor &object = session.area("object");
    if (object.eof()) {
        object.goTop();
        rows_.moved(QStringLiteral("object"));
    }
    releaseLocks();
    if (multi())
        refresh(Images | FieldLabels | SetDetail | Grid | SetGrid | Pages | ImageSize | ValueEach);
    else
        refresh(Images | SetDetail | Comparables | Grid | SetGrid | Pages | ImageSize | ValueEach);
}

void ObjectsPage::browse()
{
    objtools::forms::gridform1(rows_, this);
    rows_.moved(QStringLiteral("object"));
    afterMove(Images | FieldLabels | SetDetail | Comparables | Grid | SetGrid | Pages | ImageSize);
}

void ObjectsPage::browseByCategory()
{
    store::Session &session = rows_.session();
    info_->setListsFrozen(true);
    try {
        objtools::forms::gridform3(rows_, this);
    } catch (...) {
        info_->setListsFrozen(false);
        throw;
    }
    info_->setListsFrozen(false);
    Cursor &object = session.area("object");
    object.goTop();
    const int64_t wanted = session.var(QStringLiteral("_catrecno")).toLongLong();
    if (wanted != 0 && !object.locate([wanted](Cursor &c) { return c.value("id").toInt() == wanted; }))
        object.goTop();
    rows_.moved(QStringLiteral("object"));
    afterMove(Images | FieldLabels | SetDetail | Comparables | Grid | SetGrid | Pages | ImageSize);
}

void ObjectsPage::print()
{
    // The page prints what the boxes show, the one with the focus included.
    if (auto *b = workspace::binding::bindingOf(QApplication::focusWidget()))
        b->commit();
    common::runTool(QStringLiteral("singleobject"));
}

void ObjectsPage::spell()
{
    // The check reads the stored fields: the box being typed in writes
    // first, or its text would be checked in its old form and then lost
    // when the boxes show the checked fields.
    if (auto *b = workspace::binding::bindingOf(QApplication::focusWidget()))
        b->commit();
    common::runTool(QStringLiteral("spellmaster"));
    refresh(Pages);
}

void ObjectsPage::email()
{
    const QString folder = QDir::currentPath();
    try {
        emailObject(rows_.session());
    } catch (...) {
        QDir::setCurrent(folder);
        throw;
    }
    QDir::setCurrent(folder);
}

void ObjectsPage::search()
{
    store::Session &session = rows_.session();
    common::runTool(QStringLiteral("objectsearch"));
    const int64_t serial = session.var(QStringLiteral("_sn")).toLongLong();
    Cursor &object = session.area("object");
    object.goTop();
    // No choice: the first object stays current rather than none.
    if (serial != 0 && !object.locate([serial](Cursor &c) { return c.value("serialno").toInt() == serial; }))
        object.goTop();
    session.releaseVar(QStringLiteral("_sn"));
    rows_.moved(QStringLiteral("object"));
    refresh(Images | FieldLabels | SetDetail | Comparables | Grid | SetGrid | Pages);
}

void ObjectsPage::clone()
{
    common::runTool(QStringLiteral("cloneobject"));
    update();
    rows_.refreshAll();
    refresh(SetDetail | Comparables | Grid | SetGrid | Pages);
}

void ObjectsPage::media()
{
    common::runTool(QStringLiteral("mci_play"));
}

void ObjectsPage::setFilter()
{
    store::Session &session = rows_.session();
    QPushButton *set = bar_->button("cmdFilterSet");
    QPushButton *release = bar_->button("cmdFilterRel");
    common::runTool(QStringLiteral("set_filter"));
    // Whether or not a filter was set, the first object is shown afresh.
    session.area("object").goTop();
    rows_.moved(QStringLiteral("object"));
    afterMove(Grid | Pages | Images | FieldLabels | SetDetail | Comparables | SetGrid | ImageSize);
    if (frame::count(session, QStringLiteral("_isfilterset")) != 1)
        return;
    set->hide();
    release->show();
    release->setEnabled(true);
    info_->setFilterLabelShown(true);
    window_.setWindowTitle(frame::windowCaption(session, true));
    session.setTitle(store::mainTitle(session) + QStringLiteral("-FILTER SET"));
}

void ObjectsPage::releaseFilter()
{
    store::Session &session = rows_.session();
    objects::releaseFilter(session);
    QPushButton *set = bar_->button("cmdFilterSet");
    set->show();
    set->setEnabled(CommandBar::toolPresent(bar_->spec(set)));
    bar_->button("cmdFilterRel")->hide();
    info_->setFilterLabelShown(false);
    rows_.moved(QStringLiteral("object"));
    afterMove(Grid | Pages | Images | FieldLabels | SetDetail | Comparables | SetGrid | ImageSize);
    window_.setWindowTitle(frame::windowCaption(session, false));
}

void ObjectsPage::copy()
{
    common::runTool(QStringLiteral("copyobject"));
}

void ObjectsPage::findById()
{
    objtools::forms::find1(rows_, this);
    afterMove(Images | SetDetail | Grid | Pages | SetGrid | ImageSize);
}

void ObjectsPage::filterOption(int option)
{
    objects::filterOption(rows_.session(), option);
    rows_.moved(QStringLiteral("object"));
    afterMove(Images | SetDetail | Grid | Pages | SetGrid | ImageSize);
}

} // namespace workspace::objects::forms
