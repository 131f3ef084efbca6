#pragma once

// The phone's text bytes and the display text the language editor shows.
//
// The display text is 8-bit Windows-1250 text in which every byte that has
// no plain form is written as the escape \xHH, so any phone text survives a
// trip through the editor unchanged. Three language IDs have a character
// table for accented letters; every other ID shows only 32..122 plainly.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrix {

// The language IDs whose blocks use a character table.
constexpr std::int32_t kWesternLanguageId = 2;    // one byte per accented letter
constexpr std::int32_t kTwoByteLanguageId = 12;   // lead byte 0xC3/0xC5, then the code
constexpr std::int32_t kTurkishLanguageId = 51;   // one byte per accented letter

// The display form of phone bytes written in the block of languageId.
std::string PhoneToDisplay(std::span<const std::uint8_t> phone, std::int32_t languageId);

// The phone bytes of a display text for the block of languageId, appended
// to output; returns the number of bytes appended. Characters without a
// phone form are dropped. An escape cut short by the end of the text
// ("\x" or "\x4" at the end) is no escape: its characters are taken one
// by one (the backslash has no phone form and is dropped).
std::size_t DisplayToPhone(std::string_view display, std::vector<std::uint8_t>& output, std::int32_t languageId);

// The positions (display bytes, in order) of the characters DisplayToPhone
// drops, so that a caller can refuse them instead of losing them silently.
std::vector<std::size_t> DroppedCharacters(std::string_view display, std::int32_t languageId);

// The same, as a fresh vector.
std::vector<std::uint8_t> DisplayToPhone(std::string_view display, std::int32_t languageId);

}  // namespace kestrix
