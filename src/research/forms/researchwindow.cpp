#include "research/forms/researchwindow.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/picturebox.h"
#include "binding/services.h"
#include "common/messages.h"
#include "common/tools.h"
#include "objtools/arearows.h"
#include "objtools/browsecolumns.h"
#include "objtools/forms/areamodel.h"
#include "platform/dbf/table.h"
#include "research/building.h"
#include "research/forms/copywindow.h"
#include "research/forms/pictures.h"
#include "research/forms/zoomwindows.h"
#include "research/researchrows.h"
#include "research/searching.h"
#include "shell/helpers/forms/helptopic.h"
#include "shell/launcher.h"
#include "store/opening.h"
#include "store/places.h"
#include "workspace/objects/forms/boundcontrols.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace research::forms {

using platform::dbf::Decimal;
using platform::dbf::Table;
using platform::dbf::Value;
using workspace::binding::handled;
using workspace::objects::forms::bindShown;

namespace {

constexpr int kWindowTopic = 4800;
constexpr int kResearchTopic = 5700;

enum Tab { Information, Flex, Images, Comparables, SetDetails, History };

const QString kObjects = QString::fromLatin1(kObjectArchive);
const QString kComps = QString::fromLatin1(kCompArchive);
const QString kSets = QString::fromLatin1(kSetArchive);

struct Described {
    const char *field, *caption, *builtIn;
};

// The thirteen descriptive fields in the order tab 1 shows them.
const Described kDescriptive[] = {
    {"descriptio", "nlabdesc", "Description"}, {"material", "nlabmat", "Material"},
    {"measure", "nlabmeas", "Measurements"},   {"inscript", "nlabinsc", "Inscription"},
    {"features", "nlabfeat", "Features"},      {"title", "nlabtitle", "Title"},
    {"subject", "nlabsub", "Subject"},         {"date", "nlabdate", "Date"},
    {"maker", "nlabmaker", "Maker"},           {"type", "nlabtype", "Type"},
    {"condition", "nlabcond", "Condition"},    {"provenance", "nlabprov", "Provenance"},
    {"origin", "nlaborigin", "Origin"},
};

QString trimmedText(const Value &v)
{
    return v.toString().trimmed();
}

// A read-only box that shows the row's own caption of a field.
QLineEdit *captionBox(store::Rows &rows, const QString &alias, const char *field, QWidget *parent, int chars = 15)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1("cap") + QString::fromLatin1(field));
    box->setFrame(false);
    box->setFocusPolicy(Qt::NoFocus);
    // Wide enough for a caption of its column's width.
    box->setFixedWidth(box->fontMetrics().averageCharWidth() * chars + 12);
    bindShown(rows, box, alias, field, trimmedText);
    return box;
}

QLineEdit *shownBox(store::Rows &rows, const QString &name, const QString &alias, const char *field,
                    std::function<QString(const Value &)> format, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFocusPolicy(Qt::ClickFocus);
    bindShown(rows, box, alias, field, std::move(format));
    return box;
}

QLineEdit *line(const QString &name, const QString &tip, QWidget *parent)
{
    auto *box = workspace::forms::lineEdit(name, tip, parent);
    return box;
}

QString dateText(const Value &v)
{
    const QDate d = v.toDate().toQDate();
    return d.isValid() ? QLocale().toString(d, workspace::binding::shortDateFormat()) : QString();
}

images::forms::PictureBox *pictureBox(const QString &name, const QString &tip, QWidget *parent)
{
    auto *box = new images::forms::PictureBox(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->setAccessibleName(tip);
    box->setDropsAccepted(false);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

// A double click on a research text box opens the zoom on its field.
class ZoomOnDoubleClick : public QObject {
public:
    ZoomOnDoubleClick(store::Rows &rows, QPlainTextEdit *box, const QString &field)
        : QObject(box), rows_(rows), box_(box), field_(field)
    {
        box->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonDblClick)
            return QObject::eventFilter(watched, event);
        handled(box_, QStringLiteral("DblClick"), [this] {
            // What the box holds goes to the table first, so the zoom shows it.
            if (auto *b = workspace::binding::bindingOf(box_))
                b->commit();
            editobjectarchivefield(rows_, field_, false, box_->window());
        });
        return true;
    }

private:
    store::Rows &rows_;
    QPlainTextEdit *box_;
    QString field_;
};

QPlainTextEdit *researchText(store::Rows &rows, const char *field, QWidget *parent)
{
    auto *box = workspace::forms::memoBox(QString::fromLatin1("txt") + QString::fromLatin1(field),
                                          QStringLiteral("Double click to edit"), parent);
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 3 + 10);
    workspace::binding::bindMemo(rows, box, kObjects, field);
    new ZoomOnDoubleClick(rows, box, kObjects + '.' + QString::fromLatin1(field));
    return box;
}

bool droppablePicture(const QString &file)
{
    static const QStringList kinds = {"png", "gif", "jpg", "bmp", "tif"};
    return kinds.contains(QFileInfo(file).suffix().toLower());
}

} // namespace

