#include "installation.h"

#include "store/schema.h"

namespace install {

void writeSampleData(const QString &folder)
{
    // The sample's client row; the sample appraisal's objects come with it.
    const store::schema::TableDef &def = store::schema::require("customer");
    auto t = platform::dbf::Table::create(folder + "/customer.dbf", def.fields, def.tags);
    t->append({{"customerid", "sample"}, {"firstname", "Margaret"}, {"lastname", "Ellison"}});
}

} // namespace install
