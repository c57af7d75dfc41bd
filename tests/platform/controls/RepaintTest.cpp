// What reaches the screen and when: dirty rectangles, frames, clipping, label drawing and sizing.
#include "tests/platform/controls/ControlsFixture.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <tuple>

namespace {

constexpr TColor Red = 0xFF0000;
// The same value as AddImage's default colour, so A and "hidden" are Blue without saying so. The
// cases that draw a picture's existing colour depend on this.
constexpr TColor Blue = 0x0000FF;
constexpr TColor Yellow = 0xFFFF00;
constexpr TColor White = 0xFFFFFF;

// The window: a grey background picture "back", a blue picture A (x 10-39, y 10-29), a fixed
// label L (x 90-129, y 10-29), panel P (x 10-49, y 40-69) whose red picture "inner" (window
// x 15-74, y 45-64) it clips at x 50, a blue picture "late" (x 40-69, y 50-64) created after P,
// and a hidden panel HP (x 150-179, y 40-69) with a blue picture filling it.
class RepaintScene : public TestWindow {
public:
    // The window is shown last, once all controls exist and HP is hidden, so the first frame holds
    // the finished scene and later dirty rectangles come from a test's own changes.
    RepaintScene()
    {
        AddImage("back", form, {0, 0, 200, 100}, BackColor);
        A = AddImage("A", form, {10, 10, 40, 30});
        L = AddLabel("L", form, {90, 10, 130, 30}, "L");
        P = AddPanel("P", form, {10, 40, 50, 70});
        inner = AddImage("inner", P, {5, 5, 65, 25}, Red);
        AddImage("late", form, {40, 50, 70, 65}, Blue);
        HP = AddPanel("HP", form, {150, 40, 180, 70});
        hidden = AddImage("hidden", HP, {0, 0, 30, 30});
        HP->Hide();
        application.ShowMainForm();
    }

    // Makes a change the way a handler does and returns the dirty rectangles presented after it.
    std::vector<TRect> FramesAfter(const std::function<void()>& change)
    {
        // A count rather than an iterator, since the vector may reallocate as frames are added.
        // The log is not cleared, so the first frame's rectangle stays available to the tests.
        const std::size_t before = backend.DirtyRects.size();
        change();
        application.ProcessMessages();
        return {backend.DirtyRects.begin() + long(before), backend.DirtyRects.end()};
    }

    TImage* A = nullptr;
    TLabel* L = nullptr;
    TPanel* P = nullptr;
    TImage* inner = nullptr;
    TPanel* HP = nullptr;
    TImage* hidden = nullptr;
};

// For tests that need a single scene. The table test below builds a RepaintScene for each case
// instead, which is why the scene is a class apart from the gtest fixture.
class RepaintTest : public ::testing::Test, public RepaintScene {};

}  // namespace

TEST_F(RepaintTest, ShowingTheWindowPresentsItWholeOnce)
{
    // The constructor has already shown the window, so its one full rectangle is in the log before
    // the test body starts.
    EXPECT_EQ(backend.DirtyRects, (std::vector<TRect>{{0, 0, 200, 100}}));
    // Handling messages with nothing changed must present no further frame.
    EXPECT_TRUE(FramesAfter([] {}).empty());
}

