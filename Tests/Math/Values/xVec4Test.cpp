// Tests of the 4-D float vector: the colour view and text form.
#include "Common/Math/Values/xVec4.h"

#include "Common/Kernel/Values/xColor.h"
#include "Tests/Math/Values/xMathTestUtils.h"

#include <gtest/gtest.h>

// Shows that vector and colour are two views of the same four floats, and checks the printed form
// in both character widths.
TEST(xVec4Test, ColourViewSharesTheStorage)
{
    xCVec4 v(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(v.AsColor(), xCColor(0.1f, 0.2f, 0.3f, 0.4f));
    // Writing alpha through the view must change w.
    v.AsColor().m_fA = 1.0f;
    EXPECT_EQ(v.m_fW, 1.0f);
    xCColor c(1.0f, 0.0f, 0.5f, 0.25f);
    // Going to the vector and back yields the same address, so neither step makes a copy.
    EXPECT_EQ(&c.AsVec4().AsColor(), &c);
    EXPECT_EQ(c.AsVec4(), xCVec4(1.0f, 0.0f, 0.5f, 0.25f));
}

TEST(xVec4Test, TextFormShowsAllFourComponents)
{
    EXPECT_EQ(xMathTest::Text(xCVec4(0.0f, 0.0f, 0.0f, 1.0f)), "[0|0|0|1]");
    EXPECT_EQ(xMathTest::WideText(xCVec4::UnitAll * -0.5f), L"[-0.5|-0.5|-0.5|-0.5]");
}
