#include "store/forms/maintenancewindows.h"

#include "common/messages.h"
#include "store/opening.h"
#include "store/repair.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace store::forms {

namespace {

QPushButton *button(const char *name, const QString &caption, const QString &tip, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setAutoDefault(false);
    return b;
}

QLabel *text(const QString &s, QWidget *parent)
{
    auto *label = new QLabel(s, parent);
    label->setWordWrap(true);
    return label;
}

enum Column { NameColumn, DescriptionColumn, ShowColumn, IncludeColumn, ColumnCount };

} // namespace

// ---------------------------------------------------------------- grid

MaintenanceModel::MaintenanceModel(Maintenance &maintenance, QObject *parent)
    : QAbstractTableModel(parent), m_(maintenance)
{
}

int MaintenanceModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_.count();
}

int MaintenanceModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MaintenanceModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const CatalogueRow row = m_.row(index.row());
    switch (index.column()) {
    case NameColumn:
        return role == Qt::DisplayRole ? QVariant(row.name) : QVariant();
    case DescriptionColumn:
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(row.descript) : QVariant();
    case ShowColumn:
        return role == Qt::CheckStateRole ? QVariant(row.show ? Qt::Checked : Qt::Unchecked) : QVariant();
    case IncludeColumn:
        return role == Qt::CheckStateRole ? QVariant(row.include ? Qt::Checked : Qt::Unchecked) : QVariant();
    }
    return {};
}

bool MaintenanceModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid())
        return false;
    const int r = index.row();
    try {
        if (index.column() == DescriptionColumn && role == Qt::EditRole)
            m_.setDescription(r, value.toString().left(40));
        else if (index.column() == ShowColumn && role == Qt::CheckStateRole)
            m_.setShow(r, value.toInt() == Qt::Checked);
        else if (index.column() == IncludeColumn && role == Qt::CheckStateRole)
            m_.setInclude(r, value.toInt() == Qt::Checked);
        else
            return false;
    } catch (const std::exception &e) {
        // A grid cell is written from inside the view; the failure is told here.
        common::stop("Error", QString::fromStdString(e.what()));
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags MaintenanceModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == DescriptionColumn)
        f |= Qt::ItemIsEditable;
    if (index.column() == ShowColumn || index.column() == IncludeColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant MaintenanceModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char *captions[] = {"Appraisal Name", "Description", "Show in List", "Include in Research"};
    return section >= 0 && section < ColumnCount ? QVariant(captions[section]) : QVariant();
}

void MaintenanceModel::rowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// ---------------------------------------------------------------- maintenance

