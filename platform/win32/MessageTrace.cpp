// MessageTrace: the main window's button, capture, activation and placing messages on stderr.
#include "platform/win32/MessageTrace.h"

#include "platform/win32/WindowsApi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Turns window messages into trace lines: Note filters what MainWindowMessage hands it before
// handling, looks the rest up in a table of names and passes them to Write, which MissedRelease
// also uses for releases that QueueInput supplies. A message missing from the table leaves no
// line, except WM_WINDOWPOSCHANGED, which Note writes itself.
struct Named {
    unsigned Message;
    const char* Name;
};

constexpr Named traced[] = {
    {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    {WM_LBUTTONUP, "WM_LBUTTONUP"},
    {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
    {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    {WM_RBUTTONUP, "WM_RBUTTONUP"},
    {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"},
    {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
    {WM_MBUTTONUP, "WM_MBUTTONUP"},
    {WM_MBUTTONDBLCLK, "WM_MBUTTONDBLCLK"},
    {WM_MOUSEMOVE, "WM_MOUSEMOVE"},
    {WM_MOUSELEAVE, "WM_MOUSELEAVE"},
    {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"},
    {WM_ACTIVATE, "WM_ACTIVATE"},
    {WM_ACTIVATEAPP, "WM_ACTIVATEAPP"},
    {WM_SETFOCUS, "WM_SETFOCUS"},
    {WM_KILLFOCUS, "WM_KILLFOCUS"},
    {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"},
    {WM_CANCELMODE, "WM_CANCELMODE"},
    {WM_ENABLE, "WM_ENABLE"},
};

// Masks out MK_SHIFT and MK_CONTROL, so pressing a key during a drag adds no line.
constexpr std::uintptr_t buttonBits = MK_LBUTTON | MK_RBUTTON | MK_MBUTTON;

void Write(const char* name, std::uintptr_t wParam, std::intptr_t lParam)
{
    // The 16-bit casts keep the sign: 0xFFFF prints as -1, as for a captured pointer left of the
    // window. Where lParam is no position, as in WM_CAPTURECHANGED, the two numbers are just its
    // halves.
    std::fprintf(stderr, "input %llu %s wp=%llx at %d,%d\n", static_cast<unsigned long long>(GetTickCount64()), name,
        static_cast<unsigned long long>(wParam), int(std::int16_t(lParam & 0xFFFF)),
        int(std::int16_t((lParam >> 16) & 0xFFFF)));
    std::fflush(stderr);
}

}  // namespace

MessageTrace::MessageTrace()
{
    const char* wanted = std::getenv("PELZUNY_TRACE_INPUT");
    m_on = wanted && std::strcmp(wanted, "1") == 0;
}

void MessageTrace::Note(unsigned message, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (!m_on)
        return;
    if (message == WM_MOUSEMOVE) {
        // Starting from 0, a first move with no button held is skipped; one with MK_LBUTTON is
        // written, and its repeats are not.
        if ((wParam & buttonBits) == m_movedWith)
            return;
        m_movedWith = wParam & buttonBits;
    }
    if (message == WM_WINDOWPOSCHANGED) {
        // Where the system now has the window: the place its mouse messages are relative to.
        const auto* place = reinterpret_cast<const WINDOWPOS*>(lParam);
        // Here lParam is a pointer, so the place is packed anew for Write.
        Write("WM_WINDOWPOSCHANGED", place->flags, MAKELPARAM(place->x, place->y));
        return;
    }
    for (const Named& named : traced)
        if (named.Message == message)
            Write(named.Name, wParam, lParam);
}

void MessageTrace::MissedRelease(const BackendEvent& release)
{
    if (m_on)
        Write("missed-release", std::uintptr_t(release.Shift), MAKELPARAM(release.Position.X, release.Position.Y));
}
