// A placed box that catches taps in the touch editions and tells the hero
// where to go and what to face instead of the raw point the tap hit: a fixed
// destination and facing point, its centre with a stop distance, a door's
// best place, an action zone, or an object to face. Script, a door's state
// and a list of cameras decide when it answers.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xExtentGo.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Scheduling/xScheduleStep.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Scene/xKmSceneMembers.h"
#include "Game/Touch/xKmTouchFaces.h"

class xCCameraGameObject;
class xCKmClickableZoneGo;

// The required door statuses of a zone.
struct xSDoorStatus
{
    enum EType : int
    {
        Opened = 0,
        Closed = 1
    };
    static constexpr unsigned c_uCount = 2;
    static constexpr xUInt32 c_u32EnumClassId = xKmClassId("xSDoorStatus::EType");
};

// One camera of a zone's camera requirement.
class xCKmClickableZoneCamera : public xISerializable, public xCGoPtrOwnerRelay
{
    xMETA_CLASS(xCKmClickableZoneCamera, xISerializable, xKmClassId("xCKmClickableZoneCamera"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmClickableZoneCamera();
    xCKmClickableZoneCamera(xCKmClickableZoneCamera const&) = delete;
    xCKmClickableZoneCamera& operator=(xCKmClickableZoneCamera const&) = delete;

    bool Serialize(xISerializer& serializer) override;

    xCTGoPtr<xCCameraGameObject> m_pCamera;
};

class xCKmClickableZoneGo : public xCExtentGo, public xIScheduleStep, public xIKmSceneClickableZone
{
    xMETA_CLASS(xCKmClickableZoneGo, xCExtentGo, xKmClassId("xCKmClickableZoneGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr int c_iStepPriority = 201;
    // Data below minor 4 hold no required status: no requirement.
    static constexpr int c_iNoRequiredStatus = 2;

    xCKmClickableZoneGo();
    xCKmClickableZoneGo(xCKmClickableZoneGo const&) = delete;
    xCKmClickableZoneGo& operator=(xCKmClickableZoneGo const&) = delete;
    ~xCKmClickableZoneGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnPostLoad(xISerializerPostLoad& serializer) override;
    bool GetHasPostLoad() const override { return true; }
    void OnGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    // Its box (grey while it catches no tap), its destination and facing
    // points, and arrows to the facing object and the action zone.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;
    void StepRun(xSTime const&) override {}

    // False while the zone is not active by its rules; else whether the
    // segment enters the zone's world box, and where (0 at start, 1 at end).
    bool IntersectsSegment(xCVec3 const& start, xCVec3 const& end, float* fraction) const;
    // The best place at the door for a hero at the point (destination) and
    // the facing direction (facing point); false without door pathfinding,
    // door or settings, or at neither side.
    bool ComputePathfindingOutputWithDoor(xCVec3 const& point);
    bool _IsActive() const;

    void Sc_ToggleActive() { m_bActive = !m_bActive; }
    void Sc_SetActive() { m_bActive = true; }
    void Sc_SetInactive() { m_bActive = false; }

    xCVec3 const& GetDestinationPoint() const { return m_v3Destination; }
    xCVec3 const& GetFacingPoint() const { return m_v3Facing; }
    xCGameObject* GetDoorGo() const { return m_pDoor.GetResolved(); }
    xIKmTouchDoor* GetDoor() const { return dynamic_cast<xIKmTouchDoor*>(m_pDoor.GetResolved()); }
    xIKmTouchActionZone* GetActionZone() const
    {
        return dynamic_cast<xIKmTouchActionZone*>(m_pActionZone.GetResolved());
    }
    xCGameObject* GetFacingGo() const { return m_pFacingObject.GetResolved(); }
    bool IsActiveFlag() const { return m_bActive; }
    bool IsInSceneList() const { return m_pRegisteredScene != nullptr; }

    bool m_bActiveOnStart = true;
    xCVec3 m_v3Destination = xCVec3::Null;
    xCVec3 m_v3Facing = xCVec3::Null;
    bool m_bWalkToPoint = false;
    bool m_bFaceTouchedObject = false;
    xCTVector<xCKmClickableZoneCamera*> m_vpCameras;
    bool m_bCameraRequired = false;
    xCTGoPtr<xCGameObject> m_pDoor;
    int m_iRequiredDoorStatus = xSDoorStatus::Opened;
    bool m_bDoorStatusRequired = false;
    bool m_bDoorPathfinding = false;
    bool m_bUseStopDistance = false;
    bool m_bLegacy = false;
    float m_fStopDistance = 0.0f;
    xCTGoPtr<xCGameObject> m_pFacingObject;
    xCTGoPtr<xCGameObject> m_pActionZone;
    bool m_bActive = false;

private:
    class xCKmGameScene* m_pRegisteredScene = nullptr;
};

class xCKmClickableZoneGoState : public xIGoState
{
    xMETA_CLASS(xCKmClickableZoneGoState, xIGoState, xKmClassId("xCKmClickableZoneGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    bool m_bIsActive = false;
};
