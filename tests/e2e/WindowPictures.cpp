// Records every distinct picture a program's window shows from the moment it appears: waits for the
// first client window to be mapped (a top-level window that carries _NET_WM_PID; the window
// manager's frames do not), then reads the window's pixels back (MIT-SHM) as fast as the server
// answers, and keeps each picture that differs from the one before.
//
//   window_pictures <folder>
//
// A window that has not drawn yet and has no background of its own shows the screen beneath it:
// the screen is read when the helper starts, before the window exists, and a picture that is the
// screen beneath the window, as it was then, is marked "beneath": the window showed nothing of its
// own there. (A check gives the screen a pattern no window paints, so that a window's black is
// not mistaken for it.)
//
// Prints "ready" once it watches the screen. A line on stdin (or its end) says that the program
// has reported its first picture on screen: reading goes on until the window shows a picture of
// its own, at once if it does already, for 30 seconds at most. It then prints
//   window <id> pid <_NET_WM_PID> size <width>x<height> at <x>,<y>
//   picture <n> at <ms> digest <16 hex digits> mean <r>,<g>,<b>[ beneath]  (a line each)
//   pictures <distinct> readings <readings>
// and saves picture-<n>.png in the folder for each (the first 16 and the last). The milliseconds
// count from the first reading, when the window had just become viewable. Exits 1 when no window
// was seen, 2 without a display or MIT-SHM. Uses $DISPLAY.
#include "platform/graphics/Bitmap.h"
#include "tests/support/PngWriter.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

int g_errors = 0;
// A window that is not viewable yet answers a reading with BadMatch, one that has gone with
// BadWindow: both only mean "not now".
int CountError(Display*, XErrorEvent*)
{
    ++g_errors;
    return 0;
}

std::optional<long> WindowPid(Display* display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data)
        XFree(data);
    return pid;
}

// An image's pixel as 0x00RRGGBB; 32-bit pixels (every TrueColor screen of 24 bits) are read
// straight, for speed.
class PixelReader {
public:
    explicit PixelReader(const XImage* image)
        : m_image(image)
        , m_red(std::countr_zero(image->red_mask))
        , m_green(std::countr_zero(image->green_mask))
        , m_blue(std::countr_zero(image->blue_mask))
    {
    }

    unsigned long Value(int x, int y) const
    {
        if (m_image->bits_per_pixel != 32)
            return XGetPixel(const_cast<XImage*>(m_image), x, y);
        const char* row = m_image->data + std::ptrdiff_t(y) * m_image->bytes_per_line;
        return reinterpret_cast<const std::uint32_t*>(row)[x];
    }

    std::uint32_t Colour(int x, int y) const
    {
        const unsigned long value = Value(x, y);
        return std::uint32_t((value & m_image->red_mask) >> m_red) << 16
            | std::uint32_t((value & m_image->green_mask) >> m_green) << 8
            | std::uint32_t((value & m_image->blue_mask) >> m_blue);
    }

    // The colours of a rectangle of the image, row-major; black outside it.
    std::vector<std::uint32_t> Colours(int left, int top, int width, int height) const
    {
        std::vector<std::uint32_t> colours(std::size_t(width) * std::size_t(height), 0);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (left + x >= 0 && left + x < m_image->width && top + y >= 0 && top + y < m_image->height)
                    colours[std::size_t(y) * std::size_t(width) + std::size_t(x)] = Colour(left + x, top + y);
            }
        }
        return colours;
    }

private:
    const XImage* m_image;
    int m_red, m_green, m_blue;
};

