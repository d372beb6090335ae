// Key and value pairs: the plain pair of maps, and the pair that sorted vectors order by key.
#pragma once

#include "Common/Kernel/xTypes/xTypes.h"

#include <type_traits>

template <class T>
class xCTStr;

// Character by character as unsigned values; a prefix goes first.
template <class T>
bool _xIsTextLess(T const* a, unsigned lengthA, T const* b, unsigned lengthB)
{
    using xUChar = std::make_unsigned_t<T>;
    unsigned const uCommon = lengthA < lengthB ? lengthA : lengthB;
    for (unsigned i = 0; i < uCommon; ++i)
        if (a[i] != b[i])
            return xUChar(a[i]) < xUChar(b[i]);
    return lengthA < lengthB;
}

// The less-than of keys: texts by their characters (so that orders do not
// follow memory), pointers by address (< on unrelated pointers is
// unspecified), other values by their own <.
template <class K>
bool xIsKeyLess(K const& a, K const& b)
{
    if constexpr (std::is_base_of_v<xCTStr<char>, K> || std::is_base_of_v<xCTStr<wchar_t>, K>)
        return _xIsTextLess(a.Sz(), a.GetLength(), b.Sz(), b.GetLength());
    else if constexpr (std::is_pointer_v<K>)
        return reinterpret_cast<xUIntPtr>(a) < reinterpret_cast<xUIntPtr>(b);
    else
        return a < b;
}

template <class K, class V>
class xCTPair
{
public:
    xCTPair() : m_tKey(), m_tValue() {}
    xCTPair(K const& key, V const& value) : m_tKey(key), m_tValue(value) {}

    K m_tKey;
    V m_tValue;
};

// A key and a value, ordered by the key alone.
template <class K, class V>
struct xSTIndexVectorPair
{
    xSTIndexVectorPair() : m_tKey(), m_tValue() {}
    xSTIndexVectorPair(K const& key, V const& value) : m_tKey(key), m_tValue(value) {}

    static bool IsLess(xSTIndexVectorPair const& a, xSTIndexVectorPair const& b)
    {
        return xIsKeyLess(a.m_tKey, b.m_tKey);
    }
    bool operator<(xSTIndexVectorPair const& other) const { return IsLess(*this, other); }

    K m_tKey;
    V m_tValue;
};
