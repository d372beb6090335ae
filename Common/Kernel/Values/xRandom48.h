// The engine's draws from the POSIX 48-bit generator, through one seam: every
// caller draws with xRandom48(), the engine seeds it from the time, and tests
// fix the seed or put a function of their own in its place.
#pragma once

// A non-negative 31-bit draw, as lrand48 gives.
using xTRandom48Function = long (*)();

// The installed function's draw; lrand48's without one.
long xRandom48();
// Seeds the 48-bit generator (srand48): the same seed replays the same draws.
void xSeedRandom48(long seed);
// Seeds it from the system time, as the engine does at start-up.
void xSeedRandom48FromTime();
// Draws through the function in place of the generator; null gives it back.
void xSetRandom48Function(xTRandom48Function function);
xTRandom48Function xGetRandom48Function();
