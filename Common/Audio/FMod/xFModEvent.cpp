// Event references: their stored forms, initialisation against the project,
// the description's properties, instance taking, the data-driven
// reconciliation, the code-driven check and the simple event.
#include "Common/Audio/FMod/xFModEvent.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"

#include <cfloat>
#include <cmath>

// Lets game objects refer to an event by project resource and full name, and turns that reference
// into playable instances. Initialize loads the project and finds the description, which answers
// property queries; _GetInstance then takes a fresh event with the overrides applied, and _Attach
// binds it to an instance object. The data-driven event also stores a volume and parameter values
// and matches them to the project, while the code-driven one checks that the parameters its code
// expects exist. The simple event stands apart: it loads its project on demand, holds one playing
// event and learns of its end through the library's callback.
xREGISTER_CLASS(xCFModEvent);
xREGISTER_CLASS(xCFModDataDrivenEventParameter);
xREGISTER_CLASS(xCFModDataDrivenEvent);
xREGISTER_CLASS(xCFModCodeDrivenEventParameter);
xREGISTER_CLASS(xCFModCodeDrivenEvent);

// Shared by the pitch draws of _GetInstance, so each draw moves the sequence on for the next event
// that overrides its pitch.
xCRandom g_oFModDataDrivenEventRandom(1);

namespace
{
constexpr char const* c_szTag = "xFModEvent";

// Loads the referenced resource as an event project and waits for no callback. Callers must test
// the handle, which stays empty if nothing was loaded.
xCTResourcePtr<xCFModEventProject> xLoadProject(xCResourceRef const& reference)
{
    xCTResourcePtr<xCFModEventProject> hProject;
    _xLoadResourceByType(reference, *xTGetMetaClassOf<xCFModEventProject>(), hProject.GrabBaseHandle(), nullptr,
                         nullptr);
    return hProject;
}

} // namespace

// ---------------------------------------------------------------------------
// xCFModEvent

void xCFModEvent::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("FMod event"_xs); }

xCFModEvent::xCFModEvent() { m_rrProject.SetResourceClass(xTGetMetaClassOf<xCFModEventProject>()); }

xCFModEvent::xCFModEvent(xCFModEvent const& other) : xISerializable(other)
{
    m_rrProject.SetResourceClass(xTGetMetaClassOf<xCFModEventProject>());
    // Copies the settings only. The loaded project and the description stay behind with the
    // source, so the new object needs its own Initialize.
    xCFModEvent::Copy(other);
}

// The callback registered with the project holds a pointer to this object, so it has to be removed
// before the object goes away.
xCFModEvent::~xCFModEvent() { _DropProject(); }

xCFModEvent& xCFModEvent::operator=(xCFModEvent const& other)
{
    if (this == &other)
        return *this;
    // An initialized event is torn down before the copy and set up again after it, so that its
    // description matches the new project and name. An uninitialized one takes the settings and
    // stays uninitialized.
    if (m_bInitialized)
    {
        Terminate();
        Copy(other);
        Initialize();
    }
    else
        Copy(other);
    return *this;
}

void xCFModEvent::_DropProject()
{
    // The call is built from the same object and method as in Initialize, which is how the project
    // finds the entry to remove. This must happen while the handle still holds the project.
    if (m_hProject)
        m_hProject->RemoveEventCallback(xIResource::xTEventCall(this, &xCFModEvent::ProjectLoaded));
    m_hProject = xCTResourcePtr<xCFModEventProject>();
}

