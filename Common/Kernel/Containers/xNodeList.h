// Intrusive doubly linked lists: objects join a list through a node they derive
// from, so linking costs no allocation. Also the link and header core that the
// pooled free list shares.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

class _xCNodeListBase;

// The links every list element starts with.
class _xCNodeListLinks
{
public:
    _xCNodeListLinks() : m_pNext(nullptr), m_pPrev(nullptr), m_pList(nullptr) {}

    _xCNodeListLinks* m_pNext; // the end marker after the last element
    _xCNodeListLinks* m_pPrev; // null for the first element
    _xCNodeListBase* m_pList;  // the list that holds the element, null in none
};

// List header: count, first (the end marker when empty), last (null when empty).
class _xCNodeListBase
{
public:
    // The end marker: every bit set. It is never dereferenced.
    static _xCNodeListLinks* _GetEnd() { return reinterpret_cast<_xCNodeListLinks*>(~xUIntPtr(0)); }

    _xCNodeListBase() : m_uCount(0), m_pFirst(_GetEnd()), m_pLast(nullptr) {}
    _xCNodeListBase(_xCNodeListBase const&) = delete;
    _xCNodeListBase& operator=(_xCNodeListBase const&) = delete;

    unsigned GetCount() const { return m_uCount; }
    bool IsEmpty() const { return m_uCount == 0; }

    // Links the node in front of before; the end marker appends it.
    void _InsertBefore(_xCNodeListLinks& node, _xCNodeListLinks* before);
    // Unlinks the node; its links and list pointer become null.
    void _Remove(_xCNodeListLinks& node);

    unsigned m_uCount;
    _xCNodeListLinks* m_pFirst;
    _xCNodeListLinks* m_pLast;
};

// Walks a list's elements, giving each element's payload. E is the element
// type (derived from the links) and tells its payload with E::_GetPayload.
template <class P, class E>
class _xCTNodeListIterator
{
public:
    explicit _xCTNodeListIterator(_xCNodeListLinks* links) : m_pLinks(links) {}

    P& operator*() const { return E::_GetPayload(*static_cast<E*>(m_pLinks)); }
    P* operator->() const { return &**this; }
    _xCTNodeListIterator& operator++()
    {
        m_pLinks = m_pLinks->m_pNext;
        return *this;
    }
    bool operator==(_xCTNodeListIterator const& other) const { return m_pLinks == other.m_pLinks; }
    bool operator!=(_xCTNodeListIterator const& other) const { return m_pLinks != other.m_pLinks; }

    E* _GetElement() const { return static_cast<E*>(m_pLinks); }
    // The element's links, or the end marker.
    _xCNodeListLinks* _GetLinks() const { return m_pLinks; }

private:
    _xCNodeListLinks* m_pLinks;
};

// The node an object derives from to join an xCTNodeList<T, n>; n tells apart
// the nodes of an object that sits in several lists at once.
template <class T, unsigned n = 0u>
class xCTNodeListNode : public _xCNodeListLinks
{
public:
    xCTNodeListNode() {}
    // A copy of an object joins no list; assigning keeps the target's links.
    xCTNodeListNode(xCTNodeListNode const&) : _xCNodeListLinks() {}
    xCTNodeListNode& operator=(xCTNodeListNode const&) { return *this; }

    bool IsInList() const { return m_pList != nullptr; }
    _xCNodeListBase* GetList() const { return m_pList; }
    // The neighbours in the list, null past either end.
    T* GetNext() const { return _ToObject(m_pNext); }
    T* GetPrev() const { return _ToObject(m_pPrev); }

    static T& _GetPayload(xCTNodeListNode& node) { return static_cast<T&>(node); }
    static T* _ToObject(_xCNodeListLinks* links)
    {
        if (!links || links == _xCNodeListBase::_GetEnd())
            return nullptr;
        return static_cast<T*>(static_cast<xCTNodeListNode*>(links));
    }
};

template <class T, unsigned n = 0u>
class xCTNodeList : public _xCNodeListBase
{
public:
    using xCNode = xCTNodeListNode<T, n>;
    using iterator = _xCTNodeListIterator<T, xCNode>;
    using const_iterator = _xCTNodeListIterator<T const, xCNode>;

    T* GetFirst() const { return xCNode::_ToObject(m_pFirst); }
    T* GetLast() const { return xCNode::_ToObject(m_pLast); }

    void AddFirst(T& object) { _InsertBefore(_Node(object), m_pFirst); }
    void AddLast(T& object) { _InsertBefore(_Node(object), _GetEnd()); }
    void InsertBefore(T& object, T& before) { _InsertBefore(_Node(object), &_Node(before)); }
    // The object must be in this list.
    void Remove(T& object) { _Remove(_Node(object)); }

    // A stable insertion sort; IsLess(a, b, context) tells whether a goes before b.
    template <auto IsLess, class C>
    void SortT2(C context);

    iterator begin() { return iterator(m_pFirst); }
    iterator end() { return iterator(_GetEnd()); }
    const_iterator begin() const { return const_iterator(m_pFirst); }
    const_iterator end() const { return const_iterator(_GetEnd()); }

private:
    static xCNode& _Node(T& object) { return static_cast<xCNode&>(object); }
    static T& _Object(_xCNodeListLinks* links) { return *xCNode::_ToObject(links); }
};

template <class T, unsigned n>
template <auto IsLess, class C>
void xCTNodeList<T, n>::SortT2(C context)
{
    if (m_uCount < 2)
        return;
    _xCNodeListLinks* pNode = m_pFirst->m_pNext;
    while (pNode != _GetEnd())
    {
        _xCNodeListLinks* const pNext = pNode->m_pNext;
        // Back past every sorted element the node goes before; equal ones stay ahead.
        _xCNodeListLinks* pAfter = pNode->m_pPrev;
        while (pAfter && IsLess(_Object(pNode), _Object(pAfter), context))
            pAfter = pAfter->m_pPrev;
        if (pAfter != pNode->m_pPrev)
        {
            _Remove(*pNode);
            _InsertBefore(*pNode, pAfter ? pAfter->m_pNext : m_pFirst);
        }
        pNode = pNext;
    }
}

inline void _xCNodeListBase::_InsertBefore(_xCNodeListLinks& node, _xCNodeListLinks* before)
{
    node.m_pList = this;
    if (before == _GetEnd())
    {
        node.m_pNext = _GetEnd();
        node.m_pPrev = m_pLast;
        if (m_pLast)
            m_pLast->m_pNext = &node;
        else
            m_pFirst = &node;
        m_pLast = &node;
    }
    else
    {
        node.m_pNext = before;
        node.m_pPrev = before->m_pPrev;
        if (before->m_pPrev)
            before->m_pPrev->m_pNext = &node;
        else
            m_pFirst = &node;
        before->m_pPrev = &node;
    }
    ++m_uCount;
}

inline void _xCNodeListBase::_Remove(_xCNodeListLinks& node)
{
    if (node.m_pPrev)
        node.m_pPrev->m_pNext = node.m_pNext;
    else
        m_pFirst = node.m_pNext;
    if (node.m_pNext != _GetEnd())
        node.m_pNext->m_pPrev = node.m_pPrev;
    else
        m_pLast = node.m_pPrev;
    --m_uCount;
    node.m_pNext = nullptr;
    node.m_pPrev = nullptr;
    node.m_pList = nullptr;
}
