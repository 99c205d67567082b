// The thirteen tables of an appraisal folder, in their fully upgraded layout:
// the columns the upgrade steps add are part of the layout a new appraisal
// gets from the template folder, so they are declared here with the rest.

#include "store/schema.h"
#include "store/schema_builders.h"

#include <string>

namespace store::schema {

namespace {
using namespace builders;

// The numbers an object is found by: `id` up to 9 digits, `serialno` up to 10.
// Child rows carry copies of them, so the copies take the same widths.
constexpr int kIdWidth = 9;
constexpr int kSerialWidth = 10;

// The thirteen descriptive memos of an object, with the sort copy and the
// search tag of each. The tag is named after the memo, except `feature`.
struct Descriptive {
    const char *memo;
    const char *copy;
    const char *tag;
};
const Descriptive kDescriptive[] = {
    {"type", "itype", "type"},           {"material", "imat", "material"},      {"date", "idate", "date"},
    {"origin", "iorigin", "origin"},     {"maker", "imaker", "maker"},          {"inscript", "iinsc", "inscript"},
    {"title", "ititle", "title"},        {"subject", "isubject", "subject"},    {"descriptio", "idesc", "descriptio"},
    {"features", "ifeature", "feature"}, {"provenance", "iprov", "provenance"}, {"condition", "icond", "condition"},
    {"measure", "imeas", "measure"},
};

TableDef object()
{
    TableDef t = makeTable("object", Location::Appraisal);
    Fields &f = t.fields;
    add(f, {N("id", kIdWidth), C("id_own", 20), N("serialno", kSerialWidth), C("app_id", 30), C("guid", 38),
            C("cappserial", 40), C("sort_key", 60), I("compno"), C("category", 30), C("subcat", 30)});
    for (const Descriptive &d : kDescriptive)
        f.push_back(M(d.memo));
    for (int i = 1; i <= 8; ++i)
        f.push_back(M(nth("flex", i)));
    f.push_back(C("idxentry", 100));
    for (const Descriptive &d : kDescriptive)
        f.push_back(C(d.copy, 200));
    for (int i = 1; i <= 8; ++i)
        f.push_back(C(nth("iflex", i), 200));

    add(f, {Y("value"), Y("val1"), Y("val2"), Y("val3"), Y("val4")});
    f.push_back(Y("val_each"));
    for (int i = 1; i <= 4; ++i)
        f.push_back(Y(nth("val_each", i)));
    f.push_back(L("use_calc"));
    for (int i = 1; i <= 4; ++i)
        f.push_back(L(nth("use_calc", i)));
    for (int i = 1; i <= 4; ++i)
        f.push_back(Y(nth("other_val", i)));

    add(f, {I("quantity"), N("weight", 10, 2), C("wmeas", 7), L("useweight"), L("use_set")});
    for (int i = 1; i <= 6; ++i)
        f.push_back(M(nth("image", i)));
    for (int i = 1; i <= 6; ++i)
        f.push_back(M(nth("image", i) + "c"));
    f.push_back(M("video"));

    // Three comparables per object from an older layout, kept on the row
    // after the upgrade has copied them into `comparable`.
    for (int i = 1; i <= 3; ++i)
        add(f, {C(nth("cosource", i), 254), M(nth("mcosource", i)), D(nth("codate", i)), Y(nth("covalue", i)),
                C(nth("covaluet", i), 20), M(nth("coimage", i)), L(nth("p_co", i))});

    add(f, {C("appraiser", 35), L("complete"), V("approach", 20), L("inc_maker"), D("acq_date"), T("last_spell"),
            C("coded", 20)});

    t.tags = {on("app_id"),   on("id"),     tag("id_own", "UPPER(id_own)"),     on("serialno"), on("sort_key"),
              on("category"), on("subcat"), tag("catsub", "category + subcat"), on("idxentry"), on("value")};
    for (const Descriptive &d : kDescriptive)
        t.tags.push_back(tag(d.tag, d.copy));
    for (int i = 1; i <= 8; ++i)
        t.tags.push_back(tag(nth("flex", i), nth("iflex", i)));
    return t;
}

TableDef objectset()
{
    TableDef t = makeTable("objectset", Location::Appraisal);
    t.fields = {N("serialno", kSerialWidth), N("id", kIdWidth), C("own_id", 20), C("app_id", 30),
                C("cappserial", 40),         C("desc", 254),    I("quantity"),   Y("priceeach"),
                C("settitle", 254)};
    t.tags = {on("serialno"), on("id"),        on("own_id"), tag("own_idsn", "own_id + STR(serialno, 10)"),
              on("app_id"),   on("cappserial")};
    return t;
}

TableDef comparable()
{
    TableDef t = makeTable("comparable", Location::Appraisal);
    t.fields = {Auto("pk"),          I("id"),        C("id_own", 20),    N("serialno", kSerialWidth),
                C("name", 30),       M("desc"),      C("valuetype", 20), Y("value"),
                D("date"),           M("image"),     L("print"),         I("order"),
                C("cappserial", 40), C("app_id", 30)};
    // `id_order` orders by `id`, then `order`: both are numbers, which `+`
    // would add, so each is written as a 10-character right-aligned text.
    t.tags = {on("id"),
              tag("own_id", "UPPER(id_own)"),
              on("pk"),
              on("serialno"),
              tag("name", "UPPER(name)"),
              tag("id_order", "STR(id, 10) + STR(order, 10)"),
              tag("oid_order", "id_own + STR(order, 10)"),
              on("cappserial"),
              on("app_id")};
    return t;
}

TableDef attachobj()
{
    TableDef t = makeTable("attachobj", Location::Appraisal);
    t.fields = {Auto("id"), I("serialno"), C("desc", 80), M("define"), G("file")};
    t.tags = {on("id"), on("serialno")};
    return t;
}

TableDef attach()
{
    TableDef t = makeTable("attach", Location::Appraisal);
    t.fields = {Auto("id"), C("desc", 80), G("file")};
    t.tags = {on("id")};
    return t;
}

// `appraisalimages` and `addendumimages` share one layout. An unlinked
// picture holds null in `obj_link` and `obj_linksn`, shown as "Not Linked".
TableDef pictures(const char *name)
{
    TableDef t = makeTable(name, Location::Appraisal);
    t.fields = {Auto("id"),
                M("image_loc"),
                M("caption"),
                C("app_id", 30),
                N("obj_link", kIdWidth).withNull(),
                C("obj_link_o", 20),
                N("obj_linksn", kSerialWidth).withNull()};
    t.tags = {on("id"), on("obj_link"), on("obj_linksn"), on("obj_link_o")};
    return t;
}

// The client, the parties of the appraisal and every appraisal-level text.
TableDef customer()
{
    TableDef t = makeTable("customer", Location::Appraisal, true);
    Fields &f = t.fields;
    add(f, {C("customerid", 30), C("firstname", 60), C("lastname", 60), C("company", 30), C("address1", 30),
            C("address2", 30),   C("city", 30),      C("state", 2),     C("zip", 10),     C("country", 15),
            C("contname", 20),   C("conttitle", 15), C("phone1", 14),   C("phone2", 14),  C("fax", 14),
            C("cell", 14),       C("email", 40),     C("website", 40),  C("comment", 25), M("note"),
            Y("rate"),           Y("fee"),           D("datestart"),    D("dateend")});

    add(f,
        {D("eff_date"), D("insp_date"), V("capp_use", 50), V("cprop_type", 75), V("cprop_name", 75), V("cprop_add", 75),
         V("cprop_add2", 75), V("cprop_city", 75), V("cprop_st", 2), V("cprop_zip", 10), V("cpurp", 75),
         V("cint_use", 75), M("cint_usr"), V("cpremise", 75), M("m_ocond"), L("draftmode"), T("last_ver")});

    // Report texts, each with its title and, for the addendum sections, its
    // position among them.
    add(f, {M("uspap"), M("cert"), M("scope"), C("scopet", 50)});
    for (int i = 1; i <= 5; ++i)
        add(f, {M(nth("cover", i)), C(nth("cover", i) + "t", 50)});
    add(f, {M("resources"), C("resourcet", 50),  I("resour_ord"), M("biblio"),    C("bibliot", 50),    I("biblio_ord"),
            M("addendum1"), C("addendum1t", 50), I("add1_ord"),   M("addendum2"), C("addendum2t", 50), I("add2_ord"),
            M("addendum3"), C("profilet", 50),   I("profil_ord"), M("privacy"),   C("privacyt", 50),   I("priv_ord"),
            M("limit"),     C("limitt", 50),     I("limit_ord"),  M("glossary"),  I("addimg_ord")});

    // The plaintiff's attorney, the defendant's attorney and the shipper.
    for (const char *p : {"m_pa_", "m_da_", "m_sh_"}) {
        const std::string r = p;
        add(f, {C(r + "fname", 15), C(r + "lname", 15), C(r + "comp", 30), C(r + "add1", 30), C(r + "add2", 30),
                C(r + "city", 30), C(r + "st", 2), C(r + "zip", 10), C(r + "cty", 15), C(r + "ph1", 14),
                C(r + "ph2", 14), C(r + "fax", 14), C(r + "nick", 15), C(r + "title", 20), C(r + "email", 40),
                C(r + "web", 40), C(r + "case", 30), C(r + "comm", 30), M(r + "note")});
    }

    // The estate: the deceased, then the executor.
    add(f, {C("m_deceased", 60), C("m_d_date", 20), C("m_d_edate", 20), C("m_ins_date", 20), C("m_d_addr", 60),
            C("m_d_city", 60), C("m_d_state", 2), C("m_d_postal", 10), C("m_d_ctry", 60), C("m_d_tax", 60),
            C("m_d_per", 60)});
    add(f, {C("m_edec", 30), C("m_ecomp", 30), C("m_ed_addr", 30), C("m_ed_city", 30), C("m_ed_state", 2),
            C("m_ed_post", 10), C("m_ed_ctry", 30), C("m_ed_ph1", 12), C("m_ed_ph2", 12), C("m_ed_fax", 12),
            C("m_ed_email", 40), C("m_ed_rel", 40), M("m_ed_note")});

    // The places of a donation, a damage claim, an insurance claim, a divorce
    // and another location. Dates are kept as typed text.
    add(f, {C("m_don_name", 60), C("m_don_date", 20), C("m_don_addr", 60), C("m_don_city", 60), C("m_don_st", 2),
            C("m_don_post", 10), C("m_don_ctry", 60), C("m_don_per", 60), C("m_don_idat", 20)});
    add(f, {C("m_dam_date", 20), C("m_dam_cl", 60), C("m_dam_per", 60), C("m_dam_ship", 60), C("m_dam_move", 60),
            C("m_dam_idat", 20)});
    add(f, {C("i_ins_date", 20), C("i_ins_addr", 60), C("i_ins_city", 60), C("i_ins_st", 2), C("i_ins_post", 10),
            C("i_ins_ctry", 60), C("i_ins_per", 60)});
    add(f, {C("m_div_date", 20), C("m_div_addr", 60), C("m_div_city", 60), C("m_div_st", 2), C("m_div_post", 10),
            C("m_div_ctry", 60), C("m_div_per", 60), C("m_div_idat", 20)});
    add(f, {C("m_loc_date", 20), C("m_loc_addr", 60), C("m_loc_city", 60), C("m_loc_st", 2), C("m_loc_post", 10),
            C("m_loc_ctry", 60), C("m_loc_per", 60)});

    t.tags = {on("customerid"), on("company"), on("lastname"), on("zip")};
    return t;
}

// Further people of the client, with the client's own widths.
TableDef contacts()
{
    TableDef t = makeTable("contacts", Location::Appraisal);
    t.fields = {C("customerid", 30), C("company", 30), C("lastname", 60), C("zip", 10),
                C("email", 40),      M("note"),        C("type", 1)};
    t.tags = {on("customerid"), on("company"), on("lastname"), on("zip")};
    return t;
}

TableDef preferences()
{
    TableDef t = makeTable("preferences", Location::Appraisal, true);
    Fields &f = t.fields;
    // The five valuations: the first named by `appr_type` (or its own name),
    // the others by `val1` to `val4`.
    add(f, {C("appr_type", 50), C("appr_typeo", 50), C("val1", 50), C("val2", 50), C("val3", 50), C("val4", 50)});
    f.push_back(L("use_val"));
    for (int i = 1; i <= 4; ++i)
        f.push_back(L(nth("use_val", i)));
    f.push_back(L("calc_val"));
    for (int i = 1; i <= 4; ++i)
        f.push_back(L(nth("calc_val", i)));
    add(f, {L("use_noval"), L("use_alt")});

    add(f, {L("use_number"), L("use_sort"), N("nextobjno", kIdWidth), N("nextserial", kSerialWidth), L("use_cat"),
            L("use_sub")});

    add(f, {C("report_f", 30), C("rep_font", 50), C("rep_title", 50)});
    for (const char *n : {"sum_title", "set_title", "sub_title", "com_title", "cert_titl", "uspap_titl", "img_title"})
        f.push_back(C(n, 50));
    for (const char *n : {"ti_cov", "ti_det", "ti_set", "ti_sum", "ti_add", "ti_addimg", "ti_cert", "ti_com", "ti_glo",
                          "ti_img", "ti_index", "ti_maker", "ti_uspap", "ti_valsum"})
        f.push_back(C(n, 50));
    add(f, {C("footer", 65), M("disclaimer"), M("titlepg"), G("gtitlepg")});

    // Sections included, then the page layout switches.
    for (const char *n : {"use_title", "use_toc", "use_uspap", "use_certs", "use_cov_pg", "use_summ", "print_sub",
                          "use_valsum", "print_com", "p_set", "p_images", "p_images_f", "p_addimg", "p_gloss",
                          "p_maker", "p_addendum", "p_index", "indx_ord", "p_addsig"})
        f.push_back(L(n));
    for (const char *n : {"p_newpage", "p_values", "p_qty", "p_itm_obj", "use_line", "use_endof", "use_appby",
                          "p_banner", "p_date", "p_effdate", "p_prepared", "p_app_id", "p_app_nam", "p_app_comp",
                          "p_app_ph", "p_app_fax", "p_app_mail", "p_app_web"})
        f.push_back(L(n));

    // The appraiser whose signature prints and up to three more.
    f.push_back(C("appraiser", 35));
    for (int i = 1; i <= 3; ++i)
        f.push_back(C(nth("apprsig", i), 80));
    for (int i = 1; i <= 3; ++i)
        f.push_back(M(nth("sig", i)));

    add(f, {M("img_loc"), D("bu_date"), L("show_prof")});
    return t;
}

// Captions of the object fields; empty means the built-in caption.
TableDef labels()
{
    TableDef t = makeTable("labels", Location::Appraisal, true);
    for (const char *n : {"type", "material", "date", "origin", "maker", "inscript", "title", "subject", "desc",
                          "features", "provenance", "condition", "measure"})
        t.fields.push_back(C(n, 15));
    for (int i = 1; i <= 8; ++i)
        t.fields.push_back(C(nth("flex", i), 15));
    add(t.fields, {C("cat", 15), C("scat", 15)});
    return t;
}

// Entries are copied from the shared `glossarylib`, so the widths are its widths.
TableDef glossary()
{
    TableDef t = makeTable("glossary", Location::Appraisal);
    t.fields = {C("type", 50), C("term", 100), M("define"), L("manual")};
    t.tags = {tag("typtrm", "UPPER(type) + UPPER(term)"), tag("type", "UPPER(type)"), tag("term", "UPPER(term)")};
    return t;
}

TableDef maker()
{
    TableDef t = makeTable("maker", Location::Appraisal);
    t.fields = {C("maker", 50), C("term", 50), C("date", 50), M("define"), M("image"), L("manual")};
    t.tags = {tag("term", "UPPER(term)")};
    return t;
}
} // namespace

const std::vector<TableDef> &appraisalTables()
{
    static const std::vector<TableDef> tables = {
        object(),
        objectset(),
        comparable(),
        attachobj(),
        attach(),
        pictures("appraisalimages"),
        pictures("addendumimages"),
        customer(),
        contacts(),
        preferences(),
        labels(),
        glossary(),
        maker(),
    };
    return tables;
}

} // namespace store::schema
