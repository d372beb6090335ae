// The animation blocs: the time rule, the start time of an entry in the
// middle, the teleport of a bloc whose animation failed, the hand-over of the
// hero between overlapping blocs and the group following the scene's hero.
#include "Game/Story/xKmAnimCineBlocs.h"

#include "Common/Game/Graphics/xDummyGo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Animation/Skeletal/xAnimGraphic3dObject.h"
#include "Common/Animation/Skeletal/xSkeleton.h"
#include "Common/Render/Geometry/xGeometry.h"
#include "Game/Props/xKmMeshGo.h"
#include "Tests/Support/xTestGeometry.h"
#include "Tests/KmGame/Story/xKmStoryTestSupport.h"

#include <cmath>
#include <limits>

namespace
{
// The story fixture with one optional level of its own. Tests that need a marker or a mesh put it
// into m_pLevel and point the cine's context at that level; the others leave it null.
class xCKmAnimCineBlocsTest : public xCKmStoryTest
{
protected:
    void TearDown() override
    {
        // The order matters: stopping lets the active blocs exit and give back control while their
        // data and the level's objects still exist, and only then is the data unloaded and the
        // level removed.
        m_pCine->GetPlayer().Stop();
        m_pCine->UnloadBlocsData();
        if (m_pLevel)
            m_pScene->RemoveLevel(*m_pLevel);
        // The scene was given the level by reference, so it lets go of it above before the reset
        // destroys it.
        m_pLevel.reset();
        xCKmStoryTest::TearDown();
    }
    // A marker named "Marker" at the position, in a level of the scene.
    void PlaceMarker(xCVec3 const& position)
    {
        m_pLevel = std::make_unique<xCGameLevel>();
        xCDummyGo* const pMarker = new xCDummyGo;
        pMarker->SetGoName("Marker"_xs);
        pMarker->SetInitialPos(position);
        m_pLevel->AddGameObject(*pMarker);
        m_pScene->AddLevel(*m_pLevel, true);
        // Blocs name their targets by text, so the context has to lead to the level that holds the
        // named object.
        m_pCine->m_oContext.m_pLevel = m_pLevel.get();
    }
    // Adds a hero animation bloc without loading it: the caller still has to load the data or play
    // the cine. The default file is the three-second animation; a file name that does not exist
    // gives the failing case.
    xCKmCineBlocPlayAnim& AddPlayAnim(float start, char const* file = "three.anm.bak")
    {
        auto& rBloc = Add(start, new xCKmCineBlocPlayAnim);
        rBloc.UiSetAnimRef(Anim(file));
        return rBloc;
    }

    std::unique_ptr<xCGameLevel> m_pLevel;
};
} // namespace

// A fixed duration above zero is taken as it stands; exactly zero asks for (length - start) /
// speed, never below zero. A fixed duration of -2 does not fall back to the animation's 3 s but
// spans nothing.
TEST_F(xCKmAnimCineBlocsTest, TheDurationIsTheFixedOneOrWhatIsLeftOfTheAnimationAtTheSpeed)
{
    auto& rBloc = AddPlayAnim(0.0f);
    m_pCine->LoadBlocsData();
    // The table's numbers rest on a real animation of 3 s, so the null check is fatal and default
    // content standing in for the file is ruled out.
    ASSERT_FALSE(m_pAnim.IsNull());
    EXPECT_FALSE(m_pAnim->IsDefaultContent());
    EXPECT_NEAR(m_pAnim->GetDuration(), 3.0f, 1e-4f);
    ASSERT_TRUE(xSKmAnimBlocTiming::IsLoaded(xCAnimation::Request(Anim(), xCRscRequest::Default)));
    float const fNan = std::numeric_limits<float>::quiet_NaN();
    struct
    {
        float m_fDuration, m_fSpeed, m_fStart, m_fExpected;
    } const aCases[] = {
        {0.0f, 2.0f, 1.0f, 1.0f},    // (3 - 1) / 2
        {0.0f, 1.0f, 0.0f, 3.0f},
        {0.0f, 1e-8f, 1.0f, 0.0f},   // too slow: the fixed duration
        {1.5f, 2.0f, 1.0f, 1.5f},    // a fixed duration wins
        {0.0f, 1.0f, 5.0f, 0.0f},    // a start past the end leaves nothing
        {fNan, 1.0f, 0.0f, 0.0f},    // damaged data spans nothing
        {-2.0f, 1.0f, 0.0f, 0.0f},
        {0.0f, -1.0f, 0.0f, 0.0f},
        {0.0f, std::numeric_limits<float>::infinity(), 0.0f, 0.0f},
    };
    // One loaded bloc serves all rows, since GetDuration works from the current field values and
    // needs no reload between them.
    for (auto const& c : aCases)
    {
        rBloc.m_fDuration = c.m_fDuration;
        rBloc.m_fPlaySpeed = c.m_fSpeed;
        rBloc.m_fAnimStart = c.m_fStart;
        EXPECT_NEAR(rBloc.GetDuration(), c.m_fExpected, 1e-4f) << c.m_fDuration << " " << c.m_fSpeed << " " << c.m_fStart;
    }
    // The same rule for the alternate and mesh blocs; the facial one lasts the animation.
    auto& rAlt = Add(0.0f, new xCKmPlayAltAnimCineBloc);
    auto& rMesh = Add(0.0f, new xCKmCineBlocPlayMeshAnim);
    auto& rFacial = Add(0.0f, new xCKmCineBlocPlayHeroFacial);
    rAlt.UiSetAnimRef(Anim());
    rMesh.UiSetAnimRef(Anim());
    rFacial.UiSetAnimRef(Anim());
    // Only the alternate bloc is loaded by a call of its own. The mesh and facial blocs name the
    // same animation, already asserted as loaded above, and give its length without one.
    rAlt.LoadData();
    for (xICineBloc* pBloc : std::initializer_list<xICineBloc*>{&rAlt, &rMesh})
    {
        // Zero selects the animation's length; with no start or speed set here, that is the full 3
        // s.
        pBloc->SetDuration(0.0f);
        EXPECT_NEAR(pBloc->GetDuration(), 3.0f, 1e-4f);
    }
    EXPECT_NEAR(rFacial.GetDuration(), 3.0f, 1e-4f);
    EXPECT_FALSE(rFacial.CanSetDuration());
}

