// The Bitmaps dialog's file buttons over an image. The dialog's loads
// change the bitmap list and its OK button rebuilds it into the image; an
// import here does both, then saves, so that the picture reaches OUT.

#include "cli/BitmapCommands.h"

#include <charconv>
#include <filesystem>

#include "bitmaps/BitmapFiles.h"
#include "bitmaps/BitmapSheet.h"
#include "cli/ImageSave.h"
#include "core/FlashFile.h"

namespace kestrix::cli {
namespace {

// Fails when the image has no MCU version text (offset -1) or ParseMenuBitmaps returns nonzero,
// and then names the model, or "unknown model" when Model() is empty.
Result<FlashImage> OpenWithBitmaps(const std::string& path) {
  auto opened = OpenFlashImage(path);
  if (!opened) return opened.error();
  FlashImage& image = opened.value();
  if (image.mcuTextOffset == -1) {
    return Error{ErrorCode::OutOfRange, path + " has no MCU version text, so no menu bitmaps are looked for"};
  }
  if (image.ParseMenuBitmaps() != 0) {
    return Error{ErrorCode::OutOfRange, path + ": no menu bitmaps found (the " +
                                            (image.Model().empty() ? std::string("unknown model") : image.Model()) +
                                            "'s bitmap table was not found or leads outside the image)"};
  }
  return opened;
}

// An ID in decimal, or in hexadecimal with "0x" as the editor shows them.
Result<std::int32_t> BitmapId(const FlashImage& image, const std::string& text) {
  // Either case of the prefix switches to base 16; "0x" alone leaves no digits and is refused.
  const bool hex = text.starts_with("0x") || text.starts_with("0X");
  const std::string digits = hex ? text.substr(2) : text;
  std::int64_t id = -1;
  // from_chars takes a leading minus for a signed type, which id < 0 then refuses; trailing text
  // leaves end short of the digits and is refused. With 40 bitmaps, "0x1F" gives 31 and "12abc"
  // fails.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id, hex ? 16 : 10);
  // Signed, so it compares directly with the signed id and count - 1 in the message.
  const auto count = std::ssize(image.menuBitmaps);
  if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || id < 0 || id >= count) {
    return Error{ErrorCode::OutOfRange, "no bitmap " + text + ": the IDs run from 0 to " + std::to_string(count - 1) +
                                            " (decimal, or hexadecimal with 0x)"};
  }
  return static_cast<std::int32_t>(id);
}

// Rebuilds the bitmap list into the image before saving to OUT, so the changed pictures reach the
// written file; a failed rebuild writes nothing.
Outcome RebuildAndSave(FlashImage& image, const Arguments& arguments, Console& console) {
  if (Status rebuilt = image.RebuildMenuBitmaps(); !rebuilt) {
    return Outcome::Failure("cannot write the bitmaps back into " + image.fileName + ": " + rebuilt.message());
  }
  return SaveImageLikeTheEditor(image, arguments.Value("OUT"), console);
}

}  // namespace

// Export only writes OUT.bmp; the image itself is never saved.
Outcome RunBitmapsExport(const Arguments& arguments, Console& /*console*/) {
  const std::string& out = arguments.Value("OUT.bmp");
  auto opened = OpenWithBitmaps(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  const auto id = BitmapId(opened.value(), arguments.Value("ID"));
  if (!id) return Outcome::Failure(id.message());
  // BitmapId has already checked that the ID lies in 0 .. size - 1.
  const MenuBitmap& bitmap = opened.value().menuBitmaps[static_cast<std::size_t>(id.value())];
  if (Status saved = SaveBitmapToBmp(bitmap, out); !saved) return Outcome::Failure(saved.message());
  return Outcome::Success();
}

Outcome RunBitmapsImport(const Arguments& arguments, Console& console) {
  auto opened = OpenWithBitmaps(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value();
  const auto id = BitmapId(image, arguments.Value("ID"));
  if (!id) return Outcome::Failure(id.message());
  const std::string& in = arguments.Value("IN.bmp");
  // Failure here or in TakeBmpPicture stops before the rebuild, so the image file is left
  // untouched.
  const auto picture = ReadBmp1(in);
  if (!picture) return Outcome::Failure(picture.message());
  if (Status taken = TakeBmpPicture(image.menuBitmaps[static_cast<std::size_t>(id.value())], picture.value()); !taken) {
    return Outcome::Failure("cannot load " + in + " into bitmap " + arguments.Value("ID") + ": " + taken.message());
  }
  return RebuildAndSave(image, arguments, console);
}

Outcome RunBitmapsExportSheet(const Arguments& arguments, Console& /*console*/) {
  const std::string& out = arguments.Value("OUT.bmp");
  auto opened = OpenWithBitmaps(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  if (Status saved = WriteBitmapSheet(opened.value(), out); !saved) {
    return Outcome::Failure("cannot write the sheet " + out + ": " + saved.message());
  }
  return Outcome::Success();
}

Outcome RunBitmapsImportSheet(const Arguments& arguments, Console& console) {
  auto opened = OpenWithBitmaps(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value();
  const std::string& in = arguments.Value("IN.bmp");
  const SheetReading read = ReadBitmapSheet(image, in);
  // Only a full read goes on to the rebuild; DoesNotFit reports stoppedAt, the bitmap that fell
  // outside the sheet.
  switch (read.outcome) {
    case SheetReading::Outcome::Read: break;
    case SheetReading::Outcome::NotABmp: return Outcome::Failure(read.message);
    case SheetReading::Outcome::DoesNotFit:
      return Outcome::Failure(read.message + " " + in + ": bitmap " + std::to_string(read.stoppedAt) +
                              " falls outside the sheet at its current size");
  }
  return RebuildAndSave(image, arguments, console);
}

Outcome RunBitmapsExportAll(const Arguments& arguments, Console& /*console*/) {
  auto opened = OpenWithBitmaps(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  const std::string& prefix = arguments.Value("PREFIX");
  std::vector<std::string> paths;
  // Every output name is built first, so RefuseWritingInputs can refuse before any file is
  // written.
  for (std::size_t id = 0; id < opened.value().menuBitmaps.size(); ++id) {
    paths.push_back(BitmapFileName(prefix, static_cast<std::int32_t>(id)));
  }
  if (auto refused = RefuseWritingInputs(paths)) return *refused;
  if (const SaveAllReport saved = SaveAllBitmaps(opened.value().menuBitmaps, prefix); !saved) {
    return Outcome::Failure(saved.message());
  }
  return Outcome::Success();
}

Outcome RunBitmapsImportAll(const Arguments& arguments, Console& console) {
  auto opened = OpenWithBitmaps(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  FlashImage& image = opened.value();
  const std::string& prefix = arguments.Value("PREFIX");
  const LoadAllReport report = LoadAllBitmaps(image.menuBitmaps, prefix);
  // Any refusal fails the whole run, and only the first one is reported.
  if (!report.refusals.empty()) return Outcome::Failure("cannot load " + report.refusals.front());
  // The dialog skips missing files silently; a batch run that found none
  // at all most likely got the wrong prefix.
  if (report.loaded.empty()) {
    // Names the first and last expected file, IDs 0 and size - 1.
    return Outcome::Failure("no readable file " + BitmapFileName(prefix, 0) + " ... " +
                            BitmapFileName(prefix, static_cast<std::int32_t>(image.menuBitmaps.size()) - 1) + " found");
  }
  // Reached only when at least one file was loaded.
  return RebuildAndSave(image, arguments, console);
}

}  // namespace kestrix::cli
