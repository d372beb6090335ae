// The layout element of a split picture.
#include "Common/UI/Layouts/xUISplitPictureDesc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUISplitPicture.h"

// Places a split picture whose look comes from a named shared style or, failing that, from the
// style held inside the element. Serialize reads both the current form and the older inline one
// into that inner style. Create2dElement applies the chosen style to a new window. The on-screen
// border depends on the window's size, so UpdateWindowsRect sets it after the base has done its
// part, and does so again on each update.
xREGISTER_CLASS(xCUISplitPictureDesc);

namespace
{
constexpr xUInt32 c_uCurrentMinor = 4;
} // namespace

void xCUISplitPictureDesc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("2d Split Picture"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/2dPicture.png"_xs);
}

bool xCUISplitPictureDesc::Serialize(xISerializer& serializer)
{
    if (!xC2dElementDesc::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xIMetaClass const* const pMeta = xCTRegisterClass<xCUISplitPictureDesc>::ms_pMetaClass;
    xUInt32 const uMinor = bSaving ? (pMeta ? pMeta->GetVersion().GetMinor() : c_uCurrentMinor)
                                   : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 3)
    {
        // A placeholder that keeps the stream's layout: written as 0, and read only to be dropped.
        float fReserved = 0.0f;
        // The inner style is stored as an object of its own and applies its own version tests, so
        // a new style field needs no change here.
        return serializer.Serialize(static_cast<xISerializable&>(m_oStyle), "") &&
               serializer.Serialize(m_sStyleName, "") && serializer.Serialize(fReserved, "");
    }
    // Older files: the texture, the source border and the border inline.
    xCTResourceRef<xCTexture> rrTexture = m_oStyle.m_rrTexture;
    xCInt2 i2SourceBorder = m_oStyle.m_i2SourceBorder;
    float fDropped = 0.0f;
    xC2dElemCoord oBorder = m_oStyle.m_oBorder;
    if (uMinor >= 1 && !rrTexture.Serialize(serializer, ""))
        return false;
    if (uMinor >= 2 && !i2SourceBorder.Serialize(serializer, ""))
        return false;
    // These fields are in every older version; the first one is read only to move past it.
    if (!serializer.Serialize(fDropped, "") || !serializer.Serialize(oBorder.m_bReserved, "") ||
        !serializer.Serialize(oBorder.m_bAbsolute, "") || !serializer.Serialize(oBorder.m_fX, "") ||
        !serializer.Serialize(oBorder.m_fY, ""))
        return false;
    if (bSaving)
        return true;
    m_oStyle.m_rrTexture = rrTexture;
    // Released first, so that an empty reference does not leave the previous texture in place.
    m_oStyle.m_hTexture.Release();
    if (!rrTexture.IsEmpty())
        m_oStyle.m_hTexture = xCTexture::Request(rrTexture, xCTexture::RqUi);
    m_oStyle.m_i2SourceBorder = i2SourceBorder;
    m_oStyle.m_oBorder = oBorder;
    return true;
}

// Looks the name up on each call, so a change of name or style takes effect without rebuilding the
// element. An empty name, no manager or no match gives the inner style. A named result belongs to
// the manager, so changing it through this reference changes the shared style.
xCUISplitPictureStyle& xCUISplitPictureDesc::GetCurrentSplitPictureStyle()
{
    xI2dElementStyleMgr* const pMgr = GetStyleManager();
    xIMetaClass const* const pStyleClass = xCTRegisterClass<xCUISplitPictureStyle>::ms_pMetaClass;
    if (pMgr && pStyleClass && !m_sStyleName.IsEmpty())
    {
        xI2dElementStyle* const pStyle = pMgr->FindStyle(*pStyleClass, m_sStyleName);
        if (pStyle && pStyle->GetMetaClass() && pStyle->GetMetaClass()->IsKindOf(*pStyleClass))
            return static_cast<xCUISplitPictureStyle&>(*pStyle);
    }
    return m_oStyle;
}

void xCUISplitPictureDesc::OnGameRegister()
{
    xC2dElementDesc::OnGameRegister();
    // The inner style is a plain member, so the element passes the register calls on to it;
    // without this its texture would not be requested again after an unregister.
    m_oStyle.OnGameRegister();
}

void xCUISplitPictureDesc::OnGameUnregister()
{
    m_oStyle.OnGameUnregister();
    xC2dElementDesc::OnGameUnregister();
}

xCUIWindow* xCUISplitPictureDesc::Create2dElement(xCUIWindow& parent)
{
    xCUISplitPicture* const pPicture = new xCUISplitPicture();
    parent.AddChild(*pPicture);
    pPicture->SetFlags(xCUIWindow::eFlagHittable, false);
    xCUISplitPictureStyle const& rStyle = GetCurrentSplitPictureStyle();
    // Without a texture handle the picture keeps the values from its own constructor.
    if (rStyle.m_hTexture.Get())
        rStyle.ApplyTo(*pPicture);
    return pPicture;
}

void xCUISplitPictureDesc::UpdateWindowsRect(xCIntRect const& root)
{
    xC2dElementDesc::UpdateWindowsRect(root);
    // The cast also gives null when there is no window yet, so an update before creation ends
    // here.
    xCUISplitPicture* const pPicture = dynamic_cast<xCUISplitPicture*>(m_pWindow);
    if (!pPicture)
        return;
    xC2dElemCoord const& rBorder = GetCurrentSplitPictureStyle().m_oBorder;
    xCInt2 const& i2Size = pPicture->GetSize();
    // An absolute border measures both axes by the root's height and so is equally thick both
    // ways: 0.05 at 1080 gives 54 by 54. A relative one uses the picture's own size: 0.05 of 400
    // by 200 gives 20 by 10.
    pPicture->m_i2Border = xCInt2(Round(rBorder.m_fX * float(rBorder.m_bAbsolute ? root.m_i2Size.m_iY : i2Size.m_iX)),
                                  Round(rBorder.m_fY * float(rBorder.m_bAbsolute ? root.m_i2Size.m_iY : i2Size.m_iY)));
}

void xCUISplitPictureDesc::DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                                         xCDebugDrawInfo const& info) const
{
    // The style lookup is not const and cannot be called here, so the line takes the inner style's
    // tint even when a named style is in use.
    DebugDrawSelfLine(root, parent, 0, m_oStyle.m_oColor, 1.0f, renderer, info);
}