bool xCFModEvent::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    // When saving, this is the version written out. When loading, the stored number replaces it
    // and decides which of the fields below are read.
    unsigned uVersion = c_uVersion;
    if (!serializer.Serialize(uVersion, "Version"))
        return false;
    // Data of a newer version may hold fields unknown here, and reading on would put everything
    // after them out of step.
    if (uVersion > c_uVersion)
    {
        xLog(xSLogLevel::Error, c_szTag, "FMod event: version %u is newer than this code reads", uVersion);
        return false;
    }
    if (!m_rrProject.Serialize(serializer, "m_rrProject") || !serializer.Serialize(m_sEventName, "m_sEventName"))
        return false;
    // Set again after loading, so that the reference names the project class whatever the stored
    // data held.
    if (!serializer.IsSaving())
        m_rrProject.SetResourceClass(xTGetMetaClassOf<xCFModEventProject>());
    if (uVersion >= 1 && !serializer.Serialize(m_bLegacy, "m_bLegacy"))
        return false;
    // The overrides entered this form with version 2. Older data leaves them as they are, and
    // xCFModDataDrivenEvent reads its own earlier copies of them.
    if (uVersion >= 2 &&
        (!serializer.Serialize(m_bOverridePitch, "m_bOverridePitch") ||
         !serializer.Serialize(m_bOverrideRadius, "m_bOverrideRadius") ||
         !m_oPitchInterval.Serialize(serializer, "m_oPitchInterval") ||
         !m_oRadiusInterval.Serialize(serializer, "m_oRadiusInterval")))
        return false;
    if (uVersion >= 3)
    {
        // Version 3 has a vector here that is no longer used. It is still written as null and read
        // into a local, because leaving it out would shift all data that follows.
        xCVec3 v3Dropped = xCVec3::Null;
        if (!v3Dropped.Serialize(serializer, nullptr))
            return false;
    }
    return true;
}

void xCFModEvent::Initialize()
{
    // Set before the early returns: an event with no project still counts as initialized, which
    // lets CheckParameters tell "not assigned" from "never initialized".
    m_bInitialized = true;
    if (m_rrProject.IsEmpty())
        return;
    // Makes a repeated Initialize harmless to the callback list, as the old registration goes
    // before a new one is added.
    _DropProject();
    m_hProject = xLoadProject(m_rrProject);
    if (!m_hProject)
        return;
    m_hProject->AddEventCallback(xIResource::xTEventCall(this, &xCFModEvent::ProjectLoaded));
    // With the project loaded but no name, or a name the project does not have, m_pDesc is null
    // and the queries below return their fallback values.
    if (!m_sEventName.IsEmpty())
        m_pDesc = m_hProject->FindEventByFullName(m_sEventName, true);
}

void xCFModEvent::Terminate()
{
    // The description comes from the project, so it is released while m_hProject still holds that
    // project.
    if (m_pDesc)
        m_pDesc->release(false, true);
    _DropProject();
    m_pDesc = nullptr;
    m_bInitialized = false;
}

// A plain event has nothing to apply. xCFModDataDrivenEvent has its own version, which sets the
// volume and the parameters.
void xCFModEvent::ApplyParameters(xCFModEventInstance&) const {}

void xCFModEvent::Copy(xCFModEvent const& other)
{
    m_bLegacy = other.m_bLegacy;
    m_bOverridePitch = other.m_bOverridePitch;
    m_bOverrideRadius = other.m_bOverrideRadius;
    m_oPitchInterval = other.m_oPitchInterval;
    m_oRadiusInterval = other.m_oRadiusInterval;
    // The old project no longer fits the reference copied below. The new one is not loaded here;
    // that is left to Initialize.
    _DropProject();
    m_rrProject = other.m_rrProject;
    m_sEventName = other.m_sEventName;
}

void xCFModEvent::ProjectLoaded(xCRscEvent& event)
{
    // Only a reload matters. The name is then looked up again in the new content, and if it is
    // gone the description becomes null.
    if (event.m_u32Type != xCRscEvent::eReloaded || m_sEventName.IsEmpty())
        return;
    m_pDesc = m_hProject ? m_hProject->FindEventByFullName(m_sEventName, true) : nullptr;
}

void xCFModEvent::ProjectUnloaded(xCRscEvent&) { m_pDesc = nullptr; }

void xCFModEvent::SetProjectRefAndEventName(xCResourceRef const& reference, xCTStr<char> const& name)
{
    // With the handle emptied, _GetInstance gives nothing until Initialize has loaded the new
    // project.
    _DropProject();
    m_rrProject.Set(reference.GetArchiveName(), reference.GetPath(), xTGetMetaClassOf<xCFModEventProject>());
    m_rrProject._ComputeEmptyFlag();
    if (reference.IsEmpty())
        m_rrProject.Clear();
    // Repeated after the possible Clear, so that the reference carries the project class on both
    // paths.
    m_rrProject.SetResourceClass(xTGetMetaClassOf<xCFModEventProject>());
    m_sEventName = name;
}

void xCFModEvent::_SetOverridePitch(bool on, xCFloatInterval const& interval)
{
    m_bOverridePitch = on;
    m_oPitchInterval = interval;
}

