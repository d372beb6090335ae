// Game calls, signals, tests and probes: stored forms, the signal's call
// list, short names and the probe's answers.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Logic/xCombinerGameTest.h"
#include "Common/Game/Logic/xConditionalGameCall.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameProbe.h"
#include "Common/Game/Logic/xGameTest.h"
#include "Common/Game/Logic/xInputTesterGameTest.h"
#include "Common/Input/xInputKeyState.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/Game/Objects/xGoPtrUiExtender.h"
#include "Common/Game/Logic/xLogGameCall.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRoundTrip.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

// A test that answers what it is told, or nothing.
class xCFixedGameTest : public xIGameTest
{
    xMETA_CLASS(xCFixedGameTest, xIGameTest, 0x7E570E31);

public:
    // This is the raw answer. The inherited m_bNegate is not looked at here: the caller of this
    // override applies it, as the negated rows of the probe test show.
    bool _Call(bool& answer) override
    {
        // Returning false without touching the argument is part of the contract, as the probe test
        // checks that the caller's value survives.
        if (!m_bAnswers)
            return false;
        answer = m_bAnswer;
        return true;
    }
    void BuildShortName(xCTString<char>& name) const override { name = "Fixed"_xs; }

    bool m_bAnswers = true;
    bool m_bAnswer = true;
};
xREGISTER_CLASS(xCFixedGameTest);

namespace
{
// A loader that knows the versions of the call classes as saved today.
void AddCurrentCallVersions(xCTestRecordSerializer& loader)
{
    // The load info must be pushed before class versions can be added to it. A failed ASSERT_TRUE
    // leaves only this helper, so the calling test would run on with the failure recorded.
    ASSERT_TRUE(loader.PushLoadInfo());
    // A call reads its own fields through two base classes, so both need a version. This id is
    // written in decimal, and 8230 is 0x2026, close to the 0x202B below.
    loader.AddLoadedClassInfo(8230, "xISerializableCall0"_xs, xSClassInfo(1, 1));
    loader.AddLoadedClassInfo(0x202B, "xIGameCall"_xs, xSClassInfo(1, 1));
}

// A probe holding a new test, read from a record.
void LoadProbeWithTest(xCGameProbe& probe, xCFixedGameTest* test)
{
    // The test enters the probe by loading, in the way a saved file would bring it in. Callers
    // pass a new object and never delete it, because it belongs to the probe after a successful
    // load.
    xCTestRecordSerializer oLoader(false);
    ASSERT_TRUE(oLoader.PushLoadInfo());
    oLoader.AddLoadedClassInfo(0x201B, "xCGameProbe"_xs, xSClassInfo(1, 1));
    oLoader.AddPointer(test);
    ASSERT_TRUE(probe.Serialize(oLoader));
}
} // namespace

TEST(xGameCallTest, LogCallStoresMessageAndLevelAndRefusesAnUnknownLevel)
{
    xStartReflectionForTests();
    struct xSCase
    {
        int m_iLevel;
        bool m_bLoads;
    };
    // Levels 0 to 5 load. The value 6 is the first above the range and -1 the first below it, so
    // both ends of the check are covered.
    for (xSCase const& rCase : {xSCase{0, true}, xSCase{5, true}, xSCase{6, false}, xSCase{7, false}, xSCase{-1, false}})
    {
        xCTestRecordSerializer oLoader(false);
        AddCurrentCallVersions(oLoader);
        // The values must be queued in the order in which the call reads them: enabled flag,
        // delay, message and level.
        oLoader.AddBool(false);
        oLoader.AddFloat(2.5f);
        oLoader.AddString("door opened");
        oLoader.AddInt(rCase.m_iLevel);
        xCLogGameCall oCall;
        EXPECT_EQ(oCall.Serialize(oLoader), rCase.m_bLoads) << rCase.m_iLevel;
        // The level is read last, so the three fields before it hold the loaded values even when
        // the load is refused.
        EXPECT_FALSE(oCall.m_bEnable);
        EXPECT_EQ(oCall.m_fDelay, 2.5f);
        EXPECT_EQ(oCall.m_sMsg, "door opened"_xs);
        // A refused level is not stored, and the member keeps the Info it was constructed with.
        EXPECT_EQ(int(oCall.m_eLevel), rCase.m_bLoads ? rCase.m_iLevel : int(xSLogLevel::Info));
    }
}

