// The GL render module base: strings, capabilities and feed, textures, cube
// maps, render targets, views, mesh buffers, render states and clearing.
#include "Common/Gl/xGlRenderModule.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Gl/xGl2dRenderModule.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlTexture.h"
#include "Common/Gl/xGlVxBuffer.h"
#include "Common/Kernel/Application/xInfoFeed.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Meshes/xVertexLayer.h"
#include "Common/Render/Draw/xRenderStates.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Module/xRenderQueryParams.h"
#include "Common/Render/Pipeline/xGfxView.h"
#include "Common/Render/Pipeline/xRenderLayer.h"
#include "Common/Render/Resources/xCubeMapTexture.h"
#include "Common/Render/Resources/xRenderTarget.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Shading/xMaterial.h"

#include <cstring>

// Implements the GL side of a renderer: each Install method builds GL objects for an engine
// resource and hangs a record on it, and the matching Uninstall frees both, skipping the GL
// deletes after a context loss. Later calls reach the objects through that record. Render-target
// textures get their storage only when GetGlTextureName first hands out their name, which
// SetRenderTarget does for both attachments. Fixed-function state goes through the shared tracker
// g_pCurrentGlStates, so code that calls GL directly must put back what the tracker believes. The
// current target, m_pCurrentRt, also decides whether a depth clear runs at once or is deferred for
// the window.
xREGISTER_CLASS(xIGlRenderModule);

namespace
{
// Bits of the texture's change flags that InstallTexture tests. They must keep the values that
// xCTexture::GetChangeFlags returns. Dimension, pixel and format bits lead to an upload, while the
// last two only touch sampling state or the binding.
enum ETextureChange : xUInt32
{
    eDimensionsChanged = 0x01,
    ePixelsChanged = 0x02,
    ePixelFormatChanged = 0x08,
    eFilterChanged = 0x40,
    eBindAtEnd = 0x80
};

// One pair of internal format and component type to try for a depth texture. Drivers differ in
// which pairs they accept, so StoreEmptyImage walks a list of them.
struct xSDepthLayout
{
    GLint m_iInternalFormat;
    GLenum m_eType;
};
// Order is preference: the first pair that raises no GL error wins. The unsized formats come
// first, since GL ES 2.0 depth textures take only those; the sized ones follow for contexts that
// insist on them.
constexpr xSDepthLayout c_aoDepthLayouts[] = {
    {GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},    {GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT}, {GL_DEPTH_COMPONENT, GL_FLOAT},
    {GL_DEPTH_COMPONENT24, GL_UNSIGNED_INT},  {GL_DEPTH_COMPONENT16, GL_UNSIGNED_SHORT},
    {GL_DEPTH_COMPONENT16, GL_FLOAT},         {GL_DEPTH_COMPONENT24, GL_FLOAT},
    {GL_DEPTH_COMPONENT32F, GL_FLOAT},
};

// A power of two has a single bit set, so clearing its lowest set bit leaves zero: 8 & 7 is 0,
// while 6 & 5 is 4. Zero would pass that test too and is ruled out first.
bool IsPowerOfTwo(xUInt32 value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

// Acts on whatever 2D texture is bound to the active unit, so the caller binds first. A minifying
// filter without mipmaps also keeps a texture with a single level complete, because GL's default
// filter expects a mip chain.
void SetLinearFilters()
{
    xGl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    xGl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

void SetWrap(GLenum target, GLint wrap)
{
    xGl::TexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    xGl::TexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
}

// Reading the error also clears it, so a second call doesn't report the same failure. Callers drop
// stale errors before the GL call they want to judge, or an older failure would be blamed on it.
bool HasGlError()
{
    return xGl::GetError() != GL_NO_ERROR;
}

void DeleteTexture(xUInt32 name)
{
    GLuint const uName = name;
    xGl::DeleteTextures(1, &uName);
}

// GetString may return null, for instance for a name the context doesn't know. With skipNull the
// property is then left out; otherwise it is written with the text NULL so that the feed still
// shows the entry.
void AddStringProperty(xIInfoFeedParam& param, char const* name, GLenum glName, bool skipNull)
{
    GLubyte const* const pText = xGl::GetString(glName);
    if (!pText && skipNull)
        return;
    param.AddProperty(xCTStr<char>(name), xCTStr<char>(pText ? reinterpret_cast<char const*>(pText) : "NULL"));
}

// Works on the framebuffer bound at the time. Name 0 detaches whatever was there, which is how a
// target without a colour or depth texture ends up with an empty attachment point.
void AttachTexture(GLenum attachment, GLuint name)
{
    xGl::FramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, name, 0);
}

// The texture's GL name as it stands, without giving a render target's texture its storage.
GLuint NameWithoutStorage(xCTexture const& texture)
{
    // Reads the record directly rather than through GetGlTextureName, which would allocate a
    // pending image. A texture that isn't installed gives 0.
    xCGlTexture const* const pRecord = xIGlRenderModule::GetGlTexture(texture);
    return pRecord ? pRecord->m_u32Name : 0u;
}

// Render-target textures (colour or depth kind, a format a target draws into)
// have no pixels to upload: their storage is made when they are first drawn
// into or sampled, so a target that a frame never uses costs no memory.
bool HasDeferredStorage(xCTexture const& texture)
{
    // A plain texture, or one that carries pixels, is uploaded at install. The rest must be in a
    // format that StoreEmptyImage can allocate, because that function makes the image later.
    if (texture.GetKind() == xCTexture::eKindTexture || texture.GetRawPixels())
        return false;
    // Keep this list in step with the cases of StoreEmptyImage: a format added here alone would be
    // marked pending and then fail at its first use.
    xSTexturePixelFormat::Type const eFormat = texture.GetPixelFormat();
    return eFormat == xSTexturePixelFormat::eRGBA8 || eFormat == xSTexturePixelFormat::eDepth ||
           eFormat == xSTexturePixelFormat::eRGBA16F;
}

// The bound texture's image at the size with no pixels, in the first depth
// layout the driver takes for a depth texture: false when none is taken.
bool StoreEmptyImage(xSTexturePixelFormat::Type format, xUInt32 width, xUInt32 height)
{
    // The caller binds the texture and clears old GL errors first, since success is judged by the
    // error state alone. A format without a case returns false and makes no GL call.
    switch (format)
    {
    case xSTexturePixelFormat::eRGBA8:
        xGl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(width), GLsizei(height), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                        nullptr);
        return !HasGlError();
    case xSTexturePixelFormat::eDepth:
        // Each failed attempt has its error consumed by HasGlError, so the next layout is judged
        // on its own. With the first two refused and the third taken, the loop makes three
        // TexImage2D calls and returns true.
        for (xSDepthLayout const& oLayout : c_aoDepthLayouts)
        {
            xGl::TexImage2D(GL_TEXTURE_2D, 0, oLayout.m_iInternalFormat, GLsizei(width), GLsizei(height), 0,
                            GL_DEPTH_COMPONENT, oLayout.m_eType, nullptr);
            if (!HasGlError())
                return true;
        }
        return false;
    case xSTexturePixelFormat::eRGBA16F:
        xGl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, GLsizei(width), GLsizei(height), 0, GL_RGBA, GL_FLOAT, nullptr);
        return !HasGlError();
    default: return false;
    }
}

// A render target's texture at its first use: its storage at the installed
// size; the active unit keeps the texture it had bound.
void StorePendingImage(xCTexture const& texture, xCGlTexture& record)
{
    // Cleared before the attempt, so a failure is logged once and not retried at every use. A
    // later install with changed dimensions sets it again.
    record.m_bStoragePending = false;
    GLint iBound = 0;
    xGl::GetIntegerv(GL_TEXTURE_BINDING_2D, &iBound);
    // Drops errors left by earlier calls, which StoreEmptyImage would otherwise take for its own
    // failure.
    xGl::GetError();
    // The size comes from the record, which InstallTexture set, so the image matches the last
    // install. Binding here displaces the caller's texture, hence the binding saved before and
    // restored at the end.
    record.Bind();
    if (!StoreEmptyImage(texture.GetPixelFormat(), record.m_u32Width, record.m_u32Height))
        xLog(xSLogLevel::Error, "xGlRenderModule", "No storage for a %ux%u render-target texture of format %d.",
             record.m_u32Width, record.m_u32Height, int(texture.GetPixelFormat()));
    xGl::BindTexture(GL_TEXTURE_2D, GLuint(iBound));
}

