#include "ringtones/RingtoneTexts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <optional>

#include "core/HexText.h"
#include "ringtones/ToneCoding.h"

namespace kestrix {
namespace {

constexpr std::string_view kTonesSeparators = ",; _\t\n\r";
constexpr std::string_view kHexSeparators = ",.; \n\r\t";
constexpr std::string_view kWriteLetters = "cdefgab";
constexpr std::string_view kTonesLetters = "cdefgabCDEFGAB";

// Lengths in 64ths of a whole note, with the length and dot they stand for:
// length = 32 >> (index / 2), dotted = index is odd.
constexpr std::array<int, 12> kSixtyFourths{2, 3, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96};

constexpr std::int64_t kNumberCap = 1'000'000;
// The highest octave a ringtone text gives a note: above it the synthesis
// would pass half the sample rate (a MIDI import moves notes below it too).
constexpr std::int64_t kHighestTextOctave = 8;

bool IsDefaultsSection(std::string_view part);

// The note lengths a ringtone text can hold. Any other length is read as
// the nearest of them, compared by ratio: 3 as 4, 6 as 8, 255 as 64.
std::int64_t NearestNoteLength(std::int64_t length) {
  std::int64_t best = 1;
  for (std::int64_t standard = 2; standard <= 64; standard *= 2) {
    // length is nearer to standard than to best (= standard / 2) when
    // length / best > standard / length, i.e. length^2 > best * standard.
    if (length * length > best * standard) best = standard;
  }
  return best;
}

bool IsControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading digits from position at (advanced past them); -1 when there are none.
std::int64_t ReadDigits(std::string_view text, std::size_t& at) {
  if (at >= text.size() || !IsDigit(text[at])) return -1;
  std::int64_t value = 0;
  while (at < text.size() && IsDigit(text[at])) {
    value = std::min(value * 10 + (text[at] - '0'), kNumberCap);
    ++at;
  }
  return value;
}

std::uint8_t ClampByte(std::int64_t value) { return static_cast<std::uint8_t>(std::clamp<std::int64_t>(value, 0, 255)); }

int QuantizedIndex(int tempo, int duration, int longest) {
  if (duration == 0 || longest == 0) return 0;
  const int f = 2 * (((tempo * duration) / 16) / 60);
  if (f <= 2) return 0;
  for (std::size_t j = 0; j + 1 < kSixtyFourths.size(); ++j) {
    const int low = kSixtyFourths[j];
    const int high = kSixtyFourths[j + 1];
    if (low <= f && f <= high) return static_cast<int>(f - low <= high - f ? j : j + 1);
  }
  return static_cast<int>(kSixtyFourths.size() - 1);
}

// The value from 0 to limit that occurs most often; ties go to the smaller.
template <typename Pick>
int MostFrequent(const std::vector<ToneNote>& notes, int limit, Pick pick) {
  std::vector<int> counts(static_cast<std::size_t>(limit) + 1, 0);
  for (const ToneNote& note : notes) {
    const int value = pick(note);
    if (value >= 0 && value <= limit) ++counts[static_cast<std::size_t>(value)];
  }
  int best = 0;
  for (int v = 1; v <= limit; ++v) {
    if (counts[static_cast<std::size_t>(v)] > counts[static_cast<std::size_t>(best)]) best = v;
  }
  return best;
}

Error TooManyNotes(std::size_t count) {
  return Error{ErrorCode::BadInput, "the text has " + std::to_string(count) + " notes; a ringtone holds at most " +
                                          std::to_string(kMaxToneNotes)};
}

}  // namespace

std::vector<std::string> Tokens(std::string_view text, std::string_view separators) {
  std::vector<std::string> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(separators, at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(separators, start);
    if (end == std::string_view::npos) end = text.size();
    tokens.emplace_back(text.substr(start, end - start));
    at = end;
  }
  return tokens;
}

void QuantizeNotes(Ringtone& ringtone) {
  if (ringtone.notes.empty()) {
    ringtone.tempo = 63;
    return;
  }
  int longest = 0;
  int shortest = 255;
  for (const ToneNote& note : ringtone.notes) {
    longest = std::max<int>(longest, note.duration);
    shortest = std::min<int>(shortest, note.duration);
  }
  if (shortest == 0) shortest = 1;
  ringtone.tempo = longest / shortest < 48 ? 960 / shortest : 46080 / longest;
  for (ToneNote& note : ringtone.notes) {
    const int index = QuantizedIndex(ringtone.tempo, note.duration, longest);
    note.length = static_cast<std::uint8_t>(32 >> (index / 2));
    note.dotted = static_cast<std::uint8_t>(index % 2);
  }
}

std::string NokringName(std::string_view name) {
  std::string written(name);
  for (std::size_t i = 0; i < written.size(); ++i) {
    // A control character would break the one line; a colon followed by
    // what reads as a defaults section would end the name there.
    if (IsControl(written[i])) {
      written[i] = '_';
    } else if (written[i] == ':') {
      const std::string_view after = std::string_view(written).substr(i + 1);
      if (IsDefaultsSection(after.substr(0, after.find(':')))) written[i] = '_';
    }
  }
  return written;
}

std::optional<std::string> NokringNameWarning(std::string_view name) {
  const std::string written = NokringName(name);
  if (written == name) return std::nullopt;
  std::string which;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (written[i] == name[i]) continue;
    const std::string shown = name[i] == ':' ? std::string("\":\"") : "control characters";
    if (which.find(shown) == std::string::npos) which += (which.empty() ? "" : " and ") + shown;
  }
  return "the name \"" + std::string(name) + "\" holds " + which +
         ", which a Nokring text cannot hold there; it was written as \"" + written + "\"";
}

