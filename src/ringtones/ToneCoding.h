#pragma once

// The phone's tone data: byte instructions for notes, pauses, a loudness
// switch, a repeat construct and a replay marker.
//
//   bytes          instruction
//   40 d           pause of duration d (1/128 s)
//   v d, v 4E..FE  note, v - 78 = 12 * octave + semitone
//   0A 01 / 0A FE  loud flag off / on
//   0A 0A          replay marker
//   05 n ... 06    the notes in between played n times
//   07 0B          end (a lone 07 as the very last byte too)
//   0B, FF         end
//   80 (first)     MCU prefix, not an instruction
// Every other byte is an ignored one- or two-byte instruction.

#include "ringtones/Ringtone.h"

namespace kestrix {

// Builds notes and seconds from the tone data; 0, or -1 when the notes
// would exceed kMaxToneNotes (the ringtone then keeps its previous notes).
int DecodeTone(Ringtone& ringtone);

// Replaces the tone data by the encoding of the notes, with the replay and
// repeat compressions; an MCU ringtone gets the MCU prefix where the phone
// needs it.
void EncodeTone(Ringtone& ringtone, bool isMcuRingtone);

// True when tone data of an MCU ringtone needs the prefix in front: it
// begins with 0x0A or a byte of 0x40 or more, and not already with 0x80.
bool NeedsMcuPrefix(const std::vector<std::uint8_t>& data);

}  // namespace kestrix
