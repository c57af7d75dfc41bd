// EndSignals: SIGTERM and SIGINT caught from the program's first moments, and the wake-up they give the event wait.
#pragma once

// The program ends by its close step on SIGTERM, and on SIGINT unless it was started with SIGINT
// ignored (a shell's background job, nohup), which it keeps. SDL's own handler only notes the
// signal for its next pump: a signal that came after the last pump, while an event was handled,
// would wait in the X connection's poll until some other input came. Here the handler also writes
// to a pipe the wait polls beside the connection, so a signal at any moment, taken by any thread,
// wakes it. Call CatchEndSignals first thing, once the standard streams are open (the pipe must
// not take their numbers), and set SDL_HINT_NO_SIGNAL_HANDLERS before SDL starts. Until it is
// called, a signal ends the program the system's way, with no close step.
void CatchEndSignals();

// The descriptor that becomes readable when a signal has come: polled beside the X connection.
// -1 when CatchEndSignals has not made one (poll passes over it then).
int EndSignalWakeDescriptor();

// Puts SDL_QUIT into SDL's queue if a signal has come since the last call, once however many
// came; with woken, first empties the wake-up descriptor, which the poll found readable. The
// translator and the error box take SDL_QUIT as the signal it always was.
void PostEndSignal(bool woken);
