// Trail and rope objects: drawable 3-D objects that own a trail tank and
// draw it as one dynamic mesh. Trails are fed by emit points their owner
// moves; ropes hang between two end points and relax a little every frame.
// Each class updates in a step of its node's scene-graph scheduler.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Volumes/xBox3.h"
#include "Common/Render/Draw/xPipelineDrawable.h"
#include "Common/Render/Geometry/xTrailTank.h"
#include "Common/Render/Scene/x3dObject.h"

#include <cfloat>

class xCMaterial;
class xCMeshBuffer;
struct xSTime;

// The mesh streams of a trail mesh.
inline constexpr xUInt32 c_oITrailGraphic3dObjectMeshFlags = 29;

// The point being emitted and the rules by which it feeds its trail.
class xCTrailEmitPoint : public xCTrailPoint
{
public:
    // The first position also becomes the origin.
    void SetPos(xCVec3 const& pos);
    // The point moved or turned far enough from the given one for a new segment.
    bool TestNewSegmentCreation(xCTrailPoint const& point) const;
    bool TestLastPointRefresh(xCTrailPoint const& point) const;

    xCVec3 m_v3Origin{FLT_MAX, FLT_MAX, FLT_MAX};
    float m_fReserved0 = 1.0f;
    float m_fReserved1 = 1.0f;
    float m_fRefreshDistance = 0.1f;
    float m_fSegmentLength = 10.0f;
    float m_fSegmentTurn = 0.04f;
    xUInt32 m_uMaxPoints = 100;
};

class xITrailGraphic3dObject : public xI3dObject, public xIPipelineDrawable
{
    xMETA_ABSTRACT_CLASS(xITrailGraphic3dObject, xI3dObject, 0x04E65D04);

public:
    xITrailGraphic3dObject();
    ~xITrailGraphic3dObject() override;

    // Nothing without a triangle; else one mesh primitive of the tank's mesh.
    void InsertToPipeline(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node) override { _Insert(handler, node); }
    // The same, with the handler's answer (false when nothing was inserted).
    bool _Insert(xIDrawPrimitiveHandler& handler, xI3dGraphNode& node);

    xCTrailTank& GrabTank() { return m_oTank; }
    xCTrailTank const& GetTank() const { return m_oTank; }
    xCMeshBuffer* GetMeshBuffer() const;
    void SetMaterial(xCTResourcePtr<xCMaterial> const& material);
    xCBox3 const& GetLocalBox() const { return m_oLocalBox; }

protected:
    // The tank's mesh into the mesh buffer, when there is something to show
    // or something shown to take away.
    void _RebuildMesh(bool invalidateLocks);

    xCTrailTank m_oTank;
    xCTResourcePtr<xCMeshBuffer> m_pMeshBuffer;
    xCTResourcePtr<xCMaterial> m_pMaterial;
    xCBox3 m_oLocalBox{xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f)};
    xCBox3 m_oWorldBox{xCVec3(0.0f, 0.0f, 0.0f), xCVec3(0.0f, 0.0f, 0.0f)};
};

class xCTrailGraphic3dObject : public xITrailGraphic3dObject
{
    xMETA_CLASS(xCTrailGraphic3dObject, xITrailGraphic3dObject, 0x12C3);

public:
    static constexpr int c_iUpdatePriority = -20000;
    static constexpr xUInt32 c_u32UpdateStepId = 0x12C3;

    // An emit point with the trail it feeds.
    class _xCEmitPoint : public xCTrailEmitPoint
    {
    public:
        void UpdateLastPoint();
        xCTrail* m_pTrail = nullptr;
    };

    xCTrailGraphic3dObject() = default;
    ~xCTrailGraphic3dObject() override;

    void AttachedToNode(xI3dGraphNode& node) override;
    void DetachingFromNode() override;

    // On a released trail without points, or a new one.
    _xCEmitPoint& AddEmitPoint(float lifeTime, float damping);
    // Without immediate the trail stays, released, until its points die.
    void RemoveEmitPoint(xCTrailEmitPoint& point, bool immediate);
    void ClearAllTrailsAndEmitPoints();
    xCTVector<_xCEmitPoint*> const& GetEmitPoints() const { return m_vpEmitPoints; }

    // The step's call: ageing and moving, feeding, the mesh.
    void _UpdateNodeCallback(xSTime const& time);

private:
    void _JoinStep();
    void _LeaveStep();

    xCTVector<_xCEmitPoint*> m_vpEmitPoints;
    bool m_bInStep = false;
};

class xCRopeTrail3dObject : public xITrailGraphic3dObject
{
    xMETA_CLASS(xCRopeTrail3dObject, xITrailGraphic3dObject, 0x04E67568);

public:
    static constexpr int c_iUpdatePriority = -20000;
    static constexpr xUInt32 c_u32UpdateStepId = 0x04E67568;

    class xCRope
    {
    public:
        float m_fRestLength = 10.0f;
        xCTrail* m_pTrail = nullptr;
        unsigned m_uPointCount = 0;
        xCVec3 m_v3Start{0.0f, 0.0f, 0.0f};
        xCVec3 m_v3End{0.0f, 0.0f, 0.0f};
    };

    xCRopeTrail3dObject() = default;
    ~xCRopeTrail3dObject() override;

    void AttachedToNode(xI3dGraphNode& node) override;
    void DetachingFromNode() override;

    // Null, and nothing made, below 2 points.
    xCRope* CreateRope(xCVec3 const& start, xCVec3 const& end, unsigned count);
    void DestroyRope(xCRope& rope);
    void DestroyAllRopes();
    xCTVector<xCRope*> const& GetRopes() const { return m_vpRopes; }

    // The step's call: every rope relaxes, then the mesh.
    void _UpdateNodeCallback(xSTime const& time);

private:
    void _JoinStep();
    void _LeaveStep();

    xCTVector<xCRope*> m_vpRopes;
    bool m_bInStep = false;
};