TEST(xGameCallTest, CallsOfVersionOneZeroLoadWithoutDelay)
{
    xStartReflectionForTests();
    xCTestRecordSerializer oLoader(false);
    ASSERT_TRUE(oLoader.PushLoadInfo());
    oLoader.AddLoadedClassInfo(8230, "xISerializableCall0"_xs, xSClassInfo(1, 1));
    // Minor version 0 tells the reader that the record has no delay. With 1 here it would look for
    // a float where the message "m" stands.
    oLoader.AddLoadedClassInfo(0x202B, "xIGameCall"_xs, xSClassInfo(1, 0));
    oLoader.AddBool(true);
    oLoader.AddString("m");
    oLoader.AddInt(3);
    xCLogGameCall oCall;
    ASSERT_TRUE(oCall.Serialize(oLoader));
    // The delay keeps its default, and the end check below shows that the remaining three values
    // were all taken.
    EXPECT_EQ(oCall.m_fDelay, 0.0f);
    EXPECT_TRUE(oLoader.IsAtEnd());
}

TEST(xGameCallTest, SignalListsItsGameCallsAndDestroysThem)
{
    xStartReflectionForTests();
    xCGameCallSignal oSignal;
    // CreateCall makes an object of the given metaclass, appends it to the signal and returns it.
    // The signal stays the owner.
    xISerializableCall0* const pFirst = oSignal.CreateCall(*xCTRegisterClass<xCLogGameCall>::MetaClass());
    xISerializableCall0* const pSecond = oSignal.CreateCall(*xCTRegisterClass<xCConditionalGameCall>::MetaClass());
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_EQ(oSignal.GetGameCallCount(), 2u);
    EXPECT_EQ(oSignal.GetGameCalls().GetFirst(), pFirst);
    EXPECT_EQ(static_cast<xIGameCall*>(pSecond)->GetOwningSignal(), &oSignal);

    // Removal hands the call to the caller and clears its link to the signal, so the test has to
    // destroy it itself.
    xISerializableCall0* const pTaken = oSignal._RemoveCall(0);
    EXPECT_EQ(oSignal.GetGameCallCount(), 1u);
    EXPECT_EQ(static_cast<xIGameCall*>(pTaken)->GetOwningSignal(), nullptr);
    pTaken->GetMetaClass()->DestroyObject(pTaken);
    // The second call goes with the signal.
}

TEST(xGameCallTest, LogCallRoundTripsInBothForms)
{
    xStartReflectionForTests();
    xCLogGameCall oCall;
    // Message and level both differ from a new call's values, as the default level is Info. A copy
    // that came back unloaded would be noticed.
    oCall.m_sMsg = "inside"_xs;
    oCall.m_eLevel = xSLogLevel::Warn;
    xSTestRoundTrip const oCopies = xTestRoundTrip(oCall);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        xCLogGameCall const* const pLog = dynamic_cast<xCLogGameCall const*>(pCopy);
        ASSERT_NE(pLog, nullptr);
        EXPECT_EQ(pLog->m_sMsg, "inside"_xs);
        EXPECT_EQ(pLog->m_eLevel, xSLogLevel::Warn);
    }
    // Both copies belong to the test, which compares them first and destroys them together here.
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

TEST(xGameCallTest, ShortNames)
{
    xStartReflectionForTests();
    xCLogGameCall oLog;
    oLog.m_sMsg = "hello"_xs;
    // The text already in the string shows that BuildShortName replaces the content and does not
    // append to it.
    xCTString<char> sName = "old"_xs;
    oLog.BuildShortName(sName);
    EXPECT_EQ(sName, "Info hello"_xs);

    xCConditionalGameCall oConditional;
    oConditional.BuildShortName(sName);
    // A conditional call is named after its probe, followed by " ?". A probe without a test calls
    // itself "None", and one with a test takes over the name of that test.
    EXPECT_EQ(sName, "None ?"_xs);
    LoadProbeWithTest(oConditional.m_oProbe, new xCFixedGameTest());
    oConditional.BuildShortName(sName);
    EXPECT_EQ(sName, "Fixed ?"_xs);
}

