// The window's pictures decoded ahead, as the program starts: the same pixels as decoded in place.
#include "assets/EmbeddedResources.h"
#include "board/Plansza.h"
#include "platform/controls/Application.h"
#include "platform/graphics/DecodedPictures.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/null/NullBackend.h"
#include "tests/support/Countdown.h"
#include "tests/support/Threads.h"
#include "ui/UGlowny.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pictures = std::vector<std::pair<std::string, TBitmap>>;

// Every picture of the shown window and its board, by control.
Pictures ShownPictures()
{
    NullBackend backend;
    TApplication application(backend);
    application.CreateForm(FGlowny);
    application.ShowMainForm();
    application.ProcessMessages();
    Pictures pictures;
    for (const auto& [name, image] :
        {std::pair<const char*, TImage*>{"ImTlo", FGlowny->ImTlo}, {"Imtekst", FGlowny->Imtekst},
            {"ImTloPlansza", FGlowny->ImTloPlansza}, {"Image1", FGlowny->Image1}, {"ImUkryj", FGlowny->ImUkryj},
            {"ImUjawnij", FGlowny->ImUjawnij}, {"ImCzysc", FGlowny->ImCzysc}, {"ImNastepne", FGlowny->ImNastepne}})
        pictures.emplace_back(name, *image->Picture()->Bitmap());
    pictures.emplace_back("BitmapaTla", *BitmapaTla);
    return pictures;
}

void CloseWindow()
{
    FGlowny = nullptr;
    ZwolnijPlansze();
}

TEST(DecodedAhead, TheWindowShowsTheSamePicturesDecodedAheadAsDecodedInPlace)
{
    // Where no thread starts, nothing is decoded ahead (the picture classes' tests hold that).
    if (!CanStartThreads())
        GTEST_SKIP() << "no thread starts here";
    InstallResources(EmbeddedResources());
    const Pictures inPlace = ShownPictures();
    CloseWindow();

    // Every JPEG of the program, the window's and the board's, is decoded before the window asks.
    const auto table = EmbeddedResources();
    const auto jpegs = std::count_if(table.begin(), table.end(), [](const ResourceEntry& entry) {
        return entry.Kind == ResourceKind::Form || entry.Kind == ResourceKind::RcData;
    });
    Countdown decoded(jpegs);
    DecodedPictures ahead(EmbeddedResources(), [&](std::span<const std::uint8_t> bytes) {
        const TBitmap pixels = DecodeJpeg(bytes);
        decoded.count_down();
        return pixels;
    });
    decoded.wait();
    const Pictures aheadOfTime = ShownPictures();
    CloseWindow();

    ASSERT_EQ(aheadOfTime.size(), inPlace.size());
    for (std::size_t i = 0; i < inPlace.size(); ++i) {
        SCOPED_TRACE(inPlace[i].first);
        EXPECT_TRUE(aheadOfTime[i].second == inPlace[i].second);
    }
    // The window took every one of them: none is left to hand out.
    for (const ResourceEntry& entry : EmbeddedResources()) {
        SCOPED_TRACE(std::string(entry.Name));
        EXPECT_FALSE(DecodedPictures::Take(entry.Bytes));
    }
}

}  // namespace
