#include "shell/helpers/forms/simplelist.h"

#include "common/errors.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QListView>
#include <QMimeData>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace shell::helpers::forms {

using platform::dbf::Cursor;
using platform::dbf::Value;

namespace {

constexpr int kRecnoRole = Qt::UserRole;
constexpr int kKeyRole = Qt::UserRole + 1;
constexpr int kSortRole = Qt::UserRole + 2;
constexpr int kTipRole = Qt::UserRole + 3;

const char *const kFillErrors[] = {
    "",
    "SimpleList Error: Invalid cAlias or cursor not open",
    "SimpleList Error: Invalid cData",
    "SimpleList Error: Invalid field in cData",
    "SimpleList Error: Invalid IcIconField",
    "SimpleList Error: Invalid cTooltipField",
    "SimpleList Error: Invalid cCheckField",
};

QStringList listOf(const QString &text)
{
    QStringList out;
    for (const QString &part : text.split(','))
        out << part.trimmed();
    if (out.size() == 1 && out[0].isEmpty())
        out.clear();
    return out;
}

QString trimRight(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// What a value sorts as: numbers by number, dates by date, text by text.
QVariant sortValue(const Value &v)
{
    if (v.isNumber())
        return v.toDouble();
    if (v.isDate())
        return v.toDate().toQDate();
    if (v.isDateTime())
        return v.toDateTime().toQDateTime();
    if (v.isBool())
        return int(v.toBool());
    return trimRight(v.toString()).toUpper();
}

} // namespace

// The rows as items: a drag carries the text the list's `ndragtext` chooses.
class SimpleListModel : public QStandardItemModel {
public:
    SimpleListModel(SimpleList &list) : QStandardItemModel(&list), list_(list) {}
    QMimeData *mimeData(const QModelIndexList &indexes) const override
    {
        if (indexes.isEmpty())
            return nullptr;
        auto *data = new QMimeData;
        const int row = indexes.front().row();
        data->setText(list_.dragText(row + 1));
        return data;
    }
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

private:
    SimpleList &list_;
};

SimpleList::SimpleList(store::Session &session, QWidget *parent)
    : QWidget(parent), session_(session), model_(new SimpleListModel(*this))
{
    setObjectName("simplelist");
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    stack_ = new QStackedWidget(this);
    layout->addWidget(stack_);
    details_ = new QTreeView(stack_);
    details_->setObjectName("oleList");
    details_->setRootIsDecorated(false);
    details_->setModel(model_);
    details_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    details_->setIconSize(QSize(16, 16));
    icons_ = new QListView(stack_);
    icons_->setObjectName("oleListIcons");
    icons_->setModel(model_);
    icons_->setSelectionModel(details_->selectionModel());
    icons_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    stack_->addWidget(details_);
    stack_->addWidget(icons_);
    model_->setSortRole(kSortRole);
    setFocusProxy(details_);

    connect(details_->header(), &QHeaderView::sectionClicked, this, [this](int column) { headerClicked(column); });
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(details_), static_cast<QAbstractItemView *>(icons_)}) {
        connect(view, &QAbstractItemView::clicked, this, [this] {
            linkcursor();
            emit clicked();
            emit changed();
        });
        connect(view, &QAbstractItemView::doubleClicked, this, [this] { emit doubleClicked(); });
        view->installEventFilter(this);
    }
    connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem *item) { itemChanged(item); });
    changeview(ndefaultview);
}

void SimpleList::setDragEnabled(bool on)
{
    details_->setDragEnabled(on);
    icons_->setDragEnabled(on);
}

