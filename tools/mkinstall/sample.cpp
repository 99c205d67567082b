// The sample appraisal: an insurance appraisal of eight pieces from one
// household (furniture, silver and two pictures), with the client and the
// report texts, a set, comparables, glossary and maker entries and the
// appraisal's own pictures. First run copies these tables over the template
// tables of the sample folder, so each is made with the schema's layout.

#include "installation.h"

#include "store/schema.h"

#include <QUuid>

#include <memory>

namespace install {

namespace {

using platform::dbf::Date;
using platform::dbf::Decimal;
using platform::dbf::Table;
using platform::dbf::Value;

const char *const kApp = "sample"; // the sample's short name: `customerid`, every `app_id`

std::shared_ptr<Table> createTable(const QString &folder, const char *name)
{
    const store::schema::TableDef &def = store::schema::require(name);
    return Table::create(folder + '/' + def.name + ".dbf", def.fields, def.tags);
}

Value dollars(int64_t amount) { return Decimal::currency(amount * 10000); }

// Pictures are stored as they were on the appraiser's own computer; first
// run points each at the file of the same name in the data folder's sample.
QString picture(const char *file) { return QString("C:\\Pictures\\Ellison\\") + file; }

// The descriptive memos and their sort copies, which hold the first 200
// characters so the search tags can order by text.
const std::pair<const char *, const char *> kSortCopies[] = {
    {"type", "itype"},         {"material", "imat"},       {"date", "idate"},        {"origin", "iorigin"},
    {"maker", "imaker"},       {"inscript", "iinsc"},      {"title", "ititle"},      {"subject", "isubject"},
    {"descriptio", "idesc"},   {"features", "ifeature"},   {"provenance", "iprov"},  {"condition", "icond"},
    {"measure", "imeas"},      {"flex1", "iflex1"},
};

// The appraiser's own number of an object, copied into its child rows.
QString ownId(int number) { return QString("ELL-%1").arg(number, 2, 10, QChar('0')); }

// One object row, put together field by field.
class Piece {
public:
    Piece(int number, const char *category, const char *subcat)
    {
        // A name-based identifier, so every build writes the same one.
        static const QUuid ns("{3b0f6c2e-5d1a-4c8e-9a47-2f6e1d0b8c53}");
        const QString guid = QUuid::createUuidV5(ns, QString("sample/%1").arg(number)).toString(QUuid::WithBraces).toUpper();
        row_ = {{"id", number},          {"id_own", ownId(number)}, {"serialno", number}, {"app_id", kApp},
                {"guid", guid},          {"cappserial", QString(kApp) + QString::number(number)},
                {"category", category},  {"subcat", subcat},    {"quantity", 1},       {"complete", true}};
    }
    Piece &text(const char *memo, const QString &value)
    {
        put(row_, memo, value);
        for (const auto &[m, copy] : kSortCopies)
            if (std::string(m) == memo)
                put(row_, copy, value.left(200));
        return *this;
    }
    // Replacement value (the first valuation) and fair market value (the second).
    Piece &values(int64_t replacement, int64_t fairMarket)
    {
        put(row_, "value", dollars(replacement));
        put(row_, "val1", dollars(fairMarket));
        return *this;
    }
    // Several alike pieces valued as quantity times the value of one.
    Piece &each(int quantity, int64_t replacement, int64_t fairMarket)
    {
        put(row_, "quantity", quantity);
        put(row_, "val_each", dollars(replacement));
        put(row_, "val_each1", dollars(fairMarket));
        put(row_, "use_calc", true);
        put(row_, "use_calc1", true);
        return values(replacement * quantity, fairMarket * quantity);
    }
    Piece &image(int slot, const char *file, const char *caption)
    {
        const std::string n = "image" + std::to_string(slot);
        put(row_, n, picture(file));
        put(row_, n + "c", caption);
        return *this;
    }
    Piece &set(const std::string &name, const Value &v)
    {
        put(row_, name, v);
        return *this;
    }
    const Row &row() const { return row_; }

private:
    Row row_;
};

// The copies of an object's keys that its child rows carry.
Row childKeys(int number, const char *ownIdField)
{
    return {{"serialno", number}, {"id", number}, {ownIdField, ownId(number)}, {"app_id", kApp},
            {"cappserial", QString(kApp) + QString::number(number)}};
}

// ---------------------------------------------------------------------------

void writeObjects(const QString &folder)
{
    auto t = createTable(folder, "object");

    t->append(Piece(1, "Furniture", "American")
                  .text("type", "Federal chest of drawers")
                  .text("material", "Mahogany and figured mahogany veneers; eastern white pine secondary wood; brass hardware")
                  .text("date", "Circa 1805-1815")
                  .text("origin", "North Shore of Massachusetts, probably Salem")
                  .text("maker", "Unknown cabinetmaker")
                  .text("inscript", "Chalk inscription \"No 3\" inside the backboard; no maker's label found")
                  .text("descriptio",
                        "A Federal mahogany chest of four graduated cockbeaded drawers, the rectangular top with a "
                        "molded edge above a conforming case, the drawers fitted with oval stamped brasses and "
                        "keyhole escutcheons, on a shaped apron and flaring French feet.")
                  .text("features",
                        "Figured mahogany veneer on the drawer fronts; French feet; shaped apron; oval brasses with "
                        "rosette centers, which appear to be original (see the detail picture)")
                  .text("provenance",
                        "By descent in the family of the client's grandmother, Ruth Hale Ellison, of Beverly, "
                        "Massachusetts")
                  .text("condition",
                        "Good. Old refinish to the top with minor water rings; small veneer patch at the upper left "
                        "drawer; old glued repairs where the feet join the apron; one bail replaced.")
                  .text("measure", "H 38 1/2 in., W 40 in., D 21 1/4 in.")
                  .text("flex1", "Dining room, north wall")
                  .values(4800, 2600)
                  .image(1, "chest.jpg", "Front view")
                  .image(2, "chest_brasses.jpg", "One of the original oval brasses")
                  .row());

    t->append(Piece(2, "Furniture", "American")
                  .text("type", "Pair of Chippendale-style side chairs")
                  .text("material", "Mahogany; slip seats upholstered in red silk damask")
                  .text("date", "Circa 1900-1920, in the manner of the 1770s")
                  .text("origin", "United States, probably Grand Rapids, Michigan")
                  .text("maker", "Unknown; Colonial Revival factory production")
                  .text("inscript", "Remnant of a paper retailer's label under one seat rail, illegible")
                  .text("descriptio",
                        "Each with a serpentine crest rail ending in carved ears above a pierced vase-form splat, "
                        "the molded stiles flanking a slip seat, on square Marlborough legs joined by stretchers.")
                  .text("features", "Pierced splats; beaded inside corners on the front legs; removable slip seats")
                  .text("provenance", "Bought by the client from Hadley Antiques, Northampton, in May 1994 (receipt seen)")
                  .text("condition",
                        "Very good. Light wear to the seat rails; the damask recently replaced and in excellent "
                        "condition; one rear leg with an old glued repair.")
                  .text("measure", "Each: H 38 in., W 21 1/2 in., D 19 in.; seat height 17 1/2 in.")
                  .text("flex1", "Dining room")
                  .each(2, 1100, 600)
                  .set("acq_date", Date(1994, 5, 21))
                  .image(1, "chairs.jpg", "One of the pair")
                  .row());

    // Photographed only with its top down, in the fourth picture slot.
    t->append(Piece(3, "Furniture", "American")
                  .text("type", "Tilt-top candle stand")
                  .text("material", "Mahogany")
                  .text("date", "Circa 1790-1810")
                  .text("origin", "New England")
                  .text("maker", "Unknown")
                  .text("inscript", "None observed")
                  .text("descriptio",
                        "A mahogany candle stand, the circular dished top tilting on a pair of cleats, above a "
                        "vase-and-ring turned column and three snake legs, each ending in a pad foot.")
                  .text("features", "Dished top; tilting top with its original brass catch; vase-and-ring turned column")
                  .text("provenance", "Acquired by the client's parents in the 1960s; earlier history unknown")
                  .text("condition",
                        "Fair to good. A stable shrinkage crack along the grain of the top; the catch loose; "
                        "surface darkened under old finish; a chip to one foot.")
                  .text("measure", "H 28 in.; top diameter 18 in.")
                  .text("flex1", "Living room")
                  .values(950, 450)
                  .image(4, "candlestand.jpg", "The stand with its top down")
                  .row());

    // The tea service is valued from its set lines (objectset).
    t->append(Piece(4, "Silver", "American")
                  .text("type", "Sterling silver tea and coffee service with tray and teaspoons")
                  .text("material", "Sterling silver (.925); ebonized wood handles with bone insulators; the tray silver plate")
                  .text("date", "Circa 1905")
                  .text("origin", "Providence, Rhode Island")
                  .text("maker", "Pellew & Co., Providence, Rhode Island")
                  .text("inscript",
                        "Each piece struck on the base with the maker's mark PELLEW & CO., STERLING, an anchor in a "
                        "shield and the pattern number 1274; the teapot engraved with the script monogram E")
                  .text("descriptio",
                        "A sterling silver tea and coffee service in the Colonial Revival taste: teapot, coffee pot, "
                        "covered sugar bowl, cream jug and waste bowl, each of plain pear form on a spreading foot, "
                        "with six matching teaspoons and a two-handled tray.")
                  .text("features", "Plain polished bodies; ebonized handles and finials; engraved monogram")
                  .text("provenance", "A wedding gift to the client's grandparents, Walter and Ruth Ellison, in 1926; by descent")
                  .text("condition",
                        "Very good. Light scratches from use and polishing; a small dent to the foot of the cream "
                        "jug; the tray with wear to the silver plate at the handles.")
                  .text("measure",
                        "Teapot H 9 1/4 in.; coffee pot H 11 in.; tray L 24 in. over the handles. Sterling pieces "
                        "138.6 troy ounces in all, handles included.")
                  .text("flex1", "Dining room sideboard")
                  .set("use_set", true)
                  .set("quantity", 12)
                  .set("value", dollars(5070))
                  .set("val1", dollars(2900))
                  .set("weight", Decimal(13860, 2))
                  .set("wmeas", "Troy Oz")
                  .set("useweight", true)
                  .set("inc_maker", true)
                  .image(1, "teapot.jpg", "The teapot")
                  .row());

    t->append(Piece(5, "Silver", "English")
                  .text("type", "Pair of Sheffield plate candlesticks")
                  .text("material", "Sheffield plate (silver fused on copper); loaded bases")
                  .text("date", "Circa 1790-1800")
                  .text("origin", "Sheffield, England")
                  .text("maker", "Attributed to Josiah Hartwell & Sons, Sheffield")
                  .text("inscript", "Unmarked, as is usual for Sheffield plate of the period")
                  .text("descriptio",
                        "Each with a detachable nozzle above a vase-form socket, the knopped baluster stem rising "
                        "from a domed circular foot with a beaded edge.")
                  .text("features", "Detachable nozzles; beaded borders; loaded (weighted) bases")
                  .text("provenance", "By descent in the Ellison family")
                  .text("condition",
                        "Good. Some bleeding (copper showing through) on the high points of the sockets and foot "
                        "rims; one nozzle slightly bent; the loading intact.")
                  .text("measure", "Each H 11 3/4 in.; base diameter 5 1/2 in.")
                  .text("flex1", "Dining room")
                  .each(2, 425, 225)
                  .set("inc_maker", true)
                  .image(1, "candlesticks.jpg", "The pair")
                  .row());

    t->append(Piece(6, "Silver", "American")
                  .text("type", "Sterling silver baluster vase")
                  .text("material", "Sterling silver (.925)")
                  .text("date", "Circa 1910")
                  .text("origin", "Providence, Rhode Island")
                  .text("maker", "Pellew & Co., Providence, Rhode Island")
                  .text("inscript", "Struck on the base PELLEW & CO., STERLING and the pattern number 1302")
                  .text("descriptio",
                        "A sterling silver vase of baluster form with a flared rim, the shoulder chased with a band "
                        "of upright leaves, on a spreading circular foot.")
                  .text("features", "Chasing: a band of upright leaves at the shoulder; flared rim")
                  .text("provenance", "By descent in the Ellison family")
                  .text("condition", "Good. A small dent at the lower body; light scratches; not weighted.")
                  .text("measure", "H 14 in.; diameter 8 1/2 in.; 24.8 troy ounces")
                  .text("flex1", "Front hall")
                  .values(1250, 600)
                  .set("weight", Decimal(2480, 2))
                  .set("wmeas", "Troy Oz")
                  .set("useweight", true)
                  .set("inc_maker", true)
                  .image(1, "vase.jpg", "Front view")
                  .row());

    t->append(Piece(7, "Art", "American")
                  .text("type", "Oil painting, river landscape")
                  .text("material", "Oil on canvas, in a period gilt gesso frame")
                  .text("date", "Circa 1880-1890")
                  .text("origin", "American")
                  .text("maker", "Eliza M. Carrow (American, 1842-1911)")
                  .text("inscript",
                        "Signed lower right E.M. Carrow. On the stretcher: Whitcombe Gallery, Boston, label no. 1142 "
                        "inscribed with the artist's name and the title; chalk number E 47")
                  .text("title", "Autumn on the Housatonic")
                  .text("subject", "River landscape in autumn with grazing cattle and distant hills")
                  .text("descriptio",
                        "A river winds from the foreground towards blue distant hills, with trees in autumn colour "
                        "along both banks and cattle grazing in the meadow at left, under a warm late-afternoon sky.")
                  .text("features", "Original stretcher with its keys; gallery label; ornate gilt frame with corner ornaments")
                  .text("provenance",
                        "Whitcombe Gallery, Boston (label); bought by the client's father, Thomas Ellison, in 1958; "
                        "by descent")
                  .text("condition",
                        "Good. No relining; a fine, stable craquelure overall; the varnish somewhat discolored. Under "
                        "ultraviolet light, small retouches show in the sky at upper left. The frame with small "
                        "losses to the gesso at two corners.")
                  .text("measure", "Canvas 20 x 30 in.; framed 29 x 39 in.")
                  .text("flex1", "Dining room, above the chest")
                  .set("idxentry", "Carrow, Eliza M.: Autumn on the Housatonic")
                  .set("inc_maker", true)
                  .values(18500, 9500)
                  .image(1, "carrow_landscape.jpg", "The painting in its frame")
                  .row());

    t->append(Piece(8, "Art", "American")
                  .text("type", "Watercolor, harbor scene")
                  .text("material", "Watercolor and gouache on paper, matted and framed under glass")
                  .text("date", "Circa 1920")
                  .text("origin", "American")
                  .text("maker", "Henry A. Marsh (American, 1871-1938)")
                  .text("inscript", "Signed lower right H.A. Marsh")
                  .text("title", "Schooner off the Point")
                  .text("subject", "A two-masted schooner under sail off a headland with a lighthouse")
                  .text("descriptio",
                        "A schooner sails across a calm harbor towards a point with a white lighthouse and keeper's "
                        "house, gulls overhead and the weathered pilings of an old pier at lower left.")
                  .text("features", "Cream mat; dark wood frame; glazed")
                  .text("provenance", "Bought by the client at a Cape Ann estate sale in August 2009")
                  .text("condition",
                        "Good. Light toning of the sheet; scattered minor foxing in the lower margin under the mat; "
                        "the colors bright. Not examined out of the frame.")
                  .text("measure", "Sight size 14 x 20 in.; framed 25 x 31 in.")
                  .text("flex1", "Study")
                  .set("acq_date", Date(2009, 8, 15))
                  .set("inc_maker", true)
                  .values(3200, 1600)
                  .image(1, "marsh_harbor.jpg", "The watercolor in its frame")
                  .row());
}

// The tea service's pieces; their sums are the object's quantity and value.
void writeSets(const QString &folder)
{
    auto t = createTable(folder, "objectset");
    const char *title = "Sterling silver tea and coffee service, Pellew & Co., pattern 1274";
    const struct {
        const char *desc;
        int quantity;
        int64_t each;
    } lines[] = {
        {"Teapot, pear form, ebonized handle and finial, monogrammed E", 1, 1400},
        {"Coffee pot, pear form, ebonized handle and finial", 1, 1550},
        {"Covered sugar bowl, two handles", 1, 650},
        {"Cream jug, small dent to the foot", 1, 450},
        {"Waste bowl", 1, 400},
        {"Teaspoons, matching pattern", 6, 45},
        {"Two-handled tray, silver plate, 24 in. over the handles", 1, 350},
    };
    for (const auto &l : lines) {
        Row row = childKeys(4, "own_id");
        put(row, "desc", l.desc);
        put(row, "quantity", l.quantity);
        put(row, "priceeach", dollars(l.each));
        put(row, "settitle", title);
        t->append(row);
    }
}

void writeComparables(const QString &folder)
{
    auto t = createTable(folder, "comparable");
    struct Comp {
        int object;
        int order;
        const char *name;
        const char *desc;
        const char *valuetype;
        int64_t value;
        Date date;
        QString image;
    };
    const Comp comps[] = {
        {1, 1, "Federal chest, bracket feet",
         "Federal mahogany chest of three graduated drawers on ogee bracket feet, Massachusetts, circa 1800, 38 in. "
         "wide; old surface, original brasses. Sold at a regional New England auction, October 2024.",
         "Auction result", 3400, Date(2024, 10, 19), picture("comp_chest.jpg")},
        {1, 2, "Federal chest, dealer stock",
         "Federal mahogany chest of four graduated cockbeaded drawers on French feet, Salem area, circa 1810, 41 in. "
         "wide; refinished. Offered by an antiques dealer in Essex, Massachusetts, February 2025.",
         "Retail asking price", 5400, Date(2025, 2, 8), QString()},
        // Found while researching on another computer; its path has forward slashes.
        {7, 1, "Carrow, Summer Pasture",
         "Eliza M. Carrow, Summer Pasture, oil on canvas, 18 x 28 in., signed, in a later frame; good condition. "
         "Sold at auction in Boston, May 2024.",
         "Auction result", 11000, Date(2024, 5, 11), "D:/Research/Carrow/comp_landscape.jpg"},
        {7, 2, "Carrow, The River at Dusk",
         "Eliza M. Carrow, The River at Dusk, oil on canvas, 22 x 30 in., signed and dated 1886; relined. Sold at "
         "auction in New York, November 2023.",
         "Auction result", 9200, Date(2023, 11, 16), QString()},
    };
    for (const Comp &c : comps) {
        Row row = childKeys(c.object, "id_own");
        put(row, "name", c.name);
        put(row, "desc", c.desc);
        put(row, "valuetype", c.valuetype);
        put(row, "value", dollars(c.value));
        put(row, "date", c.date);
        put(row, "image", c.image);
        put(row, "print", true);
        put(row, "order", c.order);
        t->append(row);
    }
}

// A picture linked to an object carries copies of its three keys; an
// unlinked one holds null in the two numbers.
Row pictureRow(const char *file, const char *caption, int object)
{
    Row row = {{"image_loc", picture(file)}, {"caption", caption}, {"app_id", kApp}};
    if (object) {
        put(row, "obj_link", object);
        put(row, "obj_link_o", ownId(object));
        put(row, "obj_linksn", object);
    } else {
        put(row, "obj_link", Value::null());
        put(row, "obj_linksn", Value::null());
    }
    return row;
}

void writePictureTables(const QString &folder)
{
    auto more = createTable(folder, "appraisalimages");
    more->append(pictureRow("carrow_verso.jpg",
                            "Reverse of the Carrow landscape: the original stretcher with its keys, the Whitcombe "
                            "Gallery label no. 1142 and the chalk number E 47",
                            7));
    more->append(pictureRow("dining_room.jpg",
                            "The dining room at the inspection, with the Federal chest, the candlesticks, one of the "
                            "side chairs and the Carrow landscape in place",
                            0));
    auto addendum = createTable(folder, "addendumimages");
    addendum->append(pictureRow("hallmarks.jpg",
                                "The marks under the teapot of the tea service: PELLEW & CO., STERLING, the anchor in "
                                "a shield and the pattern number 1274",
                                4));
}

// Kept by hand (`manual`), so building the glossary and the artist/maker
// section from the empty libraries of a new installation keeps them.
void writeGlossary(const QString &folder)
{
    auto t = createTable(folder, "glossary");
    const char *const entries[][3] = {
        {"General", "Replacement Value",
         "The amount it would take to replace an item with another of similar age, kind, quality and condition, "
         "bought in the market where such items are usually sold to the public."},
        {"General", "Fair Market Value",
         "The price at which property would change hands between a willing buyer and a willing seller, neither being "
         "under any compulsion to buy or to sell and both having reasonable knowledge of the relevant facts."},
        {"General", "Colonial Revival",
         "American furniture and decorative arts made from the 1870s onwards in the styles of the colonial and early "
         "federal periods."},
        {"Furniture", "Federal",
         "The American neoclassical style of about 1785 to 1820, with light, straight-lined forms, veneers and inlay."},
        {"Furniture", "Cockbead",
         "A small projecting bead applied around the edge of a drawer front, protecting the veneer."},
        {"Furniture", "French feet", "Slender, outward-flaring bracket feet that continue the line of a shaped apron."},
        {"Furniture", "Splat", "The central upright of a chair back, between the stiles."},
        {"Furniture", "Marlborough leg", "A straight, square leg, sometimes ending in a block foot."},
        {"Furniture", "Tilt-top",
         "A table top hinged to its base so that it can be turned upright and the table stood against a wall."},
        {"Silver", "Sterling silver", "An alloy of 925 parts of silver in 1000, the rest usually copper."},
        {"Silver", "Sheffield plate",
         "Copper with a layer of silver fused to it, rolled into sheet and worked like silver; made from the 1740s "
         "until electroplating replaced it about 1840."},
        {"Silver", "Silver plate", "A base metal object with a thin coat of silver, usually applied by electroplating."},
        {"Silver", "Bleeding", "Copper showing through worn silver on Sheffield plate or electroplate."},
        {"Silver", "Chasing",
         "Decoration worked into the surface of silver with hammer and punches, displacing the metal without "
         "removing any."},
        {"Silver", "Troy ounce", "The unit silver is weighed in: 31.1 grams, a little more than an ordinary ounce."},
        {"Silver", "Maker's mark", "A mark struck on silver by the firm or smith that made it, often with its initials."},
        {"Art", "Craquelure", "The fine network of cracks in the paint and varnish of an old painting."},
        {"Art", "Relining", "Backing a weakened canvas with a new one, glued or waxed to the old."},
        {"Art", "Gesso", "A mixture of chalk and glue, applied to a frame and carved or moulded before gilding."},
        {"Art", "Gouache", "Opaque watercolor, often used with transparent washes to add body and highlights."},
        {"Art", "Foxing", "Small rust-brown spots on paper, caused by damp and by impurities in the sheet."},
        {"Art", "Sight size", "The size of the part of a work on paper that shows within its mat or frame."},
    };
    for (const auto &e : entries)
        t->append({{"type", e[0]}, {"term", e[1]}, {"define", e[2]}, {"manual", true}});
}

void writeMakers(const QString &folder)
{
    auto t = createTable(folder, "maker");
    const char *const entries[][3] = {
        {"Eliza M. Carrow", "1842-1911",
         "Landscape painter, born in Hartford, Connecticut. She studied drawing in New York and spent two years in "
         "Paris before settling in western Massachusetts, where she painted the river valleys of the Berkshires "
         "and the Connecticut. Her autumn views were shown in Boston through the Whitcombe Gallery from the 1870s."},
        {"Henry A. Marsh", "1871-1938",
         "Marine watercolorist of Gloucester, Massachusetts. A former sailmaker, he painted the harbors and shipping "
         "of Cape Ann for summer visitors and exhibited with local art associations until his death."},
        {"Pellew & Co.", "Active 1889-1931",
         "Silversmiths of Providence, Rhode Island, making sterling hollowware and flatware in colonial and "
         "classical patterns for jewelers across New England. Their wares are marked with the firm's name, STERLING, "
         "an anchor in a shield and a pattern number."},
        {"Josiah Hartwell & Sons", "Active about 1775-1820",
         "Makers of Sheffield plate candlesticks and table wares. Much of their work was left unmarked, and pieces "
         "are attributed by their construction and their beaded and gadrooned borders."},
    };
    for (const auto &e : entries)
        t->append({{"term", e[0]}, {"date", e[1]}, {"define", e[2]}, {"manual", true}});
}

// ---------------------------------------------------------------------------
// The client and the appraisal's texts

const char *const kTransmittal = R"(<currentdate>

<fullname>
<address1>
<city>, <state> <zip>

Dear <title> <lastname>,

As you asked, I have inspected the fine art, antiques and silver listed in this report at your home on <inspectiondate>, and I have estimated the <valuationtype> of each item as of <effectivedate>, so that the items can be scheduled on your homeowner's insurance policy. The <valuationtype1> of each item is given beside it for your information.

The report describes <numberofobjects> objects. Their total <valuationtype> is <totalvalue>; their total <valuationtype1> is <totalvalue1>. The report, of <totalpages> pages, sets out how the values were reached and the assumptions and limiting conditions they rest on, and is meant to be read as a whole.

Thank you for the opportunity to be of service. Please call me with any questions.

Sincerely,)";

const char *const kCertification = R"(I certify that, to the best of my knowledge and belief:

The facts stated in this report are true and correct.

The analyses, opinions and conclusions in this report are my own, personal, impartial and unbiased, and are limited only by the assumptions and limiting conditions stated in it.

I have no present or planned interest in the property appraised and no personal interest in the parties to this appraisal.

My fee was not contingent on reaching or reporting any particular value, nor on any event that follows from this appraisal.

I inspected every item in this report myself. No one else gave significant help in preparing it.)";

