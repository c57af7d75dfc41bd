// The page's side of the web backend: the functions of PageLibrary.js, as the backend calls them.
#pragma once

#include <cstdint>

// The page's elements the backend places, draws on and shows, by number: PageLibrary.js finds
// each by its selector in this order (its `selectors`).
enum PageElement : int {
    PageWindow = 0,        // #window: exactly the window's place on the desk; it takes the window's pointer
    PageWindowCanvas = 1,  // #window canvas: the window's picture, placed in #window
    PageTooltip = 2,       // #tooltip: a canvas above everything, which takes no pointer
    PageBox = 3,           // #errorbox: the error box's layer, which covers the desk
    PageBoxFrame = 4,      // #errorbox .frame: the box's frame, with its title bar at the top
    PageBoxTitle = 5,      // #errorbox .title: the title bar's text
    PageBoxCanvas = 6,     // #errorbox canvas: the box's picture
    PageBoxButton = 7,     // #errorbox button: over the OK drawn in the picture, for the keyboard's focus
    PageBoxMessage = 8,    // #errorbox .message: the box's words for a screen reader, not shown
};

// Each is one function of PageLibrary.js, linked in as the program's JavaScript library. Sizes and
// positions named css are CSS pixels, the others device pixels of the desk or pixels of a picture;
// pictures are RGBA bytes, row-major, top-down, width x height of them. Text is UTF-8. Only the
// backend calls them, from the program's one thread. The page draws only what it is given: what
// an element showed before it was sized again is the backend's to give again.
//
// The two marked "suspends" pause the program (ASYNCIFY) and must be listed in the link's
// ASYNCIFY_IMPORTS (ui/web.cmake), as the layering test holds: a call that suspends without being
// listed never comes back. The page never calls into the program meanwhile; its listeners only
// queue input and wake it.
extern "C" {
// Installs the page's listeners and measures the desk; the window's elements are the page's own
// (index.html). 0 when the page lacks one of them (and nothing is installed), else 1.
int pelzuny_page_open();
// Removes the listeners, hides the page's elements and says that the program has ended.
void pelzuny_page_close();

// The device pixel ratio, measured anew with the desk (open, or the layout entry of the input
// queue).
double pelzuny_page_ratio();
// The part of the desk a phone's notch, rounded corners and home bar leave (the screen's safe
// area), as measured last: its left, top, right and bottom edges in desk pixels into ltrb[0..3],
// all of the desk where the screen has no such parts.
void pelzuny_page_desk_safe_area(std::int32_t* ltrb);
// The page's ?scale= into buffer (at most capacity - 1 bytes, terminated); -1 when it has none.
int pelzuny_page_scale_parameter(char* buffer, int capacity);

// The page's title and icon, as a desktop names the window in its taskbar (the taskbar button's
// icon too). No icon when iconRgba is null.
void pelzuny_page_name(const char* titleUtf8, const std::uint8_t* iconRgba, int iconWidth, int iconHeight);

// Puts an element's top-left corner at (cssLeft, cssTop) of its layer (the desk, the box's layer
// or the window's element, which all start at the desk's corner or at the element's own) and
// gives it the CSS size.
void pelzuny_page_place(int element, double cssLeft, double cssTop, double cssWidth, double cssHeight);
// Puts an element that shows pixels (the window's element, a canvas) at (cssLeft, cssTop) of its
// layer, its box width x height of its own pixels, each cssPixel CSS pixels each way: by a CSS
// transform, whose numbers the browser keeps as given, where a place or a size in CSS pixels is
// kept to 1/64 of a CSS pixel and drawn from a whole CSS pixel (DeskLayout.h). Its input is taken
// where it is shown.
void pelzuny_page_place_pixels(int element, double cssLeft, double cssTop, int width, int height, double cssPixel);
// Gives a canvas its size in canvas pixels; it is cleared (transparent).
void pelzuny_page_size_canvas(int element, int width, int height);
// Draws a picture on a canvas, its top-left pixel at canvas pixel (x * pixel, y * pixel), each of
// its pixels a block of pixel x pixel canvas pixels, never smoothed.
void pelzuny_page_draw(int element, int x, int y, int width, int height, const std::uint8_t* rgba, int pixel);
// Shows (1) or hides (0) an element. The box's layer, while it is shown, takes every input of the
// desk from the window (the window's hold of the pointer ends as it is shown) and the keyboard's
// focus for its button.
void pelzuny_page_show(int element, int shown);
// An element's text, one line of cssLineHeight in a font of cssFontSize, cssIndent from its left.
void pelzuny_page_set_text(int element, const char* textUtf8, double cssFontSize, double cssLineHeight,
    double cssIndent);
// An element's words as they are, for a screen reader: an element that shows none (the box's
// message, which its picture shows).
void pelzuny_page_set_words(int element, const char* textUtf8);
// The pointer's shape over the window: 0 the arrow, 1 the hand.
void pelzuny_page_set_cursor(int hand);
// Hides the window and shows its taskbar button, which shows it again.
void pelzuny_page_minimise();
// Tells the page's script the window's scale, and that the first frame is on the window's canvas.
void pelzuny_page_tell_scale(int scale);
void pelzuny_page_tell_first_frame(int scale);
// The program's capture of the pointer (1) while a button pressed on the window is held, or its
// end (0), which lets the pointer go once no such button is held: a press holds the pointer by
// itself until its buttons are up, as on X11.
void pelzuny_page_capture(int on);

// The window's description for the page's access layer (keyboard and screen reader), one JSON
// object (DescriptionJson, platform/backend/Accessible.h): the page keeps it and tells its
// listeners (a pelzuny-describe event on the document).
void pelzuny_page_describe(const char* jsonUtf8);

// Takes the oldest entry of the input queue into entry[0..7]: kind, desk x, desk y, button (or
// key), held buttons, modifiers, time stamp, surface (PageInput.h); 0 when the queue is empty.
int pelzuny_page_next_input(std::int32_t* entry);
// The pointer's latest place on the desk as the page knows it, into xy[0..1].
void pelzuny_page_pointer(std::int32_t* xy);
void pelzuny_page_beep();

// Suspends until the input queue holds an entry or timeoutMs passes (negative: no limit). May come
// back early; the caller looks at its own clock.
void pelzuny_page_wait(int timeoutMs);
// Suspends for milliseconds; input meanwhile waits in the queue.
void pelzuny_page_sleep(int milliseconds);
}
