// The window's controls: places, sizes, visibility, stacking, and the state after the show step.
#include "tests/ui/WindowFixture.h"

#include "platform/controls/Panel.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Stream.h"

namespace {

using LayoutTest = WindowTest;

// Runs on the window as the fixture leaves it, after the show step and one round of messages.
// Visible() is expected to be the control's own flag, whatever its parent's state: ImTloPlansza
// counts as visible although its panel PPlansza is hidden.
TEST_F(LayoutTest, ControlsHaveTheirPlacesSizesParentsAndVisibility)
{
    // The bounds are relative to the parent, not to the window: Imtekst stands at 0, 0 inside
    // PTekst, which itself stands at 243, 96.
    struct Place {
        const char* name;
        TControl* control;
        TControl* parent;
        TRect bounds;
        bool visible;
    };
    // The sizes of the button images come from their pictures, since those images size themselves.
    // So ImCzysc is 26 high in a panel of 25, and ImNastepne is 156 by 25 in a panel of 155 by 24.
    // The images aligned to the client area take their parent's size instead.
    auto* f = FGlowny;
    // The two auto-sized labels are as wide as their captions in the null backend's face, six
    // pixels a character: 43 for the alert, 12 for "Pokolenie: 1".
    const Place places[] = {
        {"ImTlo", f->ImTlo, f, Bounds(0, 0, 719, 539), true},
        {"LClose", f->LClose, f, Bounds(673, 5, 17, 17), true},
        {"Lminimize", f->Lminimize, f, Bounds(652, 5, 17, 17), true},
        {"LListwa", f->LListwa, f, Bounds(8, 3, 577, 17), true},
        {"LPanels", f->LPanels, f, Bounds(8, 520, 545, 17), true},
        {"PTekst", f->PTekst, f, Bounds(243, 96, 361, 361), false},
        {"Imtekst", f->Imtekst, f->PTekst, Bounds(0, 0, 361, 361), true},
        {"PPlansza", f->PPlansza, f, Bounds(71, 98, 578, 354), false},
        {"ImTloPlansza", f->ImTloPlansza, f->PPlansza, Bounds(0, 0, 578, 354), true},
        {"LAlert", f->LAlert, f->PPlansza, Bounds(48, 32, 43 * 6, 13), false},
        {"LPokolenie", f->LPokolenie, f->PPlansza, Bounds(253, 333, 12 * 6, 13), true},
        {"PORobalach", f->PORobalach, f, Bounds(587, 31, 113, 24), true},
        {"Image1", f->Image1, f->PORobalach, Bounds(0, 0, 113, 24), true},
        {"PUkryjUjawnij", f->PUkryjUjawnij, f, Bounds(18, 485, 116, 29), true},
        {"ImUkryj", f->ImUkryj, f->PUkryjUjawnij, Bounds(0, 0, 116, 29), true},
        {"ImUjawnij", f->ImUjawnij, f->PUkryjUjawnij, Bounds(1, 0, 115, 29), true},
        {"PCzysc", f->PCzysc, f, Bounds(170, 489, 141, 25), true},
        {"ImCzysc", f->ImCzysc, f->PCzysc, Bounds(0, 0, 141, 26), true},
        {"PNastepnePokolenie", f->PNastepnePokolenie, f, Bounds(528, 490, 155, 24), true},
        {"ImNastepne", f->ImNastepne, f->PNastepnePokolenie, Bounds(0, 0, 156, 25), true},
    };
    for (const auto& p : places) {
        // The three checks below are shared by all rows, so the trace is what tells which control
        // failed.
        SCOPED_TRACE(p.name);
        EXPECT_EQ(p.control->Parent(), p.parent);
        EXPECT_EQ(p.control->BoundsRect(), p.bounds);
        EXPECT_EQ(p.control->Visible(), p.visible);
    }
    // The same size as ImTlo in the table, which fills the client area.
    EXPECT_EQ(f->ClientWidth(), 719);
    EXPECT_EQ(f->ClientHeight(), 539);
}

TEST_F(LayoutTest, OnlyTheCloseAndMinimiseSpotsHaveTooltipsAndTheButtonsTheHand)
{
    auto* f = FGlowny;
    EXPECT_TRUE(f->LClose->ShowHint());
    // The spot carries no text of its own; what the user sees there belongs to the background
    // picture.
    EXPECT_EQ(Caption(f->LClose), "");
    // Captions and hints are held in code page 1250, so they are converted before being compared
    // with a literal.
    EXPECT_EQ(cp1250::ToUtf8(f->LClose->Hint()), "Zamknij");
    EXPECT_TRUE(f->Lminimize->ShowHint());
    EXPECT_EQ(cp1250::ToUtf8(f->Lminimize->Hint()), "Minimalizuj");
    // The casts give the list one element type; labels and images mixed would leave it
    // undeducible.
    for (TControl* c :
        {static_cast<TControl*>(f->LClose), static_cast<TControl*>(f->Lminimize), static_cast<TControl*>(f->Image1),
            static_cast<TControl*>(f->ImUkryj), static_cast<TControl*>(f->ImUjawnij),
            static_cast<TControl*>(f->ImCzysc), static_cast<TControl*>(f->ImNastepne)})
        EXPECT_EQ(c->Cursor(), crHandPoint);
    for (TControl* c :
        {static_cast<TControl*>(f->ImTlo), static_cast<TControl*>(f->LListwa), static_cast<TControl*>(f->ImTloPlansza),
            static_cast<TControl*>(f->Imtekst), static_cast<TControl*>(f->LPanels)}) {
        EXPECT_EQ(c->Cursor(), crDefault);
        EXPECT_FALSE(c->ShowHint());
    }
}

// The drag flag, board flag and generation number are globals that outlive a window, so each show
// has to set them afresh.
TEST_F(LayoutTest, TheShowStepResetsTheStateAndSetsUpTheBoard)
{
    EXPECT_TRUE(backend.Shown);
    EXPECT_EQ(backend.Title, "Pelzuny");
    EXPECT_FALSE(Przesuwanie);
    EXPECT_FALSE(PlanszaWidoczna);
    EXPECT_EQ(NumerPokolenia, 1);
    // The show step sets the number but leaves the label alone; the two agree because the label is
    // created with this same text.
    EXPECT_EQ(Caption(FGlowny->LPokolenie), "Pokolenie: 1");
    EXPECT_EQ(Caption(FGlowny->LPanels), "");
    // Fatal on failure, because the next line dereferences it.
    ASSERT_TRUE(BitmapaTla);
    EXPECT_TRUE(*FGlowny->ImTloPlansza->Picture()->Bitmap() == *BitmapaTla);
    // Columns and rows count from 1, so both limits are inclusive.
    for (int c = 1; c <= LiczbaKolumn; ++c)
        for (int r = 1; r <= LiczbaWierszy; ++r)
            ASSERT_FALSE(Kolonia(c, r) || NowaKolonia(c, r));
}

TEST_F(LayoutTest, TheScreenShowsTheBackgroundWithTheButtonsAndNoBoard)
{
    // Every picture as the window stores it, decoded apart from the window under test.
    const auto picture = [](const char* name, ResourceKind kind = ResourceKind::Form) {
        TResourceStream stream(name, kind);
        TJPEGImage jpeg;
        jpeg.LoadFromStream(stream);
        return jpeg.Decoded();
    };
    const TBitmap background = picture("ImTlo");
    const TBitmap showFace = picture("ImUjawnij");
    const TBitmap clearFace = picture("ImCzysc");
    const TBitmap nextFace = picture("ImNastepne");
    const TBitmap rulesFace = picture("Image1");
    const TBitmap board = picture("TloPlansza", ResourceKind::RcData);

    // The same spot twice: in window pixels, and in the pixels of the picture expected there. The
    // source is held by reference, which lets the loop below recognise the background by its
    // address.
    struct Probe {
        const char* what;
        TPoint screen;
        const TBitmap& source;
        TPoint inSource;
    };
    // A button's window point adds up its panel's place, the image's offset in the panel and the
    // point in the picture: 18 + 1 + 60 = 79 across for the show face.
    const Probe probes[] = {
        {"background where no control lies", {300, 300}, background, {300, 300}},
        {"background in the corner", {5, 5}, background, {5, 5}},
        {"background where the hidden board lies", {71 + 300, 98 + 100}, background, {71 + 300, 98 + 100}},
        {"background where the hidden board's grid lies", {71 + 32, 98 + 25}, background, {71 + 32, 98 + 25}},
        {"the show face above the hide face", {18 + 1 + 60, 485 + 14}, showFace, {60, 14}},
        {"the clear button", {170 + 70, 489 + 12}, clearFace, {70, 12}},
        {"the next-generation button", {528 + 70, 490 + 12}, nextFace, {70, 12}},
        {"the rules button", {587 + 50, 31 + 12}, rulesFace, {50, 12}},
    };
    for (const auto& p : probes) {
        SCOPED_TRACE(p.what);
        const TColor expected = p.source.Canvas()->Pixel(p.inSource.X, p.inSource.Y);
        EXPECT_EQ(backend.Screen.Canvas()->Pixel(p.screen.X, p.screen.Y), expected);
        // A probe that cannot tell a button from the background, or the board from it, shows nothing.
        const bool onBoard = p.screen.X >= 71 && p.screen.X < 71 + 578 && p.screen.Y >= 98 && p.screen.Y < 98 + 354;
        // A button must differ from the background at its point, or the probe would pass even with
        // the button missing.
        if (&p.source != &background) {
            EXPECT_NE(expected, background.Canvas()->Pixel(p.screen.X, p.screen.Y));
        } else if (onBoard) {
            // Taking off the panel's corner gives board pixels: 371, 198 becomes 300, 100. The
            // probe at 300, 300 falls within the board's area too and is compared at 229, 202; the
            // one at 5, 5 lies outside and skips this.
            EXPECT_NE(expected, board.Canvas()->Pixel(p.screen.X - 71, p.screen.Y - 98));
        }
    }
}

}  // namespace
