#include "quick/forms/quickwindow.h"

#include "binding/autocomplete.h"
#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/fieldspec.h"
#include "binding/forms/mergecodelist.h"
#include "binding/forms/picturebox.h"
#include "binding/forms/viewers.h"
#include "binding/services.h"
#include "binding/variables.h"
#include "common/forms/figurebox.h"
#include "common/messages.h"
#include "common/tools.h"
#include "images/forms/pickers.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/delconfirm.h"
#include "practice/forms/boxes.h"
#include "practice/forms/widgets.h"
#include "practice/links.h"
#include "quick/pictures.h"
#include "quick/printout.h"
#include "quick/spelling.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace quick::forms {

using namespace workspace::binding;
using practice::forms::caption;
using practice::forms::fitChars;
using practice::forms::fitText;
using workspace::forms::Entry;
using workspace::forms::FieldSpec;

namespace {

const QString kAlias = QString::fromLatin1(kQuick);

using workspace::forms::ButtonSpec;

// Left to right. "Create New" takes Alt+W, as "Next" holds Alt+N.
const ButtonSpec kButtons[] = {
    {"Command1", "&First", "Click here to display the first object", "top.bmp", QStyle::SP_MediaSkipBackward},
    {"Command2", "&Last", "Click here to display the last object", "bottom.bmp", QStyle::SP_MediaSkipForward},
    {"Command3", "&Next", "Click here to display the next object", "next.bmp", QStyle::SP_MediaSeekForward},
    {"Command4", "&Previous", "Click here to display the previous object", "prior.bmp", QStyle::SP_MediaSeekBackward},
    {"Command6", "Create Ne&w", "Click here to add a new object", "new.bmp", QStyle::SP_FileIcon},
    {"Command7", "&Save", "Click here to save changes or a new object", "save.bmp", QStyle::SP_DialogSaveButton},
    {"Command8", "&Edit", "Click here to edit this object", "edit.bmp", QStyle::SP_FileDialogContentsView},
    {"Command9", "&Delete", "Click here to delete this object", "delete.bmp", QStyle::SP_TrashIcon},
    {"Command10", "&Browse", "Click here to browse objects", "browse.bmp", QStyle::SP_FileDialogListView},
    {"Command5", "Print", nullptr, "print.bmp", QStyle::SP_DialogApplyButton},
    {"Command11", "Close", nullptr, "close.bmp", QStyle::SP_DialogCloseButton},
};

const QString kEditingNotice = QStringLiteral("List is disabled.  Will be enabled when save button is pressed.");
const QString kPageNotice = QStringLiteral("List is disabled.  Click on Client/Appraisal tab to enable.");

QStringList valueTypes(store::Session &session)
{
    QStringList types;
    platform::dbf::Cursor &v = session.area(QStringLiteral("valuetypes"));
    for (v.goTop(); v.atRow(); v.skip(1))
        types << v.text("vtype").trimmed();
    v.goTop();
    return types;
}

// A drop-down list without typing; a pick runs `picked`, a move only shows.
QComboBox *typeList(const QString &name, const QStringList &types, QWidget *parent)
{
    auto *list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    list->addItems(types);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

void showType(QComboBox *list, const QString &stored)
{
    const QSignalBlocker quiet(list);
    list->setCurrentIndex(list->findText(stored.trimmed(), Qt::MatchFixedString));
}

// Runs `act` on a double click on a row of a list's viewport.
class DoubleClick : public QObject {
public:
    DoubleClick(QWidget *viewport, std::function<void(const QModelIndex &)> act) : QObject(viewport), act_(std::move(act))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick)
            if (auto *view = qobject_cast<QAbstractItemView *>(static_cast<QWidget *>(watched)->parentWidget()))
                if (const QModelIndex at = view->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
                    at.isValid()) {
                    act_(at);
                    return true;
                }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void(const QModelIndex &)> act_;
};

void selectOnEntry(QLineEdit *box)
{
    common::forms::selectWholeOnEntry(box);
}

QLabel *wrapped(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QLineEdit *idBox(store::Rows &rows, QWidget *parent)
{
    auto *id = workspace::forms::lineEdit(QStringLiteral("txtId"), QString(), parent);
    practice::forms::bindNumberShown(rows, id, kAlias, "id");
    fitText(id, QStringLiteral("9999999999"));
    workspace::forms::withoutEditMenu(id);
    return id;
}

} // namespace

QuickWindow::QuickWindow(store::Rows &rows, QWidget *parent) : QDialog(parent), rows_(rows), book_(rows)
{
    setObjectName(QStringLiteral("quick"));
    setWindowTitle(QStringLiteral("Quick Appraisal"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    outer->addLayout(left, 3);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pageFrame"));
    pages_->setAccessibleName(QStringLiteral("Quick appraisal pages"));
    pages_->tabBar()->setAccessibleName(QStringLiteral("Quick appraisal pages"));
    // The tab of the active page in bold blue, the others plain black.
    pages_->tabBar()->setStyleSheet(QStringLiteral("QTabBar::tab { color: black; font-weight: normal; }"
                                                   "QTabBar::tab:selected { color: blue; font-weight: bold; }"));
    pages_->addTab(clientPage(), QStringLiteral("Client/Appraisal Information"));
    pages_->addTab(coverPage(), QStringLiteral("Cover Document/Signature"));
    pages_->addTab(objectPage(), QStringLiteral("Object Information"));
    left->addWidget(pages_, 1);

    bar_ = new QWidget(this);
    bar_->setObjectName(QStringLiteral("Commandgroup1"));
    auto *barLayout = new QHBoxLayout(bar_);
    barLayout->setContentsMargins(0, 0, 0, 0);
    for (const ButtonSpec &b : kButtons) {
        const QString name = QString::fromLatin1(b.name);
        auto *button = workspace::forms::button(name, QString::fromUtf8(b.caption),
                                                b.tip ? QString::fromUtf8(b.tip) : QString(), bar_);
        button->setIcon(workspace::forms::programPicture(QString::fromLatin1(b.picture), b.fallback));
        button->setAutoDefault(false);
        if (!b.tip)
            button->setAccessibleName(QString::fromUtf8(b.caption).remove(u'&'));
        connect(button, &QPushButton::clicked, this,
                [this, button, name] { handled(button, QStringLiteral("Click"), [this, name] { act(name); }); });
        buttons_[name] = button;
        barLayout->addWidget(button);
    }
    left->addWidget(bar_);

    auto *side = new QVBoxLayout;
    auto *listCaption = new QLabel(QStringLiteral("Quick Appraisal List"), this);
    side->addWidget(listCaption);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("Grid1"));
    list_->setAccessibleName(QStringLiteral("Quick Appraisal List"));
    listCaption->setBuddy(list_);
    model_ = new objtools::forms::AreaModel(
        rows, kAlias,
        {objtools::forms::GridColumn{QStringLiteral("Id"),
                                     [](platform::dbf::Table &t, uint32_t r) {
                                         return QString::number(t.value(r, "id").toInt());
                                     },
                                     {},
                                     Qt::AlignRight | Qt::AlignVCenter},
         objtools::forms::textColumn(QStringLiteral("Name"), "cname")},
        [&rows] { return objtools::visibleRows(rows.area(kAlias)); }, this);
    model_->setReadOnly(true);
    objtools::forms::followArea(list_, model_, [this] {
        refreshall();
        refreshimages();
    });
    list_->verticalHeader()->hide();
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setMinimumWidth(fontMetrics().horizontalAdvance(QString(30, u'M')));
    side->addWidget(list_, 1);
    notice_ = wrapped(QString(), this);
    notice_->setObjectName(QStringLiteral("Text10"));
    notice_->setMinimumWidth(fontMetrics().horizontalAdvance(kEditingNotice) / 2 + 8);
    side->addWidget(notice_);
    outer->addLayout(side, 1);

    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        handled(pages_, QStringLiteral("Activate"), [this, index] { pageChanged(index); });
    });
    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &a) {
        if (a.compare(kAlias, Qt::CaseInsensitive) == 0) {
            refreshall();
            refreshimages();
        }
    });
    connect(&rows, &store::Rows::variableChanged, this, [this](const QString &name) {
        if (name.compare(QLatin1String("_sig"), Qt::CaseInsensitive) == 0)
            signature_->showFile(workspace::frame::text(rows_.session(), QStringLiteral("_sig")));
    });
    setBrowsing(true);
    refreshall();
    refreshimages();
    resize(sizeHint().expandedTo(QSize(1100, 720)));
}

