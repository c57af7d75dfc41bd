// The main window on the null backend, shown and ready for input in window pixels.
#pragma once

#include "assets/EmbeddedResources.h"
#include "ui/UGlowny.h"
#include "board/Plansza.h"
#include "platform/controls/Application.h"
#include "platform/controls/Cp1250.h"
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
    void Move(int x, int y)
    {
        backend.PushMove(x, y);
        application->ProcessMessages();
    }
    // A press on the board image, given in the board's own pixels.
    void PressBoard(int x, int y, TMouseButton button = mbLeft) { Click(71 + x, 98 + y, button); }
    // The middle of a cell, in the board's own pixels.
    static int CellX(int column) { return 14 * column + 11; }
    static int CellY(int row) { return 14 * row + 11; }

    // The commands, by clicking their controls where the user would.
    void ShowBoard() { Click(19 + 60, 485 + 14); }    // the show face
    void HideBoard() { Click(18, 485 + 14); }         // the hide face's leftmost column, always reachable
    void ToggleRules() { Click(587 + 50, 31 + 12); }  // the rules button
    void ClickBackground() { Click(690, 470); }
    void NextGeneration() { Click(528 + 70, 490 + 12); }
    void ClearBoard() { Click(170 + 70, 489 + 12); }

    TColor BoardPixel(int x, int y) { return FGlowny->ImTloPlansza->Picture()->Bitmap()->Canvas()->Pixel(x, y); }
    std::string Caption(TLabel* label) { return cp1250::ToUtf8(label->Caption()); }

    NullBackend backend;
    std::unique_ptr<TApplication> application;
};

inline constexpr TColor Robal = ColorRGB(0x20, 0x2D, 0x72);
