#include "workspace/objects/forms/fastentrygrid.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "binding/variables.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/delconfirm.h"
#include "shell/errorhandler.h"
#include "workspace/objects/forms/boundcontrols.h"
#include "workspace/objects/forms/editobjectfield.h"
#include "workspace/objects/forms/fieldboxes.h"
#include "workspace/objects/forms/grids.h"
#include "workspace/objects/navigation.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

namespace workspace::objects::forms {

using objtools::forms::AreaModel;
using objtools::forms::GridColumn;
using platform::dbf::Decimal;
using platform::dbf::Value;

namespace {

const QString kApp = QStringLiteral("appraisal");

std::vector<GridColumn> gridColumns()
{
    std::vector<GridColumn> out;
    for (const FastColumn &c : fastColumns()) {
        if (c.cell == FastCell::Money)
            out.push_back(objtools::forms::moneyColumn(QString::fromLatin1(c.name), c.field, true));
        else
            out.push_back(objtools::forms::textColumn(QString::fromLatin1(c.name), c.field, 0, true));
    }
    return out;
}

struct BarSpec {
    const char *name;
    const char *caption;
    const char *picture;
    QStyle::StandardPixmap fallback;
    const char *tip;
};

const BarSpec kBar[] = {
    {"cmdFirst", "", "button-first-icon.png", QStyle::SP_MediaSkipBackward, "Click here to display the first object"},
    {"cmdLast", "", "button-last-icon.png", QStyle::SP_MediaSkipForward, "Click here to display the last object"},
    {"cmdNext", "&Next", "button-next-icon.png", QStyle::SP_ArrowRight, "Click here to display the next object"},
    {"cmdPrev", "&Previous", "button-previous-icon.png", QStyle::SP_ArrowLeft,
     "Click here to display the previous object"},
    {"cmdNew", "Add Ne&w", "add_new_plus.png", QStyle::SP_FileDialogNewFolder,
     "Press ALT-W to add new object, or click here"},
    {"cmdSave", "Sa&ve", "save_icon.jpg", QStyle::SP_DialogSaveButton, "Click here to save changes or a new object"},
    {"cmdEdit", "&Edit", "edit-button.png", QStyle::SP_FileDialogContentsView, "Click here to edit this object"},
    {"cmdDelete", "", "delete_icon.gif", QStyle::SP_TrashIcon, "Click here to delete this object"},
};

} // namespace

// The grid's model: the object list's rows, their cells read as they are
// drawn, captions from the appraisal, typing only where the command bar allows.
class FastEntryModel : public AreaModel {
public:
    FastEntryModel(store::Rows &rows, FastEntry &entry, QObject *parent)
        : AreaModel(
              rows, QStringLiteral("object"), gridColumns(),
              [&rows] { return objtools::visibleRows(rows.area(QStringLiteral("object"))); }, parent),
          entry_(entry)
    {
    }
    void setCaptions(const std::array<QString, kFastColumns> &captions)
    {
        captions_ = captions;
        emit headerDataChanged(Qt::Horizontal, 0, kFastColumns - 1);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = AreaModel::flags(index);
        if (!entry_.mayType(recnoAt(index.row())))
            f &= ~Qt::ItemIsEditable;
        return f;
    }
    // A long text is drawn only as far as its cell can show it: its first
    // line, cut at `chars` characters (the cell's width in the narrowest
    // characters), so a screen of memos draws as fast as one of short texts.
    void setShownChars(int column, int chars)
    {
        if (column >= 0 && column < kFastColumns)
            chars_[size_t(column)] = std::max(8, chars);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        QVariant v = AreaModel::data(index, role);
        if (role != Qt::DisplayRole || !index.isValid() || fastColumns()[size_t(index.column())].cell != FastCell::Text)
            return v;
        QString text = v.toString();
        const qsizetype line = text.indexOf(QLatin1Char('\n'));
        const int chars = chars_[size_t(index.column())];
        if (line >= 0 || text.size() > chars)
            text = text.left(std::min<qsizetype>(line < 0 ? text.size() : line, chars));
        return text;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kFastColumns)
            return captions_[size_t(section)];
        return AreaModel::headerData(section, orientation, role);
    }

private:
    FastEntry &entry_;
    std::array<QString, kFastColumns> captions_;
    std::array<int, kFastColumns> chars_{};
};

