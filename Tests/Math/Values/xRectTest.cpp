// Integer and float rectangles: conversion, interpolation, intersection,
// union, expansion, extension and text form.
#include "Common/Math/Values/xFloatRect.h"
#include "Common/Math/Values/xIntRect.h"
#include "Common/Math/Values/xUIntRect.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

using xMathTest::Text;
using xMathTest::WideText;

// GoogleTest finds PrintTo by argument-dependent lookup when a comparison fails. The overloads
// therefore stand at global scope with the rectangle types, not in an unnamed namespace.
inline void PrintTo(xCIntRect const& r, std::ostream* os)
{
    *os << Text(r);
}
inline void PrintTo(xCUIntRect const& r, std::ostream* os)
{
    *os << Text(r);
}
inline void PrintTo(xCFloatRect const& r, std::ostream* os)
{
    *os << Text(r);
}

TEST(xRect, IntersectionLeavesTheTargetAloneForEmptyInputsAndZeroesItForDisjointOnes)
{
    xCIntRect const r(0, 0, 10, 10), oEmpty(3, 3, 0, 0);
    xCIntRect oTarget(1, 2, 3, 4);
    EXPECT_FALSE(oTarget.ComputeIntersection(oEmpty, r));
    EXPECT_FALSE(oTarget.ComputeIntersection(r, oEmpty));
    // Checked once after both calls: an empty first or second input returns false and leaves the
    // old value in place.
    EXPECT_EQ(oTarget, xCIntRect(1, 2, 3, 4));
    EXPECT_FALSE(oTarget.ComputeIntersection(r, xCIntRect(20, 0, 5, 5)));
    EXPECT_EQ(oTarget, xCIntRect::Null);

    // Left is max(0, 5) = 5 and right min(10, 15) = 10; top is max(0, -5) = 0 and bottom min(10,
    // 5) = 5.
    EXPECT_TRUE(oTarget.ComputeIntersection(r, xCIntRect(5, -5, 10, 10)));
    EXPECT_EQ(oTarget, xCIntRect(5, 0, 5, 5));
    // Sharing an edge gives zero width and true; one zero dimension is not empty.
    EXPECT_TRUE(oTarget.ComputeIntersection(r, xCIntRect(10, 2, 5, 5)));
    EXPECT_EQ(oTarget, xCIntRect(10, 2, 0, 5));
    EXPECT_TRUE(oTarget.ComputeIntersection(r, xCIntRect(4, 4, 0, 2)));
    EXPECT_EQ(oTarget, xCIntRect(4, 4, 0, 2));

    // The target may be one of the inputs.
    xCIntRect a = r;
    // Writing the corner early would spoil the edges still to be read from the same object. The
    // edges end at min(10, 22) = 10, leaving 8 by 7.
    EXPECT_TRUE(a.ComputeIntersection(a, xCIntRect(2, 3, 20, 20)));
    EXPECT_EQ(a, xCIntRect(2, 3, 8, 7));

    xCFloatRect f;
    EXPECT_TRUE(f.ComputeIntersection(xCFloatRect::Unit, xCFloatRect(0.5f, 0.25f, 1.0f, 1.0f)));
    EXPECT_EQ(f, xCFloatRect(0.5f, 0.25f, 0.5f, 0.75f));
    EXPECT_FALSE(f.ComputeIntersection(xCFloatRect::Unit, xCFloatRect(1.5f, 0.0f, 1.0f, 1.0f)));
    EXPECT_EQ(f, xCFloatRect::Null);

    xCUIntRect u;
    EXPECT_TRUE(u.ComputeIntersection(xCUIntRect(0, 0, 10, 10), xCUIntRect(5, 5, 10, 10)));
    EXPECT_EQ(u, xCUIntRect(5, 5, 5, 5));
    // The lower rectangle starts at 11, past the bottom edge at 10. In unsigned arithmetic 10 - 11
    // would be a huge height, so the edges have to be compared before they are subtracted.
    EXPECT_FALSE(u.ComputeIntersection(xCUIntRect(0, 0, 10, 10), xCUIntRect(5, 11, 10, 10)));
    EXPECT_EQ(u, xCUIntRect::Null);
}

