// The audio screen.
#include "Game/Options/xKmAudioGs.h"

#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/UI/Layouts/x2dElementClasses.h"
#include "Game/Options/xKmScreenElements.h"
#include "Game/Options/xKmStateFactory.h"
#include "Game/Saves/xKmGameOptions.h"
#include "Game/Settings/xKmSku.h"

// Ties a volume slider and, on Steam, a list of audio outputs to the player's options. Entering
// creates the window, fills both widgets and only then hooks their change callbacks, which write
// to the options and mark them modified. The driver list callback is a single slot reached through
// the FMod module class, so the screen takes it on entry and gives it back on exit. When it fires,
// the list is rebuilt from the drivers and the stored output name.
xREGISTER_CLASS(xCKmAudioGs);
xKM_STATE_CREATOR(xCKmAudioGs);

namespace
{
// Null when there is no audio module or it is not the FMod one, so _BuildOutputList tests the
// result and then counts no drivers.
xCFModModule* FModModule() { return dynamic_cast<xCFModModule*>(xIAudioModule::GetInstance()); }
} // namespace

xCKmAudioGs::xCKmAudioGs() : xIKmWindowDescGs("xCKmAudioGs"_xs) {}

xCTStr<char> xCKmAudioGs::GetLayoutPath()
{
    if (xKmSku::IsXOne())
        return "Hud/ScAudioXOne.level.xt"_xs;
    if (xKmSku::IsPs4())
        return "Hud/ScAudioPS4.level.xt"_xs;
    return xKmSku::IsTablet() ? "Hud/ScAudioTablet.level.xt"_xs : "Hud/ScAudio.level.xt"_xs;
}

void xCKmAudioGs::OnEnter(xSTime const& time)
{
    CreateWindowDesc(xCResourceRef("Levels"_xs, GetLayoutPath(), nullptr), nullptr);
    xIKmWindowDescGs::OnEnter(time);
    if (xKmSku::IsSteam())
    {
        m_pOutput = xKmScreen::FindElementClass<xC2dMultiChoiceClass>(m_pWindow, "OUTPUT"_xs);
        if (m_pOutput)
        {
            m_sDefaultOutput = xKmScreen::GetMenuSentence("AUDIO_DefaultOutput"_xs, "default"_xs);
            m_sNoOutputAtStartup =
                xKmScreen::GetMenuSentence("AUDIO_NoOutputAtStartup"_xs, "none detected at startup"_xs);
            m_sNoOutput = xKmScreen::GetMenuSentence("AUDIO_NoOutput"_xs, "none detected"_xs);
            _BuildOutputList();
            // Hooked after the first fill, so the entry selected by that fill cannot come back
            // through _OutputChanged and mark the options modified.
            m_pOutput->m_oOnValueChanged = xCTCall1<xC2dMultiChoiceClass&>(this, &xCKmAudioGs::_OutputChanged);
            xCFModModule::GrabDriversListChangedCb() = xCTCall0<>(this, &xCKmAudioGs::_DriversListChanged);
            m_bSubscribed = true;
        }
    }
    else
    {
        xKmScreen::Show(m_pWindow, "OUTPUT_LABEL"_xs, false, true);
        xKmScreen::Show(m_pWindow, "OUTPUT"_xs, false, true);
    }
    if (xC2dSliderClass* const pVolume = xKmScreen::FindElementClass<xC2dSliderClass>(m_pWindow, "VOLUME"_xs))
    {
        if (xCKmGameOptions const* const pOptions = xKmScreen::GrabOptions(*this))
            pVolume->SetCurrentValue(pOptions->m_fMasterVolume);
        pVolume->m_oOnValueChanged = xCTCall1<xC2dSliderClass&>(this, &xCKmAudioGs::_VolumeChanged);
    }
}

void xCKmAudioGs::OnExit(xSTime const& time)
{
    if (m_bSubscribed)
    {
        xCTCall0<>& rCb = xCFModModule::GrabDriversListChangedCb();
        // Only our own subscription ends: a screen opened since may hold it.
        if (rCb.GetObject() == static_cast<void const*>(this))
            rCb = xCTCall0<>();
        m_bSubscribed = false;
    }
    m_pOutput = nullptr;
    xIKmWindowDescGs::OnExit(time);
}

void xCKmAudioGs::_BuildOutputList()
{
    if (!m_pOutput)
        return;
    m_pOutput->ClearAllChoices();
    xCFModModule const* const pFMod = FModModule();
    unsigned const uDrivers = pFMod ? pFMod->GetDriversCount() : 0;
    if ((pFMod && pFMod->m_bNoDriver) || uDrivers == 0)
    {
        // _OutputChanged ignores this value, so picking the entry leaves the stored output name as
        // it is.
        m_pOutput->AddChoice(pFMod && pFMod->m_bNoDriver ? m_sNoOutputAtStartup : m_sNoOutput, c_u32NoOutput);
        m_pOutput->SetCurrentChoiceIndex(0);
        return;
    }
    xCKmGameOptions const* const pOptions = xKmScreen::GrabOptions(*this);
    // Row 0, the default output, stays selected when no name is stored or no driver bears it. If
    // two drivers share the stored name, the later one wins.
    int iSelected = 0;
    m_pOutput->AddChoice(m_sDefaultOutput, 0);
    for (unsigned i = 0; i < uDrivers; ++i)
    {
        // Names are shown as they come, whatever their length or bytes.
        xCTString<char> sName;
        pFMod->GetDriverName(i, sName);
        // The value and the row are separate numbers: driver 2 gets the value 3, while uIndex is
        // the row that SetCurrentChoiceIndex needs.
        unsigned const uIndex = m_pOutput->AddChoice(sName, i + 1);
        if (pOptions && !pOptions->m_sAudioOutput.IsEmpty() && sName == pOptions->m_sAudioOutput)
            iSelected = int(uIndex);
    }
    m_pOutput->SetCurrentChoiceIndex(iSelected);
}

void xCKmAudioGs::_DriversListChanged() { _BuildOutputList(); }

void xCKmAudioGs::_OutputChanged(xC2dMultiChoiceClass& list)
{
    int const iIndex = list.GetCurrentChoiceIndex();
    if (iIndex < 0 || unsigned(iIndex) >= list.m_vuValues.GetCount())
        return;
    xUInt32 const u32Value = list.m_vuValues[unsigned(iIndex)];
    xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this);
    if (u32Value == c_u32NoOutput || !pOptions)
        return;
    // The output is stored by name, not by number, so it is still found when the drivers come in
    // another order. The value 0 stores an empty name, which _BuildOutputList reads back as the
    // default output.
    pOptions->m_sAudioOutput = u32Value > 0 ? xCTString<char>(list.GetCurrentChoiceText()) : xCTString<char>();
    pOptions->ApplySoundSettings();
    pOptions->m_bModified = true;
}

void xCKmAudioGs::_VolumeChanged(xC2dSliderClass& slider)
{
    if (xCKmGameOptions* const pOptions = xKmScreen::GrabOptions(*this))
    {
        pOptions->SetMasterVolume(slider.GetCurrentValue());
        pOptions->m_bModified = true;
    }
}
