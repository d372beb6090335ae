// Call signals and their proxies: order, duplicates, removal (also while a safe
// signal notifies) and detaching.
#include "Common/Kernel/Application/xCallSignal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

using xCIntCall = xCTCall1<int, void>;

// Logs "<name><argument>" for every call it receives.
class xCListener
{
public:
    // Listeners share one log through a pointer, so the string records the order of calls across
    // them and has to outlive them.
    xCListener(char cName, std::string& log) : m_cName(cName), m_pLog(&log) {}
    void On(int value)
    {
        *m_pLog += m_cName;
        *m_pLog += std::to_string(value);
    }
    // Has the same signature as On but is a different function; the tests bind it to show that
    // removal compares the function as well as the object.
    void Other(int) { *m_pLog += '?'; }
    // Builds a new call on each use. Removal still works with it because calls are compared by
    // object and function, not by identity.
    xCIntCall Call() { return xCIntCall(this, &xCListener::On); }

    char m_cName;
    std::string* m_pLog;
};

// A listener that, when called, removes or adds another call of a safe signal.
class xCActor : public xCListener
{
public:
    enum class xEAction
    {
        None,
        Remove,
        Add,
    };

    xCActor(char cName, std::string& log) : xCListener(cName, log) {}
    void Act(int value)
    {
        // Logs before touching the signal, so the actor's own entry is in place even when it
        // removes itself.
        On(value);
        if (m_eAction == xEAction::Remove)
            m_pSignal->Remove(m_oTarget);
        else if (m_eAction == xEAction::Add)
            m_pSignal->Add(m_oTarget);
    }
    // Hides the base version and binds Act. It is not virtual, so asking through an xCListener
    // would bind On and the action would not run.
    xCIntCall Call() { return xCIntCall(this, &xCActor::Act); }

    xEAction m_eAction = xEAction::None;
    // Empty unless a case sets it. Removing an empty call matches no listener and must leave the
    // list alone.
    xCIntCall m_oTarget;
    xCTCallSafeSignal1<int>* m_pSignal = nullptr;
};

} // namespace

TEST(xCallSignalTest, NotifiesInOrderAndRemovesTheFirstEqualCall)
{
    std::string sLog;
    xCListener oA('A', sLog);
    xCListener oB('B', sLog);
    xCTCallSignal1<int> oSignal;
    // Removing from a signal that holds nothing must be a quiet no-op.
    oSignal.Remove(oA.Call());
    EXPECT_EQ(oSignal.GetCount(), 0u) << "removing from an empty signal";

    oSignal.Add(oA.Call());
    oSignal.Add(oB.Call());
    oSignal.Add(oA.Call());
    oSignal.Notify(1);
    EXPECT_EQ(sLog, "A1B1A1") << "a call added twice is called twice";

    oSignal.Remove(xCIntCall(&oA, &xCListener::Other));
    oSignal.Remove(xCIntCall(&oB, &xCListener::Other));
    EXPECT_EQ(oSignal.GetCount(), 3u) << "same object, other function";

    // The list is A, B, A. Taking out the first A leaves B, A, so the next log starts with B.
    oSignal.Remove(oA.Call());
    sLog.clear();
    oSignal.Notify(2);
    EXPECT_EQ(sLog, "B2A2") << "only the first of the two is removed";

    oSignal.Clear();
    EXPECT_EQ(oSignal.GetCount(), 0u);
    sLog.clear();
    oSignal.Notify(3);
    EXPECT_EQ(sLog, "");
    // Clearing empties the signal but does not end its use: a call added afterwards is notified as
    // usual.
    oSignal.Add(oB.Call());
    oSignal.Notify(4);
    EXPECT_EQ(sLog, "B4");
}

TEST(xCallSignalTest, CallsAddedDuringANotificationAreCalled)
{
    // Each call adds one more until 20 were made, so the storage moves twice
    // while the notification runs.
    struct xSAdder
    {
        void Add(int)
        {
            // The counter goes up before the test, so calls 1 to 19 add one more each and call 20
            // adds none: 1 + 19 = 20 calls in the list.
            if (++m_uCalls < 20)
                m_pSignal->Add(xCIntCall(this, &xSAdder::Add));
        }
        xCTCallSignal1<int>* m_pSignal;
        unsigned m_uCalls;
    };
    xCTCallSignal1<int> oSignal;
    xSAdder oAdder{&oSignal, 0};
    oSignal.Add(xCIntCall(&oAdder, &xSAdder::Add));
    // The list grows while this runs, so the notification has to fetch count and storage anew at
    // each step. A saved pointer would refer to freed memory after the first move.
    oSignal.Notify(0);
    EXPECT_EQ(oAdder.m_uCalls, 20u);
    EXPECT_EQ(oSignal.GetCount(), 20u);
}

