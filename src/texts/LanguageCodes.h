#pragma once

// The ISO 639 code of a phone language, for the PO files translators get
// (their Language header picks the spell checker and plural rules in
// Poedit and Weblate) and for checking that a PO file is imported into the
// language it was written for.

#include <string_view>

namespace kestrix {

// The two-letter ISO 639-1 code of a language by its name in the image
// ("DEUT" -> "de", "MAGY" -> "hu"), compared without regard to case; ""
// when the name is not in the table.
std::string_view IsoLanguageCode(std::string_view phoneName);

}  // namespace kestrix
