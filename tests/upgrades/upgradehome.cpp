#include "upgradehome.h"

#include "oldlayout.h"

#include "platform/dbf/table.h"
#include "platform/os/files.h"
#include "store/places.h"
#include "upgrades/pattern.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

namespace upgradetest {

using platform::dbf::FieldDef;
using platform::dbf::OpenMode;
using platform::dbf::Table;
using upgrades::Marker;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QString folderOf(const UpgradeHome &h, upgrades::Place place)
{
    switch (place) {
    case upgrades::Place::Template: return h.data("default");
    case upgrades::Place::Shared: return h.data("sharedfiles");
    case upgrades::Place::DataFolder: break;
    }
    return h.data("");
}

// A template table of one plain column, standing in for an old layout.
void oldTable(const UpgradeHome &h, const QString &name, const FieldDef &only)
{
    const QString folder = h.data("default");
    for (const char *ext : {".dbf", ".fpt", ".cdx"})
        QFile::remove(platform::os::resolveCaseInsensitive(folder + '/' + name + ext));
    auto t = Table::create(folder + '/' + name + ".dbf", {only});
    t->appendBlank();
}

} // namespace

UpgradeHome::UpgradeHome()
{
    home.firstRun();
    home.messages.clear();
    home.session.global = "sample";
    previousHandler_ = common::setStepHandler([this](const std::exception &, const common::Step &step) {
        failures << (step.codeLine.isEmpty() ? step.routine : step.codeLine);
        return common::StepChoice::Continue;
    });
}

UpgradeHome::~UpgradeHome()
{
    common::setStepHandler(previousHandler_);
    upgrades::clearSteps();
    home.session.closeAll();
}

void UpgradeHome::makeMarker(const Marker &marker)
{
    const QString folder = folderOf(*this, marker.place);
    switch (marker.kind) {
    case Marker::Kind::Folder: QDir().mkpath(folder + '/' + marker.name); return;
    case Marker::Kind::File:
        if (!QFile::exists(platform::os::resolveCaseInsensitive(folder + '/' + marker.name)))
            writeFile(folder + '/' + marker.name, "made");
        return;
    case Marker::Kind::Tag:
        // The engine builds the schema's tags; an index file of another kind goes.
        QFile::remove(platform::os::resolveCaseInsensitive(folder + '/' + marker.table + ".cdx"));
        return;
    case Marker::Kind::Width:
        for (const QString &table : marker.tables) {
            auto t = Table::open(store::tablePath(folder, table), OpenMode::Exclusive);
            t->alterColumn(marker.name.toStdString(), FieldDef::character(marker.name.toStdString(), marker.width));
        }
        return;
    case Marker::Kind::Column:
    case Marker::Kind::Type: break;
    }
    auto t = Table::open(store::tablePath(folder, marker.table), OpenMode::Exclusive);
    if (marker.kind == Marker::Kind::Type)
        t->alterColumn(marker.name.toStdString(), FieldDef::integer(marker.name.toStdString()));
    else if (t->structure().indexOf(marker.name) < 0)
        t->addColumn(FieldDef::character(marker.name.toStdString(), 10));
}

void UpgradeHome::registerStandIns()
{
    for (const upgrades::StepInfo &s : upgrades::knownSteps()) {
        const QString module = s.module;
        const std::optional<Marker> marker = s.marker;
        upgrades::registerStep(module, [this, module, marker](upgrades::StepContext &context) {
            ran << module;
            if (failing.contains(module)) {
                failing.removeAll(module);
                context.attempt(module + " table", [] { throw common::Error("the table is damaged"); });
            }
            if (marker)
                context.markLast(module + " marker", [&] { makeMarker(*marker); });
        });
    }
}

void UpgradeHome::makeCurrent()
{
    for (const upgrades::StepInfo &s : upgrades::knownSteps())
        if (s.marker && upgrades::markerState(*s.marker, home.session.datafolder()) == upgrades::MarkerState::Missing)
            makeMarker(*s.marker);
}

void UpgradeHome::makeOldest()
{
    oldTable(*this, "company", FieldDef::character("lastdb", 30));
    oldTable(*this, "customer", FieldDef::character("firstname", 20));
    oldTable(*this, "object", FieldDef::numeric("quantity", 5));
    oldTable(*this, "preferences", FieldDef::character("img_loc", 60));
    oldTable(*this, "quick", FieldDef::character("client", 20));
    oldTable(*this, "objectset", FieldDef::numeric("serialno", 10));
    {
        // The shared logins keep the plain passwords of the older layout.
        auto login = Table::open(data("sharedfiles/login.dbf"), OpenMode::Exclusive);
        login->alterColumn("password", FieldDef::character("password", 10), true);
    }
    writeFile(data("default/objectset.cdx"), cdxWithTags({"SERIALNO", "ID", "OWN_ID"}));
    for (const char *shared : {"quick.dbf", "quick.fpt", "biblio.dbf", "biblio.fpt", "c_props.dbf", "samplereportj.pdf"})
        QFile::remove(platform::os::resolveCaseInsensitive(data("sharedfiles/") + shared));
    for (const char *t : {"prospect.dbf", "prospect.fpt"})
        QFile::remove(platform::os::resolveCaseInsensitive(data("default/") + t));
    QDir(data("reports")).removeRecursively();
}

} // namespace upgradetest