namespace {

// The cells' editors: a list to pick from for the categories, a multi-line
// box for the descriptive texts, an amount of the mask "$999,999,999.99" for
// the valuations. A double click in a text cell opens the zoom editor.
class FastEntryDelegate : public BoundedCellDelegate {
public:
    FastEntryDelegate(store::Rows &rows, std::function<void(const QModelIndex &)> zoom, QObject *parent)
        : BoundedCellDelegate(parent), rows_(rows), zoom_(std::move(zoom))
    {
        Decimal largest;
        Decimal::parse("999999999.99", largest);
        for (int k = 15; k < kFastColumns; ++k)
            setRule(k, {15, QStringLiteral("^\\$?[\\d,]{0,11}(\\.\\d{0,2})?$"), largest, k == 15});
    }

    // A cell drawn as one clipped run of text at its baseline. The item
    // view's own drawing lays out, line-breaks and elides every cell's text,
    // which a screen of twenty long columns pays for again on every scroll.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette::ColorGroup group = option.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        if (selected)
            painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            return;
        painter->save();
        painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setFont(option.font);
        const QRect inside = option.rect.adjusted(3, 0, -3, 0);
        const QVariant align = index.data(Qt::TextAlignmentRole);
        const bool right = align.isValid() && (align.toInt() & Qt::AlignRight);
        const QFontMetrics metrics(option.font);
        const int baseline = inside.top() + (inside.height() + metrics.ascent() - metrics.descent()) / 2;
        const int x = right ? inside.right() - metrics.horizontalAdvance(text) : inside.left();
        painter->setClipRect(inside);
        painter->drawText(QPoint(x, baseline), text);
        painter->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const FastCell cell = fastColumns()[size_t(index.column())].cell;
        if (cell == FastCell::List) {
            auto *list = new QComboBox(parent);
            list->setMaxVisibleItems(25);
            list->setEditable(false);
            // The lists as the objects page offers them: the entries marked to show.
            const char *alias = index.column() == 0 ? "category" : "scategory";
            if (rows_.isOpen(QString::fromLatin1(alias))) {
                platform::dbf::Cursor &area = rows_.area(QString::fromLatin1(alias));
                for (uint32_t r : objtools::visibleRows(area))
                    list->addItem(area.table().value(r, "category").toString().trimmed());
            }
            workspace::forms::withoutEditMenu(list);
            return list;
        }
        if (cell == FastCell::Text) {
            auto *box = new QPlainTextEdit(parent);
            box->setTabChangesFocus(true);
            box->setFrameShape(QFrame::NoFrame);
            // A row is one line high: the box scrolls with the cursor, without bars.
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            box->viewport()->installEventFilter(const_cast<FastEntryDelegate *>(this));
            box->setProperty("cell", QVariant::fromValue(QPersistentModelIndex(index)));
            return box;
        }
        return BoundedCellDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (auto *list = qobject_cast<QComboBox *>(editor)) {
            list->setCurrentIndex(list->findText(index.data(Qt::EditRole).toString().trimmed()));
            return;
        }
        if (auto *box = qobject_cast<QPlainTextEdit *>(editor)) {
            const QString text = storedText(index);
            if (box->toPlainText() != text)
                box->setPlainText(text);
            return;
        }
        BoundedCellDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (auto *list = qobject_cast<QComboBox *>(editor)) {
            // Only a pick from the list writes: an entry not in it is never typed.
            if (list->currentIndex() >= 0 && list->currentText() != index.data(Qt::EditRole).toString().trimmed())
                model->setData(index, list->currentText(), Qt::EditRole);
            return;
        }
        if (auto *box = qobject_cast<QPlainTextEdit *>(editor)) {
            if (box->toPlainText() != storedText(index))
                model->setData(index, box->toPlainText(), Qt::EditRole);
            return;
        }
        BoundedCellDelegate::setModelData(editor, model, index);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            if (auto *viewport = qobject_cast<QWidget *>(watched))
                if (auto *box = qobject_cast<QPlainTextEdit *>(viewport->parentWidget())) {
                    const QPersistentModelIndex cell = box->property("cell").value<QPersistentModelIndex>();
                    emit const_cast<FastEntryDelegate *>(this)->commitData(box);
                    if (cell.isValid())
                        zoom_(cell);
                    return true;
                }
        }
        return BoundedCellDelegate::eventFilter(watched, event);
    }

