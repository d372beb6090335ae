// The game's memory flush.
#include "Game/Menus/xKmFlushResources.h"

#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xString.h"

// Destroys unreferenced resources first and, when sounds is set, then has the FMOD projects drop
// event data outside a fixed list of groups; the returned count covers the resources alone.
unsigned xKmFlushResouces(bool sounds)
{
    unsigned const uFreed = g_oLibraryManager.ForceFlushDynamicAndFileResources();
    if (!sounds)
        return uFreed;
    static xCTString<char> const s_asKept[] = {
        xCTString<char>("MENU"_xs),         xCTString<char>("GHOST"_xs),        xCTString<char>("MUSIC"_xs),
        xCTString<char>("MUSIC_CHAP01"_xs), xCTString<char>("MUSIC_CHAP02"_xs), xCTString<char>("MUSIC_CHAP03"_xs),
        xCTString<char>("MUSIC_CHAP04"_xs), xCTString<char>("MUSIC_CHAP05"_xs)};
    // The 8 is written by hand and must follow the number of names in s_asKept.
    xCTBuffer<xCTString<char>> const oKept(const_cast<xCTString<char>*>(s_asKept), 8);
    xCFModEventProject::FlushAllEventDataFromAllProjects(&oKept);
    return uFreed;
}
