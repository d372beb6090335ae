// Event references and the handles taken from them, on the sound stand-in:
// stored forms by version, the data-driven reconciliation, radii, the
// code-driven check, instances and their callbacks, the simple event.
#include "Audio/xAudioEventTestSupport.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Support/xTestRecordSerializer.h"
#include "Support/xTestRoundTrip.h"

#include <cfloat>
#include <memory>
#include <string>
#include <vector>

namespace
{
using xTTokens = std::vector<xCTestRecordSerializer::xSToken>;

// The value tokens an object saves.
xTTokens Save(xISerializable& object)
{
    // True makes the recorder a saver; Loader below passes false to read tokens back.
    xCTestRecordSerializer oSaver(true);
    EXPECT_TRUE(object.Serialize(oSaver));
    return oSaver.GetValues();
}

// Turns a token list, often edited by the test, into a reader. A class id of 0 registers no class
// info; otherwise the class is announced as version 1.minor, which is how a test selects an older
// layout. It uses EXPECT because ASSERT cannot return from a function that has a result.
std::unique_ptr<xCTestRecordSerializer> Loader(xTTokens const& tokens, xUInt32 classId = 0, unsigned minor = 0)
{
    auto pLoader = std::make_unique<xCTestRecordSerializer>(false);
    EXPECT_TRUE(pLoader->PushLoadInfo());
    if (classId)
        pLoader->AddLoadedClassInfo(classId, "class"_xs, xSClassInfo(1, minor));
    for (auto const& rToken : tokens)
        pLoader->Add(rToken);
    return pLoader;
}

// Gives the index of the first string token equal to the text, or the token count when there is
// none, so callers check the result against size() before they use it.
size_t FindString(xTTokens const& tokens, char const* text)
{
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].m_eKind == xCTestRecordSerializer::eString && tokens[i].m_sText == text)
            return i;
    return tokens.size();
}

// Target of a handle's finished call. It counts the calls and keeps what the last one passed.
struct xSFinished
{
    int m_iCalls = 0;
    bool m_bStolen = false;
    xCFModEventInstance* m_pHandle = nullptr;
    bool m_bHandleEmpty = false;
    void Done(xCFModEventInstance& handle, bool stolen)
    {
        ++m_iCalls;
        m_bStolen = stolen;
        m_pHandle = &handle;
        // Has to be read during the call: it shows that the handle is emptied before its owner is
        // told, which a look at the handle afterwards could not prove.
        m_bHandleEmpty = !handle.HasEvent();
    }
};

class xCFModEventTest : public xCAudioEventTest
{
protected:
    // Works for the plain, data-driven and code-driven events alike. The reference and name are
    // set first because Initialize looks the event up by them; an unknown name leaves the event
    // without a description. Tests pair this with Terminate.
    template <class T = xCFModEvent>
    void Init(T& event, char const* name)
    {
        event.SetProjectRefAndEventName(ProjectRef(), xCTStr<char>(name));
        event.Initialize();
    }
};
} // namespace

