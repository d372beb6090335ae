// The game class: its registration, start-up hooks, languages, post-effect
// switches, per-frame work and pad messages.
#include "Game/App/xKmGame.h"
#include "Common/Render/Text/xFont.h"

#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Audio/xAudioModule.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaItemFlags.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Engine/xEngine.h"
#include "Common/Engine/xEngineApplication.h"
#include "Common/Engine/xEngineMain.h"
#include "Common/Game/Framework/xGameFlagsMgr.h"
#include "Common/Game/Levels/xGameState.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Application/xCommandLine.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/Kernel/Locale/xLocalPolicy.h"
#include "Common/Kernel/Streams/xConfigFile.h"
#include "Common/Navigation/Detour/xDetourFlags.h"
#include "Common/Physics/World/xPhysicFlagsMgr.h"
#include "Common/Render/Pipeline/xLensRenderLayer.h"
#include "Common/Render/Pipeline/xPostFxRenderLayer.h"
#include "Common/Render/Pipeline/xViewRenderLayer.h"
#include "Common/Render/Shading/xMaterial.h"
#include "Common/Render/Shading/xShader.h"
#include "Common/Render/Windows/xRenderSettings.h"
#include "Common/Render/Text/xFont.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/App/xKmGameRootGs.h"
#include "Game/App/xKmGlobals.h"
#include "Game/App/xKmIcons.h"
#include "Game/App/xKmInputs.h"
#include "Game/Menus/xKmOkMessageGs.h"
#include "Game/Render/xKmRenderLayers.h"
#include "Game/Saves/xKmSavesManager.h"
#include "Game/Settings/xKmSku.h"

// Ties the game's life together: the constructor installs shared hooks, Start sets up languages,
// post-effects and pad sentences, PreUpdate carries per-frame state to the layers and the audio
// listener, and Stop and ExitGame undo the set-up. The post-effect switches are plain flags that
// take effect when the final copy shader or the black-and-white material is chosen again. Render
// layers are held as bare pointers that may be null, so code touching them tests first. Pad
// changes arrive through a callback registered between InitializeGame and ExitGame, and end in one
// reusable message state.
xREGISTER_CLASS(xCKmGame);

// Counts down through DecrementInputDisabledFramesCount; zero means that input is not held back.
unsigned xCKmGame::s_uMainMenuInputDisabledFramesCount = 0;

namespace
{
constexpr char c_szTag[] = "xKmGame";
constexpr xCTStr<char> c_sTextes = "Textes"_xs;
constexpr xCTStr<char> c_sMenusText = "Menus~MNU.xls"_xs;
// The class id of the pause state, whose pad does not vibrate.
constexpr xUInt32 c_u32KmPauseGsClassId = 0x06E51212u;

// The order here is the order in which languages are appended to the lists, both when the language
// file is read and when the full default list is used.
constexpr xSLanguage::EType c_aeCandidateLangs[] = {
    xSLanguage::eEnglish, xSLanguage::eFrench,  xSLanguage::eItalian,           xSLanguage::eGerman,
    xSLanguage::eSpanish, xSLanguage::ePolish,  xSLanguage::eCzech,             xSLanguage::eBrazilian,
    xSLanguage::eRussian, xSLanguage::eSimplifiedChinese, xSLanguage::eTraditionalChinese,
};

// The hook is a plain function with no object argument, so the game it speaks for is kept here. It
// gives null while no game is registered, and callers have to expect that.
xCKmGame* s_pAntiAliasingGame = nullptr;
bool* GrabGameAntiAliasing() { return s_pAntiAliasingGame ? &s_pAntiAliasingGame->m_bFxaa : nullptr; }

// 0 is false, any other integer true; a value that is not an integer leaves the default.
bool ReadIniBool(xCConfigFile const& file, char const* section, char const* key, bool defaultValue)
{
    int iValue = 0;
    return file.ReadInt(section, key, iValue) ? iValue != 0 : defaultValue;
}

// Asks the engine's main object first and falls through to the application when that object is
// absent or has no root state. The result is 0 when neither has one.
xUInt32 RootStateClassId()
{
    if (xCEngineMain::HasInstance())
        if (xIGameState const* const pRoot = xCEngineMain::GrabInstance().GetRootState())
            return pRoot->GetClassId();
    if (xCEngineApplication const* const pApplication = xCEngineApplication::GetEngineApplication())
        if (xIGameState const* const pRoot = pApplication->GetRootState())
            return pRoot->GetClassId();
    return 0;
}

xCTString<char> PadName(xIInputPadDriver const* driver)
{
    return driver ? driver->m_sName : xCTString<char>();
}
} // namespace

