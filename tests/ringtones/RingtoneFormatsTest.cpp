// The table of ringtone file formats: the rows agree with the kinds, the
// dialogs' filters name only extensions that choose their format, and
// docs/cli.md shows the table as it is.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <tuple>

#include "ringtones/RingtoneFiles.h"
#include "ringtones/RingtoneFormats.h"

namespace kestrix {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  return parts;
}

TEST(RingtoneFormats, RowsFollowTheKindsAndCanDoWhatTheySay) {
  const auto formats = RingtoneFormats();
  int loadCatchAll = 0;
  int saveCatchAll = 0;
  for (std::size_t i = 0; i < formats.size(); ++i) {
    const RingtoneFormat& format = formats[i];
    SCOPED_TRACE(std::string(format.name));
    EXPECT_EQ(static_cast<std::size_t>(format.kind), i);  // RingtoneFormatOf indexes by kind
    EXPECT_EQ(&RingtoneFormatOf(format.kind), &format);
    EXPECT_EQ(format.load != nullptr, format.Can(kLoadsRingtone));
    EXPECT_EQ(format.save != nullptr, format.Can(kSavesRingtone));
    if (format.Can(kSavesAllRingtones)) {
      EXPECT_EQ(format.saveAllFileExtension.front(), '.');
    }
    if (format.Can(kLoadsRingtone)) {
      ASSERT_NE(format.file, nullptr);
      // A file is read before its format is known, within this limit.
      EXPECT_LE(format.file->maxBytes, kRingtoneOrMidiFile.maxBytes);
    }
    if (format.TakesOtherExtensions()) {
      loadCatchAll += format.Can(kLoadsRingtone) ? 1 : 0;
      saveCatchAll += format.Can(kSavesRingtone | kSavesAllRingtones) ? 1 : 0;
      EXPECT_TRUE(format.saveAllExtensions.empty());
    }
  }
  // Every extension chooses exactly one format.
  EXPECT_EQ(loadCatchAll, 1);
  EXPECT_EQ(saveCatchAll, 1);
}

// Each dialog's type list has one entry per row that can do what the
// dialog does (the catch-all last in the save dialogs), and each pattern of
// an entry chooses that entry's format through the dialog's own kind
// function, so that a row whose filter and extensions part ways fails here.
// (The texts themselves, byte for byte, are held by the dialog's tests.)
TEST(RingtoneFormats, FilterEntriesChooseTheirFormats) {
  const std::tuple<RingtoneFileDialog, unsigned, bool> dialogs[] = {
      {RingtoneFileDialog::Load, kLoadsRingtone, false},
      {RingtoneFileDialog::SaveAs, kSavesRingtone, true},
      {RingtoneFileDialog::SaveAll, kSavesAllRingtones, true},
  };
  RingtoneTable one;
  one.ringtones.resize(1);
  for (const auto& [dialog, capability, catchAllLast] : dialogs) {
    const std::string filter = RingtoneFileFilter(dialog);
    SCOPED_TRACE(filter);
    ASSERT_TRUE(filter.ends_with("||"));
    const std::vector<std::string> parts = Split(filter.substr(0, filter.size() - 2), '|');
    ASSERT_EQ(parts.size() % 2, 0u);
    std::vector<RingtoneFileKind> listed;
    for (std::size_t entry = 0; entry < parts.size(); entry += 2) {
      const std::string text = parts[entry] + "|" + parts[entry + 1];
      const RingtoneFormat* row = nullptr;
      for (const RingtoneFormat& format : RingtoneFormats()) {
        if ((dialog == RingtoneFileDialog::SaveAll ? format.saveAllType : format.type).WindowsEntry() == text)
          row = &format;
      }
      ASSERT_NE(row, nullptr) << text;
      ASSERT_TRUE(row->Can(capability)) << text;
      listed.push_back(row->kind);
      for (std::string pattern : Split(parts[entry + 1], ';')) {
        pattern.erase(0, pattern.find_first_not_of(' '));
        SCOPED_TRACE(text + ": " + pattern);
        ASSERT_EQ(pattern.rfind("*.", 0), 0u);
        // "*.*": a name no other entry takes.
        const std::string extension = pattern == "*.*" ? "unnamed" : pattern.substr(2);
        const std::string path = "x." + extension;
        switch (dialog) {
          case RingtoneFileDialog::Load:
            EXPECT_EQ(LoadKindForExtension(extension), row->kind);
            break;
          case RingtoneFileDialog::SaveAs:
            EXPECT_EQ(SaveKindForExtension(extension), row->kind);
            break;
          case RingtoneFileDialog::SaveAll:
            EXPECT_EQ(SaveAllKind(path), row->kind);
            EXPECT_EQ(SaveAllPaths(one, path).front().substr(2), std::string(row->saveAllFileExtension));
            break;
        }
      }
    }
    // Every capable row once, in row order, the catch-all last where asked.
    std::vector<RingtoneFileKind> expected;
    for (const RingtoneFormat& format : RingtoneFormats()) {
      if (format.Can(capability) && !(catchAllLast && format.TakesOtherExtensions())) expected.push_back(format.kind);
    }
    for (const RingtoneFormat& format : RingtoneFormats()) {
      if (format.Can(capability) && catchAllLast && format.TakesOtherExtensions()) expected.push_back(format.kind);
    }
    EXPECT_EQ(listed, expected);
  }
}

TEST(RingtoneFormats, DocsTableIsTheTable) {
  std::ifstream file(std::string(KESTRIX_SOURCE_DIR) + "/docs/cli.md");
  ASSERT_TRUE(file) << "docs/cli.md not found";
  std::stringstream docs;
  docs << file.rdbuf();
  const std::string table = RingtoneFormatsDocsTable();
  EXPECT_NE(docs.str().find(table), std::string::npos) << "docs/cli.md's table of ringtone file kinds should read:\n"
                                                       << table;
}

}  // namespace
}  // namespace kestrix
