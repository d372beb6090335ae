// Ambient sounds placed in levels: an object that watches one target and
// makes its event the scene's one ambient event when the target enters its
// volume (and, optionally, stops it when the target leaves); the event type
// that adds the two playing options; the object's saved activity.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xPosRotGo.h"
#include "Common/Math/Volumes/xExtentUnion.h"
#include "Game/App/xKmClassTable.h"

class xCKmGameScene;

class xCKmAmbientFModEvent : public xCFModDataDrivenEvent
{
    xMETA_CLASS(xCKmAmbientFModEvent, xCFModDataDrivenEvent, xKmClassId("xCKmAmbientFModEvent"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmAmbientFModEvent() = default;
    xCKmAmbientFModEvent(xCKmAmbientFModEvent const&) = delete;
    xCKmAmbientFModEvent& operator=(xCKmAmbientFModEvent const&) = delete;

    // The data-driven event, then the restart flag; the immediate stop is not stored.
    bool Serialize(xISerializer& serializer) override;
    void Copy(xCFModEvent const& other) override;

    // Becomes the scene's ambient event, restarted when playing only with the option.
    void Start(xCKmGameScene& scene);
    // Stops it when it is the scene's ambient event.
    void Stop(xCKmGameScene& scene);
    void StopImmediate(xCKmGameScene& scene);

    bool m_bStartEventEvenIfAlreadyPlaying = false;
    bool m_bImmediateStop = false;
};

class xCKmAmbientFModEventGo : public xCPosRotGo
{
    xMETA_CLASS(xCKmAmbientFModEventGo, xCPosRotGo, xKmClassId("xCKmAmbientFModEventGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmAmbientFModEventGo();
    xCKmAmbientFModEventGo(xCKmAmbientFModEventGo const&) = delete;
    xCKmAmbientFModEventGo& operator=(xCKmAmbientFModEventGo const&) = delete;

    // The position and rotation, the two options, the target, the event, the extent.
    bool Serialize(xISerializer& serializer) override;
    void BuildShortName(xCTString<char>& name) const override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameStart() override;
    // A playing event keeps playing.
    void GameStop() override;
    void GameUpdate(xSTime const& time) override;

    // The extent in the object's frame: while the game runs yellow (active,
    // target inside), green (active) or grey (inactive); else the icon and
    // the drawing's own style.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void SetInitialRot(xCQuaternion const& rot) override;
    void GetWorldOBox(xCOBox3& box) const override;
    void Scale(xCVec3 const& scale) { m_oExtent.Scale(scale); }
    void SetTargetPtrName(xCTStr<char> const& name) { m_pTarget.SetTargetName(name); }

    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    // The saved activity; the inside flag is forgotten.
    void LoadGoState(xIGoState const& state) override;

    void Sc_Activate() { m_bActive = true; }
    void Sc_Deactivate() { m_bActive = false; }
    void Sc_SetActive(bool active) { m_bActive = active; }
    bool IsActive() const { return m_bActive; }
    bool IsTargetInside() const { return m_bInside; }

    bool m_bActiveOnStart = true;
    bool m_bStopEventWhenTargetLeaves = false;
    xCTGoPtr<xCGameObject> m_pTarget;
    xCKmAmbientFModEvent m_oEvent;
    xCExtentUnion m_oExtent;

private:
    void _ComputeAxes();
    xCMatrix4 _GetFrame() const;
    xCKmGameScene* _GetKmScene() const;

    xCVec3 m_v3Right = xCVec3::UnitX;
    xCVec3 m_v3Up = xCVec3::UnitY;
    xCVec3 m_v3At = xCVec3::UnitZ;
    bool m_bInside = false;
    bool m_bActive = true;
};

class xCKmAmbientFModEventGoState : public xIGoState
{
    xMETA_CLASS(xCKmAmbientFModEventGoState, xIGoState, xKmClassId("xCKmAmbientFModEventGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The base, then the activity.
    bool Serialize(xISerializer& serializer) override;

    bool m_bActive = true;
};