TEST(xRect, UnionIgnoresOnlyFullyEmptyRectangles)
{
    xCIntRect r;
    // If the null rectangle counted, the result would stretch to the origin and be 15 by 15.
    r.ComputeUnion(xCIntRect::Null, xCIntRect(5, 5, 10, 10));
    EXPECT_EQ(r, xCIntRect(5, 5, 10, 10));
    r.ComputeUnion(xCIntRect(5, 5, 10, 10), xCIntRect(1, 1, 0, 0));
    EXPECT_EQ(r, xCIntRect(5, 5, 10, 10));
    // Only the width is zero here, so the rectangle still counts: the union spans 0 to 6 and 0 to
    // 7.
    r.ComputeUnion(xCIntRect(0, 0, 0, 7), xCIntRect(5, 5, 1, 1));
    EXPECT_EQ(r, xCIntRect(0, 0, 6, 7));
    // The target is also an input; the right edge stays at 6, so the width grows to 6 + 2 = 8.
    r.ComputeUnion(r, xCIntRect(-2, 1, 1, 1));
    EXPECT_EQ(r, xCIntRect(-2, 0, 8, 7));

    xCFloatRect f;
    f.ComputeUnion(xCFloatRect(0.5f, 0.5f, 1.0f, 1.0f), xCFloatRect::Unit);
    EXPECT_EQ(f, xCFloatRect(0.0f, 0.0f, 1.5f, 1.5f));
    xCUIntRect u;
    u.ComputeUnion(xCUIntRect(2, 2, 1, 1), xCUIntRect(10, 0, 5, 1));
    EXPECT_EQ(u, xCUIntRect(2, 0, 13, 3));
}

TEST(xRect, ExpandAndExtend)
{
    xCIntRect r(10, 10, 4, 4);
    // The amount applies to each side: the corner moves by -2 and the size grows by 4.
    r.Expand(2);
    EXPECT_EQ(r, xCIntRect(8, 8, 8, 8));
    // With two amounts x and y are independent: x shrinks from 8 wide to 6 while y grows from 8
    // high to 12.
    r.Expand(-1, 2);
    EXPECT_EQ(r, xCIntRect(9, 6, 6, 12));
    // Shrinking past zero is not clamped.
    r.Expand(-4, 0);
    EXPECT_EQ(r, xCIntRect(13, 6, -2, 12));

    xCUIntRect u(1, 1, 1, 1);
    // The same arithmetic in unsigned words: 1 - 2 wraps to 0xFFFFFFFF.
    u.Expand(-1);
    EXPECT_EQ(u, xCUIntRect(2, 2, 0xFFFFFFFFu, 0xFFFFFFFFu));

    xCFloatRect f(0.5f, 0.5f, 1.0f, 1.0f);
    f.Expand(0.25f, 0.5f);
    EXPECT_EQ(f, xCFloatRect(0.25f, 0.0f, 1.5f, 2.0f));

    xCIntRect e(10, 0, 5, 5);
    e.Extend(xCInt2(0, 0));
    EXPECT_EQ(e, xCIntRect(0, 0, 15, 5));
    // The x of 3 is already covered; the bottom edge moves to exactly 9, without an extra unit for
    // the point itself.
    e.Extend(xCInt2(3, 9));
    EXPECT_EQ(e, xCIntRect(0, 0, 15, 9));
    // An empty rectangle still counts as a corner when extending.
    xCIntRect g(2, 2, 1, 1);
    // Unlike ComputeUnion, which would skip this rectangle, Extend takes it in, so the right edge
    // moves to 10 and the width becomes 8.
    g.Extend(xCIntRect(10, 10, 0, 0));
    EXPECT_EQ(g, xCIntRect(2, 2, 8, 8));
    xCUIntRect h(4, 4, 1, 1);
    h.Extend(xCUInt2(1, 6));
    EXPECT_EQ(h, xCUIntRect(1, 4, 4, 2));
    h.Extend(xCUIntRect(0, 0, 2, 2));
    EXPECT_EQ(h, xCUIntRect(0, 0, 5, 6));
}

