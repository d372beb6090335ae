// Game variables: small values a game object keeps as members. The initial
// value is level data, stored with the object; the current value is run-time
// state that Reset brings back. The delay variable is a cool-down on the
// scene time.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xTinyNode.h"
#include "Common/Kernel/xTypes/xTypes.h"

#include <cfloat>

class xCMetaClass;
class xIGameAtom;

class xIGameVar : public xISerializable, public xCTinyNodeBase
{
    xMETA_CLASS(xIGameVar, xISerializable, 0x2B678FE);

public:
    xIGameVar() = default;
    explicit xIGameVar(xIGameAtom& owner) : m_pOwner(&owner) {}
    // A copy belongs to no atom and joins no list.
    xIGameVar(xIGameVar const& other) : xISerializable(other), xCTinyNodeBase(other) {}
    xIGameVar& operator=(xIGameVar const&) { return *this; }
    ~xIGameVar() override { m_pOwner = nullptr; }

    virtual void Reset() {}
    // A variable takes no other place in a stored class chain.
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo&) override { return false; }

    xIGameAtom* GetOwner() const { return m_pOwner; }

private:
    xIGameAtom* m_pOwner = nullptr;
};

template <class T>
class xCTGameVar : public xIGameVar
{
public:
    explicit xCTGameVar(T value) : m_tInitialValue(value), m_tCurrentValue(value) {}
    xCTGameVar(xIGameAtom& owner, T value) : xIGameVar(owner), m_tInitialValue(value), m_tCurrentValue(value) {}

    T GetInitialValue() const { return m_tInitialValue; }
    void SetInitialValue(T value) { m_tInitialValue = value; }
    T GetCurrentValue() const { return m_tCurrentValue; }
    void SetCurrentValue(T value) { m_tCurrentValue = value; }

    void Reset() override { m_tCurrentValue = m_tInitialValue; }
    // The initial value only: loading leaves the current value as it was.
    bool Serialize(xISerializer& serializer) override;

protected:
    T m_tInitialValue;
    T m_tCurrentValue;
};

class xCFloatGameVar : public xCTGameVar<float>
{
    xMETA_CLASS(xCFloatGameVar, xIGameVar, 0x2B67CE7);

public:
    static void StaticConstructor(xCMetaClass& meta);

    explicit xCFloatGameVar(float value = 0.0f) : xCTGameVar<float>(value) {}
    xCFloatGameVar(xIGameAtom& owner, float value) : xCTGameVar<float>(owner, value) {}
};

// Reflection sees it as a plain serialisable, not as a kind of xIGameVar.
class xCUIntGameVar : public xCTGameVar<unsigned int>
{
    xMETA_CLASS(xCUIntGameVar, xISerializable, 0x2B67CE9);

public:
    static void StaticConstructor(xCMetaClass& meta);

    explicit xCUIntGameVar(unsigned int value = 0) : xCTGameVar<unsigned int>(value) {}
    xCUIntGameVar(xIGameAtom& owner, unsigned int value) : xCTGameVar<unsigned int>(owner, value) {}

    // Adds the step without passing the bound (the bound when the value is
    // above it); answers the new value.
    unsigned int IncrementValue(unsigned int step, unsigned int bound);
    // Takes the step off without passing below the bound (the bound when the
    // value is under it); answers the new value.
    unsigned int DecrementValue(unsigned int step, unsigned int bound);
};

// The current value is the delay in seconds; every time argument is the
// current scene time in seconds.
class xCDelayGameVar : public xCTGameVar<float>
{
    xMETA_CLASS(xCDelayGameVar, xIGameVar, 0x2B67912);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The next-ready time of a stopped delay: always reached.
    static constexpr float c_fReady = -FLT_MAX;

    explicit xCDelayGameVar(float delay = 1.0f) : xCTGameVar<float>(delay) {}
    xCDelayGameVar(xIGameAtom& owner, float delay) : xCTGameVar<float>(owner, delay) {}

    void Reset() override;

    bool IsStarted(float time) const { return time < m_fNextReadyTime; }
    bool IsStopped(float time) const { return !IsStarted(time); }
    // Starts when stopped (the next-ready time reached counts as stopped).
    bool TryStart(float time);
    void ForceStart(float time) { m_fNextReadyTime = time + m_tCurrentValue; }
    // While running, lengthens this run and the delay of later starts.
    void PostponeNextReady(float time, float amount);
    void Stop() { m_fNextReadyTime = c_fReady; }
    // 0 once stopped.
    float GetTimeLeftToNextReady(float time) const;

    float GetNextReadyTime() const { return m_fNextReadyTime; }

private:
    float m_fNextReadyTime = c_fReady;
};
