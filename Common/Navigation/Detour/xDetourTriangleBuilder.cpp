// Triangle builders: the folder-name rule, the null builder, and the input
// a builder fills.
#include "Common/Navigation/Detour/xDetourTriangleBuilder.h"
#include "Common/Navigation/Detour/xDetourWorld.h"

#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Navigation/Detour/xDetourFlags.h"
#include "Common/Navigation/Detour/xDetourMeshTile.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"

#include <cmath>
#include <string_view>

// Collects the input of one tile build. Init stores the mesh and tile and computes the boxes; a
// builder then adds meshes, flags and area marks to the output. Meshes and transforms sit in two
// lists of pointers matched by index, while the flags form one flat list in the same mesh order,
// one byte per triangle. The filter for the world's marks reads the tile box, so Init has to run
// before it. Two further lists hold the pointers that the output must delete.
bool xIDetourMeshTileTriangleBuilder::TryComputeFlagsFromGoFolderName(xCTStr<char> const& name, unsigned char& flags)
{
    std::string_view const sName(name.Sz() ? name.Sz() : "", name.GetLength());
    // The match is case-sensitive, and substr clamps, so a name shorter than seven characters
    // simply compares unequal.
    if (sName.substr(0, 7) != "Detour_")
        return false;
    flags = 0;
    for (unsigned i = 0; i < c_uDetourFlagsCount; ++i)
    {
        xCTString<char> const& rLabel = g_oDetourFlagsMgr.GetFlagLabel(i);
        std::string_view const sLabel(rLabel.Sz() ? rLabel.Sz() : "", rLabel.GetLength());
        // A label counts wherever it occurs in the name, even inside a longer word. Matches on
        // labels 0 and 2 give 1 | 4 = 5.
        if (sName.find(sLabel) != std::string_view::npos)
            flags = xUInt8(flags | (1u << i));
    }
    return true;
}

xIDetourMeshTileTriangleBuilder& xIDetourMeshTileTriangleBuilder::GetNullBuilder()
{
    // All callers share this one object, so a scene set on it would be seen by all of them.
    static xCNullDetourMeshTileTriangleBuilder s_oNull;
    return s_oNull;
}

void xCParamInDetourTriangleBuilder::Init(xCDetourNavMeshByTiles& navMesh, xCDetourMeshTile& tile)
{
    m_pNavMesh = &navMesh;
    m_pTile = &tile;
    m_b3NavMeshBounds = navMesh.GetConfig().Ui_GetBounding();
    tile.ComputeWorldAABBox(m_b3TileBounds, navMesh.GetConfig());
}

xCParamOutDetourTriangleBuilder::~xCParamOutDetourTriangleBuilder()
{
    Clear();
}

void xCParamOutDetourTriangleBuilder::AddMesh(xSTriangleMesh const& mesh, xCMatrix4 const& transform, xUInt8 flags)
{
    // Only the addresses are kept, so mesh and transform must outlive the use of this input. Both
    // lists grow together to keep their indices matched.
    m_vpMeshes.AddCopy(&mesh);
    m_vpTransforms.AddCopy(&transform);
    // Earlier meshes keep their flags: with 10 bytes present, a mesh of 4 triangles writes entries
    // 10 to 13.
    unsigned const uStart = m_vu8TriangleFlags.GetCount();
    m_vu8TriangleFlags.SetLength(uStart + mesh.GetNbTriangles(), false);
    for (unsigned i = uStart; i < m_vu8TriangleFlags.GetCount(); ++i)
        m_vu8TriangleFlags[i] = flags;
}

void xCParamOutDetourTriangleBuilder::AddMeshToDelete(xSTriangleMesh* mesh, xCMatrix4* transform)
{
    // Hand over each pointer once, because Clear deletes every entry. Null is skipped for mesh and
    // transform separately.
    if (mesh)
        m_vpMeshesToDelete.AddCopy(mesh);
    AddTranformToDelete(transform);
}

void xCParamOutDetourTriangleBuilder::AddTranformToDelete(xCMatrix4* transform)
{
    if (transform)
        m_vpTransformsToDelete.AddCopy(transform);
}

unsigned xCParamOutDetourTriangleBuilder::GetTrianglesCount() const
{
    unsigned uCount = 0;
    // Reads the meshes themselves, so they must still be alive here.
    for (xSTriangleMesh const* pMesh : m_vpMeshes)
        uCount += pMesh->GetNbTriangles();
    return uCount;
}

void xCParamOutDetourTriangleBuilder::SetFlagToAllTriangles(xUInt8 flags)
{
    // Reaches only the triangles added so far; a later AddMesh brings its own flags.
    for (xUInt8& rFlags : m_vu8TriangleFlags)
        rFlags = flags;
}

void xCParamOutDetourTriangleBuilder::AddMarkArea(xCDetourAreaMarkBase const& mark)
{
    m_vAreaMarks.AddCopy(mark);
}

void xCParamOutDetourTriangleBuilder::AddMarkArea(xCBox3 const& box, xUInt8 value, xUInt8 mask)
{
    xCDetourAreaMarkBase oMark;
    oMark.m_b3Box = box;
    oMark.m_u8Flags = value;
    oMark.m_u8FlagsMask = mask;
    m_vAreaMarks.AddCopy(oMark);
}