ResearchWindow::ResearchWindow(store::Rows &rows, QWidget *parent) : QDialog(parent), rows_(rows)
{
    store::Session &session = rows.session();
    setObjectName(QStringLiteral("frmObjectResearch"));
    setWindowTitle(QStringLiteral("Object Research Database"));
    setModal(true);
    new shell::helpers::forms::HelpTopic(session, this, kWindowTopic);

    // The load: every included appraisal gathered, the screen kept up while it runs.
    buildResearch(session, [](int, int) { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });

    auto *layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("pgfResearch"));
    tabs_->addTab(informationTab(), QStringLiteral("Object Information"));
    tabs_->addTab(flexTab(), QStringLiteral("Flex Fields"));
    tabs_->addTab(imagesTab(), QStringLiteral("Object Images"));
    tabs_->addTab(comparablesTab(), QStringLiteral("Comparables-"));
    tabs_->addTab(setTab(), QStringLiteral("Set Details"));
    tabs_->addTab(historyTab(), QStringLiteral("History"));
    layout->addWidget(tabs_, 1);
    layout->addWidget(commandGroup());
    connect(tabs_, &QTabWidget::currentChanged, this,
            [this](int index) { handled(tabs_, QStringLiteral("Click"), [this, index] { tabChanged(index); }); });

    // Tab 5 reads "Set Details" until the pictures are first refreshed.
    compcount(session);
    tabs_->setTabText(Comparables, "Comparables-" + QString::number(session.var("_compcount").toInt()));
    showPictures();
    showComparablePicture();
    tabs_->setTabText(SetDetails, setTabTitle(session));
    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &alias) {
        if (alias == kObjects && tabs_->currentIndex() == History)
            showPictures();
    });
    const QRect screen = (parent ? parent->screen() : QGuiApplication::primaryScreen())->availableGeometry();
    resize(std::min(1560, screen.width() - 20), std::min(900, screen.height() - 40));
}

ResearchWindow::~ResearchWindow()
{
    for (auto *m : {objects_, comparables_, setLines_, history_})
        if (m)
            m->setFrozen(true);
}

QWidget *ResearchWindow::commandGroup()
{
    commands_ = new QWidget(this);
    commands_->setObjectName(QStringLiteral("grpCommands"));
    auto *row = new QHBoxLayout(commands_);
    struct Command {
        const char *name, *caption, *tip;
        std::function<void()> act;
    };
    const Command commands[] = {
        {"cmdFirst", "First", "Click here to show first object", [this] { moveObject(rows_, Move::First); refresh(); }},
        {"cmdLast", "Last", "Click here to show last object", [this] { moveObject(rows_, Move::Last); refresh(); }},
        {"cmdNext", "Next", "Click here to show next object", [this] { moveObject(rows_, Move::Next); refresh(); }},
        {"cmdPrevious", "Previous", "Click here to show previous object",
         [this] { moveObject(rows_, Move::Previous); refresh(); }},
        {"cmdClose", "Close", "Click here to close", [this] { reject(); }},
        {"cmdCopy", "Copy to Appraisal", "Click here to copy object to current appraisal", [this] { copyObject(); }},
        {"cmdSearch", "Search", "Click here to search", [this] { searchResearch(); }},
    };
    for (const Command &c : commands) {
        QPushButton *b = workspace::forms::button(QString::fromLatin1(c.name), QString::fromLatin1(c.caption),
                                                  QString::fromLatin1(c.tip), commands_);
        b->setAutoDefault(false);
        std::function<void()> act = c.act;
        connect(b, &QPushButton::clicked, this, [b, act] { handled(b, QStringLiteral("Click"), act); });
        row->addWidget(b);
    }
    row->addStretch();
    return commands_;
}

