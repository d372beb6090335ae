// The post-effect layer and its five effects.
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"

#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderPass.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderGlobals.h"
#include "Common/Render/Shading/xShaderParamTypes.h"

#include <algorithm>
#include <cmath>

namespace
{
char const* const c_szTag = "xPostFxRenderLayer";

// The ids in these four functions are function-local statics, so each is built on the first call
// and reused afterwards, with no dependence on the initialisation order of other files.
xCGfxId const& _VertexParamsId()
{
    static xCGfxId const s_oId("VertexParams");
    return s_oId;
}
xCGfxId const& _PixelParamsId()
{
    static xCGfxId const s_oId("PixelParams");
    return s_oId;
}
xCGfxId const& _ScreenSizeId()
{
    static xCGfxId const s_oId("ScreenSize");
    return s_oId;
}
xCGfxId const& _PassThroughId()
{
    static xCGfxId const s_oId("PassThrough");
    return s_oId;
}

bool _SameSize(xCUInt2 const& a, xCUInt2 const& b) { return a.m_uX == b.m_uX && a.m_uY == b.m_uY; }

// Whether a layer may be sized by the ratio on the view.
bool _CheckRatio(xCGfxView const& view, float ratio, char const* operation)
{
    // A NaN ratio fails the first comparison and an infinite one fails isfinite, so both are
    // refused along with zero and negative ratios. A view with a zero side is refused too, since
    // its target would have no texels.
    xCUInt2 const& u2View = view.GetSize();
    if (ratio > 0.0f && std::isfinite(ratio) && u2View.m_uX && u2View.m_uY)
        return true;
    xLog(xSLogLevel::Error, c_szTag, "%s: ratio %g on a %u x %u view refused", operation, double(ratio), u2View.m_uX,
         u2View.m_uY);
    return false;
}

// In double, as the target's own resize computes it.
unsigned _Scale(double side, float ratio)
{
    // The fraction is cut off: 1283 x 0.25 = 320.75 gives 320. Converting a double beyond the
    // unsigned range is undefined in C++, so such a product is clamped to the largest value first.
    double const dScaled = side * double(ratio);
    return dScaled < 4294967295.0 ? unsigned(dScaled) : 0xFFFFFFFFu;
}

xCTResourcePtr<xCMaterial> _NewMaterialOfShader(xCResourceRef const& shader)
{
    // The request can give a null handle, which is returned as it is, so users of the material
    // have to test it. The shader name is set with the resource locked.
    xCTResourcePtr<xCMaterial> pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
    if (xCMaterial* const p = pMaterial.Get())
    {
        xCRscLocker oLock(*p);
        p->SetShaderName(xFilePath::RemoveAllExtensions(shader.GetPath()));
    }
    return pMaterial;
}

// Only the first eight inputs are read: a map past them is refused.
void _SetCustomMap(xCTVector<xCTResourcePtr<xCTexture>>& maps, unsigned index,
                   xCTResourcePtr<xCTexture> const& texture)
{
    // The limit is eight, so 7 is the last index accepted. Refusing here keeps the list no longer
    // than the parameter tables that _BindInputs walks.
    if (index >= xCPostFxRenderLayer::c_uMaxInputs)
    {
        xLog(xSLogLevel::Error, c_szTag, "custom map %u refused: inputs past %u are not read", index,
             xCPostFxRenderLayer::c_uMaxInputs);
        return;
    }
    // The list grows to reach the index and never shrinks: index 3 on an empty list gives four
    // entries. Setting an entry back to null keeps the length, so the list still counts as
    // non-empty for the test in _CanGoStraightToCopy.
    if (maps.GetCount() < index + 1)
        maps.SetLength(index + 1, false);
    maps[index] = texture;
}

// The nine weights of a Gaussian blur, scaled to add up to the gain, and
// their offsets spread x ratio x d / size for d = -4 to 4.
void _SetBlurParams(xCTVector<xCVec4>& params, float gain, float spread, float ratio, float size)
{
    // The spread widens both the sample positions and the points where the Gaussian is taken. With
    // spread 1 those points run from -1 to 1 at sigma 0.5, so an end sample weighs exp(-2), about
    // 0.135 of the centre one. With spread 0 all offsets are 0 and each weight is gain / 9.
    params.SetLength(9, false);
    float afWeights[9];
    float fSum = 0.0f;
    for (int i = 0; i < 9; ++i)
    {
        afWeights[i] = ComputeGaussianValue(float(i - 4) * 0.25f * spread, 0.0f, 0.5f) * 0.5f;
        fSum += afWeights[i];
    }
    // A second loop is needed because the division takes the finished sum. For a finite spread the
    // centre sample is taken at 0 and is positive, so the sum cannot be zero. With spread 1, ratio
    // 1 and size 100 the offsets run from -0.04 to 0.04.
    for (int i = 0; i < 9; ++i)
    {
        float const fOffset = spread * ratio * float(i - 4) / size;
        float const fWeight = gain * afWeights[i] / fSum;
        params[unsigned(i)] = xCVec4(fOffset, fWeight, 0.0f, 0.0f);
    }
}
} // namespace

