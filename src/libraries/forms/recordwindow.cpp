#include "libraries/forms/recordwindow.h"

#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/messages.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>

namespace libraries::forms {

namespace {

bool browsing(Button b)
{
    return b != Button::Save;
}

} // namespace

RecordWindow::RecordWindow(store::Rows &rows, BookSpec spec, bool closeBox, QWidget *parent)
    : QDialog(parent), rows_(rows), book_(std::make_unique<RecordBook>(rows, std::move(spec))), closeBox_(closeBox)
{
    if (!closeBox)
        withoutCloseBox(this);
    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &alias) {
        if (alias.compare(book_->spec().alias, Qt::CaseInsensitive) == 0)
            refreshStates();
    });
}

QPushButton *RecordWindow::button(Button b) const
{
    auto found = buttons_.find(b);
    return found == buttons_.end() ? nullptr : found->second;
}

QHBoxLayout *RecordWindow::buttonRow(const std::vector<ButtonSpec> &buttons)
{
    auto *row = new QHBoxLayout;
    for (const ButtonSpec &spec : buttons) {
        QPushButton *b = workspace::forms::button(QString::fromLatin1(spec.name), spec.caption, spec.tip, this);
        b->setAutoDefault(false);
        const Button which = spec.button;
        connect(b, &QPushButton::clicked, this, [this, b, which] {
            workspace::binding::handled(b, QStringLiteral("Click"), [this, which] { act(which); });
        });
        buttons_[which] = b;
        row->addWidget(b);
    }
    return row;
}

void RecordWindow::refreshStates()
{
    const bool editing = book_->editing();
    const bool entry = book_->hasEntry();
    for (auto &[which, b] : buttons_) {
        bool on = browsing(which) ? !editing : editing;
        if (which == Button::Edit || which == Button::Delete)
            on = on && entry;
        b->setEnabled(on && allowed(which));
    }
    for (QWidget *w : editOnly_)
        w->setEnabled(editing);
    for (QWidget *w : browseOnly_)
        w->setEnabled(!editing);
    for (QWidget *w : entryOnly_)
        w->setEnabled(entry);
    modeChanged();
}

void RecordWindow::act(Button b)
{
    commitFocused(this);
    switch (b) {
    case Button::First: book_->first(); break;
    case Button::Previous: book_->previous(); break;
    case Button::Next: book_->next(); break;
    case Button::Last: book_->last(); break;
    case Button::AddNew:
        if (book_->addNew()) {
            afterAddNew();
            refreshStates();
            focusEntry();
        }
        break;
    case Button::Edit:
        if (book_->edit()) {
            afterEdit();
            refreshStates();
            focusEntry();
        }
        break;
    case Button::Save:
        saving();
        book_->save();
        refreshStates();
        saved();
        break;
    case Button::Delete:
        confirmDelete();
        rows_.refreshAll();
        break;
    case Button::Search: search(); break;
    case Button::Browse:
        browse();
        rows_.refreshAll();
        break;
    case Button::Close:
        closing();
        book_->save();
        closing_ = true;
        done(QDialog::Accepted);
        return;
    }
    afterAction(b);
    refreshStates();
}

void RecordWindow::focusEntry()
{
    if (entryBox_)
        entryBox_->setFocus(Qt::OtherFocusReason);
}

void RecordWindow::saved()
{
    if (savedNotice_.isEmpty())
        return;
    common::status(savedNotice_, savedMs_);
    if (QPushButton *addNew = button(Button::AddNew))
        addNew->setFocus(Qt::OtherFocusReason);
}

void RecordWindow::confirmDelete()
{
    if (deleteQuestion_)
        forms::confirmDelete(*deleteQuestion_, [this] { return mayRemove() && book().remove(); }, this);
}

void RecordWindow::reject()
{
    if (QPushButton *close = button(Button::Close); close && close->isEnabled())
        workspace::binding::handled(close, QStringLiteral("KeyPress"), [this] { act(Button::Close); });
}

void RecordWindow::closeEvent(QCloseEvent *event)
{
    if (closing_) {
        event->accept();
        return;
    }
    commitFocused(this);
    if (!closeBox_ && event->spontaneous()) {
        // Without a close box the user closes the window only the way "Close" does.
        QPushButton *close = button(Button::Close);
        if (!close || !close->isEnabled()) {
            event->ignore();
            return;
        }
        closing();
    }
    book_->save();
    closing_ = true;
    event->accept();
}

} // namespace libraries::forms
