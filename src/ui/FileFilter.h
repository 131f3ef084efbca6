#pragma once

#include <initializer_list>
#include <vector>

#include <QString>

#include "core/FileFormat.h"
#include "ui/Ui.h"

namespace kestrix::ui {

// Reads a type list in the Windows form every Kestrix file dialog is given
// in, "Text|patterns|Text|patterns||", where patterns are separated by ";".
// The pattern "*.*" means every file there, with or without a dot, so it
// becomes "*". Empty entries and a trailing text without patterns are
// dropped.
std::vector<FileFilter> ParseWindowsFilterList(const QString& list);

// The entries as the dialog shows them: each description translated (in
// the context where the rows mark it, kFileTypesContext), the patterns as
// they are.
std::vector<FileFilter> TypeFilters(const std::vector<const FileTypeEntry*>& types);
// The type list of a dialog for the formats (FileFilterList): their
// entries, then "All files (*.*)", translated as TypeFilters does.
std::vector<FileFilter> FormatFilters(std::initializer_list<const FileFormat*> formats);
// A format's extension as a dialog's default suffix.
QString DefaultSuffix(const FileFormat& format);

// The flash file dialogs' list: "Flash files (*.fls; *.bin)" and "All files (*.*)".
std::vector<FileFilter> FlashFileFilters();

// The entry in Qt's filter syntax, "text (patterns)". Qt shows everything up
// to the last parenthesis when the dialog hides filter details, so the user
// sees `text` exactly while Qt filters by the patterns. The patterns are
// doubled in upper case because a Linux folder matches them case-sensitively
// and dumps copied from Windows often have names like PHONE.FLS.
QString QtNameFilter(const FileFilter& filter);

}  // namespace kestrix::ui
