// `info` without --json: the main window's two groups, then what the main
// window does not show but a batch user wants next (sections, editors,
// check values).

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <fmt/format.h>
#include <fmt/ostream.h>

#include "cli/InfoReport.h"
#include "core/CheckValues.h"
#include "core/HexText.h"
#include "core/OutsideFile.h"
#include "core/PhoneModel.h"
#include "core/Windows1250.h"

namespace kestrix::cli {
namespace {

// Width of the label column in the MCU and PPM groups. The longest labels, such as "MCU's address
// in the file:", are 26 characters, so at least two spaces remain before each value.
constexpr int kLabelWidth = 28;

// Every address and section offset in this report goes through FormatOffset.
std::string HexOffset(std::int32_t offset) { return FormatOffset(offset); }

// An 8-bit text of the image as the terminal should see it: decoded from
// Windows-1250, with control bytes written as \xHH so that a damaged image
// cannot move the cursor or ring the bell.
std::string Printable(std::string_view bytes) {
  // Decodes one byte at a time so that an escaped control shows the raw byte, not its decoding;
  // e.g. a 0x0A byte becomes the four characters \x0A.
  std::string text;
  for (const char byte : bytes) {
    const std::string decoded = DecodeWindows1250(std::string_view(&byte, 1));
    const auto lead = static_cast<unsigned char>(decoded.front());
    const bool c0 = lead < 0x20 || lead == 0x7F;
    // A C1 control U+0080 to U+009F is encoded in UTF-8 as C2 80 to C2 9F, which is the lead and
    // second-byte test here.
    const bool c1 = decoded.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(decoded[1]) < 0xA0;
    text += c0 || c1 ? fmt::format("\\x{:02X}", static_cast<unsigned char>(byte)) : decoded;
  }
  return text;
}

void Field(std::ostream& out, std::string_view label, std::string_view value) {
  // The label is left-aligned and padded to kLabelWidth after a two-space indent; a longer label
  // is not cut but pushes its value right.
  fmt::print(out, "  {:<{}}{}\n", label, kLabelWidth, value);
}

void WriteMcu(const FlashImage& image, std::ostream& out) {
  out << "MCU info\n";
  // Without an MCU version text, a single "not found" line stands in for all the fields.
  if (image.mcuTextOffset == -1) {
    out << "  not found: no MCU version text \"(c) \" of an accepted shape\n";
    return;
  }
  Field(out, "Version:", Printable(image.McuVersion()));
  Field(out, "Phone type:", ModelForProductCode(image.McuProductCode()));
  Field(out, "SW-Type:", Printable(image.McuProductCode()));
  Field(out, "Release:", Printable(image.McuRelease()));
  // The MCU area always starts at offset 0 and runs to mcuEnd.
  Field(out, "MCU's address in the file:", HexOffset(0) + "-" + HexOffset(image.mcuEnd));
}

void WritePpm(const FlashImage& image, std::ostream& out) {
  out << "PPM info\n";
  if (image.ppmOffset == -1) {
    // Separates an image with no PPM marker from one whose PPM was found but rejected; only the
    // latter prints the rejection message.
    if (!image.ppmRejection) {
      out << "  not found: no \"PPM V\" marker\n";
    } else {
      out << "  rejected: " << image.ppmRejection->message << "\n"
          << "  Nothing of a damaged PPM is edited, so no PPM editor is offered.\n";
    }
    return;
  }
  Field(out, "Version:", Printable(image.PpmVersion()));
  Field(out, "Phone type:", ModelForProductCode(image.PpmProductCode()));
  Field(out, "SW-Type:", Printable(image.PpmProductCode()));
  Field(out, "Release:", Printable(image.PpmRelease()));
  Field(out, "Lang.:", Printable(image.PpmLanguage()));
  // The PPM's range runs from ppmOffset to checkEnd, the same bounds the JSON reports as offset
  // and checkEnd.
  Field(out, "PPM's address in the file:", HexOffset(image.ppmOffset) + "-" + HexOffset(image.checkEnd));
  Field(out, "Free space behind the PPM:", fmt::format("{} bytes", image.PpmFreeSpace()));
}

void WriteSections(const FlashImage& image, std::ostream& out) {
  out << "PPM sections\n";
  // Column header: section number right-aligned in 7, offset left-aligned in 6, length
  // right-aligned in 7, matching the rows below.
  fmt::print(out, "  {:>7}  {:<6}  {:>7}\n", "Section", "Offset", "Length");
  for (std::size_t k = 0; k < image.sectionOffset.size(); ++k) {
    fmt::print(out, "  {:>7}  {:<6}  {:>7}", k, HexOffset(image.sectionOffset[k]), image.sectionLength[k]);
    // An eight-section PPM ends after section 7; the entry behind it only
    // reads whatever follows there (usually erased bytes, length -1).
    if (static_cast<int>(k) > image.ppmLastSection) out << "  (behind the PPM's end, not a section)";
    out << '\n';
  }
}

void WriteEditors(const EditorStates& editors, std::ostream& out) {
  // Available editors are joined on one line, or "none"; unavailable ones get a line each with
  // their reason, and that block is left out when every editor is available.
  std::string names;
  std::string missing;
  for (const EditorState& editor : editors) {
    if (editor.available) {
      names += (names.empty() ? "" : ", ") + editor.name;
    } else {
      missing += "  " + editor.name + ": " + ShownPath(editor.why) + '\n';
    }
  }
  out << "Editors available: " << (names.empty() ? "none" : names) << '\n';
  if (!missing.empty()) out << "Editors not available:\n" << missing;
}

void WriteChecks(const FlashImage& image, std::ostream& out) {
  // Computed here separately from the JSON path, from the same CompareCheckValues call.
  const auto comparisons = CompareCheckValues(image);
  out << "Check values\n";
  if (comparisons.empty()) {
    out << "  none: the image has neither an MCU version text nor a PPM\n";
    return;
  }
  fmt::print(out, "  {:<20}{:<10}{}\n", "", "Stored", "Computed");
  for (const CheckComparison& check : comparisons) {
    // The names are written for the middle of a sentence (verify's lines);
    // here each starts a row.
    std::string name = check.name;
    // Only the first character is upper-cased; the cast to unsigned char keeps toupper defined for
    // bytes above 0x7F.
    name.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(name.front())));
    const std::string stored = FormatHex(check.stored, check.digits);
    if (!check.Computable()) {
      // A comparison that cannot be computed shows "-" in the Computed column and its reason in
      // place of OK or MISMATCH.
      fmt::print(out, "  {:<20}{:<10}{:<10}not checked: {}\n", name, stored, "-", check.whyNotComputed);
      continue;
    }
    fmt::print(out, "  {:<20}{:<10}{:<10}{}\n", name, stored, FormatHex(*check.computed, check.digits),
               check.Matches() ? "OK" : "MISMATCH");
  }
}

}  // namespace

// The order is file header, MCU, PPM, then sections (only when a PPM was found), editors and check
// values, with a blank line between groups.
void WriteInfoText(const FlashImage& image, const EditorStates& editors, std::ostream& out) {
  const std::string model = image.Model();
  fmt::print(out, "{:<14}{}\n", "File:", image.fileName);
  // The size is given in decimal and hex, e.g. "2097152 bytes (0x200000)".
  fmt::print(out, "{:<14}{} bytes (0x{:X})\n", "Size:", image.size(), image.size());
  // An empty model string prints as "unknown".
  fmt::print(out, "{:<14}{}\n\n", "Phone model:", model.empty() ? "unknown" : model);
  WriteMcu(image, out);
  out << '\n';
  WritePpm(image, out);
  out << '\n';
  if (image.ppmOffset != -1) {
    WriteSections(image, out);
    out << '\n';
  }
  WriteEditors(editors, out);
  out << '\n';
  WriteChecks(image, out);
}

}  // namespace kestrix::cli
