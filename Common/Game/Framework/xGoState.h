// The base of the saved state of one game object. Each savable game-object
// class derives its own state class and names it as its state type; the
// state saves create the state through that class and let the object save
// into it and load from it.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"

class xIGoState : public xISerializable
{
    xMETA_ABSTRACT_CLASS(xIGoState, xISerializable, 0x06AD6A40);

public:
    static void StaticConstructor(xCMetaClass& meta);
};
