// A post effect: a dependant layer that draws one full-screen quad with a
// material, reading the images of its inputs as "FxTexture0" to "FxTexture7"
// (and their depths as "FxTextureDepth0" to "FxTextureDepth7"), with its
// vertex and pixel constants as "VertexParams" and "PixelParams". The
// concrete effects only compute those constants before the base draws.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Values/xVec4.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Pipeline/xDependantRenderLayer.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Resources/xTexturePixelFormat.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderCompileParam.h"
#include "Common/Render/Shading/xShaderParamSet.h"

class xCResourceRef;
class xCRenderTarget;
class xCTextureShaderParam;
class xCViewRenderLayer;
class xCVec2ShaderParam;
class xCVec4ArrayShaderParam;

// exp(-(x - mean)^2 / (2 sigma^2)) / sqrt(2 pi sigma^2).
float ComputeGaussianValue(float x, float mean, float sigma);

class xCPostFxRenderLayer : public xCDependantRenderLayer
{
    xMETA_CLASS(xCPostFxRenderLayer, xCDependantRenderLayer, 0x04827AA7u);

public:
    // The size of the two tables of texture inputs.
    static constexpr unsigned c_uMaxInputs = 8;
    // The variant key's low word: shadow quality 3, no vertex transform, no
    // lights; user flag 1 joins it when the shader user flags are set.
    static constexpr xUInt32 c_u32VariantKeyLow = 0x00D00030u;

    xCPostFxRenderLayer();
    // A copy is a fresh default layer.
    xCPostFxRenderLayer(xCPostFxRenderLayer const&) : xCPostFxRenderLayer() {}
    xCPostFxRenderLayer& operator=(xCPostFxRenderLayer const&) = delete;
    ~xCPostFxRenderLayer() override;

    // Each creation replaces the previous target or material.
    // A fixed-size target with one colour of the layer's pixel format, and
    // a new material of the shader.
    void Create(xCUInt2 const& size, xCResourceRef const& shader);
    // The view's size times the ratio (rounded up for ratios of the form
    // 1/n with roundUp); the target then follows the view. A ratio that is
    // not positive and finite, or an empty view, is refused: false.
    bool Create(xCGfxView const& view, float ratio, xCResourceRef const& shader, bool roundUp);
    // A new material of the shader drawn straight into the view's off-screen
    // target (shared); the ratio is not used.
    void CreateMixer(xCGfxView const& view, float ratio, xCResourceRef const& shader);
    // A target of the view's size times the ratio, drawn with the material;
    // refused as Create.
    bool CreateWithMaterial(xCGfxView const& view, float ratio, xCTResourcePtr<xCMaterial> const& material);
    // The same with the texture linked as the target's colour.
    bool CreateWithMaterialAndLinkColorRt(xCGfxView const& view, float ratio,
                                          xCTResourcePtr<xCMaterial> const& material,
                                          xCTResourcePtr<xCTexture> const& texture);

    // A new dynamic material of the shader, named by the shader's path
    // without any extension.
    void ReloadShader(xCResourceRef const& shader);
    void ReloadMaterial(xCTResourcePtr<xCMaterial> const& material) { m_pMaterial = material; }
    // Per input index, a texture read instead of the input's own image; a
    // null entry reads the input's. An index past the inputs read is refused.
    void SetCustomMapColor(unsigned index, xCTResourcePtr<xCTexture> const& texture);
    void SetCustomMapDepth(unsigned index, xCTResourcePtr<xCTexture> const& texture);

    // One quad over the view with the material, the inputs and the
    // constants; nothing is drawn when the variant cannot be bound.
    void Render(xCRenderPipeline& pipeline, xCGfxView const& view) override;

    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }
    xCTVector<xCVec4>& GrabPixelParams() { return m_vPixelParams; }
    xCTVector<xCVec4>& GrabVertexParams() { return m_vVertexParams; }
    xCShaderParamSet const& GetPixelParamSet() const { return m_oPixelParamSet; }
    xCShaderParamSet const& GetVertexParamSet() const { return m_oVertexParamSet; }
    xCRenderStates& GrabRenderStates() { return m_oRenderStates; }
    // The key the layer draws with.
    xCShaderCompileParam ComputeVariantKey() const;
    // The size the effects compute their constants for: the layer's target,
    // or the view without one.
    xCUInt2 GetEffectSize(xCGfxView const& view) const;

    // A plain copy of this layer's picture that follows it with one overlay
    // layer between them (which draws into this layer's target). In a frame
    // where the overlay has nothing to draw and keeps the colour it finds,
    // and the copy would put this picture unchanged where it writes (its one
    // input's colour is this layer's, at the same size, neither blends),
    // this layer draws straight where the copy writes and the copy skips
    // that frame. Null turns it off. The caller vouches that the copy's
    // material copies texel for texel, or with blackOnly that it leaves a
    // black picture black (a flat black stays black, whatever its alpha):
    // then only a frame whose pass-through writers draw their black clear
    // alone goes straight.
    void SetCopyShortcut(xCPostFxRenderLayer* copy, xCViewRenderLayer* overlay, bool blackOnly = false);
    xCPostFxRenderLayer* GetShortcutCopy() const { return m_pShortcutCopy; }
    bool IsShortcutBlackOnly() const { return m_bShortcutBlackOnly; }
    // Whether the last render went straight to the copy's output.
    bool WentStraightToCopy() const { return m_bStraightToCopy; }

    // The layers that draw this effect's first input (view layers on the
    // input's target, rendered before it); they need the copy shortcut's
    // overlay. In a frame whose material passes the picture through (its
    // float "PassThrough" is nonzero), with no blending and the input's
    // size, the effect draws nothing: those layers draw where its picture
    // would go, the copy's target when the overlay is empty (the copy and
    // the overlay drawing nothing there), else the overlay's target when it
    // holds their depth. An empty list turns it off.
    void SetPassThroughWriters(xCTVector<xCViewRenderLayer*> const& writers);
    // Whether this frame's picture was passed through.
    bool IsPassedThrough() const { return m_bPassedThrough; }
    // Whether the material says the effect leaves its first input unchanged.
    bool IsMaterialPassThrough() const;
    void PrepareFrame(xCRenderPipeline& pipeline, xCGfxView const& view) override;

    xSTexturePixelFormat::Type m_ePixelFormat = xSTexturePixelFormat::eRGBA8;
    // The depth of the quad's four corners.
    float m_fQuadDepth = 0.0f;
    // Also bind the inputs' depth textures.
    bool m_bUseDepth = false;
    // Nonzero selects the variant's user flag 1.
    xUInt32 m_u32ShaderUserFlags = 0;
    // The inputs' textures are also set in the material's own parameters,
    // where effects that share the material find them.
    bool m_bInputsToMaterial = false;

