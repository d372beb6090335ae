// The static-shape component on the static shape list object, in a scene
// with the Bullet world: a floor level answering rays with its object as
// owner, script activation through reflection, transforms and scales, the
// shape kinds, old files, the level check and debug drawing.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/Bullet/xBulletStaticObjects.h"
#include "Common/Physics/Bullet/xBulletStaticSharedShapeList.h"
#include "Common/Physics/Bullet/xBulletTransform.h"
#include "Common/Physics/Game/xPhysicStaticShapeListGo.h"
#include "Common/Physics/Game/xPhysicsGame.h"
#include "Common/Physics/World/xPhysicFlagsMgr.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

namespace
{
// An absolute tolerance. At coordinates around 20, floats lie about 2e-6 apart, so this leaves
// room for the rounding of rotations and scales while still catching a real offset.
constexpr float c_fTolerance = 1e-4f;

// Compares axis by axis, so a failure names the component that is off. Values that should come
// through unchanged are compared with EXPECT_EQ instead.
void ExpectNear(xCVec3 const& actual, xCVec3 const& expected)
{
    EXPECT_NEAR(actual.m_fX, expected.m_fX, c_fTolerance);
    EXPECT_NEAR(actual.m_fY, expected.m_fY, c_fTolerance);
    EXPECT_NEAR(actual.m_fZ, expected.m_fZ, c_fTolerance);
}

// A quarter turn about y: x goes to -z.
xCQuaternion const c_qQuarterY(0.0f, 0.70710678f, 0.0f, 0.70710678f);

// Builds an object that is not in a level yet, so a test can still change it before registration.
// A null mesh leaves the collision reference unset, and the kind is a plain integer so that a
// table can pass any number.
xCPhysicStaticShapeListGo* NewList(char const* mesh, xUInt32 kind = xSPhysCpntShapeType::eAutoSharedShapeList)
{
    xCPhysicStaticShapeListGo* const pObject = new xCPhysicStaticShapeListGo;
    if (mesh)
        pObject->GrabShapeList().SetCollisionMeshRef(xCResourceRef("Col"_xs, xCTStr<char>(mesh), nullptr));
    pObject->GrabShapeList().SetShapeType(kind);
    return pObject;
}

// Calls a script method by id, without arguments and with its result dropped. An unknown id ends
// this helper but not the test that called it.
void Invoke(xCPhysicStaticShapeListGo& object, xUInt32 method)
{
    xIMetaMethod const* const pMethod = xTGetMetaClassOf<xCPhysicStaticShapeListGo>()->FindMethod(method, true);
    ASSERT_NE(pMethod, nullptr) << method;
    EXPECT_TRUE(pMethod->Invoke(&object, xCTBuffer<xCVariant>(), nullptr));
}

using xStaticShapeListGoTest = xCPhysicsGameTest;
} // namespace

