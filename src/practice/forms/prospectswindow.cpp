#include "practice/forms/prospectswindow.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/fieldspec.h"
#include "binding/services.h"
#include "objtools/arearows.h"
#include "objtools/forms/areamodel.h"
#include "objtools/forms/delconfirm.h"
#include "practice/forms/boxes.h"
#include "practice/forms/widgets.h"
#include "practice/links.h"
#include "shell/helpers/forms/helptopic.h"
#include "shell/launcher.h"
#include "store/forms/appraisaldialogs.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace practice::forms {

using namespace workspace::binding;
using workspace::forms::Entry;
using workspace::forms::FieldSpec;

namespace {

const char *kProspect = "prospect";

const std::vector<FieldSpec> kLeft = {
    {"Title", "txtConttitle", "conttitle", Entry::Text, 0, "Enter the contact title", true},
    {"First Name", "txtFirstname", "firstname", Entry::Text, 0, "Enter the client first name", true},
    {"Last Name", "txtLastname", "lastname", Entry::Text, 0, "Enter the client last name", true},
    {"Nickname", "txtContname", "contname", Entry::Text, 0, "Enter the client nickname", true},
    {"Company", "txtCompany", "company", Entry::Text, 0, "Enter the client company name (if applicable)", true},
    {"Address1", "txtAddress1", "address1", Entry::Text, 0, "Enter the client address", true},
    {"Address2", "txtAddress2", "address2", Entry::Text, 0, "Enter the client address line 2", true},
    {"City", "txtCity", "city", Entry::Text, 0, "Enter the client city", true},
    {"State/Provenance", "txtState", "state", Entry::Letters, 0, "Enter the client state", true},
    {"Postal Code", "txtZip", "zip", Entry::Text, 0, "Enter the client zip code", true},
    {"Country", "txtCountry", "country", Entry::Text, 0, "Enter the country for this client", true},
};

const std::vector<FieldSpec> kRight = {
    {"Home Phone", "txtPhone1", "phone1", Entry::Phone, 0, "Enter the client phone number", true},
    {"Work Phone", "txtPhone2", "phone2", Entry::Phone, 0, "Phone number 2", true},
    {"Wireless Phone", "txtCell", "cell", Entry::Phone, 0, "Enter the client cell phone number", true},
    {"Fax", "txtFax", "fax", Entry::Phone, 0, "Enter the client fax number", true},
    {"Email", "txtEmail", "email", Entry::Text, 0, "Enter the client email address", true},
    {"Website", "txtWebsite", "website", Entry::Text, 0, "Enter the client web site address", true},
    {"Comment", "txtComment", "comment", Entry::Text, 0, "Enter a brief comment about this client", true},
    {"Fixed Fee Quoted", "txtFee", "fee", Entry::Money, 0, "Enter the flat fee quoted", true},
    {"Follow Up Date", "txtDatestart", "datestart", Entry::Date, 0, "Enter the appraisal start date", true},
};

struct ButtonSpec {
    const char *name;
    const char *caption;
    const char *tip;
};

const ButtonSpec kButtons[] = {
    {"cmdFirst", "&First", "Click here to display the first prospect"},
    {"cmdLast", "&Last", "Click here to display the last prospect"},
    {"cmdNext", "&Next", "Click here to display the next prospect"},
    {"cmdPrev", "&Previous", "Click here to display the previous prospect"},
    {"cmdClose", "Close", "Close this window"},
    {"cmdSearch", "Search", "Search prospects"},
    {"cmdCopy", "Copy to Appraisal", "Click this button to start an appraisal for this prospect"},
    {"cmdPrint", "Print", nullptr},
    {"cmdAddNew", "Add New", "Click here to add a new prospect"},
    {"cmdDelete", "Delete", "Click here to delete this prospect"},
    {"cmdSave", "Save", nullptr},
    {"cmdEdit", "Edit", nullptr},
};

// `Spinner1`: its up arrow is "Previous", its down arrow "Next".
class Spinner : public QAbstractSpinBox {
public:
    Spinner(std::function<void(int)> step, QWidget *parent) : QAbstractSpinBox(parent), step_(std::move(step))
    {
        setObjectName(QStringLiteral("Spinner1"));
        setAccessibleName(QStringLiteral("Previous or next prospect"));
        setToolTip(accessibleName());
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        lineEdit()->setReadOnly(true);
        setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00")) + 28);
    }
    void stepBy(int steps) override { step_(steps); }

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::function<void(int)> step_;
};

// `find_prospect`, "Find prospect by last name".
class FindProspect : public QDialog {
public:
    FindProspect(ProspectsBook &book, QWidget *parent) : QDialog(parent)
    {
        setObjectName(QStringLiteral("find_prospect"));
        setWindowTitle(QStringLiteral("Find prospect by last name"));
        withoutCloseBox(this);
        auto *layout = new QVBoxLayout(this);
        auto *entry = workspace::forms::lineEdit(QStringLiteral("txtName"), QString(), this);
        // The whole stored name can be typed, so every prospect can be found.
        entry->setMaxLength(60);
        fitChars(entry, 30);
        layout->addWidget(caption(QStringLiteral("Enter last name of prospect to find"), entry, this));
        layout->addWidget(entry);
        auto *buttons = new QHBoxLayout;
        auto *find = workspace::forms::button(QStringLiteral("cmdFind"), QStringLiteral("Find"), QString(), this);
        find->setDefault(true);
        auto *close = workspace::forms::button(QStringLiteral("cmdClose"), QStringLiteral("Close"), QString(), this);
        close->setAutoDefault(false);
        buttons->addStretch();
        buttons->addWidget(find);
        buttons->addWidget(close);
        layout->addLayout(buttons);
        connect(find, &QPushButton::clicked, this, [this, find, entry, &book] {
            handled(find, QStringLiteral("Click"), [this, entry, &book] {
                if (book.find(entry->text())) {
                    accept();
                    return;
                }
                entry->clear();
                entry->setFocus();
            });
        });
        connect(close, &QPushButton::clicked, this, &QDialog::reject);
        entry->setFocus();
    }
};

} // namespace