private:
    // The whole memo as stored (the cell shows it trimmed).
    QString storedText(const QModelIndex &index) const
    {
        auto *m = static_cast<const AreaModel *>(index.model());
        const uint32_t r = m->recnoAt(index.row());
        if (r == 0 || !rows_.isOpen(QStringLiteral("object")))
            return QString();
        return rows_.area(QStringLiteral("object")).table().value(r, fastColumns()[size_t(index.column())].field).toString();
    }

    store::Rows &rows_;
    std::function<void(const QModelIndex &)> zoom_;
};

} // namespace

FastEntryGrid::FastEntryGrid(store::Rows &rows, FastEntry::Kind kind, QWidget *parent)
    : QWidget(parent), rows_(rows), kind_(kind), entry_(rows.session(), kind)
{
    store::Session &session = rows.session();
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(kind == FastEntry::Kind::Window ? 0 : 4, 4, 4, 4);

    auto *top = new QHBoxLayout;
    top_ = top;
    page->addLayout(top);
    idCaption_ = new QLabel(this);
    idCaption_->setObjectName(QStringLiteral("lblFastId"));
    id_ = workspace::forms::lineEdit(QStringLiteral("txtFastId"), QString(), this);
    bindShown(rows, id_, QStringLiteral("object"), "id", [](const Value &v) { return QString::number(v.toInt()); });
    id_->setFocusPolicy(Qt::NoFocus);
    id_->setFixedWidth(id_->fontMetrics().horizontalAdvance(QStringLiteral("999999999")) + 16);
    ownId_ = workspace::forms::lineEdit(QStringLiteral("txtFastIdOwn"), QStringLiteral("Enter Object ID-up to 20 characters"),
                                        this);
    bindOwnNumber(rows, ownId_);
    ownId_->setFixedWidth(ownId_->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('X'))) + 16);
    ownId_->setEnabled(!session.multi);
    idCaption_->setBuddy(ownId_);
    // Only one of the two shows; the other is named the same for a screen reader.
    id_->setAccessibleName(QStringLiteral("Object ID"));
    top->addWidget(idCaption_);
    top->addWidget(id_);
    top->addWidget(ownId_);
    top->addSpacing(16);

    auto *group = new QFrame(this);
    group->setObjectName(QStringLiteral("cmdGroupFastEntry"));
    auto *bar = new QHBoxLayout(group);
    bar->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char *, void (FastEntryGrid::*)()> handlers[] = {
        {"cmdFirst", &FastEntryGrid::first}, {"cmdLast", &FastEntryGrid::last}, {"cmdNext", &FastEntryGrid::next},
        {"cmdPrev", &FastEntryGrid::previous}, {"cmdNew", &FastEntryGrid::addNew}, {"cmdSave", &FastEntryGrid::save},
        {"cmdEdit", &FastEntryGrid::edit}, {"cmdDelete", &FastEntryGrid::remove},
    };
    for (size_t i = 0; i < std::size(kBar); ++i) {
        const BarSpec &spec = kBar[i];
        QPushButton *b = workspace::forms::pictureButton(QString::fromLatin1(spec.name), QString::fromLatin1(spec.picture),
                                                         spec.fallback, QString::fromLatin1(spec.tip), group);
        b->setText(QString::fromLatin1(spec.caption));
        if (b->text().isEmpty())
            nameFromTip(b);
        bar->addWidget(b);
        const auto handler = handlers[i].second;
        const char *name = spec.name;
        connect(b, &QPushButton::clicked, this, [this, name, handler] {
            run(name, [this, handler] { (this->*handler)(); });
        });
    }
    top->addWidget(group);
    if (kind == FastEntry::Kind::Window) {
        QPushButton *close = workspace::forms::pictureButton(QStringLiteral("cmdClose"), QStringLiteral("wzclose.bmp"),
                                                             QStyle::SP_DialogCloseButton,
                                                             QStringLiteral("Click here to close this window"), group);
        close->setText(QStringLiteral("cmdClose"));
        bar->addWidget(close);
        connect(close, &QPushButton::clicked, this, [this] { window()->close(); });
    }
    auto *restore = workspace::forms::pictureButton(
        QStringLiteral("cmdRestoreFastGrid"), QStringLiteral("browse.bmp"), QStyle::SP_BrowserReload,
        kind == FastEntry::Kind::Tab ? QStringLiteral("Click here to restore the column width to the defaults") : QString(),
        this);
    restore->setText(QStringLiteral("Restore Defaults"));
    connect(restore, &QPushButton::clicked, this,
            [this] { run("cmdRestoreFastGrid", [this] { restoreDefaults(); }); });
    top->addWidget(restore);
    top->addStretch();
    auto *hints = new QVBoxLayout;
    auto *add = new QLabel(QStringLiteral("Click Alt-W to add new object"), this);
    add->setObjectName(QStringLiteral("Label1"));
    auto *saveHint = new QLabel(QStringLiteral("Press Alt-V to save object"), this);
    saveHint->setObjectName(QStringLiteral("Label2"));
    hints->addWidget(add);
    hints->addWidget(saveHint);
    top->addLayout(hints);

    grid_ = new SkippingTableView(this, {});
    grid_->setObjectName(QStringLiteral("grdFastEntry"));
    grid_->setAccessibleName(QStringLiteral("Fast data entry"));
    model_ = new FastEntryModel(rows, entry_, grid_);
    // The first column stays at the left while the grid scrolls sideways.
    frozen_ = new QTableView(grid_);
    frozen_->setObjectName(QStringLiteral("grdFastEntryFrozen"));
    // Given the model first: its reset on every reload then comes before the
    // grid marks the current row again in the selection both share.
    frozen_->setModel(model_);
    objtools::forms::followArea(grid_, model_);
    frozen_->setSelectionModel(grid_->selectionModel());
    grid_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    grid_->setItemDelegate(new FastEntryDelegate(rows, [this](const QModelIndex &cell) { zoom(cell); }, grid_));
    grid_->setWordWrap(false);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setMinimumSectionSize(8);
    {
        // The current object stays marked when the grid loses the focus (the
        // window's rule; the tab keeps it too, so the row being typed is seen).
        QPalette p = grid_->palette();
        p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
        p.setColor(QPalette::Inactive, QPalette::HighlightedText, p.color(QPalette::Active, QPalette::HighlightedText));
        grid_->setPalette(p);
    }
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex &cell) { zoom(cell); });
    connect(model_, &AreaModel::headerClicked, this, [this](int column) {
        run("grdFastEntry.Header.Click", [this, column] {
            if (sortByColumn(rows_.session(), column)) {
                rows_.moved(QStringLiteral("object"));
                reload();
            }
        });
    });
    // A width or height the user drags is the layout the grid keeps.
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        if (size > 0)
            model_->setShownChars(column, size / std::max(1, grid_->fontMetrics().averageCharWidth() / 2) + 2);
        if (!applyingLayout_ && size > 0 && column >= 0 && column < kFastColumns)
            layout_.widths[size_t(column)] = size;
    });
    connect(grid_->verticalHeader(), &QHeaderView::sectionResized, this, [this](int, int, int size) {
        if (applyingLayout_ || size <= 0 || size == layout_.rowHeight)
            return;
        layout_.rowHeight = size;
        applyingLayout_ = true;
        grid_->verticalHeader()->setDefaultSectionSize(size);
        applyingLayout_ = false;
    });
    page->addWidget(grid_, 1);

    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->verticalHeader()->hide();
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setFrameShape(QFrame::NoFrame);
    frozen_->setAccessibleName(QStringLiteral("Fast data entry, first column"));
    frozen_->setWordWrap(false);
    frozen_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    for (int k = 1; k < kFastColumns; ++k)
        frozen_->setColumnHidden(k, true);
    auto placeFrozen = [this] {
        const bool scrolled = grid_->horizontalScrollBar()->value() > 0;
        frozen_->setVisible(scrolled);
        if (!scrolled)
            return;
        frozen_->verticalHeader()->setDefaultSectionSize(grid_->verticalHeader()->defaultSectionSize());
        frozen_->horizontalHeader()->setFixedHeight(grid_->horizontalHeader()->height());
        frozen_->setColumnWidth(0, grid_->columnWidth(0));
        frozen_->setGeometry(grid_->verticalHeader()->width() + grid_->frameWidth(), grid_->frameWidth(),
                             grid_->columnWidth(0), grid_->viewport()->height() + grid_->horizontalHeader()->height());
        frozen_->verticalScrollBar()->setValue(grid_->verticalScrollBar()->value());
    };
    connect(grid_->horizontalScrollBar(), &QScrollBar::valueChanged, this, placeFrozen);
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, placeFrozen);
    connect(frozen_, &QTableView::clicked, this, [this](const QModelIndex &cell) {
        grid_->setFocus();
        grid_->setCurrentIndex(model_->index(cell.row(), 0));
    });
    frozen_->hide();

    applyHeaders();
    applyNumbering();
    setLayout(readLayout(session));
    applyBar();
}