void xCFModEvent::_SetOverrideRadius(bool on, xCFloatInterval const& interval)
{
    m_bOverrideRadius = on;
    m_oRadiusInterval = interval;
}

bool xCFModEvent::IsFMod2d() const { return m_pDesc && xFMod::IsEvent2d(*m_pDesc); }

float xCFModEvent::GetFMod3dRadiusMin() const
{
    // As in xFMod, -FLT_MAX means the distance is unknown, either for lack of a description or
    // because the read failed.
    float fValue = -FLT_MAX;
    if (!m_pDesc || m_pDesc->getPropertyByIndex(xFMod::c_iPropertyMinDistance, &fValue, true) != FMOD_OK)
        return -FLT_MAX;
    return fValue;
}

float xCFModEvent::GetFMod3dRadiusMax() const
{
    float fValue = -FLT_MAX;
    if (!m_pDesc || m_pDesc->getPropertyByIndex(xFMod::c_iPropertyMaxDistance, &fValue, true) != FMOD_OK)
        return -FLT_MAX;
    return fValue;
}

float xCFModEvent::GetRadiusMin() const
{
    // The override wins before the event is even looked at, so an interval of 2 to 30 gives 2 here
    // for a 2d or missing event too. Without it, those two cases give 0.
    if (m_bOverrideRadius)
        return m_oRadiusInterval.m_tMin;
    if (!m_pDesc || IsFMod2d())
        return 0.0f;
    return GetFMod3dRadiusMin();
}

float xCFModEvent::GetRadiusMax() const
{
    if (m_bOverrideRadius)
        return m_oRadiusInterval.m_tMax;
    if (!m_pDesc || IsFMod2d())
        return 0.0f;
    return GetFMod3dRadiusMax();
}

unsigned xCFModEvent::GetFModRolloffMode() const
{
    unsigned uMode = 0;
    // Linear rolloff stands in when there is no description or the property cannot be read.
    if (!m_pDesc || m_pDesc->getPropertyByIndex(xFMod::c_iPropertyRolloff, &uMode, false) != FMOD_OK)
        return FMOD_3D_LINEARROLLOFF;
    return uMode;
}

float xCFModEvent::GetInformativeDuration() const
{
    FMOD_EVENT_INFO oInfo{};
    if (!m_pDesc || m_pDesc->getInfo(nullptr, nullptr, &oInfo) != FMOD_OK)
        return 0.0f;
    // The library gives milliseconds and callers get seconds: 2500 becomes 2.5.
    return float(oInfo.lengthms) * 0.001f;
}

int xCFModEvent::GetFModParametersCount() const
{
    int iCount = 0;
    // -1 marks an unknown count, as opposed to 0 for an event without parameters. Loops that run
    // while the index is below the count do nothing in both cases.
    if (!m_pDesc || m_pDesc->getNumParameters(&iCount) != FMOD_OK)
        return -1;
    return iCount;
}

FMOD::EventParameter* xCFModEvent::GetFModParameter(int index) const
{
    FMOD::EventParameter* pParameter = nullptr;
    if (!m_pDesc || m_pDesc->getParameterByIndex(index, &pParameter) != FMOD_OK)
        return nullptr;
    return pParameter;
}

FMOD::EventParameter* xCFModEvent::FindFModParameter(xCTStr<char> const& name) const
{
    FMOD::EventParameter* pParameter = nullptr;
    if (!m_pDesc || m_pDesc->getParameter(name.Sz(), &pParameter) != FMOD_OK)
        return nullptr;
    return pParameter;
}

void xCFModEvent::DebugDraw(xCVec3 const& position, xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    // A 2d event has no place in the world, so there is no radius to draw. The circles use
    // GetRadiusMin and GetRadiusMax and therefore show the overrides when they are on.
    if (!m_pDesc || IsFMod2d())
        return;
    xCImDrawOpt const oOpt(info.m_oDrawOpt, info.m_oColor);
    renderer.DrawSphereCircle(position, GetRadiusMin(), oOpt);
    renderer.DrawSphereCircle(position, GetRadiusMax(), oOpt);
}

