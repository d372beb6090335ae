// The mesh resource: what the renderer draws with one material, a material
// and a mesh buffer. Meshes are stored inside geometries and other objects,
// the buffer always inside, the material inside or by reference.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Render/Geometry/xMeshBuffer.h"

class xCImDrawOpt;
class xCImRenderer;
class xCMaterial;
class xCMatrix4;
class xCMetaClass;
class xCResourceRef;
class xCRscRequest;

class xCMesh : public xIResource
{
    xMETA_CLASS(xCMesh, xIResource, 0x000016C0u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCMesh();
    ~xCMesh() override;

    static xCTResourcePtr<xCMesh> Request(xCResourceRef const& reference, xCRscRequest const& request);

    // Keeps the two handles; the archive and the name are not used.
    bool LoadFromCollada(xCTResourcePtr<xCMeshBuffer> const& buffer, xCTResourcePtr<xCMaterial> const& material,
                         xCTStr<char> const& archive, xCTStr<char> const& name);
    void SetMeshBuffer(xCTResourcePtr<xCMeshBuffer> const& buffer) { m_pMeshBuffer = buffer; }
    void SetMaterialResource(xCTResourcePtr<xCMaterial> const& material);
    void DebugDrawAt(xCMatrix4 const& matrix, xCImRenderer const& renderer, xCImDrawOpt const& options) const;

    bool Serialize(xISerializer& serializer) override;
    void Lock() override;
    void Unlock() override;
    void EstimateMemorySize(unsigned int& ram, unsigned int& vram) const override;
    xCTString<char> DumpInfo() const override;
    void GetDependantResources(xCTVector<xCResourceRef>& references) override;
    bool Install() override;
    bool Uninstall() override;
    void LoadDefault() override;
    void Unload() override;

    xCTResourcePtr<xCMaterial> const& GetMaterial() const { return m_pMaterial; }
    xIResource* GetMaterialResource() const;
    xCTResourcePtr<xCMeshBuffer> const& GetMeshBuffer() const { return m_pMeshBuffer; }
    xIResource* UiGetMaterial() const { return GetMaterialResource(); }
    // A word and a text kept for the mesh's owners; the mesh does not read them.
    xUInt32 GetUserWord() const { return m_u32Unused; }
    void SetUserWord(xUInt32 word) { m_u32Unused = word; }
    xCTString<char> const& GetUserText() const { return m_sUnused; }
    xCMeshBuffer* UiGetMeshBuffer() const { return m_pMeshBuffer.Get(); }

private:
    bool _SaveMaterial(xISerializer& serializer);
    bool _LoadMaterial(xISerializer& serializer, xUInt16 minor);

    xUInt32 m_u32Unused;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCTResourcePtr<xCMeshBuffer> m_pMeshBuffer;
    xCTString<char> m_sUnused;
};

extern xCTLibrary<xCMesh> g_oMeshLibrary;

// The library of the resource class of that id, null when there is none
// (for the classes of other units that a mesh or geometry reads).
xILibrary* xFindLibraryByResourceClassId(xUInt32 classId);
