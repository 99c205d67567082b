#include "libraries/forms/bibliowindows.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/messages.h"
#include "libraries/bibliography.h"
#include "libraries/documents.h"
#include "libraries/forms/searchwindow.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace libraries::forms {

using objtools::forms::textColumn;
using workspace::binding::handled;

namespace {

const QString kBiblio = QStringLiteral("biblio");
constexpr int kSavedMs = 500;
constexpr int kTextLength = 225;

SearchSpec biblioSearch()
{
    SearchSpec s;
    s.name = QStringLiteral("searchbiblio");
    s.caption = QStringLiteral("Search Bibliograpy Library");
    s.instruction = QStringLiteral("Using this screen you can search for bibliography entries.  Enter a word or phrase "
                                   "in the search field fo the left.  Click the Search button and every bibliography "
                                   "in the library will be searched.");
    s.note = [](const QString &) {
        return QStringLiteral("To display a \"found\" template in the Bibliography entry click once on that entry in "
                              "the search results and click the close button.");
    };
    s.noHits = QStringLiteral("No Entries Found that Match........");
    s.key = "pk";
    s.search = searchBibliography;
    s.columns = [] {
        return std::vector<objtools::forms::GridColumn>{textColumn(QStringLiteral("Author"), "author", 100),
                                                        textColumn(QStringLiteral("Title"), "title", 100)};
    };
    return s;
}

// A multi-line box over a character column keeps to the column's width.
void keepTo(QPlainTextEdit *box, int max)
{
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, max] {
        const QString text = box->toPlainText();
        if (text.size() <= max)
            return;
        const QSignalBlocker quiet(box);
        QTextCursor at = box->textCursor();
        const int position = std::min(at.position(), max);
        box->setPlainText(text.left(max));
        at = box->textCursor();
        at.setPosition(position);
        box->setTextCursor(at);
    });
}

} // namespace

// The grid's headers: the column the list is ordered by in bold, each with
// its tip.
class SortableHeaders : public objtools::forms::AreaModel {
public:
    using AreaModel::AreaModel;
    int sorted = 0;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::FontRole) {
            QFont f;
            f.setBold(section == sorted);
            return f;
        }
        if (orientation == Qt::Horizontal && role == Qt::ToolTipRole)
            return section == 0 ? QStringLiteral("Click to sort by author") : QStringLiteral("Click to sort by title");
        return AreaModel::headerData(section, orientation, role);
    }
};

