// The FMOD event keys on the sound stand-in: a triggered key plays at the
// owner's position, a stop key stops exactly the keys of its identifier, a
// key whose event did not initialise plays nothing.
#include "Game/Story/xKmFModEventKeys.h"

#include "Audio/xAudioEventTestSupport.h"
#include "Common/Math/Curves/xEventTrack.h"

namespace
{
// The keys name their event by group and event, "Km/Rain". In the stop test four keys play this
// one event at once, within its maxplaybacks of 8.
constexpr char c_szKeysProject[] = R"(project Test
category amb
group Km
  event Rain id=1 length=100000 mode=3d fadeout=500 maxplaybacks=8
end
)";

class xCKmFModEventKeysTest : public xCAudioEventTest
{
protected:
    void SetUp() override
    {
        xCAudioEventTest::SetUp();
        MakeFile("Sound/Test.fev", c_szKeysProject);
    }
    void TearDown() override
    {
        // Assigning an empty track drops the keys while the base fixture is still up; as a member,
        // the track would otherwise outlive TearDown().
        m_oTrack = xCEventTrack();
        xCAudioEventTest::TearDown();
    }
    // The new key is handed to the track and not deleted here, so the returned reference is good
    // only until TearDown() empties the track.
    xCEventTrackKeyFModEvent& AddKey(char const* identifier, char const* event = "Km/Rain")
    {
        xCEventTrackKeyFModEvent* const pKey = new xCEventTrackKeyFModEvent;
        pKey->m_sInstanceIdentifier = xCTStr<char>(identifier);
        pKey->m_oEvent.SetProjectRefAndEventName(ProjectRef(), xCTStr<char>(event));
        m_oTrack.AddKey(*pKey);
        return *pKey;
    }
    static bool Plays(xCEventTrackKeyFModEvent const& key)
    {
        // HasEvent() comes first, so a key without an instance gives false and Info() is not asked
        // about it.
        return key.GetInstance().HasEvent() && Info(key.GetInstance().GetFModDescFromInstance()).m_iState == 1;
    }

    xCEventTrack m_oTrack;
};
} // namespace

TEST_F(xCKmFModEventKeysTest, AStopKeyStopsTheKeysOfItsIdentifierOnly)
{
    xCEventTrackKeyFModEvent& rFirstA = AddKey("A");
    xCEventTrackKeyFModEvent& rSecondA = AddKey("A");
    xCEventTrackKeyFModEvent& rB = AddKey("B");
    xCEventTrackKeyFModEvent& rEmpty = AddKey("");
    // It shares the identifier "A", so the stop for "A" also meets a key that has no instance.
    xCEventTrackKeyFModEvent& rBroken = AddKey("A", "Km/NoSuchEvent");
    xCEventTrack const* const apTracks[] = {&m_oTrack};
    xCKmEventTrackParam oParam;
    oParam.m_v3Position = xCVec3(1.0f, 2.0f, 3.0f);
    // The stop keys below are in no track themselves; the list they are given here holds m_oTrack
    // with all five keys.
    oParam.m_vpTracks = xCTBuffer<xCEventTrack const* const>(apTracks, 1);
    for (xUInt i = 0; i < m_oTrack.GetKeysCount(); ++i)
        m_oTrack.GetKey(i)->Trigger(oParam);
    Step();
    EXPECT_TRUE(Plays(rFirstA));
    EXPECT_TRUE(Plays(rSecondA));
    EXPECT_TRUE(Plays(rB));
    EXPECT_TRUE(Plays(rEmpty));
    // The event that did not initialise has nothing to play.
    EXPECT_EQ(rBroken.m_oEvent.GetDesc(), nullptr);
    EXPECT_FALSE(rBroken.GetInstance().HasEvent());

    xCEventTrackKeyStopFModEvent oStopA;
    oStopA.m_sInstanceIdentifier = "A"_xs;
    oStopA.m_bForceStop = true;
    oStopA.Trigger(oParam);
    Step();
    EXPECT_FALSE(Plays(rFirstA));
    EXPECT_FALSE(Plays(rSecondA));
    EXPECT_TRUE(Plays(rB));
    EXPECT_TRUE(Plays(rEmpty));
    // An empty identifier stops the keys without one, not every key.
    xCEventTrackKeyStopFModEvent oStopEmpty;
    oStopEmpty.m_bForceStop = true;
    oStopEmpty.Trigger(oParam);
    Step();
    // "B" was triggered once and matches neither "A" nor the empty identifier, so it must outlast
    // both stops.
    EXPECT_TRUE(Plays(rB));
    EXPECT_FALSE(Plays(rEmpty));
}

TEST_F(xCKmFModEventKeysTest, TheShortNamesShowTimeEventAndIdentifier)
{
    xCEventTrackKeyFModEvent& rKey = AddKey("door");
    rKey.m_fTime = 1.5f;
    xCTString<char> sName;
    rKey.BuildShortName(sName);
    // With start position 0, rfind can match only at index 0, which makes this a test of the
    // prefix; the text between prefix and identifier is left open.
    EXPECT_EQ(std::string(sName.Sz()).rfind("1.5s : ", 0), 0u) << sName.Sz();
    EXPECT_TRUE(sName.EndsWith(" door"_xs)) << sName.Sz();
    xCEventTrackKeyStopFModEvent oStop;
    oStop.m_fTime = 2.0f;
    oStop.m_sInstanceIdentifier = "door"_xs;
    oStop.BuildShortName(sName);
    // The whole name is compared: a time of 2.0 is written "2s" without decimals, and no event
    // stands between time and identifier.
    EXPECT_STREQ(sName.Sz(), "2s : door");
}
