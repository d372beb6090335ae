// A game level: the unit of content that is saved, loaded and put into the
// game scene. It owns its game objects, kept in file order, which is also the
// order of their registration, start and update. The node links the level
// into its scene's list of levels.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Containers/xVector.h"

class xCGameObject;
class xCMetaClass;
class xIGame;

class xCGameLevel : public xISerializable, public xCTNodeListNode<xCGameLevel, 0u>
{
    xMETA_CLASS(xCGameLevel, xISerializable, 0x00001690u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGameLevel() = default;
    xCGameLevel(xCGameLevel const&) = delete;
    xCGameLevel& operator=(xCGameLevel const&) = delete;
    // Destroys the game objects.
    ~xCGameLevel() override;

    // Gives the object this level and its game, and appends it; the level owns it.
    void AddGameObject(xCGameObject& object);
    // Takes the level and the game back from the object and removes its
    // first occurrence; the caller owns it again.
    void RemoveGameObject(xCGameObject& object);
    // Destroys every game object.
    void Clear();

    // The first object whose name equals the text; null for an empty text.
    xCGameObject* FindGameObjectByName(xCTStr<char> const& name) const;
    xCTVector<xCGameObject*> const& GetGameObjects() const { return m_vGameObjects; }

    // The object that holds the level as a prefab instance; null for none.
    xCGameObject* GetParentGo() const { return m_pParentGo; }
    void SetParentGo(xCGameObject* parent) { m_pParentGo = parent; }
    // True without a parent object, else whether the parent object is visible.
    bool IsVisibleFromParentGo() const;

    xIGame* GetGame() const { return m_pGame; }
    // The game of the level and of every object.
    void _SetGame(xIGame& game);

private:
    xIGame* m_pGame = nullptr;
    xCGameObject* m_pParentGo = nullptr;
    xCTVector<xCGameObject*> m_vGameObjects;
};