QWidget *ResearchWindow::informationTab()
{
    store::Session &session = rows_.session();
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pgInformation"));
    auto *band = new QHBoxLayout(page);

    auto *left = new QVBoxLayout;
    objectList_ = new QTableView(page);
    objectList_->setObjectName(QStringLiteral("grdObjects"));
    objectList_->setAccessibleName(QStringLiteral("Research objects"));
    objectList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    objectList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    objects_ = new objtools::forms::AreaModel(
        rows_, kObjects,
        {objtools::forms::textColumn(QStringLiteral("Appraisal ID"), "app_id"),
         objtools::forms::GridColumn{QStringLiteral("Object ID"),
                                     [](Table &t, uint32_t r) { return QString::number(t.value(r, "id").toInt()); },
                                     {}, Qt::AlignRight | Qt::AlignVCenter},
         objtools::forms::textColumn(QStringLiteral("Type"), "type", 25)},
        [&session] { return objtools::visibleRows(session.area(kObjectArchive)); }, objectList_);
    objects_->setReadOnly(true);
    objtools::forms::followArea(objectList_, objects_, [this] { refresh(); });
    const QFontMetrics fm = objectList_->fontMetrics();
    // Each column as wide as its longest entry: the appraisal names gathered, nine digits, 25 characters.
    int appWidth = fm.horizontalAdvance(QStringLiteral("Appraisal ID")) + 16;
    {
        Table &t = session.area(kObjectArchive).table();
        QString longest;
        for (uint32_t r = 1, n = t.recordCount(); r <= n; ++r) {
            const QString app = t.value(r, "app_id").toString().trimmed();
            if (app.size() > longest.size())
                longest = app;
        }
        appWidth = std::max(appWidth, fm.horizontalAdvance(longest + QStringLiteral("WW")) + 8);
    }
    objectList_->setColumnWidth(0, appWidth);
    objectList_->setColumnWidth(1, fm.horizontalAdvance(QStringLiteral("999999999")) + 16);
    objectList_->setColumnWidth(2, fm.averageCharWidth() * 25 + 16);
    objectList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    objectList_->setFixedWidth(objectList_->columnWidth(0) + objectList_->columnWidth(1) + objectList_->columnWidth(2)
                               + objectList_->verticalHeader()->sizeHint().width()
                               + objectList_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8);
    left->addWidget(objectList_, 1);
    auto *arrows = new QHBoxLayout;
    for (const auto &[name, tip, move] : {std::tuple{"cmdUp", "Previous object", Move::Previous},
                                          std::tuple{"cmdDown", "Next object", Move::Next}}) {
        QPushButton *b = workspace::forms::pictureButton(
            QString::fromLatin1(name), QString(),
            move == Move::Previous ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown, QString::fromLatin1(tip), page);
        b->setAccessibleName(QString::fromLatin1(tip));
        b->setAutoDefault(false);
        const Move m = move;
        connect(b, &QPushButton::clicked, this, [this, b, m] {
            handled(b, QStringLiteral("Click"), [this, m] {
                moveObject(rows_, m);
                refresh();
            });
        });
        arrows->addWidget(b);
    }
    arrows->addStretch();
    left->addLayout(arrows);
    auto *previewLabel = new QLabel(QStringLiteral("Image 1 Preview"), page);
    preview_ = pictureBox(QStringLiteral("imgPreview"), QStringLiteral("Click on image to view in larger window"), page);
    preview_->setFixedSize(220, 165);
    connect(preview_, &images::forms::PictureBox::clicked, this, [this] {
        handled(preview_, QStringLiteral("Click"),
                [this] { viewPicture(rows_.session(), rows_.var(QStringLiteral("_p1a")).toString(), preview_); });
    });
    left->addWidget(previewLabel);
    left->addWidget(preview_);
    auto *help = new workspace::forms::LinkLabel(QStringLiteral("lblWhatIs"), QStringLiteral("What is Object Research?"), page);
    help->setAccessibleName(QStringLiteral("What is Object Research?"));
    help->setEnabled(workspace::binding::helpAvailable());
    connect(help, &workspace::forms::LinkLabel::clicked, this, [this, help] {
        handled(help, QStringLiteral("Click"), [this] { shell::helpers::forms::openHelp(rows_.session(), kResearchTopic); });
    });
    left->addWidget(help);
    band->addLayout(left);

    auto *fieldsPage = new QWidget;
    auto *grid = new QGridLayout(fieldsPage);
    int r = 0, c = 0;
    for (const Described &d : kDescriptive) {
        grid->addWidget(captionBox(rows_, kObjects, d.caption, fieldsPage), r, c * 2, Qt::AlignTop);
        QPlainTextEdit *box = researchText(rows_, d.field, fieldsPage);
        box->setAccessibleName(QString::fromLatin1(d.builtIn));
        grid->addWidget(box, r, c * 2 + 1);
        if (++c == 2) {
            c = 0;
            ++r;
        }
    }
    if (c)
        ++r;
    auto addLine = [&](QWidget *caption, QWidget *box, int column) {
        grid->addWidget(caption, r, column * 2, Qt::AlignRight);
        grid->addWidget(box, r, column * 2 + 1, Qt::AlignLeft);
        if (auto *l = qobject_cast<QLabel *>(caption))
            l->setBuddy(box);
    };
    for (const auto &[field, caption, builtIn] : {std::tuple{"category", "nlabcat", "Category"},
                                                  std::tuple{"subcat", "nlabscat", "SubCategory"}}) {
        QLineEdit *box = line(QString::fromLatin1("txt") + QString::fromLatin1(field), QString(), fieldsPage);
        box->setAccessibleName(QString::fromLatin1(builtIn));
        box->setMinimumWidth(fm.horizontalAdvance(QString(30, 'W')) * 2 / 3);
        workspace::binding::bindText(rows_, box, kObjects, field);
        addLine(captionBox(rows_, kObjects, caption, fieldsPage), box, std::string(field) == "category" ? 0 : 1);
    }
    ++r;
    {
        QLineEdit *app = shownBox(rows_, QStringLiteral("txtAppId"), kObjects, "app_id", trimmedText, fieldsPage);
        app->setMinimumWidth(fm.horizontalAdvance(QString(30, 'W')) * 2 / 3);
        addLine(new QLabel(QStringLiteral("Appraisal ID:"), fieldsPage), app, 0);
        QLineEdit *guid = shownBox(rows_, QStringLiteral("txtGuid"), kObjects, "guid", trimmedText, fieldsPage);
        guid->setMinimumWidth(fm.horizontalAdvance(QStringLiteral("{WWWWWWWW-WWWW-WWWW-WWWW-WWWWWWWWWWWW}")) * 3 / 4);
        addLine(new QLabel(QStringLiteral("Unique ID:"), fieldsPage), guid, 1);
        ++r;
        QLineEdit *id = line(QStringLiteral("txtId"), QStringLiteral("Enter Object ID-up to 8 characters"), fieldsPage);
        id->setFixedWidth(fm.horizontalAdvance(QStringLiteral("999999999")) + 20);
        // A new number moves the object to its place in the list.
        workspace::objects::forms::bindWhole(rows_, id, kObjects, "id", 0, 999999999, [this] {
            objects_->reload();
            objtools::forms::markAreaRow(objectList_, objects_);
        });
        addLine(new QLabel(QStringLiteral("Object ID:"), fieldsPage), id, 0);
        QLineEdit *own = line(QStringLiteral("txtIdOwn"), QStringLiteral("Enter Object ID-up to 8 characters"), fieldsPage);
        own->setMinimumWidth(fm.horizontalAdvance(QString(20, 'W')) * 2 / 3);
        workspace::binding::bindText(rows_, own, kObjects, "id_own", {20});
        addLine(new QLabel(QStringLiteral("Own Object ID:"), fieldsPage), own, 1);
        ++r;
        QLineEdit *quantity = line(QStringLiteral("txtQuantity"), QStringLiteral("Enter the quantity of items "), fieldsPage);
        quantity->setFixedWidth(fm.horizontalAdvance(QStringLiteral("99999")) + 20);
        workspace::objects::forms::bindWhole(rows_, quantity, kObjects, "quantity", 0, 9999);
        addLine(new QLabel(QStringLiteral("Quantity:"), fieldsPage), quantity, 0);
        objectCount_ = new QLineEdit(fieldsPage);
        objectCount_->setObjectName(QStringLiteral("txtNoOfObjects"));
        objectCount_->setReadOnly(true);
        objectCount_->setFocusPolicy(Qt::ClickFocus);
        objectCount_->setText(QString::number(session.var(QStringLiteral("_noofobjects")).toLongLong()));
        objectCount_->setFixedWidth(fm.horizontalAdvance(QStringLiteral("9999999")) + 20);
        addLine(new QLabel(QStringLiteral("# of Objects"), fieldsPage), objectCount_, 1);
        ++r;
    }
    static const char *const amounts[] = {"value", "val1", "val2", "val3", "val4"};
    for (int n = 0; n < 5; ++n) {
        QLineEdit *box = line(QString::fromLatin1("txt") + QString::fromLatin1(amounts[n]),
                              QStringLiteral("Enter appraised value"), fieldsPage);
        box->setAccessibleName(QStringLiteral("Value %1").arg(n + 1));
        box->setFixedWidth(fm.horizontalAdvance(QStringLiteral("$999,999,999.99")) + 24);
        workspace::binding::bindMoney(rows_, box, kObjects, amounts[n]);
        const std::string caption = "nvalue" + std::to_string(n + 1);
        QLineEdit *label = captionBox(rows_, kObjects, caption.c_str(), fieldsPage, 30);
        grid->addWidget(label, r, (n % 2) * 2, Qt::AlignRight);
        grid->addWidget(box, r, (n % 2) * 2 + 1, Qt::AlignLeft);
        if (n % 2)
            ++r;
    }
    ++r;
    {
        auto *weightRow = new QHBoxLayout;
        QLineEdit *weight = line(QStringLiteral("txtWeight"), QString(), fieldsPage);
        weight->setAccessibleName(QStringLiteral("Weight"));
        weight->setFixedWidth(fm.horizontalAdvance(QStringLiteral("9999999.99")) + 20);
        workspace::objects::forms::bindDecimal(rows_, weight, kObjects, "weight", 2);
        QLineEdit *unit = line(QStringLiteral("txtWmeas"), QString(), fieldsPage);
        unit->setAccessibleName(QStringLiteral("Weight unit"));
        unit->setFixedWidth(fm.horizontalAdvance(QStringLiteral("Troy Oz")) + 20);
        workspace::binding::bindText(rows_, unit, kObjects, "wmeas");
        weightRow->addWidget(weight);
        weightRow->addWidget(unit);
        auto *weightLabel = new QLabel(QStringLiteral("Weight"), fieldsPage);
        weightLabel->setBuddy(weight);
        grid->addWidget(weightLabel, r, 0, Qt::AlignRight);
        grid->addLayout(weightRow, r, 1, Qt::AlignLeft);
        QLineEdit *acquired = line(QStringLiteral("txtAcqDate"), QString(), fieldsPage);
        acquired->setFixedWidth(fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 24);
        workspace::binding::bindDate(rows_, acquired, kObjects, "acq_date");
        addLine(new QLabel(QStringLiteral("Date Acquired:"), fieldsPage), acquired, 1);
        ++r;
        QLineEdit *appraiser = line(QStringLiteral("txtAppraiser"), QString(), fieldsPage);
        appraiser->setMinimumWidth(fm.horizontalAdvance(QString(35, 'W')) * 2 / 3);
        workspace::binding::bindText(rows_, appraiser, kObjects, "appraiser");
        addLine(new QLabel(QStringLiteral("Veririzev:"), fieldsPage), appraiser, 0);
        ++r;
    }
    grid->setRowStretch(r, 1);
    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("scrInformation"));
    scroll->setWidget(fieldsPage);
    scroll->setWidgetResizable(true);
    band->addWidget(scroll, 1);
    return page;
}

