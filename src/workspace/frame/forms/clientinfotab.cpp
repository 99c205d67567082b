#include "workspace/frame/forms/clientinfotab.h"

#include "binding/fields.h"
#include "binding/forms/controls.h"
#include "binding/forms/fieldspec.h"
#include "binding/services.h"
#include "shell/helpers/forms/helptopic.h"
#include "workspace/frame/clientinfo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace workspace::forms {

using namespace workspace::binding;

namespace {

const std::vector<FieldSpec> kClientLeft = {
    {"Appraisal Id", "CUSTOMERID1", "customerid", Entry::Display},
    {"First Name", "FIRSTNAME1", "firstname", Entry::Text, 0, "Enter the client first name", true},
    {"Last Name", "LASTNAME1", "lastname", Entry::Text, 0, "Enter the client last name", true},
    {"Company", "COMPANY1", "company", Entry::Text, 0, "Enter the client company name (if applicable)", true},
    {"Address1", "ADDRESS11", "address1", Entry::Text, 0, "Enter the client address", true},
    {"Address2", "ADDRESS21", "address2", Entry::Text, 0, "Enter the client address line 2", true},
    {"City", "CITY1", "city", Entry::Text, 0, "Enter the client city", true},
    {"State/Provenance", "STATE1", "state", Entry::Letters, 0, "Enter the client state", true},
    {"Postal Code", "ZIP1", "zip", Entry::Text, 0, "Enter the client zip code", true},
    {"Country", "COUNTRY1", "country", Entry::Text, 0, "Enter the country for this client", true},
    {"Nickname", "CONTNAME1", "contname", Entry::Text, 0, "Enter the client nickname", true},
    {"Title", "CONTTITLE1", "conttitle", Entry::Text, 0, "Enter the contact title", true},
};

const std::vector<FieldSpec> kClientRight = {
    {"Home Phone", "PHONE11", "phone1", Entry::Phone, 0, "Enter the client phone number", true},
    {"Work Phone", "PHONE21", "phone2", Entry::Phone, 0, "Phone number 2", true},
    {"Wireless Phone", "PHONECELL", "cell", Entry::Phone, 0, "Enter the client cell phone number", false},
    {"Fax", "FAX1", "fax", Entry::Phone, 0, "Enter the client fax number", true},
    {"Email", "EMAIL1", "email", Entry::Text, 0, "Enter the client email address", true},
    {"Website", "WEBSITE1", "website", Entry::Text, 0, "Enter the client web site address", true},
    {"Comment", "COMMENT1", "comment", Entry::Text, 0, "Enter a brief comment about this client", true},
    {"Hourly Rate Quoted", "txtRate", "rate", Entry::Money, 0, "Enter the hourly (or other rate) quoted", true},
    {"Fixed Fee Quoted", "txtFee", "fee", Entry::Money, 0, "Enter the flat fee quoted", true},
};

const std::vector<FieldSpec> kNotes = {
    {"Appraisal Notes (private)", "NOTE1", "note", Entry::MemoZoom, 0,
     "Enter notes about this client-double click to open edit window", true},
};

const std::vector<FieldSpec> kStatements = {
    {"Type of Property", "txtPropertyType", "cprop_type", Entry::Text, 75},
    {"Name of Property", "txtPropertyName", "cprop_name", Entry::Text, 75},
    {"Address of Property", "txtPropertyAddress1", "cprop_add", Entry::Text, 75},
    {"Address of Property 2", "txtPropertyAddress2", "cprop_add2", Entry::Text, 75},
    // The box takes fewer characters than the column holds.
    {"City", "txtPropertyCity", "cprop_city", Entry::Text, 50, nullptr, true},
    {"State/Provenance", "txtPrepertyState", "cprop_st", Entry::Text, 2, nullptr, true},
    {"Postal Code", "txtPropertyPostalCode", "cprop_zip", Entry::Text, 10, nullptr, true},
    {"Appraisal Purpose", "txtAppraisalPurpose", "cpurp", Entry::Text, 75},
    {"Intended Use", "txtIntendedUse", "cint_use", Entry::Text, 75},
    {"Intended Users", "edtIntendedUSers", "cint_usr", Entry::MemoF4},
    {"Premise of Value", "txtPremise", "cpremise", Entry::Text, 75},
    {"Overall Condition", "edtOverallConditon", "m_ocond", Entry::MemoF4},
};

} // namespace

