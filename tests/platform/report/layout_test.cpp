// Reading layout files: what a valid one gives, and the faults a hand-edited
// or downloaded file may have, each refused with a message naming the place.

#include "helpers.h"

#include "platform/report/layout.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace platform::report::testing {
namespace {

TEST(ReportLayout, ReadsPageBandsItemsAndLabels)
{
    const QByteArray text = R"j({
      "format": "tavrell-layout", "version": 1, "cursor": "object",
      "page": {"size": "letter", "orientation": "landscape", "margins": {"left": 18, "top": 24}},
      "bands": {
        "pageHeader": {"height": 20, "items": [
          {"type": "text", "name": "txtHead", "x": 0, "y": 0, "width": 200, "height": 14, "expr": "'Head'",
           "font": {"face": "Times New Roman", "size": 12, "bold": true}, "align": "right", "color": "#336699"}]},
        "groups": [{"key": "category", "header": {"height": 16, "newPage": true}}],
        "detail": {"height": 120, "onEntry": "indexupdate()", "items": [
          {"type": "picture", "x": 0, "y": 0, "width": 144, "height": 108, "path": "image1", "scaling": "stretch"},
          {"type": "line", "x": 150, "y": 110, "width": 300, "height": 0, "pen": 1},
          {"type": "box", "x": 150, "y": 0, "width": 300, "height": 100, "fill": "#eeeeee", "printWhen": "_ok"}]}
      }})j";
    LayoutDef l = parseLayout(text, "sample");
    EXPECT_EQ(l.cursor, "object");
    EXPECT_DOUBLE_EQ(l.page.width, 792); // landscape letter
    EXPECT_DOUBLE_EQ(l.page.height, 612);
    EXPECT_DOUBLE_EQ(l.page.left, 18);
    EXPECT_DOUBLE_EQ(l.page.right, 36); // the default
    ASSERT_EQ(l.pageHeader.items.size(), 1u);
    const ItemDef &head = l.pageHeader.items[0];
    EXPECT_EQ(head.font.face, "Times New Roman");
    EXPECT_TRUE(head.font.bold);
    EXPECT_EQ(head.align, Align::Right);
    EXPECT_EQ(head.color, QColor("#336699"));
    ASSERT_EQ(l.groups.size(), 1u);
    EXPECT_TRUE(l.groups[0].header.newPage);
    EXPECT_FALSE(l.groups[0].footer.present);
    ASSERT_EQ(l.detail.items.size(), 3u);
    EXPECT_EQ(l.detail.items[0].kind, ItemKind::Picture);
    EXPECT_EQ(l.detail.items[0].scaling, Scaling::Stretch);
    EXPECT_EQ(l.detail.items[0].name, "item 1");
    EXPECT_EQ(l.detail.items[2].printWhen, "_ok");
    EXPECT_EQ(l.detail.onEntry, "indexupdate()");
    EXPECT_FALSE(l.labels.has_value());

    LayoutDef labels = parseLayout(R"({"format": "tavrell-layout", "version": 1, "cursor": "label",
      "labels": {"columns": 4, "rows": 20, "width": 126, "height": 36, "columnPitch": 148.5, "left": 20, "top": 36},
      "bands": {"detail": {"height": 36}}})", "8167label");
    ASSERT_TRUE(labels.labels.has_value());
    EXPECT_EQ(labels.labels->columns, 4);
    EXPECT_DOUBLE_EQ(labels.labels->rowPitch, 36); // defaults to the label's height
}

