// Plain sound descriptions, the sound and music components and objects, and
// the sound call, on the sound stand-in in a small game scene; and a scene
// whose sound and event are heard in the capture.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Audio/Game/xBasicSoundGo.h"
#include "Common/Audio/Game/xGoCptSound.h"
#include "Common/Audio/Game/xSoundCall.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Logic/xTimerGo.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Support/xRecordingImRenderer.h"
#include "Support/xTestRecordSerializer.h"
#include "Support/xTestRoundTrip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// An object that plays a 3-D event from its start and fades it out at its stop.
class xCEventTestGo : public xCGameObject
{
public:
    // Sets up the event and starts it at m_v3Pos. Initialize has to come before the start, since
    // an event that is not initialized gives no instance.
    void GameStart() override
    {
        xCGameObject::GameStart();
        m_oEvent.SetProjectRefAndEventName(xCResourceRef("Sound"_xs, "Test.fev"_xs, nullptr), "A/Wind"_xs);
        m_oEvent.Initialize();
        m_oEvent.TryStart3dInstance(m_oInstance, m_v3Pos);
    }
    void GameStop() override
    {
        // The argument false asks for a fade, so the event goes on sounding after the object's
        // game has stopped, and the audio has to be stepped further to end it.
        m_oInstance.TryStop(false);
        xCGameObject::GameStop();
    }
    xCVec3 GetPos() const override { return m_v3Pos; }

    xCFModEvent m_oEvent;
    // Filled at the start and emptied when the event reaches its end, not by GameStop. The object
    // must therefore live until the fade is over.
    xCFModEvent3dInstance m_oInstance;
    xCVec3 m_v3Pos = xCVec3(1.0f, 0.0f, 0.0f);
};

// The stereo frames of a float capture (RIFF, "fmt ", "data").
std::vector<float> ReadCapture(std::string const& path)
{
    std::ifstream oFile(path, std::ios::binary);
    // The extra parentheses keep this from being read as a function declaration.
    std::vector<char> vBytes((std::istreambuf_iterator<char>(oFile)), std::istreambuf_iterator<char>());
    // Skips the RIFF id, the file size and the form type, 4 bytes each; the first chunk starts
    // after them.
    size_t uAt = 12;
    // Goes on while a full chunk header, a 4-byte id and a 4-byte size, still fits. A file that
    // could not be opened gives no bytes and skips the loop.
    while (uAt + 8 <= vBytes.size())
    {
        uint32_t uSize = 0;
        std::memcpy(&uSize, &vBytes[uAt + 4], 4);
        if (std::memcmp(&vBytes[uAt], "data", 4) == 0)
        {
            // Takes the smaller of the stated size and the bytes really there, so a size larger
            // than the file does not read past the end. The division drops an incomplete last
            // sample.
            size_t const uCount = std::min<size_t>(uSize, vBytes.size() - uAt - 8) / sizeof(float);
            std::vector<float> vSamples(uCount);
            std::memcpy(vSamples.data(), &vBytes[uAt + 8], uCount * sizeof(float));
            return vSamples;
        }
        // The stated size leaves out the header's 8 bytes. A 16-byte "fmt " chunk at 12 puts the
        // next one at 12 + 8 + 16 = 36.
        uAt += 8 + uSize;
    }
    // Without a data chunk the result is empty, which the caller notices by its check of the
    // length.
    return {};
}

// Both channels, over the frames [first, end).
double Rms(std::vector<float> const& stereo, size_t first, size_t end)
{
    double dSum = 0.0;
    size_t uCount = 0;
    // Left and right samples alternate, so frame i is at 2 * i and 2 * i + 1: the frames [1, 3)
    // are the samples 2 to 5. Samples beyond the end are neither read nor counted.
    for (size_t i = 2 * first; i < 2 * end && i < stereo.size(); ++i, ++uCount)
        dSum += double(stereo[i]) * stereo[i];
    // An empty window gives 0 instead of a division by zero.
    return uCount ? std::sqrt(dSum / double(uCount)) : 0.0;
}