float ComputeGaussianValue(float x, float mean, float sigma)
{
    // Sigma must not be zero, as the variance is a divisor twice. The peak for sigma 0.5 is about
    // 0.798, so the result is a density and not a weight: _SetBlurParams has to scale its samples
    // itself.
    float const fDelta = x - mean;
    float const fVariance = sigma * sigma;
    return std::exp(-(fDelta * fDelta) / (2.0f * fVariance)) / std::sqrt(2.0f * 3.14159265358979f * fVariance);
}

xCPostFxRenderLayer::xCPostFxRenderLayer() = default;

xCPostFxRenderLayer::~xCPostFxRenderLayer() = default;

void xCPostFxRenderLayer::Create(xCUInt2 const& size, xCResourceRef const& shader)
{
    // Clears the ratio and rounding left by an earlier creation, so that the target stays at the
    // given size and does not follow the view.
    SetSizeRatio(0.0f);
    SetRoundUp(false);
    CreateColorOnlyRt(size, m_ePixelFormat, 1);
    ReloadShader(shader);
}

bool xCPostFxRenderLayer::Create(xCGfxView const& view, float ratio, xCResourceRef const& shader, bool roundUp)
{
    if (!_CheckRatio(view, ratio, "Create"))
        return false;
    xCUInt2 const& u2View = view.GetSize();
    // Rounds up for ratios of the form 1/n; nothing to add from 1 up.
    bool const bRoundUp = roundUp && ratio < 1.0f;
    // The extra texels turn the truncation in _Scale into rounding up. With ratio 0.25 the extra
    // is 3: a width of 1283 becomes 1286 x 0.25 = 321.5, so 321, while 1280 becomes 320.75 and
    // stays at 320.
    double const dExtra = bRoundUp ? std::floor(1.0 / double(ratio) - 1.0) : 0.0;
    // The fixed-size creation resets the ratio and the rounding, so both have to be set after this
    // call. Setting them before it would lose them.
    Create(xCUInt2(_Scale(u2View.m_uX + dExtra, ratio), _Scale(u2View.m_uY + dExtra, ratio)), shader);
    // The ratio itself, so that the target's resize gives this size again:
    // the width over the view's falls below it (320 / 1283 gives 319 back).
    SetSizeRatio(ratio);
    SetRoundUp(bRoundUp);
    return true;
}

void xCPostFxRenderLayer::CreateMixer(xCGfxView const& view, float, xCResourceRef const& shader)
{
    m_pMaterial = _NewMaterialOfShader(shader);
    SetRenderTarget(view.GetOffScreenRt());
}

bool xCPostFxRenderLayer::CreateWithMaterial(xCGfxView const& view, float ratio,
                                             xCTResourcePtr<xCMaterial> const& material)
{
    // The check comes before any change, so a refused call leaves the previous target, ratio and
    // material in place.
    if (!_CheckRatio(view, ratio, "CreateWithMaterial"))
        return false;
    SetSizeRatio(ratio);
    // There is no rounding up here: a side of 1283 at ratio 0.25 gives 320.
    CreateColorOnlyRt(xCUInt2(_Scale(view.GetSize().m_uX, ratio), _Scale(view.GetSize().m_uY, ratio)),
                      m_ePixelFormat, 1);
    m_pMaterial = material;
    return true;
}

