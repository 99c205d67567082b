#include "objtools/forms/comparablelibrary.h"

#include "binding/forms/controls.h"
#include "binding/forms/picturebox.h"
#include "binding/forms/viewers.h"
#include "binding/services.h"
#include "common/messages.h"
#include "objtools/browsecolumns.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/dialogparts.h"
#include "objtools/forms/objectlists.h"
#include "platform/os/files.h"
#include "platform/report/callbacks.h"
#include "shell/helpers/forms/editmenu.h"
#include "shell/helpers/forms/helptopic.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace objtools::forms {

namespace {

constexpr int kSearchTopic = 4700;
constexpr int kSearchLength = 50;

// The one library row `onecomparable` prints, under the alias `compall`; the
// session's own work areas are not lent to the layout.
class OneRow : public platform::report::WorkAreas {
public:
    OneRow(store::Session &session, const LibraryRow &row)
        : session_(session), table_(libraryRowTable(row)), cursor_(table_, QStringLiteral("compall"))
    {
        cursor_.goTop();
    }
    platform::dbf::Cursor *find(const QString &alias) const override
    {
        return alias.compare(QStringLiteral("compall"), Qt::CaseInsensitive) == 0 ? &cursor_ : nullptr;
    }
    bool hasVar(const QString &name) const override { return session_.hasVar(name); }
    QVariant var(const QString &name) const override { return session_.var(name); }
    void setVar(const QString &name, const QVariant &value) override { session_.setVar(name, value); }

private:
    store::Session &session_;
    std::shared_ptr<platform::dbf::Table> table_;
    mutable platform::dbf::Cursor cursor_;
};

// A picture file that can be shown: the path found on disk, or empty.
QString shownPicture(const QString &path)
{
    if (path.trimmed().isEmpty())
        return {};
    const QString file = platform::os::resolveCaseInsensitive(path.trimmed());
    return QFileInfo(file).isFile() ? file : QString();
}

QLineEdit *shownBox(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    return box;
}

// The left click of the number and name boxes opens the edit menu.
class EditMenuOnClick : public QObject {
public:
    EditMenuOnClick(store::Session &session, QLineEdit *box) : QObject(box), session_(session), box_(box)
    {
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonRelease)
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        shell::helpers::forms::edtshort(session_, box_, mouse->globalPosition().toPoint());
        return true;
    }

private:
    store::Session &session_;
    QLineEdit *box_;
};

// Runs `act` on a double click in the box.
class OnDoubleClick : public QObject {
public:
    OnDoubleClick(QPlainTextEdit *box, std::function<void()> act) : QObject(box), act_(std::move(act))
    {
        box->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        act_();
        return true;
    }

private:
    std::function<void()> act_;
};

QPushButton *navButton(const char *name, const QString &text, const QString &tip, QWidget *parent)
{
    QPushButton *b = dialogButton(name, text, parent);
    b->setToolTip(tip);
    return b;
}

void prepareGrid(QTableView *grid, QStandardItemModel *model)
{
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    grid->horizontalHeader()->setStretchLastSection(true);
}

