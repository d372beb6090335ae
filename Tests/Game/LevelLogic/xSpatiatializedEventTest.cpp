// Spatialised events on a running scene: which receivers an event reaches,
// the message filter, the position the receivers' calls see, and the
// stored forms of the call and the receiver.
#include "Common/Game/LevelLogic/xSpatiatializedEventGameCall.h"
#include "Common/Game/LevelLogic/xSpatiatializedEventReceiverGo.h"
#include "Tests/Game/LevelLogic/xLevelLogicTestSupport.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using xTLabels = std::vector<std::string>;

// Derived from the receiver: the broadcast addresses the exact class only.
class xCDerivedReceiverGo : public xCSpatiatializedEventReceiverGo
{
    xMETA_CLASS(xCDerivedReceiverGo, xCSpatiatializedEventReceiverGo, 0x5A7E4103u);

public:
    static void StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }
};

class xCSpatiatializedEventTest : public xCLevelLogicTest
{
protected:
    // The base set-up comes first because Place needs the level it makes. The signal belongs to
    // the fixture and not to a placed object, and the event call is created through it, so
    // m_pEvent is good for as long as the signal lives.
    void SetUp() override
    {
        xCLevelLogicTest::SetUp();
        m_pSender = &Place<xCPlacedTestGo>("sender");
        m_pSender->SetPos(xCVec3(10.0f, 0.0f, 0.0f));
        m_pSignal = std::make_unique<xCGameCallSignal>(*m_pSender);
        xISerializableCall0* const pCall =
            m_pSignal->CreateCall(*xCTRegisterClass<xCSpatiatializedEventGameCall>::MetaClass());
        m_pEvent = static_cast<xCSpatiatializedEventGameCall*>(pCall);
    }
    // The signal refers to the sender and is registered with the scene, so it is unregistered and
    // destroyed before the base fixture takes the scene down. A test that ends before Start leaves
    // it unregistered, hence the check.
    void TearDown() override
    {
        if (m_pSignal && m_pSignal->IsGameRegistered())
            m_pSignal->OnGameUnregister();
        m_pSignal.reset();
        xCLevelLogicTest::TearDown();
    }
    // The name serves as the object's name and as the label of its note call, so the labels that
    // Step returns are the names of the receivers reached. An empty filter lets every message of
    // the cases below through.
    template <class T = xCSpatiatializedEventReceiverGo>
    T& Receiver(char const* name, xCVec3 const& position, char const* filter = "")
    {
        T& rReceiver = Place<T>(name);
        rReceiver.SetInitialPos(position);
        rReceiver.m_sMessageFilter = xCTStr<char>(filter);
        xNote(rReceiver.m_oSignal, name);
        return rReceiver;
    }
    // The placed objects come in with the level, but the fixture's own signal has to be registered
    // by hand, once the scene has started.
    void Start()
    {
        Begin();
        m_pSignal->OnGameRegister(Scene());
    }
    // The event fired by the sender at its position; the receivers reached, in the scene's order.
    xTLabels Send(char const* message, float radius)
    {
        // The same event call is used for every firing, so message and radius are set anew before
        // each one.
        m_pEvent->m_sMessage = xCTStr<char>(message);
        m_pEvent->m_fRadius = radius;
        m_pSignal->Call(xCGameCallSignalInfo(*m_pSender));
        // The receivers' calls, fired while the event's call runs, run in the same frame.
        return Step();
    }

    xCPlacedTestGo* m_pSender = nullptr;
    std::unique_ptr<xCGameCallSignal> m_pSignal;
    xCSpatiatializedEventGameCall* m_pEvent = nullptr;
};
} // namespace

xREGISTER_CLASS(xCDerivedReceiverGo);

// All cases run on one scene, and the sender stands at (10, 0, 0). The distances from it are 0 for
// "here", 1 for "near", about 0.866 for "inner", about 1.237 for "corner" and 2 for "wide".
TEST_F(xCSpatiatializedEventTest, TheEventsRadiusAndTheFiltersDecideTheReach)
{
    xCVec3 const vAt(10.0f, 0.0f, 0.0f);
    Receiver("here", vAt);
    Receiver("near", vAt + xCVec3(0.0f, 1.0f, 0.0f), "door");
    Receiver("inner", vAt + xCVec3(0.5f, 0.5f, 0.5f), "Door");
    // Inside the cube of the quick rejection, outside the sphere.
    Receiver("corner", vAt + xCVec3(0.875f, 0.875f, 0.0f));
    // The receiver's own radius of 100 would cover the sender from 2 away, yet the receiver is
    // expected at an event radius of 2.5 and not at 1: the event's radius decides.
    Receiver("wide", vAt + xCVec3(0.0f, 0.0f, 2.0f)).m_fRadius = 100.0f;
    // It stands right at the event with an empty filter, so its class is what keeps it out of
    // every expected list.
    Receiver<xCDerivedReceiverGo>("derived", vAt);
    Start();
    struct xSCase
    {
        char const* m_szMessage;
        float m_fRadius;
        xTLabels m_vReached;
    };
    float const fNaN = std::numeric_limits<float>::quiet_NaN();
    // The last two rows guard the radius itself. Squaring -1 gives 1, so a plain comparison of
    // squared distances would reach "here", "near" and "inner"; the expected list is empty. A
    // comparison with NaN is false, so a test written as "skip when farther" would let everything
    // through.
    xSCase const aCases[] = {
        {"", 0.0f, {"here"}},
        {"", 1.0f, {"here", "near", "inner"}}, // distance exactly r is reached
        {"door", 1.0f, {"here", "near"}},      // "Door" differs in letter case
        {"Door", 1.0f, {"here", "inner"}},
        {"bell", 1.0f, {"here"}},
        {"", 0.999f, {"here", "inner"}},
        {"", 2.5f, {"here", "near", "inner", "corner", "wide"}},
        {"", -1.0f, {}},
        {"", fNaN, {}},
    };
    for (xSCase const& rCase : aCases)
        EXPECT_EQ(Send(rCase.m_szMessage, rCase.m_fRadius), rCase.m_vReached)
            << "\"" << rCase.m_szMessage << "\" " << rCase.m_fRadius;
}

