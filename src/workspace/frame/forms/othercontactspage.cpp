#include "workspace/frame/forms/othercontactspage.h"

#include "binding/forms/controls.h"
#include "binding/forms/fieldspec.h"
#include "workspace/frame/forms/tabmarking.h"

#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace workspace::forms {


namespace {

// The three party pages share one layout; the columns carry the page's prefix.
struct PartyField {
    const char *caption;
    const char *suffix;
    Entry entry;
    int limit;
    const char *tip; // the tip of every party page unless a page's own is given
};
struct PartyPage {
    const char *prefix;
    const char *heading;
    // Where a page differs from the others: suffix, then caption, limit and tip (nullptr: unchanged).
    struct Override {
        const char *suffix;
        const char *caption;
        int limit;
        const char *tip;
    };
    std::vector<Override> overrides;
};

const std::vector<PartyField> kParty = {
    {"First Name", "fname", Entry::Text, 15, "Enter the first name"},
    {"Last Name", "lname", Entry::Text, 15, "Enter the last name"},
    {"Company", "comp", Entry::Text, 30, "Enter the company name"},
    {"Address1", "add1", Entry::Text, 30, "Enter the address"},
    {"Address2", "add2", Entry::Text, 30, "Enter the address line 2"},
    {"City", "city", Entry::Text, 30, "Enter the city"},
    {"State", "st", Entry::Letters, 2, "Enter the state"},
    {"Zip", "zip", Entry::Text, 10, "Enter the zip code"},
    {"Country", "cty", Entry::Text, 15, "Enter the country"},
    {"Nickname", "nick", Entry::Text, 15, "Enter the contact nickname"},
    {"Phone1", "ph1", Entry::Phone, 0, "Enter the phone number"},
    {"Phone2", "ph2", Entry::Phone, 0, "Phone number 2"},
    {"Fax", "fax", Entry::Phone, 0, "Enter the fax number"},
    {"Title", "title", Entry::Text, 20, "Enter the contact title"},
    {"Email", "email", Entry::Text, 40, "Enter the email address"},
    {"Website", "web", Entry::Text, 40, "Enter the web site address"},
    {"Case ID", "case", Entry::Text, 30, "Enter the case ID"},
    {"Notes", "note", Entry::MemoZoom, 0, "Enter notes-double click to open edit window"},
};

const std::vector<PartyPage> kParties = {
    {"m_pa_",
     "Plantiff Attorney",
     {{"add1", nullptr, 0, "Enter the client address"},
      {"add2", nullptr, 0, "Enter the client address line 2"},
      // The box takes fewer characters than the column holds.
      {"city", nullptr, 15, "Enter the client city"},
      {"st", nullptr, 0, "Enter the client state"},
      {"zip", nullptr, 0, "Enter the client zip code"},
      {"case", nullptr, 0, "Enter the casd ID"},
      {"note", nullptr, 0, "Enter notes about this attorney-double click to open edit window"}}},
    {"m_da_",
     "Defendant Attorney",
     {{"comp", nullptr, 0, "Enter the company"},
      {"ph2", nullptr, 0, "Enter phone number 2"},
      {"case", nullptr, 20, nullptr}}},
    {"m_sh_",
     "Shipper Info",
     {{"ph2", nullptr, 0, "Enter the phone number 2"}, {"case", "Claim #", 0, "Enter the claim number"}}},
};

// A party field of one page: its column and control names, and its row of the table.
struct Built {
    std::string field;
    std::string control;
    FieldSpec spec;
};

std::vector<Built> partyFields(const PartyPage &page)
{
    std::vector<Built> out;
    out.reserve(kParty.size());
    for (const PartyField &f : kParty) {
        Built b;
        b.field = std::string(page.prefix) + f.suffix;
        b.control = b.field;
        b.spec = {f.caption, nullptr, nullptr, f.entry, f.limit, f.tip, false};
        for (const PartyPage::Override &o : page.overrides)
            if (qstrcmp(o.suffix, f.suffix) == 0) {
                if (o.caption)
                    b.spec.caption = o.caption;
                if (o.limit)
                    b.spec.limit = o.limit;
                if (o.tip)
                    b.spec.tip = o.tip;
            }
        out.push_back(std::move(b));
    }
    return out;
}

const std::vector<FieldSpec> kDeceased = {
    {"Name", "m_deceased", "m_deceased", Entry::Text, 60, "Enter the deceased name"},
    {"Date Deceased", "m_d_date", "m_d_date", Entry::Text, 20, "Enter the date deceased"},
    {"Street Address", "m_d_addr", "m_d_addr", Entry::Text, 60, "Enter the street address of the deceased"},
    {"City", "m_d_city", "m_d_city", Entry::Text, 60, "Enter the city of the deceased"},
    {"State", "m_d_state", "m_d_state", Entry::Text, 2, "Enter the state of the deceased"},
    {"Postal Code", "m_d_postal", "m_d_postal", Entry::Text, 10, "Enter the postal code of the deceased"},
    {"Country", "m_d_ctry", "m_d_ctry", Entry::Text, 60, "Enter the country of the deceased"},
    {"Effective Date", "m_d_edate", "m_d_edate", Entry::Text, 20, "Enter the effective date of this appraisal"},
    {"Date of Inspection", "m_ins_date", "m_ins_date", Entry::Text, 20, "Enter the date of inspection"},
    {"Tax Liability", "m_d_tax", "m_d_tax", Entry::Text, 60, "Enter the tax liability"},
    {"Person Present", "m_d_per", "m_d_per", Entry::Text, 60,
     "Enter the name of the person present during the inspection"},
};

const std::vector<FieldSpec> kExecutor = {
    {"Name", "m_edec", "m_edec", Entry::Text, 30, "Enter the executor name"},
    {"Company", "m_ecomp", "m_ecomp", Entry::Text, 30, "Enter the company name"},
    {"Street Address", "m_ed_addr", "m_ed_addr", Entry::Text, 30, "Enter the street address of the executor"},
    {"City", "m_ed_city", "m_ed_city", Entry::Text, 30, "Enter the city of the executor"},
    {"State", "m_ed_state", "m_ed_state", Entry::Text, 2, "Enter the state of the executor"},
    {"Postal Code", "m_ed_post", "m_ed_post", Entry::Text, 10, "Enter the postal code of the executor"},
    {"Country", "m_ed_ctry", "m_ed_ctry", Entry::Text, 30, "Enter the country of the executor"},
    {"Phone", "m_ed_ph1", "m_ed_ph1", Entry::Text, 12, "Enter the phone of the executor"},
    {"Phone 2", "m_ed_ph2", "m_ed_ph2", Entry::Text, 12, "Enter the phone of the executor"},
    {"Fax", "m_ed_fax", "m_ed_fax", Entry::Text, 12, "Enter the fax of the executor"},
    {"Email", "m_ed_email", "m_ed_email", Entry::Text, 40, "Enter the email of the executor"},
    {"Relationship", "m_ed_rel", "m_ed_rel", Entry::Text, 40, "Enter the relationship of the executor"},
};

const std::vector<FieldSpec> kEstateNotes = {
    {"Notes: (private)", "m_ed_note", "m_ed_note", Entry::Memo, 0,
     "Enter private notes about the deceased or the executor"},
};

struct PlacePage {
    const char *caption;
    const char *tip;
    const char *heading;
    std::vector<FieldSpec> fields;
};

const std::vector<PlacePage> kPlaces = {
    {"Donation",
     "Click here to enter donee information",
     "Donation Contact",
     {{"Donee Name", "m_don_name", "m_don_name", Entry::Text, 60, "Enter the donee name"},
      {"Date Donated", "m_don_date", "m_don_date", Entry::Text, 20, "Enter the date of the donation"},
      {"Street", "m_don_addr", "m_don_addr", Entry::Text, 60, "Enter the street address"},
      {"City", "m_don_city", "m_don_city", Entry::Text, 60, "Enter the city"},
      {"State", "m_don_st", "m_don_st", Entry::Text, 2, "Enter the state"},
      {"Postal Code", "m_don_post", "m_don_post", Entry::Text, 10, "Enter the postal code"},
      {"Country", "m_don_ctry", "m_don_ctry", Entry::Text, 60, "Enter the country"},
      {"Person Present", "m_don_per", "m_don_per", Entry::Text, 60, "Enter the person present during the inspection"},
      {"Date Inspected", "m_don_idat", "m_don_idat", Entry::Text, 20, "Enter the date inspected"}}},
    {"Damage Claim",
     "Click here to enter damage claim information",
     "Damage Claim Contact",
     {{"Date of Loss", "m_dam_date", "m_dam_date", Entry::Text, 20, "Enter the date of loss"},
      {"Claim #", "m_dam_cl", "m_dam_cl", Entry::Text, 60, "Enter the claim number"},
      {"Person Present", "m_dam_per", "m_dam_per", Entry::Text, 60, "Enter the person present at the inspection"},
      {"Shipper", "m_dam_ship", "m_dam_ship", Entry::Text, 60, "Enter the shipper name"},
      {"Mover", "m_dam_move", "m_dam_move", Entry::Text, 60, "Enter the mover name"},
      {"Inspection Date", "m_dam_idat", "m_dam_idat", Entry::Text, 20, "Enter the inspection date"}}},
    {"Insurance",
     "Click here to enter insurance claim information",
     "Insurance Claim Contact",
     {{"Date of Inspection", "i_ins_date", "i_ins_date", Entry::Text, 20, "Enter the inspection date"},
      {"Location Street", "i_ins_addr", "i_ins_addr", Entry::Text, 60, "Enter the location street address"},
      {"Location City", "i_ins_city", "i_ins_city", Entry::Text, 60, "Enter the city"},
      {"Location State", "i_ins_st", "i_ins_st", Entry::Text, 2, "Enter the state"},
      {"Location Postal Code", "i_ins_post", "i_ins_post", Entry::Text, 10, "Enter the postal code"},
      {"Location Country", "i_ins_ctry", "i_ins_ctry", Entry::Text, 60, "Enter the country"},
      {"Person Present", "i_ins_per", "i_ins_per", Entry::Text, 60,
       "Enter the name of the person present during the inspection"}}},
    {"Divorce",
     "Click here to enter separation-divorce information",
     "Divorce Information",
     {{"Date of Separation", "m_div_date", "m_div_date", Entry::Text, 20, "Enter the date of separation"},
      {"Street", "m_div_addr", "m_div_addr", Entry::Text, 60, "Enter the location street address"},
      {"City", "m_div_city", "m_div_city", Entry::Text, 60, "Enter the city"},
      {"State", "m_div_st", "m_div_st", Entry::Text, 2, "Enter the state"},
      {"Postal Code", "m_div_post", "m_div_post", Entry::Text, 10, "Enter the postal code"},
      {"Country", "m_div_ctry", "m_div_ctry", Entry::Text, 60, "Enter the country"},
      {"Person Present", "m_div_per", "m_div_per", Entry::Text, 60,
       "Enter the name of the person present during the inspection"},
      {"Inspection Date", "m_div_idat", "m_div_idat", Entry::Text, 20, "Enter the inspection date"}}},
    {"Other Location",
     "Click here to enter alternate location information",
     "Alternate Location Information",
     {{"Date of Inspection", "m_loc_date", "m_loc_date", Entry::Text, 20, "Enter the inspection date"},
      {"Location Street", "m_loc_addr", "m_loc_addr", Entry::Text, 60, "Enter the location street address"},
      {"Location City", "m_loc_city", "m_loc_city", Entry::Text, 60, "Enter the location city"},
      {"Location State", "m_loc_st", "m_loc_st", Entry::Text, 2, "Enter the location state"},
      {"Location Postal Code", "m_loc_post", "m_loc_post", Entry::Text, 10, "Enter the postal code"},
      {"Location Country", "m_loc_ctry", "m_loc_ctry", Entry::Text, 60, "Enter the country"},
      {"Person Present", "m_loc_per", "m_loc_per", Entry::Text, 60, "Enter the name of the person present"}}},
};

QWidget *scrolled(QWidget *content, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    return scroll;
}

} // namespace