TEST(xGameCallTest, ProbeAnswersThroughItsNegatedTest)
{
    xStartReflectionForTests();
    xCGameProbe oEmpty;
    bool bAnswer = false;
    // An empty probe says yes to both questions, while Call reports that there is no answer. This
    // differs from a probe whose test gives no answer, which says no to both, as in the last row
    // below.
    EXPECT_TRUE(oEmpty.Ask(true));
    EXPECT_TRUE(oEmpty.Ask(false));
    EXPECT_FALSE(oEmpty.Call(bAnswer));

    struct xSCase
    {
        // The first three fields set up the test, and the other two are the expected results of
        // Ask(true) and Ask(false).
        bool m_bAnswers, m_bRaw, m_bNegate;
        bool m_bAskTrue, m_bAskFalse;
    };
    // Ask compares the answer after negation with its argument. In the second row the raw true is
    // negated to false, so Ask(true) fails and Ask(false) holds. In the third row the raw false
    // becomes true and the results are the other way round.
    xSCase const aoCases[] = {
        {true, true, false, true, false},
        {true, true, true, false, true},
        {true, false, true, true, false},
        {false, true, false, false, false},
    };
    for (xSCase const& rCase : aoCases)
    {
        // Each row needs a new test, because the probe of that row takes it over and goes out of
        // scope with it.
        xCFixedGameTest* const pTest = new xCFixedGameTest();
        pTest->m_bAnswers = rCase.m_bAnswers;
        pTest->m_bAnswer = rCase.m_bRaw;
        pTest->m_bNegate = rCase.m_bNegate;
        xCGameProbe oProbe;
        LoadProbeWithTest(oProbe, pTest);
        EXPECT_EQ(oProbe.Ask(true), rCase.m_bAskTrue);
        EXPECT_EQ(oProbe.Ask(false), rCase.m_bAskFalse);
        // The value starts as the opposite of the expected answer, so a Call that forgot to write
        // would show. In the third row it starts false and must end true. In the last row it
        // starts true, Call returns false and it stays true.
        bAnswer = !rCase.m_bAskTrue;
        EXPECT_EQ(oProbe.Call(bAnswer), rCase.m_bAnswers);
        // Without an answer the value is left as it was.
        EXPECT_EQ(bAnswer, rCase.m_bAnswers ? rCase.m_bAskTrue : !rCase.m_bAskTrue);
    }
}

TEST(xGameCallTest, ProbeRegistrationGivesTheTestItsProbe)
{
    xStartReflectionForTests();
    xCFixedGameTest* const pTest = new xCFixedGameTest();
    xCGameProbe oProbe;
    LoadProbeWithTest(oProbe, pTest);
    // Loading does not link the test to its probe. The link is made at registration, so code that
    // needs GetProbe must not run earlier.
    EXPECT_EQ(pTest->GetProbe(), nullptr);
    oProbe.OnGameRegister();
    EXPECT_TRUE(oProbe.IsGameRegistered());
    EXPECT_EQ(pTest->GetProbe(), &oProbe);
    oProbe.OnGameUnregister();
    EXPECT_FALSE(oProbe.IsGameRegistered());
    // The base test refuses what it is offered.
    xCFixedGameTest oOther;
    // The offered test lives on the stack, so a test that accepted it would take over an object
    // that it must not delete.
    EXPECT_FALSE(pTest->TryUse(oOther));
}

TEST(xGameCallTest, ProbeOfVersionOneZeroReadsItsMethodReferenceAndLoadsEmpty)
{
    xStartReflectionForTests();
    xCTestRecordSerializer oLoader(false);
    ASSERT_TRUE(oLoader.PushLoadInfo());
    oLoader.AddLoadedClassInfo(0x201B, "xCGameProbe"_xs, xSClassInfo(1, 0));
    xCGameProbe oProbe;
    // A cut record fails.
    EXPECT_FALSE(oProbe.Serialize(oLoader));
    // After the failed load the probe is still empty and can be loaded again, which the rest of
    // this test does.
    EXPECT_EQ(oProbe.GetTest(), nullptr);

    // The method reference: version word, method id, sub-object id, target, ignored bool.
    oLoader.AddUInt(3);
    // These values have to be read so that whatever follows in a file stays in step, but they do
    // not produce a test.
    oLoader.AddUInt(0x2018);
    oLoader.AddInt(-1);
    // The target takes two entries of the record, this number and the name after it.
    oLoader.AddInt(2);
    oLoader.AddString("level:door");
    oLoader.AddBool(false);
    // The loader has already been read from once, so loading is started afresh now that the record
    // is filled.
    oLoader.StartLoading();
    EXPECT_TRUE(oProbe.Serialize(oLoader));
    // The whole reference was taken. A reader that stopped early would leave the rest to be
    // mistaken for the next object.
    EXPECT_TRUE(oLoader.IsAtEnd());
    EXPECT_EQ(oProbe.GetTest(), nullptr);
}

