// An immediate-mode renderer that records its drawing calls, for the tests
// of debug drawing: the call's name, its numbers in argument order, its
// matrix and the colour of its options.
#pragma once

#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Math/Volumes/xCone.h"
#include "Common/Math/Volumes/xCylinder.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Meshes/xTriangleMesh.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <string>
#include <vector>

namespace xRenderTest
{
struct xSDrawCall
{
    std::string m_sName;
    std::vector<float> m_afValues;
    xCMatrix4 m_m4Matrix;
    xCColor m_oColor;
    void const* m_pObject = nullptr;
};

class xCRecordingImRenderer : public xCImRenderer
{
public:
    mutable std::vector<xSDrawCall> m_aCalls;

    void DrawAABox(xCBox3 const& box, xCImDrawOpt const& opt) const override
    {
        _Record("DrawAABox", {box.m_v3Min, box.m_v3Max}, {}, xCMatrix4::Identity, opt);
    }
    void DrawAABoxCorners(xCVec3 const& min, xCVec3 const& max, float size, xCImDrawOpt const& opt) const override
    {
        _Record("DrawAABoxCorners", {min, max}, {size}, xCMatrix4::Identity, opt);
    }
    void DrawCircle(xCVec3 const& centre, float radius, xCVec3 const& normal, xCImDrawOpt const& opt) const override
    {
        _Record("DrawCircle", {centre, normal}, {radius}, xCMatrix4::Identity, opt);
    }
    void DrawCone(xCCone const& c, xCImDrawOpt const& opt) const override
    {
        _Record("DrawCone", {c.m_v3Apex, c.m_v3At}, {c.m_fHeight, c.m_fHalfAngle}, xCMatrix4::Identity, opt);
    }
    void DrawCylinder(float radius, float top, float bottom, xCMatrix4 const& m, xCImDrawOpt const& opt) const override
    {
        _Record("DrawCylinder", {}, {radius, top, bottom}, m, opt);
    }
    void DrawCylinder(xCCylinder const& c, xCMatrix4 const& m, xCImDrawOpt const& opt) const override
    {
        _Record("DrawCylinderOf", {c.m_v3Center}, {c.m_fRadius, c.m_fTop, c.m_fBottom}, m, opt);
    }
    // The colour argument follows the width among the numbers.
    void DrawLine(xCVec3 const& a, xCVec3 const& b, float width, xCColor const& color,
                  xCImDrawOpt const& opt) const override
    {
        _Record("DrawLine", {a, b}, {width, color.m_fR, color.m_fG, color.m_fB, color.m_fA}, xCMatrix4::Identity, opt);
    }
    void DrawLine3d(xCTBuffer<xCVec3 const> const& points, xCImDrawOpt const& opt) const override
    {
        _Record("DrawLine3d", std::vector<xCVec3>(points.begin(), points.end()), {}, xCMatrix4::Identity, opt);
    }
    void DrawOBox(xCBox3 const& box, xCMatrix4 const& m, xCImDrawOpt const& opt) const override
    {
        _Record("DrawOBox", {box.m_v3Min, box.m_v3Max}, {}, m, opt);
    }
    void DrawSphere(xCMatrix4 const& m, float radius, xCImDrawOpt const& opt) const override
    {
        _Record("DrawSphere", {}, {radius}, m, opt);
    }
    void DrawTriangleMesh(xSTriangleMesh const& mesh, xCMatrix4 const& m, xCImDrawOpt const& opt) const override
    {
        _Record("DrawTriangleMesh", {}, {}, m, opt);
        m_aCalls.back().m_pObject = &mesh;
    }

private:
    void _Record(char const* name, std::vector<xCVec3> const& points, std::vector<float> const& numbers,
                 xCMatrix4 const& m, xCImDrawOpt const& opt) const
    {
        xSDrawCall oCall{name, {}, m, opt.m_oColor};
        for (xCVec3 const& p : points)
            oCall.m_afValues.insert(oCall.m_afValues.end(), {p.m_fX, p.m_fY, p.m_fZ});
        oCall.m_afValues.insert(oCall.m_afValues.end(), numbers.begin(), numbers.end());
        m_aCalls.push_back(oCall);
    }
};
} // namespace xRenderTest