// Serves two kinds of test. Some put objects into the level, start the scene and step it; others
// work on a description directly and pass the play time in themselves, without starting the scene.
class xCSoundObjectsTest : public xCAudioSceneTest
{
protected:
    static xCResourceRef SoundRef(char const* name) { return xCResourceRef("Sound"_xs, xCTStr<char>(name), nullptr); }
    template <class T>
    T& Place(T* object)
    {
        m_pLevel->AddGameObject(*object);
        return *object;
    }
    // The scene's frame, then the audio module's step.
    void Frame(float dt = 0.05f)
    {
        m_oTime.Increment(dt);
        m_pScene->_GameUpdate(m_oTime);
        Step();
    }
    static size_t CountChannels() { return xHost::GetFModChannels().size(); }

    // Starts at 0 and moves on in Frame. The scene time matters here because sounds measure the
    // interval between plays with it.
    xSTime m_oTime{};
};
} // namespace

TEST_F(xCSoundObjectsTest, TheGaspDurationSpacesPlays)
{
    struct xSCase
    {
        char const* m_szWhat;
        float m_fFirst;
        float m_fSecond;
        bool m_bSecondPlays;
    };
    // The default interval is 0.25 s. A second play 0.2 s later is refused, while exactly 0.25 s
    // is enough. In these rows a play is refused just when its time is later than the last by less
    // than the interval; an equal or earlier time plays.
    xSCase const aCases[] = {
        {"0.2 s apart", 1.0f, 1.2f, false},
        {"0.25 s apart", 1.0f, 1.25f, true},
        {"both at scene time 0", 0.0f, 0.0f, true},
        {"the scene time went back", 5.0f, 1.0f, true},
    };
    for (xSCase const& rCase : aCases)
    {
        // A new description for each row, so the last play time starts at 0 again.
        xCSoundDesc oDesc;
        oDesc.m_rrSound = SoundRef("click.wav");
        oDesc.m_b2d = true;
        oDesc.GameRegister();
        ASSERT_TRUE(oDesc.GetSound()) << rCase.m_szWhat;
        xCSoundInstance oInstance;
        oDesc.Play2d(rCase.m_fFirst, 0, &oInstance);
        // Remembered to tell the cases apart: an accepted second play opens another channel in the
        // same instance, a refused one leaves this pointer in place.
        void* const pFirst = oInstance.GetChannel();
        ASSERT_NE(pFirst, nullptr) << rCase.m_szWhat;
        oDesc.Play2d(rCase.m_fSecond, 0, &oInstance);
        // A refused play leaves the instance as it was.
        EXPECT_EQ(oInstance.GetChannel() != pFirst, rCase.m_bSecondPlays) << rCase.m_szWhat;
        // A refused play must not move the last play time. Otherwise calls that keep coming faster
        // than the interval would push it ahead of them and the sound would stay silent.
        EXPECT_EQ(oDesc.GetLastPlayTime(), rCase.m_bSecondPlays ? rCase.m_fSecond : rCase.m_fFirst);
        oInstance.Stop();
        oDesc.GameUnregister();
    }
    // Without a sound nothing plays, and the time is not taken.
    xCSoundDesc oEmpty;
    oEmpty.GameRegister();
    xC3dSoundInstance oInstance;
    oEmpty.Play3d(xCVec3::Null, 3.0f, 0, &oInstance);
    EXPECT_EQ(oInstance.GetChannel(), nullptr);
    EXPECT_EQ(oEmpty.GetLastPlayTime(), 0.0f);
}

