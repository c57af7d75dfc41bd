// The backend of the program in the browser: the page's desk, its window canvas, tooltip, taskbar, error box and sound.
#pragma once

#include "platform/backend/Backend.h"
#include "platform/backend/DoubleClick.h"
#include "platform/backend/ErrorBox.h"
#include "platform/backend/Settings.h"
#include "platform/font/BitmapFont.h"
#include "platform/web/DeskLayout.h"
#include "platform/web/PageInput.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The page (platform/web/site/) is the system: its desk is the screen, in device pixels
// (DeskLayout.h), and the window is a canvas of the frame's size on it, shown N device pixels a
// pixel at the place the program set, where the browser copies it exactly. The page's side
// (PageLibrary.js, through PageCalls.h) only queues input and places, sizes, draws and shows the
// elements it is told to; this class decides everything else with the rules of platform/backend/.
// It keeps the window's last frame, and gives it to the canvas again whenever the canvas is made
// anew (a new ratio, scale or grid), since a canvas sized again is cleared.
//
// The three blocking calls suspend the program (ASYNCIFY) and let the page run: WaitEvent until
// input is queued or the timeout passes, Sleep for its time (the page stays drawn, and input
// made meanwhile is handled after it, in order), ShowMessageBox until the box is dismissed, its
// button's rule (ErrorBoxButtonRule) run here over the box's input as the page queues it.
//
// CursorPos is the pointer's latest place on the desk as the page knows it, also when the program
// was suspended while the pointer moved, as the system's own GetCursorPos answers on Windows: a
// drag made during the alert's pause moves nothing.
//
// The window's place is the program's: WindowPosition answers what MoveWindow set, and the page
// shows the window there to the device pixel at every ratio, its picture copied exactly
// (CssPlacement, DeskLayout.h), where its input is taken too: a drag follows the pointer pixel for
// pixel. It is first shown centred, on the ratio's grid where it has one. A move keeps the window's top band within
// reach on the desk (TopBandOf, KeepGripOnDesk), as a window manager keeps any window's title bar reachable, and so
// does a new layout when the ratio (browser zoom) or the desk's size changes, which may change the
// scale too; the window then keeps its place in CSS pixels.
//
// On a touch screen the page zooms the window itself (DeskLayout.h): two fingers step its scale
// between the one that fits the desk and LargestZoom, keeping the window's spot between them
// under them, and pan it within KeepZoomedInView; a double-tap on the desk steps it up, from the
// largest back to the one that fits. None of it reaches the program: the window is only shown
// larger, at another place, and WindowPosition, ClientToScreen, the window's input and the tooltip
// follow what is shown, to the device pixel. Zoomed, a move of the program's (a drag by its strip)
// keeps the window in view as a pan does, in place of keeping its top band in reach, which may
// be wider than the desk then. Back at the fitting scale the window stands where it
// stood before the zoom, as a new layout keeps it; a new layout while zoomed keeps the zoom where
// the desk still allows it, and the window's spot at the desk's middle there.
//
// Closing the tab ends the page without asking the program: nothing is asked of it.
class WebBackend final : public Backend {
public:
    // Opens the page's side. Throws Exception when the page lacks the window's elements.
    WebBackend();
    ~WebBackend() override;
    WebBackend(const WebBackend&) = delete;
    WebBackend& operator=(const WebBackend&) = delete;

    void CreateMainWindow(TSize size, std::string_view title, std::span<const std::uint32_t> iconArgb,
        TSize iconSize) override;
    void ShowCentred() override;
    TPoint WindowPosition() override;
    TPoint ClientToScreen(TPoint client) override;
    void MoveWindow(TPoint topLeft) override;
    void Minimize() override;
    void Present(const TBitmap& frame, std::span<const TRect> dirty) override;
    void ShowPopup(TPoint pointerOnScreen, const TBitmap& content) override;
    void HidePopup() override;
    TRect ScreenBounds() override;
    void SetCursor(TCursor cursor) override;
    void Describe(const WindowDescription& description) override;

    std::optional<BackendEvent> WaitEvent(int timeoutMs) override;
    std::optional<BackendEvent> PollEvent() override;
    void SetCapture(bool on) override;

