// The error box's picture in the window's face: its size, the OK button's place, the pressed look; the button's rule.
#include "platform/backend/ErrorBox.h"

#include "platform/font/BitmapFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Whether two pictures of one size differ anywhere outside area.
bool DifferOutside(const TBitmap& a, const TBitmap& b, const TRect& area)
{
    // The bounds come from a alone, so b must be at least as wide and as high.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (!area.Contains({x, y}) && a.ScanLine(y)[x] != b.ScanLine(y)[x])
                return true;
    return false;
}

// The width of the widest of the text's lines.
int WidestLine(FontEngine& font, std::string_view text)
{
    int widest = 0;
    // The test is <= so that an empty text, or one ending in a line break, still gives its last,
    // empty line. For "a\nb" the starts are 0 and 2; the next, 4, is past the size of 3 and ends
    // the loop.
    for (std::size_t start = 0; start <= text.size();) {
        // find gives npos when no line break is left; the minimum turns that into the end of the
        // text.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        widest = std::max(widest, font.TextExtent(text.substr(start, end - start)).Width);
        // Steps over the line break. After the last line this is size() + 1, without which the
        // loop would not end.
        start = end + 1;
    }
    return widest;
}

}  // namespace

TEST(ErrorBox, TheOkButtonStandsCentredAMarginAboveTheBottomEdge)
{
    // The same face composes the box and measures the expected sizes, so the bounds below hold for
    // whatever metrics it has.
    BitmapFont face;
    const TSize line = face.TextExtent("Brak pliku.");
    const struct {
        const char* What;
        const char* Text;
    } cases[] = {
        {"a short message", "Brak pliku."},
        {"two lines", "Nie mogę wczytać obrazka.\nBrak pliku."},
        {"a long line widens the box",
            "Nie można odczytać obrazka RCDATA TloPlansza: dane JPEG są niepełne albo uszkodzone."},
        {"an empty message", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const ErrorBoxPicture box = ComposeErrorBox(face, c.Text, false);
        const int width = box.Picture.Width(), height = box.Picture.Height();
        // The extra parentheses keep the preprocessor from splitting the macro's argument at the
        // comma inside the braces.
        EXPECT_EQ((TSize{box.Button.Width(), box.Button.Height()}), ErrorBoxButtonSize);
        // Whole-number division leaves an odd pixel on the right: in a box 200 wide, (200 - 75) /
        // 2 is 62, with 63 pixels left on the other side.
        EXPECT_EQ(box.Button.Left, (width - ErrorBoxButtonSize.Width) / 2);
        EXPECT_EQ(box.Button.Bottom, height - ErrorBoxMargin);
        // Room for the stop sign (32 pixels) and the text beside it, within the margins.
        EXPECT_GE(height, ErrorBoxMargin + 32 + ErrorBoxButtonSize.Height + ErrorBoxMargin);
        // A lower bound only: the gap between sign and text, and any least width of the box, are
        // left free.
        EXPECT_GE(width, WidestLine(face, c.Text) + 2 * ErrorBoxMargin + 32);
    }
    // Here the height is bounded by the text instead of the sign, so a layout that ignored the
    // number of lines could not pass by the sign's height alone.
    const ErrorBoxPicture fourLines = ComposeErrorBox(face, "a\nb\nc\nd", false);
    EXPECT_GE(fourLines.Button.Top, ErrorBoxMargin + 4 * line.Height) << "four lines push the button down";
}

TEST(ErrorBox, APressedButtonChangesTheButtonAlone)
{
    BitmapFont face;
    const ErrorBoxPicture up = ComposeErrorBox(face, "Brak pliku.", false);
    const ErrorBoxPicture down = ComposeErrorBox(face, "Brak pliku.", true);
    // The button's rectangle is the mask for the comparison below, so it has to be the same in
    // both pictures before that comparison means anything.
    ASSERT_EQ(up.Button, down.Button);
    EXPECT_FALSE(DifferOutside(up.Picture, down.Picture, up.Button));
    // An empty area masks nothing, so the button's pixels count now. Together with the check
    // before, any difference found must lie inside the button.
    EXPECT_TRUE(DifferOutside(up.Picture, down.Picture, {0, 0, 0, 0})) << "the pressed button looks sunken";
}

TEST(ErrorBoxButtonRule, APressOnOkDismissesOnlyWhenReleasedOnIt)
{
    // The button as ComposeErrorBox places it in a box of 200 x 100: 75 x 23 from (62, 66).
    const TRect button{62, 66, 137, 89};
    // Right and bottom are exclusive: edge is (137 - 1, 89 - 1), the last pixel on the button, and
    // past is one further across, at x = 137.
    const TPoint on{100, 77}, off{20, 20}, edge{136, 88}, past{137, 88};
    using Kind = ErrorBoxInput::Kind;
    const auto press = [](TPoint at) { return ErrorBoxInput{Kind::Press, at}; };
    const auto move = [](TPoint at) { return ErrorBoxInput{Kind::Move, at}; };
    const auto release = [](TPoint at) { return ErrorBoxInput{Kind::Release, at}; };
    // A key carries an empty point, so what it does cannot hang on where the pointer is.
    const auto key = [](ErrorBoxKey k) { return ErrorBoxInput{Kind::Key, {}, k}; };
    struct Case {
        const char* Name;
        std::vector<ErrorBoxInput> Inputs;
        std::string Looks;  // after each input: 's' sunken, 'r' raised, 'D' dismissed (the last)
    };
    // clang-format off
    for (const Case& c : {
             // Only a press on the button takes hold of it. While held, it looks sunken when the
             // pointer is on it and raised when off, and the release decides: on it dismisses, off
             // it lets go. So press on, move off, move on, release on reads "srsD", while a press
             // off the button stays "rrr" even when released on it.
             Case{"a click on OK",                           {press(on), release(on)},                         "sD"},
             Case{"its last pixel is on it",                 {press(edge), release(edge)},                     "sD"},
             Case{"the pixel past it is not",                {press(past), release(past)},                     "rr"},
             Case{"released off OK: the box stays",          {press(on), move(off), release(off)},             "srr"},
             Case{"off and back on, then released",          {press(on), move(off), move(on), release(on)},    "srsD"},
             Case{"a press off OK dismisses nothing",        {press(off), move(on), release(on)},              "rrr"},
             Case{"after a release off it, a click again",   {press(on), release(off), press(on), release(on)}, "srsD"},
             Case{"moves with nothing held change nothing",  {move(on), move(off), release(on)},               "rrr"},
             Case{"Enter",                                   {key(ErrorBoxKey::Enter)},                        "D"},
             Case{"Space",                                   {key(ErrorBoxKey::Space)},                        "D"},
             Case{"Escape, with OK held",                    {press(on), key(ErrorBoxKey::Escape)},            "sD"},
             Case{"another key does nothing",                {press(on), key(ErrorBoxKey::Other)},             "ss"},
             Case{"the box's close",                         {ErrorBoxInput{Kind::Close}},                     "D"},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        // A new rule for each case, so that a button still held at the end of one case does not
        // leak into the next.
        ErrorBoxButtonRule rule(button);
        std::string looks;
        for (const ErrorBoxInput& input : c.Inputs) {
            // Take returns true once the box is dismissed. The rule is not asked for its look
            // after that, and the remaining inputs are not fed to it.
            if (rule.Take(input)) {
                looks += 'D';
                break;
            }
            looks += rule.Sunken() ? 's' : 'r';
        }
        // The whole string is compared, so a dismissal that comes too early fails as well: "D" is
        // not "sD".
        EXPECT_EQ(looks, c.Looks);
    }
}
