// Event categories, category setups and reverb presets.
#include "Common/Audio/FMod/xFModEventCategory.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Controls the volume, pitch, mute and pause of named FMOD event categories, and sets the event
// system's global reverb from a preset name. A category object stores a name and a looked-up FMOD
// pointer: Initialize finds it, and the project loaded and unloading signals refresh it while the
// object is subscribed. Setters and getters go straight to that pointer and do nothing, or return
// a default, while it is null. A setup is a stored set of values with flags choosing which of them
// ApplySetup pushes to a category. Reverb presets come either from a built-in table, picked by the
// number in the name, or from the event system by name.
xREGISTER_CLASS(xCFModEventCategorySetup);
xREGISTER_CLASS(xCFModEventCategory);
xREGISTER_CLASS(xCFModEventReverbPreset);

xCTStr<char> const c_sFModStandardReverbPrefix = "<preset> "_xs;

namespace
{
constexpr char const* c_szTag = "xFModEventCategory";

// NaN fails both comparisons and comes back unchanged, which is why Serialize tests for finite
// values before calling this.
float xClampUnit(float value) { return value <= 0.0f ? 0.0f : value >= 1.0f ? 1.0f : value; }

// For reading only: savers write the 0 themselves. A non-zero version is refused before any field
// is read, since the layout that follows it is unknown here.
bool xReadVersion0(xISerializer& serializer, char const* what)
{
    unsigned uVersion = 0;
    if (!serializer.Serialize(uVersion, "Version"))
        return false;
    if (uVersion != 0)
    {
        xLog(xSLogLevel::Error, c_szTag, "%s: version %u is newer than this code reads", what, uVersion);
        return false;
    }
    return true;
}

// The event system's category of a name; null without sound or event system.
FMOD::EventCategory* xResolve(xCTStr<char> const& name)
{
    // The tests run before the lookup, so FindEventCategory is reached only with a valid name,
    // sound enabled and an event system present.
    if (!_xIsValidFModEventCategoryName(name) || g_oFModAudioModule.IsSoundDisabled() ||
        !g_oFModAudioModule.GetEventSystem())
        return nullptr;
    return g_oFModAudioModule.FindEventCategory(name);
}

// A name's position is its preset number: it is printed into the label and also indexes
// xMakePreset. Stored preset names carry that number, so reordering the entries would make them
// select other reverbs.
constexpr char const* c_aszPresetNames[23] = {
    "Generic",      "Padded cell", "Room",      "Bath room", "Living room",        "Stone room", "Auditorium",
    "Concert hall", "Cave",        "Arena",     "Hangar",    "Carpetted Hallway",  "Hallway",    "Stone corridor",
    "Alley",        "Forest",      "City",      "Mountains", "Quarry",             "Plain",      "Parking lot",
    "Sewer pipe",   "Under water"};

// Values of our own for each environment: larger spaces decay longer and
// reflect later; the off entry is the module's own "reverb off".
FMOD_REVERB_PROPERTIES xMakePreset(unsigned index)
{
    FMOD_REVERB_PROPERTIES oPreset = {0,      -1,  1.0f,   -10000, -10000, 0,       1.0f,   1.0f, 1.0f, -2602,
                                      0.007f, 200, 0.011f, 0.25f,  0.0f,   5000.0f, 250.0f, 0.0f, 0.0f, 0x33F};
    // Indices from 23 up have no environment and keep the reverb-off values set above.
    if (index >= 23)
        return oPreset;
    // Runs from 1/23 for index 0 to 1 for index 22. Decay grows with its square: index 0 gets
    // about 0.52, index 22 gets 0.5 + 9.5 = 10. The high-frequency ratio falls over the same range
    // from about 0.88 to 0.5.
    float const fSize = float(index + 1) / 23.0f;
    oPreset.Environment = int(index);
    oPreset.Room = -1000;
    oPreset.RoomHF = -100 - int(index) * 50;
    oPreset.DecayTime = 0.5f + 9.5f * fSize * fSize;
    oPreset.DecayHFRatio = 0.9f - 0.4f * fSize;
    oPreset.Reflections = -1500 + int(index) * 20;
    oPreset.ReflectionsDelay = 0.005f + 0.05f * fSize;
    oPreset.Reverb = -800 + int(index) * 10;
    oPreset.ReverbDelay = 0.01f + 0.08f * fSize;
    oPreset.Diffusion = 100.0f;
    oPreset.Density = 100.0f;
    return oPreset;
}

// Holds the properties and the labels together. The label array has just the 23 named
// environments, so it must not be indexed with every value that is valid for m_aPresets.
struct xSPresetTable
{
    FMOD_REVERB_PROPERTIES m_aPresets[xCFModEventReverbPreset::c_uStandardCount];
    xCTString<char> m_asNames[23];
    xSPresetTable()
    {
        for (unsigned i = 0; i < xCFModEventReverbPreset::c_uStandardCount; ++i)
            m_aPresets[i] = xMakePreset(i);
        for (unsigned i = 0; i < 23; ++i)
        {
            char acName[64];
            // Index 5 gives "<preset> 05 Stone room". The start must match
            // c_sFModStandardReverbPrefix and be followed by the number, because ApplyToGlobal
            // recognises and parses names by that form.
            std::snprintf(acName, sizeof(acName), "<preset> %02u %s", i, c_aszPresetNames[i]);
            m_asNames[i].Assign(acName);
        }
    }
};

xSPresetTable const& xGetPresets()
{
    // Built on the first call and kept until the program ends, so references into it that
    // GetStandardPreset hands out stay valid.
    static xSPresetTable const s_oTable;
    return s_oTable;
}
} // namespace

