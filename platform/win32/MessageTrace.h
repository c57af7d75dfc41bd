// A trace of the main window's button, capture, activation and placing messages, for hunting a lost
// press: with PELZUNY_TRACE_INPUT=1 in the environment each such message is one line on stderr,
//   input <milliseconds since boot> <message> wp=<hex> at <x>,<y>
// A move is written only when the buttons it says are held differ from the last move written, and
// a release the program supplies for one the system sent elsewhere as "input ... missed-release".
// A change of the window's place or size is "input ... WM_WINDOWPOSCHANGED wp=<flags> at <left>,<top>".
#pragma once

#include "platform/backend/Backend.h"

#include <cstdint>

class MessageTrace {
public:
    // On when PELZUNY_TRACE_INPUT=1.
    MessageTrace();

    void Note(unsigned message, std::uintptr_t wParam, std::intptr_t lParam);
    void MissedRelease(const BackendEvent& release);

private:
    bool m_on = false;
    std::uintptr_t m_movedWith = 0;  // the button bits of the last move written
};