TEST(xGameCallTest, ProbeRefusesAnObjectThatIsNoTest)
{
    xStartReflectionForTests();
    xCTestRecordSerializer oLoader(false);
    ASSERT_TRUE(oLoader.PushLoadInfo());
    oLoader.AddLoadedClassInfo(0x201B, "xCGameProbe"_xs, xSClassInfo(1, 1));
    // The serializer keeps what the probe refuses, as a loader does.
    xCGameProbe oNoTest;
    // A probe is a valid serializable object but no test, so the pointer itself reads well and the
    // refusal has to come from the type check. The object lies on the stack, so nothing may delete
    // it.
    oLoader.AddPointer(&oNoTest);
    xCGameProbe oProbe;
    EXPECT_FALSE(oProbe.Serialize(oLoader));
    EXPECT_EQ(oProbe.GetTest(), nullptr);
}

TEST(xGameCallTest, BaseExtenderOffersNoNames)
{
    xIGoPtrUiExtender oExtender;
    xCTVector<xCGoPtrUiExtenderEntry> voEntries;
    oExtender.GetGlobalObjectNames("Level"_xs, voEntries);
    EXPECT_EQ(voEntries.GetCount(), 0u);
}

TEST(xGameCallTest, NestedSignalsRoundTripWithTheirCallsJoined)
{
    xStartReflectionForTests();
    xCConditionalGameCall oCall;
    // The static cast holds because CreateCall builds the class whose metaclass it is given.
    auto* const pLog = static_cast<xCLogGameCall*>(
        oCall.m_oSignalFailure.CreateCall(*xCTRegisterClass<xCLogGameCall>::MetaClass()));
    ASSERT_NE(pLog, nullptr);
    pLog->m_sMsg = "no"_xs;
    pLog->m_fDelay = 1.5f;
    xSTestRoundTrip const oCopies = xTestRoundTrip(oCall);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        auto* const pRead = dynamic_cast<xCConditionalGameCall*>(pCopy);
        ASSERT_NE(pRead, nullptr);
        // The call was added to the failure signal only. An empty success signal in the copy shows
        // that the two lists are not mixed up on the way.
        EXPECT_EQ(pRead->m_oSignalSuccess.GetGameCallCount(), 0u);
        ASSERT_EQ(pRead->m_oSignalFailure.GetGameCallCount(), 1u);
        auto const* const pReadLog = dynamic_cast<xCLogGameCall const*>(pRead->m_oSignalFailure.GetGameCalls().GetFirst());
        ASSERT_NE(pReadLog, nullptr);
        EXPECT_EQ(pReadLog->m_sMsg, "no"_xs);
        EXPECT_EQ(pReadLog->m_fDelay, 1.5f);
        // The owner must be the signal inside the copy. A link to the original's signal would
        // dangle once the original is gone.
        EXPECT_EQ(pReadLog->GetOwningSignal(), &pRead->m_oSignalFailure);
        // Destroying the conditional call also destroys the log call, since a signal destroys the
        // calls it still holds.
        pCopy->GetMetaClass()->DestroyObject(pCopy);
    }
}

TEST(xGameCallTest, ProbeLeavesTheObjectBeingReadAlone)
{
    xStartReflectionForTests();
    // A damaged file points the probe's test at the main object.
    xCConditionalGameCall oCall;
    xCTestRecordSerializer oLoader(false);
    ASSERT_TRUE(oLoader.PushLoadInfo());
    oLoader.AddLoadedClassInfo(0x201B, "xCGameProbe"_xs, xSClassInfo(1, 1));
    // Pointers in a record may refer to the object that is being loaded, and this names that
    // object.
    oLoader.SetMainObject(&oCall);
    oLoader.AddPointer(&oCall);
    // The call owns the probe that is being read. A probe that kept or deleted it would destroy
    // its own container in the middle of the load.
    EXPECT_FALSE(oCall.m_oProbe.Serialize(oLoader));
    EXPECT_EQ(oCall.m_oProbe.GetTest(), nullptr);
}

