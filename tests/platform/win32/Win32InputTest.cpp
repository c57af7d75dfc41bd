// The main window's messages as the control tree's input events, without a window.
#include "platform/win32/Win32Input.h"

#include "platform/win32/WindowsApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The lParam of a mouse message: the client position's two signed 16-bit halves.
std::intptr_t At(int x, int y)
{
    // The step through an unsigned 16-bit type keeps a negative x from spreading its sign bits
    // over y's half: At(-5, -300) packs 0xFFFB and 0xFED4 into 0xFED4FFFB. Each coordinate must
    // fit a signed 16-bit value.
    return std::intptr_t(std::uint16_t(std::int16_t(x)) | std::uint32_t(std::uint16_t(std::int16_t(y))) << 16);
}

using Type = BackendEvent::Type;

}  // namespace

TEST(Win32Input, MouseMessagesBecomeEventsInTheWindowsOwnPixels)
{
    // Each row is one message with the scale and Alt state given beside it, and the complete event
    // it must become.
    struct Case {
        const char* what;
        WindowMessage message;
        // Client pixels are divided by this and rounded down. At scale 3, (-1, -4) becomes (-1,
        // -2); plain integer division would give (0, -1), moving a captured pointer back towards
        // the window.
        int scale;
        // Passed separately because a mouse message's wParam has flags for Shift and Ctrl but none
        // for Alt.
        bool alt;
        // In order: kind, position, button, double-click, shift state. Held buttons are those
        // after the message, so a press includes its own button and a release does not.
        BackendEvent event;
    };
    // clang-format off
    const Case cases[] = {
        {"a move", {WM_MOUSEMOVE, 0, At(10, 20)}, 1, false, {Type::MouseMove, {10, 20}, mbLeft, false, 0}},
        {"a move with the left button held", {WM_MOUSEMOVE, MK_LBUTTON, At(3, 4)}, 1, false,
            {Type::MouseMove, {3, 4}, mbLeft, false, ssLeft}},
        {"a left press holds its button", {WM_LBUTTONDOWN, MK_LBUTTON, At(5, 6)}, 1, false,
            {Type::MouseDown, {5, 6}, mbLeft, false, ssLeft}},
        {"a right press with Shift and Ctrl", {WM_RBUTTONDOWN, MK_RBUTTON | MK_SHIFT | MK_CONTROL, At(7, 8)}, 1, false,
            {Type::MouseDown, {7, 8}, mbRight, false, ssRight | ssShift | ssCtrl}},
        {"a middle press with Alt", {WM_MBUTTONDOWN, MK_MBUTTON, At(1, 2)}, 1, true,
            {Type::MouseDown, {1, 2}, mbMiddle, false, ssMiddle | ssAlt}},
        {"the system's double-click is the second press", {WM_LBUTTONDBLCLK, MK_LBUTTON, At(9, 9)}, 1, false,
            {Type::MouseDown, {9, 9}, mbLeft, true, ssLeft | ssDouble}},
        {"a right double-click", {WM_RBUTTONDBLCLK, MK_RBUTTON, At(9, 9)}, 1, false,
            {Type::MouseDown, {9, 9}, mbRight, true, ssRight | ssDouble}},
        {"a middle double-click", {WM_MBUTTONDBLCLK, MK_MBUTTON, At(9, 9)}, 1, false,
            {Type::MouseDown, {9, 9}, mbMiddle, true, ssMiddle | ssDouble}},
        {"a left release no longer holds it", {WM_LBUTTONUP, 0, At(5, 6)}, 1, false,
            {Type::MouseUp, {5, 6}, mbLeft, false, 0}},
        {"a right release with the left still held", {WM_RBUTTONUP, MK_LBUTTON, At(5, 6)}, 1, false,
            {Type::MouseUp, {5, 6}, mbRight, false, ssLeft}},
        {"a middle release", {WM_MBUTTONUP, 0, At(0, 0)}, 1, false, {Type::MouseUp, {0, 0}, mbMiddle, false, 0}},
        {"captured, left of and above the window", {WM_MOUSEMOVE, MK_LBUTTON, At(-5, -300)}, 1, false,
            {Type::MouseMove, {-5, -300}, mbLeft, false, ssLeft}},
        {"right of and below the window", {WM_LBUTTONUP, 0, At(2000, 1500)}, 1, false,
            {Type::MouseUp, {2000, 1500}, mbLeft, false, 0}},
        {"at scale 2, divided", {WM_LBUTTONDOWN, MK_LBUTTON, At(11, 20)}, 2, false,
            {Type::MouseDown, {5, 10}, mbLeft, false, ssLeft}},
        {"at scale 3, negative positions round down", {WM_MOUSEMOVE, MK_LBUTTON, At(-1, -4)}, 3, false,
            {Type::MouseMove, {-1, -2}, mbLeft, false, ssLeft}},
        {"at scale 2, the last pixel of a block", {WM_MOUSEMOVE, 0, At(1437, 1077)}, 2, false,
            {Type::MouseMove, {718, 538}, mbLeft, false, 0}},
    };
    // clang-format on
    for (const Case& c : cases) {
        const auto event = EventOfMessage(c.message, c.scale, c.alt);
        // An empty result must stop the test here, as the checks below dereference it.
        ASSERT_TRUE(event) << c.what;
        EXPECT_EQ(event->Kind, c.event.Kind) << c.what;
        EXPECT_EQ(event->Position, c.event.Position) << c.what;
        // Compared for moves too, which must carry mbLeft although no button caused them.
        EXPECT_EQ(event->Button, c.event.Button) << c.what;
        EXPECT_EQ(event->DoubleClick, c.event.DoubleClick) << c.what;
        // A system double-click shows both in DoubleClick and as ssDouble here, beside the held
        // button.
        EXPECT_EQ(event->Shift, c.event.Shift) << c.what;
    }
}

