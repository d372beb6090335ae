// The triangle mesh's lists: vertices and layers kept in step, copies and
// transfers, layer lookups, and the reflected facts.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Meshes/xVec2VertexLayer.h"
#include "Common/Math/Meshes/xVec3VertexLayer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xMeshTestSerializer.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
// Each test builds its own meshes. The fixture shares only the reflection start-up, which runs
// before every test body and so has to tolerate repeated calls in one process.
class xTriangleMeshTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }
};
} // namespace

TEST_F(xTriangleMeshTest, NewMeshIsEmpty)
{
    xSTriangleMesh const oMesh;
    EXPECT_EQ(oMesh.GetNbVertices(), 0u);
    EXPECT_EQ(oMesh.GetNbTriangles(), 0u);
    EXPECT_EQ(oMesh.GetBoneNames().GetCount(), 0u);
    EXPECT_EQ(oMesh.GetNbVertexLayers(), 0u);
    EXPECT_EQ(oMesh.GetTrianglesSerializationFormat(), 0);
    EXPECT_EQ(oMesh.GetVertexSerializationFormat(), 0);
    xCBox3 oBox;
    oMesh.ComputeVerticesBoundingBox(oBox);
    // With no vertices the box stays inverted, its minimum at the largest float and its maximum at
    // the smallest. Growing such a box by a first point gives exactly that point.
    EXPECT_EQ(oBox.m_v3Min, xCVec3(FLT_MAX, FLT_MAX, FLT_MAX));
    EXPECT_EQ(oBox.m_v3Max, xCVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
}

TEST_F(xTriangleMeshTest, ReflectedFacts)
{
    xIMetaClass* pClass = xCMetaClassLister::GrabInstance().TryFindMetaClass(0x001DA1E3);
    ASSERT_NE(pClass, nullptr);
    EXPECT_TRUE(pClass->GetName().Equals("xSTriangleMesh"_xs));
    EXPECT_TRUE(pClass->GetLabel().Equals("Triangle Mesh"_xs));
    xSTriangleMesh const oMesh;
    // The comparison is of pointers: the mesh and the lister must hand out the same meta class
    // object, not merely two that look alike.
    EXPECT_EQ(oMesh.GetMetaClass(), pClass);
    EXPECT_EQ(oMesh.GetClassId(), 0x001DA1E3u);
    // For these ids only the registration is checked. The id is streamed in hex so that a failure
    // names the class that is not registered.
    for (xUInt32 uId : {0x0066E2CAu, 0x0066E2EDu, 0x0D3E6496u, 0x0D3E65B8u, 0x0D43924Bu, 0x0D3E651Bu, 0x0D3F7F9Fu})
        EXPECT_NE(xCMetaClassLister::GrabInstance().TryFindMetaClass(uId), nullptr) << std::hex << uId;
    // The super class and the version are read through xCMetaClass, so the interface pointer from
    // the lister has to be cast first.
    xCMetaClass const* pSkinning =
        dynamic_cast<xCMetaClass const*>(xCMetaClassLister::GrabInstance().TryFindMetaClass(0x0D3F7F9F));
    ASSERT_NE(pSkinning, nullptr);
    EXPECT_EQ(pSkinning->GetSuperClass(), xCMetaClassLister::GrabInstance().TryFindMetaClass(0x0D3E6496));
    EXPECT_EQ(pSkinning->GetVersion().GetMinor(), 1);
}

TEST_F(xTriangleMeshTest, AppendingKeepsLayersInStep)
{
    xSTriangleMesh oMesh;
    // The layer is added while the mesh is still empty, so every element it has later was put
    // there by the mesh's own vertex calls.
    auto* pTangent = oMesh.AddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameTangent);
    oMesh.AddVertices(3);
    ASSERT_EQ(pTangent->GetDataCount(), 3u);
    EXPECT_EQ((*pTangent)[2], xCVec3(0.0f, 0.0f, 0.0f));

    oMesh.AddVertices(2);
    oMesh.AddTriangleAndVertices();
    // Five vertices exist already (3 + 2), so the new triangle's corners are 5, 6 and 7, and the
    // layer ends with 8 elements.
    EXPECT_EQ(oMesh.GetTriangles()[0], xSTriangle(5, 6, 7));
    EXPECT_EQ(pTangent->GetDataCount(), 8u);

    // Setting the count also shrinks, in the layers as well as in the vertex list, and leaves the
    // list's capacity at exactly the count asked for.
    oMesh.SetVertexCount(4);
    EXPECT_EQ(pTangent->GetDataCount(), 4u);
    EXPECT_EQ(oMesh.GrabVertices().GetCapacity(), 4u);
    oMesh.SetTriangleCount(3);
    // One triangle existed before. The ones added by raising the count are zero-filled, so all
    // their corners name vertex 0 until they are set.
    EXPECT_EQ(oMesh.GetTriangles()[2], xSTriangle(0, 0, 0));
}

