// The render module base: what every back end shares.
#include "Common/Render/Module/xRenderModule.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Kernel/Scheduling/xMainScheduler.h"
#include "Common/Kernel/Scheduling/xScheduler.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Render/Module/xRenderQueryParams.h"
#include "Common/Render/Draw/xRenderEffect.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xGfxId.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Common/Render/Text/xFont.h"

// Keeps the device-independent state of the renderer and gives the default answers of the
// operations a back end overrides. LoadModuleResources requests the fallback font, textures and
// materials, finds or adds the global "time" parameter and joins the main scheduler; StepRun then
// writes the time that ApplyMaterial sends after a material's own parameters. FreeModuleResources
// releases all this and leaves the scheduler, so a load can follow again. Queries sit in a list
// that links them without owning them, and one pointer tracks the query now running.
xREGISTER_CLASS(xIRenderModule);

namespace
{
struct xSBuiltInColor
{
    xUInt8 m_au8Rgba[4];
};

// Grey, black, transparent, white and the flat normal.
constexpr xSBuiltInColor c_aoBuiltInTextureColors[xIRenderModule::c_uBuiltInTextureCount] = {
    {{136, 136, 136, 255}}, {{0, 0, 0, 255}}, {{0, 0, 0, 0}}, {{255, 255, 255, 255}}, {{128, 128, 255, 255}}};
// The request of the built-in textures.
constexpr unsigned c_uBuiltInTextureRequest = 0x25;
constexpr xCTStr<char> c_sBuiltInShader = "u_EmissiveColor"_xs;

xCGfxId const& _xColorId()
{
    // A local static is constructed at the first call and reused afterwards, so the id does not
    // depend on the initialisation order of globals in other translation units.
    static xCGfxId const s_oId("u_color");
    return s_oId;
}

xCGfxId const& _xTimeId()
{
    static xCGfxId const s_oId("time");
    return s_oId;
}
} // namespace

// Construction leaves the scheduler alone; the step joins it only in LoadModuleResources.
xIRenderModule::xIRenderModule() : xIInfoFeed(0), xIScheduleStep("Schedule step"_xs) {}

xIRenderModule::~xIRenderModule()
{
    // The loop only unlinks the queries and deletes none: they belong to others and may outlive
    // the module. Each pass takes the new first node, so no iterator is held across a removal.
    while (xCRenderQueryParams* const pQuery = m_oQueries.GetFirst())
        m_oQueries.Remove(*pQuery);
    // GetScheduler is null when FreeModuleResources has already taken the step out, or when the
    // step never joined.
    if (xCScheduler* const pScheduler = GetScheduler())
        pScheduler->RemoveStep(*this);
}

void xIRenderModule::LoadModuleResources()
{
    m_pDefaultFont = xCFont::Request(g_oDefaultFont.GetReference(), xCRscRequest::Default);
    m_pDefaultTexture = xCTexture::Request(c_rrDefaultResourceRef, xCRscRequest::Default);
    _LoadBuiltInTextures();
    _LoadBuiltInMaterials();
    // A module destroyed without freeing its resources left its "time" behind.
    m_pTimeParam = dynamic_cast<xCFloatShaderParam*>(xCMaterial::ms_oGlobalParams._FindParam(_xTimeId()));
    // Reached when the global set has no "time", or has one that is not a float parameter, since
    // the cast gives null for both.
    if (!m_pTimeParam)
        m_pTimeParam = xCMaterial::ms_oGlobalParams.AddParamFloat(_xTimeId());
    SetPriority(c_iStepPriority);
    xCMainScheduler* const pScheduler = xCTSingleton<xCMainScheduler>::GetInstance();
    // The GetScheduler test keeps a second load from adding the same step twice. Without a main
    // scheduler the module loads all the same, but nothing calls StepRun through it.
    if (pScheduler && !GetScheduler())
        pScheduler->AddStep(*this);
}