template <class T>
T* GetRecord(xIResource const& resource)
{
    // The cast is unchecked: T must be the record type that the resource's own Install method
    // stored. The result is null for a resource that isn't installed.
    return static_cast<T*>(resource._GetRendererData());
}

// Frees a resource's record; its GL objects go too unless they went with a lost context.
template <class T, class TDelete>
void FreeRecord(xIResource& resource, TDelete&& deleteGlObjects)
{
    // Without a record there is nothing to free, so uninstalling twice or before any install does
    // nothing here.
    T* const pRecord = GetRecord<T>(resource);
    if (!pRecord)
        return;
    // After a context loss the names mean nothing, and the new context may have given the same
    // numbers to other objects, so deleting them could destroy a live one. The record itself is
    // ordinary memory and goes in either case.
    if (!resource.IsUninstalledByContextLoss())
        deleteGlObjects(*pRecord);
    delete pRecord;
    resource._SetRendererData(nullptr);
}
} // namespace

// A new module draws into the window.
xIGlRenderModule::xIGlRenderModule() { xCGlWindowDepthClear::SetOnWindow(true); }

// Deletes GL names, so the context that made the depth reader must still be current when the
// module is destroyed. If the reader was never built, or was forgotten at a context loss, the
// names are zero and no GL call is made.
xIGlRenderModule::~xIGlRenderModule() { _ForgetDepthReader(true); }

// Reads the settings again into the members. Passing the member itself to the reader lets a file
// without the key leave the running value to ReadUInt and ReadBool, and without a config file
// nothing changes.
void xIGlRenderModule::ConfigFileModified()
{
    if (!m_pConfigFile)
        return;
    m_pConfigFile->ReadUInt("Render", "QueryMaxWaitMicroSec", m_u32QueryMaxWait);
    m_pConfigFile->ReadBool("Render", "EnableGpuTiming", m_bGpuTiming);
}

void xIGlRenderModule::InitializeModule()
{
    struct xSString
    {
        GLenum m_eName;
        xCTString<char>* m_pText;
    };
    // A string that GL returns as null leaves its member as it was. Assign is reached only with a
    // valid pointer, so the context has to be current for these to be filled.
    for (xSString const& oString : {xSString{GL_RENDERER, &m_sRenderer}, xSString{GL_VENDOR, &m_sVendor},
                                    xSString{GL_VERSION, &m_sVersion}})
        if (GLubyte const* const pText = xGl::GetString(oString.m_eName))
            oString.m_pText->Assign(xCTStr<char>(reinterpret_cast<char const*>(pText)));
    if (m_pConfigFile)
        m_pConfigFile->ReadUInt("Render", "QueryMaxWaitMicroSec", m_u32QueryMaxWait);
    // The state tracker is set up before the base class initializes, so that anything the base
    // does through g_pCurrentGlStates starts from known values.
    InitStatesForNewContext();
    xI3dRenderModule::InitializeModule();
}

// A new context starts with GL's defaults, whatever the tracker remembers from the old one. The
// remembered values are dropped first, then Init sets up the starting states.
void xIGlRenderModule::InitStatesForNewContext()
{
    g_pCurrentGlStates->ResetInternalStates();
    g_pCurrentGlStates->Init();
}

xCTStr<char> xIGlRenderModule::GetName() const
{
    return "GL render module"_xs;
}

void xIGlRenderModule::HardwareContextLost()
{
    // A window depth clear still waiting belonged to the lost context, so it is dropped rather
    // than issued.
    xCGlWindowDepthClear::Drop();
    _ClearRegisteredQueryHandles();
    // The context took the reader's names with it.
    _ForgetDepthReader(false);
}

void xIGlRenderModule::HardwareContextRestored()
{
    // Counterpart of the clearing in HardwareContextLost: the handles were given up there, and the
    // registered queries are issued again here in the new context.
    _ReissueRegisteredQueries();
}

// Returns the record without side effects, null before installation. Use GetGlTextureName instead
// when the texture is about to be sampled or drawn into, since only that gives a pending
// render-target texture its storage.
xCGlTexture* xIGlRenderModule::GetGlTexture(xCTexture const& texture)
{
    return GetRecord<xCGlTexture>(texture);
}

xCGlMeshBuffer* xIGlRenderModule::GetGlMeshBuffer(xCMeshBuffer const& buffer)
{
    return GetRecord<xCGlMeshBuffer>(buffer);
}

// Gives the name for actual use. A null texture and one that isn't installed both yield 0, which
// GL treats as no texture. The first call for a deferred texture also allocates its image, keeping
// the active unit's binding.
xUInt32 xIGlRenderModule::GetGlTextureName(xCTexture const* texture)
{
    xCGlTexture* const pRecord = texture ? GetGlTexture(*texture) : nullptr;
    if (!pRecord)
        return 0u;
    if (pRecord->m_bStoragePending)
        StorePendingImage(*texture, *pRecord);
    return pRecord->m_u32Name;
}

