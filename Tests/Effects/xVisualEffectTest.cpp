// Visual effects: the settings list's box, the pool's forwarding and its
// walk, particle sub-effects on a node, and the VFX blocs of time lines.
#include "Tests/Effects/xVfxTestFixture.h"

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Objects/xGameNamedEvent.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <memory>

// Checks the settings list, the runtime pool, the sub-effects and the time-line blocs against one
// another. Pool tests fill a list with the fixture's helpers, call SynchronizeRuntimePool to get
// runtimes in the order of the settings, then drive the pool and read the shared log, the particle
// tank or a recording traverser. The tests of older stored forms edit a recorded run of tokens
// before loading it. The recording classes declared in the fixture header are registered here, and
// the shared log is defined here too.
xREGISTER_CLASS(xVfxTest::xCRecordingVfxSetting);
xREGISTER_CLASS(xVfxTest::xCRecordingVfx);

namespace xVfxTest
{
// The static is built on the first call, and because the header only declares this function, every
// test file that includes it writes to the same list.
std::vector<std::string>& Log()
{
    static std::vector<std::string> s_vLog;
    return s_vLog;
}

// The link from setting to runtime: a pool makes an xCRecordingVfx for each recording setting,
// which is what lets the tests cast GetRuntime to that type.
xIMetaClass* xCRecordingVfxSetting::GetRuntimeClass() const { return xCTRegisterClass<xCRecordingVfx>::MetaClass(); }
} // namespace xVfxTest

namespace
{
using namespace xVfxTest;

// Traverse always returns true, so this traverser never ends a walk itself; a false from
// TraverseRuntimes has to come from one of the runtimes or the pool.
class xCRecordingTraverser : public xIRsRuntimeTraverser
{
public:
    bool Traverse(xIRsRuntime& runtime) override
    {
        m_vVisited.push_back(&runtime);
        return true;
    }
    std::vector<xIRsRuntime*> m_vVisited;
};

// Compares floats exactly. That suits boxes that come from the same computation, not ones that
// went through different arithmetic.
bool SameBox(xCBox3 const& a, xCBox3 const& b)
{
    return a.m_v3Min == b.m_v3Min && a.m_v3Max == b.m_v3Max;
}

using xVisualEffectTest = xCVfxFixture;

TEST_F(xVisualEffectTest, AnEmptyListGivesAnEmptyPoolThatDoesNothing)
{
    xCVisualEffectSettings oList;
    xCVisualEffectRtPool oPool;
    oList.SynchronizeRuntimePool(oPool);
    EXPECT_EQ(oPool.GetCount(), 0u);
    oPool.SetContextScene(nullptr);
    oPool.Attach(*m_pNode);
    oPool.SetTransform(xCMatrix4::Identity);
    oPool.Start(m_oTime);
    oPool.Stop(false);
    oPool.Stop(true);
    oPool.Detach();
    xCRecordingTraverser oTraverser;
    EXPECT_TRUE(oPool.TraverseRuntimes(oTraverser));
    EXPECT_TRUE(oTraverser.m_vVisited.empty());
    // After Detach the pool must have forgotten the node, and the node must hold no object left
    // behind by the pool.
    EXPECT_EQ(oPool.GetNode(), nullptr);
    EXPECT_EQ(m_pNode->GetObjects().GetFirst(), nullptr);

    // Starts as a real box from 1 to 2, so a call that left it untouched would be noticed. An
    // empty list has to overwrite it with the inverted box, which contains nothing.
    xCOBox3 oBox(xCMatrix4::Identity, xCBox3(xCVec3(1.0f), xCVec3(2.0f)));
    oList.ComputeWorldBoxAt(xCMatrix4::Identity, oBox);
    EXPECT_TRUE(oBox == xCOBox3(xCMatrix4::Identity, xCBox3::Inverted));
}

// A lone sound leaves the caller's box as it was. With two entries the box is rewritten in world
// space: sound then particle gives the particle's box alone, particle then sound stretches it to
// the origin, and two sounds give the null box. Sorting the list would therefore change its
// bounds.
TEST_F(xVisualEffectTest, TheListsBoxDependsOnTheOrderOfSoundsAndParticles)
{
    // The effect sits away from the origin so that the origin shows in a union.
    xCMatrix4 m4At = xCMatrix4::Identity;
    m4At.SetTranslation(xCVec3(10.0f, 4.0f, -6.0f));
    xCVisualEffectSettings oParticleOnly;
    AddParticle(oParticleOnly, "P");
    xCOBox3 oParticle(xCMatrix4::Identity, xCBox3::Null);
    oParticleOnly.ComputeWorldBoxAt(m4At, oParticle);
    xCBox3 oParticleWorld;
    oParticle.ComputeWorldBox(oParticleWorld);
    // With its smallest x above 1 the particle box must grow when the origin joins it, so the
    // expected boxes for "SP" and "PS" cannot be equal.
    ASSERT_GT(oParticleWorld.m_v3Min.m_fX, 1.0f) << "the particle box must not hold the origin";
    xCBox3 oWithOrigin = oParticleWorld;
    oWithOrigin.Extend(xCVec3::Null);

    struct xSCase
    {
        // One letter for each sub-effect in list order: 'S' adds a sound, anything else a
        // particle.
        char const* m_szKinds;
        bool m_bCallerBoxKept;
        // Not looked at when the caller's box is kept, so that case passes a default box.
        xCBox3 m_oExpected;
    };
    xSCase const aCases[] = {
        {"S", true, xCBox3()},
        {"SP", false, oParticleWorld},
        {"PS", false, oWithOrigin},
        {"SS", false, xCBox3::Null},
    };
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szKinds);
        xCVisualEffectSettings oList;
        for (char const* p = rCase.m_szKinds; *p; ++p)
        {
            if (*p == 'S')
                AddSound(oList, "S", false);
            else
                AddParticle(oList, "P");
        }
        // Carries the transform m4At, which is not the identity, so the identity found in the
        // result proves the box was rewritten and not merely resized.
        xCOBox3 const oCaller(m4At, xCBox3(xCVec3(-1.0f), xCVec3(1.0f)));
        xCOBox3 oBox = oCaller;
        oList.ComputeWorldBoxAt(m4At, oBox);
        if (rCase.m_bCallerBoxKept)
        {
            EXPECT_TRUE(oBox == oCaller);
            continue;
        }
        EXPECT_TRUE(oBox.m_m4Transform == xCMatrix4::Identity);
        EXPECT_TRUE(SameBox(oBox.m_b3Box, rCase.m_oExpected));
    }
}