bool xCPostFxRenderLayer::CreateWithMaterialAndLinkColorRt(xCGfxView const& view, float ratio,
                                                           xCTResourcePtr<xCMaterial> const& material,
                                                           xCTResourcePtr<xCTexture> const& texture)
{
    if (!_CheckRatio(view, ratio, "CreateWithMaterialAndLinkColorRt"))
        return false;
    SetSizeRatio(ratio);
    SetRenderTarget(xCRenderTarget::Request(c_rrDynamicResourceRef, xCRscRequest::Default));
    // The size is created before the texture is linked as colour 0, both under one lock. If the
    // request gives no target this step is passed over, and the material is still set: true means
    // that the ratio was accepted, not that a target exists.
    if (xCRenderTarget* const pTarget = GetRenderTarget().Get())
    {
        xCRscLocker oLock(*pTarget);
        pTarget->Create(xCUInt2(_Scale(view.GetSize().m_uX, ratio), _Scale(view.GetSize().m_uY, ratio)));
        pTarget->LinkColor(texture, 0);
    }
    m_pMaterial = material;
    return true;
}

void xCPostFxRenderLayer::ReloadShader(xCResourceRef const& shader)
{
    m_pMaterial = _NewMaterialOfShader(shader);
}

void xCPostFxRenderLayer::SetCustomMapColor(unsigned index, xCTResourcePtr<xCTexture> const& texture)
{
    _SetCustomMap(m_vpCustomColorMaps, index, texture);
}

void xCPostFxRenderLayer::SetCustomMapDepth(unsigned index, xCTResourcePtr<xCTexture> const& texture)
{
    _SetCustomMap(m_vpCustomDepthMaps, index, texture);
}

xCShaderCompileParam xCPostFxRenderLayer::ComputeVariantKey() const
{
    // The flags are reduced to one bit: values of 1 and 6 give the same key, so they cannot select
    // different variants.
    xUInt32 const u32Low =
        c_u32VariantKeyLow | (m_u32ShaderUserFlags ? xUInt32(xCShaderCompileParam::eUserFlag1) : 0u);
    return xCShaderCompileParam(u32Low, 0);
}

xCUInt2 xCPostFxRenderLayer::GetEffectSize(xCGfxView const& view) const
{
    xCRenderTarget const* const pTarget = GetRenderTarget().Get();
    return pTarget ? pTarget->GetSize() : view.GetSize();
}

void xCPostFxRenderLayer::_BindInputs(bool depth)
{
    // One routine serves both kinds of input by choosing the custom maps, the parameter table and
    // the ids together. These three must stay matched, since the same index i is used in all of
    // them.
    xCTVector<xCTResourcePtr<xCTexture>> const& vCustom = depth ? m_vpCustomDepthMaps : m_vpCustomColorMaps;
    xCTextureShaderParam** const apParams = depth ? m_apDepthInputs : m_apColorInputs;
    xCGfxId const* const aoIds = depth ? g_aoFxTextureDepthIds : g_aoFxTextureIds;
    unsigned uCount = GetInputDependencyCount();
    if (uCount > c_uMaxInputs)
    {
        if (!m_bTooManyInputsLogged)
            xLog(xSLogLevel::Error, c_szTag, "the layer \"%s\" has %u inputs: those past %u are ignored",
                 GetName().Sz(), uCount, c_uMaxInputs);
        m_bTooManyInputsLogged = true;
        uCount = c_uMaxInputs;
    }
    for (unsigned i = 0; i < uCount; ++i)
    {
        // A custom map wins over the input's own image. Without one, the image comes from the
        // input's target, its depth or its colour 0, and an input that has no target gives none.
        xCTexture* pTexture = i < vCustom.GetCount() ? vCustom[i].Get() : nullptr;
        if (!pTexture)
            if (xCRenderTarget const* const pTarget = GetInputDependency(i)->GetRenderTarget().Get())
                pTexture = depth ? pTarget->GetDepth().Get() : pTarget->GetColor(0).Get();
        // An input without an image is skipped, so a parameter made for it in an earlier frame
        // keeps the texture it had.
        if (!pTexture)
            continue;
        // The parameter is made on first use and its pointer kept for later frames. After
        // _DropPixelParams the pointer is null and the parameter is made again here.
        if (!apParams[i])
            apParams[i] = m_oPixelParamSet.AddParamTexture(aoIds[i]);
        apParams[i]->SetValue(xCTResourcePtr<xCTexture>(pTexture));
        if (m_bInputsToMaterial)
            if (xCMaterial* const pMaterial = m_pMaterial.Get())
                pMaterial->GrabParams().SetParamTexture(aoIds[i].GetId(), xCTResourcePtr<xCTexture>(pTexture));
    }
}