TEST_F(xCSoundObjectsTest, ThePlayUsesTheDescriptionsSettings)
{
    xCSoundDesc oDesc;
    oDesc.m_rrSound = SoundRef("click.wav");
    oDesc.m_fVolume = 0.4f;
    oDesc.m_fMinDistance = 3.0f;
    oDesc.m_fMaxDistance = 9.0f;
    oDesc.m_fPitch = 1.5f;
    // The pitch is varied by up to this much either way, so the checks below accept the range 1.5
    // - 0.25 to 1.5 + 0.25 and not one value.
    oDesc.m_fPitchVariation = 0.25f;
    oDesc.GameRegister();
    xC3dSoundInstance oInstance;
    oDesc.Play3d(xCVec3(3.0f, 0.0f, 0.0f), 1.0f, 0, &oInstance);
    EXPECT_EQ(oInstance.GetVolume(), 0.4f);
    EXPECT_EQ(oInstance.m_fMaxDistance, 9.0f);
    EXPECT_GE(oInstance.GetPitch(), 1.25f);
    EXPECT_LE(oInstance.GetPitch(), 1.75f);
    xHost::xSFModChannelInfo const* const pChannel = FindChannel(oInstance.GetChannel());
    ASSERT_NE(pChannel, nullptr);
    EXPECT_EQ(pChannel->m_v3Position.x, 3.0f);
    EXPECT_EQ(pChannel->m_fMinDistance, 3.0f);
    // A change of dimension with a loaded sound loads it again.
    xCSound* const pBefore = oDesc.GetSound().Get();
    // The loaded sound carries its own dimension, so changing the description alone would leave
    // the two at odds. A different sound object must be in place afterwards.
    oDesc.Set2d(true);
    EXPECT_TRUE(oDesc.GetSound());
    EXPECT_TRUE(oDesc.GetSound()->m_b2d);
    EXPECT_NE(oDesc.GetSound().Get(), pBefore);
    xCTString<char> sName;
    oDesc.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "click.wav (2D)");
    oInstance.Stop();
    oDesc.GameUnregister();
}

TEST_F(xCSoundObjectsTest, ACopyOfADescriptionSharesItsLoadedSound)
{
    xCSoundDesc oDesc;
    oDesc.m_rrSound = SoundRef("click.wav");
    oDesc.m_b2d = true;
    oDesc.m_fVolume = 0.3f;
    oDesc.GameRegister();
    ASSERT_TRUE(oDesc.GetSound());
    // Sets the original's last play time to 2.0. The instance argument may be null when the caller
    // does not need a handle.
    oDesc.Play2d(2.0f, 0, nullptr);
    xCSoundDesc const oCopy(oDesc);
    xCSoundDesc oAssigned;
    oAssigned = oDesc;
    xCSoundDesc const* const apCopies[] = {&oCopy, &oAssigned};
    for (xCSoundDesc const* pCopy : apCopies)
    {
        EXPECT_EQ(pCopy->GetSound().Get(), oDesc.GetSound().Get());
        // The last play is the original's own: the copy plays at once.
        xCSoundInstance oInstance;
        // This is 0.1 s after the original's play, which the original would refuse under its 0.25
        // s interval. It plays here because the copies did not take over the last play time.
        pCopy->Play2d(2.1f, 0, &oInstance);
        EXPECT_NE(oInstance.GetChannel(), nullptr);
        EXPECT_EQ(oInstance.GetVolume(), 0.3f);
        oInstance.Stop();
    }
    // Makes the original give up its sound; the copy was not registered itself and must still hold
    // it.
    oDesc.GameUnregister();
    EXPECT_TRUE(oCopy.GetSound()) << "the copy keeps its own count on the sound";
}

