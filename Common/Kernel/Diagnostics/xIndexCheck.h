// The indexers' bounds check. In the sanitizer build (X_SANITIZE) an indexer
// takes its index together with the place of the call, and an index at or
// past the count is a fatal stop reported at that place; in other builds the
// index is a plain number and nothing is checked.
#pragma once

#include "Common/Kernel/Diagnostics/xAndroidInterrupt.h"

#ifdef X_SANITIZE
// A number converted to this index records the place of the conversion,
// which is the indexing call.
struct xSPlacedIndex
{
    xSPlacedIndex(unsigned int value, xSCallPlace place = xSCallPlace::Here()) : m_uValue(value), m_oPlace(place) {}

    unsigned int m_uValue;
    xSCallPlace m_oPlace;
};
using xTIndex = xSPlacedIndex;

inline unsigned int _xCheckArrayIndex(xSPlacedIndex index, unsigned int count)
{
    if (index.m_uValue >= count)
        xFATAL_STOP_AT(index.m_oPlace);
    return index.m_uValue;
}
#else
using xTIndex = unsigned int;

inline unsigned int _xCheckArrayIndex(unsigned int index, unsigned int)
{
    return index;
}
#endif
