// The basic signal: stored form, the firings at start and per update, the
// scripted trigger and the saved enabled flag.
#include "Common/Game/LevelLogic/xBasicSignalGo.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/LevelLogic/xLogicSignals.h"
#include "Common/Game/Objects/xGameAtomSteps.h"
#include "Common/Game/Scene/xGameScene.h"

// Fires a single signal on up to three occasions: at game start, from a scheduler step on updates,
// and when a script calls Sc_Trigger. GameStart sets the enabled flag and joins the step only if
// an update firing is wanted; GameUpdateSignal then fires and, for a single firing, leaves again.
// The enabled flag is what the saved state carries, and m_bRegistered records membership of the
// step so that joining and leaving stay paired.
xREGISTER_CLASS(xCGoStateBasicSignalGo);
xREGISTER_CLASS(xCBasicSignalGo);

namespace
{
using xTBasicSignalStep = xCTGameAtomStep<xCBasicSignalGo, &xCBasicSignalGo::GameUpdateSignal, xGameAtomSteps::BasicSignalGo>;

// Written as the class version and compared in Serialize, so a new stored field needs a higher
// number here and a matching test there.
constexpr xUInt16 c_uCurrentMinor = 2;
} // namespace

void xCGoStateBasicSignalGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The label is the detector state's, as level data knows it.
    oClass.Label("Detector state"_xs).Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 0x08CC665Au, m_bActive);
}

bool xCGoStateBasicSignalGo::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_bActive, "");
}

void xCBasicSignalGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Basic signal"_xs).Version(1, c_uCurrentMinor).Icon("Editor/Icon/icon_signal_go_32.png"_xs);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Code());
    xMETA_ATTRIBUTE(oClass, 0x00001FA5u, m_bActiveOnStart);
    xMETA_ATTRIBUTE(oClass, 0x00001FA6u, m_bTriggerSignalOnStart).SetLabel("Trigger on start"_xs);
    xMETA_ATTRIBUTE(oClass, 0x08CC65B6u, m_bTriggerOnFirstUpdate).SetLabel("Trigger on first update"_xs);
    xMETA_ATTRIBUTE(oClass, 0x0703156Du, m_bTriggerEveryFrame).SetLabel("Trigger on every update"_xs);
    xMETA_ATTRIBUTE(oClass, 0x00001FA7u, m_oSignal);
    xMETA_METHOD(oClass, 0x00001FABu, Sc_SetEnabled, "Enabled"_xs).SetIcon(xIcons::Enable);
    xMETA_METHOD(oClass, 0x00001FA8u, Sc_Enable).SetIcon(xIcons::Enable);
    xMETA_METHOD(oClass, 0x00001FA9u, Sc_Disable).SetIcon(xIcons::Disable);
    xMETA_METHOD(oClass, 0x00001FAAu, Sc_Trigger).SetIcon(xIcons::Play);
}

xCBasicSignalGo::xCBasicSignalGo() : m_oSignal(*this) { SetGameUpdatable(false); }

bool xCBasicSignalGo::Serialize(xISerializer& serializer)
{
    if (!xCGameObject::Serialize(serializer))
        return false;
    // Saving uses the current minor version and so writes every field; loading uses the version
    // found in the data. Minor 0 ends after the signal, minor 1 adds m_bTriggerEveryFrame, and
    // minor 2 adds m_bTriggerOnFirstUpdate. Fields missing from older data keep the value they
    // had.
    xUInt16 const uMinor =
        serializer.IsSaving() ? c_uCurrentMinor : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (!serializer.Serialize(m_bActiveOnStart, "") || !serializer.Serialize(m_bTriggerSignalOnStart, "") ||
        !xLogicSignals::Serialize(serializer, m_oSignal))
        return false;
    if (uMinor >= 1 && !serializer.Serialize(m_bTriggerEveryFrame, ""))
        return false;
    return uMinor < 2 || serializer.Serialize(m_bTriggerOnFirstUpdate, "");
}

void xCBasicSignalGo::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    xLogicSignals::Register(*this, {&m_oSignal});
}

void xCBasicSignalGo::OnPostGameRegister()
{
    xCGameObject::OnPostGameRegister();
    xLogicSignals::PostRegister({&m_oSignal});
}

void xCBasicSignalGo::OnGameUnregister()
{
    // The signal is unregistered before the base part, the reverse of OnGameRegister.
    xLogicSignals::Unregister({&m_oSignal});
    xCGameObject::OnGameUnregister();
}

void xCBasicSignalGo::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    xCGameObject::GameCheck(kind, report);
    xLogicSignals::Check(*this, kind, report, {&m_oSignal});
}

void xCBasicSignalGo::GameStart()
{
    xCGameObject::GameStart();
    // Set before the start firing, so the flag already has its start value when the signal goes
    // out. The firing itself depends only on m_bTriggerSignalOnStart.
    m_bEnabled = m_bActiveOnStart;
    if (m_bTriggerSignalOnStart)
        _Fire();
    // Either update option needs the step; the m_bRegistered test prevents joining twice.
    if ((m_bTriggerEveryFrame || m_bTriggerOnFirstUpdate) && !m_bRegistered && GetScene())
        m_bRegistered = xTBasicSignalStep::Join(GetScene()->GrabScheduler(), *this);
}

void xCBasicSignalGo::GameStop()
{
    xCGameObject::GameStop();
    _LeaveStep();
}

// Must name the same type that SaveGoState and LoadGoState cast to; they ignore a state of another
// type.
xIMetaType const* xCBasicSignalGo::GetGoStateType() const
{
    return xCTRegisterClass<xCGoStateBasicSignalGo>::MetaClass();
}

void xCBasicSignalGo::SaveGoState(xIGoState& state) const
{
    if (xCGoStateBasicSignalGo* const pState = dynamic_cast<xCGoStateBasicSignalGo*>(&state))
        pState->m_bActive = m_bEnabled;
}

void xCBasicSignalGo::LoadGoState(xIGoState const& state)
{
    xCGoStateBasicSignalGo const* const pState = dynamic_cast<xCGoStateBasicSignalGo const*>(&state);
    if (!pState)
        return;
    m_bEnabled = pState->m_bActive;
    // GameUpdateSignal does not look at m_bEnabled, so a state saved as disabled stops the update
    // firings by leaving the step that GameStart may have joined.
    if (!m_bEnabled)
        _LeaveStep();
}

// Runs only while joined. With m_bTriggerEveryFrame off, m_bTriggerOnFirstUpdate must have caused
// the joining, so one firing is enough and the object leaves.
void xCBasicSignalGo::GameUpdateSignal(xSTime const&)
{
    _Fire();
    if (!m_bTriggerEveryFrame)
        _LeaveStep();
}

// The scripted path is the one that respects the enabled flag; while disabled, the call does
// nothing.
void xCBasicSignalGo::Sc_Trigger()
{
    if (m_bEnabled)
        _Fire();
}

void xCBasicSignalGo::_Fire() { xLogicSignals::Fire(m_oSignal, *this); }

// May be called when not joined, as GameStop does after a single firing has already left. Without
// a scene there is no scheduler to leave, but the flag is still cleared so that a later GameStart
// can join again.
void xCBasicSignalGo::_LeaveStep()
{
    if (!m_bRegistered)
        return;
    if (xCGameScene* const pScene = GetScene())
        xTBasicSignalStep::Leave(pScene->GrabScheduler(), *this);
    m_bRegistered = false;
}
