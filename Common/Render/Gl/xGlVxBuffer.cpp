// GL buffer objects of meshes and tanks.
#include "Common/Render/Gl/xGlVxBuffer.h"

#include "Common/Render/Gl/xGlCalls.h"

// Manages GL buffer objects: a single buffer, a mesh's set of streams and a tank's pairs of
// buffers. A GL name is made by the first fill and lasts until FreeVRam deletes it or
// HardwareContextLost forgets it. A tank alternates between two slots, so that writing can go to
// one while the other is drawn.
xCGlVxBuffer::xCGlVxBuffer(bool dynamic, xUInt32 elementSize, bool elementArray) :
    m_u32Target(elementArray ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER), m_u32ElementSize(elementSize),
    m_bDynamic(dynamic)
{
}

void xCGlVxBuffer::Bind() const
{
    xGl::BindBuffer(m_u32Target, m_u32Name);
}

void xCGlVxBuffer::FillVRamRaw(void const* data, xUInt32 bytes)
{
    // With a capacity of 1000, a fill of 600 bytes reuses the buffer if sizes need not be exact,
    // leaving 400 unused; otherwise a new buffer is made.
    if (HasName() && (bytes == m_u32Capacity || (!m_bExactSize && bytes < m_u32Capacity)))
    {
        Bind();
        xGl::BufferSubData(m_u32Target, 0, GLsizeiptr(bytes), data);
        m_u32Used = bytes;
    }
    else
    {
        FreeVRam();
        GLuint uName = 0;
        xGl::GenBuffers(1, &uName);
        m_u32Name = uName;
        Bind();
        xGl::BufferData(m_u32Target, GLsizeiptr(bytes), data, m_bDynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        m_u32Capacity = bytes;
        m_u32Used = bytes;
    }
    // Draws from client memory (the 2-D module's) read pointers as offsets
    // into a bound vertex buffer, so none stays bound after a fill.
    if (m_u32Target == GL_ARRAY_BUFFER)
        xGl::BindBuffer(GL_ARRAY_BUFFER, 0);
}

void xCGlVxBuffer::FreeVRam()
{
    if (HasName())
    {
        GLuint const uName = m_u32Name;
        xGl::DeleteBuffers(1, &uName);
    }
    // Also resets the name and sizes after a deletion, so a second call deletes nothing.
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
    // Element sizes in bytes, in the order of EStream: entry 7 is eIndices16 with 2, entry 8
    // eIndices32 with 4.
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
        // Slots 0 and 1 hold vertices, 2 and 3 16-bit indices, 4 and 5 32-bit indices, as the Grab
        // methods expect.
        m_aoBuffers[i] = xCGlVxBuffer(true, i < 2 ? c_uVertexBytes : (i < 4 ? 2u : 4u), i >= 2);
        m_aoBuffers[i].SetExactSize(false);
    }
}

xCGlTank::~xCGlTank()
{
    // The buffers' own destructor makes no GL call, so their names are deleted here.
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
    // Flips between 0 and 1.
    m_uWriteSlot ^= 1u;
}

void xCGlTank::BeginRender()
{
    m_bRendering = true;
    // Draws the slot written last; the next BeginWrite then turns to the other one.
    m_uRenderSlot = m_uWriteSlot;
}

void xCGlTank::HardwareContextLost()
{
    for (xCGlVxBuffer& rBuffer : m_aoBuffers)
        rBuffer.HardwareContextLost();
}
