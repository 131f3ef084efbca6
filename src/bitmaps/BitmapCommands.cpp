// The Bitmaps dialog's file buttons over an image. The dialog's loads
// change the bitmap list and its OK button rebuilds it into the image; an
// import here does both, then saves, so that the picture reaches OUT.

#include "bitmaps/BitmapCommands.h"

#include <charconv>
#include <filesystem>

#include "bitmaps/BitmapFiles.h"
#include "bitmaps/BitmapSheet.h"
#include "bitmaps/MenuBitmaps.h"
#include "cli/ImageSave.h"
#include "cli/OpenImage.h"
#include "core/OutsideFile.h"

namespace kestrix::cli {
namespace {

// The image with its bitmap table, as the Bitmaps dialog gets them.
struct OpenBitmaps {
  // Owns the opened image and its parsed parts. table() finds the bitmap table in it each time it
  // is called.
  Document document;
  FlashImage& image() { return document.image; }
  MenuBitmapTable& table() { return *document.Find<MenuBitmapTable>(); }
};

Result<OpenBitmaps> OpenWithBitmaps(const std::string& path) {
  // The two texts are the failure messages OpenWithTable gets for the two cases they describe.
  auto opened = OpenWithTable(path, "bitmaps", "has no MCU version text, so no menu bitmaps are looked for",
                              "no menu bitmaps found");
  if (!opened) return opened.error();
  return OpenBitmaps{std::move(opened.value())};
}

// An ID in decimal, or in hexadecimal with "0x" as the editor shows them.
Result<std::int32_t> BitmapId(const MenuBitmapTable& table, const std::string& text) {
  const bool hex = text.starts_with("0x") || text.starts_with("0X");
  const std::string digits = hex ? text.substr(2) : text;
  std::int64_t id = -1;
  // The value is parsed as 64-bit, so an overlong number fails in from_chars instead of wrapping.
  // The prefix is stripped, so "0x0x5" fails on the second "x".
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id, hex ? 16 : 10);
  const auto count = std::ssize(table.menuBitmaps);
  // "0x1A" gives 26. "12abc" stops early and is refused, as is a bare "0x" (no digits) or "-3"
  // (below 0). With no bitmaps, every ID is refused.
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || id < 0 || id >= count) {
    return Error{ErrorCode::OutOfRange, "no bitmap " + text + ": the IDs run from 0 to " + std::to_string(count - 1) +
                                            " (decimal, or hexadecimal with 0x)"};
  }
  // The cast cannot lose anything because id is already below the bitmap count.
  return static_cast<std::int32_t>(id);
}

// One line on stdout per bitmap without a picture that a command over all
// bitmaps passed by, so that a missing file or cell is explained.
void NoteLeftOut(const MenuBitmapTable& table, Console& console) {
  // Goes to stdout in ID order, after the command's work has succeeded.
  for (std::size_t id = 0; id < table.menuBitmaps.size(); ++id) {
    if (table.menuBitmaps[id].noPicture) console.out << NoPictureNote(static_cast<std::int32_t>(id)) << '\n';
  }
}

// The rebuild writes the edited table into the image in memory. If it fails, nothing is saved to
// OUT.
Outcome RebuildAndSave(OpenBitmaps& opened, const Arguments& arguments, Console& console) {
  FlashImage& image = opened.image();
  if (Status rebuilt = RebuildMenuBitmaps(image, opened.table()); !rebuilt) {
    return Outcome::Failure("cannot write the bitmaps back into " + image.fileName + ": " + rebuilt.message());
  }
  return SaveImageLikeTheEditor(image, arguments.Value("OUT"), console);
}

}  // namespace

