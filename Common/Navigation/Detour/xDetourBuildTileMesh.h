// The input of the tile pipeline, its Recast context, and the masked area
// marking it applies over the compact heightfield.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <recastnavigation/Recast.h>

class xCDetourAreaMarkBase;

inline constexpr int c_iDetourMaxOffMeshLinks = 256;

// The off-mesh connections of a mesh, in the arrays dtNavMeshCreateParams takes.
struct xSDetourMeshLinksInfo
{
    float m_afVerts[c_iDetourMaxOffMeshLinks * 6];
    float m_afRadii[c_iDetourMaxOffMeshLinks];
    xUInt8 m_au8Dirs[c_iDetourMaxOffMeshLinks];
    xUInt8 m_au8Areas[c_iDetourMaxOffMeshLinks];
    xUInt16 m_au16Flags[c_iDetourMaxOffMeshLinks];
    xUInt32 m_au32UserIds[c_iDetourMaxOffMeshLinks];
    int m_iCount = 0;
};

class xCParamInBuildTileMesh
{
public:
    int m_iTileX = 0;
    int m_iTileY = 0;
    float const* m_pfTileMin = nullptr;
    float const* m_pfTileMax = nullptr;
    xSDetourMeshLinksInfo m_oLinks;
};

// The build context: logging and timers on, messages dropped.
class xDetourContect : public rcContext
{
public:
    xDetourContect() : rcContext(true) {}

protected:
    void doLog(rcLogCategory, char const*, int) override {}
};

// Every span inside the shape whose area is not 0 becomes
// (area AND NOT mask) OR (value AND mask).
void xDetourMarkBoxAreaMasked(rcContext& context, float const* bmin, float const* bmax, xUInt8 value, xUInt8 mask,
                              rcCompactHeightfield& chf);
void xDetourMarkConvexPolyAreaMasked(rcContext& context, float const* verts, int vertCount, float hmin, float hmax,
                                     xUInt8 value, xUInt8 mask, rcCompactHeightfield& chf);
// One mark of a build: its box (grown by grow on x and z when it extends by
// radius) when axis-aligned, else its transformed bottom face between the
// heights of its translation plus the box's (the rotation leaves them).
void xDetourApplyAreaMark(rcContext& context, xCDetourAreaMarkBase const& mark, float grow, rcCompactHeightfield& chf);
