// Trails: ribbons of points, each with a position, a half-width vector, a
// velocity, a colour and a remaining life, kept oldest first with the box
// of their edges.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec3.h"
#include "Common/Math/Volumes/xBox3.h"

class xCTrailTank;

class xCTrailPoint
{
public:
    xCVec3 m_v3Pos{0.0f, 0.0f, 0.0f};
    // The ribbon's edges are m_v3Pos +- m_v3Side.
    xCVec3 m_v3Side{0.0f, 1.0f, 0.0f};
    xCVec3 m_v3Speed{0.0f, 0.0f, 0.0f};
    xCColor m_cColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Seconds left; along a rope, the place from 0 to 1.
    float m_fLife = 1.0f;
};

class xCTrail
{
public:
    xCTrailPoint& InsertLastPoint(xCTrailPoint const& point);
    void SetLastPoint(xCTrailPoint const& point);
    // The first point leaves and a copy of the given one is appended.
    void RecycleFirstPointToLast(xCTrailPoint const& point);
    void RemoveFirstPoint();
    void RemoveAllPoints();
    void ComputeBounds();
    xCTVector<xCTrailPoint>& GrabPoints() { return m_vPoints; }
    xCTVector<xCTrailPoint> const& GetPoints() const { return m_vPoints; }

    // Links of the tank's list of released trails.
    xCTrail* m_pNextReleased = nullptr;
    xCTrail* m_pPrevReleased = nullptr;
    xCTrailTank* m_pReleasedList = nullptr;

    xCTVector<xCTrailPoint> m_vPoints;
    xCBox3 m_oBounds = xCBox3::Inverted;
    // The life that maps to texture coordinate 1.
    float m_fLifeTime = 1.0f;
    // Velocity lost per second.
    float m_fDamping = 1.0f;

private:
    void _Extend(xCTrailPoint const& point);
    // Whether a corner of the point touches the bounds (their recomputation is then due).
    bool _TouchesBounds(xCTrailPoint const& point) const;
};
