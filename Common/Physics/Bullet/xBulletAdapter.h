// Where the Bullet library we build against (Debian's 3.24, single
// precision) differs from the one the physics code was written for: one
// place for each difference.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <LinearMath/btScalar.h>

static_assert(sizeof(btScalar) == sizeof(float), "the physics code needs Bullet's single-precision build");

// Bullet keeps collision groups and masks as int (older releases as short).
// The 16-bit filter values go in sign-extended, as the signed 16-bit values
// they were: ANDs of two such values are zero exactly when the 16-bit ANDs
// are, so every group and mask test keeps its answer.
inline int xBtFilterValue(xUInt16 value)
{
    return int(xInt16(value));
}

// The 16 bits a Bullet group or mask was made from.
inline xUInt16 xBtFilterBits(int value)
{
    return xUInt16(value & 0xFFFF);
}

// Frees the memory of Bullet's profiler tree. Debian's build defines
// BT_NO_PROFILE and exports no profile manager, so there is none to free.
void xBtCleanProfilerMemory();

class xCBulletTriangleIndexVertexArrayData;

// Bullet 3.24 cannot build the tree of a mesh without triangles (it writes
// through a null node). Such a mesh is given this one degenerate triangle,
// which no ray or contact finds.
xCBulletTriangleIndexVertexArrayData const& xBtEmptyMeshArrays();
