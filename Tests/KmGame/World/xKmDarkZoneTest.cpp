// Dark zones and their settings: activation only with resolved settings,
// the scene's lists by type, containment at the current frame, the floor
// radius, the old stored forms and the saved state.
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/World/xKmDarkZone.h"
#include "Tests/KmGame/World/xKmTestExtents.h"
#include "Tests/KmGame/xKmRouteTestSupport.h"
#include "Tests/KmGame/xKmSceneFakes.h"
#include "Tests/Support/xLogCapture.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
// The settings are a plain member shared by the zones of a test, while the scene and the zone are
// rebuilt for each one. Zones refer to both, so both must outlive them.
class xCKmDarkZoneTest : public xCKmRouteTest
{
protected:
    void SetUp() override
    {
        xCKmRouteTest::SetUp();
        m_pScene = std::make_unique<xCKmGameScene>();
        m_oSettings._SetScene(m_pScene.get());
    }
    void TearDown() override
    {
        // The zone goes first, while the scene it points to still exists. The hero is cleared
        // next, because the tests keep theirs on the stack and it is already gone when this runs.
        m_pZone.reset();
        m_pScene->SetHero(nullptr);
        m_pScene.reset();
        xCKmRouteTest::TearDown();
    }
    // Each call replaces the previous zone, so a reference from an earlier call is dead
    // afterwards. The box is given in half sizes: 4 m along x, 2 m along y and z.
    xCKmDarkZoneGo& MakeZone(bool withSettings)
    {
        m_pZone = std::make_unique<xCKmDarkZoneGo>();
        m_pZone->_SetScene(m_pScene.get());
        m_pZone->GrabExtent().SetBox(xCVec3(2.0f, 1.0f, 1.0f));
        // Resolves the link by hand, without names or a level. Left unresolved, the zone can't be
        // activated.
        if (withSettings)
            m_pZone->GrabSettingsPtr()._SetResolved(xSGoPtrResolvingChangeReason::eOther, m_oSettings);
        return *m_pZone;
    }

    std::unique_ptr<xCKmGameScene> m_pScene;
    xCKmDarkZoneSettingsGo m_oSettings;
    std::unique_ptr<xCKmDarkZoneGo> m_pZone;
};

// The object's text form with its class's minor lowered, edited by 'edit'
// to hold what a file of that minor holds.
template <class T, class F>
T* LoadAsMinor(T const& object, std::string const& header, unsigned minor, F edit)
{
    // Returns null when any step fails, so callers assert on the result first. A loaded object
    // belongs to the caller, who destroys it through its metaclass.
    xCTString<char> sText;
    if (!xISerializable::CopyToString(object, sText))
        return nullptr;
    std::string s(sText.Sz());
    // The header contains the current minor. Once the class moves on to a newer one, the text is
    // no longer found and the test fails instead of loading the wrong form.
    std::size_t const uHeader = s.find(header);
    if (uHeader == std::string::npos)
        return nullptr;
    std::string sNew = header;
    // Replaces what follows the last dot: with minor 8, "(1.9)" becomes "(1.8)", and the class
    // name and number before it stay as they are.
    sNew.replace(sNew.rfind('.') + 1, std::string::npos, std::to_string(minor) + ")");
    s.replace(uHeader, header.size(), sNew);
    // The edit must remove or add exactly what separates the two forms, as the loader now reads by
    // the lowered minor. False means that the expected text wasn't there.
    if (!edit(s))
        return nullptr;
    xISerializable* pLoaded = nullptr;
    if (!xISerializable::PasteFromString(xCTString<char>(s.c_str()), pLoaded) || !pLoaded)
        return nullptr;
    return static_cast<T*>(pLoaded);
}

// Changes only the first match, so patterns include neighbouring lines to hit the right one.
// Without a match the text stays as it was.
bool Replace(std::string& text, std::string const& from, std::string const& to)
{
    std::size_t const uAt = text.find(from);
    if (uAt == std::string::npos)
        return false;
    text.replace(uAt, from.size(), to);
    return true;
}
} // namespace

