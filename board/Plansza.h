// The picture of the board: the clean background, the board image the window shows, drawing and
// erasing creatures on cells, and the pixel geometry of cells in both directions.
#pragma once

#include "colony/ProckiRobale.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"

#include <memory>
#include <string_view>

// The geometry of the board background: the first grid line lies 18 pixels in, the lines are
// 14 pixels apart, and the inside of a grid square, the cell drawn, is 13 x 13 pixels.
constexpr int MarginesPlanszy = 18;
constexpr int SkokSiatki = 14;
constexpr int BokKomorki = 13;
constexpr int SzerokoscPlanszy = 578;
constexpr int WysokoscPlanszy = 354;

// The decoded background, never drawn on after set-up: the source every erase copies from.
// Made by UstawPlansze, freed by ZwolnijPlansze.
extern std::unique_ptr<TBitmap> BitmapaTla;

// The picture of the board image control, into which every draw and erase goes. The window
// points it at its control's picture before set-up; the board picture never owns it.
extern TPicture* ObrazPlanszy;

// Set-up: BitmapaTla becomes the decoded background "TloPlansza", and ObrazPlanszy a copy of it.
void UstawPlansze();
// Release: frees BitmapaTla. No board operation follows it.
void ZwolnijPlansze();

// Draws the embedded raw-data JPEG of that name on the bitmap, unscaled, at (0, 0).
void WczytajJpeg(std::string_view nazwa, TBitmap& bitmapa);

// Mode 1 copies the sprite "Robal" onto the cell; any other mode copies the cell back from
// BitmapaTla. Either replaces the cell's 13 x 13 pixels of the board image and nothing else.
void RysujKomorke(int tryb, int kolumna, int wiersz);

// Erase, or draw, every cell live in Kolonia at the moment of the call; other cells are untouched.
void ZmazKolonie();
void RysujKolonie();

// The cell named by a press at (x, y) of the board image. Division truncates toward zero, so
// the result runs from column 0 to 40 and row 0 to 24; the caller tests it before use.
void PikselNaKomorke(int x, int y, int& kolumna, int& wiersz);

// The board view the generation step is given.
inline constexpr WidokPlanszy WidokObrazuPlanszy{ZmazKolonie, RysujKolonie};
