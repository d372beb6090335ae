// The box and extent physics objects in a scene with the Bullet world: script
// methods at their ids, start activation and go-states, extents following
// their moves, the dynamic box's reported pose and owner, rebuilt sizes,
// stored forms old and new, scenes without a world, and a box that falls
// onto a floor and rests there; the extent's drawing by the physics layers.
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Physics/Game/xPhysicDynamicBoxGo.h"
#include "Common/Physics/Game/xPhysicStaticShapeListGo.h"
#include "Common/Physics/Game/xPhysicStaticBoxGo.h"
#include "Common/Physics/Game/xPhysicStaticExtentGo.h"
#include "Common/Physics/World/xDynamicBodies.h"
#include "Common/Physics/World/xPhysicFlagsMgr.h"
#include "Common/Physics/World/xStaticShapes.h"
#include "Tests/Physics/Game/xPhysicsGameTestSupport.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xRecordingImRenderer.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

namespace
{
// Finds the method by its numeric id in the object's metaclass and calls it through reflection,
// the way a script would. A failed lookup ends only this helper, not the test that called it.
template <class T>
void Invoke(T& object, xUInt32 method, xCVariant* result = nullptr, bool* argument = nullptr)
{
    xIMetaMethod const* const pMethod = xTGetMetaClassOf<T>()->FindMethod(method, true);
    ASSERT_NE(pMethod, nullptr) << std::hex << method;
    xCVariant oArgument;
    if (argument)
        oArgument.Construct(argument, *xTGetValueMetaTypeOf<bool>(), false);
    // The variant exists in either case, but the buffer's count of 1 or 0 decides whether the
    // method sees an argument.
    EXPECT_TRUE(pMethod->Invoke(&object, xCTBuffer<xCVariant>(&oArgument, argument ? 1 : 0), result));
}

template <class T>
bool AskActive(T& object, xUInt32 method)
{
    // A result that holds no bool reads as false, so on its own an inactive object looks like a
    // call without an answer; Invoke reports a call that fails.
    xCVariant oResult;
    Invoke(object, method, &oResult);
    return oResult.GetPtr<bool>() && *oResult.GetPtr<bool>();
}

class xCPhysicBoxGoTest : public xCPhysicsGameTest
{
protected:
    // Time moves on before each update. At 1/60 s a frame, 30 steps are half a second and 120
    // steps two seconds.
    void Step(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            m_oTime.Increment(1.0f / 60.0f);
            m_oScene.GameUpdate(m_oTime);
        }
    }
    // Loads the object from its matrix and the tail, as data of that minor version.
    template <class T>
    static bool LoadOld(T& object, xUInt16 minor, std::vector<xCTestRecordSerializer::xSToken> const& tail)
    {
        // The qualified call writes only the matrix part of a default object, skipping the
        // Serialize of T. Every field after the matrix must therefore come from the tail, in the
        // order the old version stored it.
        T oSource;
        return xLoadRecordedAsMinor(
            object, minor, [&](xISerializer& saver) { return oSource.xCMatrixGo::Serialize(saver); }, tail);
    }
    // Recording the vector through its own Serialize keeps the tokens in step with what a loader
    // of xCVec3 reads, instead of spelling them out by hand.
    static std::vector<xCTestRecordSerializer::xSToken> Vec3Tokens(xCVec3 v)
    {
        xCTestRecordSerializer oSaver(true);
        v.Serialize(oSaver, nullptr);
        return oSaver.GetTokens();
    }

    xSTime m_oTime;
};

using xTokens = std::vector<xCTestRecordSerializer::xSToken>;
xCTestRecordSerializer::xSToken UIntToken(unsigned value)
{
    return {xCTestRecordSerializer::eUInt, "", value};
}
xCTestRecordSerializer::xSToken BoolToken(bool value)
{
    // A bool token uses the same numeric field as an unsigned one, holding 1 or 0; only the kind
    // tells them apart.
    return {xCTestRecordSerializer::eBool, "", value ? 1u : 0u};
}
} // namespace