TEST_F(xCKmDarkZoneTest, OldSettingsDeriveTheBlowFlagFromTheType)
{
    struct xSCase
    {
        xSKmDarkZone::EType m_eType;
        bool m_bBlows;
    };
    for (xSCase const& rCase : {xSCase{xSKmDarkZone::eDeath, true}, xSCase{xSKmDarkZone::eWarn, true},
                                xSCase{xSKmDarkZone::eDetect, false}})
    {
        SCOPED_TRACE(int(rCase.m_eType));
        m_oSettings.m_eType = rCase.m_eType;
        // The flag is the opposite of what the type should give, so a loader that kept this value
        // would be caught.
        m_oSettings.m_bBlowsMatches = !rCase.m_bBlows;
        m_oSettings.m_fHeroThreatDanger = 0.25f;
        // Minor 0 holds a string before the event, and nothing after it.
        xCKmDarkZoneSettingsGo* const pLoaded =
            LoadAsMinor(m_oSettings, "xCKmDarkZoneSettingsGo[46002880](1.5)", 0, [](std::string& s) {
                // The first edit adds the old string. The second drops the flag and the four
                // numbers that follow the event; the flag's digit is looked up because it changes
                // with the case: 0 for Death and Warn, 1 for Detect.
                return Replace(s, "=C8\n", "s|=old\n=C8\n") &&
                       Replace(s, "}\nb|=" + std::string(s.find("}\nb|=1\n") != std::string::npos ? "1" : "0") +
                                      "\nf|=0.25\nf|=1\nf|=1\nf|=1\n}",
                               "}\n}");
            });
        ASSERT_NE(pLoaded, nullptr);
        EXPECT_EQ(pLoaded->m_eType, rCase.m_eType);
        EXPECT_EQ(pLoaded->m_bBlowsMatches, rCase.m_bBlows);
        // The 0.25 set above was cut out of the text, so the load has to supply the default.
        EXPECT_FLOAT_EQ(pLoaded->m_fHeroThreatDanger, 1.0f);
        pLoaded->GetMetaClass()->DestroyObject(pLoaded);
    }
}

TEST_F(xCKmDarkZoneTest, ATypeOutOfRangeReadsAsDetect)
{
    xCLogCapture oLog;
    m_oSettings.m_eType = xSKmDarkZone::eWarn;
    // Minor 5 is the current one, so the header stays the same and only the type is damaged. The
    // -3 on the next line pins the match to the right number.
    xCKmDarkZoneSettingsGo* const pLoaded = LoadAsMinor(
        m_oSettings, "xCKmDarkZoneSettingsGo[46002880](1.5)", 5, [](std::string& s) { return Replace(s, "u|=1\nf|=-3", "u|=7\nf|=-3"); });
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_EQ(pLoaded->m_eType, xSKmDarkZone::eDetect);
    EXPECT_TRUE(oLog.Has("dark zone settings : type 7 out of range, read as Detect"));
    pLoaded->GetMetaClass()->DestroyObject(pLoaded);
}

TEST_F(xCKmDarkZoneTest, ZonesOfMinorEightHaveNoLimit)
{
    xCKmDarkZoneGo& rZone = MakeZone(false);
    rZone.m_fSanityRatioLimitator = 0.4f;
    // The limit is the last value before the closing brace, and 0.400000006 is how the float 0.4
    // is written out. Removing it leaves what minor 8 stored.
    xCKmDarkZoneGo* const pLoaded = LoadAsMinor(rZone, "xCKmDarkZoneGo[46002851](1.9)", 8,
                                                [](std::string& s) { return Replace(s, "f|=0.400000006\n}", "}"); });
    ASSERT_NE(pLoaded, nullptr);
    EXPECT_FLOAT_EQ(pLoaded->m_fSanityRatioLimitator, 1.0f);
    pLoaded->GetMetaClass()->DestroyObject(pLoaded);
    // The counterpart, unedited and at the current minor: it reads 0.4, so the 1.0 above is due to
    // the minor and not to a lost value.
    xCKmDarkZoneGo* const pCurrent = LoadAsMinor(rZone, "xCKmDarkZoneGo[46002851](1.9)", 9, [](std::string&) { return true; });
    ASSERT_NE(pCurrent, nullptr);
    EXPECT_FLOAT_EQ(pCurrent->m_fSanityRatioLimitator, 0.4f);
    pCurrent->GetMetaClass()->DestroyObject(pCurrent);
}