void xCKmGame::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM game"_xs).Icon(xIcons::KmGame);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_METHOD(oClass, 0x04F4E93Bu, Sc_GetActionActivateJustStroke)
        .SetHelp("Get whether the 'activate' action was just stroke this frame. Unlike that same function on xCKmHero, "
                 "this one is not modified by any particular input disabling."_xs);
}

xCKmGame::xCKmGame()
{
    g_oFModAudioModule.SetRequiresEvents();
    xCLocalPolicy::ApplyDefaultPolicies();
    g_oDefaultPhysicFlagsMgr.SetFlagLabel(1, "Ground"_xs);
    g_oDefaultPhysicFlagsMgr.SetFlagLabel(2, "Object"_xs);
    g_oDefaultPhysicFlagsMgr.SetFlagLabel(3, "Wall"_xs);
    // The latest game constructed takes over the anti-aliasing hook. The function pointer stays
    // installed after the game is gone, which works because the destructor clears the object it
    // reads.
    s_pAntiAliasingGame = this;
    g_pfKmGrabGameAntiAliasing = &GrabGameAntiAliasing;
}

void xCKmGame::SetTextFont(xCTResourcePtr<xCFont> const& font) { m_hTextFont = font; }

xCKmGame::~xCKmGame()
{
    // Clears the pointer only if it is still ours: if game B was constructed before game A is
    // destroyed, the hook already belongs to B and must stay with it.
    if (s_pAntiAliasingGame == this)
        s_pAntiAliasingGame = nullptr;
}

void xCKmGame::PreModuleInitialization(xIGameState& rootState)
{
    xIGame::PreModuleInitialization(rootState);
    xCCommandLine const* const pCommandLine = xCCommandLine::GetInstance();
    // The switch can only turn preloading on here; without it the member keeps its earlier value.
    // GetAllowPreload still refuses on a tablet.
    if (pCommandLine && pCommandLine->Has("-kmpreload"_xs))
        m_bAllowPreload = true;
    g_oKmSavesMgr.Initialize();
    // The engine's module start reads its own settings of the flag after
    // this; the switch holds over them, so Start gives it again.
    m_bLoadCookedVariants = pCommandLine && pCommandLine->Has("-EnableLoadCookedVariants"_xs);
    if (m_bLoadCookedVariants)
        xCRenderSettings::Grab().m_bCookedVariantsEnabled = true;
    // The engine settings file wins over the option's value, which serves only when the key is
    // missing or not an integer. No shader is touched yet: _ApplyFinalCopy reads the flag later.
    m_bFxaa = ReadIniBool(xIEngine::GetEngineConfigFile(), c_szKmEngineSettingsSection, "FxAa", m_oOptions.m_bAntiAliasing);
}