QWidget *ResearchWindow::flexTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pgFlex"));
    auto *grid = new QGridLayout(page);
    for (int i = 1; i <= 8; ++i) {
        const std::string n = std::to_string(i);
        const std::string field = "flex" + n, caption = "nlabflex" + n;
        QPlainTextEdit *box = researchText(rows_, field.c_str(), page);
        box->setAccessibleName(QStringLiteral("Flex Field %1").arg(i));
        const int row = (i - 1) % 4, column = (i - 1) / 4;
        grid->addWidget(captionBox(rows_, kObjects, caption.c_str(), page), row, column * 2, Qt::AlignTop);
        grid->addWidget(box, row, column * 2 + 1);
    }
    auto *appLabel = new QLabel(QStringLiteral("Appraisal ID:"), page);
    QLineEdit *app = shownBox(rows_, QStringLiteral("txtFlexAppId"), kObjects, "app_id", trimmedText, page);
    app->setMinimumWidth(app->fontMetrics().horizontalAdvance(QString(30, 'W')) * 2 / 3);
    appLabel->setBuddy(app);
    grid->addWidget(appLabel, 4, 0, Qt::AlignRight);
    grid->addWidget(app, 4, 1, Qt::AlignLeft);
    grid->setRowStretch(5, 1);
    return page;
}