// The bloc is entered 0.5 s after its start. At speed 2 that is 1 s of animation, which added to
// the start of 1 s gives a start time of 1 + 0.5 * 2 = 2 s.
TEST_F(xCKmAnimCineBlocsTest, EnteringInTheMiddleStartsTheAnimationAtTheMappedTimeAndTakesControl)
{
    auto& rBloc = AddPlayAnim(0.0f);
    rBloc.m_fPlaySpeed = 2.0f;
    rBloc.m_fAnimStart = 1.0f;
    m_pCine->LoadBlocsData();
    ASSERT_TRUE(rBloc.IsGroupRegistered());
    m_pCine->GetPlayer().Restart(false, 0.5f, true);
    EXPECT_TRUE(Hero().m_oGoControl.IsCurrent(rBloc));
    EXPECT_NEAR(rBloc.GetLastPlayParam().m_fStartTime, 2.0f, 1e-5f);
    EXPECT_EQ(rBloc.GetLastPlayParam().m_fSpeed, 2.0f);
    EXPECT_FALSE(rBloc.GetLastPlayParam().m_bLoop);
    // The negated maximum is the lowest finite float, below every time in the animation;
    // numeric_limits' min() would be a tiny positive number instead.
    EXPECT_EQ(rBloc.GetLastPlayParam().m_fNotifyTime, -std::numeric_limits<float>::max());
    m_pCine->GetPlayer().Stop();
    // Stopping in the middle of the bloc must release the hero just as reaching its end does.
    EXPECT_FALSE(Hero().m_oGoControl.IsAnyCurrent());
}

// The mesh bloc maps its entry time as the hero's does, and drives the mesh until it exits.
TEST_F(xCKmAnimCineBlocsTest, TheMeshBlocEnteredInTheMiddleStartsAtTheHerosMappedTime)
{
    m_pLevel = std::make_unique<xCGameLevel>();
    auto* const pMesh = new xCKmMeshGo;
    pMesh->SetGoName("Mesh"_xs);
    m_pLevel->AddGameObject(*pMesh);
    m_pScene->AddLevel(*m_pLevel, true);
    m_pCine->m_oContext.m_pLevel = m_pLevel.get();
    auto& rHero = AddPlayAnim(0.0f);
    auto& rMesh = Add(0.0f, new xCKmCineBlocPlayMeshAnim);
    rMesh.UiSetAnimRef(Anim());
    rMesh.m_pMesh.SetTargetName("Mesh"_xs);
    // Both blocs get the same speed and start, so their mapped times can be compared without a
    // tolerance.
    for (float* pSpeed : {&rHero.m_fPlaySpeed, &rMesh.m_fPlaySpeed})
        *pSpeed = 2.0f;
    rHero.m_fAnimStart = rMesh.m_fAnimStart = 1.0f;
    m_pCine->LoadBlocsData();
    m_pCine->GetPlayer().Restart(false, 0.5f, true);
    EXPECT_NEAR(rMesh.GetLastStartTime(), 2.0f, 1e-5f);
    // Equality alone would also hold if both blocs were wrong in the same way, which is why the
    // value 2 is checked first.
    EXPECT_EQ(rMesh.GetLastStartTime(), rHero.GetLastPlayParam().m_fStartTime);
    EXPECT_TRUE(pMesh->IsControllerActive(&rMesh));
    m_pCine->GetPlayer().Stop();
    EXPECT_FALSE(pMesh->IsControllerActive(&rMesh));
}

