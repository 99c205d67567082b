#include "libraries/forms/glossarywindows.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/messages.h"
#include "common/tools.h"
#include "libraries/forms/gridwindow.h"
#include "libraries/glossary.h"
#include "objtools/forms/areamodel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace libraries::forms {

using objtools::forms::textColumn;
using workspace::binding::handled;

namespace {

const QString kLibrary = QStringLiteral("glossarylib");
const QString kTypes = QStringLiteral("glossarylibtype");
const QString kGlossary = QStringLiteral("glossary");
constexpr int kAddedMs = 2000;

QPushButton *extraButton(const char *name, const QString &caption, QWidget *parent)
{
    QPushButton *b = workspace::forms::button(QString::fromLatin1(name), caption, QString(), parent);
    b->setAutoDefault(false);
    return b;
}

// Type, term and definition boxes as both glossary windows lay them out.
QGridLayout *entryBoxes(QWidget *type, QWidget *term, QWidget *define, QWidget *parent)
{
    auto *grid = new QGridLayout;
    grid->addWidget(captionFor(QStringLiteral("Type of Glossary"), type, parent), 0, 0);
    grid->addWidget(type, 0, 1);
    grid->addWidget(captionFor(QStringLiteral("Glossary Term"), term, parent), 1, 0);
    grid->addWidget(term, 1, 1);
    grid->addWidget(captionFor(QStringLiteral("Term Definition"), define, parent), 2, 0, Qt::AlignTop);
    grid->addWidget(define, 2, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    return grid;
}

} // namespace

// The type list of the entry window: the listed types as they stand, the
// entry's own type chosen when the list holds it (else nothing chosen, and
// the stored type stays until the user picks another).
class TypeChoiceBinding : public workspace::binding::Binding {
public:
    TypeChoiceBinding(store::Rows &rows, QComboBox *box) : Binding(rows, box, kLibrary, "type", false), box_(box)
    {
        box->setEditable(false);
        connect(box, &QComboBox::activated, this, [this](int index) {
            handled(control_, QStringLiteral("InteractiveChange"), [this, index] {
                if (index >= 0 && index < items_.size() && rows_.isOpen(alias_))
                    rows_.write(alias_, field_, items_.at(index));
            });
        });
        reloadItems();
    }

    void reloadItems()
    {
        items_ = glossaryTypes(rows_.session());
        const QSignalBlocker quiet(box_);
        box_->clear();
        box_->addItems(items_);
        load();
    }

    void load() override
    {
        if (!box_)
            return;
        const QString stored = rows_.value(alias_, field_).toString().trimmed();
        box_->setCurrentIndex(stored.isEmpty() ? -1 : int(items_.indexOf(stored)));
    }

private:
    QPointer<QComboBox> box_;
    QStringList items_;
};

// ---------------------------------------------------------------- entries

GlossaryEntryWindow::GlossaryEntryWindow(store::Rows &rows, QWidget *parent)
    : RecordWindow(rows, glossaryEntryBook([this] { return lockOn() ? lockedType_ : QString(); }), false, parent)
{
    setObjectName(QStringLiteral("glossaryentryedit"));
    setWindowTitle(QStringLiteral("Edit Glossary Library Entries"));
    setWindowFlag(Qt::Window);
    resize(820, 520);
    auto *outer = new QVBoxLayout(this);

    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("cboType"));
    typeBinding_ = new TypeChoiceBinding(rows, type_);
    auto *term = workspace::forms::lineEdit(QStringLiteral("txtTerm"), QString(), this);
    workspace::binding::bindText(rows, term, kLibrary, "term");
    auto *define = workspace::forms::memoBox(QStringLiteral("edtDefine"), QString(), this);
    workspace::binding::bindMemo(rows, define, kLibrary, "define");
    QGridLayout *boxes = entryBoxes(type_, term, define, this);
    lock_ = workspace::forms::checkBox(QStringLiteral("chkLock"), QStringLiteral("Lock"),
                                       QStringLiteral("Keep this type for the next new entries"), this);
    boxes->addWidget(lock_, 0, 2);
    outer->addLayout(boxes, 1);
    editOnly(term);
    editOnly(define);

