#include "store/forms/appraisaldialogs.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace store::forms {

namespace {

QLabel *text(const QString &s, QWidget *parent, bool wrap = true)
{
    auto *label = new QLabel(s, parent);
    label->setWordWrap(wrap);
    return label;
}

QPushButton *button(const char *name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// Runs `onLeave` when the widget loses the focus.
class FocusOutFilter : public QObject {
public:
    FocusOutFilter(QObject *parent, std::function<void()> onLeave) : QObject(parent), onLeave_(std::move(onLeave)) {}
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            onLeave_();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> onLeave_;
};

} // namespace

QComboBox *catalogueDropDown(const std::vector<CatalogueRow> &rows, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    auto *model = new QStandardItemModel(0, 2, combo);
    for (const CatalogueRow &r : rows)
        model->appendRow({new QStandardItem(r.name), new QStandardItem(r.descript)});
    auto *view = new QTreeView(combo);
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
    combo->setModel(model);
    combo->setView(view);
    view->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    combo->setModelColumn(0);
    combo->setMaxVisibleItems(15);
    combo->setMinimumContentsLength(30);
    return combo;
}

// ---------------------------------------------------------------- open

OpenAppraisalDialog::OpenAppraisalDialog(Session &session, const Places &places, QWidget *parent)
    : CatalogueDialog(parent), logic_(session, places)
{
    setObjectName("frm_open_appraisal");
    setWindowTitle("Select appraisal to open");
    auto *layout = new QVBoxLayout(this);
    QLabel *pick = text("Select appraisal to open", this);
    layout->addWidget(pick);
    auto *row = new QHBoxLayout;
    cboV1_ = catalogueDropDown(logic_.shown(), this);
    pick->setBuddy(cboV1_);
    cboV1_->setObjectName("cboV1");
    row->addWidget(cboV1_, 1);
    auto *command1 = button("Command1", "Open", this);
    auto *command2 = button("Command2", "Cancel", this);
    row->addWidget(command1);
    row->addWidget(command2);
    layout->addLayout(row);
    layout->addWidget(text("Select the appraisal you wish to work with by clicking on the arrow to the right of the "
                           "appraisal name field.  This will open a list of appraisals.  Click on the appraisal you "
                           "wish to open and click the Continue button. ",
                           this));
    layout->addWidget(text("You can select which appraisals appear in this list by using the Appraisal Maintenance "
                           "screen from the Setup menu.    On the Appraisal Maintenance screen you can select to show, "
                           "or not show an appraisal in the list above.",
                           this));
    layout->addWidget(text("As you perform dozens, or even hundreds of appraisals, this list may grow quite long.  When "
                           "you are completely done with an appraisal you may choose to remove it from this list.  This "
                           "does not affect the appraisal and you can always add it back any time.",
                           this));
    if (logic_.offersRecent()) {
        QLabel *recent = text("Five Most Recently Opened Appraisals", this);
        layout->addWidget(recent);
        list1_ = new QListWidget(this);
        recent->setBuddy(list1_);
        list1_->setAccessibleName(recent->text());
        list1_->setObjectName("List1");
        list1_->setToolTip("This list of the last 5 opened appraisals will adjust as you work on appraisals and show "
                           "the last 5 recent appraisals.");
        for (const CatalogueRow &r : logic_.recent())
            list1_->addItem(r.name);
        layout->addWidget(list1_);
        layout->addWidget(text("Double click to open", this));
        layout->addWidget(text("You may also select from the five most recently opened appraisals by double clicking "
                               "on the appraisal name.",
                               this));
        connect(list1_, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            logic_.choose(item->text());
            const int at = cboV1_->findText(item->text());
            if (at >= 0)
                cboV1_->setCurrentIndex(at);
        });
        connect(list1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
            logic_.choose(item->text());
            open();
        });
    }
    connect(cboV1_, &QComboBox::activated, this, [this] { chooseFromDropDown(); });
    cboV1_->installEventFilter(new FocusOutFilter(this, [this] { chooseFromDropDown(); }));
    connect(command1, &QPushButton::clicked, this, [this] { open(); });
    connect(command2, &QPushButton::clicked, this, [this] { reject(); });
}

void OpenAppraisalDialog::chooseFromDropDown()
{
    if (cboV1_->currentIndex() >= 0)
        logic_.choose(cboV1_->currentText());
}

void OpenAppraisalDialog::open()
{
    attempt([this] {
        logic_.open();
        accept();
    });
}

void OpenAppraisalDialog::reject()
{
    attempt([this] {
        logic_.cancel();
        QDialog::reject();
    });
}

// ---------------------------------------------------------------- create

