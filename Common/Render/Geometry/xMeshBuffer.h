// The mesh buffer resource: the vertices and triangles a mesh draws, as an
// editable triangle mesh with its bounding box, and the change bits per
// stream that let the render module upload only what changed.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Volumes/xBox3.h"

class xCMatrix4;
class xCMetaClass;
class xCResourceRef;
class xCRscRequest;

class xCMeshBuffer : public xIResource
{
    xMETA_CLASS(xCMeshBuffer, xIResource, 0x000016C1u);

public:
    // The streams of a buffer: bits of the change flags and of the stream mask.
    enum EStream : xUInt32
    {
        eStreamPositions = 0x01,
        eStreamNormals = 0x02,
        eStreamTexCoords = 0x04,
        eStreamColors = 0x08,
        eStreamTriangles = 0x10,
        eStreamBinormals = 0x20,
        eStreamTangents = 0x40,
        eStreamSkinning = 0x80,
        eStreamAll = 0xFF
    };
    // Bytes of one vertex and of one triangle in main memory.
    static constexpr unsigned c_uVertexBytes = 48;
    static constexpr unsigned c_uTriangleBytes = 12;

    static void StaticConstructor(xCMetaClass& meta);

    xCMeshBuffer();
    ~xCMeshBuffer() override;

    static xCTResourcePtr<xCMeshBuffer> Request(xCResourceRef const& reference, xCRscRequest const& request);
    // The request of meshes and buffers read inside another resource: flag
    // 0x04 (keep the main-memory data) when the render settings keep mesh data.
    static xCRscRequest ComputeInnerRequest();

    // Replaces the content by the mesh (transformed by the matrix when one is
    // given); an installed buffer uploads everything again.
    bool LoadFromTriangleMesh(xSTriangleMesh const& mesh, xCMatrix4 const* matrix = nullptr);
    // Empty, then extended by every vertex position.
    void RecomputeBBox();

    bool Serialize(xISerializer& serializer) override;
    void Lock() override;
    void InvalidateAllLockFlags() override;
    void Unlock() override;
    void EstimateMemorySize(unsigned int& ram, unsigned int& vram) const override;
    xCTString<char> DumpInfo() const override;
    bool ReinstallAfterHardwareContextRestored() override;
    bool Install() override;
    bool Uninstall() override;
    void FreeRamData() override;
    void LoadDefault() override;
    void Unload() override;

    // The streams a back end uploads now: the stream mask, narrowed to the
    // changed streams when the counts are those of the lock and the back end
    // already holds a buffer.
    xUInt32 GetStreamsToUpload(bool hasDeviceBuffer) const;

    xSTriangleMesh const& GetTriMesh() const { return m_oTriMesh; }
    // Changes go between Lock and Unlock, with the change bits they need.
    xSTriangleMesh& GrabTriMesh() { return m_oTriMesh; }
    xSTriangleMesh const* UiGetTriMesh() const { return &m_oTriMesh; }
    xCBox3 const& GetBBox() const { return m_oBBox; }
    void SetBBox(xCBox3 const& box) { m_oBBox = box; }
    bool IsBoxFixed() const { return m_bBoxFixed; }
    void SetBoxFixed(bool fixed) { m_bBoxFixed = fixed; }
    xUInt32 GetChangeFlags() const { return m_u32ChangeFlags; }
    void AddChangeFlags(xUInt32 flags) { m_u32ChangeFlags |= flags; }
    unsigned GetLockVertexCount() const { return m_uLockVertexCount; }
    unsigned GetLockTriangleCount() const { return m_uLockTriangleCount; }
    xUInt32 GetUploadDisabled() const { return m_u32UploadDisabled; }
    void SetUploadDisabled(xUInt32 disabled) { m_u32UploadDisabled = disabled; }
    xUInt32 GetStreamMask() const { return m_u32StreamMask; }
    void SetStreamMask(xUInt32 mask) { m_u32StreamMask = mask; }
    float GetSpareFloat() const { return m_fSpare; }
    void SetSpareFloat(float value) { m_fSpare = value; }
    unsigned GetInstalledVertexCount() const { return m_uInstalledVertexCount; }
    unsigned GetInstalledTriangleCount() const { return m_uInstalledTriangleCount; }

private:
    xSTriangleMesh m_oTriMesh;
    xCBox3 m_oBBox;
    bool m_bBoxFixed;
    xUInt32 m_u32ChangeFlags;
    unsigned m_uLockVertexCount;
    unsigned m_uLockTriangleCount;
    xUInt32 m_u32UploadDisabled;
    xUInt32 m_u32StreamMask;
    float m_fSpare;
    unsigned m_uInstalledVertexCount;
    unsigned m_uInstalledTriangleCount;
};

extern xCTLibrary<xCMeshBuffer> g_oMeshBufferLibrary;
