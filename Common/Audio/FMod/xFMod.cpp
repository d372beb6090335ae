// The helpers of the event wrappers: the error convention, event and group
// calls, the project walks, labels, formatters and the category-name rule.
#include "Common/Audio/FMod/xFMod.h"

#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Kernel/Strings/xPrint.h"

#include <fmod_errors.h>

#include <cfloat>
#include <cstring>

namespace xFMod
{
// Wraps the event library's calls so that the audio code deals in result codes, plain values and
// names. Small event and group helpers pass the library's code on or turn a failure into null,
// false or a sentinel value. IterateProject and IterateGroup walk the group tree and hand what
// they find to callbacks, which is how the wave bank names are gathered. Full names are built by
// recursion, either up through the parents or down from the top groups. The last functions judge a
// category name and pick its colour, with help from the audio module.
xCTStr<char> const MasterEventCategoryName = "master"_xs;
xCTStr<char> const DefaultEventPitchUnitHelp = "Expressed in 'tones' unit"_xs;
xCUnit const DefaultPitchUnit("t", "tones");

char const* GetErrorText(int result)
{
    // The library's table covers 0-95; below and above it there is no text.
    if (result < 0 || result > 95)
        return "Unknown error.";
    return FMOD_ErrorString(static_cast<FMOD_RESULT>(result));
}

// Reduces a library result to success or failure. The code itself is lost here, so a caller that
// has to tell failures apart must look at it first.
bool ToStatus(int result)
{
    if (result == FMOD_OK)
        return true;
    // Built and dropped: a failure never reaches the user.
    xCTString<char> sText;
    sText.Print("FMOD error : (%d) %s\n", result, GetErrorText(result));
    return false;
}

bool IsEvent2d(FMOD::Event& event)
{
    // The start value 0 matches neither c_iMode2d nor c_iMode3d, and a failed read also gives
    // false, so "not 2d" does not prove that the event is 3d.
    int iMode = 0;
    return event.getPropertyByIndex(c_iPropertyMode, &iMode, false) == FMOD_OK && iMode == c_iMode2d;
}

int SetEvent2d(FMOD::Event& event, bool thisInstanceOnly)
{
    // The library takes the value through an untyped pointer, so it needs a variable of exactly
    // the property's type, here an int. With thisInstanceOnly false the change is not limited to
    // this one instance.
    int iMode = c_iMode2d;
    return event.setPropertyByIndex(c_iPropertyMode, &iMode, thisInstanceOnly);
}

int SetEvent3d(FMOD::Event& event, bool thisInstanceOnly)
{
    int iMode = c_iMode3d;
    return event.setPropertyByIndex(c_iPropertyMode, &iMode, thisInstanceOnly);
}

char const* GetEventName(FMOD::Event& event)
{
    // The name belongs to the library, so callers must not free it and should copy it if they keep
    // it. Null means the name could not be read.
    char* szName = nullptr;
    return event.getInfo(nullptr, &szName, nullptr) == FMOD_OK ? szName : nullptr;
}

bool HaveEventsSameGuid(FMOD::Event& a, FMOD::Event& b)
{
    FMOD_EVENT_INFO oInfoA{}, oInfoB{};
    FMOD_GUID oGuidA{}, oGuidB{};
    // The info structure only points to a GUID, so each one needs its own storage attached before
    // getInfo can fill it in.
    oInfoA.guid = &oGuidA;
    oInfoB.guid = &oGuidB;
    a.getInfo(nullptr, nullptr, &oInfoA);
    b.getInfo(nullptr, nullptr, &oInfoB);
    // Compared field by field: the three integers first, then the eight bytes of Data4.
    return oGuidA.Data1 == oGuidB.Data1 && oGuidA.Data2 == oGuidB.Data2 && oGuidA.Data3 == oGuidB.Data3 &&
           std::memcmp(oGuidA.Data4, oGuidB.Data4, sizeof(oGuidA.Data4)) == 0;
}

int SetEvent3dAttributes(FMOD::Event& event, xCVec3 const& position)
{
    FMOD_VECTOR const oPos{position.m_fX, position.m_fY, position.m_fZ};
    // A null velocity or orientation tells the library to leave that attribute as it is, so this
    // overload moves the event without touching its velocity.
    return event.set3DAttributes(&oPos, nullptr, nullptr);
}

int SetEvent3dAttributes(FMOD::Event& event, xCVec3 const& position, xCVec3 const& velocity)
{
    FMOD_VECTOR const oPos{position.m_fX, position.m_fY, position.m_fZ};
    FMOD_VECTOR const oVel{velocity.m_fX, velocity.m_fY, velocity.m_fZ};
    return event.set3DAttributes(&oPos, &oVel, nullptr);
}

int GetEvent3dAttributes(FMOD::Event& event, xCVec3& position)
{
    // Seeded with the caller's values because the result is copied back whatever the call returns.
    // If the call fails without writing, a position of (1, 2, 3) comes back as (1, 2, 3).
    FMOD_VECTOR oPos{position.m_fX, position.m_fY, position.m_fZ};
    int const iResult = event.get3DAttributes(&oPos, nullptr, nullptr);
    position = xCVec3(oPos.x, oPos.y, oPos.z);
    return iResult;
}

int GetEvent3dAttributes(FMOD::Event& event, xCVec3& position, xCVec3& velocity)
{
    // Both vectors start from the caller's values for the same reason as in the overload without
    // velocity.
    FMOD_VECTOR oPos{position.m_fX, position.m_fY, position.m_fZ};
    FMOD_VECTOR oVel{velocity.m_fX, velocity.m_fY, velocity.m_fZ};
    int const iResult = event.get3DAttributes(&oPos, &oVel, nullptr);
    position = xCVec3(oPos.x, oPos.y, oPos.z);
    velocity = xCVec3(oVel.x, oVel.y, oVel.z);
    return iResult;
}

float GetEvent3dMinDistance(FMOD::Event& event)
{
    // -FLT_MAX marks a distance that could not be read. No real distance is negative, so callers
    // can tell it from a valid 0.
    float fValue = -FLT_MAX;
    return event.getPropertyByIndex(c_iPropertyMinDistance, &fValue, true) == FMOD_OK ? fValue : -FLT_MAX;
}

float GetEvent3dMaxDistance(FMOD::Event& event)
{
    float fValue = -FLT_MAX;
    return event.getPropertyByIndex(c_iPropertyMaxDistance, &fValue, true) == FMOD_OK ? fValue : -FLT_MAX;
}

int SetEventUserData(FMOD::Event& event, void* data) { return event.setUserData(data); }

void* GetEventUserData(FMOD::Event& event)
{
    // Null is returned both when the read fails and when no data was set.
    void* pData = nullptr;
    return event.getUserData(&pData) == FMOD_OK ? pData : nullptr;
}

int StartEvent(FMOD::Event& event) { return event.start(); }

FMOD::Event* StartEventFromDesc(FMOD::Event* event)
{
    // A null event passes straight through, so the result of a failed lookup can be handed in
    // unchecked. The result of the start is not reported.
    if (event)
        event->start();
    return event;
}

int StopEvent(FMOD::Event& event, bool immediate) { return event.stop(immediate); }

// The first argument keeps the event's sample data loaded, and the second lets the library wait
// until the event is ready before releasing it.
int ReleaseEvent(FMOD::Event& event) { return event.release(false, true); }

int UpdateEventSystem(FMOD::EventSystem& eventSystem) { return eventSystem.update(); }

char const* GetGroupName(FMOD::EventGroup& group)
{
    char* szName = nullptr;
    return group.getInfo(nullptr, &szName) == FMOD_OK ? szName : nullptr;
}

// Appends to whatever the string already holds, so pass an empty one to get the bare path.
void ComputeGroupFullName(FMOD::EventGroup& group, xCTString<char>& name) { _xFModGetGroupFullName(group, name); }

void GetEventFullName(FMOD::Event& event, xCTString<char>& name)
{
    FMOD::EventGroup* pParent = nullptr;
    if (event.getParentGroup(&pParent) == FMOD_OK && pParent)
        _xFModGetGroupFullName(*pParent, name);
    // The slash is added even without a parent: event "intro" in group "music/battle" gives
    // "music/battle/intro", and with no parent group it gives "/intro".
    name.AddChar('/');
    if (char const* const szName = GetEventName(event))
        name.AddStr(xCTStr<char>(szName));
}

bool SyncLoadEventGroupData(FMOD::EventGroup& group)
{
    // The default mode makes the load block until the data is in memory, so the status describes a
    // finished load.
    return ToStatus(group.loadEventData(c_uResourceStreamsAndSamples, c_uEventModeDefault));
}

// A null event stands for the whole group, and the second argument waits for loads still under
// way.
bool SyncUnloadEventGroupData(FMOD::EventGroup& group) { return ToStatus(group.freeEventData(nullptr, true)); }

void IterateGroup(FMOD::EventGroup& group, xTGroupCall const& onGroup, xTEventCall const& onEvent)
{
    // Either callback may be empty: the walk still goes through the whole tree and just skips that
    // call. For a group A that holds event x and a sub-group B with event y, the order is A, B, y,
    // x.
    if (!onGroup.IsEmpty())
        onGroup(group);
    int iGroups = 0;
    if (group.getNumGroups(&iGroups) == FMOD_OK)
        for (int i = 0; i < iGroups; ++i)
        {
            FMOD::EventGroup* pChild = nullptr;
            // A child that cannot be fetched is skipped with its subtree, and the walk goes on
            // with the next one.
            if (group.getGroupByIndex(i, false, &pChild) == FMOD_OK && pChild)
                IterateGroup(*pChild, onGroup, onEvent);
        }
    int iEvents = 0;
    if (group.getNumEvents(&iEvents) == FMOD_OK)
        for (int i = 0; i < iEvents; ++i)
        {
            FMOD::Event* pEvent = nullptr;
            // Events are fetched in info-only mode, so visiting them takes no playable instances.
            // Callbacks may read an event's properties but should not try to start it.
            if (group.getEventByIndex(i, c_uEventModeInfoOnly, &pEvent) == FMOD_OK && pEvent && !onEvent.IsEmpty())
                onEvent(*pEvent);
        }
}

// Walks the project's groups through IterateGroup. The result is the number of groups, or the
// library's result code when that number cannot be read.
int IterateProject(FMOD::EventProject& project, xTGroupCall const& onGroup, xTEventCall const& onEvent)
{
    int iGroups = 0;
    if (FMOD_RESULT const eResult = project.getNumGroups(&iGroups); eResult != FMOD_OK)
        return eResult;
    for (int i = 0; i < iGroups; ++i)
    {
        FMOD::EventGroup* pGroup = nullptr;
        if (project.getGroupByIndex(i, false, &pGroup) == FMOD_OK && pGroup)
            IterateGroup(*pGroup, onGroup, onEvent);
    }
    return iGroups;
}
} // namespace xFMod

