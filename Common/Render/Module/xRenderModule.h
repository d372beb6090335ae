// The graphics-API-neutral face of the renderer: an engine module, the one
// render-module singleton, a diagnostic feed and a main-scheduler step. The
// back end derives from it (through xI3dRenderModule) and implements the
// device operations; the base keeps the device-independent behaviour: the
// render counter, query bookkeeping, the depth decode, the shader file name,
// the current matrices, the built-in fallback resources (a default font and
// texture, five 1 x 1 textures, seven materials), the global "time" shader
// parameter it steps every frame, and the material parameter application.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Application/xEngineModule.h"
#include "Common/Kernel/Application/xInfoFeed.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Render/Module/xRenderEffectApplyHint.h"
#include "Common/Render/Shading/xShaderParamBlocManager.h"

class xCCubeMapTexture;
class xCDrawPrimitive;
class xCDrawPrimitiveEx;
class xCFloatShaderParam;
class xCFont;
class xCGeometry;
class xCGfxView;
class xCGpuTimer;
class xCImRenderer;
class xCMaterial;
class xCMesh;
class xCMeshBuffer;
class xCParticleTank;
class xCParticlesInterlacedVertex;
class xCRenderContext;
class xCRenderEffect;
class xCRenderQueryParams;
class xCRenderStates;
class xCRenderTarget;
class xCShader;
class xCShaderCompileParamOut;
class xCShaderParamSet;
class xCShaderVariant;
class xCSkeleton;
class xCTexture;
class xCTrailTank;
class xIMetaClass;
class xIRenderLayer;
class xSTriangleMesh;
struct xSCompileShaderParams;
struct xSRenderModuleCaps;
struct xSTime;

