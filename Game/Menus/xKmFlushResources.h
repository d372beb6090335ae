// The game's memory flush: every resource nothing references any more is
// destroyed and, when asked, the sound projects free the event data of every
// group the game does not always need. (The function's name is spelled as the
// game's callers know it.)
#pragma once

// The library passes until one frees nothing; with sounds, every loaded event
// project frees its top-level groups but "MENU", "GHOST", "MUSIC" and
// "MUSIC_CHAP01" to "MUSIC_CHAP05". The number of resources destroyed.
unsigned xKmFlushResouces(bool sounds);
