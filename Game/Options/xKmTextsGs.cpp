// The texts screen.
#include "Game/Options/xKmTextsGs.h"

#include "Common/Audio/xAudioModule.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/UI/Layouts/x2dElementClasses.h"
#include "Common/UI/xUIWindow.h"
#include "Game/App/xKmGlobals.h"
#include "Game/Options/xKmOptionsGs.h"
#include "Game/Options/xKmScreenElements.h"
#include "Game/Options/xKmStateFactory.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Game/Settings/xKmSku.h"

// Offers the text and voice languages and the subtitles switch, and applies a chosen language at
// once. OnEnter works out from the edition and the parent state what is shown and what can be
// changed, then fills the lists. GetLanguageLabel turns a language into the label shown, and
// FindLanguageFromLabel turns the chosen label back into a language; both read m_hLabels, which is
// held from OnEnter to OnExit. The handlers mark the options modified and leave saving to others.
xREGISTER_CLASS(xCKmTextsGs);
xKM_STATE_CREATOR(xCKmTextsGs);

// Both stay null until something installs them, so _VoiceLanguageChanged tests each one before
// calling it.
void (*g_pfKmStopMainMenuMusic)() = nullptr;
void (*g_pfKmStartMainMenuMusic)() = nullptr;

namespace
{
constexpr xCTStr<char> c_sTextList = "TEXT_LANG"_xs;
constexpr xCTStr<char> c_sVoiceList = "VOICE_LANG"_xs;
constexpr char const* c_aszLanguageElements[] = {"LANG_LABEL", "TEXT_LABEL", "TEXT_LANG", "VOICE_LABEL",
                                                 "VOICE_LANG"};

// Greyed and out of reach when not editable: the value and both arrows.
void SetListEditable(xC2dMultiChoiceClass& list, bool editable)
{
    float const fAlpha = editable ? 1.0f : 0.5f;
    for (xC2dElementDesc* pPart : {list.m_pPrev, list.m_pNext, list.m_pValue})
    {
        xCUIWindow* const pWindow = pPart ? pPart->GetWindow() : nullptr;
        if (!pWindow)
            continue;
        pWindow->SetAlphaWhenVisible(fAlpha);
        pWindow->SetEnabled(editable);
        // The value keeps the pad flag it already has; only the arrows gain or lose theirs.
        if (pPart != list.m_pValue)
            pWindow->SetFlags(xCUIWindow::eFlagPadNavigable, editable);
    }
}
} // namespace

xCKmTextsGs::xCKmTextsGs() : xIKmWindowDescGs("xCKmTextsGs"_xs) {}

xCTStr<char> xCKmTextsGs::GetLayoutPath()
{
    return xKmSku::IsTablet() ? "Hud/ScTextsTablet.level.xt"_xs : "Hud/ScTexts.level.xt"_xs;
}