bool xCFModEvent::GameCheck() const
{
    // An event that was never assigned is no error. Once a project is named, both the project and
    // the event in it must be found.
    if (m_rrProject.IsEmpty())
        return true;
    xCResourceRef const oReference(m_rrProject);
    // Loads through a handle of its own, so the check works on an event that has not been
    // initialized. Default content counts as a project that failed to load.
    xCTResourcePtr<xCFModEventProject> const hProject = xLoadProject(oReference);
    if (!hProject || hProject->IsDefaultContent())
        return false;
    FMOD::Event* const pEvent = hProject->FindEventByFullName(m_sEventName, true);
    // Only the existence of the event matters, so it is released at once. The pointer is compared
    // with null afterwards but no longer used.
    if (pEvent)
        pEvent->release(false, true);
    return pEvent != nullptr;
}

FMOD::Event* xCFModEvent::_GetInstance() const
{
    if (m_sEventName.IsEmpty() || !m_hProject || !m_pDesc)
        return nullptr;
    FMOD_EVENT_INFO oInfo{};
    if (m_pDesc->getInfo(nullptr, nullptr, &oInfo) != FMOD_OK)
        return nullptr;
    // The description supplies the project id, and the id supplies the event to play. This keeps
    // m_pDesc for queries, apart from the events handed out.
    FMOD::Event* const pEvent = m_hProject->FindEventByProjectId(oInfo.projectid, false);
    if (!pEvent)
        return nullptr;
    // Drawn anew on each call, so with an interval of -1 to 1 two instances of the same event
    // usually differ in pitch.
    if (m_bOverridePitch)
        pEvent->setPitch(g_oFModDataDrivenEventRandom.GetFloat(m_oPitchInterval.m_tMin, m_oPitchInterval.m_tMax),
                         FMOD_EVENT_PITCHUNITS_TONES);
    // Distances mean nothing for a 2d event, so the override is skipped there. The last argument
    // limits the change to this instance and leaves the description's own distances alone.
    if (m_bOverrideRadius && !xFMod::IsEvent2d(*m_pDesc))
    {
        float fMin = m_oRadiusInterval.m_tMin;
        float fMax = m_oRadiusInterval.m_tMax;
        pEvent->setPropertyByIndex(xFMod::c_iPropertyMinDistance, &fMin, true);
        pEvent->setPropertyByIndex(xFMod::c_iPropertyMaxDistance, &fMax, true);
    }
    return pEvent;
}

bool xCFModEvent::_Attach(xCFModEventInstance& instance, xCFModEventXdInstance* xd, xSFModXdMode::EType mode) const
{
    if (!m_pDesc)
        return false;
    FMOD::Event* const pEvent = _GetInstance();
    if (!pEvent)
        return false;
    instance._Attach(*pEvent);
    // An explicit mode decides by itself, and only eFollowEvent asks the event. For a 3d event,
    // e2d gives true and eFollowEvent gives false.
    if (xd)
        xd->m_b2d = mode == xSFModXdMode::e2d || (mode == xSFModXdMode::eFollowEvent && xFMod::IsEvent2d(*pEvent));
    // Has to follow the attachment, because the values are written to the event that the instance
    // now holds.
    ApplyParameters(instance);
    return true;
}

bool xCFModEvent::Get2dInstance(xCFModEvent2dInstance& instance) const
{
    // Passes no xd object, so no 2d flag is set, and the event's own mode is not compared with the
    // kind of instance.
    return _Attach(instance, nullptr, xSFModXdMode::eFollowEvent);
}

bool xCFModEvent::Get3dInstance(xCFModEvent3dInstance& instance) const
{
    return _Attach(instance, nullptr, xSFModXdMode::eFollowEvent);
}

bool xCFModEvent::GetXdInstance(xCFModEventXdInstance& instance, xSFModXdMode::EType mode) const
{
    return _Attach(instance, &instance, mode);
}

bool xCFModEvent::TryStart2dInstance(xCFModEvent2dInstance& instance) const
{
    if (!Get2dInstance(instance))
        return false;
    // The event handed out may already be playing, so it is stopped at once to make Start begin
    // from the beginning. m_pEvent is valid here because attaching succeeded.
    xFMod::StopEvent(*instance.m_pEvent, true);
    instance.Start();
    return true;
}

bool xCFModEvent::TryStart3dInstance(xCFModEvent3dInstance& instance, xCVec3 const& position) const
{
    if (!Get3dInstance(instance))
        return false;
    xFMod::StopEvent(*instance.m_pEvent, true);
    instance.Start(position);
    return true;
}

