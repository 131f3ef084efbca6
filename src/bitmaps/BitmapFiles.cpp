/*
 * Names bitmap files and moves menu bitmaps to and from 1-bit BMPs. Bitmap pixels are kept in
 * bands and BMP pictures in rows, converted both ways with BandsToRows and RowsToBands. The batch
 * save and load go in ID order under BitmapFileName. They record each bitmap's outcome in a report
 * instead of stopping at the first failure.
 */
#include "bitmaps/BitmapFiles.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "bitmaps/BitmapTools.h"
#include "core/FlashFile.h"

namespace kestrix {

std::string BitmapFileNumber(std::int32_t id) {
  char number[16];
  // 7 becomes "007" and 1234 stays "1234"; 16 bytes hold any 32-bit value with its sign.
  std::snprintf(number, sizeof number, "%03d", id);
  return number;
}

std::string BitmapFileName(std::string_view prefix, std::int32_t id) {
  return std::string(prefix) + "_bitmap" + BitmapFileNumber(id) + ".bmp";
}

std::string DefaultBitmapFileName(std::string_view imageFileName, std::int32_t id) {
  return BitmapFileName(FileStem(imageFileName), id);
}

std::string DefaultSheetFileName(std::string_view imageFileName) { return DefaultFileName(imageFileName, "_bitmaps.bmp"); }

std::string NoPictureNote(std::int32_t id) { return "bitmap " + std::to_string(id) + " was left out: " + std::string(kNoPictureReason); }

Status SaveBitmapToBmp(const MenuBitmap& bitmap, const std::string& fileName) {
  if (bitmap.noPicture) return Error{ErrorCode::OutOfRange, std::string(kNoPictureReason)};
  return WriteBmp1(fileName, BandsToRows(bitmap.pixels, bitmap.width, bitmap.height), bitmap.width, bitmap.height);
}

Status TakeBmpPicture(MenuBitmap& bitmap, const Bmp1Picture& picture) {
  if (bitmap.noPicture) return Error{ErrorCode::OutOfRange, std::string(kNoPictureReason)};
  const std::string size = std::to_string(picture.width) + " x " + std::to_string(picture.height);
  // Width and height are stored as uint8_t, hence 1 to 255.
  if (picture.width <= 0 || picture.height <= 0 || picture.width > 255 || picture.height > 255) {
    return Error{ErrorCode::BadInput, "a picture of " + size + " pixels cannot be a menu bitmap (1 to 255 each way)"};
  }
  // Room is checked before anything is assigned, so a refusal leaves the bitmap as it was.
  if (!FitsRoom(bitmap, picture.width, picture.height)) {
    return Error{ErrorCode::NoRoom, "a picture of " + size + " pixels needs " +
                                        std::to_string(PictureCapacity(picture.width, picture.height)) +
                                        " bytes, but this bitmap has room for " + std::to_string(bitmap.room)};
  }
  bitmap.width = static_cast<std::uint8_t>(picture.width);
  bitmap.height = static_cast<std::uint8_t>(picture.height);
  // A fresh buffer at the new capacity. The bands are copied over its start, and any bytes they do
  // not reach stay 0.
  bitmap.pixels.assign(static_cast<std::size_t>(PictureCapacity(picture.width, picture.height)), 0);
  const auto bands = RowsToBands(picture.rows, picture.width, picture.height);
  std::copy(bands.begin(), bands.end(), bitmap.pixels.begin());
  return Status::Ok();
}

std::string SaveAllReport::message() const {
  std::string line;
  // The failures are joined with "; ", with no separator before the first.
  for (const std::string& failure : failures) line += (line.empty() ? "" : "; ") + failure;
  return line;
}

SaveAllReport SaveAllBitmaps(const std::vector<MenuBitmap>& bitmaps, std::string_view prefix) {
  SaveAllReport report;
  for (std::size_t id = 0; id < bitmaps.size(); ++id) {
    // Bitmaps without a picture are recorded as skipped, not counted as written.
    if (bitmaps[id].noPicture) {
      report.skipped.push_back(static_cast<std::int32_t>(id));
      continue;
    }
    if (Status saved = SaveBitmapToBmp(bitmaps[id], BitmapFileName(prefix, static_cast<std::int32_t>(id))); !saved) {
      // A failed file is recorded, and the loop goes on to the next ID.
      report.failures.push_back(saved.message());
    } else {
      ++report.written;
    }
  }
  return report;
}

LoadAllReport LoadAllBitmaps(std::vector<MenuBitmap>& bitmaps, std::string_view prefix) {
  LoadAllReport report;
  for (std::size_t index = 0; index < bitmaps.size(); ++index) {
    const auto id = static_cast<std::int32_t>(index);
    if (bitmaps[index].noPicture) {
      report.skipped.push_back(id);
      continue;
    }
    const std::string name = BitmapFileName(prefix, id);
    const auto picture = ReadBmp1(name);
    if (!picture) {
      report.skipped.push_back(id);
      // The error_code form keeps exists() from throwing. A missing file is skipped silently; an
      // existing file that does not read is also listed as unreadable.
      std::error_code ignored;
      if (std::filesystem::exists(name, ignored)) report.unreadable.push_back(picture.message());
      continue;
    }
    if (Status taken = TakeBmpPicture(bitmaps[index], picture.value()); !taken) {
      // A refused picture leaves its bitmap unchanged and is neither loaded nor skipped.
      report.refusals.push_back(name + ": " + taken.message());
      continue;
    }
    report.loaded.push_back(id);
  }
  return report;
}

}  // namespace kestrix