TEST_F(xTriangleMeshTest, AddTrianglesAndVertices)
{
    xSTriangleMesh oMesh;
    // An empty buffer adds nothing, and there is no first vertex to point at, so the answer is
    // null.
    EXPECT_EQ(oMesh.AddTrianglesAndVertices(xCTBuffer<xSVertex const>()), nullptr);
    xSVertex av[7];
    for (unsigned i = 0; i < 7; ++i)
        av[i].m_v3Position = xCVec3(xFloat(i), 0.0f, 0.0f);
    // One vertex goes in first, so that the indices of the new triangles must be offset by 1.
    oMesh.AddVertices(1);
    // Seven vertices make two whole triangles, (1, 2, 3) and (4, 5, 6). The seventh is still
    // appended, as vertex 7, but no triangle uses it.
    xSVertex* pFirst = oMesh.AddTrianglesAndVertices(xCTBuffer<xSVertex const>(av, 7));
    EXPECT_EQ(pFirst, &oMesh.GrabVertices()[1]);
    EXPECT_EQ(oMesh.GetNbVertices(), 8u);
    ASSERT_EQ(oMesh.GetNbTriangles(), 2u);
    EXPECT_EQ(oMesh.GetTriangles()[1], xSTriangle(4, 5, 6));
}

TEST_F(xTriangleMeshTest, CopyAndCompareVertices)
{
    xSTriangleMesh oMesh;
    auto* pUV = oMesh.AddVertexLayerT<xCVec2VertexLayer>(xIVertexLayer::c_sNameUV1);
    xSVertex* v = oMesh.AddVertices(3);
    v[0].m_oColor = xCColor(1.0f, 0.0f, 0.0f, 1.0f);
    (*pUV)[0] = xCVec2(1.0f, 2.0f);
    EXPECT_TRUE(oMesh.CompateVertexByIndex(1, 1));
    // Vertices 1 and 2 are both untouched, so two different indices with the same content compare
    // equal.
    EXPECT_TRUE(oMesh.CompateVertexByIndex(1, 2));
    oMesh.CopyVertexByIndex(2, 0);
    // Equality covers the layers too, so this holds only if the copy carried the UV element along
    // with the color.
    EXPECT_TRUE(oMesh.CompateVertexByIndex(0, 2));
    (*pUV)[2] = xCVec2(1.0f, 3.0f);
    // Only the layer differs now, (1, 2) against (1, 3), and that alone makes the vertices
    // unequal.
    EXPECT_FALSE(oMesh.CompateVertexByIndex(0, 2));
}

TEST_F(xTriangleMeshTest, CopyFromWithAndWithoutLayers)
{
    xSTriangleMesh oSource;
    oSource.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
    oSource.AddVertices(3);
    oSource.GrabBoneNames().AddCopy(xCTString<char>("a"));
    oSource.SetVertexSerializationFormat(xSTriangleMeshVertexSerializationFormat::eP3F16_N3F16_T2F16_C4U8);

    xSTriangleMesh oKeep;
    auto* pOwn = oKeep.AddVertexLayerT<xCVec2VertexLayer>(xIVertexLayer::c_sNameUV1);
    oKeep.AddVertices(5);
    // With true the target keeps its own layers and takes none from the source. They are not
    // resized either: the mesh has 3 vertices while its layer still holds 5 elements, so a caller
    // must bring them back in step.
    oKeep.CopyFrom(oSource, true);
    EXPECT_EQ(oKeep.GetNbVertices(), 3u);
    ASSERT_EQ(oKeep.GetNbVertexLayers(), 1u);
    EXPECT_EQ(oKeep.GetVertexLayer(0), pOwn);
    EXPECT_EQ(pOwn->GetDataCount(), 5u);

    xSTriangleMesh oFull;
    // With false the source's layers come across with their class and element count.
    oFull.CopyFrom(oSource, false);
    ASSERT_EQ(oFull.GetNbVertexLayers(), 1u);
    EXPECT_NE(dynamic_cast<xCSkinningVertexLayer*>(oFull.GetVertexLayer(0)), nullptr);
    EXPECT_EQ(oFull.GetVertexLayer(0)->GetDataCount(), 3u);
    EXPECT_EQ(oFull.GetBoneNames().GetCount(), 1u);
    // The serialization format is not part of the copy: the source had one set, yet the target
    // stays at 0.
    EXPECT_EQ(oFull.GetVertexSerializationFormat(), 0);
}

