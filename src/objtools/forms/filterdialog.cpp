#include "objtools/forms/filterdialog.h"

#include "binding/fields.h"
#include "binding/services.h"
#include "common/clock.h"
#include "common/forms/figurebox.h"
#include "common/messages.h"
#include "objtools/arearows.h"
#include "objtools/filtering.h"
#include "objtools/forms/dialogparts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace objtools::forms {

using platform::dbf::Cursor;

namespace {

// The entries of a shared list as the objects page holds it (those marked to show, in name order).
QStringList listEntries(store::Session &session, const char *alias)
{
    QStringList out;
    Cursor *list = session.find(QString::fromLatin1(alias));
    if (!list)
        return out;
    for (uint32_t r : visibleRows(*list))
        out << list->table().value(r, "category").toString().trimmed();
    return out;
}

int boxWidth(const QWidget *w, int chars)
{
    return w->fontMetrics().averageCharWidth() * chars + 16;
}

void run(QObject *control, const std::function<void()> &handler)
{
    workspace::binding::handled(control, QStringLiteral("Click"), handler);
}

} // namespace

SetFilterDialog::SetFilterDialog(store::Rows &rows, QWidget *parent) : QDialog(parent), rows_(rows)
{
    store::Session &session = rows.session();
    setObjectName(QStringLiteral("set_filter"));
    setWindowTitle(QStringLiteral("Set Filter"));
    // No close box: the dialog ends through its two buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);

    objtools::openFilter(session);
    rows.moved(QStringLiteral("object"));

    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral("Here you can set a filter to display only specific objects.  Select the "
                                            "filter and enter the value to filter on up to 75 characters and click the "
                                            "set filter button."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *grid = new QGridLayout;
    const std::vector<FilterField> &fields = filterFields();
    const int half = int(fields.size() + 1) / 2;
    for (size_t i = 0; i < fields.size(); ++i) {
        const FilterField &f = fields[i];
        const FilterCaptions captions = filterCaptions(session, f);
        const QString name = QString::fromLatin1(f.field);
        Row row;
        row.all = new QCheckBox(captions.all, this);
        row.all->setObjectName(QStringLiteral("chkAll_") + name);
        row.all->setChecked(true);
        if (f.equals) {
            auto *list = new QComboBox(this);
            list->addItems(listEntries(session, i == 0 ? "category" : "scategory"));
            list->setCurrentIndex(-1);
            list->setMinimumWidth(boxWidth(list, 30));
            connect(list, &QComboBox::currentTextChanged, this, [this, f](const QString &text) {
                rows_.setVar(QString::fromLatin1(f.value), text);
            });
            row.entry = list;
        } else {
            auto *box = new SelectingLineEdit(this);
            box->setMaxLength(kFilterValueLength);
            box->setMinimumWidth(boxWidth(box, 30));
            connect(box, &QLineEdit::textChanged, this,
                    [this, f](const QString &text) { rows_.setVar(QString::fromLatin1(f.value), text); });
            row.entry = box;
        }
        row.entry->setObjectName(QStringLiteral("txt_") + name);
        row.entry->setEnabled(false);
        const int r = int(i) % half;
        const int c = int(i) / half * 3;
        grid->addWidget(row.all, r, c);
        if (!captions.entry.isEmpty()) {
            auto *label = new QLabel(captions.entry, this);
            label->setBuddy(row.entry);
            grid->addWidget(label, r, c + 1);
        } else {
            row.entry->setAccessibleName(captions.all);
        }
        grid->addWidget(row.entry, r, c + 2);
        connect(row.all, &QCheckBox::toggled, this, [this, i](bool all) { ticked(i, all); });
        rows_of_.push_back(row);
    }
    layout->addLayout(grid);

    layout->addWidget(new QLabel(QStringLiteral("Leaving a field blank will filter for all objects with that field "
                                                "empty"),
                                 this));
    auto *orderRow = new QHBoxLayout;
    auto *orderLabel = new QLabel(QStringLiteral("Order By"), this);
    order_ = new QComboBox(this);
    order_->setObjectName(QStringLiteral("cboOrder"));
    orderLabel->setBuddy(order_);
    const std::vector<OrderChoice> choices = orderList(session);
    for (const OrderChoice &o : choices)
        order_->addItem(o.caption, QString::fromStdString(o.tag));
    order_->setCurrentIndex(-1);
    order_->setMinimumWidth(boxWidth(order_, 30));
    connect(order_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        rows_.setVar(QStringLiteral("_orderby"), order_->itemData(index).toString());
        rows_.setVar(QStringLiteral("_ordername"), order_->itemText(index));
    });
    orderRow->addWidget(orderLabel);
    orderRow->addWidget(order_);
    orderRow->addStretch();
    layout->addLayout(orderRow);

    QPushButton *set = dialogButton("cmdSetFilter2", QStringLiteral("Set Filter"), this, true);
    QPushButton *close = dialogButton("cmdClose", QStringLiteral("Close"), this);
    layout->addLayout(buttonRow({set, close}));
    connect(set, &QPushButton::clicked, this, [this, set] { run(set, [this] { setFilter(); }); });
    connect(close, &QPushButton::clicked, this, &SetFilterDialog::reject);
}