TEST_F(xCFModEventTest, StoredFormsByVersionReadTheirBlocksAndSaveBackTheSame)
{
    xCFModEvent oEvent;
    oEvent.SetProjectRefAndEventName(ProjectRef(), "A/Wind"_xs);
    oEvent.m_bLegacy = true;
    // Values unlike the defaults, so the version-0 read below would show it if any of them leaked
    // through.
    oEvent._SetOverrideRadius(true, xCFloatInterval(2.0f, 30.0f));
    xTTokens const vFull = Save(oEvent);
    // A version-0 record ends after the name and keeps the defaults.
    size_t const uName = FindString(vFull, "A/Wind");
    ASSERT_LT(uName, vFull.size());
    // Keeps the tokens up to and including the name; the first token is the version and is set to
    // 0 to match.
    xTTokens vOld(vFull.begin(), vFull.begin() + long(uName) + 1);
    vOld[0].m_u64Value = 0;
    auto const oOld = Loader(vOld);
    xCFModEvent oRead;
    ASSERT_TRUE(oRead.Serialize(*oOld));
    // Success alone is not enough: the reader must also have used up the record exactly.
    EXPECT_TRUE(oOld->IsAtEnd());
    EXPECT_STREQ(oRead.GetEventName().Sz(), "A/Wind");
    EXPECT_FALSE(oRead.m_bLegacy);
    EXPECT_FALSE(oRead.m_bOverridePitch);
    EXPECT_FALSE(oRead.m_bOverrideRadius);
    EXPECT_EQ(oRead.m_oPitchInterval, xCFloatInterval(-1.0f, 1.0f));
    EXPECT_EQ(oRead.m_oRadiusInterval, xCFloatInterval(0.0f, 0.0f));
    // A version from the future is refused.
    xTTokens vFuture = vFull;
    vFuture[0].m_u64Value = 4;
    auto const oFuture = Loader(vFuture);
    EXPECT_FALSE(xCFModEvent().Serialize(*oFuture));

    // Data-driven: minor 1 has the pitch block before the parameters and the
    // radius block after them, minor 0 the pitch block only, minor 2 neither.
    xCFModDataDrivenEvent oData;
    oData.SetProjectRefAndEventName(ProjectRef(), "A/Wind"_xs);
    // 0.75 serves as a marker for finding the volume among the tokens. It is exact in binary, so
    // the float compares equal to the recorded double, and the parameter's 1.5 cannot be mistaken
    // for it.
    oData.m_fVolume = 0.75f;
    xCFModDataDrivenEventParameter oParameter;
    oParameter.m_sName = "Foo";
    oParameter.m_fValue = 1.5f;
    oData.m_vParameters.AddCopy(oParameter);
    xTTokens const vData = Save(oData);
    size_t uVolume = 0;
    // Stops at the first float token of 0.75, or at size() if there is none, which the ASSERT
    // catches.
    while (uVolume < vData.size() && !(vData[uVolume].m_eKind == xCTestRecordSerializer::eFloat &&
                                       vData[uVolume].m_dValue == 0.75))
        ++uVolume;
    ASSERT_LT(uVolume, vData.size());
    // Rebuilds each older layout from the current one by inserting blocks. Minor 0 gives volume,
    // pitch, parameters; minor 1 gives volume, pitch, parameters, radius; minor 2 is the saved
    // record unchanged.
    for (unsigned uMinor : {0u, 1u, 2u})
    {
        xTTokens vTokens(vData.begin(), vData.begin() + long(uVolume) + 1);
        if (uMinor < 2)
        {
            // A block is minimum, maximum and override flag. -3 and 3 differ from the default -1
            // and 1, so a maximum of 3 proves the block was read and 1 that it was not there.
            vTokens.emplace_back(xCTestRecordSerializer::eFloat, "");
            vTokens.back().m_dValue = -3.0;
            vTokens.emplace_back(xCTestRecordSerializer::eFloat, "");
            vTokens.back().m_dValue = 3.0;
            vTokens.emplace_back(xCTestRecordSerializer::eBool, "", 1u);
        }
        // The rest of the saved record: the parameter count and the parameters.
        vTokens.insert(vTokens.end(), vData.begin() + long(uVolume) + 1, vData.end());
        if (uMinor == 1)
        {
            vTokens.emplace_back(xCTestRecordSerializer::eFloat, "");
            vTokens.back().m_dValue = 4.0;
            vTokens.emplace_back(xCTestRecordSerializer::eFloat, "");
            vTokens.back().m_dValue = 40.0;
            vTokens.emplace_back(xCTestRecordSerializer::eBool, "", 1u);
        }
        auto const oLoader = Loader(vTokens, xCFModDataDrivenEvent::c_u32MetaClassId, uMinor);
        xCFModDataDrivenEvent oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(*oLoader)) << uMinor;
        // A block read for the wrong minor would leave tokens over or run out of them, so this
        // checks the layout as much as the values do.
        EXPECT_TRUE(oLoader->IsAtEnd()) << uMinor;
        EXPECT_EQ(oLoaded.m_bOverridePitch, uMinor < 2) << uMinor;
        EXPECT_EQ(oLoaded.m_oPitchInterval.m_tMax, uMinor < 2 ? 3.0f : 1.0f) << uMinor;
        EXPECT_EQ(oLoaded.m_bOverrideRadius, uMinor == 1) << uMinor;
        EXPECT_EQ(oLoaded.m_oRadiusInterval.m_tMax, uMinor == 1 ? 40.0f : 0.0f) << uMinor;
        ASSERT_EQ(oLoaded.m_vParameters.GetCount(), 1u) << uMinor;
        EXPECT_EQ(oLoaded.m_vParameters[0].m_fValue, 1.5f);
    }

    // Both real formats save back what they loaded.
    for (xISerializable* pObject : std::vector<xISerializable*>{&oEvent, &oData})
    {
        // Compares text with text: the object is written to a string, and the copies loaded from
        // the text and the binary form must give the same string.
        xCTString<char> sFirst;
        ASSERT_TRUE(xISerializable::CopyToString(*pObject, sFirst));
        xSTestRoundTrip const oTrip = xTestRoundTrip(*pObject);
        ASSERT_TRUE(oTrip.m_bText && oTrip.m_bBinary);
        for (xISerializable* pCopy : {oTrip.m_pFromText, oTrip.m_pFromBinary})
        {
            xCTString<char> sAgain;
            ASSERT_TRUE(xISerializable::CopyToString(*pCopy, sAgain));
            EXPECT_STREQ(sAgain.Sz(), sFirst.Sz());
        }
        // The loaded copies belong to the test, which destroys both.
        xTestDestroyObjects({oTrip.m_pFromText, oTrip.m_pFromBinary});
    }
}