void xCKmTextsGs::OnEnter(xSTime const& time)
{
    CreateWindowDesc(xCResourceRef("Levels"_xs, GetLayoutPath(), nullptr), nullptr);
    xIKmWindowDescGs::OnEnter(time);
    xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this);
    // On these editions the lists are neither filled nor connected, and the three flags are not
    // set. The subtitles box after the branch is bound on all editions.
    if (xKmSku::IsXOne() || xKmSku::IsPs4())
    {
        for (char const* szId : c_aszLanguageElements)
            xKmScreen::Show(m_pWindow, xCTStr<char>(szId), false, true);
    }
    else
    {
        // The parent is tested for null first; without one, or under another kind of state,
        // neither list gets a change handler.
        bool const bFromOptions = GetParent() && GetParent()->GetClassId() == xCKmOptionsGs::c_u32MetaClassId;
        m_bLanguagesShown = true;
        // On Steam, opened from the options screen, this is false while m_bVoiceEditable is true.
        m_bTextEditable = bFromOptions && !xKmSku::IsSteam();
        m_bVoiceEditable = bFromOptions;
        // Requested before the lists are filled, because _FillList takes its labels from it.
        m_hLabels = xCLocalText::Request(xCResourceRef("Textes"_xs, "Langs~MNU.xls"_xs, nullptr), xCRscRequest::Default);
        if (xC2dMultiChoiceClass* const pText = xKmScreen::FindElementClass<xC2dMultiChoiceClass>(m_pWindow, c_sTextList))
        {
            xCTVector<xSLanguage::EType> veLanguages;
            xLocal::GetKindAvailableLanguages(c_sKmMenuLocalTextKind, veLanguages);
            _FillList(*pText, veLanguages, pOptions ? pOptions->m_eSubtitlesLanguage : xSLanguage::eNone);
            // Connected after _FillList, so that selecting the stored language does not run the
            // handler.
            if (m_bTextEditable)
                pText->m_oOnValueChanged = xCTCall1<xC2dMultiChoiceClass&>(this, &xCKmTextsGs::_TextLanguageChanged);
            SetListEditable(*pText, m_bTextEditable);
        }
        if (xC2dMultiChoiceClass* const pVoice =
                xKmScreen::FindElementClass<xC2dMultiChoiceClass>(m_pWindow, c_sVoiceList))
        {
            xIAudioModule* const pAudio = xIAudioModule::GetInstance();
            // Without an audio module the list is filled from an empty vector and so has no
            // choices.
            _FillList(*pVoice, pAudio ? pAudio->GrabLanguages() : xCTVector<xSLanguage::EType>(),
                      pOptions ? pOptions->m_eVoiceLanguage : xSLanguage::eNone);
            if (m_bVoiceEditable)
                pVoice->m_oOnValueChanged = xCTCall1<xC2dMultiChoiceClass&>(this, &xCKmTextsGs::_VoiceLanguageChanged);
            // Both lists look as editable as the text list is.
            SetListEditable(*pVoice, m_bTextEditable);
        }
        for (char const* szId : {"LANG_LABEL", "TEXT_LABEL", "VOICE_LABEL"})
            xKmScreen::Show(m_pWindow, xCTStr<char>(szId), true, true);
        if (!m_bTextEditable)
            xKmScreen::SetOpacity(m_pWindow, "TEXT_LABEL"_xs, 0.5f);
        if (!m_bVoiceEditable)
            xKmScreen::SetOpacity(m_pWindow, "VOICE_LABEL"_xs, 0.5f);
    }
    xKmScreen::BindCheckBox(m_pWindow, "SUBTITLES"_xs, pOptions && pOptions->m_bSubtitles,
                            xCTCall1<xC2dCheckboxClass&>(this, &xCKmTextsGs::_SubtitlesChanged));
}

void xCKmTextsGs::OnExit(xSTime const& time)
{
    // Once the handle is empty, both label functions use the built-in labels of xSLanguage.
    m_hLabels = xCTResourcePtr<xCLocalText>();
    xIKmWindowDescGs::OnExit(time);
}

xCTStr<char> xCKmTextsGs::GetLanguageLabel(xSLanguage::EType language) const
{
    // Values from eCount upwards get an empty label and do not reach GetSymbol or GetLabel.
    if (language >= xSLanguage::eCount)
        return xCTStr<char>();
    int const iIndex = m_hLabels ? m_hLabels->FindIndexFromId(xSLanguage::GetSymbol(language)) : -1;
    if (iIndex >= 0)
        return m_hLabels->GetSentence(unsigned(iIndex));
    return xSLanguage::GetLabel(language);
}