namespace
{
// A conditional call with calls in both signals, as a file holds it.
void BuildConditional(xCConditionalGameCall& call)
{
    // The first pass fills the success signal with one "yes" call and the other two fill the
    // failure signal with "no" calls. ExpectReloads relies on these counts of 1 and 2.
    for (int i = 0; i < 3; ++i)
    {
        xCGameCallSignal& rSignal = i == 0 ? call.m_oSignalSuccess : call.m_oSignalFailure;
        auto* const pLog = static_cast<xCLogGameCall*>(rSignal.CreateCall(*xCTRegisterClass<xCLogGameCall>::MetaClass()));
        pLog->m_sMsg = i == 0 ? "yes"_xs : "no"_xs;
    }
}

bool LoadBinary(xCConditionalGameCall& call, std::vector<xUInt8> const& bytes)
{
    xCMemoryBinaryStream oStream;
    // The first cut leaves no bytes at all. In that case nothing is written and the load meets an
    // empty stream.
    if (!bytes.empty())
        oStream.Write(bytes.data(), unsigned(bytes.size()));
    return xISerializable::LoadContentFromBinaryStream(call, oStream);
}

bool LoadText(xCConditionalGameCall& call, std::string const& text)
{
    xCMemoryTextStream oStream;
    // The whole text goes in with one write, inner line breaks included, and its length is passed
    // explicitly.
    oStream.WriteLine(xCTStr<char>(text.data(), unsigned(text.size())));
    return xISerializable::LoadContentFromTextStream(call, oStream);
}

// After any load, good or failed, the call must take the intact file.
void ExpectReloads(xCConditionalGameCall& call, std::vector<xUInt8> const& bytes)
{
    // The call may still hold what an earlier load left in it. The counts below stay at 1 and 2,
    // so a load must replace the old calls and not add to them.
    ASSERT_TRUE(LoadBinary(call, bytes));
    EXPECT_EQ(call.m_oSignalSuccess.GetGameCallCount(), 1u);
    EXPECT_EQ(call.m_oSignalFailure.GetGameCallCount(), 2u);
}
} // namespace

// Damaged conditional calls, cut anywhere or with a call reference that names
// nothing: each load answers, and the call is left to its destructor and its
// next load whole (no null call, nothing freed twice, nothing leaked).
TEST(xGameCallTest, DamagedConditionalCallsFailCleanly)
{
    xStartReflectionForTests();
    xCConditionalGameCall oSaved;
    BuildConditional(oSaved);
    xCMemoryBinaryStream oBinary;
    ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oSaved, oBinary));
    std::vector<xUInt8> const vBytes(oBinary.GetContent().begin(), oBinary.GetContent().end());
    xCMemoryTextStream oText;
    ASSERT_TRUE(xISerializable::SaveContentToTextStream(oSaved, oText));
    std::string const sText = oText.GetContent().Sz();

    // The loop stops one byte short of the full size, so each pass loads a true prefix of the
    // file, and each of them has to be refused.
    for (std::size_t uCut = 0; uCut < vBytes.size(); ++uCut)
    {
        // A fresh call for each cut means that its destructor also runs after every damaged load
        // and the reload that follows it.
        xCConditionalGameCall oRead;
        EXPECT_FALSE(LoadBinary(oRead, std::vector<xUInt8>(vBytes.begin(), vBytes.begin() + uCut))) << uCut;
        ExpectReloads(oRead, vBytes);
    }
    // Every byte set to all ones: a pointer out of range among them.
    for (std::size_t uAt = 0; uAt < vBytes.size(); ++uAt)
    {
        std::vector<xUInt8> vDamaged = vBytes;
        vDamaged[uAt] = 0xFE;
        xCConditionalGameCall oRead;
        // The result is not checked, because a changed byte inside a message or a number can still
        // give a loadable file. What counts is that the intact file loads afterwards.
        LoadBinary(oRead, vDamaged);
        ExpectReloads(oRead, vBytes);
    }

    // Text cut after any line (the closing braces are not needed), or with a
    // reference past the object table.
    for (std::size_t uAt = sText.find('\n'); uAt != std::string::npos; uAt = sText.find('\n', uAt + 1))
    {
        xCConditionalGameCall oRead;
        // The result is left open here too, since a text that lacks only its closing braces may
        // load.
        LoadText(oRead, sText.substr(0, uAt));
        ExpectReloads(oRead, vBytes);
    }
    std::size_t uReferences = 0;
    // The counter goes up together with the search, so after the loop it holds the number of
    // references that were replaced.
    for (std::size_t uAt = sText.find("=&"); uAt != std::string::npos; uAt = sText.find("=&", uAt + 1), ++uReferences)
    {
        xCConditionalGameCall oRead;
        // Everything from "=&" to the end of that line is replaced, so "=&2" becomes "=&99", and
        // the lines after it stay as they were.
        EXPECT_FALSE(LoadText(oRead, sText.substr(0, uAt) + "=&99" + sText.substr(sText.find('\n', uAt))));
        ExpectReloads(oRead, vBytes);
    }
    // The saved call holds three log calls, each with a reference. Without this check the loop
    // would pass even if it found none.
    EXPECT_GE(uReferences, 3u);
}