QStandardItem *cell(const QString &text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *item = new QStandardItem(text);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

StepSpinner::StepSpinner(const QString &name, std::function<void()> up, std::function<void()> down, QWidget *parent)
    : QAbstractSpinBox(parent), up_(std::move(up)), down_(std::move(down))
{
    setObjectName(name);
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setReadOnly(true);
    setFixedWidth(sizeHint().height() + 8);
}

void StepSpinner::stepBy(int steps)
{
    for (; steps > 0; --steps)
        up_();
    for (; steps < 0; ++steps)
        down_();
}

void printComparable(store::Session &session, const LibraryRow &row, platform::report::ListenerOptions options,
                     platform::report::Listener::Mode mode)
{
    OneRow areas(session, row);
    platform::report::Listener listener(mode, areas, platform::report::callbacks(), std::move(options));
    listener.queue(QStringLiteral(":/objtools/onecomparable.tvl"), QStringLiteral("TO PRINTER PROMPT"));
    listener.run();
}

SearchComparableWindow::SearchComparableWindow(store::Session &session, const std::vector<LibraryRow> &rows,
                                               QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      session_(session), rows_(rows)
{
    setObjectName(QStringLiteral("searchcomparable"));
    setWindowTitle(QStringLiteral("Search for comparables by word or phrase"));
    keepTitleWhole(this);
    setModal(true);
    new shell::helpers::forms::HelpTopic(session, this, kSearchTopic);

    auto *layout = new QVBoxLayout(this);
    const SearchHead head = searchHead(
        session, this, layout, kSearchTopic, kSearchLength,
        {"Using this screen you can search for comparables.  Enter a word or phrase in the search field fo the left.  "
         "Click the Search button and the description field of every comparable will be searched.",
         "Click once on a found comparable in the search results, then click the Close button to display it in the "
         "comparable library."});
    entry_ = head.entry;
    QPushButton *find = head.find;
    QPushButton *close = head.close;

    results_ = new QWidget(this);
    results_->setObjectName(QStringLiteral("pnlResults"));
    auto *panel = new QHBoxLayout(results_);
    auto *list = new QVBoxLayout;
    auto *hitsLabel = new QLabel(QStringLiteral("Search Results-Click on row to view details"), results_);
    list->addWidget(hitsLabel);
    model_ = new QStandardItemModel(0, 3, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Appraisal ID"), QStringLiteral("Object ID"), QStringLiteral("Name")});
    auto *hitsRow = new QHBoxLayout;
    hits_ = new QTableView(results_);
    hits_->setObjectName(QStringLiteral("grdResults"));
    hits_->setAccessibleName(QStringLiteral("Search Results"));
    prepareGrid(hits_, model_);
    hitsLabel->setBuddy(hits_);
    fitColumn(hits_, 0, QString(16, QLatin1Char('X')));
    fitColumn(hits_, 1, QStringLiteral("999999999"));
    fitColumn(hits_, 2, QString(20, QLatin1Char('X')));
    hits_->setMinimumWidth(hits_->horizontalHeader()->length() + 24);
    hitsRow->addWidget(hits_);
    auto *spinner = new StepSpinner(QStringLiteral("spnResults"), [this] { step(-1); }, [this] { step(1); }, results_);
    spinner->setAccessibleName(QStringLiteral("Previous or next result"));
    hitsRow->addWidget(spinner, 0, Qt::AlignTop);
    list->addLayout(hitsRow);
    panel->addLayout(list);
    auto *texts = new QVBoxLayout;
    auto *descLabel = new QLabel(QStringLiteral("Comparable Description"), results_);
    description_ = new QPlainTextEdit(results_);
    description_->setObjectName(QStringLiteral("edtDescription"));
    description_->setReadOnly(true);
    descLabel->setBuddy(description_);
    texts->addWidget(descLabel);
    texts->addWidget(description_);
    panel->addLayout(texts, 1);
    picture_ = new images::forms::PictureBox(results_);
    picture_->setObjectName(QStringLiteral("imgPicture"));
    picture_->setAccessibleName(QStringLiteral("Picture"));
    picture_->setDropsAccepted(false);
    picture_->setFixedSize(200, 160);
    panel->addWidget(picture_);
    layout->addWidget(results_);

    connect(hits_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showResult(current.row()); });
    connect(find, &QPushButton::clicked, this,
            [this, find] { workspace::binding::handled(find, QStringLiteral("Click"), [this] { search(); }); });
    connect(close, &QPushButton::clicked, this, &SearchComparableWindow::reject);
    showResults(false);
    entry_->setFocus();
}

void SearchComparableWindow::showResults(bool shown)
{
    results_->setVisible(shown);
    adjustSize();
}

void SearchComparableWindow::search()
{
    found_ = searchLibrary(rows_, entry_->text());
    searched_ = true;
    model_->removeRows(0, model_->rowCount());
    if (found_.empty()) {
        showResults(false);
        common::status(QStringLiteral("No Matches Found........"), 3000);
        entry_->setFocus(Qt::OtherFocusReason);
        return;
    }
    for (int i : found_) {
        const LibraryRow &row = rows_[size_t(i)];
        model_->appendRow({cell(row.appraisal.trimmed()), cell(QString::number(row.id), Qt::AlignRight | Qt::AlignVCenter),
                           cell(row.name)});
    }
    showResults(true);
    hits_->setCurrentIndex(model_->index(0, 0));
    showResult(0);
}

void SearchComparableWindow::step(int by)
{
    if (found_.empty())
        return;
    const int at = std::clamp(hits_->currentIndex().row() + by, 0, int(found_.size()) - 1);
    hits_->setCurrentIndex(model_->index(at, 0));
}

void SearchComparableWindow::showResult(int index)
{
    if (index < 0 || index >= int(found_.size())) {
        description_->clear();
        picture_->showFile(QString());
        picture_->hide();
        return;
    }
    const LibraryRow &row = rows_[size_t(found_[size_t(index)])];
    description_->setPlainText(row.desc);
    const QString picture = shownPicture(row.image);
    session_.setVar(QStringLiteral("_rcompimage"), picture.isEmpty() ? QString() : row.image.trimmed());
    picture_->setVisible(!picture.isEmpty() && picture_->showFile(picture));
}

void SearchComparableWindow::reject()
{
    if (searched_) {
        const int at = hits_->currentIndex().row();
        picked_ = found_.empty() ? 0 : rows_[size_t(found_[size_t(std::max(0, at))])].uid;
    }
    found_.clear();
    QDialog::reject();
}

ComparableLibraryWindow::ComparableLibraryWindow(store::Rows &rows, QWidget *parent)
    : QDialog(parent), rows_(rows)
{
    store::Session &session = rows.session();
    setObjectName(QStringLiteral("comparable-all"));
    setWindowTitle(QStringLiteral("All Comparables"));
    setModal(true);

    common::status(QStringLiteral("Building comparable library, this may take a few moments...."), 2000);
    library_ = buildLibrary(session);
    if (!library_.unreadable.isEmpty())
        common::warning(QStringLiteral("Comparable Library"),
                        "The comparables of these appraisals could not be read and are not in the library: " +
                            library_.unreadable.join(QStringLiteral(", ")));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(workspace::forms::note(
        QStringLiteral("This screen is a list of all comparbles from all appraisals.  You can use this to locate a "
                       "previous comparable from any appraisal."),
        this));
    auto *body = new QHBoxLayout;

    model_ = new QStandardItemModel(0, 2, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("Comparable Appraisal"), QStringLiteral("Object ID")});
    for (const LibraryRow &row : library_.rows)
        model_->appendRow({cell(row.appraisal), cell(QString::number(row.id), Qt::AlignRight | Qt::AlignVCenter)});
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("grdLibrary"));
    list_->setAccessibleName(QStringLiteral("Comparables"));
    prepareGrid(list_, model_);
    fitColumn(list_, 0, QString(20, QLatin1Char('X')));
    fitColumn(list_, 1, QStringLiteral("999999999"));
    list_->setMinimumWidth(list_->horizontalHeader()->length() + 24);
    auto *listColumn = new QHBoxLayout;
    listColumn->addWidget(list_);
    auto *spinner = new StepSpinner(QStringLiteral("spnLibrary"), [this] { previous(); }, [this] { next(); }, this);
    spinner->setAccessibleName(QStringLiteral("Previous or next comparable"));
    listColumn->addWidget(spinner, 0, Qt::AlignTop);
    body->addLayout(listColumn);

    auto *fields = new QGridLayout;
    int line = 0;
    auto field = [&](const QString &caption, QWidget *box) {
        auto *label = new QLabel(caption, this);
        label->setBuddy(box);
        fields->addWidget(label, line, 0, Qt::AlignTop);
        fields->addWidget(box, line, 1);
        ++line;
    };
    appraisal_ = shownBox("txtAppraisal", this);
    id_ = shownBox("txtId", this);
    ownId_ = shownBox("txtOwnId", this);
    name_ = shownBox("txtName", this);
    desc_ = new QPlainTextEdit(this);
    desc_->setObjectName(QStringLiteral("edtDesc"));
    desc_->setReadOnly(true);
    desc_->setToolTip(QStringLiteral("Double click to view the description in a larger window"));
    valuetype_ = shownBox("txtValueType", this);
    value_ = shownBox("txtValue", this);
    date_ = shownBox("txtDate", this);
    field(QStringLiteral("Appraisal ID"), appraisal_);
    field(QStringLiteral("Object ID"), id_);
    field(QStringLiteral("Own Object ID"), ownId_);
    field(QStringLiteral("Name"), name_);
    field(QStringLiteral("Description"), desc_);
    field(QStringLiteral("Value Type"), valuetype_);
    field(QStringLiteral("Value"), value_);
    field(QStringLiteral("Date"), date_);
    for (QLineEdit *box : {id_, ownId_, name_})
        new EditMenuOnClick(session, box);
    new OnDoubleClick(desc_, [this] { openDescription(); });
    body->addLayout(fields, 1);

    picture_ = new images::forms::PictureBox(this);
    picture_->setObjectName(QStringLiteral("imgComparable"));
    picture_->setAccessibleName(QStringLiteral("Comparable picture"));
    picture_->setToolTip(QStringLiteral("Click to view the picture"));
    picture_->setDropsAccepted(false);
    picture_->setFixedSize(240, 180);
    connect(picture_, &images::forms::PictureBox::clicked, this, [this] {
        workspace::binding::handled(picture_, QStringLiteral("Click"), [this] {
            if (current_ >= 0)
                images::forms::showpict(shownPicture(library_.rows[size_t(current_)].image), this);
        });
    });
    body->addWidget(picture_, 0, Qt::AlignTop);
    layout->addLayout(body, 1);

    QPushButton *firstButton = navButton("cmdFirst", QStringLiteral("&First"),
                                   QStringLiteral("Click here to display the first comparable"), this);
    QPushButton *lastButton = navButton("cmdLast", QStringLiteral("&Last"),
                                        QStringLiteral("Click here to display the last comparable"), this);
    QPushButton *nextButton = navButton("cmdNext", QStringLiteral("&Next"),
                                        QStringLiteral("Click here to display the next comparable"), this);
    QPushButton *prev = navButton("cmdPrevious", QStringLiteral("&Previous"),
                                  QStringLiteral("Click here to display the previous comparable"), this);
    QPushButton *searchButton = navButton("cmdSearch", QStringLiteral("Search"),
                                          QStringLiteral("Search comparable library"), this);
    QPushButton *copy = navButton("cmdCopy", QStringLiteral("Copy to Object"),
                                  QStringLiteral("Copy comparable to an object"), this);
    QPushButton *printButton = navButton("cmdPrint", QStringLiteral("Print"), QStringLiteral("Print comparable"), this);
    copy_ = copy;
    print_ = printButton;
    QPushButton *close = navButton("cmdClose", QStringLiteral("Close"), QStringLiteral("Close this window"), this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {firstButton, lastButton, nextButton, prev, searchButton, copy, printButton})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    auto wire = [this](QPushButton *b, void (ComparableLibraryWindow::*act)()) {
        connect(b, &QPushButton::clicked, this,
                [this, b, act] { workspace::binding::handled(b, QStringLiteral("Click"), [this, act] { (this->*act)(); }); });
    };
    wire(firstButton, &ComparableLibraryWindow::first);
    wire(lastButton, &ComparableLibraryWindow::last);
    wire(nextButton, &ComparableLibraryWindow::next);
    wire(prev, &ComparableLibraryWindow::previous);
    wire(searchButton, &ComparableLibraryWindow::searchComparables);
    wire(copy, &ComparableLibraryWindow::copyToObject);
    wire(printButton, &ComparableLibraryWindow::print);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &at) {
                if (at.isValid() && at.row() != current_) {
                    beforeFirst_ = false;
                    show(at.row());
                }
            });
    resize(980, 520);
    first();
    list_->setFocus();
}