ProspectsWindow::ProspectsWindow(store::Rows &rows, const store::Places &places, QWidget *parent)
    : QDialog(parent), rows_(rows), places_(places), book_(rows)
{
    setObjectName(QStringLiteral("prospects_contacts"));
    setWindowTitle(QStringLiteral("Prospects/Contacts"));
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    auto *outer = new QVBoxLayout(this);
    auto *columns = new QHBoxLayout;
    outer->addLayout(columns);

    auto *grid = new QGridLayout;
    auto addColumn = [&](const std::vector<FieldSpec> &specs, int column) {
        int row = 0;
        for (const FieldSpec &spec : specs) {
            QWidget *box = workspace::forms::makeField(rows, kProspect, spec, this);
            fitChars(box, spec.entry == Entry::Phone ? 14 : spec.entry == Entry::Money ? 16 : spec.entry == Entry::Letters ? 3 : 24);
            grid->addWidget(caption(QString::fromUtf8(spec.caption), box, this), row, column);
            grid->addWidget(box, row, column + 1);
            if (spec.entry == Entry::Date)
                grid->addWidget(calendarButton(rows, QStringLiteral("cmdGetDate"), kProspect, spec.field, this), row,
                                column + 2);
            ++row;
        }
        return row;
    };
    addColumn(kLeft, 0);
    int row = addColumn(kRight, 3);
    auto *rate = workspace::forms::lineEdit(QStringLiteral("txtRate"), QStringLiteral("Enter the hourly (or other rate) quoted"),
                                            this);
    bindNumber(rows, rate, kProspect, "rate", 9, 0, true);
    fitText(rate, QStringLiteral("$999,999,999.99"));
    grid->addWidget(caption(QStringLiteral("Hourly Rate Quoted"), rate, this), row, 3);
    grid->addWidget(rate, row++, 4);
    websiteLink_ = new LinkBox(QStringLiteral("lnkWebsite"), this);
    websiteLink_->setAccessibleName(QStringLiteral("Website link"));
    websiteLink_->setFixedHeight(websiteLink_->fontMetrics().lineSpacing() + 14);
    websiteLink_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(websiteLink_, row++, 4);
    title_ = findChild<QLineEdit *>(QStringLiteral("txtConttitle"));

    workspace::forms::FieldSpec notes{"Notes", "edtNote", "note", Entry::MemoZoom, 0,
                                      "Enter notes about this client-double click to open edit window", true};
    QWidget *noteBox = workspace::forms::makeField(rows, kProspect, notes, this);
    grid->addWidget(caption(QStringLiteral("Notes"), noteBox, this), 12, 0, Qt::AlignTop);
    grid->addWidget(noteBox, 12, 1, 1, 5);
    notesLinks_ = new LinkBox(QStringLiteral("lnkNotes"), this);
    notesLinks_->setAccessibleName(QStringLiteral("Links in the notes"));
    notesLinks_->setFixedHeight(notesLinks_->fontMetrics().lineSpacing() + 14);
    notesLinks_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(notesLinks_, 13, 1, 1, 5);
    columns->addLayout(grid, 3);

    // The list of names, and the spinner beside it.
    auto *side = new QVBoxLayout;
    auto *list = new QTableView(this);
    list->setObjectName(QStringLiteral("Grid1"));
    list->setAccessibleName(QStringLiteral("Prospects"));
    auto *model = new objtools::forms::AreaModel(
        rows, QString::fromLatin1(kProspect),
        {objtools::forms::textColumn(QStringLiteral("First Name"), "firstname", 0, true),
         objtools::forms::textColumn(QStringLiteral("Last Name"), "lastname", 0, true)},
        [&rows] { return objtools::visibleRows(rows.area(QString::fromLatin1(kProspect))); }, this);
    objtools::forms::followArea(list, model, [this] { refresh(); });
    list->resizeColumnsToContents();
    side->addWidget(list);
    auto *spinner = new Spinner(
        [this](int steps) {
            handled(this, QStringLiteral("Spinner1.InteractiveChange"), [this, steps] {
                if (steps > 0)
                    book_.previous();
                else
                    book_.next();
                refresh();
            });
        },
        this);
    side->addWidget(spinner, 0, Qt::AlignLeft);
    auto *map = workspace::forms::button(QStringLiteral("Command2"), QStringLiteral("Map this address in Google maps"),
                                         QStringLiteral("Click here to map this address in the web browser."), this);
    map->setAutoDefault(false);
    connect(map, &QPushButton::clicked, this, [this, map] {
        handled(map, QStringLiteral("Click"), [this] {
            const QUrl url = prospectMapUrl(rows_.session());
            if (url.isValid())
                openUrl(url);
        });
    });
    side->addWidget(map);
    columns->addLayout(side, 1);

    auto *bar = new QHBoxLayout;
    for (const ButtonSpec &b : kButtons) {
        const QString name = QString::fromLatin1(b.name);
        QPushButton *button =
            workspace::forms::button(name, QString::fromUtf8(b.caption), b.tip ? QString::fromUtf8(b.tip) : QString(), this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this,
                [this, button, name] { handled(button, QStringLiteral("Click"), [this, name] { act(name); }); });
        buttons_[name] = button;
        bar->addWidget(button);
    }
    outer->addLayout(bar);

    connect(&rows, &store::Rows::positionChanged, this, [this](const QString &a) {
        if (a == QLatin1String(kProspect))
            refresh();
    });
    connect(&rows, &store::Rows::valueChanged, this, [this](const QString &a, const QString &) {
        if (a == QLatin1String(kProspect))
            refresh();
    });
    refresh();
}

