#pragma once
// What the report tests share: a scratch folder with its own work areas and
// routines, tables made in it, layouts written into its `reports` folder, and
// readers of the PDF files the listener writes (poppler's pdfinfo and pdftotext,
// so a test reads what a user's PDF viewer would show).

#include "platform/dbf/cursor.h"
#include "platform/report/callbacks.h"
#include "platform/report/listener.h"
#include "areas.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace platform::report::testing {

using platform::dbf::FieldDef;
using platform::dbf::Value;
using Row = std::vector<std::pair<std::string, Value>>;

class ReportTest : public ::testing::Test {
protected:
    ReportTest();

    QString path(const QString &name) const { return dir_.filePath(name); }
    QString reports() const { return dir_.filePath(QStringLiteral("reports")); }
    // Writes `json` as reports/<name>.tvl and returns its path.
    QString writeLayout(const QString &name, const QByteArray &json);
    // A table in the scratch folder, opened in the work areas under `alias`.
    platform::dbf::Cursor &table(const QString &alias, const std::vector<FieldDef> &fields,
                                 const std::vector<Row> &rows = {},
                                 const std::vector<platform::dbf::TagDef> &tags = {});

    Listener::Options pdfOptions(const QString &file) const;

    QTemporaryDir dir_;
    TestAreas areas_;
    Callbacks callbacks_;
};

// A layout file: the given cursor ("" for none), bands (the inside of "bands": {...})
// and any further top-level entries (",\"page\": {...}").
QByteArray layout(const QString &cursor, const QString &bands, const QString &more = {});
// A text item of 10-point Arial.
QString textItem(const QString &name, double x, double y, double w, double h, const QString &expr,
                 const QString &more = {});
// A footer band that prints "Page n of N" with N taken from `_grandtotal`.
QString pageOfFooter();

// What one of poppler's tools (pdfinfo, pdfimages, pdffonts...) prints; it must succeed.
QString pdfTool(const QString &program, const QStringList &args);
int pdfPages(const QString &pdf);
// The text of one page (1-based), or of all pages when `page` is 0.
QString pdfText(const QString &pdf, int page = 0);
struct PdfWord {
    int page;
    double x, y; // top left corner, points
    QString text;
};
std::vector<PdfWord> pdfWords(const QString &pdf);
// Lines of pdftotext -layout output that are not blank, trimmed.
QStringList pdfLines(const QString &pdf, int page = 0);

} // namespace platform::report::testing
