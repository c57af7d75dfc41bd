// The picture of the default error box: a stop sign, the message, and one OK button.
#pragma once

#include "platform/controls/Backend.h"
#include "platform/graphics/Bitmap.h"

#include <string_view>

struct ErrorBoxPicture {
    TBitmap Picture;  // the box's whole client area
    TRect Button;     // where the OK button is, in the picture's pixels
};

// Lays out and draws the box for a message (UTF-8, lines split at '\n') in the window's font, in
// the classic look: button-face ground, the icon at the top left, the text beside it, the OK
// button centred below. A pressed button is drawn sunken.
ErrorBoxPicture ComposeErrorBox(FontEngine& font, std::string_view textUtf8, bool buttonPressed);