void FastEntryGrid::run(const char *control, const std::function<void()> &handler)
{
    shell::runAction(kApp, QString::fromLatin1(control) + QStringLiteral(".Click"), handler);
}

QPushButton *FastEntryGrid::button(const char *name) const
{
    return findChild<QPushButton *>(QString::fromLatin1(name));
}

void FastEntryGrid::addToBar(QWidget *control)
{
    // After "Restore Defaults", before the hints.
    top_->insertWidget(top_->count() - 2, control);
}

void FastEntryGrid::applyHeaders()
{
    const FastHeaders headers = fastHeaders(rows_.session(), kind_ == FastEntry::Kind::Window);
    model_->setCaptions(headers.captions);
    for (int k = 0; k < kFastColumns; ++k)
        grid_->setColumnHidden(k, !headers.shown[size_t(k)]);
    // A hidden column comes back with the width it had.
    for (int k = 0; k < kFastColumns; ++k)
        if (headers.shown[size_t(k)] && grid_->columnWidth(k) != layout_.widths[size_t(k)])
            grid_->setColumnWidth(k, layout_.widths[size_t(k)]);
}

void FastEntryGrid::applyNumbering()
{
    platform::dbf::Cursor &prefs = rows_.session().area("preferences");
    const bool own = prefs.value("use_number").toBool();
    idCaption_->setText(prefs.value("p_itm_obj").toBool() ? QStringLiteral("Item #:") : QStringLiteral("Object ID:"));
    id_->setVisible(!own);
    ownId_->setVisible(own);
}

