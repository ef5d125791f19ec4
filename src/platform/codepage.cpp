#include "platform/codepage.h"

namespace platform {

namespace {

/** The characters of Windows-1252's bytes 0x80 to 0x9F; 0 where the byte is unused. */
constexpr char16_t Cp1252UpperControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

} // namespace

std::optional<unsigned char> Cp1252Byte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<unsigned char>(c);
    for (int i = 0; i < 32; ++i) {
        // A byte the code page leaves unused was read as the control of that
        // value (Cp1252Char) and goes back as the same byte.
        const char32_t held = Cp1252UpperControls[i] != 0 ? char32_t(Cp1252UpperControls[i]) : char32_t(0x80 + i);
        if (held == c)
            return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

char16_t Cp1252Char(unsigned char byte)
{
    const char16_t upper = byte >= 0x80 && byte < 0xA0 ? Cp1252UpperControls[byte - 0x80] : 0;
    return upper != 0 ? upper : char16_t(byte);
}

} // namespace platform