bool xCFModEvent::TryStartXdInstance(xCFModEventXdInstance& instance, xCVec3 const& position) const
{
    // The start variant offers no choice of mode: whether the instance is 2d follows from the
    // event.
    if (!GetXdInstance(instance, xSFModXdMode::eFollowEvent))
        return false;
    xFMod::StopEvent(*instance.m_pEvent, true);
    instance.Start(position);
    return true;
}

// ---------------------------------------------------------------------------
// Data-driven events

void xCFModDataDrivenEventParameter::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Version(1, 0); }

// Makes a stored entry from a parameter of the project. An unreadable name becomes an empty one,
// and the value starts at what GetFModRangeMedian returns.
xCFModDataDrivenEventParameter::xCFModDataDrivenEventParameter(FMOD::EventParameter& parameter)
    : m_pParameter(&parameter)
{
    xCFModEventParameter const oParameter(&parameter);
    char const* const szName = oParameter.GetFModName();
    m_sName = szName ? szName : "";
    m_fValue = oParameter.GetFModRangeMedian();
}

bool xCFModDataDrivenEventParameter::Serialize(xISerializer& serializer, char const*)
{
    unsigned uVersion = 0;
    if (!serializer.Serialize(uVersion, "Version"))
        return false;
    // Version 0 is the only form there is, so any other number fails the load before a field is
    // read.
    if (uVersion != 0)
    {
        xLog(xSLogLevel::Error, c_szTag, "FMod event parameter: version %u is newer than this code reads", uVersion);
        return false;
    }
    if (!serializer.Serialize(m_sName, "m_sName") || !serializer.Serialize(m_fValue, "m_fValue"))
        return false;
    // A bad number is reported and replaced, but the load goes on, so one damaged value does not
    // cost the whole event.
    if (!std::isfinite(m_fValue))
    {
        xLog(xSLogLevel::Error, c_szTag, "FMod event parameter '%s': a value that is not a number reads as 0",
             m_sName.Sz());
        m_fValue = 0.0f;
    }
    return true;
}

int xCFModDataDrivenEventParameter::Apply(xCFModEventInstance const& instance) const
{
    return instance.ApplyParameter(m_sName, m_fValue);
}

bool xCFModDataDrivenEventParameter::TryApply(xCFModEventInstance const& instance) const
{
    // Tests for an attached event first, which Apply leaves to its caller.
    return instance.HasEvent() && instance.TryApplyParameter(m_sName, m_fValue);
}

void xCFModDataDrivenEvent::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // Serialize relies on this minor version: it writes the minor 2 layout and handles 0 and 1 as
    // older forms. A change to the layout needs a new number here and a matching case there.
    oClass.Label("FMod data driven event"_xs).Icon(xIcons::FMod).Version(1, 2);
    auto& rVolume = xMETA_ATTRIBUTE(oClass, 8872u, m_fVolume);
    // The same limits that Serialize enforces on loaded data.
    rVolume.Clamp(0.0f, 1.0f);
    rVolume.SetUnit(xCUnit::Ratio);
    xMETA_ATTRIBUTE(oClass, 8871u, m_vParameters);
    (void)xTGetMetaClassOf<xCTBuffer<xCFModDataDrivenEventParameter>>();
}

bool xCFModDataDrivenEvent::Serialize(xISerializer& serializer)
{
    if (!xCFModEvent::Serialize(serializer) || !serializer.Serialize(m_fVolume, "m_fVolume"))
        return false;
    bool const bLoading = !serializer.IsSaving();
    // Saving is treated as minor 2, so the older copies of the overrides below are never written.
    unsigned const uMinor = bLoading ? serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion() : 2u;
    if (bLoading)
    {
        // Must come before the clamp: a value that is not a number fails both comparisons there
        // and would pass through unchanged. An infinite volume also becomes 1 here, even a
        // negative one.
        if (!std::isfinite(m_fVolume))
        {
            xLog(xSLogLevel::Error, c_szTag, "FMod data driven event '%s': a volume that is not a number reads as 1",
                 m_sEventName.Sz());
            m_fVolume = 1.0f;
        }
        m_fVolume = m_fVolume < 0.0f ? 0.0f : m_fVolume > 1.0f ? 1.0f : m_fVolume;
    }
    // Before minor 2 the pitch override was stored at this point, ahead of the parameters. The
    // order of these reads is the order in the data and cannot be changed.
    if (bLoading && uMinor < 2 &&
        (!m_oPitchInterval.Serialize(serializer, "") || !serializer.Serialize(m_bOverridePitch, "")))
        return false;
    if (!xSTSerialize<xCTVector<xCFModDataDrivenEventParameter>>::Serialize(serializer, m_vParameters, "m_vParameters"))
        return false;
    // Minor 1 alone has the radius override behind the parameters. Minor 0 has none, and from
    // minor 2 on neither override is read here.
    if (bLoading && uMinor == 1 &&
        (!m_oRadiusInterval.Serialize(serializer, "") || !serializer.Serialize(m_bOverrideRadius, "")))
        return false;
    return true;
}

