// The main window on the null backend, shown and ready for input in window pixels.
#pragma once

#include "assets/EmbeddedResources.h"
#include "ui/UGlowny.h"
#include "board/Plansza.h"
#include "platform/controls/Application.h"
#include "platform/text/Cp1250.h"
#include "platform/null/NullBackend.h"

#include <gtest/gtest.h>

#include <memory>

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallResources(EmbeddedResources());
        application = std::make_unique<TApplication>(backend);
        application->SetTitle("Pelzuny");
        application->CreateForm(FGlowny);
        application->ShowMainForm();
        application->ProcessMessages();
    }

    void TearDown() override
    {
        application.reset();
        FGlowny = nullptr;
        ZwolnijPlansze();
    }

    // A left click (press and release) at a point of the window, handled at once.
    void Click(int x, int y, TMouseButton button = mbLeft)
    {
        backend.PushClick(x, y, button);
        application->ProcessMessages();
    }
    void Click(TPoint at, TMouseButton button = mbLeft) { Click(at.X, at.Y, button); }
    // A left double-click at a point as the system reports one, the second press marked as the
    // double-click, handled at once.
    void DoubleClick(TPoint at)
    {
        backend.PushDown(at.X, at.Y);
        backend.PushUp(at.X, at.Y);
        backend.PushDown(at.X, at.Y, mbLeft, true);
        backend.PushUp(at.X, at.Y);
        application->ProcessMessages();
    }
    // A left click queued behind the input already queued, and not handled yet.
    void QueueClick(TPoint at) { backend.PushClick(at.X, at.Y); }
    void Move(int x, int y)
    {
        backend.PushMove(x, y);
        application->ProcessMessages();
    }

    // A point given in the board image's own pixels, as a point of the window.
    static TPoint OnBoard(int x, int y) { return {71 + x, 98 + y}; }
    // The middle of a cell, in the board's own pixels.
    static int CellX(int column) { return 14 * column + 11; }
    static int CellY(int row) { return 14 * row + 11; }
    // The middle of a cell, in window pixels.
    static TPoint AtCell(int column, int row) { return OnBoard(CellX(column), CellY(row)); }
    // A press on the board image, given in the board's own pixels.
    void PressBoard(int x, int y, TMouseButton button = mbLeft) { Click(OnBoard(x, y), button); }

    // Where the user gives the commands, in window pixels.
    static constexpr TPoint ShowFace{19 + 60, 485 + 14};
    static constexpr TPoint HideFaceEdge{18, 485 + 14};  // the hide face's leftmost column, always reachable
    static constexpr TPoint RulesButton{587 + 50, 31 + 12};
    static constexpr TPoint Background{690, 470};
    static constexpr TPoint NextGenerationButton{528 + 70, 490 + 12};
    static constexpr TPoint ClearButton{170 + 70, 489 + 12};

    // The commands, by clicking their controls where the user would.
    void ShowBoard() { Click(ShowFace); }
    void HideBoard() { Click(HideFaceEdge); }
    void ToggleRules() { Click(RulesButton); }
    void ClickBackground() { Click(Background); }
    void NextGeneration() { Click(NextGenerationButton); }
    void ClearBoard() { Click(ClearButton); }

    TColor BoardPixel(int x, int y) { return FGlowny->ImTloPlansza->Picture()->Bitmap()->Canvas()->Pixel(x, y); }
    std::string Caption(TLabel* label) { return cp1250::ToUtf8(label->Caption()); }

    NullBackend backend;
    std::unique_ptr<TApplication> application;
};

inline constexpr TColor Robal = ColorRGB(0x20, 0x2D, 0x72);