std::string NokringText(const Ringtone& ringtone) {
  const int length = MostFrequent(ringtone.notes, 64, [](const ToneNote& n) { return int{n.length}; });
  const int octave =
      MostFrequent(ringtone.notes, 9, [](const ToneNote& n) { return n.IsPause() ? -1 : int{n.octave}; });
  std::string text = NokringName(ringtone.name) + ":d=" + std::to_string(length) + ",o=" + std::to_string(octave) +
                     ",b=" + std::to_string(ringtone.tempo) + ",l=15:";
  for (std::size_t i = 0; i < ringtone.notes.size(); ++i) {
    const ToneNote& note = ringtone.notes[i];
    if (note.length != length) text += std::to_string(note.length);
    if (note.IsPause()) {
      text += 'p';
    } else {
      text += kWriteLetters[note.letter % 7];
      if (note.sharp != 0) text += '#';
      if (note.octave != octave) text += std::to_string(note.octave);
    }
    if (note.dotted != 0) text += '.';
    if (i + 1 < ringtone.notes.size()) text += ',';
  }
  return text;
}

std::string NokringDisplayText(const std::string& nokringText) {
  std::string text = nokringText;
  if (text.size() <= 64) return text;
  // Never inside the name: a long name with commas would take the line
  // break into it when the text is applied. The written name holds no
  // ":d=" (NokringName), so the first one starts the defaults.
  const std::size_t defaults = text.find(":d=");
  std::size_t q = defaults == std::string::npos ? 64 : std::max<std::size_t>(64, defaults + 1);
  while (q < text.size()) {
    const std::size_t comma = text.find(',', q);
    if (comma == std::string::npos) {
      text += "\r\n";
      break;
    }
    text.insert(comma + 1, "\r\n");
    q = comma + 64;
  }
  return text;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return lower;
}

std::string WithoutSpaces(std::string_view text) {
  std::string kept;
  for (char c : text) {
    if (!IsSpace(c)) kept += c;
  }
  return kept;
}

// A part between colons that starts the defaults section: its first comma
// piece is "key=value", spaces and case aside ("D = 4", "b=63").
bool IsDefaultsSection(std::string_view part) {
  const std::string piece = WithoutSpaces(part.substr(0, part.find(',')));
  return piece.size() >= 2 && std::isalpha(static_cast<unsigned char>(piece[0])) != 0 && piece[1] == '=';
}