TEST(Repaint, EachChangeRepaintsExactlyWhatItTouches)
{
    struct Case {
        const char* Name;
        std::function<void(RepaintScene&)> Change;
        std::vector<TRect> Dirty;  // nothing is presented when there are none
    };
    // Draws straight on the bitmap, in the picture's own coordinates, without telling the control,
    // so the window has to learn of the change from the picture. Right and bottom edges are
    // exclusive: {1, 1, 3, 4} is 2 x 3 pixels, and on A, which starts at 10,10, it becomes {11,
    // 11, 13, 14} in the window.
    const auto drawOn = [](TImage* image, TRect rect, TColor color) {
        image->Picture()->Bitmap()->Canvas()->FillRect(rect, color);
    };
    const std::vector<Case> cases = {
        {"the caption a label already has", [](RepaintScene& s) { s.L->SetCaption("L"); }, {}},
        {"showing a shown control", [](RepaintScene& s) { s.A->Show(); }, {}},
        {"hiding a hidden control", [](RepaintScene& s) { s.HP->Hide(); }, {}},
        {"hiding a control on a hidden panel", [](RepaintScene& s) { s.hidden->Hide(); }, {}},
        {"drawing on a picture on a hidden panel",
            [&](RepaintScene& s) {
                drawOn(s.hidden, {0, 0, 5, 5}, Red);
            },
            {}},
        {"a new caption", [](RepaintScene& s) { s.L->SetCaption("MM"); }, {TRect{90, 10, 130, 30}}},
        {"hiding a control", [](RepaintScene& s) { s.A->Hide(); }, {TRect{10, 10, 40, 30}}},
        {"moving a control: where it was and where it is", [](RepaintScene& s) { s.A->SetLeft(20); },
            {TRect{10, 10, 50, 30}}},
        {"showing a panel", [](RepaintScene& s) { s.HP->Show(); }, {TRect{150, 40, 180, 70}}},
        {"drawing on a picture: the drawn rectangle only",
            [&](RepaintScene& s) {
                drawOn(s.A, {1, 1, 3, 4}, Red);
            },
            {TRect{11, 11, 13, 14}}},
        {"drawing on a picture beyond its panel: clipped to the panel",
            [&](RepaintScene& s) {
                // "inner" starts at window 15,45, so this covers {45, 45, 75, 65}. P ends at x 50,
                // which leaves {45, 45, 50, 65}.
                drawOn(s.inner, {30, 0, 60, 20}, Blue);
            },
            {TRect{45, 45, 50, 65}}},
        {"several changes in one handler: one frame of their rectangles, without what lies between",
            [](RepaintScene& s) {
                // The label and A are 50 pixels apart. One enclosing rectangle, {10, 10, 130, 30},
                // would also repaint x 40-89, where nothing changed, so two rectangles are
                // expected.
                s.L->SetCaption("MM");
                s.A->Hide();
            },
            {TRect{90, 10, 130, 30}, TRect{10, 10, 40, 30}}},
        {"changes side by side: one rectangle",
            [&](RepaintScene& s) {
                // The two parts meet at x 3 and have the same rows, so their union is exactly a
                // rectangle and joining them adds no untouched pixel.
                drawOn(s.A, {1, 1, 3, 4}, Red);
                drawOn(s.A, {3, 1, 5, 4}, Red);
            },
            {TRect{11, 11, 15, 14}}},
        {"an expose: the whole window", [](RepaintScene& s) { s.backend.PushExpose(); }, {TRect{0, 0, 200, 100}}},
        {"drawing the colour a picture already has",
            [&](RepaintScene& s) {
                // A is filled with Blue already: the drawing call is made but no pixel differs, so
                // no frame is due.
                drawOn(s.A, {1, 1, 3, 4}, Blue);
            },
            {}},
        {"a part drawn over and put back in one handler, as a step does with a cell that lives on",
            [&](RepaintScene& s) {
                // Both draws happen before messages are handled, so what counts is the picture's
                // final content against what is on screen, not the number of drawing calls.
                drawOn(s.A, {1, 1, 3, 4}, Red);
                drawOn(s.A, {1, 1, 3, 4}, Blue);
            },
            {}},
        {"a part put back beside one that changed: only the changed one",
            [&](RepaintScene& s) {
                drawOn(s.A, {1, 1, 3, 4}, Red);
                drawOn(s.A, {1, 1, 3, 4}, Blue);
                // A's origin moves this to {30, 20, 32, 22}. The restored part, {11, 11, 13, 14},
                // must drop out without taking this one with it.
                drawOn(s.A, {20, 10, 22, 12}, Red);
            },
            {TRect{30, 20, 32, 22}}},
    };
    for (const Case& change : cases) {
        SCOPED_TRACE(change.Name);
        // A fresh window for each case, so that the cases cannot hide each other's effects.
        RepaintScene scene;
        const std::vector<TRect> frames = scene.FramesAfter([&] { change.Change(scene); });
        // The rectangles of one frame come in no set order.
        std::vector<TRect> got = frames, want = change.Dirty;
        // Compares all four edges, so equal sets of rectangles sort into equal vectors. A
        // rectangle presented twice still fails, as the sizes then differ.
        const auto order = [](const TRect& a, const TRect& b) {
            return std::tie(a.Top, a.Left, a.Bottom, a.Right) < std::tie(b.Top, b.Left, b.Bottom, b.Right);
        };
        std::sort(got.begin(), got.end(), order);
        std::sort(want.begin(), want.end(), order);
        EXPECT_EQ(got, want);
    }
}