void xIRenderModule::_LoadBuiltInTextures()
{
    for (unsigned u = 0; u < c_uBuiltInTextureCount; ++u)
    {
        xCTResourcePtr<xCTexture> pTexture =
            xCTexture::Request(c_rrDynamicResourceRef, xCRscRequest(c_uBuiltInTextureRequest));
        // A request that yields no texture is skipped here, yet its handle is still stored below,
        // so the slots keep their enum positions.
        if (xCTexture* const p = pTexture.Get())
        {
            // Size and pixels are both written between Lock and Unlock. The one pixel takes four
            // bytes, copied in red, green, blue, alpha order; if no pixel memory is given, the
            // texture keeps its 1 x 1 size without a colour from the table.
            p->Lock();
            p->SetDimensions(xCUInt2(1, 1));
            if (xUInt8* const pPixels = p->GetOrAllocPixelsRaw(4, 4))
                for (unsigned c = 0; c < 4; ++c)
                    pPixels[c] = c_aoBuiltInTextureColors[u].m_au8Rgba[c];
            p->Unlock();
        }
        m_apTextures[u] = pTexture;
    }
}

void xIRenderModule::_LoadBuiltInMaterials()
{
    // Indexed by EBuiltInMaterial, in step with the enum: entry 2 is the black of eMaterialBlack
    // and entry 4 the red of eMaterialError.
    xCColor const aoColors[c_uBuiltInMaterialCount] = {
        xColors::White, xColors::White, xCColor(0.0f, 0.0f, 0.0f, 1.0f), xColors::White, xCColor(1.0f, 0.0f, 0.0f, 1.0f),
        xColors::White, xColors::White};
    for (unsigned u = 0; u < c_uBuiltInMaterialCount; ++u)
    {
        xCTResourcePtr<xCMaterial> pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
        // The handle is stored before the null test, so a failed request leaves an empty slot and
        // the loop goes on with the next material.
        m_apMaterials[u] = pMaterial;
        xCMaterial* const p = pMaterial.Get();
        if (!p)
            continue;
        p->Lock();
        // The user interface material gets neither a shader name here nor a colour below. As
        // ApplyPrimitiveParams of the 3-D module returns early for a material without shader, it
        // sends no per-draw parameters for such a material.
        if (u != eMaterialUi)
            p->SetShaderName(c_sBuiltInShader);
        if (u == eMaterialWireframe)
            p->m_bWireframe = true;
        p->Unlock();
        // The colour is set after Unlock, through the material's parameter set. The emissive
        // material has the shader but no "u_color" of its own from here; index 5, the wireframe
        // one, gets white.
        if (u != eMaterialEmissive && u != eMaterialUi)
            if (xCVec4ShaderParam* const pColor = p->GrabParams().AddParamVec4(_xColorId()))
                pColor->SetValueColor(aoColors[u]);
    }
}

void xIRenderModule::FreeModuleResources()
{
    m_pDefaultFont.Release();
    m_pDefaultTexture.Release();
    for (xCTResourcePtr<xCTexture>& rTexture : m_apTextures)
        rTexture.Release();
    for (xCTResourcePtr<xCMaterial>& rMaterial : m_apMaterials)
        rMaterial.Release();
    // Clearing the global set deletes "time" with the others.
    m_pTimeParam = nullptr;
    // The global set is static and shared by all materials: clearing it removes every parameter in
    // it, not only the one this module added. It lets go of its blocs before the manager frees its
    // own.
    xCMaterial::ms_oGlobalParams.Clear();
    xCMaterial::ms_oGlobalParams.ClearBlocs();
    m_oBlocManager.ClearAndFreeAll();
    if (xCScheduler* const pScheduler = GetScheduler())
        pScheduler->RemoveStep(*this);
}

xCMaterial* xIRenderModule::GetErrorMaterial() const
{
    return m_apMaterials[eMaterialError].Get();
}