void xCPostFxRenderLayer::_UploadList(xCTVector<xCVec4> const& list, xCShaderParamSet& set,
                                      xCVec4ArrayShaderParam*& param, xCGfxId const& id)
{
    // An empty list uploads nothing: no array is made, and one made earlier keeps its values.
    if (list.IsEmpty())
        return;
    // The array gets the length the list has now. Render discards an array that has become too
    // short before calling this, so the list passed to SetValues is never longer than the array.
    if (!param)
        param = set.AddParamVec4Array(id, list.GetCount());
    param->SetValues(list);
}

void xCPostFxRenderLayer::_DropPixelParams()
{
    // The pixel set also holds the screen size and the texture inputs, so clearing it for a longer
    // array takes those with it. Every pointer kept into the set must become null here, or later
    // code would write through a stale one.
    m_oPixelParamSet.Clear();
    m_pPixelParamsParam = nullptr;
    m_pScreenSizeParam = nullptr;
    std::fill(std::begin(m_apColorInputs), std::end(m_apColorInputs), nullptr);
    std::fill(std::begin(m_apDepthInputs), std::end(m_apDepthInputs), nullptr);
}

void xCPostFxRenderLayer::SetCopyShortcut(xCPostFxRenderLayer* copy, xCViewRenderLayer* overlay, bool blackOnly)
{
    // This has to come first: releasing uses the old copy and overlay pointers, which are replaced
    // below.
    _ReleaseWriters();
    // A copy that is being let go may still be marked to skip, and without this it would miss a
    // frame that nobody draws for it.
    if (m_pShortcutCopy && m_pShortcutCopy != copy)
        m_pShortcutCopy->m_bSkipThisFrame = false;
    // A layer cannot be its own copy; passing this layer turns the shortcut off.
    m_pShortcutCopy = copy != this ? copy : nullptr;
    m_pShortcutOverlay = overlay;
    m_bShortcutBlackOnly = blackOnly;
    m_bStraightToCopy = false;
}

bool xCPostFxRenderLayer::_CanGoStraightToCopy(xCGfxView const& view, bool black) const
{
    xCPostFxRenderLayer const* const pCopy = m_pShortcutCopy;
    xCViewRenderLayer const* const pOverlay = m_pShortcutOverlay;
    if (!pCopy || !pOverlay || !pOverlay->IsKeepColor() || (m_bShortcutBlackOnly && !black))
        return false;
    // One pass with something to draw is enough to refuse, because the overlay's drawing would
    // have to land on this picture before it is copied.
    for (xCRenderPass const* const pPass : pOverlay->GetPasses())
        if (!pPass->IsEmpty())
            return false;
    // The copy reads this picture through the overlay's target and nothing else.
    xCRenderTarget const* const pOwn = GetRenderTarget().Get();
    // A depth input or a custom colour map could make the copy's result depend on more than this
    // picture, so either one rules the shortcut out, as does a second input.
    if (!pOwn || !pOwn->GetColor(0).Get() || pCopy->GetInputDependencyCount() != 1 ||
        pCopy->GetInputDependency(0) != pOverlay || pCopy->m_bUseDepth || !pCopy->m_vpCustomColorMaps.IsEmpty())
        return false;
    xCRenderTarget const* const pOverlayTarget = pOverlay->GetRenderTarget().Get();
    if (!pOverlayTarget || pOverlayTarget->GetColor(0).Get() != pOwn->GetColor(0).Get())
        return false;
    // Texel for texel: the same size, and nothing blended over what is there.
    xCRenderTarget const* const pOut = pCopy->GetRenderTarget().Get();
    // A copy without a target writes at the view's size, so that size is compared instead.
    xCUInt2 const u2Out = pOut ? pOut->GetSize() : view.GetSize();
    xCUInt2 const u2Own = pOwn->GetSize();
    return u2Out.m_uX == u2Own.m_uX && u2Out.m_uY == u2Own.m_uY && pOut != pOwn &&
           m_oRenderStates.m_u32BlendMode == xSBlendMode::eNone &&
           pCopy->m_oRenderStates.m_u32BlendMode == xSBlendMode::eNone;
}

void xCPostFxRenderLayer::SetPassThroughWriters(xCTVector<xCViewRenderLayer*> const& writers)
{
    // The old writers must be released while the list still names them; once it is replaced, they
    // would keep drawing into the redirected target.
    _ReleaseWriters();
    m_vpPassThroughWriters = writers;
}

