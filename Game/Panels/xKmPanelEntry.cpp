// A reading panel's page: its class, stored form and sound.
#include "Game/Panels/xKmPanelEntry.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Game/Panels/xKmPanelGo.h"
#include "Game/Settings/xKmSku.h"

#include <algorithm>

// Holds one page of a reading panel: a text, a sound, display times and a signal. Registering with
// the panel readies the text, the signal and the sound, and unregistering releases them in reverse
// order. PlaySound uses a single sound instance, whose end comes back through _SoundFinished and
// is passed to the panel. The stored form grows with the minor version in _Serialize, and loading
// also swaps certain text ids for those of the running edition.
xREGISTER_CLASS(xCKmPanelEntry);

namespace
{
// GetEditionTextId picks from this table by position, so the order must not change.
constexpr xCTStr<char> c_asClubTexts[] = {
    "JazzClub_ENCART_LVL1_JazzClub_Harrowgate"_xs,
    "JazzClub_ENCART_LVL1_JazzClub_Quillmark"_xs,
    "JazzClub_ENCART_LVL1_JazzClub_China"_xs,
    "JazzClub_ENCART_LVL1_JazzClub_Fernwick"_xs,
};
} // namespace

void xCKmPanelEntry::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // Serialize looks up this registered minor when it saves.
    oClass.Label("KM panel entry"_xs).Version(1, c_uCurrentMinor);
    xMETA_ATTRIBUTE(oClass, 0x07A63B97, m_oText);
    xMETA_ATTRIBUTE(oClass, 0x07A63B9B, m_oSound);
    {
        auto&& rDuration = xMETA_ATTRIBUTE(oClass, 0x07A63B99, m_fDisplayDuration);
        rDuration.SetHelp("0 to read from current sound"_xs);
        rDuration.SetUnit(xCUnit::S);
        auto&& rExtra = xMETA_ATTRIBUTE(oClass, 0x07A63B9A, m_fExtraDisplayDuration);
        rExtra.SetHelp("Time added to the sound duration"_xs);
        rExtra.SetUnit(xCUnit::S);
        auto&& rPause = xMETA_ATTRIBUTE(oClass, 0x0851F397, m_fPauseBeforeNextEntry);
        rPause.SetHelp("Extra time between two slides (where no text is displayed)"_xs);
        rPause.SetUnit(xCUnit::S);
    }
    xMETA_ATTRIBUTE(oClass, 0x07A63B98, m_oDisplaySignal);
}

xCKmPanelEntry::xCKmPanelEntry() : m_oDisplaySignal(*this)
{
    // The callback keeps this entry's address, so the entry must stay where it is while a sound
    // can still end.
    m_oSoundInstance.m_oFinishedCall = xCFModEventInstance::xTFinishedCall(this, &xCKmPanelEntry::_SoundFinished);
}

xCKmPanelEntry::~xCKmPanelEntry() { m_oSoundInstance.TryStop(true); }

// An id outside the table comes back unchanged, while any of its four ids is replaced by the one
// for the running edition. On Switch outside the China and Taiwan variants, entry 0 becomes entry
// 3; on neither tablet nor Switch, each of the four becomes entry 0.
xCTStr<char> xCKmPanelEntry::GetEditionTextId(xCTStr<char> const& id)
{
    bool bClub = false;
    for (xCTStr<char> const& rText : c_asClubTexts)
        bClub = bClub || id.Equals(rText);
    if (!bClub)
        return id;
    if (xKmSku::IsTablet() || xKmSku::IsSwitch())
    {
        // Tested before the platform, so a China or Taiwan variant gets entry 2 on tablet and on
        // Switch alike.
        if (xKmSku::IsChina() || xKmSku::IsTaiwan() || xKmSku::IsChinaTapTap())
            return c_asClubTexts[2];
        return xKmSku::IsSwitch() ? c_asClubTexts[3] : c_asClubTexts[1];
    }
    return c_asClubTexts[0];
}

bool xCKmPanelEntry::Serialize(xISerializer& serializer)
{
    // A writer forced to an older minor (the registered version lowered) writes that minor's form.
    xCMetaClass const* const pClass = xCTRegisterClass<xCKmPanelEntry>::ms_pMetaClass;
    // Loading follows the minor recorded in the data. Saving takes the lower of the registered and
    // the current minor, or the current one if the class is not registered.
    xUInt32 const uMinor = !serializer.IsSaving() ? serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion()
                           : pClass               ? std::min(xUInt32(pClass->GetVersion().GetMinor()), xUInt32(c_uCurrentMinor))
                                                  : xUInt32(c_uCurrentMinor);
    return _Serialize(serializer, uMinor);
}

