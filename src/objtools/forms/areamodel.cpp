#include "objtools/forms/areamodel.h"

#include "common/errors.h"
#include "common/messages.h"
#include "objtools/browsecolumns.h"
#include "objtools/deletion.h"
#include "platform/dbf/errors.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace objtools::forms {

using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::Table;
using platform::dbf::Value;
namespace Type = platform::dbf::Type;

namespace {

QString plain(const FieldDef &f, const Value &v)
{
    switch (f.type) {
    case Type::Date:
        return v.toDate().empty() ? QString() : v.toDate().toQDate().toString(QStringLiteral("MM/dd/yyyy"));
    case Type::DateTime:
        return v.toDateTime().empty() ? QString()
                                      : v.toDateTime().toQDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    case Type::Numeric:
    case Type::Float: return v.isNull() ? QString() : QString::fromStdString(v.toDecimal().toString(f.decimals));
    case Type::Currency: return QString::fromStdString(v.toDecimal().toString(4));
    case Type::Integer: return QString::number(v.toInt());
    case Type::Double: return QString::number(v.toDouble());
    case Type::Logical: return v.toBool() ? QStringLiteral(".T.") : QStringLiteral(".F.");
    case Type::General:
    case Type::Blob: return QStringLiteral("Gen");
    default: return v.toString().trimmed();
    }
}

// What was typed, as the column's value; false when it cannot be one.
bool parse(const FieldDef &f, const QString &typed, Value &out)
{
    const QString text = typed.trimmed();
    switch (f.type) {
    case Type::Numeric:
    case Type::Float:
    case Type::Currency:
    case Type::Double: {
        QString digits = text;
        digits.remove('$').remove(',');
        Decimal d;
        if (!Decimal::parse(digits.toStdString(), d))
            return false;
        out = f.type == Type::Currency ? d.rescaled(4) : d;
        return true;
    }
    case Type::Integer: {
        bool ok = true;
        const qlonglong i = text.isEmpty() ? 0 : text.toLongLong(&ok);
        out = int64_t(i);
        return ok;
    }
    case Type::Logical: {
        const QString t = text.toUpper().remove('.');
        out = t == QLatin1String("T") || t == QLatin1String("Y") || t == QLatin1String("TRUE");
        return true;
    }
    case Type::Date: {
        if (text.isEmpty()) {
            out = Date();
            return true;
        }
        const QDate d = QDate::fromString(text, QStringLiteral("M/d/yyyy"));
        out = Date::fromQDate(d);
        return d.isValid();
    }
    case Type::DateTime:
    case Type::General:
    case Type::Blob: return false;
    default: out = typed; return true;
    }
}

} // namespace

GridColumn textColumn(const QString &header, const std::string &field, int chars, bool editable)
{
    GridColumn c;
    c.header = header;
    c.text = [field, chars](Table &t, uint32_t r) {
        const QString text = plain(t.structure().field(t.fieldIndex(field)), t.value(r, field));
        return chars > 0 ? text.left(chars) : text;
    };
    if (editable)
        c.field = field;
    return c;
}

GridColumn moneyColumn(const QString &header, const std::string &field, bool editable)
{
    GridColumn c;
    c.header = header;
    c.text = [field](Table &t, uint32_t r) { return moneyText(t.value(r, field).toDecimal()); };
    c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    if (editable)
        c.field = field;
    return c;
}

GridColumn rawColumn(const FieldDef &field, bool editable)
{
    GridColumn c = textColumn(QString::fromStdString(field.name), field.name, 0, editable);
    if (field.type == Type::Numeric || field.type == Type::Currency || field.type == Type::Integer ||
        field.type == Type::Float || field.type == Type::Double)
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

AreaModel::AreaModel(store::Rows &rows, const QString &alias, std::vector<GridColumn> columns,
                     RowSource source, QObject *parent)
    : QAbstractTableModel(parent),
      rows_(rows),
      alias_(alias.toLower()),
      columns_(std::move(columns)),
      source_(std::move(source))
{
    connect(&rows_, &store::Rows::everythingChanged, this, [this] {
        if (!frozen_)
            reload();
    });
    connect(&rows_, &store::Rows::valueChanged, this, [this](const QString &a, const QString &) {
        if (!frozen_ && a == alias_ && !recnos_.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    });
    reload();
}

void AreaModel::reload()
{
    beginResetModel();
    recnos_.clear();
    if (rows_.isOpen(alias_) && source_)
        recnos_ = source_();
    endResetModel();
}

void AreaModel::setFrozen(bool frozen)
{
    frozen_ = frozen;
    if (!frozen)
        reload();
}

uint32_t AreaModel::recnoAt(int row) const
{
    return row >= 0 && row < int(recnos_.size()) ? recnos_[size_t(row)] : 0;
}

int AreaModel::rowOf(uint32_t recno) const
{
    for (size_t i = 0; i < recnos_.size(); ++i)
        if (recnos_[i] == recno)
            return int(i);
    return -1;
}

int AreaModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || frozen_ ? 0 : int(recnos_.size());
}

int AreaModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant AreaModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !rows_.isOpen(alias_) || index.row() >= int(recnos_.size()))
        return {};
    const GridColumn &c = columns_[size_t(index.column())];
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(c.alignment);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    Table &t = rows_.area(alias_).table();
    const uint32_t r = recnos_[size_t(index.row())];
    if (r > t.recordCount())
        return {};
    if (role == Qt::EditRole && !c.field.empty()) {
        const FieldDef &f = t.structure().field(t.fieldIndex(c.field));
        if (f.type == Type::Currency)
            return QString::fromStdString(t.value(r, c.field).toDecimal().rescaled(2).toString(2));
        return plain(f, t.value(r, c.field));
    }
    return c.text ? c.text(t, r) : QString();
}

