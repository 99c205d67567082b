#include "workspace/objects/forms/attachmentspanel.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/errors.h"
#include "common/messages.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/delconfirm.h"
#include "workspace/objects/forms/boundcontrols.h"
#include "workspace/objects/forms/documentview.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace workspace::objects::forms {

using objtools::forms::AreaModel;
using objtools::forms::GridColumn;
using platform::dbf::Value;
namespace embed = platform::embed;

namespace {

using workspace::forms::ButtonSpec;

const ButtonSpec kButtons[] = {
    {"Command1", "&First", "Go to the first document", "button-first-icon.png", QStyle::SP_MediaSkipBackward},
    {"Command2", "&Previous", "Go to the previous document", "button-previous-icon.png", QStyle::SP_ArrowLeft},
    {"Command3", "&Next", "Go to the next document", "button-next-icon.png", QStyle::SP_ArrowRight},
    {"Command4", "&Last", "Go to the last document", "button-last-icon.png", QStyle::SP_MediaSkipForward},
    {"Command5", "&Add New", "Attach a document", "add_new_plus.png", QStyle::SP_FileDialogNewFolder},
    {"Command7", "&Save", "Save the document and its description", "save_icon.bmp", QStyle::SP_DialogSaveButton},
    {"Command8", "&Delete", "Delete this document", "delete_icon.gif", QStyle::SP_TrashIcon},
    {"Command9", "&Edit Description", "Type the description of this document", "edit-button.png",
     QStyle::SP_FileDialogContentsView},
    {"Command6", "&Browse", "Browse every attachment of the appraisal", "browse.bmp", QStyle::SP_FileDialogListView},
};

int widthFor(const QWidget *w, int chars)
{
    return w->fontMetrics().averageCharWidth() * chars + 16;
}

// "Browse": every row and column of the table, the description editable.
class BrowseAttachments : public QDialog {
public:
    BrowseAttachments(store::Rows &rows, const QString &alias, QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("browseattach"));
        setWindowTitle(QStringLiteral("Attachments"));
        setModal(true);
        std::vector<GridColumn> columns;
        const auto &st = rows.area(alias).table().structure();
        for (int i = 0; i < st.count(); ++i) {
            const platform::dbf::FieldDef &f = st.field(i);
            // The number is the table's and the document is edited from the tab.
            const bool editable = !f.autoincrement && f.type != platform::dbf::Type::General;
            columns.push_back(objtools::forms::rawColumn(f, editable));
        }
        platform::dbf::Cursor &area = rows.area(alias);
        auto *model = new AreaModel(
            rows, alias, columns, [&area] { return objtools::visibleRows(area); }, this);
        auto *grid = new QTableView(this);
        grid->setObjectName(QStringLiteral("Browse"));
        grid->setAccessibleName(QStringLiteral("Attachments"));
        objtools::forms::followArea(grid, model);
        grid->resizeColumnsToContents();
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
        buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("cmdClose"));
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(grid);
        layout->addWidget(buttons);
        resize(720, 400);
    }
};

} // namespace