QWidget *ResearchWindow::imagesTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pgImages"));
    auto *grid = new QGridLayout(page);
    for (int i = 0; i < 6; ++i) {
        const std::string n = std::to_string(i + 1);
        auto *cell = new QVBoxLayout;
        images::forms::PictureBox *box =
            pictureBox(QStringLiteral("imgPicture%1").arg(i + 1), QStringLiteral("Double click to view larger image"), page);
        box->setFixedSize(240, 180);
        pictures_[size_t(i)] = box;
        const QString var = QStringLiteral("_p%1a").arg(i + 1);
        connect(box, &images::forms::PictureBox::clicked, this, [this, box, var] {
            handled(box, QStringLiteral("Click"), [this, box, var] { viewPicture(rows_.session(), rows_.var(var).toString(), box); });
        });
        auto *label = new QLabel(QStringLiteral("Caption"), page);
        QPlainTextEdit *caption = workspace::forms::memoBox(QStringLiteral("txtCaption%1").arg(i + 1),
                                                            QStringLiteral("Click here to enter the caption"), page);
        caption->setTabChangesFocus(true);
        caption->setFixedSize(240, caption->fontMetrics().lineSpacing() * 2 + 10);
        workspace::binding::bindMemo(rows_, caption, kObjects, "image" + n + "c");
        label->setBuddy(caption);
        cell->addWidget(box);
        cell->addWidget(label);
        cell->addWidget(caption);
        grid->addLayout(cell, i / 3, i % 3);
    }
    QPushButton *links = workspace::forms::button(
        QStringLiteral("cmdViewLinks"), QStringLiteral("View Links"),
        QStringLiteral("Click here to view the location of these images on your computer"), page);
    links->setAutoDefault(false);
    connect(links, &QPushButton::clicked, this, [this, links] {
        handled(links, QStringLiteral("Click"), [this] {
            imagelinks_archive(rows_, this);
            showPictures();
        });
    });
    grid->addWidget(links, 2, 0, Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget *ResearchWindow::comparablesTab()
{
    store::Session &session = rows_.session();
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pgComparables"));
    auto *grid = new QGridLayout(page);
    const QFontMetrics fm = page->fontMetrics();
    int r = 0;
    for (const auto &[name, caption, field] : {std::tuple{"txtCompAppId", "Appraisal ID:", "app_id"},
                                               std::tuple{"txtCompId", "Object ID:", "id"},
                                               std::tuple{"txtCompIdOwn", "Own Object ID:", "id_own"}}) {
        auto *label = new QLabel(QString::fromLatin1(caption), page);
        QLineEdit *box = shownBox(rows_, QString::fromLatin1(name), kObjects, field,
                                  std::string(field) == "id" ? [](const Value &v) { return QString::number(v.toInt()); }
                                                             : trimmedText,
                                  page);
        box->setMinimumWidth(fm.horizontalAdvance(QString(30, 'W')) * 2 / 3);
        label->setBuddy(box);
        grid->addWidget(label, r, 0, Qt::AlignRight);
        grid->addWidget(box, r++, 1, Qt::AlignLeft);
    }
    auto *list = new QTableView(page);
    list->setObjectName(QStringLiteral("grdComparables"));
    list->setAccessibleName(QStringLiteral("Comparable Name"));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    comparables_ = new objtools::forms::AreaModel(
        rows_, kComps, {objtools::forms::textColumn(QStringLiteral("Comparable Name"), "name")},
        [&session] { return objtools::visibleRows(session.area(kCompArchive)); }, list);
    comparables_->setReadOnly(true);
    objtools::forms::followArea(list, comparables_, [this] { showComparablePicture(); });
    list->horizontalHeader()->setStretchLastSection(true);
    list->setMinimumWidth(fm.horizontalAdvance(QString(30, 'W')) * 2 / 3 + 40);
    grid->addWidget(list, r, 0, 7, 2);

    auto *fields = new QGridLayout;
    int f = 0;
    auto addShown = [&](const char *caption, QWidget *box) {
        auto *label = new QLabel(QString::fromLatin1(caption), page);
        label->setBuddy(box);
        fields->addWidget(label, f, 0, Qt::AlignRight | Qt::AlignTop);
        fields->addWidget(box, f++, 1, Qt::AlignLeft);
    };
    QLineEdit *name = shownBox(rows_, QStringLiteral("txtCompName"), kComps, "name", trimmedText, page);
    name->setToolTip(QStringLiteral("Enter the name of this comparable"));
    name->setMinimumWidth(fm.horizontalAdvance(QString(30, 'W')) * 2 / 3);
    addShown("Comparable Name", name);
    QPlainTextEdit *desc = workspace::forms::memoBox(QStringLiteral("txtCompDesc"),
                                                     QStringLiteral("Enter the description of this comparable"), page);
    desc->setTabChangesFocus(true);
    desc->setMinimumSize(360, desc->fontMetrics().lineSpacing() * 5 + 10);
    workspace::binding::bindMemo(rows_, desc, kComps, "desc");
    addShown("Comparable Description", desc);
    QLineEdit *type = shownBox(rows_, QStringLiteral("txtCompValueType"), kComps, "valuetype", trimmedText, page);
    type->setToolTip(QStringLiteral("Enter the value type of this comparable"));
    type->setMinimumWidth(fm.horizontalAdvance(QString(20, 'W')) * 2 / 3);
    addShown("Value Type", type);
    QLineEdit *value = shownBox(rows_, QStringLiteral("txtCompValue"), kComps, "value",
                                [](const Value &v) { return objtools::moneyText(v.toDecimal()); }, page);
    value->setToolTip(QStringLiteral("Enter the value of this comparable"));
    value->setAlignment(Qt::AlignRight);
    value->setFixedWidth(fm.horizontalAdvance(QStringLiteral("$999,999,999.99")) + 24);
    addShown("Value", value);
    QLineEdit *date = shownBox(rows_, QStringLiteral("txtCompDate"), kComps, "date", dateText, page);
    date->setToolTip(QStringLiteral("Enter the date of this comparable value"));
    date->setFixedWidth(fm.horizontalAdvance(QStringLiteral("00/00/0000")) + 24);
    addShown("Date", date);
    QLineEdit *image = shownBox(rows_, QStringLiteral("txtCompImage"), kComps, "image", trimmedText, page);
    image->setMinimumWidth(fm.averageCharWidth() * 50);
    addShown("Image File Location", image);
    // A path is as long as it is: the box takes the width there is.
    fields->removeWidget(image);
    fields->addWidget(image, f - 1, 1);
    grid->addLayout(fields, 0, 2, 8, 1);

    comparablePicture_ = pictureBox(QStringLiteral("imgComparable"),
                                    QStringLiteral("Click on image to view in larger window when in Edit mode"), page);
    comparablePicture_->setFixedSize(240, 180);
    comparablePicture_->setDropsAccepted(true);
    connect(comparablePicture_, &images::forms::PictureBox::clicked, this, [this] {
        handled(comparablePicture_, QStringLiteral("Click"),
                [this] { viewPicture(rows_.session(), rows_.var(QStringLiteral("_p1c")).toString(), comparablePicture_); });
    });
    connect(comparablePicture_, &images::forms::PictureBox::dropped, this, [this](const QStringList &files) {
        handled(comparablePicture_, QStringLiteral("DragDrop"), [this, files] { dropOnComparable(files); });
    });
    grid->addWidget(comparablePicture_, 0, 3, 8, 1, Qt::AlignTop);
    grid->setRowStretch(7, 1);
    return page;
}

QWidget *ResearchWindow::setTab()
{
    store::Session &session = rows_.session();
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pgSetDetails"));
    auto *layout = new QVBoxLayout(page);
    const QFontMetrics fm = page->fontMetrics();
    auto *titleRow = new QHBoxLayout;
    auto *titleLabel = new QLabel(QStringLiteral("Set Details Title"), page);
    setTitle_ = new QLineEdit(page);
    setTitle_->setObjectName(QStringLiteral("txtSetTitle"));
    setTitle_->setReadOnly(true);
    setTitle_->setFocusPolicy(Qt::ClickFocus);
    setTitle_->setMinimumWidth(fm.averageCharWidth() * 60);
    titleLabel->setBuddy(setTitle_);
    titleRow->addWidget(titleLabel);
    titleRow->addWidget(setTitle_, 1);
    layout->addLayout(titleRow);

    auto *list = new QTableView(page);
    list->setObjectName(QStringLiteral("grdSetDetails"));
    list->setAccessibleName(QStringLiteral("Set Details"));
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto amount = [](const Decimal &d, int width) {
        return objtools::moneyText(d).remove('$').rightJustified(width);
    };
    setLines_ = new objtools::forms::AreaModel(
        rows_, kSets,
        {objtools::forms::textColumn(QStringLiteral("Set Item Description"), "desc"),
         objtools::forms::GridColumn{QStringLiteral("Value Each"),
                                     [amount](Table &t, uint32_t r) { return amount(t.value(r, "priceeach").toDecimal(), 13); },
                                     {}, Qt::AlignRight | Qt::AlignVCenter},
         objtools::forms::GridColumn{QStringLiteral("Quantity"),
                                     [](Table &t, uint32_t r) { return QString::number(t.value(r, "quantity").toInt()); },
                                     {}, Qt::AlignRight | Qt::AlignVCenter},
         objtools::forms::GridColumn{QStringLiteral("Extended"),
                                     [amount](Table &t, uint32_t r) {
                                         return amount(t.value(r, "priceeach").toDecimal()
                                                           * Decimal(t.value(r, "quantity").toInt(), 0),
                                                       14);
                                     },
                                     {}, Qt::AlignRight | Qt::AlignVCenter}},
        [&session] { return objtools::visibleRows(session.area(kSetArchive)); }, list);
    setLines_->setReadOnly(true);
    objtools::forms::followArea(list, setLines_);
    list->setColumnWidth(0, fm.averageCharWidth() * 50);
    for (int c = 1; c <= 3; ++c)
        list->setColumnWidth(c, fm.horizontalAdvance(QStringLiteral("999,999,999.99")) + 20);
    layout->addWidget(list, 1);

    auto *totals = new QHBoxLayout;
    auto total = [&](const char *name, const char *caption, QLineEdit *&box, const QString &sample) {
        auto *label = new QLabel(QString::fromLatin1(caption), page);
        box = new QLineEdit(page);
        box->setObjectName(QString::fromLatin1(name));
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::ClickFocus);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(fm.horizontalAdvance(sample) + 24);
        label->setBuddy(box);
        totals->addWidget(label);
        totals->addWidget(box);
    };
    total("txtSumQty", "Total Quantity", sumQuantity_, QStringLiteral("99999"));
    total("txtSumPrice", "Total Value", sumPrice_, QStringLiteral("99,999,999.99"));
    totals->addStretch();
    layout->addLayout(totals);
    return page;
}

