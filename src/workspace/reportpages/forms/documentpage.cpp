#include "workspace/reportpages/forms/documentpage.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/mergecodelist.h"
#include "binding/services.h"
#include "common/tools.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "shell/helpers/forms/helptopic.h"
#include "workspace/reportpages/forms/addendumstab.h"
#include "workspace/reportpages/forms/coverdocstab.h"
#include "workspace/reportpages/forms/linkedtextbox.h"
#include "workspace/reportpages/forms/subpageframe.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

using workspace::binding::handled;

namespace {

constexpr int kMergeHelpTopic = 7200;
// The tool of the document library; its lists are there before it is, but
// filling them is its work.
const QString kDocumentLibrary = QStringLiteral("document_library");

QLabel *labelFor(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setBuddy(buddy);
    return l;
}

// A control's name for assistive technology: its caption, else its tip.
void named(QWidget *w, const QString &caption)
{
    w->setAccessibleName(caption.isEmpty() ? w->toolTip() : caption);
}

} // namespace

void registerDocumentPages()
{
    for (const DocumentMember &m : documentMembers()) {
        const QString page = m.page;
        auto make = [page](store::Rows &rows, workspace::forms::AppraisalWindow &) -> workspace::forms::WorkspacePage * {
            return new DocumentPage(rows, documentMember(page));
        };
        if (m.tab == DocumentTab::CoverDocs)
            registerSubPage(QString::fromLatin1(kCoverDocsTab), page, make);
        else
            registerAddendumPage(page, make);
    }
}

