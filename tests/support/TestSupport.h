// Helpers every test folder may use: the message an operation fails with, and little-endian
// writers for the binary formats the tests build by hand (DIB, ICO).
#pragma once

#include "platform/graphics/Exception.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// The message of the Exception the operation raises, or "no error". Other exceptions pass.
template <class Operation>
std::string ErrorOf(Operation&& operation)
{
    try {
        operation();
    } catch (const Exception& error) {
        return error.what();
    }
    return "no error";
}

// Appends the low `size` bytes of value, least significant first.
inline void PutLittleEndian(Bytes& out, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(std::uint8_t(value >> (8 * i)));
}

// Overwrites the `size` bytes at `at` with value, least significant first.
inline void PutLittleEndianAt(Bytes& bytes, std::size_t at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}
