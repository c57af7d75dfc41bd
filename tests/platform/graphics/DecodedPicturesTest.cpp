// Pictures decoded ahead: handed out once, for exactly their resource's bytes, waited for while the
// worker is on them, and never in place of an error; where no thread can be started, none at all.
#include "tests/platform/graphics/TestPictures.h"

#include "platform/graphics/DecodedPictures.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Stream.h"
#include "tests/support/Countdown.h"
#include "tests/support/Threads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

namespace {

// Counts down when the decoder it sits in leaves, whether it returns or throws.
struct Leaving {
    Countdown& Left;
    ~Leaving() { Left.count_down(); }
};

// A picture the real decoder never gives: the worker's hand shows by it.
const TBitmap Marker(3, 2, ColorRGB(0, 255, 0));

class DecodedPicturesTest : public ::testing::Test {
protected:
    void TearDown() override { InstallResources({}); }

    static TBitmap Load(TStream& stream)
    {
        TJPEGImage image;
        image.LoadFromStream(stream);
        EXPECT_EQ(stream.Position(), stream.Size());
        EXPECT_EQ(image.Width(), image.Decoded().Width());
        EXPECT_EQ(image.Height(), image.Decoded().Height());
        return image.Decoded();
    }
    static TBitmap LoadResource(const char* name, ResourceKind kind)
    {
        TResourceStream stream(name, kind);
        return Load(stream);
    }
};

TEST_F(DecodedPicturesTest, APictureAskedForWhileTheWorkerIsOnItWaitsForTheWorkersPixels)
{
    if (!CanStartThreads())
        GTEST_SKIP() << "no thread starts here";
    const Bytes jpeg = EncodeJpeg(Numbered(16, 8, 0x102030));
    const ResourceEntry table[] = {{"Obraz", ResourceKind::Form, jpeg}};
    InstallResources(table);
    Countdown started(1), release(1);
    DecodedPictures ahead(table, [&](std::span<const std::uint8_t>) {
        started.count_down();
        release.wait();
        return Marker;
    });
    started.wait();
    // Only the worker's pixels will do, whenever the load runs. The pause gives it the time to
    // reach the picture while the worker holds it; it must not come back before the worker lets
    // go. A slow machine only makes the load come later: nothing fails for slowness.
    auto loaded = std::async(std::launch::async, [] { return LoadResource("Obraz", ResourceKind::Form); });
    EXPECT_EQ(loaded.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    release.count_down();
    EXPECT_EQ(loaded.get(), Marker);
}

TEST_F(DecodedPicturesTest, OnlyThePictureOfTheResourcesOwnBytesIsTakenAndOnlyOnce)
{
    if (!CanStartThreads())
        GTEST_SKIP() << "no thread starts here";
    const Bytes form = EncodeJpeg(Numbered(16, 8, 0x102030));
    const Bytes raw = EncodeJpeg(Numbered(9, 5, 0x405060));
    const Bytes asBitmap = EncodeJpeg(Numbered(4, 4, 0x708090));
    const ResourceEntry table[] = {
        {"Obraz", ResourceKind::Form, form},
        {"Tlo", ResourceKind::RcData, raw},
        {"Duszek", ResourceKind::Bitmap, asBitmap},
    };
    InstallResources(table);
    Countdown decoded(2);  // the form's picture and the raw data; a bitmap resource is no JPEG's
    DecodedPictures ahead(table, [&](std::span<const std::uint8_t>) {
        const Leaving leaving{decoded};
        return Marker;
    });
    decoded.wait();

    const auto own = [](const Bytes& jpeg) { return DecodeJpeg(jpeg); };
    TMemoryStream copyOfForm(form);
    EXPECT_EQ(Load(copyOfForm), own(form)) << "the same bytes elsewhere";
    EXPECT_EQ(LoadResource("Obraz", ResourceKind::Form), Marker);
    EXPECT_EQ(LoadResource("Obraz", ResourceKind::Form), own(form)) << "the second load";
    EXPECT_EQ(LoadResource("Duszek", ResourceKind::Bitmap), own(asBitmap));
    TResourceStream fromSecondByte("Tlo", ResourceKind::RcData);
    fromSecondByte.SetPosition(1);
    EXPECT_EQ(ErrorOf([&] { Load(fromSecondByte); }), "JPEG error #" + std::to_string(JpegErrorNotAJpegFile()));
    EXPECT_EQ(LoadResource("Tlo", ResourceKind::RcData), Marker);
}

TEST_F(DecodedPicturesTest, ADamagedPictureIsNotKeptAndFailsWhereItDoesWithout)
{
    if (!CanStartThreads())
        GTEST_SKIP() << "no thread starts here";
    const Bytes whole = EncodeJpeg(Numbered(16, 8, 0x102030));
    struct Case {
        const char* what;
        Bytes jpeg;
        std::string loadError;
        std::string decodeError;  // asked for after the load, failed or not
    };
    const auto error = [](int code) { return "JPEG error #" + std::to_string(code); };
    const Case cases[] = {
        {"cut before the frame header", Bytes(whole.begin(), whole.begin() + 2), error(JpegErrorNoImage()), "no error"},
        {"no RGB form", EncodeCmykJpeg(16, 8), "no error", error(JpegErrorNoConversion())},
        {"sampling the decoder cannot upsample", HeaderOnlyJpeg(640, 480), "no error",
            error(JpegErrorFractionalSampling())},
    };
    for (const Case& broken : cases) {
        SCOPED_TRACE(broken.what);
        const ResourceEntry table[] = {{"Obraz", ResourceKind::Form, broken.jpeg}};
        InstallResources(table);
        Countdown tried(1);
        DecodedPictures ahead(table, [&](std::span<const std::uint8_t> bytes) {
            const Leaving leaving{tried};
            return DecodeJpeg(bytes);
        });
        tried.wait();
        TResourceStream stream("Obraz", ResourceKind::Form);
        TJPEGImage image;
        EXPECT_EQ(ErrorOf([&] { image.LoadFromStream(stream); }), broken.loadError);
        EXPECT_EQ(ErrorOf([&] { image.Decoded(); }), broken.decodeError);
    }
}

TEST_F(DecodedPicturesTest, WithoutAThreadNothingIsDecodedAheadAndEveryPictureDecodesWhereItIsLoaded)
{
    if (CanStartThreads())
        GTEST_SKIP() << "threads start here: the worker's tests above run";
    const Bytes form = EncodeJpeg(Numbered(16, 8, 0x102030));
    const Bytes cut(form.begin(), form.begin() + 2);
    const ResourceEntry table[] = {{"Obraz", ResourceKind::Form, form}, {"Tlo", ResourceKind::RcData, cut}};
    InstallResources(table);
    int decodedAhead = 0;
    DecodedPictures ahead(table, [&](std::span<const std::uint8_t>) {
        ++decodedAhead;
        return Marker;
    });
    // Every load decodes its own pixels at once, the first as every later one: none waits for a
    // worker that never comes, and a damaged picture fails in its load as it does without.
    EXPECT_EQ(LoadResource("Obraz", ResourceKind::Form), DecodeJpeg(form));
    EXPECT_EQ(LoadResource("Obraz", ResourceKind::Form), DecodeJpeg(form)) << "the second load";
    TResourceStream stream("Tlo", ResourceKind::RcData);
    TJPEGImage image;
    EXPECT_EQ(ErrorOf([&] { image.LoadFromStream(stream); }), "JPEG error #" + std::to_string(JpegErrorNoImage()));
    EXPECT_EQ(decodedAhead, 0);
}

}  // namespace