// ---------------------------------------------------------------------------
// Setups

void xCFModEventCategorySetup::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    xMETA_ATTRIBUTE(oClass, 8953u, m_bStopAllEvents);
    xMETA_ATTRIBUTE(oClass, 8958u, m_bApplyMute).SetLabel("Use mute"_xs);
    xMETA_ATTRIBUTE(oClass, 8959u, m_bApplyPause).SetLabel("Use pause"_xs);
    xMETA_ATTRIBUTE(oClass, 8949u, m_bApplyPitch).SetLabel("Use pitch"_xs);
    xMETA_ATTRIBUTE(oClass, 8948u, m_bApplyVolume).SetLabel("Use volume"_xs);
    xMETA_ATTRIBUTE(oClass, 8954u, m_bMute).SetHelp("Mute all events"_xs);
    xMETA_ATTRIBUTE(oClass, 8955u, m_bPause).SetHelp("Pause all events"_xs);
    auto& rPitch = xMETA_ATTRIBUTE(oClass, 8956u, m_fPitch);
    rPitch.SetUnit(xFMod::DefaultPitchUnit);
    rPitch.SetHelp(xFMod::DefaultEventPitchUnitHelp);
    auto& rVolume = xMETA_ATTRIBUTE(oClass, 8957u, m_fVolume);
    // The same range that the constructor and Serialize enforce on the volume.
    rVolume.Clamp(0.0f, 1.0f);
    rVolume.SetUnit(xCUnit::Ratio);
}

xCFModEventCategorySetup::xCFModEventCategorySetup(float volume) : m_fVolume(xClampUnit(volume)) {}