namespace
{
// Key states are global: each case starts from untouched keys and leaves them so.
void ResetKeyStates(std::initializer_list<unsigned> keys)
{
    for (unsigned uKey : keys)
        xCInputModule::GetKeyState(uKey) = xCInputKeyState();
}
} // namespace

TEST(xGameCallTest, InputTestAnswersForItsKeyOrItsAlternative)
{
    xStartReflectionForTests();
    constexpr unsigned c_uN = 78, c_uA = 65;
    struct xSCase
    {
        // A key number of 0 stands for no key, for the key as well as for its alternative.
        unsigned m_uKey, m_uAltKey;
        xSInputKeyEventKind::EType m_eKind;
        bool m_bNegate;
        // An initializer_list only refers to its elements. They live as long as the table because
        // the rows are initialized in place, so a row must not be copied to somewhere that
        // outlives it.
        std::initializer_list<unsigned> m_oStruck;
        bool m_bAnswer;
    };
    // A strike makes a key both pressed and just stroke but not just released, so the third row
    // answers false. Negation turns the final answer round: with N struck the seventh row gives
    // false, and with nothing struck the eighth gives true.
    xSCase const aoCases[] = {
        {c_uN, 0, xSInputKeyEventKind::Pressed, false, {}, false},
        {c_uN, 0, xSInputKeyEventKind::Pressed, false, {c_uN}, true},
        {c_uN, 0, xSInputKeyEventKind::JustReleased, false, {c_uN}, false},
        {c_uN, 0, xSInputKeyEventKind::Pressed, false, {c_uA}, false},
        // The alternative answers when the key does not.
        {c_uN, c_uA, xSInputKeyEventKind::JustStroke, false, {c_uA}, true},
        {0, c_uA, xSInputKeyEventKind::Pressed, false, {c_uA}, true},
        {c_uN, 0, xSInputKeyEventKind::Pressed, true, {c_uN}, false},
        {c_uN, 0, xSInputKeyEventKind::Pressed, true, {}, true},
        // A key beyond the key table counts as none.
        {5000, 0xFFFFFFFFu, xSInputKeyEventKind::Pressed, false, {}, false},
    };
    for (xSCase const& rCase : aoCases)
    {
        SCOPED_TRACE(rCase.m_uKey);
        // The states left by the previous row must go, or its struck keys would answer for this
        // one.
        ResetKeyStates({c_uN, c_uA});
        for (unsigned uKey : rCase.m_oStruck)
            xCInputModule::GetKeyState(uKey).Strike(1.0f);
        xCInputTesterGameTest oTest;
        oTest.m_uKey = rCase.m_uKey;
        oTest.m_uAltKey = rCase.m_uAltKey;
        oTest.m_eKind = rCase.m_eKind;
        oTest.m_bNegate = rCase.m_bNegate;
        // Starting from the opposite value shows that Call wrote its answer. Call returns true in
        // each row, even for the one without a usable key, where the answer is simply false.
        bool bAnswer = !rCase.m_bAnswer;
        EXPECT_TRUE(oTest.Call(bAnswer));
        EXPECT_EQ(bAnswer, rCase.m_bAnswer);
    }
    ResetKeyStates({c_uN, c_uA});
}