void xCKmGame::Start(xSTime const& time)
{
    if (m_bLoadCookedVariants)
        xCRenderSettings::Grab().m_bCookedVariantsEnabled = true;
    // Runs before the base Start so that the subtitle and menu text kinds, and the default
    // options, are there when the rest of the start-up needs a language.
    InitEngineDefaultLangs();
    m_oOptions.ResetDefaultLanguages(true);
    xIGame::Start(time);
    g_oKmGameFlagsMgr.SetAsSingleFlagsMgr();
    // The old film look is on from the start only under this one root state. The flag is written
    // directly, hence the explicit _ApplyFinalCopy that follows.
    m_bOldFilm = RootStateClassId() == xCKmGameRootGs::c_u32MetaClassId;
    _ApplyFinalCopy();
    ReloadBwPostFx();
    // Tablets keep the shadow layer class the cache already has; elsewhere the game's own class
    // replaces it, if the scene layer has a cache at all.
    if (!xKmSku::IsTablet() && m_pSceneLayer)
        if (xCShadowLayerCache* const pCache = m_pSceneLayer->GetShadowCache())
            pCache->SetShadowLayerMetaClass(xCTRegisterClass<xCKmShadowRenderLayer>::ms_pMetaClass);
    xKmLoadInputLocalization();
    xKmAddKeyActionsToModule();
    m_oPadFoundSentence.Set(c_sTextes, c_sMenusText, c_sKmPadFoundMsgId);
    m_oPadLostSentence.Set(c_sTextes, c_sMenusText, c_sKmPadLostMsgId);
    m_oPadChangedSentence.Set(c_sTextes, c_sMenusText, c_sKmPadChangeMsgId);
    // Each sentence needs its file, sheet and id set before it is registered. Stop unregisters the
    // same three.
    for (xCLocalSentence* pSentence : {&m_oPadFoundSentence, &m_oPadLostSentence, &m_oPadChangedSentence})
        pSentence->OnGameRegister(xCRscRequest::Default);
    if (xKmSku::IsTablet())
    {
        // Written near the end of Start, after the base class has run, so these values replace
        // what was set before for the tablet.
        xCRenderSettings::Grab().m_uQualityLevel = 80;
        xCRenderSettings::Grab().m_bShadows = true;
    }
}

void xCKmGame::InitializeGame(xSTime const& time, xIGameState& rootState)
{
    xIGame::InitializeGame(time, rootState);
    xKmSetTabletInputsActive(xKmSku::IsTablet());
    // The flag keeps a second InitializeGame without an ExitGame between from registering the
    // callback twice, which would handle each pad change twice.
    if (!m_bPadCallbackRegistered)
    {
        xCInputModule::AddPadChangeCb(xCInputModule::xCPadChangeCallback(this, &xCKmGame::_InputPadChangeCb));
        m_bPadCallbackRegistered = true;
    }
    // Hides every navigation flag first, so that only those named below show up.
    for (unsigned i = 0; i < c_uDetourFlagsCount; ++i)
        g_oDetourFlagsMgr.SetFlagVisible(i, false);
    struct xSFlag
    {
        char const* m_szLabel;
        xCColor m_cColor;
    };
    xSFlag const aFlags[] = {{"Walkable", xCColor(0.0f, 1.0f, 0.0f, 1.0f)},
                             {"Obstructed", xCColor(1.0f, 0.0f, 0.0f, 1.0f)},
                             {"Obstructed 2", c_cKmOrange},
                             {"Obstructed 3", xCColor(1.0f, 1.0f, 0.0f, 1.0f)}};
    // The bound must match the number of entries in aFlags; the index is also the flag number, so
    // reordering the table changes which flag gets which label.
    for (unsigned i = 0; i < 4; ++i)
    {
        g_oDetourFlagsMgr.SetFlagLabel(i, xCTStr<char>(aFlags[i].m_szLabel));
        g_oDetourFlagsMgr.SetFlagColor(i, aFlags[i].m_cColor);
        g_oDetourFlagsMgr.SetFlagVisible(i, true);
    }
    // Flags 4 and 5 get a colour but no label, and stay hidden from the loop above.
    g_oDetourFlagsMgr.SetFlagColor(4, xCColor(0.0f, 0.0f, 1.0f, 1.0f));
    g_oDetourFlagsMgr.SetFlagColor(5, xCColor(0.0f, 0.0f, 1.0f, 1.0f));
}