TEST_F(xCKmDarkZoneTest, AZoneWithoutSettingsNeverActivates)
{
    xCKmDarkZoneGo& rZone = MakeZone(false);
    // Start, both script calls and a loaded state that says "active" are four separate ways in,
    // and all must respect the missing settings.
    rZone.GameStart();
    rZone.Sc_Activate();
    rZone.Sc_SetActive(true);
    xCKmDarkZoneGoState oState;
    oState.m_bActive = true;
    rZone.LoadGoState(oState);
    EXPECT_FALSE(rZone.Sc_IsActive());
    // Without settings the zone has no type, so every list is checked and not just one.
    for (unsigned uType = 0; uType < xSKmDarkZoneType::eCount; ++uType)
        EXPECT_EQ(m_pScene->GetDarkZones(uType).GetCount(), 0u);
    rZone.GameStop();
}

TEST_F(xCKmDarkZoneTest, ActiveZonesSitOnceInTheListOfTheirType)
{
    // Set before the zone is activated, because the type decides which of the scene's lists it
    // joins.
    m_oSettings.m_eType = xSKmDarkZone::eDeath;
    xCKmDarkZoneGo& rZone = MakeZone(true);
    // Start alone would activate the zone; this leaves the activation to the script calls.
    rZone.m_bInitiallyActive = false;
    rZone.GameStart();
    EXPECT_FALSE(rZone.Sc_IsActive());
    rZone.Sc_Activate();
    // The second call must not add the zone again: the count below has to be 1.
    rZone.Sc_Activate();
    EXPECT_TRUE(rZone.Sc_IsActive());
    EXPECT_EQ(m_pScene->GetDarkZones(xSKmDarkZone::eDeath).GetCount(), 1u);
    EXPECT_EQ(m_pScene->GetDarkZones(xSKmDarkZone::eDetect).GetCount(), 0u);
    xCKmDarkZoneGoState oSaved;
    rZone.SaveGoState(oSaved);
    EXPECT_TRUE(oSaved.m_bActive);
    rZone.Sc_SetActive(false);
    rZone.Sc_Deactivate();
    EXPECT_EQ(m_pScene->GetDarkZones(xSKmDarkZone::eDeath).GetCount(), 0u);
    // Loading the state must put the zone back into the game, undoing the two deactivations before
    // it.
    rZone.LoadGoState(oSaved);
    EXPECT_TRUE(rZone.Sc_IsActive());
    // The scene reads the settings through the zone.
    EXPECT_TRUE(rZone.HasResolvedSettings());
    EXPECT_FLOAT_EQ(rZone.GetSanityFlow(), -3.0f);
    // Compares addresses: the zone hands out the sound held by its settings, not a copy.
    EXPECT_EQ(rZone.GetHeroThreatSound(), &m_oSettings.m_oHeroThreatSound);
    rZone.GameStop();
    EXPECT_FALSE(rZone.Sc_IsActive());
    EXPECT_EQ(m_pScene->GetDarkZones(xSKmDarkZone::eDeath).GetCount(), 0u);
}

