// Tests of the unit table, conversions and the start-up display units.
#include "Common/Kernel/Locale/xUnit.h"

#include "Common/Kernel/Application/xGlobalFunction.h"

#include <gtest/gtest.h>

namespace
{
// Checks the unit table, the conversions between units, and xCUnitConvert, which pairs a unit for
// computing with a unit for display. A unit has a base, a factor and an offset, and conversions go
// through the base. A base also points to the unit it is displayed in. That pointer is global and
// set by _xInitTermUnits(true), so the fixture calls it before and after each test to undo what a
// test changed.
constexpr xFloat c_fHalfPi = 1.5707964f;

// The display units as start-up sets them, whatever ran before.
class xUnitTest : public ::testing::Test
{
protected:
    void SetUp() override { _xInitTermUnits(true); }
    // Passes true again because false leaves the display units as they are and would restore
    // nothing.
    void TearDown() override { _xInitTermUnits(true); }
};
} // namespace

TEST_F(xUnitTest, TableAndBaseLinks)
{
    struct
    {
        xCUnit const& rUnit;
        char const* szSymbol;
        char const* szLabel;
        // Compared by address, since each unit is one global object. A base unit is its own base,
        // as with S and Pixels.
        xCUnit const& rBase;
        // How many of the unit make one base unit: 1000 ms to a second, 0.001 km to a metre. For
        // R_M2, one rad/s2 is 3600 / (2 * pi), about 572.96.
        xFloat fFactor;
        xFloat fOffset;
    } const aCases[] = {
        {xCUnit::S, "s", "seconds", xCUnit::S, 1.0f, 0.0f},
        {xCUnit::MS, "ms", "milli-seconds", xCUnit::S, 1000.0f, 0.0f},
        {xCUnit::KM, "km", "kilometers", xCUnit::M, 0.001f, 0.0f},
        {xCUnit::G, "g", "earth gravity units (acceleration)", xCUnit::M_S2, 1.0f / 9.81f, 0.0f},
        {xCUnit::Deg, "deg", "degrees (angle)", xCUnit::Rad, 57.29578f, 0.0f},
        {xCUnit::R_M2, "r/m2", "rotation per square minutes (axial acceleration)", xCUnit::Rad_S2, 572.95776f, 0.0f},
        {xCUnit::K, "K", "Kelvins (temperature)", xCUnit::C, 1.0f, 273.15f},
        {xCUnit::Hz, "Hz", "Hertz (frequency)", xCUnit::_S, 1.0f, 0.0f},
        {xCUnit::Percent_S, "%/s", "percents per second", xCUnit::Ratio_S, 100.0f, 0.0f},
        {xCUnit::Pixels, "px", "pixels", xCUnit::Pixels, 1.0f, 0.0f},
        {xCUnit::None, "", "None", xCUnit::None, 1.0f, 0.0f},
    };
    for (auto const& oCase : aCases)
    {
        EXPECT_STREQ(oCase.rUnit.GetSymbol(), oCase.szSymbol);
        EXPECT_STREQ(oCase.rUnit.GetLabel(), oCase.szLabel);
        EXPECT_EQ(&oCase.rUnit.GetBase(), &oCase.rBase) << oCase.szSymbol;
        EXPECT_FLOAT_EQ(oCase.rUnit.GetFactor(), oCase.fFactor) << oCase.szSymbol;
        EXPECT_FLOAT_EQ(oCase.rUnit.GetOffset(), oCase.fOffset) << oCase.szSymbol;
        EXPECT_EQ(oCase.rUnit.GetDisplay() != nullptr, oCase.rUnit.IsBase()) << oCase.szSymbol;
    }
    // Without a label the symbol stands in for it, and the new unit is displayed as itself.
    xCUnit const oOwn("u", nullptr);
    EXPECT_STREQ(oOwn.GetLabel(), "u");
    EXPECT_EQ(oOwn.GetDisplay(), &oOwn);
}