TEST_F(xStaticShapeListGoTest, AFloorLevelAnswersRaysWithItsObjectAsOwner)
{
    xCPhysicStaticShapeListGo* const pFloor = NewList("floor.col");
    AddLevel({pFloor});
    xIStaticSharedShapeList* const pList = pFloor->GetShapeList().GetSharedShapeList();
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(pFloor->IsColActive());
    EXPECT_EQ(pList->GetFilter(), xCPhysicFilter::DefaultStatic);
    m_oScene.GameUpdate(xSTime());

    xCVec3 const v3From(0.0f, 10.0f, 0.0f), v3To(0.0f, -10.0f, 0.0f);
    xCVec3 v3Point;
    xIPhysicObject* pHit = nullptr;
    ASSERT_TRUE(World().RayCast(xCPhysicFilter::All, v3From, v3To, &v3Point, nullptr, &pHit));
    ExpectNear(v3Point, xCVec3::Null);
    // Has to be an assertion, since the hit is dereferenced in the next lines.
    ASSERT_EQ(pHit, pList);
    EXPECT_EQ(pHit->m_oOwner.m_pObject, static_cast<xCGameObject*>(pFloor));
    EXPECT_EQ(pHit->m_oOwner.m_pClass, xTGetMetaClassOf<xCPhysicStaticShapeListGo>());

    xIPhysicObject* const apIgnored[] = {pHit};
    EXPECT_FALSE(World().RayCast(xCPhysicFilter::All, v3From, v3To, xCTBuffer<xIPhysicObject* const>(apIgnored, 1),
                                 nullptr, nullptr, nullptr));

    // Through the object's script methods, by member id.
    Invoke(*pFloor, 0x03881BEA);
    EXPECT_FALSE(pFloor->IsColActive());
    EXPECT_EQ(HitDown(0.0f, 0.0f), nullptr);
    // The second deactivation in a row must not be counted: the single activation after it has to
    // bring the hit back.
    Invoke(*pFloor, 0x03881BEA);
    EXPECT_FALSE(pFloor->IsColActive());
    EXPECT_EQ(HitDown(0.0f, 0.0f), nullptr);
    Invoke(*pFloor, 0x03881BE9);
    EXPECT_EQ(HitDown(0.0f, 0.0f), pList);

    // Placed elsewhere, the floor goes along.
    pFloor->SetInitialPos(xCVec3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(HitDown(0.0f, 0.0f), nullptr);
    EXPECT_EQ(HitDown(20.0f, 0.0f), pList);

    EXPECT_EQ(xIGameObject::GetMetaClassCategory(*xTGetMetaClassOf<xCPhysicStaticShapeListGo>()),
              xGameObjectMetaClassCategory::Physics());
    EXPECT_EQ(xGameObjectMetaClassCategory::Physics().GetName(), "Physics"_xs);
    xCTString<char> sName;
    // The short name is expected to be the path of the mesh, without its resource group.
    pFloor->BuildShortName(sName);
    EXPECT_EQ(sName, "floor.col"_xs);
}

TEST_F(xStaticShapeListGoTest, AnInitiallyInactiveComponentRegistersWithoutAnObject)
{
    xCPhysicStaticShapeListGo* const pFloor = NewList("floor.col");
    // Set before AddLevel, because the flag decides at registration whether a physic object is
    // made at all.
    pFloor->GrabShapeList().m_bInitiallyActive = false;
    AddLevel({pFloor});
    EXPECT_FALSE(pFloor->IsColActive());
    EXPECT_EQ(pFloor->GetShapeList().GetPhysicObject(), nullptr);
    // Activation only sets the flag until the next registration.
    pFloor->SetColActive(true);
    EXPECT_TRUE(pFloor->IsColActive());
    EXPECT_EQ(pFloor->GetShapeList().GetPhysicObject(), nullptr);
    EXPECT_EQ(HitDown(0.0f, 0.0f), nullptr);
}

TEST_F(xStaticShapeListGoTest, AScaledTransformGivesTheObjectItsRotationAndTheScaleApart)
{
    xCPhysicStaticShapeListGo* const pBlock = NewList("block.col", xSPhysCpntShapeType::eAutoBox);
    pBlock->SetInitialRot(c_qQuarterY);
    pBlock->SetInitialPos(xCVec3(10.0f, 0.0f, 0.0f));
    AddLevel({pBlock});
    // The cast is unchecked and relies on the world being the Bullet one, whose static boxes are
    // of this class.
    auto* const pBox = static_cast<xCBulletStaticBox*>(pBlock->GetShapeList().GetBox());
    ASSERT_NE(pBox, nullptr);
    // Half extents (1, 2, 3), centred at the translation plus the rotated (1, 2, 3).
    float const fMargin = pBox->GetShape().getMargin();
    // The half extents read back without Bullet's collision margin, so it is added again before
    // comparing with the mesh's real size.
    ExpectNear(pBox->GetHalfExtent() + xCVec3(fMargin), xCVec3(1.0f, 2.0f, 3.0f));
    xCMatrix4 oBox;
    pBox->GetTransform(oBox);
    xCMatrix4 oRotation = xCMatrix4::Identity;
    oRotation.SetOrientation(c_qQuarterY);
    // The mesh runs from 0 to (2, 4, 6), so its centre is (1, 2, 3). The quarter turn takes that
    // to (3, 2, -1), and with the translation the box must stand at (13, 2, -1).
    ExpectNear(oBox.GetTranslation(), xCVec3(10.0f, 0.0f, 0.0f) + oRotation.TransformVector(xCVec3(1.0f, 2.0f, 3.0f)));
    ExpectNear(oBox.GetRow(0), oRotation.GetRow(0));
    EXPECT_EQ(pBlock->GetShapeList().GetAppliedScale(), xCVec3(1.0f, 1.0f, 1.0f));

    // Scale 2: the object stays rigid and its box scales, its centre with it.
    pBlock->SetInitialScale(xCVec3(2.0f, 2.0f, 2.0f));
    pBox->GetTransform(oBox);
    // Rows of length 1 mean that no scale got into the matrix. Bullet's world transforms hold
    // rotation and translation only, so the scale has to go to the shape, as checked further down.
    for (xUInt r = 0; r < 3; ++r)
        EXPECT_NEAR(oBox.GetRow(r).GetNorm(), 1.0f, c_fTolerance);
    // The doubled centre (2, 4, 6) turns into (6, 4, -2), which puts the box at (16, 4, -2).
    ExpectNear(oBox.GetTranslation(), xCVec3(10.0f, 0.0f, 0.0f) + oRotation.TransformVector(xCVec3(2.0f, 4.0f, 6.0f)));
    ExpectNear(xVecFromBt(pBox->GetShape().getLocalScaling()), xCVec3(2.0f, 2.0f, 2.0f));
    ExpectNear(pBlock->GetShapeList().GetAppliedScale(), xCVec3(2.0f, 2.0f, 2.0f));
    // The component's own matrix does keep the scale: its rows are twice as long as those of the
    // pure rotation.
    ExpectNear(pBlock->GetShapeList().GetTransform().GetRow(0), oRotation.GetRow(0) * 2.0f);
    // The same matrix again changes nothing.
    xCMatrix4 const oBefore = oBox;
    pBlock->SetInitialScale(xCVec3(2.0f, 2.0f, 2.0f));
    pBox->GetTransform(oBox);
    // Compared exactly, without a tolerance, so that even a drift in the last digit from applying
    // the transform twice would show.
    EXPECT_EQ(oBox, oBefore);
    // The point x 16, z -2 lies over the centre of the scaled box computed above.
    EXPECT_NE(HitDown(10.0f + 6.0f, -2.0f), nullptr);
}

TEST_F(xStaticShapeListGoTest, EachKindMakesItsObject)
{
    // One row per case: the kind, the mesh or null for none, and which of the three getters must
    // then return an object. At most one flag is set in a row, as a component holds a single kind
    // of shape at a time.
    struct xSCase
    {
        xUInt32 m_uKind;
        char const* m_szMesh;
        bool m_bBox, m_bList, m_bCylinder;
    };
    // 1 and 4 stand for the automatic box; 2 makes nothing; no mesh, nothing.
    xSCase const aCases[] = {{0, "block.col", true, false, false},  {1, "block.col", true, false, false},
                             {2, "block.col", false, false, false}, {3, "block.col", false, true, false},
                             {4, "block.col", true, false, false},  {5, "block.col", false, false, true},
                             {0, nullptr, false, false, false},     {3, nullptr, false, false, false}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(testing::Message() << "kind " << rCase.m_uKind << (rCase.m_szMesh ? "" : " without mesh"));
        xCPhysicStaticShapeListGo* const pObject = NewList(rCase.m_szMesh, rCase.m_uKind);
        // The level is kept so that it can be removed at the end of the pass; otherwise this block
        // would still answer the rays of the next case.
        xCGameLevel& rLevel = AddLevel({pObject});
        // Still read after the level has been removed, so this reference depends on RemoveLevel
        // leaving the object alive.
        xCGoCptStaticShapeList& rShapes = pObject->GrabShapeList();
        EXPECT_EQ(rShapes.GetBox() != nullptr, rCase.m_bBox);
        EXPECT_EQ(rShapes.GetSharedShapeList() != nullptr, rCase.m_bList);
        EXPECT_EQ(rShapes.GetCylinder() != nullptr, rCase.m_bCylinder);
        // The number reads back as it was given: 1 and 4 make the same box as 0 but are not
        // rewritten to it.
        EXPECT_EQ(rShapes.GetShapeType(), rCase.m_uKind);
        if (rCase.m_bCylinder)
        {
            // Bullet keeps them without its margin.
            float const fMargin = static_cast<xCBulletStaticCylinder*>(rShapes.GetCylinder())->GetShape().getMargin();
            // The test sets neither size, so both checks expect the component's default of 1 once
            // the margin is added back.
            EXPECT_NEAR(rShapes.GetCylinder()->GetRadius() + fMargin, 1.0f, c_fTolerance);
            EXPECT_NEAR(rShapes.GetCylinder()->GetHalfHeight() + fMargin, 1.0f, c_fTolerance);
        }
        if (xIRigidObject* const pPhysic = rShapes.GetPhysicObject())
        {
            // Owned, switched and scaled whatever the kind.
            EXPECT_EQ(pPhysic->m_oOwner.m_pObject, static_cast<xCGameObject*>(pObject));
            // The probe lies over the block, which covers 0 to 2 in x and 0 to 6 in z, and the
            // cylinder has to answer there too.
            EXPECT_NE(HitDown(0.5f, 0.5f), nullptr);
            rShapes.SetActive(false);
            EXPECT_EQ(HitDown(0.5f, 0.5f), nullptr);
            rShapes.SetActive(true);
            pObject->SetInitialScale(xCVec3(3.0f, 3.0f, 3.0f));
            EXPECT_EQ(rShapes.GetAppliedScale(), xCVec3(3.0f, 3.0f, 3.0f));
        }
        else
            EXPECT_EQ(HitDown(0.5f, 0.5f), nullptr);
        m_oScene.RemoveLevel(rLevel);
        EXPECT_EQ(rShapes.GetPhysicObject(), nullptr);
        // The applied scale belongs to the physic object. When that goes, the 3 from above must
        // fall back to 1, so that it does not describe an object that is no longer there.
        EXPECT_EQ(rShapes.GetAppliedScale(), xCVec3(1.0f, 1.0f, 1.0f));
    }
    EXPECT_EQ(xSPhysCpntShapeType::GetLabel(3), "Auto shared shape list"_xs);
    EXPECT_EQ(xSPhysCpntShapeType::GetLabel(5), "Manual cylinder"_xs);
    // Past the last kind, 5, the label is empty.
    EXPECT_TRUE(xSPhysCpntShapeType::GetLabel(6).IsEmpty());
}

TEST_F(xStaticShapeListGoTest, OldFilesLoadTheirKindAndFilter)
{
    xCGoCptStaticShapeList oSource;
    oSource.SetCollisionMeshRef(MeshRef("block.col"));
    // What comes before the component's own fields, and its reference.
    xCTestRecordSerializer oBase(true);
    // The qualified call runs the base class's part alone. Together with the reference written
    // next, the recorder then holds exactly the tokens that precede the component's own fields in
    // a file.
    ASSERT_TRUE(oSource.xITransformedGoCpt::Serialize(oBase));
    ASSERT_TRUE(xCResourceRef(MeshRef("block.col")).Serialize(oBase, nullptr));

    struct xSCase
    {
        xUInt16 m_uMinor;
        // Holds the filter's group and mask, then the box switch or the kind, depending on the
        // minor version. It is empty for a version that stored none of them.
        std::vector<unsigned long long> m_vuTail; // after the initial-active flag
        xUInt32 m_uKind;
        xCPhysicFilter m_oFilter;
    };
    xSCase const aCases[] = {
        {3, {4, 8, 1}, 0, xCPhysicFilter(4, 8)},  // the old box switch on
        {3, {4, 8, 0}, 3, xCPhysicFilter(4, 8)},  // off: the default kind
        {4, {4, 8, 5}, 5, xCPhysicFilter(4, 8)},  // the kind itself
        {5, {4, 8, 9}, 3, xCPhysicFilter(4, 8)},  // out of range: refused, logged
        {1, {}, 3, xCPhysicFilter::DefaultStatic}, // no filter yet
    };
    for (xSCase const& rCase : aCases)
    {
        // The empty case is tested first because back() on an empty vector is undefined; the row
        // for minor 1 prints 0 instead.
        SCOPED_TRACE(testing::Message() << "minor " << rCase.m_uMinor << ", last " << (rCase.m_vuTail.empty() ? 0 : rCase.m_vuTail.back()));
        xCTestRecordSerializer oLoader(false);
        for (xCTestRecordSerializer::xSToken const& rToken : oBase.GetTokens())
            oLoader.Add(rToken);
        // The initial-active flag is stored as false, the opposite of a new component's value, so
        // the check after loading shows that it was really read.
        oLoader.AddBool(false);
        for (unsigned i = 0; i < rCase.m_vuTail.size(); ++i)
        {
            // Only in minor 3 is the third value a switch, so only there it goes in as a bool;
            // from 4 on it is the kind's number. The row {4, 8, 1} thus becomes 4, 8, true and
            // must load as kind 0 with filter (4, 8).
            if (i == 2 && rCase.m_uMinor == 3)
                oLoader.AddBool(rCase.m_vuTail[i] != 0);
            else
                oLoader.AddUInt(rCase.m_vuTail[i]);
        }
        oLoader.StartLoading();
        ASSERT_TRUE(oLoader.PushLoadInfo());
        // Gives the loader a version for each class up the chain. Only the component itself is
        // declared old; its bases keep their current versions, because their tokens were written
        // by the current code just above.
        for (xIMetaClass const* pClass = xTGetMetaClassOf<xCGoCptStaticShapeList>(); pClass;
             pClass = pClass->GetSuperClass())
            oLoader.AddLoadedClassInfo(pClass->GetId(), pClass->GetName(),
                                       pClass == xTGetMetaClassOf<xCGoCptStaticShapeList>()
                                           ? xSClassInfo(1, rCase.m_uMinor)
                                           : xSClassInfo(pClass->GetVersion()));
        xCLogCapture oLog;
        xCGoCptStaticShapeList oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(oLoader));
        // Nothing may be left over: a field skipped or misjudged for this version would leave a
        // token behind, even if the values looked right.
        EXPECT_TRUE(oLoader.IsAtEnd());
        EXPECT_FALSE(oLoaded.m_bInitiallyActive);
        EXPECT_EQ(oLoaded.GetShapeType(), rCase.m_uKind);
        EXPECT_EQ(oLoaded.m_oFilter, rCase.m_oFilter);
        EXPECT_EQ(oLoaded.GetCollisionMeshRef().GetPath(), "block.col"_xs);
        // Only the refused kind 9 logs a line; the other old versions load silently. The size is
        // checked first, so the empty tail is never indexed.
        EXPECT_EQ(oLog.GetLines().size(), rCase.m_vuTail.size() == 3 && rCase.m_vuTail[2] == 9 ? 1u : 0u);
    }
}