DocumentPage::DocumentPage(store::Rows &rows, const DocumentMember &member, QWidget *parent)
    : WorkspacePage(parent), rows_(rows), member_(member)
{
    setObjectName(member.page);
    store::Session &session = rows.session();
    auto *columns = new QHBoxLayout(this);

    // The text and its title.
    auto *left = new QVBoxLayout;
    title_ = workspace::forms::lineEdit(QStringLiteral("txtTitle"), member.titleTip, this);
    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(labelFor(member.titleLabel, title_, this));
    titleRow->addWidget(title_, 1);
    left->addLayout(titleRow);
    binding::bindText(rows, title_, member.titleAlias, member.titleField);
    text_ = member.tab == DocumentTab::Addendums ? new LinkedTextBox(this) : new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("edtText"));
    text_->setTabChangesFocus(true);
    text_->setToolTip(member.textTip);
    named(text_, member.caption);
    if (member.tab == DocumentTab::Addendums)
        text_->viewport()->setMouseTracking(true);
    binding::bindMemo(rows, text_, QStringLiteral("customer"), member.textField);
    left->addWidget(text_, 1);
    columns->addLayout(left, 3);

    // The library, the buttons and the merge codes.
    auto *right = new QVBoxLayout;
    library_ = new QTableView(this);
    library_->setObjectName(QStringLiteral("grdLibrary"));
    library_->setToolTip(member.libraryTip);
    if (!member.libraryLabel.isEmpty())
        right->addWidget(labelFor(member.libraryLabel, library_, this));
    named(library_, member.libraryLabel.isEmpty() ? QStringLiteral("Document Library") : member.libraryLabel);
    // The document library builds its lists anew when it closes: each is
    // looked up by its alias whenever it is read.
    const QString listAlias = member.library;
    model_ = new objtools::forms::AreaModel(rows, member.library,
                                            {objtools::forms::textColumn(QStringLiteral("Description"), "descriptio")},
                                            [&rows, listAlias] { return objtools::visibleRows(rows.area(listAlias)); },
                                            library_);
    model_->setReadOnly(true);
    objtools::forms::followArea(library_, model_);
    library_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    library_->horizontalHeader()->setStretchLastSection(true);
    library_->setWordWrap(false);
    library_->setTextElideMode(Qt::ElideNone);
    library_->setMinimumWidth(300);
    right->addWidget(library_, 1);
    right->addWidget(new QLabel(QStringLiteral("(Double click to add to appraisal)"), this));

    append_ = workspace::forms::checkBox(QStringLiteral("chkAppend"), member.appendCaption, member.appendTip, this);
    right->addWidget(append_);
    copy_ = workspace::forms::button(QStringLiteral("cmdCopy"), member.copyCaption, member.copyTip, this);
    auto *clear = workspace::forms::button(QStringLiteral("cmdClear"), member.clearCaption, member.clearTip, this);
    auto *spell = workspace::forms::button(QStringLiteral("cmdSpell"), member.spellCaption, member.spellTip, this);
    for (QPushButton *b : {copy_, clear, spell})
        right->addWidget(b);
    // Decided when the workspace opens, as the library's lists are built then.
    copy_->setEnabled(common::hasTool(kDocumentLibrary) && session.area(listAlias).count() > 0);
    spell->setEnabled(common::hasTool(member.spell));

    codes_ = new workspace::forms::MergeCodeList(session, text_, this);
    codes_->setToolTip(member.mergeTip);
    auto *codeLabel = labelFor(QStringLiteral("Select Merge Code"), codes_, this);
    right->addWidget(codeLabel);
    right->addWidget(codes_);
    named(codes_, QStringLiteral("Select Merge Code"));
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("lblMergeHelp"),
                                                 QStringLiteral("How can I merge data into documents?"), this);
    help->setEnabled(binding::helpAvailable());
    right->addWidget(help);
    columns->addLayout(right, 2);

    showAppendMode();
    connect(&rows, &store::Rows::variableChanged, this, [this](const QString &name) {
        if (name.compare(member_.addMode, Qt::CaseInsensitive) == 0)
            showAppendMode();
    });
    connect(&rows, &store::Rows::everythingChanged, this, [this] { showAppendMode(); });
    connect(append_, &QCheckBox::clicked, this, [this](bool on) {
        run(append_, QStringLiteral("Click"), [this, on] {
            setAppendMode(rows_.session(), member_, on);
            rows_.varChanged(member_.addMode);
        });
    });
    connect(copy_, &QPushButton::clicked, this, [this] { run(copy_, QStringLiteral("Click"), [this] { copy(); }); });
    connect(library_, &QAbstractItemView::doubleClicked, this, [this] {
        run(library_, QStringLiteral("DblClick"), [this] {
            if (copy_->isEnabled())
                copy();
        });
    });
    connect(clear, &QPushButton::clicked, this, [this, clear] { run(clear, QStringLiteral("Click"), [this] { this->clear(); }); });
    connect(spell, &QPushButton::clicked, this, [this, spell] { run(spell, QStringLiteral("Click"), [this] { this->spell(); }); });
    connect(help, &workspace::forms::LinkLabel::clicked, this, [this, help] {
        run(help, QStringLiteral("Click"), [this] { shell::helpers::forms::openHelp(rows_.session(), kMergeHelpTopic); });
    });
}

void DocumentPage::selected()
{
    // What another page or a routine wrote shows as it is stored now.
    if (binding::Binding *b = binding::bindingOf(text_))
        b->load();
}

void DocumentPage::run(const QObject *control, const QString &event, const std::function<void()> &handler)
{
    handled(control, event, handler);
}

void DocumentPage::commitBoxes()
{
    for (QWidget *box : {static_cast<QWidget *>(text_), static_cast<QWidget *>(title_)})
        if (binding::Binding *b = binding::bindingOf(box))
            b->commit();
}

void DocumentPage::showAppendMode()
{
    append_->setChecked(appendMode(rows_.session(), member_));
}

void DocumentPage::copy()
{
    commitBoxes();
    copyFromLibrary(rows_.session(), member_);
    rows_.changed(QStringLiteral("customer"), member_.textField);
    rows_.changed(member_.titleAlias, member_.titleField);
    rows_.varChanged(member_.addMode);
}

void DocumentPage::clear()
{
    commitBoxes();
    clearDocument(rows_.session(), member_);
    rows_.changed(QStringLiteral("customer"), member_.textField);
    rows_.changed(member_.titleAlias, member_.titleField);
}

void DocumentPage::spell()
{
    commitBoxes();
    common::runTool(member_.spell);
    rows_.refreshAll();
}

} // namespace workspace::reportpages::forms
