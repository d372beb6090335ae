// The text bloc.
#include "Game/Story/xKmTextCineBloc.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Editing/xEditorHidden.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Story/xKmStoryBloc.h"

#include <cfloat>

// Shows a sentence through the game scene when the bloc is entered and keeps a pointer to the
// slide that results. LoadData registers the sentence and UnloadData or the destructor unregisters
// it, with m_bSentenceRegistered keeping the two calls paired. Entering gathers the look from the
// text setting and the scene's game settings, then may tie the slide to a sphere around the hero.
xREGISTER_CLASS(xCKmTextCineBloc);

void xCKmTextCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Display text"_xs).Icon(xIcons::Text).Version(1, 8);
    xMETA_ATTRIBUTE(oClass, 0x07232B43u, m_bUseDisplayRadius)
        .SetHelp("If false, hero distance to call position does not interrupt"_xs);
    auto& rRadius = xMETA_ATTRIBUTE(oClass, 0x07232B45u, m_fDisplayRadius);
    rRadius.SetUnit(xCUnit::M);
    rRadius.SetMin(0.0f);
    rRadius.SetHelp("If disabled, hero distance to call position does not interrupt"_xs);
    // Stored only: the radius in force is the game settings'.
    xSetEditorHidden(rRadius, true);
    xMETA_ATTRIBUTE(oClass, 0x07232B47u, m_bUseDuration);
    xMETA_ATTRIBUTE(oClass, 0x07232B48u, m_fDuration).SetUnit(xCUnit::S);
}

xCKmTextCineBloc::~xCKmTextCineBloc()
{
    // Covers a bloc destroyed without UnloadData; after an unload the flag is false and the
    // sentence is not unregistered twice.
    if (m_bSentenceRegistered)
        m_oSentence.OnGameUnregister();
}

bool xCKmTextCineBloc::Serialize(xISerializer& serializer)
{
    // The order of the chain is the stored layout. No minor is consulted, so data lacking one of
    // these fields cannot be told apart from the full form.
    return xICineBloc::Serialize(serializer) && serializer.Serialize(m_fDuration, nullptr) &&
           m_oSentence.Serialize(serializer, nullptr) &&
           xSTSerialize<xSKmTextSetting::EType>::Serialize(serializer, m_eTextSetting, nullptr) &&
           serializer.Serialize(m_bUseDisplayRadius, nullptr) && serializer.Serialize(m_fDisplayRadius, nullptr) &&
           serializer.Serialize(m_bUseDuration, nullptr);
}

void xCKmTextCineBloc::BuildShortName(xCTString<char>& name) const { name = m_oSentence.GetSentenceIfSet(); }

void xCKmTextCineBloc::LoadData()
{
    xIInstantCineBloc::LoadData();
    // A repeated load must not register again, because a single unregister answers it.
    if (m_bSentenceRegistered)
        return;
    m_oSentence.OnGameRegister(xCRscRequest::Default);
    m_bSentenceRegistered = true;
}

void xCKmTextCineBloc::UnloadData()
{
    xIInstantCineBloc::UnloadData();
    if (!m_bSentenceRegistered)
        return;
    m_oSentence.OnGameUnregister();
    m_bSentenceRegistered = false;
}

void xCKmTextCineBloc::Entering(xSTime const& time)
{
    xIInstantCineBloc::Entering(time);
    // Cleared before the early returns, so an entry that shows nothing does not leave GetLastSlide
    // pointing at the slide of an earlier entry, which the scene owns.
    m_pLastSlide = nullptr;
    xCKmGameScene* const pScene = xKmGetCineScene(*this);
    if (!pScene)
        return;
    // With m_bUseDuration off, FLT_MAX stands for no time limit, and the slide stays until
    // something else ends it.
    xCKmTextSetting const& rSetting = xCKmTextSetting::Get(m_eTextSetting);
    // Not finite or negative: shown for its reading time, as a duration of 0 asks.
    float const fDuration = m_bUseDuration ? xKmSaneDuration(m_fDuration) : FLT_MAX;
    // A scene without settings still shows the text, at a height ratio of 0.05 and with no black
    // background.
    xIKmSceneGameSettings const* const pSettings = pScene->GetGameSettings();
    float const fHeight = pSettings ? pSettings->GetUiMessagesHeightRatio() : 0.05f;
    bool const bBackground = pSettings && pSettings->GetUseBlackBgUnderFont();
    m_pLastSlide = pScene->_DisplayText(m_oSentence.GetSentenceIfSet(), rSetting.m_cColor,
                                        xCTResourcePtr<xCFont>(rSetting.GetFont()), fDuration, false,
                                        pScene->GrabBottomTextSlides(), 0.8f, fHeight, xCTResourcePtr<xCGameStream>(),
                                        bBackground, xCTResourcePtr<xCTexture>());
    if (!m_pLastSlide || !m_bUseDisplayRadius)
        return;
    // The sphere is centred where the hero stands now and does not follow him. Its radius comes
    // from the concrete settings class; if that cast fails, settings are absent or there is no
    // hero, the slide is left without a sphere.
    xCKmHeroGo const* const pHero = xKmGetCineHero(*this);
    xCKmGameSettingsGo const* const pGoSettings = dynamic_cast<xCKmGameSettingsGo const*>(pSettings);
    if (pHero && pGoSettings)
        m_pLastSlide->SetStaySphere(pHero->GetScenePosition(), pGoSettings->m_fUiInfoSlidesStayRadius);
}
