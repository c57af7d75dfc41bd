// The limit page of the web start-up measurement: the least a page can do to show a frame like the program's first.
//
// It decodes the eight embedded pictures the program decodes before its first frame, with the
// same libjpeg (LimitPictures.h), composes one 719 x 539 frame (the window's background picture
// over the program's frame colour), turns it into RGBA as the web backend does when it presents,
// and hands it to its page (WebLimitLibrary.js), which puts it on the canvas and notes the time.
// Nothing else: no backend, no controls, no font, no input. It is linked as the program is
// (pelzuny_web_program), so that the two differ only in what they do before their first frame;
// bench/measure_startup_web.sh measures the program's page against its page (WebLimitPage.html).
#include "bench/LimitPictures.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Colors.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" {
// The limit page's side (WebLimitLibrary.js): puts width x height RGBA pixels, row-major and
// top-down, on the page's canvas and tells the page its first frame is there.
void bench_web_limit_show(int width, int height, const std::uint8_t* rgba);
}

namespace {

constexpr int Width = 719;
constexpr int Height = 539;

// The frame's pixels as the canvas takes them: red, green, blue, opaque.
std::vector<std::uint8_t> Rgba(const TBitmap& frame)
{
    std::vector<std::uint8_t> rgba(std::size_t(frame.Width()) * std::size_t(frame.Height()) * 4);
    std::uint8_t* out = rgba.data();
    for (int y = 0; y < frame.Height(); ++y) {
        const std::uint32_t* row = frame.ScanLine(y);
        for (int x = 0; x < frame.Width(); ++x) {
            *out++ = std::uint8_t(row[x] >> 16);
            *out++ = std::uint8_t(row[x] >> 8);
            *out++ = std::uint8_t(row[x]);
            *out++ = 0xFF;
        }
    }
    return rgba;
}

}  // namespace

int main()
{
    // Kept for the page's life, as the program keeps its pictures: main returns, the runtime stays.
    static std::array<TJPEGImage, LimitPictures.size()> pictures;
    DecodeLimitPictures(pictures);
    TBitmap frame(Width, Height, ColorRGB(32, 48, 64));
    frame.Canvas()->Draw(0, 0, pictures[0]);
    const std::vector<std::uint8_t> rgba = Rgba(frame);
    bench_web_limit_show(Width, Height, rgba.data());
    return 0;
}