const char *const kScope = R"(Each object was inspected, measured and photographed at the client's home on <inspectiondate>. The silver was weighed, the furniture examined inside and out, and the two pictures examined in their frames, the oil painting also under ultraviolet light.

Each object was identified by its form, materials, construction and marks. Values were estimated by comparing each with similar objects sold at auction or offered by dealers in the past two years, adjusted for differences in condition, size and quality. Replacement values reflect the retail market in which a like object could be bought within a reasonable time; fair market values reflect sales between informed buyers and sellers, as at auction.)";

const char *const kLimits = R"(This appraisal is valid only for the stated purpose and intended use, and only as of the effective date. Values change with the market, and the schedule should be reviewed every three to five years.

Ownership is assumed to be as stated by the client; no title search was made. No object was taken apart or removed from its frame, and no scientific analysis of materials was carried out. Hidden repairs or damage may exist that could not be seen at the inspection.

The appraiser is not required to give testimony or to appear in court because of this appraisal, unless arrangements have been made beforehand.)";

const char *const kPrivacy = R"(This report and the information in it are confidential. They will not be given to anyone other than the client and the intended users named in the report without the client's written consent, unless the law requires it.)";

void writeCustomer(const QString &folder)
{
    auto t = createTable(folder, "customer");
    t->append({
        {"customerid", kApp},
        {"firstname", "Margaret"},
        {"lastname", "Ellison"},
        {"address1", "214 Linden Avenue"},
        {"city", "Northampton"},
        {"state", "MA"},
        {"zip", "01060"},
        {"country", "USA"},
        {"conttitle", "Mrs."},
        {"phone1", "(413) 555-0142"},
        {"phone2", "(413) 555-0187"},
        {"cell", "(413) 555-0163"},
        {"email", "margaret.ellison@example.com"},
        {"comment", "Insurance schedule"},
        {"note", "Mrs. Ellison is adding these items to a scheduled personal property endorsement on her homeowner's "
                 "policy. She asked that the silver be weighed and the Carrow painting looked at closely; the "
                 "painting was examined in its frame."},
        {"rate", dollars(95)},
        {"fee", dollars(750)},
        {"datestart", Date(2025, 4, 14)},
        {"dateend", Date(2025, 4, 25)},

        {"eff_date", Date(2025, 4, 14)},
        {"insp_date", Date(2025, 4, 14)},
        {"capp_use", "Appraisal Report (Multiple Users)"},
        {"cprop_type", "Household contents: fine art, antiques and silver"},
        {"cprop_name", "Ellison residence"},
        {"cprop_add", "214 Linden Avenue"},
        {"cprop_city", "Northampton"},
        {"cprop_st", "MA"},
        {"cprop_zip", "01060"},
        {"cpurp", "To estimate replacement value for insurance coverage"},
        {"cint_use", "Scheduling the listed items on the client's homeowner's insurance policy"},
        {"cint_usr", "Margaret Ellison and her insurance carrier. No other use or user is intended."},
        {"cpremise", "Replacement value in the retail market where like items are sold"},
        {"m_ocond", "The property is generally in good condition for its age, with the wear expected from use in a "
                    "home. The condition of each object is described with it."},

        {"uspap", kTransmittal},
        {"cert", kCertification},
        {"scope", kScope},
        {"scopet", "Scope of Work"},
        {"limit", kLimits},
        {"limitt", "Assumptions and Limiting Conditions"},
        {"privacy", kPrivacy},
        {"privacyt", "Confidentiality"},
        // The addendum sections in their usual order.
        {"biblio_ord", 1},
        {"resour_ord", 2},
        {"add1_ord", 3},
        {"add2_ord", 4},
        {"priv_ord", 5},
        {"limit_ord", 6},
        {"profil_ord", 7},
        {"addimg_ord", 8},

        // Where the insured property was inspected.
        {"i_ins_date", "April 14, 2025"},
        {"i_ins_addr", "214 Linden Avenue"},
        {"i_ins_city", "Northampton"},
        {"i_ins_st", "MA"},
        {"i_ins_post", "01060"},
        {"i_ins_ctry", "USA"},
        {"i_ins_per", "Margaret Ellison"},
    });
}

