// The game object: the base of every object placed in a level. It has a name
// in its level and may take the values of its reflected fields from a parent
// object of its class (synchronisation), switched by its sync-enabled flag,
// the flag stored with its parent reference. xIGameObject, the interface
// between game atoms and game objects, holds the links of an object to the
// game that runs its scene, to the scene and to its level.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Objects/xGameComposite.h"
#include "Common/Kernel/Strings/xString.h"

class xCGameLevel;
class xCGameScene;
class xIGame;

class xIGameObject : public xIGameComposite
{
    xMETA_ABSTRACT_CLASS(xIGameObject, xIGameComposite, 0x00001791u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIGameObject() = default;

    xIGame* GetGame() const { return m_pGame; }
    xCGameScene* GetScene() const { return m_pScene; }
    xCGameLevel* GetLevel() const { return m_pLevel; }
    void _SetGame(xIGame* game) { m_pGame = game; }
    void _SetScene(xCGameScene* scene) { m_pScene = scene; }
    void _SetLevel(xCGameLevel* level) { m_pLevel = level; }

private:
    xIGame* m_pGame = nullptr;
    xCGameScene* m_pScene = nullptr;
    xCGameLevel* m_pLevel = nullptr;
};

class xCGameObject : public xIGameObject
{
    xMETA_ABSTRACT_CLASS(xCGameObject, xIGameObject, 0x00001792u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCGameObject() = default;

    void SetGoName(xCTStr<char> const& name) { m_sName = name; }
    void ClearGoName() { m_sName = xCTStr<char>(); }
    xCTString<char> const& GetGoName() const { return m_sName; }

    // Nothing when unchanged. Disabling drops the object's sync parent;
    // either way the object's synchronisation is allowed or refused to match.
    void SetSyncEnabled(bool enable);
    bool IsSyncEnabled() const { return m_bSyncEnabled; }

private:
    xCTString<char> m_sName;
    bool m_bSyncEnabled = false;
};
