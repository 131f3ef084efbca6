// The one list of kestrix-cli's commands. A new command is a new row here
// plus its handler; the parser, the help and the dispatch follow from it.

#include "cli/BitmapCommands.h"
#include "cli/Command.h"
#include "cli/FontCommands.h"
#include "cli/ImageCommands.h"
#include "cli/ModelCommands.h"
#include "cli/LanguageCommands.h"
#include "cli/OperatorCommands.h"
#include "cli/RingtoneCommands.h"

namespace kestrix::cli {
namespace {

using Kind = Parameter::Kind;

// Every row but "ringtone convert" and "mml" starts with this one. As a positional it is bound as
// a required CLI11 option, and handlers read it back with Value("IMAGE"). The manual page shows
// its name in italics in each synopsis.
const Parameter kImage{Kind::Positional, "IMAGE", "Flash image to read (never modified)"};
// Shared by "save", "rebuild", "demo", "apply" and the import commands. Positionals fill in the
// order a row lists them, so placing OUT last in a row means the output path is the last word
// typed.
const Parameter kOut{Kind::Positional, "OUT", "File to write; written only when the command succeeds"};
// The default is empty, so AddParameter stores "" in the slot when --track is not given, and
// ParameterHelp adds no "(default: ...)" note. That is why the help text states the default
// itself. The handler must treat an empty value as "choose the track".
const Parameter kMidiTrack{Kind::Option, "--track",
                           "MIDI input: the track to take, from 1 (default: the one with the most notes)", "", "N"};
// "mml" declares its own "--channel" with default "0". There is no clash, because RunCommandLine
// gives each command its own Arguments, so the two slots never meet. This row is shared by
// "ringtones import" and "ringtone convert".
const Parameter kMidiChannel{Kind::Option, "--channel",
                             "MIDI input: the channel to take, 1 to 16 (default: the one with the most notes, "
                             "never 10, the drums, unless chosen). Velocity 100 and up makes a loud note",
                             "", "N"};

}  // namespace

// RunCommandLine, ManualPage and BashCompletion all read this one table. The parser, the help, the
// man page and the completion script therefore list commands in the same row order.
std::span<const Command> Commands() {
  // The vector is built once, on the first call. Being static, it outlives every span returned
  // from it. Each row is name, help, parameters, handler. Help texts carry no final period because
  // Sentence adds one for the man page. A two-word name joins a group keyed by its first word. For
  // example, "languages export" makes "languages" a subcommand that requires one member, and its
  // completion offers "export". "ringtone convert" has the first word "ringtone", not "ringtones",
  // so it forms a group of its own with one member. CommandsToBuild also compares argv[1] with
  // these first words to decide which parsers to build.
  static const std::vector<Command> commands{
      {"info",
       "Show versions, addresses, PPM sections, editors and check values",
       {kImage, {Kind::Flag, "--json", "Print the report as JSON"}},
       RunInfo},
      {"verify", "Check that every stored check value matches the image", {kImage}, RunVerify},
      {"save", "Save IMAGE to OUT as the editor's Save button does", {kImage, kOut}, RunSave},
      {"rebuild", "Rebuild every table of IMAGE, then save it to OUT", {kImage, kOut}, RunRebuild},
      {"demo",
       "Write a synthetic flash image (no firmware) to OUT",
       {kOut, {Kind::Option, "--model", "Phone model of the image", "3310", "MODEL"}},
       RunDemo},
      {"dump",
       "Print the parsed tables of IMAGE as JSON",
       {kImage, {Kind::Option, "--only", "Comma-separated tables to print (default: all)", "", "TABLES"}},
       RunDump},
      {"apply",
       "Replace the tables named in MODEL.json, rebuild them, then save to OUT",
       {kImage, {Kind::Positional, "MODEL.json", "A document printed by dump, edited"}, kOut},
       RunApply},
      {"languages export",
       "Save one language as the Save language button does (the block as stored)",
       {kImage, {Kind::Positional, "NAME", "The language's name, e.g. ENGL"},
        {Kind::Positional, "OUT.kxl", "Language file to write"}},
       RunLanguagesExport},
      {"languages import",
       "Replace one language from a file as the Load language button does, then save",
       {kImage, {Kind::Positional, "NAME", "The language to replace, e.g. ENGL"},
        {Kind::Positional, "IN.kxl", "Language file to read"}, kOut},
       RunLanguagesImport},
      {"languages export-pack",
       "Save the whole text section as the Save langpack button does",
       {kImage, {Kind::Positional, "OUT.kxl", "Language pack file to write"}},
       RunLanguagesExportPack},
      {"languages import-pack",
       "Replace the whole text section from a file as the Load langpack button does, then save",
       {kImage, {Kind::Positional, "IN.kxl", "Language pack file to read"}, kOut},
       RunLanguagesImportPack},
      {"languages export-all",
       "Save every language as the Save All button does: BASE's stem + _NAME.kxl",
       {kImage, {Kind::Positional, "BASE", "Chosen path; cut at its first \".\" (after making it absolute)"}},
       RunLanguagesExportAll},
      {"fonts export",
       "Save every font set as the Save Fonts button does with a .kxf name",
       {kImage, {Kind::Positional, "OUT.kxf", "Font file to write"}},
       RunFontsExport},
      {"fonts import",
       "Load the matching font sets of a font file as Load Fonts does, close the editor with OK, then save",
       {kImage, {Kind::Positional, "IN.kxf", "Font file to read"}, kOut,
        {Kind::Repeated, "--set", "Only this set of the file (size name/weight name); all matching sets when none is named",
         {}, "SIZE/WEIGHT"}},
       RunFontsImport},
      {"fonts export-bmp",
       "Save characters of set SET as a character picture plus .ids file, as Save Fonts does with a .bmp name",
       {kImage, {Kind::Positional, "SET", "Font set index, from 0"},
        {Kind::Positional, "OUT.bmp", "Chosen path; cut at its first \".\" (after making it absolute) for BASE.bmp and BASE.ids"},
        {Kind::Repeated, "--id", "Character ID in hex, in picture order; every character of the set when none is given", {},
         "HHHH"}},
       RunFontsExportBmp},
      {"fonts import-bmp",
       "Load a character picture into set SET as Load Fonts does (\"X Size is original\"), close with OK, then save",
       {kImage, {Kind::Positional, "SET", "Font set index, from 0"},
        {Kind::Positional, "IN.bmp", "Character picture; its .ids file is BASE.ids (path cut at its first \".\")"}, kOut},
       RunFontsImportBmp},
      {"operators export",
       "Save the whole operator section as the Save all button does",
       {kImage, {Kind::Positional, "OUT.kxo", "Operator file to write"}},
       RunOperatorsExport},
      {"operators import",
       "Replace the whole operator section from a file as the Load all button does, then save",
       {kImage, {Kind::Positional, "IN.kxo", "Operator file to read"}, kOut},
       RunOperatorsImport},
      {"ringtones export",
       "Save ringtone INDEX as the Save as... button does (kind by OUT's extension)",
       {kImage, {Kind::Positional, "INDEX", "Ringtone index (PPM ringtones first, from 0)"},
        {Kind::Positional, "OUT", "Nokring (.txt/.rttf), MIDI (.mid), WAV (.wav) or chunk (any other) file"}},
       RunRingtonesExport},
      {"ringtones export-all",
       "Save every ringtone as the Save all button does: PATH's stem + _name + extension",
       {kImage, {Kind::Positional, "PATH", "Chosen path; its extension picks the kind (txt, mid, wav, else chunk)"}},
       RunRingtonesExportAll},
      {"ringtones import",
       "Load a Nokring, MIDI or chunk file into ringtone INDEX as the Load button does, then save",
       {kImage, {Kind::Positional, "INDEX", "Ringtone index (PPM ringtones first, from 0)"},
        {Kind::Positional, "IN", "Nokring (.txt/.rttf), MIDI (.mid) or chunk (any other extension) file"}, kOut,
        kMidiTrack, kMidiChannel},
       RunRingtonesImport},
      {"ringtone convert",
       "Convert a Nokring, MIDI or chunk file to a Nokring, chunk, MIDI or WAV file",
       {{Kind::Positional, "IN", "Nokring (.txt/.rttf), MIDI (.mid) or chunk file"},
        {Kind::Positional, "OUT", "Kind by extension: .txt/.rttf, .mid, .wav, else chunk"}, kMidiTrack, kMidiChannel},
       RunRingtoneConvert},
      {"bitmaps export",
       "Save one menu bitmap as a 1-bit BMP, as the Save to BMP button does",
       {kImage, {Kind::Positional, "ID", "Bitmap ID: decimal, or hexadecimal with 0x as the editor lists them"},
        {Kind::Positional, "OUT.bmp", "BMP file to write"}},
       RunBitmapsExport},
      {"bitmaps import",
       "Load a 1-bit BMP into one menu bitmap (its size too), as Load from BMP and OK do, then save",
       {kImage, {Kind::Positional, "ID", "Bitmap ID: decimal, or hexadecimal with 0x"},
        {Kind::Positional, "IN.bmp", "1-bit BMP file to read"}, kOut},
       RunBitmapsImport},
      {"bitmaps export-sheet",
       "Save every menu bitmap on one 640-pixel-wide sheet, as Save all (one file) does",
       {kImage, {Kind::Positional, "OUT.bmp", "BMP file to write"}},
       RunBitmapsExportSheet},
      {"bitmaps import-sheet",
       "Read every menu bitmap from a sheet at its current size, as Load all (one file) and OK do, then save",
       {kImage, {Kind::Positional, "IN.bmp", "Sheet written by export-sheet, edited"}, kOut},
       RunBitmapsImportSheet},
      {"bitmaps export-all",
       "Save every menu bitmap to PREFIX_bitmapNNN.bmp, as Save all (separate files) does",
       {kImage, {Kind::Positional, "PREFIX", "Start of every file name, e.g. out/3310"}},
       RunBitmapsExportAll},
      {"bitmaps import-all",
       "Load every PREFIX_bitmapNNN.bmp there is, as Load all (separate files) and OK do, then save",
       {kImage, {Kind::Positional, "PREFIX", "Start of every file name, e.g. out/3310"}, kOut},
       RunBitmapsImportAll},
      {"mml",
       "Turn a music macro string into a MIDI file (written even after a macro error)",
       {{Kind::Positional, "TEXT", "Music macro string, e.g. T120L4CDE"},
        {Kind::Positional, "OUT.mid", "MIDI file to write"},
        {Kind::Option, "--channel", "MIDI channel of the notes", "0", "N"},
        {Kind::Option, "--tempo", "Tempo added before the notes (1-255; none by default)", "", "V"}},
       RunMml},
  };
  // The vector converts implicitly to span<const Command>. Callers get read-only access without
  // copying the rows.
  return commands;
}

}  // namespace kestrix::cli
