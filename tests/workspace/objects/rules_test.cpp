#include "workspacehome.h"

#include "common/messages.h"
#include "images/pictures.h"
#include "workspace/objects/barstates.h"
#include "workspace/objects/editing.h"
#include "workspace/objects/navigation.h"
#include "workspace/objects/objectrules.h"
#include "workspace/objects/reportformat.h"
#include "workspace/objects/valuations.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace workspace::objects;
using platform::dbf::Decimal;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using wstest::WorkspaceHome;

namespace {

Decimal money(const char *text)
{
    Decimal d;
    Decimal::parse(text, d);
    return d.rescaled(4);
}

TEST(ReportFormat, EachFormatEnablesTheBoxesItPrints)
{
    struct Case {
        const char *format;
        const char *boxes; // "1" enabled, "0" disabled, boxes 1 to 13
        bool note;
    };
    // The program's one table: the workspace window applies the same.
    const Case cases[] = {
        {"Use Report Format A", "1111111111111", false}, {"Use Report Format B", "1111111111111", false},
        {"Use Report Format C", "1111111111111", false}, {"Use Report Format D", "1111111111111", false},
        {"Use Report Format J", "1111111111111", false}, {"Use Report Format K", "1111111111111", false},
        {"Use Report Format I", "1101110110000", true},  {"Use Report Format E", "0000000010000", true},
        {"Use Report Format F", "0100101000001", true},  {"Use Report Format G", "0000001010111", true},
        {"Use Report Format H", "1000000010111", true},
    };
    for (const Case &c : cases) {
        const auto rule = reportFormatRule(QString::fromLatin1(c.format));
        ASSERT_TRUE(rule) << c.format;
        std::string got;
        for (bool on : rule->enabled)
            got += on ? '1' : '0';
        EXPECT_EQ(got, c.boxes) << c.format;
        EXPECT_EQ(rule->noteShown, c.note) << c.format;
    }
    for (const char *keeps : {"", "Use Report Format", "Use Report Format Z"})
        EXPECT_FALSE(reportFormatRule(QString::fromLatin1(keeps))) << "\"" << keeps << "\" keeps the boxes as they are";
    EXPECT_FALSE(reportNoteShown("Use Report Format K")) << "at opening the note is hidden for K";
    EXPECT_TRUE(reportNoteShown("Use Report Format E"));
}

struct Valued {
    WorkspaceHome home;
    platform::dbf::Cursor &object;
    Valued() : object(home.session.area("object"))
    {
        auto &prefs = home.session.area("preferences");
        prefs.replace({{"use_val", true},
                       {"use_val1", true},
                       {"use_val2", true},
                       {"calc_val", true},
                       {"calc_val1", true},
                       {"calc_val2", false},
                       {"appr_type", "Replacement Value"}});
        home.addObject(1, {{"quantity", 3},
                           {"val_each", money("12.50")},
                           {"val_each1", money("10")},
                           {"value", money("99")},
                           {"val1", money("77")},
                           {"val2", money("55")}});
    }
};

TEST(Valuations, CalculateIsQuantityTimesEachAndClearingIsZero)
{
    Valued v;
    v.object.replace("use_calc", true);
    calculationTicked(v.home.session, 0, true);
    EXPECT_EQ(v.home.stored("object", "value").toDecimal(), money("37.50"));
    v.object.replace("use_calc", false);
    calculationTicked(v.home.session, 0, false);
    EXPECT_EQ(v.home.stored("object", "value").toDecimal(), money("0"));
}

TEST(Valuations, TheQuantityRecalculatesOnlyTheTickedOnes)
{
    Valued v;
    v.object.replace({{"use_calc", true}, {"use_calc1", false}});
    v.object.replace("quantity", 4);
    quantityLeft(v.home.session);
    EXPECT_EQ(v.home.stored("object", "value").toDecimal(), money("50"));
    EXPECT_EQ(v.home.stored("object", "val1").toDecimal(), money("77")) << "not ticked: kept";
    EXPECT_EQ(v.home.stored("object", "val2").toDecimal(), money("55"));

    v.object.replace("val_each", money("2.25"));
    valueEachLeft(v.home.session, 0);
    EXPECT_EQ(v.home.stored("object", "value").toDecimal(), money("9"));
    v.object.replace("val_each1", money("1"));
    valueEachLeft(v.home.session, 1);
    EXPECT_EQ(v.home.stored("object", "val1").toDecimal(), money("77")) << "value each alone does not calculate";
}

TEST(Valuations, TheViewFollowsTheSettingsAndTheObject)
{
    Valued v;
    v.object.replace("use_calc1", true);
    ValuationView view = valuationView(v.home.session);
    EXPECT_EQ(view.rows[0].caption, "Replacement Value:");
    EXPECT_TRUE(view.rows[1].eachShown);
    EXPECT_TRUE(view.rows[1].valueReadOnly) << "a calculated value is not typed";
    EXPECT_FALSE(view.rows[0].valueReadOnly);
    EXPECT_FALSE(view.rows[2].calcShown);
    EXPECT_FALSE(view.rows[3].shown);
    EXPECT_TRUE(view.eachHeader);
    EXPECT_TRUE(view.calcHeader);
    EXPECT_FALSE(view.quantityReadOnly);

    v.object.replace({{"use_set", true}, {"use_calc1", false}});
    view = valuationView(v.home.session);
    EXPECT_TRUE(view.rows[0].valueReadOnly) << "a set's value comes from its set lines";
    EXPECT_FALSE(view.rows[1].valueReadOnly);
    EXPECT_TRUE(view.quantityReadOnly);
    EXPECT_FALSE(view.eachHeader);

    v.home.session.area("preferences").replace({{"appr_type", "other "}, {"appr_typeo", "Probate Value"}});
    EXPECT_EQ(valuationView(v.home.session).rows[0].caption, "Probate Value:");
}

TEST(OwnNumber, AChangeRelinksTheSetLinesAndComparables)
{
    struct Case {
        bool set;
        const char *before;
        const char *after;
        bool relinked;
        int messages;
    };
    const Case cases[] = {
        {true, "a12", "A12", false, 0}, // letter case only
        {true, "a12", " B7 ", true, 2}, // a set: announced and confirmed
        {false, "a12", "B7", true, 0},  // not a set: comparables only, silently
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        WorkspaceHome home;
        home.addObject(5, {{"use_set", c.set}, {"id_own", c.after}});
        home.add("objectset", {{"serialno", 5}, {"own_id", c.before}});
        home.add("comparable", {{"serialno", 5}, {"id_own", c.before}});
        home.add("comparable", {{"serialno", 6}, {"id_own", "other"}});
        home.session.area("object").goTop();
        EXPECT_EQ(ownNumberChanged(home.session, QString::fromLatin1(c.before)), c.relinked);
        const QString expected = c.relinked ? QString::fromLatin1(c.after).trimmed() : QString::fromLatin1(c.before);
        EXPECT_EQ(home.stored("comparable", "id_own", 1).toString(), expected);
        EXPECT_EQ(home.stored("comparable", "id_own", 2).toString(), "other");
        EXPECT_EQ(home.stored("objectset", "own_id", 1).toString(), c.set && c.relinked ? expected : QString(c.before));
        EXPECT_EQ(int(home.messages.shown().size()), c.messages);
        if (c.messages == 2) {
            EXPECT_EQ(home.messages.shown()[0].text,
                      "You have changed the object id on an object that has set details\nTavrell will now relink "
                      "these set details to the new object ID.\nClick OK to continue.");
            EXPECT_EQ(home.messages.shown()[0].title, "Renumbering set details information");
            EXPECT_EQ(home.messages.shown()[1].text, "Set details relinked....");
        }
    }
}

TEST(IndexName, TakesTheFirst100CharactersOfTheChosenField)
{
    WorkspaceHome home;
    home.addObject(1, {{"descriptio", QString(150, 'd')}, {"idxentry", "before"}});
    indexNameFrom(home.session, "descriptio");
    EXPECT_EQ(home.stored("object", "idxentry").toString(), QString(100, 'd'));
    indexNameFrom(home.session, " NONE ");
    EXPECT_EQ(home.stored("object", "idxentry").toString(), "");
}

TEST(CategoriesSwitch, OffAndYesEmptiesEveryObjectWhateverTheFilter)
{
    WorkspaceHome home;
    home.addObject(1, {{"category", "Silver"}, {"subcat", "Flatware"}});
    home.addObject(2, {{"category", "Furniture"}, {"subcat", "Chairs"}});
    auto &object = home.session.area("object");
    object.setFilter([](platform::dbf::Cursor &c) { return c.value("id").toInt() == 1; });
    auto &prefs = home.session.area("preferences");
    prefs.replace({{"use_cat", false}, {"use_sub", true}, {"use_summ", true}, {"print_sub", true}});

    home.messages.answer(common::Answer::No);
    EXPECT_TRUE(categoriesSwitched(home.session));
    EXPECT_TRUE(prefs.value("use_cat").toBool()) << "No switches categories back on";
    EXPECT_TRUE(prefs.value("use_summ").toBool());
    EXPECT_FALSE(prefs.value("print_sub").toBool());
    EXPECT_EQ(home.stored("object", "category", 2).toString(), "Furniture");
    const common::Message question = home.messages.shown().front();
    EXPECT_EQ(question.title, "Change use categories to not use categories warning");
    EXPECT_EQ(question.text,
              "Changing from use Categories to not using Categories will clear out the category and "
              "subcateogry field on all objects in this appraisal.\n\nAre you sure you want to continue?");

    prefs.replace({{"use_cat", false}, {"print_sub", true}});
    home.messages.answer(common::Answer::Yes);
    EXPECT_FALSE(categoriesSwitched(home.session));
    for (uint32_t row : {1u, 2u}) {
        EXPECT_EQ(home.stored("object", "category", row).toString(), "") << "also outside the filter";
        EXPECT_EQ(home.stored("object", "subcat", row).toString(), "");
    }
    for (const char *off : {"use_sub", "use_summ", "print_sub"})
        EXPECT_FALSE(prefs.value(off).toBool()) << off;
}

TEST(Navigation, TheEndsOfTheListSaySo)
{
    WorkspaceHome home;
    for (int n = 1; n <= 3; ++n)
        home.addObject(n);
    auto &object = home.session.area("object");
    object.goTop();
    goPrevious(home.session);
    EXPECT_EQ(object.value("id").toInt(), 1);
    goLast(home.session);
    goNext(home.session);
    EXPECT_EQ(object.value("id").toInt(), 3) << "Next on the last object stays on it";
    object.skip(1);
    ASSERT_TRUE(object.eof());
    goNext(home.session);
    EXPECT_EQ(object.value("id").toInt(), 3) << "from past the end: the last object";
    object.skip(1);
    goPrevious(home.session);
    EXPECT_EQ(object.value("id").toInt(), 3) << "Previous from past the end lands on the last object";
    goPrevious(home.session);
    EXPECT_EQ(object.value("id").toInt(), 2);
    EXPECT_EQ(
        testsupport::texts(home.messages),
        QStringList({"You are on the first object", "You are on the last object...", "You are on the last object..."}));
    for (const common::Message &m : home.messages.shown())
        EXPECT_EQ(m.timeoutMs, 2000);
}

TEST(FilterOptions, KeepTheObjectsEachNames)
{
    WorkspaceHome home;
    home.addObject(1, {{"appraiser", "pat quill "}, {"complete", true}});
    home.addObject(2, {{"appraiser", "Pat Quill"}, {"complete", false}});
    home.addObject(3, {{"appraiser", "Lee Marsh"}, {"complete", true}});
    home.addObject(4, {{"appraiser", "Lee Marsh"}, {"complete", false}});
    const std::pair<int, std::vector<int>> cases[] = {
        {1, {1, 2, 3, 4}}, {2, {1, 3}}, {3, {2, 4}}, {4, {1, 2}}, {5, {1}}, {6, {2}},
    };
    auto &object = home.session.area("object");
    for (const auto &[option, ids] : cases) {
        filterOption(home.session, option);
        std::vector<int> seen;
        const uint32_t first = object.recno();
        for (; !object.eof(); object.skip(1))
            seen.push_back(int(object.value("id").toInt()));
        EXPECT_EQ(seen, ids) << "option " << option;
        object.go(first);
    }
}

TEST(FilterRelease, PutsTheListBackInItsStandardOrder)
{
    WorkspaceHome home;
    home.session.area("preferences").replace("use_number", true);
    home.addObject(1, {{"id_own", "B"}});
    home.addObject(2, {{"id_own", "A"}});
    auto &object = home.session.area("object");
    object.setOrder("id");
    object.setFilter([](platform::dbf::Cursor &c) { return c.value("id").toInt() == 1; });
    home.session.setVar("_isfilterset", 1);
    home.session.setTitle("Tavrell Ostrand Edition-The current active appraisal is sample-FILTER SET");
    releaseFilter(home.session);
    EXPECT_FALSE(object.hasFilter());
    EXPECT_EQ(object.order(), "id_own");
    EXPECT_EQ(object.text("id_own").trimmed(), "A");
    EXPECT_EQ(home.session.var("_isfilterset").toInt(), 0);
    EXPECT_EQ(home.session.title(), "Tavrell Ostrand Edition-The current active appraisal is sample");
    EXPECT_EQ(testsupport::texts(home.messages), QStringList{"Filter is released....."});
}

TEST(PictureOne, ADropTakesTheFirstPictureFile)
{
    struct Case {
        QStringList files;
        bool taken;
    };
    const Case cases[] = {
        {{"/p/photo.JPG"}, true},
        {{"/p/photo.jpeg"}, false},
        {{"/p/report.pdf"}, false},
        {{"/p/a.tif", "/p/b.png", "/p/c.gif"}, true},
        {{"/p/notes.txt", "/p/b.png"}, false},
        {{}, false},
    };
    for (const Case &c : cases) {
        WorkspaceHome home;
        home.addObject(1, {{"image1", "/before.jpg"}});
        EXPECT_EQ(dropPicture(home.session, 1, c.files), c.taken) << c.files.join(',').toStdString();
        EXPECT_EQ(home.stored("object", "image1").toString(), c.taken ? c.files.first() : QString("/before.jpg"));
    }
}

TEST(PictureOne, DeleteEmptiesThePathAndLeavesTheFile)
{
    WorkspaceHome home;
    const QString file = home.file("keep.jpg", 10);
    home.addObject(1, {{"image1", file}});
    deletePicture(home.session, 1);
    EXPECT_EQ(home.stored("object", "image1").toString(), "");
    EXPECT_TRUE(QFileInfo::exists(file));
    EXPECT_TRUE(home.messages.shown().empty()) << "without asking";
}

TEST(PictureOne, RotateTurnsTheFileAQuarterClockwiseInItsOwnKind)
{
    WorkspaceHome home;
    QImage wide(40, 20, QImage::Format_RGB32);
    wide.fill(Qt::white);
    wide.setPixel(0, 0, qRgb(255, 0, 0)); // top left
    const QString path = home.path("wide.png");
    ASSERT_TRUE(wide.save(path));
    home.addObject(1, {{"image1", path}});
    home.addObject(2, {{"image1", QString()}});
    home.addObject(3, {{"image1", home.path("gone.png")}});
    auto &object = home.session.area("object");
    object.goTop();
    EXPECT_TRUE(rotatePicture(home.session, 1));
    const QImage turned(path);
    EXPECT_EQ(turned.size(), QSize(20, 40));
    EXPECT_EQ(QColor(turned.pixel(19, 0)), QColor(255, 0, 0)) << "the top left corner turns to the top right";

    object.skip(1);
    EXPECT_FALSE(rotatePicture(home.session, 1));
    object.skip(1);
    EXPECT_FALSE(rotatePicture(home.session, 1));
    EXPECT_EQ(testsupport::texts(home.messages),
              QStringList({"No image file attached to rotate", "Image file to rotate not found"}));
    for (const common::Message &m : home.messages.shown()) {
        EXPECT_EQ(m.title, "No image");
        EXPECT_EQ(m.timeoutMs, 3000);
    }
}

TEST(EditLock, IsRefusedWhileAnotherOpenHoldsTheObject)
{
    WorkspaceHome home; // shared, as in multi-user mode
    home.addObject(1);
    auto other = Table::open(home.data("sample/object.dbf"), OpenMode::Shared);
    ASSERT_TRUE(other->lockRecord(1));
    EXPECT_FALSE(lockForEdit(home.session));
    other->unlockRecord(1);
    EXPECT_TRUE(lockForEdit(home.session));
    EXPECT_FALSE(other->lockRecord(1)) << "the edit holds it now";
    saveObject(home.session);
    EXPECT_TRUE(other->lockRecord(1)) << "Save lets it go";
    other->unlockRecord(1);
}

TEST(EditLock, SaveEmptiesTheSubcategoryWhenSubcategoriesAreOff)
{
    WorkspaceHome home;
    home.addObject(1, {{"subcat", "Flatware"}});
    home.session.area("preferences").replace("use_sub", true);
    saveObject(home.session);
    EXPECT_EQ(home.stored("object", "subcat").toString(), "Flatware");
    home.session.area("preferences").replace("use_sub", false);
    saveObject(home.session);
    EXPECT_EQ(home.stored("object", "subcat").toString(), "");
}

TEST(BarStates, EditAndDeleteNeedACurrentObject)
{
    for (BarMoment moment : {BarMoment::Opening, BarMoment::Saved})
        for (bool multi : {false, true}) {
            BarContext c;
            c.multi = multi;
            c.hadObjects = true;
            c.currentObject = false;
            EXPECT_EQ(barSetting(BarControl::EditDelete, moment, c), Setting::Off);
            c.currentObject = true;
            EXPECT_EQ(barSetting(BarControl::EditDelete, moment, c), Setting::On);
        }
}

TEST(BarStates, MultiUserToolsOnlyWhileAddingOrEditing)
{
    BarContext multi;
    multi.multi = true;
    multi.hadObjects = multi.currentObject = multi.mailProgram = true;
    const std::pair<BarMoment, Setting> print[] = {{BarMoment::Opening, Setting::Off},
                                                   {BarMoment::Adding, Setting::On},
                                                   {BarMoment::Editing, Setting::On},
                                                   {BarMoment::Saved, Setting::Off}};
    for (const auto &[moment, expected] : print) {
        EXPECT_EQ(barSetting(BarControl::Print, moment, multi), expected);
        EXPECT_EQ(barSetting(BarControl::Email, moment, multi), expected);
    }
    EXPECT_EQ(barSetting(BarControl::Clone, BarMoment::Adding, multi), Setting::Off) << "Clone only while editing";
    EXPECT_EQ(barSetting(BarControl::Clone, BarMoment::Editing, multi), Setting::On);
    EXPECT_EQ(barSetting(BarControl::Copy, BarMoment::Editing, multi), Setting::On);
    EXPECT_EQ(barSetting(BarControl::Copy, BarMoment::Saved, multi), Setting::Kept) << "Copy from the first Edit on";
}

} // namespace
