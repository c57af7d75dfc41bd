// StandardStreams: the standard streams a launcher may have left closed, opened on /dev/null.
#pragma once

// Opens /dev/null on each of the descriptors 0, 1 and 2 that is closed, leaving the open ones as
// they are. Without it, the first file the program opens takes the lowest closed number: with
// standard error closed, the X connection would become descriptor 2, and a warning written to
// stderr would go into the X protocol stream, which the server then rejects. Call it first, before
// anything opens a file or starts a thread that might. Returns false if one could not be opened
// (the process has no /dev/null, or no descriptor left); the others are opened all the same.
bool OpenClosedStandardStreams();
