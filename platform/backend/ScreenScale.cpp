// ScreenScale: the decision of a window's scale from the settings and the screen.
#include "platform/backend/ScreenScale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// A whole number 1 to MaxScale written as plain digits, or nothing.
std::optional<int> WholeScale(const std::string& text)
{
    // The two-character limit keeps value below 100, so it cannot overflow; a leading zero passes,
    // so "02" gives 2.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > MaxScale)
        return std::nullopt;
    return value;
}

// A positive number of dots per inch ("192", "144.5"), or nothing.
std::optional<double> DotsPerInch(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "96dpi" fails the end test; "inf" and
    // "nan" parse but are not finite. The upper bound keeps the later conversion to int in range.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0 || value > 10000)
        return std::nullopt;
    return value;
}

}  // namespace

int DecideScale(const ScaleSources& sources, TSize window, TSize available,
    const std::function<void(const std::string&)>& warn)
{
    int scale = 0;
    const auto wholeFrom = [&](const std::optional<std::string>& value, const std::string& name) {
        // Zero means undecided: once a source has set scale, later ones are skipped without a
        // warning, even if unusable.
        if (scale || !value || value->empty())
            return;
        if (const auto whole = WholeScale(*value))
            scale = *whole;
        else
            warn(std::string("ignoring ") + name + "=\"" + *value + "\": not a whole number from 1 to "
                + std::to_string(MaxScale));
    };
    wholeFrom(sources.Own, sources.OwnName);
    wholeFrom(sources.GdkScale, "GDK_SCALE");
    if (!scale && sources.Dpi && !sources.Dpi->empty()) {
        // 120 DPI gives floor(1.75) = 1 and 144 gives floor(2.0) = 2; 40 gives 0, which the clamp
        // raises to 1.
        if (const auto dpi = DotsPerInch(*sources.Dpi))
            scale = std::clamp(int(std::floor(*dpi / 96.0 + 0.5)), 1, MaxScale);
        else
            warn("ignoring the screen's DPI \"" + *sources.Dpi + "\": not a number of dots per inch");
    }
    if (!scale)
        scale = 1;
    // This limits the user's own setting too. An 800x600 window at 3 with 1920x1080 available
    // drops to 1, where it stays even if it does not fit.
    while (scale > 1 && (window.Width * scale > available.Width || window.Height * scale > available.Height))
        --scale;
    return scale;
}

TPoint Unscaled(TPoint position, int scale)
{
    // Plain division truncates toward zero, so at scale 2 position -1 would become 0, inside the
    // window; this gives -1.
    const auto down = [scale](int value) { return value >= 0 ? value / scale : -((-value + scale - 1) / scale); };
    return {down(position.X), down(position.Y)};
}

TPoint ClientToScreenAt(TPoint windowOnScreen, TPoint client, int scale)
{
    return {windowOnScreen.X + client.X * scale, windowOnScreen.Y + client.Y * scale};
}