bool xCFModEventCategorySetup::Serialize(xISerializer& serializer, char const*)
{
    unsigned uVersion = 0;
    bool const bVersion = serializer.IsSaving() ? serializer.Serialize(uVersion, "Version")
                                                : xReadVersion0(serializer, "FMod event category setup");
    // The chain stops at the first failure, so a failed read can leave earlier fields replaced and
    // later ones untouched, and skips the value checks below.
    if (!bVersion || !serializer.Serialize(m_bStopAllEvents, "m_bStopAllEvents") ||
        !serializer.Serialize(m_bApplyMute, "m_bApplyMute") || !serializer.Serialize(m_bApplyPause, "m_bApplyPause") ||
        !serializer.Serialize(m_bApplyPitch, "m_bApplyPitch") ||
        !serializer.Serialize(m_bApplyVolume, "m_bApplyVolume") || !serializer.Serialize(m_bMute, "m_bMute") ||
        !serializer.Serialize(m_bPause, "m_bPause") || !serializer.Serialize(m_fPitch, "m_fPitch") ||
        !serializer.Serialize(m_fVolume, "m_fVolume"))
        return false;
    // Loaded numbers are checked before they can reach FMOD. A volume of 1.7 becomes 1 and -0.2
    // becomes 0, while an infinite or NaN one becomes 1; a finite pitch is kept as it is.
    if (!serializer.IsSaving())
    {
        if (!std::isfinite(m_fPitch))
            m_fPitch = 1.0f;
        m_fVolume = std::isfinite(m_fVolume) ? xClampUnit(m_fVolume) : 1.0f;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Categories

void xCFModEventCategory::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("FMod event category"_xs).Icon(xIcons::FModCategory);
    xMETA_ATTRIBUTE(oClass, 8961u, m_sName);
}

// The signals hold calls bound to this object, so they must be removed before it goes away.
xCFModEventCategory::~xCFModEventCategory() { _Subscribe(false); }

// Only the name is stored. The FMOD pointer is not looked up here; that takes Initialize, or
// SetName on an initialised object.
bool xCFModEventCategory::Serialize(xISerializer& serializer, char const*)
{
    if (serializer.IsSaving())
    {
        unsigned uVersion = 0;
        return serializer.Serialize(uVersion, "Version") && serializer.Serialize(m_sName, "m_sName");
    }
    return xReadVersion0(serializer, "FMod event category") && serializer.Serialize(m_sName, "m_sName");
}

void xCFModEventCategory::_Subscribe(bool on)
{
    // The flag keeps the two handlers paired: repeated calls with the same value neither add them
    // twice nor remove them twice. This lets Terminate and the destructor both unsubscribe.
    if (on == m_bSubscribed)
        return;
    m_bSubscribed = on;
    xCFModEventProject::xTSignal::xCCall const oLoaded(this, &xCFModEventCategory::_ProjectLoaded);
    xCFModEventProject::xTSignal::xCCall const oUnloading(this, &xCFModEventCategory::_ProjectUnloading);
    if (on)
    {
        g_oFModEventProjectLoadedSignal.Add(oLoaded);
        g_oFModEventProjectUnloadingSignal.Add(oUnloading);
    }
    else
    {
        g_oFModEventProjectLoadedSignal.Remove(oLoaded);
        g_oFModEventProjectUnloadingSignal.Remove(oUnloading);
    }
}

bool xCFModEventCategory::Initialize()
{
    // Set even when the lookup fails, so that a later SetName still resolves its new name. The
    // result tells whether the category was found.
    m_bInitialized = true;
    FMOD::EventCategory* const pCategory = xResolve(m_sName);
    if (!pCategory)
        return false;
    m_pCategory = pCategory;
    _Subscribe(true);
    return true;
}

void xCFModEventCategory::Terminate()
{
    _Subscribe(false);
    m_pCategory = nullptr;
    m_bInitialized = false;
}

void xCFModEventCategory::SetName(xCTStr<char> const& name)
{
    // Before Initialize only the name changes. Afterwards the pointer follows at once, and becomes
    // null if the new name cannot be resolved.
    m_sName = name;
    if (m_bInitialized)
        m_pCategory = xResolve(m_sName);
}

bool xCFModEventCategory::HasValidName() const { return _xIsValidFModEventCategoryName(m_sName); }

FMOD::EventCategory* xCFModEventCategory::_FindFModCategory() const { return xResolve(m_sName); }

void xCFModEventCategory::_ProjectLoaded(xCFModEventProject&)
{
    // A pointer that is already set is left alone; this restores one that an unload had cleared.
    // Only the pointer comes back: volume, pitch and other settings made earlier are not applied
    // again.
    if (m_bInitialized && !m_pCategory && HasValidName())
        m_pCategory = xResolve(m_sName);
}

void xCFModEventCategory::_ProjectUnloading(xCFModEventProject&)
{
    // Looks the name up again instead of keeping the old pointer, which ends up null if the
    // category is no longer found.
    if (m_bInitialized && m_pCategory)
        m_pCategory = xResolve(m_sName);
}

void xCFModEventCategory::ApplySetup(xCFModEventCategorySetup const& setup) const
{
    if (!m_pCategory)
        return;
    // Each flag decides whether a property is touched, and the value beside it what it becomes.
    // With m_bApplyMute set and m_bMute false the category is unmuted; with m_bApplyMute false its
    // mute state stays as it was.
    if (setup.m_bStopAllEvents)
        m_pCategory->stopAllEvents();
    if (setup.m_bApplyMute)
        m_pCategory->setMute(setup.m_bMute);
    if (setup.m_bApplyPause)
        m_pCategory->setPaused(setup.m_bPause);
    if (setup.m_bApplyPitch)
        m_pCategory->setPitch(setup.m_fPitch, FMOD_EVENT_PITCHUNITS_TONES);
    if (setup.m_bApplyVolume)
        m_pCategory->setVolume(setup.m_fVolume);
}

void xCFModEventCategory::CollectSetup(bool& muted, bool& paused, float& volume, float& pitch) const
{
    // Without a category the four arguments keep what the caller put in them, so they need initial
    // values. Pitch is read in tones, the unit ApplySetup writes.
    if (!m_pCategory)
        return;
    m_pCategory->getMute(&muted);
    m_pCategory->getPaused(&paused);
    m_pCategory->getVolume(&volume);
    m_pCategory->getPitch(&pitch, FMOD_EVENT_PITCHUNITS_TONES);
}

// Const because the change goes to the FMOD category. Nothing is remembered here, so a volume set
// while no category is resolved is lost.
void xCFModEventCategory::SetVolume(float volume) const
{
    if (m_pCategory)
        m_pCategory->setVolume(volume);
}

float xCFModEventCategory::GetVolume() const
{
    float fVolume = 1.0f;
    // A failed query gives 1, whatever the call may have written to the local.
    if (!m_pCategory || m_pCategory->getVolume(&fVolume) != FMOD_OK)
        return 1.0f;
    return fVolume;
}

void xCFModEventCategory::SetPitch(float tones) const { SetPitch(tones, FMOD_EVENT_PITCHUNITS_TONES); }

void xCFModEventCategory::SetPitch(float pitch, unsigned units) const
{
    if (m_pCategory)
        m_pCategory->setPitch(pitch, FMOD_EVENT_PITCHUNITS(units));
}

float xCFModEventCategory::GetPitch() const
{
    float fPitch = 0.0f;
    if (!m_pCategory || m_pCategory->getPitch(&fPitch, FMOD_EVENT_PITCHUNITS_RAW) != FMOD_OK)
        return 0.0f;
    return fPitch;
}

void xCFModEventCategory::SetMuted(bool muted) const
{
    if (m_pCategory)
        m_pCategory->setMute(muted);
}

bool xCFModEventCategory::GetMuted() const
{
    bool bMuted = false;
    // False also when there is no category or the query fails, so false does not prove that an
    // unmuted category exists.
    return m_pCategory && m_pCategory->getMute(&bMuted) == FMOD_OK && bMuted;
}

void xCFModEventCategory::SetPaused(bool paused) const
{
    if (m_pCategory)
        m_pCategory->setPaused(paused);
}

bool xCFModEventCategory::GetPause() const
{
    bool bPaused = false;
    return m_pCategory && m_pCategory->getPaused(&bPaused) == FMOD_OK && bPaused;
}

void xCFModEventCategory::StopAllEvents() const
{
    if (m_pCategory)
        m_pCategory->stopAllEvents();
}

// ---------------------------------------------------------------------------
// Reverb presets

void xCFModEventReverbPreset::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("Reverb preset"_xs).Icon(xIcons::FMod);
}