bool xCPostFxRenderLayer::IsMaterialPassThrough() const
{
    xCMaterial const* const pMaterial = m_pMaterial.Get();
    // A missing material, a missing parameter and a parameter of another type all end as null here
    // and count as not passing through, because dynamic_cast of a null pointer gives null.
    xCFloatShaderParam const* const pParam =
        pMaterial ? dynamic_cast<xCFloatShaderParam const*>(pMaterial->GetParams()._FindParam(_PassThroughId()))
                  : nullptr;
    return pParam && pParam->GetValue() != 0.0f;
}

void xCPostFxRenderLayer::_ReleaseWriters()
{
    // Undoes what PrepareFrame set up, and does nothing unless a pass-through is in force. It can
    // therefore be called at the start of each frame and before any change to the shortcut or the
    // writers.
    if (!m_bPassedThrough)
        return;
    for (xCViewRenderLayer* const pWriter : m_vpPassThroughWriters)
        pWriter->SetDrawInto(nullptr);
    if (m_pShortcutOverlay)
        m_pShortcutOverlay->SetDrawInto(nullptr);
    if (m_pShortcutCopy)
        m_pShortcutCopy->m_bSkipThisFrame = false;
    m_bSkipThisFrame = false;
    m_bPassedThrough = false;
}

// Only decides and changes nothing; PrepareFrame acts on the answer. The first checks rule out
// cases where the effect's result would differ from its first input, such as blending or a custom
// map in slot 0.
xIRenderLayer* xCPostFxRenderLayer::_PassThroughTarget(xCGfxView const& view) const
{
    xCViewRenderLayer* const pOverlay = m_pShortcutOverlay;
    if (m_vpPassThroughWriters.IsEmpty() || !pOverlay || !IsMaterialPassThrough() ||
        m_oRenderStates.m_u32BlendMode != xSBlendMode::eNone || GetInputDependencyCount() == 0 ||
        (!m_vpCustomColorMaps.IsEmpty() && m_vpCustomColorMaps[0].Get()))
        return nullptr;
    // The picture passed on is the first input's, texel for texel.
    xCRenderTarget const* const pInput = GetInputDependency(0)->GetRenderTarget().Get();
    xCRenderTarget const* const pOwn = GetRenderTarget().Get();
    if (!pInput || !pOwn || !pInput->GetColor(0).Get() || !pOwn->GetColor(0).Get() ||
        !_SameSize(pInput->GetSize(), pOwn->GetSize()))
        return nullptr;
    // All the writers must share the input's colour, depth and size. If one drew elsewhere,
    // redirecting the group would change what ends up in the picture.
    for (xCViewRenderLayer const* const pWriter : m_vpPassThroughWriters)
    {
        xCRenderTarget const* const pTarget = pWriter->GetRenderTarget().Get();
        if (!pTarget || pTarget->GetColor(0).Get() != pInput->GetColor(0).Get() ||
            pTarget->GetDepth().Get() != pInput->GetDepth().Get() || !_SameSize(pTarget->GetSize(), pInput->GetSize()))
            return nullptr;
    }
    // A copy that keeps only black needs the writers' picture black.
    bool bBlack = m_bShortcutBlackOnly;
    // One writer that draws more than black makes this false. It also stays false for a shortcut
    // that is not black-only, where _CanGoStraightToCopy does not look at it.
    for (xCViewRenderLayer const* const pWriter : m_vpPassThroughWriters)
        bBlack = bBlack && pWriter->DrawsOnlyBlack();
    if (_CanGoStraightToCopy(view, bBlack))
    {
        // An off-screen output needs a depth of its own for the writers.
        xCRenderTarget const* const pOut = m_pShortcutCopy->GetRenderTarget().Get();
        // No target means the view's own output, which is accepted. A target without depth is
        // accepted only if the input has no depth either; otherwise the pass-through is given up
        // for this frame.
        return !pOut || pOut->GetDepth().Get() || !pInput->GetDepth().Get() ? m_pShortcutCopy : nullptr;
    }
    // The overlay draws over this picture with the writers' depth.
    xCRenderTarget const* const pOverlayTarget = pOverlay->GetRenderTarget().Get();
    // The writers draw into this target before the overlay does, so the overlay must keep the
    // colour it finds, or their picture would be lost.
    if (!pOverlay->IsKeepColor() || !pOverlayTarget || pOverlayTarget->GetColor(0).Get() != pOwn->GetColor(0).Get() ||
        pOverlayTarget->GetDepth().Get() != pInput->GetDepth().Get() ||
        !_SameSize(pOverlayTarget->GetSize(), pOwn->GetSize()))
        return nullptr;
    return pOverlay;
}

