// The text style.
#include "Common/UI/Layouts/xTextStyle.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Text/xFont.h"

#include <cmath>

// Stores a label's look and supplies its font and text scale. Loading and game registration both
// turn the stored font reference into a handle, and unregistering gives that handle up. The font
// getters prefer the handle once its font is loaded and otherwise ask the render module for the
// default, and ComputeTextZoom takes its line height from whichever font they pick.
xREGISTER_CLASS(xCTextStyle);

void xCTextStyle::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Text Style"_xs).Version(1, 0).Icon("Editor/Icon/2dLabel.png"_xs);
}

bool xCTextStyle::Serialize(xISerializer& serializer)
{
    if (!xI2dElementStyle::Serialize(serializer) || !m_rrFont.Serialize(serializer, "") ||
        !xSTSerialize<xCColor>::Serialize(serializer, m_oColor, "") || !serializer.Serialize(m_fTextSize, "") ||
        !serializer.Serialize(m_bJustify, "") || !serializer.Serialize(m_uHAlign, "") ||
        !serializer.Serialize(m_uVAlign, ""))
        return false;
    if (!serializer.IsSaving() && !m_rrFont.IsEmpty())
        m_hFont = xCFont::Request(m_rrFont, xCRscRequest::Default);
    return true;
}

void xCTextStyle::OnGameRegister()
{
    if (!m_rrFont.IsEmpty())
        m_hFont = xCFont::Request(m_rrFont, xCRscRequest::Default);
}

void xCTextStyle::OnGameUnregister()
{
    m_hFont.Release();
}

// Readiness is tested on each call, so a caller that asks before the font is loaded gets the
// default, and a later call can get the style's own.
xCTResourcePtr<xCFont> xCTextStyle::_GetFontPtr() const
{
    xCFont const* const pFont = m_hFont.Get();
    if (pFont && pFont->IsLoaded())
        return m_hFont;
    xIRenderModule const* const pRender = xIRenderModule::GetInstance();
    return pRender ? pRender->GetDefaultFont() : xCTResourcePtr<xCFont>();
}

xCFont const* xCTextStyle::_GetFont() const
{
    xCFont const* const pFont = m_hFont.Get();
    if (pFont && pFont->IsLoaded())
        return pFont;
    xIRenderModule const* const pRender = xIRenderModule::GetInstance();
    return pRender ? pRender->GetDefaultFont().Get() : nullptr;
}

float xCTextStyle::ComputeTextZoom(xInt32 rootHeight) const
{
    xCFont const* const pFont = _GetFont();
    float const fLine = pFont ? pFont->GetLineHeightF() : 0.0f;
    // The negated range test rejects a NaN line height too; having no font gives 0 and also ends
    // here.
    if (!(fLine >= 0.01f && fLine <= 1000.0f))
        return 0.0f;
    // With a root height of 1080, a text size of 1/72 and a line height of 30, the text is 15 high
    // and the zoom is 0.5.
    float const fZoom = float(rootHeight) * m_fTextSize / fLine;
    return std::isfinite(fZoom) ? fZoom : 0.0f;
}