QuickWindow::~QuickWindow() = default;

QWidget *QuickWindow::clientPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("pgClient"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(wrapped(
        QStringLiteral("The quick appraisal feature allows creation of an appraisal for a single item quickly and "
                       "easily.  You can include a cover document from the library, and optionally include your "
                       "electronic signature and disclaimer."),
        page));
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    auto *id = idBox(rows_, page);
    grid->addWidget(caption(QStringLiteral("Quick ID"), id, page), 0, 0);
    grid->addWidget(id, 0, 1, Qt::AlignLeft);

    const std::vector<FieldSpec> fields = {
        {"Client Name", "txtCname", "cname", Entry::Text, 45, "Enter the client first name", true},
        {"Address1", "txtCaddr1", "caddr1", Entry::Text, 30, "Enter the client address", true},
        {"Address2", "txtCaddr2", "caddr2", Entry::Text, 30, "Enter the client address line 2", true},
        {"City", "txtCcity", "ccity", Entry::Text, 30, "Enter the client city", true},
        {"State", "txtCstate", "cstate", Entry::Letters, 0, "Enter the client state", true},
        {"Postal Code", "txtCpostal", "cpostal", Entry::Text, 10, "Enter the client zip code", true},
        {"Phone 1", "txtCphone", "cphone", Entry::Phone, 0, "Enter the client phone number", true},
        {"Phone 2", "txtCphone2", "cphone2", Entry::Phone, 0, "Phone number 2", true},
    };
    int row = 1;
    for (const FieldSpec &spec : fields) {
        QWidget *box = workspace::forms::makeField(rows_, kAlias, spec, page);
        fitChars(box, spec.entry == Entry::Phone ? 15 : spec.entry == Entry::Letters ? 3 : spec.limit + 2);
        grid->addWidget(caption(QString::fromUtf8(spec.caption), box, page), row, 0);
        grid->addWidget(box, row++, 1, Qt::AlignLeft);
    }
    name_ = page->findChild<QLineEdit *>(QStringLiteral("txtCname"));
    auto *fee = workspace::forms::lineEdit(QStringLiteral("txtIfee"), QStringLiteral("Enter the flat fee quoted"), page);
    practice::forms::bindNumber(rows_, fee, kAlias, "ifee", 9, 2, true);
    fitText(fee, QStringLiteral("$999,999,999.99"));
    grid->addWidget(caption(QStringLiteral("Fee"), fee, page), row, 0);
    grid->addWidget(fee, row++, 1, Qt::AlignLeft);

    // The valuations, on the right.
    const QStringList types = valueTypes(rows_.session());
    int right = 1;
    type1_ = typeList(QStringLiteral("cboCvaltype"), types, page);
    grid->addWidget(caption(QStringLiteral("Appraisal  Valuation Type"), type1_, page), right, 2);
    grid->addWidget(type1_, right++, 3);
    other1_ = workspace::forms::lineEdit(QStringLiteral("txtCvaltypeo"),
                                         QStringLiteral("Enter the description of this appraisal valuation"), page);
    bindText(rows_, other1_, kAlias, "cvaltypeo", {.maxLength = 50});
    fitChars(other1_, 40);
    selectOnEntry(other1_);
    offerCompletions(rows_.session(), other1_, QStringLiteral("qcvaltype1"));
    grid->addWidget(caption(QStringLiteral("Other Appraisal Valuation Type"), other1_, page), right, 2);
    grid->addWidget(other1_, right++, 3);
    auto *date = workspace::forms::lineEdit(QStringLiteral("txtDeffdate"), QStringLiteral("Enter the appraisal end date"),
                                            page);
    bindDate(rows_, date, kAlias, "deffdate");
    fitText(date, QStringLiteral("99/99/99999"));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(date);
    dateRow->addWidget(practice::forms::calendarButton(rows_, QStringLiteral("cmdGetDate"), kAlias, "deffdate", page));
    dateRow->addStretch();
    grid->addWidget(caption(QStringLiteral("Effective Date"), date, page), right, 2);
    grid->addLayout(dateRow, right++, 3);
    useSecond_ = workspace::forms::checkBox(QStringLiteral("chkLuseval2"), QStringLiteral("Use Second Valuation"), QString(),
                                            page);
    grid->addWidget(useSecond_, right++, 3);
    type2_ = typeList(QStringLiteral("cboCvaltype2"), types, page);
    type2Caption_ = caption(QStringLiteral("Appraisal  Valuation Type 2"), type2_, page);
    grid->addWidget(type2Caption_, right, 2);
    grid->addWidget(type2_, right++, 3);
    other2_ = workspace::forms::lineEdit(QStringLiteral("txtCvaltypeo2"),
                                         QStringLiteral("Enter the description of this appraisal valuation"), page);
    bindText(rows_, other2_, kAlias, "cvaltypeo2", {.maxLength = 50});
    fitChars(other2_, 40);
    selectOnEntry(other2_);
    offerCompletions(rows_.session(), other2_, QStringLiteral("qcvaltype2"));
    other2Caption_ = caption(QStringLiteral("Other Appraisal Valuation Type"), other2_, page);
    grid->addWidget(other2Caption_, right, 2);
    grid->addWidget(other2_, right++, 3);

    FieldSpec notes{"Appraisal Notes (private)", "edtMnotes", "mnotes", Entry::MemoZoom, 0,
                    "Enter notes about thie client-double click to open edit window", true};
    QWidget *notesBox = workspace::forms::makeField(rows_, kAlias, notes, page);
    layout->addWidget(caption(QString::fromUtf8(notes.caption), notesBox, page));
    layout->addWidget(notesBox, 1);
    notesLinks_ = new practice::forms::LinkBox(QStringLiteral("lnkNotes"), page);
    notesLinks_->setAccessibleName(QStringLiteral("Links in the notes"));
    notesLinks_->setFixedHeight(notesLinks_->fontMetrics().lineSpacing() + 14);
    notesLinks_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(notesLinks_);

    connect(type1_, &QComboBox::activated, this, [this](int index) {
        handled(type1_, QStringLiteral("InteractiveChange"), [this, index] {
            const QString type = type1_->itemText(index);
            book_.pickFirstType(type);
            refreshall();
            if (isOther(type))
                other1_->setFocus();
        });
    });
    connect(type2_, &QComboBox::activated, this, [this](int index) {
        handled(type2_, QStringLiteral("InteractiveChange"), [this, index] {
            const QString type = type2_->itemText(index);
            book_.pickSecondType(type);
            refreshall();
            if (isOther(type))
                other2_->setFocus();
        });
    });
    connect(useSecond_, &QCheckBox::clicked, this, [this](bool on) {
        handled(useSecond_, QStringLiteral("Click"), [this, on] { useSecondClicked(on); });
    });
    for (QLineEdit *box : {other1_, other2_})
        if (Binding *b = bindingOf(box))
            b->afterWrite = [this] { refreshall(); };
    if (Binding *b = bindingOf(notesBox))
        b->afterWrite = [this] { refreshall(); };
    return page;
}