    TPoint CursorPos() override;
    void Beep() override;
    void Sleep(unsigned milliseconds) override;
    void ShowMessageBox(std::string_view titleUtf8, std::string_view textUtf8) override;
    FontEngine& Font(std::string_view family, int pixelHeight) override;

private:
    // The error box while it is up: its two faces, its title and where its picture stands.
    struct ShownBox {
        std::string Title;
        ErrorBoxPicture Raised;
        ErrorBoxPicture Sunken;
        bool ShowsSunken = false;
        TPoint At{};  // the picture's top-left corner on the desk
    };

    // Measures the desk and decides the scale and the grid again; the window keeps its place in
    // CSS pixels when the ratio changed. Places the window and the box anew.
    void Layout();
    // Where the window is shown: the program's place, to the device pixel.
    TPoint ShownAt() const;
    // The window's size on the desk, in device pixels.
    TSize ShownSize() const;
    // Places the window's element and its canvas; a canvas made anew gets the kept frame.
    void PlaceWindow();
    // Shows the window at a zoom step: at the fitting scale where it stood there, else at topLeft,
    // kept in view.
    void Zoom(int scale, TPoint topLeft);
    // Takes one of the page's gestures (PageInput::Kind::Gesture): a pinch, its pan, a desk's tap.
    void TakeGesture(const PageInput& input);
    // Places an element of the page (PageCalls.h) that shows pixels (the window's, or a canvas's)
    // with its top-left corner at a desk pixel, each of them devicePixels device pixels each way.
    void PlacePicture(int element, TPoint deskAt, TSize pixels, int devicePixels);
    // Draws the area of a picture on a canvas, pixel canvas pixels a picture pixel each way.
    void Draw(int canvas, const TBitmap& picture, const TRect& area, int pixel);
    // Tells the page, once, that the first frame is on the shown window's canvas.
    void SayFirstFrame();
    // Places the error box (its picture, frame, title and button) for the layout, and draws it.
    void PlaceBox();
    // Takes the queued input while the box is up; true once the rule has dismissed it.
    bool TakeBoxInput(ErrorBoxButtonRule& rule);
    // Tells the page the window's description if its JSON differs from what it was told last: no
    // part of the window shown while the window itself is not (hidden or minimised).
    void SendDescription();
    // Takes an entry of the input queue that is the backend's own (a layout, a restore); false for
    // the rest, which is the window's or the box's.
    bool TakeOwnInput(const PageInput& input);
    // The next entry of the page's input queue.
    bool NextInput(PageInput& input);
    // The picture's pixels inside area as RGBA bytes, opaque, in m_rgba.
    const std::uint8_t* Rgba(const TBitmap& picture, const TRect& area);

    // A pinch under way: the scale and the fingers' distance (desk pixels) as it started, and the
    // window's spot that was between them.
    struct Pinch {
        int StartScale = 1;
        int StartDistance = 1;
        WindowSpot Spot;
    };

    TSize m_size;        // the window's size in its own pixels
    int m_scale = 1;     // device pixels per window pixel, each way, as shown (zoomed or not)
    int m_fit = 1;       // the scale that fits the desk (PageScale): the zoom's first step
    TPoint m_rest;       // the window's place at the fitting scale, kept while it is zoomed
    double m_ratio = 1;  // the device pixel ratio the layout was made for
    PixelGrid m_grid;    // the ratio's common grid of CSS and device pixels
    TRect m_desk;        // the desk, device pixels
    TPoint m_position;   // the window's top-left corner as the program set it, desk pixels
    bool m_created = false;
    bool m_shown = false;
    bool m_minimised = false;  // from Minimize until the page's taskbar button shows it again
    bool m_drawn = false;      // a frame is on the canvas, shown or not
    bool m_firstFrameSaid = false;
    TBitmap m_frame;               // the window's pixels as last presented
    WindowCanvas m_canvas{{}, 0};  // the canvas as last sized (PixelSize 0: not yet)
    std::optional<ShownBox> m_box;
    PageInputTranslator m_input;
    WarnOnce m_warn;                                 // a bad ?scale= is read again at every layout: said once
    std::vector<std::uint8_t> m_rgba;                // scratch for the pixels on their way to the page
    std::optional<WindowDescription> m_description;  // the window's description as last given
    std::string m_described;                         // and as last sent to the page, JSON
    std::optional<Pinch> m_pinch;
    std::optional<PressRecord> m_lastDeskTap;
    // The window's face, answering every family and height: it has the one strike.
    BitmapFont m_font;
};
