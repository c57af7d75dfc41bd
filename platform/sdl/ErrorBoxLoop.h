// ErrorBoxLoop: the error box's own modal loop, run against a small view of the backend.
#pragma once

#include "platform/backend/ErrorBox.h"

#include <string_view>

struct SDL_Window;

// What the modal loop needs of the backend that shows the main window.
class ErrorBoxHost {
public:
    virtual SDL_Window* MainWindow() = 0;
    // Shows the main window's last frame again (it was exposed while the box was up).
    virtual void RedrawMain() = 0;
    // The program is to close once the box has gone; asking twice is asking once.
    virtual void DeferClose() = 0;
    // Every pixel of a picture is shown as Scale() x Scale() screen pixels.
    virtual int Scale() const = 0;
    // Blocks until input may have arrived.
    virtual void WaitForInput() = 0;

protected:
    ~ErrorBoxHost() = default;
};

// Shows the box window (made hidden, sized for the picture at the host's scale) and runs until
// the box's button rule (ErrorBoxButtonRule: OK, Enter, Escape or Space, the box's close) or a
// signal (which also defers a close) ends it. Meanwhile the main window takes no input (presses,
// releases and moves are dropped, not deferred) but still repaints, and its close is deferred.
void RunErrorBox(ErrorBoxHost& host, SDL_Window* box, FontEngine& font, std::string_view textUtf8,
    ErrorBoxPicture picture);
