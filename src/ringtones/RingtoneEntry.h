#pragma once

// One ringtone entry of the tone section, which is also the whole content
// of a ringtone chunk file:
//
//   offset    width  content
//   0         4      ID
//   4         4      entry length, padding included
//   8         4      short name (raw bytes)
//   12        4      zero
//   16        n      name: 8-bit form  L+1, L characters, 0          (n = L+2)
//                          16-bit form BE16 L+1, L+1 units 00 cc, 00 00 (n = 2L+4)
//   16+n      4      type word
//   20+n      d      tone data
//   20+n+d    0..3   0xFF up to a multiple of 4

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/Status.h"
#include "ringtones/Ringtone.h"

namespace kestrix {

enum class NameForm { Bits8, Bits16 };

struct RingtoneEntryFields {
  std::uint32_t id = 0;
  std::uint32_t entryLength = 0;  // as stored at offset 4
  std::array<std::uint8_t, 4> shortName{};
  NameForm form = NameForm::Bits8;
  std::string name;
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
};

// Reads an entry from exactly the bytes it may occupy. Counts and lengths
// that point outside those bytes are cut at their end (a header that leaves
// no room for the type word gives type 0 and no data); nothing outside the
// span is ever read.
RingtoneEntryFields DecodeRingtoneEntry(std::span<const std::uint8_t> entry);

// The entry bytes of a ringtone (its id as given). Refuses a name longer
// than kMaxRingtoneNameLength characters.
Result<std::vector<std::uint8_t>> EncodeRingtoneEntry(const Ringtone& ringtone, NameForm form);

// The 16-bit name form is the one of the 7110, 6210 and 6250.
NameForm NameFormForModel(const std::string& model);

// True when a name can be stored (its count fits the signed count byte).
bool IsStorableRingtoneName(const std::string& name);

}  // namespace kestrix
