// TForm: the program's window, the root of its control tree.
#pragma once

#include "platform/backend/Accessible.h"
#include "platform/graphics/Bitmap.h"
#include "platform/controls/DirtyRegion.h"
#include "platform/controls/Events.h"
#include "platform/controls/Font.h"
#include "platform/controls/WinControl.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class Backend;
class FontEngine;
class MouseDispatcher;
class TApplication;

// A borderless window of a fixed client size; its children are placed in client pixels. It is
// created hidden by TApplication::CreateForm and shown by TApplication::Run. The window keeps a
// frame (a bitmap of the client size) composed from the control tree; changes mark parts of it
// dirty (a short list of rectangles), and only those parts are composed again once the running
// handler has returned to the message loop. Of what was composed, only the rectangles that came
// out different from the frame before are presented, as one frame: a cell erased and drawn again
// in one step is not, and two changes far apart go without what lies between them.
//
// Left and Top are the window's position on the screen (not a place in a parent, which a window
// has none of); setting either moves the window at once.
class TForm : public TWinControl {
public:
    // The owner is the application (TApplication::CreateForm passes it).
    explicit TForm(TComponent* owner);
    ~TForm() override;

    int ClientWidth() const { return Width(); }
    int ClientHeight() const { return Height(); }
    // The client size is the window's size; it is fixed once the application has created the
    // window, so set it in the constructor.
    void SetClientWidth(int width) { SetWidth(width); }
    void SetClientHeight(int height) { SetHeight(height); }

    int Left() const;
    int Top() const;
    void SetLeft(int left);
    void SetTop(int top);

    // The window's own caption (windows-1250). Without a title bar it shows nowhere: the
    // window's title is the application's.
    void SetCaption(std::string_view caption) { m_caption = caption; }
    // The colour of the client area wherever no control covers it.
    void SetColor(TColor color);
    // The window font; every control starts with the same face, height and colour.
    TFont* Font() { return &m_font; }

    // Fires once, when the window is first shown, before anything of it is drawn.
    TNotifyEvent OnShow;
    // Fires when the system asks the window to close. The action starts as caHide; any action but
    // caNone ends the application, since this is its main window.
    TCloseEvent OnClose;

    // Closes the window as the system's close command does (runs OnClose).
    void Close();

    // How the window describes itself to the system's access layer (WindowDescription): the
    // program knows what each of its controls is, so it fills the description, every field of it,
    // from its controls and its data. The window asks for it once it is first shown and after
    // each round of handled input, once the round's changes are presented, and gives it to the
    // backend only when it differs from what it gave last.
    void DescribeWith(std::function<void(WindowDescription&)> describe) { m_describe = std::move(describe); }

    void Paint(Painter& painter) override;

protected:
    TForm* AsForm() override { return this; }
    void RootInvalidated(const TRect& rect) override;

private:
    friend class MouseDispatcher;
    friend class TApplication;
    friend class TControl;

    // What the window hands its controls (through their parents) and its dispatcher: the engine
    // that measures and draws a font, from the backend the window is shown by, and the pause
    // before a tooltip, which is the application's and may change while the window is up.
    FontEngine& FontEngineFor(const TFont& font) const;
    std::chrono::milliseconds HintPause() const;

    // Creates the hidden window with the backend and the frame it is composed in.
    void CreateWindowHandle(std::string_view titleUtf8, std::span<const std::uint32_t> iconArgb, TSize iconSize);
    // The show step: OnShow first (an error there is reported and the window is shown all
    // the same), then the window is centred on the screen and drawn.
    void ShowWindow();
    void HandleEvent(const BackendEvent& event);
    // Composes and presents the dirty part of the frame, if any.
    void PaintPending();
    // Asks the program for the window's description and gives it to the backend if it changed.
    void DescribeChanged();
    // Marks the whole window to be composed and presented, whatever the frame held before.
    void InvalidateWhole();
    // Composes area of the frame; true when its pixels changed (or may have: an area too large to
    // compare, or one whose screen pixels are not known to match the frame).
    bool ComposeChanged(const TRect& area);
    std::optional<std::chrono::steady_clock::time_point> HintDue() const;
    void ShowDueHint();
    void HideHint();
    // A modal box is about to take the mouse from the window.
    void CancelMouse();
    // A control of this window (or the window) has been withdrawn from the screen: hidden, moved
    // to another parent or destroyed.
    void ControlWithdrawn(const TControl& control);

    TApplication& m_application;
    Backend& m_backend;
    std::unique_ptr<MouseDispatcher> m_mouse;
    std::string m_caption;
    TColor m_color = clBtnFace;
    TFont m_font;
    TPoint m_position;  // the window's place on the screen until the window exists
    bool m_hasWindow = false;
    TBitmap m_frame;
    DirtyRegion m_dirty;
    bool m_presentWhole = false;          // the screen may not show the frame: present all composed
    std::vector<std::uint32_t> m_before;  // the pixels of an area before it is composed again
    std::function<void(WindowDescription&)> m_describe;
    WindowDescription m_described;   // as the backend was given it last
    WindowDescription m_describing;  // the one being filled, whose texts keep their room between rounds
};
