// The messenger: the game scene's first-in first-out queue of deferred
// calls, delivered once per step. Messages live in pooled nodes from
// AddMessage until they are sent or removed. Game thread only.
#pragma once

#include "Common/Game/Framework/xMessage.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Memory/xFreeAllocator.h"

class xCMessenger
{
public:
    xCMessenger() = default;
    xCMessenger(xCMessenger const&) = delete;
    xCMessenger& operator=(xCMessenger const&) = delete;
    ~xCMessenger() { Clear(); }

    // Appends a message for the caller to fill with Set.
    xCMessage& AddMessage();
    // Sends and removes the messages in order, those queued meanwhile
    // included, until the queue is empty.
    void Dispatch();
    // Removes without sending every message to the receiver, keeping the
    // order of the others; the message being delivered stays until it is done.
    void RemoveAllMessagesTo(xIBase& receiver);
    // Removes every message without sending it (but the one being delivered).
    void Clear();

    unsigned GetCount() const { return m_oQueue.GetCount(); }

private:
    struct xSNode : xCTNodeListNode<xSNode>
    {
        explicit xSNode(xCMessenger& messenger) : m_pMessenger(&messenger) {}

        xCMessenger* m_pMessenger;
        xCMessage m_oMessage;
    };

    void _Free(xSNode& node);

    xCTNodeList<xSNode> m_oQueue;
    xCTFreeAllocatorProxy<xSNode> m_oPool;
    xSNode* m_pDelivering = nullptr;
};