TEST_F(xCFModEventTest, DamagedDataDrivenFormsLoadWithDefaultsOrFail)
{
    xCFModDataDrivenEvent oData;
    oData.SetProjectRefAndEventName(ProjectRef(), "A/Wind"_xs);
    xTTokens const vData = Save(oData);
    // The volume is the last float before the parameter count.
    size_t uVolume = vData.size() - 2;
    ASSERT_EQ(vData[uVolume].m_eKind, xCTestRecordSerializer::eFloat);
    // One value above the range, one below and one that is no number. Loading succeeds for all
    // three: 2.0 becomes 1, -0.5 becomes 0, and NaN, which fails both comparisons in the
    // expectation, becomes 1.
    for (double dVolume : {2.0, -0.5, double(NAN)})
    {
        xTTokens vTokens = vData;
        vTokens[uVolume].m_dValue = dVolume;
        auto const oLoader = Loader(vTokens, xCFModDataDrivenEvent::c_u32MetaClassId, 2);
        xCFModDataDrivenEvent oLoaded;
        ASSERT_TRUE(oLoaded.Serialize(*oLoader)) << dVolume;
        EXPECT_EQ(oLoaded.m_fVolume, dVolume == 2.0 ? 1.0f : dVolume < 0.0 ? 0.0f : 1.0f) << dVolume;
    }
    // An absurd parameter count, and every cut of the record, fail.
    xTTokens vAbsurd = vData;
    // The last token is the parameter count, and no parameters follow it.
    vAbsurd.back().m_u64Value = 0xFFFFFFFFu;
    auto const oAbsurd = Loader(vAbsurd, xCFModDataDrivenEvent::c_u32MetaClassId, 2);
    EXPECT_FALSE(xCFModDataDrivenEvent().Serialize(*oAbsurd));
    // Starts with an empty record and stops one token short of the full one, so each proper prefix
    // is tried and the valid record is not.
    for (size_t uCut = 0; uCut < vData.size(); ++uCut)
    {
        auto const oCut = Loader(xTTokens(vData.begin(), vData.begin() + long(uCut)),
                                             xCFModDataDrivenEvent::c_u32MetaClassId, 2);
        EXPECT_FALSE(xCFModDataDrivenEvent().Serialize(*oCut)) << uCut;
    }
}

TEST_F(xCFModEventTest, InitialisingReconcilesTheStoredParametersWithTheProject)
{
    xCFModDataDrivenEvent oData;
    // "Old" is unknown to the project's event and "Foo" is known, so initialising has one entry to
    // drop and one to keep.
    for (auto const& rStored : {std::pair<char const*, float>{"Old", 3.0f}, {"Foo", 1.5f}})
    {
        xCFModDataDrivenEventParameter oParameter;
        oParameter.m_sName = rStored.first;
        oParameter.m_fValue = rStored.second;
        oData.m_vParameters.AddCopy(oParameter);
    }
    Init(oData, "A/Wind");
    ASSERT_NE(oData.GetDesc(), nullptr);
    // Still two, but not the same two: "Old" is gone, "Foo" has moved to the front and "Intensity"
    // was added from the project.
    ASSERT_EQ(oData.m_vParameters.GetCount(), 2u);
    EXPECT_STREQ(oData.m_vParameters[0].m_sName.Sz(), "Foo");
    EXPECT_EQ(oData.m_vParameters[0].m_fValue, 1.5f) << "a parameter in both keeps its value";
    EXPECT_STREQ(oData.m_vParameters[1].m_sName.Sz(), "Intensity");
    EXPECT_EQ(oData.m_vParameters[1].m_fValue, 5.0f) << "a new one starts at the middle of [0, 10]";
    EXPECT_NE(oData.m_vParameters[0].m_pParameter, nullptr);

    // Every instance gets the volume and the values.
    oData.m_fVolume = 0.25f;
    xCFModEvent3dInstance oInstance;
    ASSERT_TRUE(oData.TryStart3dInstance(oInstance, xCVec3(1.0f, 2.0f, 3.0f)));
    xHost::xSFModEventInfo const oInfo = Info(oInstance.m_pEvent);
    EXPECT_EQ(oInfo.m_fVolume, 0.25f);
    ASSERT_EQ(oInfo.m_vParameters.size(), 2u);
    // The playing event lists Intensity first and Foo second, the reverse of m_vParameters. Values
    // of 5.0 and 1.5 in this order show that they are applied to the matching parameter and not by
    // position.
    EXPECT_EQ(oInfo.m_vParameters[0].second, 5.0f);
    EXPECT_EQ(oInfo.m_vParameters[1].second, 1.5f);
    EXPECT_EQ(oInfo.m_v3Position.z, 3.0f);
    // The step after the stop lets the end of the event be processed before the reference is
    // terminated.
    oInstance.Stop(true);
    Step();
    oData.Terminate();
    EXPECT_FALSE(oData.IsInitialized());
    EXPECT_EQ(oData.GetDesc(), nullptr);
}

