// The game input display's layout element.
#include "Common/UI/Layouts/xUIGameInputDisplayDesc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/UI/Layouts/xTextStyle.h"
#include "Common/UI/Layouts/xUIGameInputDisplay.h"

// Stores which input to show and how, and builds the display window from it. Serialize picks the
// fields by the minor version, so older layouts still load. Create2dElement copies the values to a
// new window and, when a text style name is set and found, takes font, colour and alignments from
// that style. DebugDrawSelf draws the element's outline and input name without needing that
// window.
xREGISTER_CLASS(xCUIGameInputDisplayDesc);

namespace
{
// Serves both as the registered version and as the fallback when saving without a metaclass. A new
// field needs a higher number here and its own test in Serialize.
constexpr xUInt32 c_uCurrentMinor = 3;
} // namespace

void xCUIGameInputDisplayDesc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("InputDisplay"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/16-pad.png"_xs);
}

bool xCUIGameInputDisplayDesc::Serialize(xISerializer& serializer)
{
    if (!xC2dElementDesc::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xIMetaClass const* const pMeta = xCTRegisterClass<xCUIGameInputDisplayDesc>::ms_pMetaClass;
    // Saving writes the registered version's layout; loading follows the version the data was
    // stored with.
    xUInt32 const uMinor = bSaving ? (pMeta ? pMeta->GetVersion().GetMinor() : c_uCurrentMinor)
                                   : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!serializer.Serialize(m_sInputId, ""))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_fGlyphScale, ""))
        return false;
    if (uMinor >= 3 && !xSTSerialize<xCColor>::Serialize(serializer, m_oColor, ""))
        return false;
    // The style name stays last in the stream although it came with minor 1: minor 1 holds id and
    // name, minor 2 holds id, scale and name, and minor 3 puts the colour before the name. Minor 0
    // ends after the id, which counts as success.
    return uMinor < 1 || serializer.Serialize(m_sTextStyleName, "");
}

void xCUIGameInputDisplayDesc::BuildShortName(xCTString<char>& name) const
{
    if (!m_sInputId.IsEmpty())
        name = m_sInputId;
    else
        xC2dElementDesc::BuildShortName(name);
}

xCUIWindow* xCUIGameInputDisplayDesc::Create2dElement(xCUIWindow& parent)
{
    xCUIGameInputDisplay* const pDisplay = new xCUIGameInputDisplay();
    parent.AddChild(*pDisplay);
    pDisplay->SetInputId(m_sInputId);
    pDisplay->m_fGlyphScale = m_fGlyphScale;
    pDisplay->m_oGlyphColor = m_oColor;
    xI2dElementStyleMgr* const pMgr = GetStyleManager();
    xIMetaClass const* const pStyleClass = xCTRegisterClass<xCTextStyle>::ms_pMetaClass;
    if (pMgr && pStyleClass && !m_sTextStyleName.IsEmpty())
    {
        xI2dElementStyle* const pStyle = pMgr->FindStyle(*pStyleClass, m_sTextStyleName);
        // The class check is what makes the cast below valid. When the lookup fails, the display
        // keeps its own font, text colour and alignments.
        if (pStyle && pStyle->GetMetaClass() && pStyle->GetMetaClass()->IsKindOf(*pStyleClass))
        {
            xCTextStyle const& rText = static_cast<xCTextStyle const&>(*pStyle);
            // The font is chosen at this moment, so a style font that is not loaded yet hands over
            // the default one. The style's text size is not copied; the zoom stays at 0, which is
            // automatic.
            pDisplay->SetFont(rText._GetFontPtr());
            pDisplay->SetTextColor(rText.m_oColor);
            // Stored alignments are plain numbers, so one outside 0 to 2 becomes 1: 2 stays 2, and
            // 7 turns into 1.
            pDisplay->m_eHAlign = xEGfxAlign::Type(rText.m_uHAlign <= 2 ? rText.m_uHAlign : 1);
            pDisplay->m_eVAlign = xEGfxAlign::Type(rText.m_uVAlign <= 2 ? rText.m_uVAlign : 1);
        }
    }
    return pDisplay;
}

void xCUIGameInputDisplayDesc::DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent,
                                             xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCColor const oCyan(0.0f, 1.0f, 1.0f, 1.0f);
    xC2dElementDesc::DebugDrawSelf(root, parent, renderer, info);
    DebugDrawSelfLine(root, parent, 0, oCyan, 1.0f, renderer, info);
    xCIntRect oLocal;
    ComputeLocalRect(root, parent, oLocal);
    float const fX = float(oLocal.m_i2TopLeft.m_iX + parent.m_i2TopLeft.m_iX) * c_f2dElementZoom;
    // Layout y grows downwards and the drawing's y upwards, hence the minus sign. A local top of
    // 20 in a parent at 100 with height 30 spans -150 to -120 before the zoom, so the height is
    // subtracted to get the minimum.
    float const fY = -float(oLocal.m_i2TopLeft.m_iY + parent.m_i2TopLeft.m_iY) * c_f2dElementZoom;
    xCVec3 const v3Min(fX, fY - float(oLocal.m_i2Size.m_iY) * c_f2dElementZoom, 0.0f);
    xCVec3 const v3Max(fX + float(oLocal.m_i2Size.m_iX) * c_f2dElementZoom, fY, 0.0f);
    renderer.Draw3dTextInBox(m_sInputId, v3Min, v3Max, xEGfxAlign::Center, xEGfxAlign::Center, false,
                             xCTResourcePtr<xCFont>(), 0.02f, false, xCImDrawOpt(oCyan));
}
