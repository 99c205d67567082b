#include "store/forms/browsewindow.h"

#include "common/forms/childwindows.h"
#include "common/messages.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeySequence>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace store::forms {

using platform::dbf::Cursor;
using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::FieldDef;
using platform::dbf::Value;
namespace Type = platform::dbf::Type;

namespace {

bool editable(char type)
{
    switch (type) {
    case Type::Character:
    case Type::Varchar:
    case Type::Memo:
    case Type::Numeric:
    case Type::Float:
    case Type::Currency:
    case Type::Integer:
    case Type::Double:
    case Type::Logical:
    case Type::Date: return true;
    default: return false;
    }
}

QString display(const FieldDef &f, const Value &v)
{
    switch (f.type) {
    case Type::Date: return v.toDate().empty() ? QString() : v.toDate().toQDate().toString("MM/dd/yyyy");
    case Type::DateTime:
        return v.toDateTime().empty() ? QString() : v.toDateTime().toQDateTime().toString("MM/dd/yyyy hh:mm:ss AP");
    case Type::Numeric:
    case Type::Float: return QString::fromStdString(v.toDecimal().toString(f.decimals));
    case Type::Currency: return QString::fromStdString(v.toDecimal().toString(4));
    case Type::Integer: return QString::number(v.toInt());
    case Type::Double: return QString::number(v.toDouble());
    case Type::General:
    case Type::Blob: return QStringLiteral("Gen");
    default: return v.toString();
    }
}

// What the user typed, as the column's value; false when it is not one.
bool parse(const FieldDef &f, const QString &text, Value &out)
{
    switch (f.type) {
    case Type::Numeric:
    case Type::Float:
    case Type::Currency:
    case Type::Double: {
        Decimal d;
        if (!Decimal::parse(text.trimmed().toStdString(), d))
            return false;
        out = d;
        return true;
    }
    case Type::Integer: {
        bool ok = false;
        const qlonglong i = text.trimmed().isEmpty() ? 0 : text.trimmed().toLongLong(&ok);
        if (!ok && !text.trimmed().isEmpty())
            return false;
        out = int64_t(i);
        return true;
    }
    case Type::Date: {
        if (text.trimmed().isEmpty()) {
            out = Date();
            return true;
        }
        const QDate d = QDate::fromString(text.trimmed(), "M/d/yyyy");
        if (!d.isValid())
            return false;
        out = Date::fromQDate(d);
        return true;
    }
    default: out = text; return true;
    }
}

} // namespace

BrowseModel::BrowseModel(Session &session, const QString &alias, const QStringList &fields, const QStringList &readOnly,
                         QObject *parent)
    : QAbstractTableModel(parent)
{
    Cursor &area = session.area(alias);
    table_ = area.tablePtr();
    order_ = area.order();
    const auto &st = table_->structure();
    if (fields.isEmpty()) {
        for (int i = 0; i < st.count(); ++i)
            columns_.push_back(i);
    } else {
        for (const QString &f : fields)
            if (int i = st.indexOf(f); i >= 0)
                columns_.push_back(i);
    }
    for (int c : columns_)
        readOnly_.push_back(readOnly.contains(QString::fromStdString(st.field(c).name), Qt::CaseInsensitive)
                            || !editable(st.field(c).type));
    reload();
}

bool BrowseModel::usable() const
{
    return table_ && table_->isOpen();
}

void BrowseModel::reload()
{
    beginResetModel();
    rows_.clear();
    if (usable()) {
        // A cursor of its own, so browsing never moves the program's row.
        Cursor c(table_);
        c.setOrder(order_);
        for (c.goTop(); !c.eof(); c.skip(1))
            rows_.push_back(c.recno());
    }
    endResetModel();
}

int BrowseModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !usable() ? 0 : int(rows_.size());
}

int BrowseModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant BrowseModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !usable() || index.row() >= int(rows_.size()))
        return {};
    const int c = columns_[size_t(index.column())];
    const FieldDef &f = table_->structure().field(c);
    const uint32_t r = rows_[size_t(index.row())];
    if (r > table_->recordCount())
        return {};
    try {
        const Value v = table_->value(r, c);
        if (f.type == Type::Logical)
            return role == Qt::CheckStateRole ? QVariant(v.toBool() ? Qt::Checked : Qt::Unchecked) : QVariant();
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return display(f, v);
    } catch (const std::exception &) {
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("?")) : QVariant();
    }
    return {};
}

bool BrowseModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !usable() || readOnly_[size_t(index.column())])
        return false;
    const int c = columns_[size_t(index.column())];
    const FieldDef &f = table_->structure().field(c);
    Value v;
    if (f.type == Type::Logical) {
        if (role != Qt::CheckStateRole)
            return false;
        v = value.toInt() == Qt::Checked;
    } else {
        if (role != Qt::EditRole)
            return false;
        if (!parse(f, value.toString(), v)) {
            common::stop("Error", "\"" + value.toString() + "\" is not a value for column "
                                      + QString::fromStdString(f.name) + ".");
            return false;
        }
    }
    try {
        table_->setValue(rows_[size_t(index.row())], c, v);
    } catch (const std::exception &e) {
        common::stop("Error", QString::fromStdString(e.what()));
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags BrowseModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!index.isValid() || !usable() || readOnly_[size_t(index.column())])
        return f;
    if (table_->structure().field(columns_[size_t(index.column())]).type == Type::Logical)
        return f | Qt::ItemIsUserCheckable;
    return f | Qt::ItemIsEditable;
}

QVariant BrowseModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !table_)
        return {};
    if (orientation == Qt::Vertical)
        return section < int(rows_.size()) ? QVariant(rows_[size_t(section)]) : QVariant();
    if (section < 0 || section >= int(columns_.size()))
        return {};
    return QString::fromStdString(table_->structure().field(columns_[size_t(section)]).name).toUpper();
}

BrowseWindow::BrowseWindow(Session &session, const QString &alias, const QStringList &fields,
                           const QStringList &readOnly, const QString &title)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title.isEmpty() ? alias : title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    model_ = new BrowseModel(session, alias, fields, readOnly, this);
    view_ = new QTableView(this);
    view_->setObjectName("Browse");
    view_->setAccessibleName(windowTitle());
    view_->setModel(model_);
    layout->addWidget(view_);
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(700, 400);
}

void BrowseWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        model_->reload();
    QWidget::changeEvent(event);
}

BrowseWindow *browsedb(Session &session)
{
    auto *w = new BrowseWindow(session, "database", {"database", "descript"}, {"database"}, "Press ESC to Close");
    common::forms::showChildWindow(w);
    return w;
}

} // namespace store::forms