AttachmentsPanel::AttachmentsPanel(store::Rows &rows, const AttachmentsPanelOptions &options, QWidget *parent)
    : QWidget(parent), rows_(rows), options_(options), attachments_(rows.session(), options.alias)
{
    using workspace::forms::note;
    store::Session &session = rows.session();

    view_ = new DocumentView(this);
    connect(view_, &DocumentView::actionChosen, this, [this] { run(view_, [this] { openDocument(); }); });

    auto *label1 = new QLabel(QStringLiteral("Attachment Description:"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    description_ = workspace::forms::lineEdit(QStringLiteral("txtDescription"),
                                             QStringLiteral("Enter the description of this attachment"), this);
    description_->setMinimumWidth(widthFor(description_, 80));
    label1->setBuddy(description_);
    binding::bindText(rows, description_, options.alias, "desc");

    model_ = new AreaModel(
        rows, options.alias,
        {[] {
             GridColumn id = objtools::forms::textColumn(QStringLiteral("ID"), "id");
             id.alignment = Qt::AlignRight | Qt::AlignVCenter;
             return id;
         }(),
         objtools::forms::textColumn(QStringLiteral("Description"), "desc")},
        [this] { return objtools::visibleRows(attachments_.area()); }, this);
    model_->setReadOnly(true);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("Grid1"));
    list_->setAccessibleName(QStringLiteral("Attachments"));
    objtools::forms::followArea(list_, model_, [this] { refresh(); });
    list_->verticalHeader()->setVisible(false);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->horizontalHeader()->setStretchLastSection(true);
    list_->setColumnWidth(0, widthFor(list_, 10));
    list_->setMinimumWidth(widthFor(list_, 10) + widthFor(list_, 40));

    auto *grid = new QGridLayout;
    grid->addWidget(view_, 0, 0, 3, 1, Qt::AlignTop);
    grid->addWidget(label1, 0, 1);
    grid->addWidget(description_, 0, 2);
    grid->addWidget(list_, 1, 1, 1, 2);

    if (options.numberBoxes) {
        captionBox_ = workspace::forms::lineEdit(QStringLiteral("txtIdCaption"), QString(), this);
        captionBox_->setReadOnly(true);
        captionBox_->setFocusPolicy(Qt::NoFocus);
        captionBox_->setFrame(false);
        captionBox_->setText(session.area("preferences").value("p_itm_obj").toBool() ? QStringLiteral("Item #:")
                                                                                     : QStringLiteral("Object ID:"));
        captionBox_->setAccessibleName(captionBox_->text());
        captionBox_->setFixedWidth(widthFor(captionBox_, 11));
        idBox_ = workspace::forms::lineEdit(QStringLiteral("txtId"), QString(), this);
        idBox_->setAccessibleName(QStringLiteral("Object ID"));
        idBox_->setFixedWidth(widthFor(idBox_, 10));
        bindShown(rows, idBox_, QStringLiteral("object"), "id", [](const Value &v) { return QString::number(v.toInt()); });
        ownIdBox_ = workspace::forms::lineEdit(QStringLiteral("txtOwnId"), QString(), this);
        ownIdBox_->setAccessibleName(QStringLiteral("Own object ID"));
        ownIdBox_->setFixedWidth(widthFor(ownIdBox_, 21));
        ownIdBox_->setFocusPolicy(Qt::ClickFocus); // never reached by the tab key
        ownIdBox_->setEnabled(!session.multi);
        bindShown(rows, ownIdBox_, QStringLiteral("object"), "id_own",
                  [](const Value &v) { return v.toString().trimmed(); });
        auto *numbers = new QHBoxLayout;
        numbers->addWidget(captionBox_);
        numbers->addWidget(idBox_);
        numbers->addWidget(ownIdBox_);
        numbers->addStretch();
        grid->addLayout(numbers, 2, 1, 1, 2);
        applyNumbering();
        connect(&rows_, &store::Rows::valueChanged, this, [this](const QString &alias, const QString &field) {
            if (alias == QLatin1String("preferences") && field == QLatin1String("use_number"))
                applyNumbering();
        });
    }

    auto *label3 = note(options.hint, this);
    label3->setObjectName(QStringLiteral("Label3"));
    auto *label4 = note(QStringLiteral("To edit or view a document, right click on the document preview or icon and "
                                       "click on Open, Edit, or Activate Contents."),
                        this);
    label4->setObjectName(QStringLiteral("Label4"));

    auto *buttons = new QHBoxLayout;
    const std::pair<const char *, void (AttachmentsPanel::*)()> handlers[] = {
        {"Command1", &AttachmentsPanel::first},     {"Command2", &AttachmentsPanel::previous},
        {"Command3", &AttachmentsPanel::next},      {"Command4", &AttachmentsPanel::last},
        {"Command5", &AttachmentsPanel::addNew},    {"Command7", &AttachmentsPanel::save},
        {"Command8", &AttachmentsPanel::remove},    {"Command9", &AttachmentsPanel::editDescription},
        {"Command6", &AttachmentsPanel::browse},
    };
    for (const ButtonSpec &spec : kButtons) {
        const QString name = QString::fromLatin1(spec.name);
        if (name == QLatin1String("Command6") && !options.browse)
            continue;
        QPushButton *b = workspace::forms::pictureButton(name, QString::fromLatin1(spec.picture), spec.fallback,
                                                         QString::fromLatin1(spec.tip), this);
        b->setText(QString::fromLatin1(spec.caption));
        b->setAutoDefault(false);
        for (const auto &[n, handler] : handlers)
            if (name == QLatin1String(n))
                connect(b, &QPushButton::clicked, this, [this, b, handler = handler] {
                    run(b, [this, handler] { (this->*handler)(); });
                });
        buttons->addWidget(b);
        if (name == QLatin1String("Command7"))
            save_ = b;
        else
            browsing_.push_back(b);
    }
    buttons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(label3);
    layout->addWidget(label4);
    layout->addStretch();
    layout->addLayout(buttons);

    setEditing(false);

    connect(&rows_, &store::Rows::positionChanged, this, [this](const QString &alias) {
        if (attachments_.byObject() && alias == QLatin1String("object"))
            follow();
        else if (alias == options_.alias)
            refresh();
    });
    connect(&rows_, &store::Rows::everythingChanged, this, [this] {
        if (rows_.isOpen(options_.alias))
            follow();
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        // Back from the desktop's program: what was saved there is offered.
        if (state == Qt::ApplicationActive && isVisible())
            run(this, [this] { takeBackChanges(); });
    });
    if (rows_.isOpen(options_.alias))
        follow();
}

AttachmentsPanel::~AttachmentsPanel()
{
    try {
        attachments_.release();
    } catch (...) {
    }
}

void AttachmentsPanel::run(QObject *control, const std::function<void()> &handler)
{
    binding::handled(control, QStringLiteral("Click"), handler);
}

void AttachmentsPanel::applyNumbering()
{
    const bool own = rows_.session().area("preferences").value("use_number").toBool();
    idBox_->setVisible(!own);
    ownIdBox_->setVisible(own);
}

void AttachmentsPanel::follow()
{
    attachments_.follow();
    model_->reload();
    rows_.moved(options_.alias);
    refresh();
}

void AttachmentsPanel::setEditing(bool editing)
{
    editing_ = editing;
    for (QPushButton *b : browsing_)
        b->setEnabled(!editing);
    save_->setEnabled(editing);
}

void AttachmentsPanel::refresh()
{
    std::optional<embed::Document> document;
    QString problem;
    try {
        document = attachments_.document();
    } catch (const embed::DocumentError &e) {
        problem = QString::fromStdString(e.what());
    }
    view_->show(document, problem);
    objtools::forms::markAreaRow(list_, model_);
}

void AttachmentsPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!rows_.isOpen(options_.alias))
        return;
    follow();
    run(this, [this] { takeBackChanges(); });
}

