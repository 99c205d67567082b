#include "workspace/reportpages/forms/imagemanagertab.h"

#include "binding/forms/controls.h"
#include "binding/objectroutines.h"
#include "binding/services.h"
#include "images/forms/slotgroup.h"
#include "images/forms/slottools.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "shell/errorhandler.h"
#include "shell/helpers/forms/helptopic.h"
#include "workspace/frame/forms/appraisalwindow.h"
#include "workspace/objects/navigation.h"
#include "workspace/reportpages/forms/reportcontrols.h"
#include "workspace/reportpages/imagemanager.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace workspace::reportpages::forms {

using images::forms::SlotGroup;
using images::forms::SlotSpec;

namespace {

constexpr int kManageTopic = 6000;
constexpr int kTroubleshootTopic = 5900;

SlotSpec spec(int slot)
{
    auto pick = [slot](const char *first3, const char *four, const char *rest) {
        return QString::fromLatin1(slot <= 3 ? first3 : slot == 4 ? four : rest);
    };
    static const char *edits[] = {"Click here to edit this picture in your default image editor",
                                  "Click here to edit this image in your default image editor",
                                  "Click here to edit this image in your default image editor",
                                  "Click here to edit this image ", "Click here to edit this image ",
                                  "Click here to edit this image"};
    auto named = [slot](const char *stem) { return QString::fromLatin1(stem) + QString::number(slot); };
    SlotSpec s;
    s.slot = slot;
    s.box = {named("imgSlot"), QStringLiteral("Click on image to view in larger screen"), {}};
    s.note = {named("lblMissing"),
              slot == 2 ? QStringLiteral("Click in picture to view in a larger screen")
                        : QStringLiteral("Click on picture to view in a larger screen"),
              {}};
    s.caption = {named("edtCaption"), QStringLiteral("Click here to enter the caption "), {}};
    s.add = images::forms::control(SlotSpec::addIcon(), named("cmdAdd"),
                                   pick("Click here to add a picture to this object",
                                        "Click here to add an image to this object",
                                        "Click here to add an image to this object"));
    s.remove = images::forms::control(SlotSpec::deleteIcon(), named("cmdDelete"),
                                      pick("Click here to delete this picture",
                                           "Click here to delete the image from this object",
                                           "Click here to delete this image"));
    s.captionButton = images::forms::control(SlotSpec::captionIcon(), named("cmdCaption"),
                                             pick("Click here to enter the caption for this picture",
                                                  "Click here to enter the caption", "Click here to enter the caption"));
    s.edit = images::forms::control(SlotSpec::editIcon(), named("cmdEdit"), QString::fromLatin1(edits[slot - 1]));
    s.rotate = images::forms::control(SlotSpec::rotateIcon(), named("cmdRotate"), QStringLiteral("Rotate Image"));
    s.missingText = QStringLiteral("There is an image linked but the image file cannot be found on your system.  Click "
                                   "on the Add Picture button below to correct.");
    return s;
}

} // namespace

void registerImageManager()
{
    workspace::forms::registerPage(QString::fromLatin1(kImageManagerPage),
                                   [](store::Rows &rows, workspace::forms::AppraisalWindow &) {
                                       return new ImageManagerTab(rows);
                                   });
}

