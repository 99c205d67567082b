#include "viewer/forms/viewerwindows.h"

#include "viewer/forms/controls.h"
#include "viewer/forms/infowindows.h"
#include "viewer/forms/mediawindow.h"

#include "common/clock.h"
#include "common/messages.h"
#include "platform/dbf/cursor.h"
#include "platform/dbf/table.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#ifndef TAVRELL_VIEWER_WEBSITE
#define TAVRELL_VIEWER_WEBSITE ""
#endif

namespace viewer::forms {

using platform::dbf::Cursor;

namespace {

class Splash : public QWidget {
public:
    explicit Splash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    {
        setObjectName("splash");
        setWindowTitle("Loading Appraisal Viewer... ");
        auto *layout = new QVBoxLayout(this);
        auto *title = new QLabel("Tavrell Appraisal Viewer", this);
        QFont f = title->font();
        f.setPointSizeF(f.pointSizeF() * 2);
        f.setBold(true);
        title->setFont(f);
        title->setAlignment(Qt::AlignCenter);
        layout->addWidget(title);
        auto *loading = new QLabel("Loading Appraisal Viewer... ", this);
        loading->setAlignment(Qt::AlignCenter);
        layout->addWidget(loading);
        setStyleSheet("background: #1f3b5a; color: white;");
        setMinimumSize(420, 220);
    }
    QEventLoop loop;

protected:
    void keyPressEvent(QKeyEvent *) override { loop.quit(); }
    void mousePressEvent(QMouseEvent *) override { loop.quit(); }
};

} // namespace

// ---------------------------------------------------------------- main window

MainWindow::MainWindow(Build build, QWidget *parent) : QMainWindow(parent)
{
    setObjectName("viewermain");
    setWindowTitle("Tavrell Appraisal Viewer");
    setWindowIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
    setCentralWidget(new QWidget(this));
    resize(1000, 720);
    if (build == Build::Cd)
        setWindowState(Qt::WindowMaximized);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (onClose)
        onClose();
}

void splash(QWidget *parent)
{
    Splash s(parent);
    centre(&s);
    s.show();
    const QDateTime until = common::clock().now().addMSecs(2000);
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &s, [&] {
        if (common::clock().now() >= until)
            s.loop.quit();
    });
    tick.start(50);
    s.loop.exec();
}

// ---------------------------------------------------------------- dashboard

