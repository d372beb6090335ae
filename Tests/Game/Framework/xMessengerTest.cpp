// The messenger: delivery order (messages queued while dispatching included),
// removal by receiver, clearing, and the functor and relay adapters.
#include "Common/Game/Framework/xMessenger.h"
#include "Common/Game/Objects/xGameObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// A game object that records the integer of every message it receives; the
// game object's several bases make the member-function pointer carry an
// adjustment.
class xCRecordingObject : public xCGameObject
{
public:
    // The log and the messenger are borrowed and must outlive their use here. Without a messenger
    // OnMessage only records, but OnMessageRemovingSelf must not be used, as it dereferences the
    // pointer unchecked.
    xCRecordingObject(std::vector<int>& log, xCMessenger* messenger = nullptr) : m_pLog(&log), m_pMessenger(messenger) {}

    void OnMessage(xCNativeUnion const& arg)
    {
        int const iValue = arg.Get<int>();
        m_pLog->push_back(iValue);
        // The first message queues a fourth one.
        if (iValue == 1 && m_pMessenger)
            m_pMessenger->AddMessage().Set(*this, &xCRecordingObject::OnMessage, xCNativeUnion(4));
    }
    // Removing the message being delivered must leave the dispatch sound.
    void OnMessageRemovingSelf(xCNativeUnion const& arg)
    {
        // The argument is read before the removal, so nothing here depends on it once the messages
        // are taken out.
        m_pLog->push_back(arg.Get<int>());
        m_pMessenger->RemoveAllMessagesTo(*this);
    }

private:
    std::vector<int>* m_pLog;
    xCMessenger* m_pMessenger;
};

// A plain function in the form the functor takes. The cast down from xIBase is unchecked, so the
// target must be an xCRecordingObject.
void _xRecordFunction(xIBase& target, xCNativeUnion const& arg)
{
    static_cast<xCRecordingObject&>(target).OnMessage(arg);
}

// Has no base class, which shows that a relay can reach an object that could not be a receiver
// through xIBase.
class xCRelayTarget
{
public:
    void OnCall(xCNativeUnion const& arg) { m_vValues.push_back(arg.Get<float>()); }
    std::vector<float> m_vValues;
};
} // namespace