void ProspectsWindow::refresh()
{
    // What acts on the prospect shown waits for one.
    static const QStringList needsRow = {QStringLiteral("cmdCopy"), QStringLiteral("cmdPrint"), QStringLiteral("cmdDelete"),
                                         QStringLiteral("cmdEdit")};
    const bool atRow = rows_.atRow(QString::fromLatin1(kProspect));
    for (auto &[name, button] : buttons_)
        button->setEnabled(book_.enabled(name == QLatin1String("cmdSave")) && (atRow || !needsRow.contains(name)));
    // The links of the web site and the notes, shown only while there are some.
    for (const auto &[box, field] : {std::pair{websiteLink_, "website"}, std::pair{notesLinks_, "note"}}) {
        box->setPlain(practice::addressesIn(rows_.value(kProspect, field).toString()));
        box->setVisible(!box->plain().isEmpty());
    }
}

void ProspectsWindow::act(const QString &button)
{
    commitFocused(this);
    if (button == QLatin1String("cmdFirst"))
        book_.first();
    else if (button == QLatin1String("cmdLast"))
        book_.last();
    else if (button == QLatin1String("cmdNext"))
        book_.next();
    else if (button == QLatin1String("cmdPrev"))
        book_.previous();
    else if (button == QLatin1String("cmdClose")) {
        close();
        return;
    } else if (button == QLatin1String("cmdSearch"))
        search();
    else if (button == QLatin1String("cmdCopy")) {
        copyToAppraisal();
        return;
    } else if (button == QLatin1String("cmdPrint"))
        book_.print(printOptions);
    else if (button == QLatin1String("cmdAddNew")) {
        book_.addNew();
        title_->setFocus();
    } else if (button == QLatin1String("cmdDelete")) {
        objtools::forms::ConfirmDeleteDialog dialog(QStringLiteral("delconfirm12"), QStringLiteral("Delete Confirmation"),
                                                    QStringLiteral("Are you sure you want to delete this prospect?"),
                                                    [this] { book_.remove(); }, this);
        dialog.exec();
        book_.afterDelete();
    } else if (button == QLatin1String("cmdSave"))
        book_.save();
    else if (button == QLatin1String("cmdEdit")) {
        book_.edit();
        title_->setFocus();
    }
    rows_.refreshAll();
    refresh();
}

void ProspectsWindow::search()
{
    FindProspect find(book_, this);
    find.exec();
}

void ProspectsWindow::copyToAppraisal()
{
    const ProspectSnapshot prospect = book_.snapshot();
    store::Session &session = rows_.session();
    const store::Places places = places_;
    // The launcher closes this window too: nothing of it is used after.
    appraisal_create_from_prospect(session, places, prospect);
}

void ProspectsWindow::closeEvent(QCloseEvent *event)
{
    // The close box always works; what is typed in the box being left is kept.
    commitFocused(this);
    event->accept();
}

void appraisal_create_from_prospect(store::Session &session, const store::Places &places, const ProspectSnapshot &prospect)
{
    shell::launch(session, {false, true, false}, [&] {
        store::forms::CreateAppraisalDialog dialog(session, places, QApplication::activeWindow(), appraisalFor(prospect));
        dialog.setObjectName(QStringLiteral("appraisal_create_from_prospect"));
        new shell::helpers::forms::HelpTopic(session, &dialog, 4100);
        dialog.exec();
    });
}

} // namespace practice::forms