TEST_F(xCFModEventTest, RadiiFollowTheOverrideOrTheDescription)
{
    // A two-dimensional event has no radius of its own, so the result is 0 until the override is
    // switched on; then the override's 2 and 30 are returned, even though the event stays
    // two-dimensional.
    xCFModEvent oFlat;
    Init(oFlat, "A/Flat");
    EXPECT_TRUE(oFlat.IsFMod2d());
    EXPECT_EQ(oFlat.GetRadiusMax(), 0.0f) << "two-dimensional, no override";
    oFlat._SetOverrideRadius(true, xCFloatInterval(2.0f, 30.0f));
    EXPECT_EQ(oFlat.GetRadiusMax(), 30.0f);
    EXPECT_EQ(oFlat.GetRadiusMin(), 2.0f);
    xCFModEvent oWind;
    Init(oWind, "A/Wind");
    EXPECT_EQ(oWind.GetRadiusMax(), 30.0f);
    EXPECT_EQ(oWind.GetFModRolloffMode(), unsigned(FMOD_3D_INVERSEROLLOFF));
    EXPECT_EQ(oWind.GetFModParametersCount(), 2);
    xCFModEvent oNone;
    // Initialising with an unknown name is allowed and leaves no description. The getters then
    // answer with fixed failure values, such as -1 for the parameter count, which differs from the
    // 0 of an event without parameters.
    Init(oNone, "A/Missing");
    EXPECT_EQ(oNone.GetDesc(), nullptr);
    EXPECT_EQ(oNone.GetFModRolloffMode(), 0x200000u) << "a failed property read";
    EXPECT_EQ(oNone.GetFMod3dRadiusMax(), -FLT_MAX);
    EXPECT_EQ(oNone.GetFModParametersCount(), -1);
    // The check passes for an event that is found and for a reference that names nothing. It fails
    // for a name the project lacks and for a project that cannot be loaded.
    EXPECT_TRUE(oWind.GameCheck());
    EXPECT_FALSE(oNone.GameCheck());
    EXPECT_TRUE(xCFModEvent().GameCheck()) << "an empty reference passes";
    xCFModEvent oOther;
    oOther.SetProjectRefAndEventName(xCResourceRef("Sound"_xs, "Gone.fev"_xs, nullptr), "A/Wind"_xs);
    EXPECT_FALSE(oOther.GameCheck()) << "a project that did not load";
    // Assignment of an initialised reference initialises it again on the new event.
    oNone = oWind;
    // oNone had no description before the assignment, so finding one now shows that it was looked
    // up again under the new name.
    EXPECT_TRUE(oNone.IsInitialized());
    EXPECT_NE(oNone.GetDesc(), nullptr);
    EXPECT_STREQ(oNone.GetEventName().Sz(), "A/Wind");
    // oOther is left out because it was never initialised.
    for (xCFModEvent* pEvent : {&oFlat, &oWind, &oNone})
        pEvent->Terminate();
}

