// The FMOD event play bloc: starts one instance of its event when the time
// line enters it, in 2-D or at a position (a named object, else the
// cinematic's context position), may follow that object while active and may
// fade the sound when left.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Math/Values/xVec3.h"

class xCPlayFModEventCineBloc : public xICineBloc
{
    xMETA_CLASS(xCPlayFModEventCineBloc, xICineBloc, 0x06A2AFB2u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    static constexpr float c_fDefaultDuration = 2.0f;

    xCPlayFModEventCineBloc();
    xCPlayFModEventCineBloc(xCPlayFModEventCineBloc const&) = delete;
    xCPlayFModEventCineBloc& operator=(xCPlayFModEventCineBloc const&) = delete;
    // Stops nothing: the handles detach what still plays.
    ~xCPlayFModEventCineBloc() override;

    // The base, the duration, the event, then by minor: identifier (1),
    // position (2), 3-D (3), stop on exit (4), update (5).
    bool Serialize(xISerializer& serializer) override;
    // Data of "xCCineBlocFModEvent" reads as this class.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // The event's short name, then " (2D)" or where it plays in 3-D.
    void BuildShortName(xCTString<char>& name) const override;
    bool CanSetDuration() const override { return true; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    float GetDuration() const override { return m_fDuration; }
    void LoadData() override;
    void UnloadData() override;
    void Entering(xSTime const& time) override;
    void Exiting(xSTime const& time) override;
    void Update(xSTime const& time) override;

    // Each handle holding an event, immediately or with fade-out.
    void StopInstance(bool immediate);
    // The object's position, else the cinematic's context position.
    xCVec3 _Find3dPosition();

    // The event's length; writing it changes nothing.
    float GetInformativeDuration() const;
    void SetInformativeDuration(float) {}
    xCTGoPtrImpl<xCGameObject> const& Ui_GetGo() const { return m_pPlayPosition; }
    void Ui_SetGo(xCTGoPtrImpl<xCGameObject> const& target);

    xCFModEvent3dInstance const& Get3dHandle() const { return m_o3dInstance; }
    xCFModEvent2dInstance const& Get2dHandle() const { return m_o2dInstance; }
    xCTGoPtrImpl<xCGameObject>& GrabPlayPosition() { return m_pPlayPosition; }

    xCTString<char> m_sInstanceIdentifier;
    xCFModDataDrivenEvent m_oEvent;
    float m_fDuration = c_fDefaultDuration;
    bool m_b3d = false;
    bool m_bUpdate3d = false;
    bool m_bStopOnBlocExit = false;

private:
    xCTGoPtrImpl<xCGameObject> m_pPlayPosition;
    xCFModEvent3dInstance m_o3dInstance;
    xCFModEvent2dInstance m_o2dInstance;
};