TEST_F(xCSoundObjectsTest, TheBasicSoundPlaysItsOwnInstanceAndStops)
{
    xCBasicSoundGo& rFlat = Place(new xCBasicSoundGo);
    rFlat.GetSoundCpt().m_oSound.m_rrSound = SoundRef("click.wav");
    rFlat.GetSoundCpt().m_oSound.m_b2d = true;
    xCBasicSoundGo& rSpatial = Place(new xCBasicSoundGo);
    rSpatial.GetSoundCpt().m_oSound.m_rrSound = SoundRef("wind~L.wav");
    rSpatial.SetInitialPos(xCVec3(0.0f, 0.0f, 5.0f));
    rSpatial.m_bPlayOnStart = true;
    // Gives the started instance the loop count 0xFFFFFFFF, which stands for endless, so it is
    // still playing when the scene ends.
    rSpatial.m_bPlayOnStartLoops = true;
    StartScene();
    EXPECT_TRUE(xCBasicSoundGo::IsInstancePlaying(rSpatial.Get3dInstance())) << "play on start";
    EXPECT_EQ(rSpatial.Get3dInstance().GetLoopCount(), 0xFFFFFFFFu);
    EXPECT_FALSE(xCBasicSoundGo::IsInstancePlaying(rFlat.Get2dInstance()));

    // The description's dimension selects the handle: a 2-D sound fills the 2-D instance and
    // leaves the 3-D one idle.
    rFlat.Sc_Play();
    EXPECT_TRUE(xCBasicSoundGo::IsInstancePlaying(rFlat.Get2dInstance()));
    EXPECT_FALSE(xCBasicSoundGo::IsInstancePlaying(rFlat.Get3dInstance())) << "a 2-D description";
    rFlat.Sc_Stop();
    EXPECT_FALSE(xCBasicSoundGo::IsInstancePlaying(rFlat.Get2dInstance()));

    // A negative interval is stored as 0 rather than refused.
    rFlat.Sc_SetGaspDuration(-1.0f);
    EXPECT_EQ(rFlat.Sc_GetGaspDuration(), 0.0f);
    rFlat.Sc_SetGaspDuration(0.5f);
    EXPECT_EQ(rFlat.Sc_GetGaspDuration(), 0.5f);
    // This object has a single position, so moving it also moves the initial one. That differs
    // from xCBasicFModEventGo, which goes back to its initial position at the game's stop.
    rSpatial.SetPos(xCVec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(rSpatial.GetInitialPos().GetX(), 1.0f) << "one own copy";
    EXPECT_EQ(rSpatial.GetPos().GetX(), 1.0f);

    // Taken while the instance plays, so that the channel can be looked up after EndScene.
    void* const pLooping = rSpatial.Get3dInstance().GetChannel();
    Frame();
    EXPECT_NE(FindChannel(pLooping), nullptr);
    EndScene();
    EXPECT_EQ(FindChannel(pLooping), nullptr) << "the game's stop stops the instance";
}

TEST_F(xCSoundObjectsTest, DebugDrawingShowsTheIconAndTheDistancesOnRequest)
{
    struct xSCase
    {
        char const* m_szWhat;
        bool m_bSelected;
        bool m_bRunTime;
        bool m_b2d;
        size_t m_uIcons;
        size_t m_uCircles;
    };
    // The icon depends on the run-time flag alone, and the circles need a selected 3-D sound. The
    // last row shows the two are independent: no icon, but still both circles.
    xSCase const aCases[] = {
        {"plain", false, false, false, 1, 0},
        {"selected", true, false, false, 1, 2},
        {"selected, 2-D", true, false, true, 1, 0},
        {"drawing suppressed", true, true, false, 0, 2},
    };
    for (xSCase const& rCase : aCases)
    {
        xCBasicSoundGo oSound;
        oSound.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
        oSound.GetSoundCpt().m_oSound.m_b2d = rCase.m_b2d;
        xCDebugDrawInfo oInfo;
        oInfo.m_bSelected = rCase.m_bSelected;
        oInfo.m_bRunTimeState = rCase.m_bRunTime;
        xRenderTest::xCRecordingImRenderer oRenderer;
        oSound.DebugDraw(oRenderer, oInfo);
        size_t uIcons = 0, uCircles = 0;
        for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
        {
            // Counts icons drawn for this object's own meta class, so an icon for something else
            // would not pass.
            uIcons += rCall.m_sName == "DrawIconItem" && rCall.m_pObject == oSound.GetMetaClass();
            if (rCall.m_sName == "DrawSphereCircle")
            {
                ++uCircles;
                EXPECT_EQ(rCall.GetPoint(0).GetZ(), 3.0f);
                // The fourth value is the radius. The description keeps its default distances, so
                // it has to be 25 or 100.
                EXPECT_TRUE(rCall.m_afValues[3] == 25.0f || rCall.m_afValues[3] == 100.0f);
            }
        }
        EXPECT_EQ(uIcons, rCase.m_uIcons) << rCase.m_szWhat;
        EXPECT_EQ(uCircles, rCase.m_uCircles) << rCase.m_szWhat;
    }
    // A 3-D event reference draws its two distances; a 2-D one nothing.
    xCFModEvent oWind;
    oWind.SetProjectRefAndEventName(xCResourceRef("Sound"_xs, "Test.fev"_xs, nullptr), "A/Wind"_xs);
    // The event is looked up here, before the drawing, which needs the distances of the event that
    // was found.
    oWind.Initialize();
    xRenderTest::xCRecordingImRenderer oRenderer;
    oWind.DebugDraw(xCVec3::Null, oRenderer, xCDebugDrawInfo());
    size_t uCircles = 0;
    for (xRenderTest::xSDrawCall const& rCall : oRenderer.m_aCalls)
        uCircles += rCall.m_sName == "DrawSphereCircle";
    EXPECT_EQ(uCircles, 2u);
    oWind.Terminate();
}

TEST_F(xCSoundObjectsTest, OldComponentFormsHoldTheDescriptionsValues)
{
    xCGoCptSound oSaved;
    oSaved.m_oSound.m_rrSound = SoundRef("click.wav");
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSaved.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> const vTokens = oSaver.GetValues();
    // The reference's tokens come after the embedded description's start and
    // before its first float.
    size_t uObject = 0;
    // The two searches have no bound of their own. They rely on the saved component holding an
    // embedded object with a float after it.
    while (vTokens[uObject].m_eKind != xCTestRecordSerializer::eObject)
        ++uObject;
    size_t uFloat = uObject + 1;
    while (vTokens[uFloat].m_eKind != xCTestRecordSerializer::eFloat)
        ++uFloat;
    // The chosen minors lie on different sides of the changes in the layout: 0 has the reference
    // alone, 4 has the extra bool, 6 has it no longer, and 8 has the full set.
    for (unsigned uMinor : {0u, 4u, 6u, 8u})
    {
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(oLoader.PushLoadInfo());
        // Tells the loader which version the values come from; the reader decides by it which of
        // them to ask for.
        oLoader.AddLoadedClassInfo(xCGoCptSound::c_u32MetaClassId, "xCGoCptSound"_xs, xSClassInfo(1, uMinor));
        // A game atom of minor 0 stores nothing of its own.
        oLoader.AddLoadedClassInfo(xIGameAtom::c_u32MetaClassId, "xIGameAtom"_xs, xSClassInfo(1, 0));
        // Copies the reference's values from the saved component, so the old record starts with
        // them in the form the saver gives them.
        for (size_t i = uObject + 1; i < uFloat; ++i)
            oLoader.Add(vTokens[i]);
        if (uMinor >= 1)
        {
            oLoader.AddFloat(0.75f);
            oLoader.AddFloat(0.3f);
        }
        if (uMinor >= 3)
        {
            // These floats belong to minor 3 but stand before the bool that came with minor 2. The
            // order in the record does not follow the version numbers and must be kept as it is
            // here.
            oLoader.AddFloat(4.0f);
            oLoader.AddFloat(40.0f);
        }
        if (uMinor >= 4)
        {
            oLoader.AddFloat(2.0f);
            oLoader.AddFloat(0.5f);
        }
        // Stored by minors 2 to 5 and by no later one. Its value shows up in neither of the two
        // flags checked below, but it has to be read, or the values after it would be taken for
        // the wrong fields.
        if (uMinor >= 2 && uMinor <= 5)
            oLoader.AddBool(true);
        if (uMinor >= 5)
        {
            oLoader.AddFloat(1.0f);
            oLoader.AddFloat(2.0f);
        }
        if (uMinor >= 7)
            oLoader.AddBool(true);
        if (uMinor >= 8)
            oLoader.AddBool(true);
        xCGoCptSound oCpt;
        // Both flags start as true, so finding them false after an old load proves that the load
        // itself sets them.
        oCpt.m_oSound.m_b2d = true;
        oCpt.m_oSound.m_bCanLoop = true;
        ASSERT_TRUE(oCpt.Serialize(oLoader)) << uMinor;
        // Shows that the reader took exactly the values of its version. For minor 4 these are the
        // reference, six floats and one bool.
        EXPECT_TRUE(oLoader.IsAtEnd()) << uMinor;
        xCSoundDesc const& rSound = oCpt.m_oSound;
        EXPECT_STREQ(rSound.m_rrSound.GetPath().Sz(), "click.wav") << uMinor;
        // Where the version lacks a field, the value expected is the description's default, such
        // as 0.25 for the interval and -1 for the fade-out.
        EXPECT_EQ(rSound.m_fGaspDuration, uMinor >= 1 ? 0.75f : 0.25f) << uMinor;
        EXPECT_EQ(rSound.m_fMaxDistance, uMinor >= 3 ? 40.0f : 100.0f) << uMinor;
        EXPECT_EQ(rSound.m_fPitch, uMinor >= 4 ? 2.0f : 1.0f) << uMinor;
        EXPECT_EQ(rSound.m_oFade.m_fFadeOut, uMinor >= 5 ? 2.0f : -1.0f) << uMinor;
        EXPECT_EQ(rSound.m_b2d, uMinor >= 7) << uMinor;
        EXPECT_EQ(rSound.m_bCanLoop, uMinor >= 8) << uMinor;
    }
}

TEST_F(xCSoundObjectsTest, DamagedDescriptionsLoadWithDefaults)
{
    xCSoundDesc oSaved;
    oSaved.m_rrSound = SoundRef("click.wav");
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oSaved.Serialize(oSaver));
    std::vector<xCTestRecordSerializer::xSToken> vTokens = oSaver.GetValues();
    size_t uFloat = 0;
    // Finds the first float, the gasp duration; the volume is the next value.
    while (vTokens[uFloat].m_eKind != xCTestRecordSerializer::eFloat)
        ++uFloat;
    vTokens[uFloat].m_dValue = -2.0;        // gasp duration
    vTokens[uFloat + 1].m_dValue = NAN;     // volume
    xCTestRecordSerializer oLoader(false);
    for (auto const& rToken : vTokens)
        oLoader.Add(rToken);
    xCSoundDesc oRead;
    // Values out of range do not make the load fail. Each is replaced by its own default: -2
    // becomes 0.25 and the volume that is not a number becomes 0.5.
    ASSERT_TRUE(oRead.Serialize(oLoader));
    EXPECT_EQ(oRead.m_fGaspDuration, 0.25f);
    EXPECT_EQ(oRead.m_fVolume, 0.5f);
    // Cuts the record after each possible number of values, from none to all but the last. Unlike
    // a damaged value, an absent one must make the load fail.
    for (size_t uCut = 0; uCut < vTokens.size(); ++uCut)
    {
        xCTestRecordSerializer oCut(false);
        for (size_t i = 0; i < uCut; ++i)
            oCut.Add(vTokens[i]);
        EXPECT_FALSE(xCSoundDesc().Serialize(oCut)) << uCut;
    }
}