OtherContactsPage::OtherContactsPage(store::Rows &rows, QWidget *parent) : WorkspacePage(parent)
{
    setObjectName(QStringLiteral("pgOtherContacts"));
    auto *layout = new QVBoxLayout(this);
    auto *roles = new QTabWidget(this);
    roles->setObjectName(QStringLiteral("pgfContacts"));
    layout->addWidget(roles);

    const std::pair<const char *, const char *> partyTabs[] = {
        {"Plantiff Attorney", "Click here to enter the plantiff attorney information"},
        {"Defendant Attorney", "Click here to enter the defendant attorney information"},
        {"Shipper", "Click here to enter shipper information "},
    };
    for (size_t p = 0; p < kParties.size(); ++p) {
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        grid->addWidget(heading(QString::fromLatin1(kParties[p].heading), page), 0, 0, 1, 2);
        const std::vector<Built> built = partyFields(kParties[p]);
        // The specs point into `built`, which lives while the fields are made.
        std::vector<FieldSpec> specs;
        for (const Built &b : built) {
            specs.push_back(b.spec);
            specs.back().field = b.field.c_str();
            specs.back().control = b.control.c_str();
        }
        const int rowsUsed = addFields(rows, "customer", specs, grid, 1, 0, page);
        grid->setRowStretch(rowsUsed, 1);
        const int i = roles->addTab(scrolled(page, roles), QString::fromLatin1(partyTabs[p].first));
        roles->setTabToolTip(i, QString::fromLatin1(partyTabs[p].second));
    }

    {
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        grid->addWidget(heading(QStringLiteral("Deceased Information"), page), 0, 0, 1, 2);
        addFields(rows, "customer", kDeceased, grid, 1, 0, page);
        grid->addWidget(heading(QStringLiteral("Executor Information"), page), 0, 2, 1, 2);
        const int end = addFields(rows, "customer", kExecutor, grid, 1, 2, page);
        const int notes = addFields(rows, "customer", kEstateNotes, grid, end, 0, page);
        grid->addWidget(note(QStringLiteral("Fields from this screen can be used in cover and addendum documents via "
                                            "merge codes.  See the Tavrell help for more information."),
                             page),
                        notes, 0, 1, 4);
        grid->setRowStretch(notes + 1, 1);
        const int i = roles->addTab(scrolled(page, roles), QStringLiteral("Estate"));
        roles->setTabToolTip(i, QStringLiteral("Click here to enter estate information"));
    }

    for (const PlacePage &place : kPlaces) {
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        grid->addWidget(heading(QString::fromLatin1(place.heading), page), 0, 0, 1, 2);
        const int end = addFields(rows, "customer", place.fields, grid, 1, 0, page);
        grid->setRowStretch(end, 1);
        const int i = roles->addTab(scrolled(page, roles), QString::fromLatin1(place.caption));
        roles->setTabToolTip(i, QString::fromLatin1(place.tip));
    }
    markSelectedTab(roles);
}

} // namespace workspace::forms
