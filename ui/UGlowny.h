// The main window: its controls, its handlers, and the module state of the window and the board.
#pragma once

#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/graphics/Types.h"

#include <cstdint>

class TFGlowny : public TForm {
public:
    // Builds the window and its 20 controls with their places, settings and pictures, hidden.
    explicit TFGlowny(TComponent* Owner);

    TImage* ImTlo;
    TLabel* LClose;
    TLabel* Lminimize;
    TLabel* LListwa;
    TLabel* LPanels;
    TPanel* PTekst;
    TImage* Imtekst;
    TPanel* PPlansza;
    TImage* ImTloPlansza;
    TLabel* LAlert;
    TLabel* LPokolenie;
    TPanel* PORobalach;
    TImage* Image1;
    TPanel* PUkryjUjawnij;
    TImage* ImUkryj;
    TImage* ImUjawnij;
    TPanel* PCzysc;
    TImage* ImCzysc;
    TPanel* PNastepnePokolenie;
    TImage* ImNastepne;

    // The window shell.
    void FormShow(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void LCloseClick(TObject* Sender);
    void LminimizeClick(TObject* Sender);
    void LListwaMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void LListwaMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void LListwaMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

    // The board, the buttons and the rules card.
    void ImTloPlanszaMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ImUjawnijClick(TObject* Sender);
    void ImUkryjClick(TObject* Sender);
    void Image1Click(TObject* Sender);
    void ImTloClick(TObject* Sender);
    void ImCzyscClick(TObject* Sender);
    void ImNastepneClick(TObject* Sender);

    // The status-line hints.
    void ImTloMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ImTloPlanszaMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ImtekstMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void Image1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ImUjawnijMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ImUkryjMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ImCzyscMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
    void ImNastepneMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

private:
    // The constructor's phases, in this order: the window's caption, place and size; the controls
    // in the window's creation order, on which their stacking depends; the board's drawing surface
    // and the handlers.
    void UstawOkno();
    void UtworzKontrolki();
    void PodepnijZdarzenia();
};

extern TFGlowny* FGlowny;

// A drag of the window by its title strip: in progress, and the pointer (screen pixels) at the
// previous and the current step.
extern bool Przesuwanie;
extern TPoint PoprzedniKursor;
extern TPoint BiezacyKursor;

// The board has been switched on with the show button (the rules card may still cover it).
extern bool PlanszaWidoczna;
// The generation the label shows.
extern std::int32_t NumerPokolenia;
// The cell of the last press on the board; may lie off the grid (0 to 40, 0 to 24).
extern std::int32_t KolumnaKlik;
extern std::int32_t WierszKlik;

// The cells where creatures may be placed, counted from 1, the ends included: a press elsewhere on
// the board gets the alert.
constexpr int PierwszaKolumnaStawiania = 7;
constexpr int OstatniaKolumnaStawiania = 30;
constexpr int PierwszyWierszStawiania = 4;
constexpr int OstatniWierszStawiania = 18;

// The status line's hints over the window's parts, in UTF-8 (the window shows them in its code
// page, cp1250::Bytes).
inline constexpr char PodpowiedzPlanszy[] = "Klikając w planszę możesz ustawić na niej pelzuny";
inline constexpr char PodpowiedzKarty[] = "Kliknij, by zamknąć to okno";
inline constexpr char PodpowiedzORobalach[] = "Tu przeczytasz krótko o regułach";
inline constexpr char PodpowiedzUjawnij[] = "Pokazuje planszę, na której możemy budować kolonię";
inline constexpr char PodpowiedzUkryj[] = "Ukrywa planszę, na której toczy się życie";
inline constexpr char PodpowiedzCzysc[] = "Czyści planszę, czyli \"Zacznijmy od nowa\"";
inline constexpr char PodpowiedzNastepne[] = "Generuje następne pokolenie";

// The board commands.
void PrzelaczKomorke();
void ZacznijOdNowa();
void GenerujPokolenie();
void UkryjPlansze();
void PokazPlansze();