xSLanguage::EType xCKmTextsGs::FindLanguageFromLabel(xCTStr<char> const& label) const
{
    if (m_hLabels)
        for (unsigned i = 0; i < m_hLabels->GetSentencesCount(); ++i)
        {
            if (m_hLabels->GetSentence(i) != label)
                continue;
            xCTString<char> const sId(m_hLabels->GetId(i));
            xSLanguage::EType const eLanguage = xSLanguage::FindLanguageFromSymbol(sId.Sz());
            // A sentence can match although its identifier is no language symbol; the search then
            // goes on to later sentences.
            if (eLanguage != xSLanguage::eNone)
                return eLanguage;
        }
    // Mirrors the last step of GetLanguageLabel, so that a label which came from there can be
    // turned back too.
    return xSLanguage::FindLanguageFromLabel(label);
}

// Each choice carries its language as its value, which is what _Relabel later reads. If the
// current language is not among those given, no choice is selected here.
void xCKmTextsGs::_FillList(xC2dMultiChoiceClass& list, xCTVector<xSLanguage::EType> const& languages,
                            xSLanguage::EType current)
{
    list.ClearAllChoices();
    int iCurrent = -1;
    for (unsigned i = 0; i < languages.GetCount(); ++i)
    {
        unsigned const uIndex = list.AddChoice(GetLanguageLabel(languages[i]), xUInt32(languages[i]));
        // The test on iCurrent keeps the first match: if the current language stands at positions
        // 1 and 3, the index added for position 1 is used.
        if (languages[i] == current && iCurrent < 0)
            iCurrent = int(uIndex);
    }
    if (iCurrent >= 0)
        list.SetCurrentChoiceIndex(iCurrent);
}

// Changes the texts in place from the stored values, so the order of the choices stays the same.
// Null is accepted because FindElementClass returns it when the layout has no such list.
void xCKmTextsGs::_Relabel(xC2dMultiChoiceClass* list) const
{
    if (!list)
        return;
    for (unsigned i = 0; i < list->m_vuValues.GetCount(); ++i)
        list->ChangeChoiceText(i, GetLanguageLabel(xSLanguage::EType(list->m_vuValues[i])));
}

void xCKmTextsGs::_TextLanguageChanged(xC2dMultiChoiceClass& list)
{
    // Resolved before the new language is applied, while the label shown and the label text are
    // still in the same language.
    xSLanguage::EType const eLanguage = FindLanguageFromLabel(list.GetCurrentChoiceText());
    xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this);
    if (eLanguage == xSLanguage::eNone || !pOptions)
        return;
    // One list drives both settings; OnEnter selects its current choice from m_eSubtitlesLanguage.
    pOptions->m_eMenuTextLanguage = eLanguage;
    pOptions->m_eSubtitlesLanguage = eLanguage;
    pOptions->ApplyTextLanguageSettings();
    pOptions->m_bModified = true;
    // Both lists are labelled in the menu language, so the voice list needs new texts as well,
    // although its own language has not changed.
    _Relabel(xKmScreen::FindElementClass<xC2dMultiChoiceClass>(m_pWindow, c_sTextList));
    _Relabel(xKmScreen::FindElementClass<xC2dMultiChoiceClass>(m_pWindow, c_sVoiceList));
}

void xCKmTextsGs::_VoiceLanguageChanged(xC2dMultiChoiceClass& list)
{
    xSLanguage::EType const eLanguage = FindLanguageFromLabel(list.GetCurrentChoiceText());
    xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this);
    if (eLanguage == xSLanguage::eNone || !pOptions)
        return;
    // Placed after the early return, so that a label naming no language does not interrupt the
    // music. The stop has to precede the switch of audio language, and the start has to follow it.
    if (g_pfKmStopMainMenuMusic)
        g_pfKmStopMainMenuMusic();
    pOptions->m_eVoiceLanguage = eLanguage;
    pOptions->ApplyAudioLanguageSettings();
    pOptions->m_bModified = true;
    if (g_pfKmStartMainMenuMusic)
        g_pfKmStartMainMenuMusic();
}

void xCKmTextsGs::_SubtitlesChanged(xC2dCheckboxClass& box)
{
    if (xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this))
    {
        pOptions->m_bSubtitles = box.GetCurrentValue();
        pOptions->m_bModified = true;
    }
}