// The final copy and the clear colour are settled before the base update. When the base returns
// false the frame stops there: cameras, listener and play facts keep their previous state.
bool xCKmGame::PreUpdate(xSTime const& time)
{
    m_oCamera.SetFar(m_fFarDistance);
    if (m_pSceneLayer)
        m_pSceneLayer->SetClearColor(xCColor(0.0f, 0.0f, 0.0f, 1.0f));
    // A switch written directly (the options write the anti-aliasing one).
    _ApplyFinalCopy();
    if (!xIGame::PreUpdate(time))
        return false;
    // While no pad is present, this looks for one again each frame.
    if (!xCInputModule::HasPad())
        g_oInputModule.RefreshPadDriver();
    // Written each frame because play code may have left the motor running when the pause began.
    // Only the top of the stack counts, so a state pushed over the pause lifts this.
    if (xIGameState const* const pTop = m_oStateStack.GetTop())
        if (pTop->GetClassId() == c_u32KmPauseGsClassId)
            xCInputModule::GrabFirstPadState().SetVibration(0.0f);

    // The free camera changes only the point of view. Culling stays with the game camera, so
    // flying around shows what the game camera would really keep. Each of the three layers may be
    // missing.
    xCCamera* const pCamera = m_bFreeCamEnabled ? &m_oFreeCamera : &m_oCamera;
    for (xCViewRenderLayer* pLayer : {m_pSceneLayer, static_cast<xCViewRenderLayer*>(m_pGlowLayer), m_pNoFxLayer})
        if (pLayer)
        {
            pLayer->SetCamera(pCamera);
            pLayer->SetCullingCamera(&m_oCamera);
        }
    if (m_pLensLayer)
        m_pLensLayer->SetCamera(pCamera);

    // The listener follows the camera that draws, so it goes along with the free camera too.
    if (m_bListenerUpdate)
        if (xIAudioModule* const pAudio = xIAudioModule::GetInstance())
        {
            xCVec3 vForward = pCamera->GetLookAt() - pCamera->GetPos();
            // A look-at point lying on the camera gives no direction, and normalizing it would
            // divide by nearly zero. The test is on the squared length, so 1e-7 means a distance
            // of about 0.0003; below it the forward axis falls back to +Z.
            vForward = vForward.GetSquareNorm() < 1e-7f ? xCVec3(0.0f, 0.0f, 1.0f) : vForward.GetNormalized();
            // The same care for the up vector: one of zero length becomes +Y.
            xCVec3 const vUp = pCamera->GetRequiredUp().GetNormalizedOr(0.0f, xCVec3(0.0f, 1.0f, 0.0f));
            pAudio->Set3dListenner(pCamera->GetPos(), vForward, vUp, xCVec3(0.0f, 0.0f, 0.0f));
        }
    // The facts of play, for a run watched from outside.
    m_oPlayFacts.Update(*this, time);
    return true;
}

void xCKmGame::Stop(xSTime const& time)
{
    // A write still waiting for its delay is carried out before the game goes.
    g_oKmSavesMgr.Terminate();
    // Undoes the set-up of Start roughly in reverse, before the base Stop: key actions, then
    // sentences, then the input texts.
    xKmRemoveKeyActionsFromModule();
    for (xCLocalSentence* pSentence : {&m_oPadFoundSentence, &m_oPadLostSentence, &m_oPadChangedSentence})
        pSentence->OnGameUnregister();
    xKmUnloadInputLocalization();
    // The text font's count goes before the libraries that hold fonts.
    m_hTextFont = xCTResourcePtr<xCFont>();
    xIGame::Stop(time);
}

void xCKmGame::ExitGame(xSTime const& time)
{
    if (m_bPadCallbackRegistered)
    {
        // Removal builds a new callback from the same object and method, so both have to match
        // those given in InitializeGame.
        xCInputModule::RemovePadChangeCb(xCInputModule::xCPadChangeCallback(this, &xCKmGame::_InputPadChangeCb));
        m_bPadCallbackRegistered = false;
    }
    xIGame::ExitGame(time);
    // Done after the base exit. The pointers are only set to null, nothing is deleted here, and
    // later calls then find no layer and return early.
    _ForgetLayers();
}

void xCKmGame::_ForgetLayersConst() const
{
    m_pLensLayer = nullptr;
    m_pSceneLayer = nullptr;
    m_pGlowLayer = nullptr;
    m_pNoFxLayer = nullptr;
    m_pBwLayer = nullptr;
    m_pFxaaLayer = nullptr;
    // Has to go with the layers: if it kept the old choice, _ApplyFinalCopy would see no change
    // and leave a newly made final layer without its shader.
    m_pFinalCopyShader = nullptr;
    m_pHorizontalBlurLayer = nullptr;
    m_pVerticalBlurLayer = nullptr;
}

