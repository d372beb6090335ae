// The live-object list of the serialisation fuzz targets: every object of a
// target's base class is listed while it lives, so that whatever a load
// created can be freed after it (the graphs' pointers do not own). After a
// failed load the loader must have freed all it made: an object of the list
// left over then is a leak, and the target stops.
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <utility>

inline std::set<xISerializable*>& xFuzzLiveObjects()
{
    static std::set<xISerializable*> s_oLive;
    return s_oLive;
}

// Every object a pointer of the graph received while loading, with the
// object that holds the pointer: objects of other registered classes are not
// listed as live.
inline std::set<std::pair<xISerializable const*, xISerializable*>>& xFuzzTakes()
{
    static std::set<std::pair<xISerializable const*, xISerializable*>> s_oTakes;
    return s_oTakes;
}

inline void xFuzzNoteTaken(xISerializer& serializer, xISerializable* object, xISerializable const* taker)
{
    if (!serializer.IsSaving() && object)
        xFuzzTakes().insert({taker, object});
}

// What pointers of the main object or of objects still alive received: the
// loader frees what nothing reachable holds, and with it what only those
// objects' pointers held.
inline std::set<xISerializable*> xFuzzTakenObjects(xISerializable const& main)
{
    std::set<xISerializable*> oTaken;
    for (auto const& rTake : xFuzzTakes())
        if (rTake.first == &main || xFuzzLiveObjects().count(const_cast<xISerializable*>(rTake.first)))
            oTaken.insert(rTake.second);
    xFuzzTakes().clear();
    return oTaken;
}

// After a failed load: what pointers received is gone with the loader's
// objects; a live object that the graph itself does not own is a leak.
inline void xFuzzCheckFailedLoad(std::set<xISerializable*> const& owned)
{
    xFuzzTakes().clear();
    for (xISerializable* pObject : xFuzzLiveObjects())
        if (!owned.count(pObject))
        {
            std::fprintf(stderr, "a failed load left an object it made alive\n");
            std::abort();
        }
}