void xCPostFxRenderLayer::PrepareFrame(xCRenderPipeline&, xCGfxView const& view)
{
    // Starts from the undirected state, so that a redirection lasts one frame unless it is granted
    // again below. This has to run before the writers render, since it decides where they draw.
    _ReleaseWriters();
    xIRenderLayer* const pInto = _PassThroughTarget(view);
    if (!pInto)
        return;
    for (xCViewRenderLayer* const pWriter : m_vpPassThroughWriters)
        pWriter->SetDrawInto(pInto);
    if (pInto == m_pShortcutCopy)
    {
        // The empty overlay and the copy would draw over the writers' picture.
        m_pShortcutOverlay->SetDrawInto(pInto);
        m_pShortcutCopy->m_bSkipThisFrame = true;
    }
    // The writers supply the picture, so this layer's own Render has to return early, which it
    // does on seeing this flag.
    m_bSkipThisFrame = true;
    m_bStraightToCopy = false;
    m_bPassedThrough = true;
}

void xCPostFxRenderLayer::Render(xCRenderPipeline&, xCGfxView const& view)
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (!pModule)
        return;
    // The flag is cleared as it is used, so it suppresses one render only.
    if (m_bSkipThisFrame)
    {
        m_bSkipThisFrame = false;
        return;
    }
    // Passing false means that a black-only shortcut is never taken here; it can only be taken
    // through PrepareFrame, which knows what the writers draw.
    m_bStraightToCopy = _CanGoStraightToCopy(view, false);
    // Written in both cases, so a frame that does not go straight also clears the mark. The copy
    // must render after this layer for the flag to act in the same frame.
    if (m_pShortcutCopy)
        m_pShortcutCopy->m_bSkipThisFrame = m_bStraightToCopy;
    // A list that outgrew its array: the array is made again at the new length.
    if (m_pVertexParamsParam && m_vVertexParams.GetCount() > m_pVertexParamsParam->GetSize())
    {
        // The vertex set holds only this one array, so clearing it needs a single pointer reset,
        // unlike the pixel set.
        m_oVertexParamSet.Clear();
        m_pVertexParamsParam = nullptr;
    }
    if (m_pPixelParamsParam && m_vPixelParams.GetCount() > m_pPixelParamsParam->GetSize())
        _DropPixelParams();

    xCGfxView& oView = const_cast<xCGfxView&>(view);
    // Straight out: the copy's target (or the back buffer) at the copy's viewport.
    xIRenderLayer& rTarget = m_bStraightToCopy ? static_cast<xIRenderLayer&>(*m_pShortcutCopy) : *this;
    // The same target goes to PrepareRender and EndRender, so rTarget is chosen once. EndRender is
    // reached even when there is no material or the variant fails to bind.
    pModule->PrepareRender(rTarget, oView);
    pModule->ApplyRenderStates(m_oRenderStates);
    _BindInputs(false);
    if (m_bUseDepth)
        _BindInputs(true);
    _UploadList(m_vVertexParams, m_oVertexParamSet, m_pVertexParamsParam, _VertexParamsId());
    _UploadList(m_vPixelParams, m_oPixelParamSet, m_pPixelParamsParam, _PixelParamsId());
    if (!m_pScreenSizeParam)
        m_pScreenSizeParam = m_oPixelParamSet.AddParamVec2(_ScreenSizeId());
    // The reciprocal of the view's size, not of this layer's target: a quarter-size layer on a
    // 1280 x 720 view still gets 1/1280 and 1/720.
    m_pScreenSizeParam->SetValue(xCVec2(1.0f / float(view.GetSize().m_uX), 1.0f / float(view.GetSize().m_uY)));

    xCRenderEffect oEffect;
    if (xCMaterial const* const pMaterial = m_pMaterial.Get())
    {
        // The variant is chosen anew in each render, so a change of material or of the shader user
        // flags takes effect without further steps.
        oEffect.SetVariant(*pMaterial, ComputeVariantKey());
        if (oEffect.Bind())
        {
            oEffect.ApplyParams(pMaterial->GetParams(), xCRenderEffectApplyHint(2, true));
            xCMaterial::ms_oGlobalParams.Apply(oEffect, true);
            oEffect.ApplyParams(m_oVertexParamSet, xCRenderEffectApplyHint(1, true));
            oEffect.ApplyParams(m_oPixelParamSet, xCRenderEffectApplyHint(0, true));
            pModule->RenderFullScreenQuad(view.GetSize(), m_fQuadDepth);
            oEffect.Unbind();
        }
    }
    pModule->EndRender(rTarget, oView);
}