QWidget *QuickWindow::coverPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("pgCover"));
    auto *grid = new QGridLayout(page);
    auto *id = idBox(rows_, page);
    grid->addWidget(caption(QStringLiteral("Quick ID"), id, page), 0, 0);
    grid->addWidget(id, 0, 1, Qt::AlignLeft);
    auto *title = workspace::forms::lineEdit(QStringLiteral("txtTitle"), QString(), page);
    bindText(rows_, title, kAlias, "title");
    fitChars(title, 52);
    workspace::forms::withoutEditMenu(title);
    grid->addWidget(caption(QStringLiteral("Report Title"), title, page), 1, 0);
    grid->addWidget(title, 1, 1, 1, 3, Qt::AlignLeft);

    int row = 2;
    auto addCover = [&](int cover, const char *field, const QString &captionText, const QString &pickText) {
        auto *box = workspace::forms::memoBox(QStringLiteral("edtCover%1").arg(cover == 1 ? QString() : QStringLiteral("2")),
                                              QStringLiteral("Double click to edit cover document"), page);
        box->setTabChangesFocus(false);
        bindMemo(rows_, box, kAlias, field, {.editWindow = true, .doubleClick = true, .windowTitle = captionText});
        grid->addWidget(caption(captionText, box, page), row, 0, Qt::AlignTop);
        grid->addWidget(box, row, 1, 2, 1);
        auto *pick = workspace::forms::button(QStringLiteral("cmdCover%1").arg(cover), pickText, QString(), page);
        pick->setAutoDefault(false);
        connect(pick, &QPushButton::clicked, this,
                [this, pick, cover] { handled(pick, QStringLiteral("Click"), [this, cover] { pickCover(cover); }); });
        grid->addWidget(pick, row, 2);
        auto *codes = new workspace::forms::MergeCodeList(rows_.session(), box, page, QStringLiteral("qmergecodes"));
        codes->setObjectName(QStringLiteral("cboMerge%1").arg(cover));
        codes->setToolTip(QStringLiteral("Select a merge code from the list to insert into the document"));
        codes->setAccessibleName(QStringLiteral("Select Merge Code"));
        codes->setPlaceholderText(QStringLiteral("Select Merge Code"));
        connect(codes, &workspace::forms::MergeCodeList::inserted, this, [box] {
            if (Binding *b = bindingOf(box))
                b->commit();
        });
        grid->addWidget(codes, row + 1, 2, Qt::AlignTop);
        row += 2;
    };
    addCover(1, "mcover", QStringLiteral("Cover Document"), QStringLiteral("Select Cover from Library"));
    addCover(2, "mcover2", QStringLiteral("Cover Document 2"), QStringLiteral("Select Cover 2 from Library"));

    disclaimer_ = workspace::forms::memoBox(QStringLiteral("edtMesigdiscl"), QStringLiteral("Double click to edit disclaimer"),
                                            page);
    disclaimer_->setTabChangesFocus(false);
    bindMemo(rows_, disclaimer_, kAlias, "mesigdiscl",
             {.editWindow = true, .doubleClick = true, .windowTitle = QStringLiteral("Signature Disclaimer")});
    grid->addWidget(caption(QStringLiteral("Signature Disclaimer"), disclaimer_, page), row, 0, Qt::AlignTop);
    grid->addWidget(disclaimer_, row, 1, 2, 1);
    auto *load = workspace::forms::button(QStringLiteral("cmdLoadDisclaimer"), QStringLiteral("Load Disclaimer"),
                                          QStringLiteral("Copies in the disclaimer you have in the appraisal."), page);
    load->setAutoDefault(false);
    connect(load, &QPushButton::clicked, this, [this, load] {
        handled(load, QStringLiteral("Click"), [this] {
            if (!book_.loadDisclaimer())
                disclaimer_->setFocus();
        });
    });
    grid->addWidget(load, row, 2);
    grid->addWidget(wrapped(QStringLiteral("The load disclaimer button will load the default signature disclaimer you "
                                           "previously setup in the cover pages section."),
                            page),
                    row + 1, 2);
    row += 2;

    auto *useSig = workspace::forms::checkBox(QStringLiteral("chkLuseesig"), QStringLiteral("Use e-signature"), QString(), page);
    bindCheck(rows_, useSig, kAlias, "luseesig");
    grid->addWidget(useSig, row, 0);
    grid->addWidget(wrapped(QStringLiteral("If you choose to not use the e-signature, you will be able to wet sign the "
                                           "appraisal."),
                            page),
                    row++, 1);
    signature_ = new images::forms::PictureBox(page);
    signature_->setObjectName(QStringLiteral("imgSignature"));
    signature_->setAccessibleName(QStringLiteral("Signature graphic"));
    signature_->setDropsAccepted(false);
    signature_->setFixedSize(234, 30);
    grid->addWidget(signature_, row, 0);
    grid->addWidget(wrapped(QStringLiteral("Signature graphic must be 468 X 60 in size.  Sign a blank page and scan the "
                                           "page and cut and resize to 468 X 60.  Then attach here."),
                            page),
                    row++, 1);
    selectSig_ = workspace::forms::button(QStringLiteral("cmdSelectSig"),
                                          QStringLiteral("Select signature graphic for e-signature report section"),
                                          QString(), page);
    removeSig_ = workspace::forms::button(QStringLiteral("cmdRemoveSig"), QStringLiteral("Remove signature graphic"),
                                          QString(), page);
    for (QPushButton *b : {selectSig_, removeSig_})
        b->setAutoDefault(false);
    connect(selectSig_, &QPushButton::clicked, this, [this] {
        handled(selectSig_, QStringLiteral("Click"), [this] {
            store::Session &session = rows_.session();
            const QString current = workspace::frame::text(session, QStringLiteral("_sig"));
            const QString folder = workspace::frame::fileExists(current)
                                       ? QFileInfo(current).absolutePath()
                                       : workspace::frame::text(session, QStringLiteral("_picturesfolder"));
            book_.chooseSignature(images::forms::choosePicture(this, folder, QStringLiteral("Select File")));
        });
    });
    connect(removeSig_, &QPushButton::clicked, this,
            [this] { handled(removeSig_, QStringLiteral("Click"), [this] { book_.removeSignature(); }); });
    auto *sigButtons = new QHBoxLayout;
    sigButtons->addWidget(selectSig_);
    sigButtons->addWidget(removeSig_);
    sigButtons->addStretch();
    grid->addLayout(sigButtons, row++, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    signature_->showFile(workspace::frame::text(rows_.session(), QStringLiteral("_sig")));
    return page;
}

