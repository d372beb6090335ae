// The sound bloc of cinematics on the sound stand-in: the span of a looping
// 3-D sound, a replay right after the exit, the 2-D path, old data and a
// cinematic without a scene.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Animation/Blocs/xCineBlocSound.h"
#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Kernel/Time/xTime.h"
#include "Support/xTestRecordSerializer.h"
#include "Support/xTestRoundTrip.h"

namespace
{
// The cinematic is a member of the fixture while its blocs live on the heap, so the fixture has to
// stop, unload and delete them before the base class clears what their sounds depend on.
class xCCineBlocSoundTest : public xCAudioSceneTest
{
protected:
    void TearDown() override
    {
        // The blocs let go of their sounds before the libraries are cleared.
        m_oCinematic.m_oPlayer.Stop();
        m_oCinematic.UnloadBlocsData();
        // RemoveBloc takes the bloc out of the vector, so index 0 is a different one each round.
        // The delete follows because AddSoundBloc made the bloc with new.
        while (!m_oCinematic.m_vpBlocs.IsEmpty())
        {
            xICineBloc* const pBloc = m_oCinematic.m_vpBlocs[0];
            m_oCinematic.RemoveBloc(*pBloc);
            delete pBloc;
        }
        xCAudioSceneTest::TearDown();
    }
    // Call this before Play, which loads the data of the blocs present at that moment. The
    // reference stays good until TearDown.
    xCCineBlocSound& AddSoundBloc(char const* file, float start, float duration, bool flat, bool loop)
    {
        auto* pBloc = new xCCineBlocSound();
        pBloc->m_fStartTime = start;
        pBloc->m_fDuration = duration;
        pBloc->m_oDesc.m_rrSound = xCResourceRef("Sound"_xs, xCTStr<char>(file), nullptr);
        pBloc->m_oDesc.m_b2d = flat;
        pBloc->m_oDesc.m_bCanLoop = loop;
        m_oCinematic.AddBloc(*pBloc);
        return *pBloc;
    }
    // The scene runs for a second first: a play at scene time t passes the
    // repeat guard only once t is 0.25 s past the last play time.
    void Play()
    {
        StartScene();
        // Twenty steps of 0.05 s bring the scene to about 1 s, well past 0.25 s after a last play
        // time of 0.
        for (int i = 0; i < 20; ++i)
        {
            m_oSceneTime.Increment(0.05f);
            m_pScene->_GameUpdate(m_oSceneTime);
        }
        m_oCinematic.m_fDuration = 5.0f;
        // The scene and level go into the context before the blocs load and register, so both are
        // there for them to use.
        m_oCinematic.m_oContext.m_pScene = m_pScene.get();
        m_oCinematic.m_oContext.m_pLevel = m_pLevel.get();
        m_oCinematic.LoadBlocsData();
        m_oCinematic.OnPostGameRegister();
        m_oCinematic.m_oPlayer.Restart(false, 0.0f, true);
    }
    // Only the cinematic's player moves here; the scene time stays where it was, which matters for
    // the repeat guard.
    void Advance(float dt)
    {
        xSTime oStep;
        oStep.m_fDelta = dt;
        m_oCinematic.m_oPlayer.Update(oStep);
    }

    xCCinematic m_oCinematic;
    xSTime m_oSceneTime{};
};
} // namespace