// The walk goes depth first: P1, then the runtimes inside its effect, then the sound, which ends
// it with false. P2 is never reached although its runtime exists.
TEST_F(xVisualEffectTest, AWalkVisitsTheFirstParticleWithItsRuntimesAndStopsAtTheSound)
{
    xCVisualEffectSettings oList;
    AddParticle(oList, "P1");
    AddSound(oList, "S", false);
    AddParticle(oList, "P2");
    xCVisualEffectRtPool oPool;
    oList.SynchronizeRuntimePool(oPool);
    // All three runtimes must exist, or the walk could end early simply for lack of entries.
    ASSERT_EQ(oPool.GetCount(), 3u);
    auto* const pFirst = static_cast<xCVisualEffectParticle*>(oPool.GetRuntime(0));
    xCRecordingTraverser oTraverser;
    EXPECT_FALSE(oPool.TraverseRuntimes(oTraverser));
    xC3dParticleEffect const& rEffect = pFirst->GetEmitter().GetEffect();
    std::vector<xIRsRuntime*> vExpected{pFirst};
    // The order of these pools is part of the expectation: effectors, emitters, renderers. The
    // casts give the three the one type that the braced list needs.
    for (auto const* pPool : {static_cast<xCRsRuntimePool const*>(&rEffect.m_oEffectors),
                              static_cast<xCRsRuntimePool const*>(&rEffect.m_oEmitters),
                              static_cast<xCRsRuntimePool const*>(&rEffect.m_oRenderers)})
        for (xIRsRuntime* pRuntime : pPool->GetRuntimes())
            vExpected.push_back(pRuntime);
    // Guards the expectation itself. AddParticle adds one emitter and no effector or renderer, so
    // an empty emitter pool would otherwise make the comparison below pass with less to compare.
    EXPECT_EQ(vExpected.size(), 2u) << "the particle runtime and its one emitter";
    EXPECT_EQ(oTraverser.m_vVisited, vExpected);
}