QWidget *QuickWindow::objectPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("pgObject"));
    auto *layout = new QVBoxLayout(page);
    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    auto *id = idBox(rows_, page);
    grid->addWidget(caption(QStringLiteral("Quick ID"), id, page), 0, 0);
    grid->addWidget(id, 0, 1, Qt::AlignLeft);
    FieldSpec type{"Type of Object", "Text1", "cotype", Entry::Text, 90, nullptr, true};
    QWidget *typeBox = workspace::forms::makeField(rows_, kAlias, type, page);
    fitChars(typeBox, 60);
    grid->addWidget(caption(QString::fromUtf8(type.caption), typeBox, page), 1, 0);
    grid->addWidget(typeBox, 1, 1, 1, 3);
    FieldSpec desc{"Description", "Edit1", "codesc", Entry::MemoZoom, 0, nullptr, true};
    QWidget *descBox = workspace::forms::makeField(rows_, kAlias, desc, page);
    grid->addWidget(caption(QString::fromUtf8(desc.caption), descBox, page), 2, 0, Qt::AlignTop);
    grid->addWidget(descBox, 2, 1, 1, 3);
    auto *label = workspace::forms::lineEdit(QStringLiteral("Text6"), QString(), page);
    bindText(rows_, label, kAlias, "label", {.maxLength = 20});
    label->setAccessibleName(QStringLiteral("Flex field caption"));
    fitChars(label, 22);
    offerCompletions(rows_.session(), label, QStringLiteral("clabel"));
    grid->addWidget(label, 3, 0, Qt::AlignTop);
    FieldSpec flex{"Flex Field", "Edit2", "codesc2", Entry::MemoZoom, 0, nullptr, true};
    QWidget *flexBox = workspace::forms::makeField(rows_, kAlias, flex, page);
    flexBox->setAccessibleName(QStringLiteral("Flex field"));
    grid->addWidget(flexBox, 3, 1, 1, 3);

    auto valueRow = [&](int row, QLineEdit *&nameBox, const char *nameField, const char *valueName, const char *valueField) {
        nameBox = workspace::forms::lineEdit(QStringLiteral(""), QString(), page);
        nameBox->setObjectName(QString::fromLatin1(nameField));
        nameBox->setReadOnly(true);
        nameBox->setEnabled(false);
        nameBox->setFocusPolicy(Qt::NoFocus);
        nameBox->setAccessibleName(QStringLiteral("Valuation"));
        fitChars(nameBox, 50);
        auto *value = workspace::forms::lineEdit(QString::fromLatin1(valueName), QString(), page);
        practice::forms::bindNumber(rows_, value, kAlias, valueField, 9, 2, true);
        fitText(value, QStringLiteral("$999,999,999.99"));
        value->setAccessibleName(QStringLiteral("Value"));
        grid->addWidget(nameBox, row, 0, 1, 2);
        grid->addWidget(value, row, 2, Qt::AlignLeft);
        return value;
    };
    auto *value1 = valueRow(4, name1_, "Text3", "Text2", "ivalue");
    value2_ = valueRow(5, name2_, "Text5", "Text4", "ivalue2");
    (void)value1;
    spell_ = workspace::forms::button(QStringLiteral("Command4"), QStringLiteral("Spell Check"), QString(), page);
    spell_->setAutoDefault(false);
    connect(spell_, &QPushButton::clicked, this, [this] {
        handled(spell_, QStringLiteral("Click"), [this] {
            practice::forms::commitFocused(this);
            spellmaster_quick(rows_);
            rows_.refreshAll();
            refreshall();
            refreshimages();
        });
    });
    grid->addWidget(spell_, 4, 3, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(pictureSlot(1));
    auto swap = [&](const char *name, const char *tip, int a, int b) {
        auto *button = workspace::forms::pictureButton(QString::fromLatin1(name), QStringLiteral("swap.jpg"),
                                                       QStyle::SP_ArrowRight, QString::fromLatin1(tip), page);
        button->setAutoDefault(false);
        button->setAccessibleName(button->toolTip());
        connect(button, &QPushButton::clicked, this, [this, button, a, b] {
            handled(button, QStringLiteral("Click"), [this, a, b] {
                swapQuickPictures(rows_, a, b);
                refreshimages();
                refreshall();
            });
        });
        pictureRow->addWidget(button, 0, Qt::AlignVCenter);
    };
    swap("Command17", "Click here to swap picture 1 and picture 2", 1, 2);
    pictureRow->addWidget(pictureSlot(2));
    swap("Command6", "Click here to swap picture 2 and picture 3", 2, 3);
    pictureRow->addWidget(pictureSlot(3));
    layout->addLayout(pictureRow, 1);
    return page;
}

