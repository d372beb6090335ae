// The graph board.
#include "Common/UI/xUI2DBoard.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/UI/xUiDrawer.h"

// Keeps integer samples in one ring per graph and draws each ring as a chain of line segments,
// oldest sample first. The running count m_uPointsAdded, taken modulo the capacity, links storing
// and drawing: in a full ring it gives both the next slot to overwrite and the oldest sample. The
// board owns the graphs it hands out and deletes them in its destructor.
xREGISTER_CLASS(xCUI2DBoard);

void xCUI2DBoardGraph::AddPoint(xInt32 value)
{
    if (m_uCapacity == 0)
        return;
    // Subtracting as unsigned wraps instead of overflowing. The last value starts at 0, so adding
    // 10 then 13 to a differential graph stores 10 and 3.
    xInt32 const iStored = m_bDifferential ? xInt32(xUInt32(value) - xUInt32(m_i32LastValue)) : value;
    if (m_vi32Samples.GetCount() < m_uCapacity)
        m_vi32Samples.AddCopy(iStored);
    else
        m_vi32Samples[m_uPointsAdded % m_uCapacity] = iStored;
    m_i32LastValue = value;
    ++m_uPointsAdded;
}

void xCUI2DBoard::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("2D board"_xs);
}

xCUI2DBoard::~xCUI2DBoard()
{
    for (xCUI2DBoardGraph* pGraph : m_vpGraphs)
        delete pGraph;
}

xIMetaClass* xCUI2DBoard::GetMetaClass() const
{
    return xCTRegisterClass<xCUI2DBoard>::ms_pMetaClass;
}

xUInt32 xCUI2DBoard::GetClassId() const
{
    return c_u32MetaClassId;
}

xCUI2DBoardGraph& xCUI2DBoard::AddGraph(xCColor const& colour, bool differential, unsigned capacity)
{
    xCUI2DBoardGraph* const pGraph = new xCUI2DBoardGraph();
    pGraph->m_oColor = colour;
    pGraph->m_bDifferential = differential;
    pGraph->m_uCapacity = capacity;
    m_vpGraphs.AddCopy(pGraph);
    return *pGraph;
}

void xCUI2DBoard::Draw(xCUiDrawer& drawer)
{
    long long const llWidth = GetClientSize().m_iX;
    long long const llLeft = m_oInnerMargin.m_i32Left;
    long long const llTop = m_oInnerMargin.m_i32Top;
    for (xCUI2DBoardGraph const* pGraph : m_vpGraphs)
    {
        unsigned const uCount = pGraph->m_vi32Samples.GetCount();
        unsigned const uCapacity = pGraph->m_uCapacity;
        if (uCount < 2 || uCapacity == 0)
            continue;
        // With capacity 3 and 4 points added, slot 0 holds the newest sample, so reading starts at
        // slot 1.
        unsigned const uStart = pGraph->m_uPointsAdded < uCapacity ? 0u : pGraph->m_uPointsAdded % uCapacity;
        for (unsigned i = 0; i + 1 < uCount; ++i)
        {
            long long const a = pGraph->m_vi32Samples[(uStart + i) % uCapacity];
            long long const b = pGraph->m_vi32Samples[(uStart + i + 1) % uCapacity];
            // Width 100 and capacity 50 put samples 2 pixels apart; the sample itself is the
            // unscaled vertical offset.
            xCVec2 const v2A(float(llLeft + llWidth * i / uCapacity), float(a + llTop));
            xCVec2 const v2B(float(llLeft + llWidth * (i + 1) / uCapacity), float(b + llTop));
            drawer.Draw2DLine(v2A, v2B, 1.0f, pGraph->m_oColor);
        }
    }
}
