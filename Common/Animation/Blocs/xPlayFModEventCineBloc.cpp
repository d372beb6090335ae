// The FMOD event play bloc.
#include "Common/Animation/Blocs/xPlayFModEventCineBloc.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Audio/FMod/xFMod.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Locale/xUnit.h"

#include <cmath>

// Plays an FMOD event from the cinematic's time line. LoadData initializes the event and looks up
// the position object; Entering takes an instance from the event into the 3-D or the 2-D handle,
// as m_b3d says, and starts it. Update moves a 3-D instance if asked to, and Exiting stops the
// sound only when m_bStopOnBlocExit is set. UnloadData stops whatever the handles still hold
// before it terminates the event.
xREGISTER_CLASS(xCPlayFModEventCineBloc);

void xCPlayFModEventCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // Minor 5 is the highest step that Serialize knows; a new stored field needs both numbers
    // raised together.
    oClass.Label("Play FMod event"_xs).Icon(xIcons::FMod).Version(1, 5);
    xMETA_ATTRIBUTE(oClass, 0x06A2B21Cu, m_oEvent);
    auto& rDuration = oClass.TypedProperty<xThisType>(0x06DCE8DBu,
                                                      "xThisType::_xThisUiType::GetInformativeDuration/"
                                                      "xThisType::_xThisUiType::SetInformativeDuration"_xs,
                                                      &xThisType::GetInformativeDuration,
                                                      &xThisType::SetInformativeDuration);
    rDuration.SetLabel("Informative duration"_xs);
    rDuration.SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x06DCE8EEu, m_sInstanceIdentifier);
    xMETA_ATTRIBUTE(oClass, 0x06DCE8EFu, m_b3d).SetLabel("3D"_xs);
    xMETA_ATTRIBUTE(oClass, 0x06DCE8F2u, m_bUpdate3d).SetLabel("Update 3D"_xs);
    xMETA_ATTRIBUTE(oClass, 0x06DCE8F1u, m_bStopOnBlocExit);
    xMETA_PROPERTY(oClass, 0x06DCE8F0u, Ui_GetGo, Ui_SetGo).SetLabel("Play position"_xs);
}

xCPlayFModEventCineBloc::xCPlayFModEventCineBloc() : m_pPlayPosition(*this, xSGoPtrContext::eDefault) {}

xCPlayFModEventCineBloc::~xCPlayFModEventCineBloc() = default;

bool xCPlayFModEventCineBloc::Serialize(xISerializer& serializer)
{
    if (!xICineBloc::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Each field below is read only if the stored minor has reached its step. Data of minor 2, for
    // example, holds the identifier and the position, while the 3-D, stop and update flags keep
    // their present values.
    xUInt32 const uMinor = bSaving ? 5u : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    // The range test after this read is a negated comparison so that NaN fails it too; -1, NaN and
    // infinity all become 0.
    if (!serializer.Serialize(m_fDuration, "m_fDuration"))
        return false;
    // A damaged length counts as 0, as the player reads negative lengths.
    if (!bSaving && !(m_fDuration >= 0.0f && std::isfinite(m_fDuration)))
        m_fDuration = 0.0f;
    if (!serializer.Serialize(static_cast<xISerializable&>(m_oEvent), "m_oEvent"))
        return false;
    if (uMinor >= 1 && !serializer.Serialize(m_sInstanceIdentifier, "m_sInstanceIdentifier"))
        return false;
    if (uMinor >= 2 && !m_pPlayPosition.Serialize(serializer, "m_pPlayPosition"))
        return false;
    if (uMinor >= 3 && !serializer.Serialize(m_b3d, "m_b3d"))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_bStopOnBlocExit, "m_bStopOnBlocExit"))
        return false;
    return uMinor < 5 || serializer.Serialize(m_bUpdate3d, "m_bUpdate3d");
}

bool xCPlayFModEventCineBloc::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    // The base is asked only if the renamed class was not recognised here.
    return info.HandleClassNameChange("xCCineBlocFModEvent"_xs, "xCPlayFModEventCineBloc"_xs) ||
           xICineBloc::OnLoadingChangedClassHierarchy(info);
}