TEST_F(xCSoundObjectsTest, MusicStaysPlayingAfterItsEndUntilStopped)
{
    xCBasicMusicGo& rMusic = Place(new xCBasicMusicGo);
    rMusic.GetMusicCpt().UISetMusicRef(SoundRef("click.wav"));
    // Set before the scene starts, because the music is started there and the stream must begin
    // with this volume.
    rMusic.GetMusicCpt().m_fVolumeMultiplier = 0.25f;
    StartScene();
    ASSERT_TRUE(rMusic.GetMusicCpt().GetMusic());
    EXPECT_TRUE(rMusic.GetMusicCpt().IsPlaying()) << "play on start";
    EXPECT_EQ(rMusic.GetMusicCpt().GetMusic()->m_fVolume, 0.25f);
    // 20 frames of 0.05 s make one second, which is longer than the sound, so the stream is
    // finished while nobody has called Sc_Stop.
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_TRUE(rMusic.GetMusicCpt().GetMusic()->m_bFinished);
    EXPECT_TRUE(rMusic.GetMusicCpt().IsPlaying()) << "the stream ended; the flag stays";
    rMusic.Sc_Stop();
    EXPECT_FALSE(rMusic.GetMusicCpt().IsPlaying());
}

TEST_F(xCSoundObjectsTest, TheSoundCallPlaysAtTheSendersPositionWithinItsInterval)
{
    // Has no sound of its own; it serves as the sender and owner, and its position is where the
    // call must play.
    xCBasicSoundGo& rSender = Place(new xCBasicSoundGo);
    rSender.SetInitialPos(xCVec3(3.0f, 0.0f, 0.0f));
    StartScene();
    xCGameCallSignal oSignal(static_cast<xIGoPtrOwner&>(rSender));
    auto* const pCall =
        static_cast<xCSoundCall*>(oSignal.CreateCall(*xCTRegisterClass<xCSoundCall>::MetaClass()));
    ASSERT_NE(pCall, nullptr);
    pCall->m_oSound.m_rrSound = SoundRef("wind~L.wav");
    // The looping and the interval are set before registration, so the call is complete when the
    // game gets it.
    pCall->m_oSound.m_bCanLoop = true;
    pCall->m_oSound.m_fGaspDuration = 1.0f;
    oSignal.OnGameRegister(*m_pScene);
    // The first play at a scene time within the interval of 0 would be refused.
    for (int i = 0; i < 21; ++i)
        Frame();
    // The clock is at about 1.05 s, more than the interval of 1 s after the initial last play time
    // of 0, so this call is accepted.
    oSignal.Call(xCGameCallSignalInfo(rSender));
    Frame();
    void* const pChannel = pCall->m_o3dInstance.GetChannel();
    xHost::xSFModChannelInfo const* const pInfo = FindChannel(pChannel);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->m_v3Position.x, 3.0f);
    EXPECT_EQ(pCall->m_o3dInstance.GetLoopCount(), 0xFFFFFFFFu) << "endless when it may loop";
    // Sooner than its interval: nothing.
    oSignal.Call(xCGameCallSignalInfo(rSender));
    // Only 0.05 s of scene time lie between the two calls, so the second is refused and the
    // instance must keep its channel.
    Frame();
    EXPECT_EQ(pCall->m_o3dInstance.GetChannel(), pChannel);
    xCTString<char> sName;
    pCall->BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "wind~L.wav (3D)");
    // Undoes the whole registration: the endless instance is stopped, the last play time goes back
    // to 0 and the sound is let go, so the call can be registered afresh.
    oSignal.OnGameUnregister();
    EXPECT_EQ(FindChannel(pChannel), nullptr) << "unregistering stops it";
    EXPECT_EQ(pCall->m_oSound.GetLastPlayTime(), 0.0f);
    EXPECT_FALSE(pCall->m_oSound.GetSound());
    xCSoundCall oEmpty;
    oEmpty.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Play sound");
}

