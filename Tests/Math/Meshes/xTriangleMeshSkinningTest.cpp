// Skinning operations: unused bones, splitting by palette, soft skinning.
#include "Common/Math/Meshes/xSkinningVertexLayer.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Meshes/xVec2VertexLayer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xMeshTestSerializer.h"

#include <gtest/gtest.h>

namespace
{
// Starts reflection before each test body. The tests then add bone names and a skinning layer
// whose indices refer to those names.
class xTriangleMeshSkinningTest : public ::testing::Test
{
protected:
    void SetUp() override { xStartReflectionForTests(); }

    // The position in the list is the bone index that the skinning weights use.
    static void AddBones(xSTriangleMesh& mesh, std::initializer_list<char const*> names)
    {
        for (char const* s : names)
            mesh.GrabBoneNames().AddCopy(xCTString<char>(s));
    }
};
} // namespace

TEST_F(xTriangleMeshSkinningTest, RemoveUnusedBonesRenumbers)
{
    xSTriangleMesh oMesh;
    AddBones(oMesh, {"a", "b", "c"});
    auto* pSkinning = oMesh.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
    oMesh.AddVertices(2);
    (*pSkinning)[0].SetRigidX(2);
    (*pSkinning)[1].SetRigid0();
    (*pSkinning)[1].m_au8Bones[1] = 1; // an unused influence (weight 0)
    // Only influences with weight count as use. Bone 1 is referenced with weight 0 alone, so "b"
    // is removed and "c" moves from index 2 to 1; the weights of vertex 0 must follow it.
    EXPECT_EQ(oMesh.RemoveUnusedBones(false), 1u);
    ASSERT_EQ(oMesh.GetBoneNames().GetCount(), 2u);
    EXPECT_TRUE(oMesh.GetBoneNames()[1].Equals("c"_xs));
    EXPECT_EQ((*pSkinning)[0].m_au8Bones[0], 1);
    // The influence without weight still holds an index below the new bone count of 2.
    EXPECT_EQ((*pSkinning)[1].m_au8Bones[1], 1);

    xSTriangleMesh oPlain;
    AddBones(oPlain, {"a"});
    // Without a skinning layer nothing is removed, even though no vertex uses the bone.
    EXPECT_EQ(oPlain.RemoveUnusedBones(true), 0u);
}

TEST_F(xTriangleMeshSkinningTest, SplitMaxBonesOpensPalettes)
{
    xSTriangleMesh oMesh;
    AddBones(oMesh, {"b0", "b1", "b2", "b3", "b4"});
    auto* pUV = oMesh.AddVertexLayerT<xCVec2VertexLayer>(xIVertexLayer::c_sNameUV1);
    auto* pSkinning = oMesh.AddVertexLayerT<xCSkinningVertexLayer>(xIVertexLayer::c_sNameSkinning);
    oMesh.AddVertices(6);
    // Triangle 0 uses bones 0 and 1, triangle 1 bones 2 and 3.
    for (unsigned i = 0; i < 6; ++i)
    {
        (*pSkinning)[i].SetRigidX(xUInt8(i < 3 ? (i == 0 ? 1 : 0) : (i == 3 ? 3 : 2)));
        (*pUV)[i] = xCVec2(xFloat(i), 0.0f);
    }
    oMesh.GrabTriangles().AddCopy(xSTriangle(0, 1, 2));
    oMesh.GrabTriangles().AddCopy(xSTriangle(3, 4, 5));

    xCTVector<xSTriangleMesh*> vpOut;
    // The mesh has five bones, fewer than the limit of 6, so there is nothing to split: the result
    // is false and the output list stays empty.
    EXPECT_FALSE(oMesh.SplitMaxBones(6, vpOut));
    EXPECT_EQ(vpOut.GetCount(), 0u);

    // The two triangles use four different bones together. A limit of 4 still separates them,
    // while the limit of 5 below lets them share one mesh.
    ASSERT_TRUE(oMesh.SplitMaxBones(4, vpOut));
    ASSERT_EQ(vpOut.GetCount(), 2u);
    xSTriangleMesh const& rSecond = *vpOut[1];
    // The second part holds only the vertices of triangle 1, the old 3, 4 and 5, and carries both
    // layers in their original order.
    EXPECT_EQ(rSecond.GetNbVertices(), 3u);
    ASSERT_EQ(rSecond.GetNbVertexLayers(), 2u);
    EXPECT_TRUE(rSecond.GetVertexLayer(0)->GetName().Equals("uv1"_xs));
    ASSERT_EQ(rSecond.GetBoneNames().GetCount(), 2u);
    // The palette is numbered by first use: vertex 3 comes first and uses b3, so b3 gets index 0
    // and b2 index 1, the reverse of their order in the source.
    EXPECT_TRUE(rSecond.GetBoneNames()[0].Equals("b3"_xs));
    auto const* pSub = dynamic_cast<xCSkinningVertexLayer const*>(rSecond.FindVeryexLayer("skinning"_xs));
    ASSERT_NE(pSub, nullptr);
    EXPECT_EQ((*pSub)[0].m_au8Bones[0], 0); // b3, first of its palette
    EXPECT_EQ((*pSub)[1].m_au8Bones[0], 1); // b2
    auto const* pSubUV = dynamic_cast<xCVec2VertexLayer const*>(rSecond.FindVeryexLayer("uv1"_xs));
    ASSERT_NE(pSubUV, nullptr);
    // Vertex 2 of the part is old vertex 5, so its uv shows that the other layers are copied by
    // the same mapping.
    EXPECT_EQ((*pSubUV)[2], xCVec2(5.0f, 0.0f));

    // With room for five, both triangles share one palette.
    xCTVector<xSTriangleMesh*> vpOne;
    ASSERT_TRUE(oMesh.SplitMaxBones(5, vpOne));
    EXPECT_EQ(vpOne.GetCount(), 1u);
    // The split meshes belong to the caller, who must delete them.
    for (xSTriangleMesh* p : vpOut)
        delete p;
    for (xSTriangleMesh* p : vpOne)
        delete p;
}

TEST_F(xTriangleMeshSkinningTest, SoftSkinWeightsByInverseDistance)
{
    xSTriangleMesh oMesh;
    oMesh.AddVertices(1);
    // The distances from the vertex at the origin are 3, 5 and 1. With two influences the nearest
    // bones 2 and 0 are kept, nearest first. Their inverse distances 1 and 1/3 add up to 4/3,
    // which gives the weights 0.75 and 0.25.
    xCVec3 const av3Bones[3] = {{0, 0, 3}, {0, 0, -5}, {1, 0, 0}};
    oMesh.SoftSkin(xCTBuffer<xCVec3 const>(av3Bones, 3), 1.0f, 2);
    auto const* pSkinning = dynamic_cast<xCSkinningVertexLayer const*>(oMesh.FindVeryexLayer("skinning"_xs));
    ASSERT_NE(pSkinning, nullptr);
    xSSkinningWeights const& w = (*pSkinning)[0];
    EXPECT_EQ(w.m_au8Bones[0], 2);
    EXPECT_EQ(w.m_au8Bones[1], 0);
    EXPECT_FLOAT_EQ(w.m_afWeights[0], 0.75f);
    EXPECT_FLOAT_EQ(w.m_afWeights[1], 0.25f);
    // Slots beyond the two influences are cleared to bone 0 and weight 0.
    EXPECT_EQ(w.m_afWeights[2], 0.0f);
    EXPECT_EQ(w.m_au8Bones[3], 0);
    oMesh.CheckSkinningIndices();
}
