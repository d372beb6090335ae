// The fx object's delayed particle and particle-effect sub-effects.
#include "Common/Effects/Game/xFxSubEffects.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Values/xMatrix4.h"

#include <cmath>

// Gives a particle component and a particle-effect component a delay and a display name, and plays
// each at a place carried by a task. When a task runs, _DelayedPlay passes its position, rotation
// and time to PlayAt and then frees the task. The two classes share their registration and stored
// form through templates, so a change to either must suit both.
xREGISTER_CLASS(xCGoCptParticleDelay);
xREGISTER_CLASS(xCGoCptParticleEffectDelay);

namespace
{
constexpr char c_szTag[] = "xFxSubEffects";

template <class T>
void _Register(xCMetaClass& meta, char const* label, xUInt32 delayId, xUInt32 nameId)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label(xCTStr<char>(label)).Version(1, 1);
    using xThisType = T;
    auto& rDelay = xMETA_ATTRIBUTE(oClass, delayId, m_fDelay);
    rDelay.SetLabel("Delay"_xs);
    rDelay.SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, nameId, m_sUiName).SetLabel("Name"_xs);
}

// The delay and, from minor 1, the name; a delay that is not a number plays at once.
template <class T>
bool _SerializeDelay(xISerializer& serializer, xUInt32 classId, float& delay, xCTString<char>& name)
{
    if (!serializer.Serialize(delay, ""))
        return false;
    // Only a load is checked, and infinities count too: a stored infinite delay becomes 0.
    if (!serializer.IsSaving() && !std::isfinite(delay))
    {
        xLog(xSLogLevel::Error, c_szTag, "a delay that is not a number plays at once");
        delay = 0.0f;
    }
    // The version is looked up under the subclass's own id, not the base's. Data of minor 0 ends
    // after the delay, so reading a name there would consume whatever comes next; the name keeps
    // its current value.
    if (!serializer.IsSaving() && serializer.GetLoadedClassInfo(classId).GetMinorVersion() < 1)
        return true;
    return serializer.Serialize(name, "");
}

xCMatrix4 _Matrix(xCVec3 const& pos, xCQuaternion const& rot)
{
    xCMatrix4 m4;
    m4.SetOrientation(rot);
    m4.SetTranslation(pos);
    return m4;
}
} // namespace

void xCGoCptParticleDelay::StaticConstructor(xCMetaClass& meta)
{
    _Register<xCGoCptParticleDelay>(meta, "Particle SubFx", 0x05C463C4, 0x06185098);
}

bool xCGoCptParticleDelay::Serialize(xISerializer& serializer)
{
    return xCGoCptParticle::Serialize(serializer) &&
           _SerializeDelay<xCGoCptParticleDelay>(serializer, c_u32MetaClassId, m_fDelay, m_sUiName);
}

void xCGoCptParticleDelay::BuildShortName(xCTString<char>& name) const
{
    if (m_sUiName.IsEmpty())
        xCGoCptParticle::BuildShortName(name);
    else
        name = m_sUiName;
}

void xCGoCptParticleDelay::PlayAt(xCVec3 const& pos, xCQuaternion const& rot, xSTime const& time)
{
    // The burst comes first because it leaves the reference node at pos and rot, where the
    // emission started by Play goes on. Without an emitter the burst does nothing and only the
    // countdown is set.
    EmitInstantAt(pos, rot, time);
    _SetRemainingEmitTime(GetTotalDuration());
    if (IsRegistered())
        Play();
}

void xCGoCptParticleDelay::_DelayedPlay(xIDelayedTask& task)
{
    auto& rTask = static_cast<xCFxDelayedTask&>(task);
    PlayAt(rTask.m_v3Pos, rTask.m_qRot, rTask.m_oTime);
    // PlayAt holds references into the task, so the delete comes last. The task must come from
    // new, and nothing may touch it afterwards, Run included.
    delete &task;
}

void xCGoCptParticleEffectDelay::StaticConstructor(xCMetaClass& meta)
{
    _Register<xCGoCptParticleEffectDelay>(meta, "Particle SubEffect", 0x05D14211, 0x0618508C);
}

bool xCGoCptParticleEffectDelay::Serialize(xISerializer& serializer)
{
    return xCGoCptParticleEffect::Serialize(serializer) &&
           _SerializeDelay<xCGoCptParticleEffectDelay>(serializer, c_u32MetaClassId, m_fDelay, m_sUiName);
}

void xCGoCptParticleEffectDelay::BuildShortName(xCTString<char>& name) const
{
    if (m_sUiName.IsEmpty())
        xCGoCptParticleEffect::BuildShortName(name);
    else
        name = m_sUiName;
}

void xCGoCptParticleEffectDelay::PlayAt(xCVec3 const& pos, xCQuaternion const& rot, xSTime const& time)
{
    // Placed before Play so that the effect starts at the task's place; unregistered, it is only
    // moved.
    SetTransform(_Matrix(pos, rot));
    if (IsRegistered())
        Play(time);
}

void xCGoCptParticleEffectDelay::_DelayedPlay(xIDelayedTask& task)
{
    auto& rTask = static_cast<xCFxDelayedTask&>(task);
    PlayAt(rTask.m_v3Pos, rTask.m_qRot, rTask.m_oTime);
    delete &task;
}