// Picks one of four shaders from the two switches; with both off it is the plain copy. It returns
// the global reference itself, since _ApplyFinalCopy compares addresses to tell whether the choice
// has changed.
xCTGlobalResourceRef<xCShader>& xKmFinalCopyShader(bool fxaa, bool oldFilm)
{
    if (fxaa)
        return oldFilm ? g_rrKmFxaaOldFilmCopy : g_rrKmFxaaCopy;
    return oldFilm ? g_rrKmOldFilmCopy : g_rrDirectCopy;
}

// Applies the change at once. A direct write to m_bFxaa has the same effect, but only from the
// next PreUpdate.
void xCKmGame::SetEnablePostFxAA(bool enable)
{
    m_bFxaa = enable;
    _ApplyFinalCopy();
}

void xCKmGame::SetEnablePostFxOldFilm(bool enable)
{
    m_bOldFilm = enable;
    _ApplyFinalCopy();
}

void xCKmGame::_ApplyFinalCopy() const
{
    // Without a layer the switches are merely remembered; PreUpdate tries again each frame and
    // applies them once the layer exists.
    if (!m_pFxaaLayer)
        return;
    xCTGlobalResourceRef<xCShader>& rShader = xKmFinalCopyShader(m_bFxaa, m_bOldFilm);
    // This makes the per-frame call cheap: the shader is reloaded only when the pair of switches
    // leads to a different one.
    if (&rShader == m_pFinalCopyShader)
        return;
    // The copy's own shaders serve it alone: the one it leaves keeps no program.
    xCMaterial const* const pOld = m_pFinalCopyShader != &g_rrDirectCopy ? m_pFxaaLayer->GetMaterial().Get() : nullptr;
    // Holds a reference to the outgoing shader so that it is still alive after the reload below,
    // when its variants are cleared. It stays empty when leaving the plain copy, which others may
    // use.
    xCTResourcePtr<xCShader> const pOldShader(pOld ? pOld->GetShader() : nullptr);
    m_pFinalCopyShader = &rShader;
    m_pFxaaLayer->ReloadShader(rShader.GetReference());
    // Clears only once the layer really has a different shader. Going from smoothing to plain copy
    // clears the smoothing shader; if the reload left the old one in place, it is still drawing
    // and keeps its variants.
    if (xCShader* const pShader = pOldShader.Get(); pShader && m_pFxaaLayer->GetMaterial().Get() &&
                                                     m_pFxaaLayer->GetMaterial()->GetShader() != pShader)
        pShader->ClearAllVariants();
    // Every final copy leaves a black picture black (the smoothing keeps a
    // flat picture, the old film darkens by a factor): only the plain copy
    // may be skipped over any picture.
    if (m_pBwLayer)
        m_pBwLayer->SetCopyShortcut(m_pFxaaLayer, m_pNoFxLayer, &rShader != &g_rrDirectCopy);
}

// Either layer may be null; the options are then not applied until a call brings both.
void xCKmGame::SetBlurLayers(xCHorizontalBlurPostFx* horizontal, xCVerticalBlurPostFx* vertical)
{
    m_pHorizontalBlurLayer = horizontal;
    m_pVerticalBlurLayer = vertical;
    _ApplyBlurOptions();
}

void xCKmGame::_ApplyBlurOptions()
{
    if (!m_pHorizontalBlurLayer || !m_pVerticalBlurLayer)
        return;
    // A ratio of zero or less counts as full size, so the spread is not wiped out or turned
    // negative.
    auto const fRatio = [](xIRenderLayer const& layer) {
        return layer.GetSizeRatio() > 0.0f ? layer.GetSizeRatio() : 1.0f;
    };
    m_pHorizontalBlurLayer->m_fGain = m_fBlurGain;
    // The spread shrinks with the layer: a spread of 4 on a layer of ratio 0.5 becomes 2. The gain
    // is not scaled.
    m_pHorizontalBlurLayer->m_fSpread = m_fBlurHorizontalSpread * fRatio(*m_pHorizontalBlurLayer);
    m_pVerticalBlurLayer->m_fGain = m_fBlurGain;
    m_pVerticalBlurLayer->m_fSpread = m_fBlurVerticalSpread * fRatio(*m_pVerticalBlurLayer);
}

