// The static collision mesh in a scene: a floor level hit from above with
// the floor as owner, ignored, switched off by script through reflection,
// and its collision following its visibility through the link.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Physics/Game/xPhysicsGame.h"
#include "Common/Physics/Game/xPhysicStaticShapeListGo.h"
#include "Common/Physics/Game/xStaticColMeshGO.h"
#include "Common/Physics/World/xPhysicObject.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// Looks the method up by its id in the metaclass of T and calls it with an empty argument buffer
// and no place for a result. The assertion returns from this helper only: an unknown id is
// reported with its number, and the calling test then runs on.
template <class T>
void Invoke(T& object, xUInt32 method)
{
    xIMetaMethod const* const pMethod = xTGetMetaClassOf<T>()->FindMethod(method, true);
    ASSERT_NE(pMethod, nullptr) << method;
    EXPECT_TRUE(pMethod->Invoke(&object, xCTBuffer<xCVariant>(), nullptr));
}

using xStaticColMeshGOTest = xCPhysicsGameTest;
} // namespace

TEST_F(xStaticColMeshGOTest, AFloorLevelIsHitIgnoredAndSwitchedOffByScript)
{
    xCStaticColMeshGO* const pFloor = new xCStaticColMeshGO;
    pFloor->SetColGeometryRef(MeshRef("floor.col"));
    // An inactive shape list beside it, which script cannot switch off again.
    xCPhysicStaticShapeListGo* const pOff = new xCPhysicStaticShapeListGo;
    pOff->GrabShapeList().SetCollisionMeshRef(MeshRef("floor.col"));
    pOff->GrabShapeList().m_bInitiallyActive = false;
    pOff->SetInitialPos(xCVec3(30.0f, 0.0f, 0.0f));
    AddLevel({pFloor, pOff});
    m_oScene.GameUpdate(xSTime());

    xCVec3 const v3From(0.0f, 10.0f, 0.0f), v3To(0.0f, -10.0f, 0.0f);
    xCVec3 v3Point;
    xIPhysicObject* pHit = nullptr;
    ASSERT_TRUE(World().RayCast(xCPhysicFilter::All, v3From, v3To, &v3Point, nullptr, &pHit));
    EXPECT_NEAR(v3Point.m_fY, 0.0f, 1e-4f);
    ASSERT_NE(pHit, nullptr);
    EXPECT_EQ(pHit->m_oOwner.m_pObject, static_cast<xCGameObject*>(pFloor));
    // The same ray with the floor as the one ignored object has to miss, which also shows that
    // nothing else lies on that line.
    xIPhysicObject* const apIgnored[] = {pHit};
    EXPECT_FALSE(World().RayCast(xCPhysicFilter::All, v3From, v3To, xCTBuffer<xIPhysicObject* const>(apIgnored, 1),
                                 nullptr, nullptr, nullptr));
    // The global is expected to be null once the cast has returned, so that the list given for one
    // ray does not stay set for the next.
    EXPECT_EQ(g_pIPhysicWorld_SimpleRayCastIgnoreList, nullptr);

    Invoke(*pFloor, 0x068A0A88); // Sc_DeactiveateCol
    EXPECT_FALSE(pFloor->IsColActive());
    EXPECT_EQ(HitDown(0.0f, 0.0f), nullptr);
    Invoke(*pFloor, 0x068A0A86); // Sc_ActiveateCol
    // Compared by address with the first hit: switching the collision on again must bring back the
    // same physic object.
    EXPECT_EQ(HitDown(0.0f, 0.0f), pHit);
    // Two toggles in a row, the first from on to off and the second back, so both directions are
    // covered.
    Invoke(*pFloor, 0x068A0A8A); // Sc_ToggleColActivation
    EXPECT_EQ(HitDown(0.0f, 0.0f), nullptr);
    Invoke(*pFloor, 0x068A0A8A);
    EXPECT_EQ(HitDown(0.0f, 0.0f), pHit);

    // This list never got a physic object, so the call has nothing to switch off and must leave
    // both the flag and the null object as they are.
    Invoke(*pOff, 0x03881BEA); // Sc_DeactivateCollision on an inactive list
    EXPECT_FALSE(pOff->IsColActive());
    EXPECT_EQ(pOff->GetShapeList().GetPhysicObject(), nullptr);
    EXPECT_EQ(HitDown(30.0f, 0.0f), nullptr);

    EXPECT_EQ(xIGameObject::GetMetaClassCategory(*xTGetMetaClassOf<xCStaticColMeshGO>()),
              xGameObjectMetaClassCategory::Physics());
}

TEST_F(xStaticColMeshGOTest, TheCollisionFollowsTheVisibilityThroughTheLink)
{
    xCStaticColMeshGO* const pLinked = new xCStaticColMeshGO;
    pLinked->SetColGeometryRef(MeshRef("floor.col"));
    xCStaticColMeshGO* const pApart = new xCStaticColMeshGO;
    pApart->SetColGeometryRef(MeshRef("floor.col"));
    // Same mesh, but with the link cleared, and 30 units away so that each vertical probe can meet
    // one floor only.
    pApart->m_bLinkCollisionToVisibility = false;
    pApart->SetInitialPos(xCVec3(30.0f, 0.0f, 0.0f));
    AddLevel({pLinked, pApart});
    // Both floors must answer before they are hidden, otherwise the miss further down would prove
    // nothing.
    ASSERT_NE(HitDown(0.0f, 0.0f), nullptr);
    ASSERT_NE(HitDown(30.0f, 0.0f), nullptr);
    pLinked->SetVisible(false);
    pApart->SetVisible(false);
    EXPECT_FALSE(pLinked->IsColActive());
    EXPECT_EQ(HitDown(0.0f, 0.0f), nullptr);
    EXPECT_NE(HitDown(30.0f, 0.0f), nullptr);
    pLinked->SetVisible(true);
    EXPECT_TRUE(pLinked->IsColActive());
    EXPECT_NE(HitDown(0.0f, 0.0f), nullptr);
}

TEST_F(xStaticColMeshGOTest, MovingAndScalingTheObjectMovesItsCollision)
{
    xCStaticColMeshGO* const pFloor = new xCStaticColMeshGO;
    pFloor->SetColGeometryRef(MeshRef("floor.col"));
    AddLevel({pFloor});
    pFloor->SetPos(xCVec3(20.0f, 0.0f, 0.0f));
    EXPECT_EQ(HitDown(0.0f, 0.0f), nullptr);
    EXPECT_NE(HitDown(20.0f, 0.0f), nullptr);
    pFloor->SetScale(xCVec3(2.0f, 2.0f, 2.0f));
    // This is 9 units from the centre at 20. Under a scale of 2 the mesh has to reach 4.5 units in
    // x for the ray to hit.
    EXPECT_NE(HitDown(29.0f, 0.0f), nullptr);
    EXPECT_EQ(pFloor->GetScaleMin(), xCVec3(0.01f, 0.01f, 0.01f));
}