bool AreaModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || readOnly_ || !rows_.isOpen(alias_))
        return false;
    const GridColumn &c = columns_[size_t(index.column())];
    const uint32_t r = recnoAt(index.row());
    if (c.field.empty() || r == 0)
        return false;
    platform::dbf::Cursor &area = rows_.area(alias_);
    const FieldDef &f = area.table().structure().field(area.table().fieldIndex(c.field));
    Value v;
    if (!parse(f, value.toString(), v))
        return false;
    if (area.recno() != r || !area.atRow())
        rows_.go(alias_, r);
    try {
        rows_.write(alias_, c.field, v);
    } catch (const platform::dbf::LockError &) {
        if (alias_ == QLatin1String("object"))
            objectInEditMode();
        else
            common::info(QStringLiteral("Record Locked"), QStringLiteral("This row is being edited by another user"));
        return false;
    } catch (const platform::dbf::ValueError &e) {
        common::stop(QStringLiteral("Error"), QString::fromStdString(e.what()));
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags AreaModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.isValid() && !readOnly_ && !columns_[size_t(index.column())].field.empty())
        f |= Qt::ItemIsEditable;
    return f;
}

void AreaModel::setHeader(int column, const QString &header)
{
    if (column < 0 || column >= int(columns_.size()) || columns_[size_t(column)].header == header)
        return;
    columns_[size_t(column)].header = header;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant AreaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return section >= 0 && section < int(columns_.size()) ? QVariant(columns_[size_t(section)].header) : QVariant();
    return QVariant();
}

void markAreaRow(QTableView *view, AreaModel *model)
{
    store::Rows &rows = model->rows();
    if (model->frozen() || !rows.isOpen(model->alias()))
        return;
    platform::dbf::Cursor &area = rows.area(model->alias());
    const int row = area.atRow() ? model->rowOf(area.recno()) : -1;
    QItemSelectionModel *selection = view->selectionModel();
    const QSignalBlocker quiet(selection);
    if (row < 0) {
        selection->clear();
    } else {
        const QModelIndex at = model->index(row, std::max(0, view->currentIndex().column()));
        selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        view->scrollTo(at);
    }
    view->viewport()->update();
}

void followArea(QTableView *view, AreaModel *model, std::function<void()> picked)
{
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->setVisible(true); // the record mark before the current row
    view->horizontalHeader()->setSectionsClickable(true);
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionClicked, model, &AreaModel::headerClicked);

    store::Rows &rows = model->rows();
    const QString alias = model->alias();
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [view, model, &rows, alias, picked](const QModelIndex &current) {
                         const uint32_t r = model->recnoAt(current.row());
                         if (r == 0 || !rows.isOpen(alias))
                             return;
                         platform::dbf::Cursor &area = rows.area(alias);
                         if (area.atRow() && area.recno() == r)
                             return;
                         rows.go(alias, r);
                         if (picked)
                             picked();
                         markAreaRow(view, model);
                     });
    QObject::connect(&rows, &store::Rows::positionChanged, view, [view, model, alias](const QString &a) {
        if (a != alias || model->frozen())
            return;
        // A row the list does not hold (a new one, another order or filter): list them again.
        store::Rows &r = model->rows();
        platform::dbf::Cursor &area = r.area(alias);
        if (area.atRow() && model->rowOf(area.recno()) < 0)
            model->reload();
        markAreaRow(view, model);
    });
    QObject::connect(model, &QAbstractItemModel::modelReset, view, [view, model] { markAreaRow(view, model); });
    markAreaRow(view, model);
}

void fitColumn(QTableView *view, int column, const QString &widest)
{
    QHeaderView *header = view->horizontalHeader();
    const QString caption = view->model() ? view->model()->headerData(column, Qt::Horizontal).toString() : QString();
    const int cells = view->fontMetrics().horizontalAdvance(widest);
    const int head = header->fontMetrics().horizontalAdvance(caption);
    header->resizeSection(column, std::max(cells, head) + 24);
}

} // namespace objtools::forms
