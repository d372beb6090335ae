// Tests of the ramps: evaluation by every evaluator, the choice of evaluator
// as keys and the valid range change, key editing and nearest-key search.
#include "Common/Math/Curves/xRamp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

namespace
{
using xTRamp = xCTRamp<xFloat>;

// Keys go in one by one through SetOrInsertAt, so the list may be in any time order, and a
// repeated time replaces the earlier value.
xCFloatRamp MakeRamp(std::initializer_list<std::pair<xFloat, xFloat>> keys)
{
    xCFloatRamp oRamp;
    for (auto const& [fTime, fValue] : keys)
        oRamp.SetOrInsertAt(fTime, fValue);
    return oRamp;
}
} // namespace

TEST(xRampTest, EmptyRampsGiveZeroAndWhite)
{
    xCFloatRamp const oFloat;
    xCColorRamp const oColor;
    for (xFloat fTime : {-1e30f, 0.0f, 7.0f})
    {
        EXPECT_EQ(oFloat.EvalAt(fTime), 0.0f);
        // An empty colour ramp gives opaque white, not zero, so an unset ramp leaves a colour
        // multiplied by it unchanged.
        EXPECT_EQ(oColor.EvalAt(fTime), xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    }
    EXPECT_TRUE(oFloat.IsEmpty());
    // With no keys the maximum is the lowest finite float, so check IsEmpty before using it as a
    // value.
    EXPECT_EQ(oFloat.GetValueMax(), -FLT_MAX);
    EXPECT_EQ(oFloat._GetEvalFunction(), &xTRamp::_EvalAt0);
}

TEST(xRampTest, TwoKeysClampOrCoverTheirRange)
{
    // Listed with the later key first; the results below hold only if the ramp sorts them.
    xCFloatRamp oRamp = MakeRamp({{1.0f, 4.0f}, {0.0f, 2.0f}});
    EXPECT_EQ(oRamp._GetEvalFunction(), &xTRamp::_EvalAt2);
    // Halfway between 2 and 4. Times before the first key or after the last hold the end values
    // instead of extrapolating.
    EXPECT_EQ(oRamp.EvalAt(0.5f), 3.0f);
    EXPECT_EQ(oRamp.EvalAt(-1.0f), 2.0f);
    EXPECT_EQ(oRamp.EvalAt(5.0f), 4.0f);
    EXPECT_EQ(oRamp.EvalAt(0.0f), 2.0f);
    EXPECT_EQ(oRamp.EvalAt(1.0f), 4.0f);

    // The keys at 0 and 1 now span the whole valid range, which selects the Cov evaluator. The
    // reads below stay inside that range.
    oRamp.SetValidRange(0.0f, 1.0f);
    EXPECT_EQ(oRamp._GetEvalFunction(), &xTRamp::_EvalAt2Cov);
    EXPECT_EQ(oRamp.EvalAt(0.25f), 2.5f);
    EXPECT_EQ(oRamp.EvalAt(0.0f), 2.0f);
    EXPECT_EQ(oRamp.EvalAt(1.0f), 4.0f);
    // A range wider than the keys is not covered.
    oRamp.SetValidRange(0.0f, 1.5f);
    // The last key lies at 1, short of the new end 1.5, so the clamping evaluator has to come
    // back.
    EXPECT_EQ(oRamp._GetEvalFunction(), &xTRamp::_EvalAt2);
    EXPECT_EQ(oRamp.GetValidRangeMax(), 1.5f);
}

TEST(xRampTest, InterpolationIsTheTwoWeightForm)
{
    // (1 - t) a + t b, not a + t (b - a): the two differ in the last bit here.
    xSTIndexVectorPair<xFloat, xFloat> const oA(0.0f, 0.1f), oB(1.0f, 0.7f);
    // 0.3, 0.1 and 0.7 have no exact float form, so rounding exposes which formula is used; a
    // tolerance here would hide it.
    xFloat const fT = 0.3f;
    EXPECT_EQ(xTRamp::_Lerp(oA, oB, fT), (1.0f - fT) * 0.1f + fT * 0.7f);
    xCColorRamp oColor;
    oColor.SetOrInsertAt(0.0f, xCColor(0.0f, 1.0f, 0.2f, 1.0f));
    oColor.SetOrInsertAt(2.0f, xCColor(1.0f, 0.0f, 0.6f, 0.0f));
    xCColor const cMid = oColor.EvalAt(1.0f);
    // Time 1 of 0 to 2 gives t = 0.5, applied to alpha as well. The third channel is spelled out
    // as a weighted sum so that it rounds as the ramp does.
    EXPECT_EQ(cMid, xCColor(0.5f, 0.5f, 0.5f * 0.2f + 0.5f * 0.6f, 0.5f));
}

TEST(xRampTest, ThreeKeysHoldEndsAndInterpolateSegments)
{
    xCFloatRamp oRamp = MakeRamp({{0.0f, 0.0f}, {1.0f, 10.0f}, {3.0f, 30.0f}});
    EXPECT_EQ(oRamp._GetEvalFunction(), &xTRamp::_EvalAt3);
    struct SCase
    {
        xFloat m_fTime, m_fValue;
    };
    // Covers both sides of the keys, the keys themselves and both segments. Time 2 lies halfway
    // through the segment from 1 to 3, hence 20.
    SCase const aCases[] = {{-2.0f, 0.0f}, {0.0f, 0.0f},  {0.5f, 5.0f},  {1.0f, 10.0f},
                            {2.0f, 20.0f}, {3.0f, 30.0f}, {9.0f, 30.0f}};
    for (SCase const& oCase : aCases)
        EXPECT_EQ(oRamp.EvalAt(oCase.m_fTime), oCase.m_fValue) << oCase.m_fTime;
    oRamp.SetValidRange(0.0f, 3.0f);
    EXPECT_EQ(oRamp._GetEvalFunction(), &xTRamp::_EvalAt3Cov);
    for (SCase const& oCase : aCases)
    {
        // Skips -2 and 9: they lie outside the valid range, and this test states no value for the
        // Cov evaluator there.
        if (oCase.m_fTime < 0.0f || oCase.m_fTime > 3.0f)
            continue;
        EXPECT_EQ(oRamp.EvalAt(oCase.m_fTime), oCase.m_fValue) << oCase.m_fTime;
    }
}

TEST(xRampTest, EqualValuesSelectTheConstantEvaluator)
{
    // The values decide before the key count does: three keys of 5 need no interpolation at all.
    xCFloatRamp oRamp = MakeRamp({{0.0f, 5.0f}, {1.0f, 5.0f}, {2.0f, 5.0f}});
    EXPECT_EQ(oRamp._GetEvalFunction(), &xTRamp::_EvalAt1);
    EXPECT_EQ(oRamp.EvalAt(-3.0f), 5.0f);
    // A key at time 1 exists, so its value is replaced and the count stays 3. The values now
    // differ, and the evaluator must be chosen again even though no key was added.
    oRamp.SetOrInsertAt(1.0f, 6.0f);
    EXPECT_EQ(oRamp.GetKeysCount(), 3u);
    EXPECT_EQ(oRamp._GetEvalFunction(), &xTRamp::_EvalAt3);
    EXPECT_EQ(oRamp.EvalAt(1.0f), 6.0f);
    oRamp.SetOrInsertAt(1.0f, 5.0f);
    EXPECT_EQ(oRamp._GetEvalFunction(), &xTRamp::_EvalAt1);
    EXPECT_EQ(MakeRamp({{4.0f, 1.0f}})._GetEvalFunction(), &xTRamp::_EvalAt1);
}

TEST(xRampTest, ManyKeysScanLinearly)
{
    // Four keys is the smallest count without an evaluator of its own; 0 to 3 keys each have one.
    xCFloatRamp oRamp = MakeRamp({{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 20.0f}, {3.0f, 30.0f}});
    EXPECT_EQ(oRamp._GetEvalFunction(), &xTRamp::_EvalAtXLinear);
    struct SCase
    {
        xFloat m_fTime, m_fValue;
    };
    // Inside the valid range set below, so the same cases serve both the clamping and the Cov
    // evaluator.
    SCase const aInside[] = {{0.0f, 0.0f}, {0.5f, 5.0f}, {1.0f, 10.0f}, {2.0f, 20.0f}, {2.5f, 25.0f}, {3.0f, 30.0f}};
    for (SCase const& oCase : aInside)
        EXPECT_EQ(oRamp.EvalAt(oCase.m_fTime), oCase.m_fValue) << oCase.m_fTime;
    EXPECT_EQ(oRamp.EvalAt(3.5f), 30.0f);
    EXPECT_EQ(oRamp.EvalAt(-0.5f), 0.0f);
    EXPECT_EQ(oRamp.GetValueMax(), 30.0f);

    oRamp.SetValidRange(0.0f, 3.0f);
    EXPECT_EQ(oRamp._GetEvalFunction(), &xTRamp::_EvalAtXLinearCov);
    for (SCase const& oCase : aInside)
        EXPECT_EQ(oRamp.EvalAt(oCase.m_fTime), oCase.m_fValue) << oCase.m_fTime;
}

TEST(xRampTest, InsertKeepsTimeOrderAndRemoveNeedsAnExactTime)
{
    xCFloatRamp oRamp = MakeRamp({{0.0f, 0.0f}, {1.0f, 1.0f}});
    oRamp.SetOrInsertAt(1.0f, 2.0f);
    EXPECT_EQ(oRamp.GetKeysCount(), 2u);
    oRamp.SetOrInsertAt(0.5f, 7.0f);
    ASSERT_EQ(oRamp.GetKeysCount(), 3u);
    // The new key went between 0 and 1, not to the end.
    EXPECT_EQ(oRamp.GetData()[1].m_tKey, 0.5f);
    // Random insertion order of many keys still ends sorted.
    for (xFloat fTime : {9.0f, -4.0f, 3.0f, 2.5f, 8.0f, -1.0f, 4.5f, 0.25f, 7.0f})
        oRamp.SetOrInsertAt(fTime, fTime);
    // The strict comparison also rules out two keys at the same time.
    for (xUInt i = 1; i < oRamp.GetKeysCount(); ++i)
        EXPECT_LT(oRamp.GetData()[i - 1].m_tKey, oRamp.GetData()[i].m_tKey) << i;
    EXPECT_TRUE(oRamp.HasKeyAt(2.5f));
    EXPECT_EQ(oRamp.GetValueAtKey(0.5f), 7.0f);

    xCFloatRamp oSmall = MakeRamp({{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.0f}});
    // No key sits at exactly 1.5, so nothing happens, although keys at 1 and 2 are near. Use
    // FindNearestKey for a search with a tolerance.
    oSmall.RemoveAt(1.5f);
    EXPECT_EQ(oSmall.GetKeysCount(), 3u);
    EXPECT_EQ(oSmall._GetEvalFunction(), &xTRamp::_EvalAt3);
    oSmall.RemoveAt(1.0f);
    EXPECT_EQ(oSmall.GetKeysCount(), 2u);
    EXPECT_FALSE(oSmall.HasKeyAt(1.0f));
    EXPECT_EQ(oSmall._GetEvalFunction(), &xTRamp::_EvalAt1); // both left are 0
    oSmall.Clear();
    EXPECT_TRUE(oSmall.IsEmpty());
    // Clear gives the memory back too, not just the keys.
    EXPECT_EQ(oSmall.GetData().GetCapacity(), 0u);
    EXPECT_EQ(oSmall.EvalAt(1.0f), 0.0f);
}

TEST(xRampTest, NearestKeyWithinTolerance)
{
    xCFloatRamp const oRamp = MakeRamp({{0.0f, 0.0f}, {1.0f, 1.0f}});
    struct SCase
    {
        xFloat m_fTime;
        xBool m_bFound;
        xFloat m_fKey;
    };
    // With a tolerance of 0.1, 0.05 and 0.95 reach a key while 0.5 and 1.2 do not. The key given
    // in the cases that find nothing is ignored.
    SCase const aCases[] = {{0.05f, true, 0.0f},  {0.5f, false, 0.0f}, {0.95f, true, 1.0f}, {1.05f, true, 1.0f},
                            {1.2f, false, 0.0f},  {-0.05f, true, 0.0f}, {-0.2f, false, 0.0f}};
    for (SCase const& oCase : aCases)
    {
        // A marker no key uses: when nothing is found, the output must stay untouched.
        xFloat fFound = -99.0f;
        EXPECT_EQ(oRamp.FindNearestKey(oCase.m_fTime, 0.1f, &fFound), oCase.m_bFound) << oCase.m_fTime;
        EXPECT_EQ(fFound, oCase.m_bFound ? oCase.m_fKey : -99.0f) << oCase.m_fTime;
    }
    // At the midpoint with a wide tolerance the earlier key wins.
    EXPECT_EQ(oRamp._FindNearestKey(0.5f, 1.0f), &oRamp.GetData()[0]);
    // The output pointer may be left out. 0.55 is 0.45 from the key at 1 and 0.55 from the key at
    // 0, so the later key wins.
    EXPECT_TRUE(oRamp.FindNearestKey(0.55f, 1.0f));
    EXPECT_EQ(oRamp._FindNearestKey(0.55f, 1.0f), &oRamp.GetData()[1]);

    xCFloatRamp const oOne = MakeRamp({{2.0f, 1.0f}});
    // In float, 2.1 - 2.0 comes out just below 0.1, so this does not settle whether a distance
    // equal to the tolerance counts.
    EXPECT_TRUE(oOne.FindNearestKey(2.1f, 0.1f));
    EXPECT_FALSE(oOne.FindNearestKey(2.2f, 0.1f));
    EXPECT_FALSE(xCFloatRamp().FindNearestKey(0.0f, 10.0f));
}

TEST(xRampTest, CopiesAreIndependent)
{
    xCFloatRamp oRamp = MakeRamp({{0.0f, 0.0f}, {1.0f, 10.0f}});
    oRamp.SetValidRange(0.0f, 1.0f);
    // The copy takes over the valid range and the chosen evaluator along with the keys.
    xCFloatRamp oCopy(oRamp);
    EXPECT_EQ(oCopy._GetEvalFunction(), &xTRamp::_EvalAt2Cov);
    EXPECT_EQ(oCopy.EvalAt(0.5f), 5.0f);
    // Goes into the original alone; the copy gets the new key only through the assignment below.
    oRamp.SetOrInsertAt(0.5f, 100.0f);
    EXPECT_EQ(oCopy.GetKeysCount(), 2u);
    oCopy = oRamp;
    EXPECT_EQ(oCopy.EvalAt(0.5f), 100.0f);
}

namespace
{
template <class TRamp>
class xRampInlineTest : public ::testing::Test
{
};
using xTRampKinds = ::testing::Types<xCFloatRamp, xCColorRamp>;
// Runs the test body once for the float ramp and once for the colour ramp.
TYPED_TEST_SUITE(xRampInlineTest, xTRampKinds);

// The second parameter only selects the overload for the ramp's value type. The values are -0.9,
// -0.2, 0.5 and 1.2.
xFloat RandomValue(std::mt19937& random, xFloat)
{
    // Few values, so that ramps of equal keys come up.
    return xFloat(random() % 4) * 0.7f - 0.9f;
}

xCColor RandomValue(std::mt19937& random, xCColor const&)
{
    // The order in which the arguments draw from the generator is up to the compiler, so a colour
    // sequence may differ between builds.
    return xCColor(RandomValue(random, 0.0f), RandomValue(random, 0.0f), 0.25f, RandomValue(random, 0.0f));
}

template <class T>
bool SameBits(T const& a, T const& b)
{
    // Unlike ==, this accepts two NaNs with the same bits and tells 0 from -0. It suits only types
    // without padding bytes.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
} // namespace

// EvalAt answers what the chosen evaluator answers, bit for bit, for every
// key count and range: random ramps edited, ranged, cleared, copied and
// assigned, read at their keys, between and beyond them, at infinities and NaN.
TYPED_TEST(xRampInlineTest, EvalAtIsTheChosenEvaluatorBitForBit)
{
    using T = std::remove_cvref_t<decltype(TypeParam().EvalAt(0.0f))>;
    using xTEval = typename xCTRamp<T>::xTEvalFunction;
    // The fixed seed makes a failing step come up again on the next run.
    std::mt19937 oRandom(1201);
    std::uniform_real_distribution<float> oAny(-3.0f, 3.0f);
    // Two thirds of the times come from this small pool, so that replacing and removing keys often
    // hits an existing time; the rest fall anywhere from -3 to 3.
    xFloat const afTimes[] = {-1.0f, 0.0f, 0.25f, 0.5f, 1.0f, 2.0f};
    TypeParam oRamp;
    std::vector<xTEval> apSeen;
    for (unsigned uStep = 0; uStep < 3000; ++uStep)
    {
        xFloat const fTime = oRandom() % 3 ? afTimes[oRandom() % 6] : oAny(oRandom);
        // Nine of the sixteen outcomes insert a key, so ramps grow well past three keys between
        // the rarer clears.
        switch (oRandom() % 16)
        {
        case 0:
            oRamp.Clear();
            break;
        case 1:
        case 2:
            oRamp.RemoveAt(fTime);
            break;
        case 3:
        case 4:
        {
            xFloat const fOther = afTimes[oRandom() % 6];
            // The two times come in any order, while the range takes its minimum first.
            oRamp.SetValidRange(std::min(fTime, fOther), std::max(fTime, fOther));
            break;
        }
        case 5:
            // Finite keys near zero cannot span this range, so it leads back to the clamping
            // evaluators.
            oRamp.SetValidRange(-FLT_MAX, FLT_MAX);
            break;
        case 6:
        {
            TypeParam const oCopy(oRamp);
            // Passes through an empty ramp, so the assignment back has to restore keys, range and
            // evaluator.
            oRamp = TypeParam();
            oRamp = oCopy;
            break;
        }
        default:
            oRamp.SetOrInsertAt(fTime, RandomValue(oRandom, T()));
            break;
        }
        xTEval const pEval = oRamp._GetEvalFunction();
        // Pointers to members can be compared for equality but not ordered, so a plain list with a
        // linear search is used.
        if (std::find(apSeen.begin(), apSeen.end(), pEval) == apSeen.end())
            apSeen.push_back(pEval);
        TypeParam const oCopy(oRamp);
        // Assigned over a constant ramp, whose shape must not stay.
        TypeParam oAssigned;
        oAssigned.SetOrInsertAt(0.0f, RandomValue(oRandom, T()));
        oAssigned = oRamp;
        // These times include some outside the valid range: the inline path must agree with the
        // evaluator even there.
        std::vector<xFloat> afAt = {-INFINITY, INFINITY, std::nanf(""), oRamp.GetValidRangeMin(),
                                    oRamp.GetValidRangeMax(), oAny(oRandom)};
        for (auto const& rKey : oRamp.GetData())
            for (xFloat const fNear : {-0.125f, 0.0f, 0.125f})
                afAt.push_back(rKey.m_tKey + fNear);
        for (xFloat const fAt : afAt)
        {
            // The evaluator called directly is the reference for the ramp, its copy and the
            // assigned one.
            T const tExpected = (oRamp.*pEval)(fAt);
            ASSERT_TRUE(SameBits(oRamp.EvalAt(fAt), tExpected))
                << "step " << uStep << ", " << oRamp.GetKeysCount() << " keys, at " << fAt;
            ASSERT_TRUE(SameBits(oCopy.EvalAt(fAt), tExpected)) << "copy, step " << uStep;
            ASSERT_TRUE(SameBits(oAssigned.EvalAt(fAt), tExpected)) << "assigned, step " << uStep;
        }
    }
    // Every evaluator was met.
    EXPECT_EQ(apSeen.size(), 8u);
}
