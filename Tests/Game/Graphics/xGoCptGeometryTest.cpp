// The geometry component: registration with its node, drawable and
// material slots, the empty geometry, sliding texture coordinates, the
// scale flags, the nearest ray hit and the stored forms of old files.
#include "Common/Game/Graphics/xGoCptGeometry.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Common/Render/Scene/xGraphic3dObject.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Tests/Game/Graphics/xGraphicsSceneTestSupport.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <cmath>
#include <memory>

namespace
{
// An object carrying one geometry component, placed at a position.
class xCGeometryHolderGo : public xCGameObject
{
public:
    explicit xCGeometryHolderGo(xCVec3 const& pos = xCVec3::Null) : m_vPos(pos)
    {
        // The component is a member of the object and not a heap allocation, so it lives exactly
        // as long as its holder. It is attached in the constructor, so it is in place before a
        // test adds the object to the level.
        AddExistingComponent(m_oGeometry, "Geometry"_xs);
    }
    // The position the component's node starts from: a holder made at (5, 0, 0) gets its node
    // there.
    xCVec3 GetInitialPos() const override { return m_vPos; }

    xCVec3 m_vPos;
    xCGoCptGeometry m_oGeometry;
};
} // namespace

using xCGoCptGeometryTest = xCGraphicsSceneTest;