Dashboard::Dashboard(store::Session &session, Build build, QWidget *parent)
    : QWidget(parent, kNoCloseBox), session_(session), build_(build)
{
    setObjectName("mainform");
    setWindowTitle(build == Build::Preview ? "View Appraisal - Preview" : "View Appraisal Objects Dashboard");
    Cursor *customer = session.find("customer");
    Cursor *company = session.find("company");

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label("Welcome to the view appraisal objects dashboard.  Click on the options below to preview "
                            "the appraisal information.",
                            this));
    auto *client = label("Appraisal prepared for " + text(customer, "firstname") + " " + text(customer, "lastname"), this);
    client->setObjectName("lblClient");
    layout->addWidget(client);
    auto *by = label("Prepared by: " + text(company, "firstname") + " " + text(company, "lastname") + " "
                         + text(company, "affiliate"),
                     this);
    by->setObjectName("lblPreparedBy");
    layout->addWidget(by);

    struct Entry {
        const char *name;
        const char *caption;
        const char *tip;
        QStyle::StandardPixmap picture;
        std::function<void()> click;
    };
    const std::vector<Entry> entries = {
        {"cmdObjects", "View Objects in Appraisal", "Click here to view the objects in this appraisal",
         QStyle::SP_FileDialogDetailedView,
         [this] {
             auto *w = new ObjectViewer(session_, build_, this);
             w->setAttribute(Qt::WA_DeleteOnClose);
             centre(w);
             w->show();
             w->activateWindow();
         }},
        {"cmdCompany", "View Information About the Veririzev", "Click here for the appraisers contact information",
         QStyle::SP_FileDialogInfoView,
         [this] {
             CompanyWindow w(session_, build_, this);
             w.exec();
         }},
        {"cmdLegal", "Legal ", "Click here to see the legal terms", QStyle::SP_FileDialogContentsView,
         [this] {
             DisclaimerWindow w(session_, build_, this);
             w.exec();
         }},
        {"cmdAbout", "About the Viewer", "Click here to see the viewer version", QStyle::SP_MessageBoxInformation,
         [this] {
             AboutWindow w(session_, this);
             w.exec();
         }},
        {"cmdImages", "Additional Images", "Click here for the appraisers contact information", QStyle::SP_DirIcon,
         [this] {
             if (session_.area("appraisalimagescd").table().recordCount() == 0) {
                 common::info("There are no appraisal level images",
                              "There are no appraisal images to view.  There may be objectimages attached to each "
                              "object.  Open the View Objects in Appraisalto view objects and their images");
                 return;
             }
             auto *w = new AppraisalImagesWindow(session_, this);
             w->setAttribute(Qt::WA_DeleteOnClose);
             centre(w);
             w->show();
             w->activateWindow();
         }},
        {"cmdAddendums", "View Addendums", "Click here to see the legal terms", QStyle::SP_FileIcon,
         [this] {
             auto *w = new AddendumsWindow(session_, this);
             w->setAttribute(Qt::WA_DeleteOnClose);
             centre(w);
             w->show();
             w->activateWindow();
         }},
        {"cmdClose", "Close the viewer", "Click here to close the viewer", QStyle::SP_DialogCloseButton,
         [this] {
             if (onShutdown)
                 onShutdown();
         }},
    };
    auto *grid = new QGridLayout;
    int n = 0;
    for (const Entry &e : entries) {
        QPushButton *b = button(e.name, e.caption, e.picture, this, e.tip);
        b->setIconSize(QSize(48, 48));
        b->setMinimumHeight(72);
        // A window not built yet: its button waits disabled.
        b->setEnabled(bool(e.click));
        if (e.click)
            connect(b, &QPushButton::clicked, this, e.click);
        grid->addWidget(b, n / 2, n % 2);
        ++n;
    }
    layout->addLayout(grid);

    const QString site = QStringLiteral(TAVRELL_VIEWER_WEBSITE);
    QPushButton *link = button("cmdLink", QString(), QStyle::SP_DriveNetIcon, this, "Click here to visit " + site);
    link->setVisible(!site.isEmpty());
    connect(link, &QPushButton::clicked, this, [site] { QDesktopServices::openUrl(QUrl(site)); });
    layout->addWidget(link, 0, Qt::AlignRight);
    setMinimumWidth(560);
}

// ---------------------------------------------------------------- object viewer