Outcome RunBitmapsExport(const Arguments& arguments, Console& /*console*/) {
  const std::string& out = arguments.Value("OUT.bmp");
  auto opened = OpenWithBitmaps(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  const MenuBitmapTable& table = opened.value().table();
  const auto id = BitmapId(table, arguments.Value("ID"));
  if (!id) return Outcome::Failure(id.message());
  const MenuBitmap& bitmap = table.menuBitmaps[static_cast<std::size_t>(id.value())];
  // SaveBitmapToBmp would refuse this too; checking here lets the message name the ID as typed.
  if (bitmap.noPicture) {
    return Outcome::Failure("bitmap " + arguments.Value("ID") + " cannot be exported: " + std::string(kNoPictureReason));
  }
  if (Status saved = SaveBitmapToBmp(bitmap, out); !saved) return Outcome::Failure(saved.message());
  return Outcome::Success();
}

Outcome RunBitmapsImport(const Arguments& arguments, Console& console) {
  auto opened = OpenWithBitmaps(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  MenuBitmapTable& table = opened.value().table();
  const auto id = BitmapId(table, arguments.Value("ID"));
  if (!id) return Outcome::Failure(id.message());
  const std::string& in = arguments.Value("IN.bmp");
  const auto picture = ReadBmp1(in);
  if (!picture) return Outcome::Failure(picture.message());
  // A short-file warning only goes to stderr; the import still goes ahead.
  if (const std::string warning = ShortBmpWarning(picture.value()); !warning.empty()) {
    console.err << "kestrix-cli: " << ShownPath(in) << ": " << warning << '\n';
  }
  // TakeBmpPicture changes nothing when it refuses, and then neither the rebuild nor the save
  // happens.
  if (Status taken = TakeBmpPicture(table.menuBitmaps[static_cast<std::size_t>(id.value())], picture.value()); !taken) {
    return Outcome::Failure("cannot load " + in + " into bitmap " + arguments.Value("ID") + ": " + taken.message());
  }
  return RebuildAndSave(opened.value(), arguments, console);
}

Outcome RunBitmapsExportSheet(const Arguments& arguments, Console& console) {
  const std::string& out = arguments.Value("OUT.bmp");
  auto opened = OpenWithBitmaps(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  if (Status saved = WriteBitmapSheet(opened.value().table(), out); !saved) {
    // A write failure names OUT and the reason already; only a sheet that
    // cannot be drawn needs the file named.
    if (saved.error().code == ErrorCode::FileWrite) return Outcome::Failure(saved.message());
    return Outcome::Failure("cannot write the sheet " + ShownPath(out) + ": " + saved.message());
  }
  // Notes appear only after the sheet was written.
  NoteLeftOut(opened.value().table(), console);
  return Outcome::Success();
}

Outcome RunBitmapsImportSheet(const Arguments& arguments, Console& console) {
  auto opened = OpenWithBitmaps(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  const std::string& in = arguments.Value("IN.bmp");
  // The reading works on the table in place; only Read goes on to rebuild and save.
  const SheetReading read = ReadBitmapSheet(opened.value().table(), in);
  switch (read.outcome) {
    case SheetReading::Outcome::Read: break;
    case SheetReading::Outcome::NotABmp: return Outcome::Failure(read.message);
    case SheetReading::Outcome::DoesNotFit:
      // stoppedAt is the ID of the bitmap that did not fit.
      return Outcome::Failure(read.message + " " + in + ": bitmap " + std::to_string(read.stoppedAt) +
                              " falls outside the sheet at its current size");
  }
  NoteLeftOut(opened.value().table(), console);
  return RebuildAndSave(opened.value(), arguments, console);
}

Outcome RunBitmapsExportAll(const Arguments& arguments, Console& console) {
  auto opened = OpenWithBitmaps(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  const std::string& prefix = arguments.Value("PREFIX");
  // The paths follow the same rule SaveAllBitmaps uses (bitmaps without a picture get no file).
  // That lets RefuseWritingInputs check them before any file is written.
  std::vector<std::string> paths;
  for (std::size_t id = 0; id < opened.value().table().menuBitmaps.size(); ++id) {
    if (opened.value().table().menuBitmaps[id].noPicture) continue;
    paths.push_back(BitmapFileName(prefix, static_cast<std::int32_t>(id)));
  }
  if (auto refused = RefuseWritingInputs(paths)) return *refused;
  if (const SaveAllReport saved = SaveAllBitmaps(opened.value().table().menuBitmaps, prefix); !saved) {
    return Outcome::Failure(saved.message());
  }
  NoteLeftOut(opened.value().table(), console);
  return Outcome::Success();
}

Outcome RunBitmapsImportAll(const Arguments& arguments, Console& console) {
  auto opened = OpenWithBitmaps(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  MenuBitmapTable& table = opened.value().table();
  const std::string& prefix = arguments.Value("PREFIX");
  const LoadAllReport report = LoadAllBitmaps(table.menuBitmaps, prefix);
  // Only the first refusal is reported, and nothing is rebuilt or saved.
  if (!report.refusals.empty()) return Outcome::Failure("cannot load " + report.refusals.front());
  // The dialog skips missing files silently; a batch run that found none
  // at all most likely got the wrong prefix.
  if (report.loaded.empty()) {
    // For prefix "art" and 12 bitmaps this names art_bitmap000.bmp ... art_bitmap011.bmp.
    return Outcome::Failure("no readable file " + BitmapFileName(prefix, 0) + " ... " +
                            BitmapFileName(prefix, static_cast<std::int32_t>(table.menuBitmaps.size()) - 1) + " found");
  }
  NoteLeftOut(table, console);
  return RebuildAndSave(opened.value(), arguments, console);
}

}  // namespace kestrix::cli
