#include "workspace/frame/forms/fieldlabelspage.h"

#include "binding/captions.h"
#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "shell/helpers/forms/helptopic.h"
#include "workspace/frame/fieldlabels.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/frame/tabsetup.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace workspace::forms {

using namespace workspace::binding;

// The entries of the current set, read from `field_labels_child` row by row;
// a new name typed in the grid is written to its row at once.
class CaptionSetModel : public QAbstractTableModel {
public:
    CaptionSetModel(store::Rows &rows, QObject *parent) : QAbstractTableModel(parent), rows_(rows)
    {
        setObjectName(QStringLiteral("Grid1"));
    }

    void reload()
    {
        beginResetModel();
        entries_ = frame::currentSetEntries(rows_.session());
        readOnly_ = !rows_.atRow("field_labels_parent") ||
                    frame::isDefaultSet(rows_.value("field_labels_parent", "name").toString());
        endResetModel();
    }
    bool readOnly() const { return readOnly_; }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(entries_.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 2; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        platform::dbf::Table &t = rows_.area("field_labels_child").table();
        return t.value(entries_[size_t(index.row())], index.column() == 0 ? "old_name" : "new_name").toString();
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, o, role);
        if (section == 0)
            return QStringLiteral("Old Name (read only)");
        return readOnly_ ? QStringLiteral("New Name (read only)") : QStringLiteral("New Name");
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (index.column() == 1 && !readOnly_)
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || index.column() != 1 || readOnly_)
            return false;
        bool written = false;
        handled(this, "AfterCellChange", [&] {
            platform::dbf::Table &t = rows_.area("field_labels_child").table();
            t.setValue(entries_[size_t(index.row())], "new_name", value.toString());
            rows_.changed("field_labels_child", "new_name");
            written = true;
        });
        if (written)
            emit dataChanged(index, index);
        return written;
    }

private:
    store::Rows &rows_;
    std::vector<uint32_t> entries_;
    bool readOnly_ = true;
};

namespace {

// New names take at most the column's width.
class NameDelegate : public QStyledItemDelegate {
public:
    NameDelegate(int width, QObject *parent) : QStyledItemDelegate(parent), width_(width) {}
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setMaxLength(width_);
        return w;
    }

private:
    int width_;
};

// A caption box selects its whole text when it gets the focus.
class SelectAllOnEntry : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            if (auto *e = qobject_cast<QLineEdit *>(watched))
                QTimer::singleShot(0, e, [e] { e->selectAll(); });
        return false;
    }
};

struct CaptionBox {
    const char *label;   // on this tab
    const char *control;
    const char *field;   // of `labels`
};
// Two columns of rows: the descriptive fields, then flex fields and categories.
const CaptionBox kLeft[] = {
    {"Type Field:", "Text9", "type"},           {"Material Field:", "Text10", "material"},
    {"Date Field:", "Text11", "date"},          {"Origin Field:", "Text12", "origin"},
    {"Maker Field:", "Text13", "maker"},        {"Inscription Field:", "Text14", "inscript"},
    {"Title Field:", "Text15", "title"},        {"Subject Field:", "Text16", "subject"},
    {"Description Field:", "Text17", "desc"},   {"Features Field:", "Text18", "features"},
    {"Provenance Field:", "Text19", "provenance"}, {"Condition Field:", "Text20", "condition"},
};
const CaptionBox kRight[] = {
    {"Measurements Field:", "Text21", "measure"}, {"Flex Field 1:", "Text1", "flex1"},
    {"Flex Field 2:", "Text2", "flex2"},         {"Flex Field 3:", "Text3", "flex3"},
    {"Flex Field 4:", "Text4", "flex4"},         {"Flex Field 5:", "Text5", "flex5"},
    {"Flex Field 6:", "Text6", "flex6"},         {"Flex Field 7:", "Text7", "flex7"},
    {"Flex Field 8:", "Text8", "flex8"},         {"Category:", "Text22", "cat"},
    {"Subcategory:", "Text23", "scat"},
};

} // namespace

