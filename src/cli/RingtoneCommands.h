#pragma once

#include <optional>

#include "cli/Command.h"
#include "cli/ModelJson.h"

namespace kestrix::cli {

// ringtones export / export-all / import, ringtone convert, mml.
Outcome RunRingtonesExport(const Arguments& arguments, Console& console);
Outcome RunRingtonesExportAll(const Arguments& arguments, Console& console);
Outcome RunRingtonesImport(const Arguments& arguments, Console& console);
Outcome RunRingtoneConvert(const Arguments& arguments, Console& console);
Outcome RunMml(const Arguments& arguments, Console& console);

// The "ringtones" table of dump and apply (RingtoneJson.cpp).
std::optional<ModelJsonValue> DumpRingtones(FlashImage& image);
Status ApplyRingtones(FlashImage& image, const ModelJsonValue& value);

}  // namespace kestrix::cli