void xCDownFilterPostFx::Render(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    xCUInt2 const u2Size = GetEffectSize(view);
    float const fW = float(u2Size.m_uX), fH = float(u2Size.m_uY);
    xCTVector<xCVec4>& vParams = GrabVertexParams();
    // The constants must be complete before the base Render, which uploads them. Steps are a
    // quarter of a target texel, which is one input texel when the input is four times as large:
    // at width 320 the x offsets run from -2.5/1280 to 0.5/1280. The index a moves x and b moves
    // y.
    vParams.SetLength(16, false);
    for (unsigned a = 0; a < 4; ++a)
        for (unsigned b = 0; b < 4; ++b)
            vParams[4 * a + b] =
                xCVec4((float(a) - 2.5f) / (4.0f * fW), (float(b) - 2.5f) / (4.0f * fH), 0.0f, 0.0f);
    xCPostFxRenderLayer::Render(pipeline, view);
}

void xCHalfSize::Render(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    xCUInt2 const u2Size = GetEffectSize(view);
    float const fW = float(u2Size.m_uX), fH = float(u2Size.m_uY);
    xCUInt2 u2Input;
    if (GetInputDependencyCount())
        if (xCRenderTarget const* const pInput = GetInputDependency(0)->GetRenderTarget().Get())
            u2Input = pInput->GetSize();
    xCTVector<xCVec4>& vParams = GrabVertexParams();
    vParams.SetLength(9, false);
    // A quarter of a target texel equals half a texel of an input twice the size: a width of 640
    // gives 1/2560, which is half of 1/1280.
    vParams[0] = xCVec4(1.0f / (4.0f * fW), 1.0f / (4.0f * fH), 0.0f, 0.0f);
    vParams[1] = xCVec4(fW, fH, 0.0f, 0.0f);
    vParams[2] = xCVec4(float(u2Input.m_uX), float(u2Input.m_uY), 0.0f, 0.0f);
    vParams[3] = xCVec4(m_fHalfSize, m_fHalfSize, 0.0f, 0.0f);
    xCPostFxRenderLayer::Render(pipeline, view);
}

void xCKawaseBlurPostFx::Render(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    static constexpr unsigned c_auOffsets[maxPass] = {0, 1, 2, 2, 3};
    xCUInt2 const u2Size = GetEffectSize(view);
    // The added half puts the offset midway between texel steps, so the five passes use 0.5, 1.5,
    // 2.5, 2.5 and 3.5. On a target 256 wide, pass 4 gives 3.5 / 256, about 0.0137. An index of 5
    // or more acts as 4.
    float const fK = float(c_auOffsets[std::min(m_uPassIndex, maxPass - 1)]) + 0.5f;
    xCTVector<xCVec4>& vParams = GrabVertexParams();
    vParams.SetLength(9, false);
    vParams[0] = xCVec4(fK / float(u2Size.m_uX), fK / float(u2Size.m_uY), 0.0f, 0.0f);
    xCPostFxRenderLayer::Render(pipeline, view);
}

void xCVerticalBlurPostFx::Render(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    // The offsets are divided by the target's height because this blur runs along y; the
    // horizontal one divides by the width.
    _SetBlurParams(GrabPixelParams(), m_fGain, m_fSpread, view.GetRatio(), float(GetEffectSize(view).m_uY));
    xCPostFxRenderLayer::Render(pipeline, view);
}

void xCHorizontalBlurPostFx::Render(xCRenderPipeline& pipeline, xCGfxView const& view)
{
    // The offsets widen with the aspect on wide views and are held at factor 1 on tall ones. A
    // 1920 x 1080 view gives 1.78, so with spread 1 on a target 480 wide the last offset is 1.78 x
    // 4 / 480, about 0.0148.
    float const fAspect = float(view.GetSize().m_uX) / float(view.GetSize().m_uY);
    _SetBlurParams(GrabPixelParams(), m_fGain, m_fSpread, std::max(1.0f, fAspect), float(GetEffectSize(view).m_uX));
    xCPostFxRenderLayer::Render(pipeline, view);
}