class xIRenderModule : public xIEngineModule,
                       public xCTSingleton<xIRenderModule>,
                       public xIInfoFeed,
                       public xIScheduleStep
{
    xMETA_ABSTRACT_CLASS(xIRenderModule, xCNullClass, 0x019E94E1);

public:
    using xCParamApplyHint = xCRenderEffectApplyHint;

    // One entry of the particle sort scratch: a particle record and its
    // squared distance from the camera.
    struct xSPartSort
    {
        void const* m_pParticle;
        float m_fSqDistance;
    };

    // The priority of the module's main-scheduler step.
    static constexpr int c_iStepPriority = 200;

    // The built-in 1 x 1 textures, in the order they are made.
    enum EBuiltInTexture : unsigned
    {
        eTextureGrey = 0,
        eTextureBlack,
        eTextureTransparent,
        eTextureWhite,
        eTextureFlatNormal,
        c_uBuiltInTextureCount
    };
    // The built-in materials, in the order they are made: all but the last
    // draw with the shader "u_EmissiveColor", from the second to the sixth
    // with the colour "u_color".
    enum EBuiltInMaterial : unsigned
    {
        eMaterialEmissive = 0,
        eMaterialWhite,
        eMaterialBlack,
        eMaterialWhite2,
        // Red: drawn in place of a material whose shader variant failed.
        eMaterialError,
        eMaterialWireframe,
        // Default settings, no shader: kept applied while the user interface draws.
        eMaterialUi,
        c_uBuiltInMaterialCount
    };

    // Registers as the render-module singleton.
    xIRenderModule();
    // Clears the singleton slot when it still holds this module; leaves the
    // main scheduler.
    ~xIRenderModule() override;

    // Engine module. The base makes the built-in resources, adds "time" to
    // the materials' global parameters and starts its scheduler step;
    // FreeModuleResources releases them all and removes the step, so the
    // two can follow each other again.
    void LoadModuleResources() override;
    void FreeModuleResources() override;
    xCTStr<char> GetName() const override = 0;

    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    virtual void HardwareContextLost() {}
    virtual void HardwareContextRestored() {}
    // Between a context loss and its restore nothing can be installed; the
    // engine says when (the window of an activity can go before its game).
    bool IsHardwareContextLost() const { return m_bHardwareContextLost; }
    void SetHardwareContextLost(bool lost) { m_bHardwareContextLost = lost; }
    // Editor shaders: the base compiles nothing.
    virtual bool CompileShader(xCTStr<char> const& sourceName, xCTStr<char> const& text,
                               xSCompileShaderParams const& params);

    // Device objects of resources; the base has none to make and answers true.
    virtual bool InstallTexture(xCTexture& texture);
    virtual bool UninstallTexture(xCTexture& texture);
    virtual bool InstallCubeMapTexture(xCCubeMapTexture& texture);
    virtual bool UninstallCubeMapTexture(xCCubeMapTexture& texture);
    virtual bool InstallParticleTank(xCParticleTank& tank);
    virtual bool UninstallParticleTank(xCParticleTank& tank);
    virtual bool InstallTrailTank(xCTrailTank& tank);
    virtual bool UninstallTrailTank(xCTrailTank& tank);
    virtual bool InstallMeshBuffer(xCMeshBuffer& buffer);
    virtual bool UninstallMeshBuffer(xCMeshBuffer& buffer);
    virtual bool InstallMaterial(xCMaterial& material);
    virtual bool UninstallMaterial(xCMaterial& material);
    virtual bool InstallRenderTarget(xCRenderTarget& target);
    virtual bool UninstallRenderTarget(xCRenderTarget& target);
    // Converts a depth texture for reading.
    virtual bool DecompressDepth(xCTexture& texture);
    virtual bool InstallShader(xCShader& shader);
    virtual bool UninstallShader(xCShader& shader);
    virtual bool InstallShaderVariant(xCShaderVariant& variant);
    virtual bool UninstallShaderVariant(xCShaderVariant& variant);
    virtual bool InstallMesh(xCMesh& mesh);
    virtual bool UninstallMesh(xCMesh& mesh);
    virtual bool InstallGeometry(xCGeometry& geometry);
    virtual bool UninstallGeometry(xCGeometry& geometry);
    virtual bool InstallGfxView(xCGfxView& view);
    virtual bool UninstallGfxView(xCGfxView& view);

    // Increments the render counter; a back end calls the base.
    virtual void BeginRenderingOnView(xCGfxView& view);
    virtual void EndRenderingOnView(xCGfxView& view);
    // 2-D drawing over the whole view of that pixel size.
    virtual void BeginRenderingUiOnView(xCUInt2 const& size);
    virtual void EndRenderingUiOnView();

    // Queries: Begin marks the query started and current, End clears the
    // current query and leaves it pending, Cancel makes it idle. The results
    // are the query's state after the call.
    virtual void BeginQuery(xCRenderQueryParams& query, bool flag);
    virtual void EndQuery(xCRenderQueryParams& query);
    virtual bool IsQueryReady(xCRenderQueryParams& query);
    virtual xUInt32 GetQueryValue(xCRenderQueryParams& query);
    virtual xUInt32 CancelQuery(xCRenderQueryParams& query);

    // The queries the back end walks at context loss and restore, newest
    // first; a query leaves the list when it is destroyed, and the module
    // lets them all go when it is.
    using xCQueryList = xCTNodeList<xCRenderQueryParams>;
    // Nothing for a query already registered here.
    void RegisterQuery(xCRenderQueryParams& query);
    void UnregisterQuery(xCRenderQueryParams& query);
    xCQueryList const& GetRegisteredQueries() const { return m_oQueries; }
    // Context loss: every registered query's handle back to 0.
    void _ClearRegisteredQueryHandles();
    // Context restore: every registered query issued again (begun and ended).
    void _ReissueRegisteredQueries();

    // GPU timing; the base leaves the timer unchanged.
    virtual void StartGpuTimer(xCGpuTimer& timer);
    virtual void StopGpuTimer(xCGpuTimer& timer);
    virtual void GetGpuTimerResults(xCGpuTimer& timer);
    virtual void FlushCommandBuffer() {}

    // Uploads every parameter of the set that the bound variant uses.
    virtual void ApplyParamsToShaderVariant(xCShaderVariant& variant, xCShaderParamSet const& set,
                                            xCParamApplyHint const& hint);
    // Debug drawing of a triangle mesh.
    virtual void InternalDrawTriangleMesh(xSTriangleMesh const& mesh, float size, xCTBuffer<xUInt16 const> const& indices,
                                          xCSkeleton const* skeleton, xCTBuffer<xCMatrix4 const> const& boneMatrices,
                                          xCMeshBuffer const* meshBuffer, xCColor const& color);
    // Draws the primitive's mesh or particles with the bound variant.
    virtual void DrawPrimitive(xCDrawPrimitiveEx const& primitive, xCRenderContext* context, xCRenderEffect* effect);
    // Null binds the window's back buffer.
    virtual void SetRenderTarget(xCRenderTarget* target);
    // The material's parameters, then the materials' global ones (which
    // thus override the material's).
    virtual void ApplyMaterial(xCMaterial const& material, xCRenderEffect& effect);
    virtual void UnApplyMaterial(xCMaterial const& material);
    virtual void ApplyPrimitiveParams(xCMaterial const& material, xCDrawPrimitiveEx const& primitive,
                                      xCRenderContext const& context, xCRenderEffect& effect);
    virtual void UnApplyPrimitiveParams(xCMaterial const& material, xCDrawPrimitiveEx const& primitive,
                                        xCRenderEffect& effect);
    virtual void ApplyRenderStates(xCRenderStates const& states);
    virtual void SetModelView(xCMatrix4 const& matrix);
    virtual void SetProjection(xCMatrix4 const& matrix);
    virtual void PolygonOffsetFill(float factor, float units);
    // One depth value in [0, 1]; the base leaves depth as it is.
    virtual void ReadRenderTargetDepth(xCRenderTarget const& target, xCUInt2 const& pixel, float& depth);
    // The eye distance of the depth read at the pixel: near for 0, far for 1
    // (also when the back end reads nothing).
    virtual float ReadAndDecodeRenderTargetDepth(xCRenderTarget const& target, xCUInt2 const& pixel, float nearDistance,
                                                 float farDistance);
    // Clears the chosen buffers of the bound target.
    virtual void Clear(xCColor const& color, bool clearColor, bool clearDepth, bool clearStencil);
    // Around a layer's drawing: viewport to the view's size, the layer's target bound.
    virtual void PrepareRender(xIRenderLayer& layer, xCGfxView& view);
    virtual void EndRender(xIRenderLayer& layer, xCGfxView& view);
    virtual void BindShaderVariant(xCShaderVariant& variant);
    virtual void UnBindShaderVariant(xCShaderVariant& variant);
    virtual void FillCaps(xSRenderModuleCaps& caps);
    // The name followed by ".px.xt".
    virtual void RequestShaderFile(xCTStr<char> const& name, xCTString<char>& fileName);
    // The base's is empty.
    virtual xCTStr<char> GetShaderExtension() const;
    // The graphics driver's name for its renderer; the base's is empty.
    virtual xCTStr<char> GetRendererName() const { return xCTStr<char>(); }

    // Info feed: named after the module.
    xCTStr<char> GetFeedName() const override;
    void AppendFeed(xIInfoFeedParam& param) const override;

    // A new immediate-mode renderer owned by the caller; the base has none.
    virtual xCImRenderer* CreateNewRenderer();
    // Pixels back from the device; false when impossible, as in the base.
    virtual bool GetTextureBufferFromVideoMemory(xCTexture& texture, void* buffer, xUInt32 size);
    virtual bool TakeScreenShotToMemory(xCTVector<xUInt8>& pixels, xCUInt2& size);
    virtual void RenderFullScreenQuad(xCUInt2 const& size, float depth);
    // Editor compile check; the base answers false.
    virtual bool EdTryCompileShader(xCTStr<char> const& name, xCShaderCompileParamOut const& defines,
                                    xCTBuffer<xCTStr<char> const> const& sources, bool flag);

    // The main-scheduler step, once per frame: "time" takes the step's
    // total time in seconds.
    void StepRun(xSTime const& time) override;

    // A texture that can always be bound: the given one when it is set,
    // loaded and installed, else the white 1 x 1 texture.
    xCTResourcePtr<xCTexture> const& BuildSafeTexture(xCTResourcePtr<xCTexture> const& texture) const;
    // The built-ins; empty handles outside LoadModuleResources and
    // FreeModuleResources.
    xCTResourcePtr<xCFont> const& GetDefaultFont() const { return m_pDefaultFont; }
    xCTResourcePtr<xCTexture> const& GetDefaultTexture() const { return m_pDefaultTexture; }
    xCTResourcePtr<xCTexture> const& GetBuiltInTexture(EBuiltInTexture texture) const
    {
        return m_apTextures[texture < c_uBuiltInTextureCount ? texture : eTextureWhite];
    }
    xCTResourcePtr<xCTexture> const& GetWhiteTexture() const { return m_apTextures[eTextureWhite]; }
    xCTResourcePtr<xCMaterial> const& GetBuiltInMaterial(EBuiltInMaterial material) const
    {
        return m_apMaterials[material < c_uBuiltInMaterialCount ? material : eMaterialError];
    }
    xCMaterial* GetErrorMaterial() const;
    // The global "time" parameter, null outside the module resources.
    xCFloatShaderParam* GetTimeParam() const { return m_pTimeParam; }

    // 0 while not set.
    void SetDefaultShadowMapSize(unsigned size) { m_uDefaultShadowMapSize = size; }
    unsigned GetDefaultShadowMapSize() const { return m_uDefaultShadowMapSize; }
    // 1 at construction, one more at every BeginRenderingOnView: per-frame
    // caches (particles, bloc stamps) compare it to know whether they ran
    // for the current view.
    xUInt32 GetRenderCounter() const { return m_u32RenderCounter; }
    // The query between BeginQuery and EndQuery, else null.
    xCRenderQueryParams* GetCurrentQuery() const { return m_pCurrentQuery; }
    xCMatrix4 const& GetModelView() const { return m_m4ModelView; }
    xCMatrix4 const& GetProjection() const { return m_m4Projection; }

    static xIRenderModule* GetInstance() { return xCTSingleton<xIRenderModule>::GetInstance(); }

    // The module's pool of shader parameter bloc definitions, emptied and
    // freed by FreeModuleResources.
    xCShaderParamBlocManager& GrabBlocManager() { return m_oBlocManager; }

    // Particle quads, built on the CPU into the back end's arrays. The
    // camera matrix is the eye's world matrix in the tank's space.
    // Whether the primitive's tank must be built again; the tank's last
    // seen counter follows.
    bool ParticleBufferNeedRebuild(xCDrawPrimitive const& primitive, xCMatrix4 const& cameraMatrix);
    void RebuildParticleBuffer16(xCDrawPrimitive const& primitive, xCParticlesInterlacedVertex* vertices,
                                 xUInt16* indices, xCMatrix4 const& cameraMatrix, bool triangles);
    void RebuildParticleBuffer32(xCDrawPrimitive const& primitive, xCParticlesInterlacedVertex* vertices,
                                 xUInt32* indices, xCMatrix4 const& cameraMatrix, bool triangles);
    // Four vertices per living particle, farthest first for blended
    // materials; with indices (of 2 or 4 bytes) six per particle with the
    // triangle flag, else four. Null indices write none.
    void _RebuildParticleBuffer(xCDrawPrimitive const& primitive, xCParticlesInterlacedVertex* vertices, void* indices,
                                unsigned indexWidth, xCMatrix4 const& cameraMatrix, bool triangles);
    void GetParticleUvHeight(xCDrawPrimitive const& primitive, float& first, float& second) const;

protected:
    xCTVector<xSPartSort>& GrabPartSort() { return m_vPartSort; }

private:
    void _LoadBuiltInTextures();
    void _LoadBuiltInMaterials();

    xCShaderParamBlocManager m_oBlocManager;
    xCTResourcePtr<xCFont> m_pDefaultFont;
    xCTResourcePtr<xCTexture> m_pDefaultTexture;
    xCTResourcePtr<xCTexture> m_apTextures[c_uBuiltInTextureCount];
    xCTResourcePtr<xCMaterial> m_apMaterials[c_uBuiltInMaterialCount];
    xCFloatShaderParam* m_pTimeParam = nullptr;
    xCMatrix4 m_m4ModelView;
    xCMatrix4 m_m4Projection;
    xCTVector<xSPartSort> m_vPartSort;
    unsigned m_uDefaultShadowMapSize = 0;
    xCRenderQueryParams* m_pCurrentQuery = nullptr;
    xCQueryList m_oQueries;
    xUInt32 m_u32RenderCounter = 1;
    bool m_bHardwareContextLost = false;
};
