#include "exchange/objectexport.h"

#include "objtools/arearows.h"
#include "platform/dbf/cursor.h"
#include "platform/sheet/sheet.h"

#include <QLocale>

namespace exchange {

using platform::dbf::Cursor;
using platform::dbf::Table;
using platform::dbf::Value;

namespace {

enum class Cell {
    Number,  // the automatic object number, or the own number as text
    Stored,  // a character field as stored, trailing blanks included
    Trimmed, // a text, trimmed
    Date,    // the acquisition date as a short date
    Amount,  // a number
};

struct Column {
    const char *label;   // the caption field of `labels`, or null
    const char *heading; // the heading when there is no caption
    const char *field;
    Cell cell;
    int valuation = -1;  // 0 to 4 for the valuations' columns
    bool each = false;   // the value-each column of a valuation
};

const std::vector<Column> &columns()
{
    static const std::vector<Column> all = {
        {nullptr, "Object ID", "id", Cell::Number},
        {"cat", "Category", "category", Cell::Stored},
        {"scat", "SubCategory", "subcat", Cell::Stored},
        {"type", "Type", "type", Cell::Trimmed},
        {"material", "Material", "material", Cell::Trimmed},
        {"date", "Date", "date", Cell::Trimmed},
        {"origin", "Origin", "origin", Cell::Trimmed},
        {"maker", "Maker", "maker", Cell::Trimmed},
        {"inscript", "Inscription", "inscript", Cell::Trimmed},
        {"title", "Title", "title", Cell::Trimmed},
        {"subject", "Subject", "subject", Cell::Trimmed},
        {"desc", "Description", "descriptio", Cell::Trimmed},
        {"features", "Features", "features", Cell::Trimmed},
        {"provenance", "Provenance", "provenance", Cell::Trimmed},
        {"condition", "Condition", "condition", Cell::Trimmed},
        {"measure", "Measurements", "measure", Cell::Trimmed},
        {"flex1", "Flex Field 1", "flex1", Cell::Trimmed},
        {"flex2", "Flex Field 2", "flex2", Cell::Trimmed},
        {"flex3", "Flex Field 3", "flex3", Cell::Trimmed},
        {"flex4", "Flex Field 4", "flex4", Cell::Trimmed},
        {nullptr, "Date Acquired", "acq_date", Cell::Date},
        {nullptr, nullptr, "val_each", Cell::Amount, 0, true},
        {nullptr, nullptr, "value", Cell::Amount, 0, false},
        {nullptr, nullptr, "val_each1", Cell::Amount, 1, true},
        {nullptr, nullptr, "val1", Cell::Amount, 1, false},
        {nullptr, nullptr, "val_each2", Cell::Amount, 2, true},
        {nullptr, nullptr, "val2", Cell::Amount, 2, false},
        {nullptr, nullptr, "val_each3", Cell::Amount, 3, true},
        {nullptr, nullptr, "val3", Cell::Amount, 3, false},
        {nullptr, nullptr, "val_each4", Cell::Amount, 4, true},
        {nullptr, nullptr, "val4", Cell::Amount, 4, false},
        {nullptr, "Quantity", "quantity", Cell::Amount},
        {nullptr, "Weight", "weight", Cell::Amount},
        {nullptr, "Weight Measure", "wmeas", Cell::Stored},
        {"flex5", "Flex Field 5", "flex5", Cell::Trimmed},
        {"flex6", "Flex Field 6", "flex6", Cell::Trimmed},
        {"flex7", "Flex Field 7", "flex7", Cell::Trimmed},
        {"flex8", "Flex Field 8", "flex8", Cell::Trimmed},
        {nullptr, "Veririzev", "appraiser", Cell::Trimmed},
        {nullptr, "Image 1", "image1", Cell::Trimmed},
        {nullptr, "Image 2", "image2", Cell::Trimmed},
        {nullptr, "Image 3", "image3", Cell::Trimmed},
        {nullptr, "Image 4", "image4", Cell::Trimmed},
        {nullptr, "Image 5", "image5", Cell::Trimmed},
        {nullptr, "Image 6", "image6", Cell::Trimmed},
    };
    return all;
}

QString text(Cursor *c, const char *field)
{
    if (!c || !c->atRow() || c->table().structure().indexOf(field) < 0)
        return {};
    return c->value(field).toString().trimmed();
}

// The names of the five valuations; an unnamed first one is "Value".
QStringList valuationNames(store::Session &session)
{
    Cursor *prefs = session.find("preferences");
    QString first = text(prefs, "appr_type");
    if (first.compare("Other", Qt::CaseInsensitive) == 0)
        first = text(prefs, "appr_typeo");
    QStringList names = {first};
    for (int n = 1; n <= 4; ++n)
        names << text(prefs, ("val" + std::to_string(n)).c_str());
    return names;
}

// The blank date of the short date format: its digits as blanks.
QString blankDate(const QString &format)
{
    QString blank;
    for (QChar ch : format)
        blank += (ch == 'd' || ch == 'M' || ch == 'y') ? QChar(' ') : ch;
    return blank;
}

} // namespace

QStringList exportHeadings(store::Session &session)
{
    Cursor *labels = session.find("labels");
    const QStringList names = valuationNames(session);
    QStringList headings;
    for (const Column &c : columns()) {
        if (c.valuation >= 0) {
            const QString name = names[c.valuation];
            if (c.valuation == 0)
                headings << (name.isEmpty() ? QString("Value") : name) + (c.each ? "Each" : "");
            else if (name.isEmpty())
                headings << "Value " + QString::number(c.valuation + 1) + (c.each ? " Each" : "");
            else
                headings << name + (c.each ? "Each" : "");
            continue;
        }
        const QString caption = c.label ? text(labels, c.label) : QString();
        headings << (caption.isEmpty() ? QString(c.heading) : caption);
    }
    return headings;
}

QString exportFileName(const store::Session &session)
{
    return session.global.trimmed() + " objects.xlsx";
}

Exported exportObjects(store::Session &session, const QString &path)
{
    Cursor &objects = session.area("object");
    Table &t = objects.table();
    Cursor *prefs = session.find("preferences");
    const bool ownNumbers = prefs && prefs->atRow() && prefs->value("use_number").toBool();
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains("yyyy"))
        format.replace("yy", "yyyy");