void xCFModDataDrivenEvent::Initialize()
{
    xCFModEvent::Initialize();
    if (!m_pDesc)
        return;
    // The three steps build on one another: stored entries the event no longer has are removed,
    // new ones are added, and only then are the handles fetched for the final list. Without a
    // description the stored values stay untouched.
    DiscardObsoleteParameters();
    ScanMissingParameters();
    FetchFModParameters();
}

void xCFModDataDrivenEvent::Terminate()
{
    // The handles come from the description that the base class is about to release, so they are
    // cleared first. Names and values stay for the next Initialize.
    for (unsigned i = 0; i < m_vParameters.GetCount(); ++i)
        m_vParameters[i].m_pParameter = nullptr;
    xCFModEvent::Terminate();
}

void xCFModDataDrivenEvent::DiscardObsoleteParameters()
{
    int const iCount = GetFModParametersCount();
    // Runs backwards so that removing an entry cannot move one that is still to be checked.
    for (unsigned i = m_vParameters.GetCount(); i-- > 0;)
    {
        bool bFound = false;
        for (int p = 0; p < iCount && !bFound; ++p)
        {
            char const* const szName = xCFModEventParameter(GetFModParameter(p)).GetFModName();
            // Entries are matched by name alone. A parameter renamed in the project therefore
            // loses its stored value, and ScanMissingParameters adds it again with a starting
            // value.
            bFound = szName && m_vParameters[i].m_sName.Equals(xCTStr<char>(szName));
        }
        if (!bFound)
            m_vParameters.Remove(i);
    }
}

void xCFModDataDrivenEvent::ScanMissingParameters()
{
    int const iCount = GetFModParametersCount();
    for (int p = 0; p < iCount; ++p)
    {
        FMOD::EventParameter* const pParameter = GetFModParameter(p);
        char const* const szName = xCFModEventParameter(pParameter).GetFModName();
        if (!pParameter || !szName)
            continue;
        bool bStored = false;
        for (unsigned i = 0; i < m_vParameters.GetCount() && !bStored; ++i)
            bStored = m_vParameters[i].m_sName.Equals(xCTStr<char>(szName));
        // Values already stored are kept, so only parameters new to the project get the starting
        // value.
        if (!bStored)
            m_vParameters.AddCopy(xCFModDataDrivenEventParameter(*pParameter));
    }
}

void xCFModDataDrivenEvent::FetchFModParameters()
{
    // The lookup goes through m_pDesc, so these handles belong to the description and not to any
    // playing instance.
    for (unsigned i = m_vParameters.GetCount(); i-- > 0;)
        m_vParameters[i].m_pParameter = FindFModParameter(m_vParameters[i].m_sName);
}

void xCFModDataDrivenEvent::ApplyParameters(xCFModEventInstance& instance) const
{
    instance.TrySetVolume(m_fVolume);
    // Parameters are applied by name because the stored handles belong to the description. The
    // event is tested again on each pass, so the loop does nothing once the instance has lost it.
    for (unsigned i = 0; i < m_vParameters.GetCount(); ++i)
        if (instance.HasEvent())
            instance.TryApplyParameter(m_vParameters[i].m_sName, m_vParameters[i].m_fValue);
}

