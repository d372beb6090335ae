// The game level's objects.
#include "Common/Game/Levels/xGameLevel.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Game/Objects/xGameObject.h"

xREGISTER_CLASS(xCGameLevel);

void xCGameLevel::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Game level"_xs).Icon(xIcons::Level).Version(1, 6);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
}

xCGameLevel::~xCGameLevel() { Clear(); }

void xCGameLevel::AddGameObject(xCGameObject& object)
{
    object._SetGame(m_pGame);
    object._SetLevel(this);
    m_vGameObjects.AddCopy(&object);
}

void xCGameLevel::RemoveGameObject(xCGameObject& object)
{
    object._SetLevel(nullptr);
    object._SetGame(nullptr);
    unsigned const uIndex = m_vGameObjects.Find(&object);
    if (uIndex != xCt::uMax)
        m_vGameObjects.Remove(uIndex);
}

void xCGameLevel::Clear()
{
    for (xCGameObject* pObject : m_vGameObjects)
        delete pObject;
    m_vGameObjects.Clear();
}

xCGameObject* xCGameLevel::FindGameObjectByName(xCTStr<char> const& name) const
{
    if (name.IsEmpty())
        return nullptr;
    for (xCGameObject* pObject : m_vGameObjects)
        if (pObject->GetGoName().Equals(name))
            return pObject;
    return nullptr;
}

bool xCGameLevel::IsVisibleFromParentGo() const { return !m_pParentGo || m_pParentGo->IsVisible(); }

void xCGameLevel::_SetGame(xIGame& game)
{
    m_pGame = &game;
    for (xCGameObject* pObject : m_vGameObjects)
        pObject->_SetGame(&game);
}
