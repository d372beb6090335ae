// The mesh buffer: stored form, locks, installation through the render module.
#include "Common/Render/Geometry/xMeshBuffer.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Windows/xRenderSettings.h"

// Holds a triangle mesh and its bounding box in main memory and hands them to the render module
// for the device copy. An edit runs Lock, changes, AddChangeFlags, Unlock: Lock records the counts
// and clears the flags, and Unlock installs an installed buffer again when a flag is set.
// GetStreamsToUpload compares the current counts with the recorded ones to choose between the
// changed streams and the whole mask. Install may then clear the main-memory mesh, so the
// installed counts are kept apart from it.
xREGISTER_CLASS(xCMeshBuffer);

namespace
{
// The request flag that keeps the main-memory data after installation.
constexpr xUInt32 c_u32KeepRamData = 0x04;
} // namespace

void xCMeshBuffer::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("MeshBuffer"_xs).Version(1, 3).Icon(xIcons::Geometry);
    xMETA_GETTER_PROPERTY(oClass, 0x0E41CFFB, UiGetTriMesh).SetLabel("Triangle mesh"_xs);
    // Buffers hold device objects: the library takes part in context loss.
    g_oMeshBufferLibrary.SetHardwareContext(EHardwareRessourceContext::eGraphics);
}

xCMeshBuffer::xCMeshBuffer()
    : m_oBBox(xCBox3::Inverted), m_bBoxFixed(false), m_u32ChangeFlags(0), m_uLockVertexCount(0),
      m_uLockTriangleCount(0), m_u32UploadDisabled(0), m_u32StreamMask(0xFFFFFFFFu), m_fSpare(0.0f),
      m_uInstalledVertexCount(0), m_uInstalledTriangleCount(0)
{
}

xCMeshBuffer::~xCMeshBuffer() = default;

xCTResourcePtr<xCMeshBuffer> xCMeshBuffer::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCMeshBuffer> pBuffer;
    g_oMeshBufferLibrary._RequestResource(reference, request, pBuffer.GrabBaseHandle(), nullptr);
    return pBuffer;
}

xCRscRequest xCMeshBuffer::ComputeInnerRequest()
{
    return xCRscRequest(xCRenderSettings::Get().m_bKeepMeshData ? c_u32KeepRamData : 0u);
}

bool xCMeshBuffer::LoadFromTriangleMesh(xSTriangleMesh const& mesh, xCMatrix4 const* matrix)
{
    bool const bInstalled = IsInstalled();
    if (bInstalled)
        Lock();
    m_oTriMesh.ClearContent();
    if (matrix)
        m_oTriMesh.AddMesh(mesh, *matrix, false);
    else
        m_oTriMesh.AddMesh(mesh, false);
    xPlatform::NotifyProcessUpdate(1.0f);
    // The box is rebuilt here even when it is marked fixed; that mark only holds back the rebuild
    // in Unlock.
    RecomputeBBox();
    if (bInstalled)
    {
        // Comes after Lock, which zeroes the flags, and before Unlock, which skips the
        // installation while they are zero.
        InvalidateAllLockFlags();
        Unlock();
    }
    return true;
}

void xCMeshBuffer::RecomputeBBox()
{
    m_oBBox = xCBox3::Inverted;
    for (xSVertex const& oVertex : m_oTriMesh.GetVertices())
        m_oBBox.Extend(oVertex.m_v3Position);
}

bool xCMeshBuffer::Serialize(xISerializer& serializer)
{
    if (!xIResource::Serialize(serializer) || !m_oTriMesh.Serialize(serializer))
        return false;
    // Saving writes the layout of minor version 3, the one StaticConstructor declares; loading
    // follows the stored version. Minor 0 holds the mesh alone, 1 adds the box, 2 adds a float
    // that is read and dropped, and 3 has the spare float in that place.
    xUInt16 const uMinor = serializer.IsSaving() ? xUInt16(3) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uMinor >= 1 && !m_oBBox.Serialize(serializer, "BBox"))
        return false;
    if (uMinor == 2)
    {
        float fDropped = 0.0f;
        if (!serializer.Serialize(fDropped, nullptr))
            return false;
    }
    return uMinor < 3 || serializer.Serialize(m_fSpare, nullptr);
}

void xCMeshBuffer::Lock()
{
    xIResource::Lock();
    m_u32ChangeFlags = 0;
    m_uLockVertexCount = m_oTriMesh.GetNbVertices();
    m_uLockTriangleCount = m_oTriMesh.GetNbTriangles();
}

