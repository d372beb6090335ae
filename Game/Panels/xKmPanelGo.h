// The reading panel: an invisible object of a level that, when shown, puts
// a paged text on the screen (a framed letter, a book page, a newspaper
// cutting or a subtitle). It pages by time, by the player's previous and
// next input or by a skip, plays its sounds and applies a mix while it is
// up, may lock the hero's input and root motion, may reveal its text letter
// by letter, and fires signals as it shows, as each page shows and as it
// hides.
#pragma once

#include "Common/Audio/FMod/xFModEvent.h"
#include "Common/Audio/FMod/xFModEventInstance.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Render/Text/xTextDrawRectModifier.h"
#include "Game/App/xKmClassTable.h"

class xC2dElementEvent;
class xC2dWindowDescWindow;
class xCFModEventInstance;
class xCGameStream;
class xCKm2dScrollableClass;
class xCKmFModEventMixGo;
class xCKmHeroGo;
class xCKmPanelEntry;
class xCUIEvent;
class xCUIPaintEvent;
class xCUIWindow;
struct xSTime;

class xCKmPanelGo : public xIImmaterialGo, public xITextDrawRectModifier
{
    xMETA_CLASS(xCKmPanelGo, xIImmaterialGo, xKmClassId("xCKmPanelGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt16 c_uCurrentMinor = 18;
    static constexpr int c_iStepPriority = -106;
    static constexpr xUInt32 c_u32StepId = 0x07A6363A;

    enum EState
    {
        eClosed = 0,
        ePanelFadingIn = 1,
        eTextFadingIn = 2,
        eReading = 3,
        eTextFadingOut = 4,
        ePauseBetweenPages = 5,
        ePanelFadingOut = 6
    };

    xCKmPanelGo();
    // The entries go with the panel; a panel still up is taken down.
    ~xCKmPanelGo() override;
    xCKmPanelGo(xCKmPanelGo const&) = delete;
    xCKmPanelGo& operator=(xCKmPanelGo const&) = delete;

    // Script methods.
    void Sc_ShowPanel();
    void Sc_HidePanel();
    bool Sc_HasBeenShown() const { return m_bHasBeenShown; }
    bool Sc_IsVisibleNow() const { return m_bVisibleNow; }

    // Puts the panel up unless it was shown once already (show-only-once)
    // or has no page; a layout that does not load keeps it closed.
    void ShowPanel();
    // A new registered page at the end of the list.
    xCKmPanelEntry& AddEntry();
    xCKmPanelEntry& AddEntry(xCResourceRef const& text, xCTStr<char> const& id);

    // Each glyph's alpha fades in over 5 units of the unveil counter.
    void ModifyRect(xS2dUvRectModifierInfo const& info, xC2dUvRect& rect) override;

    bool Serialize(xISerializer& serializer) override;
    // The stored form of an older minor (with the flags it carried), as
    // files of that minor hold it; false for a loader or a minor above the current.
    bool SaveAtMinor(xISerializer& serializer, xUInt32 minor);
    bool GetHasPostLoad() const override { return true; }
    void OnPostLoad(xISerializerPostLoad& serializer) override;
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    // A panel still up is taken down and its hero locks released.
    void OnGameUnregister() override;
    void GameStart() override;
    void GameStop() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    xIMetaType const* GetGoStateType() const override;
    void SaveGoState(xIGoState& state) const override;
    void LoadGoState(xIGoState const& state) override;

    void _GameUpdate(xSTime const& time);
    void _LoadNextEntry();
    void _HideText();
    void _HidePanel();
    void _DestroyPanel();
    void _ChildWindowSetup(xCUIWindow& window);
    void _On2dButtonClick(xC2dElementEvent& event);
    void _PaintTextUnveil(xCUIPaintEvent& event);
    void _SoundInstanceFinished(xCFModEventInstance& instance, bool stolen);
    bool _ShouldShowWindow() const;
    bool _IsFirstEntry(int index) const { return index == 0; }
    bool _IsLastEntry(int index) const { return index + 1 == int(m_vpEntries.GetCount()); }
    bool _IsEntry(int index) const { return index >= 0 && index < int(m_vpEntries.GetCount()); }
    void _EnablePrevButton(bool enable);
    void _EnableNextButton(bool enable);
    void _EnableCloseButton(bool enable);
    void _EnablePrevNextHelp(bool enable);
    void _EnableCloseHelp(bool enable);
    void _EnableSkipHelp(bool enable);

    // Run-time state, read by tests and the collection reader.
    EState GetState() const { return m_eState; }
    int GetCurrentPage() const { return m_iCurrentPage; }
    int GetNextPage() const { return m_iNextPage; }
    float GetRemainingTime() const { return m_fRemainingTime; }
    float GetStateTimer() const { return m_fStateTimer; }
    float GetUnveilCounter() const { return m_fUnveilCounter; }
    bool HoldsHeroInputLock() const { return m_bHoldsInputLock; }
    bool HoldsRootMotionLock() const { return m_bHoldsRootMotionLock; }
    bool IsInStep() const { return m_bInStep; }
    bool IsMixApplied() const { return m_bMixApplied; }
    xC2dWindowDescWindow* GetWindow() const { return m_pWindow; }
    xCUIWindow* GetTextWindow() const { return m_pTextWnd; }
    xCUIWindow* GetPageWindow() const { return m_pPageWnd; }
    xCUIWindow* GetTitleWindow() const { return m_pTitleWnd; }
    xCUIWindow* GetPrevButton() const { return m_pPrevWnd; }
    xCUIWindow* GetNextButton() const { return m_pNextWnd; }
    xCUIWindow* GetCloseButton() const { return m_pCloseWnd; }
    xCUIWindow* GetPrevNextHelp() const { return m_pPrevNextHelpWnd; }
    xCUIWindow* GetCloseHelp() const { return m_pCloseHelpWnd; }
    xCUIWindow* GetSkipHelp() const { return m_pSkipHelpWnd; }
    xCFModEvent2dInstance const& GetShowSoundInstance() const { return m_oShowSoundInstance; }
    xCFModEvent2dInstance const& GetHideSoundInstance() const { return m_oHideSoundInstance; }

    // Settings, in their stored order.
    xCTVector<xCKmPanelEntry*> m_vpEntries;
    xCResourceRef m_rrLayout;
    xCGameCallSignal m_oShowSignal;
    xCGameCallSignal m_oHideSignal;
    float m_fPanelFadeInDuration = 0.5f;
    float m_fTextFadeDuration = 0.2f;
    xCFModDataDrivenEvent m_oShowSound;
    bool m_bShowAtStart = false;
    bool m_bShowOnlyOnce = false;
    float m_fPanelFadeOutDuration = 0.5f;
    xCLocalSentence m_oTitle;
    bool m_bLockHeroInput = true;
    bool m_bShowWithoutSubtitles = true;
    xCTGoPtr<xCKmFModEventMixGo> m_pSoundMix;
    xCFModDataDrivenEvent m_oEveryEntrySound;
    bool m_bRemoveOtherDisplays = true;
    float m_fUnveilSpeed = 20.0f;
    bool m_bUnveil = false;
    xCFModDataDrivenEvent m_oHideSound;
    bool m_bVisibleOnReload = false;
    bool m_bDisableRootMotion = false;

private:
    bool _Serialize(xISerializer& serializer, xUInt32 minor);
    bool _SerializeSettings(xISerializer& serializer, xUInt32 minor);
    void _UpgradeSettings(xUInt32 minor);
    xCKmHeroGo* _GetHero() const;
    void _FireSignal(xCGameCallSignal& signal);
    void _ApplyMix();
    void _UnapplyMix();
    void _JoinStep();
    void _LeaveStep();
    // Both hero locks this panel holds, given back.
    void _ReleaseHeroLocks();
    void _ReleaseRootMotionLock();
    void _ReleaseInputLock();
    void _ForgetWindows();
    void _OnWindowDestroyed(xCUIEvent& event);
    xCKmPanelEntry* _GetEntry(int index) const { return _IsEntry(index) ? m_vpEntries[unsigned(index)] : nullptr; }
    static void _Show(xCUIWindow* window, bool show);

    xC2dWindowDescWindow* m_pWindow = nullptr;
    xCUIWindow* m_pTextWnd = nullptr;
    xCUIWindow* m_pPageWnd = nullptr;
    xCUIWindow* m_pTitleWnd = nullptr;
    xCUIWindow* m_pPrevWnd = nullptr;
    xCUIWindow* m_pNextWnd = nullptr;
    xCUIWindow* m_pCloseWnd = nullptr;
    xCUIWindow* m_pPrevNextHelpWnd = nullptr;
    xCUIWindow* m_pCloseHelpWnd = nullptr;
    xCUIWindow* m_pSkipHelpWnd = nullptr;
    xCKm2dScrollableClass* m_pScroll = nullptr;
    xCTResourcePtr<xCGameStream> m_hLayout;
    EState m_eState = eClosed;
    bool m_bVisibleNow = false;
    bool m_bHasBeenShown = false;
    int m_iCurrentPage = -1;
    int m_iNextPage = -1;
    float m_fRemainingTime = 0.0f;
    float m_fStateTimer = 0.0f;
    xCFModEvent2dInstance m_oShowSoundInstance;
    xCFModEvent2dInstance m_oHideSoundInstance;
    xCFModEvent2dInstance m_oEveryEntrySoundInstance;
    bool m_bSkipped = false;
    xCTString<char> m_sPageTemplate;
    float m_fUnveilCounter = 0.0f;
    float m_fUnveilWhole = 0.0f;
    bool m_bHoldsInputLock = false;
    bool m_bHoldsRootMotionLock = false;
    // The hero the locks were taken on; a lock goes with a hero that left the scene.
    xCKmHeroGo* m_pLockedHero = nullptr;
    xCInputKeyAction m_oValidate;
    xCInputKeyAction m_oCancel;
    bool m_bInStep = false;
    bool m_bMixApplied = false;
};
