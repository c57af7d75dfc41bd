// A small window on the null backend with controls that log their events, shared by the tests.
#pragma once

#include "platform/controls/Application.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/null/NullBackend.h"
#include "platform/controls/Panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A 200 x 100 window, sized in its constructor as a program's window class does.
class TestForm : public TForm {
public:
    explicit TestForm(TComponent* owner) : TForm(owner)
    {
        SetClientWidth(200);
        SetClientHeight(100);
    }
};

// The tests give the window their input in the null backend's events.
using null_input::DoubleDown;
using null_input::Down;
using null_input::MouseLeave;
using null_input::Move;
using null_input::Up;

// The window with its application on a null backend, and helpers to put logged controls on it.
class TestWindow {
public:
    static constexpr TColor BackColor = 0x808080;

    NullBackend backend;
    TApplication application{backend};
    TestForm* form = nullptr;
    // What the logged controls received, one line per event: "A down L 5,5", "A click"...
    std::vector<std::string> events;

    TestWindow()
    {
        application.SetTitle("Pelzuny");
        application.CreateForm(form);
    }

    // A picture control showing a picture of its own size in one colour, logging its events.
    TImage* AddImage(const std::string& name, TWinControl* parent, TRect bounds, TColor color = 0x0000FF)
    {
        auto* image = new TImage(form);
        image->SetName(name);
        image->SetParent(parent);
        image->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        image->Picture()->Assign(TBitmap(bounds.Width(), bounds.Height(), color));
        Log(*image);
        return image;
    }

    // A fixed-size label, logging its events.
    TLabel* AddLabel(const std::string& name, TWinControl* parent, TRect bounds, std::string_view caption)
    {
        auto* label = new TLabel(form);
        label->SetName(name);
        label->SetParent(parent);
        label->SetAutoSize(false);
        label->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        label->SetCaption(caption);
        Log(*label);
        return label;
    }

    // A panel without a bevel, logging its events.
    TPanel* AddPanel(const std::string& name, TWinControl* parent, TRect bounds, TColor color = 0x00FF00)
    {
        auto* panel = new TPanel(form);
        panel->SetName(name);
        panel->SetParent(parent);
        panel->SetBevelOuter(bvNone);
        panel->SetColor(color);
        panel->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        Log(*panel);
        return panel;
    }

    void Log(TControl& control)
    {
        const std::string name = control.Name();
        const auto button = [](TMouseButton b) { return b == mbLeft ? "L" : b == mbRight ? "R" : "M"; };
        const auto at = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
        control.OnClick = [this, name](TObject*) { events.push_back(name + " click"); };
        control.OnMouseDown = [=, this](TObject*, TMouseButton b, TShiftState shift, int x, int y) {
            events.push_back(name + " down " + button(b) + ((shift & ssDouble) ? " dbl " : " ") + at(x, y));
        };
        control.OnMouseUp = [=, this](TObject*, TMouseButton b, TShiftState, int x, int y) {
            events.push_back(name + " up " + button(b) + " " + at(x, y));
        };
        control.OnMouseMove = [=, this](TObject*, TShiftState, int x, int y) {
            events.push_back(name + " move " + at(x, y));
        };
    }

    // Queues the events and handles them as the loop would, then repaints.
    void Handle(const std::vector<BackendEvent>& input)
    {
        for (const BackendEvent& event : input)
            backend.Push(event);
        application.ProcessMessages();
    }

    TColor ScreenAt(int x, int y) const { return backend.Screen.Canvas()->Pixel(x, y); }
};

class ControlsTest : public ::testing::Test, public TestWindow {};

// The scene the mouse and the repaint tests share, shown, in window pixels (200 x 100); each
// control logs its events under the name given here:
//   back   grey picture over the whole window
//   A, B   blue pictures at x 10-39 and 50-79, y 10-29
//   lab    opaque label x 90-129, y 10-29, caption "x" (one 6 x 13 cell of the null font)
//   gone   hidden picture x 150-169, y 10-29
//   P      green panel x 10-49, y 40-69, created before "late"
//     inner  its red picture at 5,5, 60 x 20: window x 15-74, y 45-64, clipped by P at x 50
//   late   blue picture x 40-69, y 50-64, created after P, on the window
//   C1, C2 overlapping blue pictures x 100-129, y 40-69 and x 110-139, y 50-79, C2 created later
//   HP     hidden panel x 150-179, y 40-69, with its blue picture "hidden" filling it
// Only the background shows at y 80-99, and at x 140-199 from y 70 down: room for a test's own
// controls.
class TestScene : public TestWindow {
public:
    TestScene()
    {
        AddImage("back", form, {0, 0, 200, 100}, BackColor);
        A = AddImage("A", form, {10, 10, 40, 30});
        AddImage("B", form, {50, 10, 80, 30});
        lab = AddLabel("lab", form, {90, 10, 130, 30}, "x");
        AddImage("gone", form, {150, 10, 170, 30})->Hide();
        P = AddPanel("P", form, {10, 40, 50, 70});
        inner = AddImage("inner", P, {5, 5, 65, 25}, 0xFF0000);
        AddImage("late", form, {40, 50, 70, 65});
        AddImage("C1", form, {100, 40, 130, 70});
        C2 = AddImage("C2", form, {110, 50, 140, 80});
        HP = AddPanel("HP", form, {150, 40, 180, 70});
        hidden = AddImage("hidden", HP, {0, 0, 30, 30});
        HP->Hide();
        application.ShowMainForm();
    }

    TImage* A = nullptr;
    TLabel* lab = nullptr;
    TPanel* P = nullptr;
    TImage* inner = nullptr;
    TImage* C2 = nullptr;
    TPanel* HP = nullptr;
    TImage* hidden = nullptr;
};

class SceneTest : public ::testing::Test, public TestScene {};