TEST(Win32Input, TheSystemsCloseAndTheLeavingPointerAreEventsAndTheRestIsNot)
{
    EXPECT_EQ(EventOfMessage({WM_CLOSE, 0, 0}, 1, false)->Kind, Type::CloseRequest);
    // The scale does not matter to this one: only the kind is compared.
    EXPECT_EQ(EventOfMessage({WM_MOUSELEAVE, 0, 0}, 2, false)->Kind, Type::MouseLeave);
    // Side buttons, the wheel, keys, the painting and the system's own commands are not the
    // control tree's; neither is a press outside the client area.
    for (const unsigned message :
        {unsigned(WM_XBUTTONDOWN), unsigned(WM_XBUTTONUP), unsigned(WM_MOUSEWHEEL), unsigned(WM_KEYDOWN),
            unsigned(WM_PAINT), unsigned(WM_SYSCOMMAND), unsigned(WM_NCLBUTTONDOWN), unsigned(WM_DESTROY)})
        EXPECT_FALSE(EventOfMessage({message, MK_LBUTTON, At(1, 1)}, 1, false)) << message;
}

// A release that went to another window (the program was held up between the press and the
// release outside) is handed out before the first event that shows it, off the window: where that
// event is when it is off the window too, else at (-1, -1). Were it handed out where the event is
// over the window, a press that came back to the control it began on (the next press there, say)
// would make a click of a release made outside.
TEST(MissedReleases, AReleaseThatWentElsewhereComesOffTheWindowBeforeTheEventThatShowsIt)
{
    using Events = std::vector<BackendEvent>;
    // On the window means x from 0 to 99 and y from 0 to 79, so (99, 79) is its last pixel and
    // (100, 10) is already off it.
    const TSize window{100, 80};
    const BackendEvent leftDown{Type::MouseDown, {50, 60}, mbLeft, false, ssLeft};
    // Lists the left button as held too, as a second press during the first would. Without ssLeft,
    // this event would itself show that the left release had been missed.
    const BackendEvent rightDown{Type::MouseDown, {50, 60}, mbRight, false, ssRight | ssLeft};
    // Where a missed release is put when the event that shows it lies over the window.
    const TPoint off{-1, -1};
    // A row gives the events already taken, the next one, and what that one must bring out: any
    // missed releases first, then the event itself unchanged.
    struct Case {
        const char* what;
        // Only these decide which buttons count as held when the next event comes.
        Events before;  // handed out earlier
        BackendEvent next;
        // A made-up release keeps modifier keys such as ssShift from the event that shows it, and
        // lists the buttons not yet released. With both missed, the left comes first with ssRight,
        // then the right with 0. A new press's own button and ssDouble are left out. A second
        // press of a held button also proves a missed release, although its shift state still says
        // the button is down.
        Events expected;
    };
    // clang-format off
    const Case cases[] = {
        {"a move over the window without the button held", {leftDown}, {Type::MouseMove, {30, 20}, mbLeft, false, ssShift},
            {{Type::MouseUp, off, mbLeft, false, ssShift}, {Type::MouseMove, {30, 20}, mbLeft, false, ssShift}}},
        {"a move off the window without the button held", {leftDown}, {Type::MouseMove, {300, 200}, mbLeft, false, 0},
            {{Type::MouseUp, {300, 200}, mbLeft, false, 0}, {Type::MouseMove, {300, 200}, mbLeft, false, 0}}},
        {"just past the right edge is off the window", {leftDown}, {Type::MouseMove, {100, 10}, mbLeft, false, 0},
            {{Type::MouseUp, {100, 10}, mbLeft, false, 0}, {Type::MouseMove, {100, 10}, mbLeft, false, 0}}},
        {"left of it too", {leftDown}, {Type::MouseMove, {-3, 5}, mbLeft, false, 0},
            {{Type::MouseUp, {-3, 5}, mbLeft, false, 0}, {Type::MouseMove, {-3, 5}, mbLeft, false, 0}}},
        {"the last pixel is on it", {leftDown}, {Type::MouseMove, {99, 79}, mbLeft, false, 0},
            {{Type::MouseUp, off, mbLeft, false, 0}, {Type::MouseMove, {99, 79}, mbLeft, false, 0}}},
        {"the release itself is no missed one", {leftDown}, {Type::MouseUp, {-40, 700}, mbLeft, false, 0},
            {{Type::MouseUp, {-40, 700}, mbLeft, false, 0}}},
        {"a move with the button still held", {leftDown}, {Type::MouseMove, {1, 2}, mbLeft, false, ssLeft},
            {{Type::MouseMove, {1, 2}, mbLeft, false, ssLeft}}},
        {"the same button pressed anew, beside the first press", {leftDown}, {Type::MouseDown, {52, 61}, mbLeft, false, ssLeft},
            {{Type::MouseUp, off, mbLeft, false, 0}, {Type::MouseDown, {52, 61}, mbLeft, false, ssLeft}}},
        {"the right released elsewhere, the left still held", {leftDown, rightDown},
            {Type::MouseMove, {9, 9}, mbLeft, false, ssLeft},
            {{Type::MouseUp, off, mbRight, false, ssLeft}, {Type::MouseMove, {9, 9}, mbLeft, false, ssLeft}}},
        {"both released elsewhere, left first", {leftDown, rightDown}, {Type::MouseMove, {9, 9}, mbLeft, false, 0},
            {{Type::MouseUp, off, mbLeft, false, ssRight}, {Type::MouseUp, off, mbRight, false, 0},
             {Type::MouseMove, {9, 9}, mbLeft, false, 0}}},
        {"another button's press where the left one was made", {leftDown},
            {Type::MouseDown, {50, 60}, mbMiddle, true, ssMiddle | ssDouble},
            {{Type::MouseUp, off, mbLeft, false, 0}, {Type::MouseDown, {50, 60}, mbMiddle, true, ssMiddle | ssDouble}}},
        {"leaving says nothing of the buttons", {leftDown}, {Type::MouseLeave, {}, mbLeft, false, 0},
            {{Type::MouseLeave, {}, mbLeft, false, 0}}},
        {"nor does the close", {leftDown}, {Type::CloseRequest, {}, mbLeft, false, 0},
            {{Type::CloseRequest, {}, mbLeft, false, 0}}},
        {"nothing was held", {}, {Type::MouseMove, {3, 3}, mbLeft, false, 0}, {{Type::MouseMove, {3, 3}, mbLeft, false, 0}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The held buttons live in this object, so a new one per case keeps a press from leaking
        // into the next row.
        MissedReleases releases;
        // What these calls return is not looked at; they only set up which buttons are held.
        for (const BackendEvent& earlier : c.before)
            releases.Take(earlier, window);
        // A leave or a close has no buttons in its shift state either, yet must come back alone:
        // for those kinds, the absence is no sign of a release.
        const Events got = releases.Take(c.next, window);
        // The loop below indexes the expected list by the size of the result, so the sizes must
        // match before it runs.
        ASSERT_EQ(got.size(), c.expected.size()) << c.what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Kind, c.expected[i].Kind) << c.what << ", event " << i;
            // The place matters as much as the order: a made-up release over the window could
            // complete a click there.
            EXPECT_EQ(got[i].Position, c.expected[i].Position) << c.what << ", event " << i;
            EXPECT_EQ(got[i].Button, c.expected[i].Button) << c.what << ", event " << i;
            EXPECT_EQ(got[i].DoubleClick, c.expected[i].DoubleClick) << c.what << ", event " << i;
            EXPECT_EQ(got[i].Shift, c.expected[i].Shift) << c.what << ", event " << i;
        }
    }
}

TEST(MissedReleases, ThePressesTheErrorBoxEndedAreForgotten)
{
    MissedReleases releases;
    // Leaves the left button held, as far as this object knows.
    releases.Take({Type::MouseDown, {5, 5}, mbLeft, false, ssLeft}, {100, 80});
    // Drops the held button without handing out a release for it.
    releases.Forget();
    // Without the Forget above, this move with no button held would bring out a left release at
    // (-1, -1) first, and so two events in place of one.
    const auto got = releases.Take({Type::MouseMove, {6, 6}, mbLeft, false, 0}, {100, 80});
    // Also makes sure there is an element to index below.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Kind, Type::MouseMove);
}