bool xIGlRenderModule::InstallTexture(xCTexture& texture)
{
    // Clears stale errors, because the upload cases below decide success by the GL error state.
    xGl::GetError();
    xUInt32 const u32Changes = texture.GetChangeFlags();
    xCGlTexture* pRecord = GetGlTexture(texture);
    // A new pixel format starts over with a new GL name rather than redefining the old one. With
    // pRecord null again, the code below takes the path of a first install, which also sets
    // filters and wrap modes afresh.
    if (pRecord && (u32Changes & ePixelFormatChanged))
    {
        DeleteTexture(pRecord->m_u32Name);
        delete pRecord;
        pRecord = nullptr;
        texture._SetRendererData(nullptr);
        texture.SetGfxHandle(0);
    }
    // A call with no record or with changed contents uploads. One that carries only the filter or
    // bind bit skips straight to the end, where an existing record is therefore certain.
    if (!pRecord || (u32Changes & (eDimensionsChanged | ePixelsChanged | ePixelFormatChanged)))
    {
        bool const bNew = pRecord == nullptr;
        if (bNew)
        {
            GLuint uName = 0;
            xGl::GenTextures(1, &uName);
            pRecord = new xCGlTexture();
            texture._SetRendererData(pRecord);
            // The name is kept in two places, the record and the texture's handle. Every path that
            // drops the record also resets the handle to 0, and new code has to keep them
            // together.
            pRecord->m_u32Name = uName;
            texture.SetGfxHandle(uName);
        }
        xUInt32 const u32Width = texture.GetWidth();
        xUInt32 const u32Height = texture.GetHeight();
        pRecord->Set(pRecord->m_u32Name, u32Width, u32Height);
        pRecord->Bind();
        // A new or resized texture needs its image defined by TexImage2D. If only the pixels
        // changed, the existing image has the right size and TexSubImage2D can overwrite it in
        // place.
        bool const bFull = bNew || (u32Changes & eDimensionsChanged);
        bool const bDeferred = HasDeferredStorage(texture);
        bool bFailed = false;
        switch (texture.GetPixelFormat())
        {
        case xSTexturePixelFormat::eRGBA8:
        {
            void const* const pSource = texture.GetRawPixels();
            if (bFull || bDeferred)
            {
                SetLinearFilters();
                // Repeat is used only for a square power-of-two texture that has an entry and
                // whose request lacks flag 0x80; 256x256 can qualify, 256x128 can't. GL ES 2.0
                // without extensions treats a repeating texture of other than power-of-two size as
                // incomplete, so everything else clamps.
                bool const bRepeat = texture._GetEntry() && !(texture.GetRequest().m_u32Flags & 0x80u) &&
                                     IsPowerOfTwo(u32Width) && IsPowerOfTwo(u32Height) && u32Width == u32Height;
                SetWrap(GL_TEXTURE_2D, bRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
                if (!bDeferred)
                    xGl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, GLsizei(u32Width), GLsizei(u32Height), 0, GL_RGBA,
                                    GL_UNSIGNED_BYTE, pSource);
            }
            else
                xGl::TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(u32Width), GLsizei(u32Height), GL_RGBA,
                                   GL_UNSIGNED_BYTE, pSource);
            bFailed = HasGlError();
            break;
        }
        case xSTexturePixelFormat::eDepth:
        {
            // Wrap is set on each pass, but the nearest filter below only for a new name. A
            // reinstall keeps the filter, unless the filter-changed bit at the end of the function
            // switches it to linear.
            SetWrap(GL_TEXTURE_2D, GL_CLAMP_TO_EDGE);
            // A deferred texture counts as stored here, because its image is made at first use and
            // a failure is reported then. Otherwise the image is made at once, and a false result
            // rejects the install.
            bool const bStored = bDeferred || StoreEmptyImage(xSTexturePixelFormat::eDepth, u32Width, u32Height);
            if (bNew)
            {
                xGl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
                xGl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            }
            // A depth texture without storage is no texture.
            bFailed = !bStored;
            break;
        }
        case xSTexturePixelFormat::eRGBA16F:
            // A change of pixels alone does nothing for a texture that isn't deferred: this format
            // is only allocated here, never filled from the texture's pixels.
            if (bFull || bDeferred)
            {
                SetWrap(GL_TEXTURE_2D, GL_CLAMP_TO_EDGE);
                SetLinearFilters();
                bFailed = bDeferred ? HasGlError()
                                    : !StoreEmptyImage(xSTexturePixelFormat::eRGBA16F, u32Width, u32Height);
            }
            break;
        case xSTexturePixelFormat::eETC1:
        {
            // ETC1 packs each 4x4 block into 8 bytes, and partial blocks at the edges count as
            // whole ones. A 10x6 texture has 3 by 2 blocks, so 48 bytes. GL rejects the upload
            // when this size doesn't match the dimensions.
            GLsizei const iSize = GLsizei(((u32Height + 3) / 4) * ((u32Width + 3) / 4) * 8);
            xGl::CompressedTexImage2D(GL_TEXTURE_2D, 0, GL_ETC1_RGB8_OES, GLsizei(u32Width), GLsizei(u32Height), 0,
                                      iSize, texture.GetRawPixels());
            bFailed = HasGlError();
            if (!bFailed)
            {
                // Without mips the default filter samples black.
                SetLinearFilters();
                if (!IsPowerOfTwo(u32Width) || !IsPowerOfTwo(u32Height))
                    SetWrap(GL_TEXTURE_2D, GL_CLAMP_TO_EDGE);
            }
            break;
        }
        default: break;
        }
        if (bFailed)
        {
            // A failed upload leaves the texture as if never installed, even when an earlier
            // install had succeeded: no GL name, record or handle. A later install then starts
            // from a new name.
            DeleteTexture(pRecord->m_u32Name);
            delete pRecord;
            texture._SetRendererData(nullptr);
            texture.SetGfxHandle(0);
            return false;
        }
        // Set only after success and on each upload pass, so resizing a render-target texture
        // makes it pending again. The next GetGlTextureName then allocates the image at the new
        // size under the same name, and framebuffers holding that name needn't attach it again.
        pRecord->m_bStoragePending = bDeferred;
    }
    if (u32Changes & eFilterChanged)
    {
        // The bind is needed because the upload branch may have been skipped, in which case
        // another texture could be bound and would get the filters.
        pRecord->Bind();
        SetLinearFilters();
    }
    if (u32Changes & eBindAtEnd)
        pRecord->Bind();
    return true;
}

bool xIGlRenderModule::UninstallTexture(xCTexture& texture)
{
    // The handle is reset outside FreeRecord, which knows only about the record. After a context
    // loss just the GL delete is left out.
    FreeRecord<xCGlTexture>(texture, [](xCGlTexture const& record) { DeleteTexture(record.m_u32Name); });
    texture.SetGfxHandle(0);
    return true;
}

// Uploads the faces straight from their raw pixels into one new cube texture; the faces needn't be
// installed themselves. The record is created last, so a failure partway leaves the cube map's
// renderer data untouched.
bool xIGlRenderModule::InstallCubeMapTexture(xCCubeMapTexture& texture)
{
    GLuint uName = 0;
    xGl::GenTextures(1, &uName);
    xGl::BindTexture(GL_TEXTURE_CUBE_MAP, uName);
    for (unsigned i = 0; i < 6; ++i)
    {
        // An empty face slot is passed over. A face that is there must have RGBA8 pixels in
        // memory; anything else gives up the whole cube map, after unbinding and deleting the name
        // made above.
        xCTexture const* const pFace = texture.GetFace(i).Get();
        if (!pFace)
            continue;
        if (!pFace->GetRawPixels() || pFace->GetPixelFormat() != xSTexturePixelFormat::eRGBA8)
        {
            xGl::BindTexture(GL_TEXTURE_CUBE_MAP, 0);
            DeleteTexture(uName);
            return false;
        }
        // GL numbers the six face targets consecutively as +X, -X, +Y, -Y, +Z, -Z, so the index
        // order of GetFace has to follow that: face 3 goes to negative Y.
        xGl::TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, GL_RGBA, GLsizei(pFace->GetWidth()),
                        GLsizei(pFace->GetHeight()), 0, GL_RGBA, GL_UNSIGNED_BYTE, pFace->GetRawPixels());
    }
    xGl::TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    xGl::TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Clamping keeps filtering at the edge of a face from picking up texels from its opposite
    // edge, which would show as seams.
    SetWrap(GL_TEXTURE_CUBE_MAP, GL_CLAMP_TO_EDGE);
    xGl::TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    xGl::BindTexture(GL_TEXTURE_CUBE_MAP, 0);
    xCGlCubeMapTexture* const pRecord = new xCGlCubeMapTexture();
    pRecord->Set(uName);
    texture._SetRendererData(pRecord);
    return true;
}

bool xIGlRenderModule::UninstallCubeMapTexture(xCCubeMapTexture& texture)
{
    FreeRecord<xCGlCubeMapTexture>(texture, [](xCGlCubeMapTexture const& record) { DeleteTexture(record.m_u32Name); });
    return true;
}

bool xIGlRenderModule::InstallRenderTarget(xCRenderTarget& target)
{
    // Only a target whose size was set.
    if (!target.GetNeedsCreation())
        return true;
    // A reinstall (a resize, an unlock) keeps the framebuffer it already has.
    GLuint uFramebuffer = target.GetGfxHandle();
    if (uFramebuffer == 0)
    {
        // The name is stored in the target's handle at once, so a reinstall finds it there and
        // SetRenderTarget can bind it.
        xGl::GenFramebuffers(1, &uFramebuffer);
        target.SetGfxHandle(uFramebuffer);
    }
    // The record remembers which texture names SetRenderTarget has attached. It is kept across
    // reinstalls along with the framebuffer it describes.
    if (!GetRecord<xSGlRenderTarget>(target))
        target._SetRendererData(new xSGlRenderTarget());
    xGl::BindFramebuffer(GL_FRAMEBUFFER, uFramebuffer);
    // Attaching gives the textures no storage: their first use does.
    if (xCTexture const* const pColor = target.GetColor(0).Get())
        AttachTexture(GL_COLOR_ATTACHMENT0, NameWithoutStorage(*pColor));
    if (xCTexture const* const pDepth = target.GetDepth().Get())
        AttachTexture(GL_DEPTH_ATTACHMENT, NameWithoutStorage(*pDepth));
    // Installing draws nothing: the framebuffer drawn into stays bound (the
    // glue clears the window right after a context restore reinstalls targets).
    xGl::BindFramebuffer(GL_FRAMEBUFFER, m_pCurrentRt ? GLuint(m_pCurrentRt->GetGfxHandle()) : 0u);
    return true;
}

