// The picture of the default error box: a stop sign, the message, and one OK button.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/graphics/Bitmap.h"

#include <string_view>

// The OK button's size and the margin between the box's edges and what it holds. The OK button
// stands centred, ErrorBoxMargin above the box's bottom edge: the whole-program check of the error
// box clicks it there and reads these two lines for it, so keep each on one line.
constexpr TSize ErrorBoxButtonSize{75, 23};
constexpr int ErrorBoxMargin = 11;

struct ErrorBoxPicture {
    TBitmap Picture;  // the box's whole client area
    TRect Button;     // where the OK button is, in the picture's pixels
};

// Lays out and draws the box for a message (UTF-8, lines split at '\n') in the window's font, in
// the classic look: button-face ground, the icon at the top left, the text beside it, the OK
// button centred below. A pressed button is drawn sunken.
ErrorBoxPicture ComposeErrorBox(FontEngine& font, std::string_view textUtf8, bool buttonPressed);