TEST_F(xCFModEventTest, TheCodeDrivenCheckReportsItsFindingsAtPreStartOnly)
{
    // One row of the table: how the event is set up, which parameter ranges the code claims to
    // need, and the exact report entries in order. An empty entry list means that the check must
    // stay silent.
    struct xSCase
    {
        char const* m_szWhat;
        char const* m_szEvent; // null: not initialised
        std::vector<xCFModCodeDrivenEventParameter> m_vExpected;
        xSGameCheck::EType m_eKind;
        std::vector<std::pair<xSGameReportLevel::EType, std::string>> m_vEntries;
    };
    // The project gives Foo the range [0, 2] and Intensity [0, 10]. Expecting Foo in [1, 2]
    // therefore reports the minimum alone, while Intensity in [1, 2.5] reports both ends. The last
    // row repeats the first row's uninitialised event at post-start, where nothing is reported.
    std::vector<xSCase> const vCases = {
        {"not initialised", nullptr, {}, xSGameCheck::ePreStart,
         {{xSGameReportLevel::eWarning, "Code driven FMod event 'A/Wind' was not initialized"}}},
        {"not assigned", "", {}, xSGameCheck::ePreStart,
         {{xSGameReportLevel::eInfo, "Code driven FMod event was not assigned"}}},
        {"unknown event", "A/Missing", {}, xSGameCheck::ePreStart, {}},
        {"unexpected minimum", "A/Wind", {{"Foo"_xs, xCFloatInterval(1.0f, 2.0f)}}, xSGameCheck::ePreStart,
         {{xSGameReportLevel::eWarning,
           "Parameter 'Foo' in event 'A/Wind' has unexpected range minimum (0 instead of expected 1)"}}},
        {"both ends", "A/Wind", {{"Intensity"_xs, xCFloatInterval(1.0f, 2.5f)}}, xSGameCheck::ePreStart,
         {{xSGameReportLevel::eWarning,
           "Parameter 'Intensity' in event 'A/Wind' has unexpected range minimum (0 instead of expected 1)"},
          {xSGameReportLevel::eWarning,
           "Parameter 'Intensity' in event 'A/Wind' has unexpected range maximum (10 instead of expected 2.5)"}}},
        {"missing parameter", "A/Wind", {{"Bar"_xs, xCFloatInterval()}, {"Foo"_xs, xCFloatInterval(0.0f, 2.0f)}},
         xSGameCheck::ePreStart,
         {{xSGameReportLevel::eWarning, "Could not find parameter 'Bar' in event 'A/Wind'"}}},
        {"post-start", nullptr, {}, xSGameCheck::ePostStart, {}},
    };
    for (xSCase const& rCase : vCases)
    {
        xCFModCodeDrivenEvent oEvent;
        // A null name still sets the reference to A/Wind but skips Initialize, which is why the
        // warning can name the event. An empty name is initialised and counts as not assigned.
        if (rCase.m_szEvent)
            Init(oEvent, rCase.m_szEvent);
        else
            oEvent.SetProjectRefAndEventName(ProjectRef(), "A/Wind"_xs);
        xCGameReport oReport;
        oEvent.CheckParameters(xCTBuffer<xCFModCodeDrivenEventParameter const>(rCase.m_vExpected.data(),
                                                                              unsigned(rCase.m_vExpected.size())),
                               rCase.m_eKind, oReport);
        // An ASSERT, since the loop below indexes the report by the expected count.
        ASSERT_EQ(oReport.GetEntries().GetCount(), rCase.m_vEntries.size()) << rCase.m_szWhat;
        for (size_t i = 0; i < rCase.m_vEntries.size(); ++i)
        {
            xCGameReportEntry const& rEntry = *oReport.GetEntries()[unsigned(i)];
            EXPECT_EQ(rEntry.GetLevel(), rCase.m_vEntries[i].first) << rCase.m_szWhat;
            EXPECT_EQ(std::string(rEntry.GetText().Sz()), rCase.m_vEntries[i].second) << rCase.m_szWhat;
            EXPECT_EQ(rEntry.GetId(), 0u);
        }
        oEvent.Terminate();
    }
}

TEST_F(xCFModEventTest, InstancesDrawPitchesKeepRadiiAndFollowTheirDimension)
{
    xCFModEvent oWind;
    Init(oWind, "A/Wind");
    oWind._SetOverridePitch(true, xCFloatInterval(-1.0f, 1.0f));
    // The generator is global, so it is seeded right before the starts. The expected pitches are
    // its first three draws within [-1, 1]; any other draw in between would shift them.
    g_oFModDataDrivenEventRandom.SetSeed(1);
    xCFModEvent3dInstance aInstances[3];
    float const afExpected[3] = {-0.9975f, 0.1272f, -0.6134f};
    for (int i = 0; i < 3; ++i)
    {
        ASSERT_TRUE(oWind.TryStart3dInstance(aInstances[i], xCVec3::Null));
        EXPECT_NEAR(Info(aInstances[i].m_pEvent).m_fPitchTones, afExpected[i], 1e-4) << i;
    }
    // The radius override: a 3-D event takes it for this instance only, a
    // two-dimensional one keeps its own distances.
    oWind._SetOverrideRadius(true, xCFloatInterval(4.0f, 12.0f));
    xCFModEvent3dInstance oNear;
    ASSERT_TRUE(oWind.Get3dInstance(oNear));
    // The override's maximum of 12 reaches the instance, while the description still says 30, so
    // other users of the event are unaffected.
    EXPECT_EQ(Info(oNear.m_pEvent).m_fMaxDistance, 12.0f);
    EXPECT_EQ(xFMod::GetEvent3dMaxDistance(*oWind.GetDesc()), 30.0f);
    xCFModEvent oFlat;
    Init(oFlat, "A/Flat");
    oFlat._SetOverrideRadius(true, xCFloatInterval(4.0f, 12.0f));
    xCFModEventXdInstance oXd;
    ASSERT_TRUE(oFlat.TryStartXdInstance(oXd, xCVec3(7.0f, 7.0f, 7.0f)));
    EXPECT_TRUE(oXd.m_b2d);
    xHost::xSFModEventInfo const oFlatInfo = Info(oXd.m_pEvent);
    // The flat event keeps its own 50 in spite of the override's 12.
    EXPECT_EQ(oFlatInfo.m_fMaxDistance, 50.0f);
    EXPECT_EQ(oFlatInfo.m_v3Position.x, 0.0f) << "the position is ignored";
    // Updating the position of a two-dimensional instance reports success although it changes
    // nothing, so callers need not ask for the dimension first.
    EXPECT_TRUE(oXd.TryUpdate3d(xCVec3(1.0f, 1.0f, 1.0f)));
    EXPECT_EQ(Info(oXd.m_pEvent).m_v3Position.x, 0.0f);
    xCFModEventXdInstance oForced;
    // An explicit mode overrides the event's own dimension, in both directions. The handle is
    // reused, so the second call also shows that the flag is set anew on each take.
    ASSERT_TRUE(oWind.GetXdInstance(oForced, xSFModXdMode::e2d));
    EXPECT_TRUE(oForced.m_b2d);
    ASSERT_TRUE(oFlat.GetXdInstance(oForced, xSFModXdMode::e3d));
    EXPECT_FALSE(oForced.m_b2d);

    // Failed takes leave the handle untouched.
    xCFModEvent oNone;
    Init(oNone, "A/Missing");
    // Remembered so that the failed start below can be shown to keep the same event in the handle,
    // not merely some event.
    FMOD::Event* const pHeld = aInstances[0].m_pEvent;
    EXPECT_FALSE(oNone.TryStart3dInstance(aInstances[0], xCVec3::Null));
    EXPECT_EQ(aInstances[0].m_pEvent, pHeld);
    xCFModEvent2dInstance oFlatHandle;
    // A reference that was never initialised reports failure in the same way as an unknown event.
    EXPECT_FALSE(xCFModEvent().Get2dInstance(oFlatHandle));
    for (xCFModEvent* pEvent : {&oWind, &oFlat, &oNone})
        pEvent->Terminate();
}