bool xIGlRenderModule::UninstallRenderTarget(xCRenderTarget& target)
{
    // The handle is reset even when the context loss already took the framebuffer, so the next
    // install generates a new one instead of binding a name from the old context.
    if (target.GetGfxHandle() != 0)
    {
        if (!target.IsUninstalledByContextLoss())
        {
            GLuint const uFramebuffer = target.GetGfxHandle();
            xGl::DeleteFramebuffers(1, &uFramebuffer);
        }
        target.SetGfxHandle(0);
    }
    // Deleting null is harmless, so a target that never got a record needs no check. The record
    // holds no GL object of its own and is freed outside the context-loss test.
    delete GetRecord<xSGlRenderTarget>(target);
    target._SetRendererData(nullptr);
    // Deleting the bound framebuffer binds the window.
    if (m_pCurrentRt == &target)
    {
        m_pCurrentRt = nullptr;
        xCGlWindowDepthClear::SetOnWindow(true);
    }
    return true;
}

void xIGlRenderModule::SetRenderTarget(xCRenderTarget* target)
{
    // Only the window bound again keeps what it holds: a target may get
    // other attachments.
    if (target || m_pCurrentRt)
        xCGlClearedFramebuffer::Forget();
    // Must agree with m_pCurrentRt set next: Clear and ReadRenderTargetDepth look at that pointer
    // to decide whether the window's depth clear is deferred or issued. The test above needs the
    // previous pointer, so the assignment can't move up.
    xCGlWindowDepthClear::SetOnWindow(target == nullptr);
    m_pCurrentRt = target;
    xCUInt2 u2Size = m_u2WindowSize;
    if (target)
    {
        u2Size = target->GetSize();
        xGl::BindFramebuffer(GL_FRAMEBUFFER, target->GetGfxHandle());
        xSGlRenderTarget* pRecord = GetRecord<xSGlRenderTarget>(*target);
        // A target can be set without having gone through InstallRenderTarget's record creation,
        // so the record is made here if needed.
        if (!pRecord)
        {
            pRecord = new xSGlRenderTarget();
            target->_SetRendererData(pRecord);
        }
        xCTexture const* const pColor = target->GetColor(0).Get();
        xCTexture const* const pDepth = target->GetDepth().Get();
        bool bAttached = false;
        // GetGlTextureName also allocates a pending image, so storage exists before anything
        // draws. The attach is skipped while the name equals the recorded one, so setting the same
        // target every frame costs no framebuffer changes. A missing texture gives 0, and a
        // changed record then detaches the old one.
        if (xUInt32 const u32Color = GetGlTextureName(pColor); u32Color != pRecord->m_u32AttachedColor)
        {
            AttachTexture(GL_COLOR_ATTACHMENT0, u32Color);
            pRecord->m_u32AttachedColor = u32Color;
            bAttached = true;
        }
        if (xUInt32 const u32Depth = GetGlTextureName(pDepth); u32Depth != pRecord->m_u32AttachedDepth)
        {
            AttachTexture(GL_DEPTH_ATTACHMENT, u32Depth);
            pRecord->m_u32AttachedDepth = u32Depth;
            bAttached = true;
        }
        // An incomplete framebuffer draws nothing: say so once, when it is made.
        if (bAttached && xGl::CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            xLog(xSLogLevel::Error, "xGlRenderModule", "Render target %s is incomplete.", target->GetStreamId().Sz());
    }
    else
        xGl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    // Each switch of target resets the viewport to the full target or window and turns the scissor
    // off. Callers that want another viewport set it after this call, as PrepareRender and
    // BeginRenderingUiOnView do.
    xGl::Viewport(0, 0, GLsizei(u2Size.m_uX), GLsizei(u2Size.m_uY));
    g_pCurrentGlStates->DisableScisors();
}

bool xIGlRenderModule::InstallGfxView(xCGfxView& view)
{
    // The view gets a framebuffer name only; nothing is attached or bound here. The record owns
    // that name, and UninstallGfxView deletes it.
    xSGlView* const pRecord = new xSGlView();
    GLuint uFramebuffer = 0;
    xGl::GenFramebuffers(1, &uFramebuffer);
    pRecord->m_u32Framebuffer = uFramebuffer;
    delete GetRecord<xSGlView>(view);
    view._SetRendererData(pRecord);
    return true;
}

bool xIGlRenderModule::UninstallGfxView(xCGfxView& view)
{
    FreeRecord<xSGlView>(view, [](xSGlView const& record) {
        GLuint const uFramebuffer = record.m_u32Framebuffer;
        xGl::DeleteFramebuffers(1, &uFramebuffer);
    });
    return true;
}

bool xIGlRenderModule::InstallMeshBuffer(xCMeshBuffer& buffer)
{
    xSTriangleMesh const& rMesh = buffer.GetTriMesh();
    unsigned const uVertices = rMesh.GetNbVertices();
    unsigned const uTriangles = rMesh.GetNbTriangles();
    // A mesh with no vertices or no triangles draws nothing, so its buffers are freed rather than
    // filled with nothing. This also covers a mesh that became empty after an earlier install.
    if (uVertices == 0 || uTriangles == 0)
        return UninstallMeshBuffer(buffer);
    xCGlMeshBuffer* pRecord = GetGlMeshBuffer(buffer);
    // The streams wanted depend on whether a record exists already: a first install has nothing to
    // keep. The result is a bit mask tested stream by stream below, and zero means the buffers on
    // the card are up to date.
    xUInt32 const u32Streams = buffer.GetStreamsToUpload(pRecord != nullptr);
    if (buffer.GetUploadDisabled())
        return true;
    if (!pRecord)
    {
        pRecord = new xCGlMeshBuffer();
        buffer._SetRendererData(pRecord);
    }
    if (u32Streams == 0)
        return true;
    // 16-bit indices halve the index data. With the limit of 65534 vertices the highest index is
    // 65533, so every index fits and 65535, which GL may use as the restart index, never occurs.
    bool const b16Bit = uVertices <= 65534;
    xCTVector<xUInt8> vu8Scratch;
    // One buffer serves all conversions, so it is sized for the largest: 16 bytes per vertex for a
    // colour or four floats, or the converted indices. For 100 vertices and 300 triangles that is
    // max(1600, 300 * 3 * 2) = 1800 bytes.
    vu8Scratch.SetLength(std::max(uVertices * 16u, uTriangles * 3u * (b16Bit ? 2u : 4u)), true);
    xUInt8* const pScratch = vu8Scratch.GetData();
    xSVertex const* const pVertices = rMesh.GetVertices().GetData();
    xUInt32 u32Filled = 0;
    // Uploads one element per vertex and marks the stream as written. The element size comes from
    // the stream, so the data must be packed to that size. The mask is what the end of the
    // function uses to tell written streams from leftovers.
    auto const fill = [&](unsigned stream, void const* data) {
        xCGlVxBuffer& rStream = pRecord->m_aoStreams[stream];
        rStream.FillVRamRaw(data, rStream.GetElementSize() * uVertices);
        u32Filled |= 1u << stream;
    };
    // A layer with fewer entries than vertices is treated as absent, because fill reads one
    // element for each vertex and would run past its end.
    auto const findLayer = [&](char const* name) -> xIVertexLayer const* {
        xIVertexLayer const* const pLayer = rMesh.FindVeryexLayer(xCTStr<char>(name));
        return pLayer && pLayer->GetDataCount() >= uVertices ? pLayer : nullptr;
    };
    // Gathers one field of every vertex into the scratch buffer.
    auto const gather = [&](unsigned offset, unsigned bytes) {
        // Packs the field tightly: with 12 bytes each, vertex 5 lands at offset 60. Each call
        // overwrites the last result, so a gathered field has to be uploaded before the next
        // gather. A field of more than 16 bytes would overrun the scratch buffer.
        for (unsigned i = 0; i < uVertices; ++i)
            std::memcpy(pScratch + i * bytes, reinterpret_cast<xUInt8 const*>(pVertices + i) + offset, bytes);
        return pScratch;
    };
    if (u32Streams & xCMeshBuffer::eStreamPositions)
        fill(xCGlMeshBuffer::ePosition, gather(offsetof(xSVertex, m_v3Position), 12));
    if (u32Streams & xCMeshBuffer::eStreamNormals)
        fill(xCGlMeshBuffer::eNormal, gather(offsetof(xSVertex, m_v3Normal), 12));
    // No bit of u32Streams guards this layer or the second UV layer: they are uploaded whenever
    // the mesh has them and any stream at all is due.
    if (xIVertexLayer const* const pBlind = findLayer(xIVertexLayer::c_sNameBlind0.Sz()))
        fill(xCGlMeshBuffer::eBlind0, pBlind->GetDataBuffer());
    if ((u32Streams & xCMeshBuffer::eStreamSkinning) && !rMesh.GetBoneNames().IsEmpty())
    {
        // The engine's own layer name: meshes built or read by the engine carry no other.
        xIVertexLayer const* const pSkinning = findLayer(xIVertexLayer::c_sNameSkinning.Sz());
        // Each element is four one-byte bone indices followed by 16 bytes of weights. The loops
        // below use those offsets directly, so any other size is refused instead of read wrongly.
        if (!pSkinning || pSkinning->GetDataElementSize() != 20)
            return false;
        xUInt8 const* const pSource = static_cast<xUInt8 const*>(pSkinning->GetDataBuffer());
        float* const pOut = reinterpret_cast<float*>(pScratch);
        // The byte indices are widened to floats, four per vertex, which is the 16 bytes per
        // vertex that the scratch buffer allows for. Indices up to 255 are exact as floats.
        for (unsigned i = 0; i < uVertices; ++i)
            for (unsigned j = 0; j < 4; ++j)
                pOut[i * 4 + j] = float(pSource[i * 20 + j]);
        fill(xCGlMeshBuffer::eSkinIndices, pScratch);
        // Reuses the scratch buffer, so the indices above must already be uploaded. The offset of
        // 4 skips the index bytes: the weights of vertex 2 are read from byte 44 and written to
        // byte 32.
        for (unsigned i = 0; i < uVertices; ++i)
            std::memcpy(pScratch + i * 16, pSource + i * 20 + 4, 16);
        fill(xCGlMeshBuffer::eSkinWeights, pScratch);
    }
    if (xIVertexLayer const* const pBinormal = findLayer(xIVertexLayer::c_sNameBinormal.Sz()); pBinormal && (u32Streams & xCMeshBuffer::eStreamBinormals))
        fill(xCGlMeshBuffer::eBinormal, pBinormal->GetDataBuffer());
    if (xIVertexLayer const* const pTangent = findLayer(xIVertexLayer::c_sNameTangent.Sz()); pTangent && (u32Streams & xCMeshBuffer::eStreamTangents))
        fill(xCGlMeshBuffer::eTangent, pTangent->GetDataBuffer());
    if (u32Streams & xCMeshBuffer::eStreamColors)
        fill(xCGlMeshBuffer::eColor, gather(offsetof(xSVertex, m_oColor), 16));
    if (u32Streams & xCMeshBuffer::eStreamTexCoords)
    {
        // A UV1 layer takes the place of the coordinates stored in the vertices, which serve as
        // the fallback when there is no such layer or it is too short.
        xIVertexLayer const* const pUv1 = findLayer(xIVertexLayer::c_sNameUV1.Sz());
        fill(xCGlMeshBuffer::eUVs, pUv1 ? pUv1->GetDataBuffer() : gather(offsetof(xSVertex, m_v2TexCoord), 8));
    }
    if (xIVertexLayer const* const pUv2 = findLayer(xIVertexLayer::c_sNameUV2.Sz()))
        fill(xCGlMeshBuffer::eUV2s, pUv2->GetDataBuffer());
    if (u32Streams & xCMeshBuffer::eStreamTriangles)
    {
        xSTriangle const* const pTriangles = rMesh.GetTriangles().GetData();
        // Reads the triangle array as a flat list of indices, which relies on xSTriangle being
        // exactly three packed 32-bit integers.
        xInt32 const* const pIndices = reinterpret_cast<xInt32 const*>(pTriangles);
        unsigned const uIndices = uTriangles * 3;
        // Just one of the two index streams is written. If a mesh grows from 60000 to 70000
        // vertices, a whole upload fills the 32-bit stream, and the clean-up at the end frees the
        // old 16-bit one because its bit isn't set.
        if (b16Bit)
        {
            xUInt16* const pOut = reinterpret_cast<xUInt16*>(pScratch);
            for (unsigned i = 0; i < uIndices; ++i)
                pOut[i] = xUInt16(pIndices[i]);
            pRecord->m_aoStreams[xCGlMeshBuffer::eIndices16].FillVRamRaw(pOut, uIndices * 2);
            u32Filled |= 1u << xCGlMeshBuffer::eIndices16;
        }
        else
        {
            pRecord->m_aoStreams[xCGlMeshBuffer::eIndices32].FillVRamRaw(pIndices, uIndices * 4);
            u32Filled |= 1u << xCGlMeshBuffer::eIndices32;
        }
    }
    // A whole upload over kept buffers leaves none of the streams it did not write.
    if (u32Streams == buffer.GetStreamsToUpload(false))
        for (unsigned i = 0; i < xCGlMeshBuffer::eStreamCount; ++i)
            if (!(u32Filled & (1u << i)))
                pRecord->m_aoStreams[i].FreeVRam();
    return true;
}

bool xIGlRenderModule::UninstallMeshBuffer(xCMeshBuffer& buffer)
{
    // The record's streams own GL buffers, which FreeVRam releases. After a context loss that step
    // is skipped and the record is simply deleted.
    FreeRecord<xCGlMeshBuffer>(buffer, [](xCGlMeshBuffer& record) { record.FreeVRam(); });
    return true;
}

void xIGlRenderModule::BeginRenderingUiOnView(xCUInt2 const& size)
{
    xI3dRenderModule::BeginRenderingUiOnView(size);
    // Binds the window and sets the viewport to the module's window size; the viewport call
    // further down must come after it to replace that with the size of this pass.
    SetRenderTarget(nullptr);
    // The desktop's quads are placed in the pixels of this pass's size.
    if (xCGl2dRenderModule* const p2dModule = dynamic_cast<xCGl2dRenderModule*>(xCTSingleton<xI2dRenderModule>::GetInstance()))
        p2dModule->SetViewSize(size);
    xGl::Viewport(0, 0, GLsizei(size.m_uX), GLsizei(size.m_uY));
    // The UI is painted in order over the finished picture: no depth test or depth write, no
    // culling, so mirrored quads still show, and alpha blending. Every state that the scene may
    // have left behind is set explicitly.
    xCGlStates& rStates = *g_pCurrentGlStates;
    rStates.SetZTest(xSZTestMode::eOff);
    rStates.SetDepthWrite(false);
    rStates.EnableBlend(true);
    rStates.BlendModeAlpha();
    rStates.SetEnableAlphaTest(false);
    rStates.SetWireframeMode(false);
    rStates.DisablePolygonOffsetFill();
    rStates.SetFaceCulling(xSFaceCulling::eNone);
    rStates.SetBlendEquation(xSBlendEquation::eAdd);
    rStates.EnableTexture2d(true);
}

void xIGlRenderModule::EndRenderingUiOnView()
{
    // The material may not exist, in which case wireframe is turned off directly. Both branches
    // leave the tracker in filled mode.
    if (xCMaterial const* const pUi = GetBuiltInMaterial(eMaterialUi).Get())
        UnApplyMaterial(*pUi);
    else
        g_pCurrentGlStates->SetWireframeMode(false);
}

// This class issues no GL queries: beginning and ending do nothing, a query never becomes ready,
// and its value reads as zero. Code that waits on IsQueryReady therefore needs its own limit.
void xIGlRenderModule::BeginQuery(xCRenderQueryParams&, bool) {}

void xIGlRenderModule::EndQuery(xCRenderQueryParams&) {}

bool xIGlRenderModule::IsQueryReady(xCRenderQueryParams&)
{
    return false;
}

xUInt32 xIGlRenderModule::GetQueryValue(xCRenderQueryParams& query)
{
    query.m_u32Value = 0;
    // The state written into the query is also the return value, so both ways of checking the
    // outcome agree.
    query.m_u32State = 4;
    return 4;
}

xUInt32 xIGlRenderModule::CancelQuery(xCRenderQueryParams& query)
{
    // The base class handles the cancel first; the value and state are zeroed afterwards, so
    // whatever it leaves in them is overwritten.
    xI3dRenderModule::CancelQuery(query);
    query.m_u32Value = 0;
    query.m_u32State = 0;
    return 0;
}

// Call this after ApplyRenderStates, which turns the alpha test off: in the other order a material
// with binary alpha would lose its test.
void xIGlRenderModule::ApplyMaterial(xCMaterial const& material, xCRenderEffect& effect)
{
    xI3dRenderModule::ApplyMaterial(material, effect);
    xCGlStates& rStates = *g_pCurrentGlStates;
    // In wireframe mode the alpha test is left as it stands; only a filled material chooses it,
    // and only binary alpha turns it on.
    if (material.m_bWireframe)
        rStates.SetWireframeMode(true);
    else
    {
        rStates.SetWireframeMode(false);
        rStates.SetEnableAlphaTest(material.GetAlphaMode() == xCMaterial::AlphaMode::Binary);
    }
    rStates.SetFaceCulling(material.GetFaceCulling());
}

void xIGlRenderModule::UnApplyMaterial(xCMaterial const&)
{
    g_pCurrentGlStates->SetWireframeMode(false);
}

// Passes one set of states to the tracker, resetting scissor, polygon offset and blending when the
// set doesn't ask for them, so nothing carries over from the previous draw. Clear relies on this
// to get rid of a scissor.
void xIGlRenderModule::ApplyRenderStates(xCRenderStates const& states)
{
    xI3dRenderModule::ApplyRenderStates(states);
    xCGlStates& rStates = *g_pCurrentGlStates;
    rStates.SetZTest(states.m_u32ZTestMode);
    rStates.SetDepthWrite(states.m_bZWrite);
    if (states.IsScissorEnabled())
        rStates.EnableScisors(states.m_i32ScissorX, states.m_i32ScissorY, xInt32(states.m_u32ScissorWidth),
                              xInt32(states.m_u32ScissorHeight));
    else
        rStates.DisableScisors();
    rStates.SetBlendEquation(xInt32(states.m_u32BlendEquation));
    PolygonOffsetFill(states.m_fPolygonOffsetFactor, states.m_fPolygonOffsetUnits);
    rStates.SetEnableAlphaTest(false);
    // Each known mode enables blending and then picks its factors. Any other value means opaque:
    // blending goes off and the factors stay as they were.
    switch (states.m_u32BlendMode)
    {
    case xSBlendMode::eAlpha:
        rStates.EnableBlend(true);
        rStates.BlendModeAlpha();
        break;
    case xSBlendMode::eAdditive:
        rStates.EnableBlend(true);
        rStates.BlendModeAdditive();
        break;
    case xSBlendMode::eOneOne:
        rStates.EnableBlend(true);
        rStates.BlendModeOneOne();
        break;
    default: rStates.EnableBlend(false); return;
    }
    rStates.SetEnableAlphaTest(false);
}

// The offset is enabled when either term is nonzero, since each shifts depth on its own: factor 0
// with units 1 still moves a surface. Only with both at zero is it disabled.
void xIGlRenderModule::PolygonOffsetFill(float factor, float units)
{
    if (factor != 0.0f || units != 0.0f)
        g_pCurrentGlStates->EnablePolygonOffsetFill(factor, units);
    else
        g_pCurrentGlStates->DisablePolygonOffsetFill();
}

namespace
{
// The corners arrive in clip space already, so the shader needs no matrix. The pixel shader takes
// its coordinate from a uniform, so there are no varyings.
constexpr char c_szDepthReadVertex[] = "attribute vec2 vPosition;\n"
                                       "void main() { gl_Position = vec4(vPosition, 0.0, 1.0); }\n";
// The depth in [0, 1) spread over four bytes, each holding the next 8 bits;
// the far plane itself (which a near-1 constant may round to) as all ones.
constexpr char c_szDepthReadPixel[] = "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
                                      "precision highp float;\n"
                                      "#else\n"
                                      "precision mediump float;\n"
                                      "#endif\n"
                                      "uniform sampler2D Texture0;\n"
                                      "uniform vec2 u_uv;\n"
                                      "void main()\n"
                                      "{\n"
                                      "    float d = texture2D(Texture0, u_uv).r;\n"
                                      "    if (d >= 1.0)\n"
                                      "    {\n"
                                      "        gl_FragColor = vec4(1.0);\n"
                                      "        return;\n"
                                      "    }\n"
                                      "    vec4 v = fract(d * vec4(1.0, 255.0, 65025.0, 16581375.0));\n"
                                      "    gl_FragColor = v - v.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);\n"
                                      "}\n";
} // namespace

bool xIGlRenderModule::_PrepareDepthReader()
{
    // Built on the first depth read and kept. The program name doubles as the sign that everything
    // is ready, because a failure below resets it to zero.
    if (m_u32DepthReadProgram != 0)
        return true;
    // A failed build is remembered so that the compile and its log line don't repeat at every
    // read. _ForgetDepthReader clears the mark, so a new context gets another try.
    if (m_bDepthReaderFailed)
        return false;
    m_u32DepthReadProgram = xCGlInternalShader::CreateProgram(c_szDepthReadVertex, c_szDepthReadPixel);
    if (m_u32DepthReadProgram == 0)
    {
        m_bDepthReaderFailed = true;
        xLogText(xSLogLevel::Error, "xGlRenderModule", "the depth read-back program does not build: depths read far");
        return false;
    }
    m_i32DepthReadPosition = xGl::GetAttribLocation(m_u32DepthReadProgram, "vPosition");
    m_i32DepthReadTexture = xGl::GetUniformLocation(m_u32DepthReadProgram, "Texture0");
    m_i32DepthReadUv = xGl::GetUniformLocation(m_u32DepthReadProgram, "u_uv");
    GLuint uColor = 0;
    xGl::GenTextures(1, &uColor);
    // Names go into the members as soon as they exist, so the failure path below can release them
    // through _ForgetDepthReader.
    m_u32DepthReadColor = uColor;
    GLint iTexture = 0;
    // Saves the binding of the active unit, which the state code outside this function still
    // counts on, and restores it once the 1x1 texture is set up. The framebuffer binding is
    // treated the same way below.
    xGl::GetIntegerv(GL_TEXTURE_BINDING_2D, &iTexture);
    xGl::BindTexture(GL_TEXTURE_2D, uColor);
    // One RGBA8 pixel is enough, because each read draws and fetches a single depth value packed
    // into its four bytes.
    xGl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    xGl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    xGl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    xGl::BindTexture(GL_TEXTURE_2D, GLuint(iTexture));
    GLuint uFramebuffer = 0;
    xGl::GenFramebuffers(1, &uFramebuffer);
    m_u32DepthReadFramebuffer = uFramebuffer;
    GLint iFramebuffer = 0;
    xGl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &iFramebuffer);
    xGl::BindFramebuffer(GL_FRAMEBUFFER, uFramebuffer);
    xGl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, uColor, 0);
    bool const bComplete = xGl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    xGl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(iFramebuffer));
    // A negative position means the program has no such attribute, and the later GLuint cast would
    // turn it into a huge index. Either problem makes the reader unusable.
    if (!bComplete || m_i32DepthReadPosition < 0)
    {
        xLogText(xSLogLevel::Error, "xGlRenderModule", "the depth read-back target is incomplete: depths read far");
        // _ForgetDepthReader clears the failed mark, so the mark has to be set after the call. In
        // the other order every later read would build the reader again.
        _ForgetDepthReader(true);
        m_bDepthReaderFailed = true;
        return false;
    }
    return true;
}

