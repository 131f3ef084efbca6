#include "shell/EditorTable.h"

#include <vector>

#include "bitmaps/BitmapsDialog.h"
#include "bitmaps/ScreenViewDialog.h"
#include "fonts/FontsDialog.h"
#include "operators/OperatorsDialog.h"
#include "ringtones/RingtonesDialog.h"
#include "shell/ControlIds.h"
#include "texts/LanguagesDialog.h"

namespace kestrix::shell {

// Each feature plugs its editor in with one row here, in the parse order
// below, e.g.
//
//   {kIdFonts, EditorArea::Ppm,
//    [](FlashImage& image, const ui::Ui& ui, QWidget* parent) -> std::unique_ptr<QDialog> {
//      return std::make_unique<FontsDialog>(image, ui, parent);
//    },
//    [](FlashImage& image) { return image.RebuildFonts(); },
//    [](FlashImage& image) { return image.ParseFonts(); }},
//
// Order: Fonts, Ringtones, Operators, Languages (PPM), then Bitmaps and
// View screen (MCU), which should share one parse function so the bitmaps
// are parsed once. A button without a row stays disabled.
namespace {

// The Bitmaps editor and the screen view work on the same parsed list.
int ParseBitmaps(FlashImage& image) { return image.ParseMenuBitmaps(); }
Status RebuildBitmaps(FlashImage& image) { return image.RebuildMenuBitmaps(); }

}  // namespace

std::span<const EditorEntry> EditorTable() {
  static const std::vector<EditorEntry> table{
      {kIdFonts, EditorArea::Ppm,
       [](FlashImage& image, const ui::Ui& ui, QWidget* parent) -> std::unique_ptr<QDialog> {
         return std::make_unique<fonts::FontsDialog>(image, ui, parent);
       },
       [](FlashImage& image) { return image.RebuildFonts(); },
       [](FlashImage& image) { return image.ParseFonts(); }},
      {kIdRingtones, EditorArea::Ppm,
       [](FlashImage& image, const ui::Ui& ui, QWidget* parent) -> std::unique_ptr<QDialog> {
         return std::make_unique<RingtonesDialog>(image, ui, parent);
       },
       [](FlashImage& image) { return image.RebuildRingtones(); },
       [](FlashImage& image) { return image.ParseRingtones(); }},
      {kIdOperators, EditorArea::Ppm,
       [](FlashImage& image, const ui::Ui& ui, QWidget* parent) -> std::unique_ptr<QDialog> {
         return std::make_unique<OperatorsDialog>(image, ui, parent);
       },
       [](FlashImage& image) { return image.RebuildOperators(); },
       [](FlashImage& image) { return image.ParseOperators(); }},
      {kIdLanguages, EditorArea::Ppm,
       [](FlashImage& image, const ui::Ui& ui, QWidget* parent) -> std::unique_ptr<QDialog> {
         return std::make_unique<LanguagesDialog>(image, ui, parent);
       },
       [](FlashImage& image) { return image.RebuildTexts(); },
       [](FlashImage& image) { return image.ParseTexts(); }},
      {kIdBitmaps, EditorArea::Mcu,
       [](FlashImage& image, const ui::Ui& ui, QWidget* parent) -> std::unique_ptr<QDialog> {
         return std::make_unique<BitmapsDialog>(image, ui, parent);
       },
       RebuildBitmaps, ParseBitmaps},
      {kIdViewScreen, EditorArea::Mcu,
       [](FlashImage& image, const ui::Ui& ui, QWidget* parent) -> std::unique_ptr<QDialog> {
         return std::make_unique<ScreenViewDialog>(image, ui, parent);
       },
       RebuildBitmaps, ParseBitmaps},
  };
  return table;
}

}  // namespace kestrix::shell