void xCPlayFModEventCineBloc::BuildShortName(xCTString<char>& name) const
{
    m_oEvent.BuildShortName(name);
    if (!m_b3d)
    {
        name.AddStr(" (2D)"_xs);
        return;
    }
    // No object named: _Find3dPosition falls back to the cinematic's context, and the name says
    // so.
    if (m_pPlayPosition.IsEmpty())
    {
        name.AddStr(" (3D at '"_xs);
        name.AddStr("context position"_xs);
        name.AddStr("')"_xs);
        return;
    }
    if (xCGameObject const* const pObject = m_pPlayPosition.TestResolve())
    {
        name.AddStr(" (3D at "_xs);
        name.AddStr(pObject->GetGoName());
        name.AddStr(")"_xs);
        return;
    }
    // An object is named but not found. Playback would then still use the context position, as
    // _Find3dPosition does for any unresolved object.
    name.AddStr(" (3D at ?)"_xs);
}

float xCPlayFModEventCineBloc::GetInformativeDuration() const
{
    // Without an event description there is no length to ask for, so 0 is shown.
    return m_oEvent.GetDesc() ? m_oEvent.GetInformativeDuration() : 0.0f;
}

void xCPlayFModEventCineBloc::Ui_SetGo(xCTGoPtrImpl<xCGameObject> const& target)
{
    m_pPlayPosition = target;
    // Resolved at once, so that a following 3-D sound moves to the new object at the next Update.
    m_pPlayPosition._TryToResolve();
}

void xCPlayFModEventCineBloc::LoadData()
{
    xICineBloc::LoadData();
    // Guards against initializing twice when data is loaded again without an unload between.
    if (!m_oEvent.IsInitialized())
        m_oEvent.Initialize();
    m_pPlayPosition._TryToResolve();
}

void xCPlayFModEventCineBloc::UnloadData()
{
    if (m_oEvent.IsInitialized())
    {
        // A sound may outlast the span when m_bStopOnBlocExit is off, so it is cut here, before
        // the event it came from is terminated.
        StopInstance(true);
        m_oEvent.Terminate();
    }
    m_pPlayPosition.Unresolve();
    xICineBloc::UnloadData();
}

void xCPlayFModEventCineBloc::StopInstance(bool immediate)
{
    // Both handles are tried whatever m_b3d says now, because the flag may have changed since the
    // sound started.
    m_o3dInstance.TryStop(immediate);
    m_o2dInstance.TryStop(immediate);
}

xCVec3 xCPlayFModEventCineBloc::_Find3dPosition()
{
    // Read afresh on each call, which is how Update follows a moving object. An unresolved object
    // gives the context translation, and without a cinematic the null vector is used.
    if (xCGameObject const* const pObject = m_pPlayPosition.GetResolved())
        return pObject->GetPos();
    return m_pCinematic ? m_pCinematic->m_oContext.m_m4Transform.GetTranslation() : xCVec3::Null;
}

void xCPlayFModEventCineBloc::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    // A named object that is still unresolved gets another chance before its position is read for
    // the start.
    if (m_pPlayPosition.IsNotEmpty() && !m_pPlayPosition.IsResolved())
        m_pPlayPosition.SceneChanged();
    if (!m_oEvent.GetDesc())
        return;
    // A failed take would leave the previous event in the handle: nothing plays then.
    if (m_b3d)
    {
        if (!m_oEvent.Get3dInstance(m_o3dInstance) || !m_o3dInstance.HasEvent())
            return;
        // The bloc's choice wins over the event's own mode: a 2-D event is switched to 3-D on this
        // instance, before it starts.
        if (m_oEvent.IsFMod2d())
            xFMod::SetEvent3d(*m_o3dInstance.m_pEvent, true);
        m_o3dInstance.Start(_Find3dPosition());
        return;
    }
    if (!m_oEvent.Get2dInstance(m_o2dInstance) || !m_o2dInstance.HasEvent())
        return;
    // The reverse case: a 3-D event played by a 2-D bloc is switched to 2-D before the start.
    if (m_oEvent.IsFMod3d())
        xFMod::SetEvent2d(*m_o2dInstance.m_pEvent, true);
    m_o2dInstance.Start();
}

void xCPlayFModEventCineBloc::Update(xSTime const& time)
{
    xICineBloc::Update(time);
    // Without m_bUpdate3d the sound stays where it was started, even if the object moves on.
    if (m_o3dInstance.HasEvent() && m_b3d && m_bUpdate3d)
        m_o3dInstance.Update3d(_Find3dPosition());
}

void xCPlayFModEventCineBloc::Exiting(xSTime const& time)
{
    // Passes false to let the sound fade out. With the flag off, the sound plays on past the end
    // of the bloc.
    if (m_bStopOnBlocExit)
        StopInstance(false);
    xICineBloc::Exiting(time);
}
