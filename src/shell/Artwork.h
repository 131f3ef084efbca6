#pragma once

#include <QIcon>
#include <QPixmap>

namespace kestrix::shell {

// Kestrix's own artwork, drawn in code so the program needs no image
// plug-in and no resource files at run time. resources/kestrix.svg is the
// same program icon for the desktop.

// The program icon: a phone with a green display showing a "K". The small
// sizes (up to 24 pixels) leave out the keypad, which would only blur.
QPixmap ProgramIconPixmap(int size);

// Every size a window manager or task bar asks for, 16 to 256 pixels.
QIcon ProgramIcon();

// The Save button's floppy disk, 16 by 16 pixels, drawn pixel by pixel.
QPixmap FloppyPixmap();

}  // namespace kestrix::shell
