// The Bullet debug drawer on the immediate renderer.
#include "Common/Physics/Bullet/xBulletDebugDrawer.h"

#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Drawing/xImDrawOpt.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Physics/Bullet/xBulletTransform.h"

#include <cfloat>
#include <cmath>

namespace
{
// Bullet passes a colour as three components in a vector; alpha is fixed at 1, so lines and shapes
// are opaque.
xCColor _xColor(btVector3 const& color)
{
    return xCColor(color.x(), color.y(), color.z(), 1.0f);
}

// NaN needs its own test because it compares false with both limits; the comparisons catch the
// infinities. Bullet's unused fourth component is not looked at.
bool _xIsDrawable(btVector3 const& v)
{
    for (int i = 0; i < 3; ++i)
        if (std::isnan(v[i]) || v[i] > FLT_MAX || v[i] < -FLT_MAX)
            return false;
    return true;
}
} // namespace

void xCBulletDebugDrawer::drawLine(btVector3 const& from, btVector3 const& to, btVector3 const& color)
{
    // Bullet's default helpers for arcs, triangles and similar figures are built from this call,
    // so the test covers their lines as well.
    if (!m_pRenderer || !_xIsDrawable(from) || !_xIsDrawable(to))
        return;
    m_pRenderer->DrawLine(xVecFromBt(from), xVecFromBt(to), 1.0f, _xColor(color), xCImDrawOpt::DefaultValues);
}

// The renderer call takes a single colour, so the line is drawn wholly in the colour of its start.
void xCBulletDebugDrawer::drawLine(btVector3 const& from, btVector3 const& to, btVector3 const& fromColor,
                                   btVector3 const&)
{
    drawLine(from, to, fromColor);
}

void xCBulletDebugDrawer::drawSphere(btVector3 const& centre, btScalar radius, btVector3 const& color)
{
    if (!m_pRenderer)
        return;
    xCMatrix4 oAt;
    // The renderer places a sphere by matrix, so the centre goes in as its translation.
    oAt.SetTranslation(xVecFromBt(centre));
    m_pRenderer->DrawSphere(oAt, radius, xCImDrawOpt(_xColor(color)));
}

void xCBulletDebugDrawer::drawSphere(btScalar radius, btTransform const& transform, btVector3 const& color)
{
    if (m_pRenderer)
        m_pRenderer->DrawSphere(xMatrixFromBt(transform), radius, xCImDrawOpt(_xColor(color)));
}

void xCBulletDebugDrawer::drawBox(btVector3 const& min, btVector3 const& max, btVector3 const& color)
{
    if (m_pRenderer)
        m_pRenderer->DrawAABox(xVecFromBt(min), xVecFromBt(max), xCImDrawOpt(_xColor(color)));
}

// The corners are in the local space of the transform, which turns and places the box; the
// overload without a transform takes world corners instead.
void xCBulletDebugDrawer::drawBox(btVector3 const& min, btVector3 const& max, btTransform const& transform,
                                  btVector3 const& color)
{
    if (m_pRenderer)
        m_pRenderer->DrawOBox(xCBox3(xVecFromBt(min), xVecFromBt(max)), xMatrixFromBt(transform),
                              xCImDrawOpt(_xColor(color)));
}

void xCBulletDebugDrawer::drawAabb(btVector3 const& min, btVector3 const& max, btVector3 const& color)
{
    drawBox(min, max, color);
}

// The normal is added unscaled, so a unit normal gives a line one unit long: point (2, 0, 0) with
// normal (0, 1, 0) is drawn to (2, 1, 0). The distance and life time do not affect it.
void xCBulletDebugDrawer::drawContactPoint(btVector3 const& point, btVector3 const& normal, btScalar, int,
                                           btVector3 const& color)
{
    if (m_pRenderer)
        m_pRenderer->DrawLine(xVecFromBt(point), xVecFromBt(point + normal), 1.0f, _xColor(color),
                              xCImDrawOpt::DefaultValues);
}