// Refuses a loading serializer and a minor newer than the current one, before anything is written.
bool xCKmPanelEntry::SaveAtMinor(xISerializer& serializer, xUInt32 minor)
{
    if (!serializer.IsSaving() || minor > c_uCurrentMinor)
        return false;
    return _Serialize(serializer, minor);
}

// Saving and loading share this one sequence, so the order of the steps is the stored format. Data
// of minor 1 ends after the sound, and the two later durations then keep the values they had. A
// new field belongs at the end, under a test for a higher minor. Any step that fails ends the
// whole with false.
bool xCKmPanelEntry::_Serialize(xISerializer& serializer, xUInt32 minor)
{
    bool const bSaving = serializer.IsSaving();
    if (!xISerializable::Serialize(serializer) || !m_oText.Serialize(serializer, ""))
        return false;
    if (!m_oDisplaySignal.Serialize(serializer, ""))
        return false;
    if (!bSaving)
        m_oDisplaySignal.PostLoad();
    if (!serializer.Serialize(m_fDisplayDuration, ""))
        return false;
    if (minor >= 1 && !serializer.Serialize(static_cast<xISerializable&>(m_oSound), ""))
        return false;
    if (minor >= 2 && !serializer.Serialize(m_fExtraDisplayDuration, ""))
        return false;
    if (minor >= 3 && !serializer.Serialize(m_fPauseBeforeNextEntry, ""))
        return false;
    if (!bSaving)
    {
        // Done only on loading, so saving writes the id the entry holds at that time.
        xCTStr<char> const sEdition = GetEditionTextId(m_oText.GetId());
        if (!sEdition.Equals(m_oText.GetId()))
            m_oText.SetId(sEdition);
    }
    return true;
}

void xCKmPanelEntry::BuildShortName(xCTString<char>& name) const
{
    if (m_oText.GetReference().IsEmpty())
    {
        name = "<empty>"_xs;
        return;
    }
    m_oText.BuildShortName(name);
}

// Keeps the back pointer and the actual owner in step; both have to change together.
void xCKmPanelEntry::SetPanelGo(xCKmPanelGo* panel)
{
    m_pPanel = panel;
    SetActualOwner(panel);
}

void xCKmPanelEntry::OnGameRegister(xCKmPanelGo& panel, xCGameScene& scene)
{
    SetPanelGo(&panel);
    m_oText.OnGameRegister(xCRscRequest::Default);
    m_oDisplaySignal.OnGameRegister(scene);
    m_oSound.Initialize();
}

void xCKmPanelEntry::OnPostGameRegister() { m_oDisplaySignal.OnPostGameRegister(); }

void xCKmPanelEntry::OnGameUnregister()
{
    // The playing instance is stopped before the sound it came from is terminated.
    m_oSoundInstance.TryStop(true);
    m_oSound.Terminate();
    m_oDisplaySignal.OnGameUnregister();
    m_oText.OnGameUnregister();
}

void xCKmPanelEntry::GameCheck(xSGameCheck::EType kind, xCGameReport& report, unsigned index,
                               xIGameAtom const* atom) const
{
    if (kind != xSGameCheck::ePreStart)
        return;
    // The cast is needed because this method is const and the signal is checked through a
    // non-const reference.
    const_cast<xCGameCallSignal&>(m_oDisplaySignal).GameCheck(kind, report, atom);
    xCTString<char> sError;
    if (!m_oText.GameCheck(sError))
    {
        xCTString<char> sText;
        xStringBlindFormat(sText, "Entry {0}: Text error: {1}", index, sError);
        report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, atom);
    }
    if (!m_oSound.GameCheck())
    {
        xCTString<char> sText;
        xStringBlindFormat(sText, "Entry {0}: Sound error", index);
        report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, atom);
    }
}

xCTStr<char> xCKmPanelEntry::GetText() const
{
    if (m_oText.GetReference().IsEmpty())
        return xCTStr<char>();
    return m_oText.GetSentence();
}

// A duration of exactly 0 returns c_fUntilSoundEnds alone, without the extra time. Otherwise the
// two are added: 5 s and 1.5 s give 6.5 s.
float xCKmPanelEntry::GetBestDisplayTime() const
{
    if (m_fDisplayDuration == 0.0f)
        return c_fUntilSoundEnds;
    return m_fDisplayDuration + m_fExtraDisplayDuration;
}

void xCKmPanelEntry::PlaySound()
{
    // The entry has one instance, so a sound still running is cut off before it starts again.
    m_oSoundInstance.TryStop(true);
    m_oSound.TryStart2dInstance(m_oSoundInstance);
}

void xCKmPanelEntry::StopSound(bool immediate) { m_oSoundInstance.TryStop(immediate); }

void xCKmPanelEntry::_SoundFinished(xCFModEventInstance& instance, bool stolen)
{
    // An entry not attached to a panel ignores the end of its sound.
    if (m_pPanel)
        m_pPanel->_SoundInstanceFinished(instance, stolen);
}
