// The mesh: stored form with its embedded or referenced material, and
// installation of its buffer and material.
#include "Common/Render/Geometry/xMesh.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Render/Module/xRenderModule.h"
#include "Common/Render/Shading/xMaterial.h"

// Stores, loads and installs a mesh, which pairs one material with one mesh buffer through shared
// handles. Serialize writes the material first, embedded or as a reference, then the buffer, then
// a text, and the minor version decides which of these parts an older file holds. Install brings
// up the buffer and the material before handing the mesh to the render module. Unlock repeats that
// installation for a mesh already installed.
xREGISTER_CLASS(xCMesh);

namespace
{
constexpr char const* c_szLogTag = "xMesh";
} // namespace

void xCMesh::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor version 2 is the number Serialize assumes when saving; the two must change
    // together.
    oClass.Label("Mesh"_xs).Version(1, 2).Icon(xIcons::Geometry);
    xMETA_GETTER_PROPERTY(oClass, 0x0E41CFF9, UiGetMaterial).SetLabel("Runtime material"_xs);
    xMETA_GETTER_PROPERTY(oClass, 0x0E41CFFA, UiGetMeshBuffer).SetLabel("Runtime mesh buffer"_xs);
}

// The word starts at zero in every new mesh and is not stored, unlike the text, which Serialize
// writes.
xCMesh::xCMesh() : m_u32Unused(0) {}

// Defined here because the header only forward-declares xCMaterial, while this file includes its
// full definition for releasing the handle.
xCMesh::~xCMesh() = default;

xCTResourcePtr<xCMesh> xCMesh::Request(xCResourceRef const& reference, xCRscRequest const& request)
{
    xCTResourcePtr<xCMesh> pMesh;
    g_oMeshLibrary._RequestResource(reference, request, pMesh.GrabBaseHandle(), nullptr);
    return pMesh;
}

// Walks the global list of libraries and returns the first whose resource class has exactly this
// id; the id of a base or derived class does not match.
xILibrary* xFindLibraryByResourceClassId(xUInt32 classId)
{
    xILibrary::xSList* const pList = xILibrary::GetGlobalList();
    if (!pList)
        return nullptr;
    // The list can end in null or in the GetEnd marker, so both are tested before the library is
    // used.
    for (xILibrary* pLibrary = pList->m_pFirst; pLibrary && pLibrary != xILibrary::GetEnd(); pLibrary = pLibrary->GetNext())
    {
        xIMetaClass const* const pClass = pLibrary->GetResourceMetaClass();
        if (pClass && pClass->GetId() == classId)
            return pLibrary;
    }
    return nullptr;
}

// Replaces both handles and reports success even when one of them is null; nothing is installed
// here.
bool xCMesh::LoadFromCollada(xCTResourcePtr<xCMeshBuffer> const& buffer, xCTResourcePtr<xCMaterial> const& material,
                             xCTStr<char> const&, xCTStr<char> const&)
{
    m_pMeshBuffer = buffer;
    m_pMaterial = material;
    return true;
}

void xCMesh::SetMaterialResource(xCTResourcePtr<xCMaterial> const& material) { m_pMaterial = material; }

// The conversion to xIResource needs the full material type, so it is done here and the header's
// UiGetMaterial calls it.
xIResource* xCMesh::GetMaterialResource() const { return m_pMaterial.Get(); }

void xCMesh::DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer const& renderer, xCImDrawOpt const& options) const
{
    if (!m_pMeshBuffer.IsNull())
        renderer.DrawMeshBuffer(m_pMeshBuffer, matrix, options);
}

