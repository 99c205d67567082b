#pragma once
// The "Report Settings" tab's rules: the banner picture printed at the top
// of every report page (shared by all appraisals in `company.banner`), the
// fonts a report may use, and what choosing a format or one object per page
// does besides storing it. The section titles and page switches are plain
// fields of `preferences`, listed here once for the tab to bind.

#include "store/session.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace workspace::reportpages {

// A banner must be exactly this wide; its height is not tested.
inline constexpr int kBannerWidth = 468;

// The picture the dialog returned for the banner (empty: cancelled, "Add
// logo cancelled....." for 2 seconds). A picture of another width is refused
// with its size quoted; a file that is no readable picture is refused too.
// In every refusal the banner stays as it was. True when it was stored.
bool chooseBanner(store::Session &session, const QString &chosen);
// "Remove Graphic": no banner, and the print-banner switch off.
void removeBanner(store::Session &session);

enum class BannerState { None, Shown, Missing };
// The banner's preview: none set, its file shown, or its file gone (the
// path stays until the user selects or removes a banner).
BannerState bannerState(const store::Session &session);
// The banner's file as it is on disk (found without regard to letter case).
QString bannerFile(const store::Session &session);

// The nine report fonts, stored and written into the layouts as listed.
const QStringList &reportFonts();
// The eleven format captions, "Use Report Format A" to "Use Report Format K".
const QStringList &reportFormats();

// A format was chosen (the field written): format E first shows its reminder.
void formatChosen(store::Session &session);
// One object per page was switched: ticking it clears the dividing line
// (which then stays disabled until it is cleared again). Returns whether the
// dividing-line switch is usable.
bool newPageSwitched(store::Session &session);

struct TitleField {
    const char *field;
    int max;
    QString instruction;
};
// The section titles and the footer of sub-page 1, in their order.
std::vector<TitleField> titleFields(const store::Session &session);

struct PageSwitch {
    const char *group; // "Header", "Footer", "Detail"
    const char *caption;
    const char *field;
    const char *tip; // nullptr: none
};
// The switches of sub-page 2, in their order.
const std::vector<PageSwitch> &pageSwitches();

} // namespace workspace::reportpages