std::string Seconds(std::int64_t units) {
  const std::int64_t tenths = (units * 10 + 64) / 128;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// One note token of the tolerant grammar, spaces already removed:
//   [length] ["."] ["#"|"_"] letter ["#"|"_"] ["."] [octave] ["."]
// letter from "cdefgabhp" ("h" is b). False when the token is anything else.
struct NoteToken {
  std::int64_t length = -1;
  std::size_t letter = 0;
  bool sharp = false;
  std::int64_t octave = -1;
  bool dotted = false;
};

bool ReadNoteToken(std::string_view token, NoteToken& note) {
  std::size_t at = 0;
  note.length = ReadDigits(token, at);
  if (at < token.size() && token[at] == '.') {  // "8.#g4": the dot right after the length
    note.dotted = true;
    ++at;
  }
  const auto sharpSign = [&] {
    if (at < token.size() && (token[at] == '#' || token[at] == '_')) {
      note.sharp = true;
      ++at;
    }
  };
  sharpSign();
  constexpr std::string_view kLetters = "cdefgabhp";
  const std::size_t letter = at < token.size() ? kLetters.find(token[at]) : std::string_view::npos;
  if (letter == std::string_view::npos) return false;
  note.letter = letter == 7 ? 6 : letter == 8 ? ToneNote::kPauseLetter : letter;
  ++at;
  sharpSign();
  if (at < token.size() && token[at] == '.') {
    note.dotted = true;
    ++at;
  }
  note.octave = ReadDigits(token, at);
  if (at < token.size() && token[at] == '.') {
    note.dotted = true;
    ++at;
  }
  // Anything left over ("dga+cbagg", "c5x") is not understood as a note.
  return at == token.size();
}

}  // namespace

std::string ToneNoteName(const ToneNote& note) {
  if (note.IsPause()) return "pause";
  std::string name(1, kWriteLetters[note.letter % 7]);
  if (note.sharp != 0) name += '#';
  return name + std::to_string(note.octave);
}

std::string ShortenedNoteWarning(std::size_t number, const ToneNote& note, std::int64_t units) {
  return "note " + std::to_string(number) + " (" + ToneNoteName(note) + ", " + Seconds(units) +
         ") is longer than a ringtone note can be; it was shortened to " + Seconds(255);
}

Status ParseNokringText(Ringtone& ringtone, std::string_view text, bool isPpmRingtone) {
  RingtoneWarnings ignored;
  return ParseNokringText(ringtone, text, isPpmRingtone, ignored);
}