TEST_F(xTriangleMeshTest, TransferAndClear)
{
    xSTriangleMesh oSource;
    oSource.AddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameTangent);
    oSource.AddTriangleAndVertices();
    oSource.GrabBoneNames().AddCopy(xCTString<char>("a"));
    xSTriangleMesh oTarget;
    oTarget.AddVertexLayerT<xCVec2VertexLayer>(xIVertexLayer::c_sNameUV2);
    oTarget.TransferFrom(oSource);
    EXPECT_EQ(oTarget.GetNbVertices(), 3u);
    // One layer and not two: a transfer replaces the target's layers and does not add to them.
    EXPECT_EQ(oTarget.GetNbVertexLayers(), 1u);
    EXPECT_EQ(oSource.GetNbVertices(), 0u);
    EXPECT_EQ(oSource.GetNbVertexLayers(), 0u);
    EXPECT_EQ(oSource.GetBoneNames().GetCount(), 0u);

    oTarget.ClearContent();
    EXPECT_EQ(oTarget.GetNbVertices(), 0u);
    EXPECT_EQ(oTarget.GetNbTriangles(), 0u);
    EXPECT_EQ(oTarget.GetNbVertexLayers(), 0u);
    // Clearing the content drops vertices, triangles and layers but leaves the bone names in
    // place.
    EXPECT_EQ(oTarget.GetBoneNames().GetCount(), 1u);
}

TEST_F(xTriangleMeshTest, LayerLookupAndDeletion)
{
    xSTriangleMesh oMesh;
    auto* pFirst = oMesh.AddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameTangent);
    auto* pSecond = oMesh.AddVertexLayerT<xCVec3VertexLayer>(xIVertexLayer::c_sNameTangent);
    // Names need not be unique. A lookup answers the first layer added under the name, and it is
    // case-sensitive.
    EXPECT_EQ(oMesh.FindVeryexLayer("tangent"_xs), pFirst);
    EXPECT_EQ(oMesh.FindVeryexLayer("Tangent"_xs), nullptr);
    // Deleting by name removes just the first match, so the second layer of that name is found
    // from here on.
    oMesh.DeleteVertexLayer("tangent"_xs);
    EXPECT_EQ(oMesh.FindVeryexLayer("tangent"_xs), pSecond);
    xCVec3VertexLayer oStranger;
    // A layer that is not in the mesh is ignored. This one lives on the stack, so the mesh must
    // not try to release it either.
    oMesh.DeleteVertexLayer(oStranger);
    EXPECT_EQ(oMesh.GetNbVertexLayers(), 1u);
    oMesh.DeleteVertexLayer(*pSecond);
    EXPECT_EQ(oMesh.GetNbVertexLayers(), 0u);
}

TEST_F(xTriangleMeshTest, WholeListSetters)
{
    xSTriangleMesh oMesh;
    xSVertex* v = oMesh.AddVertices(2);
    // Neither vertex is a corner of the box by itself: the minimum takes x and z from the first
    // and y from the second, which shows that each axis is handled separately.
    v[0].m_v3Position = xCVec3(-1.0f, 2.0f, 0.0f);
    v[1].m_v3Position = xCVec3(3.0f, -2.0f, 5.0f);
    oMesh.SetAllVerticesColor(xCColor(0.5f, 0.5f, 0.5f, 1.0f));
    oMesh.SetAllVerticesTexCoord(xCVec2(0.25f, 0.75f));
    EXPECT_EQ(oMesh.GetVertices()[1].m_oColor, xCColor(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(oMesh.GetVertices()[0].m_v2TexCoord, xCVec2(0.25f, 0.75f));
    xCBox3 oBox;
    oMesh.ComputeVerticesBoundingBox(oBox);
    EXPECT_EQ(oBox.m_v3Min, xCVec3(-1.0f, -2.0f, 0.0f));
    EXPECT_EQ(oBox.m_v3Max, xCVec3(3.0f, 2.0f, 5.0f));
}