TEST_F(xUnitTest, ConversionsWithOffsets)
{
    EXPECT_FLOAT_EQ(xCUnit::K.FromBase(0.0f), 273.15f);
    EXPECT_FLOAT_EQ(xCUnit::K.ToBase(273.15f), 0.0f);
    // The unit called on is the target and the argument is the source: 0 K becomes -273.15 in C.
    EXPECT_FLOAT_EQ(xCUnit::C.Convert(xCUnit::K, 0.0f), -273.15f);
    EXPECT_FLOAT_EQ(xCUnit::K.Convert(xCUnit::C, 100.0f), 373.15f);
    EXPECT_FLOAT_EQ(xCUnit::KM_H.Convert(xCUnit::M_S, 10.0f), 36.0f);
    EXPECT_FLOAT_EQ(xCUnit::M_S.Convert(xCUnit::KM_H, 36.0f), 10.0f);
    // One kilometre is 1000 in the base M, and then 100000 in CM.
    EXPECT_FLOAT_EQ(xCUnit::CM.Convert(xCUnit::KM, 1.0f), 100000.0f);

    // 0 means the same unit, 1 another unit with the same base, 2 a different base.
    EXPECT_EQ(xCUnit::Deg.Match(xCUnit::Deg), 0u);
    EXPECT_EQ(xCUnit::Deg.Match(xCUnit::Rad), 1u);
    EXPECT_EQ(xCUnit::Deg.Match(xCUnit::Deg_S), 2u);
}

TEST_F(xUnitTest, StartUpPicksTheDisplayUnits)
{
    struct
    {
        xCUnit const& rBase;
        xCUnit const& rDisplay;
    } const aCases[] = {
        {xCUnit::Rad, xCUnit::Deg},     {xCUnit::Rad_S, xCUnit::R_S},  {xCUnit::Rad_S2, xCUnit::R_S2},
        {xCUnit::M_S, xCUnit::KM_H},    {xCUnit::Ratio, xCUnit::Percent}, {xCUnit::Ratio_S, xCUnit::Percent_S},
        {xCUnit::M, xCUnit::M},         {xCUnit::S, xCUnit::S},
    };
    for (auto const& oCase : aCases)
        EXPECT_EQ(oCase.rBase.GetDisplay(), &oCase.rDisplay) << oCase.rBase.GetSymbol();

    xCUnitConvert oConvert;
    oConvert.Set(xCUnit::Rad);
    // The display unit is taken from the base when Set is called, so start-up has to come first.
    EXPECT_EQ(oConvert.GetDisplayUnit(), &xCUnit::Deg);
    EXPECT_FLOAT_EQ(oConvert.ComputeToDisplay(c_fHalfPi), 90.0f);
    EXPECT_FLOAT_EQ(oConvert.DisplayToCompute(90.0f), c_fHalfPi);
    EXPECT_STREQ(oConvert.GetSymbol(), "deg");
    EXPECT_STREQ(oConvert.GetLabel(), "degrees (angle)");

    // The base prefers Deg itself: no display unit, values unchanged.
    xCUnitConvert oDegrees;
    oDegrees.Set(xCUnit::Deg);
    EXPECT_EQ(oDegrees.GetDisplayUnit(), nullptr);
    EXPECT_EQ(oDegrees.ComputeToDisplay(45.0f), 45.0f);
    EXPECT_STREQ(oDegrees.GetSymbol(), "deg");

    _xInitTermUnits(false);
    EXPECT_EQ(xCUnit::Rad.GetDisplay(), &xCUnit::Deg);
}

TEST_F(xUnitTest, ConvertSetBeforeStartUpKeepsNoDisplayUnit)
{
    // Puts Rad back to displaying as itself, the state before start-up has chosen Deg.
    xCUnit::Rad._SetDisplay(xCUnit::Rad);
    xCUnitConvert oConvert;
    oConvert.Set(xCUnit::Rad);
    EXPECT_EQ(oConvert.GetDisplayUnit(), nullptr);
    EXPECT_EQ(oConvert.ComputeToDisplay(c_fHalfPi), c_fHalfPi);
    EXPECT_STREQ(oConvert.GetSymbol(), "rad");
}

