// Xlib calls on SDL's own display connection. Kept apart because Xlib's macros (Expose, None,
// Bool...) collide with ordinary names elsewhere.
#include "platform/sdl/X11Window.h"

#include "platform/sdl/XResources.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <poll.h>

namespace {

bool X11InfoOf(SDL_Window* window, SDL_SysWMinfo& info)
{
    if (!window)
        return false;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace

void SetX11WindowClass(SDL_Window* window, const std::string& className)
{
    SDL_SysWMinfo info;
    if (!X11InfoOf(window, info))
        return;
    std::string instance = className;
    for (char& c : instance)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    std::string classCopy = className;
    XClassHint hint;
    hint.res_name = instance.data();
    hint.res_class = classCopy.data();
    XSetClassHint(info.info.x11.display, info.info.x11.window, &hint);
}

void RingX11Bell(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!X11InfoOf(window, info))
        return;
    XBell(info.info.x11.display, 0);
    XFlush(info.info.x11.display);
}

std::optional<TPoint> QueryX11Pointer(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!X11InfoOf(window, info))
        return std::nullopt;
    Display* display = info.info.x11.display;
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, windowX = 0, windowY = 0;
    unsigned int buttons = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &windowX, &windowY,
            &buttons))
        return std::nullopt;
    return TPoint{rootX, rootY};
}

std::optional<TPoint> QueryX11WindowPosition(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!X11InfoOf(window, info))
        return std::nullopt;
    Display* display = info.info.x11.display;
    Window child = 0;
    int x = 0, y = 0;
    if (!XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return std::nullopt;
    return TPoint{x, y};
}

bool MoveX11Window(SDL_Window* window, TPoint topLeft)
{
    SDL_SysWMinfo info;
    if (!X11InfoOf(window, info))
        return false;
    XMoveWindow(info.info.x11.display, info.info.x11.window, topLeft.X, topLeft.Y);
    XFlush(info.info.x11.display);
    return true;
}

std::optional<std::string> X11XftDpi(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!X11InfoOf(window, info))
        return std::nullopt;
    const char* database = XResourceManagerString(info.info.x11.display);
    if (!database)
        return std::nullopt;
    return XftDpiOf(database);
}

void MarkX11Dialog(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (!X11InfoOf(window, info))
        return;
    Display* display = info.info.x11.display;
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dialog = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
    XChangeProperty(display, info.info.x11.window, type, XA_ATOM, 32, PropModeReplace,
        reinterpret_cast<const unsigned char*>(&dialog), 1);
}

bool WaitForX11Input(SDL_Window* window, int timeoutMs)
{
    SDL_SysWMinfo info;
    if (!X11InfoOf(window, info))
        return false;
    Display* display = info.info.x11.display;
    // XPending flushes the output buffer and counts events Xlib has already read; those would
    // never make the socket readable again.
    if (XPending(display) > 0)
        return true;
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, timeoutMs);  // EINTR: a signal, which SDL turns into an event
    return true;
}

void ReceiveX11Events(SDL_Window* window)
{
    SDL_SysWMinfo info;
    if (X11InfoOf(window, info))
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

namespace {

// The raw X event an SDL_SYSWMEVENT carries, if it is one from X11.
const XEvent* RawX11Event(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return nullptr;
    return &event.syswm.msg->msg.x11.event;
}

bool IsWindow(SDL_Window* window, ::Window xwindow)
{
    SDL_SysWMinfo info;
    return X11InfoOf(window, info) && info.info.x11.window == xwindow;
}

}  // namespace

bool IsX11LeaveOf(const SDL_Event& event, SDL_Window* window)
{
    const XEvent* x = RawX11Event(event);
    return x && x->type == LeaveNotify && IsWindow(window, x->xcrossing.window);
}

bool IsX11EnterOf(const SDL_Event& event, SDL_Window* window)
{
    const XEvent* x = RawX11Event(event);
    return x && x->type == EnterNotify && IsWindow(window, x->xcrossing.window);
}

std::optional<X11Motion> X11MotionOf(const SDL_Event& event, SDL_Window* window)
{
    const XEvent* raw = RawX11Event(event);
    if (!raw || raw->type != MotionNotify || !IsWindow(window, raw->xmotion.window))
        return std::nullopt;
    const XEvent& x = *raw;
    X11Motion motion;
    motion.Position = {x.xmotion.x, x.xmotion.y};
    motion.Screen = {x.xmotion.x_root, x.xmotion.y_root};
    if (x.xmotion.state & Button1Mask)
        motion.Buttons |= SDL_BUTTON_LMASK;
    if (x.xmotion.state & Button2Mask)
        motion.Buttons |= SDL_BUTTON_MMASK;
    if (x.xmotion.state & Button3Mask)
        motion.Buttons |= SDL_BUTTON_RMASK;
    return motion;
}

std::optional<X11Button> X11ButtonOf(const SDL_Event& event, SDL_Window* window)
{
    const XEvent* raw = RawX11Event(event);
    if (!raw || (raw->type != ButtonPress && raw->type != ButtonRelease) || !IsWindow(window, raw->xbutton.window))
        return std::nullopt;
    X11Button button;
    button.Pressed = raw->type == ButtonPress;
    button.Button = raw->xbutton.button;
    button.Position = {raw->xbutton.x, raw->xbutton.y};
    button.Screen = {raw->xbutton.x_root, raw->xbutton.y_root};
    button.Time = raw->xbutton.time;
    return button;
}