ObjectViewer::ObjectViewer(store::Session &session, Build build, QWidget *parent)
    : QWidget(parent, kNoCloseBox), session_(session), build_(build), steps_(session)
{
    setObjectName("objectviewer");
    setWindowTitle("Object Viewer");
    Cursor *prefs = session.find("preferences");
    Cursor *customer = session.find("customer");
    const Totals t = totals(session);
    const QString main = mainValuationName(session);
    const QString name1 = text(prefs, "val1");
    const QString name2 = text(prefs, "val2");
    const bool use1 = flag(prefs, "use_val1");
    const bool use2 = flag(prefs, "use_val2");

    auto *layout = new QVBoxLayout(this);
    auto *summary = new QFormLayout;
    auto addSummary = [&](const char *name, const QString &caption, const QString &value, bool shown) {
        QLineEdit *e = field(name, caption, this);
        e->setText(value);
        fitFor(e, qMax(16, int(value.size())));
        QLabel *l = label(caption, this, e);
        summary->addRow(l, e);
        l->setVisible(shown);
        e->setVisible(shown);
    };
    addSummary("txtCount", "Total Number of Objects:", QLocale().toString(t.objects), true);
    addSummary("txtTotal", "Total " + main + ":", amount(t.value), true);
    addSummary("txtTotal1", "Total " + name1 + ":", amount(t.val1), use1);
    addSummary("txtTotal2", "Total " + name2 + ":", amount(t.val2), use2);
    const QDate eff = customer && customer->atRow() ? customer->value("eff_date").toDate().toQDate() : QDate();
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains("yyyy"))
        format.replace("yy", "yyyy");
    addSummary("txtEffDate", "The effective date of this appraisal is:", eff.isValid() ? eff.toString(format) : "",
               eff.isValid());
    layout->addLayout(summary);

    auto *body = new QHBoxLayout;
    auto *fields = new QFormLayout;
    auto addField = [&](QLineEdit *&e, const char *name, const QString &caption, int chars, bool shown) {
        e = field(name, caption, this);
        fitFor(e, chars);
        QLabel *l = label(caption, this, e);
        fields->addRow(l, e);
        l->setVisible(shown);
        e->setVisible(shown);
    };
    addField(id_, "txtId", "Object ID:", 20, true);
    addField(category_, "txtCategory", "Category:", 30, true);
    addField(subcat_, "txtSubcat", "Subcategory:", 30, flag(prefs, "use_sub"));
    if (build == Build::Cd)
        fields->addRow(label("Values", this));
    addField(value_, "txtValue", main + ":", 16, true);
    addField(val1_, "txtVal1", name1 + ":", 16, use1);
    addField(val2_, "txtVal2", name2 + ":", 16, use2);
    addField(quantity_, "txtQuantity", "Quantity:", 4, flag(prefs, "p_qty"));
    quantity_->setMaxLength(4);
    quantity_->setToolTip("Enter the quantity of items ");
    body->addLayout(fields);
    picture_ = new PictureBox("imgPicture", this);
    body->addWidget(picture_, 1);
    const QString enlarge = "Double click on image to view in larger window";
    layout->addLayout(body);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("pgfObject");
    tabs_->setTabPosition(QTabWidget::South);
    auto *details = new QWidget(tabs_);
    auto *dl = new QVBoxLayout(details);
    info_ = new QPlainTextEdit(details);
    info_->setObjectName("edtInfo");
    info_->setReadOnly(true);
    info_->setAccessibleName("Object Details");
    dl->addWidget(label("Object Details", details, info_));
    dl->addWidget(info_);
    tabs_->addTab(details, "Click here to view the object information");
    auto *images = new QWidget(tabs_);
    auto *il = new QGridLayout(images);
    for (int i = 0; i < 3; ++i) {
        pictures_[i] = new PictureBox(("imgPicture" + std::to_string(i + 1)).c_str(), images);
        pictures_[i]->onClick = [this, i] { enlargePicture(i + 1); };
        captions_[i] = field(("txtCaption" + std::to_string(i + 1)).c_str(), "Caption " + QString::number(i + 1), images);
        il->addWidget(pictures_[i], 0, i);
        il->addWidget(captions_[i], 1, i);
    }
    il->addWidget(label("Left click on image to view in larger screen", images), 2, 0, 1, 3);
    tabs_->addTab(images, "Click here to view images for this object");
    if (build == Build::Preview) {
        setGrid_ = new QTableWidget(tabs_);
        setGrid_->setObjectName("grdSet");
        setGrid_->setAccessibleName("Set Details");
        tabs_->addTab(setGrid_, "Set Details");
    }
    layout->addWidget(tabs_, 1);

    auto *buttons = new QHBoxLayout;
    QPushButton *next = button("cmdNext", "Next Object", QStyle::SP_ArrowForward, this);
    QPushButton *prev = button("cmdPrevious", "Previous Object", QStyle::SP_ArrowBack, this);
    QPushButton *goTo = button("cmdGoTo", "Go To Object", QStyle::SP_FileDialogListView, this);
    QPushButton *search = button("cmdSearch", "Search", QStyle::SP_FileDialogContentsView, this,
                                 "Click here to search for objects ");
    media_ = button("cmdMedia", "Multimedia Available Click Here", QStyle::SP_MediaPlay, this);
    set_ = button("cmdSet", "Set Details Available Click Here", QStyle::SP_FileDialogDetailedView, this);
    QPushButton *close = button("cmdClose", "Close this Screen", QStyle::SP_DialogCloseButton, this);
    for (QPushButton *b : {next, prev, goTo, search, media_, set_, close})
        buttons->addWidget(b);
    layout->addLayout(buttons);

    connect(next, &QPushButton::clicked, this, [this] { nextObject(); });
    connect(prev, &QPushButton::clicked, this, [this] { previousObject(); });
    connect(goTo, &QPushButton::clicked, this, [this] { this->goTo(); });
    connect(search, &QPushButton::clicked, this, [this] { find(); });
    connect(set_, &QPushButton::clicked, this, [this] { setDetails(); });
    connect(media_, &QPushButton::clicked, this, [this] {
        MediaWindow w(session_, this);
        w.exec();
        activateWindow();
    });
    connect(close, &QPushButton::clicked, this, [this] { this->close(); });

    picture_->onClick = [this] { enlargePicture(1); };
    for (PictureBox *box : {picture_, pictures_[0], pictures_[1], pictures_[2]}) {
        box->setToolTip(enlarge);
        box->setAccessibleName(enlarge);
    }

    steps_.first();
    showCurrent();
    resize(900, 680);
}

