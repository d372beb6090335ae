// GL buffer objects: one buffer (xCGlVxBuffer), the per-stream buffers of a
// mesh buffer (xCGlMeshBuffer) and the double-buffered dynamic buffers of a
// particle or trail tank (xCGlTank).
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/xTypes/xTypes.h"

// The vertex input of the GL context: the bound array and element buffers
// and the enabled attribute arrays. Inside a layer's render (Begin to End)
// the back end keeps it as it was last set, so that a bind of the bound
// buffer or an attribute array already enabled costs no call, and draws
// leave their arrays on for the next one; End puts everything off and no
// buffer bound, the state every draw outside a layer's render assumes and
// leaves. Code that sets these states by itself inside calls Flush first.
namespace xGlVertexInput
{
void Begin();
void End();
// Arrays off, and the bindings no longer known (code may bind behind it).
void Flush();
// A new context has nothing on: forgotten without a call.
void ContextLost();
bool IsKept();
void BindBuffer(xUInt32 target, xUInt32 name);
void DeletedBuffer(xUInt32 name);
// Inside: exactly the arrays of the mask on. Outside: the mask's arrays on;
// the draw puts them off again.
void UseAttribArrays(xUInt32 mask);
// Outside only: the mask's arrays off and no array buffer bound, after a draw.
void EndDraw(xUInt32 mask, bool unbindElements);
// The attribute's value without an array is (0, 0, 0, 0); set only when it
// is not known to be, since a draw with the array on leaves it unknown.
void UseZeroAttrib(xUInt32 location);
} // namespace xGlVertexInput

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
