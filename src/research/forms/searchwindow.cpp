#include "research/forms/searchwindow.h"

#include "binding/forms/controls.h"
#include "binding/forms/picturebox.h"
#include "binding/services.h"
#include "common/clock.h"
#include "common/forms/figurebox.h"
#include "common/messages.h"
#include "common/tools.h"
#include "objtools/arearows.h"
#include "objtools/browsecolumns.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/dialogparts.h"
#include "research/forms/pictures.h"
#include "research/forms/resultwindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace research::forms {

using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::Table;
using workspace::binding::handled;

namespace {

constexpr int kValueLength = 50;
constexpr int kCompactHeight = 130;
constexpr int kExpandedHeight = 725;

// The control names of the four rows: join, field, operator, value, calendar, Ignore.
struct RowNames {
    const char *join, *field, *op, *value, *calendar, *ignore;
};
constexpr RowNames kRowNames[4] = {
    {nullptr, "Combo1", "Combo5", "Text1", "cmdCalendar", nullptr},
    {"Combo3", "Combo4", "Combo8", "Text2", "cmdCalendar2", "Check1"},
    {"Combo6", "Combo7", "Combo10", "Text3", "cmdCalendar3", "Check2"},
    {"Combo11", "Combo2", "Combo9", "Text21", "cmdCalendar4", "Check3"},
};

QString captionOf(Searched searched)
{
    return searched == Searched::Research ? QStringLiteral("Search for Objects in the Research Database")
                                          : QStringLiteral("Search for Objects in the Object Database");
}

QString dateText(const QDate &d)
{
    return d.isValid() ? QLocale().toString(d, searchDateFormat()) : QString();
}

// "$1,234": a whole amount as the amount box shows it.
QString wholeAmountText(qlonglong amount)
{
    QString whole = QString::number(amount);
    for (int i = int(whole.size()) - 3; i > 0; i -= 3)
        whole.insert(i, ',');
    return '$' + whole;
}

qlonglong amountOf(const QString &text)
{
    QString digits = text;
    digits.remove('$').remove(',');
    return digits.trimmed().toLongLong();
}

// A box wide enough for `sample` in the box's own font, and never narrower than `least`.
int widthFor(const QWidget *box, const QString &sample, int least)
{
    return std::max(least, box->fontMetrics().horizontalAdvance(sample) + 24);
}

// One line that shows a field of the current result; never written.
QLineEdit *shownLine(const QString &name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    return box;
}

QPlainTextEdit *shownMemo(const QString &name, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 10);
    box->setMinimumWidth(box->fontMetrics().averageCharWidth() * 28);
    return box;
}

} // namespace

