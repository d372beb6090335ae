// The static mesh: its node follows the object, the scale rule, the saved
// state, animation requests on an unskinned geometry, the empty box, and
// the migration of old files' fields into the geometry component.
#include "Common/Game/Graphics/xStaticMeshGO.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Scene/xBasic3dGraphNode.h"
#include "Tests/Game/Graphics/xGraphicsSceneTestSupport.h"
#include "Tests/Support/xTestRoundTrip.h"

using xCStaticMeshGOTest = xCGraphicsSceneTest;

// Follows the values of a static mesh from the object into its geometry component, and from there
// to the scene graph node, the saved state and the stored form. Tests that need a node or a
// runtime position add the mesh and call Start before changing it; the scale and file tests use
// objects that are in no scene. Old files are built token by token and must end up in the same
// component fields that the setters fill.
TEST_F(xCStaticMeshGOTest, TheNodeFollowsTheObject)
{
    xCStaticMeshGO& rMesh = Add(new xCStaticMeshGO());
    rMesh.Ui_GetGeoCpt().SetGeometryRef(NewBoxes("box.geo", 1));
    rMesh.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    Start();
    // Read after Start and kept for the whole test: the later checks count on the mesh changing
    // this node and not replacing it.
    xCBasic3dGraphNode const* const pNode = rMesh.GetGeometryCpt().GetNode();
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->GetTranslation(), xCVec3(1.0f, 2.0f, 3.0f));
    rMesh.SetPos(xCVec3(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(pNode->GetTranslation(), xCVec3(4.0f, 0.0f, 0.0f));
    // SetPos moves the running object and leaves the position it was placed at.
    EXPECT_EQ(rMesh.GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
    rMesh.Sc_HideMesh();
    EXPECT_FALSE(pNode->IsVisible());
    EXPECT_FALSE(rMesh.Sc_IsMeshVisible());
    rMesh.Sc_ToggleSelfIllum();
    EXPECT_TRUE(pNode->HasFlag(xI3dGraphNode::eFlagSelfIlluminated));
    // The geometry has no skeleton: playing changes nothing.
    EXPECT_FALSE(rMesh.PlayAnim("anims/walk.anim", xCAnimPlayParam(), 0.2f));
    rMesh.Sc_PlayAnimOnce("anims/walk.anim", 0.2f, 1.0f);
    // Sc_PlayAnimOnce is called without looking at a result, so its lack of effect is read from
    // the component.
    EXPECT_FALSE(rMesh.GetGeometryCpt().IsAnimated());
    EXPECT_EQ(pNode->GetTranslation(), xCVec3(4.0f, 0.0f, 0.0f));
}

TEST_F(xCStaticMeshGOTest, ScaleRuleAndEmptyBox)
{
    xCStaticMeshGO oMesh;
    // Under the constraint X sets all three axes, so Y = 3 and Z = 4 are dropped.
    oMesh.SetScale(xCVec3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(oMesh.GetScale(), xCVec3(2.0f, 2.0f, 2.0f)) << "constrained by default";
    // A change made on the component itself goes through the rule too.
    oMesh.Ui_GetGeoCpt().SetScale(xCVec3(5.0f, 6.0f, 7.0f));
    EXPECT_EQ(oMesh.GetScale(), xCVec3(5.0f, 5.0f, 5.0f));
    oMesh.Ui_GetGeoCpt().m_bConstrainedToUniformScale = false;
    // With the flag off, the three values pass unchanged, and they show in the initial scale as
    // well.
    oMesh.SetScale(xCVec3(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(oMesh.GetInitialScale(), xCVec3(2.0f, 3.0f, 4.0f));

    oMesh.SetInitialPos(xCVec3(7.0f, 8.0f, 9.0f));
    xCOBox3 oBox;
    // No geometry is set. The local box shrinks to a point at its origin, while the transform
    // still places it at the object.
    oMesh.GetWorldOBox(oBox);
    EXPECT_EQ(oBox.m_m4Transform.GetTranslation(), xCVec3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(oBox.m_b3Box.m_v3Min, xCVec3::Null);
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3::Null);
}

// The mesh's m_bSaveRuntimePosition decides in both directions. While it is off, saving leaves the
// state's position alone and loading ignores it: (5, 5, 5) in the state does not move a mesh at
// (2, 0, 0). Visibility and self-illumination are carried over regardless of it.
TEST_F(xCStaticMeshGOTest, SavedStateKeepsTheRuntimeTransformOnlyWhenAsked)
{
    xCStaticMeshGO& rMesh = Add(new xCStaticMeshGO());
    rMesh.SetInitialPos(xCVec3(1.0f, 0.0f, 0.0f));
    Start();
    rMesh.SetPos(xCVec3(9.0f, 0.0f, 0.0f));
    xCGoStateStaticMesh oState;
    rMesh.SaveGoState(oState);
    EXPECT_EQ(oState.m_v3RuntimePosition, xCVec3::Null) << "not asked: left default";
    EXPECT_EQ(oState.m_bSelfIllumActivated.GetValue(), xCTriBool::False);
    EXPECT_TRUE(oState.m_bVisible);

    rMesh.SetPos(xCVec3(2.0f, 0.0f, 0.0f));
    oState.m_v3RuntimePosition = xCVec3(5.0f, 5.0f, 5.0f);
    oState.m_bVisible = false;
    oState.m_bSelfIllumActivated = xCTriBool(true);
    rMesh.LoadGoState(oState);
    EXPECT_EQ(rMesh.GetPos(), xCVec3(2.0f, 0.0f, 0.0f)) << "the state's flag is off";
    EXPECT_FALSE(rMesh.IsVisible());
    EXPECT_TRUE(rMesh.GetGeometryCpt().m_bSelfIllum);

    rMesh.m_bSaveRuntimePosition = true;
    rMesh.SetPos(xCVec3(9.0f, 0.0f, 0.0f));
    rMesh.SaveGoState(oState);
    EXPECT_EQ(oState.m_v3RuntimePosition, xCVec3(9.0f, 0.0f, 0.0f));
    // Moved away first, so that (9, 0, 0) after loading can come from the state alone.
    rMesh.SetPos(xCVec3::Null);
    oState.m_bSelfIllumActivated = xCTriBool();
    rMesh.LoadGoState(oState);
    EXPECT_EQ(rMesh.GetPos(), xCVec3(9.0f, 0.0f, 0.0f));
    EXPECT_TRUE(rMesh.GetGeometryCpt().m_bSelfIllum) << "Default leaves it";

    // The state's stored form, minor 1 stopping before the transform.
    xSTestRoundTrip const oTrip = xTestRoundTrip(oState);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    auto const* pLoaded = dynamic_cast<xCGoStateStaticMesh const*>(oTrip.m_pFromBinary);
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->m_v3RuntimePosition, xCVec3(9.0f, 0.0f, 0.0f));
    // The copies made by the round trip are left to the test to destroy, once the last check has
    // read them.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

// The tokens have to be added in the order in which the loader reads them. Both minors start with
// geometry, position and rotation; minor 8 goes on with the scale, a flag, two animation
// references, the slide speed, the pass name and two more flags. The minor 0 case ends after the
// rotation, so its scale must come out as (1, 1, 1).
TEST_F(xCStaticMeshGOTest, OldFilesMigrateIntoTheComponent)
{
    xCResourceRef oGeometry("Geo"_xs, "chair.geo"_xs, nullptr);
    xCVec3 vPos(1.0f, 2.0f, 3.0f), vScale(2.0f, 2.0f, 2.0f);
    xCQuaternion qRot = xCQuaternion::Identity;
    xCVec2 vSpeed(0.5f, 0.25f);
    xCResourceRef oNoAnim;
    struct
    {
        xUInt16 m_uMinor;
        // The scale expected after loading, not always one that was stored.
        xCVec3 m_vScale;
    } const aCases[] = {{8, vScale}, {0, xCVec3(1.0f, 1.0f, 1.0f)}};
    for (auto const& rCase : aCases)
    {
        xCTestRecordSerializer oData(false);
        ASSERT_TRUE(oData.PushLoadInfo());
        // 0x165A is 5722, the id of the static mesh class. The entry gives the loader the old
        // minor, which tells it the fields to expect.
        oData.AddLoadedClassInfo(0x165Au, "xCStaticMeshGO", xSClassInfo(1, rCase.m_uMinor));
        Append(oData, [&](xISerializer& s) {
            oGeometry.Serialize(s, nullptr);
            vPos.Serialize(s, nullptr);
            qRot.Serialize(s, nullptr);
        });
        if (rCase.m_uMinor == 8)
        {
            Append(oData, [&](xISerializer& s) { vScale.Serialize(s, nullptr); });
            oData.AddBool(true);
            Append(oData, [&](xISerializer& s) {
                oNoAnim.Serialize(s, nullptr);
                oNoAnim.Serialize(s, nullptr);
                vSpeed.Serialize(s, nullptr);
            });
            oData.AddString("Additive");
            oData.AddBool(false); // not lit
            oData.AddBool(true);  // receives decals
        }
        xCStaticMeshGO oMesh;
        ASSERT_TRUE(oMesh.Serialize(oData)) << rCase.m_uMinor;
        // A token left over would mean that a field of this minor was not read.
        EXPECT_TRUE(oData.IsAtEnd()) << rCase.m_uMinor;
        xCGoCptGeometry const& rGeometry = oMesh.GetGeometryCpt();
        EXPECT_EQ(rGeometry.GetScale(), rCase.m_vScale) << rCase.m_uMinor;
        EXPECT_STREQ(rGeometry.m_rrGeometry.GetPath().Sz(), "chair.geo");
        EXPECT_EQ(oMesh.GetInitialPos(), vPos);
        if (rCase.m_uMinor == 8)
        {
            EXPECT_EQ(rGeometry.m_v2UvSlideSpeed.m_fX, 0.5f);
            EXPECT_STREQ(rGeometry.m_sRenderPassName.Sz(), "Additive");
            // The old flag said lit, the component's says self-illuminated, so the stored false
            // turns into true.
            EXPECT_TRUE(rGeometry.m_bSelfIllum);
            EXPECT_FALSE(rGeometry.m_bCastsShadow);
            EXPECT_FALSE(rGeometry.m_bReceivesShadow);
            EXPECT_TRUE(oMesh.m_bReceivesDecals);
        }
    }

    // The current form goes round with its embedded component.
    xCStaticMeshGO oSaved;
    oSaved.Ui_GetGeoCpt().SetGeometryRef(oGeometry);
    oSaved.m_bIgnoredByMerge = xCTriBool(true);
    oSaved.m_bSaveRuntimeOrientation = true;
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSaved);
    ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
    // Text and binary are separate readers and writers, so both copies are checked.
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const* pLoaded = dynamic_cast<xCStaticMeshGO const*>(pCopy);
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_STREQ(pLoaded->GetGeometryCpt().m_rrGeometry.GetPath().Sz(), "chair.geo");
        EXPECT_EQ(pLoaded->m_bIgnoredByMerge.GetValue(), xCTriBool::True);
        EXPECT_TRUE(pLoaded->m_bSaveRuntimeOrientation);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}
