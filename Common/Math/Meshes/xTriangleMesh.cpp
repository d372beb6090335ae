// The triangle mesh: class facts and the operations that manage its lists.
#include "Common/Math/Meshes/xTriangleMesh.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Math/Volumes/xBox3.h"

#include <cfloat>

// Manages a mesh's vertices, triangles, bone names and vertex layers. Layers run parallel to the
// vertex list, one element per vertex, so AddVertices and SetVertexCount pass their change on to
// each layer. The mesh owns its layers through raw pointers and deletes them itself. Operations
// that replace or add triangles also reset m_bStripKept.
xREGISTER_CLASS(xSTriangle);
xREGISTER_CLASS(xSVertex);
xREGISTER_CLASS(xSTriangleMesh);

void xSTriangleMesh::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Triangle Mesh"_xs).Icon(xIcons::Geometry).Version(1, 1);
    xMETA_GETTER_PROPERTY(oClass, 0x015F77A4, GetNbVertices).SetLabel("Vertex count"_xs);
    xMETA_GETTER_PROPERTY(oClass, 0x015F77BD, GetNbTriangles).SetLabel("Triangle count"_xs);
}

xIMetaClass* xSTriangleMesh::GetMetaClass() const
{
    return xCTRegisterClass<xSTriangleMesh>::MetaClass();
}

xSTriangleMesh::~xSTriangleMesh()
{
    ClearContent();
}

// Bone names are kept; the layers are deleted, not just emptied.
void xSTriangleMesh::ClearContent()
{
    m_bStripKept = false;
    m_voTriangles.Clear();
    m_voVertices.Clear();
    DeleteAllVertexLayers();
}

void xSTriangleMesh::_ExtendLayers(unsigned count)
{
    for (xIVertexLayer* pLayer : m_vpVertexLayers)
        pLayer->AddVertices(count);
}

xSVertex* xSTriangleMesh::AddVertices(unsigned count)
{
    // The returned pointer leads to the first new vertex and holds only until the vertex list is
    // next resized.
    xSVertex* const pFirst = m_voVertices.InsertN(m_voVertices.GetCount(), count);
    _ExtendLayers(count);
    return pFirst;
}

xSVertex* xSTriangleMesh::SetVertexCount(unsigned count)
{
    m_voVertices.SetLength(count, true);
    for (xIVertexLayer* pLayer : m_vpVertexLayers)
        pLayer->SetVerticesCount(count);
    // Unlike AddVertices, this returns the start of the whole list, not the first new vertex.
    return m_voVertices.GetData();
}

xSTriangle* xSTriangleMesh::SetTriangleCount(unsigned count)
{
    m_bStripKept = false;
    m_voTriangles.SetLength(count, true);
    return m_voTriangles.GetData();
}

xSVertex* xSTriangleMesh::AddTriangleAndVertices()
{
    m_bStripKept = false;
    // Read before the vertices are added, since it becomes the first new index: a mesh with 9
    // vertices gets the triangle (9, 10, 11).
    unsigned const uBase = GetNbVertices();
    xSVertex* const pFirst = AddVertices(3);
    m_voTriangles.AddCopy(xSTriangle(uBase, uBase + 1, uBase + 2));
    return pFirst;
}

xSVertex* xSTriangleMesh::AddTrianglesAndVertices(xCTBuffer<xSVertex const> const& vertices)
{
    m_bStripKept = false;
    if (vertices.IsEmpty())
        return nullptr;
    unsigned const uBase = GetNbVertices();
    xSVertex* const pFirst = m_voVertices.AddCopyRange(vertices.GetData(), vertices.GetCount());
    // Each full group of three makes a triangle; 7 vertices give two, and the seventh is added
    // without one.
    for (unsigned i = 0; i + 2 < vertices.GetCount(); i += 3)
        m_voTriangles.AddCopy(xSTriangle(uBase + i, uBase + i + 1, uBase + i + 2));
    return pFirst;
}

void xSTriangleMesh::CopyVertexByIndex(unsigned to, unsigned from)
{
    m_voVertices[to] = m_voVertices[from];
    for (xIVertexLayer* pLayer : m_vpVertexLayers)
        pLayer->CopyElementFrom(to, *pLayer, from, 1);
}

void xSTriangleMesh::CopyVertexByIndex(unsigned to, xSTriangleMesh const& other, unsigned from)
{
    m_voVertices[to] = other.m_voVertices[from];
    // Layers are paired by position, not by name, so the other mesh needs at least as many layers,
    // in the same order and of matching kinds.
    for (unsigned i = 0; i < m_vpVertexLayers.GetCount(); ++i)
        m_vpVertexLayers[i]->CopyElementFrom(to, *other.m_vpVertexLayers[i], from, 1);
}

