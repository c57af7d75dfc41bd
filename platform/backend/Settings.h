// What the backends read from the environment, and how they warn of a setting they cannot use.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

// The value of an environment setting; nothing when it is not set or set to nothing, as an empty
// setting means "not set" to every program.
std::optional<std::string> Setting(const char* name);

// Writes one line, "Pelzuny: <text>", to stderr: a warning, or the error a backend ends the program with.
void WriteWarning(const std::string& text);

// Passes each distinct warning on once, however often a backend reads the setting it is about (the
// Windows one decides its scale again for every monitor the window meets).
class WarnOnce {
public:
    explicit WarnOnce(std::function<void(const std::string&)> write = WriteWarning) : m_write(std::move(write)) {}
    void operator()(const std::string& text)
    {
        if (m_said.insert(text).second)
            m_write(text);
    }

private:
    std::function<void(const std::string&)> m_write;
    std::set<std::string> m_said;
};