void xIGlRenderModule::_ForgetDepthReader(bool deleteNames)
{
    // With false, the names are only forgotten: they died with a lost context, and the same
    // numbers could belong to new objects. With true, each name is deleted unless it is zero, so a
    // half-built reader can be released too.
    if (deleteNames)
    {
        if (m_u32DepthReadProgram != 0)
            xGl::DeleteProgram(m_u32DepthReadProgram);
        GLuint const uFramebuffer = m_u32DepthReadFramebuffer;
        if (uFramebuffer != 0)
            xGl::DeleteFramebuffers(1, &uFramebuffer);
        GLuint const uColor = m_u32DepthReadColor;
        if (uColor != 0)
            xGl::DeleteTextures(1, &uColor);
    }
    m_u32DepthReadProgram = 0;
    m_u32DepthReadFramebuffer = 0;
    m_u32DepthReadColor = 0;
    m_bDepthReaderFailed = false;
}

void xIGlRenderModule::ReadRenderTargetDepth(xCRenderTarget const& target, xCUInt2 const& pixel, float& depth)
{
    // The read binds a framebuffer of its own.
    if (!m_pCurrentRt)
        xCGlWindowDepthClear::Issue();
    // The answer for every early return: outside the target, no depth texture, or no working
    // reader all read as the far plane. Callers can't tell these from a true depth of 1.
    depth = 1.0f;
    xCTexture const* const pDepth = target.GetDepth().Get();
    // May allocate the depth texture's image if nothing has used it yet. It runs before the state
    // is saved, and it keeps the active unit's binding itself.
    xUInt32 const u32Depth = GetGlTextureName(pDepth);
    xCUInt2 const u2Size = target.GetSize();
    if (!pDepth || u32Depth == 0 || u32Depth == xCGlTexture::c_uNoName || pixel.m_uX >= u2Size.m_uX ||
        pixel.m_uY >= u2Size.m_uY || !_PrepareDepthReader())
        return;
    // What the pass changes, given back after it.
    GLint iFramebuffer = 0, iProgram = 0, iActive = 0, iTexture = 0, iArrayBuffer = 0;
    GLint aiViewport[4] = {0, 0, 0, 0};
    xGl::GetIntegerv(GL_FRAMEBUFFER_BINDING, &iFramebuffer);
    xGl::GetIntegerv(GL_CURRENT_PROGRAM, &iProgram);
    xGl::GetIntegerv(GL_ACTIVE_TEXTURE, &iActive);
    xGl::GetIntegerv(GL_VIEWPORT, aiViewport);
    xGl::GetIntegerv(GL_ARRAY_BUFFER_BINDING, &iArrayBuffer);
    // The texture binding is kept per unit, so unit 0, the one the shader samples, has to be
    // active before its binding is queried. The caller's active unit was saved just above.
    xGl::ActiveTexture(GL_TEXTURE0);
    xGl::GetIntegerv(GL_TEXTURE_BINDING_2D, &iTexture);
    xCGlStates const* const pStates = g_pCurrentGlStates;
    GLenum const aeTests[] = {GL_BLEND, GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_CULL_FACE};
    // Taken from the tracker rather than by asking GL. The tests are then switched directly in GL
    // and put back to these values, so the tracker never learns of the change and stays true.
    // Without a tracker all four count as on.
    bool const abOn[] = {!pStates || pStates->IsBlending(), !pStates || pStates->GetZTest() != 0,
                         !pStates || pStates->IsScissor(),
                         !pStates || pStates->GetFaceCulling() != xSFaceCulling::eNone};
    // Any of these could spoil the single pixel: blending would mix the packed bytes with old
    // contents, a scissor could cut the pixel away, and the depth test or culling could reject the
    // quad.
    for (GLenum const eTest : aeTests)
        xGl::Disable(eTest);

    xGl::BindFramebuffer(GL_FRAMEBUFFER, m_u32DepthReadFramebuffer);
    xGl::Viewport(0, 0, 1, 1);
    xGl::UseProgram(m_u32DepthReadProgram);
    xGl::BindTexture(GL_TEXTURE_2D, u32Depth);
    xGl::Uniform1i(m_i32DepthReadTexture, 0);
    // Half a pixel is added to hit the texel's centre, where filtering can't mix in neighbours. In
    // a target 4 pixels wide, column 0 samples at 0.125 and column 3 at 0.875.
    GLfloat const afUv[2] = {(float(pixel.m_uX) + 0.5f) / float(u2Size.m_uX),
                             (float(pixel.m_uY) + 0.5f) / float(u2Size.m_uY)};
    xGl::Uniform2fv(m_i32DepthReadUv, 1, afUv);
    xGlVertexInput::Flush();
    // With no array buffer bound, GL takes the attribute pointer as an address in client memory,
    // so afCorners can be passed directly. With a buffer bound, the same value would be read as an
    // offset into it.
    xGl::BindBuffer(GL_ARRAY_BUFFER, 0);
    // Four corners in strip order, two triangles covering the whole 1x1 viewport.
    GLfloat const afCorners[8] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    xGl::EnableVertexAttribArray(GLuint(m_i32DepthReadPosition));
    xGl::VertexAttribPointer(GLuint(m_i32DepthReadPosition), 2, GL_FLOAT, GL_FALSE, 0, afCorners);
    xCGlClearedFramebuffer::Forget();
    xGl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    xGl::DisableVertexAttribArray(GLuint(m_i32DepthReadPosition));
    // Starts as all ones, the pattern for the far plane. If ReadPixels fails it writes nothing,
    // and the read falls back to a depth of 1.
    xUInt8 au8Packed[4] = {255, 255, 255, 255};
    xGl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, au8Packed);

    // The texture goes back while unit 0 is still active; only then is the caller's unit selected
    // again. Swapping these two would bind the saved texture to the wrong unit.
    xGl::BindBuffer(GL_ARRAY_BUFFER, GLuint(iArrayBuffer));
    xGl::BindTexture(GL_TEXTURE_2D, GLuint(iTexture));
    xGl::ActiveTexture(GLenum(iActive));
    xGl::UseProgram(GLuint(iProgram));
    xGl::Viewport(aiViewport[0], aiViewport[1], aiViewport[2], aiViewport[3]);
    xGl::BindFramebuffer(GL_FRAMEBUFFER, GLuint(iFramebuffer));
    for (unsigned i = 0; i < 4; ++i)
        if (abOn[i])
            xGl::Enable(aeTests[i]);
    // All ones stands for the far plane and must not go through the sum below, which would give
    // about 1.0039 instead of 1.
    if (au8Packed[0] == 255 && au8Packed[1] == 255 && au8Packed[2] == 255 && au8Packed[3] == 255)
        return;
    // The bytes are digits in base 255, matching the shader's factors 1, 255, 65025 and 16581375.
    // A depth of 0.5 packs to about 127, 127, 127, 128: 0.498039 + 0.001953 + 0.0000077 +
    // 0.00000003 gives 0.5 again.
    depth = float(au8Packed[0]) / 255.0f + float(au8Packed[1]) / 65025.0f + float(au8Packed[2]) / 16581375.0f +
            float(au8Packed[3]) / 4228250625.0f;
}

