/*
 * Carries out the language editor's file commands on the image and its language table. A save runs
 * inside EditAllOrNothing: RebuildTexts writes the working table into the image, and then a byte
 * range of the image (one block found by WalkTextChain, or the whole text section) goes to the
 * file through WriteFileAtomically. A load reads the file with ReadOutsideFile, and
 * ReplaceAndParse splices the bytes over a range of the image and parses the section again with
 * ParseTexts, also inside EditAllOrNothing. SaveAllLanguages calls SaveLanguageFile once for each
 * language, so the table is rebuilt once per file.
 */
#include "texts/LanguageFiles.h"

#include <algorithm>
#include <limits>

#include "core/FlashFile.h"
#include "core/OutsideFile.h"
#include "core/PpmSnapshot.h"
#include "core/Windows1250.h"
#include "texts/TextChain.h"

namespace kestrix {
namespace {

// LoadLanguagePack refuses any file shorter than this before it touches the image: a PPM section
// head, 12 bytes and the text tail.
constexpr std::int32_t kShortestTextSection = kPpmSectionHeadSize + 12 + kTextTailLength;

// Writes bytes [from, from + length) of the image to path.
Status WriteImageBytes(const FlashImage& image, std::int32_t from, std::int32_t length, const std::string& path) {
  // The range must lie inside the image. Callers take it from WalkTextChain or from the section
  // tables after a rebuild, and both signed values are cast to size_t for the subspan.
  return WriteFileAtomically(path,
                             image.data().subspan(static_cast<std::size_t>(from), static_cast<std::size_t>(length)));
}

// Replaces [position, position + oldLength) by the new bytes and parses the
// section again; refused, with image and table as they were, when the
// section would no longer read.
Status ReplaceAndParse(FlashImage& image, LanguageTable& table, const std::vector<std::uint8_t>& bytes,
                       std::int32_t position, std::int32_t oldLength, const std::string& path, std::string_view what) {
  // ReplaceRange takes the new length as int32, so a larger vector would wrap on the cast at the
  // call below; it is refused first.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    return Error{ErrorCode::FileTooLarge, path + " is too large"};
  }
  // The splice happens inside the lambda, so a failed ReplaceRange or a section that no longer
  // parses is undone together with the table.
  return EditAllOrNothing(image, table, [&](LanguageTable& working) -> Status {
    if (Status replaced = image.ReplaceRange(bytes, position, oldLength, static_cast<std::int32_t>(bytes.size()));
        !replaced) {
      return replaced;
    }
    // The table is read anew from the spliced image. Moving it into `working` drops any table
    // edits that were never written into the image.
    auto parsed = ParseTexts(image);
    if (!parsed) {
      return Error{ErrorCode::BadInput, "cannot load " + path + " as " + std::string(what) +
                                              ": the languages of the text section would no longer read"};
    }
    working = std::move(parsed.value());
    return Status::Ok();
  });
}

// Index 5 in a table of 3 gives "there is no language 5 (counted from 0); the image has 3".
std::string NoLanguage(std::size_t index, std::size_t count) {
  return "there is no language " + std::to_string(index) + " (counted from 0); the image has " +
         std::to_string(count);
}

}  // namespace

std::string DefaultLanguageFileName(std::string_view imageFileName, const std::string& languageName) {
  // The image file's stem is the base. With stem "phone" and language "ENGL" the result is
  // "phone_ENGL.kxl".
  return LanguageFileName(FileStem(imageFileName), languageName);
}

std::string DefaultLanguagePackName(std::string_view imageFileName) {
  return DefaultFileName(imageFileName, "_languages." + std::string(kLanguageFileFormat.extension));
}

std::string LanguageFileName(std::string_view base, const std::string& languageName) {
  std::string name;
  // The filter works on the raw Windows-1250 bytes, before decoding. '/' and '\\' are single ASCII
  // bytes there, so "EN/\0" becomes "EN_", and the file is named base_EN_.kxl.
  for (char c : languageName) {
    if (c == '\0') continue;
    name.push_back(c == '/' || c == '\\' ? '_' : c);
  }
  return kLanguageFileFormat.FileName(std::string(base) + "_" + DecodeWindows1250(name));
}

