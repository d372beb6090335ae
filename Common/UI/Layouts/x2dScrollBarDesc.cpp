// The layout element of a scroll bar.
#include "Common/UI/Layouts/x2dScrollBarDesc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/xUIScrollBar.h"

// Saves a scroll bar's three textures and its direction, and makes the bar's window from them.
// References are what is saved; handles are requested on loading and registering, and released on
// unregistering. Create2dElement copies the handles it finds, so the textures must have been
// requested before the window is created.
xREGISTER_CLASS(xC2dScrollBarDesc);

void xC2dScrollBarDesc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Scroll Bar"_xs).Version(1, 0).Icon("Editor/Icon/2dDesc.png"_xs);
}

bool xC2dScrollBarDesc::Serialize(xISerializer& serializer)
{
    if (!xC2dElementDesc::Serialize(serializer) ||
        !xSTSerialize<xCTResourceRef<xCTexture>[3]>::Serialize(serializer, m_arrTextures, "") ||
        !serializer.Serialize(m_i32Orientation, ""))
        return false;
    if (!serializer.IsSaving())
        for (unsigned i = 0; i < 3; ++i)
            if (!m_arrTextures[i].IsEmpty())
                m_ahTextures[i] = xCTexture::Request(m_arrTextures[i], xCTexture::RqUi);
    return true;
}

void xC2dScrollBarDesc::OnGameRegister()
{
    xC2dElementDesc::OnGameRegister();
    for (unsigned i = 0; i < 3; ++i)
        if (!m_arrTextures[i].IsEmpty())
            m_ahTextures[i] = xCTexture::Request(m_arrTextures[i], xCTexture::RqUi);
}

void xC2dScrollBarDesc::OnGameUnregister()
{
    for (xCTResourcePtr<xCTexture>& hTexture : m_ahTextures)
        hTexture.Release();
    xC2dElementDesc::OnGameUnregister();
}

xCUIWindow* xC2dScrollBarDesc::Create2dElement(xCUIWindow& parent)
{
    xCUIScrollBar* const pBar = new xCUIScrollBar();
    parent.AddChild(*pBar);
    // Just 1 means vertical; another value, such as 0 or 2, gives a horizontal bar.
    pBar->InitScrollBar(m_i32Orientation == 1 ? xSScrollDir::Vertical : xSScrollDir::Horizontal, m_fThumbFraction,
                        0.0f);
    for (unsigned i = 0; i < 3; ++i)
        pBar->m_ahTextures[i] = m_ahTextures[i];
    return pBar;
}

xCTResourceRef<xCTexture> const& xC2dScrollBarDesc::Ui_GetScrollTexture(unsigned index) const
{
    // An index out of range reads the first texture, so 5 gives slot 0, whereas the setter ignores
    // it.
    return m_arrTextures[index < 3 ? index : 0];
}

void xC2dScrollBarDesc::Ui_SetScrollTexture(xCTResourceRef<xCTexture> const& texture, unsigned index)
{
    if (index >= 3)
        return;
    // Read once, so that the unregistering and the registering below go by the same answer.
    bool const bRegistered = m_bRegistered;
    if (bRegistered)
        OnGameUnregister();
    // Needed when the element is not registered, as the handle may still be held from loading. The
    // new texture is then requested at the next OnGameRegister.
    m_ahTextures[index].Release();
    m_arrTextures[index] = texture;
    if (bRegistered)
        OnGameRegister();
}

void xC2dScrollBarDesc::DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                                      xCDebugDrawInfo const& info) const
{
    DebugDrawSelfLine(root, parent, 0, xCColor(1.0f, 1.0f, 1.0f, 1.0f), 1.0f, renderer, info);
}