TEST_F(xCFModEventTest, AHandleIsEmptiedAndToldOnceWhenItsEventEnds)
{
    xCFModEvent oClick;
    Init(oClick, "A/Click");
    // Declared before the handle that calls it, so it is destroyed after it.
    xSFinished oFinished;
    xCFModEvent2dInstance oHandle;
    oHandle.m_oFinishedCall = xCFModEventInstance::xTFinishedCall(&oFinished, &xSFinished::Done);
    ASSERT_TRUE(oClick.TryStart2dInstance(oHandle));
    FMOD::Event* const pFirst = oHandle.m_pEvent;
    // Reusing the handle detaches the first event, which plays on and ends silently.
    ASSERT_TRUE(oClick.TryStart2dInstance(oHandle));
    // Both events now run side by side, but the first has lost its callback, so the handle can
    // hear from the second alone.
    EXPECT_NE(oHandle.m_pEvent, pFirst);
    EXPECT_EQ(Info(pFirst).m_iState, 1);
    EXPECT_FALSE(Info(pFirst).m_bHasCallback);
    // Three steps make 0.15 s, short of the click's 0.2 s. Two more make 0.25 s, by which time
    // both events have ended; a count of 1 and not 2 shows that the detached one stayed silent.
    Step(3);
    EXPECT_EQ(oFinished.m_iCalls, 0);
    Step(2);
    ASSERT_EQ(oFinished.m_iCalls, 1) << "0.2 s at 0.05 s a step";
    EXPECT_FALSE(oFinished.m_bStolen);
    EXPECT_EQ(oFinished.m_pHandle, &oHandle);
    EXPECT_TRUE(oFinished.m_bHandleEmpty);
    EXPECT_FALSE(oHandle.HasEvent());
    Step(5);
    EXPECT_EQ(oFinished.m_iCalls, 1);
    // Stop keeps the event in the handle until the end is reported.
    ASSERT_TRUE(oClick.TryStart2dInstance(oHandle));
    // Stopping is a request: the handle still holds its event until the next step delivers the
    // finished call, which brings the count to 2. Once emptied, the handle has nothing to stop and
    // TryStop returns false.
    EXPECT_TRUE(oHandle.TryStop(true));
    EXPECT_TRUE(oHandle.HasEvent());
    Step();
    EXPECT_EQ(oFinished.m_iCalls, 2);
    EXPECT_FALSE(oHandle.TryStop(true));
    oClick.Terminate();
}

TEST_F(xCFModEventTest, AStolenEventEmptiesItsHandleAndSaysSo)
{
    xCFModEvent oLone;
    Init(oLone, "A/Lone");
    // One recorder per handle, to tell whose call arrived.
    xSFinished oFirst, oSecond;
    xCFModEvent3dInstance oA, oB;
    oA.m_oFinishedCall = xCFModEventInstance::xTFinishedCall(&oFirst, &xSFinished::Done);
    oB.m_oFinishedCall = xCFModEventInstance::xTFinishedCall(&oSecond, &xSFinished::Done);
    ASSERT_TRUE(oLone.TryStart3dInstance(oA, xCVec3::Null));
    // Starting the second instance takes the event away from the first. The first handle hears of
    // it by the next step, marked as stolen, while the second plays on.
    ASSERT_TRUE(oLone.TryStart3dInstance(oB, xCVec3::Null));
    Step();
    EXPECT_EQ(oFirst.m_iCalls, 1);
    EXPECT_TRUE(oFirst.m_bStolen);
    EXPECT_FALSE(oA.HasEvent());
    EXPECT_EQ(oSecond.m_iCalls, 0);
    // Long enough for the second event to end by itself: its call carries no stolen mark, and the
    // first handle is not told again.
    Step(10);
    EXPECT_EQ(oFirst.m_iCalls, 1);
    EXPECT_EQ(oSecond.m_iCalls, 1);
    EXPECT_FALSE(oSecond.m_bStolen);
    oLone.Terminate();
}

