// Read-only byte streams over a resource or over bytes of their own.
#include "platform/graphics/Stream.h"

#include <algorithm>
#include <cstring>

// Reads through the span that the derived class gives as Bytes(), from a position that may lie
// past the end.
void TStream::SetPosition(std::size_t position) { m_position = position; }

std::size_t TStream::Read(void* buffer, std::size_t count)
{
    const std::span<const std::uint8_t> bytes = Bytes();
    if (m_position >= bytes.size())
        return 0;
    // With 10 bytes and position 8, a request for 5 copies 2; the check above keeps this
    // subtraction from wrapping.
    const std::size_t copied = std::min(count, bytes.size() - m_position);
    std::memcpy(buffer, bytes.data() + m_position, copied);
    m_position += copied;
    return copied;
}

std::span<const std::uint8_t> TStream::Rest() const
{
    const std::span<const std::uint8_t> bytes = Bytes();
    return bytes.subspan(std::min(m_position, bytes.size()));
}

TResourceStream::TResourceStream(std::string_view name, ResourceKind kind) : m_bytes(FindResource(name, kind)) {}