Status ParseNokringText(Ringtone& ringtone, std::string_view text, bool isPpmRingtone, RingtoneWarnings& warnings) {
  // The name runs to the colon before the defaults section, so that a name
  // may hold colons ("Song: Intro:d=4,...") and commas. Without a defaults
  // section it runs to the first colon; without any colon the whole text
  // is both the name and the notes.
  std::size_t nameEnd = text.find(':');
  for (std::size_t colon = nameEnd; colon != std::string_view::npos; colon = text.find(':', colon + 1)) {
    if (IsDefaultsSection(text.substr(colon + 1, text.find(':', colon + 1) - (colon + 1)))) {
      nameEnd = colon;
      break;
    }
  }
  std::string name(text.substr(0, nameEnd));
  if (isPpmRingtone && name.size() > kMaxRingtoneNameLength) {
    return Error{ErrorCode::BadInput, "the ringtone name is " + std::to_string(name.size()) +
                                            " characters long; at most " + std::to_string(kMaxRingtoneNameLength) +
                                            " fit"};
  }
  RingtoneWarnings found;
  if (isPpmRingtone && std::any_of(name.begin(), name.end(), [](char c) { return IsControl(c); })) {
    // A name is one line of plain characters wherever it is shown or written.
    std::string plain = name;
    std::replace_if(plain.begin(), plain.end(), IsControl, '_');
    found.push_back("the name \"" + name + "\" holds control characters; they became \"_\"");
    name = std::move(plain);
  }
  const std::string rest = Lower(nameEnd == std::string_view::npos ? text : text.substr(nameEnd + 1));

  // Pieces between the separators, spaces inside them dropped ("d = 4",
  // "2  a"); empty pieces (a trailing comma, ",,") are no notes.
  std::vector<std::string> tokens;
  for (const std::string& piece : Tokens(rest, ":,;\n\r")) {
    std::string token = WithoutSpaces(piece);
    if (!token.empty()) tokens.push_back(std::move(token));
  }

  std::int64_t octave = 6;
  std::int64_t length = 4;
  std::int64_t tempo = 63;
  std::size_t k = 0;
  for (; k < tokens.size(); ++k) {
    const std::string& token = tokens[k];
    const std::size_t equals = token.find('=');
    if (equals == std::string::npos) break;
    std::size_t at = equals + 1;
    const std::int64_t value = std::max<std::int64_t>(ReadDigits(token, at), 0);
    switch (token[0]) {
      case 'b': tempo = value; break;
      case 'd': length = value; break;
      case 'o': octave = value; break;
      default: break;
    }
    if (at < token.size()) {
      const bool lastDefault = k + 1 == tokens.size() || tokens[k + 1].find('=') == std::string::npos;
      NoteToken asNote;
      if (lastDefault && ReadNoteToken(token.substr(at), asNote)) {
        // "b=112b6": a comma lost between the last default and the first
        // note. The rest is read as that note.
        std::string glued = token.substr(at);
        tokens[k] = token.substr(0, at);
        tokens.insert(tokens.begin() + static_cast<std::ptrdiff_t>(k) + 1, std::move(glued));
      } else {
        found.push_back("the default \"" + token + "\" has \"" + token.substr(at) +
                        "\" after its number, which was not read");
      }
    }
  }
  // A length or tempo of 0 would divide by zero below; the defaults stand in.
  if (tempo == 0) {
    tempo = 63;
    found.push_back("the tempo b=0 cannot be played; it became 63");
  }
  if (length == 0) {
    length = 4;
    found.push_back("the default length d=0 is no length; it became 4");
  }
  if (tokens.size() - k > kMaxToneNotes) return TooManyNotes(tokens.size() - k);

  std::vector<ToneNote> notes;
  std::size_t lowered = 0;
  std::map<std::pair<std::int64_t, std::int64_t>, std::size_t> oddLengths;  // (read, used) -> notes
  for (; k < tokens.size(); ++k) {
    const std::string& token = tokens[k];
    NoteToken read;
    const bool isNote = ReadNoteToken(token, read);
    ToneNote note;
    std::int64_t noteLength = read.length > 0 ? read.length : length;
    if (const std::int64_t standard = NearestNoteLength(noteLength); standard != noteLength) {
      ++oddLengths[{noteLength, standard}];
      noteLength = standard;
    }
    if (!isNote) {
      note.letter = ToneNote::kPauseLetter;
      found.push_back("note " + std::to_string(notes.size() + 1) + " \"" + token + "\" is not a note; it became a pause");
    } else {
      note.letter = static_cast<std::uint8_t>(read.letter);
      note.sharp = read.sharp && !note.IsPause() ? 1 : 0;
      note.dotted = read.dotted ? 1 : 0;
    }
    std::int64_t noteOctave = read.octave < 0 ? octave : read.octave;
    if (!note.IsPause() && noteOctave > kHighestTextOctave) {
      noteOctave = kHighestTextOctave;
      ++lowered;
    }
    note.octave = ClampByte(noteOctave);
    note.length = ClampByte(noteLength);
    if (!note.IsPause()) note.semitone = SemitoneOfLetter(note.letter, note.sharp != 0);
    const std::int64_t divisor = (note.dotted != 0 ? 2 : 3) * noteLength * tempo;
    const std::int64_t units = 92160 / divisor;
    note.duration = ClampByte(units);
    if (units > 255) found.push_back(ShortenedNoteWarning(notes.size() + 1, note, units));
    notes.push_back(note);
  }

  for (const auto& [lengths, count] : oddLengths) {
    found.push_back("the length " + std::to_string(lengths.first) +
                    " is no note length (1, 2, 4, 8, 16, 32 or 64); " + std::to_string(count) +
                    (count == 1 ? " note" : " notes") + " got the length " + std::to_string(lengths.second));
  }
  if (lowered > 0) {
    found.push_back(std::to_string(lowered) + (lowered == 1 ? " note was" : " notes were") +
                    " above the ringtone range (octaves 0 to " + std::to_string(kHighestTextOctave) +
                    ") and became octave " + std::to_string(kHighestTextOctave));
  }
  if (isPpmRingtone) ringtone.name = name;
  ringtone.notes = std::move(notes);
  ringtone.tempo = static_cast<std::int32_t>(tempo);
  ringtone.seconds = NoteSeconds(ringtone.notes);
  warnings.insert(warnings.end(), found.begin(), found.end());
  return Status::Ok();
}

std::string TonesText(const Ringtone& ringtone) {
  std::string text;
  for (std::size_t i = 0; i < ringtone.notes.size(); ++i) {
    const ToneNote& note = ringtone.notes[i];
    if (i > 0) text += '\t';
    text += FormatHex(note.duration, 2) + ' ';
    if (note.IsPause()) {
      text += 'p';
    } else {
      text += std::to_string(note.octave);
      const char letter = kWriteLetters[note.letter % 7];
      text += note.loud != 0 ? static_cast<char>(std::toupper(letter)) : letter;
      if (note.sharp != 0) text += '#';
    }
  }
  return text;
}

