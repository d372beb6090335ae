// The immediate-mode module: short-lived spheres that move and grow from one
// state to another over their duration, stepped once per main step and drawn
// by the debug-draw pass.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Memory/xSingleton.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec3.h"

class xCImRenderer;
struct xSTime;

struct xCImRenderAnimatedSphere
{
    xCVec3 m_v3StartPos;
    xCVec3 m_v3EndPos;
    float m_fStartRadius = 0.0f;
    float m_fEndRadius = 0.0f;
    float m_fDuration = 0.0f;
    float m_fElapsed = 0.0f;
    xCColor m_oColor = xColors::White;
};

class xCImRenderModule : public xCTSingleton<xCImRenderModule>
{
public:
    // Appends a sphere at the start of its course and returns a copy of it.
    xCImRenderAnimatedSphere AddAnimatedSphere(xCVec3 const& from, xCVec3 const& to, float startRadius,
                                               float endRadius, float duration, xCColor const& color);
    // Ages every sphere by the step; those past their duration go.
    void Update(xSTime const& time);
    // Each sphere where its course has got to, in its colour.
    void Draw(xCImRenderer const& renderer) const;

    xCTVector<xCImRenderAnimatedSphere> const& GetSpheres() const { return m_voSpheres; }

private:
    xCTVector<xCImRenderAnimatedSphere> m_voSpheres;
};
