// MidiTrack::Play: the music macro parser.
//
//   MF MB        nothing            MN ML MS   normal, legato, staccato
//   On           octave n           Ln         default length 1/n
//   Pn...        rest, dots x1.5    Tnn(n)     tempo 32..255
//   > <          octave up, down    A-G        note: # + sharp, - flat, . dot, n length
//
// Lengths in the two-digit form (10..64) or the one-digit form (1..9); the
// value is every digit from the first on, even when the form took fewer.
// A whole note lasts 500 ticks.

#include <algorithm>
#include <cmath>
#include <string>

#include "midi/MidiFile.h"

namespace kestrix {
namespace {

constexpr std::string_view kErrorText = "An der folgenden Stelle ist ein Fehler aufgetreten: ";
constexpr std::int64_t kNumberCap = 1'000'000'000;
constexpr double kLongestDuration = 0x0FFFFFFF;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

class MacroReader {
 public:
  explicit MacroReader(std::string_view text) : text_(text.substr(0, text.find('\0'))) {}

  bool AtEnd() const { return at_ >= text_.size(); }
  char Peek(std::size_t ahead = 0) const { return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0'; }
  void Advance(std::size_t count) { at_ += count; }
  std::size_t position() const { return at_; }
  std::string_view RestFrom(std::size_t position) const { return text_.substr(position); }

  // Characters the number form at the current position takes: 2, 1, or 0 when none fits.
  std::size_t NumberForm() const {
    const std::string_view two = text_.substr(at_, 2);
    if (two.size() == 2 && two >= "10" && two <= "64" && IsDigit(two[1])) return 2;
    return (Peek() >= '1' && Peek() <= '9') ? 1 : 0;
  }
  // The tempo forms: "100".."255" with two digits behind, else "32".."99".
  std::size_t TempoForm() const {
    const std::string_view three = text_.substr(at_, 3);
    if (three.size() == 3 && three >= "100" && three <= "255" && IsDigit(three[1]) && IsDigit(three[2])) return 3;
    const std::string_view two = text_.substr(at_, 2);
    if (two.size() == 2 && two >= "32" && two <= "99" && IsDigit(two[1])) return 2;
    return 0;
  }
  // Every digit from the current position on, without consuming them.
  std::int64_t NumberValue() const {
    std::int64_t value = 0;
    for (std::size_t i = at_; i < text_.size() && IsDigit(text_[i]); ++i) {
      value = std::min(value * 10 + (text_[i] - '0'), kNumberCap);
    }
    return value;
  }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

std::uint32_t Duration(std::int64_t length, int dots) {
  const double ticks = 500.0 / static_cast<double>(length) * std::pow(1.5, dots);
  return static_cast<std::uint32_t>(std::min(ticks, kLongestDuration));
}

int LetterSemitone(char letter) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  return kSemitone[letter - 'A'];
}

}  // namespace

void MidiTrack::Play(std::uint8_t channel, std::string_view text, std::uint8_t velocityOn, std::uint8_t velocityOff,
                     MacroErrorSink& errors) {
  MacroReader reader(text);
  std::uint8_t octave = 4;
  std::int64_t defaultLength = 4;
  int articulation = kNormal;
  const auto fail = [&](std::size_t from) { errors.ReportMacroError(std::string(kErrorText) + std::string(reader.RestFrom(from))); };

  while (!reader.AtEnd()) {
    const std::size_t start = reader.position();
    const char command = Upper(reader.Peek());
    if (command == 'M') {
      const char second = Upper(reader.Peek(1));
      if (second == 'N') articulation = kNormal;
      else if (second == 'L') articulation = kLegato;
      else if (second == 'S') articulation = kStaccato;
      else if (second != 'F' && second != 'B') return fail(start);
      reader.Advance(2);
    } else if (command == 'O') {
      reader.Advance(1);
      if (!IsDigit(reader.Peek())) return fail(start);
      octave = static_cast<std::uint8_t>(reader.NumberValue() & 0xFF);
      reader.Advance(1);
    } else if (command == 'L' || command == 'P') {
      reader.Advance(1);
      const std::size_t form = reader.NumberForm();
      if (form == 0) return fail(start);
      const std::int64_t value = reader.NumberValue();
      reader.Advance(form);
      if (command == 'L') {
        defaultLength = value;
      } else {
        int dots = 0;
        while (reader.Peek() == '.') {
          ++dots;
          reader.Advance(1);
        }
        AddRest(channel, Duration(value, dots));
      }
    } else if (command == 'T') {
      reader.Advance(1);
      const std::size_t form = reader.TempoForm();
      if (form == 0) return fail(start);
      AddTempo(static_cast<int>(reader.NumberValue()));
      reader.Advance(form);
    } else if (command == '>' || command == '<') {
      octave = static_cast<std::uint8_t>(command == '>' ? octave + 1 : octave - 1);
      reader.Advance(1);
    } else if (command >= 'A' && command <= 'G') {
      reader.Advance(1);
      bool sharp = false;
      bool flat = false;
      int dots = 0;
      std::int64_t length = defaultLength;
      for (;;) {
        const char c = reader.Peek();
        if (c == '#' || c == '+') {
          sharp = true;
          reader.Advance(1);
        } else if (c == '-') {
          flat = true;
          reader.Advance(1);
        } else if (c == '.') {
          ++dots;
          reader.Advance(1);
        } else if (const std::size_t form = reader.NumberForm(); form != 0) {
          length = reader.NumberValue();
          reader.Advance(form);
        } else {
          break;
        }
      }
      const int semitone = LetterSemitone(command) + (sharp ? 1 : 0) - (flat ? 1 : 0);
      // A note number outside 0..127 cannot be a MIDI data byte: it is an
      // error at the note, and the note is not written.
      const int note = 12 * octave + semitone;
      if (note < 0 || note > 127) return fail(start);
      AddNote(channel, Duration(length, dots), octave, semitone, articulation, velocityOn, velocityOff);
    } else {
      return fail(start);
    }
  }
}

}  // namespace kestrix
