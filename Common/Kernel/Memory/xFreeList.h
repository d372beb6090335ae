// A doubly linked list that owns its elements: each element (links, then the
// payload) comes from the object pool of its size.
#pragma once

#include "Common/Kernel/Memory/xFreeAllocator.h"
#include "Common/Kernel/Containers/xNodeList.h"

#include <cstring>
#include <new>

template <class T>
class xCTFreeList : public _xCNodeListBase
{
public:
    class xCElement : public _xCNodeListLinks
    {
    public:
        xCElement() : m_tPayload() {}

        static T& _GetPayload(xCElement& element) { return element.m_tPayload; }

        T m_tPayload;
    };
    using iterator = _xCTNodeListIterator<T, xCElement>;
    using const_iterator = _xCTNodeListIterator<T const, xCElement>;

    xCTFreeList() {}
    ~xCTFreeList() { Clear(); }

    // Appends a new element with an empty payload and returns the payload.
    T& AddLast();
    // Deletes every element, from the front.
    void Clear();

    // A new element, zeroed and with an empty payload, not yet linked.
    xCElement& _New();
    // Unlinks the element, destroys its payload and gives it back to the pool.
    void _Delete(xCElement& element);

    iterator begin() { return iterator(m_pFirst); }
    iterator end() { return iterator(_GetEnd()); }
    const_iterator begin() const { return const_iterator(m_pFirst); }
    const_iterator end() const { return const_iterator(_GetEnd()); }

private:
    xCTFreeAllocatorProxy<xCElement> m_oAllocator;
};

template <class T>
T& xCTFreeList<T>::AddLast()
{
    xCElement& rElement = _New();
    _InsertBefore(rElement, _GetEnd());
    return rElement.m_tPayload;
}

template <class T>
void xCTFreeList<T>::Clear()
{
    while (m_pFirst != _GetEnd())
        _Delete(*static_cast<xCElement*>(m_pFirst));
}

template <class T>
typename xCTFreeList<T>::xCElement& xCTFreeList<T>::_New()
{
    void* pMemory = m_oAllocator.Allocate();
    std::memset(pMemory, 0, sizeof(xCElement));
    return *::new (pMemory) xCElement();
}

template <class T>
void xCTFreeList<T>::_Delete(xCElement& element)
{
    _Remove(element);
    m_oAllocator.Delete(element);
}