// With both counts at 0 a filled mesh differs from the lock, and with all flags set an empty one
// still gets the full mask, so GetStreamsToUpload answers the whole stream mask either way.
void xCMeshBuffer::InvalidateAllLockFlags()
{
    m_u32ChangeFlags = 0xFFFFFFFFu;
    m_uLockVertexCount = 0;
    m_uLockTriangleCount = 0;
}

void xCMeshBuffer::Unlock()
{
    if (m_u32ChangeFlags != 0)
    {
        // Done before the installation, because Install may clear the vertices the box is computed
        // from.
        if ((m_u32ChangeFlags & eStreamPositions) && !m_bBoxFixed)
            RecomputeBBox();
        // Installed again over its device buffers, which the render module
        // refills in place: only the changed streams when the counts hold.
        if (IsInstalled())
            InstallResource();
        m_uLockVertexCount = m_oTriMesh.GetNbVertices();
        m_uLockTriangleCount = m_oTriMesh.GetNbTriangles();
        m_u32ChangeFlags = 0;
    }
    xIResource::Unlock();
}

// With equal counts, a device buffer and flags 0x09 (positions and colors), a full mask gives
// 0x09. One vertex more gives the whole mask, since the unchanged vertex streams then have a new
// length too.
xUInt32 xCMeshBuffer::GetStreamsToUpload(bool hasDeviceBuffer) const
{
    bool const bSameCounts =
        m_oTriMesh.GetNbVertices() == m_uLockVertexCount && m_oTriMesh.GetNbTriangles() == m_uLockTriangleCount;
    if (bSameCounts && hasDeviceBuffer)
        return m_u32StreamMask & m_u32ChangeFlags;
    return m_u32StreamMask;
}

void xCMeshBuffer::EstimateMemorySize(unsigned int& ram, unsigned int& vram) const
{
    xIResource::EstimateMemorySize(ram, vram);
    // 4 vertices and 2 triangles add 4 * 48 + 2 * 12 = 216 bytes. The video part uses the
    // installed counts, which outlive FreeRamData.
    ram += m_oTriMesh.GetNbTriangles() * c_uTriangleBytes + m_oTriMesh.GetNbVertices() * c_uVertexBytes;
    if (IsInstalled())
        vram += m_uInstalledTriangleCount * c_uTriangleBytes + m_uInstalledVertexCount * c_uVertexBytes;
}

xCTString<char> xCMeshBuffer::DumpInfo() const
{
    xCTString<char> sInfo;
    xStringBlindFormat(sInfo, "{0} Vx {1} Tri", m_oTriMesh.GetNbVertices(), m_oTriMesh.GetNbTriangles());
    return sInfo;
}

bool xCMeshBuffer::ReinstallAfterHardwareContextRestored()
{
    InstallResource();
    return xIResource::ReinstallAfterHardwareContextRestored();
}

bool xCMeshBuffer::Install()
{
    // Without a back end there is nothing to upload to; the data stays.
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (!pModule)
        return true;
    if (!pModule->InstallMeshBuffer(*this))
        return false;
    // Taken before FreeRamData, which would leave both counts at 0.
    m_uInstalledVertexCount = m_oTriMesh.GetNbVertices();
    m_uInstalledTriangleCount = m_oTriMesh.GetNbTriangles();
    // Either the render setting or this buffer's own request flag is enough to keep the data.
    if (!xCRenderSettings::Get().m_bKeepMeshData && !GetRequest().HasFlags(c_u32KeepRamData))
        FreeRamData();
    return true;
}

bool xCMeshBuffer::Uninstall()
{
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    if (pModule && !pModule->UninstallMeshBuffer(*this))
        return false;
    // A refusal by the module returns earlier and keeps the counts for the memory estimate.
    m_uInstalledVertexCount = 0;
    m_uInstalledTriangleCount = 0;
    return true;
}

void xCMeshBuffer::FreeRamData() { m_oTriMesh.ClearContent(); }

void xCMeshBuffer::LoadDefault()
{
    xIResource::LoadDefault();
    m_oTriMesh.BuildCenteredBox(xCVec3::UnitAll, xColors::White, true);
    RecomputeBBox();
}

void xCMeshBuffer::Unload()
{
    m_oTriMesh.ClearContent();
    xIResource::Unload();
}
