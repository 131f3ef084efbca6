#pragma once

// The one commit step of every editor: OK writes the tables the editor
// changed into the image with their feature's rebuild. The editor works on
// the document's tables in place, so nothing is copied when it opens; only
// the bytes a rebuild may change are kept, and only while it runs.

#include "Document.h"
#include "Status.h"

namespace kestrix {

// Which bytes a rebuild may write: only the PPM (with its directory), or
// the bytes in front of it as well (tone blocks, pictures in the MCU area).
enum class RebuildReach { Ppm, PpmAndMcu };

// How a write-back went: its status, and whether the image's bytes or
// directory now differ from before (a rebuild that writes what was there
// changes nothing).
struct WriteBackOutcome {
  Status status;
  bool changed = false;
  // After success, the tables as the rebuild left them (a rebuild may tidy
  // them, e.g. make ids unique), for the document to take with
  // TakeTablesOf once nothing (an open dialog) refers to its own.
  Document rebuilt;
};

// Runs rebuild on the document's own image with copies of its tables; the
// document's tables stay as they are either way. Refusal: the image's
// bytes and directory are put back exactly as before, so the editor can
// come back with every edit.
WriteBackOutcome WriteTablesBack(Document& document, Status (*rebuild)(Document&), RebuildReach reach);

}  // namespace kestrix