QWidget *QuickWindow::pictureSlot(int slot)
{
    static const char *kRotate[] = {"Command5", "Command7", "Command8"};
    auto *box = new QWidget(this);
    auto *layout = new QVBoxLayout(box);
    auto *stack = new QStackedWidget(box);
    auto *picture = new images::forms::PictureBox(stack);
    picture->setObjectName(QStringLiteral("Image%1").arg(slot));
    picture->setToolTip(QStringLiteral("Click on image to view in larger screen"));
    picture->setAccessibleName(picture->toolTip());
    picture->setDragSource(true);
    auto *note = wrapped(QStringLiteral("There is an image linked but the image file cannot be found on your system.  "
                                        "Click on the Add Picture button below to correct."),
                         stack);
    note->setObjectName(QStringLiteral("Text%1").arg(slot + 6));
    stack->addWidget(picture);
    stack->addWidget(note);
    layout->addWidget(stack, 1);
    boxes_[size_t(slot - 1)] = picture;
    missing_[size_t(slot - 1)] = note;
    auto *buttons = new QHBoxLayout;
    auto *add = workspace::forms::button(QStringLiteral("Command%1").arg(slot), QStringLiteral("Add Picture %1").arg(slot),
                                         QStringLiteral("Click here to add a picture to this object"), box);
    auto *remove = workspace::forms::button(QStringLiteral("cmdDelete%1").arg(slot), QStringLiteral("Delete Picture %1").arg(slot),
                                            QStringLiteral("Click here to delete this picture"), box);
    auto *rotate = workspace::forms::pictureButton(QString::fromLatin1(kRotate[slot - 1]), QStringLiteral("rotate.png"),
                                                   QStyle::SP_BrowserReload, QStringLiteral("Rotate Image"), box);
    rotate->setAccessibleName(rotate->toolTip());
    for (QPushButton *b : {add, remove, rotate}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(picture, &images::forms::PictureBox::clicked, this, [this, picture, slot] {
        handled(picture, QStringLiteral("Click"), [this, slot] {
            const QString file = pictureToView(rows_.session(), slot);
            if (!file.isEmpty())
                images::forms::showpict(file, this);
        });
    });
    connect(picture, &images::forms::PictureBox::dropped, this, [this, picture, slot](const QStringList &files) {
        handled(picture, QStringLiteral("DragDrop"), [this, slot, files] {
            if (dropQuickPicture(rows_, slot, files))
                refreshimages();
        });
    });
    connect(add, &QPushButton::clicked, this,
            [this, add, slot] { handled(add, QStringLiteral("Click"), [this, slot] { pickPicture(slot); }); });
    connect(remove, &QPushButton::clicked, this, [this, remove, slot] {
        handled(remove, QStringLiteral("Click"), [this, slot] {
            deleteQuickPicture(rows_, slot);
            refreshimages();
        });
    });
    connect(rotate, &QPushButton::clicked, this, [this, rotate, slot] {
        handled(rotate, QStringLiteral("Click"), [this, slot] {
            rotateQuickPicture(rows_, slot);
            refreshimages();
        });
    });
    return box;
}

void QuickWindow::refreshall()
{
    const bool atRow = book_.atRow();
    const bool second = atRow && rows_.value(kAlias, "luseval2").toBool();
    const QString t1 = rows_.value(kAlias, "cvaltype").toString();
    const QString t2 = rows_.value(kAlias, "cvaltype2").toString();
    showType(type1_, t1);
    showType(type2_, t2);
    {
        const QSignalBlocker quiet(useSecond_);
        useSecond_->setChecked(second);
    }
    for (QWidget *w : {static_cast<QWidget *>(type2Caption_), static_cast<QWidget *>(type2_)})
        w->setVisible(second);
    const bool other2 = second && isOther(t2);
    for (QWidget *w : {static_cast<QWidget *>(other2Caption_), static_cast<QWidget *>(other2_)}) {
        w->setVisible(other2);
        w->setEnabled(other2);
    }
    other1_->setEnabled(isOther(t1));
    name1_->setText(valuationName(t1, rows_.value(kAlias, "cvaltypeo").toString()));
    name2_->setText(valuationName(t2, rows_.value(kAlias, "cvaltypeo2").toString()));
    name2_->setVisible(second);
    value2_->setVisible(second);
    notesLinks_->setPlain(practice::addressesIn(rows_.value(kAlias, "mnotes").toString()));
    notesLinks_->setVisible(!notesLinks_->plain().isEmpty());
    spell_->setEnabled(atRow && spellCheckAvailable());
    const bool signature = book_.maySetSignature();
    selectSig_->setEnabled(signature);
    removeSig_->setEnabled(signature);
    for (QWidget *w : pages_->findChildren<QWidget *>())
        if (w->objectName().startsWith(QLatin1String("Command")) || w->objectName().startsWith(QLatin1String("cmdDelete")) ||
            w->objectName().startsWith(QLatin1String("cmdCover")) || w->objectName() == QLatin1String("cmdLoadDisclaimer"))
            if (w != spell_ && qobject_cast<QPushButton *>(w))
                w->setEnabled(atRow);
    setBrowsing(book_.state() == QuickBook::State::Browsing);
    model_->reload();
    objtools::forms::markAreaRow(list_, model_);
}

void QuickWindow::refreshimages()
{
    for (int slot = 1; slot <= 3; ++slot) {
        const workspace::objects::PictureDisplay shown = showQuickSlot(rows_.session(), slot);
        auto *stack = qobject_cast<QStackedWidget *>(boxes_[size_t(slot - 1)]->parentWidget());
        boxes_[size_t(slot - 1)]->setDropsAccepted(book_.atRow());
        if (shown.missing) {
            boxes_[size_t(slot - 1)]->showFile(QString());
            stack->setCurrentWidget(missing_[size_t(slot - 1)]);
        } else {
            boxes_[size_t(slot - 1)]->showFile(shown.file);
            stack->setCurrentWidget(boxes_[size_t(slot - 1)]);
        }
    }
}

void QuickWindow::setBrowsing(bool browsing)
{
    const bool atRow = book_.atRow();
    // What acts on the quick appraisal shown waits for one.
    static const QStringList needsRow = {QStringLiteral("Command8"), QStringLiteral("Command9"), QStringLiteral("Command5")};
    for (auto &[name, button] : buttons_) {
        const bool isSave = name == QLatin1String("Command7");
        button->setEnabled(browsing != isSave && (atRow || !needsRow.contains(name)));
    }
    list_->setEnabled(pages_->currentIndex() == 0 && (browsing || listFreed_));
    showListState();
}

void QuickWindow::showListState()
{
    QPalette palette = list_->palette();
    const QColor base = list_->isEnabled() ? QColor(Qt::white) : QColor(235, 235, 235);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, base);
    list_->setPalette(palette);
    if (list_->isEnabled()) {
        notice_->hide();
        return;
    }
    notice_->setText(pages_->currentIndex() == 0 ? kEditingNotice : kPageNotice);
    notice_->show();
}