TEST_F(xCFModEventTest, AHandleGoneBeforeItsEventEndsIsNotCalled)
{
    xCFModEvent oClick;
    Init(oClick, "A/Click");
    FMOD::Event* pEvent = nullptr;
    {
        // Held by pointer inside a block so that the handle dies while its event is still playing.
        auto pHandle = std::make_unique<xCFModEvent2dInstance>();
        ASSERT_TRUE(oClick.TryStart2dInstance(*pHandle));
        pEvent = pHandle->m_pEvent;
        // A copy is plain data: its end leaves the event with the handle that took it.
        { xCFModEvent2dInstance const oCopy = *pHandle; }
        // Still registered after the copy is gone; had the copy's end cleared the callback, the
        // real handle would no longer be told.
        EXPECT_TRUE(Info(pEvent).m_bHasCallback);
    }
    // The dying handle removes both the callback and the user data, so the event cannot call into
    // freed memory when it ends during the steps below.
    EXPECT_FALSE(Info(pEvent).m_bHasCallback);
    EXPECT_EQ(Info(pEvent).m_pUserData, nullptr);
    Step(10);
    EXPECT_EQ(Info(pEvent).m_iState, 3);
    oClick.Terminate();
}

TEST_F(xCFModEventTest, ParametersAreFoundByNameAndBoundForUpdates)
{
    xCFModEvent oWind;
    Init(oWind, "A/Wind");
    xCFModEvent3dInstance oInstance;
    ASSERT_TRUE(oWind.Get3dInstance(oInstance));
    // The unknown name sits in the middle, to show that the search goes on after a miss.
    xCTStr<char> const aNames[3] = {"Foo"_xs, "None"_xs, "Intensity"_xs};
    xCFModEventParameter aParameters[3];
    // Results land at the index of their name. One miss makes the whole call return false, yet the
    // found parameters are filled in and the missing one has a null pointer, so a caller may check
    // them one by one.
    EXPECT_FALSE(oInstance.FindParameters(xCTBuffer<xCTStr<char> const>(aNames, 3),
                                          xCTBuffer<xCFModEventParameter>(aParameters, 3)));
    EXPECT_STREQ(aParameters[0].GetFModName(), "Foo");
    EXPECT_EQ(aParameters[1].m_pParameter, nullptr);
    EXPECT_STREQ(aParameters[2].GetFModName(), "Intensity");
    // The middle of [0, 10].
    EXPECT_EQ(aParameters[2].GetFModRangeMedian(), 5.0f);
    xCTVector<xCFModEventParameter> vAll;
    oInstance.GetAllParameters(vAll);
    ASSERT_EQ(vAll.GetCount(), 2u);
    EXPECT_STREQ(vAll[0].GetFModName(), "Intensity");
    EXPECT_TRUE(oInstance.TryApplyParameter("Foo"_xs, 1.0f));
    EXPECT_FALSE(oInstance.TryApplyParameter("None"_xs, 1.0f));
    EXPECT_EQ(oInstance.ApplyParameter("None"_xs, 1.0f), 0);

    xCFModCodeDrivenEventParameterInstance oBound;
    // Unbound, it refuses the value instead of failing.
    EXPECT_FALSE(oBound.TryApplyValue(1.0f));
    // Binding stores the parameter and its range, so later updates need no search by name.
    ASSERT_TRUE(oBound.Initialize(oInstance, "Intensity"_xs));
    EXPECT_EQ(oBound.m_oRange, xCFloatInterval(0.0f, 10.0f));
    EXPECT_TRUE(oBound.TryApplyValue(7.0f));
    // Index 0 is Intensity, as in the order returned by GetAllParameters above.
    EXPECT_EQ(Info(oInstance.m_pEvent).m_vParameters[0].second, 7.0f);
    xCFModCodeDrivenEventParameterInstance const oCopy(oBound);
    EXPECT_EQ(oCopy.m_pParameter, oBound.m_pParameter);
    EXPECT_EQ(oCopy.m_oRange, xCFloatInterval()) << "a copy's range starts again";
    // A failed binding also drops the previous one: the pointer to Intensity is cleared, so later
    // values cannot go to the old parameter by mistake.
    EXPECT_FALSE(oBound.Initialize(oInstance, "None"_xs));
    EXPECT_EQ(oBound.m_pParameter, nullptr);
    EXPECT_FALSE(oBound.Initialize(xCFModEventInstance(), "Foo"_xs));
    oWind.Terminate();
}

