// MoveSettle: the place the program moved its window to, until the system has surely caught up.
#include "platform/backend/MoveSettle.h"

void MoveSettle::Moved(TPoint topLeft, std::uint64_t nowMs)
{
    m_moved = topLeft;
    m_movedAt = nowMs;
}

std::optional<TPoint> MoveSettle::Unsettled(std::uint64_t nowMs)
{
    if (m_moved && nowMs - m_movedAt >= SettleMs)
        m_moved.reset();
    return m_moved;
}
