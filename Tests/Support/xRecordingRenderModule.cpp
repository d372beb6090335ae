// The recording render module.
#include "Tests/Support/xRecordingRenderModule.h"

#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Module/xRenderQueryParams.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Tests/Support/xRecordingImRenderer.h"

#include <algorithm>

namespace xRenderTest
{
namespace
{
// Recorded values are floats passed in braced lists, where a bool would be a narrowing conversion,
// so flags go through here first.
float _Bool(bool value)
{
    return value ? 1.0f : 0.0f;
}
} // namespace

// Returns copies of the names, so the result stays usable after ClearCalls or further recording.
std::vector<std::string> xCRecordingRenderModule::GetNames() const
{
    std::vector<std::string> asNames;
    for (xSRenderCall const& oCall : m_aCalls)
        asNames.push_back(oCall.m_sName);
    return asNames;
}

// Matches the whole name, case included, and gives 0 when no call has it.
unsigned xCRecordingRenderModule::Count(std::string const& name) const
{
    return unsigned(std::count_if(m_aCalls.begin(), m_aCalls.end(),
                                  [&](xSRenderCall const& call) { return call.m_sName == name; }));
}

// The pointer leads into m_aCalls, so it is valid only until the next recorded call or ClearCalls.
// Copy the entry if it must last longer.
xSRenderCall const* xCRecordingRenderModule::Find(std::string const& name) const
{
    for (xSRenderCall const& oCall : m_aCalls)
        if (oCall.m_sName == name)
            return &oCall;
    return nullptr;
}

// Appends the entry and hands it back so that callers can add what the two lists can't hold: the
// key, the matrix or the uploaded parameters. The reference must be used before anything else is
// recorded, because growth of m_aCalls may move the entry.
xSRenderCall& xCRecordingRenderModule::_Record(char const* name, std::initializer_list<void const*> objects,
                                               std::initializer_list<float> values)
{
    xSRenderCall& oCall = m_aCalls.emplace_back();
    oCall.m_sName = name;
    // Only addresses are kept, and nothing here keeps the objects alive. Comparing them with a
    // known object is fine, but dereferencing one needs that object to still exist.
    oCall.m_apObjects.assign(objects.begin(), objects.end());
    oCall.m_afValues.assign(values.begin(), values.end());
    return oCall;
}

// Uses the same program uid that InstallShaderVariant records, so the install, bind, apply and
// uninstall entries of one variant can be matched by number.
unsigned long long xCRecordingRenderModule::_KeyOf(xCShaderVariant const& variant)
{
    return variant.GetKey().GetProgramUid();
}

void xCRecordingRenderModule::ConfigFileModified()
{
    _Record("ConfigFileModified");
}

void xCRecordingRenderModule::InitializeModule()
{
    _Record("InitializeModule");
}

void xCRecordingRenderModule::LoadModuleResources()
{
    // The base runs first, so anything it records through overridden methods while loading comes
    // before this entry.
    xI3dRenderModule::LoadModuleResources();
    _Record("LoadModuleResources");
}

void xCRecordingRenderModule::FreeModuleResources()
{
    xI3dRenderModule::FreeModuleResources();
    _Record("FreeModuleResources");
}

void xCRecordingRenderModule::TerminateModule()
{
    _Record("TerminateModule");
}

void xCRecordingRenderModule::HardwareContextLost()
{
    _Record("HardwareContextLost");
}

void xCRecordingRenderModule::HardwareContextRestored()
{
    _Record("HardwareContextRestored");
}

bool xCRecordingRenderModule::CompileShader(xCTStr<char> const& sourceName, xCTStr<char> const& text,
                                            xSCompileShaderParams const& params)
{
    // Recording comes before the base call, so the entry is there whatever the base answers. The
    // source name and text are not kept.
    _Record("CompileShader", {&params});
    return xI3dRenderModule::CompileShader(sourceName, text, params);
}

// Defines one override that records and then forwards. The # operator turns the method name into
// the recorded string, so InstallTexture is logged as "InstallTexture". The qualified base call is
// needed: an unqualified one would dispatch back to this override and recurse without end.
#define xRECORD_RESOURCE(xOperation, xType)                                                                            \
    bool xCRecordingRenderModule::xOperation(xType& resource)                                                          \
    {                                                                                                                  \
        _Record(#xOperation, {&resource});                                                                             \
        return xI3dRenderModule::xOperation(resource);                                                                 \
    }

// Each pair must match an override declared in the class. InstallShaderVariant and
// UninstallShaderVariant are written by hand because they also record a key.
xRECORD_RESOURCE(InstallTexture, xCTexture)
xRECORD_RESOURCE(UninstallTexture, xCTexture)
xRECORD_RESOURCE(InstallCubeMapTexture, xCCubeMapTexture)
xRECORD_RESOURCE(UninstallCubeMapTexture, xCCubeMapTexture)
xRECORD_RESOURCE(InstallParticleTank, xCParticleTank)
xRECORD_RESOURCE(UninstallParticleTank, xCParticleTank)
xRECORD_RESOURCE(InstallTrailTank, xCTrailTank)
xRECORD_RESOURCE(UninstallTrailTank, xCTrailTank)
xRECORD_RESOURCE(InstallMeshBuffer, xCMeshBuffer)
xRECORD_RESOURCE(UninstallMeshBuffer, xCMeshBuffer)
xRECORD_RESOURCE(InstallMaterial, xCMaterial)
xRECORD_RESOURCE(UninstallMaterial, xCMaterial)
xRECORD_RESOURCE(InstallRenderTarget, xCRenderTarget)
xRECORD_RESOURCE(UninstallRenderTarget, xCRenderTarget)
xRECORD_RESOURCE(DecompressDepth, xCTexture)
xRECORD_RESOURCE(InstallShader, xCShader)
xRECORD_RESOURCE(UninstallShader, xCShader)
xRECORD_RESOURCE(InstallMesh, xCMesh)
xRECORD_RESOURCE(UninstallMesh, xCMesh)
xRECORD_RESOURCE(InstallGeometry, xCGeometry)
xRECORD_RESOURCE(UninstallGeometry, xCGeometry)
xRECORD_RESOURCE(InstallGfxView, xCGfxView)
xRECORD_RESOURCE(UninstallGfxView, xCGfxView)

#undef xRECORD_RESOURCE

bool xCRecordingRenderModule::InstallShaderVariant(xCShaderVariant& variant)
{
    xCShaderCompileParam const oKey = variant.GetKey();
    // Recorded before the failure check, so a refused install still shows up in the call list with
    // its key.
    _Record("InstallShaderVariant", {&variant}).m_u64Key = oKey.GetProgramUid();
    // Compares whole keys, not the recorded uid. A refused variant returns here with its uniforms
    // untouched and without reaching the base.
    if (std::find(m_aFailedKeys.begin(), m_aFailedKeys.end(), oKey) != m_aFailedKeys.end())
        return false;
    // A custom filler replaces the default entirely, including the clearing step, so it has to
    // deal with parameters left in the set by an earlier install.
    if (m_pfUniformFiller)
        m_pfUniformFiller(variant, m_asUniforms);
    else
    {
        // Starting from an empty set makes the result depend only on the names declared now: a
        // name dropped between two installs of the same variant doesn't linger.
        xCShaderParamSet& oUniforms = variant.GrabUniforms();
        oUniforms.Clear();
        for (std::string const& sName : m_asUniforms)
        {
            xCGfxId oId;
            oId.SetName(xCTStr<char>(sName.c_str()));
            oUniforms.AddParamVec4(oId);
        }
    }
    // The uniforms are in place before the base sees the variant, and its answer becomes the
    // result.
    return xI3dRenderModule::InstallShaderVariant(variant);
}

bool xCRecordingRenderModule::UninstallShaderVariant(xCShaderVariant& variant)
{
    // The key is read before the base uninstalls the variant, so the entry holds the key as it was
    // on entry.
    _Record("UninstallShaderVariant", {&variant}).m_u64Key = _KeyOf(variant);
    return xI3dRenderModule::UninstallShaderVariant(variant);
}

void xCRecordingRenderModule::BeginRenderingOnView(xCGfxView& view)
{
    // The base goes first so that the counter recorded below is the one in force once rendering on
    // the view has begun. As a float it is exact up to 16777216; 16777217 would be recorded as
    // 16777216.
    xI3dRenderModule::BeginRenderingOnView(view);
    _Record("BeginRenderingOnView", {&view}, {float(GetRenderCounter())});
}

void xCRecordingRenderModule::EndRenderingOnView(xCGfxView& view)
{
    _Record("EndRenderingOnView", {&view});
}

void xCRecordingRenderModule::BeginRenderingUiOnView(xCUInt2 const& size)
{
    // With no object arguments the first list is empty, and a 640 by 480 size is recorded as the
    // values 640 and 480.
    _Record("BeginRenderingUiOnView", {}, {float(size.m_uX), float(size.m_uY)});
}

void xCRecordingRenderModule::EndRenderingUiOnView()
{
    _Record("EndRenderingUiOnView");
}

void xCRecordingRenderModule::BeginQuery(xCRenderQueryParams& query, bool flag)
{
    // Here and in EndQuery the entry is added after the base has handled the query; the polling
    // methods below record first.
    xI3dRenderModule::BeginQuery(query, flag);
    _Record("BeginQuery", {&query}, {_Bool(flag)});
}

void xCRecordingRenderModule::EndQuery(xCRenderQueryParams& query)
{
    xI3dRenderModule::EndQuery(query);
    _Record("EndQuery", {&query});
}

bool xCRecordingRenderModule::IsQueryReady(xCRenderQueryParams& query)
{
    // Every poll adds an entry, so Count("IsQueryReady") tells how often the caller asked. The
    // answer itself is not recorded.
    _Record("IsQueryReady", {&query});
    return xI3dRenderModule::IsQueryReady(query);
}

xUInt32 xCRecordingRenderModule::GetQueryValue(xCRenderQueryParams& query)
{
    _Record("GetQueryValue", {&query});
    return xI3dRenderModule::GetQueryValue(query);
}

xUInt32 xCRecordingRenderModule::CancelQuery(xCRenderQueryParams& query)
{
    _Record("CancelQuery", {&query});
    return xI3dRenderModule::CancelQuery(query);
}

void xCRecordingRenderModule::StartGpuTimer(xCGpuTimer& timer)
{
    // The three timer methods only record; the timer object is left as it was.
    _Record("StartGpuTimer", {&timer});
}

void xCRecordingRenderModule::StopGpuTimer(xCGpuTimer& timer)
{
    _Record("StopGpuTimer", {&timer});
}

void xCRecordingRenderModule::GetGpuTimerResults(xCGpuTimer& timer)
{
    _Record("GetGpuTimerResults", {&timer});
}

void xCRecordingRenderModule::FlushCommandBuffer()
{
    _Record("FlushCommandBuffer");
}

void xCRecordingRenderModule::ApplyParamsToShaderVariant(xCShaderVariant& variant, xCShaderParamSet const& set,
                                                         xCParamApplyHint const& hint)
{
    // This reference is held while the reader runs, so the reader must not call anything that
    // records on this module: a new entry could move this one.
    xSRenderCall& oCall =
        _Record("ApplyParamsToShaderVariant", {&variant, &set}, {float(hint.m_i32Kind), _Bool(hint.m_bFlag)});
    oCall.m_u64Key = _KeyOf(variant);
    // The set is read now because the entry keeps only its address, and its contents may change
    // later. With no reader installed, m_aParams stays empty.
    if (m_pfParamReader)
        m_pfParamReader(set, oCall.m_aParams);
}

void xCRecordingRenderModule::InternalDrawTriangleMesh(xSTriangleMesh const& mesh, float size,
                                                       xCTBuffer<xUInt16 const> const& indices,
                                                       xCSkeleton const* skeleton,
                                                       xCTBuffer<xCMatrix4 const> const& boneMatrices,
                                                       xCMeshBuffer const* meshBuffer, xCColor const& color)
{
    // Buffers are recorded as counts, not contents. Size 2, 36 indices, no bones and opaque red
    // give 2, 36, 0, 1, 0, 0, 1, so the colour starts at index 3. A null skeleton still takes its
    // place, which keeps the mesh buffer at object index 2.
    _Record("InternalDrawTriangleMesh", {&mesh, skeleton, meshBuffer},
            {size, float(indices.GetCount()), float(boneMatrices.GetCount()), color.m_fR, color.m_fG, color.m_fB,
             color.m_fA});
}

void xCRecordingRenderModule::DrawPrimitive(xCDrawPrimitiveEx const& primitive, xCRenderContext* context,
                                            xCRenderEffect* effect)
{
    _Record("DrawPrimitive", {&primitive, context, effect});
}

void xCRecordingRenderModule::SetRenderTarget(xCRenderTarget* target)
{
    // A null target gives one null entry, not an empty list.
    _Record("SetRenderTarget", {target});
}

void xCRecordingRenderModule::ApplyMaterial(xCMaterial const& material, xCRenderEffect& effect)
{
    // Recorded first, so any calls the base makes to overridden methods while applying the
    // material follow this entry.
    _Record("ApplyMaterial", {&material, &effect});
    xI3dRenderModule::ApplyMaterial(material, effect);
}

void xCRecordingRenderModule::UnApplyMaterial(xCMaterial const& material)
{
    _Record("UnApplyMaterial", {&material});
}

void xCRecordingRenderModule::ApplyPrimitiveParams(xCMaterial const& material, xCDrawPrimitiveEx const& primitive,
                                                   xCRenderContext const& context, xCRenderEffect& effect)
{
    _Record("ApplyPrimitiveParams", {&material, &primitive, &context, &effect});
    xI3dRenderModule::ApplyPrimitiveParams(material, primitive, context, effect);
}

void xCRecordingRenderModule::UnApplyPrimitiveParams(xCMaterial const& material, xCDrawPrimitiveEx const& primitive,
                                                     xCRenderEffect& effect)
{
    _Record("UnApplyPrimitiveParams", {&material, &primitive, &effect});
}

void xCRecordingRenderModule::ApplyRenderStates(xCRenderStates const& states)
{
    // The values are copied, so later changes to the states don't alter the entry. Depth test is
    // at index 0, the scissor at 4 to 7, and the polygon offset at 8 and 9.
    _Record("ApplyRenderStates", {&states},
            {float(states.m_u32ZTestMode), _Bool(states.m_bZWrite), float(states.m_u32BlendMode),
             float(states.m_u32BlendEquation), float(states.m_i32ScissorX), float(states.m_i32ScissorY),
             float(states.m_u32ScissorWidth), float(states.m_u32ScissorHeight), states.m_fPolygonOffsetFactor,
             states.m_fPolygonOffsetUnits});
}

void xCRecordingRenderModule::SetModelView(xCMatrix4 const& matrix)
{
    xI3dRenderModule::SetModelView(matrix);
    // The whole matrix is copied instead of its address, so the caller may reuse its own for the
    // next call.
    _Record("SetModelView").m_m4Matrix = matrix;
}

void xCRecordingRenderModule::SetProjection(xCMatrix4 const& matrix)
{
    xI3dRenderModule::SetProjection(matrix);
    _Record("SetProjection").m_m4Matrix = matrix;
}

void xCRecordingRenderModule::PolygonOffsetFill(float factor, float units)
{
    _Record("PolygonOffsetFill", {}, {factor, units});
}

void xCRecordingRenderModule::ReadRenderTargetDepth(xCRenderTarget const& target, xCUInt2 const& pixel, float& depth)
{
    _Record("ReadRenderTargetDepth", {&target}, {float(pixel.m_uX), float(pixel.m_uY)});
    // The same value is given for every target and pixel: the last one passed to SetDepth, or 0 if
    // there was none.
    depth = m_fDepth;
}

void xCRecordingRenderModule::Clear(xCColor const& color, bool clearColor, bool clearDepth, bool clearStencil)
{
    // The colour is recorded even when clearColor is false; check the flags at indices 4 to 6 to
    // see which buffers were asked for.
    _Record("Clear", {},
            {color.m_fR, color.m_fG, color.m_fB, color.m_fA, _Bool(clearColor), _Bool(clearDepth), _Bool(clearStencil)});
}

void xCRecordingRenderModule::PrepareRender(xIRenderLayer& layer, xCGfxView& view)
{
    _Record("PrepareRender", {&layer, &view});
}

void xCRecordingRenderModule::EndRender(xIRenderLayer& layer, xCGfxView& view)
{
    _Record("EndRender", {&layer, &view});
}

void xCRecordingRenderModule::BindShaderVariant(xCShaderVariant& variant)
{
    _Record("BindShaderVariant", {&variant}).m_u64Key = _KeyOf(variant);
}

void xCRecordingRenderModule::UnBindShaderVariant(xCShaderVariant& variant)
{
    _Record("UnBindShaderVariant", {&variant}).m_u64Key = _KeyOf(variant);
}

void xCRecordingRenderModule::FillCaps(xSRenderModuleCaps& caps)
{
    // The caps keep whatever the caller put in them, as only their address is recorded.
    _Record("FillCaps", {&caps});
}

xCImRenderer* xCRecordingRenderModule::CreateNewRenderer()
{
    _Record("CreateNewRenderer");
    // The flag is read on each call, so changing it affects only renderers created afterwards. The
    // new object is not kept here; the caller receives the sole pointer to it.
    if (m_bRecordingImRenderers)
        return new xCRecordingImRenderer();
    return xI3dRenderModule::CreateNewRenderer();
}

bool xCRecordingRenderModule::GetTextureBufferFromVideoMemory(xCTexture& texture, void* buffer, xUInt32 size)
{
    _Record("GetTextureBufferFromVideoMemory", {&texture, buffer}, {float(size)});
    return xI3dRenderModule::GetTextureBufferFromVideoMemory(texture, buffer, size);
}

bool xCRecordingRenderModule::TakeScreenShotToMemory(xCTVector<xUInt8>& pixels, xCUInt2& size)
{
    // Only the address of the pixel vector is recorded, not the size.
    _Record("TakeScreenShotToMemory", {&pixels});
    return xI3dRenderModule::TakeScreenShotToMemory(pixels, size);
}

void xCRecordingRenderModule::RenderFullScreenQuad(xCUInt2 const& size, float depth)
{
    _Record("RenderFullScreenQuad", {}, {float(size.m_uX), float(size.m_uY), depth});
}

bool xCRecordingRenderModule::EdTryCompileShader(xCTStr<char> const& name, xCShaderCompileParamOut const& defines,
                                                 xCTBuffer<xCTStr<char> const> const& sources, bool flag)
{
    // Defines and sources are recorded as counts, followed by the flag. The shader name is passed
    // to the base but not recorded.
    _Record("EdTryCompileShader", {&defines}, {float(defines.GetCount()), float(sources.GetCount()), _Bool(flag)});
    return xI3dRenderModule::EdTryCompileShader(name, defines, sources, flag);
}
} // namespace xRenderTest
