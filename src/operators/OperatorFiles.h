#pragma once

// The operator editor's file commands, without the dialogs: the ".kxo" file
// is the whole operator section, head and tail included.
//
// Both leave image and table as they were when they fail: the save puts the
// image back when the file cannot be written, the load refuses a file after
// which the operator section would no longer read.

#include <string>
#include <string_view>

#include "core/FileFormat.h"
#include "core/FlashImage.h"
#include "core/OutsideFile.h"
#include "core/Status.h"
#include "operators/Country.h"

namespace kestrix {

// The operator file, as the dialogs, the proposed names and the reader know it.
inline constexpr FileFormat kOperatorFileFormat{
    "kxo", {KESTRIX_TRANSLATABLE("kestrix::FileFormats", "Kestrix file"), "*.kxo", "*.kxo"}, &kOperatorFile};

// The name both file dialogs propose: the stem of the image's file name + ".kxo".
std::string DefaultOperatorFileName(std::string_view imageFileName);

// RebuildOperators, then the whole operator section to path.
Status SaveOperatorFile(FlashImage& image, OperatorTable& table, const std::string& path);

// The file replaces the whole operator section; then the table is read
// from it anew. Table edits not yet written into the image are dropped.
Status LoadOperatorFile(FlashImage& image, OperatorTable& table, const std::string& path);

}  // namespace kestrix
