// The program's start, loop and end: the application object, its title, the main window.
#include "ui/Pelzuny.h"

#include "ui/UGlowny.h"
#include "platform/controls/Application.h"
#include "platform/sdl/SdlBackend.h"

#include <cstdio>
#include <exception>

int Pelzuny(std::span<const ResourceEntry> obrazy)
{
    InstallResources(obrazy);
    try {
        SdlBackend ekran;
        TApplication aplikacja(ekran);
        Application->Initialize();
        Application->SetTitle("Pelzuny");
        Application->CreateForm(FGlowny);
        Application->Run();
    } catch (const std::exception& e) {
        // Only reachable before the loop runs (no display, say): handlers' errors are shown in
        // the error box by the application and the program goes on.
        std::fprintf(stderr, "Pelzuny: %s\n", e.what());
        return 1;
    }
    return 0;
}
