#include "libraries/forms/searchwindow.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/messages.h"
#include "libraries/forms/parts.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/dialogparts.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace libraries::forms {

namespace {

const QString kResults = QStringLiteral("results");
const QString kChosen = QStringLiteral("_tid");
constexpr int kPhraseLength = 50;
constexpr int kNoHitsMs = 3000;

} // namespace

SearchWindow::SearchWindow(store::Rows &rows, SearchSpec spec, QWidget *parent)
    : QDialog(parent), rows_(rows), spec_(std::move(spec))
{
    setObjectName(spec_.name);
    setWindowTitle(spec_.caption);
    withoutCloseBox(this);
    setModal(true);
    resize(720, 420);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QGridLayout;
    phrase_ = new objtools::forms::SelectingLineEdit(this);
    phrase_->setObjectName(QStringLiteral("txtSearch"));
    phrase_->setMaxLength(kPhraseLength);
    workspace::binding::showFocusColours(rows, phrase_);
    auto *label = captionFor(QStringLiteral("Enter word or phrase to search for (up to 50 characters)"), phrase_, this);
    label->setWordWrap(true);
    top->addWidget(label, 0, 0);
    top->addWidget(phrase_, 1, 0);
    auto *find = objtools::forms::dialogButton("cmdSearch", QStringLiteral("Search"), this, true);
    top->addWidget(find, 1, 1);
    auto *instruction = workspace::forms::note(spec_.instruction, this);
    instruction->setObjectName(QStringLiteral("lblInstruction"));
    top->addWidget(instruction, 0, 2, 2, 1);
    top->setColumnStretch(0, 1);
    top->setColumnStretch(2, 2);
    layout->addLayout(top);

    note_ = workspace::forms::note(spec_.note(QString()), this);
    note_->setObjectName(QStringLiteral("lblNote"));
    layout->addWidget(note_);
    hits_ = new QTableView(this);
    hits_->setObjectName(QStringLiteral("grdResults"));
    hits_->setAccessibleName(QStringLiteral("Search results"));
    hits_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hits_->setWordWrap(false);
    hits_->horizontalHeader()->setStretchLastSection(true);
    model_ = new objtools::forms::AreaModel(
        rows, kResults, spec_.columns(), [&rows] { return objtools::visibleRows(rows.area(kResults)); }, hits_);
    model_->setReadOnly(true);
    objtools::forms::followArea(hits_, model_);
    hits_->hide();
    layout->addWidget(hits_, 1);

    auto *close = objtools::forms::dialogButton("cmdClose", QStringLiteral("Close"), this);
    layout->addLayout(objtools::forms::buttonRow({close}));
    connect(find, &QPushButton::clicked, this,
            [this, find] { workspace::binding::handled(find, QStringLiteral("Click"), [this] { runSearch(); }); });
    connect(close, &QPushButton::clicked, this,
            [this, close] { workspace::binding::handled(close, QStringLiteral("Click"), [this] { closeWindow(); }); });
    phrase_->setFocus();
}

SearchWindow::~SearchWindow()
{
    if (rows_.isOpen(kResults))
        rows_.session().close(kResults);
}

void SearchWindow::runSearch()
{
    store::Session &session = rows_.session();
    const QString typed = phrase_->text();
    const QString phrase = typed.trimmed();
    session.setVar(QStringLiteral("_s"), typed);
    session.setVar(QStringLiteral("_searchstring"), phrase);
    // A new search replaces the hits of the one before.
    session.adopt(spec_.search(session, phrase), kResults).goTop();
    model_->reload();
    if (rows_.area(kResults).count() == 0) {
        hits_->hide();
        note_->hide();
        common::status(spec_.noHits, kNoHitsMs);
        phrase_->setFocus();
        phrase_->selectAll();
        return;
    }
    note_->setText(spec_.note(phrase));
    note_->show();
    hits_->show();
    hits_->resizeColumnsToContents();
    rows_.goTop(kResults);
}

void SearchWindow::closeWindow()
{
    store::Session &session = rows_.session();
    int64_t chosen = 0;
    if (rows_.isOpen(kResults)) {
        platform::dbf::Cursor &results = rows_.area(kResults);
        if (results.atRow())
            chosen = results.value(spec_.key).toInt();
        session.close(kResults);
        model_->reload();
    }
    session.setVar(kChosen, qlonglong(chosen));
    session.releaseVar(QStringLiteral("_s"));
    session.releaseVar(QStringLiteral("_searchstring"));
    closed_ = true;
    accept();
}

void SearchWindow::reject()
{
    workspace::binding::handled(this, QStringLiteral("KeyPress"), [this] { closeWindow(); });
}

int64_t takeChosenKey(store::Session &session)
{
    const int64_t chosen = session.hasVar(kChosen) ? session.var(kChosen).toLongLong() : 0;
    session.releaseVar(kChosen);
    return chosen;
}

} // namespace libraries::forms
