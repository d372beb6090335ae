// The globals of the game's application unit (the game object, its render
// pipeline, the scene and its displays, the message states, the reading
// panels, the text settings, the profile, the saves manager and the options),
// built at load in this order and destroyed at exit in reverse: post-effect
// materials and shader parameters, the game flags manager, the scene's text
// resources, the highlight defaults, the review request, the UI handler, the
// reading panels' element ids, the achievement tables, the game settings
// file and the player files' names.
#pragma once

#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Game/Framework/xGameFlagsMgr.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Render/Shading/xGfxId.h"

class xCFModEventProject;
class xCFont;
class xCGameStream;
class xCLocalAchievementsManager;
class xCMaterial;
class xCShader;
class xCTexture;
class xCUIWindow;
class xCVec2;
class xIResource;

// The game's flags manager: the engine's, made the single one at game start
// (SetAsSingleFlagsMgr). Built at load, it leaves the manager that was
// current then (or none) current.
class xCKmGameFlagsMgr : public xCGameFlagsMgr
{
public:
    // The default argument reads the current manager before this one takes its place.
    explicit xCKmGameFlagsMgr(xCGameFlagsMgr* current = xCGameFlagsMgr::GetInstance());
    ~xCKmGameFlagsMgr() override;
};

// The menus' shared handler: the menu sounds and the focus moves by pad
// (Game/Menus/xKmUiHandler.cpp).
class xCKmUiHandler
{
public:
    static xCKmUiHandler* Get();

    // The menu sound project requested; Shutdown releases it.
    void Init();
    void Shutdown();
    // Moves the focus among window's children by direction (clicking the
    // focused button with action) and plays the select, validate or back
    // sound; true when a button was pressed.
    bool HandleNavigation(xCUIWindow& window, xCVec2 const& direction, bool action, xCTStr<char> const& backId);
    void PlaySelect();
    void PlayValidate();
    void PlayBack();
    // Starts the project's event of that full name; silent without one.
    void _Play(xCTStr<char> const& fullName) const;
    // The window that had the focus after the last move (compared, never read).
    xCUIWindow const* GetRememberedFocus() const { return m_pRememberedFocus; }

private:
    void _Remember(xCUIWindow const* window);

    // Owned; constant-initialised as null so the global needs no constructor.
    xCTResourceRef<xCFModEventProject>* m_pProjectRef = nullptr;
    xCTResourcePtr<xCFModEventProject>* m_pProject = nullptr;
    xCUIWindow const* m_pRememberedFocus = nullptr;
    // Its parent when remembered: the window itself may be gone since.
    xCUIWindow const* m_pRememberedParent = nullptr;
};

struct xSKmHighlightParams
{
    // Seconds an object stays highlighted.
    float m_fDuration;

    static xSKmHighlightParams const Default;
};