namespace
{
// Gathers the wave bank names of the events it is shown. It keeps a reference to the caller's
// list, which must outlive it.
class _xCFModProjectBankCollector
{
public:
    explicit _xCFModProjectBankCollector(xCTVector<xCTString<char>>& names) : m_rNames(names) {}

    void EventFound(FMOD::Event& event)
    {
        FMOD_EVENT_WAVEBANKINFO aBanks[xFMod::c_uMaxWaveBanks] = {};
        FMOD_EVENT_INFO oInfo{};
        // The field works both ways: it tells the library how many entries aBanks can hold, and is
        // read back afterwards as the event's bank count.
        oInfo.maxwavebanks = int(xFMod::c_uMaxWaveBanks);
        oInfo.wavebankinfo = aBanks;
        if (event.getInfo(nullptr, nullptr, &oInfo) != FMOD_OK)
            return;
        // Limits the reported count to the array. With room for 4, a count of 6 reads four entries
        // and a count of 2 reads two.
        int const iBanks = oInfo.maxwavebanks < int(xFMod::c_uMaxWaveBanks) ? oInfo.maxwavebanks
                                                                           : int(xFMod::c_uMaxWaveBanks);
        for (int i = 0; i < iBanks; ++i)
        {
            if (!aBanks[i].name)
                continue;
            xCTStr<char> const sName(aBanks[i].name);
            // Names that were in the caller's list before the walk count as known too, so
            // collecting from several projects into one list adds no repeats.
            bool bKnown = false;
            for (xCTString<char> const& sListed : m_rNames)
                bKnown = bKnown || sListed.Equals(sName);
            if (!bKnown)
                m_rNames.Add().Assign(sName);
        }
    }

private:
    xCTVector<xCTString<char>>& m_rNames;
};

void _xFMod_GetGroupFullNames(FMOD::EventGroup& group, xCTStr<char> const& prefix, int depth,
                              xCTVector<xCTString<char>>& names)
{
    // A group without a readable name returns before it is listed or descended into, since no path
    // could be built for its children.
    char const* const szName = xFMod::GetGroupName(group);
    if (!szName || !*szName)
        return;
    xCTString<char> sFull;
    sFull.Assign(prefix);
    // Only a non-empty prefix gets a slash, so a top group is listed as "music" and its child as
    // "music/battle" rather than "/music/battle".
    if (!prefix.IsEmpty())
        sFull.AddChar('/');
    sFull.AddStr(xCTStr<char>(szName));
    // Added before the children are visited, which puts a parent ahead of its subtree. The same
    // path then serves as the children's prefix.
    names.Add().Assign(sFull);
    int iGroups = 0;
    if (group.getNumGroups(&iGroups) != FMOD_OK)
        return;
    for (int i = 0; i < iGroups; ++i)
    {
        FMOD::EventGroup* pChild = nullptr;
        if (group.getGroupByIndex(i, false, &pChild) == FMOD_OK && pChild)
            _xFMod_GetGroupFullNames(*pChild, sFull, depth + 1, names);
    }
}

template <class T>
void xFormatName(T* object, char const* invalid, xCTString<char>& text, char const* (*name)(T&))
{
    // A missing object and an unreadable name end in the same fallback text. The name function
    // takes a reference, so it is called only when there is an object.
    char const* const szName = object ? name(*object) : nullptr;
    text.AddStr(xCTStr<char>(szName ? szName : invalid));
}

char const* xProjectName(FMOD::EventProject& project)
{
    FMOD_EVENT_PROJECTINFO oInfo{};
    return project.getInfo(&oInfo) == FMOD_OK ? oInfo.name : nullptr;
}
} // namespace