SearchWindow::SearchWindow(store::Rows &rows, Searched searched, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rows_(rows),
      engine_(std::make_unique<CriteriaSearch>(rows.session(), searched)), searched_(searched)
{
    store::Session &session = rows.session();
    rows_.moved(engine_->table());
    setObjectName(searched == Searched::Research ? QStringLiteral("objectarchivesearch")
                                                 : QStringLiteral("objectsearch"));
    setWindowTitle(captionOf(searched));
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *criteria = new QGridLayout;
    const char *headings[] = {"Join", "Field", "Operator", "Search For Value"};
    for (int c = 0; c < 4; ++c) {
        auto *h = workspace::forms::heading(QString::fromLatin1(headings[c]), this);
        criteria->addWidget(h, 0, c == 3 ? 3 : c, 1, c == 3 ? 2 : 1);
    }
    for (int i = 0; i < 4; ++i)
        buildRow(i, criteria, i + 1);
    criteria->setColumnStretch(6, 1);
    layout->addLayout(criteria);

    search_ = objtools::forms::dialogButton("cmdSearch", QStringLiteral("Search"), this);
    search_->setIcon(workspace::forms::programPicture(QStringLiteral("find.bmp"), QStyle::SP_FileDialogContentsView));
    search_->setToolTip(QStringLiteral("Click here to start the search"));
    startOver_ = objtools::forms::dialogButton("Command1", QStringLiteral("Start Over"), this);
    startOver_->setToolTip(QStringLiteral("Click here to reset and start a new search"));
    sql_ = objtools::forms::dialogButton("cmdSQL", QStringLiteral("SQL?"), this);
    sql_->setFocusPolicy(Qt::ClickFocus);
    if (searched == Searched::Research)
        flex_ = objtools::forms::dialogButton("cmdShowFlex", QStringLiteral("Flex Fields"), this);
    close_ = objtools::forms::dialogButton("cmdClose", QStringLiteral("Close"), this);
    close_->setIcon(workspace::forms::programPicture(QStringLiteral("wzclose.bmp"), QStyle::SP_DialogCloseButton));
    close_->setToolTip(QStringLiteral("Click here to close the search screen"));
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("Label9"), QStringLiteral("What is search?"), this);
    help->setAccessibleName(QStringLiteral("What is search?"));
    help->setEnabled(workspace::binding::helpAvailable());
    connect(help, &workspace::forms::LinkLabel::clicked, this, [this, help] {
        // The topic the window that opened the search has set.
        handled(help, QStringLiteral("Click"), [] { common::runTool(QStringLiteral("help")); });
    });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(help);
    buttons->addStretch();
    for (QPushButton *b : {search_, startOver_, sql_, flex_, close_})
        if (b)
            buttons->addWidget(b);
    layout->addLayout(buttons);

    buildResults();
    layout->addWidget(results_, 1);

    connect(search_, &QPushButton::clicked, this, [this] { handled(search_, QStringLiteral("Click"), [this] { search(); }); });
    connect(startOver_, &QPushButton::clicked, this,
            [this] { handled(startOver_, QStringLiteral("Click"), [this] { startOver(); }); });
    connect(sql_, &QPushButton::clicked, this, [this] { handled(sql_, QStringLiteral("Click"), [this] { showStatement(); }); });
    if (flex_)
        connect(flex_, &QPushButton::clicked, this,
                [this] { handled(flex_, QStringLiteral("Click"), [this] { showFlexFields(); }); });
    connect(close_, &QPushButton::clicked, this, &SearchWindow::reject);

    // Opening: row 1 alone in use, on the first entry of the field list.
    fillFieldLists();
    for (int i = 1; i < 4; ++i)
        setOutOfUse(i);
    putFirstEntry(0);
    setUpField(0, false);
    applyIgnoreBoxes();
    results_->setVisible(false);
    layout->activate();
    resize(sizeHint().width(), compactHeight());
    rowControls_[0].field->setFocus(Qt::OtherFocusReason);
    (void)session;
}

SearchWindow::~SearchWindow()
{
    if (model_)
        model_->setFrozen(true);
}