// Follows one component through its whole life in the scene: settings made beforehand must arrive
// at the node and drawable built by the start, and removing the level must take both out of the
// scene again.
TEST_F(xCGoCptGeometryTest, RegistrationBuildsTheNodeAndClearsMaterialsPastTheMeshes)
{
    xCGeometryHolderGo& rHolder = Add(new xCGeometryHolderGo(xCVec3(5.0f, 0.0f, 0.0f)));
    xCGoCptGeometry& rGeometry = rHolder.m_oGeometry;
    rGeometry.SetGeometryRef(NewBoxes("three.geo", 3));
    for (unsigned i = 0; i < xCGoCptGeometry::c_uSlots; ++i)
        rGeometry.GrabMatOverride(i).Set("Geo"_xs, xCTStr<char>(("m" + std::to_string(i) + ".mat").c_str()));
    rGeometry.SetSelfIllum(true);
    rGeometry.SetCastsShadow(false);
    rGeometry.SetScale(xCVec3(2.0f, 2.0f, 2.0f));
    Start();

    // Each slot was given a material, but the geometry has three meshes, so slots 0 to 2 keep
    // theirs and the rest are emptied by the registration. Materials set for meshes that do not
    // exist are therefore lost at the start.
    for (unsigned i = 0; i < xCGoCptGeometry::c_uSlots; ++i)
        EXPECT_EQ(rGeometry.GetMatOverride(i).IsEmpty(), i >= 3) << i;
    xCBasic3dGraphNode* const pNode = rGeometry.GetNode();
    ASSERT_NE(pNode, nullptr);
    ASSERT_NE(rGeometry.GetGraphicObject(), nullptr);
    EXPECT_EQ(pNode->GetParent(), &m_pScene->GrabSceneGraph().GrabRootNode());
    EXPECT_EQ(pNode->GetTranslation(), xCVec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(pNode->GetScale(), xCVec3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(pNode->HasFlag(xI3dGraphNode::eFlagSelfIlluminated));
    EXPECT_FALSE(pNode->HasFlag(xI3dGraphNode::eFlagCastsShadow));
    EXPECT_TRUE(pNode->HasFlag(xI3dGraphNode::eFlagReceivesShadow));
    // The named materials of the meshes reach the drawable through their overrides.
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(rGeometry.GetGraphicObject()->GetOverrides().Get(i), &rGeometry.GetMaterialOverride(i)) << i;
    // Addresses are compared, not contents: the drawable refers to the component's own override
    // objects, so these must not move or die while it is in use. Past the last mesh there is no
    // override at all.
    EXPECT_EQ(rGeometry.GetGraphicObject()->GetOverrides().Get(3), nullptr);
    xCBox3 const oWorld = rGeometry.GetWorldBox();
    // Three unit boxes span x from 0 to 3; scaled by 2 they span 0 to 6, and moved by 5 they span
    // 5 to 11.
    EXPECT_FLOAT_EQ(oWorld.m_v3Min.m_fX, 5.0f);
    EXPECT_FLOAT_EQ(oWorld.m_v3Max.m_fX, 11.0f);

    rGeometry.SetVisible(false);
    EXPECT_FALSE(pNode->IsVisible());
    // Done by hand ahead of the teardown, so that the component can still be inspected after
    // leaving the scene. The teardown copes with this: it stops the scene if it is still started
    // and removes the levels it still finds. pNode is not read from here on, as the component has
    // let go of its node.
    m_pScene->GameStop();
    m_pScene->RemoveLevel(*m_pLevel);
    EXPECT_EQ(rGeometry.GetNode(), nullptr);
    EXPECT_EQ(m_pScene->GrabSceneGraph().GrabRootNode().GetChildren().GetCount(), 0u);
}

// An owner can lend the component its own materials as a pointer and a count. The count may be
// smaller than the number of meshes, here 2 against 3, so it has to bound each read of the list.
TEST_F(xCGoCptGeometryTest, AnOwnersShorterListOfMaterialsIsReadNoFurtherThanItsCount)
{
    xCGeometryHolderGo& rHolder = Add(new xCGeometryHolderGo());
    xCGoCptGeometry& rGeometry = rHolder.m_oGeometry;
    rGeometry.SetGeometryRef(NewBoxes("three.geo", 3));
    Start();
    // A list of two on the heap: reading a third slot would be out of it.
    auto const pList = std::make_unique<xCTResourceRef<xCMaterial>[]>(2);
    pList[1].Set("Geo"_xs, "outer.mat"_xs);
    // The list stays owned by pList; the component is handed a bare pointer. Entry 1 holds a
    // material and must show up in the override of mesh 1.
    rGeometry.SetExternalMaterialOverrides(pList.get(), 2);
    EXPECT_FALSE(rGeometry.GetMaterialOverride(1).m_pMaterial.IsNull());
    EXPECT_EQ(rGeometry.GetGraphicObject()->GetOverrides().Get(3), nullptr);
    // The loan is ended while the list still exists, so nothing that runs during the stop and the
    // removal can read it.
    rGeometry.SetExternalMaterialOverrides(nullptr, 0);
    m_pScene->GameStop();
    m_pScene->RemoveLevel(*m_pLevel);
}

// A component without a geometry is a valid state: it goes through the start, and its queries must
// give harmless answers in place of a node, a box and a hit.
TEST_F(xCGoCptGeometryTest, AnEmptyGeometryRegistersWithoutNode)
{
    xCGeometryHolderGo& rHolder = Add(new xCGeometryHolderGo());
    Start();
    xCGoCptGeometry const& rGeometry = rHolder.m_oGeometry;
    EXPECT_EQ(rGeometry.GetNode(), nullptr);
    EXPECT_TRUE(rGeometry.IsEmpty());
    EXPECT_FALSE(rGeometry.IntersectsFunctionsAvailable());
    xCBox3 const oBox = rGeometry.GetWorldBox();
    // Empty is expressed by a minimum above the maximum. A box of zeros would instead be a point
    // at the origin.
    EXPECT_GT(oBox.m_v3Min.m_fX, oBox.m_v3Max.m_fX) << "the empty box";
    float fFraction = -1.0f;
    EXPECT_FALSE(rGeometry.IntersectsRay(xCVec3::Null, xCVec3(1.0f, 0.0f, 0.0f), fFraction));
}

// Two objects differ in their slide speed, and the one left at its default must cost nothing: no
// registration, no parameter, no entry in its override.
TEST_F(xCGoCptGeometryTest, SlidingUvsWrapIntoOnePeriod)
{
    xCGeometryHolderGo& rSliding = Add(new xCGeometryHolderGo());
    rSliding.m_oGeometry.SetGeometryRef(NewBoxes("slide.geo", 1));
    // Set before the start, since that is when the component decides whether to register for
    // sliding.
    rSliding.m_oGeometry.m_v2UvSlideSpeed = xCVec2(0.5f, 0.0f);
    xCGeometryHolderGo& rStill = Add(new xCGeometryHolderGo());
    rStill.m_oGeometry.SetGeometryRef(NewBoxes("still.geo", 1));
    Start();

    EXPECT_TRUE(rSliding.m_oGeometry.IsUvSlideRegistered());
    EXPECT_FALSE(rStill.m_oGeometry.IsUvSlideRegistered());
    EXPECT_EQ(rStill.m_oGeometry.GetUvSlideParam(), nullptr);
    EXPECT_TRUE(rStill.m_oGeometry.GetMaterialOverride(0).m_oVxParams.IsEmpty());
    xCVec2ShaderParam const* const pParam = rSliding.m_oGeometry.GetUvSlideParam();
    ASSERT_NE(pParam, nullptr);
    // The value reaches the shader by way of the override: the parameter sits there under the name
    // "UvSlide", and the drawable is given that override even though the test sets no material.
    EXPECT_EQ(rSliding.m_oGeometry.GetMaterialOverride(0).m_oVxParams._FindParam(xCGfxId("UvSlide")), pParam);
    EXPECT_EQ(rSliding.m_oGeometry.GetGraphicObject()->GetOverrides().Get(0),
              &rSliding.m_oGeometry.GetMaterialOverride(0));

    // 3 s: 1.5 wraps to 0.5; 4 s: 2 wraps to 0, the same texture offset.
    struct
    {
        float m_fTotal;
        float m_fU;
    } const aSteps[] = {{3.0f, 0.5f}, {4.0f, 0.0f}, {4.5f, 0.25f}};
    for (auto const& rStep : aSteps)
    {
        // Time runs on from row to row: from 3.0 to 4.0 takes two frames, to 4.5 one more. The
        // small margin keeps a rounding error in the total from adding an extra frame.
        while (m_oTime.m_fTotal < rStep.m_fTotal - 1e-4f)
            Frame(0.5f);
        // The parameter is updated in place, so the pointer taken after the start stays good. At
        // 4.5 s the offset is 2.25, of which 0.25 remains. The comparison itself does not wrap: a
        // value just under 1 would fail against 0.
        EXPECT_NEAR(pParam->GetValue().m_fX, rStep.m_fU, 1e-5f) << rStep.m_fTotal;
        EXPECT_EQ(pParam->GetValue().m_fY, 0.0f);
    }
    m_pScene->GameStop();
    m_pScene->RemoveLevel(*m_pLevel);
    // A component that leaves the scene must leave the sliding list too, or later updates would
    // still reach it.
    EXPECT_FALSE(rSliding.m_oGeometry.IsUvSlideRegistered());
}

TEST_F(xCGoCptGeometryTest, UniformScaleFlags)
{
    xCGoCptGeometry oGeometry;
    // Cleared first, so that the next call can store three different factors and the flattening
    // below has something to do.
    oGeometry.m_bConstrainedToUniformScale = false;
    oGeometry.SetScale(xCVec3(2.0f, 3.0f, 4.0f));
    oGeometry.SetRestrictedToUniformScale(true);
    // Restricting also turns on the constraint and flattens the present scale at once, with x as
    // the value for all axes: (2, 3, 4) becomes (2, 2, 2).
    EXPECT_EQ(oGeometry.GetScale(), xCVec3(2.0f, 2.0f, 2.0f));
    EXPECT_TRUE(oGeometry.m_bConstrainedToUniformScale);
    EXPECT_TRUE(oGeometry.m_bRestrictedToUniformScale);
    oGeometry.SetScale(xCVec3(5.0f, 6.0f, 7.0f));
    oGeometry.SetContrainedToUniformScale(true);
    // Checked after both calls together: whichever of them flattens the scale, x wins again and 5,
    // 6, 7 becomes 5.
    EXPECT_EQ(oGeometry.GetScale(), xCVec3(5.0f, 5.0f, 5.0f));
}

TEST_F(xCGoCptGeometryTest, ARayAnswersTheNearestMeshNotTheFirst)
{
    xCGeometryHolderGo& rHolder = Add(new xCGeometryHolderGo());
    // Mesh 0 lies farther along the ray than mesh 1.
    rHolder.m_oGeometry.SetGeometryRef(NewGeometry(
        "two.geo", {xCBox3(xCVec3(4.0f, 0.0f, 0.0f), xCVec3(5.0f, 1.0f, 1.0f)),
                    xCBox3(xCVec3(1.0f, 0.0f, 0.0f), xCVec3(2.0f, 1.0f, 1.0f))}));
    Start();
    ASSERT_TRUE(rHolder.m_oGeometry.IntersectsFunctionsAvailable());
    float fFraction = -1.0f;
    // The fraction is measured along the segment from start to end, 10 units long. Mesh 1 is
    // entered at x = 1, giving 0.1; mesh 0 at x = 4 would give 0.4, which is what stopping at the
    // first mesh hit would return.
    ASSERT_TRUE(rHolder.m_oGeometry.IntersectsRay(xCVec3(0.0f, 0.5f, 0.5f), xCVec3(10.0f, 0.5f, 0.5f), fFraction));
    EXPECT_NEAR(fFraction, 0.1f, 1e-5f);
    // At y = 5.5 the segment passes above both boxes, which end at y = 1.
    EXPECT_FALSE(rHolder.m_oGeometry.IntersectsRay(xCVec3(0.0f, 5.5f, 0.5f), xCVec3(10.0f, 5.5f, 0.5f), fFraction));
}

TEST_F(xCGoCptGeometryTest, OldStoredForms)
{
    // Minor 3: one float scale, the flags, the pass name, the UV speed; no materials.
    {
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        // The declared version selects the old reading path. The tokens that follow must stand in
        // exactly the order that path reads them, since the record is a plain sequence.
        oData.AddLoadedClassInfo(0x3AF12Au, "xCGoCptGeometry", xSClassInfo(1, 3));
        xCResourceRef oGeometry("Geo"_xs, "a.geo"_xs, nullptr);
        xCVec2 vSpeed(0.25f, 0.5f);
        Append(oData, [&](xISerializer& s) { oGeometry.Serialize(s, nullptr); });
        oData.AddFloat(3.0f);
        oData.AddBool(false);
        // Of the three flags the first alone is false, and shadow casting is the one expected to
        // be off, which ties it to the first place.
        oData.AddBool(true);
        oData.AddBool(true);
        oData.AddString("Additive");
        Append(oData, [&](xISerializer& s) { vSpeed.Serialize(s, nullptr); });
        xCGoCptGeometry oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oData));
        EXPECT_TRUE(oData.IsAtEnd());
        // The single stored factor is spread over the three axes.
        EXPECT_EQ(oLoaded.GetScale(), xCVec3(3.0f, 3.0f, 3.0f));
        EXPECT_FALSE(oLoaded.m_bCastsShadow);
        EXPECT_TRUE(oLoaded.m_bSelfIllum);
        EXPECT_STREQ(oLoaded.m_sRenderPassName.Sz(), "Additive");
        EXPECT_EQ(oLoaded.m_v2UvSlideSpeed.m_fY, 0.5f);
        EXPECT_STREQ(oLoaded.m_rrGeometry.GetPath().Sz(), "a.geo");
    }
    // A stored material count of 10 fills the eight slots and consumes two more.
    {
        xCTestRecordSerializer oData(false);
        oData.AddUInt(10);
        for (int i = 0; i < 10; ++i)
        {
            xCResourceRef oMaterial("Geo"_xs, xCTStr<char>(("m" + std::to_string(i)).c_str()), nullptr);
            Append(oData, [&](xISerializer& s) { oMaterial.Serialize(s, nullptr); });
        }
        xTGeometryMaterials aMaterials;
        ASSERT_TRUE(xSTSerialize<xTGeometryMaterials>::Serialize(oData, aMaterials, nullptr));
        // Fails if the reader stops after the eighth entry: the surplus two would stay in the
        // record and be taken for the next field.
        EXPECT_TRUE(oData.IsAtEnd());
        // The last slot must hold its own entry and not be overwritten by m8 or m9.
        EXPECT_STREQ(aMaterials[7].GetPath().Sz(), "m7");
    }
    // The current form goes round.
    {
        xCGoCptGeometry oSaved;
        // Slot 5 is filled while the slots before it stay empty, so the stored form has to keep
        // positions and not just the materials in use.
        oSaved.GrabMatOverride(5).Set("Geo"_xs, "m5.mat"_xs);
        // Written straight to the field, so no scale flag has a say in it and three different
        // factors are stored.
        oSaved.m_v3Scale = xCVec3(1.0f, 2.0f, 3.0f);
        xSTestRoundTrip const oTrip = xTestRoundTrip(oSaved);
        ASSERT_TRUE(oTrip.m_bText);
        ASSERT_TRUE(oTrip.m_bBinary);
        for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
        {
            auto const* pLoaded = dynamic_cast<xCGoCptGeometry const*>(pCopy);
            ASSERT_NE(pLoaded, nullptr);
            EXPECT_STREQ(pLoaded->GetMatOverride(5).GetPath().Sz(), "m5.mat");
            EXPECT_EQ(pLoaded->GetScale(), xCVec3(1.0f, 2.0f, 3.0f));
        }
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    }
}
