// Key and value pairs in pooled list elements, kept in ascending key order
// (or in the order AddLast filled them).
#pragma once

#include "Common/Kernel/Memory/xFreeList.h"
#include "Common/Kernel/Containers/xPair.h"

template <class K, class V>
class xCTMap
{
public:
    using xCPair = xCTPair<K, V>;
    using iterator = typename xCTFreeList<xCPair>::iterator;
    using const_iterator = typename xCTFreeList<xCPair>::const_iterator;

    xCTMap() {}
    virtual ~xCTMap() {}
    xCTMap(xCTMap const&) = delete;
    xCTMap& operator=(xCTMap const&) = delete;

    unsigned GetCount() const { return m_oList.GetCount(); }
    bool IsEmpty() const { return m_oList.IsEmpty(); }

    // The pair whose key equals the key (==), null when none does.
    xCPair* Find(K const& key);
    xCPair const* Find(K const& key) const { return const_cast<xCTMap*>(this)->Find(key); }

    // Adds a pair with the key and an empty value, after every key not greater
    // than it. It does not look for the key: callers Find first.
    xCPair* _Add(K const& key);
    // Appends a pair with the key and an empty value after every other pair,
    // whatever its key: for maps kept in the order they were filled.
    xCPair* AddLast(K const& key);
    // Deletes the pair whose key equals the key; false when none does.
    bool Remove(K const& key);
    void Clear() { m_oList.Clear(); }

    iterator begin() { return m_oList.begin(); }
    iterator end() { return m_oList.end(); }
    const_iterator begin() const { return m_oList.begin(); }
    const_iterator end() const { return m_oList.end(); }

private:
    xCTFreeList<xCPair> m_oList;
};

template <class K, class V>
typename xCTMap<K, V>::xCPair* xCTMap<K, V>::Find(K const& key)
{
    for (xCPair& rPair : m_oList)
        if (rPair.m_tKey == key)
            return &rPair;
    return nullptr;
}

template <class K, class V>
typename xCTMap<K, V>::xCPair* xCTMap<K, V>::_Add(K const& key)
{
    auto& rElement = m_oList._New();
    iterator itBefore = m_oList.begin();
    while (itBefore != m_oList.end() && !xIsKeyLess(key, itBefore->m_tKey))
        ++itBefore;
    m_oList._InsertBefore(rElement, itBefore._GetLinks());
    rElement.m_tPayload.m_tKey = key;
    return &rElement.m_tPayload;
}

template <class K, class V>
typename xCTMap<K, V>::xCPair* xCTMap<K, V>::AddLast(K const& key)
{
    xCPair& rPair = m_oList.AddLast();
    rPair.m_tKey = key;
    return &rPair;
}

template <class K, class V>
bool xCTMap<K, V>::Remove(K const& key)
{
    for (iterator it = m_oList.begin(); it != m_oList.end(); ++it)
    {
        if (it->m_tKey == key)
        {
            m_oList._Delete(*it._GetElement());
            return true;
        }
    }
    return false;
}
