// GL buffer objects of meshes and tanks.
#include "Common/Gl/xGlVxBuffer.h"

#include "Common/Gl/xGlCalls.h"

#include <algorithm>

namespace
{
// Past every GL name.
constexpr xUInt64 c_u32Unknown = xUInt64(1) << 32;
// True from Begin to End; only then may the remembered bindings below save a GL call.
bool s_bKept = false;
// Held in 64 bits so that the unknown value, 2^32, compares unequal to each 32-bit name and the
// next bind goes through.
xUInt64 s_u32ArrayBuffer = c_u32Unknown;
xUInt64 s_u32ElementBuffer = c_u32Unknown;
xUInt32 s_u32EnabledArrays = 0;
// The attributes whose value without an array is known to be zero.
xUInt32 s_u32ZeroAttribs = 0;

// Only the difference costs calls: with 0b0011 enabled and a mask of 0b0110, u32On is 0b0100 and
// u32Off is 0b0001, so location 1 is left alone.
void _SetArrays(xUInt32 mask)
{
    xUInt32 const u32On = mask & ~s_u32EnabledArrays;
    xUInt32 const u32Off = s_u32EnabledArrays & ~mask;
    for (xUInt32 i = 0; i < 32; ++i)
    {
        if (u32On & (1u << i))
            xGl::EnableVertexAttribArray(GLuint(i));
        if (u32Off & (1u << i))
            xGl::DisableVertexAttribArray(GLuint(i));
    }
    s_u32EnabledArrays = mask;
}
} // namespace

void xGlVertexInput::Begin()
{
    // A layer begun inside another: the outer one's arrays go off first.
    if (s_bKept)
    {
        Flush();
        return;
    }
    // Outside, every draw leaves its arrays off: the bindings are not known.
    s_bKept = true;
    s_u32ArrayBuffer = c_u32Unknown;
    s_u32ElementBuffer = c_u32Unknown;
    s_u32EnabledArrays = 0;
}

void xGlVertexInput::End()
{
    if (!s_bKept)
        return;
    _SetArrays(0);
    // An unknown binding also differs from 0, so it is reset as well.
    if (s_u32ArrayBuffer != 0)
        xGl::BindBuffer(GL_ARRAY_BUFFER, 0);
    if (s_u32ElementBuffer != 0)
        xGl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    s_bKept = false;
    s_u32ArrayBuffer = c_u32Unknown;
    s_u32ElementBuffer = c_u32Unknown;
}

void xGlVertexInput::Flush()
{
    // Forgotten even outside Begin and End, since UseZeroAttrib relies on this mask in both modes.
    s_u32ZeroAttribs = 0;
    if (!s_bKept)
        return;
    _SetArrays(0);
    s_u32ArrayBuffer = c_u32Unknown;
    s_u32ElementBuffer = c_u32Unknown;
}

void xGlVertexInput::ContextLost()
{
    s_bKept = false;
    s_u32ArrayBuffer = c_u32Unknown;
    s_u32ElementBuffer = c_u32Unknown;
    s_u32EnabledArrays = 0;
    s_u32ZeroAttribs = 0;
}

bool xGlVertexInput::IsKept()
{
    return s_bKept;
}

void xGlVertexInput::BindBuffer(xUInt32 target, xUInt32 name)
{
    xUInt64& rBound = target == GL_ELEMENT_ARRAY_BUFFER ? s_u32ElementBuffer : s_u32ArrayBuffer;
    if (s_bKept && rBound == name)
        return;
    xGl::BindBuffer(target, name);
    // Outside Begin and End other code may bind directly, so the name is not remembered there.
    rBound = s_bKept ? name : c_u32Unknown;
}

// GL may hand out a deleted name again. If the old name stayed recorded, BindBuffer would take the
// new buffer for the bound one and skip its bind.
void xGlVertexInput::DeletedBuffer(xUInt32 name)
{
    // GL unbinds a deleted buffer from where it is bound.
    if (s_u32ArrayBuffer == name)
        s_u32ArrayBuffer = 0;
    if (s_u32ElementBuffer == name)
        s_u32ElementBuffer = 0;
}

void xGlVertexInput::UseAttribArrays(xUInt32 mask)
{
    s_u32ZeroAttribs &= ~mask;
    if (s_bKept)
    {
        _SetArrays(mask);
        return;
    }
    for (xUInt32 i = 0; i < 32; ++i)
        if (mask & (1u << i))
            xGl::EnableVertexAttribArray(GLuint(i));
}

// Undoes UseAttribArrays after a draw outside Begin and End, so it needs the same mask. Inside,
// the arrays stay on for the next draw to compare against.
void xGlVertexInput::EndDraw(xUInt32 mask, bool unbindElements)
{
    if (s_bKept)
        return;
    xGl::BindBuffer(GL_ARRAY_BUFFER, 0);
    if (unbindElements)
        xGl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    for (xUInt32 i = 0; i < 32; ++i)
        if (mask & (1u << i))
            xGl::DisableVertexAttribArray(GLuint(i));
}

// The location must be below 32, the width of the mask.
void xGlVertexInput::UseZeroAttrib(xUInt32 location)
{
    xUInt32 const u32Bit = 1u << location;
    if (s_u32ZeroAttribs & u32Bit)
        return;
    xGl::VertexAttrib4f(GLuint(location), 0.0f, 0.0f, 0.0f, 0.0f);
    s_u32ZeroAttribs |= u32Bit;
}

xCGlVxBuffer::xCGlVxBuffer(bool dynamic, xUInt32 elementSize, bool elementArray) :
    m_u32Target(elementArray ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER), m_u32ElementSize(elementSize),
    m_bDynamic(dynamic)
{
}