BiblioWindow::BiblioWindow(store::Rows &rows, QWidget *parent) : RecordWindow(rows, biblioBook(), true, parent)
{
    setObjectName(QStringLiteral("biblio_library"));
    setWindowTitle(QStringLiteral("Setup Bibliography Library"));
    setWindowFlag(Qt::Window);
    resize(1000, 640);
    auto *outer = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns, 1);

    auto *boxes = new QGridLayout;
    int row = 0;
    auto text = [&](const char *name, const char *label, const std::string &field, const char *tip) {
        QLineEdit *box = workspace::forms::lineEdit(QString::fromLatin1(name), QString::fromUtf8(tip), this);
        workspace::binding::bindText(rows, box, kBiblio, field);
        boxes->addWidget(captionFor(QString::fromUtf8(label), box, this), row, 0);
        boxes->addWidget(box, row++, 1);
        entryOnly(box);
        return box;
    };
    author_ = text("txtAuthor", "Author(s)", "author", "Enter the author name as last name, first name");
    text("txtPubDate", "Pub. Year", "pub_date", "Enter the year published");
    text("txtTitle", "Title", "title", "Enter the title");
    text("txtSubtitle", "Sub Title", "subtitle", "Enter the sub-title");
    text("txtEdition", "Edition", "edition", "Enter the edition");
    text("txtPlace", "Place", "place", "Enter the place published");
    text("txtPublisher", "Publisher", "publisher", "Enter the publishers name");
    auto *notes = workspace::forms::memoBox(QStringLiteral("edtNotes"), QStringLiteral("Enter any notes"), this);
    workspace::binding::bindMemo(rows, notes, kBiblio, "userdef01");
    keepTo(notes, kTextLength);
    entryOnly(notes);
    boxes->addWidget(captionFor(QStringLiteral("Notes"), notes, this), row, 0, Qt::AlignTop);
    boxes->addWidget(notes, row++, 1);
    auto *note = workspace::forms::checkBox(
        QStringLiteral("chkNote"),
        QStringLiteral("Include notes in bibliography report section when selected to include in an appraisal"),
        QString(), this);
    workspace::binding::bindCheck(rows, note, kBiblio, "note");
    entryOnly(note);
    boxes->addWidget(note, row++, 0, 1, 2);
    boxes->setColumnStretch(1, 1);
    columns->addLayout(boxes, 3);

    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("grdBiblio"));
    list_->setAccessibleName(QStringLiteral("Bibliography Library"));
    model_ = new SortableHeaders(
        rows, kBiblio,
        {textColumn(QStringLiteral("Author"), "author", 0, true), textColumn(QStringLiteral("Title"), "title", 0, true)},
        [&rows] { return objtools::visibleRows(rows.area(kBiblio)); }, list_);
    objtools::forms::followArea(list_, model_);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setWordWrap(false);
    list_->setMinimumWidth(360);
    connect(model_, &objtools::forms::AreaModel::headerClicked, this, [this](int column) {
        handled(list_, QStringLiteral("HeaderClick"), [this, column] { sortBy(column); });
    });
    auto *arrows = new QVBoxLayout;
    QToolButton *up = stepArrow(true, this);
    QToolButton *down = stepArrow(false, this);
    arrows->addWidget(up);
    arrows->addWidget(down);
    arrows->addStretch(1);
    columns->addWidget(list_, 2);
    columns->addLayout(arrows);
    connect(up, &QToolButton::clicked, this, [this, up] { handled(up, QStringLiteral("Click"), [this] { act(Button::Previous); }); });
    connect(down, &QToolButton::clicked, this,
            [this, down] { handled(down, QStringLiteral("Click"), [this] { act(Button::Next); }); });

    outer->addLayout(buttonRow({
        {Button::First, "cmdFirst", QStringLiteral("First"), {}},
        {Button::Last, "cmdLast", QStringLiteral("Last"), {}},
        {Button::Next, "cmdNext", QStringLiteral("Next"), {}},
        {Button::Previous, "cmdPrevious", QStringLiteral("Previous"), {}},
        {Button::AddNew, "cmdAddNew", QStringLiteral("Add New"), {}},
        {Button::Save, "cmdSave", QStringLiteral("Save"), {}},
        {Button::Edit, "cmdEdit", QStringLiteral("Edit"), {}},
        {Button::Delete, "cmdDelete", QStringLiteral("Delete"), {}},
        {Button::Search, "cmdSearch", QStringLiteral("Search"), {}},
        {Button::Close, "cmdClose", QStringLiteral("Close"), {}},
    }));
    setEntryBox(author_);
    setSavedNotice(QStringLiteral("Bibliography Entry Saved........."), kSavedMs);
    setDeleteQuestion({QStringLiteral("delconfirmbiblio"), QStringLiteral("Delete Bibliography Entry Confirmation"),
                       QStringLiteral("Are you sure you want to delete bibliography entry?"),
                       QStringLiteral("Bibliography Entry Deleted")});
    refreshStates();
}

void BiblioWindow::sortBy(int column)
{
    commitFocused(this);
    model_->sorted = column;
    book().setOrder(column == 0 ? "author" : "title");
    model_->reload();
    emit model_->headerDataChanged(Qt::Horizontal, 0, 1);
}

void BiblioWindow::search()
{
    {
        SearchWindow window(rows(), biblioSearch(), this);
        window.exec();
    }
    goToKey(rows(), kBiblio, "pk", takeChosenKey(rows().session()));
}

void BiblioWindow::closing()
{
    rows().goTop(kBiblio);
}

} // namespace libraries::forms