namespace xFMod
{
void GetBankNamesFromProject(FMOD::EventProject& project, xCTVector<xCTString<char>>& names)
{
    // The collector can live on the stack because the walk calls it only while IterateProject
    // runs. The group callback stays empty, as banks are found through events alone.
    _xCFModProjectBankCollector oCollector(names);
    IterateProject(project, xTGroupCall(), xTEventCall(&oCollector, &_xCFModProjectBankCollector::EventFound));
}

void GetGroupFullNamesFromProject(FMOD::EventProject& project, xCTVector<xCTString<char>>& names)
{
    int iGroups = 0;
    if (project.getNumGroups(&iGroups) != FMOD_OK)
        return;
    for (int i = 0; i < iGroups; ++i)
    {
        FMOD::EventGroup* pGroup = nullptr;
        if (project.getGroupByIndex(i, false, &pGroup) != FMOD_OK || !pGroup)
            continue;
        FMOD::EventGroup* pParent = nullptr;
        // Only groups without a parent start a walk. The recursion reaches nested groups itself,
        // so starting from one here would list it again without its parents' path.
        if (pGroup->getParentGroup(&pParent) != FMOD_OK || pParent)
            continue;
        _xFMod_GetGroupFullNames(*pGroup, xCTStr<char>(), 0, names);
    }
}

bool LoadGroupsData(FMOD::EventProject& project, xCTBuffer<xCTString<char>> const& groups)
{
    xCTVector<char*> vNames;
    // The library wants an array of non-const char pointers. They point into the strings of
    // groups, which must stay unchanged until loadSampleData returns.
    for (unsigned i = 0; i < groups.GetCount(); ++i)
        vNames.AddCopy(const_cast<char*>(groups[i].Sz()));
    // The first two arguments are the empty list of event ids, so the selection is made by group
    // name alone.
    return ToStatus(project.loadSampleData(nullptr, 0, vNames.GetData(), int(vNames.GetCount()), c_uEventModeDefault));
}

bool UnloadGroupsData(FMOD::EventProject& project, xCTBuffer<xCTString<char>> const& groups)
{
    for (unsigned i = 0; i < groups.GetCount(); ++i)
    {
        FMOD::EventGroup* pGroup = nullptr;
        // A group that is not found is passed over, and the function returns true whatever was
        // freed.
        if (project.getGroup(groups[i].Sz(), false, &pGroup) == FMOD_OK && pGroup)
            pGroup->freeEventData(nullptr, true);
    }
    return true;
}

xCTStr<char> GetSpeakerModeLabel(int mode)
{
    // The mode is used directly as the index, so the labels have to stay in the order of the
    // library's speaker mode values.
    static xCTStr<char> const c_asLabels[10] = {
        "FMOD_SPEAKERMODE_DEFAULT"_xs,        "FMOD_SPEAKERMODE_MONO"_xs,     "FMOD_SPEAKERMODE_STEREO"_xs,
        "FMOD_SPEAKERMODE_QUAD"_xs,           "FMOD_SPEAKERMODE_SURROUND"_xs, "FMOD_SPEAKERMODE_5POINT1"_xs,
        "FMOD_SPEAKERMODE_7POINT1"_xs,        "FMOD_SPEAKERMODE_SRS5_1_MATRIX"_xs,
        "FMOD_SPEAKERMODE_DOLBY5_1_MATRIX"_xs, "FMOD_SPEAKERMODE_MYEARS"_xs};
    // Past the table there is no label to read.
    if (mode < 0 || mode > 9)
        return "Unknown"_xs;
    return c_asLabels[mode];
}

xCTStr<char> GetDriverCapLabel(unsigned cap)
{
    // Expects a single capability bit, not a mask: 64 gives the PCM32 label, while 0, 1 and a sum
    // such as 2 + 4 = 6 all fall to the default label.
    switch (cap)
    {
    case 2: return "FMOD_CAPS_HARDWARE_EMULATED"_xs;
    case 4: return "FMOD_CAPS_OUTPUT_MULTICHANNEL"_xs;
    case 8: return "FMOD_CAPS_OUTPUT_FORMAT_PCM8"_xs;
    case 16: return "FMOD_CAPS_OUTPUT_FORMAT_PCM16"_xs;
    case 32: return "FMOD_CAPS_OUTPUT_FORMAT_PCM24"_xs;
    case 64: return "FMOD_CAPS_OUTPUT_FORMAT_PCM32"_xs;
    case 128: return "FMOD_CAPS_OUTPUT_FORMAT_PCMFLOAT"_xs;
    case 8192: return "FMOD_CAPS_REVERB_LIMITED"_xs;
    case 16384: return "FMOD_CAPS_LOOPBACK"_xs;
    default: return "FMOD_CAPS_HARDWARE"_xs;
    }
}

xCTStr<char> GetRolloffModeLabel(unsigned rolloff)
{
    // The whole value is compared, not single bits, so a value with further mode bits set falls to
    // "Inverse".
    switch (rolloff)
    {
    case 0x200000: return "Linear"_xs;
    case 0x400000: return "Linear-square"_xs;
    case 0x4000000: return "Custom"_xs;
    default: return "Inverse"_xs;
    }
}

void FormatProject(FMOD::EventProject* project, xCTString<char>& text)
{
    xFormatName(project, "<invalid FModEvtProj>", text, &xProjectName);
}

void FormatGroup(FMOD::EventGroup* group, xCTString<char>& text)
{
    xFormatName(group, "<invalid FMOD::EventGroup>", text, &GetGroupName);
}

void FormatEvent(FMOD::Event* event, xCTString<char>& text)
{
    xFormatName(event, "<invalid FModEvtInst>", text, &GetEventName);
}
} // namespace xFMod

