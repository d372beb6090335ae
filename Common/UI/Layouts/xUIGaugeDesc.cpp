// The layout elements of the bar gauge and the circular gauge.
#include "Common/UI/Layouts/xUIGaugeDesc.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/UI/Layouts/xUICircularGaugeDesc.h"
#include "Common/UI/xUICircularGauge.h"
#include "Common/UI/xUIGauge.h"

// Loads, saves and builds the two kinds of gauge element. Both follow the same path: texture
// references are read from the layout, turned into handles on load and again on game registration,
// and assigned to the window that Create2dElement makes. Unregistering releases the element's
// handles. The two classes share the request and release helpers and differ in texture count and
// in colouring, fixed colours for the bar and a ramp for the circle.
xREGISTER_CLASS(xCUIGaugeDesc);
xREGISTER_CLASS(xCUICircularGaugeDesc);

namespace
{
// Used for registration and as the fallback when saving without a metaclass, so the two cannot
// drift apart. Raise it together with a new version test in Serialize.
constexpr xUInt32 c_uGaugeMinor = 2;

// Taking both arrays by reference lets the compiler deduce N and refuse arrays of different
// lengths. An empty reference leaves its handle as it was.
template <unsigned N>
void _xRequestTextures(xCTResourceRef<xCTexture> const (&references)[N], xCTResourcePtr<xCTexture> (&handles)[N])
{
    for (unsigned i = 0; i < N; ++i)
        if (!references[i].IsEmpty())
            handles[i] = xCTexture::Request(references[i], xCTexture::RqUi);
}

template <unsigned N>
void _xReleaseTextures(xCTResourcePtr<xCTexture> (&handles)[N])
{
    for (xCTResourcePtr<xCTexture>& hTexture : handles)
        hTexture.Release();
}
} // namespace

void xCUIGaugeDesc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Gauge"_xs).Version(1, c_uGaugeMinor).Icon("Editor/Icon/2dButton.png"_xs);
}

bool xCUIGaugeDesc::Serialize(xISerializer& serializer)
{
    if (!xC2dElementDesc::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    xIMetaClass const* const pMeta = xCTRegisterClass<xCUIGaugeDesc>::ms_pMetaClass;
    xUInt32 const uMinor = bSaving ? (pMeta ? pMeta->GetVersion().GetMinor() : c_uGaugeMinor)
                                   : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!xSTSerialize<xCTResourceRef<xCTexture>[3]>::Serialize(serializer, m_arrTextures, ""))
        return false;
    // Data from minor 0 or 1 has no colours, so the three keep their present values, white for a
    // new element.
    if (uMinor >= 2 && !xSTSerialize<xCColor[3]>::Serialize(serializer, m_aoColors, ""))
        return false;
    // Requests start only after the whole read has succeeded; a failed load returns before
    // touching the handles.
    if (!bSaving)
        _xRequestTextures(m_arrTextures, m_ahTextures);
    return true;
}

void xCUIGaugeDesc::OnGameRegister()
{
    xC2dElementDesc::OnGameRegister();
    _xRequestTextures(m_arrTextures, m_ahTextures);
}

// Undoes OnGameRegister in reverse: the textures go first, then the base's part. The references
// stay, so registering again can request the same textures.
void xCUIGaugeDesc::OnGameUnregister()
{
    _xReleaseTextures(m_ahTextures);
    xC2dElementDesc::OnGameUnregister();
}

xCUIWindow* xCUIGaugeDesc::Create2dElement(xCUIWindow& parent)
{
    xCUIGauge* const pGauge = new xCUIGauge();
    parent.AddChild(*pGauge);
    // The handles are assigned as they stand now, so the element has to be loaded or registered
    // before its window is built, or the gauge gets empty ones.
    for (unsigned i = 0; i < 3; ++i)
        pGauge->m_ahTextures[i] = m_ahTextures[i];
    // The meaning of the colours lies only in their index: 0 is the back, 1 the primary and 2 the
    // secondary colour. Reordering the array would change how stored layouts look.
    pGauge->m_oBackColor = m_aoColors[0];
    pGauge->m_oPrimaryColor = m_aoColors[1];
    pGauge->m_oSecondaryColor = m_aoColors[2];
    return pGauge;
}

void xCUIGaugeDesc::DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                                  xCDebugDrawInfo const& info) const
{
    // The outline takes the primary colour, so the editor view hints at the gauge's look.
    DebugDrawSelfLine(root, parent, 0, m_aoColors[1], 1.0f, renderer, info);
}

void xCUICircularGaugeDesc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Circular Gauge"_xs).Version(1, 0).Icon("Editor/Icon/2dButton.png"_xs);
}

// Gives the ramp a white key at each end, so a new element has a usable ramp before one is loaded
// or edited.
xCUICircularGaugeDesc::xCUICircularGaugeDesc()
{
    m_oColorRamp.SetOrInsertAt(0.0f, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
    m_oColorRamp.SetOrInsertAt(1.0f, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
}

bool xCUICircularGaugeDesc::Serialize(xISerializer& serializer)
{
    // The order of the operands is the order in the stream, and the first failure stops the rest.
    // No version test is needed because the fields have been the same since minor 0.
    if (!xC2dElementDesc::Serialize(serializer) ||
        !xSTSerialize<xCTResourceRef<xCTexture>[2]>::Serialize(serializer, m_arrTextures, "") ||
        !xSTSerialize<xCColorRamp>::Serialize(serializer, m_oColorRamp, ""))
        return false;
    if (!serializer.IsSaving())
        _xRequestTextures(m_arrTextures, m_ahTextures);
    return true;
}

void xCUICircularGaugeDesc::OnGameRegister()
{
    xC2dElementDesc::OnGameRegister();
    _xRequestTextures(m_arrTextures, m_ahTextures);
}

void xCUICircularGaugeDesc::OnGameUnregister()
{
    _xReleaseTextures(m_ahTextures);
    xC2dElementDesc::OnGameUnregister();
}

xCUIWindow* xCUICircularGaugeDesc::Create2dElement(xCUIWindow& parent)
{
    xCUICircularGauge* const pGauge = new xCUICircularGauge();
    parent.AddChild(*pGauge);
    for (unsigned i = 0; i < 2; ++i)
        pGauge->m_ahTextures[i] = m_ahTextures[i];
    pGauge->SetColorRamp(m_oColorRamp);
    // Serialize does not touch m_bDraw, so a loaded element passes on true unless other code has
    // changed it.
    pGauge->m_bMirrored = m_bDraw;
    return pGauge;
}

void xCUICircularGaugeDesc::DebugDrawSelf(xCIntRect const& root, xCIntRect const& parent, xCImRenderer const& renderer,
                                          xCDebugDrawInfo const& info) const
{
    DebugDrawSelfLine(root, parent, 0, xCColor(1.0f, 1.0f, 1.0f, 1.0f), 1.0f, renderer, info);
}
