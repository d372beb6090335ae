// A vector kept in the order of a comparison function; equal elements keep
// their order of insertion.
#pragma once

#include "Common/Kernel/Memory/xBasicAllocator.h"
#include "Common/Kernel/Containers/xPair.h"
#include "Common/Kernel/Containers/xVector.h"

// flag selects nothing: every instance passes false.
template <class T, class A = xCBasicAllocator, unsigned alignment = 0, bool flag = false,
          bool (*IsLess)(T const&, T const&) = &xIsKeyLess<T>>
class xCTSortedVector : public xCTVector<T, A, alignment>
{
    static_assert(!flag, "the sorted vector's flag has no meaning");

public:
    // Inserts a copy after the last element that is not greater than it.
    T& _InsertCopy(T const& value);
    // The index at which _InsertCopy would insert the value.
    unsigned _FindInsertionIndex(T const& value) const { return _Bound(value, true); }
    // The index of the first element equivalent to the value (neither is less), all ones when none is.
    unsigned FindSorted(T const& value) const;

private:
    // Binary search: the first index whose element is greater than the value
    // (upper), or not less than it.
    unsigned _Bound(T const& value, bool upper) const;
};

template <class T, class A, unsigned alignment, bool flag, bool (*IsLess)(T const&, T const&)>
T& xCTSortedVector<T, A, alignment, flag, IsLess>::_InsertCopy(T const& value)
{
    return this->InsertCopy(_FindInsertionIndex(value), value);
}

template <class T, class A, unsigned alignment, bool flag, bool (*IsLess)(T const&, T const&)>
unsigned xCTSortedVector<T, A, alignment, flag, IsLess>::FindSorted(T const& value) const
{
    unsigned const uIndex = _Bound(value, false);
    if (uIndex < this->GetCount() && !IsLess(value, (*this)[uIndex]))
        return uIndex;
    return xCt::uMax;
}

template <class T, class A, unsigned alignment, bool flag, bool (*IsLess)(T const&, T const&)>
unsigned xCTSortedVector<T, A, alignment, flag, IsLess>::_Bound(T const& value, bool upper) const
{
    unsigned uLow = 0;
    unsigned uHigh = this->GetCount();
    while (uLow < uHigh)
    {
        unsigned const uMiddle = uLow + (uHigh - uLow) / 2;
        T const& rElement = (*this)[uMiddle];
        bool const bGoLeft = upper ? IsLess(value, rElement) : !IsLess(rElement, value);
        if (bGoLeft)
            uHigh = uMiddle;
        else
            uLow = uMiddle + 1;
    }
    return uLow;
}
