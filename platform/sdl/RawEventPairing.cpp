// RawEventPairing: the rules of RawEventPairing.h, over the raw events seen and SDL's after them.
#include "platform/sdl/RawEventPairing.h"

#include <utility>

void RawEventPairing::RawSeen(const X11RawEvent& raw)
{
    // Each raw event overwrites both flags, so a leave followed by a raw button event no longer
    // drops SDL's next move.
    m_leaving = raw.Kind == X11RawEvent::Type::Leave;
    m_rawMotion = raw.Kind == X11RawEvent::Type::Motion;
    if (raw.Kind != X11RawEvent::Type::Button)
        return;
    const X11Button& button = raw.Button;
    m_rawButton = Paired{button, false};
    if (button.Pressed && button.Button >= 1 && button.Button <= 3) {
        PressRecord press{button.Button, button.Screen, std::uint32_t(button.Time), false};
        // Must come before m_lastPress is replaced, or the press would be compared with itself.
        press.SecondOfDouble = IsSecondPress(m_lastPress, press);
        m_lastPress = press;
        m_rawButton->SecondOfDouble = press.SecondOfDouble;
    }
}

bool RawEventPairing::SdlMove(bool buttonHeld)
{
    // Both flags are cleared before either is tested, so neither lingers to drop a later move.
    const bool leaving = std::exchange(m_leaving, false);
    const bool copy = std::exchange(m_rawMotion, false);
    return !leaving && !(copy && buttonHeld);
}

std::optional<RawEventPairing::Paired> RawEventPairing::SdlButton(bool pressed, unsigned button)
{
    // Taken out even if the check below fails: a raw press met by SDL's release is used up
    // unpaired.
    std::optional<Paired> raw = std::exchange(m_rawButton, std::nullopt);
    if (!raw || raw->Raw.Pressed != pressed || raw->Raw.Button != button)
        return std::nullopt;
    return raw;
}