void AttachmentsPanel::takeBackChanges()
{
    if (attachments_.takeBackChanges() > 0) {
        rows_.changed(options_.alias, "file");
        refresh();
    }
}

void AttachmentsPanel::first()
{
    attachments_.first();
    rows_.moved(options_.alias);
}

void AttachmentsPanel::previous()
{
    attachments_.previous();
    rows_.moved(options_.alias);
}

void AttachmentsPanel::next()
{
    attachments_.next();
    rows_.moved(options_.alias);
}

void AttachmentsPanel::last()
{
    attachments_.last();
    rows_.moved(options_.alias);
}

void AttachmentsPanel::addNew()
{
    setEditing(true);
    const QString path = binding::pickFile(this, QStringLiteral("Locate File to Attach"), documentsFilter(),
                                           QStringLiteral("Select File"), QStringLiteral("Attach"));
    if (path.isEmpty()) {
        common::status(QString::fromLatin1(kAddCancelled), 1000);
        save();
        return;
    }
    if (!attachments_.add(path)) {
        save();
        return;
    }
    model_->reload();
    rows_.moved(options_.alias);
    refresh();
    description_->setFocus(Qt::OtherFocusReason);
}

void AttachmentsPanel::save()
{
    if (auto *b = binding::bindingOf(QApplication::focusWidget()))
        b->commit();
    takeBackChanges();
    setEditing(false);
    refresh();
}

void AttachmentsPanel::editDescription()
{
    setEditing(true);
    description_->setFocus(Qt::OtherFocusReason);
    refresh();
}

void AttachmentsPanel::remove()
{
    if (attachments_.byObject())
        objtools::forms::delconfirmattachobj(rows_, this);
    else
        objtools::forms::delconfirmattach(rows_, this);
    attachments_.first();
    model_->reload();
    rows_.moved(options_.alias);
    refresh();
}

void AttachmentsPanel::browse()
{
    BrowseAttachments dialog(rows_, options_.alias, this);
    dialog.exec();
    model_->reload();
    rows_.refreshAll();
    description_->setFocus(Qt::OtherFocusReason);
}

void AttachmentsPanel::openDocument()
{
    takeBackChanges();
    const QString path = attachments_.privateCopy();
    if (path.isEmpty())
        return;
    try {
        binding::openUrl(QUrl::fromLocalFile(path));
    } catch (const common::Error &) {
        common::stop(QStringLiteral("Cannot open document"),
                     QStringLiteral("No program on this computer opens the document %1.")
                         .arg(attachments_.documentName()));
    }
}

} // namespace workspace::objects::forms