void SearchWindow::buildRow(int i, QGridLayout *grid, int line)
{
    Row &row = rowControls_[size_t(i)];
    const RowNames &names = kRowNames[i];
    const QString number = QString::number(i + 1);
    if (names.join) {
        row.join = new QComboBox(this);
        row.join->setObjectName(QString::fromLatin1(names.join));
        row.join->addItems({QStringLiteral("AND"), QStringLiteral("OR")});
        row.join->setToolTip(QStringLiteral("Select And /Or"));
        row.join->setAccessibleName("Join " + number);
        grid->addWidget(row.join, line, 0);
        connect(row.join, &QComboBox::activated, this, [this, i] {
            // On to the field of the row the join leads to.
            rowControls_[size_t(i)].field->setFocus(Qt::OtherFocusReason);
        });
    }
    row.field = new QComboBox(this);
    row.field->setObjectName(QString::fromLatin1(names.field));
    row.field->setToolTip(QStringLiteral("Select the field to search "));
    row.field->setAccessibleName("Field " + number);
    row.field->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    row.field->setMinimumContentsLength(kCaptionWidth);
    grid->addWidget(row.field, line, 1);
    connect(row.field, &QComboBox::activated, this,
            [this, i] { handled(rowControls_[size_t(i)].field, QStringLiteral("InteractiveChange"), [this, i] { setUpField(i); }); });

    row.op = new QComboBox(this);
    row.op->setObjectName(QString::fromLatin1(names.op));
    row.op->setToolTip(QStringLiteral("Select the operator or condition to use in the search"));
    row.op->setAccessibleName("Operator " + number);
    row.op->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    grid->addWidget(row.op, line, 2);
    connect(row.op, &QComboBox::activated, this,
            [this, i] { rowControls_[size_t(i)].value->setFocus(Qt::OtherFocusReason); });

    row.value = new objtools::forms::SelectingLineEdit(this);
    row.value->setObjectName(QString::fromLatin1(names.value));
    row.value->setToolTip(QStringLiteral("Enter search criteria"));
    row.value->setAccessibleName("Search For Value " + number);
    grid->addWidget(row.value, line, 3, Qt::AlignLeft);
    connect(row.value, &QLineEdit::editingFinished, this, [this, i] { valueLeft(i); });

    row.calendar = workspace::forms::pictureButton(QString::fromLatin1(names.calendar), QStringLiteral("calendar.bmp"),
                                                   QStyle::SP_FileDialogDetailedView, QStringLiteral("Calendar"), this);
    row.calendar->setAccessibleName("Calendar " + number);
    row.calendar->setFocusPolicy(Qt::NoFocus);
    row.calendar->setEnabled(workspace::binding::calendarAvailable());
    row.calendar->setVisible(false);
    grid->addWidget(row.calendar, line, 4);
    connect(row.calendar, &QPushButton::clicked, this,
            [this, i] { handled(rowControls_[size_t(i)].calendar, QStringLiteral("Click"), [this, i] { pickDate(i); }); });

    if (names.ignore) {
        row.ignore = new QCheckBox(QStringLiteral("Ignore"), this);
        row.ignore->setObjectName(QString::fromLatin1(names.ignore));
        row.ignore->setAccessibleName("Ignore " + number);
        row.ignore->setFocusPolicy(Qt::ClickFocus);
        grid->addWidget(row.ignore, line, 5);
        connect(row.ignore, &QCheckBox::clicked, this, [this, i](bool ticked) {
            handled(rowControls_[size_t(i)].ignore, QStringLiteral("Click"), [this, i, ticked] {
                if (ticked)
                    takeOutOfUse(i);
                else
                    takeIntoUse(i);
            });
        });
    }
}

void SearchWindow::addShown(QGridLayout *grid, int line, int column, Shown shown)
{
    if (!shown.caption) {
        shown.caption = new QLabel(shown.fixed, shown.box->parentWidget());
        shown.caption->setObjectName(QString::fromLatin1("lbl") + QString::fromLatin1(shown.field));
    }
    shown.caption->setBuddy(shown.box);
    grid->addWidget(shown.caption, line, column * 2, Qt::AlignTop | Qt::AlignRight);
    grid->addWidget(shown.box, line, column * 2 + 1, Qt::AlignTop | Qt::AlignLeft);
    shown_.push_back(shown);
}