void ComparableLibraryWindow::show(int index)
{
    current_ = index >= 0 && index < int(library_.rows.size()) ? index : -1;
    const LibraryRow *row = current_ >= 0 ? &library_.rows[size_t(current_)] : nullptr;
    appraisal_->setText(row ? row->appraisal : QString());
    id_->setText(row ? QString::number(row->id) : QString());
    ownId_->setText(row ? row->idOwn : QString());
    name_->setText(row ? row->name : QString());
    desc_->setPlainText(row ? row->desc : QString());
    valuetype_->setText(row ? row->valuetype : QString());
    value_->setText(row ? moneyText(row->value) : QString());
    date_->setText(row && !row->date.empty() ? row->date.toQDate().toString(QStringLiteral("MM/dd/yyyy")) : QString());
    for (QLineEdit *box : {appraisal_, id_, ownId_, name_, valuetype_, value_, date_})
        box->setCursorPosition(0);
    const QString picture = row ? shownPicture(row->image) : QString();
    rows_.session().setVar(QStringLiteral("_compimage"), picture.isEmpty() ? QString() : row->image.trimmed());
    picture_->setVisible(!picture.isEmpty() && picture_->showFile(picture));
    // Nothing to copy or print while no comparable is shown.
    copy_->setEnabled(row);
    print_->setEnabled(row);
    if (current_ >= 0)
        list_->setCurrentIndex(model_->index(current_, 0));
    else
        list_->selectionModel()->clear();
}

