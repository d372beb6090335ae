// What a tile build is given: the triangle-builder interface that fills it,
// the null builder, the request a builder answers and the input it returns
// (meshes, one flag byte per triangle, area marks).
#pragma once

#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Navigation/Detour/xDetourAreaMark.h"

class xCDetourMeshTile;
class xCDetourWorld;
class xCDetourNavMeshByTiles;
class xCGameScene;
class xCMatrix4;
class xSTriangleMesh;
class xCParamInDetourTriangleBuilder;
class xCParamOutDetourTriangleBuilder;

class xIDetourMeshTileTriangleBuilder
{
public:
    xIDetourMeshTileTriangleBuilder() = default;
    virtual ~xIDetourMeshTileTriangleBuilder() = default;
    xIDetourMeshTileTriangleBuilder(xIDetourMeshTileTriangleBuilder const&) = delete;
    xIDetourMeshTileTriangleBuilder& operator=(xIDetourMeshTileTriangleBuilder const&) = delete;

    // Fills out with the input of the tile that in names.
    virtual void Build(xCParamInDetourTriangleBuilder& in, xCParamOutDetourTriangleBuilder& out) = 0;
    // A folder named "Detour_..." gives the flags whose labels occur in its
    // name (the byte starts cleared); any other name gives no answer and
    // leaves the byte as it is.
    virtual bool TryComputeFlagsFromGoFolderName(xCTStr<char> const& name, unsigned char& flags);

    // The shared builder that adds nothing, made on first use.
    static xIDetourMeshTileTriangleBuilder& GetNullBuilder();

    // The scene whose content is collected; set by whoever makes the builder.
    xCGameScene* m_pScene = nullptr;
};

class xCNullDetourMeshTileTriangleBuilder : public xIDetourMeshTileTriangleBuilder
{
public:
    void Build(xCParamInDetourTriangleBuilder&, xCParamOutDetourTriangleBuilder&) override {}
};

// What a builder is asked for.
class xCParamInDetourTriangleBuilder
{
public:
    // The mesh, the tile, the mesh's configuration bounds and the tile's box.
    void Init(xCDetourNavMeshByTiles& navMesh, xCDetourMeshTile& tile);

    xCDetourNavMeshByTiles* m_pNavMesh = nullptr;
    xCDetourMeshTile* m_pTile = nullptr;
    xCBox3 m_b3NavMeshBounds = xCBox3::Null;
    xCBox3 m_b3TileBounds = xCBox3::Null;
};

// What a builder returns; it owns the meshes and matrices handed to it for
// deletion and frees them with itself.
class xCParamOutDetourTriangleBuilder
{
public:
    xCParamOutDetourTriangleBuilder() = default;
    ~xCParamOutDetourTriangleBuilder();
    xCParamOutDetourTriangleBuilder(xCParamOutDetourTriangleBuilder const&) = delete;
    xCParamOutDetourTriangleBuilder& operator=(xCParamOutDetourTriangleBuilder const&) = delete;

    // The mesh under its transform, with the flag byte for each triangle.
    void AddMesh(xSTriangleMesh const& mesh, xCMatrix4 const& transform, xUInt8 flags);
    // Ownership only: the mesh is added as input by AddMesh.
    void AddMeshToDelete(xSTriangleMesh* mesh, xCMatrix4* transform);
    void AddTranformToDelete(xCMatrix4* transform);

    bool IsEmpty() const { return m_vpMeshes.IsEmpty(); }
    bool IsNotEmpty() const { return !m_vpMeshes.IsEmpty(); }
    unsigned GetTrianglesCount() const;
    void SetFlagToAllTriangles(xUInt8 flags);

    void AddMarkArea(xCDetourAreaMarkBase const& mark);
    // An axis-aligned mark with the identity transform, priority 0, custom
    // flags and the radius extension.
    void AddMarkArea(xCBox3 const& box, xUInt8 value, xUInt8 mask);
    // Squares of sizeX by sizeZ from the box's minimum, each the box's full
    // height; (i + j) even takes the even value and mask.
    void AddChessBoardMarkAreas(xCParamInDetourTriangleBuilder const& in, xCBox3 const& box, float sizeX, float sizeZ,
                                xUInt8 evenValue, xUInt8 evenMask, xUInt8 oddValue, xUInt8 oddMask);
    void AddChessBoardMarkAreas(xCParamInDetourTriangleBuilder const& in, xCBox3 const& box, float size,
                                xUInt8 evenValue, xUInt8 evenMask, xUInt8 oddValue, xUInt8 oddMask);
    // Copies of the marks (in the list's order) whose box under its
    // transform, grown by the walkable radius plus a cell when it extends
    // by radius, meets the tile's box.
    void AddAllMarkAreasFromWord(xCParamInDetourTriangleBuilder const& in, xCTBuffer<xCDetourAreaMark* const> marks);
    // The world's marks, in its priority order.
    void AddAllMarkAreasFromWord(xCParamInDetourTriangleBuilder const& in, xCDetourWorld const& world);

    // Frees the owned meshes and matrices, drops the inputs; marks stay.
    void Clear();

    xCTVector<xSTriangleMesh*> m_vpMeshesToDelete;
    xCTVector<xCMatrix4*> m_vpTransformsToDelete;
    xCTVector<xSTriangleMesh const*> m_vpMeshes;
    xCTVector<xCMatrix4 const*> m_vpTransforms;
    xCTVector<xUInt8> m_vu8TriangleFlags;
    xCTVector<xCDetourAreaMarkBase> m_vAreaMarks;
};
