/*
 * Builds the main window's read-only field texts from a flash image. ForImage fills the MCU fields
 * only when the MCU text was located and the PPM fields only when the PPM was, leaving the rest
 * empty. Image strings are decoded as Windows-1250, and addresses are formatted by FormatHex with
 * width 6.
 */
#include "shell/FieldTexts.h"

#include "core/HexText.h"
#include "core/PhoneModel.h"
#include "core/Windows1250.h"

namespace kestrix::shell {
namespace {

QString ImageText(const std::string& bytes) { return QString::fromStdString(DecodeWindows1250(bytes)); }

QString Address(std::int32_t offset) {
  return QString::fromStdString(FormatHex(static_cast<std::uint32_t>(offset), 6));
}

}  // namespace

FieldTexts FieldTexts::ForImage(const FlashImage& image) {
  FieldTexts texts;
  texts.fileName = PathText(image.fileName);
  if (image.mcuTextOffset != -1) {
    // Fetched once because it feeds both the phone type, through the model lookup, and the SW
    // type.
    const std::string productCode = image.McuProductCode();
    texts.mcuVersion = ImageText(image.McuVersion());
    texts.mcuPhoneType = ImageText(ModelForProductCode(productCode));
    texts.mcuSwType = ImageText(productCode);
    texts.mcuRelease = ImageText(image.McuRelease());
    // The MCU range is shown from the file's first byte.
    texts.mcuStart = Address(0);
    texts.mcuEnd = Address(image.mcuEnd);
  }
  if (image.ppmOffset != -1) {
    const std::string productCode = image.PpmProductCode();
    texts.ppmVersion = ImageText(image.PpmVersion());
    texts.ppmPhoneType = ImageText(ModelForProductCode(productCode));
    texts.ppmSwType = ImageText(productCode);
    texts.ppmRelease = ImageText(image.PpmRelease());
    texts.ppmLanguage = ImageText(image.PpmLanguage());
    texts.ppmStart = Address(image.ppmOffset);
    // The PPM's end field shows checkEnd.
    texts.ppmEnd = Address(image.checkEnd);
  }
  return texts;
}

}  // namespace kestrix::shell