const char *const kSampleTitlePage = R"rtf({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss Arial;}}
\pard\qc\f0\fs24\par\par\par
\fs56\b Insurance Appraisal\b0\par
\fs32 Fine Art, Antiques and Silver\par\par
\fs28 The Ellison Residence\par
\fs24 214 Linden Avenue, Northampton, Massachusetts\par\par\par
Prepared for\par
\fs32 <fullname>\par\par
\fs24 <valuationtype> as of <effectivedate>\par\par\par
Prepared by\par
\fs28 <appraisername>\par
\fs24 <appraisercompany>\par
}
)rtf";

void writePreferences(const QString &folder)
{
    Row row = defaultPreferences();
    const std::pair<const char *, const char *> titles[] = {
        {"rep_title", "Ellison Residence: Schedule of Property"},
        {"sum_title", "Ellison Residence: Totals by Category"},
        {"sub_title", "Ellison Residence: Totals by Subcategory"},
        {"set_title", "Ellison Residence: Set Details"},
        {"com_title", "Ellison Residence: Comparables"},
        {"img_title", "Ellison Residence: Further Photographs"},
        {"ti_uspap", "Letter of Transmittal"},
        {"ti_cert", "Certification"},
        {"ti_cov", "Scope of Work"},
        {"ti_valsum", "Summary of Values"},
        {"ti_sum", "Totals by Category"},
        {"ti_det", "Schedule of Property"},
        {"ti_com", "Comparables"},
        {"ti_set", "Set Details"},
        {"ti_img", "Further Photographs"},
        {"ti_addimg", "Marks and Labels"},
        {"ti_glo", "Glossary"},
        {"ti_maker", "Artists and Makers"},
        {"ti_add", "Addendum"},
        {"ti_index", "Index"},
        {"footer", "Ellison Residence, insurance appraisal: confidential"},
    };
    for (const auto &[name, text] : titles)
        put(row, name, text);
    put(row, "titlepg", kSampleTitlePage);
    put(row, "nextobjno", 9);
    put(row, "nextserial", 9);
    put(row, "img_loc", "C:\\Pictures\\Ellison\\");
    createTable(folder, "preferences")->append(row);
}

void writeLabels(const QString &folder)
{
    // Only the first free field has a caption of its own; the others keep the built-in ones.
    createTable(folder, "labels")->append({{"flex1", "Location"}});
}

} // namespace

void writeSampleData(const QString &folder)
{
    writeCustomer(folder);
    writePreferences(folder);
    writeLabels(folder);
    writeObjects(folder);
    writeSets(folder);
    writeComparables(folder);
    writePictureTables(folder);
    writeGlossary(folder);
    writeMakers(folder);
    writeSamplePictures(folder);
}

} // namespace install
