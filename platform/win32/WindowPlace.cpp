// WindowPlace: the place the program moved its window to, until the system has surely caught up.
#include "platform/win32/WindowPlace.h"

void WindowPlace::Moved(TPoint topLeft, std::uint64_t nowMs)
{
    m_moved = topLeft;
    m_movedAt = nowMs;
}

TPoint WindowPlace::Answer(TPoint system, std::uint64_t nowMs)
{
    if (m_moved && nowMs - m_movedAt < SettleMs)
        return *m_moved;
    m_moved.reset();
    return system;
}