void xCParamOutDetourTriangleBuilder::AddChessBoardMarkAreas(xCParamInDetourTriangleBuilder const&, xCBox3 const& box,
                                                             float sizeX, float sizeZ, xUInt8 evenValue,
                                                             xUInt8 evenMask, xUInt8 oddValue, xUInt8 oddMask)
{
    // The negated form also refuses NaN, and it runs before the sizes are used as divisors.
    if (!(sizeX > 0.0f) || !(sizeZ > 0.0f))
        return;
    // Rounding up covers the whole box: an extent of 10 with size 4 gives 3 squares, the last one
    // reaching 2 past the box.
    double const dCountX = std::ceil(double(box.GetExtentX()) / sizeX);
    double const dCountZ = std::ceil(double(box.GetExtentZ()) / sizeZ);
    // A damaged or huge box must not make millions of marks.
    if (!(dCountX > 0.0) || !(dCountZ > 0.0) || dCountX * dCountZ > 65536.0)
        return;
    // Both counts are now at least 1 and their product at most 65536, so the conversion to int
    // cannot overflow.
    int const iCountX = int(dCountX);
    int const iCountZ = int(dCountZ);
    for (int j = 0; j < iCountZ; ++j)
        for (int i = 0; i < iCountX; ++i)
        {
            // Each corner comes from its index rather than a running sum, so rounding errors do
            // not build up along the row.
            xCVec3 const v3Min(box.m_v3Min.m_fX + sizeX * float(i), box.m_v3Min.m_fY, box.m_v3Min.m_fZ + sizeZ * float(j));
            xCVec3 const v3Max(v3Min.m_fX + sizeX, box.m_v3Max.m_fY, v3Min.m_fZ + sizeZ);
            bool const bEven = (i + j) % 2 == 0;
            AddMarkArea(xCBox3(v3Min, v3Max), bEven ? evenValue : oddValue, bEven ? evenMask : oddMask);
        }
}

void xCParamOutDetourTriangleBuilder::AddChessBoardMarkAreas(xCParamInDetourTriangleBuilder const& in,
                                                             xCBox3 const& box, float size, xUInt8 evenValue,
                                                             xUInt8 evenMask, xUInt8 oddValue, xUInt8 oddMask)
{
    AddChessBoardMarkAreas(in, box, size, size, evenValue, evenMask, oddValue, oddMask);
}

void xCParamOutDetourTriangleBuilder::AddAllMarkAreasFromWord(xCParamInDetourTriangleBuilder const& in,
                                                              xCTBuffer<xCDetourAreaMark* const> marks)
{
    float fGrow = 0.0f;
    if (in.m_pNavMesh)
    {
        xCDetourNavMeshConfig const& rConfig = in.m_pNavMesh->GetConfig();
        // With a radius of 0.5 and a cell of 0.25, a box grows by 0.75 on each side. Without a
        // mesh the growth stays 0.
        fGrow = rConfig.GetWalkableRadius() + rConfig.GetProbeCellWidth();
    }
    for (xCDetourAreaMark const* pMark : marks)
    {
        if (!pMark)
            continue;
        // The growth goes into a copy used for the test alone; the mark is added with its own box.
        // It is applied before the transform, along the box's own X and Z, and leaves the height
        // as it is.
        xCBox3 oBox = pMark->m_b3Box;
        if (pMark->m_bExtendByRadius)
        {
            oBox.m_v3Min.m_fX -= fGrow;
            oBox.m_v3Min.m_fZ -= fGrow;
            oBox.m_v3Max.m_fX += fGrow;
            oBox.m_v3Max.m_fZ += fGrow;
        }
        // The transform is dereferenced unchecked, so each mark in the list must have one.
        if (xCOBox3(*pMark->m_pm4Transform, oBox).Intersects(in.m_b3TileBounds))
            AddMarkArea(*pMark);
    }
}

void xCParamOutDetourTriangleBuilder::AddAllMarkAreasFromWord(xCParamInDetourTriangleBuilder const& in,
                                                              xCDetourWorld const& world)
{
    xCTVector<xCDetourAreaMark*> vpMarks;
    for (xCDetourAreaMark const& rMark : world.GetAreaMarks())
        vpMarks.AddCopy(const_cast<xCDetourAreaMark*>(&rMark));
    AddAllMarkAreasFromWord(in, xCTBuffer<xCDetourAreaMark* const>(vpMarks.GetData(), vpMarks.GetCount()));
}

void xCParamOutDetourTriangleBuilder::Clear()
{
    // The input lists may point at the objects deleted here, so they are emptied in the same call.
    // Emptying the owned lists as well keeps a second Clear, such as the destructor's, from
    // deleting anything twice.
    for (xSTriangleMesh* pMesh : m_vpMeshesToDelete)
        delete pMesh;
    for (xCMatrix4* pTransform : m_vpTransformsToDelete)
        delete pTransform;
    m_vpMeshesToDelete.Clear();
    m_vpTransformsToDelete.Clear();
    m_vpMeshes.Clear();
    m_vpTransforms.Clear();
    m_vu8TriangleFlags.Clear();
}