QWidget *ResearchWindow::historyTab()
{
    store::Session &session = rows_.session();
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("pgHistory"));
    auto *band = new QHBoxLayout(page);
    const QFontMetrics fm = page->fontMetrics();
    historyList_ = new QTableView(page);
    historyList_->setObjectName(QStringLiteral("gridobjhist"));
    historyList_->setAccessibleName(QStringLiteral("History"));
    historyList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    history_ = new objtools::forms::AreaModel(
        rows_, kObjects,
        {objtools::forms::textColumn(QStringLiteral("Appraisal ID"), "app_id"),
         objtools::forms::textColumn(QStringLiteral("Type of Object"), "type", 100)},
        [&session] { return objtools::visibleRows(session.area(kObjectArchive)); }, historyList_);
    history_->setReadOnly(true);
    history_->setFrozen(true); // listed while the tab is shown
    objtools::forms::followArea(historyList_, history_, [this] { refresh(); });
    historyList_->setColumnWidth(0, fm.horizontalAdvance(QString(30, 'W')) * 2 / 3);
    historyList_->setColumnWidth(1, fm.averageCharWidth() * 60);
    band->addWidget(historyList_, 1);
    auto *right = new QGridLayout;
    historyPicture_ = pictureBox(QStringLiteral("imgHistory"), QStringLiteral("Click on image to view in larger window"), page);
    historyPicture_->setFixedSize(240, 180);
    connect(historyPicture_, &images::forms::PictureBox::clicked, this, [this] {
        handled(historyPicture_, QStringLiteral("Click"),
                [this] { viewPicture(rows_.session(), rows_.var(QStringLiteral("_p1a")).toString(), historyPicture_); });
    });
    right->addWidget(historyPicture_, 0, 0, 1, 2);
    static const char *const amounts[] = {"value", "val1", "val2", "val3", "val4"};
    for (int n = 0; n < 5; ++n) {
        QLineEdit *box = line(QString::fromLatin1("txtHist") + QString::fromLatin1(amounts[n]),
                              QStringLiteral("Enter appraised value"), page);
        box->setAccessibleName(QStringLiteral("Value %1").arg(n + 1));
        box->setFixedWidth(fm.horizontalAdvance(QStringLiteral("$999,999,999.99")) + 24);
        workspace::binding::bindMoney(rows_, box, kObjects, amounts[n]);
        const std::string caption = "nvalue" + std::to_string(n + 1);
        QLineEdit *label = captionBox(rows_, kObjects, caption.c_str(), page, 30);
        label->setObjectName(QString::fromStdString("capHist" + caption));
        right->addWidget(label, n + 1, 0, Qt::AlignRight);
        right->addWidget(box, n + 1, 1, Qt::AlignLeft);
    }
    right->setRowStretch(6, 1);
    band->addLayout(right);
    return page;
}