bool xCMesh::Serialize(xISerializer& serializer)
{
    if (!xIResource::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving uses the current layout, loading the one the file was written with. Minor 0 has
    // neither the MaterialInside flag nor the Name, minor 1 has the flag only, and minor 2 has
    // both.
    xUInt16 const uMinor = bSaving ? xUInt16(2) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (bSaving)
    {
        // Both parts are required for saving, since the code below dereferences both handles.
        if (m_pMaterial.IsNull() || m_pMeshBuffer.IsNull())
        {
            xLog(xSLogLevel::Error, c_szLogTag, "a mesh is saved without a material or a mesh buffer");
            return false;
        }
        if (!_SaveMaterial(serializer))
            return false;
    }
    else
    {
        if (!_LoadMaterial(serializer, uMinor))
            return false;
        // A new dynamic buffer is requested before reading, so the stored data fills that object
        // and not a buffer the mesh held before.
        m_pMeshBuffer = xCMeshBuffer::Request(c_rrDynamicResourceRef, xCMeshBuffer::ComputeInnerRequest());
    }
    if (!serializer.Serialize(*m_pMeshBuffer, "MeshBuffer"))
        return false;
    return uMinor < 2 || serializer.Serialize(m_sUnused, "Name");
}

bool xCMesh::_SaveMaterial(xISerializer& serializer)
{
    xCMaterial& oMaterial = *m_pMaterial;
    // A material made by code has no entry: it travels with the mesh.
    bool bInside = oMaterial._GetEntry() == nullptr;
    if (!serializer.Serialize(bInside, "MaterialInside"))
        return false;
    if (!bInside)
    {
        xCResourceRef oReference = oMaterial.ComputeResourceRef();
        return oReference.Serialize(serializer, "Material");
    }
    // A count of 1 means that this mesh's handle is the only one.
    if (oMaterial.GetRefCount() == 1)
        return serializer.Serialize(static_cast<xISerializable&>(oMaterial), "Material");
    // A shared material is written from a copy of it.
    xISerializable* pCopy = nullptr;
    if (!xISerializable::CloneObject(oMaterial, pCopy) || !pCopy)
        return false;
    bool const bWritten = serializer.Serialize(*pCopy, "Material");
    // The clone is a plain pointer with no handle to release it, so it is destroyed here whether
    // or not the write succeeded.
    pCopy->GetMetaClass()->DestroyObject(pCopy);
    return bWritten;
}

bool xCMesh::_LoadMaterial(xISerializer& serializer, xUInt16 minor)
{
    // The initial value matters for minor 0 files: they carry no flag, so their material is read
    // as embedded.
    bool bInside = true;
    if (minor >= 1 && !serializer.Serialize(bInside, "MaterialInside"))
        return false;
    xCResourceRef oReference;
    if (!bInside && !oReference.Serialize(serializer, "Material"))
        return false;
    if (!bInside)
    {
        // Only the reference was stored, so the library supplies the material, and the result is
        // not tested for null as it is in the embedded case.
        m_pMaterial = xCMaterial::Request(oReference, xCRscRequest::DefaultMaterial);
        return true;
    }
    m_pMaterial = xCMaterial::Request(c_rrDynamicResourceRef, xCRscRequest::DefaultMaterial);
    return !m_pMaterial.IsNull() && serializer.Serialize(static_cast<xISerializable&>(*m_pMaterial), "Material");
}

void xCMesh::Lock() { xIResource::Lock(); }

void xCMesh::Unlock()
{
    // An installed mesh is taken down and installed again so that the render module receives its
    // present contents. This happens before the base Unlock, while the lock is still held. A mesh
    // that is not installed is only unlocked.
    if (IsInstalled())
    {
        UninstallResource(false);
        InstallResource();
    }
    xIResource::Unlock();
}

void xCMesh::EstimateMemorySize(unsigned int& ram, unsigned int& vram) const
{
    xIResource::EstimateMemorySize(ram, vram);
    if (!m_pMeshBuffer.IsNull())
        m_pMeshBuffer->EstimateMemorySize(ram, vram);
}

xCTString<char> xCMesh::DumpInfo() const { return xIResource::DumpInfo(); }

void xCMesh::GetDependantResources(xCTVector<xCResourceRef>& references)
{
    xIResource::GetDependantResources(references);
    if (!m_pMeshBuffer.IsNull())
        m_pMeshBuffer->GetDependantResources(references);
    if (!m_pMaterial.IsNull())
        m_pMaterial->GetDependantResources(references);
}

// The buffer and material come first so that they have been through installation when the module
// gets the mesh. Either may be installed already, for instance through another mesh sharing it,
// and is then skipped. Without a render module the call succeeds.
bool xCMesh::Install()
{
    if (!m_pMeshBuffer.IsNull() && !m_pMeshBuffer->IsInstalled())
        g_oMeshBufferLibrary._InstallResourceNow(*m_pMeshBuffer);
    if (!m_pMaterial.IsNull() && !m_pMaterial->IsInstalled())
        g_oMaterialLibrary._InstallResourceNow(*m_pMaterial);
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return !pModule || pModule->InstallMesh(*this);
}

// Takes down the buffer but leaves the material installed. During Unlock, the Install that follows
// therefore brings the buffer back and passes over the material.
bool xCMesh::Uninstall()
{
    if (!m_pMeshBuffer.IsNull() && m_pMeshBuffer->IsInstalled())
        g_oMeshBufferLibrary._UnInstallResourceNow(*m_pMeshBuffer);
    xIRenderModule* const pModule = xIRenderModule::GetInstance();
    return !pModule || pModule->UninstallMesh(*this);
}

// Only the buffer gets a default; the material handle stays as it was.
void xCMesh::LoadDefault()
{
    xIResource::LoadDefault();
    m_pMeshBuffer = xCMeshBuffer::Request(c_rrDefaultResourceRef, xCRscRequest::Default);
}

void xCMesh::Unload() { xIResource::Unload(); }
