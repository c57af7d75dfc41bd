// The page's input as the window's events: the window's pixels at each scale, the buttons and keys, double-clicks by
// time and place; the box's input as the error box's.
#include "platform/web/PageInput.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Feeds hand-made page inputs to PageInputTranslator and BoxInputOf and compares the results with
// the events expected. Translate takes an input with the window's desk position and scale, and
// gives an optional event, empty when the input is not the window's business. The translator
// remembers the last press between calls so that it can pair double-clicks, so tests with presses
// mostly take a new one per case. BoxInputOf is a plain function that keeps no translator. This
// helper fills the common fields; a test that needs modifiers or the box's surface sets them on
// the returned input.
PageInput Input(PageInput::Kind kind, TPoint desk, int button = 0, unsigned held = 0, std::uint32_t time = 0)
{
    PageInput input;
    input.Type = kind;
    input.Desk = desk;
    input.Button = button;
    input.Held = held;
    input.TimeMs = time;
    return input;
}

}  // namespace

TEST(PageInput, PositionsAreTheWindowsPixelsAtItsPlaceAndScale)
{
    PageInputTranslator translator;
    struct Case {
        const char* Name;
        TPoint Desk;
        TPoint Window;
        int Scale;
        TPoint Expected;
    };
    // clang-format off
    for (const Case& c : {
             // Expected is the desk point less the window's place, divided by the scale and
             // rounded towards minus infinity. At scale 2, 301 - 100 = 201 gives 100, and 99 - 100
             // = -1 gives -1, where C++ integer division would give 0 and put the pointer on the
             // window's first pixel.
             Case{"scale 1",                               {300, 200}, {100, 50},  1, {200, 150}},
             Case{"scale 2: two device pixels a pixel",    {301, 201}, {100, 50},  2, {100, 75}},
             Case{"scale 3, the last device pixel of one", {108, 58},  {100, 50},  3, {2, 2}},
             Case{"left of and above: rounded down",       {99, 49},   {100, 50},  2, {-1, -1}},
             Case{"a window partly off the desk",          {0, 0},     {-40, -3},  2, {20, 1}},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        const auto event = translator.Translate(Input(PageInput::Kind::Move, c.Desk), c.Window, c.Scale);
        // The result is an optional, so it must be known to hold an event before it is
        // dereferenced; a failure here ends the whole test, not just this case.
        ASSERT_TRUE(event);
        EXPECT_EQ(event->Kind, BackendEvent::Type::MouseMove);
        EXPECT_EQ(event->Position, c.Expected);
    }
}

TEST(PageInput, TheDomsButtonsAndKeysBecomeTheGuiLibrarys)
{
    // Button and Held number the buttons differently: Button is 0 left, 1 middle, 2 right, while
    // Held is a bit mask with 1 left, 2 right, 4 middle. The middle press is therefore Button 1
    // with Held 4.
    struct Case {
        const char* Name;
        PageInput::Kind Kind;
        int Button;
        unsigned Held;
        unsigned Modifiers;
        BackendEvent::Type Type;
        TMouseButton Expected;
        TShiftState Shift;
    };
    using K = PageInput::Kind;
    using T = BackendEvent::Type;
    // clang-format off
    for (const Case& c : {
             Case{"left press, held with it",     K::Press,   0, 1, 0, T::MouseDown, mbLeft,   ssLeft},
             Case{"middle press: the DOM's 1",    K::Press,   1, 4, 0, T::MouseDown, mbMiddle, ssMiddle},
             Case{"right press: the DOM's 2",     K::Press,   2, 2, 0, T::MouseDown, mbRight,  ssRight},
             Case{"right release, left held",     K::Release, 2, 1, 0, T::MouseUp,   mbRight,  ssLeft},
             Case{"Shift, Alt and Ctrl",          K::Release, 0, 0, 7, T::MouseUp,   mbLeft,   ssShift | ssAlt | ssCtrl},
             Case{"a move with all three held",   K::Move,    0, 7, 1, T::MouseMove, mbLeft,   ssShift | ssLeft | ssRight | ssMiddle},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        // A new translator per case, so no press of an earlier case can pair with this one and add
        // ssDouble to the shift state.
        PageInputTranslator translator;
        PageInput input = Input(c.Kind, {10, 10}, c.Button, c.Held);
        input.Modifiers = c.Modifiers;
        const auto event = translator.Translate(input, {0, 0}, 1);
        ASSERT_TRUE(event);
        EXPECT_EQ(event->Kind, c.Type);
        // A move is not about one button, so the mbLeft in its table row is only a filler and is
        // not compared.
        if (c.Kind != K::Move)
            EXPECT_EQ(event->Button, c.Expected);
        // The whole set is compared, so a flag too many fails as surely as a missing one.
        EXPECT_EQ(event->Shift, c.Shift);
    }
}

TEST(PageInput, ButtonsWithoutANameTheLayoutARestoreAndTheBoxsInputTranslateToNothing)
{
    PageInputTranslator translator;
    EXPECT_FALSE(translator.Translate(Input(PageInput::Kind::Press, {1, 1}, 3, 8), {0, 0}, 1));  // "back"
    EXPECT_FALSE(translator.Translate(Input(PageInput::Kind::Layout, {0, 0}), {0, 0}, 1));
    EXPECT_FALSE(translator.Translate(Input(PageInput::Kind::Restore, {0, 0}), {0, 0}, 1));
    // A left press that would translate if it were the window's; only the surface differs, so the
    // empty result comes from that alone.
    PageInput boxPress = Input(PageInput::Kind::Press, {1, 1}, 0, 1);
    boxPress.For = PageInput::Surface::Box;
    EXPECT_FALSE(translator.Translate(boxPress, {0, 0}, 1)) << "the box's input left in the queue once it has gone";
    // Leaving counts wherever the pointer is; only the kind is checked, not the position.
    const auto leave = translator.Translate(Input(PageInput::Kind::Leave, {500, 500}), {0, 0}, 1);
    ASSERT_TRUE(leave);
    EXPECT_EQ(leave->Kind, BackendEvent::Type::MouseLeave);
}

TEST(PageInput, DoubleClicksAreDecidedByTheTimeStampsAndTheDeskPixels)
{
    // Each case: two presses after one another; the second's time and place, and whether it pairs.
    struct Case {
        const char* Name;
        int SecondButton;
        TPoint SecondAt;
        std::uint32_t SecondTime;
        bool Double;
    };
    // clang-format off
    for (const Case& c : {
             // The first press is at (100, 100) at time 1000, so 1500 is the last time that pairs.
             // With the window at 40 and scale 2, desk x 100 is window pixel 30, and both 102 and
             // 103 are pixel 31: only a distance taken in desk pixels can tell the pairing case
             // from the other.
             Case{"quick, same place",                 0, {100, 100}, 1300, true},
             Case{"500 ms later still",                0, {100, 100}, 1500, true},
             Case{"501 ms later: two clicks",          0, {100, 100}, 1501, false},
             Case{"2 desk pixels away",                0, {102, 98},  1100, true},
             Case{"3 desk pixels away",                0, {103, 100}, 1100, false},
             Case{"another button",                    2, {100, 100}, 1100, false},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        // The last press is the translator's state, so each case needs its own to start from a
        // known first press.
        PageInputTranslator translator;
        // The window's scale and place do not matter: the rule is the desk's, like a screen's.
        ASSERT_TRUE(translator.Translate(Input(PageInput::Kind::Press, {100, 100}, 0, 1, 1000), {40, 40}, 2));
        const auto second =
            translator.Translate(Input(PageInput::Kind::Press, c.SecondAt, c.SecondButton, 1, c.SecondTime), {40, 40},
                2);
        ASSERT_TRUE(second);
        EXPECT_EQ(second->DoubleClick, c.Double);
        // A double-click is told twice, by DoubleClick and by ssDouble in the shift state, and the
        // two must agree.
        EXPECT_EQ((second->Shift & ssDouble) != 0, c.Double);
    }
}

TEST(PageInput, AThirdQuickPressStartsOverAndAModalBoxForgetsThePresses)
{
    PageInputTranslator translator;
    // All presses share one translator, place and button, so only the time and what is remembered
    // decide. The result is dereferenced at once, which relies on a left press always giving an
    // event.
    const auto press = [&translator](std::uint32_t time) {
        return translator.Translate(Input(PageInput::Kind::Press, {50, 50}, 0, 1, time), {0, 0}, 1)->DoubleClick;
    };
    EXPECT_FALSE(press(1000));
    EXPECT_TRUE(press(1100));
    // Only 100 ms after the press before, but that one completed a pair and cannot also begin the
    // next. This press begins a new pair, which the one at 1300 completes.
    EXPECT_FALSE(press(1200));
    EXPECT_TRUE(press(1300));
    translator.ForgetPresses();
    EXPECT_FALSE(press(1400));
    // The page's clock wraps like any 32-bit clock: still 100 ms apart.
    EXPECT_FALSE(press(0xFFFFFFC0u));
    // Unsigned subtraction wraps: 0x24 - 0xFFFFFFC0 is 0x64, or 100 ms. Comparing the stamps in a
    // wider or signed type could see time running backwards and miss the pair.
    EXPECT_TRUE(press(0x00000024u));
}

TEST(BoxInput, TheBoxsSurfaceGivesTheBoxsRuleItsPixelsLeftButtonAndKeys)
{
    using K = PageInput::Kind;
    using B = ErrorBoxInput::Kind;
    struct Case {
        const char* Name;
        PageInput::Surface For;
        K Kind;
        TPoint Desk;
        int Button;  // or keyCode
        // Empty where the input is not for the box to act on.
        std::optional<B> Expected;
        TPoint At;
        ErrorBoxKey Key;
    };
    const auto box = PageInput::Surface::Box;
    const auto window = PageInput::Surface::Window;
    // The box's picture at (200, 100) on the desk, at scale 2.
    // clang-format off
    for (const Case& c : {
             // (251 - 200) / 2 and (121 - 100) / 2 round down to (25, 10). The key rows expect the
             // default point, although their desk position (0, 0) would come out as (-100, -50): a
             // key carries no position.
             Case{"a left press, in box pixels",        box,    K::Press,   {251, 121}, 0,  B::Press,   {25, 10}, ErrorBoxKey::Other},
             Case{"left of and above it, rounded down", box,    K::Move,    {199, 99},  0,  B::Move,    {-1, -1}, ErrorBoxKey::Other},
             Case{"a left release",                     box,    K::Release, {200, 100}, 0,  B::Release, {0, 0},   ErrorBoxKey::Other},
             Case{"the right button: nothing",          box,    K::Press,   {251, 121}, 2,  std::nullopt, {},    ErrorBoxKey::Other},
             Case{"Enter (the keypad's too)",           box,    K::Key,     {0, 0},     13, B::Key,     {},       ErrorBoxKey::Enter},
             Case{"Space",                              box,    K::Key,     {0, 0},     32, B::Key,     {},       ErrorBoxKey::Space},
             Case{"Escape",                             box,    K::Key,     {0, 0},     27, B::Key,     {},       ErrorBoxKey::Escape},
             Case{"another key",                        box,    K::Key,     {0, 0},     65, B::Key,     {},       ErrorBoxKey::Other},
             Case{"the window's press: dropped",        window, K::Press,   {251, 121}, 0,  std::nullopt, {},    ErrorBoxKey::Other},
             Case{"a layout is the backend's",          box,    K::Layout,  {0, 0},     0,  std::nullopt, {},    ErrorBoxKey::Other},
             Case{"so is a restore",                    window, K::Restore, {0, 0},     0,  std::nullopt, {},    ErrorBoxKey::Other},
         }) {
        // clang-format on
        SCOPED_TRACE(c.Name);
        // For a key, the button argument carries the key code.
        PageInput input = Input(c.Kind, c.Desk, c.Button);
        input.For = c.For;
        const auto taken = BoxInputOf(input, {200, 100}, 2);
        // Comparing presence first makes both dereferences below valid; where both are empty,
        // there is nothing more to compare.
        ASSERT_EQ(taken.has_value(), c.Expected.has_value());
        if (!taken)
            continue;
        EXPECT_EQ(taken->Type, *c.Expected);
        EXPECT_EQ(taken->At, c.At);
        EXPECT_EQ(taken->Key, c.Key);
    }
}
