// MoveSettle and KeepShownPlace: the place the program moved or showed its window at, against what the system reports.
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

void KeepShownPlace::Shown(TPoint place, std::uint64_t nowMs)
{
    m_shown = place;
    m_shownAt = nowMs;
    m_keeping = true;
}

std::optional<TPoint> KeepShownPlace::Reported(TPoint place, std::uint64_t nowMs)
{
    if (!m_keeping)
        return std::nullopt;
    if (nowMs - m_shownAt >= KeepMs) {
        m_keeping = false;
        return std::nullopt;
    }
    if (place == m_shown)
        return std::nullopt;
    m_keeping = false;
    return m_shown;
}
