// The GLSL render module: variant installation, binding, parameters, draws.
#include "Common/Gl/xGlslRenderModule.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Gl/xGlCalls.h"
#include "Common/Gl/xGlStates.h"
#include "Common/Gl/xGlTexture.h"
#include "Common/Gl/xGlVxBuffer.h"
#include "Common/Gl/xGlslPreprocessor.h"
#include "Common/Gl/xGlslShaderInfo.h"
#include "Common/Kernel/Application/xDevice.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xDirectory.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Files/xFileContent.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Memory/xMemUtils.h"
#include "Common/Kernel/Memory/xStartOnlyCode.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Draw/xDrawPrimitive.h"
#include "Common/Render/Draw/xRenderContext.h"
#include "Common/Render/Geometry/xMeshBuffer.h"
#include "Common/Render/Geometry/xParticleTank.h"
#include "Common/Render/Geometry/xTrailTank.h"
#include "Common/Render/Module/xParticlesInterlacedVertex.h"
#include "Common/Render/Resources/xCubeMapTexture.h"
#include "Common/Render/Resources/xTexture.h"
#include "Common/Render/Scene/xSkinningAccess.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Shading/xShaderParam.h"
#include "Common/Render/Shading/xShaderParamTypes.h"
#include "Common/Render/Shading/xShaderVariant.h"
#include "Common/Render/Windows/xRenderSettings.h"

#include <cstring>

// Turns shader variants into linked GL programs and draws meshes, particle quads and a full-screen
// quad with them. Installing preprocesses a vertex and a pixel source, then takes the program from
// an installed variant with the same text, from the binary cache, or from the GL compiler, in that
// order. The result hangs on the variant as an xGlslShaderInfo record. Binding makes that record
// and its program the module's current state, which the parameter and mesh code reads for its
// locations, so a variant is installed, bound, given its parameters, drawn with and unbound in
// that order.
xREGISTER_CLASS(xCGlslRenderModule);

namespace
{
// The cast is unchecked: the caller must have matched the parameter's class id to T first, as the
// switch in ApplyParamsToShaderVariant does.
template <class T>
T const& ParamValue(xIShaderParam const& param)
{
    return static_cast<xCTShaderParam<T> const&>(param).GetValue();
}

// Same unchecked cast as ParamValue, for the array classes. It returns the parameter itself, so
// the caller can ask for both the size and the values.
template <class T>
xCTShaderParamArray<T> const& ParamArray(xIShaderParam const& param)
{
    return static_cast<xCTShaderParamArray<T> const&>(param);
}

bool FileExists(xCTString<char> const& path)
{
    return xFile::GetFileExists(path.Sz());
}

// The text with every occurrence of a piece replaced.
xCTString<char> Replaced(xCTStr<char> const& text, char const* from, char const* to)
{
    xCTString<char> sText(text);
    sText.Replace(xCTStr<char>(from), xCTStr<char>(to));
    return sText;
}

// Zero stands for "no object". The fields keep their old names afterwards, so the record must be
// dropped or reset next. A caller that must keep a program alive sets m_u32Program to 0 first, as
// UninstallShaderVariant does for shared programs.
void DeleteShaderObjects(xGlslShaderInfo& info)
{
    if (info.m_u32Program != 0)
        xGl::DeleteProgram(info.m_u32Program);
    if (info.m_u32VertexShader != 0)
        xGl::DeleteShader(info.m_u32VertexShader);
    if (info.m_u32PixelShader != 0)
        xGl::DeleteShader(info.m_u32PixelShader);
}
} // namespace

// The unit table has to start at -1, because ApplyParamsToShaderVariant takes any other value as a
// unit already given to that location.
xCGlslRenderModule::xCGlslRenderModule() : m_oQuadBuffer(false, sizeof(xCParticlesInterlacedVertex))
{
    _ClearTextureUnits();
}

xCGlslRenderModule::~xCGlslRenderModule() = default;

// Starts with no program bound, whatever was bound before. The binary cache needs both the setting
// and a driver that can return program binaries; without a config file the setting keeps the value
// it had.
void xCGlslRenderModule::InitializeModule()
{
    xIGlRenderModule::InitializeModule();
    m_u32BoundProgram = 0;
    m_pBoundShaderInfo = nullptr;
    if (m_pConfigFile)
        m_pConfigFile->ReadBool("Render", "UseLocalBinaryCache", m_bBinaryCacheEnabled);
    // The cache is told the driver's version and renderer strings because a program binary is tied
    // to the driver that made it. An empty string is passed as null.
    m_oBinaryCache.Initialize(m_bBinaryCacheEnabled && xGl::HasProgramBinaries(),
                              m_sVersion.IsEmpty() ? nullptr : m_sVersion.Sz(),
                              m_sRenderer.IsEmpty() ? nullptr : m_sRenderer.Sz(), xAndroid::GetInternalDataPath());
    if (m_oBinaryCache.IsEnabled())
        BuildAvailableBinaryFormatCache();
    _ClearTextureUnits();
}

xIMetaClass* xCGlslRenderModule::GetMetaClass() const
{
    return xCTRegisterClass<xCGlslRenderModule>::ms_pMetaClass;
}

xUInt32 xCGlslRenderModule::GetClassId() const
{
    return c_u32MetaClassId;
}

xCTStr<char> xCGlslRenderModule::GetShaderExtension() const
{
    return ".gl"_xs;
}

// Asks the driver for its binary formats in two steps, the count and then the list, and hands the
// list to the cache. When there is no support, an error on the count or a count of zero, it
// returns with an empty list and tells the cache nothing.
void xCGlslRenderModule::BuildAvailableBinaryFormatCache()
{
    m_viAvailableBinaryFormats.Clear();
    if (!xGl::HasProgramBinaries())
        return;
    // Reads away an error left by earlier GL calls, which the check after the count query would
    // otherwise take for its own.
    xGl::GetError();
    GLint iCount = 0;
    xGl::GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &iCount);
    if (xGl::GetError() != GL_NO_ERROR || iCount <= 0)
        return;
    m_viAvailableBinaryFormats.SetLength(unsigned(iCount), true);
    xGl::GetIntegerv(GL_PROGRAM_BINARY_FORMATS, m_viAvailableBinaryFormats.GetData());
    // A failed list query leaves the entries meaningless, so they are cleared, and the cache then
    // receives an empty list.
    if (xGl::GetError() != GL_NO_ERROR)
        m_viAvailableBinaryFormats.Clear();
    m_oBinaryCache.SetAvailableFormats(m_viAvailableBinaryFormats.GetData(), m_viAvailableBinaryFormats.GetCount());
}

// Null for a variant that is not installed; callers test for it before use. The cast relies on
// this module being the one that set the renderer data.
xGlslShaderInfo* xCGlslRenderModule::GetShaderInfo(xCShaderVariant const& variant)
{
    return static_cast<xGlslShaderInfo*>(variant._GetRendererData());
}

// Expands one stage's source and appends it to text. A new preprocessor serves each call, so names
// defined by the vertex source do not reach the pixel source. On failure the collected errors go
// to the log with the path.
bool xCGlslRenderModule::_Preprocess(xCTStr<char> const& path, xCTBuffer<xCTString<char> const> const& includeFolders,
                                     char const* const* defines, xCTString<char>& text)
{
    // The file's own folder first, then the archive's include folders.
    xCTVector<xCTString<char>> vsFolders;
    xCTStr<char> const sName = xFilePath::GetFileName(path);
    // Keeps the path's folder with its slash, since the preprocessor puts folder and name together
    // as they are. "@shaders/water.gl.px" has 20 characters and its name 11, so the first 9
    // remain: "@shaders/".
    vsFolders.AddCopy(xCTString<char>(path))._CutTo(path.GetLength() - sName.GetLength());
    for (xCTString<char> const& sFolder : includeFolders)
        vsFolders.AddCopy(sFolder);
    xCSourcePreprocessor oPreprocessor;
    if (oPreprocessor.OpenShaderFile(sName, text, vsFolders, defines, true))
        return true;
    xLog(xSLogLevel::Error, "xGlslRenderModule", "%s cannot be preprocessed. %s", path.Sz(),
         oPreprocessor.GetErrors().Sz());
    return false;
}