// The view argument is ignored. A null graph detaches the layers from the scene but leaves their
// cameras alone.
void xCKmGame::SetEditionSceneGraph(xCTResourcePtr<xCGfxView> const&, xCSceneGraph* graph)
{
    if (!m_pSceneLayer)
    {
        // Only a real graph is worth an error; clearing the graph when no scene layer exists is
        // normal and stays silent.
        if (graph)
            xLogText(xSLogLevel::Error, c_szTag, "Game: no scene layer, the scene graph is not drawn");
        return;
    }
    xCCamera* const pCamera = m_bFreeCamEnabled ? &m_oFreeCamera : &m_oCamera;
    for (xCViewRenderLayer* pLayer : {m_pSceneLayer, static_cast<xCViewRenderLayer*>(m_pGlowLayer), m_pNoFxLayer})
    {
        if (!pLayer)
            continue;
        pLayer->SetSceneGraph(graph);
        if (graph)
        {
            pLayer->SetCamera(pCamera);
            pLayer->SetCullingCamera(&m_oCamera);
        }
    }
}

void xCKmGame::SetMainSceneGraph(xCSceneGraph* graph) { SetEditionSceneGraph(xCTResourcePtr<xCGfxView>(), graph); }

// The pointer goes straight to the cache and is not stored in the game, so the scene layer and its
// shadow cache must exist by the time of the call.
void xCKmGame::SetShadowLayerUserData(void* userData)
{
    if (m_pSceneLayer)
        if (xCShadowLayerCache* const pCache = m_pSceneLayer->GetShadowCache())
            pCache->SetShadowLayerUserData(userData);
}

void xKmGetDefaultLangs(xCTVector<xSLanguage::EType>& languages)
{
    languages.Clear();
    // Tested before the tablet case, so a tablet sold for either of these markets gets the three
    // languages here and not the five European ones.
    if (xKmSku::IsChina() || xKmSku::IsTaiwan())
    {
        for (xSLanguage::EType eLanguage :
             {xSLanguage::eEnglish, xSLanguage::eSimplifiedChinese, xSLanguage::eTraditionalChinese})
            languages.AddCopy(eLanguage);
        return;
    }
    if (xKmSku::IsTablet())
    {
        for (xSLanguage::EType eLanguage : {xSLanguage::eEnglish, xSLanguage::eFrench, xSLanguage::eItalian,
                                            xSLanguage::eGerman, xSLanguage::eSpanish})
            languages.AddCopy(eLanguage);
        return;
    }
    for (xSLanguage::EType eLanguage : c_aeCandidateLangs)
        languages.AddCopy(eLanguage);
}

// Reads one key per language symbol in the SUB and MNU sections; a missing key counts as off. With
// only English set to 1 under SUB and nothing under MNU, subtitles hold English alone and menus
// get the full default list.
void xKmReadTextLangs(xCTStr<char> const& path, xCTVector<xSLanguage::EType>& subtitles,
                      xCTVector<xSLanguage::EType>& menus)
{
    subtitles.Clear();
    menus.Clear();
    xCConfigFile oFile;
    if (oFile.Open(path))
        for (xSLanguage::EType eLanguage : c_aeCandidateLangs)
        {
            char const* const szSymbol = xSLanguage::GetSymbol(eLanguage).Sz();
            if (ReadIniBool(oFile, "SUB", szSymbol, false))
                subtitles.AddCopy(eLanguage);
            if (ReadIniBool(oFile, "MNU", szSymbol, false))
                menus.AddCopy(eLanguage);
        }
    // Covers a missing file as well as a section that switches everything off, so a list is not
    // left empty just because of the file. The two lists fall back separately.
    if (subtitles.IsEmpty())
        xKmGetDefaultLangs(subtitles);
    if (menus.IsEmpty())
        xKmGetDefaultLangs(menus);
}

