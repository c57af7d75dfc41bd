// The default error box: its picture (a stop sign, the message, one OK button) and its button's rule.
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

// What the box is told of, in its picture's pixels. Press and Release are the left button's (the
// box's button answers no other); Key is a key pressed while the box has the keyboard; Close is the
// box's own close (its title bar's, the window manager's).
enum class ErrorBoxKey { Enter, Space, Escape, Other };
struct ErrorBoxInput {
    enum class Kind { Press, Move, Release, Key, Close };
    Kind Type = Kind::Move;
    TPoint At{};  // Press, Move, Release
    ErrorBoxKey Key = ErrorBoxKey::Other;
};

// The OK button's rule, the same for every backend that draws the box itself:
//
//   press on OK                    the button is held: sunken while the pointer is over it
//   move off OK / back on it       raised / sunken again, still held
//   release on OK while held       dismisses the box
//   release off OK while held      raised; the box stays
//   press off OK, then release     nothing, wherever the release is
//   Enter, Space, Escape; Close    dismiss the box
class ErrorBoxButtonRule {
public:
    explicit ErrorBoxButtonRule(const TRect& button) : m_button(button) {}
    // Takes one input; true when it dismisses the box.
    bool Take(const ErrorBoxInput& input);
    // Whether the button is drawn sunken now.
    bool Sunken() const { return m_held && m_over; }

private:
    TRect m_button;
    bool m_held = false;  // a press on the button has not been released yet
    bool m_over = false;  // the pointer is over the button, as the last input of the pointer said
};