TEST_F(xCSoundObjectsTest, ObjectsHoldingSoundsLoadInBothFormsAndSaveBackTheSame)
{
    xCTimerGo oTimer;
    // The sound call sits in a signal inside the timer, so this object tests that a nested call is
    // stored and made again with its owner.
    auto* const pCall = static_cast<xCSoundCall*>(
        oTimer.m_oOneLoopEndSignal.CreateCall(*xCTRegisterClass<xCSoundCall>::MetaClass()));
    ASSERT_NE(pCall, nullptr);
    pCall->m_oSound.m_rrSound = SoundRef("click.wav");
    pCall->m_oSound.m_fVolume = 0.3f;
    xCBasicSoundGo oSound;
    oSound.GetSoundCpt().m_oSound.m_rrSound = SoundRef("wind~L.wav");
    oSound.m_bPlayOnStart = true;
    oSound.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    xCBasicMusicGo oMusic;
    oMusic.GetMusicCpt().UISetMusicRef(SoundRef("click.wav"));
    // Differs from the default, under which music plays on start, so a flag lost in storing would
    // change the text.
    oMusic.m_bPlayOnStart = false;
    for (xISerializable* pObject : std::vector<xISerializable*>{&oTimer, &oSound, &oMusic})
    {
        xCTString<char> sFirst;
        ASSERT_TRUE(xISerializable::CopyToString(*pObject, sFirst));
        xSTestRoundTrip const oTrip = xTestRoundTrip(*pObject);
        ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary) << sFirst.Sz();
        for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
        {
            // Saving the copy again and comparing the whole text covers every stored field,
            // without the test having to name them.
            xCTString<char> sAgain;
            ASSERT_TRUE(xISerializable::CopyToString(*pCopy, sAgain));
            EXPECT_STREQ(sAgain.Sz(), sFirst.Sz());
        }
        // The copies were made by the round trip and are destroyed here; the originals are local
        // objects and stay out of it.
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    }
}

