// A horizontal bar gauge: a back texture over the whole client area, then a
// secondary and a primary fill squeezed into the filled part.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/UI/xUIWindow.h"

struct xEUIGaugeTexture
{
    enum EType : xUInt32
    {
        Back = 0,
        Primary = 1,
        Secondary = 2,
        Count
    };
    static xCTStr<char> GetLabel(EType value);
};

class xCUIGauge : public xCUIWindow
{
    xMETA_CLASS(xCUIGauge, xCUIWindow, 208256677);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIGauge();
    ~xCUIGauge() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void Draw(xCUiDrawer& drawer) override;

    // The filled width of a value (at most 1) over a width, rounded with
    // exact halves going down; a value that is not finite fills nothing.
    static xInt32 ComputeFill(float value, xInt32 width);

    float m_fPrimary = 1.0f;
    float m_fSecondary = 0.0f;
    xCTResourcePtr<xCTexture> m_ahTextures[xEUIGaugeTexture::Count];
    xCColor m_oBackColor{1.0f, 1.0f, 1.0f, 1.0f};
    xCColor m_oPrimaryColor{1.0f, 1.0f, 1.0f, 1.0f};
    xCColor m_oSecondaryColor{1.0f, 1.0f, 1.0f, 1.0f};
};