void _xFModGetGroupFullName(FMOD::EventGroup& group, xCTString<char>& name)
{
    FMOD::EventGroup* pParent = nullptr;
    if (group.getParentGroup(&pParent) == FMOD_OK && pParent)
    {
        // Recursion climbs to the top group first and names are appended on the way back. For
        // "battle" inside "music" the parent call adds "music", then this one adds "/" and
        // "battle".
        _xFModGetGroupFullName(*pParent, name);
        name.AddChar('/');
    }
    if (char const* const szName = xFMod::GetGroupName(group))
        name.AddStr(xCTStr<char>(szName));
}

bool _xIsValidFModEventCategoryName(xCTStr<char> const& name)
{
    if (name.IsEmpty() || name.EndsWith('/'))
        return false;
    xCTStr<char> const& sMaster = xFMod::MasterEventCategoryName;
    unsigned const uLength = sMaster.GetLength();
    // The length test comes first and keeps GetAt and memcmp inside the name. "master" itself is
    // valid, being no longer than the prefix, and so is "masterful", whose character at index 6 is
    // "f"; "master/music" is refused.
    bool const bUnderMaster = name.GetLength() > uLength && name.GetAt(uLength) == '/' &&
                              std::memcmp(name.Sz(), sMaster.Sz(), uLength) == 0;
    return !bUnderMaster;
}

xCColor _xCFModEventCategoryGetNameColor(xCTStr<char> const& name)
{
    // The order of the tests decides the colour: blue for the master category, red for a malformed
    // name, orange for a name that cannot be found now, dark green for one that exists.
    if (name.Equals(xFMod::MasterEventCategoryName))
        return xColors::Blue;
    if (!_xIsValidFModEventCategoryName(name))
        return xColors::Red;
    // The lookup comes last, so it runs only when sound is enabled and the event system exists.
    // Without either, a well-formed name shows orange.
    if (g_oFModAudioModule.IsSoundDisabled() || !g_oFModAudioModule.GetEventSystem() ||
        !g_oFModAudioModule.FindEventCategory(name))
        return xColors::Orange;
    return xColors::DarkGreen;
}