TEST_F(RepaintTest, AHandlersChangesReachTheScreenOnlyAfterItReturns)
{
    // No frame count can be -1, so the check below also fails if the handler never ran.
    int framesInHandler = -1;
    A->OnClick = [&](TObject*) {
        L->SetCaption("M");
        inner->Picture()->Bitmap()->Canvas()->FillRect({0, 0, 2, 2}, Yellow);
        framesInHandler = backend.FramesPresented;
    };
    // Taken after the window's first frame, so that the difference below counts the click's frames
    // alone.
    const int before = backend.FramesPresented;
    Handle({Down(15, 15), Up(15, 15)});
    EXPECT_EQ(framesInHandler, before);
    // The caption and the drawing touch separate places but must share a single frame.
    EXPECT_EQ(backend.FramesPresented, before + 1);
    // "inner" starts at window 15,45, so this is the first pixel the handler drew.
    EXPECT_EQ(ScreenAt(15, 45), Yellow);
}

TEST_F(RepaintTest, PanelsClipTheirChildrenAndLieAbovePicturesOfTheWindow)
{
    // This point lies in both "inner" and "late". The later creation of "late" does not lift it
    // above the panel.
    EXPECT_EQ(ScreenAt(45, 55), Red) << "the panel's picture lies above the later picture";
    EXPECT_EQ(ScreenAt(49, 64), Red);
    // P covers x 10-49, so 50 is the first column beyond it. "inner" would reach to x 74
    // unclipped, and "late" shows here instead.
    EXPECT_EQ(ScreenAt(50, 55), Blue) << "the panel clips its picture at its right edge";
    // Within the unclipped width of "inner" but past the right edge of "late" at x 69, so the
    // background has to show.
    EXPECT_EQ(ScreenAt(72, 55), BackColor) << "nothing of the clipped picture shows beyond the panel";
    EXPECT_EQ(ScreenAt(12, 42), 0x00FF00) << "the panel's own colour where no child covers it";
    EXPECT_EQ(ScreenAt(160, 50), BackColor) << "a hidden panel shows nothing";
}

TEST_F(RepaintTest, APictureLargerThanItsPanelShowsNothingOfThePanel)
{
    // As a button picture one row taller than its raised panel: the bevel must not show.
    auto* panel = new TPanel(form);
    // The outer bevel is left at its default, unlike in AddPanel, so that there is a bevel to be
    // hidden.
    panel->SetParent(form);
    panel->SetBounds(100, 60, 20, 10);
    auto* picture = new TImage(form);
    picture->SetParent(panel);
    // Set before the picture is assigned, so the control takes the bitmap's 21 x 11 size and
    // reaches one pixel past the 20 x 10 panel on two sides.
    picture->SetAutoSize(true);
    picture->Picture()->Assign(TBitmap(21, 11, Yellow));
    application.ProcessMessages();
    EXPECT_EQ(picture->Width(), 21);
    // The panel's four corner pixels, all of which the bevel would colour if it were painted over
    // the picture.
    for (const TPoint p : {TPoint{100, 60}, TPoint{119, 60}, TPoint{100, 69}, TPoint{119, 69}})
        EXPECT_EQ(ScreenAt(p.X, p.Y), Yellow) << p.X << "," << p.Y;
    // The first column right of the panel, and below it the first row under it: the picture's
    // extra pixel is clipped on both sides.
    EXPECT_EQ(ScreenAt(120, 65), BackColor);
    EXPECT_EQ(ScreenAt(110, 70), BackColor);
}

