// GL buffer objects: one buffer (xCGlVxBuffer), the per-stream buffers of a
// mesh buffer (xCGlMeshBuffer) and the double-buffered dynamic buffers of a
// particle or trail tank (xCGlTank).
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/xTypes/xTypes.h"

class xCGlVxBuffer
{
public:
    static constexpr xUInt32 c_uNoName = 0xFFFFFFFFu;

    explicit xCGlVxBuffer(bool dynamic = false, xUInt32 elementSize = 0, bool elementArray = false);
    // The owner deletes the GL buffer first (FreeVRam or HardwareContextLost).
    ~xCGlVxBuffer() = default;

    void Bind() const;
    // Reuses the GL buffer for the same size (or a smaller one without exact size), else makes a new one.
    void FillVRamRaw(void const* data, xUInt32 bytes);
    void FreeVRam();
    // The context is gone, and its buffer with it: no GL call.
    void HardwareContextLost();
    // A change of usage drops the GL buffer, so the next fill makes one with the new usage.
    void SetTemporary(bool dynamic);

    bool HasName() const { return m_u32Name != c_uNoName; }
    xUInt32 GetName() const { return m_u32Name; }
    xUInt32 GetTarget() const { return m_u32Target; }
    xUInt32 GetElementSize() const { return m_u32ElementSize; }
    void SetElementSize(xUInt32 size) { m_u32ElementSize = size; }
    xUInt32 GetCapacity() const { return m_u32Capacity; }
    xUInt32 GetUsed() const { return m_u32Used; }
    bool IsDynamic() const { return m_bDynamic; }
    void SetExactSize(bool exact) { m_bExactSize = exact; }
    bool IsExactSize() const { return m_bExactSize; }

    // The CPU copy of tanks, in elements of the element size.
    xCTVector<xUInt8>& GrabCpuCopy() { return m_vu8CpuCopy; }
    xUInt32 m_u32CpuCount = 0;
    xUInt32 m_u32CpuUsed = 0;

private:
    xUInt32 m_u32Target;
    xUInt32 m_u32Name = c_uNoName;
    xUInt32 m_u32ElementSize;
    xUInt32 m_u32Capacity = 0;
    xUInt32 m_u32Used = 0;
    bool m_bDynamic;
    bool m_bExactSize = true;
    xCTVector<xUInt8> m_vu8CpuCopy;
};

class xCGlMeshBuffer
{
public:
    enum EStream : unsigned
    {
        ePosition = 0,
        eNormal = 1,
        eBinormal = 2,
        eTangent = 3,
        eColor = 4,
        eUVs = 5,
        eUV2s = 6,
        eIndices16 = 7,
        eIndices32 = 8,
        eSkinWeights = 9,
        eSkinIndices = 10,
        eBlind0 = 11,
        eStreamCount = 12
    };

    xCGlMeshBuffer();
    void FreeVRam();
    void HardwareContextLost();

    xCGlVxBuffer m_aoStreams[eStreamCount];
};

class xCGlTank
{
public:
    static constexpr xUInt32 c_uVertexBytes = 52;

    xCGlTank();
    // Deletes the GL buffers that still have a name.
    ~xCGlTank();
    xCGlTank(xCGlTank const&) = delete;
    xCGlTank& operator=(xCGlTank const&) = delete;

    // False when the mode is unchanged; a change drops the buffers whose usage changes.
    bool SetTemporaryMode(bool temporary);
    void BeginWrite();
    void EndWrite() { m_bWriting = false; }
    void BeginRender();
    void EndRender() { m_bRendering = false; }
    void HardwareContextLost();

    xCGlVxBuffer& GrabVertices(unsigned slot) { return m_aoBuffers[slot & 1]; }
    xCGlVxBuffer& GrabIndices16(unsigned slot) { return m_aoBuffers[2 + (slot & 1)]; }
    xCGlVxBuffer& GrabIndices32(unsigned slot) { return m_aoBuffers[4 + (slot & 1)]; }
    unsigned GetRenderSlot() const { return m_uRenderSlot; }
    unsigned GetWriteSlot() const { return m_uWriteSlot; }
    bool IsTemporary() const { return m_bTemporary; }
    bool IsWriting() const { return m_bWriting; }
    bool IsRendering() const { return m_bRendering; }

private:
    xCGlVxBuffer m_aoBuffers[6];
    bool m_bTemporary = true;
    unsigned m_uRenderSlot = 0;
    unsigned m_uWriteSlot = 0;
    bool m_bRendering = false;
    bool m_bWriting = false;
};
