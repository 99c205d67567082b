#pragma once
// The help: one HTML page per topic number ("4100.html") in the `help`
// folder of the installation, with "index.html" as its contents, opened in
// the user's browser. The windows name their topics (F1 and their help
// links); the pages are ours and ship with the program.

#include <QString>

namespace shell::helpers {

// Where the pages are; the program sets it from its installation folder.
void setHelpFolder(const QString &folder);
QString helpFolder();

// The page of `topic` (0: the contents), empty when it is not installed.
QString topicPage(int topic);

// Opens `topic` (0: the contents) in the user's browser. A topic without a
// page says "Help topic N is not installed." and opens nothing; a page the
// desktop cannot open is a failure of the step. Returns whether a page opened.
bool showHelp(int topic);

} // namespace shell::helpers