TEST_F(xCPhysicBoxGoTest, ScriptMethodsSwitchTheCollisionAtTheirIds)
{
    // The fields follow the order of the initializers below: set, query, on, off, toggle. Both box
    // classes use the same five ids, while the extent has its own.
    struct xSIds
    {
        xUInt32 m_uSet, m_uIs, m_uOn, m_uOff, m_uToggle;
    };
    xCPhysicStaticBoxGo* const pBox = new xCPhysicStaticBoxGo;
    xCPhysicStaticExtentGo* const pExtent = new xCPhysicStaticExtentGo;
    xCPhysicDynamicBoxGo* const pDynamic = new xCPhysicDynamicBoxGo;
    pBox->m_bActiveOnStart = false;
    pExtent->m_bCollisionActiveOnStart = false;
    pDynamic->m_bActiveOnStart = false;
    AddLevel({pBox, pExtent, pDynamic});
    // Registered: the objects exist and collide until the game starts.
    ASSERT_NE(pBox->GetPhysicBox(), nullptr);
    // The start flag is false, yet the collision is active here: the flag takes effect in
    // GameStart, not when the level is added.
    EXPECT_TRUE(pBox->IsColActive());
    m_oScene.GameStart();

    // The state runs false, on, off, on, off, on. Every call has to change what the one before it
    // left, so a method that did nothing would be caught. The object's type stays generic because
    // Invoke looks ids up in the metaclass of the concrete type.
    auto const Check = [](auto& object, xSIds const& ids) {
        EXPECT_FALSE(AskActive(object, ids.m_uIs));
        Invoke(object, ids.m_uOn);
        EXPECT_TRUE(AskActive(object, ids.m_uIs));
        Invoke(object, ids.m_uToggle);
        EXPECT_FALSE(object.IsColActive());
        Invoke(object, ids.m_uToggle);
        EXPECT_TRUE(object.IsColActive());
        Invoke(object, ids.m_uOff);
        EXPECT_FALSE(object.IsColActive());
        bool bOn = true;
        Invoke(object, ids.m_uSet, nullptr, &bOn);
        EXPECT_TRUE(object.IsColActive());
    };
    Check(*pBox, {0x299A324, 0x299A325, 0x299A332, 0x299A333, 0x299A335});
    Check(*pExtent, {0x299A329, 0x299A32A, 0x299A32C, 0x299A32D, 0x299A32F});
    Check(*pDynamic, {0x299A324, 0x299A325, 0x299A332, 0x299A333, 0x299A335});
    m_oScene.GameStop();
}

TEST_F(xCPhysicBoxGoTest, AStateTakenWhileInactiveDeactivatesAgain)
{
    xCPhysicStaticBoxGo* const pBox = new xCPhysicStaticBoxGo;
    xCPhysicStaticExtentGo* const pExtent = new xCPhysicStaticExtentGo;
    AddLevel({pBox, pExtent});
    m_oScene.GameStart();
    pBox->SetColActive(false);
    pExtent->SetColActive(false);
    xCPhysicStaticBoxGoState oBoxState;
    xCPhysicStaticExtentGoState oExtentState;
    ASSERT_EQ(pBox->GetGoStateType(), xTGetMetaClassOf<xCPhysicStaticBoxGoState>());
    ASSERT_EQ(pExtent->GetGoStateType(), xTGetMetaClassOf<xCPhysicStaticExtentGoState>());
    // Both states start out true, so the false that is restored later can only have been written
    // by SaveGoState.
    oBoxState.m_bActive = oExtentState.m_bActive = true;
    pBox->SaveGoState(oBoxState);
    pExtent->SaveGoState(oExtentState);
    // The states as a save stores them.
    xSTestRoundTrip const oCopies = xTestRoundTrip(oBoxState);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    // The collisions are switched on again before loading; otherwise the checks below would pass
    // even if LoadGoState did nothing.
    pBox->SetColActive(true);
    pExtent->SetColActive(true);
    pBox->LoadGoState(*static_cast<xIGoState*>(oCopies.m_pFromBinary));
    pExtent->LoadGoState(oExtentState);
    EXPECT_FALSE(pBox->IsColActive());
    EXPECT_FALSE(pExtent->IsColActive());
    // Both objects stand at the origin, so a single ray that hits nothing shows that neither still
    // collides.
    EXPECT_EQ(HitDown(0.0f, 0.0f), nullptr);
    // The copies made by the round trip belong to the test and have to be destroyed here.
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
    m_oScene.GameStop();
}

