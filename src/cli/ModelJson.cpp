/*
 * Holds one static table that pairs each model JSON key with its dump and apply functions, in a
 * fixed order.
 */
#include "cli/ModelJson.h"

#include <vector>

#include "cli/BitmapCommands.h"
#include "cli/FontCommands.h"
#include "cli/LanguageCommands.h"
#include "cli/OperatorCommands.h"
#include "cli/RingtoneCommands.h"

namespace kestrix::cli {

// The vector is built on the first call only; the returned span points into it, so it stays valid
// for the rest of the program.
std::span<const ModelTable> ModelTables() {
  // Features add their row here: {"fonts", DumpFonts, ApplyFonts}, ...
  static const std::vector<ModelTable> tables{
      {"fonts", DumpFonts, ApplyFonts},
      {"languages", DumpLanguages, ApplyLanguages},
      {"operators", DumpOperators, ApplyOperators},
      {"ringtones", DumpRingtones, ApplyRingtones},
      {"bitmaps", DumpBitmaps, ApplyBitmaps},
  };
  return tables;
}

}  // namespace kestrix::cli
