#include "objtools/forms/searchwindow.h"

#include "binding/forms/controls.h"
#include "binding/services.h"
#include "common/messages.h"
#include "objtools/forms/dialogparts.h"
#include "objtools/textsearch.h"
#include "platform/os/files.h"
#include "shell/helpers/forms/helptopic.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace objtools::forms {

namespace {

constexpr int kSearchTopic = 4700;

QPlainTextEdit *shownText(const char *name, QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setTabChangesFocus(true);
    box->setFixedHeight(box->fontMetrics().lineSpacing() * 4 + 12);
    return box;
}

} // namespace

SearchWindow::SearchWindow(store::Rows &rows, QWidget *parent) : QDialog(parent), rows_(rows)
{
    store::Session &session = rows.session();
    setObjectName(QStringLiteral("search"));
    setWindowTitle(QStringLiteral("Search for Objects by word or phrase"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    new shell::helpers::forms::HelpTopic(session, this, kSearchTopic);

    auto *layout = new QVBoxLayout(this);
    const SearchHead head = searchHead(
        session, this, layout, kSearchTopic, kSearchLength,
        {"Using this screen you can search for objects or items.  Enter a word or phrase in the search field fo the "
         "left.  Click the Search button and every field of every object or item in this appraisal will be searched.",
         "Click once on a found object or item in the search results, then click the Close button to display it in "
         "the Object/Item screen."});
    entry_ = head.entry;
    QPushButton *find = head.find;
    QPushButton *close = head.close;

    results_ = new QWidget(this);
    results_->setObjectName(QStringLiteral("pnlResults"));
    auto *grid = new QHBoxLayout(results_);
    auto *list = new QVBoxLayout;
    list->addWidget(new QLabel(QStringLiteral("Search Results-Click to view"), results_));
    model_ = new QStandardItemModel(0, 1, this);
    model_->setHorizontalHeaderLabels({QStringLiteral("ID")});
    hits_ = new QTableView(results_);
    hits_->setObjectName(QStringLiteral("grdResults"));
    hits_->setAccessibleName(QStringLiteral("Search Results"));
    hits_->setModel(model_);
    hits_->setSelectionBehavior(QAbstractItemView::SelectRows);
    hits_->setSelectionMode(QAbstractItemView::SingleSelection);
    hits_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    hits_->verticalHeader()->setVisible(false);
    hits_->horizontalHeader()->setStretchLastSection(true);
    hits_->setMinimumWidth(hits_->fontMetrics().averageCharWidth() * 22 + 24);
    list->addWidget(hits_);
    grid->addLayout(list);
    auto *texts = new QVBoxLayout;
    auto *typeLabel = new QLabel(QStringLiteral("Type"), results_);
    type_ = shownText("txtType", results_);
    typeLabel->setBuddy(type_);
    auto *descLabel = new QLabel(QStringLiteral("Description"), results_);
    description_ = shownText("txtDescription", results_);
    descLabel->setBuddy(description_);
    for (QWidget *w : std::initializer_list<QWidget *>{typeLabel, type_, descLabel, description_})
        texts->addWidget(w);
    grid->addLayout(texts, 1);
    picture_ = new QLabel(results_);
    picture_->setObjectName(QStringLiteral("imgPicture"));
    picture_->setAccessibleName(QStringLiteral("Picture"));
    picture_->setFixedSize(200, 160);
    picture_->setAlignment(Qt::AlignCenter);
    grid->addWidget(picture_);
    layout->addWidget(results_);
    connect(hits_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { showHit(current.row()); });

    connect(find, &QPushButton::clicked, this,
            [this, find] { workspace::binding::handled(find, QStringLiteral("Click"), [this] { search(); }); });
    connect(close, &QPushButton::clicked, this, &SearchWindow::reject);
    showResults(false);
    entry_->setFocus();
}

void SearchWindow::showResults(bool shown)
{
    results_->setVisible(shown);
    adjustSize();
}

void SearchWindow::search()
{
    store::Session &session = rows_.session();
    found_ = searchObjects(session, entry_->text());
    searched_ = true;
    model_->removeRows(0, model_->rowCount());
    const uint32_t n = found_->recordCount();
    if (n == 0) {
        showResults(false);
        common::status(QStringLiteral("No Matches Found........"), 3000);
        entry_->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool own = session.area("preferences").value("use_number").toBool();
    for (uint32_t r = 1; r <= n; ++r) {
        auto *item = new QStandardItem(own ? found_->value(r, "id_own").toString().trimmed()
                                           : QString::number(found_->value(r, "id").toInt()));
        item->setTextAlignment(Qt::AlignCenter);
        model_->appendRow(item);
    }
    showResults(true);
    hits_->setCurrentIndex(model_->index(0, 0));
    showHit(0);
}

void SearchWindow::showHit(int row)
{
    if (!found_ || row < 0 || uint32_t(row) >= found_->recordCount()) {
        type_->clear();
        description_->clear();
        picture_->clear();
        return;
    }
    const uint32_t r = uint32_t(row) + 1;
    type_->setPlainText(found_->value(r, "type").toString());
    description_->setPlainText(found_->value(r, "descriptio").toString());
    const QString image = found_->value(r, "image1").toString().trimmed();
    QPixmap p;
    if (!image.isEmpty()) {
        const QString file = platform::os::resolveCaseInsensitive(image);
        if (QFileInfo(file).isFile())
            p.load(file);
    }
    // Fitted to the box with its proportions kept.
    picture_->setPixmap(p.isNull() ? p : p.scaled(picture_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    rows_.session().setVar(QStringLiteral("_scompimage"), p.isNull() ? QString() : image);
}

void SearchWindow::reject()
{
    store::Session &session = rows_.session();
    qlonglong pick = 0;
    if (searched_ && found_ && found_->recordCount() > 0) {
        const int row = std::max(0, hits_->currentIndex().row());
        pick = found_->value(uint32_t(row) + 1, "serialno").toInt();
    }
    session.setVar(QStringLiteral("_sn"), pick);
    found_.reset();
    session.area("object").goTop();
    rows_.moved(QStringLiteral("object"));
    QDialog::reject();
}

void search(store::Rows &rows, QWidget *parent)
{
    SearchWindow window(rows, parent);
    window.exec();
}

} // namespace objtools::forms