private:
    // The inputs' colours (or depths) into their texture parameters.
    void _BindInputs(bool depth);
    // A list's values into its array parameter, made on first use.
    void _UploadList(xCTVector<xCVec4> const& list, xCShaderParamSet& set, xCVec4ArrayShaderParam*& param,
                     xCGfxId const& id);
    void _DropPixelParams();
    // black: the picture is known to be black this frame.
    bool _CanGoStraightToCopy(xCGfxView const& view, bool black) const;
    // Where the writers draw this frame to pass the picture through, else null.
    xIRenderLayer* _PassThroughTarget(xCGfxView const& view) const;
    void _ReleaseWriters();

    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCTVector<xCVec4> m_vPixelParams;
    xCTVector<xCVec4> m_vVertexParams;
    xCTVector<xCTResourcePtr<xCTexture>> m_vpCustomColorMaps;
    xCTVector<xCTResourcePtr<xCTexture>> m_vpCustomDepthMaps;
    xCShaderParamSet m_oPixelParamSet;
    xCShaderParamSet m_oVertexParamSet;
    xCVec4ArrayShaderParam* m_pVertexParamsParam = nullptr;
    xCVec4ArrayShaderParam* m_pPixelParamsParam = nullptr;
    xCVec2ShaderParam* m_pScreenSizeParam = nullptr;
    xCTextureShaderParam* m_apColorInputs[c_uMaxInputs] = {};
    xCTextureShaderParam* m_apDepthInputs[c_uMaxInputs] = {};
    xCRenderStates m_oRenderStates;
    // Inputs past the tables are logged once.
    bool m_bTooManyInputsLogged = false;
    xCPostFxRenderLayer* m_pShortcutCopy = nullptr;
    xCViewRenderLayer* m_pShortcutOverlay = nullptr;
    bool m_bShortcutBlackOnly = false;
    bool m_bStraightToCopy = false;
    // Set by the layer before it for the frame its picture went straight out.
    bool m_bSkipThisFrame = false;
    xCTVector<xCViewRenderLayer*> m_vpPassThroughWriters;
    bool m_bPassedThrough = false;
};

// A 4 x 4 down filter: 16 vertex constants, the sampling offsets.
class xCDownFilterPostFx : public xCPostFxRenderLayer
{
public:
    void Render(xCRenderPipeline& pipeline, xCGfxView const& view) override;
};

// A half-size copy: 9 vertex constants, entries 0 to 3 written.
class xCHalfSize : public xCPostFxRenderLayer
{
public:
    void Render(xCRenderPipeline& pipeline, xCGfxView const& view) override;

    float m_fHalfSize = 0.25f;
};

// One step of a Kawase blur: 9 vertex constants, entry 0 written.
class xCKawaseBlurPostFx : public xCPostFxRenderLayer
{
public:
    // The number of entries of the offset table.
    static constexpr unsigned maxPass = 5;

    void Render(xCRenderPipeline& pipeline, xCGfxView const& view) override;

    // Clamped to the last entry of the table.
    unsigned m_uPassIndex = 0;
};

// The separable Gaussian blurs: 9 pixel constants, an offset and a weight
// each; the weights add up to the gain.
class xCVerticalBlurPostFx : public xCPostFxRenderLayer
{
public:
    void Render(xCRenderPipeline& pipeline, xCGfxView const& view) override;

    float m_fGain = 1.0f;
    float m_fSpread = 1.0f;
};

class xCHorizontalBlurPostFx : public xCPostFxRenderLayer
{
public:
    void Render(xCRenderPipeline& pipeline, xCGfxView const& view) override;

    float m_fGain = 1.0f;
    float m_fSpread = 1.0f;
};