TEST(xCallSafeSignalTest, RemovalDuringNotificationGoesOnWithTheFollowingCall)
{
    using xEAction = xCActor::xEAction;
    struct xSCase
    {
        char const* m_pName;
        // Actor and target are indices into the array of four listeners; a target of -1 leaves the
        // actor's call empty. The last two fields are the logs of the notification that acts and
        // of the one after it.
        int m_iActor;
        xEAction m_eAction;
        int m_iTarget;
        char const* m_pDuring;
        char const* m_pAfter;
    };
    // Calls A, B, C, D; one of them removes or adds a call while being called.
    xSCase const aCases[] = {
        {"B removes A", 1, xEAction::Remove, 0, "A1B1C1D1", "B2C2D2"},
        {"B removes itself", 1, xEAction::Remove, 1, "A1B1C1D1", "A2C2D2"},
        {"B removes C", 1, xEAction::Remove, 2, "A1B1D1", "A2B2D2"},
        {"B removes D", 1, xEAction::Remove, 3, "A1B1C1", "A2B2C2"},
        {"A removes itself", 0, xEAction::Remove, 0, "A1B1C1D1", "B2C2D2"},
        {"D removes itself", 3, xEAction::Remove, 3, "A1B1C1D1", "A2B2C2"},
        {"D removes A", 3, xEAction::Remove, 0, "A1B1C1D1", "B2C2D2"},
        {"B removes nothing it finds", 1, xEAction::Remove, -1, "A1B1C1D1", "A2B2C2D2"},
        {"D adds A", 3, xEAction::Add, 0, "A1B1C1D1A1", "A2B2C2D2A2"},
    };
    for (xSCase const& oCase : aCases)
    {
        std::string sLog;
        // The elements are built in place and stay at their addresses, which matters because the
        // calls added below hold pointers to them.
        xCActor aActors[] = {{'A', sLog}, {'B', sLog}, {'C', sLog}, {'D', sLog}};
        xCTCallSafeSignal1<int> oSignal;
        for (xCActor& oActor : aActors)
            oSignal.Add(oActor.Call());
        xCActor& oActor = aActors[oCase.m_iActor];
        oActor.m_eAction = oCase.m_eAction;
        oActor.m_pSignal = &oSignal;
        if (oCase.m_iTarget >= 0)
            oActor.m_oTarget = aActors[oCase.m_iTarget].Call();

        // When B removes A, C moves from index 2 to 1. The running notification has to follow that
        // shift, or it would go on at index 2 and skip C. When B removes C, D moves up and must
        // come next. A call added by D lands at the end and is still reached.
        oSignal.Notify(1);
        EXPECT_EQ(sLog, oCase.m_pDuring) << oCase.m_pName;

        // The next notification sees the list as it was left and acts no more.
        oActor.m_eAction = xEAction::None;
        sLog.clear();
        oSignal.Notify(2);
        EXPECT_EQ(sLog, oCase.m_pAfter) << oCase.m_pName;
    }
}

TEST(xCallSafeSignalTest, RemovalOutsideANotificationKeepsTheOrder)
{
    std::string sLog;
    xCListener oA('A', sLog);
    xCListener oB('B', sLog);
    xCListener oC('C', sLog);
    xCTCallSafeSignal1<int> oSignal;
    oSignal.Add(oA.Call());
    oSignal.Add(oB.Call());
    oSignal.Add(oC.Call());
    oSignal.Add(oB.Call());
    // The list is A, B, C, B and loses its first B. The log A, C, B shows that later calls move
    // up; filling the gap with the last call would have given A, B, C.
    oSignal.Remove(oB.Call());
    oSignal.Remove(xCIntCall(&oC, &xCListener::Other));
    oSignal.Notify(1);
    EXPECT_EQ(sLog, "A1C1B1");
}

TEST(xCallSignalProxyTest, AddsAtConstructionAndRemovesWhenDetachedOrDestroyed)
{
    std::string sLog;
    xCListener oA('A', sLog);
    xCListener oB('B', sLog);
    xCTCallSignal1<int> oSignal;
    {
        // Construction alone adds the call, so with the plain Add below the list is A, B, A.
        xCTCallSignal1Proxy<int> oProxy(oSignal, oA.Call());
        xCTCallSignal1Proxy<int> oOther(oSignal, oB.Call());
        oSignal.Add(oA.Call());
        oSignal.Notify(1);
        EXPECT_EQ(sLog, "A1B1A1");

        // The first detach takes one A. The A added by hand is equal to it, so the proxy has to
        // remember that it is detached, or the second detach would remove that one too.
        oProxy.Detach();
        oProxy.Detach();
        EXPECT_EQ(oSignal.GetCount(), 2u) << "a second detach must not take the other equal call";
        sLog.clear();
        oSignal.Notify(2);
        EXPECT_EQ(sLog, "B2A2");
    }
    EXPECT_EQ(oSignal.GetCount(), 1u) << "the destructor detached the other proxy, the detached one did nothing";
    sLog.clear();
    oSignal.Notify(3);
    EXPECT_EQ(sLog, "A3");
}

TEST(xCallSignalProxyTest, SafeProxiesDetachedDuringANotification)
{
    // A, B and C in that order; B detaches A's proxy and destroys C's.
    using xCProxy = xCTCallSafeSignal1Proxy<int>;
    struct xSDetacher
    {
        void Act(int)
        {
            // A has already been called, so taking it out shifts the running call and C one place
            // forward. C is then destroyed before its turn, so neither shift nor removal may make
            // the notification touch it.
            m_pEarlier->Detach();
            m_pLater.reset();
        }
        xCProxy* m_pEarlier = nullptr;
        // Held by a pointer so that the proxy can be destroyed in the middle of the notification.
        std::unique_ptr<xCProxy> m_pLater;
    } oDetacher;

    std::string sLog;
    xCListener oA('A', sLog);
    xCListener oC('C', sLog);
    xCTCallSafeSignal1<int> oSignal;
    // Declared after the signal and so destroyed before it. A proxy works on its signal when it is
    // destroyed, so this order has to stay.
    xCProxy oProxyA(oSignal, oA.Call());
    oSignal.Add(xCIntCall(&oDetacher, &xSDetacher::Act));
    oDetacher.m_pEarlier = &oProxyA;
    // Created after the detacher's own call was added, which puts C behind it in the list.
    oDetacher.m_pLater = std::make_unique<xCProxy>(oSignal, oC.Call());

    oSignal.Notify(1);
    EXPECT_EQ(sLog, "A1");
    // What remains is the detacher's own call: A's and C's went with their proxies.
    EXPECT_EQ(oSignal.GetCount(), 1u);
    oSignal.Clear();
}