void xCGlVxBuffer::Bind() const
{
    xGlVertexInput::BindBuffer(m_u32Target, m_u32Name);
}

void xCGlVxBuffer::FillVRamRaw(void const* data, xUInt32 bytes)
{
    // With a capacity of 1000, an exact-size buffer is reused for 1000 bytes only. Without exact
    // size, 600 bytes overwrite the front, the capacity stays 1000 and m_u32Used becomes 600.
    if (HasName() && (bytes == m_u32Capacity || (!m_bExactSize && bytes < m_u32Capacity)))
    {
        Bind();
        xGl::BufferSubData(m_u32Target, 0, GLsizeiptr(bytes), data);
        m_u32Used = bytes;
    }
    else
    {
        // A new size is new storage under the same name.
        if (!HasName())
        {
            GLuint uName = 0;
            xGl::GenBuffers(1, &uName);
            m_u32Name = uName;
        }
        Bind();
        GLenum const eUsage = m_bDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        // A buffer that may hold less than its size grows by doubling: fills
        // that creep upwards frame after frame stop asking for new storage.
        xUInt32 const u32Grown = !m_bExactSize && m_u32Capacity && bytes > m_u32Capacity
                                     ? std::max(bytes, m_u32Capacity <= 0x7FFFFFFFu ? 2u * m_u32Capacity : bytes)
                                     : bytes;
        // From a capacity of 1000, 1100 bytes grow it to 2000, while 2500 bytes get exactly 2500.
        // Above 0x7FFFFFFF doubling would overflow 32 bits, so the requested size is used.
        if (u32Grown != bytes)
        {
            // Null data only reserves the storage; the bytes behind the fill stay undefined until
            // a later fill reaches them.
            xGl::BufferData(m_u32Target, GLsizeiptr(u32Grown), nullptr, eUsage);
            xGl::BufferSubData(m_u32Target, 0, GLsizeiptr(bytes), data);
        }
        else
            xGl::BufferData(m_u32Target, GLsizeiptr(bytes), data, eUsage);
        m_u32Capacity = u32Grown;
        m_u32Used = bytes;
    }
    // Draws from client memory (the 2-D module's) read pointers as offsets
    // into a bound vertex buffer, so none stays bound after a fill.
    if (m_u32Target == GL_ARRAY_BUFFER)
        xGlVertexInput::BindBuffer(GL_ARRAY_BUFFER, 0);
}

void xCGlVxBuffer::FreeVRam()
{
    if (HasName())
    {
        GLuint const uName = m_u32Name;
        xGl::DeleteBuffers(1, &uName);
        // The vertex input must hear of the deletion while the name is still at hand; the reset
        // below forgets it.
        xGlVertexInput::DeletedBuffer(uName);
    }
    HardwareContextLost();
}

void xCGlVxBuffer::HardwareContextLost()
{
    m_u32Name = c_uNoName;
    m_u32Capacity = 0;
    m_u32Used = 0;
}

void xCGlVxBuffer::SetTemporary(bool dynamic)
{
    if (dynamic == m_bDynamic)
        return;
    m_bDynamic = dynamic;
    FreeVRam();
}

xCGlMeshBuffer::xCGlMeshBuffer()
{
    // Bytes per element in EStream order, so a new stream needs its size at the same position. The
    // two index streams take 2 and 4 bytes and bind to the element target.
    static constexpr xUInt32 c_au32Sizes[eStreamCount] = {12, 12, 12, 12, 16, 8, 8, 2, 4, 16, 16, 16};
    for (unsigned i = 0; i < eStreamCount; ++i)
        m_aoStreams[i] = xCGlVxBuffer(false, c_au32Sizes[i], i == eIndices16 || i == eIndices32);
}

void xCGlMeshBuffer::FreeVRam()
{
    for (xCGlVxBuffer& rStream : m_aoStreams)
        rStream.FreeVRam();
}

void xCGlMeshBuffer::HardwareContextLost()
{
    for (xCGlVxBuffer& rStream : m_aoStreams)
        rStream.HardwareContextLost();
}

xCGlTank::xCGlTank()
{
    for (unsigned i = 0; i < 6; ++i)
    {
        // Slots 0 and 1 hold vertices, 2 and 3 16-bit indices, 4 and 5 32-bit indices; the Grab
        // methods pick within a pair by the slot's low bit.
        m_aoBuffers[i] = xCGlVxBuffer(true, i < 2 ? c_uVertexBytes : (i < 4 ? 2u : 4u), i >= 2);
        m_aoBuffers[i].SetExactSize(false);
    }
}

// The buffers' own destructors make no GL call, so the names are released here. After
// HardwareContextLost there are none left to delete.
xCGlTank::~xCGlTank()
{
    for (xCGlVxBuffer& rBuffer : m_aoBuffers)
        rBuffer.FreeVRam();
}

bool xCGlTank::SetTemporaryMode(bool temporary)
{
    if (temporary == m_bTemporary)
        return false;
    m_bTemporary = temporary;
    for (xCGlVxBuffer& rBuffer : m_aoBuffers)
        rBuffer.SetTemporary(temporary);
    return true;
}

void xCGlTank::BeginWrite()
{
    m_bWriting = true;
    // Switches between 0 and 1, so each write goes to the pair member that the previous write did
    // not use.
    m_uWriteSlot ^= 1u;
}

void xCGlTank::BeginRender()
{
    m_bRendering = true;
    // Rendering takes the slot written last. A BeginWrite after this flips only the write slot, so
    // the draw keeps reading its own buffers.
    m_uRenderSlot = m_uWriteSlot;
}

void xCGlTank::HardwareContextLost()
{
    for (xCGlVxBuffer& rBuffer : m_aoBuffers)
        rBuffer.HardwareContextLost();
}