// On a second start in one process the file is read again, but kinds that already exist keep the
// languages of the first start. The options are created afresh and applied each time.
void xCKmGame::InitEngineDefaultLangs()
{
    xCTVector<xSLanguage::EType> vSubtitles, vMenus;
    xCTString<char> sPath(g_oArchiveManager.GetRootDirectory());
    sPath.AddStr(c_sKmLangFileName);
    xKmReadTextLangs(sPath, vSubtitles, vMenus);
    // The kinds outlive a game started again in the same process, and the
    // kernel appends a kind of a name it already has.
    if (!xLocal::IsKindExisting(c_sKmSubtitlesLocalTextKind))
        xLocal::AddKind(c_sKmSubtitlesLocalTextKind,
                        xCTBuffer<xSLanguage::EType const>(vSubtitles.GetData(), vSubtitles.GetCount()));
    if (!xLocal::IsKindExisting(c_sKmMenuLocalTextKind))
        xLocal::AddKind(c_sKmMenuLocalTextKind,
                        xCTBuffer<xSLanguage::EType const>(vMenus.GetData(), vMenus.GetCount()));
    m_oOptions.CreateDefault();
    m_oOptions.ApplyTextLanguageSettings();
    m_oOptions.ApplyAudioLanguageSettings();
}

// Touch moves the hero only when the tablet's on-screen pad is switched off; elsewhere the answer
// is false whatever the option says.
bool xCKmGame::IsMovingWithTouch() const { return xKmSku::IsTablet() && !m_oOptions.m_bOnScreenMovePad; }

bool xCKmGame::GetAllowPreload() const { return !xKmSku::IsTablet() && m_bAllowPreload; }

xSLanguage::EType xCKmGame::GetMenuLanguage() const { return xLocal::GetKindCurrentLanguage(c_sKmMenuLocalTextKind); }

// Answers whether input is still held back and uses up one frame: from a count of 2, successive
// calls give true, true, then false. Testing for zero first keeps the unsigned count from wrapping
// round to a huge value.
bool xCKmGame::DecrementInputDisabledFramesCount()
{
    if (s_uMainMenuInputDisabledFramesCount == 0)
        return false;
    --s_uMainMenuInputDisabledFramesCount;
    return true;
}

void xCKmGame::SetPostFxOutlineForce(float force)
{
    // Kept even when it cannot be applied now, because ReloadBwPostFx hands it to the material
    // once post-effects are on again.
    m_fOutlineForce = force;
    if (!m_pBwLayer || !m_bPostFxEnabled)
        return;
    if (xCMaterial* const pMaterial = m_pBwLayer->GetMaterial().Get())
        pMaterial->GrabParams().SetParamFloat(g_idKmOutlinePresence.GetId(), force);
}

// Unlike the force, the mask is not remembered: it goes to the current material or is dropped, and
// ReloadBwPostFx sets only the force and the bias.
void xCKmGame::SetPostFxOutlineMask(xCTResourcePtr<xCTexture> const& mask)
{
    if (!m_pBwLayer || !m_bPostFxEnabled)
        return;
    if (xCMaterial* const pMaterial = m_pBwLayer->GetMaterial().Get())
        pMaterial->GrabParams().SetParamTexture(g_idKmMaskBlack.GetId(), mask);
}

void xCKmGame::Ui_SetEnablePostFx(bool enable)
{
    m_bPostFxEnabled = enable;
    ReloadBwPostFx();
}

// Puts the layer's material in line with the switch. It is loaded on first need, so later toggles
// reuse the one already there.
void xCKmGame::ReloadBwPostFx()
{
    if (!m_pBwLayer)
        return;
    xCTGlobalResourceRef<xCMaterial>& rMaterial = m_bPostFxEnabled ? GetBwMatRefDependingOnSku() : g_rrBwNoPostFxMaterial;
    if (!rMaterial.Get())
        rMaterial.Load(xCRscRequest::Default);
    xCTResourcePtr<xCMaterial> const hMaterial(rMaterial.Get());
    if (!hMaterial)
        xLog(xSLogLevel::Error, c_szTag, "the post-effect material %s cannot be had",
             rMaterial.GetReference().GetPath().Sz());
    // The layer gets the result even when it is null, after the error is logged, so it does not go
    // on drawing with the material of the other setting.
    m_pBwLayer->ReloadMaterial(hMaterial);
    if (!m_bPostFxEnabled || !hMaterial)
        return;
    // The material may have missed values set while it was out of use, so the remembered ones are
    // written again. The material without post-effects returns before this.
    hMaterial->GrabParams().SetParamFloat(g_idKmOutlinePresence.GetId(), m_fOutlineForce);
    hMaterial->GrabParams().SetParamFloat(g_idKmBwBias.GetId(), m_fBwBias);
}