TEST(xRect, EdgesNearTheIntegerLimitsWrapLikeDeviceWords)
{
    xCIntRect r(xCt::iMax - 1, 0, 1, 1);
    r.Expand(2);
    EXPECT_EQ(r, xCIntRect(xCt::iMax - 3, -2, 5, 5));
    // The right edge would be iMax + 1, which wraps to the smallest integer, so even a rectangle
    // and itself do not meet.
    xCIntRect s(xCt::iMax, 0, 1, 1);
    xCIntRect oOut;
    // The right edge wraps below the left: seen as apart.
    EXPECT_FALSE(oOut.ComputeIntersection(s, s));
}

TEST(xRect, LerpAndConversionTruncateTowardZero)
{
    xCIntRect r;
    // The x value is -1.5 and becomes -1, where rounding down would give -2; the width 3.5 becomes
    // 3.
    r.Lerp(xCIntRect(0, 0, 3, 3), xCIntRect(-3, 10, 4, 4), 0.5f);
    EXPECT_EQ(r, xCIntRect(-1, 5, 3, 3));
    xCUIntRect u;
    u.Lerp(xCUIntRect(0, 0, 3, 10), xCUIntRect(10, 1, 4, 20), 0.25f);
    EXPECT_EQ(u, xCUIntRect(2, 0, 3, 12));
    xCFloatRect f;
    f.Lerp(xCFloatRect::Null, xCFloatRect(2.0f, 4.0f, 6.0f, 8.0f), 0.5f);
    EXPECT_EQ(f, xCFloatRect(1.0f, 2.0f, 3.0f, 4.0f));

    // 3e9 exceeds the signed range and is held at iMax, while -0.5 becomes 0. The unsigned
    // rectangle gets the same limit, although 3e9 would fit in an unsigned word.
    xCFloatRect const g(-1.7f, 2.9f, 3e9f, -0.5f);
    EXPECT_EQ(xCIntRect(g), xCIntRect(-1, 2, xCt::iMax, 0));
    // The unsigned rectangle keeps the signed conversion's bit patterns.
    EXPECT_EQ(xCUIntRect(xCFloatRect(-1.5f, 2.0f, 3e9f, 4.0f)), xCUIntRect(0xFFFFFFFFu, 2, 0x7FFFFFFFu, 4));
}

TEST(xRect, FloatCorners)
{
    xCFloatRect f(1.0f, 2.0f, 3.0f, 4.0f);
    EXPECT_EQ(f.GetBottomRight(), xCVec2(4.0f, 6.0f));
    // Only the bottom right corner moves. The top left stays at (1, 2), so the size becomes (2 -
    // 1, 2.5 - 2).
    f.Ui_SetBootomRight(xCVec2(2.0f, 2.5f));
    EXPECT_EQ(f, xCFloatRect(1.0f, 2.0f, 1.0f, 0.5f));
    EXPECT_TRUE(xCFloatRect::Null.IsEmpty());
    EXPECT_FALSE(xCFloatRect(0.0f, 0.0f, 0.0f, 1.0f).IsEmpty());
}

TEST(xRect, TextFormAppendsCornerAndSizeAsPairs)
{
    EXPECT_EQ(Text(xCIntRect(10, 20, 640, 480)), "[[10,20]|[640,480]]");
    EXPECT_EQ(WideText(xCIntRect(-1, 0, 2, 3)), L"[[-1,0]|[2,3]]");
    // Both integer rectangles print signed pairs.
    EXPECT_EQ(Text(xCUIntRect(0xFFFFFFFFu, 1, 2, 3)), "[[-1,1]|[2,3]]");
    // Float pairs are separated by a bar, integer pairs by a comma.
    EXPECT_EQ(Text(xCFloatRect(0.5f, 0.0f, 1.0f, 2.5f)), "[[0.5|0]|[1|2.5]]");
    EXPECT_EQ(WideText(xCFloatRect::Unit), L"[[0|0]|[1|1]]");

    xCTString<char> s;
    // Format appends, so the text already in the string and the first rectangle both survive the
    // later calls.
    s.AddStr("r=");
    xCIntRect(1, 2, 3, 4).Format(s);
    xCFloatRect(1.0f, 2.0f, 3.0f, 4.0f).Format(s);
    EXPECT_STREQ(s.Sz(), "r=[[1,2]|[3,4]][[1|2]|[3|4]]");
    xCTString<wchar_t> w;
    xCUIntRect(1, 2, 3, 4).Format(w);
    EXPECT_STREQ(w.Sz(), L"[[1,2]|[3,4]]");
}