TEST_F(xCPhysicBoxGoTest, ExtentsMakeTheirKindAndFollowEveryMove)
{
    struct xSCase
    {
        xCExtentUnion m_oExtent;
        xUInt32 m_uClassOfInterface; // the static interface it must be
        float m_fTop;                // the top above the object's position
    };
    // The tops come from the radius, the half height and the half extent. With the object at y = 1
    // the ray should hit at 3, 2.5 and 1.25.
    xSCase const aCases[] = {
        {xCExtentUnion(2.0f), xIStaticSphere::c_u32MetaClassId, 2.0f},
        {xCExtentUnion(0.5f, 1.5f), xIStaticCylinder::c_u32MetaClassId, 1.5f},
        {xCExtentUnion(xCVec3(1.0f, 0.25f, 1.0f)), xIStaticBox::c_u32MetaClassId, 0.25f},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_uClassOfInterface);
        xCPhysicStaticExtentGo* const pExtent = new xCPhysicStaticExtentGo;
        pExtent->SetExtent(rCase.m_oExtent);
        pExtent->SetInitialPos(xCVec3(0.0f, 1.0f, 0.0f));
        xCGameLevel& rLevel = AddLevel({pExtent});
        m_oScene.GameStart();
        xIRigidObject* const pShape = pExtent->GetPhysicObject();
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(pShape->m_oOwner.m_pObject, static_cast<xCGameObject*>(pExtent));
        // The shape's own class is an implementation, so it is the superclass that must be the
        // static interface of the expected kind.
        EXPECT_EQ(pShape->GetMetaClass()->GetSuperClass()->GetId(), rCase.m_uClassOfInterface);
        xCVec3 v3Hit;
        ASSERT_EQ(HitDown(0.0f, 0.0f, &v3Hit), pShape);
        EXPECT_NEAR(v3Hit.m_fY, 1.0f + rCase.m_fTop, 1e-3f);
        pExtent->SetPos(xCVec3(3.0f, 0.0f, 0.0f));
        // At x = 3 even the widest shape, the sphere of radius 2, begins at x = 1. The ray at x =
        // 0 therefore misses all three kinds unless the old shape stayed behind.
        EXPECT_EQ(HitDown(0.0f, 0.0f), nullptr);
        ASSERT_EQ(HitDown(3.0f, 0.0f, &v3Hit), pShape);
        EXPECT_NEAR(v3Hit.m_fY, rCase.m_fTop, 1e-3f);
        m_oScene.GameStop();
        // The level goes before the next case, or this extent would still be in the scene when the
        // next one is tested.
        m_oScene.RemoveLevel(rLevel);
    }
}