TEST_F(RepaintTest, ARaisedPanelDrawsAOnePixelBevel)
{
    // Made directly because AddPanel switches the bevel off.
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(100, 60, 20, 10);
    application.ProcessMessages();
    // The panel covers x 100-119 and y 60-69, so these are its top left corner, its bottom right
    // corner and a point well inside.
    EXPECT_EQ(ScreenAt(100, 60), clBtnHighlight);
    EXPECT_EQ(ScreenAt(119, 69), clBtnShadow);
    EXPECT_EQ(ScreenAt(110, 65), clBtnFace);
}

TEST_F(RepaintTest, ATransparentLabelDrawsOnlyItsTextAndAnOpaqueOneFillsItsRectangleFirst)
{
    // The null font draws each character as a filled 6 x 13 cell and a space as nothing.
    L->Font()->SetColor(Yellow);
    L->SetColor(White);
    // With 6-pixel cells from x 90, "a" covers 90-95, the space 96-101 and "b" 102-107, over y
    // 10-22. The point 107,22 is thus the last pixel of "b".
    L->SetCaption("a b");
    application.ProcessMessages();
    EXPECT_EQ(ScreenAt(90, 10), Yellow);
    EXPECT_EQ(ScreenAt(98, 12), White) << "the space";
    EXPECT_EQ(ScreenAt(107, 22), Yellow);
    EXPECT_EQ(ScreenAt(120, 15), White) << "right of the text";
    EXPECT_EQ(ScreenAt(92, 25), White) << "below the text";

    // The caption stays the same, so the change of this property alone must cause a repaint, and
    // the white already on screen must give way to the picture behind.
    L->SetTransparent(true);
    application.ProcessMessages();
    EXPECT_EQ(ScreenAt(90, 10), Yellow);
    EXPECT_EQ(ScreenAt(98, 12), BackColor);
    EXPECT_EQ(ScreenAt(120, 15), BackColor);
    EXPECT_EQ(ScreenAt(92, 25), BackColor);
}

TEST_F(RepaintTest, LabelsDrawInTheWindowFont)
{
    // Showing the window has already drawn L, so earlier requests are dropped to leave those of
    // the new caption.
    backend.FontRequests.clear();
    // It has to differ from the present "L", as setting the same caption repaints nothing.
    L->SetCaption("M");
    application.ProcessMessages();
    ASSERT_FALSE(backend.FontRequests.empty());
    EXPECT_EQ(backend.FontRequests.back().Family, "MS Sans Serif");
    EXPECT_EQ(backend.FontRequests.back().PixelHeight, 11);
}

TEST_F(RepaintTest, ALabelSizedToItsTextGrowsAndShrinksToTheRightOfAFixedLeftEdge)
{
    auto* label = new TLabel(form);
    label->SetParent(form);
    // Only the left and top edges last: with automatic sizing left on, the caption replaces the 10
    // x 10 size by its own.
    label->SetBounds(50, 80, 10, 10);
    label->SetTransparent(true);
    label->SetCaption("Pokolenie: 9");
    application.ProcessMessages();
    // Bounds takes a width and a height, not the right and bottom edges. The caption has 12
    // characters, which gives 72 x 13.
    EXPECT_EQ(label->BoundsRect(), Bounds(50, 80, 12 * 6, 13));

    const std::vector<TRect> grown = [&] {
        const std::size_t before = backend.DirtyRects.size();
        label->SetCaption("Pokolenie: 10");
        application.ProcessMessages();
        return std::vector<TRect>(backend.DirtyRects.begin() + long(before), backend.DirtyRects.end());
    }();
    EXPECT_EQ(label->BoundsRect(), Bounds(50, 80, 13 * 6, 13));
    // The old rectangle lies inside the new one, so a single rectangle of the new size covers
    // both.
    EXPECT_EQ(grown, std::vector<TRect>{Bounds(50, 80, 13 * 6, 13)});
    // The thirteenth cell covers x 122-127, and this is x 123. The same point is checked again
    // after the label shrinks.
    EXPECT_EQ(ScreenAt(50 + 12 * 6 + 1, 85), clWindowText) << "the new digit is on screen";

    label->SetCaption("Pokolenie: 1");
    application.ProcessMessages();
    EXPECT_EQ(label->BoundsRect(), Bounds(50, 80, 12 * 6, 13));
    EXPECT_EQ(ScreenAt(50 + 12 * 6 + 1, 85), BackColor) << "the area the label left is repainted";
}