bool ObjectViewer::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate)
        showCurrent();
    return QWidget::event(e);
}

void ObjectViewer::showCurrent()
{
    Cursor &o = session_.area("viewer");
    Cursor *prefs = session_.find("preferences");
    const bool on = o.atRow();
    auto value = [&](const char *f) { return on ? o.value(f).toString().trimmed() : QString(); };
    auto money = [&](const char *f) { return on ? amount(o.value(f).toDecimal()) : QString(); };
    id_->setText(flag(prefs, "use_number") ? value("id_own") : (on ? QString::number(o.value("id").toInt()) : ""));
    category_->setText(value("category"));
    subcat_->setText(value("subcat"));
    value_->setText(money("value"));
    val1_->setText(money("val1"));
    val2_->setText(money("val2"));
    quantity_->setText(on ? QString::number(o.value("quantity").toInt()) : QString());
    info_->setPlainText(on ? o.value("info").toString() : QString());
    const char *names[] = {"p1", "p2", "p3"};
    const char *captions[] = {"image1c", "image2c", "image3c"};
    for (int i = 0; i < 3; ++i) {
        pictures_[i]->show(inFolder(session_, value(names[i])));
        captions_[i]->setText(on ? o.value(captions[i]).toString() : QString());
    }
    picture_->show(inFolder(session_, value("p1")));
    media_->setVisible(on && !value("video1").isEmpty());
    set_->setVisible(on && o.value("use_set").toBool());
    if (setGrid_)
        fillSetGrid(session_, setGrid_);
}

void ObjectViewer::enlargePicture(int which)
{
    if (which == 1) {
        // The first picture's window stays open beside the object viewer, with the picture it opened on.
        auto *w = new PictureWindow(session_, 1, this);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return;
    }
    PictureWindow w(session_, which, this);
    w.exec();
    activateWindow();
}

void ObjectViewer::nextObject()
{
    steps_.next();
    showCurrent();
}

void ObjectViewer::previousObject()
{
    steps_.previous();
    showCurrent();
}

void ObjectViewer::goTo()
{
    GoToWindow w(session_, this);
    w.exec();
    activateWindow();
    showCurrent();
}

void ObjectViewer::find()
{
    SearchWindow w(session_, this);
    w.exec();
    steps_.toSerial(session_.var("_sn").toInt());
    session_.releaseVar("_sn");
    // The client goes on here, not on the dashboard behind it.
    activateWindow();
    showCurrent();
}

void ObjectViewer::setDetails()
{
    if (build_ == Build::Preview) {
        tabs_->setCurrentIndex(2);
        return;
    }
    auto *w = new QDialog(this, kNoCloseBox);
    w->setObjectName("objectset");
    w->setWindowTitle("Object Set Details");
    w->setAttribute(Qt::WA_DeleteOnClose);
    auto *l = new QVBoxLayout(w);
    auto *grid = new QTableWidget(w);
    grid->setObjectName("grdSet");
    grid->setAccessibleName("Object Set Details");
    fillSetGrid(session_, grid);
    l->addWidget(grid);
    QPushButton *close = button("cmdClose", "Close", QStyle::SP_DialogCloseButton, w);
    connect(close, &QPushButton::clicked, w, &QDialog::reject);
    l->addWidget(close, 0, Qt::AlignRight);
    w->resize(520, 320);
    w->setModal(false);
    w->show();
}

void fillSetGrid(store::Session &session, QTableWidget *grid)
{
    Cursor &o = session.area("viewer");
    platform::dbf::Table &sets = session.area("objectset").table();
    const int serial = o.atRow() ? o.value("serialno").toInt() : -1;
    grid->clear();
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels({"Piece Description", "Value Each", "Quantity"});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->setRowCount(0);
    platform::dbf::Tag &tag = sets.requireTag("serialno");
    for (uint32_t r = tag.first(); r != 0; r = tag.next(r)) {
        if (sets.isDeleted(r) || sets.value(r, "serialno").toInt() != serial)
            continue;
        const int row = grid->rowCount();
        grid->insertRow(row);
        grid->setItem(row, 0, new QTableWidgetItem(sets.value(r, "desc").toString().trimmed()));
        auto *each = new QTableWidgetItem(QLocale().toString(sets.value(r, "priceeach").toDecimal().toDouble(), 'f', 2));
        each->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, 1, each);
        auto *qty = new QTableWidgetItem(QString::number(sets.value(r, "quantity").toInt()));
        qty->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, 2, qty);
    }
}

