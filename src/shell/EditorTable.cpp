#include "shell/EditorTable.h"

#include <vector>

#include <QtGlobal>

#include "bitmaps/BitmapsDialog.h"
#include "bitmaps/ScreenViewDialog.h"
#include "fonts/FontModel.h"
#include "fonts/FontsDialog.h"
#include "operators/OperatorsDialog.h"
#include "ringtones/RingtonesDialog.h"
#include "shell/ControlIds.h"
#include "texts/LanguagesDialog.h"
#include "texts/TextSection.h"
// NEWEDITOR: the header of the new editor's dialog.

namespace kestrix::shell {

namespace {

// A feature's editor: the button it sits behind and the dialog it opens.
struct EditorRow {
  std::string_view feature;  // the feature table's name
  int buttonId;
  const char* caption;
  EditorDialogFactory makeDialog;
};

// A dialog that edits the document's Table in place, next to the image.
// The main window opens it only after the table was read.
template <typename Dialog, typename Table>
std::unique_ptr<QDialog> MakeWithTable(Document& document, const ui::Ui& ui, QWidget* parent) {
  Table* table = document.Find<Table>();
  if (table == nullptr) return nullptr;
  return std::make_unique<Dialog>(document.image, *table, ui, parent);
}

// The Languages dialog edits the language table and previews its texts in
// the image's font sets (none when they could not be read).
std::unique_ptr<QDialog> MakeLanguages(Document& document, const ui::Ui& ui, QWidget* parent) {
  static const FontModel kNoFonts;
  LanguageTable* languages = document.Find<LanguageTable>();
  if (languages == nullptr) return nullptr;
  const FontModel* fonts = document.Find<FontModel>();
  return std::make_unique<LanguagesDialog>(document.image, *languages, fonts ? *fonts : kNoFonts, ui, parent);
}

}  // namespace

std::span<const EditorEntry> EditorTable() {
  // A feature with an editor plugs it in with one row here, and the main
  // window gives the row its button: the rows fill the window's two-row
  // button grid down each column, in this order. The Bitmaps editor and the
  // screen view show the one "bitmaps" table. The main window translates
  // the captions in its own context, where its other buttons are.
  static const EditorRow rows[] = {
      {"fonts", kIdFonts, QT_TRANSLATE_NOOP("kestrix::shell::MainWindow", "&Fonts"),
       MakeWithTable<fonts::FontsDialog, FontModel>},
      {"ringtones", kIdRingtones, QT_TRANSLATE_NOOP("kestrix::shell::MainWindow", "&Ringtones"),
       MakeWithTable<RingtonesDialog, RingtoneTable>},
      {"languages", kIdLanguages, QT_TRANSLATE_NOOP("kestrix::shell::MainWindow", "&Languages"), MakeLanguages},
      {"operators", kIdOperators, QT_TRANSLATE_NOOP("kestrix::shell::MainWindow", "&Operators"),
       MakeWithTable<OperatorsDialog, OperatorTable>},
      {"bitmaps", kIdBitmaps, QT_TRANSLATE_NOOP("kestrix::shell::MainWindow", "&Bitmaps"),
       MakeWithTable<BitmapsDialog, MenuBitmapTable>},
      {"bitmaps", kIdViewScreen, QT_TRANSLATE_NOOP("kestrix::shell::MainWindow", "&View screen"),
       MakeWithTable<ScreenViewDialog, MenuBitmapTable>},
      // NEWEDITOR: the new editor's row.
  };
  static const std::vector<EditorEntry> table = [] {
    std::vector<EditorEntry> entries;
    for (const EditorRow& row : rows) {
      const Feature* feature = FindFeature(row.feature);
      if (feature == nullptr) continue;  // a build without the feature has no button for it
      entries.push_back({row.buttonId, row.caption, feature->area, row.makeDialog, feature->rebuild, feature->parse,
                         feature->rebuildStaysInPpm});
    }
    return entries;
  }();
  return table;
}

}  // namespace kestrix::shell
