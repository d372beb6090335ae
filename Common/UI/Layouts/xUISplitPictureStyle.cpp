// The split-picture style.
#include "Common/UI/Layouts/xUISplitPictureStyle.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUISplitPicture.h"

// Holds a shareable split-picture look and copies it onto picture windows. The texture reference
// becomes a handle on load and on game registration, and unregistering releases it. ApplyTo sets
// everything but the on-screen border, which depends on the element's size and is worked out
// separately.
xREGISTER_CLASS(xCUISplitPictureStyle);

void xCUISplitPictureStyle::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("2d Split Texture Style"_xs).Version(1, 3).Icon("Editor/Icon/2dButton.png"_xs);
}

bool xCUISplitPictureStyle::Serialize(xISerializer& serializer)
{
    if (!xI2dElementStyle::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xIMetaClass const* const pMeta = xCTRegisterClass<xCUISplitPictureStyle>::ms_pMetaClass;
    // The fallback 3 has to match the minor number in StaticConstructor, or data saved without a
    // metaclass would lack fields.
    xUInt32 const uMinor = bSaving ? (pMeta ? pMeta->GetVersion().GetMinor() : 3u)
                                   : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_rrTexture.Serialize(serializer, "") || !m_i2SourceBorder.Serialize(serializer, "") ||
        !m_oBorder.Serialize(serializer, ""))
        return false;
    // Minors 0 and 1 end before this field; they keep the present tiles and tint, 1 by 1 and white
    // in a new style.
    if (uMinor >= 2 && !m_u2Tiles.Serialize(serializer, ""))
        return false;
    if (uMinor >= 3 && !xSTSerialize<xCColor>::Serialize(serializer, m_oColor, ""))
        return false;
    if (!bSaving && !m_rrTexture.IsEmpty())
        m_hTexture = xCTexture::Request(m_rrTexture, xCTexture::RqUi);
    return true;
}

void xCUISplitPictureStyle::OnGameRegister()
{
    if (!m_rrTexture.IsEmpty())
        m_hTexture = xCTexture::Request(m_rrTexture, xCTexture::RqUi);
}

void xCUISplitPictureStyle::OnGameUnregister()
{
    m_hTexture.Release();
}

void xCUISplitPictureStyle::ApplyTo(xCUISplitPicture& picture) const
{
    picture.m_hTexture = m_hTexture;
    picture.m_i2CornerA = m_i2SourceBorder;
    xCTexture const* const pTexture = m_hTexture.Get();
    xCInt2 oSize;
    if (pTexture)
        oSize = xCInt2(xInt32(pTexture->GetDimensions().m_uX), xInt32(pTexture->GetDimensions().m_uY));
    // The second corner is measured from the far edge: a 64 by 64 texture with a border of 16
    // splits at 16 and at 48 on both axes.
    picture.m_i2CornerB = xCInt2(oSize.m_iX - m_i2SourceBorder.m_iX, oSize.m_iY - m_i2SourceBorder.m_iY);
    picture.m_u2Repeat = m_u2Tiles;
    picture.m_oColor = m_oColor;
}

xCInt2 xCUISplitPictureStyle::ComputeBorder(xCIntRect const& root, xCIntRect const& element) const
{
    return m_oBorder.ComputeLocalCoord(root, element);
}
