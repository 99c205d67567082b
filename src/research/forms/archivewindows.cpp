#include "research/forms/archivewindows.h"

#include "binding/forms/picturebox.h"
#include "binding/services.h"
#include "common/messages.h"
#include "common/tools.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "research/building.h"
#include "research/forms/researchwindow.h"
#include "research/wordsearch.h"
#include "shell/helpers/forms/helptopic.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace research::forms {

using objtools::forms::AreaModel;
using objtools::forms::GridColumn;
using objtools::forms::textColumn;

namespace {

QPushButton *button(const char *name, const QString &text, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

QTableView *grid(const char *name, AreaModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    return view;
}

} // namespace

SearchArchiveWindow::SearchArchiveWindow(store::Rows &rows, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), rows_(rows)
{
    setObjectName(QStringLiteral("searcharchive"));
    setWindowTitle(QStringLiteral("Search for Objects by word or phrase"));
    setModal(true);
    new shell::helpers::forms::HelpTopic(rows_.session(), this, 4700);
    auto *layout = new QVBoxLayout(this);

    auto *help = new QLabel(QStringLiteral("<a href=\"help\">What is search?</a>"), this);
    help->setObjectName(QStringLiteral("lblHelp"));
    connect(help, &QLabel::linkActivated, this,
            [this] { shell::helpers::forms::openHelp(rows_.session(), 4700); });
    layout->addWidget(help, 0, Qt::AlignRight);

    auto *prompt = new QLabel(QStringLiteral("Enter word or phrase to search for (up to 50 characters)"), this);
    layout->addWidget(prompt);
    auto *row = new QHBoxLayout;
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("txtSearch"));
    text_->setMaxLength(50);
    prompt->setBuddy(text_);
    auto *go = button("cmdSearch", QStringLiteral("Search"), this);
    row->addWidget(text_, 1);
    row->addWidget(go);
    layout->addLayout(row);
    connect(go, &QPushButton::clicked, this, [this] { workspace::binding::handled(this, QStringLiteral("Search"), [this] { search(); }); });
    connect(text_, &QLineEdit::returnPressed, this,
            [this] { workspace::binding::handled(this, QStringLiteral("Search"), [this] { search(); }); });

    results_ = new QWidget(this);
    results_->setObjectName(QStringLiteral("fraResults"));
    auto *area = new QHBoxLayout(results_);
    area->setContentsMargins(0, 0, 0, 0);
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Search Results-Click to view"), results_));
    model_ = new AreaModel(rows_, QString::fromLatin1(kObjectArchive),
                           {textColumn(QStringLiteral("Appraisal ID"), "app_id"), textColumn(QStringLiteral("ID"), "id")},
                           [this] { return found_; }, this);
    model_->setReadOnly(true);
    list_ = grid("grdResults", model_, results_);
    left->addWidget(list_);
    area->addLayout(left, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Type"), results_));
    type_ = new QLineEdit(results_);
    type_->setObjectName(QStringLiteral("txtType"));
    type_->setReadOnly(true);
    right->addWidget(type_);
    right->addWidget(new QLabel(QStringLiteral("Description"), results_));
    description_ = new QLineEdit(results_);
    description_->setObjectName(QStringLiteral("txtDescription"));
    description_->setReadOnly(true);
    right->addWidget(description_);
    picture_ = new images::forms::PictureBox(results_);
    picture_->setObjectName(QStringLiteral("imgPicture"));
    picture_->setDropsAccepted(false);
    right->addWidget(picture_, 1);
    area->addLayout(right, 1);
    layout->addWidget(results_, 1);
    results_->hide();
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showChosen(); });

    auto *close = button("cmdClose", QStringLiteral("Close"), this);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &SearchArchiveWindow::reject);
    text_->setFocus();
}

void SearchArchiveWindow::search()
{
    found_ = wordSearch(rows_.area(QString::fromLatin1(kObjectArchive)), text_->text());
    searched_ = true;
    model_->reload();
    if (found_.empty()) {
        results_->hide();
        common::status(QStringLiteral("No Matches Found........"), 3000);
        text_->setFocus();
        return;
    }
    results_->show();
    list_->setCurrentIndex(model_->index(0, 0));
    showChosen();
}