FieldLabelsPage::FieldLabelsPage(store::Rows &rows, AppraisalWindow *window, QWidget *parent)
    : WorkspacePage(parent), rows_(rows), window_(window)
{
    setObjectName(QStringLiteral("pgFieldLabels"));
    auto *layout = new QGridLayout(this);

    auto *captions = new QGroupBox(this);
    auto *grid = new QGridLayout(captions);
    auto *select = new SelectAllOnEntry(this);
    for (int side = 0; side < 2; ++side) {
        const int col = side * 2;
        grid->addWidget(heading(QStringLiteral("Original Label"), captions), 0, col);
        grid->addWidget(heading(QStringLiteral("New Label"), captions), 0, col + 1);
        int row = 1;
        auto add = [&](const CaptionBox &c) {
            auto *label = new QLabel(QString::fromLatin1(c.label), captions);
            grid->addWidget(label, row, col);
            QLineEdit *box = lineEdit(QString::fromLatin1(c.control), QString(), captions);
            // Named by its original label, as the user reads the row.
            box->setAccessibleName(QStringLiteral("New label for ") + label->text().chopped(1));
            bindText(rows, box, "labels", c.field);
            box->installEventFilter(select);
            grid->addWidget(box, row, col + 1);
            ++row;
        };
        if (side == 0)
            for (const CaptionBox &c : kLeft)
                add(c);
        else
            for (const CaptionBox &c : kRight)
                add(c);
    }
    auto *help = new LinkLabel(QStringLiteral("Label9"), QStringLiteral("What are field labels?"), captions);
    help->setEnabled(helpAvailable());
    connect(help, &LinkLabel::clicked, this,
            [this, help] { handled(help, "Click", [this] { shell::helpers::forms::openHelp(rows_.session(), 4400); }); });
    grid->addWidget(help, 13, 0, 1, 2);
    QPushButton *defaults = button(QStringLiteral("Command1"), QStringLiteral("Use as Defaults"), QString(), captions);
    grid->addWidget(defaults, 14, 0);
    grid->addWidget(new QLabel(QStringLiteral("<---click here to use these as the defaults for future appraisals"),
                               captions),
                    14, 1, 1, 3);
    QPushButton *clear = button(QStringLiteral("Command3"), QStringLiteral("Clear Labels"), QString(), captions);
    grid->addWidget(clear, 15, 0);
    grid->addWidget(new QLabel(QStringLiteral("<---click here to clear all new labels"), captions), 15, 1, 1, 3);
    grid->setRowStretch(16, 1);
    layout->addWidget(captions, 0, 0);
    connect(defaults, &QPushButton::clicked, this,
            [this, defaults] { handled(defaults, "Click", [this] { frame::useAsDefaults(rows_.session()); }); });
    connect(clear, &QPushButton::clicked, this, [this, clear] { handled(clear, "Click", [this] { clearCaptions(); }); });

    auto *library = new QGroupBox(this);
    auto *lib = new QGridLayout(library);
    lib->addWidget(heading(QStringLiteral("Field Label Library"), library), 0, 0, 1, 2);
    list_ = new QListWidget(library);
    list_->setObjectName(QStringLiteral("lstFieldLabels"));
    list_->setAccessibleName(QStringLiteral("Field Label Library"));
    lib->addWidget(list_, 1, 0, 1, 2);
    model_ = new CaptionSetModel(rows, this);
    grid_ = new QTableView(library);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setAccessibleName(QStringLiteral("Labels of the chosen set"));
    grid_->setModel(model_);
    grid_->setItemDelegateForColumn(1, new NameDelegate(15, grid_));
    grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    lib->addWidget(grid_, 1, 2, 1, 2);
    addNew_ = button(QStringLiteral("cmdAddNew"), QStringLiteral("Add New"), QString(), library);
    name_ = lineEdit(QStringLiteral("Text24"), QString(), library);
    name_->setAccessibleName(QStringLiteral("Name of the new label set"));
    bindVariable(rows, name_, QStringLiteral("_newname"), 15);
    showFocusColours(rows, name_);
    save_ = button(QStringLiteral("cmdSave"), QStringLiteral("Save"), QString(), library);
    delete_ = button(QStringLiteral("cmdDelete"), QStringLiteral("Delete Selected"), QString(), library);
    use_ = button(QStringLiteral("cmdUseSelected"), QStringLiteral("Use Selected"), QString(), library);
    lib->addWidget(addNew_, 2, 0);
    lib->addWidget(name_, 2, 1);
    lib->addWidget(save_, 2, 2);
    lib->addWidget(delete_, 3, 0);
    lib->addWidget(use_, 3, 1);
    lib->setColumnStretch(2, 3);
    lib->setColumnStretch(3, 3);
    layout->addWidget(library, 0, 1);
    layout->setColumnStretch(1, 1);

    connect(list_, &QListWidget::currentRowChanged, this, [this](int) { handled(list_, "InteractiveChange", [this] { setChosen(); }); });
    connect(addNew_, &QPushButton::clicked, this, [this] { handled(addNew_, "Click", [this] { addNew(); }); });
    connect(save_, &QPushButton::clicked, this, [this] { handled(save_, "Click", [this] { save(); }); });
    connect(delete_, &QPushButton::clicked, this, [this] { handled(delete_, "Click", [this] { deleteSelected(); }); });
    connect(use_, &QPushButton::clicked, this, [this] { handled(use_, "Click", [this] { useSelected(); }); });
    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &alias) {
        if (alias == QLatin1String("field_labels_parent"))
            model_->reload();
    });

    setAdding(false);
    fillList();
}

