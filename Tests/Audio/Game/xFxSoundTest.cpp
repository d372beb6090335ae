// The fx object's sound sub-effects on the sound stand-in: made from the
// registry, played after their delay at the play position, stopped at once,
// and their stored forms.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Audio/Game/xGoCptSoundDelay.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Kernel/Time/xTime.h"
#include "Support/xLogCapture.h"
#include "Support/xTestRecordSerializer.h"
#include "Support/xTestRoundTrip.h"

#include <limits>

namespace
{
class xCFxSoundTest : public xCAudioSceneTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the level used below is its work.
        xCAudioSceneTest::SetUp();
        // Other tests of the program may have replaced the hooks.
        xInstallFxSoundHooks();
        // The random source is shared beyond this test, so a fixed seed makes the run independent
        // of what drew from it earlier.
        xCFxGo::GrabSharedRandom().SetSeed(1);
        m_pFx = new xCFxGo();
        m_pLevel->AddGameObject(*m_pFx);
    }
    // The sub-effect comes from the fx object, so its class is compared with the one cast to.
    // EXPECT is used because an ASSERT needs a function that returns void.
    xCGoCptSoundDelay& AddSound(char const* file, float delay)
    {
        xCGoComponent* const pMade = m_pFx->AddSound();
        EXPECT_NE(pMade, nullptr) << "the sub-effect class is registered";
        auto& rSound = static_cast<xCGoCptSoundDelay&>(*pMade);
        EXPECT_EQ(rSound.GetMetaClass(), xTGetMetaClassOf<xCGoCptSoundDelay>());
        rSound.m_oSound.m_rrSound = xCResourceRef("Sound"_xs, xCTStr<char>(file), nullptr);
        rSound.m_fDelay = delay;
        return rSound;
    }
    void Frame(float dt)
    {
        m_oTime.Increment(dt);
        m_pScene->_GameUpdate(m_oTime);
        Step();
    }
    static size_t CountChannels() { return xHost::GetFModChannels().size(); }

    xCFxGo* m_pFx = nullptr;
    xSTime m_oTime{};
};
} // namespace

TEST_F(xCFxSoundTest, ADelayedSoundPlaysOnceItsDelayRanOutAtThePlayPosition)
{
    AddSound("click.wav", 0.5f);
    StartScene();
    m_pFx->Play(xCVec3(4.0f, 0.0f, 1.0f), xCQuaternion::Identity, nullptr);
    EXPECT_EQ(m_pFx->GetPendingTaskCount(), 1u);
    EXPECT_EQ(CountChannels(), 0u);
    for (int i = 0; i < 3; ++i)
        Frame(0.125f);
    EXPECT_EQ(CountChannels(), 0u) << "0.375 s into a delay of 0.5 s";
    // Steps of 0.125 s have an exact binary form, so four of them make exactly 0.5 s and the delay
    // runs out in this frame without rounding trouble.
    Frame(0.125f);
    ASSERT_EQ(CountChannels(), 1u);
    xHost::xSFModChannelInfo const oChannel = xHost::GetFModChannels()[0];
    EXPECT_EQ(oChannel.m_v3Position.x, 4.0f);
    EXPECT_EQ(oChannel.m_v3Position.z, 1.0f);
    EXPECT_EQ(oChannel.m_iLoopCount, 0) << "plays once";
    EXPECT_EQ(m_pFx->GetPendingTaskCount(), 0u);

    // A stop right after a play plays none of the delayed sounds.
    Frame(1.0f);
    // The position z = -7 marks this play, so a channel belonging to the earlier play cannot be
    // mistaken for it.
    m_pFx->Play(xCVec3(0.0f, 0.0f, -7.0f), xCQuaternion::Identity, nullptr);
    m_pFx->Stop();
    EXPECT_EQ(m_pFx->GetPendingTaskCount(), 0u);
    // Runs 0.75 s, well past the 0.5 s delay, so a task that survived the stop would have played
    // by now.
    for (int i = 0; i < 6; ++i)
    {
        Frame(0.125f);
        for (xHost::xSFModChannelInfo const& rChannel : xHost::GetFModChannels())
            EXPECT_NE(rChannel.m_v3Position.z, -7.0f) << "a stopped play's sound";
    }
}

