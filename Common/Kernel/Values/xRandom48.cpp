// The 48-bit generator's seam.
#include "Common/Kernel/Values/xRandom48.h"

#include "Common/Kernel/Time/xTime.h"

#include <cstdlib>

namespace
{
// Draws come from the installed function, or from lrand48 while none is set; seeding goes to
// srand48 in either case.
xTRandom48Function g_pRandom48Function = nullptr;
} // namespace

long xRandom48() { return g_pRandom48Function ? g_pRandom48Function() : lrand48(); }

void xSeedRandom48(long seed) { srand48(seed); }

void xSeedRandom48FromTime() { srand48(long(xTime::GetSystemTimeT())); }

// Passing null brings back lrand48.
void xSetRandom48Function(xTRandom48Function function) { g_pRandom48Function = function; }

xTRandom48Function xGetRandom48Function() { return g_pRandom48Function; }