// Returns a reference either to the caller's own handle or to the module's white one, so the
// result must not outlive the argument; do not pass a temporary and keep the result. White leaves
// a colour unchanged when a shader multiplies by it. Outside the loaded state the white handle is
// itself empty.
xCTResourcePtr<xCTexture> const& xIRenderModule::BuildSafeTexture(xCTResourcePtr<xCTexture> const& texture) const
{
    xCTexture const* const pTexture = texture.Get();
    if (pTexture && pTexture->IsLoaded() && pTexture->IsInstalled())
        return texture;
    return m_apTextures[eTextureWhite];
}

xIMetaClass* xIRenderModule::GetMetaClass() const
{
    return xCTRegisterClass<xIRenderModule>::ms_pMetaClass;
}

xUInt32 xIRenderModule::GetClassId() const
{
    return c_u32MetaClassId;
}

// Operations that must produce something, such as a compiled shader or pixels read back, answer
// false in the base. The install and uninstall calls below answer true, because having no device
// object to make is not a failure.
bool xIRenderModule::CompileShader(xCTStr<char> const&, xCTStr<char> const&, xSCompileShaderParams const&)
{
    return false;
}

bool xIRenderModule::InstallTexture(xCTexture&)
{
    return true;
}

bool xIRenderModule::UninstallTexture(xCTexture&)
{
    return true;
}

bool xIRenderModule::InstallCubeMapTexture(xCCubeMapTexture&)
{
    return true;
}

bool xIRenderModule::UninstallCubeMapTexture(xCCubeMapTexture&)
{
    return true;
}

bool xIRenderModule::InstallParticleTank(xCParticleTank&)
{
    return true;
}

bool xIRenderModule::UninstallParticleTank(xCParticleTank&)
{
    return true;
}

bool xIRenderModule::InstallTrailTank(xCTrailTank&)
{
    return true;
}

bool xIRenderModule::UninstallTrailTank(xCTrailTank&)
{
    return true;
}

bool xIRenderModule::InstallMeshBuffer(xCMeshBuffer&)
{
    return true;
}

bool xIRenderModule::UninstallMeshBuffer(xCMeshBuffer&)
{
    return true;
}

bool xIRenderModule::InstallMaterial(xCMaterial&)
{
    return true;
}

bool xIRenderModule::UninstallMaterial(xCMaterial&)
{
    return true;
}

bool xIRenderModule::InstallRenderTarget(xCRenderTarget&)
{
    return true;
}

bool xIRenderModule::UninstallRenderTarget(xCRenderTarget&)
{
    return true;
}

bool xIRenderModule::DecompressDepth(xCTexture&)
{
    return true;
}

bool xIRenderModule::InstallShader(xCShader&)
{
    return true;
}

bool xIRenderModule::UninstallShader(xCShader&)
{
    return true;
}

bool xIRenderModule::InstallShaderVariant(xCShaderVariant&)
{
    return true;
}

bool xIRenderModule::UninstallShaderVariant(xCShaderVariant&)
{
    return true;
}

bool xIRenderModule::InstallMesh(xCMesh&)
{
    return true;
}

bool xIRenderModule::UninstallMesh(xCMesh&)
{
    return true;
}

bool xIRenderModule::InstallGeometry(xCGeometry&)
{
    return true;
}

bool xIRenderModule::UninstallGeometry(xCGeometry&)
{
    return true;
}

bool xIRenderModule::InstallGfxView(xCGfxView&)
{
    return true;
}

bool xIRenderModule::UninstallGfxView(xCGfxView&)
{
    return true;
}

void xIRenderModule::BeginRenderingOnView(xCGfxView&)
{
    // Code that compares counters to detect a new view relies on this step, so an override has to
    // call the base. The counter is unsigned and wraps to 0 after its largest value.
    ++m_u32RenderCounter;
}

void xIRenderModule::EndRenderingOnView(xCGfxView&) {}