void ComparableLibraryWindow::first()
{
    beforeFirst_ = false;
    show(library_.rows.empty() ? -1 : 0);
}

void ComparableLibraryWindow::last()
{
    beforeFirst_ = false;
    show(int(library_.rows.size()) - 1);
}

void ComparableLibraryWindow::next()
{
    beforeFirst_ = false;
    if (library_.rows.empty())
        return;
    if (current_ >= int(library_.rows.size()) - 1) {
        common::status(QStringLiteral("You are on the last comparable..."), 2000);
        return;
    }
    show(current_ + 1);
}

void ComparableLibraryWindow::previous()
{
    if (library_.rows.empty())
        return;
    if (current_ <= 0) {
        // The first step back stays on the first row; the next one says so.
        if (beforeFirst_)
            common::status(QStringLiteral("You are on the first comparable"), 2000);
        beforeFirst_ = true;
        show(0);
        return;
    }
    show(current_ - 1);
}

void ComparableLibraryWindow::searchComparables()
{
    SearchComparableWindow window(rows_.session(), library_.rows, this);
    window.exec();
    beforeFirst_ = false;
    const std::optional<int> picked = window.picked();
    if (!picked)
        show(library_.rows.empty() ? -1 : 0);
    else {
        int at = -1;
        for (int i = 0; i < int(library_.rows.size()); ++i)
            if (library_.rows[size_t(i)].uid == *picked)
                at = i;
        show(at);
    }
    list_->setFocus();
}

