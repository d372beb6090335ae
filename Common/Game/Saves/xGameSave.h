// The game save: one saved game of a scene, the master levels it was taken
// in and the scene's state save, written whole to one file.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Saves/xStateSave.h"
#include "Common/Kernel/Containers/xVector.h"

class xCGameScene;
class xCMetaClass;

class xCGameSave : public xISerializable
{
    xMETA_CLASS(xCGameSave, xISerializable, 0x0BDE06E7u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    explicit xCGameSave(xCGameScene* scene = nullptr) : m_oStateSave(scene) {}
    xCGameSave(xCGameSave const&) = delete;
    xCGameSave& operator=(xCGameSave const&) = delete;

    // The level count, each level's archive and path, then the state save.
    bool Serialize(xISerializer& serializer) override;

    xCTVector<xCResourceRef>& GrabLevels() { return m_voLevels; }
    xCTVector<xCResourceRef> const& GetLevels() const { return m_voLevels; }
    xCStateSave& GrabStateSave() { return m_oStateSave; }
    xCStateSave const& GetStateSave() const { return m_oStateSave; }

private:
    xCTVector<xCResourceRef> m_voLevels;
    xCStateSave m_oStateSave;
};