// Two vertices match only if the base vertex and the element in every layer match.
bool xSTriangleMesh::CompateVertexByIndex(unsigned a, unsigned b) const
{
    if (!(m_voVertices[a] == m_voVertices[b]))
        return false;
    for (xIVertexLayer const* pLayer : m_vpVertexLayers)
        if (!pLayer->CompareElementsByIndex(a, b))
            return false;
    return true;
}

void xSTriangleMesh::CopyFrom(xSTriangleMesh const& other, bool skipLayers)
{
    m_bStripKept = false;
    // Copying onto itself must stop here, because the layers would be deleted before they could be
    // cloned.
    if (&other == this)
        return;
    m_voVertices.CopyFrom(other.m_voVertices.GetData(), other.m_voVertices.GetCount());
    m_voTriangles.CopyFrom(other.m_voTriangles.GetData(), other.m_voTriangles.GetCount());
    m_vsBoneNames.CopyFrom(other.m_vsBoneNames.GetData(), other.m_vsBoneNames.GetCount());
    // This mesh's own layers then stay as they are, with their element counts unchanged.
    if (skipLayers)
        return;
    DeleteAllVertexLayers();
    // Each layer is cloned so that the two meshes never share one; a null clone is left out of the
    // list.
    for (xIVertexLayer const* pLayer : other.m_vpVertexLayers)
        if (xIVertexLayer* const pClone = pLayer->CloneVertexLayer(true))
            m_vpVertexLayers.AddCopy(pClone);
}

void xSTriangleMesh::TransferFrom(xSTriangleMesh& other)
{
    m_bStripKept = false;
    other.m_bStripKept = false;
    if (&other == this)
        return;
    // Own layers are freed first, as their pointers would be lost once the list is taken over. The
    // self check above keeps a mesh from deleting the layers it is about to take.
    DeleteAllVertexLayers();
    m_voVertices.TransferFrom(other.m_voVertices);
    m_voTriangles.TransferFrom(other.m_voTriangles);
    m_vsBoneNames.TransferFrom(other.m_vsBoneNames);
    m_vpVertexLayers.TransferFrom(other.m_vpVertexLayers);
}

xIVertexLayer* xSTriangleMesh::FindVeryexLayer(xCTStr<char> const& name)
{
    for (xIVertexLayer* pLayer : m_vpVertexLayers)
        if (pLayer->GetName().Equals(name))
            return pLayer;
    return nullptr;
}

xIVertexLayer const* xSTriangleMesh::FindVeryexLayer(xCTStr<char> const& name) const
{
    // The cast only reuses the other overload, whose search changes nothing in the mesh.
    return const_cast<xSTriangleMesh*>(this)->FindVeryexLayer(name);
}

void xSTriangleMesh::DeleteVertexLayer(xIVertexLayer& layer)
{
    unsigned const uIndex = m_vpVertexLayers.Find(&layer);
    // A layer that is not in this mesh's list is left alone, not deleted.
    if (uIndex == xCt::uMax)
        return;
    // Taken out before the delete so that the list never holds a dangling pointer.
    m_vpVertexLayers.Remove(uIndex);
    delete &layer;
}

void xSTriangleMesh::DeleteVertexLayer(xCTStr<char> const& name)
{
    // Only the first layer with this name is deleted.
    if (xIVertexLayer* const pLayer = FindVeryexLayer(name))
        DeleteVertexLayer(*pLayer);
}

void xSTriangleMesh::DeleteAllVertexLayers()
{
    for (xIVertexLayer* pLayer : m_vpVertexLayers)
        delete pLayer;
    // The pointers are dangling after the loop; clearing them lets the mesh be reused and prevents
    // a second delete from the destructor.
    m_vpVertexLayers.Clear();
}

void xSTriangleMesh::SetAllVerticesColor(xCColor const& color)
{
    for (xSVertex& rVertex : m_voVertices)
        rVertex.m_oColor = color;
}

void xSTriangleMesh::SetAllVerticesTexCoord(xCVec2 const& texCoord)
{
    for (xSVertex& rVertex : m_voVertices)
        rVertex.m_v2TexCoord = texCoord;
}

void xSTriangleMesh::ComputeVerticesBoundingBox(xCBox3& box) const
{
    // The box starts inverted so that the first position sets both corners. A mesh without
    // vertices returns it that way, with the minimum above the maximum.
    box.m_v3Min = xCVec3(FLT_MAX, FLT_MAX, FLT_MAX);
    box.m_v3Max = xCVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (xSVertex const& rVertex : m_voVertices)
        box.Extend(rVertex.m_v3Position);
}
