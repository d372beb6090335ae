// The reading panel's stored form: its settings by the minor that brought
// each, and the upgrades older data takes while it is read.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xClassInfo.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Game/Panels/xKmPanelEntry.h"
#include "Game/Panels/xKmPanelGo.h"

#include <algorithm>

namespace
{
// Stores a reading panel in the form of a given minor version and brings older data up to the
// present settings. Serialize and SaveAtMinor each settle on a minor and hand it to _Serialize,
// which runs the base class, then the pages, then the settings. Reading and writing share one
// path, so the order of the calls is the stored layout, and moving one would break existing data.
// After a load, _UpgradeSettings sets what the older minor did not carry or what must be
// overridden.
constexpr char const* c_szTag = "KmPanel";
constexpr xCTStr<char> c_sEncartLayout = "Hud/Encart.level.xt"_xs;
constexpr xCTStr<char> c_sSubtitleLayout = "Hud/SubtitleEncart.level.xt"_xs;
} // namespace

bool xCKmPanelGo::Serialize(xISerializer& serializer)
{
    // A writer forced to an older minor (the registered version lowered) writes that minor's form.
    xCMetaClass const* const pClass = xCTRegisterClass<xCKmPanelGo>::ms_pMetaClass;
    // A load uses the minor stored with the data. A save uses the lower of the registered minor
    // and 18: registered at 12 it writes form 12, registered at 20 it still writes 18.
    xUInt32 const uMinor = !serializer.IsSaving() ? serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion()
                           : pClass               ? std::min(xUInt32(pClass->GetVersion().GetMinor()), xUInt32(c_uCurrentMinor))
                                                  : xUInt32(c_uCurrentMinor);
    return _Serialize(serializer, uMinor);
}

bool xCKmPanelGo::SaveAtMinor(xISerializer& serializer, xUInt32 minor)
{
    if (!serializer.IsSaving() || minor > c_uCurrentMinor)
        return false;
    return _Serialize(serializer, minor);
}

bool xCKmPanelGo::_Serialize(xISerializer& serializer, xUInt32 minor)
{
    bool const bSaving = serializer.IsSaving();
    if (!xIImmaterialGo::Serialize(serializer))
        return false;
    if (!bSaving)
    {
        // A load replaces the pages. The vector holds plain pointers, so clearing it without
        // destroying the old entries would leak them.
        for (xCKmPanelEntry* pEntry : m_vpEntries)
            if (pEntry)
                pEntry->GetMetaClass()->DestroyObject(pEntry);
        m_vpEntries.Clear();
    }
    bool const bEntries = xSTSerialize<xCTVector<xCKmPanelEntry*>>::Serialize(serializer, m_vpEntries, "");
    if (!bSaving)
    {
        // Done before bEntries is tested, so that pages read ahead of a failure are taken over and
        // linked to this panel too. Nulls must go first, because the loop below uses each entry
        // unchecked.
        xRemoveNullObjects(m_vpEntries);
        xTakeLoadedObjects(serializer, m_vpEntries);
        for (xCKmPanelEntry* pEntry : m_vpEntries)
            pEntry->SetPanelGo(this);
    }
    if (!bEntries)
    {
        xLog(xSLogLevel::Error, c_szTag, "panel %s: its pages could not be %s", GetGoName().Sz(),
             bSaving ? "written" : "read");
        return false;
    }
    if (!_SerializeSettings(serializer, minor))
    {
        xLog(xSLogLevel::Error, c_szTag, "panel %s: its settings could not be %s", GetGoName().Sz(),
             bSaving ? "written" : "read");
        return false;
    }
    // Has to follow the settings, since the upgrades look at the layout path and the show sound
    // just read.
    if (!bSaving)
        _UpgradeSettings(minor);
    return true;
}

