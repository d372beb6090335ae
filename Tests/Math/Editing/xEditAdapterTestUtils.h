// Helpers of the editor adapter tests: an access found through a subject, and
// recorded numbers and boxes compared within rounding.
#pragma once

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Math/Volumes/xBox3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace xEditTest
{
// The access of the subject's class (or a base) under its aspect, or null.
template <class TApi>
TApi const* FindApi(xCSubject const& subject)
{
    return static_cast<TApi const*>(subject.FindApi(*xCTRegisterClass<TApi>::MetaClass(), true));
}

inline ::testing::AssertionResult NearValues(std::vector<float> const& a, std::vector<float> const& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " numbers, expected " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i] - b[i]) > 1e-5f)
            return ::testing::AssertionFailure() << "number " << i << ": " << a[i] << ", expected " << b[i];
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult NearBox(xCBox3 const& a, xCBox3 const& b)
{
    return NearValues({a.m_v3Min.m_fX, a.m_v3Min.m_fY, a.m_v3Min.m_fZ, a.m_v3Max.m_fX, a.m_v3Max.m_fY, a.m_v3Max.m_fZ},
                      {b.m_v3Min.m_fX, b.m_v3Min.m_fY, b.m_v3Min.m_fZ, b.m_v3Max.m_fX, b.m_v3Max.m_fY, b.m_v3Max.m_fZ});
}
} // namespace xEditTest