TEST(ReportLayout, RefusesFaultyFilesSayingWhere)
{
    auto wrap = [](const char *bands, const char *more = "") {
        return QByteArray(R"({"format": "tavrell-layout", "version": 1)") + more + R"(, "bands": {)" + bands + "}}";
    };
    const char *item = R"({"type": "text", "name": "txtA", "x": 0, "y": 0, "width": 100, "height": 14, "expr": "1", "font": {"face": "Arial"}})";
    struct Case {
        const char *what;
        QByteArray text;
        const char *message;
        bool notALayout;
    };
    const Case cases[] = {
        {"not JSON", "REPORT FORM x TO PRINTER", "not a layout file", true},
        {"JSON of something else", R"({"name": "list"})", "not a layout file", true},
        {"a newer version", R"({"format": "tavrell-layout", "version": 2, "bands": {}})", "version 2", false},
        {"an unknown entry", wrap("", R"(, "script": "run.exe")"), "unknown entry \"script\"", false},
        {"an unknown band", wrap(R"("footer": {"height": 10})"), "unknown entry \"footer\"", false},
        {"an unknown item type", wrap(R"("detail": {"height": 20, "items": [{"type": "ole", "x": 0, "y": 0, "width": 1, "height": 1}]})"),
         "unknown item type \"ole\"", false},
        {"an item outside its band", wrap(R"("detail": {"height": 10, "items": [)" + QByteArray(item) + "]}"),
         "detail band item \"txtA\": the item lies outside its band", false},
        {"a rich text without its text", wrap(R"("detail": {"height": 20, "items": [{"type": "richtext", "x": 0, "y": 0, "width": 10, "height": 10}]})"),
         "\"expr\" is missing", false},
        {"a text without a font", wrap(R"("detail": {"height": 20, "items": [{"type": "text", "x": 0, "y": 0, "width": 10, "height": 10, "expr": "1"}]})"),
         "needs a \"font\"", false},
        {"a string where a number goes", wrap(R"("detail": {"height": "20"})"), "\"height\" must be a number", false},
        {"a bad colour", wrap(R"("detail": {"height": 20, "items": [{"type": "box", "x": 0, "y": 0, "width": 10, "height": 10, "fill": "reddish"}]})"),
         "not a colour", false},
        {"an unknown page size", wrap("", R"(, "page": {"size": "tabloid"})"), "unknown page size", false},
        {"margins that leave no room", wrap("", R"(, "page": {"margins": {"left": 300, "right": 300}})"), "no room to print", false},
        {"a label layout with a page header",
         wrap(R"("detail": {"height": 20}, "pageHeader": {"height": 20})", R"(, "labels": {"columns": 3, "rows": 10, "width": 189, "height": 72})"),
         "only its detail band", false},
        {"labels that do not fit the page", wrap(R"("detail": {"height": 20})", R"(, "labels": {"columns": 4, "rows": 10, "width": 189, "height": 72})"),
         "do not fit on the page", false},
        {"a variable of an unknown kind", wrap("", R"(, "variables": [{"name": "v", "calc": "average", "expr": "value"}])"),
         "variable \"v\": calc must be \"sum\" or \"count\"", false},
        {"a variable reset by a group the layout lacks", wrap("", R"(, "variables": [{"name": "v", "calc": "count", "reset": "group 1"}])"),
         "reset must be", false},
        {"a count with an expression", wrap("", R"(, "variables": [{"name": "v", "calc": "count", "expr": "id"}])"),
         "takes no \"expr\"", false},
        {"a sum without one", wrap("", R"(, "variables": [{"name": "v", "calc": "sum"}])"), "needs its \"expr\"", false},
        {"a variable named twice", wrap("", R"(, "variables": [{"name": "v", "calc": "count"}, {"name": "V", "calc": "count"}])"),
         "used twice", false},
        {"a variable name that is an expression", wrap("", R"(, "variables": [{"name": "a+b", "calc": "count"}])"),
         "is not a name", false},
        {"a row handler outside the detail band", wrap(R"j("summary": {"height": 10, "onRowEntry": "x()"})j"),
         "unknown entry \"onRowEntry\"", false},
        {"child rows without a cursor", wrap("", R"(, "children": [{"cursor": "objectset", "tag": "serialno", "key": "serialno"}])"),
         "need the layout's own \"cursor\"", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            parseLayout(c.text, "faulty");
            ADD_FAILURE() << "accepted";
        } catch (const LayoutError &e) {
            EXPECT_NE(std::string(e.what()).find("Report layout \"faulty\""), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_EQ(e.number() == LayoutError::kNotALayout, c.notALayout) << e.what();
        }
    }
}

TEST(ReportLayout, FontRewriteChangesOnlyTheFaces)
{
    const QByteArray text = R"({
  "format": "tavrell-layout", "version": 1,
  "bands": {
    "detail": {"height": 40, "items": [
      {"type": "text", "name": "face", "x": 0, "y": 0, "width": 100, "height": 14,
       "expr": "'face: \"Arial\"'", "font": {"face": "Arial", "size": 10}},
      {"type": "text", "x": 0, "y": 20, "width": 100, "height": 14, "expr": "1",
       "font": {"size": 8, "face" : "Gil Sans MT", "bold": true}}
    ]}
  }
})";
    const QByteArray out = withFontFace(text, "Old English \"Text\" MT");
    QByteArray expected = text;
    expected.replace(R"("face": "Arial", "size")", R"("face": "Old English \"Text\" MT", "size")");
    expected.replace(R"("face" : "Gil Sans MT")", R"("face" : "Old English \"Text\" MT")");
    EXPECT_EQ(out, expected);
    LayoutDef l = parseLayout(out, "rewritten");
    for (const ItemDef &it : l.detail.items)
        EXPECT_EQ(it.font.face, "Old English \"Text\" MT");
    EXPECT_EQ(l.detail.items[0].name, "face"); // an item named "face" is no font
}

} // namespace
} // namespace platform::report::testing
