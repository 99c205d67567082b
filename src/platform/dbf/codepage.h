#pragma once
// Text in a table is stored in the table's code page (the header's code page
// mark) and handed out as Unicode. New tables are Windows-1252.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <string>

namespace platform::dbf {

constexpr uint8_t kCodePage1252 = 0x03;

class CodePage {
public:
    explicit CodePage(uint8_t mark = kCodePage1252);
    uint8_t mark() const { return mark_; }
    QString decode(const char *data, int length) const;
    // A character the code page cannot hold becomes '?', as other xBase tools do;
    // `lossy` is set so the caller can refuse instead.
    std::string encode(const QString &text, bool *lossy = nullptr) const;

private:
    uint8_t mark_;
    bool cp1252_ = true;
    QByteArray codecName_;
};

} // namespace platform::dbf