void SimpleList::setFullRowSelect(bool on)
{
    details_->setSelectionBehavior(on ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void SimpleList::setGridLines(bool on)
{
    details_->setStyleSheet(on ? QStringLiteral("QTreeView::item { border: 1px solid palette(mid); }") : QString());
}

void SimpleList::setHideColumnHeaders(bool on)
{
    details_->header()->setVisible(!on);
}

void SimpleList::setHotTracking(bool on)
{
    details_->setMouseTracking(on);
    icons_->setMouseTracking(on);
    details_->setAttribute(Qt::WA_Hover, on);
    icons_->setAttribute(Qt::WA_Hover, on);
}

int SimpleList::check(QStringList &fields) const
{
    if (calias.trimmed().isEmpty() || !session_.isOpen(calias.trimmed()))
        return 1;
    fields = listOf(cdata);
    if (fields.isEmpty())
        return 2;
    const auto &structure = session_.area(calias.trimmed()).table().structure();
    auto missing = [&](const QString &field) { return structure.indexOf(field.trimmed().toStdString()) < 0; };
    for (const QString &f : fields)
        if (missing(f))
            return 3;
    if (lshowtooltips && missing(ctooltipfield))
        return 5;
    if (lcheckboxes && missing(ccheckfield))
        return 6;
    if (!ciconfield.trimmed().isEmpty() && missing(ciconfield))
        return 4;
    return 0;
}

int SimpleList::populatelist()
{
    return fill(true);
}

int SimpleList::refreshlist()
{
    return fill(false);
}

int SimpleList::fill(bool full)
{
    QStringList fields;
    if (const int code = check(fields)) {
        if (lerror)
            throw common::Error(kFillErrors[code], code);
        return code;
    }
    fields_ = fields;
    Cursor &c = session_.area(calias.trimmed());
    const QString iconField = ciconfield.trimmed();

    // The icons: the distinct files the rows name, in row order, then the default.
    const uint32_t at = c.atRow() && c.recno() <= c.table().recordCount() ? c.recno() : 0;
    QStringList iconFiles;
    if (!iconField.isEmpty())
        for (c.goTop(); c.atRow(); c.skip()) {
            const QString file = c.text(iconField.toStdString()).trimmed();
            if (!file.isEmpty() && !iconFiles.contains(file))
                iconFiles << file;
        }
    if (!cdefaulticon.trimmed().isEmpty())
        iconFiles << cdefaulticon.trimmed();

    filling_ = true;
    const int columns = int(fields.size());
    if (full) {
        model_->clear();
        model_->setColumnCount(columns);
        const QStringList headers = listOf(ccolumnheaders);
        const QStringList alignments = listOf(ccolumnalignments);
        for (int col = 0; col < columns; ++col) {
            auto *header = new QStandardItem(col < headers.size() && !headers[col].isEmpty() ? headers[col] : fields[col]);
            header->setData(QStringLiteral("C_%1").arg(col + 1), kKeyRole);
            const QString a = col > 0 && col < alignments.size() ? alignments[col].toUpper() : QStringLiteral("L");
            header->setTextAlignment(a == "R" ? Qt::AlignRight : a == "C" ? Qt::AlignHCenter : Qt::AlignLeft);
            model_->setHorizontalHeaderItem(col, header);
        }
        const QStringList widths = listOf(ccolumnwidths);
        const int shared = columns > 0 ? width() / columns - columns : 0;
        for (int col = 0; col < columns; ++col) {
            bool ok = false;
            const int w = col < widths.size() ? widths[col].toInt(&ok) : 0;
            details_->setColumnWidth(col, ok && w > 0 ? w : std::max(shared, 20));
        }
        sortMap_.assign(size_t(columns), 0);
        const QStringList map = listOf(csortcolumns);
        for (int col = 0; col < columns; ++col) {
            const int by = col < map.size() ? map[col].toInt() : 0;
            sortMap_[size_t(col)] = by >= 1 && by <= columns ? by - 1 : col;
        }
        details_->header()->setSectionsClickable(lsorted);
        details_->setEditTriggers(lreadonly ? QAbstractItemView::NoEditTriggers
                                            : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        icons_->setEditTriggers(details_->editTriggers());
    } else {
        model_->removeRows(0, model_->rowCount());
    }

    std::vector<QIcon> iconList;
    for (const QString &file : iconFiles)
        iconList.push_back(QIcon(file));
    const std::vector<Qt::Alignment> aligns = [&] {
        std::vector<Qt::Alignment> a;
        for (int col = 0; col < columns; ++col)
            a.push_back(model_->horizontalHeaderItem(col) ? model_->horizontalHeaderItem(col)->textAlignment()
                                                          : Qt::AlignLeft);
        return a;
    }();
    for (c.goTop(); c.atRow(); c.skip()) {
        QList<QStandardItem *> row;
        const uint32_t recno = c.recno();
        for (int col = 0; col < columns; ++col) {
            const Value v = c.value(fields[col].toStdString());
            auto *item = new QStandardItem(trimRight(v.toString()));
            item->setData(sortValue(v), kSortRole);
            item->setData(qulonglong(recno), kRecnoRole);
            item->setTextAlignment(aligns[size_t(col)] | Qt::AlignVCenter);
            item->setEditable(col == 0 && !lreadonly);
            item->setDragEnabled(true);
            row << item;
        }
        QStandardItem *first = row.front();
        first->setData(QStringLiteral("I_%1").arg(recno), kKeyRole);
        if (!iconList.empty()) {
            const QString own = iconField.isEmpty() ? QString() : c.text(iconField.toStdString()).trimmed();
            const int at = own.isEmpty() ? int(iconList.size()) - (cdefaulticon.trimmed().isEmpty() ? 0 : 1)
                                          : int(iconFiles.indexOf(own));
            if (at >= 0 && at < int(iconList.size()))
                first->setIcon(iconList[size_t(at)]);
        }
        if (lshowtooltips) {
            const QString tip = c.text(ctooltipfield.trimmed().toStdString()).trimmed();
            first->setToolTip(tip);
            first->setData(tip, kTipRole);
        }
        if (lcheckboxes) {
            first->setCheckable(true);
            first->setCheckState(c.value(ccheckfield.trimmed().toStdString()).toBool() ? Qt::Checked : Qt::Unchecked);
        }
        model_->appendRow(row);
    }
    if (at)
        c.go(at);
    else
        c.goTop();

    if (full) {
        const int col = std::clamp(ninitialsortcolumn, 1, std::max(columns, 1)) - 1;
        lastOrder_ = ninitialsortdirection == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
        if (lsorted && columns > 0)
            model_->sort(sortMap_[size_t(col)], lastOrder_);
        lastSortColumn_ = col + 1;
        changeview(ndefaultview);
    } else if (lsorted && lastSortColumn_ > 0 && lastSortColumn_ <= columns) {
        model_->sort(sortMap_[size_t(lastSortColumn_ - 1)], lastOrder_);
    }
    filling_ = false;
    return 0;
}

void SimpleList::headerClicked(int column)
{
    if (!lsorted || column < 0 || column >= int(sortMap_.size()))
        return;
    // The same column again turns the order round; a new one starts ascending.
    lastOrder_ = column + 1 == lastSortColumn_ && lastOrder_ == Qt::AscendingOrder ? Qt::DescendingOrder
                                                                                    : Qt::AscendingOrder;
    lastSortColumn_ = column + 1;
    model_->sort(sortMap_[size_t(column)], lastOrder_);
}

void SimpleList::changeview(int view)
{
    view_ = ((view % 4) + 4) % 4;
    if (view_ == 3) {
        stack_->setCurrentWidget(details_);
        return;
    }
    stack_->setCurrentWidget(icons_);
    icons_->setViewMode(view_ == 2 ? QListView::ListMode : QListView::IconMode);
    icons_->setIconSize(view_ == 0 ? QSize(48, 48) : QSize(16, 16));
    icons_->setFlow(view_ == 2 ? QListView::TopToBottom : QListView::LeftToRight);
    icons_->setWrapping(true);
    icons_->setResizeMode(QListView::Adjust);
}

int SimpleList::ncount() const
{
    return model_->rowCount();
}

QStandardItem *SimpleList::itemAt(int index) const
{
    return index >= 1 && index <= ncount() ? model_->item(index - 1, 0) : nullptr;
}

void SimpleList::selectitem(int index, bool visible)
{
    QStandardItem *item = itemAt(index);
    if (!item)
        return;
    details_->setCurrentIndex(item->index());
    if (visible) {
        details_->scrollTo(item->index());
        icons_->scrollTo(item->index());
    }
    linkcursor();
}

QString SimpleList::gettext(int index) const
{
    QStandardItem *item = itemAt(index);
    return item ? item->text() : QString();
}

uint32_t SimpleList::getrecno(int index) const
{
    QStandardItem *item = itemAt(index);
    return item ? uint32_t(item->data(kRecnoRole).toULongLong()) : 0;
}

bool SimpleList::getchecked(int index) const
{
    QStandardItem *item = itemAt(index);
    return item && item->isCheckable() && item->checkState() == Qt::Checked;
}

int SimpleList::nselectedindex() const
{
    const QModelIndex current = details_->currentIndex();
    return current.isValid() ? current.row() + 1 : (ncount() > 0 ? 1 : 0);
}

QString SimpleList::cselectedtext() const
{
    return gettext(nselectedindex());
}

uint32_t SimpleList::nselectedrecno() const
{
    return getrecno(nselectedindex());
}

QString SimpleList::cadjustedcolumnwidths() const
{
    if (ncount() == 0)
        return {};
    QStringList out;
    for (int col = 0; col < model_->columnCount(); ++col)
        out << QString::number(details_->columnWidth(col));
    return out.join(',');
}

void SimpleList::linkcursor()
{
    if (!llink || !details_->currentIndex().isValid() || !session_.isOpen(calias.trimmed()))
        return;
    if (const uint32_t recno = nselectedrecno())
        session_.area(calias.trimmed()).go(recno);
}

QString SimpleList::dragText(int index) const
{
    QStandardItem *item = itemAt(index);
    if (!item)
        return {};
    if (ndragtext == -1)
        return item->data(kTipRole).toString();
    if (ndragtext == -2)
        return QString::number(getrecno(index));
    if (ndragtext >= 2) {
        QStandardItem *column = model_->item(index - 1, ndragtext - 1);
        return column ? column->text() : QString();
    }
    return item->text();
}

void SimpleList::itemChanged(QStandardItem *item)
{
    if (filling_ || item->column() != 0 || !session_.isOpen(calias.trimmed()))
        return;
    Cursor &c = session_.area(calias.trimmed());
    const uint32_t recno = uint32_t(item->data(kRecnoRole).toULongLong());
    // A changed check box: written, and the record pointer back where it was.
    if (lcheckboxes && lupdatecheckbox && item->isCheckable()) {
        const uint32_t at = c.atRow() ? c.recno() : 0;
        const bool checked = item->checkState() == Qt::Checked;
        if (c.table().value(recno, ccheckfield.trimmed().toStdString()).toBool() != checked)
            c.table().setValue(recno, ccheckfield.trimmed().toStdString(), checked);
        if (at)
            c.go(at);
    }
    // An edit in place of the item's text.
    if (lupdate && !lreadonly && !fields_.isEmpty()) {
        const std::string field = fields_.front().toStdString();
        if (trimRight(c.table().value(recno, field).toString()) != item->text())
            c.table().setValue(recno, field, item->text());
    }
}

bool SimpleList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Page Up, Page Down, End, Home and the arrows move the selection.
        if (key >= Qt::Key_Home && key <= Qt::Key_PageDown) {
            linkcursor();
            emit changed();
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace shell::helpers::forms