CreateAppraisalDialog::CreateAppraisalDialog(Session &session, const Places &places, QWidget *parent, NewAppraisal how)
    : CatalogueDialog(parent), logic_(session, places), how_(std::move(how))
{
    setObjectName("frmCreateAppraisal");
    setProperty("helpTopic", 4100); // F1 while it is open
    setWindowTitle("Create a new appraisal");
    setStyleSheet(focusColours());
    auto *grid = new QGridLayout(this);
    QLabel *nameCaption = text("Short Name:", this, false);
    grid->addWidget(nameCaption, 0, 0);
    txtDatabase3_ = new QLineEdit(this);
    nameCaption->setBuddy(txtDatabase3_);
    txtDatabase3_->setObjectName("txtDatabase3");
    txtDatabase3_->setMaxLength(kShortNameWidth);
    grid->addWidget(txtDatabase3_, 0, 1);
    QLabel *descriptionCaption = text("Description:", this, false);
    grid->addWidget(descriptionCaption, 1, 0);
    txtDescript4_ = new QLineEdit(this);
    descriptionCaption->setBuddy(txtDescript4_);
    txtDescript4_->setObjectName("txtDescript4");
    txtDescript4_->setMaxLength(40);
    txtDescript4_->setToolTip("Enter a description for this collection");
    grid->addWidget(txtDescript4_, 1, 1);
    grid->addWidget(text("Up to 30 characters or numbers.  Spaces will be removed.", this), 2, 1);
    command1_ = button("Command1", "Create Appraisal", this);
    command2_ = button("Command2", "Don't Create Appraisal", this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(command1_);
    buttons->addWidget(command2_);
    grid->addLayout(buttons, 3, 1);
    grid->addWidget(helpLink("What is creating a new appraisal?", 4100, this), 4, 1);
    grid->addWidget(text("Use this screen to create a new appraisal.  Each appraisal requires a short name (up to 30 "
                         "characters no spaces) and an optional description.  Enter the short name and optional "
                         "description and click the Create Appraisal button to create the appraisal.",
                         this),
                    5, 0, 1, 2);
    QLabel *existing = text("Existing Appraisal List (reference only)", this);
    grid->addWidget(existing, 0, 2);
    list1_ = new QListWidget(this);
    existing->setBuddy(list1_);
    list1_->setAccessibleName(existing->text());
    list1_->setObjectName("List1");
    list1_->setFocusPolicy(Qt::NoFocus);
    list1_->setSelectionMode(QAbstractItemView::NoSelection);
    list1_->addItems(logic_.existingNames());
    grid->addWidget(list1_, 1, 2, 5, 1);
    connect(txtDatabase3_, &QLineEdit::editingFinished, this, [this] { nameLeft(); });
    connect(command1_, &QPushButton::clicked, this, [this] { create(); });
    connect(command2_, &QPushButton::clicked, this, [this] { reject(); });
}

void CreateAppraisalDialog::nameLeft()
{
    // A name the rules refuse leaves the box empty; one they clean shows cleaned.
    const QString typed = txtDatabase3_->text();
    if (typed.isEmpty())
        return;
    txtDatabase3_->setText(logic_.checkName(typed).name);
}

void CreateAppraisalDialog::create()
{
    attempt([this] {
        for (QWidget *w : std::initializer_list<QWidget *>{command1_, command2_, txtDatabase3_, txtDescript4_})
            w->setEnabled(false);
        list1_->hide();
        if (logic_.create(txtDatabase3_->text(), txtDescript4_->text(), how_)) {
            accept();
            return;
        }
        for (QWidget *w : std::initializer_list<QWidget *>{command1_, command2_, txtDatabase3_, txtDescript4_})
            w->setEnabled(true);
        list1_->show();
        txtDatabase3_->clear();
        txtDatabase3_->setFocus();
    });
}

void CreateAppraisalDialog::reject()
{
    attempt([this] {
        logic_.cancel();
        QDialog::reject();
    });
}

// ---------------------------------------------------------------- delete

DeleteAppraisalDialog::DeleteAppraisalDialog(Session &session, const Places &places, QWidget *parent)
    : CatalogueDialog(parent), logic_(session, places)
{
    setObjectName("frmDeleteAppraisal");
    setWindowTitle("Delete Appraisal");
    auto *layout = new QVBoxLayout(this);
    QLabel *pick = text("Select appraisal to delete", this);
    layout->addWidget(pick);
    auto *row = new QHBoxLayout;
    combo1_ = catalogueDropDown(logic_.rows(), this);
    pick->setBuddy(combo1_);
    combo1_->setObjectName("Combo1");
    combo1_->setCurrentIndex(-1);
    row->addWidget(combo1_, 1);
    command1_ = button("Command1", "Delete", this);
    command1_->setEnabled(false);
    auto *command2 = button("Command2", "Close", this);
    row->addWidget(command1_);
    row->addWidget(command2);
    layout->addLayout(row);
    layout->addWidget(text("Warning-Once you delete an appraisal, it is removed from the system and can only be "
                           "retrieved from a backup disk, tape or other media.",
                           this));
    connect(combo1_, &QComboBox::currentIndexChanged, this,
            [this](int index) { command1_->setEnabled(index >= 0); });
    connect(command1_, &QPushButton::clicked, this, [this] { remove(); });
    // "Close" leaves every table as it was.
    connect(command2, &QPushButton::clicked, this, [this] { QDialog::reject(); });
}

void DeleteAppraisalDialog::remove()
{
    attempt([this] {
        if (combo1_->currentIndex() < 0)
            return;
        if (logic_.remove(combo1_->currentText()) != DeleteAppraisal::Outcome::Refused)
            accept();
    });
}

} // namespace store::forms