// Preprocesses and compiles into an existing shader object. On failure the object is already
// deleted, here or in _CompileText, so the caller must not delete it again; on success it stays
// the caller's.
bool xCGlslRenderModule::_CompileShader(xUInt32 shader, xCTStr<char> const& path,
                                        xCTBuffer<xCTString<char> const> const& includeFolders,
                                        char const* const* defines)
{
    xCTString<char> sText;
    if (!_Preprocess(path, includeFolders, defines, sText))
    {
        xGl::DeleteShader(shader);
        return false;
    }
    return _CompileText(shader, path, sText, defines);
}

// Turns compiler arguments into definition lines: "-DX_GLSL=1" becomes "#define X_GLSL 1" and
// "-DX_GLSL" becomes "#define X_GLSL". The list ends at a null pointer, and a null list gives an
// empty text.
xCTString<char> xCGlslRenderModule::BuildDefineText(char const* const* defines)
{
    xCTString<char> sDefines;
    for (char const* const* pDefine = defines; pDefine && *pDefine; ++pDefine)
    {
        sDefines.AddStr("#define "_xs);
        // The first two characters are dropped without a look at them, so an entry must begin with
        // "-D".
        if (std::strlen(*pDefine) > 2)
            sDefines.AddStr(xCTStr<char>(*pDefine + 2));
        sDefines.AddChar('\n');
    }
    // Works on the whole text at once and replaces each '=' in it, so a value must not contain one
    // itself.
    sDefines.Replace('=', ' ');
    return sDefines;
}

// Compiles text that is already preprocessed. It follows the same ownership rule as
// _CompileShader: a failed shader is deleted here, a compiled one is left to the caller.
bool xCGlslRenderModule::_CompileText(xUInt32 shader, xCTStr<char> const& path, xCTString<char> const& sText,
                                      char const* const* defines)
{
    xCTString<char> const sDefines = BuildDefineText(defines);
    // GL joins the strings in this order, so the header and the definitions apply to all of the
    // source after them. Without definitions the source moves up to the second place and the count
    // is 2 instead of 3.
    GLchar const* apszTexts[3] = {c_szPrecisionHeader, nullptr, nullptr};
    GLsizei iCount = 1;
    if (!sDefines.IsEmpty())
        apszTexts[iCount++] = sDefines.Sz();
    apszTexts[iCount++] = sText.Sz();
    xGl::ShaderSource(shader, iCount, apszTexts, nullptr);
    xGl::CompileShader(shader);
    // Starting from GL_FALSE means a status query that writes nothing counts as a failed compile.
    GLint iStatus = GL_FALSE;
    xGl::GetShaderiv(shader, GL_COMPILE_STATUS, &iStatus);
    if (iStatus == GL_FALSE)
    {
        xCTString<char> sLog;
        xGetShaderLog(shader, sLog);
        if (!sLog.IsEmpty())
            xLog(xSLogLevel::Error, "xGlslRenderModule", "%s: %s", path.Sz(), sLog.Sz());
        xGl::DeleteShader(shader);
        return false;
    }
    return true;
}