// At its end the mesh bloc freezes the mesh where its animation stands and
// gives the control back; the mesh's next steps do not move it on.
TEST_F(xCKmAnimCineBlocsTest, TheMeshBlocFreezesTheMeshAtItsEnd)
{
    // The geometry is built in memory under the reference that the mesh object names below, so the
    // object picks up this box instead of needing a file.
    xCResourceRef const oGeo("Anim"_xs, "chest.geo"_xs, xCTRegisterClass<xCGeometry>::MetaClass());
    xCTResourcePtr<xCGeometry> pGeometry = xCGeometry::Request(oGeo, xCRscRequest::Default);
    pGeometry->Unload();
    pGeometry->_AddMesh(xTestNewBoxMesh(xCVec3(-0.5f, 0.0f, -0.5f), xCVec3(0.5f, 1.0f, 0.5f)));
    xCTResourcePtr<xCSkeleton> pSkeleton = xCSkeleton::Request(c_rrDynamicResourceRef, xCRscRequest::Default);
    pSkeleton->BeginModification();
    // A parent index of -1 makes the bone a root. One bone is enough for the geometry to count as
    // animated.
    pSkeleton->_AddBone("Root"_xs, -1);
    pSkeleton->EndModification();
    pGeometry->SetSkeleton(pSkeleton);
    m_pLevel = std::make_unique<xCGameLevel>();
    auto* const pMesh = new xCKmMeshGo;
    pMesh->SetGoName("Mesh"_xs);
    pMesh->Ui_GetGeoCpt().SetGeometryRef(oGeo);
    m_pLevel->AddGameObject(*pMesh);
    m_pScene->AddLevel(*m_pLevel, true);
    m_pCine->m_oContext.m_pLevel = m_pLevel.get();
    // The animation object is dereferenced further down, so the test must stop here if the mesh
    // did not come up animated.
    ASSERT_TRUE(pMesh->GetGeometryCpt().IsAnimated());
    auto& rBloc = Add(0.0f, new xCKmCineBlocPlayMeshAnim);
    rBloc.UiSetAnimRef(Anim());
    rBloc.m_pMesh.SetTargetName("Mesh"_xs);
    // A looping animation never comes to rest by itself, and the bloc's 1 s is shorter than the
    // animation's 3 s. A time that stands still afterwards can therefore only come from the
    // freeze.
    rBloc.m_bLoop = true;
    rBloc.m_fDuration = 1.0f;
    m_pCine->LoadBlocsData();
    m_pCine->GetPlayer().Restart(false, 0.0f, true);
    ASSERT_TRUE(pMesh->IsControllerActive(&rBloc));
    xCAnimBlendNode& rNode = pMesh->GetGeometryCpt().GetAnimObject()->GrabBlendNode();
    int iLoops = 0;
    // Moves the node off its start by hand, so that the freeze is tested at a time within the
    // animation.
    rNode.Update(0.5f, iLoops);
    // Carries the cine past the bloc's end at 1 s, which makes the bloc exit.
    Step(1.5f);
    EXPECT_FALSE(pMesh->IsControllerActive(&rBloc));
    float const fAt = rNode.GetAnimationTime(rNode.GetCurrentPlay().m_pAnimation);
    // Since 0.75 s is no multiple of the 3 s loop, an animation still running could not land on
    // the same time again.
    rNode.Update(0.75f, iLoops);
    EXPECT_NEAR(rNode.GetAnimationTime(rNode.GetCurrentPlay().m_pAnimation), fAt, 1e-5f) << "frozen";
    // The clean-up is done here and not left to TearDown, because the libraries are flushed at the
    // end of this test and the blocs, the mesh and the local pointers must have let go of the
    // resources by then. TearDown skips the level once the pointer is null.
    m_pCine->GetPlayer().Stop();
    m_pCine->UnloadBlocsData();
    m_pScene->RemoveLevel(*m_pLevel);
    m_pLevel.reset();
    pGeometry.Release();
    pSkeleton.Release();
    xTestFlushGeometryLibraries();
    g_oGeometryLibrary.FlushFileResources();
    xGetSkeletonLibrary().FlushPendingResources();
}

