// Navigation debug drawing beside the library's: the whole-mesh drawing with
// switches for inner and outer polygon boundaries, the off-mesh connections,
// bounding-volume trees, Detour's position quantisation and a converter
// from raw tile data to a triangle mesh.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <recastnavigation/DebugDraw.h>
#include <recastnavigation/DetourNavMesh.h>

class xCColor;
class xCImRenderer;
class xCVec3;
class xSTriangleMesh;

// Ground polygons as triangles in their area colour, then boundary lines:
// inner edges (shared with a polygon) and outer ones (with none) on request.
void duDebugDrawNavMesh(duDebugDraw* dd, dtNavMesh const& mesh, unsigned char flags, bool innerBoundaries,
                        bool outerBoundaries);
// One line per stored off-mesh connection, coloured by its flags byte.
void duDebugDrawNavMeshLinks(duDebugDraw* dd, dtNavMesh const& mesh);
void xDetourDebugDrawNavMeshBVTree(xCImRenderer const& renderer, dtNavMesh const& mesh);
void xDetourDebugDrawNavMeshTileBVTree(xCImRenderer const& renderer, dtMeshTile const& tile);

// The position clamped into the bounds, then q = (p - bmin) * factor: the
// minimum is even, the maximum odd. A factor that is 0 or not finite gives
// the empty box (minimum 1, maximum 0).
void xDetourQuantize(xCVec3 const& position, float factor, xCVec3 const& bmin, xCVec3 const& bmax,
                     xUInt16* qmin, xUInt16* qmax);
void xDetourDequantize(xUInt16 const* q, float factor, xCVec3 const& bmin, xCVec3& out);
// Vertices and polygon fans of version-7 tile data, appended to the mesh;
// data of another magic or version, or whose counts overrun its size, adds
// nothing. Whether anything was added.
bool xDetourBuildTriangleMeshFromMeshData(unsigned char const* data, int size, xSTriangleMesh& mesh);

// The colour with its lightness raised by delta (clamped to 0..1) through
// hue, saturation and lightness.
xCColor xDetourRaiseLightness(xCColor const& color, float delta);
