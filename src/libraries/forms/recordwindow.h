#pragma once
// The one record window of the libraries, configured per window: the row of
// buttons it has (object names, captions, tips), which boxes are editable only
// while editing, whether its title bar has a close box, and what its
// confirmation, browse grid and search are. The rules are RecordBook's; the
// window shows its mode by which controls are enabled.
//
// Standard states: while browsing the navigation, "Add New", "Edit",
// "Delete", "Search", "Browse" and "Close" are enabled and "Save" is not;
// while editing the reverse. "Edit" and "Delete" also need an entry shown.
// Escape presses "Close" when it is enabled.

#include "libraries/forms/parts.h"
#include "libraries/recordbook.h"

#include <QDialog>

#include <map>
#include <optional>
#include <memory>
#include <vector>

class QHBoxLayout;
class QPushButton;

namespace libraries::forms {

enum class Button { First, Previous, Next, Last, AddNew, Save, Edit, Delete, Search, Browse, Close };

struct ButtonSpec {
    Button button;
    const char *name; // the object name, `cmdFirst` ...
    QString caption;
    QString tip;
};

class RecordWindow : public QDialog {
    Q_OBJECT
public:
    RecordWindow(store::Rows &rows, BookSpec spec, bool closeBox, QWidget *parent);

    RecordBook &book() { return *book_; }
    const RecordBook &book() const { return *book_; }
    store::Rows &rows() const { return rows_; }
    QPushButton *button(Button b) const;
    // Presses a button of the row as a click does (for the window's own keys).
    void act(Button b);

    void reject() override;

protected:
    // The row of buttons in the given order.
    QHBoxLayout *buttonRow(const std::vector<ButtonSpec> &buttons);
    // A control enabled only while editing.
    void editOnly(QWidget *control) { editOnly_.push_back(control); }
    // A control enabled only while browsing (the list of a window).
    void browseOnly(QWidget *control) { browseOnly_.push_back(control); }
    // A box enabled in both modes while an entry is shown: with none, what is
    // typed would have no row to go to.
    void entryOnly(QWidget *control) { entryOnly_.push_back(control); }
    // The states of every control again, after the mode or the entry changed.
    void refreshStates();
    // The box an added or edited entry is typed into first.
    void setEntryBox(QWidget *box) { entryBox_ = box; }
    // The status "Save" shows for `ms` milliseconds once the entry is stored;
    // the focus then goes to "Add New".
    void setSavedNotice(const QString &text, int ms)
    {
        savedNotice_ = text;
        savedMs_ = ms;
    }
    // "Delete" asks this, and removes the entry shown when the answer is yes.
    void setDeleteQuestion(Confirmation question) { deleteQuestion_ = std::move(question); }

    // What a window adds to the standard steps.
    virtual void modeChanged() {}
    virtual void focusEntry();
    virtual void afterAddNew() {}
    virtual void afterEdit() {}
    virtual void saving() {} // "Save" before the mode goes back to browsing
    virtual void saved();
    virtual void confirmDelete();
    // Asked once the user said yes to the delete question: whether the entry
    // may go (a window refuses with its own message).
    virtual bool mayRemove() { return true; }
    virtual void browse() {}
    virtual void search() {}
    virtual void closing() {}
    // Runs after every button's action, before the states are shown again.
    virtual void afterAction(Button) {}
    // Whether a button other than the standard rules allow is enabled.
    virtual bool allowed(Button) const { return true; }

    void closeEvent(QCloseEvent *event) override;

private:
    void run(Button b);

    store::Rows &rows_;
    std::unique_ptr<RecordBook> book_;
    bool closeBox_;
    bool closing_ = false;
    std::map<Button, QPushButton *> buttons_;
    std::vector<QWidget *> editOnly_;
    std::vector<QWidget *> browseOnly_;
    std::vector<QWidget *> entryOnly_;
    QWidget *entryBox_ = nullptr;
    QString savedNotice_;
    int savedMs_ = 0;
    std::optional<Confirmation> deleteQuestion_;
};

} // namespace libraries::forms
