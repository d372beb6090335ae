// A 2-D module for tests: draws nothing and keeps every primitive call.
// Quad lists are kept as given and as the triangle batches a GL back end
// would draw; it becomes the 2-D singleton while it lives.
#pragma once

#include "Common/Math/Values/xIntRect.h"
#include "Common/Render/Module/x2dRenderModule.h"
#include "Common/Render/Resources/xTexture.h"

#include <vector>

// Stores 2-D drawing calls in public vectors that a test reads directly. Textured quads are kept
// three ways: in one flat list, as one list per call, and as the vertex batches that m_oVertices
// splits them into. The base class works out the clipping, and quads and lines that it reports as
// clipped away leave no record. Apart from the fan, which each call replaces, the records grow for
// the life of the module.
class xCRecording2dModule : public xI2dRenderModule
{
public:
    struct xSBatch
    {
        // A plain address for comparing; it does not keep the texture alive.
        xCTexture const* m_pTexture;
        bool m_bBlend;
        unsigned m_uVertices;
        std::vector<xCVec2> m_vPositions;
        std::vector<xCVec2> m_vUvs;
    };
    struct xSLine
    {
        xCVec2 m_v2A;
        xCVec2 m_v2B;
        float m_fWidth;
    };
    // One Draw2DTexures call.
    struct xSQuadList
    {
        xCTexture const* m_pTexture;
        bool m_bBlend;
        std::vector<xC2dUvRect> m_vQuads;
    };

    xCTStr<char> GetName() const override { return "recording 2D"_xs; }

    void Draw2DTexures(xCTResourcePtr<xCTexture> const& texture, xC2dUvRect const* rects, unsigned count,
                       bool blend) override
    {
        if (IsClippedAway())
            return;
        m_vQuads.insert(m_vQuads.end(), rects, rects + count);
        m_vQuadLists.push_back({texture.Get(), blend, std::vector<xC2dUvRect>(rects, rects + count)});
        // Fill returns how many quads it took, and the loop offers the rest again. If it took 100
        // of 250, the next round would start at quad 100 and add another batch. It has to take at
        // least one each time for the loop to end.
        for (unsigned uDone = 0; uDone < count;)
        {
            uDone += m_oVertices.Fill(rects + uDone, count - uDone);
            xSBatch oBatch{texture.Get(), blend, m_oVertices.GetVertexCount(), {}, {}};
            // Copied out because the next Fill reuses the same vertex buffer.
            oBatch.m_vPositions.assign(m_oVertices.GetPositions(), m_oVertices.GetPositions() + oBatch.m_uVertices);
            oBatch.m_vUvs.assign(m_oVertices.GetUvs(), m_oVertices.GetUvs() + oBatch.m_uVertices);
            m_vBatches.push_back(oBatch);
        }
    }
    void Draw2DLine(xCVec2 const& a, xCVec2 const& b, float width, xCColor const&) override
    {
        if (!IsClippedAway())
            m_vLines.push_back({a, b, width});
    }
    void Draw2DTriangleFan(xCVec2 const* points, unsigned count, float, xCColor const&) override
    {
        // Holds the latest fan only, and is recorded without asking about clipping.
        m_vFan.assign(points, points + count);
    }
    void Enable2dClipping(xCTResourcePtr<xCGfxView> const&, xCInt2 const& pos, xCInt2 const& size) override
    {
        // Filled in by the base from the view size and the requested area.
        xCIntRect oScissor;
        _BeginClipping(m_u2View, pos, size, oScissor);
        m_vScissors.push_back(oScissor);
    }
    void Disable2dClipping() override
    {
        _EndClipping();
        ++m_uDisables;
    }
    xCTResourcePtr<xCTexture> const& _GetWhiteTexture() const override { return m_pWhite; }

    // The view size used for clipping; a test that needs another sets it before clipping is
    // enabled.
    xCUInt2 m_u2View{100, 100};
    // Null until a test assigns a texture.
    xCTResourcePtr<xCTexture> m_pWhite;
    xC2dQuadVertices m_oVertices;
    std::vector<xSBatch> m_vBatches;
    std::vector<xC2dUvRect> m_vQuads;
    std::vector<xSQuadList> m_vQuadLists;
    std::vector<xSLine> m_vLines;
    std::vector<xCVec2> m_vFan;
    std::vector<xCIntRect> m_vScissors;
    unsigned m_uDisables = 0;
};