void xCFModDataDrivenEvent::Copy(xCFModEvent const& other)
{
    xCFModEvent::Copy(other);
    // The source may be another kind of event. Then only the shared settings are copied, and this
    // object keeps its own volume and parameters.
    if (auto const* const pOther = dynamic_cast<xCFModDataDrivenEvent const*>(&other))
    {
        m_fVolume = pOther->m_fVolume;
        m_vParameters.Clear();
        for (unsigned i = 0; i < pOther->m_vParameters.GetCount(); ++i)
        {
            // Only name and value are taken over. The source's handle belongs to its own
            // description, and FetchFModParameters finds the right one here at the next
            // Initialize.
            xCFModDataDrivenEventParameter oParameter;
            oParameter.m_sName = pOther->m_vParameters[i].m_sName;
            oParameter.m_fValue = pOther->m_vParameters[i].m_fValue;
            m_vParameters.AddCopy(oParameter);
        }
    }
}

// ---------------------------------------------------------------------------
// Code-driven events

void xCFModCodeDrivenEventParameter::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Version(1, 0);
    xMETA_ATTRIBUTE(oClass, 8859u, m_sName);
    xMETA_ATTRIBUTE(oClass, 8858u, m_oRange);
}

bool xCFModCodeDrivenEventParameter::Serialize(xISerializer& serializer, char const*)
{
    unsigned uVersion = 0;
    if (!serializer.Serialize(uVersion, "Version"))
        return false;
    if (uVersion != 0)
    {
        xLog(xSLogLevel::Error, c_szTag, "FMod code driven parameter: version %u is newer than this code reads",
             uVersion);
        return false;
    }
    // Only the name is stored. The range is not part of the data, so loading leaves m_oRange as it
    // is.
    return serializer.Serialize(m_sName, "m_sName");
}

void xCFModCodeDrivenEvent::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("FMod code driven event"_xs).Icon(xIcons::FMod);
}

void xCFModCodeDrivenEvent::CheckParameters(xCTBuffer<xCFModCodeDrivenEventParameter const> const& expected,
                                            xSGameCheck::EType kind, xCGameReport& report) const
{
    // Runs in the check before the start only; other kinds of check add nothing to the report.
    if (kind != xSGameCheck::ePreStart)
        return;
    xCTString<char> sText;
    if (!m_bInitialized)
    {
        sText.Assign("Code driven FMod event '");
        sText.AddStr(m_sEventName);
        sText.AddStr("' was not initialized");
        report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, static_cast<void const*>(nullptr));
        return;
    }
    if (!m_pDesc)
    {
        // An unassigned event is worth a note but no warning. A named event that was not found
        // adds nothing here, since GameCheck covers that case.
        if (m_sEventName.IsEmpty())
            report.AddEntry(xSGameReportLevel::eInfo, "Code driven FMod event was not assigned"_xs, 0u,
                            static_cast<void const*>(nullptr));
        return;
    }
    for (unsigned i = 0; i < expected.GetCount(); ++i)
    {
        xCFModCodeDrivenEventParameter const& rExpected = expected[i];
        FMOD::EventParameter* const pParameter = FindFModParameter(rExpected.m_sName);
        if (!pParameter)
        {
            sText.Assign("");
            xStringBlindFormat(sText, "Could not find parameter '{0}' in event '{1}'", rExpected.m_sName.Sz(),
                               m_sEventName.Sz());
            report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, static_cast<void const*>(nullptr));
            // Without the parameter there is no range to compare, so the check moves on to the
            // next expected one.
            continue;
        }
        float fMin = 0.0f, fMax = 0.0f;
        pParameter->getRange(&fMin, &fMax);
        // Compared exactly, with no tolerance, and each end on its own. If the code expects 0 to
        // 100 and the project has 0 to 50, only the maximum is reported.
        if (fMin != rExpected.m_oRange.m_tMin)
        {
            sText.Assign("");
            xStringBlindFormat(sText,
                               "Parameter '{0}' in event '{1}' has unexpected range minimum ({2} instead of expected {3})",
                               rExpected.m_sName.Sz(), m_sEventName.Sz(), fMin, rExpected.m_oRange.m_tMin);
            report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, static_cast<void const*>(nullptr));
        }
        if (fMax != rExpected.m_oRange.m_tMax)
        {
            sText.Assign("");
            xStringBlindFormat(sText,
                               "Parameter '{0}' in event '{1}' has unexpected range maximum ({2} instead of expected {3})",
                               rExpected.m_sName.Sz(), m_sEventName.Sz(), fMax, rExpected.m_oRange.m_tMax);
            report.AddEntry(xSGameReportLevel::eWarning, sText, 0u, static_cast<void const*>(nullptr));
        }
    }
}

