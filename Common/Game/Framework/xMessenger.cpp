// The messenger's queue.
#include "Common/Game/Framework/xMessenger.h"

// AddMessage appends a pooled node and hands out its message to fill; Dispatch sends from the
// head, and both removal walks spare the node marked by m_pDelivering, because Dispatch still has
// to free it once Send returns.
xCMessage& xCMessenger::AddMessage()
{
    xSNode* const pNode = m_oPool.New(*this);
    m_oQueue.AddLast(*pNode);
    return pNode->m_oMessage;
}

void xCMessenger::Dispatch()
{
    while (xSNode* const pNode = m_oQueue.GetFirst())
    {
        m_pDelivering = pNode;
        pNode->m_oMessage.Send();
        m_pDelivering = nullptr;
        _Free(*pNode);
    }
}

void xCMessenger::RemoveAllMessagesTo(xIBase& receiver)
{
    xSNode* pNode = m_oQueue.GetFirst();
    while (pNode)
    {
        // Read first, because _Free gives the node back to the pool.
        xSNode* const pNext = pNode->GetNext();
        if (pNode != m_pDelivering && pNode->m_oMessage.GetReceiver() == &receiver)
            _Free(*pNode);
        pNode = pNext;
    }
}

void xCMessenger::Clear()
{
    xSNode* pNode = m_oQueue.GetFirst();
    while (pNode)
    {
        xSNode* const pNext = pNode->GetNext();
        if (pNode != m_pDelivering)
            _Free(*pNode);
        pNode = pNext;
    }
}

void xCMessenger::_Free(xSNode& node)
{
    m_oQueue.Remove(node);
    m_oPool.Delete(node);
}
