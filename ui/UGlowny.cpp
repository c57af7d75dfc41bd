// The main window: layout, window shell (show, close, drag, minimise) and the board commands.
#include "ui/UGlowny.h"

#include "ui/Opis.h"
#include "board/Plansza.h"
#include "colony/ProckiRobale.h"
#include "platform/controls/Application.h"
#include "platform/text/Cp1250.h"
#include "platform/graphics/JPEGImage.h"
#include "platform/graphics/Stream.h"
#include "platform/winapi/WinApi.h"

#include <string>

TFGlowny* FGlowny = nullptr;

bool Przesuwanie = false;
TPoint PoprzedniKursor;
TPoint BiezacyKursor;
bool PlanszaWidoczna = false;
std::int32_t NumerPokolenia = 0;
std::int32_t KolumnaKlik = 0;
std::int32_t WierszKlik = 0;

namespace {

// Creates are listed in the window's creation order: among the pictures and labels of one parent,
// and among the panels, a later one lies above an earlier one.

TImage* NowyObrazek(TFGlowny* okno, TWinControl* rodzic, int left, int top, const char* obrazek)
{
    auto* obraz = new TImage(okno);
    obraz->SetParent(rodzic);
    obraz->SetBounds(left, top, 0, 0);
    if (obrazek) {
        // The control's picture travels with the window, stored under the control's name.
        TResourceStream strumien(obrazek, ResourceKind::Form);
        TJPEGImage jpeg;
        jpeg.LoadFromStream(strumien);
        obraz->SetAutoSize(true);
        obraz->Picture()->Assign(jpeg);
    }
    return obraz;
}

TLabel* NowaEtykieta(TFGlowny* okno, TWinControl* rodzic, int left, int top, int width, int height)
{
    auto* etykieta = new TLabel(okno);
    etykieta->SetParent(rodzic);
    etykieta->SetAutoSize(false);
    etykieta->SetTransparent(true);
    etykieta->SetBounds(left, top, width, height);
    return etykieta;
}

TPanel* NowyPanel(TFGlowny* okno, int left, int top, int width, int height, TBevelCut brzeg, bool widoczny)
{
    auto* panel = new TPanel(okno);
    panel->SetParent(okno);
    panel->SetBounds(left, top, width, height);
    panel->SetBevelOuter(brzeg);
    panel->SetVisible(widoczny);
    return panel;
}

void PokazNumerPokolenia() { FGlowny->LPokolenie->SetCaption("Pokolenie: "_cp1250 + std::to_string(NumerPokolenia)); }

}  // namespace

TFGlowny::TFGlowny(TComponent* Owner) : TForm(Owner)
{
    UstawOkno();
    UtworzKontrolki();
    PodepnijZdarzenia();
}

void TFGlowny::UstawOkno()
{
    SetCaption("FGlowny");
    SetLeft(157);
    SetTop(103);
    SetClientWidth(719);
    SetClientHeight(539);
}

void TFGlowny::UtworzKontrolki()
{
    ImTlo = NowyObrazek(this, this, 0, 0, "ImTlo");
    ImTlo->SetAutoSize(false);
    ImTlo->SetAlign(alClient);  // the picture is a pixel larger: its last column and row never show

    LClose = NowaEtykieta(this, this, 673, 5, 17, 17);
    LClose->SetCursor(crHandPoint);
    LClose->SetHint("Zamknij"_cp1250);
    LClose->SetShowHint(true);

    Lminimize = NowaEtykieta(this, this, 652, 5, 17, 17);
    Lminimize->SetCursor(crHandPoint);
    Lminimize->SetHint("Minimalizuj"_cp1250);
    Lminimize->SetShowHint(true);

    LListwa = NowaEtykieta(this, this, 8, 3, 577, 17);
    LPanels = NowaEtykieta(this, this, 8, 520, 545, 17);

    PTekst = NowyPanel(this, 243, 96, 361, 361, bvNone, false);
    Imtekst = NowyObrazek(this, PTekst, 0, 0, "Imtekst");
    Imtekst->SetAutoSize(false);
    Imtekst->SetAlign(alClient);

    PPlansza = NowyPanel(this, 71, 98, 578, 354, bvNone, false);
    ImTloPlansza = NowyObrazek(this, PPlansza, 0, 0, nullptr);
    ImTloPlansza->SetAlign(alClient);

    LAlert = NowaEtykieta(this, PPlansza, 48, 32, 0, 0);
    LAlert->SetTransparent(false);
    LAlert->SetColor(clWhite);
    LAlert->Font()->SetColor(clRed);
    LAlert->SetAutoSize(true);
    LAlert->SetCaption("Stawiaj pelzuny w centralnej części planszy"_cp1250);
    LAlert->SetVisible(false);

    LPokolenie = NowaEtykieta(this, PPlansza, 253, 333, 0, 0);
    LPokolenie->Font()->SetColor(clYellow);
    LPokolenie->SetAutoSize(true);
    LPokolenie->SetCaption("Pokolenie: 1"_cp1250);

    PORobalach = NowyPanel(this, 587, 31, 113, 24, bvNone, true);
    Image1 = NowyObrazek(this, PORobalach, 0, 0, "Image1");
    Image1->SetCursor(crHandPoint);

    PUkryjUjawnij = NowyPanel(this, 18, 485, 116, 29, bvNone, true);
    ImUkryj = NowyObrazek(this, PUkryjUjawnij, 0, 0, "ImUkryj");
    ImUkryj->SetCursor(crHandPoint);
    ImUjawnij = NowyObrazek(this, PUkryjUjawnij, 1, 0, "ImUjawnij");
    ImUjawnij->SetCursor(crHandPoint);

    // The two command buttons' pictures are a pixel larger than their panels, which clip them.
    PCzysc = NowyPanel(this, 170, 489, 141, 25, bvRaised, true);
    ImCzysc = NowyObrazek(this, PCzysc, 0, 0, "ImCzysc");
    ImCzysc->SetCursor(crHandPoint);

    PNastepnePokolenie = NowyPanel(this, 528, 490, 155, 24, bvRaised, true);
    ImNastepne = NowyObrazek(this, PNastepnePokolenie, 0, 0, "ImNastepne");
    ImNastepne->SetCursor(crHandPoint);
}