void QuickWindow::pageChanged(int index)
{
    practice::forms::commitFocused(this);
    bar_->setVisible(index == 0);
    // Back on the client page the list can be used again, even while editing.
    if (index == 0 && book_.state() == QuickBook::State::Editing)
        listFreed_ = true;
    refreshall();
}

void QuickWindow::act(const QString &button)
{
    practice::forms::commitFocused(this);
    if (button == QLatin1String("Command11")) {
        close();
        return;
    }
    if (button == QLatin1String("Command1"))
        book_.first();
    else if (button == QLatin1String("Command2"))
        book_.last();
    else if (button == QLatin1String("Command3"))
        book_.next();
    else if (button == QLatin1String("Command4"))
        book_.previous();
    else if (button == QLatin1String("Command6") || button == QLatin1String("Command8")) {
        if (button == QLatin1String("Command6"))
            book_.createNew();
        else
            book_.edit();
        listFreed_ = false;
        setBrowsing(false);
        pages_->setCurrentIndex(0);
        rows_.refreshAll();
        refreshall();
        refreshimages();
        name_->setFocus();
        return;
    } else if (button == QLatin1String("Command7")) {
        book_.save();
        setBrowsing(true);
    } else if (button == QLatin1String("Command9")) {
        objtools::forms::ConfirmDeleteDialog dialog(
            QStringLiteral("delconfirmquick"), QStringLiteral("Delete Quick Appraisal Confirmation"),
            QStringLiteral("Are you sure you wish to delete this quick appraisal?"), [this] { book_.remove(); }, this);
        dialog.exec();
        book_.afterDelete();
        rows_.moved(kAlias);
    } else if (button == QLatin1String("Command10")) {
        BrowseQuick browse(rows_, this);
        browse.exec();
        rows_.refreshAll();
        refreshimages();
        refreshall();
        return;
    } else if (button == QLatin1String("Command5")) {
        printQuick(rows_, printOptions, printMode);
    }
    rows_.refreshAll();
    refreshall();
    refreshimages();
}

