// Exchanging two values of one type; types that can trade their fields
// without copying what they point at specialise xSTTypeSwap.
#pragma once

#include <utility>

template <class T>
struct xSTTypeSwap
{
    static void Swap(T& a, T& b)
    {
        T oTemp(std::move(a));
        a = std::move(b);
        b = std::move(oTemp);
    }
};
