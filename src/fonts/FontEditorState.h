#pragma once

// What the "Fonts" editor does to the font table, without Qt: which set and
// character are current, the X Size field (typed and stepped), the pixels
// the mouse draws, the file buttons' loads and saves, and the one commit
// step of OK. The dialog shows this state and passes the user's actions on;
// it adds the widgets, file dialogs, message boxes, drawing, the undo stack
// and the rendering of a computer's font.
//
// Without a current character (a set without any, which a parsed table
// never has) the commands that need one do nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/FlashImage.h"
#include "core/Status.h"
#include "fonts/FontEditorRules.h"
#include "fonts/FontFiles.h"
#include "fonts/FontModel.h"

namespace kestrix {

class FontEditorState {
 public:
  // The editor opens on set 0 and its character 0. It edits fonts, the font
  // table read from image, in place; the image names the files offered.
  FontEditorState(const FlashImage& image, FontModel& fonts);

  const FontModel& fonts() const { return fonts_; }
  // The table itself, for undo steps that put a whole copy of it back; a
  // replaced table keeps the current set and character numbers.
  FontModel& fonts() { return fonts_; }

  std::size_t currentSet() const { return set_; }
  std::size_t currentCharacter() const { return char_; }
  // nullptr when there is none.
  FontSet* Set();
  const FontSet* Set() const;
  FontChar* Char();
  const FontChar* Char() const;

  // A selection in the set list: the set's first character becomes current.
  // An index outside the table changes nothing (false).
  bool SelectSet(std::size_t index);
  // A selection in the ID list; an index outside the set changes nothing.
  bool SelectCharacter(std::size_t index);

  // What the ID list shows of the current set: each character's code as
  // four hexadecimal digits, in the set's order.
  std::vector<std::string> CharacterCodes() const;

  // The X Size field's text given to the current character: on success it
  // takes the size and the result is empty; otherwise it keeps its X size
  // and the result is the warning to show (see ReadXSizeText). Empty, with
  // nothing changed, without a current character.
  std::string ApplyXSizeText(std::string_view text);

  // The arrows and the Up and Down keys of the X Size field: the size the
  // field is to show next, one step from the typed size (or from the
  // character's when the text is no size), kept within the table's bounds
  // and 1 to 16. Nothing when the field already shows that size or there is
  // no current character.
  std::optional<int> SteppedXSize(std::string_view typed, int step) const;

  // The mouse on the grid: a pixel, or the line of pixels joining two cells,
  // of the current character set (dark) or cleared; true when a row changed.
  bool SetPixel(GridCell cell, bool dark);
  bool SetPixelLine(GridCell from, GridCell to, bool dark);

  // The name both file dialogs propose: the loaded file's FileStem; empty
  // when its file name has no extension to cut.
  std::string DefaultFileName() const;

  // "Save Fonts" as a font file: every set.
  Status SaveFontFile(const std::string& path) const;
  // "Save Fonts" as a character picture: the chosen characters (indices
  // into the current set) to the picture and its ".ids" file.
  Status SaveCharacterPicture(std::span<const std::size_t> chosen, const std::string& path) const;

  // "Load Fonts" from a font file's bytes: the blocks the list offers, then
  // the chosen ones loaded, all or nothing.
  Result<std::vector<FontFileBlock>> FontFileBlocks(std::span<const std::uint8_t> file) const;
  Status LoadFontBlocks(std::span<const std::uint8_t> file, std::span<const FontFileBlock> chosen);
  // "Load Fonts" from a character picture with "X Size is original": into
  // the current set.
  Status LoadCharacterPicture(const std::string& path);

  // "Import Font" needs a current set with characters.
  bool CanImport() const;

 private:
  const FlashImage& image_;
  FontModel& fonts_;
  std::size_t set_ = 0;
  std::size_t char_ = 0;
};

}  // namespace kestrix
