// The table of ringtone file formats: the rows agree with the kinds, the
// dialogs' filters are the editor's texts and name only extensions that
// choose their format, and docs/cli.md shows the table as it is.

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

// The filters are the dialogs' texts, byte for byte; each pattern of an
// entry chooses that entry's format in that dialog, so that a row whose
// filter and extensions part ways fails here.
TEST(RingtoneFormats, FiltersAreTheDialogsTextsAndChooseTheirFormats) {
  using Kinds = std::vector<RingtoneFileKind>;
  const std::tuple<RingtoneFileDialog, const char*, Kinds> cases[] = {
      {RingtoneFileDialog::Load,
       "Nokring file (*.txt; *.rttf)|*.txt;*.rttf|Ringtone file (*.re; *.*)|*.re; *.*|Midi file (*.mid)|*.mid||",
       {RingtoneFileKind::Nokring, RingtoneFileKind::Chunk, RingtoneFileKind::Midi}},
      {RingtoneFileDialog::SaveAs,
       "Nokring file (*.txt; *.rttf)|*.txt;*.rttf|Midi file (*.mid)|*.mid|Wave file (*.wav)|*.wav|"
       "Ringtone file (*.re; *.*)|*.re; *.*||",
       {RingtoneFileKind::Nokring, RingtoneFileKind::Midi, RingtoneFileKind::Wav, RingtoneFileKind::Chunk}},
      {RingtoneFileDialog::SaveAll,
       "Nokring file (*.txt)|*.txt|Midi file (*.mid)|*.mid|Wave file (*.wav)|*.wav|Ringtone chunk file|*.*||",
       {RingtoneFileKind::Nokring, RingtoneFileKind::Midi, RingtoneFileKind::Wav, RingtoneFileKind::Chunk}},
  };
  RingtoneTable one;
  one.ringtones.resize(1);
  for (const auto& [dialog, expected, kinds] : cases) {
    const std::string filter = RingtoneFileFilter(dialog);
    EXPECT_EQ(filter, expected);
    const std::vector<std::string> parts = Split(filter.substr(0, filter.size() - 2), '|');
    ASSERT_EQ(parts.size(), 2 * kinds.size()) << filter;
    for (std::size_t entry = 0; entry < kinds.size(); ++entry) {
      for (std::string pattern : Split(parts[2 * entry + 1], ';')) {
        pattern.erase(0, pattern.find_first_not_of(' '));
        SCOPED_TRACE(parts[2 * entry] + ": " + pattern);
        ASSERT_EQ(pattern.rfind("*.", 0), 0u);
        // "*.*": a name no other entry takes.
        const std::string extension = pattern == "*.*" ? "unnamed" : pattern.substr(2);
        const std::string path = "x." + extension;
        switch (dialog) {
          case RingtoneFileDialog::Load:
            EXPECT_EQ(LoadKindForExtension(extension), kinds[entry]);
            break;
          case RingtoneFileDialog::SaveAs:
            EXPECT_EQ(SaveKindForExtension(extension), kinds[entry]);
            break;
          case RingtoneFileDialog::SaveAll:
            EXPECT_EQ(SaveAllKind(path), kinds[entry]);
            EXPECT_EQ(SaveAllPaths(one, path).front().substr(2),
                      std::string(RingtoneFormatOf(kinds[entry]).saveAllFileExtension));
            break;
        }
      }
    }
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