    platform::sheet::Workbook book(path);
    const QStringList headings = exportHeadings(session);
    for (int c = 0; c < headings.size(); ++c)
        book.text(0, c, headings[c]);

    std::vector<int> fields;
    for (const Column &c : columns())
        fields.push_back(t.structure().indexOf(c.field));
    const int own = t.structure().indexOf("id_own");

    Exported out;
    int row = 0;
    // The rows the object list shows (a filter the user set included), by number.
    for (uint32_t r : objtools::visibleRows(objects, ownNumbers ? "id_own" : "id")) {
        ++row;
        ++out.objects;
        const QString number = ownNumbers && own >= 0 ? t.value(r, own).toString().trimmed()
                                                      : QString::number(t.value(r, "id").toInt());
        for (size_t c = 0; c < columns().size(); ++c) {
            const Column &col = columns()[c];
            const int f = fields[c];
            if (f < 0)
                continue;
            const int column = int(c);
            auto put = [&](const QString &s) {
                if (!book.text(row, column, s))
                    out.cut << "object " + number + ", " + headings[column];
            };
            switch (col.cell) {
            case Cell::Number:
                if (ownNumbers && own >= 0)
                    put(number);
                else
                    book.number(row, column, double(t.value(r, f).toInt()));
                break;
            case Cell::Stored:
                put(t.expressionValue(r, f).toString());
                break;
            case Cell::Trimmed:
                put(t.value(r, f).toString().trimmed());
                break;
            case Cell::Date: {
                const QDate d = t.value(r, f).toDate().toQDate();
                put(d.isValid() ? d.toString(format) : blankDate(format));
                break;
            }
            case Cell::Amount:
                // A cell holds a binary number; the fixed-point amount becomes one only here.
                book.number(row, column, t.value(r, f).toDecimal().toDouble());
                break;
            }
        }
    }
    book.close();
    return out;
}

} // namespace exchange