    editTypes_ = extraButton("cmdEditTypes", QStringLiteral("Edit Types"), this);
    import_ = extraButton("cmdImport", QStringLiteral("Import Terms"), this);
    print_ = extraButton("cmdPrint", QStringLiteral("Print Library"), this);
    deleteAll_ = extraButton("cmdDeleteAll", QStringLiteral("Delete All Terms"), this);
    deleteAll_->hide();
    import_->installEventFilter(this);
    deleteAll_->installEventFilter(this);
    auto *extras = new QHBoxLayout;
    for (QPushButton *b : {editTypes_, import_, print_, deleteAll_})
        extras->addWidget(b);
    extras->addStretch(1);
    outer->addLayout(extras);

    outer->addLayout(buttonRow({
        {Button::First, "cmdFirst", QStringLiteral("First"), {}},
        {Button::Previous, "cmdPrevious", QStringLiteral("Previous"), {}},
        {Button::Next, "cmdNext", QStringLiteral("Next"), {}},
        {Button::Last, "cmdLast", QStringLiteral("Last"), {}},
        {Button::AddNew, "cmdAddNew", QStringLiteral("Add New"), {}},
        {Button::Close, "cmdClose", QStringLiteral("Close"), {}},
        {Button::Save, "cmdSave", QStringLiteral("Save"), {}},
        {Button::Delete, "cmdDelete", QStringLiteral("Delete"), {}},
        {Button::Edit, "cmdEdit", QStringLiteral("Edit"), {}},
        {Button::Browse, "cmdBrowse", QStringLiteral("Browse"), {}},
    }));

    connect(lock_, &QCheckBox::clicked, this,
            [this](bool on) { handled(lock_, QStringLiteral("Click"), [this, on] { lockToggled(on); }); });
    connect(editTypes_, &QPushButton::clicked, this,
            [this] { handled(editTypes_, QStringLiteral("Click"), [this] { editTypes(); }); });
    connect(import_, &QPushButton::clicked, this,
            [this] { handled(import_, QStringLiteral("Click"), [this] { importTerms(); }); });
    connect(print_, &QPushButton::clicked, this,
            [this] { handled(print_, QStringLiteral("Click"), [this] { printLibrary(); }); });
    connect(deleteAll_, &QPushButton::clicked, this,
            [this] { handled(deleteAll_, QStringLiteral("Click"), [this] { deleteAllTerms(); }); });
    setEntryBox(type_);
    setDeleteQuestion({QStringLiteral("delconfirmglosslib"), QStringLiteral("Delete Glossary Confirmation"),
                       QStringLiteral("Are you sure you want to delete glossary entry?"),
                       QStringLiteral("Glossary Item Deleted")});
    refreshStates();
}

bool GlossaryEntryWindow::lockOn() const
{
    return lock_ && lock_->isChecked();
}

void GlossaryEntryWindow::modeChanged()
{
    const bool editing = book().editing();
    type_->setEnabled(editing && !typeListHeld_);
    lock_->setEnabled(editing && lockOffered_);
    editTypes_->setEnabled(editing);
    import_->setEnabled(common::hasTool(QStringLiteral("importglossary")));
}

void GlossaryEntryWindow::afterAddNew()
{
    // A new entry of the locked type may still take another: the list stays open.
    lockOffered_ = true;
    typeListHeld_ = false;
}

void GlossaryEntryWindow::afterEdit()
{
    lockOffered_ = false;
}

void GlossaryEntryWindow::afterAction(Button b)
{
    switch (b) {
    case Button::Save: lockOffered_ = false; break;
    case Button::AddNew:
    case Button::Close: break;
    default: clearLock(); break;
    }
}

void GlossaryEntryWindow::clearLock()
{
    lock_->setChecked(false);
    lockedType_.clear();
    lockOffered_ = false;
    typeListHeld_ = false;
    typeBinding_->load();
    refreshStates();
}

void GlossaryEntryWindow::lockToggled(bool on)
{
    if (on) {
        lockedType_ = rows().value(kLibrary, "type").toString().trimmed();
        rows().write(kLibrary, "type", lockedType_);
        typeListHeld_ = true;
    } else {
        typeListHeld_ = false;
    }
    refreshStates();
}

void GlossaryEntryWindow::confirmDelete()
{
    // The type lock goes before the question, whatever the answer.
    clearLock();
    RecordWindow::confirmDelete();
}

