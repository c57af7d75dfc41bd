// The program with its creature sprite missing: a press on the board then fails in its handler
// with "Resource Robal not found", which brings up the error box. The error box's check runs it.
#include "assets/EmbeddedResources.h"
#include "ui/Pelzuny.h"

#include <vector>

int main()
{
    std::vector<ResourceEntry> pictures;
    for (const ResourceEntry& entry : EmbeddedResources())
        if (entry.Name != "Robal")
            pictures.push_back(entry);
    return Pelzuny(pictures);
}