void FieldLabelsPage::clearCaptions()
{
    frame::clearLabels(rows_.session());
    rows_.moved("labels");
    if (QWidget *type = findChild<QWidget *>(QStringLiteral("Text9")))
        type->setFocus();
    if (window_)
        window_->reapply(Rule::Captions);
}

void FieldLabelsPage::selected()
{
    frame::fieldlabelstabsetup(rows_.session());
    rows_.varChanged(QStringLiteral("_newname"));
    fillList();
}

void FieldLabelsPage::fillList()
{
    const QSignalBlocker block(list_);
    list_->clear();
    int current = -1;
    if (rows_.isOpen("field_labels_parent")) {
        platform::dbf::Cursor &sets = rows_.area("field_labels_parent");
        platform::dbf::Table &t = sets.table();
        const platform::dbf::Tag &pk = t.requireTag("pk");
        for (uint32_t r = pk.first(); r; r = pk.next(r)) {
            if (!sets.visible(r))
                continue;
            auto *item = new QListWidgetItem(t.value(r, "name").toString(), list_);
            item->setData(Qt::UserRole, uint(r));
            if (sets.atRow() && sets.recno() == r)
                current = list_->count() - 1;
        }
    }
    list_->setCurrentRow(current);
    model_->reload();
}

void FieldLabelsPage::setChosen()
{
    QListWidgetItem *item = list_->currentItem();
    if (!item)
        return;
    rows_.go("field_labels_parent", item->data(Qt::UserRole).toUInt());
}

void FieldLabelsPage::setAdding(bool adding)
{
    name_->setVisible(adding);
    save_->setVisible(adding);
    for (QWidget *w : std::initializer_list<QWidget *>{delete_, use_, grid_, list_, addNew_})
        w->setEnabled(!adding);
}

void FieldLabelsPage::addNew()
{
    setAdding(true);
    name_->setFocus();
}

void FieldLabelsPage::save()
{
    bindingOf(name_)->commit();
    if (!frame::addCaptionSet(rows_.session(), rows_.var("_newname").toString())) {
        name_->setFocus();
        return;
    }
    setAdding(false);
    rows_.setVar(QStringLiteral("_newname"), QString());
    rows_.moved("field_labels_parent");
    fillList();
    list_->setFocus();
}

void FieldLabelsPage::deleteSelected()
{
    if (frame::deleteCaptionSet(rows_.session())) {
        rows_.moved("field_labels_parent");
        fillList();
        list_->setFocus();
    }
}

void FieldLabelsPage::useSelected()
{
    frame::useCaptionSet(rows_.session());
    rows_.moved("labels");
    if (window_)
        window_->reapply(Rule::Captions);
}

} // namespace workspace::forms