// Links the record's two shader objects and takes them over: on success and on failure both are
// deleted and their fields set to 0. The outcome is in the record, a program name or 0 with
// m_bLinkFailed set.
void xCGlslRenderModule::LinkProgram(xCShaderVariant&, xGlslShaderInfo& info)
{
    GLuint const uProgram = xGl::CreateProgram();
    // The hint takes effect at the next link, so it must come before LinkProgram; _SaveToCache
    // reads the binary back later.
    if (m_oBinaryCache.IsEnabled())
        xGl::ProgramParameteri(uProgram, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    xGl::AttachShader(uProgram, info.m_u32VertexShader);
    xGl::AttachShader(uProgram, info.m_u32PixelShader);
    xGl::LinkProgram(uProgram);
    // Compiling is done for now: the driver may free what its compiler keeps
    // between compiles (Mesa: its library of built-in functions, some MB)
    // before the program's first draws allocate theirs.
    xGl::ReleaseShaderCompiler();
    GLint iStatus = GL_FALSE;
    xGl::GetProgramiv(uProgram, GL_LINK_STATUS, &iStatus);
    if (iStatus != GL_FALSE)
    {
        info.m_u32Program = uProgram;
        info.m_bLinkFailed = false;
        // GL only marks an attached shader for deletion and keeps it until it is detached.
        // Detaching first makes the deletes below free the objects at once.
        xGl::DetachShader(uProgram, info.m_u32VertexShader);
        xGl::DetachShader(uProgram, info.m_u32PixelShader);
        // The program keeps what it linked: the shader objects, and the
        // compiled code the driver holds for each, go at once.
        xGl::DeleteShader(info.m_u32VertexShader);
        xGl::DeleteShader(info.m_u32PixelShader);
        info.m_u32VertexShader = 0;
        info.m_u32PixelShader = 0;
        // What the driver freed goes back to the system, not only to the heap.
        xMemory::ReturnFreeSystemHeap();
        return;
    }
    xCTString<char> sLog;
    xGetProgramLog(uProgram, sLog);
    if (!sLog.IsEmpty())
        xLog(xSLogLevel::Error, "xGlslRenderModule", "link: %s", sLog.Sz());
    // The shaders are still attached here, so these deletes only mark them; deleting the program
    // detaches them and lets them go.
    xGl::DeleteShader(info.m_u32VertexShader);
    xGl::DeleteShader(info.m_u32PixelShader);
    xGl::DeleteProgram(uProgram);
    info.m_u32VertexShader = 0;
    info.m_u32PixelShader = 0;
    info.m_u32Program = 0;
    info.m_bLinkFailed = true;
}

// Finds the two source files, preprocesses them and gives the variant a record with a linked
// program. When it returns false, the objects it made are deleted and the variant holds no record
// from this call.
bool xCGlslRenderModule::InstallShaderVariant(xCShaderVariant& variant)
{
    xCShader const* const pShader = variant.GetShader();
    if (!pShader)
        return false;
    xCShaderCompileParamOut oDefines;
    variant.GetKey().BuildCompileParams(oDefines);
    xCTString<char> const sRoot = g_sArchiveManagerResourceRootDirectory;
    xCTString<char> sVertexPath;
    xCTString<char> sPixelPath;
    xCTVector<xCTString<char>> vsIncludeFolders;
    bool bSharedDefines = true;
    // Cooked files come as one pair per variant or one pair per shader. For a shader named water
    // with program id 42 it looks for "water.px~UID42.ShaderVariant.gles" and then
    // "water.px.xt.Shader.gles", each with a ".vx" partner. With neither pair complete the install
    // fails; the plain sources are not tried.
    if (xCRenderSettings::Get().m_bCookedVariantsEnabled)
    {
        xCTString<char> const sName = xFilePath::GetFileNameWithoutAllExtensions(pShader->GetStreamId());
        xCTString<char> sVariant = sRoot;
        sVariant.AddStr("_Cooking/@shaders/"_xs);
        sVariant.AddStr(sName);
        xCTString<char> sShared = sVariant;
        sVariant.AddStr(".px"_xs);
        xCTString<char> sKey;
        sKey.Print("~UID%llu.ShaderVariant.gles", variant.GetKey().GetProgramUid());
        sVariant.AddStr(sKey);
        sShared.AddStr(".px.xt.Shader.gles"_xs);
        // The replacement covers the whole path, so a folder name that contains ".px" would change
        // with it.
        xCTString<char> const sVariantVx = Replaced(sVariant, ".px", ".vx");
        xCTString<char> const sSharedVx = Replaced(sShared, ".px", ".vx");
        // Both stages must exist, so a variant's own pixel file is not combined with the shared
        // vertex file.
        if (FileExists(sVariant) && FileExists(sVariantVx))
        {
            sPixelPath = sVariant;
            sVertexPath = sVariantVx;
            // Files cooked for this one variant do not get the two platform definitions added
            // below; the shared pair and the plain sources do.
            bSharedDefines = false;
        }
        else if (FileExists(sShared) && FileExists(sSharedVx))
        {
            sPixelPath = sShared;
            sVertexPath = sSharedVx;
        }
        else
            return false;
    }
    else
    {
        xCTString<char> sBase;
        // The archive entry gives the real path of the source and the folders its includes are
        // looked up in. Without a path from it, the path is built from the resource root and the
        // shader's stream id, and the include folders stay as they are.
        if (xCArchiveEntry const* const pEntry = pShader->_GetEntry())
        {
            xCArchiveManager::GetEntryFilePath(*pEntry, sBase);
            if (pEntry->GetArchive())
                vsIncludeFolders = pEntry->GetArchive()->GetIncludeDirectories();
        }
        if (sBase.IsEmpty())
        {
            sBase = sRoot;
            sBase.AddStr("@shaders/"_xs);
            sBase.AddStr(pShader->GetStreamId());
        }
        // "water.px.xt" becomes "water.gl", from which the two stage names "water.gl.px" and
        // "water.gl.vx" are made.
        sBase.Replace(".px.xt"_xs, ".gl"_xs);
        sPixelPath = sBase;
        sPixelPath.AddStr(".px"_xs);
        sVertexPath = sBase;
        sVertexPath.AddStr(".vx"_xs);
        // A shader may come without a vertex source of its own. It then uses the default one,
        // found through the archives or, failing that, at its fixed place under the root.
        if (!FileExists(sVertexPath))
        {
            // The path is emptied first so that the test after the lookup can tell whether the
            // archives supplied one.
            sVertexPath.Assign(xCTStr<char>());
            if (xCArchiveManager* const pArchives = xCArchiveManager::GetInstance())
                if (xCArchiveEntry* const pDefault =
                        pArchives->FindArchiveEntry(xCResourceRef("shaders"_xs, "_default_vx.gl.vx"_xs, nullptr)))
                    xCArchiveManager::GetEntryFilePath(*pDefault, sVertexPath);
            if (sVertexPath.IsEmpty())
            {
                sVertexPath = sRoot;
                sVertexPath.AddStr("@shaders/_default_vx.gl.vx"_xs);
            }
        }
    }
    // These must be added before preprocessing, which evaluates conditions with them, and before
    // the keys are built, so that both keys include them.
    if (bSharedDefines)
    {
        oDefines.Add("-DX_GLSL=1");
        oDefines.Add("-DX_GLES=1");
    }
    xCTString<char> sVertexText;
    xCTString<char> sPixelText;
    // The sources are expanded before either cache is asked, because the keys hold the expanded
    // text. A change in an included file therefore gives a different key, at the price of reading
    // the files even when the program is already there.
    if (!_Preprocess(sVertexPath, vsIncludeFolders, oDefines.GetTexts(), sVertexText) ||
        !_Preprocess(sPixelPath, vsIncludeFolders, oDefines.GetTexts(), sPixelText))
        return false;
    // The cache file stands for everything the program is built from.
    xCGlProgramBinaryKey oKey(pShader->GetStreamId(), variant.GetKey().GetProgramUid());
    oKey.AddText(pShader->GetArchiveId());
    oKey.AddText(sVertexPath);
    // The expanded text alone does not tell variants apart: macros are left for GL to expand. If
    // QUALITY appears only inside an expression, QUALITY=1 and QUALITY=2 give the same text but
    // different programs.
    oKey.AddText(BuildDefineText(oDefines.GetTexts()));
    oKey.AddText(sVertexText);
    oKey.AddText(sPixelText);
    // A variant that compiles what an installed one compiled takes its program.
    std::string const sShareKey = xCGlProgramShares::BuildKey(oDefines.GetTexts(), sVertexText, sPixelText);
    // This key has no shader name or path in it, unlike the file cache's key, so two different
    // shaders with equal text and definitions can share one program.
    if (xSGlSharedProgram* const pShared = m_oProgramShares.Acquire(sShareKey))
    {
        // The program is shared but the record is not: each variant has its own uniforms, and
        // binding and uninstalling go by record.
        xGlslShaderInfo* const pInfo = new xGlslShaderInfo();
        pInfo->m_u32Program = pShared->m_u32Program;
        pInfo->m_pShared = pShared;
        variant._SetRendererData(pInfo);
        pInfo->ReadUniformsFromProgram(variant);
        pInfo->ReadLocationsFromProgram();
        return true;
    }
    // The driver's compiler and its program storage come on top of all the
    // rest: the start's code gives its pages back first.
    xReleaseStartOnlyCode();
    // A miss or a binary the driver refuses ends in removing the entry. The compile below then
    // writes a new one under the same key.
    if (m_oBinaryCache.IsEnabled())
    {
        if (_LoadFromCache(variant, oKey))
        {
            // _LoadFromCache has already set the record. Adding its program to the shares lets
            // later variants with the same text skip both the file and the compiler.
            GetShaderInfo(variant)->m_pShared = m_oProgramShares.Add(sShareKey, GetShaderInfo(variant)->m_u32Program);
            return true;
        }
        m_oBinaryCache.Remove(oKey);
    }
    GLuint const uVertex = xGl::CreateShader(GL_VERTEX_SHADER);
    // On failure _CompileText has deleted the vertex shader, so nothing is left to free here.
    if (!_CompileText(uVertex, sVertexPath, sVertexText, oDefines.GetTexts()))
        return false;
    GLuint const uPixel = xGl::CreateShader(GL_FRAGMENT_SHADER);
    if (!_CompileText(uPixel, sPixelPath, sPixelText, oDefines.GetTexts()))
    {
        // The pixel shader was deleted by _CompileText; the vertex shader compiled and is still
        // owned here.
        xGl::DeleteShader(uVertex);
        return false;
    }
    xGlslShaderInfo* const pInfo = new xGlslShaderInfo();
    pInfo->m_u32VertexShader = uVertex;
    pInfo->m_u32PixelShader = uPixel;
    variant._SetRendererData(pInfo);
    LinkProgram(variant, *pInfo);
    // A failed link has already deleted the shaders and the program, so only the record itself
    // remains. The variant's pointer is cleared before the record is deleted.
    if (pInfo->m_u32Program == 0)
    {
        if (m_oBinaryCache.IsEnabled())
            m_oBinaryCache.Remove(oKey);
        variant._SetRendererData(nullptr);
        delete pInfo;
        return false;
    }
    if (m_oBinaryCache.IsEnabled())
        _SaveToCache(*pInfo, oKey);
    // Registered only after a successful link, so a failed program cannot be handed to another
    // variant.
    pInfo->m_pShared = m_oProgramShares.Add(sShareKey, pInfo->m_u32Program);
    pInfo->ReadUniformsFromProgram(variant);
    pInfo->ReadLocationsFromProgram();
    return true;
}

// Builds a program from a stored binary. On success the variant has a complete record except for
// m_pShared, which the caller sets; on failure the variant is untouched and the program deleted.
bool xCGlslRenderModule::_LoadFromCache(xCShaderVariant& variant, xCGlProgramBinaryKey const& key)
{
    xInt32 i32Format = 0;
    xCTVector<xUInt8> vu8Bytes;
    if (!m_oBinaryCache.Load(key, i32Format, vu8Bytes))
        return false;
    // Clears an older error, so that the check below speaks for ProgramBinary.
    xGl::GetError();
    GLuint const uProgram = xGl::CreateProgram();
    xGl::ProgramBinary(uProgram, GLenum(i32Format), vu8Bytes.GetData(), GLsizei(vu8Bytes.GetCount()));
    GLint iStatus = GL_FALSE;
    // There are two ways to be refused: a GL error, for instance for an unknown format, or a link
    // status of false when the driver rejects the content. After an error the status is not asked
    // and stays GL_FALSE.
    if (xGl::GetError() == GL_NO_ERROR)
        xGl::GetProgramiv(uProgram, GL_LINK_STATUS, &iStatus);
    if (iStatus == GL_FALSE)
    {
        xGl::DeleteProgram(uProgram);
        return false;
    }
    xGlslShaderInfo* const pInfo = new xGlslShaderInfo();
    pInfo->m_u32Program = uProgram;
    variant._SetRendererData(pInfo);
    pInfo->ReadUniformsFromProgram(variant);
    pInfo->ReadLocationsFromProgram();
    return true;
}

// Reads the linked program back and stores it with its format. Nothing here is reported as a
// failure: without an entry the program is simply compiled again next time.
void xCGlslRenderModule::_SaveToCache(xGlslShaderInfo const& info, xCGlProgramBinaryKey const& key)
{
    GLint iLength = 0;
    xGl::GetProgramiv(info.m_u32Program, GL_PROGRAM_BINARY_LENGTH, &iLength);
    // A length of 0 means the driver has no binary to give for this program.
    if (iLength < 1)
        return;
    xCTVector<xUInt8> vu8Bytes;
    vu8Bytes.SetLength(unsigned(iLength), true);
    GLsizei iWritten = 0;
    GLenum eFormat = 0;
    xGl::GetProgramBinary(info.m_u32Program, iLength, &iWritten, &eFormat, vu8Bytes.GetData());
    // Stores the count the driver wrote, which may be less than the length it announced.
    if (iWritten >= 1)
        m_oBinaryCache.Save(key, xInt32(eFormat), vu8Bytes.GetData(), unsigned(iWritten));
}

// Takes the variant's record away and returns true in all cases, also when there was no record, so
// a second call does nothing.
bool xCGlslRenderModule::UninstallShaderVariant(xCShaderVariant& variant)
{
    xGlslShaderInfo* const pInfo = GetShaderInfo(variant);
    if (!pInfo)
        return true;
    // After a context loss the GL names are no longer valid and could belong to new objects, so
    // DeleteShaderObjects is skipped.
    bool const bLost = variant.IsUninstalledByContextLoss();
    if (pInfo->m_pShared)
    {
        // A shared program goes with its last variant.
        if (m_oProgramShares.Release(pInfo->m_pShared, bLost))
            xGl::DeleteProgram(pInfo->m_u32Program);
        // Other variants may still use the program. With the name set to 0, DeleteShaderObjects
        // below passes over it.
        pInfo->m_pShared = nullptr;
        pInfo->m_u32Program = 0;
    }
    if (!bLost)
        DeleteShaderObjects(*pInfo);
    // The record is deleted next, and the module must not keep a pointer to it.
    if (m_pBoundShaderInfo == pInfo)
    {
        m_pBoundShaderInfo = nullptr;
        m_u32BoundProgram = 0;
    }
    // The parameters' location caches are keyed by the record's serial, which dies with it.
    delete pInfo;
    variant._SetRendererData(nullptr);
    // The uniforms were read from the program that this variant has just given up.
    variant.GrabUniforms().Clear();
    return true;
}

// Checks that one stage compiles, without linking or keeping anything. The flag selects the vertex
// stage. The platform definitions of InstallShaderVariant are not added here, so the given defines
// must hold what the source needs.
bool xCGlslRenderModule::EdTryCompileShader(xCTStr<char> const& name, xCShaderCompileParamOut const& defines,
                                            xCTBuffer<xCTStr<char> const> const& sources, bool flag)
{
    xCTVector<xCTString<char>> vsFolders;
    for (xCTStr<char> const& sFolder : sources)
        vsFolders.AddCopy(xCTString<char>(sFolder));
    GLuint const uShader = xGl::CreateShader(flag ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    // On failure the shader has already been deleted by the call.
    if (!_CompileShader(uShader, name, vsFolders, defines.GetTexts()))
        return false;
    xGl::DeleteShader(uShader);
    return true;
}

// Makes the variant's program current. A variant without a usable program clears the module's
// state instead, so that ApplyParamsToShaderVariant and DrawMeshBuffer return early and do not
// work with the previous variant's locations.
void xCGlslRenderModule::BindShaderVariant(xCShaderVariant& variant)
{
    xGlslShaderInfo* const pInfo = GetShaderInfo(variant);
    if (pInfo && pInfo->m_u32Program != 0 && !pInfo->m_bLinkFailed)
    {
        xGl::UseProgram(pInfo->m_u32Program);
        m_u32BoundProgram = pInfo->m_u32Program;
        m_pBoundShaderInfo = pInfo;
        return;
    }
    m_u32BoundProgram = 0;
    m_pBoundShaderInfo = nullptr;
}

// Ends the use of the bound program and gives its texture units back. With no program bound it
// returns at once and leaves the unit table alone.
void xCGlslRenderModule::UnBindShaderVariant(xCShaderVariant&)
{
    if (m_u32BoundProgram == 0)
        return;
    // Units are handed out from 0 upwards, so those below the next free one are the ones used
    // since the last reset.
    for (xUInt32 i = 0; i < m_u32NextTextureUnit; ++i)
    {
        xGl::ActiveTexture(GL_TEXTURE0 + i);
        xGl::BindTexture(GL_TEXTURE_2D, 0);
    }
    xGl::UseProgram(0);
    m_u32BoundProgram = 0;
    m_pBoundShaderInfo = nullptr;
    // Entries above the highest index used still hold -1, so the reset can stop there: with 3 as
    // the highest, entries 0 to 3 are cleared.
    if (m_i32HighestTableIndex != -1)
        for (xInt32 i = 0; i <= m_i32HighestTableIndex && i < xInt32(c_uTextureUnitTableSize); ++i)
            m_ai32TextureUnits[i] = -1;
    m_u32NextTextureUnit = 0;
    m_i32HighestTableIndex = 0;
}

// Sends the enabled parameters of the set to the bound program. The variant must be the bound one,
// since its uniforms give the locations while the bound record's serial marks them as current.
void xCGlslRenderModule::ApplyParamsToShaderVariant(xCShaderVariant& variant, xCShaderParamSet const& set,
                                                    xCParamApplyHint const&)
{
    if (!m_pBoundShaderInfo)
        return;
    xUInt32 const u32Key = m_pBoundShaderInfo->m_u32Serial;
    for (xIShaderParam* pParam : set.UiGetParams())
    {
        if (!pParam->IsEnabled())
            continue;
        // The cache has two words: [1] is the serial of the record the entry was made for, [0] the
        // uniform's location plus one, with 0 for "not in this program". Location 0 is thus stored
        // as 1. The lookup by name runs only when the serial differs, so repeated use with one
        // program is cheap.
        xUInt32* const pCache = pParam->GrabBackEndCache();
        if (pCache[1] != u32Key)
        {
            pCache[1] = u32Key;
            xIShaderParam const* const pUniform = variant.UiGetParams()._FindParam(pParam->GetGfxId());
            pCache[0] = pUniform ? pUniform->GetBackEndCache()[0] : 0;
        }
        if (pCache[0] == 0)
            continue;
        GLint const iLocation = GLint(pCache[0] - 1);
        xIShaderParam const& rParam = *pParam;
        // The class id decides both the cast and the GL call. The two must agree in type, because
        // nothing checks the cast.
        switch (rParam.GetClassId())
        {
        case xCFloatShaderParam::c_u32MetaClassId: xGl::Uniform1f(iLocation, ParamValue<float>(rParam)); break;
        case xCVec2ShaderParam::c_u32MetaClassId:
            // GL reads the following floats from this address, so the vector's components must lie
            // next to each other, starting at m_fX.
            xGl::Uniform2fv(iLocation, 1, &ParamValue<xCVec2>(rParam).m_fX);
            break;
        case xCVec3ShaderParam::c_u32MetaClassId:
            xGl::Uniform3fv(iLocation, 1, &ParamValue<xCVec3>(rParam).m_fX);
            break;
        case xCVec4ShaderParam::c_u32MetaClassId:
            xGl::Uniform4fv(iLocation, 1, &ParamValue<xCVec4>(rParam).m_fX);
            break;
        case xCMatrix4ShaderParam::c_u32MetaClassId:
            // GL ES 2.0 accepts only GL_FALSE for the transpose argument, so the matrix must
            // already have the layout the shader expects.
            xGl::UniformMatrix4fv(iLocation, 1, GL_FALSE, reinterpret_cast<GLfloat const*>(&ParamValue<xCMatrix4>(rParam)));
            break;
        case xCFloatArrayShaderParam::c_u32MetaClassId:
            xGl::Uniform1fv(iLocation, GLsizei(ParamArray<float>(rParam).GetSize()), ParamArray<float>(rParam).GetValues().GetData());
            break;
        case xCVec2ArrayShaderParam::c_u32MetaClassId:
            xGl::Uniform2fv(iLocation, GLsizei(ParamArray<xCVec2>(rParam).GetSize()),
                            reinterpret_cast<GLfloat const*>(ParamArray<xCVec2>(rParam).GetValues().GetData()));
            break;
        case xCVec3ArrayShaderParam::c_u32MetaClassId:
            xGl::Uniform3fv(iLocation, GLsizei(ParamArray<xCVec3>(rParam).GetSize()),
                            reinterpret_cast<GLfloat const*>(ParamArray<xCVec3>(rParam).GetValues().GetData()));
            break;
        case xCVec4ArrayShaderParam::c_u32MetaClassId:
            xGl::Uniform4fv(iLocation, GLsizei(ParamArray<xCVec4>(rParam).GetSize()),
                            reinterpret_cast<GLfloat const*>(ParamArray<xCVec4>(rParam).GetValues().GetData()));
            break;
        case xCMatrix4ArrayShaderParam::c_u32MetaClassId:
            xGl::UniformMatrix4fv(iLocation, GLsizei(ParamArray<xCMatrix4>(rParam).GetSize()), GL_FALSE,
                                  reinterpret_cast<GLfloat const*>(ParamArray<xCMatrix4>(rParam).GetValues().GetData()));
            break;
        case xCTextureShaderParam::c_u32MetaClassId:
        case xCCubeMapTextureShaderParam::c_u32MetaClassId:
        {
            xUInt32 uUnit;
            // A sampler gets a unit the first time it is applied, and the table keeps it until
            // unbinding. If location 5 comes first and 2 second, they get units 0 and 1, and
            // applying 5 again returns to unit 0. Locations beyond the table take a new unit at
            // each apply.
            if (xUInt32(iLocation) + 1 > c_uTextureUnitTableSize)
                uUnit = m_u32NextTextureUnit++;
            else
            {
                if (m_ai32TextureUnits[iLocation] == -1)
                {
                    m_ai32TextureUnits[iLocation] = xInt32(m_u32NextTextureUnit++);
                    m_i32HighestTableIndex = std::max(m_i32HighestTableIndex, xInt32(iLocation));
                }
                uUnit = xUInt32(m_ai32TextureUnits[iLocation]);
            }
            xGl::ActiveTexture(GL_TEXTURE0 + uUnit);
            if (rParam.GetClassId() == xCTextureShaderParam::c_u32MetaClassId)
                xGl::BindTexture(GL_TEXTURE_2D,
                                 GetGlTextureName(BuildSafeTexture(ParamValue<xCTResourcePtr<xCTexture>>(rParam)).Get()));
            else
            {
                // A cube map that is null or has no renderer data yet binds name 0, which replaces
                // whatever the unit held before.
                xCCubeMapTexture const* const pCube = ParamValue<xCTResourcePtr<xCCubeMapTexture>>(rParam).Get();
                xCGlCubeMapTexture const* const pRecord =
                    pCube ? static_cast<xCGlCubeMapTexture const*>(pCube->_GetRendererData()) : nullptr;
                xGl::BindTexture(GL_TEXTURE_CUBE_MAP, pRecord ? pRecord->m_u32Name : 0u);
            }
            // A sampler uniform takes the unit's number, not the texture's name and not
            // GL_TEXTURE0 plus the number.
            xGl::Uniform1i(iLocation, GLint(uUnit));
            break;
        }
        case xCTextureArrayShaderParam::c_u32MetaClassId:
            // Texture arrays have no uniform binding on GL ES 2.0.
            break;
        case xCIntArrayShaderParam::c_u32MetaClassId: break;
        // Classes without a case above are read as an int, so a new parameter type needs its own
        // case before it can be used.
        default: xGl::Uniform1i(iLocation, ParamValue<int>(rParam)); break;
        }
    }
}

// Fills the palette in the mesh's bone order: entry i combines the pose and the inverse bind
// matrix of skeleton bone boneIndices[i]. Bones beyond c_uMaxBones are left out. With the indices
// {4, -1}, entry 0 is built from bone 4 and entry 1 is the identity.
void xCGlslRenderModule::BuildBonePalette(xCTBuffer<xCMatrix4 const> const& pose,
                                          xCTBuffer<xInt32 const> const& boneIndices,
                                          xCTBuffer<xCMatrix4 const> const& inverseBindPoses,
                                          xCTVector<xCMatrix4>& palette)
{
    unsigned const uCount = std::min(boneIndices.GetCount(), c_uMaxBones);
    palette.SetLength(uCount, true);
    for (unsigned i = 0; i < uCount; ++i)
    {
        xInt32 const i32Bone = boneIndices[i];
        // The index is checked against both arrays, whose lengths may differ. The sign test comes
        // first, because a negative index turns into a huge unsigned one.
        if (i32Bone < 0 || unsigned(i32Bone) >= pose.GetCount() || unsigned(i32Bone) >= inverseBindPoses.GetCount())
            palette[i] = xCMatrix4::Identity;
        else
            palette[i].MulAligned16(pose[unsigned(i32Bone)], inverseBindPoses[unsigned(i32Bone)]);
    }
}

// The base class runs first. A primitive with both a mesh and a particle tank draws its mesh only.
void xCGlslRenderModule::DrawPrimitive(xCDrawPrimitiveEx const& primitive, xCRenderContext* context,
                                       xCRenderEffect* effect)
{
    xIGlRenderModule::DrawPrimitive(primitive, context, effect);
    if (primitive.m_pMeshBuffer)
        DrawMesh(primitive, effect);
    else if (primitive.m_pParticleTank)
    {
        // Without a context the particles face the eye matrix of a default one.
        xCRenderContext oNone;
        DrawParticles(primitive, context ? *context : oNone);
    }
}

namespace
{
// What the tank filler builds with.
struct xSParticleBuild
{
    xIRenderModule* m_pModule;
    xCDrawPrimitiveEx const* m_pPrimitive;
    xCMatrix4 m_m4Camera;
};

// The callback DrawTank uses to write the quads. The context is the build record on DrawParticles'
// stack, which is still alive because DrawTank calls the filler before it returns. The buffers
// must have room for 4 vertices and 6 indices per living particle.
void _xFillParticles(void* context, xUInt8* vertices, void* indices, unsigned indexSize)
{
    xSParticleBuild const& rBuild = *static_cast<xSParticleBuild const*>(context);
    rBuild.m_pModule->_RebuildParticleBuffer(*rBuild.m_pPrimitive,
                                             reinterpret_cast<xCParticlesInterlacedVertex*>(vertices), indices,
                                             indexSize, rBuild.m_m4Camera, true);
}

// Particle and trail tanks both keep an xCGlTank as their renderer data; null means not installed.
xCGlTank* _xGlTank(xIResource const& tank)
{
    return static_cast<xCGlTank*>(tank._GetRendererData());
}

// Creates just the record; a particle tank's buffers are filled at its first draw. An existing
// record is kept, so installing twice loses nothing.
bool _xInstallGlTank(xIResource& tank)
{
    if (!_xGlTank(tank))
        tank._SetRendererData(new xCGlTank());
    return true;
}

bool _xUninstallGlTank(xIResource& tank)
{
    xCGlTank* const pTank = _xGlTank(tank);
    if (!pTank)
        return true;
    // After a context loss the buffers are gone with it: no GL call.
    if (tank.IsUninstalledByContextLoss())
        pTank->HardwareContextLost();
    delete pTank;
    // A cleared pointer makes another uninstall do nothing and lets a later install create a new
    // record.
    tank._SetRendererData(nullptr);
    return true;
}
} // namespace

bool xCGlslRenderModule::InstallParticleTank(xCParticleTank& tank)
{
    return _xInstallGlTank(tank);
}

bool xCGlslRenderModule::UninstallParticleTank(xCParticleTank& tank)
{
    return _xUninstallGlTank(tank);
}

bool xCGlslRenderModule::InstallTrailTank(xCTrailTank& tank)
{
    return _xInstallGlTank(tank);
}

bool xCGlslRenderModule::UninstallTrailTank(xCTrailTank& tank)
{
    return _xUninstallGlTank(tank);
}

// Draws the tank's living particles as quads turned to the eye. An empty tank is skipped before
// its record is looked at, so the error is logged only for a tank that has something to draw.
void xCGlslRenderModule::DrawParticles(xCDrawPrimitiveEx const& primitive, xCRenderContext& context)
{
    xCParticleTank* const pTank = primitive.m_pParticleTank;
    if (!pTank || pTank->m_uLivingCount == 0)
        return;
    xCGlTank* const pGlTank = _xGlTank(*pTank);
    if (!pGlTank)
    {
        xLog(xSLogLevel::Error, "xGlslRenderModule", "particle tank %s drawn before it was installed",
             pTank->GetStreamId().Sz());
        return;
    }
    // The eye's world matrix in the tank's space orients the quads.
    xSParticleBuild oBuild{this, &primitive, context.m_m4BaseEyeWorld};
    // The quads are built in the tank's own space, so the eye is brought there by the inverse
    // world matrix. Without a world matrix, or with the identity, the two spaces are the same and
    // the inversion is saved.
    if (primitive.m_pWorldMatrix && *primitive.m_pWorldMatrix != xCMatrix4::Identity)
    {
        xCMatrix4 oInverse;
        oInverse.Invert(*primitive.m_pWorldMatrix);
        oBuild.m_m4Camera.Mul(oInverse, context.m_m4BaseEyeWorld);
    }
    // These two modes keep the filled buffers from one draw to the next. In the other modes the
    // rebuild test is not called at all and the quads are written anew for each draw.
    bool const bPersistent = pTank->m_iRebuildMode == xCParticleTank::eRebuildOnChange ||
                             pTank->m_iRebuildMode == xCParticleTank::eRebuildOnChangeOrCameraTurn;
    bool const bNeedRebuild = !bPersistent || ParticleBufferNeedRebuild(primitive, oBuild.m_m4Camera);
    DrawTank(*pGlTank, pTank->m_uLivingCount, bPersistent, bNeedRebuild, &_xFillParticles, &oBuild);
    float fFirst = 1.0f, fSecond = 1.0f;
    GetParticleUvHeight(primitive, fFirst, fSecond);
}

void xCGlslRenderModule::DrawMesh(xCDrawPrimitiveEx const& primitive, xCRenderEffect*)
{
    if (!primitive.m_pMeshBuffer || !primitive.m_pMaterial)
        return;
    xCMeshBuffer const& rBuffer = *primitive.m_pMeshBuffer;
    // A mesh without installed triangles, or drawn with no program bound, goes through the base's
    // direct triangle drawing, in white and without bones.
    if (rBuffer.GetInstalledTriangleCount() == 0 || !m_pBoundShaderInfo)
    {
        InternalDrawTriangleMesh(rBuffer.GetTriMesh(), 1.0f, xCTBuffer<xUInt16 const>(), nullptr,
                                 xCTBuffer<xCMatrix4 const>(), &rBuffer, xCColor(1.0f, 1.0f, 1.0f, 1.0f));
        return;
    }
    bool const bSkinned = primitive.m_pBoneMatrices && primitive.m_pBoneMatrices->GetCount() != 0;
    bool const bPalette = bSkinned && _BuildDrawPalette(primitive);
    // Taken after _BuildDrawPalette has run, because resizing the palette may move its storage and
    // leave an earlier view pointing at the old one.
    xCTBuffer<xCMatrix4 const> const oPalette(m_vm4Palette.GetData(), m_vm4Palette.GetCount());
    DrawMeshBuffer(rBuffer, xSGlBindParam::ComputeBufferFlags(*primitive.m_pMaterial, bSkinned),
                   bPalette ? &oPalette : nullptr);
}

// Fills m_vm4Palette for the primitive's skeleton and pose. False when the skinning access, the
// bone matrices or the skeleton is missing, or when the palette comes out empty; the mesh is then
// drawn without a matrix upload.
bool xCGlslRenderModule::_BuildDrawPalette(xCDrawPrimitive const& primitive)
{
    xISkinningAccess const* const pAccess = xISkinningAccess::Get();
    if (!pAccess || !primitive.m_pBoneMatrices || !primitive.m_pSkeleton)
        return false;
    xCTBuffer<xInt32 const> oBones;
    if (primitive.m_pSkinMapping)
        oBones = pAccess->GetMeshToSkeleton(*primitive.m_pSkinMapping);
    else
    {
        // Without a mapping the mesh's bones are the skeleton's, in order.
        unsigned const uCount = std::min(primitive.m_pBoneMatrices->GetCount(), c_uMaxBones);
        // The list is a member, so the view taken of it below is still valid when BuildBonePalette
        // reads it after this block.
        m_vi32IdentityBones.SetLength(uCount, false);
        for (unsigned i = 0; i < uCount; ++i)
            m_vi32IdentityBones[i] = xInt32(i);
        oBones = xCTBuffer<xInt32 const>(m_vi32IdentityBones.GetData(), uCount);
    }
    BuildBonePalette(*primitive.m_pBoneMatrices, oBones, pAccess->GetInverseBindPoses(*primitive.m_pSkeleton),
                     m_vm4Palette);
    return m_vm4Palette.GetCount() != 0;
}

// Draws an installed mesh with the bound program: connects the streams that both the mesh and the
// program have, uploads the palette if there is one and draws by index. Without a record,
// triangles or a bound program it does nothing.
void xCGlslRenderModule::DrawMeshBuffer(xCMeshBuffer const& buffer, xUInt32 bufferFlags,
                                        xCTBuffer<xCMatrix4 const> const* palette)
{
    xCGlMeshBuffer* const pRecord = GetGlMeshBuffer(buffer);
    unsigned const uTriangles = buffer.GetInstalledTriangleCount() ? buffer.GetInstalledTriangleCount()
                                                                   : buffer.GetTriMesh().GetNbTriangles();
    if (!pRecord || uTriangles == 0 || !m_pBoundShaderInfo)
        return;
    // Selects both the index stream and the GL index type, which must go together: 65534 vertices
    // still use 16-bit indices, 65535 use 32-bit ones. The stream chosen must be the one that was
    // filled.
    bool const b16Bit = buffer.GetTriMesh().GetNbVertices() <= 65534;
    xCGlVxBuffer const& rIndices = pRecord->m_aoStreams[b16Bit ? xCGlMeshBuffer::eIndices16 : xCGlMeshBuffer::eIndices32];
    rIndices.Bind();
    xCTBuffer<xSGlBindParam const> const oParams = xSGlBindParam::GetAllParams();
    xUInt32 u32Arrays = 0;
    xInt32 i32ZeroWeights = -1;
    for (unsigned i = 0; i < oParams.GetCount(); ++i)
    {
        xSGlBindParam const& rParam = oParams[i];
        xInt32 const i32Location = m_pBoundShaderInfo->m_ai32AttribLocations[i];
        // A negative location means the program does not use the attribute; 32 is the number of
        // bits in the mask built below.
        if (i32Location < 0 || i32Location >= 32)
            continue;
        xCGlVxBuffer const& rStream = pRecord->m_aoStreams[rParam.m_uStream];
        // All the flags the stream requires must be set; one missing flag leaves the attribute
        // without its array.
        if ((rParam.m_u32RequiredFlags & bufferFlags) != rParam.m_u32RequiredFlags || !rStream.HasName())
        {
            if (rParam.m_uStream == xCGlMeshBuffer::eSkinWeights)
                i32ZeroWeights = i32Location;
            continue;
        }
        // VertexAttribPointer records the buffer bound at that moment, so the bind has to come
        // first.
        rStream.Bind();
        // The component count follows from the element size: 12 bytes are 3 floats. A stride of 0
        // means the elements lie directly behind one another.
        xGl::VertexAttribPointer(GLuint(i32Location), GLint(rStream.GetElementSize() / 4), GL_FLOAT, GL_FALSE, 0, nullptr);
        u32Arrays |= 1u << xUInt32(i32Location);
    }
    xGlVertexInput::UseAttribArrays(u32Arrays);
    // A mesh drawn unskinned by a program that skins gives it zero weights:
    // such a program keeps these vertices where the mesh puts them.
    if (i32ZeroWeights >= 0)
        xGlVertexInput::UseZeroAttrib(xUInt32(i32ZeroWeights));
    // Matrices are of use only to vertices that carry both indices and weights, so the upload
    // waits for both streams.
    if (palette && palette->GetCount() != 0 && pRecord->m_aoStreams[xCGlMeshBuffer::eSkinIndices].HasName() &&
        pRecord->m_aoStreams[xCGlMeshBuffer::eSkinWeights].HasName())
    {
        // GL answers -1 when the program has no such uniform, and the upload to location -1 is
        // then ignored.
        GLint const iLocation = xGl::GetUniformLocation(m_u32BoundProgram, "boneMatrix");
        xGl::UniformMatrix4fv(iLocation, GLsizei(std::min(palette->GetCount(), c_uMaxBones)), GL_FALSE,
                              reinterpret_cast<GLfloat const*>(palette->GetData()));
    }
    xGlBeforeDraw();
    xGl::DrawElements(GL_TRIANGLES, GLsizei(uTriangles * 3), b16Bit ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT, nullptr);
    // Collects the locations the program uses, including those that got no array above, so EndDraw
    // receives more than u32Arrays holds.
    xUInt32 u32Locations = 0;
    for (xInt32 const i32Location : m_pBoundShaderInfo->m_ai32AttribLocations)
        if (i32Location >= 0 && i32Location < 32)
            u32Locations |= 1u << xUInt32(i32Location);
    xGlVertexInput::EndDraw(u32Locations, false);
}

// Points one attribute at its place inside the interleaved particle vertex and adds its bit to the
// mask: location 2 adds 4. The vertex buffer must be bound already. Attributes the program lacks
// are passed over.
void xCGlslRenderModule::_BindVertexStream(unsigned attribute, xUInt32 floats, xUInt32 offset, xUInt32& arrays)
{
    GLint const iLocation = m_pBoundShaderInfo ? m_pBoundShaderInfo->m_ai32InterlacedLocations[attribute] : -1;
    if (iLocation < 0 || iLocation >= 32)
        return;
    xGl::VertexAttribPointer(GLuint(iLocation), GLint(floats), GL_FLOAT, GL_FALSE,
                             GLsizei(sizeof(xCParticlesInterlacedVertex)),
                             reinterpret_cast<void const*>(std::uintptr_t(offset)));
    arrays |= 1u << xUInt32(iLocation);
}

// Draws particles as quads from the tank's buffers and refills these first where needed. A caller
// that passes needRebuild as false must pass the particle count the buffers were filled for, since
// the number of indices drawn comes from this call.
void xCGlslRenderModule::DrawTank(xCGlTank& tank, unsigned particles, bool persistent, bool needRebuild,
                                  xTParticleFiller filler, void* context)
{
    if (particles == 0)
        return;
    bool bRebuild = true;
    // The call to SetTemporaryMode stands first so that it runs in any case; when it answers true,
    // the buffers are filled again whatever the caller says.
    if (persistent)
        bRebuild = tank.SetTemporaryMode(false) || !xCRenderSettings::Get().m_bReuseParticleBuffers || needRebuild;
    else
        tank.SetTemporaryMode(true);
    // Each particle is a quad of 4 corners drawn as two triangles: 10 particles make 40 vertices
    // and 60 indices.
    unsigned const uVertices = particles * 4;
    unsigned const uIndices = particles * 6;
    if (bRebuild)
    {
        tank.BeginWrite();
        unsigned const uSlot = tank.GetWriteSlot();
        xCGlVxBuffer& rVertices = tank.GrabVertices(uSlot);
        // The CPU copy grows but does not shrink, so a changing particle count does not allocate
        // at each draw. A buffer marked as exact size is set up again each time.
        if ((uVertices != rVertices.m_u32CpuCount && uVertices > rVertices.m_u32CpuCount) || rVertices.IsExactSize())
        {
            rVertices.GrabCpuCopy().SetLength(uVertices * sizeof(xCParticlesInterlacedVertex), true);
            xCParticlesInterlacedVertex* const pVertices =
                reinterpret_cast<xCParticlesInterlacedVertex*>(rVertices.GrabCpuCopy().GetData());
            // The fields the filler does not write keep these values, a white colour and zeros.
            // They are set when the copy is resized, not at each rebuild.
            for (unsigned i = 0; i < uVertices; ++i)
                pVertices[i] = xCParticlesInterlacedVertex{{1.0f, 1.0f, 1.0f, 1.0f}, {}, {}, 0.0f, {}};
            rVertices.m_u32CpuCount = uVertices;
        }
        rVertices.m_u32CpuUsed = uVertices;
        // 16383 particles have 65532 vertices and fit 16-bit indices; 16384 have 65536 and need
        // 32-bit ones.
        bool const b32Bit = uVertices > 65535;
        xCGlVxBuffer& rIndices = b32Bit ? tank.GrabIndices32(uSlot) : tank.GrabIndices16(uSlot);
        unsigned const uIndexSize = b32Bit ? 4 : 2;
        // A buffer dropped by a change of mode keeps its CPU count: it uploads again.
        bool const bUpload = rIndices.m_u32CpuUsed != uIndices || !rIndices.HasName();
        // An unchanged count keeps the index buffer already on the GPU. This holds as long as the
        // filler writes the same indices for the same count.
        if (bUpload)
        {
            if (uIndices > rIndices.m_u32CpuCount || rIndices.IsExactSize())
            {
                rIndices.GrabCpuCopy().SetLength(uIndices * uIndexSize, true);
                rIndices.m_u32CpuCount = uIndices;
            }
            rIndices.m_u32CpuUsed = uIndices;
        }
        // Must run before both uploads, which send what it wrote. Without a filler the copies are
        // uploaded as they stand.
        if (filler)
            filler(context, rVertices.GrabCpuCopy().GetData(), rIndices.GrabCpuCopy().GetData(), uIndexSize);
        rVertices.FillVRamRaw(rVertices.GrabCpuCopy().GetData(),
                              uVertices * xUInt32(sizeof(xCParticlesInterlacedVertex)));
        if (bUpload)
            rIndices.FillVRamRaw(rIndices.GrabCpuCopy().GetData(), uIndices * uIndexSize);
        tank.EndWrite();
    }
    tank.BeginRender();
    // Asked for again after BeginRender, because the slot to draw from need not be the one just
    // written.
    unsigned const uSlot = tank.GetRenderSlot();
    tank.GrabVertices(uSlot).Bind();
    xUInt32 u32Arrays = 0;
    _BindVertexStream(xGlslShaderInfo::ePosition, 3, offsetof(xCParticlesInterlacedVertex, m_afPosition), u32Arrays);
    _BindVertexStream(xGlslShaderInfo::eNormal, 3, offsetof(xCParticlesInterlacedVertex, m_afNormal), u32Arrays);
    _BindVertexStream(xGlslShaderInfo::eColor, 4, offsetof(xCParticlesInterlacedVertex, m_afColor), u32Arrays);
    _BindVertexStream(xGlslShaderInfo::eUvs, 2, offsetof(xCParticlesInterlacedVertex, m_afUv), u32Arrays);
    xGlVertexInput::UseAttribArrays(u32Arrays);
    // Works out the index width from the count stored with this slot's vertices. The limit must
    // stay equal to the one used when filling, or the wrong index buffer is bound.
    bool const b32Bit = tank.GrabVertices(uSlot).m_u32CpuUsed > 65535;
    (b32Bit ? tank.GrabIndices32(uSlot) : tank.GrabIndices16(uSlot)).Bind();
    xGlBeforeDraw();
    xGl::DrawElements(GL_TRIANGLES, GLsizei(uIndices), b32Bit ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
    xGlVertexInput::EndDraw(u32Arrays, true);
    tank.EndRender();
}

// Draws two triangles over positions from -1 to 1 at the given depth with the bound program. The
// size argument is not used.
void xCGlslRenderModule::RenderFullScreenQuad(xCUInt2 const&, float depth)
{
    g_pCurrentGlStates->SetWireframeMode(false);
    // One buffer serves every quad; it is filled again only for another depth.
    if (!m_oQuadBuffer.HasName() || !(depth == m_fQuadDepth))
    {
        // The corners go round the quad, so the fan makes the triangles 0-1-2 and 0-2-3. Texture
        // coordinates run from (0, 0) at the lower left to (1, 1) at the upper right.
        xCParticlesInterlacedVertex const aoVertices[4] = {
            {{1.0f, 1.0f, 1.0f, 1.0f}, {}, {0.0f, 0.0f}, 0.0f, {-1.0f, -1.0f, depth}},
            {{1.0f, 1.0f, 1.0f, 1.0f}, {}, {1.0f, 0.0f}, 0.0f, {1.0f, -1.0f, depth}},
            {{1.0f, 1.0f, 1.0f, 1.0f}, {}, {1.0f, 1.0f}, 0.0f, {1.0f, 1.0f, depth}},
            {{1.0f, 1.0f, 1.0f, 1.0f}, {}, {0.0f, 1.0f}, 0.0f, {-1.0f, 1.0f, depth}},
        };
        m_oQuadBuffer.FillVRamRaw(aoVertices, sizeof(aoVertices));
        m_fQuadDepth = depth;
    }
    m_oQuadBuffer.Bind();
    xUInt32 u32Arrays = 0;
    _BindVertexStream(xGlslShaderInfo::ePosition, 3, offsetof(xCParticlesInterlacedVertex, m_afPosition), u32Arrays);
    _BindVertexStream(xGlslShaderInfo::eColor, 4, offsetof(xCParticlesInterlacedVertex, m_afColor), u32Arrays);
    _BindVertexStream(xGlslShaderInfo::eUvs, 2, offsetof(xCParticlesInterlacedVertex, m_afUv), u32Arrays);
    xGlVertexInput::UseAttribArrays(u32Arrays);
    xGlBeforeDraw();
    xGl::DrawArrays(GL_TRIANGLE_FAN, 0, 4);
    xGlVertexInput::EndDraw(u32Arrays, true);
}

// The vertex input begins after the base has prepared and ends before the base does in EndRender,
// so its span lies inside the base's.
void xCGlslRenderModule::PrepareRender(xIRenderLayer& layer, xCGfxView& view)
{
    xIGlRenderModule::PrepareRender(layer, view);
    xGlVertexInput::Begin();
}

void xCGlslRenderModule::EndRender(xIRenderLayer& layer, xCGfxView& view)
{
    xGlVertexInput::End();
    xIGlRenderModule::EndRender(layer, view);
}

// Frees the quad's buffer while the base still has its own resources; RenderFullScreenQuad fills
// it again when it has no name.
void xCGlslRenderModule::FreeModuleResources()
{
    m_oQuadBuffer.FreeVRam();
    xIGlRenderModule::FreeModuleResources();
}

// The GL objects are gone already, so their owners are told to forget them and nothing is freed
// through GL here.
void xCGlslRenderModule::HardwareContextLost()
{
    m_oQuadBuffer.HardwareContextLost();
    m_oProgramShares.ContextLost();
    xGlVertexInput::ContextLost();
    xIGlRenderModule::HardwareContextLost();
}

// Sets the whole table to -1, "no unit yet", and starts again at unit 0. UnBindShaderVariant does
// the same for just the entries that were used.
void xCGlslRenderModule::_ClearTextureUnits()
{
    for (xInt32& i32Unit : m_ai32TextureUnits)
        i32Unit = -1;
    m_i32HighestTableIndex = 0;
    m_u32NextTextureUnit = 0;
}

namespace
{
// Fetches a log through the given call; one shorter than the minimum gives an empty text, which
// the callers do not print. The buffer holds 2048 characters and the end mark, and GL cuts off
// longer logs. It starts zeroed, so it is a valid string even if GL writes nothing.
template <class TGetLog>
void CopyLog(TGetLog&& getLog, GLsizei minimum, xCTString<char>& text)
{
    GLchar acLog[2049] = {};
    GLsizei iLength = 0;
    getLog(GLsizei(sizeof(acLog)), &iLength, acLog);
    if (iLength >= minimum)
        text.Assign(xCTStr<char>(acLog));
    else
        text.Assign(xCTStr<char>());
}
} // namespace

// Shader logs need at least 2 characters, so a log of a single character, such as a lone newline,
// counts as empty.
void xGetShaderLog(xUInt32 shader, xCTString<char>& text)
{
    CopyLog([shader](GLsizei size, GLsizei* length, GLchar* log) { xGl::GetShaderInfoLog(shader, size, length, log); },
            2, text);
}

// Program logs count from 1 character on, unlike shader logs.
void xGetProgramLog(xUInt32 program, xCTString<char>& text)
{
    CopyLog([program](GLsizei size, GLsizei* length, GLchar* log) { xGl::GetProgramInfoLog(program, size, length, log); },
            1, text);
}