void ResearchWindow::refresh()
{
    store::Session &session = rows_.session();
    tabs_->setTabText(Comparables, "Comparables-" + QString::number(compcount(session)));
    showPictures();
    showComparablePicture();
    tabs_->setTabText(SetDetails, setTabTitle(session));
    objtools::forms::markAreaRow(objectList_, objects_);
}

void ResearchWindow::showPictures()
{
    store::Session &session = rows_.session();
    const bool at = session.isOpen(kObjectArchive) && session.area(kObjectArchive).atRow();
    for (int i = 0; i < 6; ++i) {
        const QString path = at ? session.area(kObjectArchive).text("image" + std::to_string(i + 1)).trimmed() : QString();
        session.setVar(QStringLiteral("_p%1a").arg(i + 1), path);
        pictures_[size_t(i)]->showFile(existingPicture(path));
    }
    const QString first = existingPicture(session.var(QStringLiteral("_p1a")).toString());
    preview_->showFile(first);
    historyPicture_->showFile(first);
}

void ResearchWindow::showComparablePicture()
{
    store::Session &session = rows_.session();
    const bool at = session.isOpen(kCompArchive) && session.area(kCompArchive).atRow()
                    && tabs_->currentIndex() == Comparables;
    const QString path = at ? session.area(kCompArchive).text("image").trimmed() : QString();
    session.setVar(QStringLiteral("_p1c"), path);
    comparablePicture_->showFile(existingPicture(path));
}

