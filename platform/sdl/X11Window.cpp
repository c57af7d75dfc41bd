// Xlib calls on SDL's own display connection. Kept apart because Xlib's macros (Expose, None,
// Bool...) collide with ordinary names elsewhere.
#include "platform/sdl/X11Window.h"

#include "platform/backend/Settings.h"
#include "platform/sdl/EndSignals.h"
#include "platform/sdl/XResources.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <cstdlib>
#include <type_traits>

// Carries out window-level work directly through Xlib, on the connection SDL already holds. X11Of
// takes the connection and window id out of an SDL window, and the functions given that handle
// test it and fall back to a harmless answer when it is empty. Requests wait in Xlib's output
// buffer until something flushes it, so those meant to show at once end in XFlush. For input,
// ReceiveX11Events must have run before ClassifyX11Event can meet a raw event, because SDL keeps
// that event type switched off by default.
static_assert(std::is_same_v<Display, _XDisplay> && std::is_same_v<::Window, unsigned long>,
    "X11Handle holds Xlib's own types");

namespace {

// Xlib's handler for a broken connection must not return: Xlib would end the program itself.
int SayLostConnection(Display* display)
{
    // DisplayString reads a name kept in the Display structure, so it needs no answer from the
    // lost server.
    WriteWarning(std::string("Lost the connection to the display \"") + DisplayString(display) + "\"");
    std::exit(1);
}

// Turns X's button state bits into SDL's mask, dropping modifier keys and the wheel's buttons.
// With buttons 1 and 3 held, state 0x500 gives 1 | 4 = 5.
unsigned ButtonsOf(unsigned state)
{
    unsigned buttons = 0;
    if (state & Button1Mask)
        buttons |= SDL_BUTTON_LMASK;
    if (state & Button2Mask)
        buttons |= SDL_BUTTON_MMASK;
    if (state & Button3Mask)
        buttons |= SDL_BUTTON_RMASK;
    return buttons;
}

}  // namespace

X11Handle X11Of(SDL_Window* window)
{
    if (!window)
        return {};
    SDL_SysWMinfo info;
    // SDL compares this version with its own before filling the structure, so it must be set
    // before the call.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return {};
    return X11Handle{info.info.x11.display, info.info.x11.window};
}

void EndOnLostX11Connection() { XSetIOErrorHandler(SayLostConnection); }

void SetX11WindowClass(const X11Handle& x, const std::string& className)
{
    if (!x)
        return;
    std::string instance = className;
    // Lowers ASCII letters only, independent of the locale: "Editor" becomes "editor", and the
    // bytes of UTF-8 sequences stay as they are.
    for (char& c : instance)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    std::string classCopy = className;
    XClassHint hint;
    hint.res_name = instance.data();
    hint.res_class = classCopy.data();
    // Xlib copies both strings into the window's property, so the local buffers may go when the
    // function returns.
    XSetClassHint(x.Connection, x.Window, &hint);
}

void RingX11Bell(const X11Handle& x)
{
    if (!x)
        return;
    XBell(x.Connection, 0);
    XFlush(x.Connection);
}

std::optional<TPoint> QueryX11Pointer(const X11Handle& x)
{
    if (!x)
        return std::nullopt;
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    // Fails when the pointer is on another X screen, where coordinates relative to this root would
    // mean nothing.
    if (!XQueryPointer(x.Connection, DefaultRootWindow(x.Connection), &root, &child, &rootX, &rootY, &windowX, &windowY,
            &buttons))
        return std::nullopt;
    return TPoint{rootX, rootY};
}

std::optional<TPoint> QueryX11WindowPosition(const X11Handle& x)
{
    if (!x)
        return std::nullopt;
    ::Window child = 0;
    int left = 0, top = 0;
    // Translates the window's own corner (0, 0) to the root, which stays right when a window
    // manager has put the window inside a frame.
    if (!XTranslateCoordinates(x.Connection, x.Window, DefaultRootWindow(x.Connection), 0, 0, &left, &top, &child))
        return std::nullopt;
    return TPoint{left, top};
}

bool SetX11WindowBackground(const X11Handle& x, const SDL_Surface* picture)
{
    if (!x)
        return false;
    if (!picture) {
        XSetWindowBackgroundPixmap(x.Connection, x.Window, None);
        XFlush(x.Connection);
        return true;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.Connection, x.Window, &attributes))
        return false;
    // The surface's pixels as an image of the window's visual, as SDL itself sends them.
    XImage* image = XCreateImage(x.Connection, attributes.visual, unsigned(attributes.depth), ZPixmap, 0,
        static_cast<char*>(picture->pixels), unsigned(picture->w), unsigned(picture->h), 32, picture->pitch);
    if (!image)
        return false;
    // The pixmap needs the window's depth: the server refuses a background of another depth.
    const Pixmap pixmap =
        XCreatePixmap(x.Connection, x.Window, unsigned(picture->w), unsigned(picture->h), unsigned(attributes.depth));
    const GC gc = XCreateGC(x.Connection, pixmap, 0, nullptr);
    // The pixels are copied into the request here, so neither the image nor the surface is needed
    // afterwards.
    XPutImage(x.Connection, pixmap, gc, image, 0, 0, 0, 0, unsigned(picture->w), unsigned(picture->h));
    XFreeGC(x.Connection, gc);
    image->data = nullptr;  // the surface's pixels, not the image's to free
    XDestroyImage(image);
    XSetWindowBackgroundPixmap(x.Connection, x.Window, pixmap);
    // The window holds the pixmap as long as it is its background.
    XFreePixmap(x.Connection, pixmap);
    XFlush(x.Connection);
    return true;
}