AppraisalMaintenanceWindow::AppraisalMaintenanceWindow(Session &session, QWidget *parent)
    : CatalogueDialog(parent), logic_(session)
{
    setObjectName("frmAppraisalMaintenance");
    setProperty("helpTopic", 6400); // F1 while it is open
    setWindowTitle("Appraisal Maintenance");
    setStyleSheet(focusColours());
    auto *grid = new QGridLayout(this);
    auto *nameCaption = new QLabel("Appraisal Name", this);
    grid->addWidget(nameCaption, 0, 0);
    text2_ = new QLineEdit(this);
    nameCaption->setBuddy(text2_);
    text2_->setObjectName("Text2");
    text2_->setReadOnly(true);
    text2_->setToolTip("This is the appraisal name");
    grid->addWidget(text2_, 0, 1);
    auto *descriptionCaption = new QLabel("Description", this);
    grid->addWidget(descriptionCaption, 1, 0);
    text1_ = new QLineEdit(this);
    descriptionCaption->setBuddy(text1_);
    text1_->setObjectName("Text1");
    text1_->setMaxLength(40);
    text1_->setToolTip("Enter or change the appraisal description");
    grid->addWidget(text1_, 1, 1);
    check1_ = new QCheckBox("Show in Open Existing Appraisal List when Opening an Appraisal", this);
    check1_->setObjectName("Check1");
    check1_->setToolTip("Check this box to show this in the Select Appraisal screen");
    check2_ = new QCheckBox("Do not allow adding/editing/deleting of objects", this);
    check2_->setObjectName("Check2");
    check3_ = new QCheckBox("Include in research database", this);
    check3_->setObjectName("Check3");
    grid->addWidget(check1_, 2, 1);
    grid->addWidget(check2_, 3, 1);
    grid->addWidget(check3_, 4, 1);
    command1_ = button("Command1", "Next", "Click here to see the next appraisal", this);
    command2_ = button("Command2", "Prev", "Click here to see the previous appraisal", this);
    command3_ = button("Command3", "Edit", "Click here to edit the appraisal description", this);
    command4_ = button("Command4", "Save", "Click here to save changes", this);
    command5_ = button("Command5", "Save && Close", "Click here to save and close this screen", this);
    command4_->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {command1_, command2_, command3_, command4_, command5_})
        buttons->addWidget(b);
    grid->addLayout(buttons, 5, 0, 1, 2);
    QLabel *help = helpLink("What is Appraisal Maintenance?", 6400, this);
    help->setObjectName("Label3");
    grid->addWidget(help, 6, 0, 1, 2);
    model_ = new MaintenanceModel(logic_, this);
    grid1_ = new QTableView(this);
    grid1_->setObjectName("Grid1");
    grid1_->setAccessibleName("Appraisals");
    grid1_->setModel(model_);
    grid1_->verticalHeader()->hide();
    grid1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid1_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid1_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid1_->horizontalHeader()->setSectionResizeMode(DescriptionColumn, QHeaderView::Stretch);
    grid->addWidget(grid1_, 7, 0, 1, 2);
    setToolTipDuration(-1);

    connect(text1_, &QLineEdit::editingFinished, this, [this] { storeDescription(); });
    connect(check1_, &QCheckBox::clicked, this, [this](bool on) {
        attempt([&] { logic_.setShow(logic_.current(), on); });
        model_->rowChanged(logic_.current());
    });
    connect(check2_, &QCheckBox::clicked, this, [this](bool on) {
        attempt([&] { logic_.setNoadd(logic_.current(), on); });
    });
    connect(check3_, &QCheckBox::clicked, this, [this](bool on) {
        attempt([&] { logic_.setInclude(logic_.current(), on); });
        model_->rowChanged(logic_.current());
    });
    connect(command1_, &QPushButton::clicked, this, [this] {
        storeDescription();
        logic_.next();
        display(true);
    });
    connect(command2_, &QPushButton::clicked, this, [this] {
        storeDescription();
        logic_.prev();
        display(true);
    });
    connect(command3_, &QPushButton::clicked, this, [this] {
        logic_.beginEdit();
        setEditing(true);
        text1_->setFocus();
    });
    connect(command4_, &QPushButton::clicked, this, [this] {
        storeDescription();
        logic_.save();
        setEditing(false);
    });
    connect(command5_, &QPushButton::clicked, this, [this] { reject(); });
    connect(grid1_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (showing_ || !current.isValid() || logic_.editing())
                    return;
                storeDescription();
                logic_.pickInGrid(current.row());
                display(false);
            });
    connect(model_, &QAbstractItemModel::dataChanged, this, [this] {
        if (!showing_)
            display(false);
    });
    display(true);
}

void AppraisalMaintenanceWindow::display(bool fromNavigation)
{
    showing_ = true;
    const CatalogueRow row = logic_.currentRow();
    text2_->setText(row.name);
    text1_->setText(row.descript);
    check1_->setChecked(row.show);
    check2_->setChecked(row.noadd);
    check3_->setChecked(row.include);
    if (fromNavigation) {
        text1_->setEnabled(logic_.descriptionEnabled());
        check1_->setEnabled(logic_.showEnabled());
        grid1_->selectRow(logic_.current());
    }
    showing_ = false;
}

void AppraisalMaintenanceWindow::storeDescription()
{
    if (showing_ || logic_.count() == 0 || !text1_->isEnabled())
        return;
    if (text1_->text().trimmed() == logic_.currentRow().descript)
        return;
    attempt([this] { logic_.setDescription(logic_.current(), text1_->text()); });
    model_->rowChanged(logic_.current());
}

void AppraisalMaintenanceWindow::setEditing(bool on)
{
    for (QPushButton *b : {command1_, command2_, command3_, command5_})
        b->setEnabled(!on);
    command4_->setEnabled(on);
}

void AppraisalMaintenanceWindow::reject()
{
    if (!command5_->isEnabled())
        return; // while editing, "Save" comes first
    storeDescription();
    QDialog::reject();
}

// ---------------------------------------------------------------- copy