void SearchWindow::buildResults()
{
    store::Session &session = rows_.session();
    results_ = new QWidget(this);
    results_->setObjectName(QStringLiteral("pnlResults"));
    auto *band = new QHBoxLayout(results_);
    band->setContentsMargins(0, 0, 0, 0);

    grid_ = new QTableView(results_);
    grid_->setObjectName(QStringLiteral("Grid1"));
    grid_->setToolTip(QStringLiteral("Click on an object to display the object information"));
    grid_->setAccessibleName(QStringLiteral("Search Results"));
    grid_->setFocusPolicy(Qt::ClickFocus);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid_->setShowGrid(true);
    std::vector<objtools::forms::GridColumn> columns;
    columns.push_back(objtools::forms::textColumn(QStringLiteral("Appraisal ID"), "app_id"));
    objtools::forms::GridColumn id{QStringLiteral("ID"),
                                   [](Table &t, uint32_t r) { return QString::number(t.value(r, "id").toInt()); },
                                   {}, Qt::AlignCenter};
    columns.push_back(id);
    model_ = new objtools::forms::AreaModel(
        rows_, QString::fromLatin1(kResults), std::move(columns),
        [&session] { return session.isOpen(kResults) ? objtools::visibleRows(session.area(kResults)) : std::vector<uint32_t>{}; },
        grid_);
    model_->setReadOnly(true);
    objtools::forms::followArea(grid_, model_, [this] { showResult(); });
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    band->addWidget(grid_);

    auto *detail = new QWidget;
    detail->setObjectName(QStringLiteral("pnlDetail"));
    auto *fields = new QGridLayout(detail);
    const bool research = searched_ == Searched::Research;
    // The captions of the object search come from the open appraisal once:
    // every result is one of its objects.
    auto labelCaption = [&](const char *label, const char *builtIn) {
        QString own;
        if (!research && session.isOpen("labels"))
            own = session.area("labels").text(label).trimmed();
        return own.isEmpty() ? QString::fromLatin1(builtIn) : own + ':';
    };
    auto pref = [&](const char *field) {
        return !research && session.isOpen("preferences") ? session.area("preferences").value(field) : platform::dbf::Value();
    };
    struct Described {
        const char *field, *label, *builtIn, *researchCaption;
    };
    const Described descriptive[] = {
        {"type", "type", "Type:", "nlabtype"},           {"material", "material", "Material:", "nlabmat"},
        {"date", "date", "Date:", "nlabdate"},           {"origin", "origin", "Origin:", "nlaborigin"},
        {"maker", "maker", "Maker:", "nlabmaker"},       {"inscript", "inscript", "Inscription:", "nlabinsc"},
        {"title", "title", "Title:", "nlabtitle"},       {"subject", "subject", "Subject:", "nlabsub"},
        {"descriptio", "desc", "Description:", "nlabdesc"}, {"features", "features", "Features:", "nlabfeat"},
        {"provenance", "provenance", "Provenance:", "nlabprov"}, {"condition", "condition", "Condition:", "nlabcond"},
        {"measure", "measure", "Measurements:", "nlabmeas"},
    };
    int line = 0;
    const QString idCaption = research ? QStringLiteral("Object ID:")
                              : pref("p_itm_obj").toBool() ? QStringLiteral("Item #:")
                                                           : QStringLiteral("Object ID:");
    {
        QLineEdit *idBox = shownLine(QStringLiteral("txtId"), detail);
        idBox->setFixedWidth(widthFor(idBox, QStringLiteral("999999999"), 90));
        addShown(fields, line, 0, {nullptr, idBox, "id", nullptr, Shown::Whole, nullptr, idCaption});
        QLineEdit *own = shownLine(QStringLiteral("txtIdOwn"), detail);
        own->setFixedWidth(widthFor(own, QString(20, 'N'), 120));
        addShown(fields, line++, 1, {nullptr, own, "id_own", nullptr, Shown::Text, nullptr,
                                     research ? QStringLiteral("Own Object ID:") : QString()});
    }
    int column = 0;
    for (const Described &d : descriptive) {
        QPlainTextEdit *box = shownMemo(QString::fromLatin1("txt") + QString::fromLatin1(d.field), detail);
        addShown(fields, line, column, {nullptr, box, d.field, nullptr, Shown::Memo, research ? d.researchCaption : nullptr,
                                        labelCaption(d.label, d.builtIn)});
        if (++column == 2) {
            column = 0;
            ++line;
        }
    }
    if (column)
        ++line;
    for (const Described &d : {Described{"category", "cat", "Category:", "nlabcat"},
                               Described{"subcat", "scat", "SubCategory:", "nlabscat"}}) {
        QLineEdit *box = shownLine(QString::fromLatin1("txt") + QString::fromLatin1(d.field), detail);
        box->setFixedWidth(widthFor(box, QString(30, 'n'), 200));
        QString caption = labelCaption(d.label, d.builtIn);
        if (!research && d.field == std::string("subcat") && !pref("use_sub").toBool())
            caption.clear();
        addShown(fields, line, d.field == std::string("category") ? 0 : 1,
                 {nullptr, box, d.field, nullptr, Shown::Text, research ? d.researchCaption : nullptr, caption});
    }
    ++line;
    static const char *const amounts[] = {"value", "val1", "val2", "val3", "val4"};
    for (int n = 0; n < 5; ++n) {
        QLineEdit *box = shownLine(QString::fromLatin1("txt") + QString::fromLatin1(amounts[n]), detail);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(widthFor(box, QStringLiteral("$999,999,999.99"), 130));
        QString caption;
        if (!research) {
            if (n == 0) {
                const QString type = pref("appr_type").toString().trimmed();
                caption = (type.compare(QLatin1String("Other"), Qt::CaseInsensitive) == 0
                               ? pref("appr_typeo").toString().trimmed()
                               : type)
                          + ':';
            } else if (pref(("use_val" + std::to_string(n)).c_str()).toBool()) {
                caption = pref(("val" + std::to_string(n)).c_str()).toString().trimmed() + ':';
            }
        }
        static const char *const names[] = {"nvalue1", "nvalue2", "nvalue3", "nvalue4", "nvalue5"};
        addShown(fields, line + n / 2, n % 2,
                 {nullptr, box, amounts[n], nullptr, Shown::Money, research ? names[n] : nullptr, caption});
    }
    line += 3;
    {
        QLineEdit *weight = shownLine(QStringLiteral("txtWeight"), detail);
        weight->setFixedWidth(widthFor(weight, QStringLiteral("9999999.99 Troy Oz"), 120));
        addShown(fields, line, 0, {nullptr, weight, "weight", "wmeas", Shown::Whole, nullptr, QStringLiteral("Weight")});
        QLineEdit *acquired = shownLine(QStringLiteral("txtAcqDate"), detail);
        acquired->setFixedWidth(widthFor(acquired, dateText(QDate(2000, 12, 28)), 90));
        addShown(fields, line++, 1, {nullptr, acquired, "acq_date", nullptr, Shown::Day, nullptr, QStringLiteral("Date Acquired:")});
        QLineEdit *guid = shownLine(QStringLiteral("txtGuid"), detail);
        guid->setFixedWidth(widthFor(guid, QStringLiteral("{WWWWWWWW-WWWW-WWWW-WWWW-WWWWWWWWWWWW}"), 200));
        addShown(fields, line, 0, {nullptr, guid, "guid", nullptr, Shown::Text, nullptr, QStringLiteral("Unique ID:")});
        QLineEdit *appraiser = shownLine(QStringLiteral("txtAppraiser"), detail);
        appraiser->setFixedWidth(widthFor(appraiser, QString(35, 'n'), 200));
        addShown(fields, line++, 1, {nullptr, appraiser, "appraiser", nullptr, Shown::Text, nullptr, QStringLiteral("Veririzev:")});
    }
    if (!research && pref("use_sort").toBool()) {
        auto *sortKey = new QLabel(QStringLiteral("Sort Key:"), detail);
        sortKey->setObjectName(QStringLiteral("lblSortKey"));
        fields->addWidget(sortKey, line++, 0, Qt::AlignRight);
    }
    fields->setRowStretch(line, 1);

    auto *scroll = new QScrollArea(results_);
    scroll->setObjectName(QStringLiteral("scrDetail"));
    scroll->setWidget(detail);
    scroll->setWidgetResizable(true);
    scroll->setFocusPolicy(Qt::NoFocus);
    // Both columns of the detail side by side, as far as the screen allows.
    scroll->setMinimumWidth(std::min(detail->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + 8,
                                     1100));
    band->addWidget(scroll, 1);

    picture_ = new images::forms::PictureBox(results_);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setToolTip(QStringLiteral("Click on image to view in larger window"));
    picture_->setAccessibleName(QStringLiteral("Click on image to view in larger window"));
    picture_->setDropsAccepted(false);
    picture_->setFixedSize(240, 200);
    picture_->setCursor(Qt::PointingHandCursor);
    connect(picture_, &images::forms::PictureBox::clicked, this,
            [this] { handled(picture_, QStringLiteral("Click"), [this] { pictureClicked(); }); });
    band->addWidget(picture_, 0, Qt::AlignTop);
}

