// Read-only byte streams: over an embedded resource, or over bytes in memory.
#pragma once

#include "platform/graphics/Resources.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class TStream {
public:
    virtual ~TStream() = default;

    virtual std::size_t Size() const = 0;
    std::size_t Position() const { return m_position; }
    void SetPosition(std::size_t position);
    // Copies up to count bytes from the current position; returns how many were copied.
    std::size_t Read(void* buffer, std::size_t count);
    // The bytes from the current position on, where the stream keeps them: valid while the
    // stream lives. Over a resource they are the resource's own bytes.
    std::span<const std::uint8_t> Rest() const;

protected:
    virtual std::span<const std::uint8_t> Bytes() const = 0;

private:
    std::size_t m_position = 0;
};

// A read-only stream over a named resource of the program, positioned at its start.
// Throws "Resource <name> not found".
class TResourceStream final : public TStream {
public:
    TResourceStream(std::string_view name, ResourceKind kind);
    std::size_t Size() const override { return m_bytes.size(); }

protected:
    std::span<const std::uint8_t> Bytes() const override { return m_bytes; }

private:
    std::span<const std::uint8_t> m_bytes;
};

// A stream over its own copy of some bytes (tests feed broken pictures through it).
class TMemoryStream final : public TStream {
public:
    explicit TMemoryStream(std::span<const std::uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end()) {}
    std::size_t Size() const override { return m_bytes.size(); }

protected:
    std::span<const std::uint8_t> Bytes() const override { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};
