// The one list of kestrix-cli's commands. A new command is a new row here
// plus its handler; the parser, the help and the dispatch follow from it.

#include "cli/Command.h"
#include "cli/ImageCommands.h"
#include "cli/ModelCommands.h"

namespace kestrix::cli {
namespace {

using Kind = Parameter::Kind;

const Parameter kImage{Kind::Positional, "IMAGE", "Flash image to read (never modified)"};
const Parameter kOut{Kind::Positional, "OUT", "File to write; written only when the command succeeds"};

}  // namespace

std::span<const Command> Commands() {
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
  };
  return commands;
}

}  // namespace kestrix::cli