void xIGlRenderModule::Clear(xCColor const& color, bool clearColor, bool clearDepth, bool)
{
    // GL's clear obeys the depth write mask and the scissor, so depth writing is turned on and the
    // scissor off first. Without that, a depth clear after a pass with depth writes off would do
    // nothing.
    xCRenderStates oStates;
    oStates.m_bZWrite = true;
    ApplyRenderStates(oStates);
    GLbitfield uMask = 0;
    if (clearColor)
    {
        g_pCurrentGlStates->SetClearColor(color);
        uMask |= GL_COLOR_BUFFER_BIT;
    }
    // The window's depth waits for a draw that tests it; a target's is cleared now.
    if (clearDepth && !m_pCurrentRt)
        xCGlWindowDepthClear::Defer();
    else if (clearDepth)
        uMask |= GL_DEPTH_BUFFER_BIT;
    // The mask is empty when only the window's depth was asked for, as that clear is deferred, or
    // when nothing was.
    if (uMask != 0)
        xGl::Clear(uMask);
    // The states above leave no scissor: the whole framebuffer is cleared.
    if (clearColor)
        xCGlClearedFramebuffer::NoteCleared(color);
}

void xIGlRenderModule::PrepareRender(xIRenderLayer& layer, xCGfxView& view)
{
    xI3dRenderModule::PrepareRender(layer, view);
    // The layer's target at its own size; without one, the back buffer at the view's.
    xCRenderTarget* const pTarget = layer.GetRenderTarget().Get();
    // Sets the target's or window's viewport and turns the scissor off. The view's viewport must
    // therefore follow it, and applies only when the layer has no target.
    SetRenderTarget(pTarget);
    if (!pTarget)
        xGl::Viewport(0, 0, GLsizei(view.GetSize().m_uX), GLsizei(view.GetSize().m_uY));
}

