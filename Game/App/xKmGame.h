// The game's own game class: Kestrel Moor on the engine's game interface.
// It owns the player's options, registers the twelve key actions, names the
// physics and navigation flags, chooses the text languages by edition,
// builds and keeps the layers of its render pipeline (with the switches of
// its black-and-white post effect), feeds the sound listener from the camera
// and tells the player when a pad comes or goes.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xGlobalResourceRef.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Engine/xGame.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Locale/xLanguage.h"
#include "Game/App/xKmClassTable.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Game/Scene/xKmPlayFacts.h"

class xCFont;
class xCHorizontalBlurPostFx;
class xCKmGlowRenderLayer;
class xCLensRenderLayer;
class xCMaterial;
class xCPostFxRenderLayer;
class xCSceneGraph;
class xCShader;
class xCShaderVariantCook;
class xCTexture;
class xCVerticalBlurPostFx;
class xCViewRenderLayer;
class xIRenderLayer;
class xIGameState;
class xCKmOkBox;
class xCKmOkMessageGs;
class xIKmMessageGs;
struct xSInputPadChange;

inline constexpr char c_sKmGameName[] = "Kestrel Moor";
// The engine settings' section of the game's keys.
inline constexpr char c_szKmEngineSettingsSection[] = "KestrelMoor";

// The mobile material on touch editions, else the full one.
xCTGlobalResourceRef<xCMaterial>& GetBwMatRefDependingOnSku();

// The final copy's shader for the two switches: the plain copy with neither.
xCTGlobalResourceRef<xCShader>& xKmFinalCopyShader(bool fxaa, bool oldFilm);

// What the graphics processor's name decides: the default shadow-map size
// (0: the render module's stays) and the scale of the 3-D layers.
struct xSKmGpuRules
{
    unsigned m_uShadowMapSize = 0;
    float m_fScale = 1.0f;
};
xSKmGpuRules xKmComputeGpuRules(xCTStr<char> const& rendererName, unsigned viewHeight);

// The edition's default languages of the texts.
void xKmGetDefaultLangs(xCTVector<xSLanguage::EType>& languages);
// The subtitle and menu languages the language file at the path sets true,
// in the candidates' order; a list left empty takes the edition's defaults.
void xKmReadTextLangs(xCTStr<char> const& path, xCTVector<xSLanguage::EType>& subtitles,
                      xCTVector<xSLanguage::EType>& menus);