bool X11WindowViewable(const X11Handle& x)
{
    if (!x)
        return true;
    XWindowAttributes attributes;
    // Viewable means that the window and all its ancestors are mapped; a mapped window inside a
    // still unmapped frame does not count.
    return XGetWindowAttributes(x.Connection, x.Window, &attributes) && attributes.map_state == IsViewable;
}

bool MoveX11Window(const X11Handle& x, TPoint topLeft)
{
    if (!x)
        return false;
    // A window manager may intercept the request, so true means that it was sent, not that the
    // window has moved.
    XMoveWindow(x.Connection, x.Window, topLeft.X, topLeft.Y);
    XFlush(x.Connection);
    return true;
}

std::optional<std::string> X11XftDpi(const X11Handle& x)
{
    if (!x)
        return std::nullopt;
    // Xlib read this string when the connection was opened and owns it: it must not be freed, and
    // later changes to the resources do not show in it.
    const char* database = XResourceManagerString(x.Connection);
    if (!database)
        return std::nullopt;
    return XftDpiOf(database);
}

void MarkX11Dialog(const X11Handle& x)
{
    if (!x)
        return;
    const Atom type = XInternAtom(x.Connection, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(x.Connection, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    // Format 32 data is passed to Xlib as an array of longs, which an Atom matches even where a
    // long has 64 bits.
    XChangeProperty(x.Connection, x.Window, type, XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&dialog), 1);
}

bool WaitForX11Input(const X11Handle& x, int timeoutMs)
{
    if (!x)
        return false;
    // XPending flushes the output buffer and counts events Xlib has already read; those would
    // never make the socket readable again.
    if (XPending(x.Connection) > 0)
        return true;
    // A signal that came before the poll, since the last look at SDL's queue, has left the wake-up
    // descriptor readable: the poll returns at once and SDL_QUIT follows.
    pollfd inputs[2] = {{ConnectionNumber(x.Connection), POLLIN, 0}, {EndSignalWakeDescriptor(), POLLIN, 0}};
    // A negative timeout waits without limit. The result is not needed: after a timeout both
    // revents are 0, and the function's true says only that there was a connection to wait on.
    poll(inputs, 2, timeoutMs);
    PostEndSignal(inputs[1].revents != 0);
    return true;
}

bool X11InputWaiting(const X11Handle& x)
{
    if (!x)
        return true;
    // QueuedAlready looks only at events Xlib has read, without flushing or reading the socket;
    // the poll below covers what is still in the socket.
    if (XEventsQueued(x.Connection, QueuedAlready) > 0)
        return true;
    pollfd connection{ConnectionNumber(x.Connection), POLLIN, 0};
    return poll(&connection, 1, 0) != 0;  // an error too: let SDL's pump meet it
}

void ReceiveX11Events(const X11Handle& x)
{
    if (x)
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

X11RawEvent ClassifyX11Event(const SDL_Event& event, const X11Handle& x)
{
    X11RawEvent result;
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return result;
    const XEvent& raw = event.syswm.msg->msg.x11.event;
    if (!x)
        return result;
    switch (raw.type) {
    case EnterNotify:
    case LeaveNotify:
        // Events of other windows on the same connection leave the result at its default kind.
        if (raw.xcrossing.window == x.Window)
            result.Kind = raw.type == EnterNotify ? X11RawEvent::Type::Enter : X11RawEvent::Type::Leave;
        break;
    case MotionNotify:
        if (raw.xmotion.window == x.Window) {
            result.Kind = X11RawEvent::Type::Motion;
            result.Motion = {{raw.xmotion.x, raw.xmotion.y}, {raw.xmotion.x_root, raw.xmotion.y_root},
                ButtonsOf(raw.xmotion.state)};
        }
        break;
    case ButtonPress:
    case ButtonRelease:
        if (raw.xbutton.window == x.Window) {
            result.Kind = X11RawEvent::Type::Button;
            // The button number stays X's own, unlike the SDL mask in Motion, and the time is the
            // server's clock in milliseconds.
            result.Button = {raw.type == ButtonPress, raw.xbutton.button, {raw.xbutton.x, raw.xbutton.y},
                {raw.xbutton.x_root, raw.xbutton.y_root}, raw.xbutton.time};
        }
        break;
    default:
        break;
    }
    return result;
}
