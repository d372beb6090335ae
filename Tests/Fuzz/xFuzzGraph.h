// The live-object list of the serialisation fuzz targets: every object of a
// target's base class is listed while it lives, so that whatever a load
// created can be freed after it (the graphs' pointers do not own).
#pragma once

#include "Common/Basis/Serialization/xSerializable.h"

#include <set>

inline std::set<xISerializable*>& xFuzzLiveObjects()
{
    static std::set<xISerializable*> s_oLive;
    return s_oLive;
}