void xIRenderModule::BeginRenderingUiOnView(xCUInt2 const&) {}

void xIRenderModule::EndRenderingUiOnView() {}

void xIRenderModule::BeginQuery(xCRenderQueryParams& query, bool)
{
    query.m_u32State = xCRenderQueryParams::eStarted;
    // There is one current query, so pairs of BeginQuery and EndQuery must not overlap: a second
    // begin replaces the pointer, and the next end clears it whichever query it is given.
    m_pCurrentQuery = &query;
}

void xIRenderModule::EndQuery(xCRenderQueryParams& query)
{
    m_pCurrentQuery = nullptr;
    query.m_u32State = xCRenderQueryParams::ePending;
}

bool xIRenderModule::IsQueryReady(xCRenderQueryParams&)
{
    return true;
}

xUInt32 xIRenderModule::GetQueryValue(xCRenderQueryParams& query)
{
    // The base measures nothing and hands back the state: after BeginQuery and EndQuery the value
    // is ePending, after CancelQuery it is eIdle.
    return query.m_u32State;
}

xUInt32 xIRenderModule::CancelQuery(xCRenderQueryParams& query)
{
    // A query cancelled while running must not stay current.
    if (m_pCurrentQuery == &query)
        m_pCurrentQuery = nullptr;
    query.m_u32State = xCRenderQueryParams::eIdle;
    return query.m_u32State;
}

void xIRenderModule::RegisterQuery(xCRenderQueryParams& query)
{
    if (query.GetList() == &m_oQueries)
        return;
    // A query of another module moves here.
    if (_xCNodeListBase* const pList = query.GetList())
        pList->_Remove(query);
    m_oQueries.AddFirst(query);
}

void xIRenderModule::UnregisterQuery(xCRenderQueryParams& query)
{
    // A query that is in no list, or in another module's, is left as it is.
    if (query.GetList() == &m_oQueries)
        m_oQueries.Remove(query);
}

void xIRenderModule::_ClearRegisteredQueryHandles()
{
    // Only the handles are reset; the queries stay registered, so _ReissueRegisteredQueries can
    // still reach them after the context returns.
    for (xCRenderQueryParams& rQuery : m_oQueries)
        rQuery.m_u32Handle = 0;
}

void xIRenderModule::_ReissueRegisteredQueries()
{
    for (xCRenderQueryParams& rQuery : m_oQueries)
    {
        // Both calls are virtual, so a back end's own versions run here. With the base's versions
        // each query ends up pending and no query is current after the loop.
        BeginQuery(rQuery, false);
        EndQuery(rQuery);
    }
}

void xIRenderModule::StartGpuTimer(xCGpuTimer&) {}

void xIRenderModule::StopGpuTimer(xCGpuTimer&) {}

void xIRenderModule::GetGpuTimerResults(xCGpuTimer&) {}

void xIRenderModule::ApplyParamsToShaderVariant(xCShaderVariant&, xCShaderParamSet const&, xCParamApplyHint const&) {}

void xIRenderModule::InternalDrawTriangleMesh(xSTriangleMesh const&, float, xCTBuffer<xUInt16 const> const&,
                                              xCSkeleton const*, xCTBuffer<xCMatrix4 const> const&,
                                              xCMeshBuffer const*, xCColor const&)
{
}

void xIRenderModule::DrawPrimitive(xCDrawPrimitiveEx const&, xCRenderContext*, xCRenderEffect*) {}

void xIRenderModule::SetRenderTarget(xCRenderTarget*) {}

void xIRenderModule::ApplyMaterial(xCMaterial const& material, xCRenderEffect& effect)
{
    // The material's set goes with a default hint: kind 0 and flag false.
    effect.ApplyParams(material.GetParams(), xCParamApplyHint());
    xCMaterial::ms_oGlobalParams.Apply(effect, false);
}