TEST_F(RepaintTest, ALabelMeasuresItsCaptionWhenItIsPutOnTheWindow)
{
    // Off the window there is no font engine to measure with: the label keeps the bounds it has,
    // and nothing fails, until it is on the window, by a parent of its own or its parent's.
    for (const bool onPanel : {false, true}) {
        SCOPED_TRACE(onPanel ? "on a panel that is then put on the window" : "put on the window itself");
        // The form owns the labels and panels of both rounds, so they live on until the window
        // goes and are not deleted here.
        auto* label = new TLabel(form);
        TPanel* panel = onPanel ? new TPanel(form) : nullptr;
        // The label now has a parent, but one that is not on the window itself, so it still cannot
        // measure.
        if (panel)
            label->SetParent(panel);
        label->SetBounds(50, 80, 1, 1);
        label->SetCaption("Uwaga");
        EXPECT_EQ(label->BoundsRect(), Bounds(50, 80, 1, 1));
        if (panel)
            panel->SetParent(form);
        else
            label->SetParent(form);
        // Checked without handling messages: being put on the window sizes the label at once.
        // "Uwaga" has 5 characters, so 30 x 13.
        EXPECT_EQ(label->BoundsRect(), Bounds(50, 80, 5 * 6, 13));
    }
}

TEST_F(RepaintTest, AFixedSizeLabelKeepsItsRectangle)
{
    // 31 characters of 6 pixels would need 186 pixels, against the label's 40. AddLabel turned
    // automatic sizing off, so the bounds must not follow.
    L->SetCaption("a much longer caption than fits");
    EXPECT_EQ(L->BoundsRect(), (TRect{90, 10, 130, 30}));
    application.ProcessMessages();
    EXPECT_EQ(ScreenAt(131, 15), BackColor) << "the text is clipped to the label";
}

TEST_F(RepaintTest, APictureThatFillsItsPanelFollowsThePanelsSize)
{
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBevelOuter(bvNone);
    panel->SetBounds(100, 60, 20, 10);
    auto* picture = new TImage(form);
    picture->SetParent(panel);
    picture->SetAlign(alClient);
    // A child's bounds are relative to its panel, so they start at 0,0. The alignment takes effect
    // at once, with no messages handled.
    EXPECT_EQ(picture->BoundsRect(), (TRect{0, 0, 20, 10}));
    // The child must be aligned again whenever its panel is resized, not just when the alignment
    // is set.
    panel->SetBounds(100, 60, 30, 15);
    EXPECT_EQ(picture->BoundsRect(), (TRect{0, 0, 30, 15}));
}

TEST_F(RepaintTest, WhereAPictureDoesNotReachItsPanelStillPaintsAsThePictureChanges)
{
    // A panel is not painted under a picture that covers it, only where the picture leaves it.
    TPanel* panel = AddPanel("Q", form, {100, 60, 140, 80});
    auto* picture = new TImage(form);
    picture->SetParent(panel);
    // The control fills the panel throughout. What varies is the bitmap inside it, so control
    // bounds alone cannot tell whether the panel shows.
    picture->SetBounds(0, 0, 40, 20);
    const auto showing = [&](const TBitmap& bitmap) {
        picture->Picture()->Assign(bitmap);
        application.ProcessMessages();
    };
    // The bitmap covers window x 100-129 and y 60-69, so 105,65 lies on it and 135,75 lies outside
    // it both ways.
    showing(TBitmap(30, 10, Yellow));
    EXPECT_EQ(ScreenAt(105, 65), Yellow);
    EXPECT_EQ(ScreenAt(135, 75), 0x00FF00) << "the panel beside and below a smaller picture";
    showing(TBitmap(40, 20, Blue));
    EXPECT_EQ(ScreenAt(135, 75), Blue);
    // Going from full cover to a smaller bitmap must bring the panel's painting back, or the blue
    // of the previous picture would stay at 135,75.
    showing(TBitmap(10, 10, Yellow));
    EXPECT_EQ(ScreenAt(135, 75), 0x00FF00) << "the panel again once the picture shrank";
    EXPECT_EQ(ScreenAt(105, 65), Yellow);
}
