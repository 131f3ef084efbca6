/*
 * Keeps the Fonts editor's selection, a set index and a character index, over a font model it does
 * not own. Edits, saves and loads of the chosen set or character are forwarded to the free
 * functions. Set() and Char() check both indices against the model on every call, so once the
 * model shrinks they give nullptr rather than a stale element. Methods that need the selection
 * then do nothing, return false, or return the "no font set is chosen" error. Choosing a set
 * resets the character to its first.
 */
#include "fonts/FontEditorState.h"

#include <algorithm>

#include "core/FlashFile.h"
#include "core/HexText.h"
#include "fonts/FontSection.h"

namespace kestrix {
namespace {

Error NoSet() { return Error{ErrorCode::OutOfRange, "no font set is chosen"}; }

}  // namespace

// Both are held by reference, so the image and the model must outlive the state.
FontEditorState::FontEditorState(const FlashImage& image, FontModel& fonts) : image_(image), fonts_(fonts) {}

FontSet* FontEditorState::Set() { return set_ < fonts_.sets.size() ? &fonts_.sets[set_] : nullptr; }

const FontSet* FontEditorState::Set() const { return set_ < fonts_.sets.size() ? &fonts_.sets[set_] : nullptr; }

FontChar* FontEditorState::Char() {
  FontSet* set = Set();
  return set && char_ < set->chars.size() ? &set->chars[char_] : nullptr;
}

const FontChar* FontEditorState::Char() const {
  const FontSet* set = Set();
  return set && char_ < set->chars.size() ? &set->chars[char_] : nullptr;
}

bool FontEditorState::SelectSet(std::size_t index) {
  if (index >= fonts_.sets.size()) return false;
  set_ = index;
  // A new set starts at its first character. For an empty set this index is already past the end,
  // which Char() catches.
  char_ = 0;
  return true;
}

bool FontEditorState::SelectCharacter(std::size_t index) {
  const FontSet* set = Set();
  if (!set || index >= set->chars.size()) return false;
  char_ = index;
  return true;
}

std::vector<std::string> FontEditorState::CharacterCodes() const {
  std::vector<std::string> codes;
  if (const FontSet* set = Set()) {
    for (const FontChar& ch : set->chars) codes.push_back(FormatHex(ch.id, 4));
  }
  return codes;
}

std::string FontEditorState::ApplyXSizeText(std::string_view text) {
  FontChar* ch = Char();
  return ch ? kestrix::ApplyXSizeText(*ch, text) : std::string{};
}

// A field that does not parse steps from the character's own X size. The bounds are the model's
// min and max X sizes kept within 1..16, with high never below low. With min 4, max 8, typed "8"
// and step +1, the value clamps to 8, equals from, and gives nullopt.
std::optional<int> FontEditorState::SteppedXSize(std::string_view typed, int step) const {
  const FontChar* ch = Char();
  if (!ch) return std::nullopt;
  const XSizeInput input = ReadXSizeText(typed);
  const int from = input.size.value_or(ch->xSize);
  const int low = std::max(1, fonts_.minXSize);
  const int high = std::max(low, std::min(kFontMaxXSize, fonts_.maxXSize));
  const int to = std::clamp(from + step, low, high);
  // A field that holds no size shows the character's again even at a bound.
  if (to == from && input.size) return std::nullopt;
  return to;
}

bool FontEditorState::SetPixel(GridCell cell, bool dark) {
  FontChar* ch = Char();
  return ch && kestrix::SetPixel(*ch, cell, dark);
}

bool FontEditorState::SetPixelLine(GridCell from, GridCell to, bool dark) {
  FontChar* ch = Char();
  return ch && kestrix::SetPixelLine(*ch, from, to, dark);
}

std::string FontEditorState::DefaultFileName() const {
  // Nothing when the file name has no extension to cut.
  std::string stem = FileStem(image_.fileName);
  if (stem == image_.fileName) return {};
  return stem;
}

Status FontEditorState::SaveFontFile(const std::string& path) const { return kestrix::SaveFontFile(fonts_, path); }

// The chosen indices refer to characters of the current set.
Status FontEditorState::SaveCharacterPicture(std::span<const std::size_t> chosen, const std::string& path) const {
  const FontSet* set = Set();
  if (!set) return NoSet();
  return kestrix::SaveCharacterPicture(*set, chosen, path);
}

// Independent of the selection: the file's blocks are matched against the whole model.
Result<std::vector<FontFileBlock>> FontEditorState::FontFileBlocks(std::span<const std::uint8_t> file) const {
  return MatchingFontBlocks(file, fonts_);
}

Status FontEditorState::LoadFontBlocks(std::span<const std::uint8_t> file, std::span<const FontFileBlock> chosen) {
  return kestrix::LoadFontBlocks(file, chosen, fonts_);
}

Status FontEditorState::LoadCharacterPicture(const std::string& path) {
  FontSet* set = Set();
  if (!set) return NoSet();
  // The picture goes into the chosen set only.
  return kestrix::LoadCharacterPicture(*set, path);
}

// Import needs a chosen set with at least one character, because ImportFits compares against the Y
// size of the set's first character.
bool FontEditorState::CanImport() const {
  const FontSet* set = Set();
  return set && !set->chars.empty();
}

}  // namespace kestrix
