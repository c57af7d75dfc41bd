// The program with one of its pictures missing, by default its creature sprite: a press on the board
// then fails in its handler with "Resource Robal not found", which brings up the error box. With the
// name of another picture (TloPlansza, the board's background) the window's start fails, and the box
// comes up before the window shows. The error box's checks run it.
#include "assets/EmbeddedResources.h"
#include "ui/Pelzuny.h"

#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    const std::string_view missing = argc > 1 ? argv[1] : "Robal";
    std::vector<ResourceEntry> pictures;
    for (const ResourceEntry& entry : EmbeddedResources())
        if (entry.Name != missing)
            pictures.push_back(entry);
    return Pelzuny(pictures);
}
