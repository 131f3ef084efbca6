#include "cli/ModelJson.h"

#include <vector>

namespace kestrix::cli {

std::span<const ModelTable> ModelTables() {
  // Features add their row here: {"fonts", DumpFonts, ApplyFonts}, ...
  static const std::vector<ModelTable> tables{};
  return tables;
}

}  // namespace kestrix::cli