ImageManagerTab::ImageManagerTab(store::Rows &rows, QWidget *parent) : WorkspacePage(parent), rows_(rows)
{
    setObjectName(QString::fromLatin1(kImageManagerPage));
    store::Session &session = rows.session();
    const bool items = session.area("preferences").value("p_itm_obj").toBool();
    const QString thing = items ? QStringLiteral("Item") : QStringLiteral("Object");

    QWidget *body = scrolledBody(this);
    auto *columns = new QHBoxLayout(body);

    // Left: the objects, the navigation, the links and the legend.
    auto *left = new QVBoxLayout;
    grid_ = new QTableView(body);
    grid_->setObjectName(QStringLiteral("grdObjects"));
    grid_->setAccessibleName(thing + QStringLiteral("s"));
    using objtools::forms::GridColumn;
    GridColumn id = objtools::forms::textColumn(QStringLiteral("ID"), "id");
    id.alignment = Qt::AlignRight | Qt::AlignVCenter;
    GridColumn value = objtools::forms::moneyColumn(QStringLiteral("Value"), "value");
    value.alignment = Qt::AlignRight | Qt::AlignVCenter;
    platform::dbf::Cursor &object = session.area("object");
    model_ = new objtools::forms::AreaModel(
        rows, QStringLiteral("object"),
        {id, value, objtools::forms::textColumn(QStringLiteral("Category"), "category"),
         objtools::forms::textColumn(QStringLiteral("Description"), "descriptio", 50),
         objtools::forms::textColumn(QStringLiteral("Type"), "type", 50)},
        [&object] { return objtools::visibleRows(object); }, grid_);
    model_->setReadOnly(true);
    objtools::forms::followArea(grid_, model_, [this] {
        run(QStringLiteral("grdObjects.AfterRowColChange"), [this] {
            workspace::frame::objectrefreshimages(rows_.session());
            showSlots();
        });
    });
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setSectionsClickable(false);
    // Every cell shows its text whole; the grid scrolls sideways instead.
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->horizontalHeader()->setStretchLastSection(false);
    connect(model_, &QAbstractItemModel::modelReset, grid_, [this] { grid_->resizeColumnsToContents(); });
    grid_->verticalHeader()->setDefaultSectionSize(20);
    grid_->setMinimumSize(460, 300);
    // The current row stays marked while the grid has not the focus.
    QPalette marked = grid_->palette();
    marked.setColor(QPalette::Inactive, QPalette::Highlight, marked.color(QPalette::Active, QPalette::Highlight));
    marked.setColor(QPalette::Inactive, QPalette::HighlightedText,
                    marked.color(QPalette::Active, QPalette::HighlightedText));
    grid_->setPalette(marked);
    left->addWidget(grid_, 1);
    captionHeaders();
    grid_->resizeColumnsToContents();

    auto *navigation = new QGridLayout;
    struct Move {
        const char *name;
        const char *caption;
        const char *tip;
        std::function<void(store::Session &)> move;
    };
    const Move moves[] = {
        {"cmdHighlightFirst", "Highlight &First ", "Click here to highlight the first object in the list",
         workspace::objects::goFirst},
        {"cmdHighlightPrevious", "Highlight &Previous ", "Click here to highlight the previous object in the list",
         highlightPrevious},
        {"cmdHighlightNext", "Highlight &Next ", "Click here to highlight the next object in the list", highlightNext},
        {"cmdHighlightLast", "Highlight &Last ", "Click here to highlight the last object in the list",
         workspace::objects::goLast},
    };
    int at = 0;
    for (const Move &m : moves) {
        QPushButton *b = workspace::forms::button(QString::fromLatin1(m.name), QString::fromLatin1(m.caption) + thing,
                                                  QString::fromLatin1(m.tip), body);
        auto move = m.move;
        connect(b, &QPushButton::clicked, this,
                [this, b, move] { run(b->objectName() + QStringLiteral(".Click"), [this, move] { navigate(move); }); });
        navigation->addWidget(b, at / 2, at % 2);
        ++at;
    }
    left->addLayout(navigation);
    auto *tools = new QHBoxLayout;
    const images::forms::LinkButtons buttons =
        images::forms::linkButtons(rows_, QStringLiteral("cmdViewLinks"), QStringLiteral("&View Links"),
                                   QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh Pictures"), body);
    tools->addWidget(buttons.links);
    tools->addWidget(buttons.refresh);
    tools->addStretch();
    left->addLayout(tools);
    for (const auto &[name, text, topic] :
         {std::tuple{"lblManageImages", "How do I manage images?", kManageTopic},
          std::tuple{"lblTroubleshoot", "How do I troubleshoot image problems?", kTroubleshootTopic}}) {
        auto *help = new workspace::forms::LinkLabel(QString::fromLatin1(name), QString::fromLatin1(text), body);
        help->setEnabled(workspace::binding::helpAvailable());
        const int t = topic;
        connect(help, &workspace::forms::LinkLabel::clicked, this, [this, help, t] {
            run(help->objectName() + QStringLiteral(".Click"),
                [this, t] { shell::helpers::forms::openHelp(rows_.session(), t); });
        });
        left->addWidget(help);
    }
    left->addWidget(images::forms::iconLegend({{SlotSpec::addIcon(), QStringLiteral("-Add Image")},
                                               {SlotSpec::deleteIcon(), QStringLiteral("-Delete Image")},
                                               {SlotSpec::editIcon(), QStringLiteral("-Edit Image")},
                                               {SlotSpec::captionIcon(), QStringLiteral("-Edit Caption")},
                                               {SlotSpec::swapIcon(), QStringLiteral("-Swap Image Locations")}},
                                              body));
    columns->addLayout(left, 0);

    // Right: the six pictures, three to a row, each pair with its swap button.
    auto *pictures = new QGridLayout;
    auto swapButton = [this, body](int a) {
        const QString tip = QStringLiteral("Click here to swap picture %1 and picture %2").arg(a).arg(a + 1);
        QPushButton *swap = images::forms::iconButton(
            images::forms::control(SlotSpec::swapIcon(), QStringLiteral("cmdSwap%1%2").arg(a).arg(a + 1), tip), body);
        connect(swap, &QPushButton::clicked, this, [this, swap, a] {
            run(swap->objectName() + QStringLiteral(".Click"),
                [this, a] { images::forms::swapSlots(rows_, a, a + 1, this); });
        });
        return swap;
    };
    for (int slot = 1; slot <= 6; ++slot) {
        auto *group = new SlotGroup(rows, spec(slot), body);
        slots_[size_t(slot - 1)] = group;
        const int row = slot <= 3 ? 0 : 2;
        const int column = ((slot - 1) % 3) * 2;
        pictures->addWidget(group, row, column);
        if (slot % 3 != 0)
            pictures->addWidget(swapButton(slot), row, column + 1, Qt::AlignCenter);
    }
    // Pictures 3 and 4 meet across the rows.
    pictures->addWidget(swapButton(3), 1, 4, Qt::AlignCenter);
    pictures->setRowStretch(3, 1);
    columns->addLayout(pictures, 1);
    showSlots();
}

void ImageManagerTab::run(const QString &control, const std::function<void()> &handler)
{
    shell::runAction(QStringLiteral("appraisal"), control, handler);
}

void ImageManagerTab::navigate(const std::function<void(store::Session &)> &move)
{
    move(rows_.session());
    rows_.moved(QStringLiteral("object"));
    images::forms::refreshPictures(rows_, this);
}

void ImageManagerTab::captionHeaders()
{
    const QStringList headers = imagemgrlabelrefresh(rows_.session());
    for (int c = 0; c < headers.size(); ++c)
        model_->setHeader(c, headers[c]);
}

void ImageManagerTab::showSlots()
{
    for (SlotGroup *group : slots_)
        group->showSlot();
}

void ImageManagerTab::selected()
{
    model_->reload();
    objtools::forms::markAreaRow(grid_, model_);
    grid_->setFocus();
    workspace::frame::objectrefreshimages(rows_.session());
    showSlots();
    captionHeaders();
}

void ImageManagerTab::reapply(workspace::forms::Rule rule)
{
    if (rule == workspace::forms::Rule::Pictures)
        showSlots();
    else if (rule == workspace::forms::Rule::Captions)
        captionHeaders();
}

} // namespace workspace::reportpages::forms