// A plain substring search in the extension list, so pass the full name: a shorter one also
// matches any longer name that contains it. A null list counts as having no extensions.
bool xIGlRenderModule::_HasExtension(char const* name) const
{
    GLubyte const* const pExtensions = xGl::GetString(GL_EXTENSIONS);
    return pExtensions && std::strstr(reinterpret_cast<char const*>(pExtensions), name);
}

bool xIGlRenderModule::GetAvailableVideoMemory(xUInt32& kilobytes) const
{
    // Four values, because the ATI query writes four integers; a single GLint would be overrun.
    // Only the first is used, and it is in kilobytes for both vendors' queries.
    GLint aiValues[4] = {0, 0, 0, 0};
    if (_HasExtension("GL_NVX_gpu_memory_info"))
        xGl::GetIntegerv(0x9049, aiValues);
    else if (_HasExtension("GL_ATI_meminfo"))
        xGl::GetIntegerv(0x87FC, aiValues);
    else
    {
        // Zero together with false means unknown, not full. FillCaps passes it on as zero bytes,
        // and AppendFeed leaves the property out.
        kilobytes = 0;
        return false;
    }
    kilobytes = xUInt32(aiValues[0]);
    return true;
}

void xIGlRenderModule::FillCaps(xSRenderModuleCaps& caps)
{
    caps = m_oCaps;
    xUInt32 u32Kilobytes = 0;
    // Widened to 64 bits before multiplying: 8388608 KB, or 8 GB, is 8589934592 bytes, which
    // doesn't fit in 32 bits.
    caps.m_u64VideoMemory = GetAvailableVideoMemory(u32Kilobytes) ? xUInt64(u32Kilobytes) * 1024u : 0u;
}