std::string TonesDisplayText(const Ringtone& ringtone) {
  const std::string plain = TonesText(ringtone);
  if (plain.empty()) return plain;
  std::string text;
  int tabs = 0;
  for (char c : plain) {
    text += c;
    if (c == '\t' && ++tabs % 7 == 0) text += "\r\n";
  }
  return text + "\r\n";
}

Status ParseTonesText(Ringtone& ringtone, std::string_view text) {
  const std::vector<std::string> tokens = Tokens(text, kTonesSeparators);
  const std::size_t count = tokens.size() / 2;
  if (count > kMaxToneNotes) return TooManyNotes(count);
  std::vector<ToneNote> notes;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string& durationToken = tokens[2 * k];
    const std::string& noteToken = tokens[2 * k + 1];
    const std::int64_t duration = durationToken.size() > 8 ? -1 : ParseHex(durationToken);
    if (duration < 0 || duration > 255) {
      return Error{ErrorCode::BadInput, "\"" + durationToken + "\" is not a duration from 00 to FF"};
    }
    ToneNote note;
    note.duration = static_cast<std::uint8_t>(duration);
    if (noteToken == "p" || noteToken == "P") {
      note.letter = ToneNote::kPauseLetter;
    } else {
      // An octave of two digits (10 and up, as decoding gives for the
      // highest notes) is read whole, so that the shown text applies back.
      std::size_t at = 0;
      std::int64_t octave = ReadDigits(noteToken, at);
      if (octave < 0) {
        octave = 0;
        at = 1;
      }
      const std::size_t letter = at < noteToken.size() ? kTonesLetters.find(noteToken[at]) : std::string_view::npos;
      if (letter == std::string_view::npos) {
        return Error{ErrorCode::BadInput, "\"" + noteToken + "\" is not a note (octave, letter c to b, # for sharp)"};
      }
      note.octave = ClampByte(octave);
      note.letter = static_cast<std::uint8_t>(letter % 7);
      note.loud = letter >= 7 ? 1 : 0;
      note.sharp = at + 1 < noteToken.size() && noteToken[at + 1] == '#' ? 1 : 0;
      note.semitone = SemitoneOfLetter(note.letter, note.sharp != 0);
    }
    notes.push_back(note);
  }
  ringtone.notes = std::move(notes);
  ringtone.seconds = NoteSeconds(ringtone.notes);
  return Status::Ok();
}

std::string HexText(const Ringtone& ringtone) {
  std::string text;
  for (std::size_t i = 0; i < ringtone.data.size(); ++i) {
    text += FormatHex(ringtone.data[i], 2) + ' ';
    if ((i + 1) % 20 == 0) text += "\r\n";
  }
  return text;
}

Status ParseHexText(Ringtone& ringtone, std::string_view text, bool isMcuRingtone) {
  const std::vector<std::string> tokens = Tokens(text, kHexSeparators);
  if (tokens.size() > kMaxHexTextBytes) {
    return Error{ErrorCode::BadInput, "the text has " + std::to_string(tokens.size()) +
                                            " bytes; tone data holds at most " + std::to_string(kMaxHexTextBytes)};
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(tokens.size() + 1);
  // Walked here rather than through the tokens, so a refusal can say on
  // which line and in which column the entry starts.
  std::size_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (kHexSeparators.find(text[at]) != std::string_view::npos) {
      if (text[at] == '\n') {
        ++line;
        lineStart = at + 1;
      }
      ++at;
      continue;
    }
    std::size_t end = text.find_first_of(kHexSeparators, at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view token = text.substr(at, end - at);
    const std::int64_t value = token.size() > 8 ? -1 : ParseHex(token);
    if (value < 0 || value > 255) {
      return Error{ErrorCode::BadInput, "\"" + std::string(token) + "\" on line " + std::to_string(line) +
                                              ", column " + std::to_string(at - lineStart + 1) +
                                              ", is not a byte in hex"};
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
    at = end;
  }
  if (isMcuRingtone && NeedsMcuPrefix(bytes)) bytes.insert(bytes.begin(), kMcuPrefix);
  ringtone.data = std::move(bytes);
  return Status::Ok();
}

}  // namespace kestrix
