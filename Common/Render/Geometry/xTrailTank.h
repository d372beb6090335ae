// The trail tank: the store of a trail or rope object's ribbons (owned, in
// creation order, with the list of those no emit point feeds any more), a
// resource so that the render module can keep its device buffers.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Geometry/xTrail.h"

class xCMetaClass;
class xSTriangleMesh;
template <class T>
class xCTLibrary;

class xCTrailTank : public xIResource
{
    xMETA_CLASS(xCTrailTank, xIResource, 0x1653u);

public:
    // More points in one stored trail than any trail holds: the form is damaged.
    static constexpr xUInt32 c_uMaxStoredPoints = 65536;
    static constexpr xUInt32 c_uMaxStoredTrails = 4096;

    static void StaticConstructor(xCMetaClass& meta);

    xCTrailTank() = default;
    xCTrailTank(xCTrailTank const&) = delete;
    xCTrailTank& operator=(xCTrailTank const&) = delete;
    ~xCTrailTank() override;

    // The base part, the bounds, the trail count, each trail's points
    // (position, side, colour, life; no velocity).
    bool Serialize(xISerializer& serializer) override;
    bool ReinstallAfterHardwareContextRestored() override;
    bool Install() override;
    bool Uninstall() override;
    void LoadDefault() override {}

    // A new trail (life time and damping 1).
    xCTrail& AddTrail();
    // The first released trail without a point, reset; else a new one.
    xCTrail& AddOrRecycleTrail();
    // At the head of the released list.
    void RecycleTrail(xCTrail& trail);
    void RemoveTrail(xCTrail& trail);
    void ClearAllTrails();
    // One strip per trail of two points or more; the box of their bounds.
    void BuildTriangleMesh(xSTriangleMesh& mesh, xCBox3& box) const;

    xCTVector<xCTrail*> const& GetTrails() const { return m_vpTrails; }
    unsigned GetReleasedCount() const { return m_uReleasedCount; }
    xCTrail* GetFirstReleased() const { return m_pFirstReleased; }

    xCBox3 m_oBounds{xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f)};
    xInt32 m_iChangeCount = 0;

private:
    void _UnlinkReleased(xCTrail& trail);

    unsigned m_uReleasedCount = 0;
    xCTrail* m_pFirstReleased = nullptr;
    xCTrail* m_pLastReleased = nullptr;
    xCTVector<xCTrail*> m_vpTrails;
};

extern xCTLibrary<xCTrailTank> g_oTrailTankLibrary;
