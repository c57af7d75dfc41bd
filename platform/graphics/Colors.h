// Every colour the stand-in names: the colour type, the basic colours and the system colours.
#pragma once

#include <cstdint>

// A 24-bit colour, stored as 0x00RRGGBB (the byte order of the pixels in a TBitmap).
using TColor = std::uint32_t;

constexpr TColor ColorRGB(std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (TColor(r) << 16) | (TColor(g) << 8) | TColor(b);
}
constexpr std::uint8_t RedOf(TColor c) { return std::uint8_t(c >> 16); }
constexpr std::uint8_t GreenOf(TColor c) { return std::uint8_t(c >> 8); }
constexpr std::uint8_t BlueOf(TColor c) { return std::uint8_t(c); }

constexpr TColor clBlack = ColorRGB(0, 0, 0);
constexpr TColor clWhite = ColorRGB(255, 255, 255);
constexpr TColor clRed = ColorRGB(255, 0, 0);
constexpr TColor clYellow = ColorRGB(255, 255, 0);
// No colour: what a bitmap reads outside its pixels (the GUI library's CLR_INVALID).
constexpr TColor clInvalid = 0xFFFFFFFFu;

// The system colours the stand-in uses, as on a standard Windows desktop in the classic look.
constexpr TColor clBtnFace = ColorRGB(0xD4, 0xD0, 0xC8);
constexpr TColor clBtnHighlight = ColorRGB(0xFF, 0xFF, 0xFF);
constexpr TColor clBtnShadow = ColorRGB(0x80, 0x80, 0x80);
constexpr TColor cl3DDkShadow = ColorRGB(0x40, 0x40, 0x40);
constexpr TColor clWindowText = ColorRGB(0x00, 0x00, 0x00);
constexpr TColor clWindowFrame = ColorRGB(0x00, 0x00, 0x00);
// The tooltip's ground and text.
constexpr TColor clInfoBk = ColorRGB(0xFF, 0xFF, 0xE1);
constexpr TColor clInfoText = ColorRGB(0x00, 0x00, 0x00);

// Not a colour of the library: the red of the stop sign the default error box shows.
constexpr TColor StopSignRed = ColorRGB(0xC8, 0x10, 0x10);
