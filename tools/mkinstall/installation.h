#pragma once
// The installation folder the build lays down beside the program: the
// template tables (`default`), the report layouts (`reports`), the viewer
// programs (`viewerprogs`) and the sample appraisal's own files
// (`sampledata`). First run copies the data folder from it.

#include "platform/dbf/value.h"

#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace install {

// Column values of one row, by column name.
using Row = std::vector<std::pair<std::string, platform::dbf::Value>>;

// Writes the whole installation folder into `folder` (made when missing;
// the four folders in it are made anew).
void writeInstallation(const QString &folder);

// The template tables, each empty but for the rows the program relies on.
void writeTemplates(const QString &defaultFolder);

// The sample appraisal's tables and pictures.
void writeSampleData(const QString &sampleFolder);

// The pictures the sample's tables name, drawn into `sampleFolder`.
void writeSamplePictures(const QString &sampleFolder);

// The pictures the installation ships: placeholders and the sample signature.
void writePictures(const QString &defaultFolder);

// The program's own pictures at the top of the installation folder: the
// splash "tavr.jpg", the window icon "tavr.ico" with the launcher's
// "tavr.png", and the main window's background "back2.gif".
void writeProgramPictures(const QString &folder);

// The sample page of each report format A to K ("samplereporta.pdf" ...),
// which the report format preview opens.
void writeSampleReports(const QString &defaultFolder);

// The report settings of the template's `preferences` row, which every new
// appraisal starts from: valuations, sections, page layout, font, format and
// section and contents titles. The sample takes the same settings with titles
// of its own.
Row defaultPreferences();

// Sets `name` in `row`, replacing a value given before.
void put(Row &row, const std::string &name, const platform::dbf::Value &value);

} // namespace install