CopyAppraisalDialog::CopyAppraisalDialog(Session &session, const Places &places, QWidget *parent)
    : CatalogueDialog(parent), logic_(session, places)
{
    setObjectName("frmCopyAppraisalToNew");
    setProperty("helpTopic", 4100); // F1 while it is open
    setWindowTitle("Copy this appraisal to a new appraisal");
    setStyleSheet(focusColours());
    auto *grid = new QGridLayout(this);
    auto *nameCaption = new QLabel("Short Name:", this);
    grid->addWidget(nameCaption, 0, 0);
    txtDatabase3_ = new QLineEdit(this);
    nameCaption->setBuddy(txtDatabase3_);
    txtDatabase3_->setObjectName("txtDatabase3");
    txtDatabase3_->setMaxLength(kShortNameWidth);
    grid->addWidget(txtDatabase3_, 0, 1);
    auto *descriptionCaption = new QLabel("Description:", this);
    grid->addWidget(descriptionCaption, 1, 0);
    txtDescript4_ = new QLineEdit(this);
    descriptionCaption->setBuddy(txtDescript4_);
    txtDescript4_->setObjectName("txtDescript4");
    txtDescript4_->setMaxLength(40);
    txtDescript4_->setToolTip("Enter a description for this collection");
    grid->addWidget(txtDescript4_, 1, 1);
    grid->addWidget(text("Up to30 alpha/numeric characters - spaces will be removed", this), 2, 1);
    check1_ = new QCheckBox("Show in open existing appraisal screen", this);
    check1_->setObjectName("Check1");
    check1_->setChecked(true);
    grid->addWidget(check1_, 3, 1);
    auto *command1 = button("Command1", "Copy to New Appraisal", {}, this);
    auto *command2 = button("Command2", "Cancel", {}, this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(command1);
    buttons->addWidget(command2);
    grid->addLayout(buttons, 4, 1);
    grid->addWidget(text("This screen allows you to make a new appraisal from the current open appraisal.  This may "
                         "be useful if you wish to duplicate this appraisal for various reasons.",
                         this),
                    5, 0, 1, 2);
    connect(txtDatabase3_, &QLineEdit::editingFinished, this, [this] {
        if (!txtDatabase3_->text().isEmpty())
            txtDatabase3_->setText(logic_.checkName(txtDatabase3_->text()).name);
    });
    connect(command1, &QPushButton::clicked, this, [this] { copy(); });
    connect(command2, &QPushButton::clicked, this, [this] { reject(); });
}

void CopyAppraisalDialog::copy()
{
    attempt([this] {
        switch (logic_.copy(txtDatabase3_->text(), txtDescript4_->text(), check1_->isChecked())) {
        case CopyAppraisal::Outcome::Copied:
            accept();
            return;
        case CopyAppraisal::Outcome::InUse:
            QDialog::reject();
            return;
        case CopyAppraisal::Outcome::NoName:
            txtDatabase3_->clear();
            txtDatabase3_->setFocus();
            return;
        }
    });
}

void CopyAppraisalDialog::reject()
{
    attempt([this] {
        logic_.cancel();
        QDialog::reject();
    });
}

// ---------------------------------------------------------------- repair

RepairWindow::RepairWindow(Session &session, const Places &places, QWidget *parent) : CatalogueDialog(parent)
{
    setObjectName("frmRepairCurrentAppraisal");
    setWindowTitle("Repair Current Appraisal");
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text("This program should be used if you are getting a message like the one shown below.  If "
                           "you suspect any other problems with your appraisal data, please contact our support "
                           "department.",
                           this));
    // The picture of the message that calls for this repair, where the installation has it.
    auto *picture = new QLabel(this);
    picture->setObjectName("corruptdata");
    const QString file = joinPath(joinPath(session.datafolder(), "sharedfiles"), "corruptdata.jpg");
    if (QFileInfo::exists(file))
        picture->setPixmap(QPixmap(file));
    layout->addWidget(picture);
    layout->addWidget(text("To repair this appraisal, click the \"Continue with Repair\" button below or click the "
                           "Close button to cancel.",
                           this));
    auto *buttons = new QHBoxLayout;
    auto *command1 = button("Command1", "Continue with Repair", {}, this);
    auto *command2 = button("Command2", "Close", {}, this);
    buttons->addWidget(command1);
    buttons->addWidget(command2);
    layout->addLayout(buttons);
    connect(command1, &QPushButton::clicked, this, [this, &session, &places] {
        attempt([&] {
            checkforcorrupt(session, places);
            accept();
        });
    });
    connect(command2, &QPushButton::clicked, this, [this] { QDialog::reject(); });
}

} // namespace store::forms
