// ErrorBox: layout and drawing of the default error box's client area, and its OK button's rule.
#include "platform/backend/ErrorBox.h"

#include "platform/graphics/Colors.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Measures a message, paints the error box around it and decides which input dismisses it.
// ComposeErrorBox splits the text, derives the picture's size from the measured lines, then draws
// icon, text and button, and returns the button's rectangle with the picture. ErrorBoxButtonRule
// tests pointer positions against such a rectangle and keeps the held and over state between
// inputs. Drawing keeps no state, so a change between raised and sunken shows only in a newly
// composed picture.
constexpr int Margin = ErrorBoxMargin;
constexpr int IconSize = 32;
constexpr int IconGap = 12;
constexpr TSize ButtonSize = ErrorBoxButtonSize;
constexpr int ButtonGap = 14;

// Keeps empty pieces: "a\n\nb" gives three lines, and an empty text gives one empty line, so the
// result always has at least one.
std::vector<std::string> Lines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return lines;
        // After a final '\n' this equals the text's size, which substr still accepts; the last
        // line is then empty.
        start = end + 1;
    }
}

// A red disc with a white cross: the stop sign of error boxes.
void DrawStopIcon(TBitmap& picture, int left, int top)
{
    // The centre is 15.5, between two pixels, which keeps the disc symmetric; with a radius of 15
    // the outermost rows and columns of the icon stay background.
    const double centre = (IconSize - 1) / 2.0, radius = IconSize / 2.0 - 1;
    for (int y = 0; y < IconSize; ++y)
        for (int x = 0; x < IconSize; ++x) {
            const double dx = x - centre, dy = y - centre;
            if (dx * dx + dy * dy > radius * radius)
                continue;
            // Each is zero on one diagonal, so the smaller magnitude tells how near the pixel is
            // to either arm of the cross. At x = y = 18 both offsets are 2.5 and across is 0:
            // white.
            const double along = dx + dy, across = dx - dy;
            const bool cross =
                std::min(std::abs(along), std::abs(across)) <= 2.2 && std::abs(dx) <= 8 && std::abs(dy) <= 8;
            picture.Canvas()->SetPixel(left + x, top + y, cross ? clWhite : StopSignRed);
        }
}

void DrawButton(TBitmap& picture, FontEngine& font, const TRect& button, bool pressed)
{
    TCanvas& canvas = *picture.Canvas();
    // The default button: a black outer frame, then the raised (or, pressed, flat) bevel.
    canvas.FillRect(button, clBlack);
    const TRect inner{button.Left + 1, button.Top + 1, button.Right - 1, button.Bottom - 1};
    if (pressed) {
        canvas.FillRect(inner, clBtnShadow);
        canvas.FillRect({inner.Left + 1, inner.Top + 1, inner.Right - 1, inner.Bottom - 1}, clBtnFace);
    } else {
        // Each fill leaves uncovered the edge that must stay visible: dark shadow at the right and
        // bottom, highlight at the left and top, then shadow just inside the right and bottom. The
        // order therefore matters.
        canvas.FillRect(inner, cl3DDkShadow);
        canvas.FillRect({inner.Left, inner.Top, inner.Right - 1, inner.Bottom - 1}, clBtnHighlight);
        canvas.FillRect({inner.Left + 1, inner.Top + 1, inner.Right - 1, inner.Bottom - 1}, clBtnShadow);
        canvas.FillRect({inner.Left + 1, inner.Top + 1, inner.Right - 2, inner.Bottom - 2}, clBtnFace);
    }
    const TSize caption = font.TextExtent("OK");
    // The caption moves one pixel right and down with the press.
    const int shift = pressed ? 1 : 0;
    font.DrawString(picture, button.Left + (button.Width() - caption.Width) / 2 + shift,
        button.Top + (button.Height() - caption.Height) / 2 + shift, "OK", clWindowText, button);
    // The focus rectangle: every other pixel, inside the bevel.
    const TRect focus{button.Left + 4, button.Top + 4, button.Right - 4, button.Bottom - 4};
    // The 75 by 23 button leaves a focus rectangle of 67 by 15. Both sides are odd, so steps of 2
    // from the top-left land on all four corners.
    for (int x = focus.Left; x < focus.Right; x += 2) {
        picture.Canvas()->SetPixel(x, focus.Top, clBlack);
        picture.Canvas()->SetPixel(x, focus.Bottom - 1, clBlack);
    }
    for (int y = focus.Top; y < focus.Bottom; y += 2) {
        picture.Canvas()->SetPixel(focus.Left, y, clBlack);
        picture.Canvas()->SetPixel(focus.Right - 1, y, clBlack);
    }
}

}  // namespace

ErrorBoxPicture ComposeErrorBox(FontEngine& font, std::string_view textUtf8, bool buttonPressed)
{
    const std::vector<std::string> lines = Lines(textUtf8);
    int textWidth = 0, lineHeight = 0;
    for (const std::string& line : lines) {
        // An empty line is measured as a space, so a message of empty lines still gets a line
        // height.
        const TSize extent = font.TextExtent(line.empty() ? " " : line);
        textWidth = std::max(textWidth, extent.Width);
        lineHeight = std::max(lineHeight, extent.Height);
    }
    const int textHeight = lineHeight * int(lines.size());
    const int textLeft = Margin + IconSize + IconGap;
    const int textTop = Margin + std::max(0, (IconSize - textHeight) / 2);
    const int contentBottom = std::max(Margin + IconSize, textTop + textHeight);
    // Short messages get the minimum of 75 + 22 + 60 = 157 pixels; texts wider than 91 widen the
    // box.
    const int width = std::max(textLeft + textWidth + Margin, ButtonSize.Width + 2 * Margin + 60);
    const int buttonTop = contentBottom + ButtonGap;
    const int height = buttonTop + ButtonSize.Height + Margin;

    ErrorBoxPicture box{TBitmap(width, height, clBtnFace), {}};
    DrawStopIcon(box.Picture, Margin, Margin);
    for (std::size_t i = 0; i < lines.size(); ++i)
        font.DrawString(box.Picture, textLeft, textTop + int(i) * lineHeight, lines[i], clWindowText,
            {0, 0, width, height});
    const int buttonLeft = (width - ButtonSize.Width) / 2;
    box.Button = {buttonLeft, buttonTop, buttonLeft + ButtonSize.Width, buttonTop + ButtonSize.Height};
    DrawButton(box.Picture, font, box.Button, buttonPressed);
    return box;
}

// Pointer inputs refresh m_over, while m_held changes on press and release alone. Sunken combines
// the two, so ask it after each input to know how to draw the button.
bool ErrorBoxButtonRule::Take(const ErrorBoxInput& input)
{
    using Kind = ErrorBoxInput::Kind;
    switch (input.Type) {
    case Kind::Press:
        m_over = m_button.Contains(input.At);
        // A press off the button also clears the hold, so sliding onto OK and releasing there does
        // nothing.
        m_held = m_over;
        return false;
    case Kind::Move:
        m_over = m_button.Contains(input.At);
        return false;
    case Kind::Release: {
        m_over = m_button.Contains(input.At);
        // The hold ends wherever the release lands, so a second release without a new press cannot
        // dismiss the box.
        const bool wasHeld = std::exchange(m_held, false);
        return wasHeld && m_over;
    }
    case Kind::Key:
        // Keys act on the press and ignore the pointer, even while the button is held.
        return input.Key != ErrorBoxKey::Other;
    case Kind::Close:
        return true;
    }
    return false;
}