void xIGlRenderModule::AppendFeed(xIInfoFeedParam& param) const
{
    xI3dRenderModule::AppendFeed(param);
    if (_HasExtension("GL_NVX_gpu_memory_info"))
    {
        // Each property is paired with its query, and the array inside the loop starts at zero, so
        // a refused query reports 0 rather than leftover data.
        for (auto const& oEntry : {std::pair<char const*, GLenum>{"NvxDedicatedVidMem", 0x9047},
                                   std::pair<char const*, GLenum>{"NvxTotalAvailableVidMem", 0x9048},
                                   std::pair<char const*, GLenum>{"NvxCurrentAvailableVidMem", 0x9049}})
        {
            GLint aiValues[4] = {0, 0, 0, 0};
            xGl::GetIntegerv(oEntry.second, aiValues);
            param.AddIntegerProperty(xCTStr<char>(oEntry.first), xInt(aiValues[0]));
        }
    }
    else if (_HasExtension("GL_ATI_meminfo"))
    {
        GLint aiValues[4] = {0, 0, 0, 0};
        xGl::GetIntegerv(0x87FC, aiValues);
        param.AddIntegerProperty("AtiFreeMemory"_xs, xInt(aiValues[0]));
    }
    xUInt32 u32Kilobytes = 0;
    if (GetAvailableVideoMemory(u32Kilobytes))
        param.AddIntegerProperty("FreeMemory (KB)"_xs, xUInt(u32Kilobytes));
    param.AddIntegerProperty("MaxTextureCoords"_xs, xInt(m_oCaps.m_i32MaxTextureCoords));
    param.AddIntegerProperty("MaxTextureSize"_xs, xInt(m_oCaps.m_i32MaxTextureSize));
    param.AddIntegerProperty("MaxFragmentShaderTexturesSamples"_xs, xInt(m_oCaps.m_i32MaxFragmentShaderTexturesSamples));
    param.AddIntegerProperty("MaxFragmentShaderUniforms"_xs, xInt(m_oCaps.m_i32MaxFragmentShaderUniforms));
    param.AddIntegerProperty("MaxVertexShaderUniforms"_xs, xInt(m_oCaps.m_i32MaxVertexShaderUniforms));
    AddStringProperty(param, "GlRenderer", GL_RENDERER, true);
    AddStringProperty(param, "GlVendor", GL_VENDOR, true);
    AddStringProperty(param, "GlVersion", GL_VERSION, true);
    // Unlike the three strings above, this one is written even when GL returns null, so the feed
    // then shows NULL for the extensions.
    AddStringProperty(param, "GlExtensions", GL_EXTENSIONS, false);
}

bool xIGlRenderModule::TakeScreenShotToMemory(xCTVector<xUInt8>& pixels, xCUInt2& size)
{
    // Drops old errors, so the check after ReadBuffer sees only what these two calls raise. A
    // stale error would force the fallback path and unbind the current render target for no
    // reason.
    xGl::GetError();
    bool bReadFramebuffer = false;
    if (xGl::HasReadBuffer())
    {
        // Changes only the read binding: drawing goes on into the current target, so m_pCurrentRt
        // needn't change on this path.
        xGl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        xGl::ReadBuffer(GL_BACK);
        // A GL ES 2.0 context may offer the entry points but refuse the calls.
        bReadFramebuffer = xGl::GetError() == GL_NO_ERROR;
    }
    if (!bReadFramebuffer)
    {
        if (m_pCurrentRt)
            xCGlClearedFramebuffer::Forget();
        // Without a separate read binding, the window has to become the framebuffer for drawing as
        // well. It stays bound afterwards, so the current target and the window flag are updated
        // to match, and a caller that was drawing into a target must set it again.
        xGl::BindFramebuffer(GL_FRAMEBUFFER, 0);
        m_pCurrentRt = nullptr;
        xCGlWindowDepthClear::SetOnWindow(true);
    }
    GLint aiViewport[4] = {0, 0, 0, 0};
    // The picture's size is that of the viewport in force, not the window's stored size, and the
    // read starts at the lower left corner whatever the viewport's origin.
    xGl::GetIntegerv(GL_VIEWPORT, aiViewport);
    xUInt32 const u32Width = xUInt32(std::max(aiViewport[2], 0));
    xUInt32 const u32Height = xUInt32(std::max(aiViewport[3], 0));
    // GL ES guarantees RGBA reads only: read RGBA, then pack to RGB.
    xCTVector<xUInt8> vu8Rgba;
    vu8Rgba.SetLength(u32Width * u32Height * 4, true);
    // Packs rows without padding, matching the width * 4 stride used below. The setting isn't put
    // back, so later reads get it too.
    xGl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    xGl::ReadPixels(0, 0, GLsizei(u32Width), GLsizei(u32Height), GL_RGBA, GL_UNSIGNED_BYTE, vu8Rgba.GetData());
    if (xGl::GetError() != GL_NO_ERROR)
    {
        // On failure both outputs are emptied, so a caller that overlooks the result doesn't find
        // an old picture or size in them.
        pixels.Clear();
        size = xCUInt2(0, 0);
        return false;
    }
    pixels.SetLength(u32Width * u32Height * 3, true);
    for (xUInt32 y = 0; y < u32Height; ++y)
    {
        // The first row is the top of the screen.
        xUInt8 const* pSource = vu8Rgba.GetData() + (u32Height - 1 - y) * u32Width * 4;
        // GL returns the bottom row first, so the rows are copied in reverse: with a height of 4,
        // output row 0 comes from source row 3. Output rows take width * 3 bytes, without padding.
        xUInt8* pOut = pixels.GetData() + y * u32Width * 3;
        for (xUInt32 x = 0; x < u32Width; ++x, pSource += 4, pOut += 3)
        {
            // Copies the three colours and drops alpha; the source steps by 4 bytes and the output
            // by 3.
            pOut[0] = pSource[0];
            pOut[1] = pSource[1];
            pOut[2] = pSource[2];
        }
    }
    size = xCUInt2(u32Width, u32Height);
    return true;
}
