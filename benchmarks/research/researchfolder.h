#pragma once
// The data folder of the research benchmarks: 100 appraisals marked for
// research, each with 200 objects, 200 comparables and 200 set lines, made
// the way the program makes appraisals, and the sample appraisal beside
// them (never gathered).

#include "objects.h"

#include "datafolder.h"

#include "common/clock.h"
#include "store/firstrun.h"
#include "store/places.h"

namespace researchbench {

constexpr int kAppraisals = 100;
constexpr int kPerAppraisal = 200;

struct ResearchFolder : testsupport::ScratchHome {
    // The build waits for nothing on a fixed clock.
    common::FixedClock clock{QDateTime(QDate(2024, 5, 2), QTime(9, 0))};
    common::Clock *previousClock = common::setClock(&clock);

    explicit ResearchFolder(int appraisals = kAppraisals)
    {
        using platform::dbf::OpenMode;
        using platform::dbf::Table;
        firstRun();
        session.global = "sample";
        session.setVar("_appraisername", "Pat Quill");
        for (int a = 1; a <= appraisals; ++a) {
            const QString app = QStringLiteral("Appraisal%1").arg(a, 3, 10, QChar('0'));
            store::create(session, places, app);
            session.closeAll();
            const QString folder = data(app);
            {
                auto object = Table::open(store::tablePath(folder, "object"), OpenMode::Exclusive);
                for (int n = 1; n <= kPerAppraisal; ++n)
                    object->append(objectRow(app, n));
            }
            {
                auto comparable = Table::open(store::tablePath(folder, "comparable"), OpenMode::Exclusive);
                for (int n = 1; n <= kPerAppraisal; ++n)
                    comparable->append({{"serialno", n},
                                        {"id", n},
                                        {"name", QStringLiteral("Auction %1").arg(n)},
                                        {"desc", QStringLiteral("Sold at auction, similar in form and date, lot %1").arg(n)},
                                        {"valuetype", "Fair Market Value"},
                                        {"value", platform::dbf::Decimal::currency(int64_t(n) * 1000000)},
                                        {"image", QStringLiteral("C:\\Pictures\\%1\\comp%2.jpg").arg(app).arg(n)}});
            }
            {
                auto set = Table::open(store::tablePath(folder, "objectset"), OpenMode::Exclusive);
                for (int n = 1; n <= kPerAppraisal; ++n)
                    set->append({{"serialno", n},
                                 {"id", n},
                                 {"desc", QStringLiteral("Cup and saucer %1").arg(n)},
                                 {"quantity", 2},
                                 {"priceeach", platform::dbf::Decimal::currency(250000)},
                                 {"settitle", "Tea service"}});
            }
            {
                auto labels = Table::open(store::tablePath(folder, "labels"), OpenMode::Exclusive);
                if (labels->recordCount() == 0)
                    labels->appendBlank();
                labels->setValue(1, "flex1", "Lot");
            }
            auto db = Table::open(store::tablePath(data("sharedfiles"), "database"), OpenMode::Exclusive);
            db->append({{"database", app}, {"show", true}, {"include", true}});
        }
        session.closeAll();
    }
    ~ResearchFolder() { common::setClock(previousClock); }
};

} // namespace researchbench
