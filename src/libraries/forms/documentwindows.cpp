#include "libraries/forms/documentwindows.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/mergecodelist.h"
#include "binding/services.h"
#include "common/messages.h"
#include "common/tools.h"
#include "libraries/documents.h"
#include "libraries/forms/gridwindow.h"
#include "libraries/forms/searchwindow.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "shell/helpers/forms/helptopic.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace libraries::forms {

using objtools::forms::GridColumn;
using objtools::forms::textColumn;
using workspace::binding::handled;

namespace {

const QString kTemplate = QStringLiteral("template");
constexpr int kLibraryTopic = 5700;
constexpr int kMergeTopic = 7200;
constexpr int kSavedMs = 1000;
const QString kContentTip = QStringLiteral("Enter the document contents and any merge codes");

workspace::forms::LinkLabel *helpLink(store::Session &session, const QString &name, const QString &text, int topic,
                                      QWidget *parent)
{
    auto *link = new workspace::forms::LinkLabel(name, text, parent);
    link->setEnabled(workspace::binding::helpAvailable());
    QObject::connect(link, &workspace::forms::LinkLabel::clicked, parent, [&session, link, topic] {
        handled(link, QStringLiteral("Click"), [&session, topic] { shell::helpers::forms::openHelp(session, topic); });
    });
    return link;
}

SearchSpec templateSearch()
{
    SearchSpec s;
    s.name = QStringLiteral("searchtemplate");
    s.caption = QStringLiteral("Search Document Library");
    s.instruction = QStringLiteral("Using this screen you can search for documents.  Enter a word or phrase in the "
                                   "search field fo the left.  Click the Search button and every document in the "
                                   "library will be searched.");
    s.note = [](const QString &found) {
        return QStringLiteral("To display a \"") + found +
               QStringLiteral("\" document click once on that entry in the search results and click the close button.");
    };
    s.noHits = QStringLiteral("No Templates Found that Match........");
    s.key = "id";
    s.search = searchDocuments;
    s.columns = [] {
        return std::vector<GridColumn>{textColumn(QStringLiteral("Document Type"), "type"),
                                       textColumn(QStringLiteral("Description"), "descriptio"),
                                       textColumn(QStringLiteral("First 100 characters of the Template"), "content", 100)};
    };
    return s;
}

} // namespace

DocumentLibraryWindow::DocumentLibraryWindow(store::Rows &rows, QWidget *parent)
    : RecordWindow(rows, documentBook(), false, parent)
{
    setObjectName(QStringLiteral("document_library"));
    setWindowTitle(QStringLiteral("Document Library"));
    setModal(true);
    store::Session &session = rows.session();
    openDocumentLibrary(session);
    new shell::helpers::forms::HelpTopic(session, this, kLibraryTopic);
    resize(1100, 720);

    auto *outer = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns, 1);

    auto *left = new QVBoxLayout;
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("grdDocuments"));
    auto *model = new objtools::forms::AreaModel(
        rows, kTemplate,
        {textColumn(QStringLiteral("Document Type"), "type"), textColumn(QStringLiteral("Description"), "descriptio")},
        [&rows] { return objtools::visibleRows(rows.area(kTemplate)); }, list_);
    model->setReadOnly(true);
    objtools::forms::followArea(list_, model);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setWordWrap(false);
    list_->setMinimumWidth(380);
    list_->resizeColumnsToContents();
    left->addWidget(captionFor(QStringLiteral("Document List-Click to View"), list_, this));
    left->addWidget(list_, 1);
    browseOnly(list_);
    columns->addLayout(left, 2);

    auto *right = new QGridLayout;
    int row = 0;
    description_ = workspace::forms::lineEdit(QStringLiteral("txtDescription"),
                                              QStringLiteral("Enter a name for this document"), this);
    workspace::binding::bindText(rows, description_, kTemplate, "descriptio");
    right->addWidget(captionFor(QStringLiteral("Description"), description_, this), row, 0);
    right->addWidget(description_, row++, 1, 1, 3);
    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("cboType"));
    type_->setToolTip(QStringLiteral("Select the document type"));
    workspace::binding::bindChoice(rows, type_, kTemplate, "type", documentTypes());
    type_->setMaxVisibleItems(9);
    right->addWidget(captionFor(QStringLiteral("Type"), type_, this), row, 0);
    right->addWidget(type_, row++, 1, 1, 3);
    content_ = workspace::forms::memoBox(QStringLiteral("edtContent"), kContentTip, this);
    content_->setAccessibleName(QStringLiteral("Document contents"));
    workspace::binding::bindMemo(rows, content_, kTemplate, "content");
    right->addWidget(content_, row++, 0, 1, 4);
    right->setRowStretch(row - 1, 1);
    codes_ = new workspace::forms::MergeCodeList(session, content_, this);
    right->addWidget(captionFor(QStringLiteral("Select Merge Code"), codes_, this), row, 0);
    right->addWidget(codes_, row++, 1, 1, 3);
    auto *lastSpell = workspace::forms::lineEdit(QStringLiteral("txtLastSpell"), QString(), this);
    workspace::binding::bindDateTime(rows, lastSpell, kTemplate, "last_spell");
    entryOnly(lastSpell);
    right->addWidget(captionFor(QStringLiteral("Last Spell Check"), lastSpell, this), row, 0);
    right->addWidget(lastSpell, row, 1);
    spell_ = workspace::forms::pictureButton(QStringLiteral("cmdSpell"), QStringLiteral("spell.bmp"),
                                             QStyle::SP_FileDialogContentsView,
                                             QStringLiteral("Spell check this document"), this);
    spell_->setAccessibleName(spell_->toolTip());
    browse_ = workspace::forms::pictureButton(QStringLiteral("cmdBrowse"), QStringLiteral("browse.bmp"),
                                              QStyle::SP_FileDialogListView,
                                              QStringLiteral("Browse the documents of the library"), this);
    browse_->setAccessibleName(browse_->toolTip());
    right->addWidget(spell_, row, 2);
    right->addWidget(browse_, row++, 3);
    right->addWidget(helpLink(session, QStringLiteral("lblWhatIs"), QStringLiteral("What is the document library?"),
                              kLibraryTopic, this),
                     row++, 0, 1, 4);
    right->addWidget(helpLink(session, QStringLiteral("lblHowMerge"),
                              QStringLiteral("How can I merge data into documents?"), kMergeTopic, this),
                     row++, 0, 1, 4);
    columns->addLayout(right, 3);
    for (QWidget *w : std::initializer_list<QWidget *>{description_, type_, content_, codes_})
        editOnly(w);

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
    connect(spell_, &QPushButton::clicked, this,
            [this] { handled(spell_, QStringLiteral("Click"), [this] { spell(); }); });
    connect(browse_, &QPushButton::clicked, this,
            [this] { handled(browse_, QStringLiteral("Click"), [this] { browseDocuments(); }); });
    setEntryBox(description_);
    setSavedNotice(QStringLiteral("Library Document Saved........."), kSavedMs);
    setDeleteQuestion({QStringLiteral("delconfirm6"), QStringLiteral("Delete Document Confirmation"),
                       QStringLiteral("Are you sure you want to delete this document?"),
                       QStringLiteral("Document Deleted.......")});
    refreshStates();
}