QString SearchWindow::fieldOf(int row) const
{
    const QComboBox *box = rowControls_[size_t(row)].field;
    return box->currentIndex() < 0 ? QString() : box->currentData().toString();
}

void SearchWindow::fillFieldLists()
{
    // One list behind the four: while more than one row is in use it leaves
    // out "All Text Fields", which is searched only on its own.
    const bool restricted = inUse_ > 1;
    for (int i = 0; i < 4; ++i) {
        QComboBox *box = rowControls_[size_t(i)].field;
        const QString current = fieldOf(i);
        const bool had = box->currentIndex() >= 0;
        const QSignalBlocker quiet(box);
        box->clear();
        for (const FieldEntry &e : engine_->fields())
            if (e.show || !restricted)
                box->addItem(e.caption, e.field);
        box->setCurrentIndex(had ? box->findData(current) : -1);
    }
}

void SearchWindow::putFirstEntry(int row)
{
    QComboBox *box = rowControls_[size_t(row)].field;
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

void SearchWindow::shapeValueBox(int row, TermKind kind)
{
    Row &r = rowControls_[size_t(row)];
    QLineEdit *box = r.value;
    r.kind = kind;
    box->setValidator(nullptr);
    box->setAlignment(Qt::AlignLeft);
    if (kind == TermKind::Text)
        common::forms::releaseFigure(box);
    else
        common::forms::holdFigure(box, kind == TermKind::Date ? common::forms::Figure::Date : common::forms::Figure::Amount);
    switch (kind) {
    case TermKind::Text:
        box->setMaxLength(kValueLength);
        box->setFixedWidth(std::max(276, box->fontMetrics().averageCharWidth() * kValueLength + 16));
        box->clear();
        break;
    case TermKind::Date: {
        const QString today = dateText(common::clock().now().date());
        box->setMaxLength(std::max<int>(10, int(searchDateFormat().size()) + 2));
        box->setFixedWidth(widthFor(box, dateText(QDate(2000, 12, 28)), 85));
        r.date = common::clock().now().date();
        box->setText(today);
        break;
    }
    case TermKind::Number: {
        // Whole amounts up to 999,999,999, as the mask "$999,999,999" takes them.
        static const QRegularExpression form(QStringLiteral("^\\$?(?:[0-9],?){0,9}$"));
        box->setValidator(new QRegularExpressionValidator(form, box));
        box->setMaxLength(12);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(widthFor(box, QStringLiteral("$999,999,999"), 180));
        box->setText(wholeAmountText(0));
        break;
    }
    }
    r.calendar->setVisible(kind == TermKind::Date);
}

void SearchWindow::setUpField(int row, bool moveFocus)
{
    Row &r = rowControls_[size_t(row)];
    const TermKind kind = kindOf(fieldOf(row));
    {
        const QSignalBlocker quiet(r.op);
        r.op->clear();
        r.op->addItems(operatorsFor(kind));
        r.op->setCurrentIndex(0);
    }
    shapeValueBox(row, kind);
    if (row == 0)
        applyIgnoreBoxes();
    if (moveFocus)
        r.op->setFocus(Qt::OtherFocusReason);
}

void SearchWindow::setOutOfUse(int row)
{
    Row &r = rowControls_[size_t(row)];
    if (row == 1 && r.join)
        r.join->setCurrentIndex(0);
    {
        const QSignalBlocker quiet(r.field);
        r.field->setCurrentIndex(-1);
    }
    {
        const QSignalBlocker quiet(r.op);
        r.op->clear();
        r.op->addItems(allOperators());
    }
    shapeValueBox(row, TermKind::Text);
    for (QWidget *w : std::initializer_list<QWidget *>{r.join, r.field, r.op, r.value})
        if (w)
            w->setEnabled(false);
}

void SearchWindow::takeIntoUse(int row)
{
    if (row != inUse_)
        return; // only the row after the last one in use can join
    Row &r = rowControls_[size_t(row)];
    if (row == 1)
        r.join->setCurrentIndex(0);
    inUse_ = row + 1;
    fillFieldLists();
    for (QWidget *w : std::initializer_list<QWidget *>{r.join, r.field, r.op, r.value})
        w->setEnabled(true);
    putFirstEntry(row);
    setUpField(row);
    applyIgnoreBoxes();
}

void SearchWindow::takeOutOfUse(int row)
{
    if (row >= inUse_)
        return;
    for (int i = row; i < 4; ++i)
        setOutOfUse(i);
    inUse_ = row;
    fillFieldLists();
    applyIgnoreBoxes();
}

void SearchWindow::applyIgnoreBoxes()
{
    const bool allText = isAllText(fieldOf(0));
    for (int i = 1; i < 4; ++i) {
        QCheckBox *box = rowControls_[size_t(i)].ignore;
        box->setChecked(i >= inUse_);
        box->setEnabled(i < inUse_ || (i == inUse_ && !(i == 1 && allText)));
    }
}

void SearchWindow::pickDate(int row)
{
    if (const std::optional<QDate> picked = workspace::binding::pickDate(rows_.session())) {
        Row &r = rowControls_[size_t(row)];
        r.date = *picked;
        r.value->setText(dateText(*picked));
    }
}

void SearchWindow::valueLeft(int row)
{
    Row &r = rowControls_[size_t(row)];
    if (r.kind == TermKind::Date) {
        const QString text = r.value->text().trimmed();
        if (text.isEmpty()) {
            r.date = QDate();
            return;
        }
        const QDate d = QLocale().toDate(text, searchDateFormat());
        if (d.isValid())
            r.date = d;
        // Text that is no date gives the date the box held back.
        r.value->setText(dateText(r.date));
    } else if (r.kind == TermKind::Number) {
        r.value->setText(wholeAmountText(amountOf(r.value->text())));
    }
}

Term SearchWindow::termOf(int row) const
{
    const Row &r = rowControls_[size_t(row)];
    switch (r.kind) {
    case TermKind::Date: {
        const QString text = r.value->text().trimmed();
        const QDate typed = QLocale().toDate(text, searchDateFormat());
        return Term::ofDate(text.isEmpty() ? Date() : Date::fromQDate(typed.isValid() ? typed : r.date));
    }
    case TermKind::Number: return Term::ofAmount(Decimal(amountOf(r.value->text()), 0));
    case TermKind::Text: break;
    }
    return Term::ofText(r.value->text());
}

void SearchWindow::search()
{
    std::array<QChar, 3> letters;
    for (int i = 0; i < 3; ++i)
        letters[size_t(i)] = typeLetter(rowControls_[size_t(i)].kind);
    Search s;
    for (int i = 0; i < inUse_; ++i) {
        const Row &r = rowControls_[size_t(i)];
        if (i > 0)
            s.joins.push_back(joinFrom(r.join->currentText()).value_or(Join::And));
        s.criteria.push_back({fieldOf(i), r.op->currentText(), termOf(i)});
    }
    const uint32_t found = engine_->run(s, letters);
    rows_.moved(QString::fromLatin1(kResults));
    model_->reload();
    if (found == 0) {
        common::warning(QStringLiteral("No Search Results"), QStringLiteral("No results match the search, please try again"),
                        3000);
        startOver();
        return;
    }
    grid_->setCurrentIndex(model_->index(0, 0));
    const QFontMetrics fm = grid_->fontMetrics();
    int appWidth = 150;
    Table &results = rows_.session().area(kResults).table();
    for (uint32_t r = 1, n = results.recordCount(); r <= n; ++r)
        appWidth = std::max(appWidth, fm.horizontalAdvance(results.value(r, "app_id").toString().trimmed()) + 16);
    grid_->setColumnWidth(0, appWidth);
    grid_->setColumnWidth(1, std::max(75, fm.horizontalAdvance(QStringLiteral("999999999")) + 16));
    grid_->setFixedWidth(std::max(225, appWidth + grid_->columnWidth(1) + grid_->verticalHeader()->width()
                                           + grid_->verticalScrollBar()->sizeHint().width() + 4));
    showResult();
    setExpanded(true);
    setWindowTitle(QStringLiteral("Search Results"));
    sql_->setVisible(true);
}

void SearchWindow::startOver()
{
    engine_->startOver();
    model_->reload();
    inUse_ = 1;
    fillFieldLists();
    for (int i = 1; i < 4; ++i) {
        setOutOfUse(i);
        rowControls_[size_t(i)].join->setCurrentIndex(0);
    }
    putFirstEntry(0);
    setUpField(0, false);
    applyIgnoreBoxes();
    showResult();
    setExpanded(false);
    setWindowTitle(captionOf(searched_));
    sql_->setVisible(false);
    rowControls_[0].field->setFocus(Qt::OtherFocusReason);
}

int SearchWindow::compactHeight() const
{
    // What the criteria need in the font in use, when that is more.
    const int criteria = layout()->minimumSize().height() - (results_->isVisible() ? results_->minimumSizeHint().height() : 0);
    return std::max(kCompactHeight, criteria);
}

int SearchWindow::expandedHeight() const
{
    const int all = layout()->minimumSize().height() + (results_->isVisible() ? 0 : results_->minimumSizeHint().height());
    return std::max(kExpandedHeight, all);
}

void SearchWindow::setExpanded(bool expanded)
{
    if (expanded == results_->isVisible()) {
        resize(width(), expanded ? expandedHeight() : compactHeight());
        return;
    }
    results_->setVisible(expanded);
    layout()->activate();
    const QSize wanted(std::max(width(), sizeHint().width()), expanded ? expandedHeight() : compactHeight());
    const QSize decoration = frameGeometry().size() - size();
    resize(wanted);
    // Grown, the window stays on the screen it is on.
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        QRect frame(frameGeometry().topLeft(), wanted + decoration);
        if (frame.bottom() > area.bottom())
            frame.moveBottom(area.bottom());
        if (frame.right() > area.right())
            frame.moveRight(area.right());
        move(std::max(frame.left(), area.left()), std::max(frame.top(), area.top()));
    }
}

