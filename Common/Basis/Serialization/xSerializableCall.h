// Serializable calls and call signals: actions saved with the data that owns
// them, and ordered lists of them performed together. The signal owns its
// calls and tells each, and its own derived class, when one is added or removed.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"

class xCSerializableCallSignal0;

class xISerializableCall0 : public xISerializable
{
    xMETA_CLASS(xISerializableCall0, xISerializable, 8230);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // The enabled flag; data recorded at version 1.0 holds none.
    bool Serialize(xISerializer& serializer) override;

    virtual void Call() = 0;
    virtual void AddedToSignal(xCSerializableCallSignal0 const&) {}
    virtual void RemovingFromSignal(xCSerializableCallSignal0 const&) {}

    void _AddedToSignal(xCSerializableCallSignal0 const& signal) { AddedToSignal(signal); }
    void _RemovingFromSignal(xCSerializableCallSignal0 const& signal) { RemovingFromSignal(signal); }

    bool m_bEnable = true;
};

class xCSerializableCallSignal0
{
    xMETA_CLASS(xCSerializableCallSignal0, xCNullClass, 8231);

public:
    xCSerializableCallSignal0() = default;
    xCSerializableCallSignal0(xCSerializableCallSignal0 const&) = delete;
    xCSerializableCallSignal0& operator=(xCSerializableCallSignal0 const&) = delete;

    virtual xIMetaClass* GetMetaClass() const;
    virtual xUInt32 GetClassId() const;
    // Frees the list only: the owner destroys the calls beforehand (Clear).
    virtual ~xCSerializableCallSignal0() = default;
    // A version word (from format 1.8 on), then the calls. Loading fills the
    // list without notifications; the owner calls PostLoad afterwards.
    virtual bool Serialize(xISerializer& serializer, char const* name);
    virtual void AddedCall(xISerializableCall0&, bool) {}
    virtual void RemovingCall(xISerializableCall0&) {}

    // Every call in list order.
    void Call();
    // A new object of the class, appended and notified; null when the class makes none.
    xISerializableCall0* CreateCall(xIMetaClass const& metaClass);
    // Ownership passes to the signal.
    void AddCall(xISerializableCall0& call, bool flag) { _AddCall(call, flag); }
    void _AddCall(xISerializableCall0& call, bool flag);
    // A deep copy inserted after the original; false, changing nothing, when it fails.
    bool CloneCall(unsigned int index);
    void DestroyCall(unsigned int index);
    // Ownership passes to the caller.
    xISerializableCall0* _RemoveCall(unsigned int index);
    // Last to first, each notified and destroyed.
    void Clear();
    void PostLoad();

    xCTVector<xISerializableCall0*> const& GetCalls() const { return m_vpCalls; }

private:
    void _Notify(xISerializableCall0& call, bool flag);

    xCTVector<xISerializableCall0*> m_vpCalls;
};