class xCKmGame : public xIGame
{
    xMETA_CLASS(xCKmGame, xIGame, xKmClassId("xCKmGame"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Events required, default localisation policies, physics flags named.
    xCKmGame();
    ~xCKmGame() override;

    char const* GetName() const override { return c_sKmGameName; }
    void PreModuleInitialization(xIGameState& rootState) override;
    void Start(xSTime const& time) override;
    void InitializeGame(xSTime const& time, xIGameState& rootState) override;
    bool PreUpdate(xSTime const& time) override;
    void Stop(xSTime const& time) override;
    void ExitGame(xSTime const& time) override;
    void GameCheckScene(xCGameScene const&, xSGameCheck::EType, xCGameReport&) const override {}

    // The seven layers (six on touch editions) of the view's pipeline.
    void SetupRenderPipeline(xCTResourcePtr<xCGfxView> const& view, xSGameRenderPipelineMode::Type mode) const override;
    // The graph (none when null) to the scene, glow and no-effect layers; the view is not used.
    void SetEditionSceneGraph(xCTResourcePtr<xCGfxView> const& view, xCSceneGraph* graph) override;
    void SetMainSceneGraph(xCSceneGraph* graph);
    // Passed to the shadow-layer cache of the scene layer.
    void SetShadowLayerUserData(void* userData);
    void OnRequireCookShaderVariant(xCShaderVariantCook&) {}

    // "KMoorLang.ini" [SUB] and [MNU], else the edition's defaults; then the
    // default options and their text and voice languages.
    void InitEngineDefaultLangs();
    // Touch edition without the on-screen move pad: the hero moves by tapping.
    bool IsMovingWithTouch() const;
    // The death rule: the hero dies when sanity runs out. On from construction.
    bool GetDeathRule() const { return m_bDeathRule; }
    void SetDeathRule(bool on) { m_bDeathRule = on; }
    bool GetAllowPreload() const;
    xSLanguage::EType GetMenuLanguage() const;
    // The font of displayed texts, handed over by the hero (the count on the
    // font before is released); none until then.
    void SetTextFont(xCTResourcePtr<xCFont> const& font);
    xCTResourcePtr<xCFont> const& GetTextFont() const { return m_hTextFont; }

    static void AddInputDisabledFramesCount(unsigned count) { s_uMainMenuInputDisabledFramesCount += count; }
    static bool DecrementInputDisabledFramesCount();
    static unsigned s_uMainMenuInputDisabledFramesCount;

    void SetPostFxOutlineForce(float force);
    void SetPostFxOutlineMask(xCTResourcePtr<xCTexture> const& mask);
    void Ui_SetEnablePostFx(bool enable);
    bool Ui_GetEnablePostFx() const { return m_bPostFxEnabled; }
    // The edition's black-and-white material with its two parameters, or the
    // pass-through one while post effects are off.
    void ReloadBwPostFx();
    // The FXAA layer draws with the shader of the switches (at once, and
    // again each frame for a switch written directly).
    void SetEnablePostFxAA(bool enable);
    void SetEnablePostFxOldFilm(bool enable);
    bool GetEnablePostFxAA() const { return m_bFxaa; }
    bool GetEnablePostFxOldFilm() const { return m_bOldFilm; }

    bool Sc_GetActionActivateJustStroke();

    xCKmGameOptions& GrabOptions() { return m_oOptions; }
    xCKmGameOptions const& GetOptions() const { return m_oOptions; }
    void SetPadMessagesEnabled(bool enabled) { m_bPadMessagesEnabled = enabled; }
    void SetListenerUpdate(bool update) { m_bListenerUpdate = update; }

    xCViewRenderLayer* GetSceneLayer() const { return m_pSceneLayer; }
    xCKmGlowRenderLayer* GetGlowLayer() const { return m_pGlowLayer; }
    xCViewRenderLayer* GetNoFxLayer() const { return m_pNoFxLayer; }
    xCPostFxRenderLayer* GetBwLayer() const { return m_pBwLayer; }
    xCPostFxRenderLayer* GetFxaaLayer() const { return m_pFxaaLayer; }
    xCLensRenderLayer* GetLensLayer() const { return m_pLensLayer; }
    // The two blur slots (layers of the pipeline, not owned; the pipeline
    // builds none): both set, each takes the blur settings.
    void SetBlurLayers(xCHorizontalBlurPostFx* horizontal, xCVerticalBlurPostFx* vertical);
    xCHorizontalBlurPostFx* GetHorizontalBlurLayer() const { return m_pHorizontalBlurLayer; }
    xCVerticalBlurPostFx* GetVerticalBlurLayer() const { return m_pVerticalBlurLayer; }
    // The gain, and each spread times its layer's size ratio (1 for a layer
    // of a fixed size), so that a blur drawn smaller covers as much of the
    // screen; nothing unless both exist.
    void _ApplyBlurOptions();

    // Pad change messages: the text shown, and whether the box closes by itself.
    void _InputPadChangeCb(xSInputPadChange& change);
    static bool _InputPadFoundAutoCancelCb();
    static bool _InputPadDeletedAutoCancelCb();
    static bool _InputPadChangeAutoCancelCb();
    xCTString<char> const& GetPadMessageText() const { return m_sPadMessageText; }
    bool (*GetPadMessageAutoCancel() const)() { return m_pfPadMessageAutoCancel; }
    // The pad message state: shown by the pad change callback, forgotten when it leaves.
    xCKmOkMessageGs* GetPadMessageGs() const { return m_pPadMsgGs; }
    void _InputPadMsgGsExit(xIKmMessageGs& state);
    bool _PadMessageCancelTest(xCKmOkBox& box);
    xCKmOkMessageGs* m_pPadMsgGs = nullptr;

    float m_fOutlineForce = 1.0f;
    bool m_bPostFxEnabled = true;
    bool m_bFxaa = false;
    bool m_bOldFilm = true;
    bool m_bAllowPreload = true;
    float m_fBwBias = 0.4f;
    float m_fFarDistance = 1000.0f;
    float m_fBlurGain = 1.0f;
    float m_fBlurHorizontalSpread = 0.2f;
    float m_fBlurVerticalSpread = 0.1f;

private:
    void _ForgetLayers() { _ForgetLayersConst(); }
    void _ForgetLayersConst() const;
    // The FXAA layer's shader for the switches, when it is not that already;
    // only the plain copy lets the black-and-white picture go straight out.
    void _ApplyFinalCopy() const;

    xCTResourcePtr<xCFont> m_hTextFont;
    // Set while the pipeline is built, which the engine does on a const game.
    mutable xCLensRenderLayer* m_pLensLayer = nullptr;
    mutable xCViewRenderLayer* m_pSceneLayer = nullptr;
    mutable xCKmGlowRenderLayer* m_pGlowLayer = nullptr;
    mutable xCViewRenderLayer* m_pNoFxLayer = nullptr;
    mutable xCPostFxRenderLayer* m_pBwLayer = nullptr;
    mutable xCPostFxRenderLayer* m_pFxaaLayer = nullptr;
    mutable xCTGlobalResourceRef<xCShader>* m_pFinalCopyShader = nullptr;
    mutable xCHorizontalBlurPostFx* m_pHorizontalBlurLayer = nullptr;
    mutable xCVerticalBlurPostFx* m_pVerticalBlurLayer = nullptr;
    bool m_bListenerUpdate = true;
    bool m_bDeathRule = true;
    bool m_bPadMessagesEnabled = false;
    xCLocalSentence m_oPadFoundSentence;
    xCLocalSentence m_oPadLostSentence;
    xCLocalSentence m_oPadChangedSentence;
    xCTString<char> m_sPadMessageText;
    bool (*m_pfPadMessageAutoCancel)() = nullptr;
    bool m_bPadCallbackRegistered = false;
    // "-EnableLoadCookedVariants" was on the command line.
    bool m_bLoadCookedVariants = false;
    xCKmGameOptions m_oOptions;
    // The facts of play on the log, when its setting lets them through.
    xCKmPlayFacts m_oPlayFacts;
};

// Appends every voice language the sound module offers.
void _xKmGameGetAudioLanguageGetPossibleValues(void* subject, xCTVector<xSLanguage::EType>& out);
