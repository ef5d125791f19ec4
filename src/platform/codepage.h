#pragma once

#include <optional>

namespace platform {

/**
 * The workstations' ANSI code page, Windows-1252: the byte of a character,
 * nullopt for one the code page lacks. Bytes 0x80 to 0x9F carry its extra
 * characters (the euro sign is 0x80); the five it leaves unused are the
 * controls of their value, as Cp1252Char reads them.
 */
std::optional<unsigned char> Cp1252Byte(char32_t c);

/** The character of a Windows-1252 byte; a byte the code page leaves unused reads as the control of that value. */
char16_t Cp1252Char(unsigned char byte);

} // namespace platform
