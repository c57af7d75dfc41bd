// The stand-in layer's error: every failure of a picture, resource or control operation.
#pragma once

#include <stdexcept>
#include <string>

// The library's one error class. The program's own code never catches it; the application
// object shows its message in the default error box (see TApplication).
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}

    std::string Message() const { return what(); }
};