TEST_F(xCCineBlocSoundTest, ALoopingSoundPlaysAtTheOriginForTheSpanAndAgainOnReentry)
{
    xCCineBlocSound& rWind = AddSoundBloc("wind~L.wav", 1.0f, 2.0f, false, true);
    xCCineBlocSound& rClick = AddSoundBloc("click.wav", 1.0f, 2.0f, true, false);
    // The sound is placed at the cinematic's origin, so its channel is expected at x 2 and z 3.
    // The transform is set before playing starts.
    m_oCinematic.m_oContext.m_m4Transform.SetTranslation(xCVec3(2.0f, 0.0f, 3.0f));
    Play();
    EXPECT_EQ(rWind.Get3dInstance().GetChannel(), nullptr) << "before the span";
    // The span runs from 1.0 to 3.0 s, so 1.5 s is inside it for both blocs.
    Advance(1.5f);
    // The handle is kept to search the host's channels later, when the instance itself no longer
    // holds it.
    void* const pWind = rWind.Get3dInstance().GetChannel();
    xHost::xSFModChannelInfo const* pInfo = FindChannel(pWind);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(pInfo->m_iLoopCount, -1) << "loops until stopped";
    EXPECT_EQ(pInfo->m_v3Position.x, 2.0f);
    EXPECT_EQ(pInfo->m_v3Position.z, 3.0f);
    EXPECT_EQ(rWind.Get2dInstance().GetChannel(), nullptr);
    // The 2-D sound takes the 2-D instance and plays once.
    ASSERT_NE(FindChannel(rClick.Get2dInstance().GetChannel()), nullptr);
    EXPECT_EQ(rClick.Get3dInstance().GetChannel(), nullptr);
    EXPECT_EQ(rClick.Get2dInstance().GetLoopCount(), 0u);
    Step(4);
    EXPECT_NE(FindChannel(pWind), nullptr) << "the 0.5 s sound still loops";

    // This brings the cinematic to 1.5 + 2.0 = 3.5 s, past the end of the span at 3.0.
    Advance(2.0f);
    EXPECT_FALSE(rWind.IsActive());
    EXPECT_EQ(FindChannel(pWind), nullptr) << "stopped at the end";
    // A last play time of 0 lets the seek below pass the guard at the present scene time, which is
    // already beyond 0.25 s.
    EXPECT_EQ(rWind.m_oDesc.GetLastPlayTime(), 0.0f) << "the repeat guard is cleared";

    // Seeking back into the span at the same scene time plays again.
    m_oCinematic.m_oPlayer.Restart(false, 1.5f, true);
    ASSERT_TRUE(rWind.IsActive());
    EXPECT_NE(FindChannel(rWind.Get3dInstance().GetChannel()), nullptr);

    // Without a scene nothing plays.
    m_oCinematic.m_oPlayer.Stop();
    // The player was stopped first, so the sound that was playing ended while the scene was still
    // in the context.
    m_oCinematic.m_oContext.m_pScene = nullptr;
    size_t const uBefore = xHost::GetFModChannels().size();
    m_oCinematic.m_oPlayer.Restart(false, 1.5f, true);
    // Being active follows the span alone; a bloc that could not play its sound is active all the
    // same.
    EXPECT_TRUE(rWind.IsActive());
    EXPECT_EQ(rWind.Get3dInstance().GetChannel(), nullptr);
    EXPECT_EQ(xHost::GetFModChannels().size(), uBefore);
    m_oCinematic.m_oPlayer.Stop();
}

TEST_F(xCCineBlocSoundTest, ACopyOfAPlayingBlocSharesItsSoundAndPlaysNothing)
{
    xCCineBlocSound& rWind = AddSoundBloc("wind~L.wav", 1.0f, 2.0f, false, true);
    Play();
    Advance(1.5f);
    void* const pWind = rWind.Get3dInstance().GetChannel();
    ASSERT_NE(FindChannel(pWind), nullptr);
    {
        // The copy takes the settings and the loaded sound, but neither the active state nor the
        // playing instances. The inner scope ends its life before the checks on the original,
        // whose channel the copy's destructor must not stop.
        xCCineBlocSound oCopy(rWind);
        EXPECT_EQ(oCopy.m_fDuration, 2.0f);
        EXPECT_EQ(oCopy.m_fStartTime, 1.0f);
        ASSERT_TRUE(oCopy.m_oDesc.GetSound());
        EXPECT_EQ(oCopy.m_oDesc.GetSound().Get(), rWind.m_oDesc.GetSound().Get()) << "the loaded sound is shared";
        EXPECT_FALSE(oCopy.IsActive());
        EXPECT_EQ(oCopy.Get3dInstance().GetChannel(), nullptr);
        EXPECT_EQ(oCopy.Get2dInstance().GetChannel(), nullptr);
    }
    EXPECT_NE(FindChannel(pWind), nullptr) << "the copy's end leaves the original playing";
    EXPECT_TRUE(rWind.m_oDesc.GetSound()) << "and its sound loaded";
    m_oCinematic.m_oPlayer.Stop();
}

