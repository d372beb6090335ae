// Game signals on a running scene: when and in which order the calls of
// their firings run, what unregistering, stopping and pausing do to pending
// calls, and the stored forms of older files.
#include "Tests/Game/Scene/xGameSceneTestSupport.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGameCallSignalInfo.h"
#include "Common/Game/Logic/xGoDelegate.h"
#include "Common/Game/Logic/xLogGameCall.h"
#include "Tests/Support/xTestRecordSerializer.h"

#include <functional>
#include <string>

namespace
{
// Logs its name with the sender's name; may fire another signal while it runs.
class xCNamedCall : public xIGameCall
{
public:
    // The log and the name are kept by pointer, so both must outlive the call. Here they are a
    // member of the fixture and string literals.
    xCNamedCall(std::string& log, char const* name, float delay = 0.0f) : m_pLog(&log), m_szName(name)
    {
        m_fDelay = delay;
    }
    void Call() override
    {
        *m_pLog += m_szName;
        xCGameObject const* const pSender = GetSignalInfo().GetSender();
        if (pSender)
            *m_pLog += std::string("@") + pSender->GetGoName().Sz();
        *m_pLog += " ";
        // The inner firing passes on this call's own signal info, so calls of the second signal
        // log the same sender.
        if (m_pFired)
            m_pFired->Call(GetSignalInfo());
    }

    std::string* m_pLog;
    char const* m_szName;
    xCGameCallSignal* m_pFired = nullptr;
};

// A registered call, so signals can clone and destroy it: logs its stored name.
class xCStoredNameCall : public xIGameCall
{
    xMETA_CLASS(xCStoredNameCall, xIGameCall, 0x7E570E3Au);

public:
    // Copies of a call are made inside a signal, so the log and the counter are shared by the
    // whole class and do not depend on holding a particular object. A test has to reset them
    // before use.
    static std::string ms_sRun;
    static int ms_iRegistered;

    // The text pointer may be null for an unset name, and a std::string must not be built from
    // null.
    void Call() override { ms_sRun += std::string(m_sName.Sz() ? m_sName.Sz() : "") + " "; }
    bool Serialize(xISerializer& serializer) override
    {
        // The base part, which holds the enabled flag and the delay, comes first. If it fails, the
        // name is not touched.
        return xIGameCall::Serialize(serializer) && serializer.Serialize(m_sName, "");
    }

    void OnGameRegister() override { ++ms_iRegistered; }
    void OnGameUnregister() override { --ms_iRegistered; }

    xCTString<char> m_sName;
};
std::string xCStoredNameCall::ms_sRun;
int xCStoredNameCall::ms_iRegistered = 0;

// A record loader of an older file format.
class xCOldFormatRecord : public xCTestRecordSerializer
{
public:
    explicit xCOldFormatRecord(xUInt16 minor) : xCTestRecordSerializer(false), m_u16Minor(minor) {}
    // Readers ask the serializer for the file version to choose a layout, so this answer alone
    // makes a signal or a delegate take the older path.
    xCVersion GetFileVersion() const override { return xCVersion(1, m_u16Minor); }

private:
    xUInt16 m_u16Minor;
};

} // namespace
xREGISTER_CLASS(xCStoredNameCall);
namespace
{
// Public: the cases of the table script it.
class xCGameSignalTest : public xCGameSceneTest
{
public:
    using xCGameSceneTest::Frame;
    using xCGameSceneTest::Scene;