void ResearchWindow::showSetTotals()
{
    store::Session &session = rows_.session();
    const SetTotals totals = setTotals(session);
    const std::vector<uint32_t> lines = setLinesOf(session);
    setTitle_->setText(lines.empty() ? QString() : session.area(kSetArchive).table().value(lines.front(), "settitle").toString().trimmed());
    sumQuantity_->setText(QString::number(totals.quantity));
    sumPrice_->setText(objtools::moneyText(totals.value).remove('$'));
}

void ResearchWindow::tabChanged(int index)
{
    leaveTab(shownTab_);
    shownTab_ = index;
    for (int t = Flex; t <= SetDetails; ++t)
        tabs_->tabBar()->setTabTextColor(t, t == index ? QColor(Qt::blue) : palette().color(QPalette::WindowText));
    commands_->setVisible(index < Comparables);
    switch (index) {
    case Comparables:
        linkComparables(rows_);
        comparables_->reload();
        showComparablePicture();
        break;
    case SetDetails:
        linkSetLines(rows_);
        setLines_->reload();
        showSetTotals();
        break;
    case History:
        showHistory(rows_);
        history_->setFrozen(false);
        history_->reload();
        refresh();
        historyList_->setFocus();
        break;
    default: break;
    }
}

void ResearchWindow::leaveTab(int index)
{
    switch (index) {
    case Comparables: unlink(rows_, kComps); break;
    case SetDetails: unlink(rows_, kSets); break;
    case History:
        history_->setFrozen(true);
        endHistory(rows_);
        refresh();
        break;
    default: break;
    }
}

void ResearchWindow::searchResearch()
{
    common::runTool(QStringLiteral("objectarchivesearch"));
    locateHandedBack(rows_.session(), rows_.area(kObjects));
    rows_.moved(kObjects);
    refresh();
}

void ResearchWindow::copyObject()
{
    copytoappraisal(rows_, this);
}

void ResearchWindow::dropOnComparable(const QStringList &files)
{
    // Only a picture file of a kind the boxes show, and only into the research copy.
    if (files.isEmpty() || !droppablePicture(files.front()) || !rows_.atRow(kComps))
        return;
    rows_.write(kComps, "image", files.front());
    showComparablePicture();
}

void ResearchWindow::done(int result)
{
    leaveTab(tabs_->currentIndex());
    store::Session &session = rows_.session();
    for (int i = 1; i <= 6; ++i)
        session.releaseVar(QStringLiteral("_p%1a").arg(i));
    session.releaseVar(QStringLiteral("_p1c"));
    session.releaseVar(QStringLiteral("_noofobjects"));
    QDialog::done(result);
}

void withResearchDatabase(store::Rows &rows, const store::Places &places, const std::function<void()> &window)
{
    store::Session &session = rows.session();
    shell::launch(session, {false, true, false}, [&] {
        // The closed windows go now, before their tables: a window that only
        // waits for its deletion could still draw from a table that is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        session.closeAll();
        // Whatever happens in the window, the tables come back: the sample in
        // multi-user mode, else the last appraisal (or the sample).
        auto reopen = [&] {
            bool multi = false;
            QString last;
            {
                auto company = Table::open(store::tablePath(store::joinPath(session.datafolder(), "sharedfiles"), "company"),
                                           platform::dbf::OpenMode::ReadOnly);
                for (uint32_t r = 1, n = company->recordCount(); r <= n; ++r)
                    if (!company->isDeleted(r)) {
                        multi = company->value(r, "multi").toBool();
                        last = company->value(r, "lastdb").toString().trimmed();
                        break;
                    }
            }
            session.closeAll();
            if (multi) {
                session.global = QStringLiteral("Sample");
                store::usemulti(session, places);
            } else {
                session.global = last.isEmpty() ? QStringLiteral("Sample") : last;
                store::use(session, places);
            }
            rows.refreshAll();
        };
        try {
            window();
        } catch (const common::ShutdownRequested &) {
            throw;
        } catch (...) {
            reopen();
            throw;
        }
        reopen();
    });
}

void objectarchiveAll(store::Rows &rows, const store::Places &places)
{
    const QString question = QStringLiteral(
        "This program will build a view of all objects, comparables,\n"
        "and set details for all appraisals every created where the Include \n"
        "this appraisal in Research database is checked on the appraisal setup tab. \n"
        "\n"
        "This may take a few minutes.  Do you want to continue?");
    if (common::ask(QStringLiteral("Research Database"), question) != common::Answer::Yes)
        return;
    withResearchDatabase(rows, places, [&] {
        ResearchWindow window(rows, QApplication::activeWindow());
        window.exec();
    });
}

} // namespace research::forms