// ---------------------------------------------------------------- Go To

GoToWindow::GoToWindow(store::Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("objectlist");
    setWindowTitle("Double click on object to go to");
    auto *layout = new QVBoxLayout(this);
    list_ = new QListWidget(this);
    list_->setObjectName("lstObjects");
    list_->setToolTip("Double click on the object you wish to display on the screen");
    list_->setAccessibleName(list_->toolTip());
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    list_->setFont(mono);
    const Listed listed = goToList(session);
    list_->addItems(listed.lines);
    list_->setMinimumWidth(QFontMetrics(mono).horizontalAdvance(QString(36, 'W')) + 40);
    layout->addWidget(list_);
    QPushButton *close = button("cmdClose", "Close", QStyle::SP_DialogCloseButton, this, "Click here to close this screen");
    close->setDefault(true);
    layout->addWidget(close, 0, Qt::AlignRight);
    Cursor &objects = session.area("viewer");
    const auto it = std::find(listed.rows.begin(), listed.rows.end(), objects.atRow() ? objects.recno() : 0);
    if (it != listed.rows.end())
        list_->setCurrentRow(int(it - listed.rows.begin()));
    connect(list_, &QListWidget::currentRowChanged, this, [rows = listed.rows, &objects](int row) {
        if (row >= 0 && row < int(rows.size()))
            objects.go(rows[size_t(row)]);
    });
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    list_->setFocus();
}

// ---------------------------------------------------------------- Search

SearchWindow::SearchWindow(store::Session &session, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), session_(session)
{
    setObjectName("search");
    setWindowTitle("Search");
    setSizeGripEnabled(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label("Using this screen you can search for objects.  Enter a word or phrase in the search field "
                            "fo the left.  Click the Search button and every field of every object in this appraisal "
                            "will be searched.",
                            this));
    term_ = new QLineEdit(this);
    term_->setObjectName("txtSearch");
    term_->setMaxLength(50);
    term_->setAccessibleName("Enter word or phrase to search for (up to 50 characters)");
    layout->addWidget(label("Enter word or phrase to search for (up to 50 characters)", this, term_));
    auto *row = new QHBoxLayout;
    row->addWidget(term_, 1);
    QPushButton *go = button("cmdSearch", "Search", QStyle::SP_FileDialogContentsView, this);
    go->setDefault(true);
    QPushButton *close = button("cmdClose", "Close", QStyle::SP_DialogCloseButton, this);
    row->addWidget(go);
    row->addWidget(close);
    layout->addLayout(row);
    hint_ = label("To display a \"found\" object in the Object screen click once on that object in the search results "
                  "and click the close button.",
                  this);
    hint_->setObjectName("lblHint");
    layout->addWidget(hint_);
    results_ = new QTableWidget(this);
    results_->setObjectName("grdResults");
    results_->setAccessibleName("Search results");
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setColumnCount(4);
    results_->setHorizontalHeaderLabels({"Appraisal ID", "Object ID", "Type", "Description"});
    results_->verticalHeader()->hide();
    results_->horizontalHeader()->setStretchLastSection(true);
    results_->hide();
    layout->addWidget(results_, 1);
    connect(go, &QPushButton::clicked, this, [this] { runSearch(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    resize(720, 420);
    term_->setFocus();
}

void SearchWindow::runSearch()
{
    found_ = search(session_, term_->text());
    searched_ = true;
    results_->setRowCount(0);
    if (found_.empty()) {
        results_->hide();
        hint_->hide();
        common::status("No Objects Found that Match........", 3000);
        term_->setFocus();
        term_->selectAll();
        return;
    }
    for (uint32_t r : found_) {
        const int row = results_->rowCount();
        results_->insertRow(row);
        const QStringList cells = resultColumns(session_, r);
        for (int c = 0; c < cells.size(); ++c)
            results_->setItem(row, c, new QTableWidgetItem(cells[c]));
    }
    results_->resizeColumnsToContents();
    results_->setCurrentCell(0, 0);
    hint_->show();
    results_->show();
}

void SearchWindow::done(int result)
{
    int serial = 0;
    const int row = results_->currentRow();
    if (searched_ && !found_.empty() && row >= 0 && row < int(found_.size()))
        serial = session_.area("viewer").table().value(found_[size_t(row)], "serialno").toInt();
    session_.setVar("_sn", serial);
    QDialog::done(result);
}

} // namespace viewer::forms
