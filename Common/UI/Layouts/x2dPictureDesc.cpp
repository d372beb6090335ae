// The layout element of a still picture.
#include "Common/UI/Layouts/x2dPictureDesc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUILayoutWindow.h"
#include "Common/UI/xUIPicture.h"

// Saves a picture description and makes its window, which is a plain layout window when no picture
// is chosen. The saved reference names the texture, and the handle requested from it keeps the
// loaded resource at hand. Loading, registering and creating the window each request the texture,
// and unregistering releases it. The default aspect ratio follows the texture after an uncooked
// load.
xREGISTER_CLASS(xC2dPictureDesc);

namespace
{
constexpr xUInt32 c_uCurrentMinor = 4;
} // namespace

void xC2dPictureDesc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("2D picture"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/2dPicture.png"_xs).Category("Picture"_xs);
    xCMetaClassBuilder(meta).Category(""_xs);
}

bool xC2dPictureDesc::Serialize(xISerializer& serializer)
{
    if (!xC2dElementDesc::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xIMetaClass const* const pMeta = xCTRegisterClass<xC2dPictureDesc>::ms_pMetaClass;
    xUInt32 const uMinor = bSaving ? (pMeta ? pMeta->GetVersion().GetMinor() : c_uCurrentMinor)
                                   : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!m_rrPicture.Serialize(serializer, ""))
        return false;
    // A field newer than the file is skipped and its member keeps the value it had. A minor 2 file
    // gives the picture, the colour and the mouse flag, and leaves m_oUvs and the ratio alone.
    if (uMinor >= 1 && !xSTSerialize<xCColor>::Serialize(serializer, m_oColor, ""))
        return false;
    if (uMinor >= 2 && !serializer.Serialize(m_bReceiveMouseEvents, ""))
        return false;
    if (uMinor >= 3 && !xSTSerialize<xCFloatRect>::Serialize(serializer, m_oUvs, ""))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_fDefaultAspectRatio, ""))
        return false;
    if (bSaving)
        return true;
    if (!m_rrPicture.IsEmpty())
        m_hPicture = xCTexture::Request(m_rrPicture, xCTexture::RqUi);
    // A cooked file was written with the ratio of the texture it ships.
    if (!serializer.IsCooked())
        _RefreshPictureRatio();
    return true;
}

void xC2dPictureDesc::_RefreshPictureRatio()
{
    xCTexture const* const pPicture = m_hPicture.Get();
    // A texture of 256 by 128 gives 2. The height is tested before the ratio is asked for, so a
    // texture without a size gives 1.
    m_fDefaultAspectRatio = pPicture && pPicture->IsLoaded() && pPicture->GetDimensions().m_uY != 0
                                ? pPicture->GetDimensionsRatio()
                                : 1.0f;
}

void xC2dPictureDesc::OnGameRegister()
{
    xC2dElementDesc::OnGameRegister();
    // OnGameUnregister drops the handle, so registering again has to request it anew.
    if (!m_rrPicture.IsEmpty())
        m_hPicture = xCTexture::Request(m_rrPicture, xCTexture::RqUi);
}

void xC2dPictureDesc::OnGameUnregister()
{
    xC2dElementDesc::OnGameUnregister();
    m_hPicture.Release();
}

xCUIWindow* xC2dPictureDesc::Create2dElement(xCUIWindow& parent)
{
    xCUIWindow* pWindow = nullptr;
    if (m_rrPicture.IsEmpty())
        pWindow = parent.AddLayoutWindow();
    else
    {
        // Requested here as well, because a window can be created when the handle is not held, for
        // example after OnGameUnregister.
        m_hPicture = xCTexture::Request(m_rrPicture, xCTexture::RqUi);
        xCUIPicture* const pPicture = parent.AddPicture(m_rrPicture);
        pPicture->SetTexture(m_hPicture);
        if (xCTexture const* const pTexture = m_hPicture.Get())
        {
            float const fW = float(pTexture->GetDimensions().m_uX);
            float const fH = float(pTexture->GetDimensions().m_uY);
            // The UVs are fractions of the texture, while the window wants pixels. On a 256 by 128
            // texture, top left (0.5, 0) with size (0.5, 1) gives the rectangle at 128, 0 of size
            // 128 by 128. Without a texture there are no dimensions to scale by, so this step is
            // skipped.
            xCFloatRect const oPixels(m_oUvs.m_v2TopLeft.m_fX * fW, m_oUvs.m_v2TopLeft.m_fY * fH,
                                      m_oUvs.m_v2Size.m_fX * fW, m_oUvs.m_v2Size.m_fY * fH);
            pPicture->SetPixelUVs(xCIntRect(oPixels), *pTexture);
        }
        pPicture->SetTint(m_oColor);
        pWindow = pPicture;
    }
    // From here on the settings apply to both kinds of window, so an element without a picture can
    // still turn and receive the mouse.
    pWindow->SetAngle(m_fRotation);
    pWindow->SetFlags(xCUIWindow::eFlagClipChildren | xCUIWindow::eFlagFocusOnClick, false);
    pWindow->SetFlags(xCUIWindow::eFlagHittable, m_bReceiveMouseEvents);
    return pWindow;
}

void xC2dPictureDesc::BuildShortName(xCTString<char>& name) const
{
    if (!m_sIdentifier.IsEmpty())
        name = m_sIdentifier;
    else if (!m_rrPicture.IsEmpty())
        name = m_rrPicture.GetFileName();
    if (name.IsEmpty())
        xISerializable::BuildShortName(name);
}

void xC2dPictureDesc::DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                                    xCDebugDrawInfo const& info) const
{
    DebugDrawSelfLine(root, parent, 0, m_oColor, 1.0f, renderer, info);
}
