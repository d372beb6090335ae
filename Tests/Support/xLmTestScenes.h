// Light-map test scenes as world-space triangle objects: boxes with outward
// faces, the demo room's six boxes, an icosphere.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Render/Lightmap/xLmLightmapManager.h"
#include "Common/Render/Lightmap/xLmMesh.h"
#include "Common/Render/Lightmap/xLmRayCaster.h"
#include "Common/Render/Lightmap/xLmTriangleObject.h"

#include <memory>

class xCMatrix4;

// The unit box centred at the origin as a light-map mesh: six faces of four
// corners of their own with the face's normal, two counter-clockwise
// triangles each; built at the given lumel size.
void xLmTestBuildUnitBox(xCLmMesh& mesh, xFloat lumelSize);
// Scale, then move.
xCMatrix4 xLmTestBoxWorld(xCVec3 const& centre, xCVec3 const& scale);

// One of the demo room's boxes: a unit box scaled and moved.
struct xSLmTestBox
{
    char const* m_szName;
    xCVec3 m_v3Centre;
    xCVec3 m_v3Scale;
};

// Floor, ceiling, the back, front, left and right walls.
extern xSLmTestBox const g_aoLmDemoRoomBoxes[6];
// The lamp of the demo room.
inline constexpr xCVec3 c_v3LmDemoLampPosition(0.0f, 2.5f, 0.0f);

// Twelve counter-clockwise triangles seen from outside, flat normals.
void xLmTestAddBox(xCVec3 const& centre, xCVec3 const& scale, xCTVector<xCLmTriangleObject>& out);
// The 72 triangles of the demo room.
void xLmTestAddDemoRoom(xCTVector<xCLmTriangleObject>& out);
// An icosphere of 20 × 4^levels triangles, normals along the radius.
void xLmTestAddIcosphere(unsigned levels, xCVec3 const& centre, xFloat radius, xCTVector<xCLmTriangleObject>& out);
// The room, an icosphere of radius 1 at (0, 1.2, 0) and three boxes.
void xLmTestAddClutteredRoom(unsigned icosphereLevels, xCTVector<xCLmTriangleObject>& out);

// The demo room ready to bake: one unit-box mesh at a lumel size, its first
// instances boxes as instances (all six cast), the octree caster and the lamp
// (white, distances 1 and 8, ambient 0.2, diffuse 0.8).
class xCLmTestRoomBake
{
public:
    xCLmTestRoomBake(xFloat lumelSize, unsigned threads, xInt32 seed, bool shadows, unsigned instances = 6);

    xCLmMesh m_oMesh;
    xCLmLightmapManager m_oManager;
    std::unique_ptr<xCLmOctreeRayCaster> m_pCaster;
};
