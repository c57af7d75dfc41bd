// Bitmaps loaded from device-independent bitmaps, as the sprite is stored.
#include "tests/platform/graphics/TestPictures.h"

#include "platform/graphics/Resources.h"

#include <gtest/gtest.h>

namespace {

// Builds DIBs in memory, loads them into bitmaps that already hold something else, and compares
// the result with the picture encoded. Damaged variants are made from one good DIB by changing a
// single field or cutting the end, and must leave the bitmap as it was. The last test goes through
// the installed resource table, which is shared by the program and therefore emptied again.
constexpr TColor Granat = ColorRGB(32, 45, 114);

// Three columns make rows of 9 bytes, padded to 12.
TBitmap SixColours()
{
    TBitmap picture(3, 2);
    const TColor colours[] = {clRed, clYellow, clBlack, ColorRGB(1, 2, 3), Granat, clWhite};
    for (int i = 0; i < 6; ++i)
        picture.ScanLine(i / 3)[i % 3] = colours[i];
    return picture;
}

// The DIB with a palette of the given number of colours between its header and its pixels, as
// a 24-bit DIB may carry one (the colours-used field at byte 32 says how many); its entries are
// junk the loader must skip, not read as pixels.
Bytes WithPalette(Bytes dib, int colours)
{
    // Low byte first: 256 is stored as 0, 1. Only two of the field's four bytes are set, so the
    // other two must already be zero.
    dib[32] = std::uint8_t(colours);
    dib[33] = std::uint8_t(colours >> 8);
    Bytes palette(std::size_t(colours) * 4);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = std::uint8_t(0xA5 ^ i);
    // Goes in right after the 40-byte header and moves the pixels back by four bytes a colour,
    // 1024 for a palette of 256.
    dib.insert(dib.begin() + 40, palette.begin(), palette.end());
    return dib;
}

TEST(Dib, LoadsPixelForPixelInBothRowOrders)
{
    const TBitmap sprite(13, 13, Granat);
    struct Case {
        const char* name;
        TBitmap picture;
        bool bottomUp;
        int paletteColours = 0;
    };
    const Case cases[] = {
        {"sprite, bottom-up", sprite, true},
        {"six colours, bottom-up", SixColours(), true},
        {"six colours, top-down", SixColours(), false},
        {"six colours after a palette of two", SixColours(), true, 2},
        {"six colours, top-down, after a palette of 256", SixColours(), false, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Differs from the cases in size and colour, so neither may survive the load.
        TBitmap loaded(5, 5, clBlack);
        const Bytes dib = EncodeDib(c.picture, c.bottomUp);
        loaded.LoadFromDib(c.paletteColours ? WithPalette(dib, c.paletteColours) : dib);
        EXPECT_EQ(loaded, c.picture);
    }
}

TEST(Dib, AnythingMalformedIsNotValidAndChangesNothing)
{
    const Bytes good = EncodeDib(SixColours());
    // Changes a fresh copy of the good DIB, so each case has one fault only. The DIB is 40 bytes
    // of header and two rows of 12; a height of 3 would need 36 bytes of pixels, and a palette of
    // two 8 bytes more than there are.
    auto with = [&](std::size_t at, std::uint32_t value, int size) {
        Bytes bytes = good;
        PutLittleEndianAt(bytes, at, value, size);
        return bytes;
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"header cut short", Bytes(good.begin(), good.begin() + 39)},
        {"pixels one byte short", Bytes(good.begin(), good.end() - 1)},
        {"header size 12", with(0, 12, 4)},
        {"header size 124", with(0, 124, 4)},
        {"width 0", with(4, 0, 4)},
        {"negative width", with(4, std::uint32_t(-3), 4)},
        {"height 0", with(8, 0, 4)},
        {"taller than the data", with(8, 3, 4)},
        {"two planes", with(12, 2, 2)},
        {"8 bits per pixel", with(14, 8, 2)},
        {"32 bits per pixel", with(14, 32, 2)},
        {"run-length compressed", with(16, 1, 4)},
        {"a palette the data does not hold", with(32, 2, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TBitmap bitmap(4, 4, clYellow);
        const TBitmap before = bitmap;
        EXPECT_EQ(ErrorOf([&] { bitmap.LoadFromDib(c.bytes); }), "Bitmap image is not valid");
        EXPECT_EQ(bitmap, before);
    }
}

TEST(Dib, LoadsANamedBitmapResource)
{
    const Bytes sprite = EncodeDib(TBitmap(13, 13, Granat));
    // The header is whole, but only 60 of the 13 x 40 pixel bytes remain.
    const Bytes broken(sprite.begin(), sprite.begin() + 100);
    const ResourceEntry table[] = {
        {"ROBAL", ResourceKind::Bitmap, sprite},
        {"ZEPSUTY", ResourceKind::Bitmap, broken},
        {"TLOPLANSZA", ResourceKind::RcData, sprite},
    };
    InstallResources(table);

    TBitmap bitmap;
    // The table spells the name in capitals, so the lookup has to ignore case.
    bitmap.LoadFromResourceName("robal");
    EXPECT_EQ(bitmap, TBitmap(13, 13, Granat));
    EXPECT_EQ(ErrorOf([&] { bitmap.LoadFromResourceName("Zepsuty"); }), "Bitmap image is not valid");
    // The name exists with valid DIB bytes, but as RcData; the kind must match too. The message
    // repeats the name as it was asked for.
    EXPECT_EQ(ErrorOf([&] { bitmap.LoadFromResourceName("TloPlansza"); }), "Resource TloPlansza not found");
    InstallResources({});
}

}  // namespace
