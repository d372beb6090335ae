// Intrusive doubly linked lists of elements that carry their own links, whose
// iterators stay valid while any element is removed or destroyed during a walk.
//
// An element joins a list through its base xCTSafeNode<T, N>; N tells apart the
// nodes of an element that can be in several lists at once. The end of a list
// is the all-ones pointer, never dereferenced; null links mean "in no list".
// Walking iterators register themselves in the list: unlinking a node moves
// every iterator that would hand it out next to its successor.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

template <class T>
class xCTSafeNodeBase
{
public:
    xCTSafeNodeBase(xCTSafeNodeBase const&) = delete;
    xCTSafeNodeBase& operator=(xCTSafeNodeBase const&) = delete;

    bool IsLinked() const { return m_pList != nullptr; }

    class xCListHeader;

    // One walking iterator: the node it hands out next.
    struct xSIteratorRecord
    {
        xCTSafeNodeBase* m_pCurrent = nullptr;
        xSIteratorRecord* m_pNext = nullptr;
        xSIteratorRecord* m_pPrev = nullptr;
        xCListHeader* m_pList = nullptr;
    };

    // Count, head and tail of one list, and the iterators walking it.
    class xCListHeader
    {
    public:
        xCListHeader() = default;
        // Leaves the remaining nodes unlinked and the walking iterators at their end.
        ~xCListHeader();
        xCListHeader(xCListHeader const&) = delete;
        xCListHeader& operator=(xCListHeader const&) = delete;

        xUInt GetCount() const { return m_uCount; }
        xCTSafeNodeBase* GetHead() const { return m_pHead; }
        xCTSafeNodeBase* GetTail() const { return m_pTail; }
        bool Contains(xCTSafeNodeBase const& node) const { return node.m_pList == this; }

        // Links the node at the head, first taking it out of any list it is in.
        void LinkAtHead(xCTSafeNodeBase& node);
        // The node must be in this list.
        void Unlink(xCTSafeNodeBase& node);

        void Register(xSIteratorRecord& record);
        void Unregister(xSIteratorRecord& record);
        // The node the record hands out (null at the end), stepping past it.
        static xCTSafeNodeBase* Step(xSIteratorRecord& record);

    private:
        xUInt m_uCount = 0;
        xCTSafeNodeBase* m_pHead = End();
        xCTSafeNodeBase* m_pTail = End();
        xSIteratorRecord* m_pIterators = nullptr;
    };

    // The end marker of every list.
    static xCTSafeNodeBase* End() { return reinterpret_cast<xCTSafeNodeBase*>(~xUIntPtr(0)); }

protected:
    xCTSafeNodeBase() = default;
    // A destroyed element leaves its list, so lists never point at dead elements.
    ~xCTSafeNodeBase()
    {
        if (m_pList != nullptr)
            m_pList->Unlink(*this);
    }

private:
    xCTSafeNodeBase* m_pNext = nullptr;
    xCTSafeNodeBase* m_pPrev = nullptr;
    xCListHeader* m_pList = nullptr;
};

template <class T, unsigned N>
class xCTSafeNode : public xCTSafeNodeBase<T>
{
protected:
    xCTSafeNode() = default;
    ~xCTSafeNode() = default;
};

// The list of the elements T linked through their xCTSafeNode<T, N>. It does
// not own them; new elements are linked at the head.
template <class T, unsigned N>
class xCTSafeNodeList
{
public:
    class xCIterator;

    xCTSafeNodeList() = default;
    xCTSafeNodeList(xCTSafeNodeList const&) = delete;
    xCTSafeNodeList& operator=(xCTSafeNodeList const&) = delete;

    xUInt GetCount() const { return m_oHeader.GetCount(); }
    bool IsEmpty() const { return m_oHeader.GetCount() == 0; }
    // Null when the list is empty.
    T* GetHead() const { return _ToElement(m_oHeader.GetHead()); }
    T* GetTail() const { return _ToElement(m_oHeader.GetTail()); }

    // An element already in a list (this one included) is moved to this list's head.
    void AddHead(T& element) { m_oHeader.LinkAtHead(_ToNode(element)); }
    // False, and nothing changes, when the element is not in this list.
    bool Remove(T& element);

private:
    using xCNode = xCTSafeNode<T, N>;
    using xCNodeBase = xCTSafeNodeBase<T>;

    static xCNodeBase& _ToNode(T& element) { return static_cast<xCNode&>(element); }
    static T* _ToElement(xCNodeBase* pNode);

    typename xCNodeBase::xCListHeader m_oHeader;
};