namespace
{
// The counterpart of xSFinished for the simple event, whose finished call passes a different
// handle type.
struct xSSimpleFinished
{
    int m_iCalls = 0;
    bool m_bStolen = false;
    void Done(xCFModSimpleEvent&, bool stolen)
    {
        ++m_iCalls;
        m_bStolen = stolen;
    }
};
} // namespace

TEST_F(xCFModEventTest, TheSimpleEventHoldsItsLastEventAndIsToldOnlyOfIt)
{
    xCFModSimpleEvent oSimple;
    xSSimpleFinished oFinished;
    oSimple.m_oFinishedCall = xCFModSimpleEvent::xTFinishedCall(&oFinished, &xSSimpleFinished::Done);
    oSimple.Load(ProjectRef(), "A/Click"_xs);
    EXPECT_FALSE(oSimple.HasEvent());
    ASSERT_TRUE(oSimple.TryStart());
    FMOD::Event* const pFirst = oSimple.GetEvent();
    // Starting again replaces the held event without stopping the previous one, so both count as
    // live.
    ASSERT_TRUE(oSimple.TryStart());
    FMOD::Event* const pSecond = oSimple.GetEvent();
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(CountLive(), 2u) << "both play";
    // The first one's end leaves the second held and tracked.
    ASSERT_TRUE(oSimple.TryStart());
    FMOD::Event* const pThird = oSimple.GetEvent();
    {
        // A copy holds the same event; going, it leaves the original told.
        xCFModSimpleEvent const oCopy(oSimple);
        EXPECT_EQ(oCopy.GetEvent(), pThird);
        EXPECT_STREQ(oCopy.GetEventName().Sz(), "A/Click");
    }
    // Ends an event that the simple event no longer holds; the next step must neither call back
    // nor disturb the third.
    pFirst->stop(true);
    Step();
    EXPECT_EQ(oFinished.m_iCalls, 0);
    EXPECT_EQ(oSimple.GetEvent(), pThird);
    // Six steps since the starts make 0.3 s, past the click's 0.2 s, so the second and third
    // events have both ended. The single call belongs to the third, the one held.
    Step(5);
    EXPECT_EQ(oFinished.m_iCalls, 1);
    EXPECT_FALSE(oFinished.m_bStolen);
    EXPECT_FALSE(oSimple.HasEvent());

    // Unload stops at once and drops the project.
    ASSERT_TRUE(oSimple.TryStart());
    FMOD::Event* const pLast = oSimple.GetEvent();
    // The handle is empty at once, but the event's own state is checked after a step. The call
    // count stays at 1, so an owner that unloads must not wait for a finished call.
    oSimple.Unload();
    EXPECT_FALSE(oSimple.HasEvent());
    Step();
    EXPECT_EQ(Info(pLast).m_iState, 3);
    EXPECT_EQ(oFinished.m_iCalls, 1) << "unloading tells nothing";

    xCFModSimpleEvent oUnknown;
    oUnknown.Load(ProjectRef(), "A/Missing"_xs);
    // Load takes a name the project does not have; the failure shows when starting.
    EXPECT_FALSE(oUnknown.TryStart());
    xCFModSimpleEvent oDefault;
    oDefault.Load(c_rrDefaultResourceRef, "A/Click"_xs);
    EXPECT_FALSE(oDefault.TryStart()) << "a reference naming the default archive";
}

TEST_F(xCFModEventTest, AReloadedProjectGivesTheReferenceItsNewDescription)
{
    xCFModDataDrivenEvent oWind;
    Init(oWind, "A/Wind");
    // Kept for comparing addresses. After the reload it refers to the old project's data and must
    // not be dereferenced.
    FMOD::Event* const pBefore = oWind.GetDesc();
    ASSERT_NE(pBefore, nullptr);
    // Nothing is called on the reference itself in between, so a new description can come from the
    // notification alone.
    oWind.GetProject()->ForceDiskReload();
    ASSERT_NE(oWind.GetDesc(), nullptr) << "fetched again on the reloaded notification";
    EXPECT_NE(oWind.GetDesc(), pBefore) << "the old project's description is gone";
    xCFModEvent3dInstance oInstance;
    // Starts an event from the new description, which shows that it is usable and not just a
    // different pointer.
    EXPECT_TRUE(oWind.TryStart3dInstance(oInstance, xCVec3::Null));
    oWind.Terminate();
    // Terminating also gives up the reference's hold on the project.
    EXPECT_EQ(oWind.GetProject().Get(), nullptr);
}
