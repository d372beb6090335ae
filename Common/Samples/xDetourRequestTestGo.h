// A placed path request: asks for a path between two editable points on a
// tiled navigation mesh, walks a marker along it back and forth every frame
// of the main scheduler, and draws the request and its corridor.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Common/Navigation/Detour/xDetourFlagSet.h"
#include "Common/Navigation/Detour/xDetourPathFollow.h"
#include "Common/Navigation/Detour/xDetourRequest.h"

class xCBasicDetourNavMeshByTilesGo;
class xCDetourNavMeshByTiles;

class xCDetourRequestTestGo : public xCPosRotGo, public xIScheduleStep
{
    xMETA_CLASS(xCDetourRequestTestGo, xCPosRotGo, 0x4CBEC1D3u);

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uMinor = 8;
    static constexpr unsigned c_uAreaCount = 6;

    xCDetourRequestTestGo();
    xCDetourRequestTestGo(xCDetourRequestTestGo const&) = delete;
    xCDetourRequestTestGo& operator=(xCDetourRequestTestGo const&) = delete;
    ~xCDetourRequestTestGo() override;

    // Two dropped floats after the marker, written as 0.
    bool Serialize(xISerializer& serializer) override;
    // Joins the main scheduler until unregistration.
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    // Moves both points with the object; the base's position stays.
    xCVec3 GetInitialPos() const override { return m_v3InitialPosCopy; }
    void SetInitialPos(xCVec3 const& pos) override;
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;

    virtual void Refresh();
    void Sc_Refresh() { Refresh(); }
    // Walks the marker along the path found, back to the start at the end.
    void StepRun(xSTime const& time) override;

    xCVec3 Ui_GetStartPos() const { return m_v3StartPoint; }
    void Ui_SetStartPos(xCVec3 const& pos);
    xCVec3 Ui_GetEndPos() const { return m_v3EndPoint; }
    void Ui_SetEndPos(xCVec3 const& pos);
    xCVec3 Ui_GetExtendMaxStartPoint() const { return m_v3StartHalfSize; }
    // Refused unless every component is at least 0.
    void Ui_SetExtendMaxStartPoint(xCVec3 const& halfSize);
    xCVec3 Ui_GetExtendMaxEndPoint() const { return m_v3EndHalfSize; }
    void Ui_SetExtendMaxEndPoint(xCVec3 const& halfSize);
    void Ui_InvertedStartEndPos();
    unsigned Ui_GetPointMaxLength() const { return m_oRequest.GetPointCount(); }
    unsigned Ui_GetSegmentMaxLength() const;

    xCDetourRequest const& GetRequest() const { return m_oRequest; }
    xCDetourPathFollow const& GetPathFollow() const { return m_oPathFollow; }
    xCVec3 const& GetMarker() const { return m_v3Marker; }

    bool m_bDrawSearchBoxes = true;
    bool m_bDrawStateLabels = false;
    bool m_bDrawPathPolys = false;
    bool m_bShowFirstPoly = false;
    bool m_bShowLastPoly = false;
    bool m_bStartFromMarker = false;
    bool m_bDetailedDraw = false;
    bool m_bPathOnPolyHeights = false;
    xCVec3 m_v3StartHalfSize{1.0f, 1.0f, 1.0f};
    xCVec3 m_v3EndHalfSize{1.0f, 1.0f, 1.0f};
    float m_fSpeed = 1.0f;
    xCVec3 m_v3StartPoint{-4.85f, 1.2f, -0.05f};
    xCVec3 m_v3EndPoint{-0.9f, 1.2f, 3.8f};
    xCTGoPtrImpl<xCBasicDetourNavMeshByTilesGo> m_pMeshGo;
    xCDetourFlagSet m_oIncludeFlags{0x3F};
    xCDetourFlagSet m_oExcludeFlags;
    float m_afAreaCosts[c_uAreaCount] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};

private:
    // The mesh object's mesh, else the first mesh of the scene's context
    // that the start's search box meets.
    xCDetourNavMeshByTiles* _FindNavMesh() const;

    xCVec3 m_v3InitialPosCopy = xCVec3::Null;
    xCDetourRequest m_oRequest;
    xCDetourPathFollow m_oPathFollow;
    xCVec3 m_v3Marker = m_v3StartPoint;
};