TEST_F(xStaticShapeListGoTest, TheObjectReadsBackAsSaved)
{
    xCPhysicStaticShapeListGo oSource;
    oSource.GrabShapeList().SetCollisionMeshRef(MeshRef("floor.col"));
    // The kind and the scale differ from those of a new object, so a copy that lost them could not
    // pass by having the defaults.
    oSource.GrabShapeList().SetShapeType(xSPhysCpntShapeType::eManualCylinder);
    oSource.GrabShapeList().m_oFilter = xCPhysicFilter(2, 0x00F0);
    oSource.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    oSource.SetInitialScale(xCVec3(2.0f, 1.0f, 1.0f));
    xSTestRoundTrip const oCopies = xTestRoundTrip(oSource);
    EXPECT_TRUE(oCopies.m_bText);
    ASSERT_TRUE(oCopies.m_bBinary);
    for (xISerializable* const pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        // The cast gives null for a null copy as well as for one of another class, so both stop at
        // the assertion before anything is read from them.
        auto const* const pObject = dynamic_cast<xCPhysicStaticShapeListGo const*>(pCopy);
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(pObject->GetShapeList().GetShapeType(), xSPhysCpntShapeType::eManualCylinder);
        EXPECT_EQ(pObject->GetShapeList().m_oFilter, xCPhysicFilter(2, 0x00F0));
        EXPECT_EQ(pObject->GetShapeList().GetCollisionMeshRef().GetPath(), "floor.col"_xs);
        EXPECT_EQ(pObject->GetInitialScale(), xCVec3(2.0f, 1.0f, 1.0f));
        EXPECT_EQ(pObject->GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
    }
    // Both copies were created by the round trip and belong to the test, which has to destroy them
    // itself.
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

TEST_F(xStaticShapeListGoTest, AMissingMeshMakesNothingAndTheLevelCheckSaysSo)
{
    xCPhysicStaticShapeListGo* const pMissing = NewList("none.col");
    xCPhysicStaticShapeListGo* const pFloor = NewList("floor.col");
    AddLevel({pMissing, pFloor});
    EXPECT_EQ(pMissing->GetShapeList().GetPhysicObject(), nullptr);
    xCGameReport oReport;
    pMissing->GameCheck(xSGameCheck::ePreStart, oReport);
    pFloor->GameCheck(xSGameCheck::ePreStart, oReport);
    pMissing->GameCheck(xSGameCheck::ePostStart, oReport);
    // Three checks went into the same report and only one may leave an entry: the missing mesh
    // before the start. The floor's mesh is found, and the check after the start adds nothing. The
    // count is asserted because the first entry is read next.
    ASSERT_EQ(oReport.GetEntries().GetCount(), 1u);
    xCGameReportEntry const& rEntry = *oReport.GetEntries()[0];
    EXPECT_EQ(rEntry.GetText(), "Collision none.col not found"_xs);
    EXPECT_EQ(rEntry.GetLevel(), xSGameReportLevel::eWarning);
    EXPECT_EQ(rEntry.GetSource(), static_cast<xIGameAtom const*>(pMissing));
}

TEST_F(xStaticShapeListGoTest, DebugDrawingFollowsTheWorldsSwitch)
{
    AddLevel({NewList("floor.col")});
    xRenderTest::xCRecordingImRenderer oRenderer;
    xCDebugDrawInfo const oInfo;
    m_pContext->DebugDraw(oRenderer, oInfo);
    // With the switch off nothing may be recorded. The same renderer is used again below, so this
    // also ensures that the first call found there comes from the second draw.
    EXPECT_TRUE(oRenderer.m_aCalls.empty());
    World().m_bShowDebugDraw = true;
    m_pContext->DebugDraw(oRenderer, oInfo);
    // Bullet draws the floor's box collider as a box.
    ASSERT_FALSE(oRenderer.m_aCalls.empty());
    EXPECT_EQ(oRenderer.m_aCalls[0].m_sName, "DrawOBox");
    // Bullet keeps its debug drawer as a plain pointer, so the world must let go of it after
    // drawing, or it would point to a drawer that may be gone by the next use.
    EXPECT_EQ(World().GetDynamicsWorld().getDebugDrawer(), nullptr);
}

TEST_F(xStaticShapeListGoTest, AReloadedMeshRebuildsTheListWhereTheObjectStands)
{
    xCPhysicStaticShapeListGo* const pFloor = NewList("floor.col");
    pFloor->SetInitialPos(xCVec3(20.0f, 0.0f, 0.0f));
    AddLevel({pFloor});
    ASSERT_NE(HitDown(20.0f, 0.0f), nullptr);
    // The floor's file now holds a narrow strip at x from 3 to 4.
    WriteMesh("floor.col", xCBox3(xCVec3(3.0f, -1.0f, -5.0f), xCVec3(4.0f, 0.0f, 5.0f)));
    // Writing the file does not touch the mesh already loaded; only the reload brings the new box
    // in and makes the component rebuild its list.
    ASSERT_TRUE(g_oCollisionMeshLibrary.ReloadResource(MeshRef("floor.col")));
    // Fetched only after the reload, as a pointer taken before it could belong to the list that
    // was replaced. The new list must also have received the owner again.
    xIStaticSharedShapeList* const pList = pFloor->GetShapeList().GetSharedShapeList();
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->m_oOwner.m_pObject, static_cast<xCGameObject*>(pFloor));
    EXPECT_EQ(HitDown(20.0f, 0.0f), nullptr);
    // The strip from 3 to 4 in the mesh stands at 23 to 24 with the object at 20, so 23.5 is its
    // middle, while x 20, hit before, is now empty.
    EXPECT_EQ(HitDown(23.5f, 0.0f), pList);
    // Unloading takes the list away.
    pFloor->GrabShapeList()._CollisionMeshUnloaded();
    EXPECT_EQ(pFloor->GetShapeList().GetSharedShapeList(), nullptr);
    EXPECT_EQ(HitDown(23.5f, 0.0f), nullptr);
}

TEST_F(xStaticShapeListGoTest, TheComponentDrawsItsBoxInItsGroupsColourAQuarterOpaque)
{
    xCPhysicStaticShapeListGo* const pBlock = NewList("block.col", xSPhysCpntShapeType::eAutoBox);
    pBlock->SetInitialPos(xCVec3(10.0f, 0.0f, 0.0f));
    AddLevel({pBlock});
    xRenderTest::xCRecordingImRenderer oRenderer;
    // Called on the component directly, so the world's debug switch, which this test leaves alone,
    // plays no part.
    pBlock->GetShapeList().DebugDraw(oRenderer, xCDebugDrawInfo());
    // A see-through solid, then its outline.
    ASSERT_EQ(oRenderer.m_aCalls.size(), 2u);
    // NewList leaves the default filter in place, so the colour expected is that of the default
    // static group.
    xCColor const oGroup = g_oDefaultPhysicFlagsMgr.ComputeColor(xCPhysicFilter::DefaultStatic.m_uGroup);
    for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
    {
        EXPECT_EQ(rCall.m_sName, "DrawOBox");
        ASSERT_EQ(rCall.m_afValues.size(), 6u);
        EXPECT_NEAR(rCall.m_afValues[3], 1.0f, c_fTolerance); // half extents (1, 2, 3)
        EXPECT_NEAR(rCall.m_afValues[5], 3.0f, c_fTolerance);
        // The matrix is placed at the box's centre, not at the object's origin: (10, 0, 0) plus
        // (1, 2, 3).
        ExpectNear(rCall.m_m4Matrix.GetTranslation(), xCVec3(11.0f, 2.0f, 3.0f));
        EXPECT_NEAR(rCall.m_oColor.m_fA, oGroup.m_fA * 0.25f, 1e-6f);
        EXPECT_EQ(rCall.m_oColor.m_fR, oGroup.m_fR);
    }
    // The order counts: the blended solid comes first and the wireframe second, so that the
    // outline is drawn over the faces.
    EXPECT_FALSE(oRenderer.m_aCalls[0].m_oOpt.m_bWireframe);
    EXPECT_TRUE(oRenderer.m_aCalls[0].m_oOpt.m_bBlend);
    EXPECT_TRUE(oRenderer.m_aCalls[1].m_oOpt.m_bWireframe);
}

TEST_F(xStaticShapeListGoTest, TranslationAndBoundsFollowTheKind)
{
    xCPhysicStaticShapeListGo* const pList = NewList("block.col");
    xCPhysicStaticShapeListGo* const pBox = NewList("block.col", xSPhysCpntShapeType::eAutoBox);
    pList->SetInitialPos(xCVec3(10.0f, 0.0f, 0.0f));
    AddLevel({pList, pBox});
    // A translation alone moves both kinds.
    pList->GrabShapeList().SetTranslation(xCVec3(20.0f, 0.0f, 0.0f));
    pBox->GrabShapeList().SetTranslation(xCVec3(-20.0f, 0.0f, 0.0f));
    // The mesh starts at its origin and is 2 wide, so the list now covers x from 20 to 22 and the
    // box from -20 to -18. The probes lie half a unit inside each, and the list's old place at 10
    // must be empty.
    EXPECT_EQ(HitDown(10.5f, 0.5f), nullptr);
    EXPECT_NE(HitDown(20.5f, 0.5f), nullptr);
    EXPECT_NE(HitDown(-19.5f, 0.5f), nullptr);

    // Starts from a box wholly on the negative side, so a maximum of (2, 4, 6) can only come from
    // the call. The result is in the mesh's own space: the translation to 20 does not show in it.
    xCBox3 oBounds(xCVec3(-9.0f), xCVec3(-8.0f));
    pList->GetShapeList().ComputeBounding(oBounds);
    EXPECT_EQ(oBounds.m_v3Max, xCVec3(2.0f, 4.0f, 6.0f));
    oBounds = xCBox3(xCVec3(-9.0f), xCVec3(-8.0f));
    pBox->GetShapeList().ComputeBounding(oBounds);
    EXPECT_EQ(oBounds.m_v3Max, xCVec3(2.0f, 4.0f, 6.0f));

    // The object's box: the mesh's bounds placed and scaled as the object.
    pList->SetInitialScale(xCVec3(2.0f, 2.0f, 2.0f));
    xCOBox3 oBox;
    pList->GetWorldOBox(oBox);
    // The box stays in mesh units and the scale sits in the matrix. The corner (2, 4, 6) is thus
    // doubled to (4, 8, 12) and moved to (14, 8, 12) in the world.
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(2.0f, 4.0f, 6.0f));
    // This is the position of the object itself, not the 20 that was given to its component alone.
    EXPECT_EQ(oBox.m_m4Transform.GetTranslation(), xCVec3(10.0f, 0.0f, 0.0f));
    EXPECT_NEAR(oBox.m_m4Transform.GetRow(0).GetNorm(), 2.0f, c_fTolerance);
}