void SetFilterDialog::ticked(size_t row, bool all)
{
    const FilterField &f = filterFields()[row];
    rows_.setVar(QString::fromLatin1(f.allFlag), all ? 1 : 0);
    QWidget *entry = rows_of_[row].entry;
    entry->setEnabled(!all);
    if (!all) {
        entry->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (auto *box = qobject_cast<QLineEdit *>(entry))
        box->clear();
    else if (auto *list = qobject_cast<QComboBox *>(entry))
        list->setCurrentIndex(-1);
    rows_.setVar(QString::fromLatin1(f.value), QString());
}

void SetFilterDialog::setFilter()
{
    objtools::setObjectFilter(rows_.session());
    rows_.moved(QStringLiteral("object"));
    accept();
}

void SetFilterDialog::reject()
{
    objtools::closeFilter(rows_.session());
    QDialog::reject();
}

void set_filter(store::Rows &rows, QWidget *parent)
{
    SetFilterDialog dialog(rows, parent);
    dialog.exec();
}

// ---------------------------------------------------------------- filterset

FiltersetDialog::FiltersetDialog(store::Rows &rows, QWidget *parent) : QDialog(parent), rows_(rows)
{
    store::Session &session = rows.session();
    setObjectName(QStringLiteral("filterset"));
    setWindowTitle(QStringLiteral("Set Filter on Objects"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    Cursor *labels = session.find(QStringLiteral("labels"));
    auto caption = [labels](const char *field, const char *fallback) {
        const QString c = labels && labels->atRow() ? labels->text(field).trimmed() : QString();
        return c.isEmpty() ? QString::fromLatin1(fallback) : c;
    };

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select the filters you wish to set and click the Set Filter button."),
                                 this));
    auto *grid = new QGridLayout;
    auto addList = [&](int row, const QString &label, const QString &all, const QStringList &entries, QCheckBox *&box,
                       QComboBox *&list, const char *name) {
        auto *l = new QLabel(label, this);
        box = new QCheckBox(all, this);
        box->setObjectName(QStringLiteral("chk") + name);
        box->setChecked(true);
        list = new QComboBox(this);
        list->setObjectName(QStringLiteral("cbo") + name);
        list->addItems(entries);
        list->setCurrentIndex(-1);
        list->setEnabled(false);
        list->setMinimumWidth(boxWidth(list, 35));
        l->setBuddy(list);
        grid->addWidget(l, row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(list, row, 2, 1, 3);
        connect(box, &QCheckBox::toggled, this, [list](bool all) {
            list->setEnabled(!all);
            if (all)
                list->setCurrentIndex(-1);
            else
                list->setFocus(Qt::OtherFocusReason);
        });
    };
    const QString cat = caption("cat", "Category"), scat = caption("scat", "Subcategory");
    addList(0, QStringLiteral("Select ") + cat,
            labels && !labels->text("cat").trimmed().isEmpty() ? QStringLiteral("All ") + cat
                                                                : QStringLiteral("All Categories"),
            listEntries(session, "category"), allCategories_, category_, "Category");
    addList(1, QStringLiteral("Select ") + scat,
            labels && !labels->text("scat").trimmed().isEmpty() ? QStringLiteral("All ") + scat
                                                                 : QStringLiteral("All Subcategories"),
            listEntries(session, "scategory"), allSubcategories_, subcategory_, "Subcategory");
    QStringList appraisers;
    if (Cursor *info = session.find(QStringLiteral("appraiserinfo")))
        for (uint32_t r : liveRows(info->table()))
            appraisers << info->table().value(r, "name").toString().trimmed();
    addList(2, QStringLiteral("Select Veririzev"), QStringLiteral("All Appraisers"), appraisers, allAppraisers_,
            appraiser_, "Appraiser");
    const bool subcategories = session.area("preferences").value("use_sub").toBool();
    const bool multi = session.isOpen(QStringLiteral("company")) && session.area("company").value("multi").toBool();
    for (QWidget *w : std::initializer_list<QWidget *>{allSubcategories_, subcategory_,
                                                       grid->itemAtPosition(1, 0)->widget()})
        w->setVisible(subcategories);
    for (QWidget *w : std::initializer_list<QWidget *>{allAppraisers_, appraiser_, grid->itemAtPosition(2, 0)->widget()})
        w->setVisible(multi);

    allDates_ = new QCheckBox(QStringLiteral("All Date Acquired"), this);
    allDates_->setObjectName(QStringLiteral("chkDates"));
    allDates_->setChecked(true);
    auto dateBox = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEnabled(false);
        box->setMaxLength(20);
        box->setFixedWidth(boxWidth(box, 13));
        box->setPlaceholderText(workspace::binding::shortDateFormat());
        common::forms::holdFigure(box, common::forms::Figure::Date);
        return box;
    };
    from_ = dateBox("txtFromDate");
    from_->setAccessibleName(QStringLiteral("First date acquired"));
    through_ = dateBox("txtThroughDate");
    through_->setAccessibleName(QStringLiteral("Last date acquired"));
    auto calendarButton = [this](const char *name) {
        auto *b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QStringLiteral("Click here to select date from a calendar"));
        b->setAccessibleName(b->toolTip());
        b->setEnabled(false);
        b->setAutoDefault(false);
        return b;
    };
    fromCalendar_ = calendarButton("cmdFromCalendar");
    throughCalendar_ = calendarButton("cmdThroughCalendar");
    grid->addWidget(allDates_, 3, 1);
    grid->addWidget(from_, 3, 2);
    grid->addWidget(fromCalendar_, 3, 3);
    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("through"), this));
    dates->addWidget(through_);
    dates->addWidget(throughCalendar_);
    dates->addStretch();
    grid->addLayout(dates, 3, 4);
    layout->addLayout(grid);
    connect(allDates_, &QCheckBox::toggled, this, &FiltersetDialog::datesTicked);
    connect(fromCalendar_, &QPushButton::clicked, this, [this] { run(fromCalendar_, [this] { pick(from_); }); });
    connect(throughCalendar_, &QPushButton::clicked, this,
            [this] { run(throughCalendar_, [this] { pick(through_); }); });

    QPushButton *set = dialogButton("cmdSetFilter", QStringLiteral("&Set Filter"), this, true);
    QPushButton *close = dialogButton("cmdClose", QStringLiteral("C&lose"), this);
    layout->addLayout(buttonRow({set, close}));
    connect(set, &QPushButton::clicked, this, [this, set] { run(set, [this] { setFilter(); }); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void FiltersetDialog::datesTicked(bool all)
{
    for (QWidget *w : std::initializer_list<QWidget *>{from_, through_})
        w->setEnabled(!all);
    const bool calendar = !all && workspace::binding::calendarAvailable();
    fromCalendar_->setEnabled(calendar);
    throughCalendar_->setEnabled(calendar);
    if (all) {
        from_->clear();
        through_->clear();
        return;
    }
    const QString today = QLocale().toString(common::clock().now().date(), workspace::binding::shortDateFormat());
    from_->setText(today);
    through_->setText(today);
    from_->setFocus(Qt::OtherFocusReason);
}

void FiltersetDialog::pick(QLineEdit *box)
{
    // Escape in the calendar keeps the date the box has.
    if (const std::optional<QDate> picked = workspace::binding::pickDate(rows_.session()))
        box->setText(QLocale().toString(*picked, workspace::binding::shortDateFormat()));
}

void FiltersetDialog::setFilter()
{
    const QString format = workspace::binding::shortDateFormat();
    FiltersetChoice c;
    c.category = !allCategories_->isChecked();
    c.categoryValue = category_->currentText();
    c.subcategory = !allSubcategories_->isChecked() && allSubcategories_->isVisibleTo(this);
    c.subcategoryValue = subcategory_->currentText();
    c.appraiser = !allAppraisers_->isChecked() && allAppraisers_->isVisibleTo(this);
    c.appraiserValue = appraiser_->currentText();
    c.dates = !allDates_->isChecked();
    c.from = workspace::binding::readTypedDate(from_->text());
    c.through = workspace::binding::readTypedDate(through_->text());
    for (QLineEdit *box : {from_, through_})
        if (c.dates && !box->text().trimmed().isEmpty() && !workspace::binding::readTypedDate(box->text()).isValid()) {
            common::info(QStringLiteral("Date not valid"),
                         QStringLiteral("Enter the date as %1, or leave it empty.").arg(format));
            box->setFocus(Qt::OtherFocusReason);
            return;
        }
    setFiltersetFilter(rows_.session(), c);
    rows_.moved(QStringLiteral("object"));
    accept();
}

void filterset(store::Rows &rows, QWidget *parent)
{
    FiltersetDialog dialog(rows, parent);
    dialog.exec();
}

} // namespace objtools::forms