void QuickWindow::useSecondClicked(bool on)
{
    if (!book_.atRow()) {
        refreshall();
        return;
    }
    if (!on && book_.secondHoldsAnything() &&
        common::ask(QStringLiteral("Use Second Valuation"), QStringLiteral("Clear the second valuation?")) !=
            common::Answer::Yes) {
        refreshall();
        return;
    }
    book_.setUseSecond(on);
    rows_.refreshAll();
    refreshall();
}

void QuickWindow::pickCover(int cover)
{
    practice::forms::commitFocused(this);
    CoverPicker picker(book_, cover, this);
    picker.exec();
    rows_.refreshAll();
    refreshall();
}

void QuickWindow::pickPicture(int slot)
{
    const QString chosen = images::forms::choosePicture(this, pickerFolder(rows_.session(), slot),
                                                        QStringLiteral("Please Select Picture"));
    storeQuickPick(rows_, slot, chosen);
    refreshimages();
}

void QuickWindow::reject()
{
    // Escape presses "Close" only while it is enabled.
    auto it = buttons_.find(QStringLiteral("Command11"));
    if (it != buttons_.end() && it->second->isEnabled() && it->second->isVisible())
        close();
}

void QuickWindow::closeEvent(QCloseEvent *event)
{
    practice::forms::commitFocused(this);
    // The window goes on the next turn of the event loop: nothing may bring
    // back what `Unload` released in the meantime.
    disconnect(&rows_, nullptr, this, nullptr);
    book_.unload();
    event->accept();
}

