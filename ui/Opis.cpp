// The main window's description for the access layer, from the window's controls and the colony.
#include "ui/Opis.h"

#include "ui/UGlowny.h"
#include "board/Plansza.h"
#include "colony/ProckiRobale.h"
#include "platform/controls/Application.h"
#include "platform/text/Cp1250.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace {

// The words of the rules card's picture, its title first, then a paragraph or an item of a list a line.
constexpr const char* TytulKarty = "Symulacja kolonii organizmów Conway'a";
constexpr const char* SlowaKarty =
    "Symulacja kolonii organizmów Conway'a\n"
    "Życie przebiega w kolejnych cyklach (pokoleniach) zgodnie z następującymi regułami:\n"
    "- W pustej komórce powstaje życie, jeśli sąsiaduje ona z dokładnie trzema organizmami\n"
    "- Jeśli organizm ma:\n"
    "- tylko jednego sąsiada lub nie ma żadnego, to umiera z samotności\n"
    "- dwóch lub trzech sąsiadów, to ma się dobrze (pozostaje przy życiu)\n"
    "- więcej niż trzech sąsiadów, to umiera z powodu zatłoczenia\n"
    "Sąsiadować komórka może bokiem lub wierzchołkiem.\n"
    "Zostań stwórcą i sam wybierz warunki początkowe: ile ich będzie i gdzie staną Twoje „pelzuny”.";

constexpr std::size_t LiczbaCzesci = 12;

void Opisz(AccessibleItem& czesc, AccessibleRole rola, std::string_view nazwa, const char* podpowiedz,
    const TControl* kontrolka)
{
    czesc.Role = rola;
    czesc.Name = nazwa;
    czesc.Description = podpowiedz;
    czesc.Place = kontrolka->VisibleArea();
    czesc.Shown = kontrolka->Showing();
}

void OpiszNapis(AccessibleItem& czesc, const TLabel* napis, std::string& tresc)
{
    tresc = cp1250::ToUtf8(napis->Caption());
    czesc.Role = AccessibleRole::Text;
    czesc.Name = tresc;
    czesc.Description.clear();
    czesc.Place = napis->VisibleArea();
    czesc.Shown = napis->Showing();
}

// The board's outline as the description's cells: Outside where the frame cuts the grid, Empty
// elsewhere. It never changes, so it is worked out once, and each description only marks the live
// cells on a copy of it.
const std::string& Obrys()
{
    static const std::string obrys = [] {
        std::string komorki(std::size_t(LiczbaKolumn) * LiczbaWierszy, AccessibleBoard::Empty);
        for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz)
            for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna)
                if (PozaPlansza(kolumna, wiersz))
                    komorki[std::size_t(wiersz - 1) * LiczbaKolumn + std::size_t(kolumna - 1)] =
                        AccessibleBoard::Outside;
        return komorki;
    }();
    return obrys;
}

void OpiszPlansze(AccessibleBoard& plansza)
{
    const TPoint poczatek = FGlowny->ImTloPlansza->WindowOrigin();
    plansza.Place = Bounds(poczatek.X + MarginesPlanszy, poczatek.Y + MarginesPlanszy, LiczbaKolumn * SkokSiatki,
        LiczbaWierszy * SkokSiatki);
    plansza.Columns = LiczbaKolumn;
    plansza.Rows = LiczbaWierszy;
    const std::string& obrys = Obrys();
    plansza.Cells = obrys;
    for (int wiersz = 1; wiersz <= LiczbaWierszy; ++wiersz) {
        for (int kolumna = 1; kolumna <= LiczbaKolumn; ++kolumna) {
            const std::size_t i = std::size_t(wiersz - 1) * LiczbaKolumn + std::size_t(kolumna - 1);
            if (Kolonia(kolumna, wiersz) && obrys[i] != AccessibleBoard::Outside)
                plansza.Cells[i] = AccessibleBoard::Live;
        }
    }
    plansza.Placeable = {PierwszaKolumnaStawiania - 1, PierwszyWierszStawiania - 1, OstatniaKolumnaStawiania,
        OstatniWierszStawiania};
}

}  // namespace

void OpiszOkno(WindowDescription& opis)
{
    TFGlowny* okno = FGlowny;
    opis.Items.resize(LiczbaCzesci);
    AccessibleItem* czesc = opis.Items.data();
    Opisz(*czesc++, AccessibleRole::Grid, "Plansza", PodpowiedzPlanszy, okno->ImTloPlansza);
    Opisz(*czesc++, AccessibleRole::Text, TytulKarty, PodpowiedzKarty, okno->Imtekst);
    Opisz(*czesc++, AccessibleRole::Button, "O pelzunach", PodpowiedzORobalach, okno->PORobalach);
    // The show face covers the hide face while it is shown.
    if (okno->ImUjawnij->Visible())
        Opisz(*czesc++, AccessibleRole::Button, "Pokaż planszę", PodpowiedzUjawnij, okno->PUkryjUjawnij);
    else
        Opisz(*czesc++, AccessibleRole::Button, "Ukryj planszę", PodpowiedzUkryj, okno->PUkryjUjawnij);
    Opisz(*czesc++, AccessibleRole::Button, "Wyczyść planszę", PodpowiedzCzysc, okno->PCzysc);
    Opisz(*czesc++, AccessibleRole::Button, "Następne pokolenie", PodpowiedzNastepne, okno->PNastepnePokolenie);
    // The hot spots are named by their tooltips, the strip by the application's title.
    Opisz(*czesc++, AccessibleRole::Button, cp1250::ToUtf8(okno->Lminimize->Hint()), "", okno->Lminimize);
    Opisz(*czesc++, AccessibleRole::Button, cp1250::ToUtf8(okno->LClose->Hint()), "", okno->LClose);
    Opisz(*czesc++, AccessibleRole::TitleBar, cp1250::ToUtf8(Application->Title()), "", okno->LListwa);
    OpiszNapis(*czesc++, okno->LPanels, opis.Status);
    OpiszNapis(*czesc++, okno->LPokolenie, opis.Generation);
    AccessibleItem& alert = *czesc;
    OpiszNapis(alert, okno->LAlert, opis.Alert);
    if (!alert.Shown)
        opis.Alert.clear();
    opis.Card = okno->PTekst->Showing() ? SlowaKarty : "";
    OpiszPlansze(opis.Board);
}