TEST_F(xCKmDarkZoneTest, ContainmentFollowsTheCurrentFrameWhetherActiveOrNot)
{
    xCFakeHero oHero;
    m_pScene->SetHero(&oHero);
    // Made without settings, so it can't be active; containment is a matter of geometry alone.
    xCKmDarkZoneGo& rZone = MakeZone(false);
    EXPECT_FALSE(rZone.Sc_IsActive());
    oHero.m_vPosition = xCVec3(1.5f, 0.0f, 0.5f);
    EXPECT_TRUE(rZone.Sc_ContainsHero());
    // The zone now covers x from 8 to 12, so the hero at 1.5 is out and the point at 11.5 is in.
    rZone.SetPos(xCVec3(10.0f, 0.0f, 0.0f));
    EXPECT_FALSE(rZone.Sc_ContainsHero());
    EXPECT_TRUE(rZone.CurrentContainsPoint(xCVec3(11.5f, 0.0f, 0.5f)));
    // A quarter turn about y swaps the footprint's axes.
    rZone.SetRot(xCQuaternion(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    // Turned, it covers x from 9 to 11 and z from -2 to 2. That excludes x = 11.5 and admits z =
    // 1.5, which was outside before.
    EXPECT_FALSE(rZone.CurrentContainsPoint(xCVec3(11.5f, 0.0f, 0.5f)));
    EXPECT_TRUE(rZone.CurrentContainsPoint(xCVec3(10.5f, 0.0f, 1.5f)));
    // The floor radius ignores the frame: the half diagonal of 4 by 2.
    EXPECT_FLOAT_EQ(rZone.Sc_GetExtentRadius(), std::sqrt(5.0f));
    m_pScene->SetHero(nullptr);
    EXPECT_FALSE(rZone.Sc_ContainsHero());
}

TEST_F(xCKmDarkZoneTest, TheScenesSanityRuleFindsTheWorstZoneAroundTheHero)
{
    xCFakeHero oHero;
    oHero.m_vPosition = xCVec3(1.0f, 0.0f, 0.0f);
    m_pScene->SetHero(&oHero);
    m_oSettings.m_eType = xSKmDarkZone::eWarn;
    m_oSettings.m_bBlowsMatches = true;
    xCKmDarkZoneGo& rZone = MakeZone(true);
    rZone.m_fSanityRatioLimitator = 0.4f;
    rZone.GameStart();
    ASSERT_TRUE(rZone.Sc_IsActive());
    xSTime oStep;
    oStep.m_fDelta = 1.0f / 30.0f;
    // The worst zone is found during the scene's update, so each new hero position needs one
    // before it is read.
    m_pScene->GameUpdate(oStep);
    EXPECT_EQ(m_pScene->GetWorstDarkZone(), &rZone);
    oHero.m_vPosition = xCVec3(5.0f, 0.0f, 0.0f);
    m_pScene->GameUpdate(oStep);
    EXPECT_EQ(m_pScene->GetWorstDarkZone(), nullptr);
    rZone.GameStop();
}

// The box the sanity rule skips far zones by holds every point its zone
// holds, for each kind of extent in a turned and moved frame; a frame that
// is not a pure turn bounds nothing.
TEST_F(xCKmDarkZoneTest, ABoundingBoxHoldsWhatItsZoneHolds)
{
    auto const aCases = xKmTestExtents();
    xCVec3 const vAt(3.0f, 0.5f, -2.0f);
    for (xSKmTestExtent const& rCase : aCases)
    {
        SCOPED_TRACE(rCase.m_szName);
        xCKmDarkZoneGo& rZone = MakeZone(true);
        rZone.GrabExtent() = rCase.m_oExtent;
        rZone.SetPos(vAt);
        // A quaternion holds half the angle, so this is a turn of 0.8 rad about y. The box of a
        // slanted zone must be wider than the untouched extent.
        rZone.SetRot(xCQuaternion(0.0f, std::sin(0.4f), 0.0f, std::cos(0.4f)));
        xCBox3 oBox;
        ASSERT_TRUE(rZone.GetBoundingBox(oBox));
        unsigned uHeld = 0;
        // Samples some 93,000 points around the zone. The ones it holds must lie inside the box;
        // the box may be larger, since it only serves to skip zones.
        for (float x = -3.0f; x <= 3.0f; x += 0.1f)
            for (float y = -3.0f; y <= 3.0f; y += 0.25f)
                for (float z = -3.0f; z <= 3.0f; z += 0.1f)
                {
                    xCVec3 const vPoint = vAt + xCVec3(x, y, z);
                    if (!rZone.CurrentContainsPoint(vPoint))
                        continue;
                    ++uHeld;
                    xCVec3 const vLow = vPoint - oBox.m_v3Min, vHigh = oBox.m_v3Max - vPoint;
                    // Lets a point on a face miss the box by a tenth of a millimetre, for
                    // rounding.
                    float const fSlack = -1e-4f;
                    ASSERT_TRUE(vLow.m_fX >= fSlack && vLow.m_fY >= fSlack && vLow.m_fZ >= fSlack &&
                                vHigh.m_fX >= fSlack && vHigh.m_fY >= fSlack && vHigh.m_fZ >= fSlack)
                        << x << " " << y << " " << z;
                }
        // Without this, an extent that held no point at all would pass unnoticed.
        EXPECT_GT(uHeld, 100u);
    }
    // A placed matrix squeezed along x, as a level file may hold it.
    struct xCSqueezedZone : xCKmDarkZoneGo
    {
        // The x row gets length 0.5 instead of 1, so the matrix scales as well as turns. This is
        // done before the zone is registered.
        void Squeeze() { m_m4Initial.SetRow(0, xCVec3(0.5f, 0.0f, 0.0f)); }
    } oSqueezed;
    oSqueezed._SetScene(m_pScene.get());
    oSqueezed.Squeeze();
    oSqueezed.OnGameRegister();
    xCBox3 oBox;
    // False tells the caller that there is no box to rely on, so such a zone may not be skipped by
    // one.
    EXPECT_FALSE(oSqueezed.GetBoundingBox(oBox));
    oSqueezed.OnGameUnregister();
}

// The rule's boxes follow zones that come, go, move, turn or are
// destroyed while registered, between two walks of one scene time.
TEST_F(xCKmDarkZoneTest, TheSanityRuleSeesZonesThatComeGoMoveOrDieAtOnce)
{
    m_oSettings.m_eType = xSKmDarkZone::eWarn;
    xCKmDarkZoneGo& rZone = MakeZone(true);
    rZone.GameStart();
    ASSERT_TRUE(rZone.Sc_IsActive());
    // Asks the rule directly at a point, without a scene update in between. No scene time passes
    // from one walk to the next, so a box kept from the previous walk would give a wrong answer
    // here.
    auto const worstAt = [&](xCVec3 const& p) { return m_pScene->_ComputeWorstDarkZone(p, nullptr, nullptr); };
    xCVec3 const vNear(1.5f, 0.0f, 0.5f), vFar(11.5f, 0.0f, 0.5f);
    EXPECT_EQ(worstAt(vNear), &rZone);
    EXPECT_EQ(worstAt(vFar), nullptr);
    // The box moves from x in [-2, 2] to [8, 12], so the near and the far point swap their
    // results.
    rZone.SetPos(xCVec3(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(worstAt(vNear), nullptr);
    EXPECT_EQ(worstAt(vFar), &rZone);
    // A quarter turn about y swaps the footprint's axes.
    rZone.SetRot(xCQuaternion(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    EXPECT_EQ(worstAt(vFar), nullptr);
    EXPECT_EQ(worstAt(xCVec3(10.5f, 0.0f, 1.5f)), &rZone);
    {
        // Worse than the zone, over x in [0, 10], always asked.
        xCFakeDarkZone oFake(xSKmDarkZone::eDeath, -10.0f);
        m_pScene->RegisterDarkZone(oFake);
        EXPECT_EQ(worstAt(vNear), &oFake);
        m_pScene->UnregisterDarkZone(oFake);
        // The near point is empty again because the real zone is now around x = 10; only the fake
        // one reached it.
        EXPECT_EQ(worstAt(vNear), nullptr);
        // Registered again and left so on purpose: the fake zone is destroyed at the end of this
        // block while still in the scene's list.
        m_pScene->RegisterDarkZone(oFake);
        EXPECT_EQ(worstAt(vNear), &oFake);
    }
    // The destroyed one left its list; the walk never meets it again.
    EXPECT_EQ(worstAt(vNear), nullptr);
    // The surviving zone is still found, so the other one's removal took nothing else out of the
    // list.
    EXPECT_EQ(worstAt(xCVec3(10.5f, 0.0f, 1.5f)), &rZone);
    rZone.GameStop();
    EXPECT_EQ(worstAt(xCVec3(10.5f, 0.0f, 1.5f)), nullptr);
}