BrowseQuick::BrowseQuick(store::Rows &rows, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("gridformquick"));
    setWindowTitle(QStringLiteral("Browse Quick Appraisals "));
    setModal(true);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->setAccessibleName(QStringLiteral("Quick appraisals"));
    auto *model = new objtools::forms::AreaModel(
        rows, kAlias,
        {objtools::forms::GridColumn{QStringLiteral("Quick ID"),
                                     [](platform::dbf::Table &t, uint32_t r) {
                                         return QString::number(t.value(r, "id").toInt());
                                     },
                                     {},
                                     Qt::AlignRight | Qt::AlignVCenter},
         objtools::forms::textColumn(QStringLiteral("Client Name"), "cname", 0, true),
         objtools::forms::textColumn(QStringLiteral("Object Type"), "cotype", 0, true),
         objtools::forms::moneyColumn(QStringLiteral("Value"), "ivalue", true)},
        [&rows] { return objtools::visibleRows(rows.area(kAlias)); }, this);
    objtools::forms::followArea(grid, model);
    grid->verticalHeader()->hide();
    grid->setShowGrid(true);
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid, 1);
    auto *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(close, 0, Qt::AlignRight);
    resize(760, 420);
}

CoverPicker::CoverPicker(QuickBook &book, int cover, QWidget *parent) : QDialog(parent)
{
    setObjectName(cover == 2 ? QStringLiteral("gridformquickcover2") : QStringLiteral("gridformquickcover"));
    setWindowTitle(QStringLiteral("Select Document for Cover "));
    practice::forms::withoutCloseBox(this);
    setModal(true);
    store::Rows &rows = book.rows();
    const QString library = QStringLiteral("template");
    rows.goTop(library);
    auto *layout = new QVBoxLayout(this);
    auto *grid = new QTableView(this);
    grid->setObjectName(QStringLiteral("Grid1"));
    grid->setToolTip(QStringLiteral("Double click on the library document to add to the appraisal"));
    grid->setAccessibleName(QStringLiteral("Document Library"));
    auto *heading = new QLabel(QStringLiteral("Document Library"), this);
    heading->setBuddy(grid);
    layout->addWidget(heading);
    auto *model = new objtools::forms::AreaModel(
        rows, library, {objtools::forms::textColumn(QStringLiteral("Description"), "descriptio")},
        [&rows] { return libraryDocuments(rows.session()); }, this);
    model->setReadOnly(true);
    objtools::forms::followArea(grid, model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(grid, 1);
    auto copyRow = [this, &book, cover](uint32_t row) {
        book.copyCover(cover, row);
        accept();
    };
    auto copy = [&rows, library, copyRow] { copyRow(rows.atRow(library) ? rows.recno(library) : 0); };
    // The list follows the library's row on the first click, which starts it
    // afresh; the double click is taken from the viewport itself.
    grid->viewport()->installEventFilter(new DoubleClick(grid->viewport(), [grid, model, copyRow](const QModelIndex &at) {
        handled(grid, QStringLiteral("DblClick"), [model, copyRow, at] { copyRow(model->recnoAt(at.row())); });
    }));
    auto *buttons = new QHBoxLayout;
    auto *take = workspace::forms::button(QStringLiteral("Command2"), QStringLiteral("Copy Selected To Cover and Close"),
                                          QStringLiteral("Click here to copy the selected library document to this appraisal"),
                                          this);
    take->setEnabled(!libraryDocuments(rows.session()).empty());
    connect(take, &QPushButton::clicked, this, [take, copy] { handled(take, QStringLiteral("Click"), copy); });
    auto *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    for (QPushButton *b : {take, close}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    resize(520, 380);
}

void registerQuickTools(store::Session &session)
{
    store::Session *s = &session;
    static QPointer<QWidget> open;
    common::registerTool(QStringLiteral("quick"), [s] {
        practice::forms::showOnce(open, [s](QWidget *p) { return new QuickWindow(store::rows(*s), p); });
    });
}

} // namespace quick::forms