// The pool has to remember its node and scene for runtimes made later, and has to pass them on to
// runtimes that are already there. Both orders must end in the same state.
TEST_F(xVisualEffectTest, AttachingBeforeOrAfterSynchronisingGivesTheSameEffect)
{
    for (bool bAttachFirst : {true, false})
    {
        SCOPED_TRACE(bAttachFirst ? "attach first" : "synchronise first");
        Log().clear();
        xCVisualEffectSettings oList;
        AddParticle(oList, "P");
        AddRecording(oList, "R");
        xCVisualEffectRtPool oPool;
        auto* const pScene = reinterpret_cast<xCGameScene*>(&oList);  // a mark, never read
        if (bAttachFirst)
        {
            oPool.Attach(*m_pNode);
            oPool.SetContextScene(pScene);
            oList.SynchronizeRuntimePool(oPool);
        }
        else
        {
            oList.SynchronizeRuntimePool(oPool);
            oPool.SetContextScene(pScene);
            oPool.Attach(*m_pNode);
        }
        auto* const pParticle = static_cast<xCVisualEffectParticle*>(oPool.GetRuntime(0));
        auto* const pRecording = static_cast<xCRecordingVfx*>(oPool.GetRuntime(1));
        EXPECT_EQ(pParticle->GetEmitter().GetNode(), m_pNode);
        EXPECT_EQ(pParticle->GetEmitter().m_pScene, pScene);
        EXPECT_EQ(pRecording->m_pNode, m_pNode);
        EXPECT_EQ(pRecording->m_pScene, pScene);
        // Exactly one call in either order: a pool that told a runtime both when synchronising and
        // when attaching would give 2.
        EXPECT_EQ(Count("R:Attach"), 1u);
        EXPECT_EQ(Count("R:SetContextScene"), 1u);
        // Detach empties the node of the runtimes but does not remove them, so both pointers are
        // still usable for the checks below.
        oPool.Detach();
        EXPECT_EQ(pParticle->GetEmitter().GetNode(), nullptr);
        EXPECT_EQ(pRecording->m_pNode, nullptr);
    }
}

TEST_F(xVisualEffectTest, StopWithoutImmediateLetsParticlesDieAndImmediateClearsThem)
{
    for (bool bImmediate : {false, true})
    {
        SCOPED_TRACE(bImmediate ? "immediate" : "not immediate");
        xCVisualEffectSettings oList;
        AddParticle(oList, "P");
        xCVisualEffectRtPool oPool;
        oList.SynchronizeRuntimePool(oPool);
        oPool.Attach(*m_pNode);
        oPool.Start(m_oTime);
        // Six steps of 0.05 s outlast one particle life of 0.2 s, so emission is steady and
        // particles of different ages are alive when Stop comes.
        Run(0.3f, 0.05f);
        xCParticleTank const& rTank = static_cast<xCVisualEffectParticle*>(oPool.GetRuntime(0))->GetEmitter().GetTank();
        ASSERT_GT(rTank.m_uLivingCount, 0u);
        oPool.Stop(bImmediate);
        if (bImmediate)
            EXPECT_EQ(rTank.m_uLivingCount, 0u);
        else
        {
            // The youngest particles still have at least 0.1 s to live after this step, so a count
            // of zero here would mean that Stop had cleared them.
            Step(0.05f);
            EXPECT_GT(rTank.m_uLivingCount, 0u) << "the living particles finish their lives";
            // Longer than any remaining life. The count can reach zero only if emission has ended
            // as well, since a running emitter would keep refilling the tank.
            Run(0.5f, 0.05f);
            EXPECT_EQ(rTank.m_uLivingCount, 0u);
        }
        oPool.Detach();
    }
}

