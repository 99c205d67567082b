#pragma once
// The installation folder the build lays down beside the program: the
// template tables (`default`), the report layouts (`reports`), the viewer
// programs (`viewerprogs`) and the sample appraisal's own files
// (`sampledata`). First run copies the data folder from it.

#include <QString>

namespace install {

// Writes the whole installation folder into `folder` (made when missing;
// the four folders in it are made anew).
void writeInstallation(const QString &folder);

// The template tables, each empty but for the rows the program relies on.
void writeTemplates(const QString &defaultFolder);

// The sample appraisal's tables and pictures.
void writeSampleData(const QString &sampleFolder);

// The pictures the installation ships: placeholders and the sample signature.
void writePictures(const QString &defaultFolder);

} // namespace install
