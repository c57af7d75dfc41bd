// Environment settings as the backends read them (empty is not set) and warnings said once each.
#include "platform/backend/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Sets a variable of this process's environment, or (value null) takes it away.
void SetEnvironment(const char* name, const char* value)
{
#ifdef _WIN32
    _putenv_s(name, value ? value : "");  // an empty value takes the variable away there
#else
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
#endif
}

}  // namespace

TEST(Settings, AnEmptySettingIsNotSet)
{
    const char* name = "PELZUNY_SETTINGS_TEST";
    struct Case {
        const char* Value;  // nullptr: unset
        std::optional<std::string> Expected;
    };
    for (const Case& c :
        {Case{nullptr, std::nullopt}, Case{"", std::nullopt}, Case{"2", "2"}, Case{" ", " "}, Case{"abc", "abc"}}) {
        SetEnvironment(name, c.Value);
        EXPECT_EQ(Setting(name), c.Expected) << (c.Value ? c.Value : "(unset)");
    }
    SetEnvironment(name, nullptr);
}

TEST(Settings, EachWarningIsSaidOnce)
{
    std::vector<std::string> said;
    WarnOnce warn([&](const std::string& text) { said.push_back(text); });
    for (const char* text : {"ignoring PELZUNY_SCALE=\"x\"", "ignoring PELZUNY_SCALE=\"x\"", "another",
             "ignoring PELZUNY_SCALE=\"x\"", "another"})
        warn(text);
    EXPECT_EQ(said, (std::vector<std::string>{"ignoring PELZUNY_SCALE=\"x\"", "another"}));
}
