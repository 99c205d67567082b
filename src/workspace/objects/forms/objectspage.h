#pragma once
// The "Objects" ("Items") tab of the workspace window: seven inner tabs that
// all show the current object and the command bar `Commandgroup1`. The page
// keeps the working state (browsing, adding, editing), runs the command
// bar's handlers and the refresh that follows every change of the current
// object. It opens no tables: everything goes through the session's work
// areas and the current-row service.

#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/frame/forms/workspacepage.h"
#include "workspace/objects/barstates.h"

#include <QFlags>

#include <array>
#include <functional>

class QPushButton;
class QTabWidget;

namespace workspace::objects::forms {

class CommandBar;
class InnerTab;
class ObjectInfoTab;

// The object name the window looks the page up by.
inline const char *kObjectsPage = "Object";

// Registers the page's factory with the workspace window, and lets the
// later inner tabs (2 to 7) put their own page in place of the empty one.
void registerObjectsPage();
using InnerTabFactory = std::function<QWidget *(store::Rows &rows)>;
// `tab`: 2 to 7, the tab's number on the page (not its place). An empty
// factory takes the tab's factory away, so the page's own comes back at the
// next registerObjectsPage().
void registerInnerTab(int tab, InnerTabFactory factory);

class ObjectsPage : public workspace::forms::WorkspacePage {
    Q_OBJECT
public:
    enum class Mode { Browsing, Adding, Editing };

    ObjectsPage(store::Rows &rows, workspace::forms::AppraisalWindow &window, QWidget *parent = nullptr);

    void selected() override;
    void left() override;
    void reapply(workspace::forms::Rule rule) override;
    // The inner tab and the current object's row.
    QVariant place() const override;
    void returnTo(const QVariant &place) override;

    Mode mode() const { return mode_; }
    QTabWidget *innerTabs() const { return inner_; }
    CommandBar *commandBar() const { return bar_; }
    ObjectInfoTab *infoTab() const { return info_; }
    store::Rows &rows() const { return rows_; }
    bool multi() const;
    // The fast entry tab began or ended an add or edit: the information tab
    // and the bar's buttons that would bring it forward wait for its Save.
    void setFastEntryWorking(bool working);
    // The inputs of the page take typing (always in single-user mode; in
    // multi-user mode while adding or editing).
    bool inputsOn() const;

    // The window's refresh routines, as the handlers combine them.
    enum Routine {
        Images = 0x1,      // objectrefreshimages (ends with checkimagesize)
        FieldLabels = 0x2, // objectfieldlabelsrefresh
        SetDetail = 0x4,   // setdetailrefresh
        Comparables = 0x8, // comparablestabrefresh
        Grid = 0x10,       // objectgridrefresh
        SetGrid = 0x20,    // setdetailsgridenable
        Pages = 0x40,      // objectrefreshpages
        ImageSize = 0x80,  // checkimagesize
        AttachTab = 0x100, // objectattachtabrefresh
        ValueEach = 0x200, // objectvalueeach
        All = 0x3ff,
    };
    Q_DECLARE_FLAGS(Routines, Routine)
    void refresh(Routines routines);
    // A move made on the information tab (an object list, the find dialog,
    // a filter option): the locks are released, then the page is refreshed.
    void afterMove(Routines routines = All);
    // `unlockcategory` and `unlocksubcategory`.
    void releaseLocks();

    // The command bar's handlers.
    void first();
    void last();
    void next();
    void previous();
    void addNew();
    void save();
    void edit();
    void remove();
    void browse();
    void browseByCategory();
    void print();
    void spell();
    void email();
    void search();
    void clone();
    void media();
    void setFilter();
    void releaseFilter();
    void copy();
    void findById();
    // A multi-user filter option (1 to 6) was chosen.
    void filterOption(int option);

    // What the window's other tabs ask of the page: the categories switch of
    // "Categories", and the Item wording switch of "Report Settings".
    void categoriesSwitched();
    void itemWordingChanged();

private:
    void applyBar(BarMoment moment);
    void applySetting(BarControl control, Setting setting, BarMoment moment);
    BarContext barContext() const;
    void setMode(Mode mode);
    void tabChanged(int index);
    void enterTab(int tab);
    void leaveTab(int tab);
    void detailTabEntered();
    void detailTabLeft();
    void applyTabCaptions();
    // `objectcompcount`: `_compcount` and the comparables tab's caption.
    void countComparables();
    void showInfoTab();
    void run(const char *control, const std::function<void()> &handler);

    store::Rows &rows_;
    workspace::forms::AppraisalWindow &window_;
    QTabWidget *inner_ = nullptr;
    CommandBar *bar_ = nullptr;
    ObjectInfoTab *info_ = nullptr;
    Mode mode_ = Mode::Browsing;
    int currentTab_ = 1;
    bool fastEntryWorking_ = false;
    // The bar as it stood when a details tab (4, 5, 7) was entered.
    std::vector<std::pair<QPushButton *, bool>> beforeDetails_;
    // The inner tabs that take part in the page's life (InnerTab).
    std::vector<InnerTab *> innerTabs_;
    bool itemsWording_ = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ObjectsPage::Routines)

} // namespace workspace::objects::forms