TEST_F(xVisualEffectTest, SubEffectSettingsKeepTheirNamesAndMembersInBothStoredForms)
{
    xCVisualEffectSettings oList;
    AddParticle(oList, "Sparks");
    AddSound(oList, "Hiss", true);
    xSTestRoundTrip const oTrip = xTestRoundTrip(oList);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const& rBack = static_cast<xCVisualEffectSettings const&>(*pCopy);
        // Must hold before the entries are read by index below.
        ASSERT_EQ(rBack.GetSettings().GetCount(), 2u);
        EXPECT_STREQ(rBack.GetSetting(0)->GetName().Sz(), "Sparks");
        // Looks one level deeper, at the emitter list inside the particle setting, so that a
        // nested list lost in storage is noticed.
        EXPECT_EQ(static_cast<xCVisualEffectParticleSetting const*>(rBack.GetSetting(0))
                      ->m_oEffectSetting.m_oEmitSettings.GetSettings()
                      .GetCount(),
                  1u);
        EXPECT_STREQ(rBack.GetSetting(1)->GetName().Sz(), "Hiss");
        EXPECT_TRUE(static_cast<xCVisualEffectSoundSetting const*>(rBack.GetSetting(1))->m_oSoundDesc.m_b2d);
    }
    // The copies are the test's to destroy, once the last check has read them.
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}

TEST_F(xVisualEffectTest, ASettingWrittenAtMinorZeroHasNoName)
{
    xCRecordingVfxSetting oStored;
    oStored.SetName("Lost"_xs);
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oStored.Serialize(oSaver));
    // Minor 0 holds no name: drop the one string the base wrote after its part.
    xCTestRecordSerializer oLoader(false);
    // Sets the version the loader reports for the base class before any value is added; the tokens
    // follow in the order they were saved.
    ASSERT_TRUE(xTestLoadAsMinor(oLoader, oStored, xIVisualEffectSetting::c_u32MetaClassId, 0));
    bool bDropped = false;
    for (auto const& rToken : oSaver.GetValues())
    {
        // Drops only the first string that reads "Lost"; every other token is copied unchanged.
        if (!bDropped && rToken.m_eKind == xCTestRecordSerializer::eString && rToken.m_sText == "Lost")
        {
            bDropped = true;
            continue;
        }
        oLoader.Add(rToken);
    }
    // Without this check a name that was never found would leave the current form in the loader,
    // and the test would no longer show anything about minor 0.
    ASSERT_TRUE(bDropped);
    xCRecordingVfxSetting oRead;
    ASSERT_TRUE(oRead.Serialize(oLoader));
    // A reader that asked for a name at minor 0, or skipped a value, would not finish exactly at
    // the last token.
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_TRUE(oRead.GetName().IsEmpty());
}

// ---------------------------------------------------------------------------
// Blocs

TEST_F(xVisualEffectTest, AControlBlocDrivesTheRuntimeOfTheFirstSettingOfItsName)
{
    xCVisualEffectSettings oList;
    for (char const* szName : {"Smoke", "Fire", "Ash", "Fire"})
        AddRecording(oList, szName);
    xCVisualEffectRtPool oPool;
    oList.SynchronizeRuntimePool(oPool);
    struct xSCase
    {
        char const* m_szName;
        // Position of the expected runtime in the pool, which equals the setting's position in the
        // list; -1 means that nothing may be resolved.
        int m_iIndex;
    };
    // Names compare exactly; the second "Fire" is never reached.
    xSCase const aCases[] = {{"Fire", 1}, {"Smoke", 0}, {"fire", -1}, {"", -1}, {"Ember", -1}};
    for (xSCase const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        xCVfxControlCineBloc oBloc;
        oBloc.SetVfxName(xCTStr<char>(rCase.m_szName));
        oBloc.ResolveVfx(oList, oPool);
        // The pointer is what tells the two "Fire" runtimes apart, index 1 from index 3: their log
        // entries read the same.
        EXPECT_EQ(oBloc.GetResolvedVfx(), rCase.m_iIndex < 0 ? nullptr : oPool.GetRuntime(rCase.m_iIndex));
        // Drops what synchronising and resolving may have logged, so the comparison below sees
        // only Entering and Exiting.
        Log().clear();
        oBloc.Entering(m_oTime);
        // The bloc counts as active even when no runtime was found for its name; only the calls to
        // a runtime are left out.
        EXPECT_TRUE(oBloc.IsActive());
        oBloc.Exiting(m_oTime);
        EXPECT_FALSE(oBloc.IsActive());
        if (rCase.m_iIndex < 0)
            EXPECT_TRUE(Log().empty());
        else
            EXPECT_EQ(Log(), (std::vector<std::string>{std::string(rCase.m_szName) + ":Start",
                                                       std::string(rCase.m_szName) + ":Stop(false)"}));
    }
}

