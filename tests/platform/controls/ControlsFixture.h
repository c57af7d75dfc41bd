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