Status SaveLanguageFile(FlashImage& image, LanguageTable& table, std::size_t index, const std::string& path) {
  // The index is checked against the table, not the image. The rebuild below gives a block even to
  // a language added since the last rebuild.
  if (index >= table.languages.size()) return Error{ErrorCode::OutOfRange, NoLanguage(index, table.languages.size())};
  // The file holds the language as OK would write it; when the file cannot
  // be written, the image goes back to before the rebuild.
  return EditAllOrNothing(image, table, [&](LanguageTable& working) -> Status {
    if (Status rebuilt = RebuildTexts(image, working); !rebuilt) return rebuilt;
    // The block is read at the language's position in the freshly rebuilt chain. If the chain does
    // not read back, the error rolls back the rebuild.
    const auto blocks = WalkTextChain(image);
    if (!blocks || index >= blocks->size()) {
      return Error{ErrorCode::OutOfRange, "the rebuilt text section does not read back"};
    }
    const TextChainBlock& block = (*blocks)[index];
    // Only `length` bytes are written, while LoadLanguageFile replaces through `end`. A saved file
    // therefore lacks the block's fill bytes, and a load pads the file again to a multiple of 4.
    return WriteImageBytes(image, block.start, block.length, path);
  });
}

Status LoadLanguageFile(FlashImage& image, LanguageTable& table, std::size_t index, const std::string& path) {
  auto file = ReadOutsideFile(path, *kLanguageFileFormat.file);
  if (!file) return file.error();
  // Nothing is rebuilt before a load, so the chain walked is the image as it stands.
  const auto blocks = WalkTextChain(image);
  if (!blocks) return Error{ErrorCode::OutOfRange, "the text section's chain of languages is damaged"};
  // The block replaced is the one in the image: a language added to the
  // table but not yet written has none.
  if (index >= blocks->size()) {
    return Error{ErrorCode::OutOfRange, NoLanguage(index, blocks->size()) +
                                            " (a language added since the last rebuild is not in the image yet)"};
  }
  std::vector<std::uint8_t> bytes = std::move(file.value());
  while (bytes.size() % 4 != 0) bytes.push_back(0xFF);
  const TextChainBlock& block = (*blocks)[index];
  return ReplaceAndParse(image, table, bytes, block.start, block.end - block.start, path, "a language");
}

Status SaveLanguagePack(FlashImage& image, LanguageTable& table, const std::string& path) {
  // A ppmOffset of -1 marks an image without a PPM. The section tables would then give no text
  // section to write.
  if (image.ppmOffset == -1) return Error{ErrorCode::NoPpm, "the image has no PPM, so it has no text section"};
  return EditAllOrNothing(image, table, [&](LanguageTable& working) -> Status {
    if (Status rebuilt = RebuildTexts(image, working); !rebuilt) return rebuilt;
    return WriteImageBytes(image, image.sectionOffset[kTextSection], image.sectionLength[kTextSection], path);
  });
}

Status LoadLanguagePack(FlashImage& image, LanguageTable& table, const std::string& path) {
  if (image.ppmOffset == -1) return Error{ErrorCode::NoPpm, "the image has no PPM, so it has no text section"};
  auto file = ReadOutsideFile(path, kLanguagePackFile);
  if (!file) return file.error();
  // std::ssize gives a signed size, so the comparison with the int32 constant involves no unsigned
  // conversion.
  if (std::ssize(file.value()) < kShortestTextSection) {
    return Error{ErrorCode::BadInput, "cannot load " + path + " as a language pack: " +
                                            std::to_string(file.value().size()) +
                                            " bytes are too few for a text section (at least 36)"};
  }
  // The whole section is replaced, whatever its old and new lengths; ReplaceAndParse refuses the
  // result if the section then fails to parse.
  return ReplaceAndParse(image, table, file.value(), image.sectionOffset[kTextSection], image.sectionLength[kTextSection],
                         path, "a language pack");
}

Result<std::vector<std::string>> SaveAllLanguages(FlashImage& image, LanguageTable& table,
                                                  const std::string& chosenPath) {
  const std::string base = ChosenPathBase(chosenPath);
  std::vector<std::string> written;
  // Files are written in table order. If one fails, the loop stops and returns only the error, and
  // the files written before it stay on disk. Two languages with the same name map to one path,
  // which is written twice and listed twice.
  for (std::size_t i = 0; i < table.languages.size(); ++i) {
    std::string path = LanguageFileName(base, table.languages[i].name);
    if (Status saved = SaveLanguageFile(image, table, i, path); !saved) return saved.error();
    written.push_back(std::move(path));
  }
  return written;
}

}  // namespace kestrix
