// The float ramp drawn on Mesa by the real GL 2-D module: its curve's colour
// on the line between two keys, the plain background off it.
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Values/xUIRamp.h"
#include "Tests/UI/xUIMesaDesktop.h"

namespace
{
constexpr xSRgb c_oSkin{128, 128, 128}, c_oCurve{0, 0, 128}, c_oWhite{255, 255, 255};

class xUIValuesMesaTest : public xCUIMesaWidgetDesktop
{
protected:
    xSRgb SkinTexel(unsigned, unsigned) const override { return c_oSkin; }

};
} // namespace

TEST_F(xUIValuesMesaTest, AFloatRampOfTwoKeysDrawsItsCurveAlongTheLine)
{
    xCUIFloatRamp& rRamp = *new xCUIFloatRamp();
    m_pDesktop->AddChild(rRamp);
    rRamp.SetInnerMargin(xCUIMargin());
    rRamp.SetPosition(xCInt2(0, 0));
    rRamp.SetSize(xCInt2(c_iSize, 40), true);
    rRamp._SetVisible(true, true);
    xCFloatRamp oRamp;
    oRamp.SetOrInsertAt(0.0f, 0.0f);
    oRamp.SetOrInsertAt(1.0f, 1.0f);
    rRamp.SetDisplayed(oRamp);
    DrawFrame();
    // From (0, 29) to (64, 10): y = 29 - 19 x / 64.
    for (int x : {16, 32, 48})
    {
        float const fY = 29.0f - 19.0f * float(x) / 64.0f;
        int const iY = int(fY);
        EXPECT_TRUE(At(x, iY, c_oCurve, 60) || At(x, iY + 1, c_oCurve, 60) || At(x, iY - 1, c_oCurve, 60))
            << "on the curve at x " << x;
        EXPECT_TRUE(At(x, iY + 5, c_oWhite, 8)) << "below the curve at x " << x;
        EXPECT_TRUE(At(x, iY - 4, c_oWhite, 8)) << "above the curve at x " << x;
    }
}
