// Pelzuny's entry point: the program with the pictures embedded in it.
#include "assets/EmbeddedResources.h"
#include "ui/Pelzuny.h"

int main() { return Pelzuny(EmbeddedResources()); }