// Reads the window's pixels through one shared-memory image of its size and visual.
class WindowReader {
public:
    WindowReader(Display* display, Window window, const XWindowAttributes& attributes)
        : m_display(display)
        , m_window(window)
        , m_width(attributes.width)
        , m_height(attributes.height)
    {
        m_image = XShmCreateImage(display, attributes.visual, unsigned(attributes.depth), ZPixmap, nullptr, &m_shm,
            unsigned(m_width), unsigned(m_height));
        m_shm.shmid =
            shmget(IPC_PRIVATE, std::size_t(m_image->bytes_per_line) * std::size_t(m_height), IPC_CREAT | 0600);
        m_shm.shmaddr = m_image->data = static_cast<char*>(shmat(m_shm.shmid, nullptr, 0));
        m_shm.readOnly = False;
        XShmAttach(display, &m_shm);
        XSync(display, False);
        // Gone with the last detach, whatever way this process ends.
        shmctl(m_shm.shmid, IPC_RMID, nullptr);
    }
    ~WindowReader()
    {
        XShmDetach(m_display, &m_shm);
        XSync(m_display, False);
        m_image->data = nullptr;
        XDestroyImage(m_image);
        shmdt(m_shm.shmaddr);
    }
    WindowReader(const WindowReader&) = delete;
    WindowReader& operator=(const WindowReader&) = delete;

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Takes the window's pixels now; false while the window is not viewable.
    bool Read()
    {
        const int errors = g_errors;
        return XShmGetImage(m_display, m_window, m_image, 0, 0, AllPlanes) && g_errors == errors;
    }

    // A digest of the colours of the pixels read last: FNV-1a over whole pixel values, one step a
    // pixel, which keeps pace with the readings of a window at twice its size.
    std::uint64_t Digest() const
    {
        const PixelReader pixels(m_image);
        const unsigned long colours = m_image->red_mask | m_image->green_mask | m_image->blue_mask;
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x)
                hash = (hash ^ (pixels.Value(x, y) & colours)) * 0x100000001b3ull;
        }
        return hash;
    }

    // The colours of the pixels read last, row-major.
    std::vector<std::uint32_t> Colours() const { return PixelReader(m_image).Colours(0, 0, m_width, m_height); }

private:
    Display* m_display;
    Window m_window;
    int m_width, m_height;
    XShmSegmentInfo m_shm{};
    XImage* m_image = nullptr;
};

// One picture of the window.
struct Picture {
    double Ms = 0;
    std::uint64_t Digest = 0;
    std::vector<std::uint32_t> Colours;
    bool Beneath = false;  // the screen beneath the window, as it was before the window
};

bool StopAsked()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 && (input.revents & (POLLIN | POLLHUP)) != 0;
}

void SavePng(const std::string& path, const Picture& picture, int width, int height)
{
    TBitmap bitmap = TBitmap::ForOverwrite(width, height);
    for (int y = 0; y < height; ++y)
        std::copy_n(picture.Colours.data() + std::size_t(y) * std::size_t(width), width, bitmap.ScanLine(y));
    const Bytes png = EncodePng(bitmap);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
}

std::string Mean(const std::vector<std::uint32_t>& colours)
{
    std::uint64_t red = 0, green = 0, blue = 0;
    for (const std::uint32_t colour : colours) {
        red += (colour >> 16) & 0xFF;
        green += (colour >> 8) & 0xFF;
        blue += colour & 0xFF;
    }
    const std::uint64_t count = colours.empty() ? 1 : colours.size();
    return std::to_string(red / count) + "," + std::to_string(green / count) + "," + std::to_string(blue / count);
}