namespace
{
class xCCapturedSceneTest : public xCSoundObjectsTest
{
protected:
    void SetUp() override
    {
        // Set ahead of the base's SetUp, so that whatever is set up there already finds the
        // capture switched on.
        m_bCapture = true;
        xCSoundObjectsTest::SetUp();
    }
};
} // namespace

TEST_F(xCCapturedSceneTest, ASceneSoundsAndItsEventFollowsTheMasterCategory)
{
    xCBasicSoundGo& rSound = Place(new xCBasicSoundGo);
    rSound.GetSoundCpt().m_oSound.m_rrSound = SoundRef("wind~L.wav");
    rSound.GetSoundCpt().m_oSound.m_bCanLoop = true;
    rSound.SetInitialPos(xCVec3(0.0f, 0.0f, -1.0f));
    rSound.m_bPlayOnStart = true;
    rSound.m_bPlayOnStartLoops = true;
    xCEventTestGo& rEvent = Place(new xCEventTestGo);
    StartScene();
    ASSERT_TRUE(rEvent.m_oInstance.HasEvent());
    // Event and channel are remembered apart from their handles, because they are looked up after
    // the scene has ended and the event's handle has been emptied.
    FMOD::Event* const pEvent = rEvent.m_oInstance.m_pEvent;
    void* const pSoundChannel = rSound.Get3dInstance().GetChannel();
    ASSERT_NE(pSoundChannel, nullptr);
    for (int i = 0; i < 10; ++i)
        Frame(); // 0 to 0.5 s: both
    FMOD::EventCategory* const pMaster = g_oFModAudioModule.GetMasterEventCategory();
    ASSERT_NE(pMaster, nullptr);
    // The master category holds events and not plain sounds. Pausing it must stop the event's
    // channel and leave the sound's channel running.
    g_oFModAudioModule.SetEventCategoryPaused(*pMaster, true);
    for (int i = 0; i < 10; ++i)
        Frame(); // 0.5 to 1 s: the sound only
    xHost::xSFModChannelInfo const* const pSoundInfo = FindChannel(pSoundChannel);
    ASSERT_NE(pSoundInfo, nullptr);
    EXPECT_FALSE(pSoundInfo->m_bPaused);
    xHost::xSFModChannelInfo const* const pEventInfo = FindChannel(Info(pEvent).m_pChannel);
    ASSERT_NE(pEventInfo, nullptr);
    EXPECT_TRUE(pEventInfo->m_bPaused);
    g_oFModAudioModule.SetEventCategoryPaused(*pMaster, false);
    for (int i = 0; i < 10; ++i)
        Frame(); // 1 to 1.5 s: both
    EndScene();
    EXPECT_EQ(FindChannel(pSoundChannel), nullptr) << "the sound stops at once";
    EXPECT_EQ(Info(pEvent).m_iState, 2) << "the event fades out";
    // The scene has ended, so just the audio is stepped. The fade begins at 1.5 s and is over at
    // 2.0 s; 14 steps of 0.05 s leave 0.2 s of silence to measure.
    for (int i = 0; i < 14; ++i)
        Step(); // 1.5 to 2.2 s: the fade of 0.5 s, then silence
    EXPECT_EQ(Info(pEvent).m_pEvent, nullptr) << "released at its end";
    EXPECT_FALSE(rEvent.m_oInstance.HasEvent()) << "its end emptied the handle";
    g_oFModAudioModule.TerminateModule();

    std::vector<float> const vCapture = ReadCapture(Path("capture.wav"));
    // 2 channels of 48000 samples over 2.2 s are 211200 floats. A shorter capture would cut the
    // last window and make its silence meaningless.
    ASSERT_GE(vCapture.size(), size_t(2 * 48000 * 2.2));
    // Turns seconds into frame numbers: 0.1 to 0.5 s are the frames 4800 to 24000. Rms handles the
    // two channels itself.
    auto window = [&](double from, double to) { return Rms(vCapture, size_t(from * 48000), size_t(to * 48000)); };
    // The windows keep at least 0.05 s away from a start, a pause or the fade's end, apart from
    // those opening at 1.5 s, which are meant to catch the fade from its beginning.
    double const dBoth = window(0.1, 0.5);
    double const dSoundOnly = window(0.6, 1.0);
    EXPECT_GT(dBoth, 0.05) << "the capture is not silent";
    EXPECT_GT(dSoundOnly, 0.02) << "pausing the master category leaves the sound";
    // Compared with the level of both together, not with a fixed number: without the event it
    // falls under 80 percent, and after the pause it has to come back above that.
    EXPECT_LT(dSoundOnly, dBoth * 0.8) << "and holds the event";
    EXPECT_GT(window(1.1, 1.5), dBoth * 0.8);
    EXPECT_GT(window(1.5, 1.7), 0.01) << "the event fading out";
    EXPECT_LT(window(1.5, 1.7), dBoth);
    EXPECT_LT(window(2.05, 2.2), 1e-4) << "then nothing";
}
