#include "workspace/reportpages/reportsettings.h"

#include "binding/variables.h"
#include "common/messages.h"
#include "platform/os/files.h"
#include "workspace/reportpages/createreport.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace workspace::reportpages {

using platform::dbf::Cursor;

bool chooseBanner(store::Session &session, const QString &chosen)
{
    if (chosen.isEmpty()) {
        common::status(QStringLiteral("Add logo cancelled....."), 2000);
        return false;
    }
    QImageReader reader(platform::os::resolveCaseInsensitive(chosen));
    const QSize size = reader.size();
    if (!size.isValid()) {
        common::stop(QStringLiteral("Cannot read image"),
                     QStringLiteral("This file cannot be read as a picture, so it was not added:\n") +
                         QDir::toNativeSeparators(chosen));
        return false;
    }
    if (size.width() != kBannerWidth) {
        const common::Message wrong{common::Kind::Warning, QStringLiteral("Wrong logo image size"),
                                    QStringLiteral("This logo is %1 by %2 which is different than the required \n"
                                                   "size of 468 by 60, please resize and try again.")
                                        .arg(size.width())
                                        .arg(size.height()),
                                    0, common::Buttons::OkCancel};
        common::messages().show(wrong);
        return false;
    }
    Cursor &company = session.area("company");
    if (!company.atRow())
        company.goTop();
    company.replace("banner", chosen);
    return true;
}

void removeBanner(store::Session &session)
{
    Cursor &company = session.area("company");
    if (!company.atRow())
        company.goTop();
    if (company.atRow())
        company.replace("banner", QString());
    Cursor &prefs = session.area("preferences");
    if (prefs.atRow())
        prefs.replace("p_banner", false);
}

QString bannerFile(const store::Session &session)
{
    const Cursor *company = session.find(QStringLiteral("company"));
    const QString stored = company && company->atRow() ? company->text("banner").trimmed() : QString();
    if (stored.isEmpty())
        return {};
    const QString found = platform::os::resolveCaseInsensitive(stored);
    return QFileInfo(found).isFile() ? found : QString();
}

BannerState bannerState(const store::Session &session)
{
    const Cursor *company = session.find(QStringLiteral("company"));
    if (!company || !company->atRow() || company->text("banner").trimmed().isEmpty())
        return BannerState::None;
    return bannerFile(session).isEmpty() ? BannerState::Missing : BannerState::Shown;
}

const QStringList &reportFonts()
{
    static const QStringList fonts = {"Arial",    "Calibri",         "Century Regular", "Gil Sans MT", "Lucinda Sans",
                                      "Old English Text MT Regular", "Rockwell", "Times New Roman", "Tw Cen MT"};
    return fonts;
}

const QStringList &reportFormats()
{
    static const QStringList formats = [] {
        QStringList f;
        for (char c = 'A'; c <= 'K'; ++c)
            f << QStringLiteral("Use Report Format ") + QLatin1Char(c);
        return f;
    }();
    return formats;
}

void formatChosen(store::Session &session)
{
    if (session.area("preferences").text("report_f").trimmed() == QLatin1String("Use Report Format E"))
        common::info(QStringLiteral("Reminder"), QStringLiteral("Reminder, Format E, only prints the primary value"));
}

bool newPageSwitched(store::Session &session)
{
    Cursor &prefs = session.area("preferences");
    if (!prefs.value("p_newpage").toBool())
        return true;
    if (prefs.value("use_line").toBool())
        prefs.replace("use_line", false);
    return false;
}

std::vector<TitleField> titleFields(const store::Session &session)
{
    const QString cat = categoryLabel(session);
    const QString sub = subcategoryLabel(session);
    const QString top = QStringLiteral("In the field below enter text to print at the top of each page of the ");
    const QString topReport = QStringLiteral("In the field below enter text to print at the top of each report page of the ");
    const QString will = QStringLiteral("In the field below enter text that will print at the top of each page of the ");
    return {
        {"rep_title", 50, top + "Object Detail report section"},
        {"sum_title", 50, top + "Summary Totals by " + (cat.isEmpty() ? QStringLiteral("Category") : cat) + " report section"},
        {"sub_title", 50,
         top + "Summary Totals by " + (sub.isEmpty() ? QStringLiteral("SubCategory") : sub) + " report section"},
        {"img_title", 50, topReport + "More Images report section"},
        {"set_title", 50, top + "Set Details report section"},
        {"com_title", 50, top + "Comparables report section"},
        {"uspap_titl", 50, will + "Transmittal Document report section"},
        {"cert_titl", 50, will + "Certification report section"},
        {"ti_addimg", 50, topReport + "Addendum Images report section"},
        {"ti_glo", 50, top + "Glossary report section"},
        {"ti_maker", 50, top + "Artist/Maker report section"},
        {"footer", 65, QStringLiteral("In the field below enter text that will print at the bottom of every page of the report")},
    };
}

const std::vector<PageSwitch> &pageSwitches()
{
    static const std::vector<PageSwitch> switches = {
        {"Header", "Print prepared for client name on page header", "p_prepared",
         "Check this box to print the client name in the header of every report page"},
        {"Header", "Print appraisal ID on page header", "p_app_id",
         "Check this box to print the appraisal ID in the header of every report page"},
        {"Header", "Print report date on page header", "p_date", nullptr},
        {"Footer", "Print appraiser name on page footer", "p_app_nam",
         "Check this box to print your name in the footer of every report page"},
        {"Footer", "Print appraiser company and address on page footer", "p_app_comp",
         "Check this box to print your company name and address in the footer of every report page"},
        {"Footer", "Print appraiser phone number on page footer", "p_app_ph",
         "Check this box to print your phone number in the footer of every report page"},
        {"Footer", "Print appraiser fax number on page footer", "p_app_fax",
         "Check this box to print your fax number in the footer of every report page"},
        {"Footer", "Print appraiser email on page footer", "p_app_mail",
         "Check this box to print your email address in the footer of every report page"},
        {"Footer", "Print appraiser web site address on page footer", "p_app_web",
         "Chk this box to print your website address in the footer of every report page"},
        {"Footer", "Print effective date on page footer", "p_effdate",
         "Check this box to print the effective date on the footer of each report page"},
        {"Detail", "Print \"End of ID\" between objects on report", "use_endof",
         "Check this box to print a separator between objects in the object detail report section (only applies to "
         "continous)"},
        {"Detail", "Print each object or item on a new page on reports", "p_newpage",
         "Check this box to start printing each object on a new page in the Object Detail section of the report"},
        {"Detail", "Print dividing line between objects or items on report", "use_line",
         "Check this box to have dividing between objects on reports (only applies to continous)"},
        {"Detail", "Print object or item  quantities on reports", "p_qty",
         "Check this box to print the quantites on each object on the report"},
        {"Detail", "Print values on reports", "p_values", "Check this box to print the values of each object on the reports"},
        {"Detail", "Use \"Item #\" instead of \"Object ID\" on reports and screens.", "p_itm_obj",
         "Check this box to Item ID instead of Object ID on the screens and the reports"},
        {"Detail", "Print signature line at end of report", "use_appby",
         "Check this box to print the signature line at the end of the object detail report section"},
    };
    return switches;
}

} // namespace workspace::reportpages
