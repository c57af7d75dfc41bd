// GetCursorPos, Sleep and MessageBeep on the running application's backend.
#include "platform/winapi/WinApi.h"

#include "platform/controls/Application.h"

#include <chrono>
#include <thread>

// Forwards to the running Application's backend; with no Application, the pointer and bell calls
// return false, leaving point unwritten, while Sleep still blocks the calling thread for the given
// time.
bool GetCursorPos(TPoint* point)
{
    if (!point || !Application)
        return false;
    *point = Application->Backend().CursorPos();
    return true;
}

void Sleep(unsigned milliseconds)
{
    if (Application)
        Application->Backend().Sleep(milliseconds);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

bool MessageBeep(unsigned /*type*/)
{
    if (!Application)
        return false;
    Application->Backend().Beep();
    return true;
}