// "B" is entry 1 of the list, but the pool was made from another list with one entry, so index 1
// lies past its end. The bloc must resolve to null, and entering and exiting must then do nothing.
TEST_F(xVisualEffectTest, AControlBlocNeverIndexesPastAPoolShorterThanItsList)
{
    xCVisualEffectSettings oList;
    AddRecording(oList, "A");
    AddRecording(oList, "B");
    xCVisualEffectRtPool oShort;
    xCVisualEffectSettings oOne;
    AddRecording(oOne, "A");
    oOne.SynchronizeRuntimePool(oShort);
    xCVfxControlCineBloc oBloc;
    oBloc.SetVfxName("B"_xs);
    oBloc.ResolveVfx(oList, oShort);
    EXPECT_EQ(oBloc.GetResolvedVfx(), nullptr);
    oBloc.Entering(m_oTime);
    oBloc.Exiting(m_oTime);
}

TEST_F(xVisualEffectTest, AnEventBlocTakesItsNameByMinorAndAlwaysSavesTheCurrentForm)
{
    xCVfxEventCineBloc oStored;
    oStored.m_sBlocName = "Boom"_xs;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oStored.Serialize(oSaver));
    // A bloc without a name serves two ends: its token count shows that a name adds no token in
    // the current form, and its tokens later stand in for a base part with no name.
    xCVfxEventCineBloc oBare;
    xCTestRecordSerializer oBareSaver(true);
    ASSERT_TRUE(oBare.Serialize(oBareSaver));
    EXPECT_EQ(oSaver.GetValues().size(), oBareSaver.GetValues().size()) << "no string after the base part";

    for (xUInt32 uMinor : {0u, 1u})
    {
        SCOPED_TRACE(uMinor);
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(xTestLoadAsMinor(oLoader, oStored, xCVfxEventCineBloc::c_u32MetaClassId, uMinor));
        // Minor 0: the base part carries no name here, the string after it does.
        for (auto const& rToken : (uMinor == 0 ? oBareSaver : oSaver).GetValues())
            oLoader.Add(rToken);
        if (uMinor == 0)
        {
            xCTestRecordSerializer::xSToken oName(xCTestRecordSerializer::eString, "");
            oName.m_sText = "Boom";
            oLoader.Add(oName);
        }
        xCVfxEventCineBloc oRead;
        ASSERT_TRUE(oRead.Serialize(oLoader));
        // Shows that the extra string is read at minor 0 and not looked for at minor 1, where the
        // name comes from the base part.
        EXPECT_TRUE(oLoader.IsAtEnd());
        EXPECT_STREQ(oRead.m_sBlocName.Sz(), "Boom");
    }
}

TEST_F(xVisualEffectTest, AnEventBlocSendsToItsReceiverThenToTheCinematics)
{
    std::vector<std::string> vOrder;
    // Both receivers write to the same vector, because separate ones would show who was told but
    // not who came first.
    struct xCNamed : xIGameNamedEventReceiver
    {
        xCNamed(std::vector<std::string>& order, char const* who) : m_rOrder(order), m_szWho(who) {}
        void OnGameNamedEvent(xCGameNamedEvent const& event) override
        {
            m_rOrder.push_back(std::string(m_szWho) + ":" + event.GetName().Sz());
        }
        std::vector<std::string>& m_rOrder;
        char const* m_szWho;
    };
    xCNamed oNotified(vOrder, "notified");
    xCNamed oCinematics(vOrder, "cinematic");
    xCCinematic oCine;
    xCVfxEventCineBloc& rBloc = AddEvent(oCine, "Boom", 0.0f);
    rBloc.Entering(m_oTime);
    EXPECT_TRUE(vOrder.empty()) << "no receiver anywhere: nothing is sent";
    // Leaves the bloc again so that the second Entering starts from an inactive one.
    rBloc.Exiting(m_oTime);
    // Set only after the bloc was added and entered once, so the bloc has to look up the
    // cinematic's receiver when it sends, not when it is added.
    oCine.m_oContext.m_pEventReceiver = &oCinematics;
    rBloc.ResolveNotified(oNotified);
    rBloc.Entering(m_oTime);
    EXPECT_EQ(vOrder, (std::vector<std::string>{"notified:Boom", "cinematic:Boom"}));
}
} // namespace
