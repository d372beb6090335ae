// The collection: one button per collectible set of the game, lit once the
// player has found any of its entries; a set opens its journal or its page
// of texts. It keeps a small menu scene of its own holding the collectible
// level, so journals and panels run inside the menu as in play.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Strings/xString.h"
#include "Game/App/xKmClassTable.h"
#include "Game/App/xKmKindClass.h"
#include "Game/Menus/xKmWindowDescGs.h"
#include "Game/Scene/xKmGameScene.h"

#include <memory>
#include <utility>
#include <vector>

class xIKmCollectionSet;

class xCKmCollectionGs : public xIKmWindowDescGs
{
    xMETA_ABSTRACT_CLASS(xCKmCollectionGs, xIKmWindowDescGs, xKmClassId("xCKmCollectionGs"));

public:
    static constexpr xUInt32 c_u32PauseGsClassId = 0x06E51212;

    xCKmCollectionGs();
    // Opens the screen directly on the set of that name.
    explicit xCKmCollectionGs(xCTStr<char> const& name);
    ~xCKmCollectionGs() override;

    void OnEnter(xSTime const& time) override;
    void OnExit(xSTime const& time) override;
    void PreUpdate(xSTime const& time) override;
    void OnChildPoping(xSTime const& time) override;
    void ButtonClicked(xC2dElementEvent& event) override;

    // The set's journal, or a texts screen pushed for it.
    void _ShowCollectible(xIKmCollectionSet& collectible);
    // A "CL_" picture button takes its set's look, or hides on a touch pause.
    void _InitWindow(xCUIWindow& window);

    // The set of that name in the collectible level, or null.
    xIKmCollectionSet* FindCollectible(xCTStr<char> const& name) const;
    // The set a button opens; null for an unfound set or another window.
    xIKmCollectionSet* GetButtonCollectible(xCUIWindow const* window) const;
    xCKmGameScene& GrabCollectionScene() { return *m_pScene; }
    xCGameLevel& GrabCollectibleLevel() { return m_oLevel; }
    xIKmCollectionSet* GetOpenCollectible() const { return m_pOpenCollectible; }
    xIKmCollectionSet* GetDirectCollectible() const { return m_pDirectCollectible; }
    bool IsLevelLoaded() const { return m_bLevelLoaded; }

private:
    void _ResetLevel();

    xCGameLevel m_oLevel;
    std::unique_ptr<xCKmGameScene> m_pScene;
    xIKmCollectionSet* m_pOpenCollectible = nullptr;
    xCLocalSentence m_oNotFound;
    xIKmCollectionSet* m_pDirectCollectible = nullptr;
    xCTString<char> m_sDirectName;
    bool m_bLevelLoaded = false;
    bool m_bHiddenByUser = false;
    std::vector<std::pair<xCUIWindow const*, xIKmCollectionSet*>> m_vButtons;
};

xKM_KIND_ONLY_CLASS(xCKmCollectionGs);
