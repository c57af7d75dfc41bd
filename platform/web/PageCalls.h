// The page's side of the web backend: the functions of PageLibrary.js, as the backend calls them.
#pragma once

#include <cstdint>

// Each is one function of PageLibrary.js, linked in as the program's JavaScript library. Sizes and
// positions named css are CSS pixels, the others device pixels of the desk or pixels of a picture;
// pictures are RGBA bytes, row-major, top-down, width x height of them. Text is UTF-8. Only the
// backend calls them, from the program's one thread.
//
// The three marked "suspends" pause the program (ASYNCIFY) and must stay listed in the link's
// ASYNCIFY_IMPORTS (ui/web.cmake): a call that suspends without being listed never comes back.
// The page never calls into the program meanwhile; its listeners only queue input and wake it.
extern "C" {
// Installs the page's listeners and measures the desk; the window's elements are the page's own
// (index.html). 0 when the page lacks one of them (and nothing is installed), else 1.
int pelzuny_page_open();
// Removes the listeners, hides the window and says that the program has ended.
void pelzuny_page_close();

// The device pixel ratio and the desk's size in device pixels, as measured last (open, or the
// layout entry of the input queue).
double pelzuny_page_ratio();
int pelzuny_page_desk_width();
int pelzuny_page_desk_height();
// The page's ?scale= into buffer (at most capacity - 1 bytes, terminated); -1 when it has none.
int pelzuny_page_scale_parameter(char* buffer, int capacity);

// The window's size in frame pixels, the page's title, and its icon.
void pelzuny_page_create_window(const char* titleUtf8, int width, int height, const std::uint8_t* iconRgba,
    int iconWidth, int iconHeight);
// Where the window stands and how large it is (its element, which takes the pointer), its canvas
// (WindowCanvasOf, DeskLayout.h: its CSS size, its size in canvas pixels and the canvas pixels a
// window pixel takes each way, from the top-left corner; the rest stays transparent), and its
// scale (for the tooltip's and the box's frames). A new canvas gets the window's pixels the old
// one showed.
void pelzuny_page_place_window(double cssLeft, double cssTop, double cssWidth, double cssHeight, double cssCanvasWidth,
    double cssCanvasHeight, int canvasWidth, int canvasHeight, int canvasPixel, int scale);
void pelzuny_page_show_window();
// Hides the window and shows its taskbar button, which shows it again.
void pelzuny_page_minimise();
// Puts pixels of the window on its canvas at (x, y), frame pixels, each as the canvas takes them.
void pelzuny_page_draw(int x, int y, int width, int height, const std::uint8_t* rgba);
// Tells the page the first frame is on the window's canvas.
void pelzuny_page_first_frame(int scale);

// The tooltip's picture (width x height) shown at the scale on a canvas of deviceWidth x
// deviceHeight, its top-left corner at (cssLeft, cssTop), its size cssWidth x cssHeight.
void pelzuny_page_show_tooltip(double cssLeft, double cssTop, double cssWidth, double cssHeight, int deviceWidth,
    int deviceHeight, int width, int height, const std::uint8_t* rgba, int scale);
void pelzuny_page_hide_tooltip();
// 0: the arrow, 1: the hand.
void pelzuny_page_set_cursor(int hand);
// The program's capture of the pointer (1) while a button pressed on the window is held, or its
// end (0), which lets the pointer go once no such button is held: a press holds the pointer by
// itself until its buttons are up, as on X11.
void pelzuny_page_capture(int on);

// Takes the oldest entry of the input queue into entry[0..6]: kind, desk x, desk y, button, held
// buttons, modifiers, time stamp (PageInput.h); 0 when the queue is empty.
int pelzuny_page_next_input(std::int32_t* entry);
// The pointer's latest place on the desk as the page knows it, into xy[0..1].
void pelzuny_page_pointer(std::int32_t* xy);
void pelzuny_page_beep();

// Suspends until the input queue holds an entry or timeoutMs passes (negative: no limit). May come
// back early; the caller looks at its own clock.
void pelzuny_page_wait(int timeoutMs);
// Suspends for milliseconds; input meanwhile waits in the queue.
void pelzuny_page_sleep(int milliseconds);
// Shows the error box, modal over the desk, and suspends until it is dismissed (its OK, Enter,
// Space or Escape): the box's picture and its pressed-button face shown as the tooltip's is, the
// button at buttonLeft..buttonBottom of the picture, and the title above it.
void pelzuny_page_error_box(const char* titleUtf8, double cssLeft, double cssTop, double cssWidth, double cssHeight,
    int deviceWidth, int deviceHeight, int width, int height, const std::uint8_t* rgba, const std::uint8_t* pressedRgba,
    int buttonLeft, int buttonTop, int buttonRight, int buttonBottom, int scale);
}