bool xCFModEventReverbPreset::Serialize(xISerializer& serializer)
{
    return xISerializable::Serialize(serializer) && serializer.Serialize(m_sName, "m_sName");
}

FMOD_REVERB_PROPERTIES const& xCFModEventReverbPreset::GetStandardPreset(unsigned index)
{
    // An index past the table selects the off entry, so the reference is valid for any argument.
    return xGetPresets().m_aPresets[index < c_uStandardCount ? index : c_uOffIndex];
}

xCTStr<char> xCFModEventReverbPreset::GetStandardPresetName(unsigned index)
{
    // The off entry has no label: from 23 up the result is empty.
    return index < 23 ? xCTStr<char>(xGetPresets().m_asNames[index]) : xCTStr<char>();
}

void xCFModEventReverbPreset::ApplyToGlobal() const
{
    FMOD::EventSystem* const pEvents = g_oFModAudioModule.GetEventSystem();
    // An empty name means no reverb and actively switches it off. A name that cannot be resolved
    // further down leaves the current reverb in place instead.
    if (m_sName.IsEmpty())
    {
        if (pEvents)
            pEvents->setReverbProperties(&GetStandardPreset(c_uOffIndex));
        return;
    }
    if (!pEvents)
        return;
    unsigned const uPrefix = c_sFModStandardReverbPrefix.GetLength();
    // The length test comes first so that memcmp does not read beyond a name shorter than the
    // prefix.
    if (m_sName.GetLength() >= uPrefix && std::memcmp(m_sName.Sz(), c_sFModStandardReverbPrefix.Sz(), uPrefix) == 0)
    {
        char const* szText = m_sName.Sz() + uPrefix;
        while (*szText == ' ' || *szText == '\t')
            ++szText;
        // A prefixed name without a number is dropped here and not tried as an event system
        // preset.
        if (*szText < '0' || *szText > '9')
            return;
        // A number past the table (or too long to read) names no preset.
        unsigned long long ullIndex = 0;
        // Only the digits count and the text after them is ignored: "<preset> 07 Concert hall"
        // reads 0, then 7, and stops at the space. Testing the bound on each step also ends a long
        // run of digits before the value can overflow.
        for (; *szText >= '0' && *szText <= '9' && ullIndex < c_uStandardCount; ++szText)
            ullIndex = ullIndex * 10 + unsigned(*szText - '0');
        if (ullIndex >= c_uStandardCount)
            return;
        pEvents->setReverbProperties(&GetStandardPreset(unsigned(ullIndex)));
        return;
    }
    FMOD_REVERB_PROPERTIES oProperties{};
    // Names without the prefix are looked up in the event system, and its properties are applied
    // only if the lookup succeeds, so the zeroed struct is never sent.
    if (pEvents->getReverbPreset(m_sName.Sz(), &oProperties, nullptr) == FMOD_OK)
        pEvents->setReverbProperties(&oProperties);
}
