// info, verify, save, rebuild and demo: the commands that take or make one
// whole image.

#include "cli/ImageCommands.h"

#include <algorithm>
#include <string>

#include "cli/ImageSave.h"
#include "cli/InfoReport.h"
#include "core/CheckValues.h"
#include "core/FlashFile.h"
#include "core/HexText.h"
#include "core/OutsideFile.h"
#include "core/PhoneModel.h"
#include "features/Feature.h"

namespace kestrix::cli {
namespace {

// Joins the model of every phone model table entry with ", " for the unknown-model message; an
// empty table gives an empty string.
std::string KnownModels() {
  std::string list;
  for (const PhoneModelEntry& entry : PhoneModels()) list += (list.empty() ? "" : ", ") + std::string(entry.model);
  return list;
}

// An exact, case-sensitive comparison against each entry's model, with no trimming of the
// argument.
bool IsKnownModel(const std::string& model) {
  const auto models = PhoneModels();
  return std::any_of(models.begin(), models.end(), [&](const PhoneModelEntry& e) { return e.model == model; });
}

// Prefixes "0x" to FormatHex's text and passes on the check value's own digit count, so a stored
// value and its computed value print the same way.
std::string FormatValue(std::uint32_t value, int digits) { return "0x" + FormatHex(value, digits); }

}  // namespace

// Each feature is parsed once into the document, and every editor that feature lists gets a state
// carrying that one parse result.
EditorStates ReadEditorStates(Document& document) {
  EditorStates states;
  for (const Feature& feature : Features()) {
    const Status parsed = ParseFeature(feature, document);
    // A refusal with an empty message still needs a reason in the report, so a fixed phrase stands
    // in for it; an accepted parse keeps an empty reason.
    const std::string why = parsed ? std::string() : parsed.message().empty() ? "its table could not be read" : parsed.message();
    for (const std::string_view editor : feature.editors) states.push_back({std::string(editor), parsed.ok(), why});
  }
  return states;
}

// The image is wrapped in a Document so that the parses have somewhere to store their tables; the
// editor states are computed once and feed both the JSON and the text form.
Outcome RunInfo(const Arguments& arguments, Console& console) {
  auto opened = OpenFlashImage(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  Document document(std::move(opened.value()));
  const EditorStates editors = ReadEditorStates(document);
  if (arguments.Flag("--json")) {
    console.out << InfoJsonText(document.image, editors) << '\n';
  } else {
    WriteInfoText(document.image, editors, console.out);
  }
  return Outcome::Success();
}

Outcome RunVerify(const Arguments& arguments, Console& console) {
  const std::string& path = arguments.Value("IMAGE");
  const auto opened = OpenFlashImage(path);
  if (!opened) return Outcome::Failure(opened.message());
  const FlashImage& image = opened.value();

  // A rejected PPM is only reported here; the exit status depends on the area test and the check
  // values below.
  if (image.ppmRejection) console.out << "PPM not checked: " << image.ppmRejection->message << '\n';
  const auto comparisons = CompareCheckValues(image);
  if (image.ppmOffset == -1 && image.mcuTextOffset == -1) {
    // Not a flash image at all (an empty file, zeros): passing it would
    // tell a script that a broken dump is fine.
    return Outcome::Failure(ShownPath(path) + ": no MCU area and no PPM area found");
  }
  // An image that has an area but yields no comparison passes, because nothing was found to
  // disagree.
  if (comparisons.empty()) {
    console.out << ShownPath(path) << ": nothing to verify: no MCU version text and no usable PPM\n";
    return Outcome::Success();
  }

  int checked = 0;
  int mismatches = 0;
  // A comparison that cannot be computed is reported and left out of both counts. For example, 5
  // comparisons with 1 not computable and 2 mismatches fail with "2 of 4 check values do not
  // match".
  for (const CheckComparison& check : comparisons) {
    if (!check.Computable()) {
      console.out << check.name << " not checked: " << check.whyNotComputed << '\n';
      continue;
    }
    ++checked;
    if (check.Matches()) continue;
    ++mismatches;
    // Each mismatch gets its own stderr line before the failure outcome is returned.
    console.err << "mismatch: " << check.name << ": stored " << FormatValue(check.stored, check.digits) << ", computed "
                << FormatValue(*check.computed, check.digits) << '\n';
  }
  if (mismatches > 0) {
    return Outcome::Failure(ShownPath(path) + ": " + std::to_string(mismatches) + " of " + std::to_string(checked) +
                            " check values do not match");
  }
  // With checked == 1 the line reads "the one check value matches"; any other count is spelled
  // out, e.g. "all 4 check values match".
  console.out << ShownPath(path)
              << (checked == 1 ? ": the one check value matches\n"
                               : ": all " + std::to_string(checked) + " check values match\n");
  return Outcome::Success();
}

// Nothing is parsed or rebuilt: the bytes as read go through the editor's save, which recomputes
// the check values before writing.
Outcome RunSave(const Arguments& arguments, Console& console) {
  auto opened = OpenFlashImage(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  return SaveImageLikeTheEditor(opened.value(), arguments.Value("OUT"), console);
}

Outcome RunRebuild(const Arguments& arguments, Console& console) {
  auto opened = OpenFlashImage(arguments.Value("IMAGE"));
  if (!opened) return Outcome::Failure(opened.message());
  Document document(std::move(opened.value()));
  // Each table is read and written back as closing its editor with OK
  // unchanged does; a table the image lacks is left as it is.
  for (const Feature& feature : Features()) {
    // A feature whose table cannot be parsed is skipped rather than failing the command, so an
    // image without that table still rebuilds.
    if (!ParseFeature(feature, document)) continue;
    // The first refusal stops the command before the save below, so OUT is not written when any
    // rebuild fails.
    if (Status rebuilt = feature.rebuild(document); !rebuilt) {
      return Outcome::Failure("cannot rebuild the " + std::string(feature.name) + " of " + document.image.fileName +
                              ": " + rebuilt.message());
    }
  }
  return SaveImageLikeTheEditor(document.image, arguments.Value("OUT"), console);
}

Outcome RunDemo(const Arguments& arguments, Console& /*console*/) {
  // The model is checked against the table before a layout is built, so an unknown name fails with
  // the list of known ones.
  const std::string& model = arguments.Value("--model");
  if (!IsKnownModel(model)) {
    return Outcome::Failure("unknown phone model \"" + model + "\" (known models: " + KnownModels() + ")");
  }
  DemoImageLayout layout;
  layout.model = model;
  const auto image = MakeDemoImage(layout);
  if (!image) return Outcome::Failure("cannot make a demo image for the " + model + ": " + image.message());
  // Written as made: the demo already carries its check values.
  if (Status written = WriteFileAtomically(arguments.Value("OUT"), image.value().data()); !written) {
    return Outcome::Failure(written.message());
  }
  return Outcome::Success();
}

}  // namespace kestrix::cli