void DocumentLibraryWindow::modeChanged()
{
    // The spell check waits for its tool, and checks the document shown only.
    spell_->setEnabled(common::hasTool(QStringLiteral("spelltemplate")) && book().hasEntry());
}

void DocumentLibraryWindow::search()
{
    {
        SearchWindow window(rows(), templateSearch(), this);
        window.exec();
    }
    goToKey(rows(), kTemplate, "id", takeChosenKey(rows().session()));
}

void DocumentLibraryWindow::closing()
{
    closeDocumentLibrary(rows().session());
    rows().moved(kTemplate);
}

void DocumentLibraryWindow::spell()
{
    if (!book().hasEntry())
        return;
    commitFocused(this);
    common::runTool(QStringLiteral("spelltemplate"));
    rows().refreshAll();
}

void DocumentLibraryWindow::browseDocuments()
{
    commitFocused(this);
    gridform9(rows(), this);
    rows().refreshAll();
    refreshStates();
}

void gridform9(store::Rows &rows, QWidget *parent)
{
    GridWindow window(rows, QStringLiteral("gridform9"), QStringLiteral("Browse Documents"), kTemplate,
                      {textColumn(QStringLiteral("Document Name"), "descriptio", 0, true),
                       textColumn(QStringLiteral("Document Type"), "type", 0, true),
                       textColumn(QStringLiteral("Last Spell Check"), "last_spell")},
                      parent);
    auto *content = workspace::forms::memoBox(QStringLiteral("edtContent"), kContentTip, &window);
    content->setAccessibleName(QStringLiteral("Document contents"));
    workspace::binding::bindMemo(rows, content, kTemplate, "content");
    auto *line = new QHBoxLayout;
    line->addWidget(content, 1);
    auto *arrows = new QVBoxLayout;
    QToolButton *up = stepArrow(true, &window);
    QToolButton *down = stepArrow(false, &window);
    arrows->addWidget(up);
    arrows->addWidget(down);
    arrows->addStretch(1);
    line->addLayout(arrows);
    window.below()->addLayout(line, 1);
    // From past the last document down goes to the first, from before the first up to the last.
    QObject::connect(down, &QToolButton::clicked, &window, [&rows, down] {
        handled(down, QStringLiteral("Click"), [&rows] {
            if (rows.eof(kTemplate))
                rows.goTop(kTemplate);
            else
                rows.skip(kTemplate, 1);
        });
    });
    QObject::connect(up, &QToolButton::clicked, &window, [&rows, up] {
        handled(up, QStringLiteral("Click"), [&rows] {
            if (rows.bof(kTemplate))
                rows.goBottom(kTemplate);
            else
                rows.skip(kTemplate, -1);
        });
    });
    window.exec();
}

} // namespace libraries::forms
