/*
 * Holds the Operators editor's selection as indices into a table it edits in place, with -1
 * standing for no country or no operator. Every reader goes through Current and CurrentOperator,
 * which check the indices against the table's current sizes, so an index left stale by a change
 * reads as none. Changing the selection first ends any code entry in progress, so each entry
 * remembers the code it started from. Store methods write into the table at once. The code stores
 * fall back to the remembered value when a text is refused. The file buttons hand the image and
 * table to the operator file functions and reselect once a load is done.
 */
#include "operators/OperatorEditorState.h"

#include <algorithm>
#include <cctype>

#include "operators/OperatorFiles.h"

namespace kestrix {
namespace {

int Count(const auto& items) { return static_cast<int>(items.size()); }

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

// Blanks are trimmed, then one optional sign, then only digits: "" and "+" ask for an integer,
// "12a" too, and " -5 " with 0..999 reads -5 and gets the range message.
CodeEntry ReadCodeField(std::string_view text, int low, int high) {
  const std::string_view digits = Trimmed(text);
  std::size_t at = 0;
  bool negative = false;
  // Only one sign is taken, so "--5" fails at the second '-'.
  if (at < digits.size() && (digits[at] == '+' || digits[at] == '-')) negative = digits[at++] == '-';
  if (at == digits.size()) return {std::nullopt, "Please enter an integer."};
  long long value = 0;
  for (; at < digits.size(); ++at) {
    if (digits[at] < '0' || digits[at] > '9') return {std::nullopt, "Please enter an integer."};
    value = std::min(value * 10 + (digits[at] - '0'), 1LL << 40);  // far out of range stays out of range
  }
  // The sign is applied after the cap, so a huge negative text becomes -(2^40) and falls below any
  // int low.
  if (negative) value = -value;
  if (value < low || value > high) {
    return {std::nullopt,
            "Please enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + "."};
  }
  return {static_cast<int>(value), {}};
}

OperatorEditorState::OperatorEditorState(FlashImage& image, OperatorTable& table) : image_(image), table_(table) {
  SelectCountry(table_.countries.empty() ? -1 : 0);
}

// Bounds are checked against the current size, so an index past a shrunken list yields nullptr
// rather than a stale element.
Country* OperatorEditorState::Current() {
  if (currentCountry_ < 0 || currentCountry_ >= Count(table_.countries)) return nullptr;
  return &table_.countries[static_cast<std::size_t>(currentCountry_)];
}

const Country* OperatorEditorState::Current() const {
  // Reuses the non-const lookup; the returned pointer becomes const on the way out.
  return const_cast<OperatorEditorState*>(this)->Current();
}

const Operator* OperatorEditorState::CurrentOperator() const {
  const Country* country = Current();
  if (country == nullptr || currentOperator_ < 0 || currentOperator_ >= Count(country->operators)) return nullptr;
  return &country->operators[static_cast<std::size_t>(currentOperator_)];
}

std::vector<std::string> OperatorEditorState::CountryNames() const {
  std::vector<std::string> names;
  for (const Country& country : table_.countries) names.push_back(country.name);
  return names;
}

std::vector<std::string> OperatorEditorState::OperatorNames() const {
  std::vector<std::string> names;
  if (const Country* country = Current()) {
    for (const Operator& entry : country->operators) names.push_back(entry.name);
  }
  return names;
}

std::string OperatorEditorState::CountryName() const { return HasCountry() ? Current()->name : std::string(); }
int OperatorEditorState::CountryCode() const { return HasCountry() ? Current()->code : 0; }
std::string OperatorEditorState::OperatorName() const {
  return HasOperator() ? CurrentOperator()->name : std::string();
}
int OperatorEditorState::OperatorCode() const { return HasOperator() ? CurrentOperator()->code : 0; }
bool OperatorEditorState::HasCountry() const { return Current() != nullptr; }
bool OperatorEditorState::HasOperator() const { return CurrentOperator() != nullptr; }

// Any index outside the list, for example -1 or the list's size, leaves both country and operator
// unselected.
void OperatorEditorState::SelectCountry(int index) {
  FinishCodeEntries();
  currentCountry_ = index >= 0 && index < Count(table_.countries) ? index : -1;
  const Country* country = Current();
  currentOperator_ = country != nullptr && !country->operators.empty() ? 0 : -1;
}

void OperatorEditorState::SelectOperator(int index) {
  FinishCodeEntries();
  const Country* country = Current();
  currentOperator_ = country != nullptr && index >= 0 && index < Count(country->operators) ? index : -1;
}

// NEWOPERATORFIELD: the editor's rule for the new field (Store..., checked as the others are).
std::string OperatorEditorState::StoreCountryName(std::string text) {
  // Cut by bytes and returned even when no country is current, so the field still shows the cut
  // text: "ABCDEF" becomes "ABCD".
  if (text.size() > kCountryNameLength) text.resize(kCountryNameLength);
  if (Country* country = Current()) country->name = text;
  return text;
}

std::string OperatorEditorState::StoreCountryCode(std::string_view text) {
  Country* country = Current();
  // Remembered only on the first store of an entry: with code 262, typing "9999" stores 9, 99 and
  // 999, then the refusal of 9999 puts back 262.
  if (country != nullptr && !countryCodeAtEntry_) countryCodeAtEntry_ = country->code;
  const CodeEntry entry = ReadCodeField(text, 0, kMaxCountryCode);
  if (!entry.value) {
    // The digits typed on the way to a refused number were never meant.
    if (country != nullptr) country->code = static_cast<std::uint16_t>(*countryCodeAtEntry_);
    return entry.message;
  }
  if (country != nullptr) country->code = static_cast<std::uint16_t>(*entry.value);
  return {};
}

std::string OperatorEditorState::StoreOperatorCode(std::string_view text) {
  // Looked up through the non-const Current, because CurrentOperator only yields a const pointer.
  Operator* entered = HasOperator() ? &Current()->operators[static_cast<std::size_t>(currentOperator_)] : nullptr;
  if (entered != nullptr && !operatorCodeAtEntry_) operatorCodeAtEntry_ = entered->code;
  const CodeEntry entry = ReadCodeField(text, 0, kMaxOperatorCode);
  if (!entry.value) {
    if (entered != nullptr) entered->code = static_cast<std::uint8_t>(*operatorCodeAtEntry_);
    return entry.message;
  }
  if (entered != nullptr) entered->code = static_cast<std::uint8_t>(*entry.value);
  return {};
}

void OperatorEditorState::FinishCodeEntries() {
  countryCodeAtEntry_.reset();
  operatorCodeAtEntry_.reset();
}

std::string OperatorEditorState::StoreOperatorName(std::string text) {
  // Unlike the country name, a long operator name is refused whole, not cut; the length counts
  // bytes.
  if (text.size() > kMaxOperatorNameLength) {
    return "An operator's name can have at most " + std::to_string(kMaxOperatorNameLength) + " characters.";
  }
  if (HasOperator()) Current()->operators[static_cast<std::size_t>(currentOperator_)].name = std::move(text);
  return {};
}

void OperatorEditorState::AddCountry() {
  // operatorCount, blockLength and operators keep their defaults of 0 and empty.
  table_.countries.push_back({.name = "XXXX", .code = 0, .carried = 0});
  SelectCountry(Count(table_.countries) - 1);
}

void OperatorEditorState::DeleteCountry() {
  if (!HasCountry()) return;
  table_.countries.erase(table_.countries.begin() + currentCountry_);
  // currentCountry_ still holds the erased index, so the country that moved into its place is
  // chosen, or the new last one; erasing the only country gives min(0, -1) = -1.
  SelectCountry(std::min(currentCountry_, Count(table_.countries) - 1));
}

void OperatorEditorState::AddOperator() {
  Country* country = Current();
  if (country == nullptr) return;
  country->operators.push_back({.name = "Noname", .code = 0});
  // The new operator starts a fresh code entry, so nothing remembered from the previous operator
  // may be put back into it.
  FinishCodeEntries();
  currentOperator_ = Count(country->operators) - 1;
}

void OperatorEditorState::DeleteOperator() {
  if (!HasOperator()) return;
  Country* country = Current();
  country->operators.erase(country->operators.begin() + currentOperator_);
  // As with countries: the operator that moved up is chosen, or the last; erasing the only
  // operator leaves -1.
  SelectOperator(std::min(currentOperator_, Count(country->operators) - 1));
}

std::string OperatorEditorState::DefaultFileName() const { return DefaultOperatorFileName(image_.fileName); }

Status OperatorEditorState::SaveAll(const std::string& path) { return SaveOperatorFile(image_, table_, path); }

Status OperatorEditorState::LoadAll(const std::string& path) {
  if (Status loaded = LoadOperatorFile(image_, table_, path); !loaded) return loaded;
  // The list is refilled: the current country stays where it can, with its first operator.
  int index = std::min(currentCountry_, Count(table_.countries) - 1);
  // With no country before the load (index -1) but countries in the file, the first one is chosen.
  if (index < 0 && !table_.countries.empty()) index = 0;
  SelectCountry(index);
  return Status::Ok();
}

}  // namespace kestrix
