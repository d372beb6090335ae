// The blinking light controller's per-light map on the sound stand-in: what
// a new entry holds, its order by light address with repeated keys, and the
// clearing that destroys every entry's effect pool and three sounds.
#include "Audio/xAudioEventTestSupport.h"

#include "Game/Lights/xKmLightControllerGo.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr char c_szLightProject[] = R"(project Test
category amb
group Lights
  event Buzz id=1 length=100000 mode=3d min=1 max=20 maxplaybacks=16
end
)";

unsigned g_uEffectsDestroyed = 0;

// An effect runtime that only counts its destruction.
class xCCountedEffect : public xIVisualEffect
{
public:
    ~xCCountedEffect() override { ++g_uEffectsDestroyed; }
};

xCBaseLightGo* Light(xUIntPtr address) { return reinterpret_cast<xCBaseLightGo*>(address); }

std::vector<xUIntPtr> Keys(xCKmLightControllerGo::xTLightMap const& map)
{
    std::vector<xUIntPtr> vKeys;
    for (auto const& rPair : map)
        vKeys.push_back(reinterpret_cast<xUIntPtr>(rPair.m_tKey));
    return vKeys;
}

class xCKmLightDataMapTest : public xCAudioEventTest
{
protected:
    void SetUp() override
    {
        xCAudioEventTest::SetUp();
        MakeFile("Sound/Test.fev", c_szLightProject);
        g_uEffectsDestroyed = 0;
    }
};
} // namespace

TEST_F(xCKmLightDataMapTest, EntriesAreListedByAscendingLightAddressRepeatsIncluded)
{
    struct xSCase
    {
        char const* m_szWhat;
        std::vector<xUIntPtr> m_vAdded;
    };
    std::vector<xSCase> const vCases = {
        {"ascending", {0x1000, 0x2000, 0x3000, 0x4000}},
        {"descending", {0x4000, 0x3000, 0x2000, 0x1000}},
        {"mixed", {0x3000, 0x1000, 0x4000, 0x2000}},
        {"a repeated light", {0x2000, 0x1000, 0x2000, 0x3000}},
    };
    for (xSCase const& rCase : vCases)
    {
        xCKmLightControllerGo::xTLightMap oMap;
        for (xUIntPtr uAddress : rCase.m_vAdded)
            oMap._Add(Light(uAddress));
        std::vector<xUIntPtr> vSorted = rCase.m_vAdded;
        std::sort(vSorted.begin(), vSorted.end());
        EXPECT_EQ(Keys(oMap), vSorted) << rCase.m_szWhat;
        EXPECT_EQ(oMap.GetCount(), rCase.m_vAdded.size()) << rCase.m_szWhat;
    }
}

TEST_F(xCKmLightDataMapTest, ClearingDestroysEachLightsEffectPoolAndThreeSoundsAndEmptiesTheMap)
{
    xCFModDataDrivenEvent oBuzz;
    oBuzz.SetProjectRefAndEventName(ProjectRef(), "Lights/Buzz"_xs);
    oBuzz.Initialize();
    ASSERT_NE(oBuzz.GetDesc(), nullptr);

    std::vector<FMOD::Event*> vEvents;
    {
        xCKmLightControllerGo::xTLightMap oMap;
        for (xUIntPtr uAddress : {0x3000u, 0x1000u, 0x2000u})
        {
            xCKmLightControllerGo::xCLightData& rData = oMap._Add(Light(uAddress))->m_tValue;
            // A new entry is all zero, its sounds idle and its pool empty.
            EXPECT_EQ(rData.m_fTime, 0.0f);
            EXPECT_EQ(rData.m_fInitialAngle, 0.0f);
            EXPECT_EQ(rData.m_fInitialRadius, 0.0f);
            EXPECT_EQ(rData.m_fTimeSinceChange, 0.0f);
            EXPECT_EQ(rData.m_fInitialIntensity, 0.0f);
            EXPECT_FALSE(rData.m_bLastVisible);
            EXPECT_FALSE(rData.m_oLoop.HasEvent() || rData.m_oOn.HasEvent() || rData.m_oOff.HasEvent());
            EXPECT_EQ(rData.m_oFx.GetCount(), 0u);
            for (xCFModEvent3dInstance* pSound : {&rData.m_oLoop, &rData.m_oOn, &rData.m_oOff})
            {
                ASSERT_TRUE(oBuzz.TryStart3dInstance(*pSound, xCVec3::Null));
                vEvents.push_back(pSound->GetFModDescFromInstance());
            }
            rData.m_oFx.Add(*new xCCountedEffect);
        }
        Step();
        for (FMOD::Event* pEvent : vEvents)
            ASSERT_TRUE(Info(pEvent).m_bHasCallback);

        oMap.Clear();
        EXPECT_EQ(oMap.GetCount(), 0u);
        EXPECT_TRUE(oMap.begin() == oMap.end());
        EXPECT_EQ(g_uEffectsDestroyed, 3u);
        // A destroyed sound handle lets go of its event: nothing reports to it any more.
        unsigned uReleased = 0;
        for (FMOD::Event* pEvent : vEvents)
            uReleased += !Info(pEvent).m_bHasCallback && Info(pEvent).m_pUserData == nullptr;
        EXPECT_EQ(uReleased, 9u);
        // The emptied map takes entries again.
        oMap._Add(Light(0x1000));
        EXPECT_EQ(oMap.GetCount(), 1u);
    }
    EXPECT_EQ(g_uEffectsDestroyed, 3u);
    for (FMOD::Event* pEvent : vEvents)
        pEvent->stop(true);
    Step();
    oBuzz.Terminate();
}
