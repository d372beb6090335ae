// Placed editor markers of the ghosts' family: a waypoint marker with a
// radius and a weight, and a path polyline. The game reads neither; they
// draw themselves for the editor and report their boxes.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xMatrixGo.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Math/PolyLines/xLine3d.h"
#include "Game/App/xKmClassTable.h"

class xCKmGhostWaypointGo : public xCPosRotGo
{
    xMETA_CLASS(xCKmGhostWaypointGo, xCPosRotGo, xKmClassId("xCKmGhostWaypointGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmGhostWaypointGo() = default;
    ~xCKmGhostWaypointGo() override = default;

    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // 0.2 on each side of the initial position, along the initial rotation.
    void GetWorldOBox(xCOBox3& box) const override;

    // Not stored: only the pose is.
    float m_fRadius = 1.0f;
    float m_fProba = 1.0f;
};

class xCKmGhostPathGo : public xCMatrixGo
{
    xMETA_CLASS(xCKmGhostPathGo, xCMatrixGo, xKmClassId("xCKmGhostPathGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr unsigned c_uCurrentMinor = 0;

    xCKmGhostPathGo();
    ~xCKmGhostPathGo() override = default;

    // The base, then the line.
    bool Serialize(xISerializer& serializer) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // The points' bounds, unrotated.
    void GetWorldOBox(xCOBox3& box) const override;
    xCAxisFreedom GetRotFreedom() const override;
    // The line moves with the position.
    void SetInitialPos(xCVec3 const& pos) override;
    // The line turns about the position; the stored rotation stays.
    void SetInitialRot(xCQuaternion const& rot) override;

    // In world coordinates.
    xCLine3d m_oLine;
};
