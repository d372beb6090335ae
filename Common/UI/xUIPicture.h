// The window that draws one texture, or a quad of it, stretched into its
// client rectangle. Nothing shows until the texture is loaded and installed.
#pragma once

#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/UI/xUIWindow.h"

class xCUIPicture : public xCUIWindow
{
    xMETA_CLASS(xCUIPicture, xCUIWindow, 5737);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCUIPicture();

    xIMetaClass* GetMetaClass() const override;
    xUInt32 GetClassId() const override;
    void Draw(xCUiDrawer& drawer) override;

    // The source quad stays.
    void SetTexture(xCTResourcePtr<xCTexture> const& texture) { m_hTexture = texture; }
    xCTResourcePtr<xCTexture> const& GetTexture() const { return m_hTexture; }
    void SetPixelUVs(xCIntRect const& rect, xCTexture const& texture) { m_oQuad.SetAsPixelRect(rect, texture); }
    void SetPixelUVs(xCInt2 const& a, xCInt2 const& b, xCInt2 const& c, xCInt2 const& d, xCTexture const& texture)
    {
        m_oQuad.SetAsPixelUvs(a, b, c, d, texture);
    }
    xC2dQuadUv const& GetQuad() const { return m_oQuad; }
    void SetTint(xCColor const& colour) { m_oTint = colour; }
    xCColor const& GetTint() const { return m_oTint; }
    void DrawInRect(xCUiDrawer& drawer, xCInt2 const& topLeft, xCInt2 const& bottomRight, bool blend) const;

private:
    xCColor m_oTint{1.0f, 1.0f, 1.0f, 1.0f};
    xCTResourcePtr<xCTexture> m_hTexture;
    xC2dQuadUv m_oQuad{{xCVec2(0.0f, 0.0f), xCVec2(1.0f, 0.0f), xCVec2(1.0f, 1.0f), xCVec2(0.0f, 1.0f)}};
};

// Whether a texture can be drawn: held, loaded and installed.
bool xUIIsTextureReady(xCTResourcePtr<xCTexture> const& texture);