TEST_F(xCCineBlocSoundTest, OldDataTakesItsSoundFromTheLoneReference)
{
    xCCineBlocSound oStored;
    oStored.m_fDuration = 3.0f;
    xCTestRecordSerializer oSaver(true);
    ASSERT_TRUE(oStored.Serialize(oSaver));
    xCTResourceRef<xCSound> rrSound("Sound"_xs, "wind~L.wav"_xs);
    xCTestRecordSerializer oRefSaver(true);
    ASSERT_TRUE(rrSound.Serialize(oRefSaver, "m_rrSound"));

    // Minor 1: the base, the reference, the duration and no description.
    xCTestRecordSerializer oLoader(false);
    xCMetaClassSaveInfo oBase(*xTGetMetaClassOf<xICineBloc>());
    xCMetaClassSaveInfo oSound(*xTGetMetaClassOf<xCCineBlocSound>());
    // The lowered minor version is what sends Serialize down the path for old data; the base class
    // keeps its current version.
    oSound.m_uVersionMin = 1;
    oLoader.GrabClassSaveInfos().AddCopy(oBase);
    oLoader.GrabClassSaveInfos().AddCopy(oSound);
    std::vector<xCTestRecordSerializer::xSToken> const vSaved = oSaver.GetValues();
    // The old stream is put together from two saves: the tokens before the duration, which belong
    // to the base, then the lone reference, then the duration token. What follows it in the
    // current form is left out.
    size_t uAt = 0;
    for (; uAt < vSaved.size() && vSaved[uAt].m_sName != "m_fDuration"; ++uAt)
        oLoader.Add(vSaved[uAt]);
    // If the duration had not been found, the index would stand past the end and the read below
    // would be out of range.
    ASSERT_LT(uAt, vSaved.size());
    for (auto const& rToken : oRefSaver.GetValues())
        oLoader.Add(rToken);
    oLoader.Add(vSaved[uAt]);

    xCCineBlocSound oRead;
    // The volume is set before loading to show that reading old data leaves the rest of the
    // description alone.
    oRead.m_oDesc.m_fVolume = 0.5f;
    ASSERT_TRUE(oRead.Serialize(oLoader));
    // The loader must use up exactly the old tokens; one left over would mean that the reading
    // order differs from the old layout.
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_TRUE(oRead.m_oDesc.m_rrSound == rrSound);
    EXPECT_EQ(oRead.m_fDuration, 3.0f);
    EXPECT_EQ(oRead.m_oDesc.m_fVolume, 0.5f) << "the other settings keep their defaults";
    EXPECT_FALSE(oRead.m_oDesc.m_b2d);
    xCTString<char> sName;
    // The short name is the file without its folder, followed by 3D because m_b2d is false.
    oRead.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "wind~L.wav (3D)");

    // The current form in both stored forms; a stored negative length reads as 0.
    oRead.m_fDuration = -2.0f;
    oRead.m_oDesc.m_fVolume = 0.25f;
    xSTestRoundTrip const oTrip = xTestRoundTrip(oRead);
    ASSERT_TRUE(oTrip.m_bText);
    ASSERT_TRUE(oTrip.m_bBinary);
    // Both copies were made from an xCCineBlocSound, so the cast down from the serializable base
    // holds. The caller has to destroy them, which the last line does.
    for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
    {
        auto const& rBack = static_cast<xCCineBlocSound const&>(*pCopy);
        EXPECT_EQ(rBack.m_fDuration, 0.0f);
        EXPECT_TRUE(rBack.m_oDesc.m_rrSound == rrSound);
        EXPECT_EQ(rBack.m_oDesc.m_fVolume, 0.25f);
    }
    xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
}
