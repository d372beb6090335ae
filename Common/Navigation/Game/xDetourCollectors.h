// Build-input collectors: free functions that turn one kind of level content
// into tile-build input (meshes with a transform and an area byte, or area
// marks), each rejecting what cannot reach the tile with one box test before
// anything is allocated; and the engine's default triangle builder.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"

class xCBox3;
class xCDetourAreaMarkGoCpt;
class xCGameObject;
class xCGoCptGeometry;
class xCGoCptStaticShapeList;
class xCMatrix4;
class xCVec3;

using xTDetourIn = xCParamInDetourTriangleBuilder const;
using xTDetourOut = xCParamOutDetourTriangleBuilder;

// Whether a world box overlaps the tile's box grown by the mesh's walkable
// radius (touching counts).
bool xDetourOverlapsGrownTile(xCBox3 const& world, xTDetourIn& in);

void xDetourCollectAddBox(xCMatrix4 const& m, xCBox3 const& b, xTDetourIn& in, xTDetourOut& out, xUInt8 area);
// The box (-h, h) placed by the object's initial transform.
void xDetourCollectAddBox(xCGameObject const& object, xCVec3 const& halfExtents, xTDetourIn& in, xTDetourOut& out,
                          xUInt8 area);
// Segments: twice the radius, kept within 4 to 50.
void xDetourCollectAddTube(xCMatrix4 const& m, float radius, float halfHeight, xTDetourIn& in, xTDetourOut& out,
                           xUInt8 area);
// Segments: the radius, kept within 4 to 25.
void xDetourCollectAddSphere(xCMatrix4 const& m, float radius, xTDetourIn& in, xTDetourOut& out, xUInt8 area);
void xDetourCollectMeshesTransformsForCptGeo(xCGoCptGeometry const& geometry, xTDetourIn& in, xTDetourOut& out,
                                             xUInt8 area);
// Mesh shapes under the owner's transform (their own matrix not applied),
// box shapes under both, spheres and cylinders through the sphere and tube.
void xDetourCollectMeshesTransformsForShapeList(xCGoCptStaticShapeList const& list, xTDetourIn& in, xTDetourOut& out,
                                                xUInt8 area);
void xDetourCollectMeshesTransformsForShapeListAsBox(xCGoCptStaticShapeList const& list, xTDetourIn& in,
                                                     xTDetourOut& out, xUInt8 area);
void xDetourCollectMeshesTransformsForWithBounds(xCGameObject& object, xCBox3 const& b, xTDetourIn& in,
                                                 xTDetourOut& out, xUInt8 area);
void xDetourCollectMarkAreaFromShapeList(xCGoCptStaticShapeList const& list, xTDetourIn& in, xTDetourOut& out);
void xDetourCollectMarkAreaFromShapeListAsBox(xCGoCptStaticShapeList const& list, xTDetourIn& in, xTDetourOut& out);
void xDetourCollectMarkAreaFromAreamarkGoCpt(xCDetourAreaMarkGoCpt const& component, xTDetourIn& in, xTDetourOut& out);

// Walks its scene: the world's marks, then shape lists and geometry by folder name.
class xCDetourMeshTileTriangleBuilderDefault : public xIDetourMeshTileTriangleBuilder
{
public:
    // The area byte of collision shapes.
    static constexpr xUInt8 c_u8CollisionArea = 4;

    void Build(xCParamInDetourTriangleBuilder& in, xCParamOutDetourTriangleBuilder& out) override;
};
