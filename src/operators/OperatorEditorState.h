#pragma once

// The rules of the "Operators" editor without its widgets: the current
// country and operator, what the lists and fields show, how field changes
// are stored and checked, what the buttons do. The dialog shows this state,
// forwards its events and shows the messages it returns.
//
// With no country (an empty section, or after deleting the last one) or no
// operator, the commands that need one do nothing and the fields are empty.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/FlashImage.h"
#include "core/Status.h"
#include "operators/Country.h"

namespace kestrix {

// A code field's text read as the dialog framework reads an integer field:
// optional blanks and sign around decimal digits.
struct CodeEntry {
  std::optional<int> value;  // set when the text is an integer within the bounds
  std::string message;       // otherwise the warning to show
};
CodeEntry ReadCodeField(std::string_view text, int low, int high);

class OperatorEditorState {
 public:
  // The editor opens on country 0 and its operator 0 (-1 where there is
  // none). It edits table in place; the image is needed for the file buttons.
  OperatorEditorState(FlashImage& image, OperatorTable& table);

  int currentCountry() const { return currentCountry_; }
  int currentOperator() const { return currentOperator_; }

  // What lists 1114 and 1020 and fields 1115, 1118, 1119, 1120 show.
  std::vector<std::string> CountryNames() const;
  std::vector<std::string> OperatorNames() const;
  std::string CountryName() const;
  int CountryCode() const;
  std::string OperatorName() const;
  int OperatorCode() const;
  // Whether the countries' "Del", and the operators' "Del" and fields, are enabled.
  bool HasCountry() const;
  bool HasOperator() const;

  // A selection in list 1114: its first operator (or none) becomes current.
  void SelectCountry(int index);
  // A selection in list 1020.
  void SelectOperator(int index);

  // Field changes, stored at once. The country name is cut to four
  // characters; the result is what the field shows back.
  std::string StoreCountryName(std::string text);
  // A refused code is not stored; the message says why (empty when stored).
  // The field is stored at every change, so the digits on the way to a
  // refused number ("999" of "9999") were stored for a moment: a refusal
  // puts back the code the field had when the entry began.
  std::string StoreCountryCode(std::string_view text);
  std::string StoreOperatorCode(std::string_view text);
  // The entry of a code ends (the field lost the focus, another country or
  // operator was chosen): its value is the one a later refusal keeps.
  void FinishCodeEntries();
  // A name over 120 characters is refused with a message (empty when stored).
  std::string StoreOperatorName(std::string text);

  void AddCountry();      // "XXXX", code 0, no operators; becomes current
  void DeleteCountry();   // the next country, or the last one, becomes current
  void AddOperator();     // "Noname", code 0; becomes current
  void DeleteOperator();  // the next operator, or the last one, becomes current

  // The name both file dialogs propose.
  std::string DefaultFileName() const;
  // "Save all" and "Load all"; on a failure nothing changed.
  Status SaveAll(const std::string& path);
  Status LoadAll(const std::string& path);

 private:
  Country* Current();
  const Country* Current() const;
  const Operator* CurrentOperator() const;

  FlashImage& image_;
  OperatorTable& table_;
  int currentCountry_ = -1;
  int currentOperator_ = -1;
  // The codes when the entries in the code fields began.
  std::optional<int> countryCodeAtEntry_;
  std::optional<int> operatorCodeAtEntry_;
};

}  // namespace kestrix
