// Pelzuny's entry point: the program with the pictures embedded in it.
#include "EmbeddedResources.h"
#include "Pelzuny.h"

int main() { return Pelzuny(EmbeddedResources()); }