void SearchArchiveWindow::showChosen()
{
    const int at = list_->currentIndex().row();
    if (at < 0 || at >= int(found_.size()))
        return;
    platform::dbf::Cursor &archive = rows_.area(QString::fromLatin1(kObjectArchive));
    archive.go(found_[size_t(at)]);
    type_->setText(archive.text("type").trimmed());
    type_->setCursorPosition(0);
    description_->setText(archive.text("descriptio").trimmed());
    description_->setCursorPosition(0);
    const QString image = archive.text("image1").trimmed();
    picture_->showFile(!image.isEmpty() && QFileInfo(image).isFile() ? image : QString());
}

void SearchArchiveWindow::reject()
{
    QString chosen;
    const int at = list_->currentIndex().row();
    if (searched_ && at >= 0 && at < int(found_.size()))
        chosen = rows_.area(QString::fromLatin1(kObjectArchive)).table().value(found_[size_t(at)], "cappserial").toString().trimmed();
    rows_.session().setVar(QStringLiteral("_sn"), chosen);
    rows_.area(QString::fromLatin1(kObjectArchive)).goTop();
    QDialog::reject();
}

GridForm1a::GridForm1a(store::Rows &rows, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("gridform1a"));
    setWindowTitle(QStringLiteral("Browse Objects-Click on ID or Category column headings to sort by that column"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(this);
    std::vector<GridColumn> columns = {
        textColumn(QStringLiteral("Appraisal ID"), "app_id"), textColumn(QStringLiteral("ID"), "id"),
        textColumn(QStringLiteral("Category"), "category"),   objtools::forms::moneyColumn(QStringLiteral("Value"), "value"),
        textColumn(QStringLiteral("Type"), "type", 25),
    };
    const std::pair<const char *, const char *> plain[] = {
        {"Material", "material"}, {"Date", "date"},         {"Origin", "origin"},         {"Maker", "maker"},
        {"Inscript", "inscript"}, {"Title", "title"},       {"Subject", "subject"},       {"Descriptio", "descriptio"},
        {"Features", "features"}, {"Provenance", "provenance"}, {"Condition", "condition"}, {"Measure", "measure"},
    };
    for (const auto &[header, field] : plain)
        columns.push_back(textColumn(QString::fromLatin1(header), field));
    for (int i = 1; i <= 8; ++i)
        columns.push_back(textColumn(QStringLiteral("Flex%1").arg(i), "flex" + std::to_string(i)));
    platform::dbf::Cursor &archive = rows.area(QString::fromLatin1(kObjectArchive));
    auto *model = new AreaModel(rows, QString::fromLatin1(kObjectArchive), std::move(columns),
                                [&archive] { return objtools::visibleRows(archive); }, this);
    model->setReadOnly(true);
    auto *view = grid("grdObjects", model, this);
    layout->addWidget(view, 1);
    auto *close = button("cmdClose", QStringLiteral("Close"), this);
    layout->addWidget(close, 0, Qt::AlignRight);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 500);
}

void registerArchiveWindows(store::Rows &rows, const store::Places &places, QWidget *parent)
{
    store::Rows *service = &rows;
    const store::Places where = places;
    QPointer<QWidget> over(parent);
    auto owner = [over]() -> QWidget * { return QApplication::activeWindow() ? QApplication::activeWindow() : over.data(); };
    // Both work on the research table, which lives only while the research
    // database is open: over the research window they open at once; from
    // anywhere else the research database is opened for them, and closed
    // with them, so they run modally there: the appraisal's tables are
    // closed until they do.
    auto run = [service, where](const std::function<void()> &window) {
        if (service->session().isOpen(QString::fromLatin1(kObjectArchive))) {
            window();
            return;
        }
        withResearchDatabase(*service, where, [&] {
            store::Session &session = service->session();
            buildResearch(session, [](int, int) { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
            window();
            session.releaseVar(QStringLiteral("_noofobjects"));
        });
    };
    common::registerWindowAndRoutine(QStringLiteral("searcharchive"), [service, owner, run] {
        run([&] {
            SearchArchiveWindow window(*service, owner());
            window.exec();
        });
    });
    common::registerWindowAndRoutine(QStringLiteral("gridform1a"), [service, owner, run] {
        const bool researchWindowOpen = service->session().isOpen(QString::fromLatin1(kObjectArchive));
        run([&] {
            if (researchWindowOpen) {
                (new GridForm1a(*service, owner()))->show();
                return;
            }
            GridForm1a window(*service, owner());
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            window.exec();
        });
    });
}

} // namespace research::forms