void GlossaryEntryWindow::browse()
{
    gridform4(rows(), this);
}

void GlossaryEntryWindow::editTypes()
{
    commitFocused(this);
    {
        GlossaryTypeWindow window(rows(), this);
        window.exec();
    }
    rows().goTop(kTypes);
    typeBinding_->reloadItems();
    refreshStates();
}

void GlossaryEntryWindow::importTerms()
{
    commitFocused(this);
    clearLock();
    common::runTool(QStringLiteral("importglossary"));
    rows().setOrder(kLibrary, "typeterm");
    rows().goTop(kLibrary);
    typeBinding_->reloadItems();
    rows().refreshAll();
    refreshStates();
}

void GlossaryEntryWindow::printLibrary()
{
    commitFocused(this);
    clearLock();
    auto *window = new GlossaryPrintWindow(rows(), mainWindow());
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

void GlossaryEntryWindow::deleteAllTerms()
{
    commitFocused(this);
    clearLock();
    store::Session &session = rows().session();
    int passedOver = 0;
    Confirmation c{QStringLiteral("delconfirm10"), QStringLiteral("Delete All Glossary Library Entries Confirmation"),
                   QStringLiteral("This will delete all the glossary library entries, are you sure?"),
                   QStringLiteral("All Glossary Library entries deleted......."), QStringLiteral("Yes-Delete Them"),
                   QStringLiteral("This program will delete ALL Glossary Library entries.  This is useful if you have "
                                  "imported glossary terms but want to start over.")};
    forms::confirmDelete(c, [&] {
        passedOver = libraries::deleteAllTerms(session);
        return true;
    }, this);
    if (passedOver > 0)
        common::info(QStringLiteral("Glossary Library"),
                     QStringLiteral("%1 glossary library entries are being edited by another user and were not deleted.")
                         .arg(passedOver));
    // Whatever the answer: what earlier deletes marked goes for good (single-user).
    packGlossaryLibrary(session);
    rows().goTop(kLibrary);
    rows().refreshAll();
    refreshStates();
}

bool GlossaryEntryWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A right click on "Import Terms" shows "Delete All Terms", one on it hides it
    // again; the buttons need not be enabled for it.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        if (watched == import_) {
            deleteAll_->show();
            return true;
        }
        if (watched == deleteAll_) {
            deleteAll_->hide();
            return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- types

GlossaryTypeWindow::GlossaryTypeWindow(store::Rows &rows, QWidget *parent)
    : RecordWindow(rows, glossaryTypeBook(), false, parent)
{
    setObjectName(QStringLiteral("glossarylibtype"));
    setWindowTitle(QStringLiteral("Edit Glossary Library Types"));
    setModal(true);
    auto *outer = new QVBoxLayout(this);
    type_ = workspace::forms::lineEdit(QStringLiteral("txtType"), QString(), this);
    workspace::binding::bindText(rows, type_, kTypes, "type");
    auto *line = new QHBoxLayout;
    line->addWidget(captionFor(QStringLiteral("Type of Glossary"), type_, this));
    line->addWidget(type_, 1);
    outer->addLayout(line);
    editOnly(type_);
    outer->addLayout(buttonRow({
        {Button::First, "cmdTop", QStringLiteral("Top"), {}},
        {Button::Previous, "cmdPrevious", QStringLiteral("Previous"), {}},
        {Button::Next, "cmdNext", QStringLiteral("Next"), {}},
        {Button::Last, "cmdBottom", QStringLiteral("Bottom"), {}},
        {Button::AddNew, "cmdAddNew", QStringLiteral("Add New"), {}},
        {Button::Close, "cmdClose", QStringLiteral("Close"), {}},
        {Button::Save, "cmdSave", QStringLiteral("Save"), {}},
        {Button::Delete, "cmdDelete", QStringLiteral("Delete"), {}},
        {Button::Edit, "cmdEdit", QStringLiteral("Edit"), {}},
        {Button::Browse, "cmdBrowse", QStringLiteral("Browse"), {}},
    }));
    setEntryBox(type_);
    setDeleteQuestion({QStringLiteral("delconfirmglosslibtype"), QStringLiteral("Delete Glossary Confirmation"),
                       QStringLiteral("Are you sure you want to delete glossary type entry?"),
                       QStringLiteral("Glossary Type Deleted")});
    refreshStates();
}

bool GlossaryTypeWindow::mayRemove()
{
    if (!typeInUse(rows().session(), rows().value(kTypes, "type").toString()))
        return true;
    common::warning(QStringLiteral("Glossary Type Warning"),
                    QStringLiteral("There are glossary library entries with this type assigned, cannot delete.."));
    return false;
}

void GlossaryTypeWindow::browse()
{
    gridform5(rows(), this);
}

void GlossaryTypeWindow::closing()
{
    removeBlankTypes(rows().session());
    rows().moved(kTypes);
}

// ---------------------------------------------------------------- print

GlossaryPrintWindow::GlossaryPrintWindow(store::Rows &rows, QWidget *parent) : QDialog(parent), rows_(rows)
{
    setObjectName(QStringLiteral("glossaryprint"));
    setWindowTitle(QStringLiteral("Print Glossary Library"));
    withoutCloseBox(this);
    setWindowFlag(Qt::Window);
    auto *layout = new QVBoxLayout(this);
    all_ = workspace::forms::checkBox(QStringLiteral("chkAllTypes"), QStringLiteral("All Types"), QString(), this);
    all_->setChecked(true);
    layout->addWidget(all_);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("cboSelectType"));
    type_->setEditable(false);
    const QStringList types = glossaryTypes(rows.session());
    type_->addItems(types);
    // Preset to the type of the library's first entry in the order it stands in.
    platform::dbf::Cursor walk(rows.area(kLibrary).tablePtr());
    walk.setOrder(rows.area(kLibrary).order());
    walk.goTop();
    type_->setCurrentIndex(walk.atRow() ? int(types.indexOf(walk.text("type").trimmed())) : -1);
    type_->setEnabled(false);
    auto *line = new QHBoxLayout;
    line->addWidget(captionFor(QStringLiteral("Select Type"), type_, this));
    line->addWidget(type_, 1);
    layout->addLayout(line);
    auto *preview = extraButton("cmdPreview", QStringLiteral("Preview"), this);
    auto *close = extraButton("cmdClose", QStringLiteral("Close"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(preview);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(all_, &QCheckBox::toggled, type_, [this](bool on) { type_->setEnabled(!on); });
    connect(preview, &QPushButton::clicked, this,
            [this, preview] { handled(preview, QStringLiteral("Click"), [this] { this->preview(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

void GlossaryPrintWindow::preview()
{
    std::optional<QString> type;
    if (!all_->isChecked())
        type = type_->currentText();
    previewGlossaryLibrary(rows_.session(), type, printOptions);
    accept();
}

void GlossaryPrintWindow::reject()
{
    accept();
}

// ---------------------------------------------------------------- the appraisal's glossary

GlossaryMaintWindow::GlossaryMaintWindow(store::Rows &rows, QWidget *parent)
    : RecordWindow(rows, appraisalGlossaryBook(), false, parent)
{
    setObjectName(QStringLiteral("glossarymaint"));
    setWindowTitle(QStringLiteral("Add Glossary Entry to this Appraisal"));
    setWindowFlag(Qt::Window);
    resize(820, 560);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(workspace::forms::note(
        QStringLiteral("Use this form to add or modify a glossary entry for this appraisal after creating the glossary."),
        this));
    outer->addWidget(workspace::forms::note(
        QStringLiteral("Note:  This adds a glossary entry to this appraisal only unless you check the Add to Library "
                       "checkbox.  To add glossary entries to the glossary library use the Setup-Glossary library on "
                       "the menu."),
        this));
    type_ = workspace::forms::lineEdit(QStringLiteral("txtType"), QString(), this);
    workspace::binding::bindText(rows, type_, kGlossary, "type");
    auto *term = workspace::forms::lineEdit(QStringLiteral("txtTerm"), QString(), this);
    workspace::binding::bindText(rows, term, kGlossary, "term");
    auto *define = workspace::forms::memoBox(QStringLiteral("edtDefine"), QString(), this);
    workspace::binding::bindMemo(rows, define, kGlossary, "define");
    outer->addLayout(entryBoxes(type_, term, define, this), 1);
    for (QWidget *box : std::initializer_list<QWidget *>{type_, term, define})
        entryOnly(box);
    addToLibrary_ = workspace::forms::checkBox(
        QStringLiteral("chkAddToLibrary"),
        QStringLiteral("Check here if you wish to add this new term to the Glossary Library"), QString(), this);
    manual_ = workspace::forms::checkBox(
        QStringLiteral("chkManual"),
        QStringLiteral("Manually Added (manual entries are preserved when glossary is built)"), QString(), this);
    workspace::binding::bindCheck(rows, manual_, kGlossary, "manual");
    outer->addWidget(addToLibrary_);
    outer->addWidget(manual_);
    outer->addLayout(buttonRow({
        {Button::First, "cmdFirst", QStringLiteral("First"), {}},
        {Button::Previous, "cmdPrevious", QStringLiteral("Previous"), {}},
        {Button::Next, "cmdNext", QStringLiteral("Next"), {}},
        {Button::Last, "cmdLast", QStringLiteral("Last"), {}},
        {Button::AddNew, "cmdAddNew", QStringLiteral("Add New"), {}},
        {Button::Close, "cmdClose", QStringLiteral("Close"), {}},
        {Button::Save, "cmdSave", QStringLiteral("Save"), {}},
        {Button::Delete, "cmdDelete", QStringLiteral("Delete"), {}},
        {Button::Edit, "cmdEdit", QStringLiteral("Edit"), {}},
        {Button::Browse, "cmdBrowse", QStringLiteral("Browse"), {}},
    }));
    setEntryBox(type_);
    setDeleteQuestion({QStringLiteral("delconfirmgloss"), QStringLiteral("Delete Glossary Entry Confirmation"),
                       QStringLiteral("Are you sure you want to delete glossary entry?"),
                       QStringLiteral("Glossary Entry Deleted")});
    refreshStates();
}

void GlossaryMaintWindow::modeChanged()
{
    const bool editing = book().editing();
    manual_->setEnabled(editing);
    // The library is offered the entry only when it is a new one.
    addToLibrary_->setEnabled(editing && added_);
    if (!editing) {
        added_ = false;
        addToLibrary_->setChecked(false);
        addToLibrary_->setEnabled(false);
    }
}

void GlossaryMaintWindow::afterAddNew()
{
    added_ = true;
}

void GlossaryMaintWindow::saving()
{
    if (!addToLibrary_->isChecked())
        return;
    store::Session &session = rows().session();
    addGlossaryToLibrary(session, rows().value(kGlossary, "type").toString(), rows().value(kGlossary, "term").toString(),
                         rows().value(kGlossary, "define").toString());
    common::status(QStringLiteral("Glossary entry added to the glosssary library....."), kAddedMs);
    addToLibrary_->setChecked(false);
}

void GlossaryMaintWindow::browse()
{
    rows().goTop(kGlossary);
    gridform6(rows(), this);
}

// ---------------------------------------------------------------- grids

void gridform4(store::Rows &rows, QWidget *parent)
{
    GridWindow window(rows, QStringLiteral("gridform4"), QStringLiteral("Browse Glossary Library"), kLibrary,
                      {textColumn(QStringLiteral("Type of Glossary"), "type", 0, true),
                       textColumn(QStringLiteral("Term"), "term", 0, true),
                       textColumn(QStringLiteral("Definition"), "define", 100)},
                      parent);
    window.exec();
}

void gridform5(store::Rows &rows, QWidget *parent)
{
    GridWindow window(rows, QStringLiteral("gridform5"), QStringLiteral("Browse Glossary Types"), kTypes,
                      {textColumn(QStringLiteral("Type of Glossary"), "type", 0, true)}, parent);
    window.exec();
}

void gridform6(store::Rows &rows, QWidget *parent)
{
    GridWindow window(rows, QStringLiteral("gridform6"), QStringLiteral("Browse Glossary"), kGlossary,
                      {textColumn(QStringLiteral("Type of Glossary"), "type", 0, true),
                       textColumn(QStringLiteral("Term"), "term", 0, true),
                       textColumn(QStringLiteral("Definition"), "define", 100),
                       textColumn(QStringLiteral("Manual"), "manual", 0, true)},
                      parent);
    window.exec();
}

} // namespace libraries::forms
