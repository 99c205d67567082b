#include "quick/spelling.h"

#include "common/messages.h"
#include "common/texts.h"
#include "libraries/spelling.h"
#include "quick/quickbook.h"

namespace quick {

bool spellCheckAvailable()
{
    return libraries::hasSpellPackage();
}

void spellmaster_quick(store::Rows &rows)
{
    static const std::pair<const char *, const char *> kFields[] = {
        {"Now Checking Cover 1 Field", "mcover"},
        {"Now Checking Cover 2 Field", "mcover2"},
        {"Now Checking Flex Field Label", "label"},
        {"Now Checking Signature Disclaimer", "mesigdiscl"},
        {"Now Checking Type Field", "cotype"},
        {"Now Checking Description Field", "codesc"},
        {"Now Checking Flex Field", "codesc2"},
    };
    const QString alias = QString::fromLatin1(kQuick);
    if (!libraries::hasSpellPackage() || !rows.atRow(alias))
        return;
    libraries::SpellPackage &package = libraries::spellPackage();
    platform::dbf::Cursor &q = rows.area(alias);
    for (const auto &[message, field] : kFields) {
        common::status(QString::fromLatin1(message), 500);
        // Blanks off, line breaks kept, as the text is written back.
        const QString stored = common::alltrim(q.text(field));
        if (common::isBlankText(stored))
            continue;
        QString text = stored;
        if (!package.check(text, true, nullptr) || text == stored)
            continue;
        const platform::dbf::FieldDef &def = q.table().structure().field(q.table().fieldIndex(field));
        if (!platform::dbf::isMemoType(def.type))
            text = text.left(def.width);
        rows.write(alias, field, text);
    }
    common::info(QStringLiteral("Spell Check Complete"), QStringLiteral("Spell Check Finished"));
}

} // namespace quick