TEST_F(xCPhysicBoxGoTest, TheDynamicBoxReportsItsBodyAndKeepsItsPlacedMatrix)
{
    xCPhysicDynamicBoxGo* const pBox = new xCPhysicDynamicBoxGo;
    pBox->m_v3HalfExtent = xCVec3(0.5f);
    pBox->m_fWeight = 3.0f;
    pBox->SetInitialPos(xCVec3(0.0f, 5.0f, 0.0f));
    AddLevel({pBox});
    m_oScene.GameStart();
    xIDynamicBox* const pBody = pBox->GetPhysicBody();
    ASSERT_NE(pBody, nullptr);
    EXPECT_FLOAT_EQ(pBody->GetMass(), 3.0f);
    EXPECT_EQ(pBody->GetFilter(), xCPhysicFilter::DefaultDynamic);
    World().SetGravity(xCVec3(0.0f, -10.0f, 0.0f));
    pBody->SetSpeed(xCVec3(0.0f));
    Step(30);
    // Half a second of free fall at 10 m/s² covers about 1.25 m, which takes the box from 5 to
    // roughly 3.75.
    EXPECT_LT(pBox->GetPos().m_fY, 4.0f);
    EXPECT_EQ(pBox->GetPos(), pBody->GetPosition());
    xCOBox3 oBox;
    pBox->GetWorldOBox(oBox);
    // GetPos follows the body, but the oriented box is built from the object's own matrix, which
    // stays at the placed height of 5 while the body falls.
    EXPECT_EQ(oBox.m_m4Transform.GetTranslation(), xCVec3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(oBox.m_b3Box.m_v3Max, xCVec3(0.5f));
    // A ray that hits the body names the box object.
    xIPhysicObject* const pHit = HitDown(0.0f, 0.0f);
    ASSERT_EQ(pHit, pBody);
    // The owner is stored as a plain pointer to the xCGameObject base, hence the cast before
    // comparing. The class beside it names the concrete type.
    EXPECT_EQ(pHit->m_oOwner.m_pObject, static_cast<xCGameObject*>(pBox));
    EXPECT_EQ(pHit->m_oOwner.m_pClass, xTGetMetaClassOf<xCPhysicDynamicBoxGo>());
    m_oScene.GameStop();
}

TEST_F(xCPhysicBoxGoTest, NewSizesRebuildAndKeepTheActivation)
{
    xCPhysicStaticBoxGo* const pBox = new xCPhysicStaticBoxGo;
    xCPhysicDynamicBoxGo* const pDynamic = new xCPhysicDynamicBoxGo;
    pDynamic->SetInitialPos(xCVec3(10.0f, 0.0f, 0.0f));
    AddLevel({pBox, pDynamic});
    m_oScene.GameStart();
    // The box is switched off before it is resized, so the rebuilt one has to take over the
    // inactive state instead of starting active.
    pBox->SetColActive(false);
    pBox->SetHalfExtent(xCVec3(2.0f, 0.5f, 2.0f));
    pDynamic->SetHalfExtent(xCVec3(0.25f));
    ASSERT_NE(pBox->GetPhysicBox(), nullptr);
    EXPECT_FALSE(pBox->IsColActive());
    EXPECT_EQ(pBox->GetHalfExtent(), xCVec3(2.0f, 0.5f, 2.0f));
    pBox->SetColActive(true);
    xCVec3 v3Hit;
    // x = 1.5 lies within the new half width of 2, and the hit at 0.5 matches the new half height.
    // The hit also shows that the rebuilt box can be activated again.
    ASSERT_EQ(HitDown(1.5f, 0.0f, &v3Hit), pBox->GetPhysicBox());
    EXPECT_NEAR(v3Hit.m_fY, 0.5f, 1e-3f);
    // Bullet keeps the half extent less its margin, which small boxes make smaller.
    EXPECT_NEAR(pDynamic->GetPhysicBody()->GetHalfExtent().m_fX, 0.25f, 0.04f);
    // No frame has run since the start, so the rebuilt body must be exactly where the old one was.
    EXPECT_EQ(pDynamic->GetPhysicBody()->GetPosition(), xCVec3(10.0f, 0.0f, 0.0f));
    // Moving the object moves its box, and so does an engine offset.
    pBox->SetInitialPos(xCVec3(0.0f, 1.0f, 0.0f));
    pBox->OffsetEnginePos(xCVec3(0.0f, 1.0f, 0.0f), true);
    ASSERT_EQ(HitDown(0.0f, 0.0f, &v3Hit), pBox->GetPhysicBox());
    // The initial position gives 1, the offset adds 1 and the half height 0.5, which makes 2.5.
    EXPECT_NEAR(v3Hit.m_fY, 2.5f, 1e-3f);
    m_oScene.GameStop();
}

TEST_F(xCPhysicBoxGoTest, WithoutAWorldNothingIsMadeAndTheObjectsStayInert)
{
    // The context leaves the scene before the level is added, so the objects already find no world
    // when they are registered.
    m_oScene.RemoveSceneContext(*m_pContext);
    xCLogCapture oLog;
    xCPhysicStaticBoxGo* const pBox = new xCPhysicStaticBoxGo;
    xCPhysicDynamicBoxGo* const pDynamic = new xCPhysicDynamicBoxGo;
    pBox->SetGoName("crate"_xs);
    AddLevel({pBox, pDynamic});
    m_oScene.GameStart();
    EXPECT_EQ(pBox->GetPhysicBox(), nullptr);
    EXPECT_FALSE(AskActive(*pBox, 0x299A325));
    // This is the toggle id: the call must still succeed when there is no box to switch.
    Invoke(*pBox, 0x299A335);
    pBox->SetHalfExtent(xCVec3(2.0f));
    EXPECT_EQ(pBox->GetPhysicBox(), nullptr);
    xCPhysicStaticBoxGoState oState;
    // Starting from true shows that saving writes false for an object without a box, rather than
    // leaving the state untouched.
    oState.m_bActive = true;
    pBox->SaveGoState(oState);
    EXPECT_FALSE(oState.m_bActive);
    EXPECT_EQ(pDynamic->GetPos(), xCVec3(0.0f));
    xSLogLine oLine;
    EXPECT_TRUE(oLog.Find("\"crate\": no physics world", oLine));
    m_oScene.GameStop();
    // The levels are emptied before the context returns, so none of the objects made without a
    // world are in the scene when it gets one again.
    while (xCGameLevel* const pLevel = m_oScene.GetLevels().GetFirst())
        m_oScene.RemoveLevel(*pLevel);
    m_oScene.AddSceneContext(*m_pContext);
}

TEST_F(xCPhysicBoxGoTest, StoredFormsReadBackAndOldFilesKeepTheirDefaults)
{
    xCPhysicStaticBoxGo oBox;
    oBox.m_oFilter = xCPhysicFilter(4, 8);
    oBox.m_v3HalfExtent = xCVec3(1.0f, 2.0f, 3.0f);
    oBox.m_bActiveOnStart = false;
    xCPhysicStaticExtentGo oExtent;
    oExtent.SetExtent(xCExtentUnion(0.5f, 2.0f));
    oExtent.m_oFilter = xCPhysicFilter(16, 32);
    oExtent.m_bCollisionActiveOnStart = false;
    xCPhysicDynamicBoxGo oDynamic;
    oDynamic.m_v3HalfExtent = xCVec3(0.1f, 0.2f, 0.3f);
    oDynamic.m_bActiveOnStart = false;
    oDynamic.m_fWeight = 7.0f;
    // One loop serves all three classes: the dynamic type of each copy picks the source it is
    // compared with. A null copy fails every cast and ends in the failure branch.
    for (xISerializable const* const pSource : std::initializer_list<xISerializable const*>{&oBox, &oExtent, &oDynamic})
    {
        xSTestRoundTrip const oCopies = xTestRoundTrip(*pSource);
        ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
        for (xISerializable* const pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
        {
            if (auto const* const pBox = dynamic_cast<xCPhysicStaticBoxGo const*>(pCopy))
            {
                EXPECT_EQ(pBox->m_oFilter, oBox.m_oFilter);
                EXPECT_EQ(pBox->m_v3HalfExtent, oBox.m_v3HalfExtent);
                EXPECT_FALSE(pBox->m_bActiveOnStart);
            }
            else if (auto const* const pExtent = dynamic_cast<xCPhysicStaticExtentGo const*>(pCopy))
            {
                EXPECT_EQ(pExtent->m_oFilter, oExtent.m_oFilter);
                // The pair given to SetExtent is radius, then half height, so both the kind and
                // the 2.0 have to survive the round trip.
                EXPECT_EQ(pExtent->GetExtent().GetKind(), xSExtent::eCylinder);
                EXPECT_EQ(pExtent->GetExtent().GetCylinderHalfHeight(), 2.0f);
                EXPECT_FALSE(pExtent->m_bCollisionActiveOnStart);
            }
            else if (auto const* const pDynamic = dynamic_cast<xCPhysicDynamicBoxGo const*>(pCopy))
            {
                EXPECT_EQ(pDynamic->m_v3HalfExtent, oDynamic.m_v3HalfExtent);
                EXPECT_FALSE(pDynamic->m_bActiveOnStart);
                EXPECT_EQ(pDynamic->m_fWeight, 7.0f);
            }
            else
                ADD_FAILURE() << "no copy";
        }
        xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
    }

    // Old static boxes: before 1.3 the filter is its group and mask, before 1.2 there is no start flag.
    xTokens vBoxTail = Vec3Tokens(xCVec3(1.0f, 2.0f, 3.0f));
    // The old layout after the matrix is half extent, group, mask. The start flag is appended
    // further down, which turns the same tail into the next version's.
    vBoxTail.push_back(UIntToken(4));
    vBoxTail.push_back(UIntToken(8));
    xCPhysicStaticBoxGo oOldest;
    ASSERT_TRUE(LoadOld(oOldest, 1, vBoxTail));
    EXPECT_EQ(oOldest.m_oFilter, xCPhysicFilter(4, 8));
    // A stored group and mask name no preset, so the filter that was read is expected to carry the
    // id of the static default.
    EXPECT_EQ(oOldest.m_oFilter.m_uPresetId, xCPhysicFilter::DefaultStatic.m_uPresetId);
    EXPECT_TRUE(oOldest.m_bActiveOnStart);
    // The flag is stored as false because the default is true; only a flag really read from the
    // data can make the check below pass.
    vBoxTail.push_back(BoolToken(false));
    xCPhysicStaticBoxGo oOld;
    ASSERT_TRUE(LoadOld(oOld, 2, vBoxTail));
    EXPECT_EQ(oOld.m_oFilter, xCPhysicFilter(4, 8));
    EXPECT_FALSE(oOld.m_bActiveOnStart);
    EXPECT_EQ(oOld.m_v3HalfExtent, xCVec3(1.0f, 2.0f, 3.0f));

    // Old extents: group and mask before 1.2, no start flag before 1.1.
    xCTestRecordSerializer oExtentSaver(true);
    xCExtentUnion oSphere(3.0f);
    ASSERT_TRUE(oSphere.Serialize(oExtentSaver, nullptr));
    xTokens vExtentTail = oExtentSaver.GetTokens();
    vExtentTail.push_back(UIntToken(4));
    vExtentTail.push_back(UIntToken(8));
    xCPhysicStaticExtentGo oOldExtent;
    ASSERT_TRUE(LoadOld(oOldExtent, 0, vExtentTail));
    EXPECT_EQ(oOldExtent.m_oFilter, xCPhysicFilter(4, 8));
    EXPECT_EQ(oOldExtent.GetExtent().GetSphereRadius(), 3.0f);
    EXPECT_TRUE(oOldExtent.m_bCollisionActiveOnStart);
}

TEST_F(xCPhysicBoxGoTest, ABoxFallsOntoAFloorAndRestsThere)
{
    // The floor of a collision mesh, its top at y = 0.
    xCPhysicStaticShapeListGo* const pFloor = new xCPhysicStaticShapeListGo;
    pFloor->GrabShapeList().SetCollisionMeshRef(MeshRef("floor.col"));
    pFloor->GrabShapeList().SetShapeType(xSPhysCpntShapeType::eAutoSharedShapeList);
    xCPhysicDynamicBoxGo* const pBox = new xCPhysicDynamicBoxGo;
    pBox->m_v3HalfExtent = xCVec3(0.5f);
    pBox->SetInitialPos(xCVec3(0.0f, 5.0f, 0.0f));
    AddLevel({pFloor, pBox});
    World().SetGravity(xCVec3(0.0f, -9.81f, 0.0f));
    m_oScene.GameStart();
    // Falling the 4.5 m to contact takes about 0.96 s at 9.81 m/s², so two seconds leave roughly
    // one for the box to settle. At rest its centre is one half extent, 0.5, above the floor.
    Step(120);
    EXPECT_NEAR(pBox->GetPos().m_fY, 0.5f, 0.05f);
    // Several contact points with the same object collapse into one entry of the set. The callback
    // captures nothing and reaches the set through the user data pointer.
    std::set<xIPhysicObject*> oTouching;
    World().GetContacts(
        xCPhysicFilter::All, *pBox->GetPhysicBody(),
        [](xIPhysicObject& other, xCVec3 const&, xCVec3 const&, void* userData) {
            static_cast<std::set<xIPhysicObject*>*>(userData)->insert(&other);
        },
        &oTouching);
    ASSERT_NE(pFloor->GetShapeList().GetSharedShapeList(), nullptr);
    // With the shared shape type, contacts name the shared list as the other object, and equality
    // of the sets rules out any further one.
    EXPECT_EQ(oTouching, std::set<xIPhysicObject*>{pFloor->GetShapeList().GetSharedShapeList()});
    m_oScene.GameStop();
}

// Each of the first three objects has one unusable value: a NaN half extent, a negative weight, an
// infinite radius. They must be refused one by one without affecting the valid fourth object in
// the same level.
TEST_F(xCPhysicBoxGoTest, DamagedSizesMakeNoCollision)
{
    float const fNan = std::numeric_limits<float>::quiet_NaN();
    xCPhysicStaticBoxGo* const pBox = new xCPhysicStaticBoxGo;
    pBox->m_v3HalfExtent = xCVec3(1.0f, fNan, 1.0f);
    xCPhysicDynamicBoxGo* const pDynamic = new xCPhysicDynamicBoxGo;
    pDynamic->m_fWeight = -2.0f;
    xCPhysicStaticExtentGo* const pExtent = new xCPhysicStaticExtentGo;
    xCExtentUnion oSphere(std::numeric_limits<float>::infinity());
    pExtent->SetExtent(oSphere);
    // A box extent with a sphere radius it does not use is still made.
    xCPhysicStaticExtentGo* const pBoxExtent = new xCPhysicStaticExtentGo;
    xCExtentUnion oBox(xCVec3(1.0f));
    oBox.SetSphere(fNan);
    // The kind is set last, so the extent ends up as a box that still carries the NaN radius.
    oBox.SetKind(xSExtent::eBox);
    pBoxExtent->SetExtent(oBox);
    xCLogCapture oLog;
    AddLevel({pBox, pDynamic, pExtent, pBoxExtent});
    m_oScene.GameStart();
    EXPECT_EQ(pBox->GetPhysicBox(), nullptr);
    EXPECT_EQ(pDynamic->GetPhysicBody(), nullptr);
    EXPECT_EQ(pExtent->GetPhysicObject(), nullptr);
    EXPECT_NE(pBoxExtent->GetPhysicObject(), nullptr);
    // There is one line for each refused object and none for the box extent. The capture starts
    // before AddLevel, so messages from registration count as well.
    EXPECT_EQ(oLog.GetLines().size(), 3u);
    // Two frames run with the bodies missing, which shows that updating tolerates objects that
    // have no collision.
    Step(2);
    m_oScene.GameStop();
}

TEST_F(xCPhysicBoxGoTest, AnExtentDrawsForThePhysicsLayersInItsGroupsColour)
{
    // The layers are bits of a mask, here with the values 2 and 4. The first draws only selected
    // extents, the second also those not picked; a mask of 0 draws nothing even when selected.
    constexpr xUInt8 c_u8Physic = 1u << 1, c_u8AllPhysic = 1u << 2;
    xCColor const oGroup = g_oDefaultPhysicFlagsMgr.ComputeColor(xCPhysicFilter::DefaultStatic.m_uGroup);
    struct xSCase
    {
        char const* m_szWhat;
        xUInt8 m_u8Layer;
        bool m_bSelected;
        bool m_bActiveOnStart;
        bool m_bDrawn;
        bool m_bDisabledColour;
    } const aCases[] = {
        {"selected without a physics layer", 0, true, true, false, false},
        {"the physics layer, not picked", c_u8Physic, false, true, false, false},
        {"the physics layer, selected", c_u8Physic, true, true, true, false},
        {"selected, inactive at start: still its group's colour", c_u8Physic, true, false, true, false},
        {"all physics, not picked", c_u8AllPhysic, false, true, true, false},
        {"all physics, not picked, inactive at start", c_u8AllPhysic, false, false, true, true},
    };
    for (xSCase const& c : aCases)
    {
        SCOPED_TRACE(c.m_szWhat);
        // The extent is never added to a scene, so it has no physics object, and the drawing has
        // to come from its extent and flags alone.
        xCPhysicStaticExtentGo oExtent;
        oExtent.SetExtent(xCExtentUnion(xCVec3(1.0f, 2.0f, 3.0f)));
        oExtent.m_bCollisionActiveOnStart = c.m_bActiveOnStart;
        xCDebugDrawInfo oInfo;
        oInfo.m_u8Layer = c.m_u8Layer;
        oInfo.m_bSelected = c.m_bSelected;
        xRenderTest::xCRecordingImRenderer oRenderer;
        oExtent.DebugDraw(oRenderer, oInfo);
        if (!c.m_bDrawn)
        {
            EXPECT_TRUE(oRenderer.m_aCalls.empty());
            continue;
        }
        // A see-through pass, then an opaque one.
        ASSERT_GE(oRenderer.m_aCalls.size(), 2u);
        xCColor const oExpected = c.m_bDisabledColour ? xColors::Disable : oGroup;
        // The passes may differ only in alpha, so red, green and blue are checked on every call
        // and the alpha just on the first and the last.
        for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
        {
            EXPECT_EQ(rCall.m_oColor.m_fR, oExpected.m_fR);
            EXPECT_EQ(rCall.m_oColor.m_fG, oExpected.m_fG);
            EXPECT_EQ(rCall.m_oColor.m_fB, oExpected.m_fB);
        }
        // The first pass uses a quarter of the colour's alpha, so an alpha of 1 would be drawn at
        // 0.25; the last pass is fully opaque.
        EXPECT_FLOAT_EQ(oRenderer.m_aCalls.front().m_oColor.m_fA, oExpected.m_fA * 0.25f);
        EXPECT_EQ(oRenderer.m_aCalls.back().m_oColor.m_fA, 1.0f);
    }
}