    // The test's calls are no registered class: they are deleted here.
    static void ClearSignal(xCGameCallSignal& signal)
    {
        // Removal goes from the back, and each pass shortens the list by one. The signal gives up
        // a removed call, so it is deleted here.
        while (!signal.GetCalls().IsEmpty())
            delete signal._RemoveCall(signal.GetCalls().GetCount() - 1);
    }
    // A fresh started scene with one object "owner" and two of its signals.
    void Restart()
    {
        // The calls go before the scene does, while their signals may still be registered in it.
        ClearSignal(m_oSignal1);
        ClearSignal(m_oSignal2);
        if (m_pScene)
        {
            // The signals are members of the fixture and outlive the scene, so they have to leave
            // it before it is torn down. The check is needed because a script may have
            // unregistered one already.
            if (m_oSignal1.IsGameRegistered())
                m_oSignal1.OnGameUnregister();
            if (m_oSignal2.IsGameRegistered())
                m_oSignal2.OnGameUnregister();
            // The base versions are named on purpose: only the scene is rebuilt, and the override
            // below is not entered.
            xCGameSceneTest::TearDown();
            xCGameSceneTest::SetUp();
        }
        // Signals can only be registered once the scene runs, so the level with the owner is added
        // and the game is started first.
        m_pOwner = &Object(MakeLevel({"owner"}), 0);
        Scene().AddLevel(*m_vLevels.back(), false);
        Scene().GameStart();
        m_oSignal1.OnGameRegister(Scene());
        m_oSignal2.OnGameRegister(Scene());
        m_sRun.clear();
    }
    void TearDown() override
    {
        // The calls must go while the log they point to and the scene they may be registered in
        // still exist.
        ClearSignal(m_oSignal1);
        ClearSignal(m_oSignal2);
        xCGameSceneTest::TearDown();
    }
    // The signal keeps the call. The returned reference lets a script change it after it has been
    // added.
    xCNamedCall& Add(xCGameCallSignal& signal, char const* name, float delay = 0.0f)
    {
        xCNamedCall* const pCall = new xCNamedCall(m_sRun, name, delay);
        signal.AddCall(*pCall, false);
        return *pCall;
    }
    // Firing only queues the enabled calls, and they run in a later scene step. The owner is the
    // sender, hence "@owner" in the expected logs.
    void Fire(xCGameCallSignal& signal) { signal.Call(xCGameCallSignalInfo(*m_pOwner)); }

    xCLoggingGo* m_pOwner = nullptr;
    xCGameCallSignal m_oSignal1;
    xCGameCallSignal m_oSignal2;
    std::string m_sRun;
};
} // namespace

TEST_F(xCGameSignalTest, CallsRunWhenDueInTheOrderOfTheirFirings)
{
    struct xSCase
    {
        char const* m_szWhat;
        // The scripts capture nothing and get the fixture as an argument. An ASSERT inside one
        // leaves only that script, and the log is still compared afterwards.
        std::function<void(xCGameSignalTest&)> m_fnScript;
        char const* m_szRun;
    };
    xSCase const aoCases[] = {
        {"one firing runs its calls in list order at the next step",
         [](xCGameSignalTest& t) {
             t.Add(t.m_oSignal1, "a");
             t.Add(t.m_oSignal1, "b");
             t.Add(t.m_oSignal1, "c");
             t.Fire(t.m_oSignal1);
             EXPECT_EQ(t.m_sRun, "");
             t.Frame(1.0f);
         },
         "a@owner b@owner c@owner "},
        {"of two firings at one time the later runs first",
         [](xCGameSignalTest& t) {
             // Firings due at the same time run newest first, although the calls of one firing
             // keep their list order, as the row above shows.
             t.Add(t.m_oSignal1, "a");
             t.Add(t.m_oSignal2, "b");
             t.Fire(t.m_oSignal1);
             t.Fire(t.m_oSignal2);
             t.Frame(1.0f);
         },
         "b@owner a@owner "},
        {"a delay of 2 fired at 5 runs at 7",
         [](xCGameSignalTest& t) {
             t.Add(t.m_oSignal1, "a", 2.0f);
             for (int i = 0; i < 5; ++i)
                 t.Frame(1.0f);
             // The call is due at 5 + 2 = 7. The frames below reach 6, 6.5 and 7, and it runs as
             // soon as the time equals the due time. All these steps are exact in a float, so the
             // comparison is reliable.
             ASSERT_EQ(t.Scene().GetGameTime().m_fTotal, 5.0f);
             t.Fire(t.m_oSignal1);
             t.Frame(1.0f);
             EXPECT_EQ(t.m_sRun, "");
             t.Frame(0.5f);
             EXPECT_EQ(t.m_sRun, "");
             t.Frame(0.5f);
         },
         "a@owner "},
        {"the enabled flag counts at the firing only",
         [](xCGameSignalTest& t) {
             xCNamedCall& rDisabled = t.Add(t.m_oSignal1, "a");
             xCNamedCall& rEnabled = t.Add(t.m_oSignal1, "b");
             rDisabled.m_bEnable = false;
             // The flags are read here. The first call is disabled now and is never queued, so
             // enabling it later does not help. The second is already queued and runs in spite of
             // being disabled afterwards.
             t.Fire(t.m_oSignal1);
             rDisabled.m_bEnable = true;
             rEnabled.m_bEnable = false;
             t.Frame(1.0f);
         },
         "b@owner "},
        {"a delay-0 call fired by a running call runs in the same step",
         [](xCGameSignalTest& t) {
             t.Add(t.m_oSignal1, "a").m_pFired = &t.m_oSignal2;
             t.Add(t.m_oSignal2, "b");
             t.Fire(t.m_oSignal1);
             t.Frame(1.0f);
             // The fired call was due at once and has run within the step that queued it, so
             // nothing is left over for the next frame.
             EXPECT_FALSE(t.Scene().GetCallScheduleStep().HasCallOccurences());
         },
         "a@owner b@owner "},
        {"unregistering the owner drops its pending calls",
         [](xCGameSignalTest& t) {
             t.Add(t.m_oSignal1, "a");
             t.Add(t.m_oSignal2, "b", 1.0f);
             t.Fire(t.m_oSignal1);
             t.Fire(t.m_oSignal2);
             // Only the runs queued by this signal are dropped. The second signal's call stays and
             // is due one second after the firing.
             t.m_oSignal1.OnGameUnregister();
             EXPECT_EQ(t.Scene().GetCallScheduleStep().GetCallOccurenceCount(), 1u);
             t.Frame(1.0f);
             // Not registered: a firing has no scene and is ignored.
             t.Fire(t.m_oSignal1);
             t.Frame(1.0f);
         },
         "b@owner "},
        {"stopping the scene drops every pending call and restarts the time",
         [](xCGameSignalTest& t) {
             t.Add(t.m_oSignal1, "a", 1.0f);
             t.Frame(3.0f);
             t.Fire(t.m_oSignal1);
             t.Scene().GameStop();
             // This look at the queue is what proves the drop. The call was due at 4, so with the
             // time back at 0 the two seconds played below would not reach it anyway.
             EXPECT_FALSE(t.Scene().GetCallScheduleStep().HasCallOccurences());
             t.Scene().GameStart();
             EXPECT_EQ(t.Scene().GetGameTime().m_fTotal, 0.0f);
             t.Frame(2.0f);
         },
         ""},
        {"a paused scene keeps its pending calls",
         [](xCGameSignalTest& t) {
             t.Add(t.m_oSignal1, "a");
             t.Fire(t.m_oSignal1);
             t.Scene().GamePause(true);
             // The frame passes without running the due call or losing it. It runs in the first
             // frame after the pause ends.
             t.Frame(1.0f);
             EXPECT_EQ(t.m_sRun, "");
             t.Scene().GamePause(false);
             t.Frame(1.0f);
         },
         "a@owner "},
    };
    for (xSCase const& rCase : aoCases)
    {
        SCOPED_TRACE(rCase.m_szWhat);
        // Each row starts with a new scene, time 0, empty signals and an empty log, so rows do not
        // depend on their order.
        Restart();
        rCase.m_fnScript(*this);
        EXPECT_EQ(m_sRun, rCase.m_szRun);
    }
}