void FastEntryGrid::reload()
{
    model_->reload();
}

void FastEntryGrid::setLayout(const GridLayout &layout)
{
    layout_ = layout;
    applyingLayout_ = true;
    for (int k = 0; k < kFastColumns; ++k)
        grid_->setColumnWidth(k, layout.widths[size_t(k)]);
    grid_->verticalHeader()->setDefaultSectionSize(layout.rowHeight);
    frozen_->verticalHeader()->setDefaultSectionSize(layout.rowHeight);
    applyingLayout_ = false;
}

void FastEntryGrid::storeLayout()
{
    std::array<int, kFastColumns> positions{};
    for (int k = 0; k < kFastColumns; ++k)
        positions[size_t(k)] = grid_->horizontalHeader()->visualIndex(k) + 1;
    writeLayout(rows_.session(), layout_, positions);
}

void FastEntryGrid::applyBar()
{
    const bool changing = entry_.changing();
    const bool hadObjects =
        kind_ == FastEntry::Kind::Window || frame::count(rows_.session(), QStringLiteral("_notdeletedobj")) > 0 ||
        rows_.session().area("object").atRow();
    for (const BarSpec &spec : kBar) {
        const QString name = QString::fromLatin1(spec.name);
        bool on = !changing;
        if (name == QLatin1String("cmdSave"))
            on = changing;
        else if (name != QLatin1String("cmdNew"))
            on = on && hadObjects;
        button(spec.name)->setEnabled(on);
    }
}

