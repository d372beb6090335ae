// The game flags manager: the replaceable process-wide object that decides
// how the word of game flags of every game object is stored. The default
// manager is current from the start; a game installs its own at its start.
#pragma once

#include "Common/Kernel/Memory/xSingleton.h"

class xIGameObject;
class xISerializer;

class xCGameFlagsMgr : public xCTSingleton<xCGameFlagsMgr>
{
public:
    // Becomes the current manager.
    xCGameFlagsMgr();
    xCGameFlagsMgr(xCGameFlagsMgr const&) = delete;
    xCGameFlagsMgr& operator=(xCGameFlagsMgr const&) = delete;
    // A current manager other than the default hands back to the default
    // one while it exists; the default one leaves no current manager.
    virtual ~xCGameFlagsMgr();

    // A version word (0 written, the value read ignored), then the flags
    // word, both unsigned 32-bit and unnamed. The object is not used here.
    virtual bool SerializeFlags(xISerializer& serializer, xIGameObject const& object, unsigned int& flags) const;
    virtual void Shutdown() {}

    void SetAsSingleFlagsMgr() { *_GrabPointer() = this; }
};

extern xCGameFlagsMgr g_oDefaultGameFlagsMgr;