TEST_F(xCKmAnimCineBlocsTest, AFailedAnimationStillTeleportsAndTakesNoControl)
{
    PlaceMarker(xCVec3(2.0f, 0.0f, -1.0f));
    auto& rBloc = AddPlayAnim(0.0f, "missing.anm.bak");
    rBloc.m_pTeleport.SetTargetName("Marker"_xs);
    // Gives the bloc a span that does not depend on the missing animation, so it is active during
    // the step.
    rBloc.SetDuration(1.0f);
    Play();
    Step(0.1f);
    EXPECT_FALSE(rBloc.IsGroupRegistered());
    EXPECT_FALSE(Hero().m_oGoControl.IsAnyCurrent());
    EXPECT_EQ(Hero().GetScenePosition(), xCVec3(2.0f, 0.0f, -1.0f));
}

// The first bloc runs from 0 to 1 s, the second from 0.5 to 1.5 s. The steps look at 0.3 s, 1.3 s
// and 1.8 s: first in control, second in control, nobody.
TEST_F(xCKmAnimCineBlocsTest, OverlappingBlocsHandTheHeroOverWithoutTheFirstStoppingTheSecond)
{
    auto& rFirst = AddPlayAnim(0.0f);
    auto& rSecond = AddPlayAnim(0.5f);
    rFirst.SetDuration(1.0f);
    rSecond.SetDuration(1.0f);
    Play();
    Step(0.3f);
    EXPECT_TRUE(Hero().m_oGoControl.IsCurrent(rFirst));
    // This single step both enters the second bloc and exits the first. The exit must leave the
    // control alone once another bloc holds it.
    Step(1.0f);
    EXPECT_FALSE(rFirst.IsActive());
    EXPECT_TRUE(Hero().m_oGoControl.IsCurrent(rSecond));
    Step(0.5f);
    EXPECT_FALSE(Hero().m_oGoControl.IsAnyCurrent());
    // The alternate bloc follows the same hand-over.
    m_pCine->GetPlayer().Stop();
    // The alternate bloc covers 2 to 3 s and the next one 2.5 to 3.5 s, seen at 2.2 s and 3.2 s.
    // Both are added after the first play, so each is loaded singly.
    auto& rAlt = Add(2.0f, new xCKmPlayAltAnimCineBloc);
    rAlt.UiSetAnimRef(Anim());
    rAlt.SetDuration(1.0f);
    rAlt.LoadData();
    auto& rThird = AddPlayAnim(2.5f);
    rThird.SetDuration(1.0f);
    rThird.LoadData();
    Play();
    Step(2.2f);
    EXPECT_TRUE(Hero().m_oGoControl.IsCurrent(rAlt));
    Step(1.0f);
    EXPECT_TRUE(Hero().m_oGoControl.IsCurrent(rThird));
}

TEST_F(xCKmAnimCineBlocsTest, TheGroupFollowsTheScenesHero)
{
    auto& rBloc = AddPlayAnim(0.0f);
    m_pCine->LoadBlocsData();
    EXPECT_EQ(rBloc.GetGroupHero(), m_pHero.get());
    xCKmHeroGo oOther;
    // This hero lives on the stack, so the scene must be given another one, or none, before the
    // test returns.
    m_pScene->SetHero(&oOther);
    EXPECT_EQ(rBloc.GetRememberedHero(), &oOther);
    EXPECT_EQ(rBloc.GetGroupHero(), &oOther);
    m_pScene->SetHero(nullptr);
    EXPECT_FALSE(rBloc.IsGroupRegistered());
    EXPECT_EQ(rBloc.GetRememberedHero(), nullptr);
    // Without a hero nothing is driven.
    Play();
    Step(0.5f);
    EXPECT_FALSE(oOther.m_oGoControl.IsAnyCurrent());
    m_pCine->GetPlayer().Stop();
    // The bloc is still loaded, so it registers with the returning hero without a reload.
    m_pScene->SetHero(m_pHero.get());
    EXPECT_EQ(rBloc.GetGroupHero(), m_pHero.get());
    m_pCine->UnloadBlocsData();
    EXPECT_FALSE(rBloc.IsGroupRegistered());
}
