// The game input display.
#include "Common/UI/Layouts/xUIGameInputDisplay.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Text/xFont.h"
#include "Common/UI/Layouts/xGameInputDef.h"
#include "Common/UI/xUIPicture.h"
#include "Common/UI/xUiDrawer.h"

// Draws the one or two keys bound to a named input. Draw looks the name up in the shared
// definition list on each call, takes the key combination of the current platform and gathers up
// to two slots. It then lays the slots out and paints each as an atlas glyph, or as a short text
// label when the atlas has no glyph for the key. An empty name, an unknown one or a combination
// without keys draws nothing.
xREGISTER_CLASS(xCUIGameInputDisplay);

void xCUIGameInputDisplay::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Game input display"_xs);
}

xCUIGameInputDisplay::xCUIGameInputDisplay()
{
    m_oInnerMargin = xCUIMargin();
}

xIMetaClass* xCUIGameInputDisplay::GetMetaClass() const
{
    return xCTRegisterClass<xCUIGameInputDisplay>::ms_pMetaClass;
}

xUInt32 xCUIGameInputDisplay::GetClassId() const
{
    return c_u32MetaClassId;
}

void xCUIGameInputDisplay::Draw(xCUiDrawer& drawer)
{
    if (m_sInputId.IsEmpty())
        return;
    xCGameInputDefList const& rList = xCGameInputDefList::GetSingle();
    xCGameInputDef const* const pDef = rList.FindInputDef(m_sInputId);
    if (!pDef)
        return;
    xCGameInputCombo const& rCombo = pDef->GetCurrentPlatformKey();
    xCGameInputAtlas const* const pAtlas = rList.GetCurrentAtlas();

    struct xSSlot
    {
        // Tells an unused slot from a key that has no glyph, since m_pQuad is null in both cases.
        bool m_bFilled = false;
        xC2dQuadUv const* m_pQuad = nullptr;
        xCTStr<char> m_sLabel;
    } aoSlots[2];
    unsigned uCount = 0;
    for (unsigned i = 0; i < 2; ++i)
    {
        xUInt32 const uKey = rCombo.m_au32Keys[i];
        if (uKey == xCGameInputCombo::c_u32NoKey)
            continue;
        aoSlots[i].m_bFilled = true;
        aoSlots[i].m_pQuad = pAtlas ? pAtlas->GetKeyUv(uKey) : nullptr;
        aoSlots[i].m_sLabel = xSInputKey::GetShortLabel(uKey);
        // One past the last filled slot, not the number of filled ones, because the drawing loop
        // uses it as its bound and skips the unfilled slots itself.
        uCount = i + 1;
    }
    if (uCount == 0)
        return;

    xCTResourcePtr<xCFont> const hFont = GetFont();
    xCFont const* const pFont = hFont.Get();
    float const fLine = pFont ? pFont->GetLineHeightF() : 0.0f;
    xCInt2 const& o = drawer.m_i2ClientOrigin;
    xCInt2 const oSize = GetClientSize();
    xInt32 const iW = oSize.m_iX, iH = oSize.m_iY;
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCIntRect oRect;
        if (uCount == 1)
        {
            // The unused share is split evenly to centre the glyph: a width of 100 at scale 0.8
            // gives an offset of 10 and a width of 80.
            float const fKeep = 1.0f - m_fGlyphScale;
            oRect = xCIntRect(o.m_iX + xInt32(float(iW) * fKeep * 0.5f), o.m_iY + xInt32(float(iH) * fKeep * 0.5f),
                              xInt32(float(iW) * m_fGlyphScale), xInt32(float(iH) * m_fGlyphScale));
        }
        else
        {
            // Each glyph takes two thirds of the window and the second starts one third in: 90 by
            // 90 gives 60 by 60 glyphs at 0 and at 30. m_fGlyphScale has no part in this layout.
            xInt32 const iGlyphW = 2 * iW / 3, iGlyphH = 2 * iH / 3;
            oRect = xCIntRect(o.m_iX + (i ? iW / 3 : 0), o.m_iY + (i ? iH / 3 : 0), iGlyphW, iGlyphH);
            // In that 90 by 90 window the sign's box starts at 15 across and 30 down, and it is
            // drawn before the second glyph.
            if (i == 1 && pFont && fLine > 0.0f)
                drawer.Draw2DTextInRect("+"_xs, xCVec2(float(o.m_iX + iGlyphW / 4), float(oRect.m_i2TopLeft.m_iY)),
                                        xCVec2(float(iGlyphW), float(iGlyphH)), xEGfxAlign::Left, xEGfxAlign::Center,
                                        m_oTextColor, hFont, 0.75f * float(iGlyphH) / fLine, false);
        }
        xSSlot const& rSlot = aoSlots[i];
        if (!rSlot.m_bFilled)
            continue;
        if (rSlot.m_pQuad)
        {
            // A key with a glyph waits for the atlas texture and does not fall back to its label
            // meanwhile.
            if (!pAtlas || !xUIIsTextureReady(pAtlas->GetTexture()))
                continue;
            xC2dUvRect oQuad;
            for (unsigned k = 0; k < 4; ++k)
                oQuad.m_av2Uv[k] = rSlot.m_pQuad->m_av2Uv[k];
            oQuad.m_v2Min = xCVec2(oRect.m_i2TopLeft);
            oQuad.m_v2Max = xCVec2(float(oRect.m_i2TopLeft.m_iX + oRect.m_i2Size.m_iX),
                                   float(oRect.m_i2TopLeft.m_iY + oRect.m_i2Size.m_iY));
            oQuad.m_oColor = m_oGlyphColor;
            // Only the quad's copy of the colour is faded, so m_oGlyphColor keeps its value from
            // one draw to the next.
            oQuad.m_oColor.m_fA *= GetAlphaRecursive();
            drawer.Draw2DTexures(pAtlas->GetTexture(), &oQuad, 1, true);
            continue;
        }
        if (!pFont || !(fLine > 0.0f))
            continue;
        // Automatic zoom makes the line three quarters of the slot's height: a slot 60 high with a
        // line height of 30 gives 45 / 30 = 1.5. The test above keeps the divisor positive.
        float const fZoom = m_fTextZoom != 0.0f ? m_fTextZoom : 0.75f * float(oRect.m_i2Size.m_iY) / fLine;
        drawer.Draw2DTextInRect(rSlot.m_sLabel, xCVec2(oRect.m_i2TopLeft), xCVec2(oRect.m_i2Size), m_eHAlign, m_eVAlign,
                                m_oTextColor, hFont, fZoom, false);
    }
}