void TFGlowny::PodepnijZdarzenia()
{
    // The board image is the surface the board picture draws on.
    ObrazPlanszy = ImTloPlansza->Picture();

    OnShow = Closure(this, &TFGlowny::FormShow);
    OnClose = Closure(this, &TFGlowny::FormClose);
    ImTlo->OnClick = Closure(this, &TFGlowny::ImTloClick);
    ImTlo->OnMouseMove = Closure(this, &TFGlowny::ImTloMouseMove);
    LClose->OnClick = Closure(this, &TFGlowny::LCloseClick);
    Lminimize->OnClick = Closure(this, &TFGlowny::LminimizeClick);
    LListwa->OnMouseDown = Closure(this, &TFGlowny::LListwaMouseDown);
    LListwa->OnMouseMove = Closure(this, &TFGlowny::LListwaMouseMove);
    LListwa->OnMouseUp = Closure(this, &TFGlowny::LListwaMouseUp);
    Imtekst->OnClick = Closure(this, &TFGlowny::Image1Click);
    Imtekst->OnMouseMove = Closure(this, &TFGlowny::ImtekstMouseMove);
    ImTloPlansza->OnMouseDown = Closure(this, &TFGlowny::ImTloPlanszaMouseDown);
    ImTloPlansza->OnMouseMove = Closure(this, &TFGlowny::ImTloPlanszaMouseMove);
    Image1->OnClick = Closure(this, &TFGlowny::Image1Click);
    Image1->OnMouseMove = Closure(this, &TFGlowny::Image1MouseMove);
    ImUkryj->OnClick = Closure(this, &TFGlowny::ImUkryjClick);
    ImUkryj->OnMouseMove = Closure(this, &TFGlowny::ImUkryjMouseMove);
    ImUjawnij->OnClick = Closure(this, &TFGlowny::ImUjawnijClick);
    ImUjawnij->OnMouseMove = Closure(this, &TFGlowny::ImUjawnijMouseMove);
    ImCzysc->OnClick = Closure(this, &TFGlowny::ImCzyscClick);
    ImCzysc->OnMouseMove = Closure(this, &TFGlowny::ImCzyscMouseMove);
    ImNastepne->OnClick = Closure(this, &TFGlowny::ImNastepneClick);
    ImNastepne->OnMouseMove = Closure(this, &TFGlowny::ImNastepneMouseMove);

    // What the window is to the system's access layer, from these controls and the colony.
    DescribeWith(OpiszOkno);
}

// ---- The window shell ----

void TFGlowny::FormShow(TObject*)
{
    Przesuwanie = false;
    PlanszaWidoczna = false;
    NumerPokolenia = 1;
    UstawPlansze();
    CzyscKolonie();
    CzyscNowaKolonie();
}

void TFGlowny::FormClose(TObject*, TCloseAction&) { ZwolnijPlansze(); }

void TFGlowny::LCloseClick(TObject*) { Application->Terminate(); }

void TFGlowny::LminimizeClick(TObject*) { Application->Minimize(); }

// A drag follows the system's pointer, read anew at each step, so the window keeps its offset
// to the pointer however far the pointer has moved between two events.
void TFGlowny::LListwaMouseDown(TObject*, TMouseButton, TShiftState, int, int)
{
    Przesuwanie = true;
    GetCursorPos(&PoprzedniKursor);
}

