// The Win32 calls reach the running application's backend, and fail cleanly without one.
#include "platform/controls/Application.h"
#include "platform/null/NullBackend.h"
#include "platform/winapi/WinApi.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(Win32, CallsGoToTheRunningApplicationsBackend)
{
    NullBackend backend;
    TApplication application(backend);
    backend.Pointer = {-35, 1100};  // off the primary screen: positions are not clamped

    TPoint point{1, 2};
    EXPECT_TRUE(GetCursorPos(&point));
    EXPECT_EQ(point, (TPoint{-35, 1100}));

    EXPECT_TRUE(MessageBeep(0));
    EXPECT_EQ(backend.Beeps, 1);

    // The pause is the backend's, so a test can make input "arrive" during it.
    Sleep(2000);
    EXPECT_EQ(backend.Sleeps, std::vector<unsigned>{2000});
}

TEST(Win32, WithoutAnApplicationNothingIsAskedAndNothingBreaks)
{
    ASSERT_EQ(Application, nullptr);
    TPoint point{7, 8};
    EXPECT_FALSE(GetCursorPos(&point));
    EXPECT_EQ(point, (TPoint{7, 8}));
    EXPECT_FALSE(MessageBeep(0));
    // Without a backend to hand the pause to, the pause is a real one: it may not come back early.
    const auto before = std::chrono::steady_clock::now();
    Sleep(5);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(5));
}