void ComparableLibraryWindow::copyToObject()
{
    if (current_ < 0)
        return;
    ObjectPickList::Texts texts;
    texts.ownNumbers = ownNumbering(rows_.session());
    texts.name = texts.ownNumbers ? QStringLiteral("objectlist6") : QStringLiteral("objectlist5");
    texts.title = QStringLiteral("Double click on the object or item to copy this comparable to");
    texts.prompt = QStringLiteral("Highlight the object or item  you wish copy this comparable to and click the Copy "
                                  "button, or just double click on the object or item you wish to copy to.");
    const ComparableCopy copy = libraryCopy(library_.rows[size_t(current_)]);
    ObjectPickList list(rows_, texts, [this, &copy] { return copyWithPictureTold(rows_, copy); }, this);
    list.exec();
}

void ComparableLibraryWindow::print()
{
    if (current_ >= 0)
        printComparable(rows_.session(), library_.rows[size_t(current_)]);
}

void ComparableLibraryWindow::openDescription()
{
    if (current_ < 0)
        return;
    // Changes stay in the library row: they go with a later copy of it.
    QDialog window(this);
    window.setObjectName(QStringLiteral("frmDescription"));
    window.setWindowTitle(QStringLiteral("Comparable Description"));
    auto *layout = new QVBoxLayout(&window);
    auto *text = new QPlainTextEdit(&window);
    text->setObjectName(QStringLiteral("edtDescription"));
    text->setAccessibleName(QStringLiteral("Comparable Description"));
    text->setPlainText(library_.rows[size_t(current_)].desc);
    layout->addWidget(text);
    QPushButton *close = dialogButton("cmdClose", QStringLiteral("Close"), &window);
    layout->addLayout(buttonRow({close}));
    connect(close, &QPushButton::clicked, &window, &QDialog::accept);
    window.resize(560, 400);
    window.exec();
    library_.rows[size_t(current_)].desc = text->toPlainText();
    desc_->setPlainText(text->toPlainText());
}

void comparableAll(store::Rows &rows, QWidget *parent)
{
    ComparableLibraryWindow window(rows, parent);
    window.exec();
}

} // namespace objtools::forms