ClientInfoTab::ClientInfoTab(store::Rows &rows, QWidget *parent) : WorkspacePage(parent), rows_(rows)
{
    setObjectName(QStringLiteral("pgClient"));
    auto *outer = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *body = new QWidget(scroll);
    scroll->setWidget(body);
    auto *columns = new QHBoxLayout(body);

    auto *client = new QGroupBox(body);
    auto *grid = new QGridLayout(client);
    addFields(rows, "customer", kClientLeft, grid, 0, 0, client);
    int row = addFields(rows, "customer", kClientRight, grid, 0, 3, client);

    // The dates with their calendar buttons.
    const std::pair<FieldSpec, const char *> dates[] = {
        {{"Appraisal Start Date", "Text1", "datestart", Entry::Date, 0, "Enter the appraisal start date", true},
         "cmdGetDate"},
        {{"Appraisal End Date", "Text2", "dateend", Entry::Date, 0, "Enter the appraisal end date", true}, "Command1"},
    };
    for (const auto &[spec, buttonName] : dates) {
        addFields(rows, "customer", {spec}, grid, row, 3, client);
        QPushButton *cal = pictureButton(QString::fromLatin1(buttonName), QStringLiteral("calendar.bmp"),
                                         QStyle::SP_FileDialogDetailedView, QString(), client);
        cal->setAccessibleName(QStringLiteral("Calendar for the ") + QString::fromUtf8(spec.caption).toLower());
        cal->setEnabled(calendarAvailable());
        const char *field = spec.field;
        connect(cal, &QPushButton::clicked, this, [this, cal, field] { handled(cal, "Click", [this, field] { pickDate(field); }); });
        grid->addWidget(cal, row, 5);
        ++row;
    }
    auto *notesCaption = new QLabel(QString::fromUtf8(kNotes.front().caption), client);
    QWidget *notes = makeField(rows, "customer", kNotes.front(), client);
    notesCaption->setBuddy(notes);
    grid->addWidget(notesCaption, 12, 0, Qt::AlignTop);
    grid->addWidget(notes, 12, 1, 1, 5);

    auto *actions = new QHBoxLayout;
    QPushButton *map = pictureButton(QStringLiteral("cmdMapAddress"), QStringLiteral("usmap.jpg"),
                                     QStyle::SP_DirHomeIcon,
                                     QStringLiteral("Click here to map this address in the web browser."),
                                     client);
    connect(map, &QPushButton::clicked, this,
            [this, map] { handled(map, "Click", [this] { frame::mapClientAddress(rows_.session()); }); });
    QPushButton *print = pictureButton(QStringLiteral("Command3"), QStringLiteral("printer.jpg"),
                                       QStyle::SP_DialogSaveButton,
                                       QStringLiteral("Click here to print the customer information"), client);
    print->setText(QStringLiteral("Print Customer Info"));
    print->setAccessibleName(QString()); // its caption names it
    connect(print, &QPushButton::clicked, this, [this, print] {
        handled(print, "Click", [this] {
            frame::printCustomer(rows_.session());
            rows_.moved("customer");
        });
    });
    auto *help = new LinkLabel(QStringLiteral("Label11"), QStringLiteral("What is Client/Appraisal Information?"), client);
    help->setEnabled(helpAvailable());
    connect(help, &LinkLabel::clicked, this,
            [this, help] { handled(help, "Click", [this] { shell::helpers::forms::openHelp(rows_.session(), 4200); }); });
    actions->addWidget(map);
    actions->addWidget(print);
    actions->addStretch();
    actions->addWidget(help);
    grid->addLayout(actions, 13, 0, 1, 6);
    columns->addWidget(client, 3);

    auto *statements = new QGroupBox(body);
    auto *sgrid = new QGridLayout(statements);
    auto *useCaption = new QLabel(QStringLiteral("Appraisal Use"), statements);
    sgrid->addWidget(useCaption, 0, 0);
    auto *use = new QComboBox(statements);
    use->setObjectName(QStringLiteral("Combo1"));
    useCaption->setBuddy(use);
    bindChoice(rows, use, "customer", "capp_use",
               {QStringLiteral("Restricted Appraisal (1 user)"), QStringLiteral("Restricted Desktop Appraisal (1 user)"),
                QStringLiteral("Appraisal Report (Multiple Users)"),
                QStringLiteral("Appraisal Desktop Report (Multiple Users)")},
               false);
    sgrid->addWidget(use, 0, 1);
    addFields(rows, "customer", kStatements, sgrid, 1, 0, statements);
    sgrid->setRowStretch(int(kStatements.size()) + 1, 1);
    columns->addWidget(statements, 2);
}

void ClientInfoTab::pickDate(const char *field)
{
    if (const std::optional<QDate> picked = binding::pickDate(rows_.session())) {
        rows_.write("customer", field, platform::dbf::Date::fromQDate(*picked));
        rows_.refreshAll();
    }
}

} // namespace workspace::forms