TEST_F(xCSpatiatializedEventTest, ReceiversCallsSeeTheEventPosition)
{
    // The receiver is 0.5 from the sender at x = 10 and 0.5 from the mark at x = 11, so a radius
    // of 1 reaches it from either position.
    xCSpatiatializedEventReceiverGo& rReceiver = Receiver("ear", xCVec3(10.5f, 0.0f, 0.0f));
    xCPlacedTestGo& rMark = Place<xCPlacedTestGo>("mark");
    rMark.SetPos(xCVec3(11.0f, 0.0f, 0.0f));
    Start();
    struct xSCase
    {
        char const* m_szForce;
        xCVec3 m_v3Event;
    };
    // An empty name leaves the event at the sender, a name that resolves moves it to the mark, and
    // a name that matches no object falls back to the sender's position.
    for (xSCase const& rCase : {xSCase{"", xCVec3(10.0f, 0.0f, 0.0f)}, xSCase{"level:mark", xCVec3(11.0f, 0.0f, 0.0f)},
                                xSCase{"level:nothing", xCVec3(10.0f, 0.0f, 0.0f)}})
    {
        m_pEvent->m_pForcePosition.SetTargetName(xCTStr<char>(rCase.m_szForce));
        ASSERT_EQ(Send("", 1.0f), xTLabels{"ear"}) << rCase.m_szForce;
        ASSERT_EQ(m_vNotes.size(), 1u);
        // The receiver fires its own signal, so it is the sender that its calls see, while the
        // position is handed on from the event.
        EXPECT_EQ(m_vNotes[0].m_pSender, &rReceiver);
        EXPECT_EQ(m_vNotes[0].m_v3Position, rCase.m_v3Event) << rCase.m_szForce;
    }
}

TEST(xSpatiatializedEventStoredTest, RoundTripsThroughBothForms)
{
    xStartReflectionForTests();
    xCSpatiatializedEventReceiverGo oReceiver;
    oReceiver.SetInitialPos(xCVec3(1.0f, 2.0f, 3.0f));
    oReceiver.m_sMessageFilter = "door"_xs;
    oReceiver.m_fRadius = 4.0f;
    xNote(oReceiver.m_oSignal, "ear");
    xCSpatiatializedEventGameCall oEvent;
    oEvent.m_sMessage = "bell"_xs;
    oEvent.m_fRadius = 7.0f;
    oEvent.m_pForcePosition.SetTargetName("level:mark"_xs);
    xCTString<char> sName("Event "_xs);
    // The short name is appended to what the string already holds, so "Event " becomes "Event
    // bell".
    oEvent.BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "Event bell");
    xCheckRoundTrips<xCSpatiatializedEventReceiverGo>(oReceiver, [](xCSpatiatializedEventReceiverGo const& rLoaded) {
        EXPECT_EQ(rLoaded.GetInitialPos(), xCVec3(1.0f, 2.0f, 3.0f));
        EXPECT_STREQ(rLoaded.m_sMessageFilter.Sz(), "door");
        EXPECT_EQ(rLoaded.m_fRadius, 4.0f);
        // The count shows that the note call itself was stored with the signal. Its label is not
        // compared.
        EXPECT_EQ(rLoaded.m_oSignal.GetGameCallCount(), 1u);
    });
    xCheckRoundTrips<xCSpatiatializedEventGameCall>(oEvent, [](xCSpatiatializedEventGameCall const& rLoaded) {
        EXPECT_STREQ(rLoaded.m_sMessage.Sz(), "bell");
        EXPECT_EQ(rLoaded.m_fRadius, 7.0f);
        EXPECT_STREQ(rLoaded.m_pForcePosition.GetTargetName().Sz(), "level:mark");
    });
}