TEST(xMessengerTest, DeliversInOrderAndMessagesQueuedWhileDispatchingAfterThoseBefore)
{
    xCMessenger oMessenger;
    std::vector<int> vLog;
    // Only oFirst is given the messenger, so only its message can queue another.
    xCRecordingObject oFirst(vLog, &oMessenger), oOther(vLog);
    oMessenger.AddMessage().Set(oFirst, &xCRecordingObject::OnMessage, xCNativeUnion(1));
    oMessenger.AddMessage().Set(oOther, &xCRecordingObject::OnMessage, xCNativeUnion(2));
    oMessenger.AddMessage().Set(oOther, &xCRecordingObject::OnMessage, xCNativeUnion(3));
    EXPECT_EQ(oMessenger.GetCount(), 3u);
    oMessenger.Dispatch();
    // Delivering 1 puts 4 behind the waiting 2 and 3. The same Dispatch call still delivers it,
    // which is why the queue is empty afterwards.
    EXPECT_EQ(vLog, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(oMessenger.GetCount(), 0u);
    // An empty queue dispatches nothing.
    oMessenger.Dispatch();
    EXPECT_EQ(vLog.size(), 4u);
}

TEST(xMessengerTest, RemoveAllMessagesToKeepsTheOthersInOrder)
{
    xCMessenger oMessenger;
    std::vector<int> vLog;
    xCRecordingObject oGone(vLog), oKept(vLog);
    oMessenger.AddMessage().Set(oGone, &xCRecordingObject::OnMessage, xCNativeUnion(1));
    oMessenger.AddMessage().Set(oKept, &xCRecordingObject::OnMessage, xCNativeUnion(2));
    oMessenger.AddMessage().Set(oGone, &xCRecordingObject::OnMessage, xCNativeUnion(3));
    oMessenger.AddMessage().Set(oKept, &xCRecordingObject::OnMessage, xCNativeUnion(5));
    // Takes out 1 and 3, which are not neighbours, and must close the gaps without swapping 2 and
    // 5.
    oMessenger.RemoveAllMessagesTo(oGone);
    EXPECT_EQ(oMessenger.GetCount(), 2u);
    oMessenger.Dispatch();
    EXPECT_EQ(vLog, (std::vector<int>{2, 5}));
}

TEST(xMessengerTest, ClearSendsNothing)
{
    xCMessenger oMessenger;
    std::vector<int> vLog;
    xCRecordingObject oObject(vLog);
    for (int i = 0; i < 40; ++i)
        oMessenger.AddMessage().Set(oObject, &xCRecordingObject::OnMessage, xCNativeUnion(i));
    oMessenger.Clear();
    // Dispatching after the clear proves that none of the 40 messages is still waiting.
    oMessenger.Dispatch();
    EXPECT_TRUE(vLog.empty());
    // Messages left in the queue go with the messenger.
    oMessenger.AddMessage().Set(oObject, &xCRecordingObject::OnMessage, xCNativeUnion(7));
}

TEST(xMessengerTest, AReceiverRemovingItsOwnMessagesWhileDeliveredLosesOnlyTheQueuedOnes)
{
    xCMessenger oMessenger;
    std::vector<int> vLog;
    xCRecordingObject oSelf(vLog, &oMessenger), oOther(vLog);
    oMessenger.AddMessage().Set(oSelf, &xCRecordingObject::OnMessageRemovingSelf, xCNativeUnion(1));
    oMessenger.AddMessage().Set(oSelf, &xCRecordingObject::OnMessage, xCNativeUnion(2));
    oMessenger.AddMessage().Set(oOther, &xCRecordingObject::OnMessage, xCNativeUnion(3));
    oMessenger.Dispatch();
    // Message 1 is logged and then removes the waiting 2, while 3 has another receiver and still
    // arrives. The final count of 0 shows that the message under delivery is taken off just once.
    EXPECT_EQ(vLog, (std::vector<int>{1, 3}));
    EXPECT_EQ(oMessenger.GetCount(), 0u);
}

TEST(xMessengerTest, FunctorNeedsTargetAndFunctionAndIsRemovedEither)
{
    std::vector<int> vLog;
    xCRecordingObject oObject(vLog);
    // One functor lacks its target, one its function, and only the third can make a call.
    xCMessageFunctor oNoTarget(&_xRecordFunction), oNoFunction(&oObject), oBoth(&oObject, &_xRecordFunction);
    xCMessenger oMessenger;
    oMessenger.AddMessage().Set(oNoTarget, xCNativeUnion(1));
    oMessenger.AddMessage().Set(oNoFunction, xCNativeUnion(2));
    oMessenger.AddMessage().Set(oBoth, xCNativeUnion(3));
    oMessenger.Dispatch();
    EXPECT_EQ(vLog, (std::vector<int>{3}));
    // Messages to the incomplete functors are used up like the others and do not stay in the
    // queue.
    EXPECT_EQ(oMessenger.GetCount(), 0u);
    // The adapter is the receiver.
    oMessenger.AddMessage().Set(oBoth, xCNativeUnion(4));
    // Naming the object behind the functor removes nothing, since the message was addressed to the
    // functor. A caller has to remove by the adapter it passed to Set.
    oMessenger.RemoveAllMessagesTo(oObject);
    EXPECT_EQ(oMessenger.GetCount(), 1u);
    oMessenger.RemoveAllMessagesTo(oBoth);
    EXPECT_EQ(oMessenger.GetCount(), 0u);
}

TEST(xMessengerTest, RelayCallsItsBoundCallWithTheCopiedArgument)
{
    xCRelayTarget oTarget;
    xCMessageRelay oRelay(xCMessageRelay::xCCall(&oTarget, &xCRelayTarget::OnCall));
    xCMessageRelay oEmpty;
    xCMessenger oMessenger;
    {
        // Ends with this block, before the dispatch, so the message must keep a copy and not a
        // reference.
        xCNativeUnion const oArg(2.5f);
        oMessenger.AddMessage().Set(oRelay, oArg);
        // A relay without a bound call must let the dispatch pass without calling anything.
        oMessenger.AddMessage().Set(oEmpty, oArg);
    }
    oMessenger.Dispatch();
    EXPECT_EQ(oTarget.m_vValues, (std::vector<float>{2.5f}));
}

TEST(xMessengerTest, AMessageStartsWithANullPointerArgument)
{
    xCMessage oMessage;
    EXPECT_EQ(oMessage.GetArgument().GetTypeId(), 13u);
    EXPECT_EQ(oMessage.GetReceiver(), nullptr);
    // With no receiver there is nothing to call, and Send must simply return.
    oMessage.Send();
}