// Each test names the minor that brought the field, and a field the minor lacks keeps the value it
// had. Minor 11 brings nothing of its own, so its form equals that of minor 9.
bool xCKmPanelGo::_SerializeSettings(xISerializer& serializer, xUInt32 minor)
{
    bool const bLoading = !serializer.IsSaving();
    auto const from = [&](xUInt32 introduced) { return minor >= introduced; };
    auto const signal = [&](xCGameCallSignal& s) {
        if (!s.Serialize(serializer, ""))
            return false;
        if (bLoading)
            s.PostLoad();
        return true;
    };
    auto const sound = [&](xCFModDataDrivenEvent& event) {
        return serializer.Serialize(static_cast<xISerializable&>(event), "");
    };
    // Written false at the minors that carried them, read and dropped.
    auto const dropBool = [&]() {
        bool bDropped = false;
        return serializer.Serialize(bDropped, "");
    };
    if (!m_rrLayout.Serialize(serializer, "") || !signal(m_oShowSignal) || !signal(m_oHideSignal))
        return false;
    if (from(1) && (!serializer.Serialize(m_fPanelFadeInDuration, "") || !serializer.Serialize(m_fTextFadeDuration, "")))
        return false;
    if (from(2) && (!sound(m_oShowSound) || !serializer.Serialize(m_bShowAtStart, "") ||
                    !serializer.Serialize(m_bShowOnlyOnce, "")))
        return false;
    if (from(3) && !serializer.Serialize(m_fPanelFadeOutDuration, ""))
        return false;
    if (from(4) && !m_oTitle.Serialize(serializer, ""))
        return false;
    if (from(5) && !serializer.Serialize(m_bLockHeroInput, ""))
        return false;
    // Minors 5 to 8 hold one more flag at this place. Without consuming it, each later field of
    // such data would be read from the wrong position.
    if (minor >= 5 && minor <= 8 && !dropBool())
        return false;
    if (from(6) && !serializer.Serialize(m_bShowWithoutSubtitles, ""))
        return false;
    if (from(7) && !m_pSoundMix.Serialize(serializer, ""))
        return false;
    if (from(9) && !sound(m_oEveryEntrySound))
        return false;
    if (minor == 10 && !dropBool())
        return false;
    if (from(12) && !serializer.Serialize(m_bRemoveOtherDisplays, ""))
        return false;
    if (from(14) && (!serializer.Serialize(m_fUnveilSpeed, "") || !serializer.Serialize(m_bUnveil, "")))
        return false;
    if (from(15) && !sound(m_oHideSound))
        return false;
    if (from(17) && !serializer.Serialize(m_bVisibleOnReload, ""))
        return false;
    if (from(18) && !serializer.Serialize(m_bDisableRootMotion, ""))
        return false;
    return true;
}

// Example: data of minor 13 with the layout Hud/Encart.level.xt gets only m_bUnveil cleared, while
// another layout also gets its hide sound from the show sound.
void xCKmPanelGo::_UpgradeSettings(xUInt32 minor)
{
    xCTStr<char> const sLayout = m_rrLayout.IsEmpty() ? xCTStr<char>() : xCTStr<char>(m_rrLayout.GetPath());
    bool const bSubtitle = sLayout.Equals(c_sSubtitleLayout);
    bool const bEncart = sLayout.Equals(c_sEncartLayout);
    if (minor < 12 && (bSubtitle || m_rrLayout.IsEmpty()))
        m_bRemoveOtherDisplays = false;
    if (minor <= 14 && !bEncart)
        m_oHideSound.SetProjectRefAndEventName(m_oShowSound.GetProjectRef(), m_oShowSound.GetEventName());
    // Minors 14 and 15 do carry this flag, so a stored true is overridden here on purpose of the
    // version test, not just defaulted.
    if (minor < 16)
        m_bUnveil = false;
    if (minor <= 17 && !sLayout.IsEmpty() && sLayout.FindFirstIndex("Read"_xs) >= 0)
        m_bDisableRootMotion = true;
    // The mix is stored from minor 7 on, so older data gets a target name chosen by its layout; an
    // empty or unknown layout takes the book mix.
    if (minor <= 6)
        m_pSoundMix.SetTargetName(bSubtitle ? "GCSD:MIX_VOICE_PLAYER"_xs
                                  : bEncart ? "GCSD:MIX_ENCART"_xs
                                            : "GCSD:MIX_READING_BOOK"_xs);
}
