// A circular gauge from two half-disc textures: the empty ring, then a
// full half turned by the value and, past one half, the other full half;
// its colour comes from a ramp over the value.
#pragma once

#include "Common/Kernel/Strings/xStr.h"
#include "Common/Math/Curves/xRamp.h"
#include "Common/UI/xUIWindow.h"

struct xEUICircularGaugeTexture
{
    enum EType : xUInt32
    {
        HalfEmptyCircle = 0,
        HalfFullCircle = 1,
        Count
    };
    static xCTStr<char> GetLabel(EType value);
};

class xCUICircularGauge : public xCUIWindow
{
    xMETA_CLASS(xCUICircularGauge, xCUIWindow, 216662165);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUICircularGauge();
    // Member by member; the copy is a window of its own, outside any tree.
    xCUICircularGauge(xCUICircularGauge const& other);
    ~xCUICircularGauge() override;

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void Draw(xCUiDrawer& drawer) override;

    void SetColor(xCColor const& colour);
    void SetColorRamp(xCTRamp<xCColor> const& ramp) { m_oColorRamp = ramp; }

    bool m_bMirrored = true;
    float m_fValue = 1.0f;
    xCTRamp<xCColor> m_oColorRamp;
    xCTResourcePtr<xCTexture> m_ahTextures[xEUICircularGaugeTexture::Count];
};