TEST_F(xUnitTest, ConvertPairs)
{
    xCUnitConvert oConvert;
    EXPECT_EQ(oConvert.GetSymbol(), nullptr);
    EXPECT_EQ(oConvert.GetLabel(), nullptr);
    EXPECT_EQ(xCUnitConvert::Null.GetComputeUnit(), nullptr);
    EXPECT_EQ(xCUnitConvert::Null.GetDisplayUnit(), nullptr);
    // 3 is the answer when there are no units to compare; such a pair cannot even convert to
    // itself.
    EXPECT_EQ(oConvert.Match(xCUnitConvert::Null), 3u);
    EXPECT_FALSE(oConvert.CanConvert(oConvert));
    EXPECT_EQ(oConvert.ComputeToDisplay(5.0f), 5.0f);

    // A unit whose base prefers the unit itself leaves an earlier display unit.
    oConvert.Set(xCUnit::Rad, xCUnit::Percent);
    oConvert.Set(xCUnit::Deg);
    EXPECT_EQ(oConvert.GetComputeUnit(), &xCUnit::Deg);
    EXPECT_EQ(oConvert.GetDisplayUnit(), &xCUnit::Percent);
    // Different quantities still go through the formula.
    EXPECT_FLOAT_EQ(oConvert.ComputeToDisplay(57.29578f), 100.0f);

    xCUnitConvert oCelsius;
    oCelsius.Set(xCUnit::K, xCUnit::C);
    EXPECT_FLOAT_EQ(oCelsius.ComputeToDisplay(0.0f), -273.15f);
    EXPECT_FLOAT_EQ(oCelsius.DisplayToCompute(-273.15f), 0.0f);

    xCUnitConvert oRadians;
    oRadians.Set(xCUnit::Rad);
    xCUnitConvert oCopy;
    oCopy = oRadians;
    EXPECT_EQ(oCopy.GetDisplayUnit(), &xCUnit::Deg);
    // The compute units decide: Deg and Rad share a base, and the Percent display unit plays no
    // part.
    EXPECT_TRUE(oConvert.CanConvert(oRadians));
    EXPECT_EQ(oConvert.Match(oRadians), 1u);
    EXPECT_EQ(oRadians.Match(oCopy), 0u);
    EXPECT_FALSE(oCelsius.CanConvert(oRadians));
    EXPECT_EQ(oCelsius.Match(oRadians), 2u);

    xCUnitConvert oNone;
    oNone.Set(xCUnit::None);
    // An empty symbol, not a null one as for a converter that was never set.
    EXPECT_STREQ(oNone.GetSymbol(), "");
    EXPECT_STREQ(oNone.GetLabel(), "None");
}

TEST_F(xUnitTest, StartUpPassAtPriority4001SetsTheDisplayUnits)
{
    // A pass that ran earlier in this program would keep the function from running again.
    xCGlobalFunction::InvokeAll(false, 4001, 4001);
    // Takes the display unit away, so that the 90 degrees below can only come from the pass.
    xCUnit::Rad._SetDisplay(xCUnit::Rad);
    // Counts the functions that ran; others may share this priority, so one is the minimum.
    EXPECT_GE(xCGlobalFunction::InvokeAll(true, 4001, 4001), 1u);
    xCUnitConvert oConvert;
    oConvert.Set(xCUnit::Rad);
    EXPECT_FLOAT_EQ(oConvert.ComputeToDisplay(c_fHalfPi), 90.0f);
    xCGlobalFunction::InvokeAll(false, 4001, 4001);
    EXPECT_EQ(xCUnit::Rad.GetDisplay(), &xCUnit::Deg);
}