// ---------------------------------------------------------------------------
// The simple event

xCFModSimpleEvent::~xCFModSimpleEvent()
{
    // The event is detached but not stopped, so it may play on without calling back into a
    // destroyed object.
    if (m_pEvent)
        _Detach(*m_pEvent);
}

void xCFModSimpleEvent::_Detach(FMOD::Event& event)
{
    // The user data tells who owns the event now. If it no longer points here, its callback
    // belongs to someone else and must stay.
    if (xFMod::GetEventUserData(event) != this)
        return;
    event.setCallback(nullptr, nullptr);
    event.setUserData(nullptr);
}

void xCFModSimpleEvent::Load(xCResourceRef const& reference, xCTStr<char> const& name)
{
    // Only drops the old project and notes the new names. The project itself is loaded by the next
    // TryStart.
    m_hProject = xCTResourcePtr<xCFModEventProject>();
    m_rrProject = reference;
    m_rrProject.SetResourceClass(xTGetMetaClassOf<xCFModEventProject>());
    m_sEventName = name;
}

bool xCFModSimpleEvent::TryStart()
{
    // Loaded on first use and kept until Load or Unload, so repeated starts do not load it again.
    if (!m_hProject)
        m_hProject = xLoadProject(m_rrProject);
    if (!m_hProject || m_rrProject.IsDefault() || !m_hProject->GetProject())
        return false;
    FMOD::Event* const pEvent = m_hProject->FindEventByFullName(m_sEventName, false);
    if (!pEvent)
        return false;
    // The event it replaces plays on, detached.
    if (m_pEvent)
        _Detach(*m_pEvent);
    m_pEvent = pEvent;
    // The user data is set before the callback, which reads it, and both are in place before the
    // start, so even an event that ends at once is noticed.
    pEvent->setUserData(this);
    pEvent->setCallback(&xCFModSimpleEvent::_Callback, nullptr);
    xFMod::StartEvent(*pEvent);
    return true;
}

void xCFModSimpleEvent::TryStop(bool immediate)
{
    // m_pEvent is kept: it is cleared by _End once the library reports that the event has
    // finished.
    if (m_pEvent)
        xFMod::StopEvent(*m_pEvent, immediate);
}

void xCFModSimpleEvent::Unload()
{
    if (!m_hProject)
        return;
    if (m_pEvent)
    {
        // Detached before it is stopped, so that unloading does not trigger the finished call. The
        // project handle is let go last, when its event is no longer playing.
        _Detach(*m_pEvent);
        xFMod::StopEvent(*m_pEvent, true);
    }
    m_pEvent = nullptr;
    m_hProject = xCTResourcePtr<xCFModEventProject>();
}

void xCFModSimpleEvent::_End(bool stolen)
{
    if (m_pEvent)
        m_pEvent->setCallback(nullptr, nullptr);
    // Cleared before the finished call, so that a handler can call TryStart right away and the new
    // event is not overwritten. Nothing here touches the object after that call.
    m_pEvent = nullptr;
    m_oFinishedCall(*this, stolen);
}

void xCFModSimpleEvent::_Finished() { _End(false); }

void xCFModSimpleEvent::_Stolen() { _End(true); }

FMOD_RESULT xCFModSimpleEvent::_Callback(FMOD_EVENT* event, FMOD_EVENT_CALLBACKTYPE type, void*, void*, void*)
{
    // The library reports many kinds of event through this one function, and only the two that end
    // playback matter here.
    if (type != FMOD_EVENT_CALLBACKTYPE_STOLEN && type != FMOD_EVENT_CALLBACKTYPE_EVENTFINISHED)
        return FMOD_OK;
    auto* const pEvent = reinterpret_cast<FMOD::Event*>(event);
    // The callback is static, so the object is found through the user data that TryStart stored.
    // It is null once the event has been detached.
    auto* const pSimple = static_cast<xCFModSimpleEvent*>(xFMod::GetEventUserData(*pEvent));
    // Only the event it holds ends it: one it replaced was detached.
    if (pSimple && pSimple->m_pEvent == pEvent)
        pSimple->_End(type == FMOD_EVENT_CALLBACKTYPE_STOLEN);
    return FMOD_OK;
}
