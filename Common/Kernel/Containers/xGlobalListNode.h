// The global list that an object joins when it is constructed: one list per
// node type, set up by the first registration whatever the order of static
// initialisation, newest node first.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

// The header of a global list. first is the end marker and last null while
// the list is empty.
template <class T>
struct xSTGlobalList
{
    xUInt32 m_uCount;
    T* m_pFirst;
    T* m_pLast;
};

// A node of the global list of T (T derives from xCTGlobalListNode<T, id>).
// The end of the list is marked by the all-ones pointer, not by null.
template <class T, unsigned id = 0u>
class xCTGlobalListNode
{
public:
    using xSList = xSTGlobalList<T>;

    static T* GetEnd() { return reinterpret_cast<T*>(~xUIntPtr(0)); }

    // The header, whether or not it is built.
    static xSList& _GrabList() { return ms_oList; }
    // The header once a node has joined, null before and after the last left.
    static xSList* GetGlobalList() { return ms_bBuilt ? &ms_oList : nullptr; }

    // Joins at the front of the list, building the header on first use.
    void _Register();
    // Leaves the list (nothing when not in it); the links become null.
    void _Unregister();

    T* GetNext() const { return m_pNext; }
    T* GetPrevious() const { return m_pPrevious; }
    xSList* GetList() const { return m_pList; }

protected:
    xCTGlobalListNode() { _Register(); }
    xCTGlobalListNode(xCTGlobalListNode const&) : xCTGlobalListNode() {}
    xCTGlobalListNode& operator=(xCTGlobalListNode const&) { return *this; }
    ~xCTGlobalListNode() { _Unregister(); }

    // Link operations for types that order their list; the count follows.
    // Before a node of the list, or at the end for the end marker.
    void _LinkBefore(T* next);
    void _LinkFront()
    {
        _BuildList();
        _LinkBefore(ms_oList.m_pFirst);
    }
    // Out of the list, without clearing "built".
    void _Unlink();
    static void _BuildList();

    T* m_pNext = nullptr;
    T* m_pPrevious = nullptr;
    xSList* m_pList = nullptr;

private:
    // The derived object is not built yet while it registers: the downcast only
    // computes its address.
    __attribute__((no_sanitize("vptr"))) T* _Self() { return static_cast<T*>(this); }

    // Zero-initialised before any static constructor runs.
    inline static xSList ms_oList{};
    inline static bool ms_bBuilt = false;
};

template <class T, unsigned id>
void xCTGlobalListNode<T, id>::_BuildList()
{
    if (ms_bBuilt)
        return;
    ms_oList.m_uCount = 0;
    ms_oList.m_pFirst = GetEnd();
    ms_oList.m_pLast = nullptr;
    ms_bBuilt = true;
}

template <class T, unsigned id>
void xCTGlobalListNode<T, id>::_Register()
{
    if (m_pList)
        return;
    _BuildList();
    _LinkFront();
}

template <class T, unsigned id>
void xCTGlobalListNode<T, id>::_Unregister()
{
    if (!m_pList)
        return;
    _Unlink();
    if (ms_oList.m_uCount == 0)
        ms_bBuilt = false;
}

template <class T, unsigned id>
void xCTGlobalListNode<T, id>::_LinkBefore(T* next)
{
    _BuildList();
    T* const pSelf = _Self();
    if (next == GetEnd())
    {
        m_pPrevious = ms_oList.m_pLast;
        if (ms_oList.m_pLast)
            static_cast<xCTGlobalListNode*>(ms_oList.m_pLast)->m_pNext = pSelf;
        else
            ms_oList.m_pFirst = pSelf;
        ms_oList.m_pLast = pSelf;
    }
    else
    {
        xCTGlobalListNode* const pNext = next;
        m_pPrevious = pNext->m_pPrevious;
        if (m_pPrevious)
            static_cast<xCTGlobalListNode*>(m_pPrevious)->m_pNext = pSelf;
        else
            ms_oList.m_pFirst = pSelf;
        pNext->m_pPrevious = pSelf;
    }
    m_pNext = next;
    m_pList = &ms_oList;
    ++ms_oList.m_uCount;
}

template <class T, unsigned id>
void xCTGlobalListNode<T, id>::_Unlink()
{
    if (!m_pList)
        return;
    if (m_pPrevious)
        static_cast<xCTGlobalListNode*>(m_pPrevious)->m_pNext = m_pNext;
    else
        ms_oList.m_pFirst = m_pNext;
    if (m_pNext != GetEnd())
        static_cast<xCTGlobalListNode*>(m_pNext)->m_pPrevious = m_pPrevious;
    else
        ms_oList.m_pLast = m_pPrevious;
    m_pNext = nullptr;
    m_pPrevious = nullptr;
    m_pList = nullptr;
    --ms_oList.m_uCount;
}