TEST(xGameCallTest, InputTestShortNamesAndStoredForm)
{
    xStartReflectionForTests();
    // The expected names are built from the key table's own labels, so this test does not depend
    // on their wording.
    std::string const sN = xSInputKey::GetShortLabel(78).Sz(), sA = xSInputKey::GetShortLabel(65).Sz();
    xCInputTesterGameTest oTest;
    xCTString<char> sName;
    // Nothing has been set yet, so this also fixes the defaults: key 78, no alternative, Pressed
    // and not negated.
    oTest.BuildShortName(sName);
    EXPECT_EQ(std::string(sName.Sz()), sN + "Pressed");
    // An alternative puts both labels in brackets. Negation goes in front of them, and the event
    // kind follows without a space.
    oTest.m_uAltKey = 65;
    oTest.BuildShortName(sName);
    EXPECT_EQ(std::string(sName.Sz()), "(" + sN + " OR " + sA + ")Pressed");
    oTest.m_bNegate = true;
    oTest.m_eKind = xSInputKeyEventKind::JustReleased;
    oTest.BuildShortName(sName);
    EXPECT_EQ(std::string(sName.Sz()), "NOT (" + sN + " OR " + sA + ")Just released");
    // A damaged key number still names itself without reading past the key table.
    xCInputTesterGameTest oDamaged;
    oDamaged.m_uKey = 5000;
    oDamaged.BuildShortName(sName);
    EXPECT_EQ(std::string(sName.Sz()), "---Pressed");

    // The object still has the alternative, the negation and the event kind set above, so three of
    // the four compared fields differ from their defaults.
    xSTestRoundTrip const oCopies = xTestRoundTrip(oTest);
    ASSERT_TRUE(oCopies.m_bText && oCopies.m_bBinary);
    for (xISerializable* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        xCInputTesterGameTest const* const pInput = dynamic_cast<xCInputTesterGameTest const*>(pCopy);
        ASSERT_NE(pInput, nullptr);
        EXPECT_EQ(pInput->m_uKey, 78u);
        EXPECT_EQ(pInput->m_uAltKey, 65u);
        EXPECT_EQ(pInput->m_eKind, xSInputKeyEventKind::JustReleased);
        EXPECT_TRUE(pInput->m_bNegate);
    }
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

TEST(xGameCallTest, InputTestLoadsTheStoredEventKindsAndRefusesAnUnknownOne)
{
    xStartReflectionForTests();
    struct xSCase
    {
        unsigned m_uStored;
        bool m_bLoads;
        xSInputKeyEventKind::EType m_eKind;
    };
    // Kinds 0 to 2 are known and 3 is the first that is not. The largest unsigned value is there
    // because it would turn into -1 in a signed comparison and slip past a check of the upper
    // limit alone.
    xSCase const aoCases[] = {
        {0, true, xSInputKeyEventKind::Pressed},
        {1, true, xSInputKeyEventKind::JustStroke},
        {2, true, xSInputKeyEventKind::JustReleased},
        {3, false, xSInputKeyEventKind::Pressed},
        {0xFFFFFFFFu, false, xSInputKeyEventKind::Pressed},
    };
    for (xSCase const& rCase : aoCases)
    {
        SCOPED_TRACE(rCase.m_uStored);
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(oLoader.PushLoadInfo());
        oLoader.AddLoadedClassInfo(0x202E, "xIGameTest"_xs, xSClassInfo(1, 1));
        // The base class reads its negation flag first, then come the key, the alternative and the
        // event kind.
        oLoader.AddBool(true);
        oLoader.AddUInt(65);
        oLoader.AddUInt(0);
        oLoader.AddUInt(rCase.m_uStored);
        xCInputTesterGameTest oTest;
        EXPECT_EQ(oTest.Serialize(oLoader), rCase.m_bLoads);
        // A refused load leaves nothing to compare, so the kind given in those rows is only a
        // filler.
        if (!rCase.m_bLoads)
            continue;
        EXPECT_TRUE(oTest.m_bNegate);
        EXPECT_EQ(oTest.m_uKey, 65u);
        EXPECT_EQ(oTest.m_eKind, rCase.m_eKind);
    }
}

namespace
{
// Counts the hooks a probe and a combiner pass on.
class xCHookedGameTest : public xIGameTest
{
    xMETA_CLASS(xCHookedGameTest, xIGameTest, 0x7E570E3Bu);

public:
    bool _Call(bool& answer) override
    {
        answer = true;
        return true;
    }
    // Registering counts up and unregistering counts down, so 1 means registered exactly once and
    // 0 at the end means that the two were balanced. The override does not call the base, and
    // IsGameRegistered still answers correctly, so that state is kept outside the hook.
    void OnGameRegister() override { ++m_iRegistered; }
    void OnPostGameRegister() override { ++m_iPosted; }
    void OnGameUnregister() override { --m_iRegistered; }
    // This counts checks of any kind. A total of 1 after three different checks therefore shows
    // that two were held back on the way.
    void GameCheck(xSGameCheck::EType, xCGameReport&, xIGameAtom const*) override { ++m_iChecked; }

    int m_iRegistered = 0, m_iPosted = 0, m_iChecked = 0;
};
} // namespace
xREGISTER_CLASS(xCHookedGameTest);

TEST(xGameCallTest, ACombinerPassesItsProbeAndHooksToItsTests)
{
    xStartReflectionForTests();
    xCHookedGameTest* const pFirst = new xCHookedGameTest();
    xCCombinerGameTest* const pCombiner = new xCCombinerGameTest();
    // A combiner takes over the tests it accepts, so the test never deletes them. It is not
    // registered yet, so the first test stays unregistered too.
    ASSERT_TRUE(pCombiner->TryUse(*pFirst));
    xCGameProbe oProbe;
    {
        // The loader lives only in this block. What follows works on the probe alone.
        xCTestRecordSerializer oLoader(false);
        ASSERT_TRUE(oLoader.PushLoadInfo());
        oLoader.AddLoadedClassInfo(0x201B, "xCGameProbe"_xs, xSClassInfo(1, 1));
        oLoader.AddPointer(pCombiner);
        ASSERT_TRUE(oProbe.Serialize(oLoader));
    }
    EXPECT_EQ(pFirst->GetProbe(), nullptr);
    // Registration goes from the probe to the combiner and on to its tests. Each of them gets the
    // same outer probe, not the combiner, as its owner.
    oProbe.OnGameRegister();
    EXPECT_EQ(pCombiner->GetProbe(), &oProbe);
    EXPECT_EQ(pFirst->GetProbe(), &oProbe);
    EXPECT_EQ(pFirst->m_iRegistered, 1);

    // A test offered to a registered combiner registers at once.
    xCHookedGameTest* const pSecond = new xCHookedGameTest();
    ASSERT_TRUE(pCombiner->TryUse(*pSecond));
    EXPECT_EQ(pSecond->GetProbe(), &oProbe);
    EXPECT_TRUE(pSecond->IsGameRegistered());
    EXPECT_EQ(pSecond->m_iRegistered, 1);

    // The second test joined after registration but before this step, so both receive the hook
    // once.
    oProbe.OnPostGameRegister();
    xCGameReport oReport;
    oProbe.GameCheck(xSGameCheck::ePreStart, oReport, nullptr);
    // Only the pre-start check reaches the combined tests.
    oProbe.GameCheck(xSGameCheck::ePostStart, oReport, nullptr);
    oProbe.GameCheck(xSGameCheck::eSaveGame, oReport, nullptr);
    for (xCHookedGameTest const* pTest : {pFirst, pSecond})
    {
        EXPECT_EQ(pTest->m_iPosted, 1);
        EXPECT_EQ(pTest->m_iChecked, 1);
    }
    // The unregistering takes the same path down. The second test was registered by TryUse and not
    // by the probe, yet it is released here along with the first.
    oProbe.OnGameUnregister();
    EXPECT_FALSE(oProbe.IsGameRegistered());
    EXPECT_FALSE(pFirst->IsGameRegistered());
    EXPECT_EQ(pFirst->m_iRegistered, 0);
    EXPECT_EQ(pSecond->m_iRegistered, 0);
}
