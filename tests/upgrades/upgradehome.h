#pragma once
// A data folder for the upgrade tests, with stand-in steps: each stand-in
// notes that it ran and makes its row's marker, so a runner's choices can be
// read from the order of the notes. The step handler stands in for the error
// form and goes on, as the user does who presses "Close and continue".

#include "datafolder.h"
#include "oldlayout.h"

#include "common/steps.h"
#include "upgrades/markers.h"
#include "upgrades/steps.h"
#include "qtprinting.h"

#include <QByteArray>
#include <QStringList>

namespace upgradetest {

class UpgradeHome {
public:
    UpgradeHome();
    ~UpgradeHome();

    testsupport::ScratchHome home;
    QStringList ran;          // the modules in the order they ran
    QStringList failures;     // what each failed step was doing (its routine where it says no more)
    QStringList failing;      // modules whose stand-in fails before it makes its marker

    // Registers a stand-in for every step of a runner row (and 5.0.9).
    void registerStandIns();
    // The markers the installed templates lack, so the folder is of the current layout.
    void makeCurrent();
    // Every marker taken away: guard tables without their columns, the marker
    // files and the `reports` folder gone.
    void makeOldest();
    // Makes a step's marker, as its stand-in does.
    void makeMarker(const upgrades::Marker &marker);
    QString data(const QString &relative) const { return home.data(relative); }
    QStringList shown() const { return testsupport::texts(home.messages); }

private:
    common::StepHandler previousHandler_;
};

} // namespace upgradetest