void xIRenderModule::UnApplyMaterial(xCMaterial const&) {}

void xIRenderModule::ApplyPrimitiveParams(xCMaterial const&, xCDrawPrimitiveEx const&, xCRenderContext const&,
                                          xCRenderEffect&)
{
}

void xIRenderModule::UnApplyPrimitiveParams(xCMaterial const&, xCDrawPrimitiveEx const&, xCRenderEffect&) {}

void xIRenderModule::ApplyRenderStates(xCRenderStates const&) {}

void xIRenderModule::SetModelView(xCMatrix4 const& matrix)
{
    m_m4ModelView = matrix;
}

void xIRenderModule::SetProjection(xCMatrix4 const& matrix)
{
    m_m4Projection = matrix;
}

void xIRenderModule::PolygonOffsetFill(float, float) {}

void xIRenderModule::ReadRenderTargetDepth(xCRenderTarget const&, xCUInt2 const&, float&) {}

float xIRenderModule::ReadAndDecodeRenderTargetDepth(xCRenderTarget const& target, xCUInt2 const& pixel,
                                                     float nearDistance, float farDistance)
{
    // A back end that reads nothing gives the far distance, as the GL module
    // answers: a depth-tested flare is then seen, not hidden by a made-up wall.
    float fDepth = 1.0f;
    // The depth starts at 1 because the base's read leaves it untouched. The next lines turn it
    // into the range -1 to 1 and undo the perspective divide. With near 1 and far 100, depth 0
    // gives 200 / 200 = 1, depth 1 gives 200 / 2 = 100, and depth 0.5 gives 200 / 101, about 1.98:
    // half the depth range lies within the first two units.
    ReadRenderTargetDepth(target, pixel, fDepth);
    float const n = nearDistance;
    float const f = farDistance;
    return 2.0f * n * f / (n + f - (f - n) * (2.0f * fDepth - 1.0f));
}

void xIRenderModule::Clear(xCColor const&, bool, bool, bool) {}

void xIRenderModule::PrepareRender(xIRenderLayer&, xCGfxView&) {}

void xIRenderModule::EndRender(xIRenderLayer&, xCGfxView&) {}

void xIRenderModule::BindShaderVariant(xCShaderVariant&) {}

void xIRenderModule::UnBindShaderVariant(xCShaderVariant&) {}

void xIRenderModule::FillCaps(xSRenderModuleCaps&) {}

void xIRenderModule::RequestShaderFile(xCTStr<char> const& name, xCTString<char>& fileName)
{
    // Assign replaces what the string held before, so the caller may reuse one buffer: "glow"
    // becomes "glow.px.xt".
    fileName.Assign(name);
    fileName.AddStr(".px.xt"_xs);
}

xCTStr<char> xIRenderModule::GetShaderExtension() const
{
    return xCTStr<char>();
}

xCTStr<char> xIRenderModule::GetFeedName() const
{
    return GetName();
}

void xIRenderModule::AppendFeed(xIInfoFeedParam&) const {}

xCImRenderer* xIRenderModule::CreateNewRenderer()
{
    return nullptr;
}

bool xIRenderModule::GetTextureBufferFromVideoMemory(xCTexture&, void*, xUInt32)
{
    return false;
}

bool xIRenderModule::TakeScreenShotToMemory(xCTVector<xUInt8>&, xCUInt2&)
{
    return false;
}

void xIRenderModule::RenderFullScreenQuad(xCUInt2 const&, float) {}

bool xIRenderModule::EdTryCompileShader(xCTStr<char> const&, xCShaderCompileParamOut const&,
                                        xCTBuffer<xCTStr<char> const> const&, bool)
{
    return false;
}

void xIRenderModule::StepRun(xSTime const& time)
{
    // The step can run while no parameter exists, before a load has found or added it or after a
    // free has dropped it.
    if (m_pTimeParam)
        m_pTimeParam->SetValue(time.m_fTotal);
}
