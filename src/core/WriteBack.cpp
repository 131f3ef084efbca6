#include "WriteBack.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "PpmSnapshot.h"

namespace kestrix {
namespace {

// What a write-back may change, kept only while one is tried. Every rebuild
// checks all it can before its first write, but a refusal must never leave
// a half-written image.
class WriteBackUndo {
 public:
  WriteBackUndo(const FlashImage& image, RebuildReach reach) : ppm_(image) {
    if (reach == RebuildReach::Ppm) return;
    const auto end = static_cast<std::size_t>(image.ppmOffset == -1 ? image.size() : image.ppmOffset);
    mcu_.assign(image.data().begin(), image.data().begin() + static_cast<std::ptrdiff_t>(end));
  }
  void Restore(FlashImage& image) const {
    ppm_.Restore(image);
    std::copy(mcu_.begin(), mcu_.end(), image.data().begin());
  }
  bool Matches(const FlashImage& image) const {
    return ppm_.Matches(image) && std::equal(mcu_.begin(), mcu_.end(), image.data().begin());
  }

 private:
  PpmSnapshot ppm_;
  std::vector<std::uint8_t> mcu_;
};

}  // namespace

WriteBackOutcome WriteTablesBack(Document& document, Status (*rebuild)(Document&), RebuildReach reach) {
  const WriteBackUndo undo(document.image, reach);
  // The image moves into the trial and back, never copied.
  Document trial = Document::WithTablesOf(document, std::move(document.image));
  WriteBackOutcome outcome{rebuild(trial), false, {}};
  if (outcome.status) {
    outcome.changed = !undo.Matches(trial.image);
  } else {
    undo.Restore(trial.image);
  }
  document.image = std::move(trial.image);
  if (outcome.status) outcome.rebuilt.TakeTablesOf(std::move(trial));
  return outcome;
}

}  // namespace kestrix
