// The fx object's sound sub-effect and the hooks through which fx objects
// reach it.
#include "Common/Audio/Game/xGoCptSoundDelay.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Effects/Game/xFxGo.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"

#include <cmath>

// Connects fx objects with sound components through three function pointers, and defines the
// sub-effect component that adds a delay and a name. The hooks are installed in xCFxGo while the
// program's statics are initialised. Each hook receives a plain component, checks its class
// through _As and only then acts; a component of another class reports a delay of 0 and is neither
// played nor stopped.
xREGISTER_CLASS(xCGoCptSoundDelay);

namespace
{
constexpr char c_szTag[] = "xGoCptSoundDelay";

// The class when it is registered and the component is of it.
template <class T>
T* _As(xCGoComponent const& component)
{
    // The class is looked up at call time, and a class not yet registered gives null, just like a
    // mismatch. IsKindOf also accepts derived classes, so a xCGoCptSoundDelay passes as a
    // xCGoCptSound.
    xIMetaClass const* const pClass = xCTRegisterClass<T>::MetaClass();
    xIMetaClass const* const pMeta = component.GetMetaClass();
    return pClass && pMeta && pMeta->IsKindOf(*pClass) ? static_cast<T*>(const_cast<xCGoComponent*>(&component))
                                                         : nullptr;
}

float _GetDelay(xCGoComponent const& sound)
{
    xCGoCptSoundDelay const* const pSound = _As<xCGoCptSoundDelay>(sound);
    return pSound ? pSound->m_fDelay : 0.0f;
}

// Any sound component plays; only the sub-effect class has a delay.
void _Play3d(xCGoComponent& sound, xCVec3 const& pos)
{
    // The delay is not waited for here; it is only reported through _GetDelay.
    if (xCGoCptSound const* const pSound = _As<xCGoCptSound>(sound))
        pSound->Play3d(pos, 0, nullptr);
}

void _StopImmediate(xCGoComponent& sound)
{
    if (xCGoCptSoundDelay* const pSound = _As<xCGoCptSoundDelay>(sound))
        pSound->StopImmediate();
}

// The comma expression gives the void call a value, so that the initialiser of a variable can run
// it.
[[maybe_unused]] bool const g_bFxSoundHooksInstalled = (xInstallFxSoundHooks(), true);
} // namespace

void xInstallFxSoundHooks()
{
    xSFxSoundHooks oHooks;
    oHooks.m_pGetDelay = &_GetDelay;
    oHooks.m_pPlay3d = &_Play3d;
    oHooks.m_pStopImmediate = &_StopImmediate;
    xCFxGo::InstallSoundHooks(oHooks);
}

void xCGoCptSoundDelay::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Sound SubFx"_xs).Version(1, 1);
    auto& rDelay = xMETA_ATTRIBUTE(oClass, 0x05C46335u, m_fDelay);
    rDelay.SetLabel("Delay"_xs);
    rDelay.SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x061850A0u, m_sUiName).SetLabel("Name"_xs);
}

// m_o3dInstance is left out on purpose of the list, so it is default-constructed and the copy does
// not share the original's voice.
xCGoCptSoundDelay::xCGoCptSoundDelay(xCGoCptSoundDelay const& other)
    : xCGoCptSound(other), m_fDelay(other.m_fDelay), m_sUiName(other.m_sUiName)
{
}

bool xCGoCptSoundDelay::Serialize(xISerializer& serializer)
{
    if (!xCGoCptSound::Serialize(serializer) || !serializer.Serialize(m_fDelay, ""))
        return false;
    bool const bSaving = serializer.IsSaving();
    // NaN and both infinities are replaced by 0; finite values are kept as read.
    if (!bSaving && !std::isfinite(m_fDelay))
    {
        xLog(xSLogLevel::Error, c_szTag, "a delay that is not a number plays at once");
        m_fDelay = 0.0f;
    }
    // Data of minor 0 ends after the delay, so reading on would run into what follows it;
    // m_sUiName keeps its value.
    if (!bSaving && serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() < 1)
        return true;
    return serializer.Serialize(m_sUiName, "");
}

void xCGoCptSoundDelay::BuildShortName(xCTString<char>& name) const
{
    if (m_sUiName.IsEmpty())
        xISerializable::BuildShortName(name);
    else
        name = m_sUiName;
}

void xCGoCptSoundDelay::StopImmediate()
{
    if (m_o3dInstance.GetSound() && m_o3dInstance.GetChannel())
        m_o3dInstance.Stop();
}