void TFGlowny::LListwaMouseMove(TObject*, TShiftState, int, int)
{
    if (!Przesuwanie)
        return;
    GetCursorPos(&BiezacyKursor);
    SetLeft(Left() + BiezacyKursor.X - PoprzedniKursor.X);
    SetTop(Top() + BiezacyKursor.Y - PoprzedniKursor.Y);
    PoprzedniKursor = BiezacyKursor;
}

void TFGlowny::LListwaMouseUp(TObject*, TMouseButton, TShiftState, int, int) { Przesuwanie = false; }

// ---- The board ----

// Creatures may be placed only in the middle of the board; a press anywhere else gets the alert.
void TFGlowny::ImTloPlanszaMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y)
{
    PikselNaKomorke(X, Y, KolumnaKlik, WierszKlik);
    if (KolumnaKlik >= PierwszaKolumnaStawiania && KolumnaKlik <= OstatniaKolumnaStawiania
        && WierszKlik >= PierwszyWierszStawiania && WierszKlik <= OstatniWierszStawiania) {
        PrzelaczKomorke();
        return;
    }
    LAlert->Show();
    MessageBeep(0);
    Application->ProcessMessages();
    Sleep(2000);
    LAlert->Hide();
    Application->ProcessMessages();
}

void PrzelaczKomorke()
{
    if (Kolonia(KolumnaKlik, WierszKlik)) {
        RysujKomorke(0, KolumnaKlik, WierszKlik);
        Kolonia(KolumnaKlik, WierszKlik) = false;
    } else {
        RysujKomorke(1, KolumnaKlik, WierszKlik);
        Kolonia(KolumnaKlik, WierszKlik) = true;
    }
    NumerPokolenia = 1;
    PokazNumerPokolenia();
}

void ZacznijOdNowa()
{
    NumerPokolenia = 1;
    PokazNumerPokolenia();
    ZmazKolonie();
    CzyscKolonie();
    CzyscNowaKolonie();
}

void GenerujPokolenie()
{
    ++NumerPokolenia;
    KolejnePokolenie(WidokObrazuPlanszy);
    PokazNumerPokolenia();
}

void TFGlowny::ImCzyscClick(TObject*) { ZacznijOdNowa(); }

void TFGlowny::ImNastepneClick(TObject*) { GenerujPokolenie(); }

// ---- Showing and hiding the board and the rules card ----

void UkryjPlansze()
{
    if (PlanszaWidoczna)
        FGlowny->PPlansza->Hide();
}

void PokazPlansze()
{
    if (PlanszaWidoczna)
        FGlowny->PPlansza->Show();
}

void TFGlowny::ImUjawnijClick(TObject*)
{
    if (PTekst->Visible())
        PTekst->Hide();
    PPlansza->Show();
    ImUjawnij->Hide();  // uncovers the hide face below it
    PlanszaWidoczna = true;
}

void TFGlowny::ImUkryjClick(TObject*)
{
    if (PTekst->Visible())
        PTekst->Hide();
    PPlansza->Hide();
    ImUjawnij->Show();
    PlanszaWidoczna = false;
}

// The rules card and the board panel never show together: the card takes the board's place
// while it is open, and the board comes back when it closes, if it is switched on.
void TFGlowny::Image1Click(TObject*)
{
    if (PTekst->Visible()) {
        PTekst->Hide();
        PokazPlansze();
    } else {
        PTekst->Show();
        UkryjPlansze();
    }
}

void TFGlowny::ImTloClick(TObject* Sender) { Image1Click(Sender); }

// ---- The status line names what lies under the pointer ----

void TFGlowny::ImTloMouseMove(TObject*, TShiftState, int, int) { LPanels->SetCaption(""); }

void TFGlowny::ImTloPlanszaMouseMove(TObject*, TShiftState, int, int)
{
    LPanels->SetCaption(cp1250::Bytes<PodpowiedzPlanszy>());
}

void TFGlowny::ImtekstMouseMove(TObject*, TShiftState, int, int)
{
    LPanels->SetCaption(cp1250::Bytes<PodpowiedzKarty>());
}

void TFGlowny::Image1MouseMove(TObject*, TShiftState, int, int)
{
    LPanels->SetCaption(cp1250::Bytes<PodpowiedzORobalach>());
}

void TFGlowny::ImUjawnijMouseMove(TObject*, TShiftState, int, int)
{
    LPanels->SetCaption(cp1250::Bytes<PodpowiedzUjawnij>());
}

void TFGlowny::ImUkryjMouseMove(TObject*, TShiftState, int, int)
{
    LPanels->SetCaption(cp1250::Bytes<PodpowiedzUkryj>());
}

void TFGlowny::ImCzyscMouseMove(TObject*, TShiftState, int, int)
{
    LPanels->SetCaption(cp1250::Bytes<PodpowiedzCzysc>());
}

void TFGlowny::ImNastepneMouseMove(TObject*, TShiftState, int, int)
{
    LPanels->SetCaption(cp1250::Bytes<PodpowiedzNastepne>());
}