bool xCKmGame::Sc_GetActionActivateJustStroke() { return xKmGetKeyAction(xSKmKeyActions::eAction).GetJustStroke(); }

// The message about a found pad loses its point when no pad is left, so it closes then.
bool xCKmGame::_InputPadFoundAutoCancelCb() { return !xCInputModule::HasPad(); }

// The opposite case: the message about a lost pad closes as soon as one is back.
bool xCKmGame::_InputPadDeletedAutoCancelCb() { return xCInputModule::HasPad(); }

// A swap from one pad to another has no such condition, so its message does not close by itself.
bool xCKmGame::_InputPadChangeAutoCancelCb() { return false; }

void xCKmGame::_InputPadChangeCb(xSInputPadChange& change)
{
    // Changes reported before any step time has passed, such as the pads found at start-up, bring
    // up no message.
    if (!m_bPadMessagesEnabled || !(m_oStepTime.m_fTotal > 0.0f))
        return;
    xIInputPadDriver const* const pOld = change.m_pOldDriver;
    xIInputPadDriver const* const pNew = change.m_pNewDriver;
    // A change without either pad shows the last message again.
    if (pOld || pNew)
    {
        // No old driver means a pad was found, no new one means it was lost, and both mean one
        // replaced the other.
        xCLocalSentence const& rSentence =
            !pOld ? m_oPadFoundSentence : !pNew ? m_oPadLostSentence : m_oPadChangedSentence;
        // Works on a copy, so that the sentence keeps its name tags for the next change.
        xCTString<char> sText(rSentence.GetSentence());
        xKmReplaceAnyTag(sText);
        if (pOld)
            sText.Replace(c_sKmOldControllerName, PadName(pOld));
        if (pNew)
            sText.Replace(c_sKmNewControllerName, PadName(pNew));
        m_sPadMessageText = sText;
        m_pfPadMessageAutoCancel = !pOld ? &_InputPadFoundAutoCancelCb
                                   : !pNew ? &_InputPadDeletedAutoCancelCb
                                           : &_InputPadChangeAutoCancelCb;
    }
    xLog(xSLogLevel::Info, c_szTag, "pad message: %s", m_sPadMessageText.Sz());
    // One message state serves all changes. If it is already on the stack, a further change only
    // swaps its text: unplugging and replugging does not pile up boxes.
    if (!m_pPadMsgGs)
        m_pPadMsgGs = new xCKmOkMessageGs(GetDesktop(), xIKmMessageGs::xTExitCall(this, &xCKmGame::_InputPadMsgGsExit));
    if (!m_pPadMsgGs->GetStack())
        GetStateStack().Push(GetStepTime(), *m_pPadMsgGs);
    // A stack that refused it (empty, or quitting) has deleted it and called its exit.
    if (!m_pPadMsgGs)
        return;
    xCKmOkBox& rBox = m_pPadMsgGs->GrabBox();
    rBox.SetText(m_sPadMessageText);
    rBox.m_oCancelTest = xCKmOkBox::xTCancelTest(this, &xCKmGame::_PadMessageCancelTest);
    // The box is rebuilt last so that it takes the new text into account.
    m_pPadMsgGs->RecreateBox();
}

// Called when a message state ends. Forgetting the pointer stops later changes from using a
// deleted state and makes the next one create a new state; the comparison guards against clearing
// it for some other state.
void xCKmGame::_InputPadMsgGsExit(xIKmMessageGs& state)
{
    if (&state == m_pPadMsgGs)
        m_pPadMsgGs = nullptr;
}

// With no test chosen yet the answer is false, so the box stays open.
bool xCKmGame::_PadMessageCancelTest(xCKmOkBox&) { return m_pfPadMessageAutoCancel && m_pfPadMessageAutoCancel(); }

// Appends to the list without clearing it, and adds nothing when there is no audio module. The
// first argument is unused.
void _xKmGameGetAudioLanguageGetPossibleValues(void*, xCTVector<xSLanguage::EType>& out)
{
    if (xIAudioModule* const pAudio = xIAudioModule::GetInstance())
        for (xSLanguage::EType eLanguage : pAudio->GrabLanguages())
            out.AddCopy(eLanguage);
}
