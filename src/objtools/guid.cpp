#include "objtools/guid.h"

#include <QUuid>

namespace objtools {

uint32_t strtolong(const uint8_t *bytes, int count)
{
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value * 256 + bytes[i];
    return value;
}

QString guidText(const GuidBytes &b)
{
    auto hex = [](uint32_t value, int digits) {
        return QStringLiteral("%1").arg(value, digits, 16, QLatin1Char('0')).toUpper();
    };
    QString text = QStringLiteral("{");
    text += hex(strtolong(b.data(), 4), 8) + '-';
    text += hex(strtolong(b.data() + 4, 2), 4) + '-';
    text += hex(strtolong(b.data() + 6, 2), 4) + '-';
    text += hex(b[8], 2) + hex(b[9], 2) + '-';
    for (size_t i = 10; i < 16; ++i)
        text += hex(b[i], 2);
    return text + '}';
}

std::optional<GuidBytes> systemGuid()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return std::nullopt;
    GuidBytes b{};
    for (int i = 0; i < 4; ++i)
        b[size_t(i)] = uint8_t(id.data1 >> (8 * i));
    for (int i = 0; i < 2; ++i) {
        b[size_t(4 + i)] = uint8_t(id.data2 >> (8 * i));
        b[size_t(6 + i)] = uint8_t(id.data3 >> (8 * i));
    }
    for (int i = 0; i < 8; ++i)
        b[size_t(8 + i)] = id.data4[i];
    return b;
}

bool guid_create(store::Session &session, const GuidSource &source)
{
    const std::optional<GuidBytes> bytes = source ? source() : std::nullopt;
    if (!bytes)
        return false;
    session.setVar(QStringLiteral("obj_guid"), guidText(*bytes));
    return true;
}

} // namespace objtools