void SearchWindow::showResult()
{
    store::Session &session = rows_.session();
    const bool at = session.isOpen(kResults) && session.area(kResults).atRow();
    platform::dbf::Cursor *r = at ? &session.area(kResults) : nullptr;
    for (Shown &s : shown_) {
        if (s.captionField)
            s.caption->setText(r ? r->text(s.captionField).trimmed() : QString());
        QString text;
        if (r) {
            const platform::dbf::Value v = r->value(s.field);
            switch (s.kind) {
            case Shown::Text:
            case Shown::Memo: text = s.kind == Shown::Memo ? v.toString() : v.toString().trimmed(); break;
            case Shown::Whole:
                text = s.unit ? QString::fromStdString(v.toDecimal().rescaled(2).toString(2)) + ' ' + r->text(s.unit).trimmed()
                              : QString::number(v.toInt());
                break;
            case Shown::Money: text = objtools::moneyText(v.toDecimal()); break;
            case Shown::Day: text = dateText(v.toDate().toQDate()); break;
            }
        }
        if (auto *memo = qobject_cast<QPlainTextEdit *>(s.box))
            memo->setPlainText(text);
        else if (auto *line = qobject_cast<QLineEdit *>(s.box)) {
            line->setText(text);
            line->setCursorPosition(0);
        }
    }
    // `imagerefresh`: read afresh, so a picture changed on disk shows as it is now.
    picture_->showFile(existingPicture(r ? r->text("image1") : QString()));
}

void SearchWindow::pictureClicked()
{
    store::Session &session = rows_.session();
    if (!(session.isOpen(kResults) && session.area(kResults).atRow()))
        return; // nothing to show before a search has found something
    viewResultPicture(session, session.area(kResults).text("image1"), this);
}

void SearchWindow::showStatement()
{
    objectarchive_sql(engine_->sql(), this);
}

void SearchWindow::showFlexFields()
{
    results_flex(rows_, this);
}

void SearchWindow::reject()
{
    if (closing_)
        return;
    closing_ = true;
    engine_->handBack();
    model_->setFrozen(true);
    const QString searchedTable = engine_->table();
    if (searched_ == Searched::Objects && !(rows_.session().isOpen(kResults) && rows_.session().area(kResults).atRow()))
        rows_.session().area(searchedTable).goTop();
    engine_.reset();
    rows_.moved(searchedTable);
    QDialog::reject();
}

void objectsearch(store::Rows &rows, QWidget *parent)
{
    SearchWindow window(rows, Searched::Objects, parent);
    window.exec();
}

void objectarchivesearch(store::Rows &rows, QWidget *parent)
{
    SearchWindow window(rows, Searched::Research, parent);
    window.exec();
}

} // namespace research::forms
