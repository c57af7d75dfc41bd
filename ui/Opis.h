// The main window's description for the system's access layer: its controls by their words, hints and places, and the
// board's cells.
#pragma once

#include "platform/backend/Accessible.h"

// The parts of the main window in its tab order: the board, the rules card, the rules button, the
// show/hide button, the clear and next-generation buttons, the minimise and close hot spots; then
// the title strip, the status line, the generation label and the alert. Each is named by the words
// its picture or label shows (a hot spot by its tooltip) and described by its status-line hint, and
// lies where its control lies; the show/hide button is named by the face it shows. The board's
// cells are those of Kolonia, in the area of ImTloPlansza the presses map to cells.
// The window's description as TForm::DescribeWith asks for it (FGlowny must exist).
void OpiszOkno(WindowDescription& opis);