TEST_F(xCFxSoundTest, WithoutDelayTheSoundPlaysAtOnceAndStopImmediateStopsTheInstance)
{
    xCGoCptSoundDelay& rSound = AddSound("wind~L.wav", 0.0f);
    xCGoCptSoundDelay& rLate = AddSound("click.wav", -1.0f);
    StartScene();
    m_pFx->Play(xCVec3(0.0f, 2.0f, 0.0f), xCQuaternion::Identity, nullptr);
    EXPECT_EQ(m_pFx->GetPendingTaskCount(), 0u) << "a negative delay plays at once too";
    EXPECT_EQ(CountChannels(), 2u);
    for (xHost::xSFModChannelInfo const& rChannel : xHost::GetFModChannels())
        EXPECT_EQ(rChannel.m_v3Position.y, 2.0f);

    // The component's own instance is what an immediate stop reaches.
    rSound.Play3d(xCVec3::Null, ~0u, &rSound.Grab3dInstance());
    // Kept so that the channel can still be looked up after the stop. It was started with the loop
    // count ~0u, which is endless, so it cannot disappear by reaching its end.
    void* const pLoop = rSound.Grab3dInstance().GetChannel();
    ASSERT_NE(FindChannel(pLoop), nullptr);
    m_pFx->StopImmediate();
    EXPECT_EQ(FindChannel(pLoop), nullptr);
    EXPECT_TRUE(m_pFx->IsPlaying()) << "the playing flag stays";
    rLate.StopImmediate();
    rSound.StopImmediate();
}

TEST_F(xCFxSoundTest, TheStoredFormKeepsDelayAndNameAndReadsOldAndDamagedData)
{
    xCGoCptSoundDelay oSound;
    oSound.m_fDelay = 0.75f;
    oSound.m_sUiName = "Knock"_xs;
    oSound.m_oSound.m_fVolume = 0.3f;
    xCTString<char> sName;
    oSound.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Knock");
    xSTestRoundTrip const oTrip = xTestRoundTrip(oSound);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const& rBack = static_cast<xCGoCptSoundDelay const&>(*pCopy);
        EXPECT_EQ(rBack.m_fDelay, 0.75f);
        EXPECT_STREQ(rBack.m_sUiName.Sz(), "Knock");
        // Compared exactly although 0.3 has no exact binary form: the text copy must keep enough
        // digits to give back the same float.
        EXPECT_EQ(rBack.m_oSound.m_fVolume, 0.3f);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});

    // Minor 0 stored no name; a delay that is not a number plays at once.
    xCTestRecordSerializer oSaver(true);
    // The value is not a number when it is written, so the loader meets the damage in otherwise
    // well-formed data.
    oSound.m_fDelay = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(oSound.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> vTokens = oSaver.GetValues();
    // The name is the last value stored, so dropping it leaves what minor 0 wrote.
    vTokens.pop_back();
    xCTestRecordSerializer oLoader(false);
    // The loader needs a version for the component, for the sound description inside it and for
    // the classes above both. The walk ends at the null meta class, and the component alone is set
    // back to minor 0.
    for (xIMetaClass const* pClass : {static_cast<xIMetaClass const*>(xTGetMetaClassOf<xCGoCptSoundDelay>()),
                                      static_cast<xIMetaClass const*>(xTGetMetaClassOf<xCSoundDesc>())})
        for (; pClass && !pClass->IsNullMetaClass(); pClass = pClass->GetSuperClass())
        {
            xCMetaClassSaveInfo oInfo(*pClass);
            if (pClass == xTGetMetaClassOf<xCGoCptSoundDelay>())
                oInfo.m_uVersionMin = 0;
            oLoader.GrabClassSaveInfos().AddCopy(oInfo);
        }
    for (auto const& rToken : vTokens)
        oLoader.Add(rToken);
    xCGoCptSoundDelay oOld;
    // Created before the load so that it catches the message about the delay.
    xCLogCapture oLog;
    ASSERT_TRUE(oOld.Serialize(oLoader));
    // Nothing may be left over, and the name must not be asked for, since its value is not there.
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_EQ(oOld.m_fDelay, 0.0f);
    EXPECT_TRUE(oOld.m_sUiName.IsEmpty());
    EXPECT_EQ(oOld.m_oSound.m_fVolume, 0.3f);
    EXPECT_FALSE(oLog.GetLines().empty()) << "the damaged delay is logged";
    // The same string held "Knock" before. With an empty name the fixed text has to replace it.
    oOld.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Sound SubFx");
}