// Walks a list from head to tail, registered in it for its whole life:
//     for (xCIterator it(list); T* p = it.Next();) ...
// The body may remove or destroy any element, the one it was given included.
template <class T, unsigned N>
class xCTSafeNodeList<T, N>::xCIterator
{
public:
    explicit xCIterator(xCTSafeNodeList& list) { list.m_oHeader.Register(m_oRecord); }
    ~xCIterator()
    {
        if (m_oRecord.m_pList != nullptr)
            m_oRecord.m_pList->Unregister(m_oRecord);
    }
    xCIterator(xCIterator const&) = delete;
    xCIterator& operator=(xCIterator const&) = delete;

    // The next element, null at the end.
    T* Next() { return _ToElement(xCNodeBase::xCListHeader::Step(m_oRecord)); }

private:
    typename xCNodeBase::xSIteratorRecord m_oRecord;
};

// Implementation.

template <class T>
xCTSafeNodeBase<T>::xCListHeader::~xCListHeader()
{
    for (xCTSafeNodeBase* pNode = m_pHead; pNode != End();)
    {
        xCTSafeNodeBase* pNext = pNode->m_pNext;
        pNode->m_pNext = nullptr;
        pNode->m_pPrev = nullptr;
        pNode->m_pList = nullptr;
        pNode = pNext;
    }
    for (xSIteratorRecord* pRecord = m_pIterators; pRecord != nullptr;)
    {
        xSIteratorRecord* pNext = pRecord->m_pNext;
        pRecord->m_pCurrent = End();
        pRecord->m_pNext = nullptr;
        pRecord->m_pPrev = nullptr;
        pRecord->m_pList = nullptr;
        pRecord = pNext;
    }
}

template <class T>
void xCTSafeNodeBase<T>::xCListHeader::LinkAtHead(xCTSafeNodeBase& node)
{
    if (node.m_pList != nullptr)
        node.m_pList->Unlink(node);
    node.m_pPrev = End();
    node.m_pNext = m_pHead;
    node.m_pList = this;
    if (m_pHead == End())
        m_pTail = &node;
    else
        m_pHead->m_pPrev = &node;
    m_pHead = &node;
    ++m_uCount;
}

template <class T>
void xCTSafeNodeBase<T>::xCListHeader::Unlink(xCTSafeNodeBase& node)
{
    xCTSafeNodeBase* pPrev = node.m_pPrev;
    xCTSafeNodeBase* pNext = node.m_pNext;
    for (xSIteratorRecord* pRecord = m_pIterators; pRecord != nullptr; pRecord = pRecord->m_pNext)
    {
        if (pRecord->m_pCurrent == &node)
            pRecord->m_pCurrent = pNext;
    }
    if (pPrev == End())
        m_pHead = pNext;
    else
        pPrev->m_pNext = pNext;
    if (pNext == End())
        m_pTail = pPrev;
    else
        pNext->m_pPrev = pPrev;
    node.m_pNext = nullptr;
    node.m_pPrev = nullptr;
    node.m_pList = nullptr;
    --m_uCount;
}

// Iterators live on the stack and unregister in their destructor, which the
// compiler does not see when it warns about keeping their address.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
template <class T>
void xCTSafeNodeBase<T>::xCListHeader::Register(xSIteratorRecord& record)
{
    record.m_pCurrent = m_pHead;
    record.m_pList = this;
    record.m_pPrev = nullptr;
    record.m_pNext = m_pIterators;
    if (m_pIterators != nullptr)
        m_pIterators->m_pPrev = &record;
    m_pIterators = &record;
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

template <class T>
void xCTSafeNodeBase<T>::xCListHeader::Unregister(xSIteratorRecord& record)
{
    if (record.m_pPrev == nullptr)
        m_pIterators = record.m_pNext;
    else
        record.m_pPrev->m_pNext = record.m_pNext;
    if (record.m_pNext != nullptr)
        record.m_pNext->m_pPrev = record.m_pPrev;
    record.m_pNext = nullptr;
    record.m_pPrev = nullptr;
    record.m_pList = nullptr;
}

template <class T>
xCTSafeNodeBase<T>* xCTSafeNodeBase<T>::xCListHeader::Step(xSIteratorRecord& record)
{
    xCTSafeNodeBase* pNode = record.m_pCurrent;
    if (pNode == End())
        return nullptr;
    record.m_pCurrent = pNode->m_pNext;
    return pNode;
}

template <class T, unsigned N>
bool xCTSafeNodeList<T, N>::Remove(T& element)
{
    xCNodeBase& oNode = _ToNode(element);
    if (!m_oHeader.Contains(oNode))
        return false;
    m_oHeader.Unlink(oNode);
    return true;
}

template <class T, unsigned N>
T* xCTSafeNodeList<T, N>::_ToElement(xCNodeBase* pNode)
{
    // The end marker is no node: it must never be cast to an element.
    if (pNode == nullptr || pNode == xCNodeBase::End())
        return nullptr;
    return static_cast<T*>(static_cast<xCNode*>(pNode));
}