// The first client window to be mapped, once it is; nothing if stdin says stop first. The new
// top-level windows are watched for their map and their pid.
std::optional<Window> AwaitClientWindow(Display* display, Window root)
{
    std::vector<Window> created;
    const auto mappedClient = [&](Window candidate) {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display, candidate, &attributes) && !attributes.override_redirect
            && attributes.map_state != IsUnmapped && WindowPid(display, candidate).has_value();
    };
    for (;;) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && event.xcreatewindow.parent == root
                && !event.xcreatewindow.override_redirect) {
                // Selected only now: what happened to the window before is read from it below.
                XSelectInput(display, event.xcreatewindow.window, StructureNotifyMask | PropertyChangeMask);
                created.push_back(event.xcreatewindow.window);
            }
            if (event.type == CreateNotify || event.type == MapNotify || event.type == PropertyNotify) {
                for (const Window candidate : created) {
                    if (mappedClient(candidate))
                        return candidate;
                }
            }
        }
        pollfd sources[2] = {{ConnectionNumber(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        poll(sources, 2, -1);
        if (sources[1].revents & (POLLIN | POLLHUP))
            return std::nullopt;
    }
}

// Reads the window until stdin says the first picture is on screen, then until it shows one of
// its own. Prints and saves the pictures; returns how many distinct ones there were.
std::size_t RecordPictures(Display* display, Window window, const XImage& screen, const std::string& folder)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    WindowReader reader(display, window, attributes);
    const auto place = [&] {
        int left = 0, top = 0;
        Window child = None;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &left, &top, &child);
        return std::pair{left, top};
    };
    const auto [left, top] = place();
    std::printf("window 0x%lx pid %ld size %dx%d at %d,%d\n", window, WindowPid(display, window).value_or(0),
        reader.Width(), reader.Height(), left, top);

    constexpr std::size_t KeptPictures = 16;
    constexpr auto StopWait = std::chrono::seconds(30);
    std::vector<Picture> kept;
    Picture last;
    std::size_t distinct = 0, readings = 0;
    std::optional<Clock::time_point> first, stopAsked;
    for (;;) {
        if (!stopAsked && StopAsked())
            stopAsked = Clock::now();
        if (stopAsked && Clock::now() - *stopAsked > StopWait)
            break;
        if (!reader.Read())
            continue;
        const Clock::time_point now = Clock::now();
        if (!first)
            first = now;
        ++readings;
        const std::uint64_t digest = reader.Digest();
        if (distinct == 0 || digest != last.Digest) {
            ++distinct;
            last = {std::chrono::duration<double, std::milli>(now - *first).count(), digest, reader.Colours(), false};
            // Where the window is now: the window manager may have placed it.
            const auto [x, y] = place();
            last.Beneath = last.Colours == PixelReader(&screen).Colours(x, y, reader.Width(), reader.Height());
            if (kept.size() < KeptPictures)
                kept.push_back(last);
            std::printf("picture %zu at %.1f ms digest %016llx mean %s%s\n", distinct, last.Ms,
                static_cast<unsigned long long>(digest), Mean(last.Colours).c_str(), last.Beneath ? " beneath" : "");
            std::fflush(stdout);
        }
        if (stopAsked && !last.Beneath)
            break;
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
        SavePng(folder + "/picture-" + std::to_string(i + 1) + ".png", kept[i], reader.Width(), reader.Height());
    if (distinct > kept.size())
        SavePng(folder + "/picture-" + std::to_string(distinct) + ".png", last, reader.Width(), reader.Height());
    std::printf("pictures %zu readings %zu\n", distinct, readings);
    return distinct;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder for the pictures>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "cannot open the display\n");
        return 2;
    }
    if (!XShmQueryExtension(display)) {
        std::fprintf(stderr, "the display has no MIT-SHM\n");
        return 2;
    }
    XSetErrorHandler(CountError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XWindowAttributes rootAttributes{};
    XGetWindowAttributes(display, root, &rootAttributes);
    XImage* screen = XGetImage(display, root, 0, 0, unsigned(rootAttributes.width), unsigned(rootAttributes.height),
        AllPlanes, ZPixmap);
    if (!screen) {
        std::fprintf(stderr, "cannot read the screen\n");
        return 2;
    }
    std::puts("ready");
    std::fflush(stdout);

    const std::optional<Window> window = AwaitClientWindow(display, root);
    std::size_t distinct = 0;
    if (window)
        distinct = RecordPictures(display, *window, *screen, folder);
    else
        std::fprintf(stderr, "no client window was mapped\n");
    XDestroyImage(screen);
    XCloseDisplay(display);
    return distinct > 0 ? 0 : 1;
}