extern xCTGlobalResourceRef<xCMaterial> g_rrBwPostFxMaterial;
extern xCTGlobalResourceRef<xCMaterial> g_rrBwPostFxMaterialMobile;
extern xCTGlobalResourceRef<xCMaterial> g_rrBwNoPostFxMaterial;
extern xCGfxId const g_idKmOutlinePresence;
extern xCGfxId const g_idKmBwBias;
extern xCGfxId const g_idKmMaskBlack;
extern xCTGlobalResourceRef<xCShader> g_rrDirectCopy;
// The final copy with anti-aliasing, with the old-film look, and with both.
extern xCTGlobalResourceRef<xCShader> g_rrKmFxaaCopy;
extern xCTGlobalResourceRef<xCShader> g_rrKmOldFilmCopy;
extern xCTGlobalResourceRef<xCShader> g_rrKmFxaaOldFilmCopy;
extern xCResourceRef const c_rrKmDefaultFModProject;
inline constexpr xCTStr<char> c_sKmLangFileName = "KMoorLang.ini"_xs;
inline constexpr xCTStr<char> c_sKmPadLostMsgId = "GEN_PadLost_PC"_xs;
inline constexpr xCTStr<char> c_sKmPadChangeMsgId = "GEN_PadChange_PC"_xs;
inline constexpr xCTStr<char> c_sKmPadFoundMsgId = "GEN_PadFound_PC"_xs;
extern xCKmGameFlagsMgr g_oKmGameFlagsMgr;
inline constexpr xCTStr<char> c_sKmOldControllerName = "<old_controller>"_xs;
inline constexpr xCTStr<char> c_sKmNewControllerName = "<new_controller>"_xs;
// Passed where no level is given to the scene's text displays; always null.
extern xCTRefCountPointer<xCGameStream, xIResource> const g_pKmNullLevel;
extern xCTGlobalResourceRef<xCGameStream> g_oKmCollectibleNotification;
extern xCTGlobalResourceRef<xCTexture> g_oKmTextBgTexture;
extern xCTGlobalResourceRef<xCMaterial> g_oHighlightMaterial;
extern xCTGlobalResourceRef<xCGameStream> g_oKmReviewTabletLevel;
inline constexpr xCTStr<char> c_sKmReviewYesId = "YES"_xs;
inline constexpr xCTStr<char> c_sKmReviewNeverId = "NEVER"_xs;
inline constexpr xCTStr<char> c_sKmReviewLaterId = "LATER"_xs;
extern xCKmUiHandler g_oKmUiHandler;

// The element ids of the reading panels' layouts.
namespace xKmPanelIds
{
inline constexpr xCTStr<char> Close = "PANEL_CLOSE"_xs;
inline constexpr xCTStr<char> Page = "PANEL_PAGE"_xs;
inline constexpr xCTStr<char> Text = "PANEL_TEXT"_xs;
inline constexpr xCTStr<char> Title = "PANEL_TITLE"_xs;
inline constexpr xCTStr<char> TitleExtra = "PANEL_TITLE_EXTRA"_xs;
inline constexpr xCTStr<char> PrevNext = "PANEL_PREV_NEXT"_xs;
inline constexpr xCTStr<char> Skip = "PANEL_SKIP"_xs;
inline constexpr xCTStr<char> Prev = "PREV"_xs;
inline constexpr xCTStr<char> Next = "NEXT"_xs;
inline constexpr xCTStr<char> Up = "UP"_xs;
inline constexpr xCTStr<char> Down = "DOWN"_xs;
inline constexpr xCTStr<char> CloseButton = "CLOSE"_xs;
inline constexpr xCTStr<char> CloseTablet = "CLOSE_TABLET"_xs;
} // namespace xKmPanelIds

extern xCTGlobalResourceRef<xCFont> g_oKmTextSettingsDefaultFont;
extern xCLocalAchievementsManager g_oLocalAchievementsMgr;

// The store identifiers of the 33 achievements, in achievement order: the
// default store's, the mobile store's and the Chinese edition's.
inline constexpr unsigned c_uKmAchievementCount = 33;
extern xCTStr<char> const c_asKmAchGoogle[c_uKmAchievementCount];
extern xCTStr<char> const c_asKmAchMobile[c_uKmAchievementCount];
extern xCTStr<char> const c_asKmAchChina[c_uKmAchievementCount];
// The table in use: the first from load on (set before any constructor
// runs); the profile's start-up chooses by package name.
extern xCTStr<char> const* pAchGoogleCurrent;

extern xCTGlobalResourceRef<xCGameStream> g_oKmSaveBoxLevel;
extern xCConfigFile g_oKmSettingsConfigFile;

inline constexpr xCTStr<char> c_sKmProgressFileName = "SaveProgress.xb"_xs;
inline constexpr xCTStr<char> c_sKmOptionsFileName = "GameOptions.xt"_xs;
inline constexpr xCTStr<char> c_sKmProfileFileName = "Profile.xb"_xs;
