// The journal: the in-game book that shows one collectible set through the
// journal window. While it is open the hero cannot move, a sound plays and a
// sound mix is applied; the journal key, the menu-cancel key or the back
// button close it. It remembers which entries were read, for the progress save.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Framework/xGoState.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Scene/xKmSceneMembers.h"

class xCGameStream;
class xCKmCollectibleGo;
class xCKmFModEventMixGo;
class xCKmGameOptions;
class xCKmHeroGo;
class xCKmJournalWnd;
struct xSTime;

class xCKmJournalGo : public xIImmaterialGo, public xIKmSceneJournal
{
    xMETA_CLASS(xCKmJournalGo, xIImmaterialGo, xKmClassId("xCKmJournalGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 4;
    // The mix older data gets.
    static constexpr xCTStr<char> c_sDefaultMixTarget = "GCSD:MIX_ENCART"_xs;

    xCKmJournalGo();
    xCKmJournalGo(xCKmJournalGo const&) = delete;
    xCKmJournalGo& operator=(xCKmJournalGo const&) = delete;
    ~xCKmJournalGo() override;

    bool Serialize(xISerializer& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    // Also undoes what an opening registered, when no game stop came first.
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    // The scene's face.
    bool IsJournalOpen() const override { return m_bShown; }
    // Opens a closed journal; every caller tests IsJournalOpen first.
    void ShowJournal(bool showUnread) override;
    void HideJournal();
    void HilightEntry(xCTStr<char> const& identifier);
    void Sc_ShowJournal();
    void Sc_SetGlobalCompletedEntriesRead();

    void _GameUpdate(xSTime const& time);
    void _OpenCloseJournalJustStroke(xCInputKeyAction& action);
    void _OnJournalEntryRead(xCTStr<char> const& identifier);
    void _OnBack();
    void _ControlsApplied(xCKmGameOptions const& options);

    xCKmJournalWnd* GetWindow() const { return m_pWindow; }
    xCTVector<xCTString<char>> const& GetReadEntries() const { return m_vReadEntries; }
    xCInputKeyAction const& GetOpenCloseAction() const { return m_oOpenCloseAction; }
    xCInputKeyAction const& GetCancelAction() const { return m_oCancelAction; }
    xCFModEvent2dInstance const& GetSoundInstance() const { return m_oSoundInstance; }
    unsigned GetLayoutLoadCount() const { return m_uLayoutLoads; }
    xCKmCollectibleGo* GetCollectible() const;

    xCTGoPtr<xCKmCollectibleGo> m_pCollectible;
    xCTGoPtr<xCKmFModEventMixGo> m_pSoundMix;
    xCGameCallSignal m_oShowSignal;
    xCGameCallSignal m_oHideSignal;
    xCFModDataDrivenEvent m_oSound;
    xCTResourceRef<xCGameStream> m_rrUiDef;
    float m_fReadDuration = 3.0f;
    bool m_bConstraintScroll = true;
    float m_fPageScrollMaxOffset = 220.0f;

private:
    void _ShowJournal(bool showUnread);
    void _HideJournal();
    // Both key actions out of the module and the callback out of the game's list.
    void _UnregisterControls();
    void _DestroyWindow();
    xCKmHeroGo* _GetHero() const;
    void _AddRead(xCTStr<char> const& identifier);

    xCTResourcePtr<xCGameStream> m_hLayout;
    xCInputKeyAction m_oOpenCloseAction;
    xCInputKeyAction m_oCancelAction;
    xCKmJournalWnd* m_pWindow = nullptr;
    xCFModEvent2dInstance m_oSoundInstance;
    xCTVector<xCTString<char>> m_vReadEntries;
    bool m_bShown = false;
    bool m_bInStep = false;
    unsigned m_uLayoutLoads = 0;
};

class xCKmJournalGoState : public xIGoState
{
    xMETA_CLASS(xCKmJournalGoState, xIGoState, xKmClassId("xCKmJournalGoState"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    bool Serialize(xISerializer& serializer) override;

    xCTVector<xCTString<char>> m_vReadEntries;
};
