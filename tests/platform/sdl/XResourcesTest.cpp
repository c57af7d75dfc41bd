// Reading the X resource database's text: the desktop's text resolution.
#include "platform/sdl/XResources.h"

#include <gtest/gtest.h>

TEST(XResources, XftDpiIsReadFromTheDatabase)
{
    EXPECT_EQ(XftDpiOf("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), "192");
    EXPECT_EQ(XftDpiOf("Xft.dpi: 144.5"), "144.5");
    EXPECT_EQ(XftDpiOf("Xcursor.size:\t48\n"), std::nullopt);
    EXPECT_EQ(XftDpiOf("Xft.dpiX:\t192\n"), std::nullopt);
    EXPECT_EQ(XftDpiOf(""), std::nullopt);
}
