// Game variables: their stored form, the bounded steps and the delay's timer.
#include "Common/Game/Framework/xGameVar.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Kernel/Locale/xUnit.h"

xREGISTER_CLASS(xIGameVar);
xREGISTER_CLASS(xCFloatGameVar);
xREGISTER_CLASS(xCUIntGameVar);
xREGISTER_CLASS(xCDelayGameVar);

// The base part goes first, and a failure there leaves the value untouched.
template <class T>
bool xCTGameVar<T>::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && xSTSerialize<T>::Serialize(serializer, m_tInitialValue, "");
}

// The body of Serialize is visible only in this file, so a variable of another type needs its own
// instantiation here.
template class xCTGameVar<float>;
template class xCTGameVar<unsigned int>;

void xCFloatGameVar::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Float game variable"_xs);
}

void xCUIntGameVar::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("UInt game variable"_xs);
}

// With a value of 250, a step of 10 and a bound of 255, 250 exceeds 245 and the result is 255.
unsigned int xCUIntGameVar::IncrementValue(unsigned int step, unsigned int bound)
{
    // bound - step is only taken when it cannot wrap.
    bool const bReachesBound = step > bound || m_tCurrentValue > bound - step;
    m_tCurrentValue = bReachesBound ? bound : m_tCurrentValue + step;
    return m_tCurrentValue;
}

// A value of 5 less 10 with bound 0 gives 0; a value of 3 with bound 5 is raised to 5.
unsigned int xCUIntGameVar::DecrementValue(unsigned int step, unsigned int bound)
{
    // current - bound is only taken when it cannot wrap.
    bool const bReachesBound = m_tCurrentValue < bound || m_tCurrentValue - bound < step;
    m_tCurrentValue = bReachesBound ? bound : m_tCurrentValue - step;
    return m_tCurrentValue;
}

void xCDelayGameVar::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Delay"_xs);
    // The property edits the initial value, so a change reaches the running delay only at Reset.
    auto& rDelay = xMETA_PROPERTY(oClass, 0x2A73AA7, GetInitialValue, SetInitialValue);
    rDelay.SetUnit(xCUnit::S);
    rDelay.SetMin(0.0f);
}

void xCDelayGameVar::Reset()
{
    // Also drops what PostponeNextReady added to the delay.
    xCTGameVar<float>::Reset();
    m_fNextReadyTime = c_fReady;
}

bool xCDelayGameVar::TryStart(float time)
{
    if (IsStarted(time))
        return false;
    ForceStart(time);
    return true;
}

void xCDelayGameVar::PostponeNextReady(float time, float amount)
{
    if (!IsStarted(time))
        return;
    // A delay of 2 started at 10 and postponed by 0.5 ends at 12.5, and later starts last 2.5
    // until Reset.
    m_tCurrentValue += amount;
    m_fNextReadyTime += amount;
}

float xCDelayGameVar::GetTimeLeftToNextReady(float time) const
{
    return IsStarted(time) ? m_fNextReadyTime - time : 0.0f;
}
