// The state buffer: one object state per position of a list of game objects
// that the caller supplies; a position may hold none.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"

class xCGameObject;
class xIGoState;
class xIMetaType;

// A state of the object's current state class: the one given when it is of
// that class, else a new one (the given one destroyed); null, with the given
// one destroyed, for an object that keeps no state.
xIGoState* xMatchGoState(xCGameObject const& object, xIGoState* state);
// Whether the state is of the object's current state class.
bool xIsGoStateOf(xCGameObject const& object, xIGoState const& state);

class xCGoStateBuffer : public xISerializable
{
    xMETA_CLASS(xCGoStateBuffer, xISerializable, 0x06AD6CF1);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGoStateBuffer() = default;
    xCGoStateBuffer(xCGoStateBuffer const&) = delete;
    xCGoStateBuffer& operator=(xCGoStateBuffer const&) = delete;
    ~xCGoStateBuffer() override;

    // The base part, then the states (null allowed).
    bool Serialize(xISerializer& serializer) override;

    // One position per object, each with a state of the object's state class
    // (kept when it already is), none for a null object or one without state.
    void Synchronize(xCTBuffer<xCGameObject* const> const& objects);
    void Save(xCTBuffer<xCGameObject* const> const& objects) const;
    // A state of another class than the object's (damaged or outdated level
    // data) is skipped with a warning.
    void Load(xCTBuffer<xCGameObject* const> const& objects) const;
    void Clear();

    xCTVector<xIGoState*> const& GetStates() const { return m_vpGoStates; }
    // The buffer owns what is put in.
    xCTVector<xIGoState*>& GrabStates() { return m_vpGoStates; }

private:
    xCTVector<xIGoState*> m_vpGoStates;
};