TEST_F(xCGameSignalTest, RemovingARegisteredCallDropsItsPendingRuns)
{
    Restart();
    Add(m_oSignal1, "a");
    Add(m_oSignal1, "b");
    Fire(m_oSignal1);
    // The call is deleted at once, so _RemoveCall must already have taken its queued run out.
    // Otherwise the next frame would call a destroyed object.
    delete m_oSignal1._RemoveCall(0);
    Frame(1.0f);
    EXPECT_EQ(m_sRun, "b@owner ");
    EXPECT_EQ(m_oSignal1.GetMaxCallDelay(), 0.0f);
    Add(m_oSignal1, "c", 3.0f).m_bEnable = false;
    Add(m_oSignal1, "d", 2.0f);
    // The disabled call with a delay of 3 does not count, so the largest delay is the 2 of the
    // enabled one.
    EXPECT_EQ(m_oSignal1.GetMaxCallDelay(), 2.0f);
}

TEST_F(xCGameSignalTest, OlderFormatsAndShortNames)
{
    xStartReflectionForTests();
    // Format 1.7: no version words around the calls.
    xCOldFormatRecord oSignalRecord(7);
    // One zero is the whole record of a signal without calls in this format.
    oSignalRecord.AddUInt(0);
    xCGameCallSignal oSignal;
    ASSERT_TRUE(oSignal.Serialize(oSignalRecord, ""));
    EXPECT_TRUE(oSignalRecord.IsAtEnd());

    // Format 1.8: a method reference without version word, sub-object id or trailing bool.
    xCOldFormatRecord oDelegateRecord(8);
    // The order is method id, target number and target name. Extra words expected by a reader of
    // the current format would throw off everything after them.
    oDelegateRecord.AddUInt(0x0013701E);
    oDelegateRecord.AddInt(2);
    oDelegateRecord.AddString("level:door");
    xCGoDelegate oDelegate;
    ASSERT_TRUE(oDelegate.Serialize(oDelegateRecord, ""));
    EXPECT_TRUE(oDelegateRecord.IsAtEnd());
    EXPECT_EQ(oDelegate.GetMethodId(), 0x0013701Eu);
    // The old format has no sub-object id, so the delegate must supply the value that stands for
    // none.
    EXPECT_EQ(oDelegate.GetSubObjectId(), xCGoDelegate::c_iNoSubObject);
    EXPECT_EQ(oDelegate.GetTarget().GetTargetName(), "level:door"_xs);

    xCTString<char> sName;
    struct xSCase
    {
        unsigned m_uCalls;
        char const* m_szName;
    };
    // The three rows cover the separate wording for none, the singular and the plural.
    for (xSCase const& rCase : {xSCase{0, "empty"}, xSCase{1, "1 call"}, xSCase{3, "3 calls"}})
    {
        xCGameCallSignal oNamed;
        for (unsigned i = 0; i < rCase.m_uCalls; ++i)
            oNamed.CreateCall(*xCTRegisterClass<xCLogGameCall>::MetaClass());
        oNamed.BuildShortName(sName);
        EXPECT_EQ(sName, xCTStr<char>(rCase.m_szName));
    }
}

