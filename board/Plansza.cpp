// The picture of the board: background, creatures on cells and the pixel geometry.
#include "board/Plansza.h"

#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Stream.h"

std::unique_ptr<TBitmap> BitmapaTla;
TPicture* ObrazPlanszy = nullptr;

namespace {

// The inside of the cell's grid square: one pixel past the grid lines to its left and above it.
TRect ProstokatKomorki(int kolumna, int wiersz)
{
    const int lewa = (kolumna - 1) * SkokSiatki + MarginesPlanszy + 1;
    const int gora = (wiersz - 1) * SkokSiatki + MarginesPlanszy + 1;
    return Bounds(lewa, gora, BokKomorki, BokKomorki);
}

}  // namespace

void UstawPlansze()
{
    BitmapaTla = std::make_unique<TBitmap>();
    BitmapaTla->SetWidth(SzerokoscPlanszy);
    BitmapaTla->SetHeight(WysokoscPlanszy);
    WczytajJpeg("TloPlansza", *BitmapaTla);
    ObrazPlanszy->Assign(*BitmapaTla);
}

void ZwolnijPlansze() { BitmapaTla.reset(); }

void WczytajJpeg(std::string_view nazwa, TBitmap& bitmapa)
{
    TResourceStream strumien(nazwa, ResourceKind::RcData);
    TJPEGImage jpeg;
    jpeg.LoadFromStream(strumien);
    bitmapa.Canvas()->Draw(0, 0, jpeg);
}

// The sprite is read from the resources for every cell drawn, into a bitmap that lives only for
// that cell: the board picture keeps no sprite between calls.
void RysujKomorke(int tryb, int kolumna, int wiersz)
{
    const TRect komorka = ProstokatKomorki(kolumna, wiersz);
    TCanvas* plansza = ObrazPlanszy->Bitmap()->Canvas();
    if (tryb == 1) {
        TBitmap robal;
        robal.LoadFromResourceName("Robal");
        plansza->CopyRect(komorka, *robal.Canvas(), Bounds(0, 0, BokKomorki, BokKomorki));
    } else {
        plansza->CopyRect(komorka, *BitmapaTla->Canvas(), komorka);
    }
}

void ZmazKolonie()
{
    for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna)
        for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz)
            if (Kolonia(kolumna, wiersz))
                RysujKomorke(0, kolumna, wiersz);
}

void RysujKolonie()
{
    for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna)
        for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz)
            if (Kolonia(kolumna, wiersz))
                RysujKomorke(1, kolumna, wiersz);
}

void PikselNaKomorke(int x, int y, int& kolumna, int& wiersz)
{
    kolumna = (x - MarginesPlanszy) / SkokSiatki + 1;
    wiersz = (y - MarginesPlanszy) / SkokSiatki + 1;
}
