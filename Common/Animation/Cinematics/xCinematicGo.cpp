// The placed cinematic and its saved state.
#include "Common/Animation/Cinematics/xCinematicGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Math/Volumes/xOBox3.h"

#include <cfloat>

// Places a cinematic in the scene by wrapping a cinematic component, which does the playing;
// events, saved state and the time query are handed to it. The state class carries the component's
// play state through serialization. Saving and loading a state work only with that class, which
// GetGoStateType names so that a caller can create the right one.
xREGISTER_CLASS(xCCinematicGoState);
xREGISTER_CLASS(xCCinematicGo);

// The empty body is enough: a reference to this function makes a linker take this object file from
// a static library, and the class registrations above come with it.
void _xForceLoadCinematicGame() {}

void xCCinematicGoState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Cinematic state"_xs).Version(1, 1);
    xMETA_ATTRIBUTE(oClass, 0x077197D8u, m_oState.m_bHasEverPlayed);
    xMETA_ATTRIBUTE(oClass, 0x077197D9u, m_oState.m_bIsPlaying);
    xMETA_ATTRIBUTE(oClass, 0x077197DAu, m_oState.m_bIsLooping);
    xMETA_ATTRIBUTE(oClass, 0x077197DBu, m_oState.m_bIsStuck);
    xMETA_ATTRIBUTE(oClass, 0x077197DCu, m_oState.m_fCurTime);
}

bool xCCinematicGoState::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer) || !serializer.Serialize(m_oState.m_bHasEverPlayed, "m_bHasEverPlayed"))
        return false;
    // Minor 0 holds only the first flag. Stopping here is a success, and the other four fields
    // keep the values the object already had.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 1)
        return true;
    // The order is the stored order, and && stops at the first field that fails, leaving the later
    // ones unread.
    return serializer.Serialize(m_oState.m_bIsPlaying, "m_bIsPlaying") &&
           serializer.Serialize(m_oState.m_bIsLooping, "m_bIsLooping") &&
           serializer.Serialize(m_oState.m_bIsStuck, "m_bIsStuck") &&
           serializer.Serialize(m_oState.m_fCurTime, "m_fCurTime");
}

void xCCinematicGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Cinematic"_xs).Icon(xIcons::Cinematic).Version(1, 0);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Build());
    // The mark of a class with script methods.
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_METHOD(oClass, 0x02522A95u, Sc_PlayCinematic).SetIcon(xIcons::Play);
    xMETA_METHOD(oClass, 0x06E66EA4u, Sc_PlayCinematicLoop).SetIcon(xIcons::Play);
    xMETA_METHOD(oClass, 0x02522A96u, Sc_StopCinematic).SetIcon(xIcons::Stop);
    xMETA_METHOD(oClass, 0x07041D43u, Sc_IsPlayingCinematic);
    xMETA_METHOD(oClass, 0x07041D44u, Sc_HasEverPlayed);
    xMETA_METHOD(oClass, 0x07041D45u, Sc_GetCinematicCurrentTime);
    xMETA_METHOD(oClass, 0x0D7FF280u, Sc_Stick);
    xMETA_METHOD(oClass, 0x0D7FF281u, Sc_Unstick);
    xMETA_METHOD(oClass, 0x0D7FF282u, Sc_Pause);
}

// The component is a member of this object, so it is added as an existing one; its lifetime is
// that of the object.
xCCinematicGo::xCCinematicGo() { AddExistingComponent(m_oCinematicCpt, xCTStr<char>()); }

xCCinematicGo::~xCCinematicGo() = default;

bool xCCinematicGo::Serialize(xISerializer& serializer)
{
    return xCGameObject::Serialize(serializer) && serializer.Serialize(m_oCinematicCpt, "m_oCinematicCpt");
}

void xCCinematicGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject::GameCheck(kind, report);
}

void xCCinematicGo::GetWorldOBox(xCOBox3& box) const
{
    // The corners are given inverted, FLT_MAX first and -FLT_MAX second, which marks an empty box:
    // growing it by min and max with a point at 3 gives 3 to 3 on that axis. Only m_b3Box is
    // written; the other parts of the caller's box stay as they were.
    box.m_b3Box = xCBox3(xCVec3(FLT_MAX, FLT_MAX, FLT_MAX), xCVec3(-FLT_MAX, -FLT_MAX, -FLT_MAX));
}

void xCCinematicGo::OnGameNamedEvent(xCGameNamedEvent const& event) { m_oCinematicCpt.OnGameNamedEvent(event); }

xIMetaType const* xCCinematicGo::GetGoStateType() const { return xCTRegisterClass<xCCinematicGoState>::MetaClass(); }

void xCCinematicGo::SaveGoState(xIGoState& state) const
{
    // A state of another class fails the cast and is left untouched, without a report to the
    // caller.
    if (auto* const pState = dynamic_cast<xCCinematicGoState*>(&state))
        m_oCinematicCpt.SavePlayState(pState->m_oState);
}

void xCCinematicGo::LoadGoState(xIGoState const& state)
{
    // A state of another class changes nothing here: the component keeps its present play state.
    if (auto const* const pState = dynamic_cast<xCCinematicGoState const*>(&state))
        m_oCinematicCpt.LoadPlayState(pState->m_oState);
}

float xCCinematicGo::Sc_GetCinematicCurrentTime()
{
    // -1 marks a cinematic that is not playing, since 0 is a valid time at the start of a play.
    // Scripts should test for it before computing with the result.
    return IsPlayingCinematic() ? m_oCinematicCpt.GetCinematicCurrentTime() : -1.0f;
}