TEST_F(xCGameSignalTest, AssigningARegisteredSignalDropsItsRunsAndRegistersTheCopies)
{
    Restart();
    auto Named = [](char const* name, float delay) {
        xCStoredNameCall* const pCall = new xCStoredNameCall();
        pCall->m_sName = xCTStr<char>(name);
        pCall->m_fDelay = delay;
        return pCall;
    };
    // Both statics belong to the class and keep their values between tests. The counter must be
    // zero before the first AddCall, because adding to a registered signal registers the call at
    // once.
    xCStoredNameCall::ms_sRun.clear();
    xCStoredNameCall::ms_iRegistered = 0;
    m_oSignal1.AddCall(*Named("old", 1.0f), false);
    m_oSignal2.AddCall(*Named("x", 0.0f), false);
    m_oSignal2.AddCall(*Named("y", 0.5f), false);
    Fire(m_oSignal1);
    ASSERT_EQ(Scene().GetCallScheduleStep().GetCallOccurenceCount(), 1u);
    EXPECT_EQ(xCStoredNameCall::ms_iRegistered, 3);

    // The old call goes with its pending run; the copies join in order.
    m_oSignal1 = m_oSignal2;
    EXPECT_FALSE(Scene().GetCallScheduleStep().HasCallOccurences());
    // The old call leaves and two copies join: 3 - 1 + 2 = 4. The two calls of the second signal
    // stay registered throughout.
    EXPECT_EQ(xCStoredNameCall::ms_iRegistered, 4);
    ASSERT_EQ(m_oSignal1.GetCalls().GetCount(), 2u);
    // The assignment copies the calls. Shared pointers would leave two signals owning the same
    // objects.
    EXPECT_NE(m_oSignal1.GetCalls()[0], m_oSignal2.GetCalls()[0]);
    EXPECT_EQ(m_oSignal1.GetMaxCallDelay(), 0.5f);
    xCTString<char> sName;
    m_oSignal1.BuildShortName(sName);
    EXPECT_EQ(sName, "2 calls"_xs);
    Frame(2.0f);
    // Assigning queues nothing, and the old call, due one second after its firing, is gone, so two
    // seconds pass in silence.
    EXPECT_EQ(xCStoredNameCall::ms_sRun, "");

    // The copies belong to the registered signal: they run when it fires.
    Fire(m_oSignal1);
    // The copies keep their delays. "x" has none and runs in this step, while "y" waits for 0.5
    // seconds, which the second quarter reaches exactly.
    Frame(0.25f);
    EXPECT_EQ(xCStoredNameCall::ms_sRun, "x ");
    Frame(0.25f);
    EXPECT_EQ(xCStoredNameCall::ms_sRun, "x y ");
    EXPECT_EQ(m_oSignal2.GetCalls().GetCount(), 2u);
    // These calls are of a registered class, so the signals can destroy them on their own. The
    // count falls from 4 to 0, which shows that Clear also unregisters each call.
    m_oSignal1.Clear();
    m_oSignal2.Clear();
    EXPECT_EQ(xCStoredNameCall::ms_iRegistered, 0);
}