void FastEntryGrid::focusCategory()
{
    const int row = rows_.atRow(QStringLiteral("object")) ? model_->rowOf(rows_.recno(QStringLiteral("object"))) : -1;
    if (row < 0)
        return;
    const QModelIndex category = model_->index(row, 0);
    grid_->setFocus();
    grid_->setCurrentIndex(category);
    // The grid may stand on that cell already, so the editor is opened here.
    if (model_->flags(category) & Qt::ItemIsEditable)
        grid_->edit(category);
}

void FastEntryGrid::zoom(const QModelIndex &cell)
{
    if (!cell.isValid() || fastColumns()[size_t(cell.column())].cell != FastCell::Text)
        return;
    binding::handled(grid_, QStringLiteral("DblClick"), [this, cell] {
        const uint32_t r = model_->recnoAt(cell.row());
        if (r == 0)
            return;
        if (!rows_.atRow(QStringLiteral("object")) || rows_.recno(QStringLiteral("object")) != r)
            rows_.go(QStringLiteral("object"), r);
        editobjectfield(rows_, QStringLiteral("object.") + QString::fromLatin1(fastColumns()[size_t(cell.column())].field),
                        grid_);
    });
}

void FastEntryGrid::first()
{
    goFirst(rows_.session());
    rows_.moved(QStringLiteral("object"));
}

void FastEntryGrid::last()
{
    goLast(rows_.session());
    rows_.moved(QStringLiteral("object"));
}

void FastEntryGrid::next()
{
    goNext(rows_.session());
    rows_.moved(QStringLiteral("object"));
}

void FastEntryGrid::previous()
{
    fastPrevious(rows_.session());
    rows_.moved(QStringLiteral("object"));
}

void FastEntryGrid::addNew()
{
    if (entry_.addNew() != FastEntry::Outcome::Done)
        return;
    rows_.moved(QStringLiteral("object"));
    reload();
    applyBar();
    if (changed)
        changed(entry_.changing());
    if (rows_.session().area("preferences").value("use_number").toBool() && ownId_->isEnabled())
        ownId_->setFocus();
    else
        focusCategory();
}

void FastEntryGrid::save()
{
    // The cell being typed in writes first.
    if (QWidget *editor = grid_->focusWidget(); editor && editor != grid_ && grid_->isAncestorOf(editor))
        grid_->setFocus();
    entry_.save();
    applyBar();
    reload();
    if (changed)
        changed(entry_.changing());
}

void FastEntryGrid::edit()
{
    const FastEntry::Outcome outcome = entry_.edit();
    if (outcome == FastEntry::Outcome::Done) {
        applyBar();
        if (changed)
            changed(entry_.changing());
        const bool own = rows_.session().area("preferences").value("use_number").toBool();
        if (own && kind_ == FastEntry::Kind::Tab && ownId_->isEnabled())
            ownId_->setFocus();
        else
            focusCategory();
    }
    // The row takes typing now (or still does not).
    model_->reload();
}

void FastEntryGrid::remove()
{
    if (!entry_.mayDelete()) {
        reload();
        return;
    }
    objtools::forms::delconfirm(rows_, this);
    platform::dbf::Cursor &object = rows_.area(QStringLiteral("object"));
    if (object.eof())
        object.goTop();
    rows_.moved(QStringLiteral("object"));
    reload();
}

void FastEntryGrid::restoreDefaults()
{
    setLayout(GridLayout());
    applyHeaders();
}

} // namespace workspace::objects::forms
