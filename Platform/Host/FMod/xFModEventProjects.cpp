// Event projects in this stand-in's readable format (its grammar heads
// fmod_event.hpp): the reader, the descriptions it builds, and the project,
// group and event calls on them.
#include "xFModEventRecords.h"

#include <fmod_event.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>

namespace xFModHost
{
namespace
{
// The limit is in bytes, and Parse() spells out 127 in its error text, so the two have to change
// together.
constexpr size_t c_uMaxName = 127;
// Bounds the recursion of the group walkers below (FreeGroup, HandOut, FindGroupPath,
// CollectLoaded, FindEventId), each of which goes one call deeper per nested group. The number is
// repeated in Parse()'s error text.
constexpr size_t c_uMaxDepth = 64;
// 4 MiB, as an ini file: far above any project; a larger one is not read.
constexpr sf_count_t c_iMaxProjectBytes = sf_count_t(4) << 20;

// Whether a name taken below the media path names something outside it:
// absolute, or with more ".." segments than the folders before them ("/" and
// "\\" both separate).
bool LeavesRoot(std::string const& path)
{
    // An empty name counts as inside the root here, so a caller that needs a real file name has to
    // test for that itself.
    if (path.empty())
        return false;
    // A colon anywhere is refused, which covers drive prefixes such as "C:" without parsing them.
    if (path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos)
        return true;
    // Folders entered so far, less those left again. "a/../b" goes 1, 0, 1 and stays inside;
    // "a/../../b" goes 1, 0, -1 and is refused at once, even though a later segment might lead
    // back in.
    int iDepth = 0;
    size_t uStart = 0;
    // Runs one step past the last character, so that the final segment, which has no separator
    // after it, is judged like the others.
    for (size_t u = 0; u <= path.size(); ++u)
    {
        if (u < path.size() && path[u] != '/' && path[u] != '\\')
            continue;
        std::string const sSegment = path.substr(uStart, u - uStart);
        if (sSegment == "..")
        {
            if (--iDepth < 0)
                return true;
        }
        else if (!sSegment.empty() && sSegment != ".")
            ++iDepth;
        // Doubled separators give an empty segment, which leaves the depth as it is, as "." does.
        uStart = u + 1;
    }
    return false;
}

// Gives back the sounds, parameters and handles of a whole subtree, children first. The group and
// event objects themselves stay in their unique_ptrs and go when the project is deleted.
void FreeGroup(xSProjGroup& group)
{
    for (auto& pChild : group.m_vGroups)
        FreeGroup(*pChild);
    for (auto& pEvent : group.m_vEvents)
    {
        FreeDescriptionSound(*pEvent);
        FreeParams(*pEvent);
        FreeHandle(pEvent->m_pHandle);
    }
    FreeHandle(group.m_pHandle);
}

// Ends a project whose handles were given out by load(). Instances go first, while the
// descriptions they were made from still exist; the delete comes last because it destroys the
// groups and events that the earlier steps walk. It does not touch the owner's m_vProjects, so the
// caller has to drop the pointer there.
void FreeProject(xSProject* project)
{
    FreeInstances(*project);
    for (auto& pGroup : project->m_vGroups)
        FreeGroup(*pGroup);
    FreeHandle(project->m_pHandle);
    delete project;
}

// Gives every event and group of a subtree its handle and ties each event to its project. It runs
// only after Parse() has succeeded: by then the lists are complete, and a project that failed to
// parse has no handles to give back. The objects are held by unique_ptr, so the addresses put into
// the handles stay valid.
void HandOut(xSProject& project, xSProjGroup& group)
{
    group.m_pHandle = MakeHandle(xEKind::EventGroup, &group);
    for (auto& pEvent : group.m_vEvents)
    {
        pEvent->m_pHandle = MakeHandle(xEKind::Event, pEvent.get());
        pEvent->m_pProject = &project;
        HandOutParams(*pEvent);
    }
    for (auto& pChild : group.m_vGroups)
        HandOut(project, *pChild);
}

// Takes exactly 32 hex digits with no dashes or braces and leaves guid untouched on failure.
// "00112233445566778899aabbccddeeff" gives Data1 0x00112233, Data2 0x4455, Data3 0x6677 and Data4
// 0x88, 0x99 up to 0xff.
bool ParseGuid(std::string const& text, FMOD_GUID& guid)
{
    if (text.size() != 32 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    // The digits were checked above, so strtoul cannot stop early, and at most 8 of them are
    // passed, which fits 32 bits.
    auto hex = [&text](size_t at, size_t n) { return std::strtoul(text.substr(at, n).c_str(), nullptr, 16); };
    guid.Data1 = static_cast<unsigned>(hex(0, 8));
    guid.Data2 = static_cast<unsigned short>(hex(8, 4));
    guid.Data3 = static_cast<unsigned short>(hex(12, 4));
    for (size_t i = 0; i < 8; ++i)
        guid.Data4[i] = static_cast<unsigned char>(hex(16 + 2 * i, 2));
    return true;
}

// The whole text has to be a number: "1.5x" fails because pEnd stops at the "x". value is written
// even on failure, so only the result tells whether it may be used.
bool ParseFloat(std::string const& text, float& value)
{
    char* pEnd = nullptr;
    value = std::strtof(text.c_str(), &pEnd);
    // The test for empty text is needed, since strtof then leaves pEnd on the closing zero and the
    // last test alone would pass.
    return !text.empty() && pEnd && *pEnd == 0;
}

// Decimal and not negative: "-1" and "12ms" both fail. As in ParseFloat, value is overwritten even
// then.
bool ParseInt(std::string const& text, int& value)
{
    char* pEnd = nullptr;
    long const lValue = std::strtol(text.c_str(), &pEnd, 10);
    value = static_cast<int>(lValue);
    return !text.empty() && pEnd && *pEnd == 0 && lValue >= 0 && lValue <= 0x7FFFFFFF;
}

// Splits at commas and trims nothing. "a,,b" gives "a", "" and "b"; a trailing comma adds no item,
// so "a," gives just "a", and an empty text gives an empty list.
std::vector<std::string> SplitList(std::string const& text)
{
    std::vector<std::string> vItems;
    std::stringstream oStream(text);
    std::string sItem;
    while (std::getline(oStream, sItem, ','))
        vItems.push_back(sItem);
    return vItems;
}

// Fills the project from the text; false with the reason.
bool Parse(std::string const& text, std::string const& language, xSProject& project, std::string& error)
{
    // The chain of groups now open, outermost first. These are plain pointers; the project or the
    // parent group owns the objects.
    std::vector<xSProjGroup*> vOpen;
    // Ids seen in the whole file, not per group, because FindEventId() searches across all groups.
    std::set<unsigned> oIds;
    std::istringstream oLines(text);
    std::string sLine;
    int iLine = 0;
    // The event that "param" lines add to; null whenever none may follow.
    xSProjEvent* pLastEvent = nullptr;
    // Always returns false, so a caller can set the message and leave in one statement. iLine
    // counts from 1 and includes blank and comment lines.
    auto fail = [&](std::string const& why) {
        error = "line " + std::to_string(iLine) + ": " + why;
        return false;
    };
    while (std::getline(oLines, sLine))
    {
        ++iLine;
        // A "#" starts a comment wherever it stands, even inside a word, so no name or value can
        // contain one.
        if (size_t const uHash = sLine.find('#'); uHash != std::string::npos)
            sLine.resize(uHash);
        std::istringstream oWords(sLine);
        std::vector<std::string> vWords;
        for (std::string sWord; oWords >> sWord;)
            vWords.push_back(sWord);
        if (vWords.empty())
            continue;
        std::string const& sKey = vWords[0];
        // Only the word after the keyword is measured here, before any statement is told apart, so
        // the limit holds for names of every kind.
        if (vWords.size() > 1 && vWords[1].size() > c_uMaxName)
            return fail("a name longer than 127 bytes");
        // Words are split at blanks, so an empty name could not be written otherwise; a pair of
        // quotes stands for it. Quotes have no other meaning here: a name with a space in it
        // becomes two words.
        if (vWords.size() > 1 && vWords[1] == "\"\"")
            vWords[1].clear();
        // An empty m_sName is the mark for "no project statement yet". Every other statement is
        // therefore refused until a name is set, and a second "project" line falls through to the
        // unknown statement error.
        if (sKey == "project" && vWords.size() == 2 && project.m_sName.empty())
            project.m_sName = vWords[1];
        else if (project.m_sName.empty())
            return fail("the file must start with \"project NAME\"");
        else if (sKey == "category" && vWords.size() == 2)
        {
            // rfind() with position 0 only tests the start of the text. A trailing "/" is refused
            // because load() registers each prefix of the path, and "a/" would yield both "a" and
            // "a/".
            if (vWords[1].empty() || vWords[1].rfind("master", 0) == 0 || vWords[1].back() == '/')
                return fail("a category is a path below master");
            project.m_vCategories.push_back(vWords[1]);
        }
        else if (sKey == "reverb" && vWords.size() == 2)
            project.m_vReverbs.push_back(vWords[1]);
        else if (sKey == "bank" && (vWords.size() == 2 || (vWords.size() == 3 && vWords[2] == "localized")))
            project.m_vBanks.emplace_back(vWords[1], vWords.size() == 3 ? language : std::string());
        else if (sKey == "group" && vWords.size() == 2)
        {
            // Tested before the push: with 64 groups open, a 65th inside them fails.
            if (vOpen.size() >= c_uMaxDepth)
                return fail("groups nested deeper than 64");
            auto pGroup = std::make_unique<xSProjGroup>();
            pGroup->m_sName = vWords[1];
            xSProjGroup* const pParent = vOpen.empty() ? nullptr : vOpen.back();
            pGroup->m_pParent = pParent;
            // The raw pointer is taken before the move on the next line empties pGroup. The object
            // itself does not move, so the pointer stays good.
            vOpen.push_back(pGroup.get());
            (pParent ? pParent->m_vGroups : project.m_vGroups).push_back(std::move(pGroup));
            // From here a "param" line needs a new event first; without this it would attach to an
            // event of the enclosing group.
            pLastEvent = nullptr;
        }
        else if (sKey == "end" && vWords.size() == 1)
        {
            if (vOpen.empty())
                return fail("\"end\" with no group open");
            vOpen.pop_back();
            // Likewise, a parameter cannot reach back to an event of the group just closed.
            pLastEvent = nullptr;
        }
        else if (sKey == "event" && vWords.size() >= 2)
        {
            if (vOpen.empty())
                return fail("an event outside a group");
            auto pEvent = std::make_unique<xSProjEvent>();
            pEvent->m_sName = vWords[1];
            pEvent->m_pParent = vOpen.back();
            bool bHasId = false;
            // The keys may come in any order, and a repeated key overwrites the earlier value.
            // Returning early is harmless to ownership: the unfinished event is still held by
            // pEvent.
            for (size_t i = 2; i < vWords.size(); ++i)
            {
                // Split at the first "=", so the value itself may contain more of them.
                size_t const uEqual = vWords[i].find('=');
                if (uEqual == std::string::npos)
                    return fail("\"" + vWords[i] + "\" is not KEY=VALUE");
                std::string const sName = vWords[i].substr(0, uEqual);
                std::string const sValue = vWords[i].substr(uEqual + 1);
                int iValue = 0;
                bool bOk = true;
                if (sName == "id")
                {
                    bOk = ParseInt(sValue, iValue);
                    pEvent->m_uId = unsigned(iValue);
                    // Only a well-formed id counts as given. This lets 0 be a valid id, which a
                    // test on m_uId alone could not tell from a missing one.
                    bHasId = bOk;
                }
                else if (sName == "guid")
                    bOk = ParseGuid(sValue, pEvent->m_oGuid);
                else if (sName == "length")
                    bOk = ParseInt(sValue, pEvent->m_iLengthMs);
                else if (sName == "mode")
                {
                    bOk = sValue == "2d" || sValue == "3d";
                    pEvent->m_iMode = sValue == "2d" ? 8 : 16;
                }
                else if (sName == "rolloff")
                {
                    // An unknown word ends up as inverse here, the same as the real "inverse"; the
                    // check below tells the two apart and refuses the unknown one.
                    pEvent->m_uRolloff = sValue == "linear"         ? FMOD_3D_LINEARROLLOFF
                                         : sValue == "linearsquare" ? FMOD_3D_LINEARSQUAREROLLOFF
                                         : sValue == "custom"       ? FMOD_3D_CUSTOMROLLOFF
                                                                    : FMOD_3D_INVERSEROLLOFF;
                    bOk = sValue == "inverse" || pEvent->m_uRolloff != FMOD_3D_INVERSEROLLOFF;
                }
                else if (sName == "min")
                    bOk = ParseFloat(sValue, pEvent->m_fMin);
                else if (sName == "max")
                    bOk = ParseFloat(sValue, pEvent->m_fMax);
                else if (sName == "category")
                    pEvent->m_sCategory = sValue;
                else if (sName == "banks")
                {
                    pEvent->m_vBanks = SplitList(sValue);
                    // An event names at most 4 banks; a fifth makes the value bad.
                    bOk = pEvent->m_vBanks.size() <= 4;
                    for (std::string const& sBank : pEvent->m_vBanks)
                    {
                        // Banks are looked up while the file is being read, so a "bank" line has
                        // to stand before the first event that uses it.
                        bool bDeclared = false;
                        for (auto const& rBank : project.m_vBanks)
                            bDeclared = bDeclared || rBank.first == sBank;
                        if (!bDeclared)
                            return fail("the bank \"" + sBank + "\" is not declared");
                    }
                }
                else if (sName == "sounds")
                {
                    pEvent->m_vSounds = SplitList(sValue);
                    // Sound names come from the project file and are meant relative to the media
                    // folder, so one such as "../x.wav" stops the load.
                    for (std::string const& sSound : pEvent->m_vSounds)
                        if (LeavesRoot(sSound))
                            return fail("the sound \"" + sSound + "\" leaves the media folder");
                }
                else if (sName == "loop")
                {
                    bOk = sValue == "0" || sValue == "1";
                    pEvent->m_bLoop = sValue == "1";
                }
                else if (sName == "maxplaybacks")
                    bOk = ParseInt(sValue, pEvent->m_iMaxPlaybacks);
                else if (sName == "fadeout")
                    bOk = ParseInt(sValue, pEvent->m_iFadeOutMs);
                else
                    return fail("unknown event key \"" + sName + "\"");
                if (!bOk)
                    return fail("bad value for \"" + sName + "\"");
            }
            // Checked after all keys are read, since the id need not come first.
            if (!bHasId)
                return fail("the event has no id");
            // insert() reports false for an id already present. Uniqueness is what lets
            // FindEventId() stop at its first match.
            if (!oIds.insert(pEvent->m_uId).second)
                return fail("the id " + std::to_string(pEvent->m_uId) + " is used twice");
            // Set before the move below, which leaves pEvent empty.
            pLastEvent = pEvent.get();
            vOpen.back()->m_vEvents.push_back(std::move(pEvent));
        }
        else if (sKey == "param" && vWords.size() == 4)
        {
            // Parameters belong to the latest event line, and a "group" or "end" line in between
            // breaks that link.
            if (!pLastEvent)
                return fail("a parameter with no event");
            xSEventParam oParam;
            oParam.m_sName = vWords[1];
            if (!ParseFloat(vWords[2], oParam.m_fMin) || !ParseFloat(vWords[3], oParam.m_fMax))
                return fail("bad parameter range");
            pLastEvent->m_vParams.push_back(oParam);
        }
        else
            return fail("unknown statement \"" + sKey + "\"");
    }
    // Reached by an empty file or one holding only comments, where no statement ever ran into the
    // check above.
    if (project.m_sName.empty())
        return fail("no project statement");
    // Each group needs its own "end", so a file that stops early inside a group is noticed. The
    // innermost open group is the one named.
    if (!vOpen.empty())
        return fail("the group \"" + vOpen.back()->m_sName + "\" is not closed: the file is cut");
    return true;
}

// Follows a path such as "music/boss" one segment per call: "music" is matched in this list, then
// "boss" in that group's children. The first group with a matching name decides; if the rest is
// not found below it, later siblings of the same name are not tried. Names are compared exactly,
// case included.
xSProjGroup* FindGroupPath(std::vector<std::unique_ptr<xSProjGroup>> const& groups, std::string const& path)
{
    size_t const uSlash = path.find('/');
    std::string const sHead = path.substr(0, uSlash);
    for (auto const& pGroup : groups)
        if (pGroup->m_sName == sHead)
            return uSlash == std::string::npos ? pGroup.get() : FindGroupPath(pGroup->m_vGroups, path.substr(uSlash + 1));
    return nullptr;
}

// Adds the full path of each loaded group, parents before children, without the project's name. A
// child is visited even when its parent is not loaded, as the flag is kept per group.
void CollectLoaded(xSProjGroup const& group, std::string const& prefix, std::vector<std::string>& names)
{
    std::string const sName = prefix.empty() ? group.m_sName : prefix + "/" + group.m_sName;
    if (group.m_bDataLoaded)
        names.push_back(sName);
    for (auto const& pChild : group.m_vGroups)
        CollectLoaded(*pChild, sName, names);
}

// Sets an output to null ahead of the checks, so a call that fails early leaves no stale pointer
// behind. A null out is allowed here and is judged later by the caller.
template <class T>
void Clear(T** out)
{
    if (out)
        *out = nullptr;
}

} // namespace

// Frees all projects of an event system and counts each one as a release, as
// EventProject::release() does. The list is emptied only after the loop, which is still walking
// it.
void ReleaseProjects(xSEventSystem& events)
{
    for (xSProject* pProject : events.m_vProjects)
    {
        ++GetHost().m_uProjectReleases;
        FreeProject(pProject);
    }
    events.m_vProjects.clear();
}

// Reports on the most recently added event system only, and gives an empty list when there is
// none. The names and counts are copied, so the result outlives the projects.
std::vector<xHost::xSFModProjectInfo> DescribeProjects()
{
    std::vector<xHost::xSFModProjectInfo> vInfos;
    std::vector<xSEventSystem*> const& vSystems = GetHost().m_vEventSystems;
    if (vSystems.empty())
        return vInfos;
    for (xSProject const* pProject : vSystems.back()->m_vProjects)
    {
        xHost::xSFModProjectInfo oInfo;
        oInfo.m_sName = pProject->m_sName;
        oInfo.m_vBanks = pProject->m_vBanks;
        oInfo.m_uSampleDataRequests = pProject->m_uSampleDataRequests;
        oInfo.m_uLastSampleDataNames = pProject->m_uLastSampleDataNames;
        for (auto const& pGroup : pProject->m_vGroups)
            CollectLoaded(*pGroup, std::string(), oInfo.m_vLoadedGroups);
        vInfos.push_back(oInfo);
    }
    return vInfos;
}
} // namespace xFModHost

using namespace xFModHost;

namespace
{
xSProject* FindProject(FMOD::EventProject const* handle) { return ResolveAs<xSProject>(handle, xEKind::Project); }
xSProjGroup* FindGroup(FMOD::EventGroup const* handle) { return ResolveAs<xSProjGroup>(handle, xEKind::EventGroup); }

// Turns a lookup result into an API result. A null object means "not found", so callers can pass a
// Find function's result straight in; a null out is reported first, whether or not the object was
// found.
template <class T, class H>
FMOD_RESULT Give(T* object, H** out)
{
    if (!out)
        return FMOD_ERR_INVALID_PARAM;
    *out = object ? static_cast<H*>(object->m_pHandle) : nullptr;
    return object ? FMOD_OK : FMOD_ERR_EVENT_NOTFOUND;
}

template <class T>
FMOD_RESULT GiveCount(std::vector<T> const& items, int* count)
{
    if (!count)
        return FMOD_ERR_INVALID_PARAM;
    *count = int(items.size());
    return FMOD_OK;
}

// Valid indexes run from 0 to size - 1; one outside that range is a bad parameter rather than "not
// found".
template <class T, class H>
FMOD_RESULT GiveAt(std::vector<std::unique_ptr<T>> const& items, int index, H** out)
{
    if (index < 0 || size_t(index) >= items.size())
        return FMOD_ERR_INVALID_PARAM;
    return Give(items[size_t(index)].get(), out);
}

// The description in information-only mode, else a fresh instance of it.
FMOD_RESULT GiveEvent(xSProjEvent* description, FMOD_EVENT_MODE mode, FMOD::Event** out)
{
    // Checked before MakeInstance() below, so no instance is made that could not be handed back.
    if (!out)
        return FMOD_ERR_INVALID_PARAM;
    if (!description)
        return FMOD_ERR_EVENT_NOTFOUND;
    // The mode is a set of bits, so other flags may be set along with this one.
    if (mode & FMOD_EVENT_INFOONLY)
        return Give(description, out);
    xSProjEvent* const pInstance = MakeInstance(*description);
    if (!pInstance)
        return FMOD_ERR_MEMORY;
    return Give(pInstance, out);
}

// The last "/" parts the event from its groups: "music/boss/intro" looks for "intro" in the group
// "music/boss". A name without a "/" finds nothing, since every event lives in a group.
xSProjEvent* FindEventPath(xSProject& project, std::string const& path)
{
    size_t const uSlash = path.rfind('/');
    if (uSlash == std::string::npos)
        return nullptr;
    xSProjGroup* const pGroup = FindGroupPath(project.m_vGroups, path.substr(0, uSlash));
    if (!pGroup)
        return nullptr;
    for (auto const& pEvent : pGroup->m_vEvents)
        if (pEvent->m_sName == path.substr(uSlash + 1))
            return pEvent.get();
    return nullptr;
}

// Searches depth first: a group's own events, then its subgroups, then the next group. Ids are
// unique within one project but may repeat between projects, so the search has to start from a
// single project's groups.
xSProjEvent* FindEventId(std::vector<std::unique_ptr<xSProjGroup>> const& groups, unsigned id)
{
    for (auto const& pGroup : groups)
    {
        for (auto const& pEvent : pGroup->m_vEvents)
            if (pEvent->m_uId == id)
                return pEvent.get();
        if (xSProjEvent* const pFound = FindEventId(pGroup->m_vGroups, id))
            return pFound;
    }
    return nullptr;
}
} // namespace

namespace FMOD
{
// Reads and parses the file, then attaches the result to the event system. Categories, handles and
// the project list are touched only after parsing has succeeded, so a bad file leaves the event
// system as it was. The first argument is always used as a file name below the media path.
FMOD_RESULT EventSystem::load(const char* name_or_data, void*, EventProject** project)
{
    xFMOD_API_LOCK;
    Clear(project);
    xSEventSystem* const pEvents = ResolveAs<xSEventSystem>(this, xEKind::EventSystem);
    if (!pEvents)
        return FMOD_ERR_INVALID_HANDLE;
    if (!name_or_data || !project)
        return FMOD_ERR_INVALID_PARAM;
    xSSystem const* const pSystem = ResolveAs<xSSystem>(pEvents->m_pSystem, xEKind::System);
    if (!pSystem)
        return FMOD_ERR_INVALID_HANDLE;
    // The two parts are joined as they are; no separator is put between them.
    std::string const sPath = pEvents->m_sMediaPath + name_or_data;
    xCByteSource oSource;
    if (FMOD_RESULT const eResult = oSource.OpenFile(*pSystem, sPath.c_str()); eResult != FMOD_OK)
    {
        xFMOD_LOG_ERROR("EventSystem::load(\"%s\"): the file cannot be opened", sPath.c_str());
        return eResult;
    }
    // Has to come before the buffer is made, which takes its size from the file.
    if (oSource.GetSize() > c_iMaxProjectBytes)
    {
        xFMOD_LOG_ERROR("EventSystem::load(\"%s\"): the file holds %lld bytes, more than the %lld a project may "
                        "hold: it is not read",
                        sPath.c_str(), static_cast<long long>(oSource.GetSize()),
                        static_cast<long long>(c_iMaxProjectBytes));
        return FMOD_ERR_FILE_BAD;
    }
    std::string sText(static_cast<size_t>(oSource.GetSize()), '\0');
    // A short read counts as a failure too; otherwise the zeros left at the end of the buffer
    // would be parsed as text.
    bool const bRead = oSource.Read(sText.data(), oSource.GetSize()) == oSource.GetSize() && !oSource.HasFailed();
    oSource.Close();
    if (!bRead)
    {
        xFMOD_LOG_ERROR("EventSystem::load(\"%s\"): the file cannot be read", sPath.c_str());
        return FMOD_ERR_FILE_BAD;
    }
    // Held by unique_ptr until the end, so a parse error frees the half-built project. A plain
    // delete is enough there, as no handle has been made yet.
    auto pProject = std::make_unique<xSProject>();
    std::string sError;
    if (!Parse(sText, pEvents->m_sLanguage, *pProject, sError))
    {
        xFMOD_LOG_ERROR("EventSystem::load(\"%s\"): %s", sPath.c_str(), sError.c_str());
        return FMOD_ERR_FILE_BAD;
    }
    // release() finds the list to remove the project from through this pointer.
    pProject->m_pOwner = pEvents;
    pProject->m_pHandle = MakeHandle(xEKind::Project, pProject.get());
    for (std::string const& sPath : pProject->m_vCategories)
        for (size_t uEnd = sPath.find('/'); ; uEnd = sPath.find('/', uEnd + 1))
        {
            std::string const sPrefix = sPath.substr(0, uEnd);
            // Categories are kept by the event system, so two paths or two projects that share a
            // prefix share one entry instead of adding it twice.
            bool bKnown = false;
            for (auto const& rCategory : pEvents->m_vCategories)
                bKnown = bKnown || rCategory.first == sPrefix;
            if (!bKnown)
            {
                auto pCategory = std::make_unique<xSCategory>();
                pCategory->m_pHandle = MakeHandle(xEKind::Category, pCategory.get());
                pEvents->m_vCategories.emplace_back(sPrefix, std::move(pCategory));
            }
            if (uEnd == std::string::npos)
                break;
        }
    for (auto& pGroup : pProject->m_vGroups)
        HandOut(*pProject, *pGroup);
    // Ownership passes to the list here. From now on the project has to end through FreeProject(),
    // which gives back its handles before deleting it.
    pEvents->m_vProjects.push_back(pProject.release());
    ++GetHost().m_uProjectLoads;
    *project = static_cast<EventProject*>(pEvents->m_vProjects.back()->m_pHandle);
    return FMOD_OK;
}

// The first segment names the project and the rest is a group path inside it: "game/music/boss"
// looks for "music/boss" in "game". Without a "/" nothing is found. The first project with that
// name decides, even if the group is missing there.
FMOD_RESULT EventSystem::getGroup(const char* name, bool, EventGroup** group)
{
    xFMOD_API_LOCK;
    Clear(group);
    xSEventSystem* const pEvents = ResolveAs<xSEventSystem>(this, xEKind::EventSystem);
    if (!pEvents)
        return FMOD_ERR_INVALID_HANDLE;
    std::string const sPath = name ? name : "";
    size_t const uSlash = sPath.find('/');
    for (xSProject* pProject : pEvents->m_vProjects)
        if (uSlash != std::string::npos && pProject->m_sName == sPath.substr(0, uSlash))
            return Give(FindGroupPath(pProject->m_vGroups, sPath.substr(uSlash + 1)), group);
    return FMOD_ERR_EVENT_NOTFOUND;
}

// Only the name is looked up; every declared reverb fills prop with the same fixed values. index
// may be null.
FMOD_RESULT EventSystem::getReverbPreset(const char* name, FMOD_REVERB_PROPERTIES* prop, int* index)
{
    xFMOD_API_LOCK;
    xSEventSystem* const pEvents = ResolveAs<xSEventSystem>(this, xEKind::EventSystem);
    if (!pEvents)
        return FMOD_ERR_INVALID_HANDLE;
    if (!name || !prop)
        return FMOD_ERR_INVALID_PARAM;
    // Counts on across projects in load order: if the first project declares 2 reverbs, the first
    // one of the second project has index 2.
    int iIndex = 0;
    for (xSProject const* pProject : pEvents->m_vProjects)
        for (std::string const& sReverb : pProject->m_vReverbs)
        {
            if (sReverb == name)
            {
                *prop = FMOD_REVERB_PROPERTIES{0,      -1,   1.0f,   -10000, -10000, 0,       1.0f,   1.0f, 1.0f, -2602,
                                               0.007f, 200,  0.011f, 0.25f,  0.0f,   5000.0f, 250.0f, 0.0f, 0.0f, 0x33F};
                if (index)
                    *index = iIndex;
                return FMOD_OK;
            }
            ++iIndex;
        }
    return FMOD_ERR_EVENT_NOTFOUND;
}

// Frees the project together with its instances, so its handles and the name pointers given out by
// getInfo() end here as well.
FMOD_RESULT EventProject::release()
{
    xFMOD_API_LOCK;
    xSProject* const pProject = FindProject(this);
    if (!pProject)
        return FMOD_ERR_INVALID_HANDLE;
    // The reference leads to the owner's list, not into the project. The entry is erased before
    // FreeProject(), so the list never holds a deleted project that ReleaseProjects() would free
    // again.
    std::vector<xSProject*>& vProjects = pProject->m_pOwner->m_vProjects;
    vProjects.erase(std::remove(vProjects.begin(), vProjects.end(), pProject), vProjects.end());
    ++GetHost().m_uProjectReleases;
    FreeProject(pProject);
    return FMOD_OK;
}

FMOD_RESULT EventProject::getInfo(FMOD_EVENT_PROJECTINFO* info)
{
    xFMOD_API_LOCK;
    xSProject* const pProject = FindProject(this);
    if (!pProject)
        return FMOD_ERR_INVALID_HANDLE;
    if (!info)
        return FMOD_ERR_INVALID_PARAM;
    // Points into the project's own string rather than a copy, so it is valid only until the
    // project is released. The group count covers the top level only.
    info->name = pProject->m_sName.data();
    info->numgroups = unsigned(pProject->m_vGroups.size());
    return FMOD_OK;
}

FMOD_RESULT EventProject::getNumGroups(int* numgroups)
{
    xFMOD_API_LOCK;
    xSProject* const pProject = FindProject(this);
    if (!pProject)
        return FMOD_ERR_INVALID_HANDLE;
    return GiveCount(pProject->m_vGroups, numgroups);
}

// Counts top-level groups only, in file order; deeper ones are reached through
// EventGroup::getGroupByIndex().
FMOD_RESULT EventProject::getGroupByIndex(int index, bool, EventGroup** group)
{
    xFMOD_API_LOCK;
    Clear(group);
    xSProject* const pProject = FindProject(this);
    if (!pProject)
        return FMOD_ERR_INVALID_HANDLE;
    return GiveAt(pProject->m_vGroups, index, group);
}

FMOD_RESULT EventProject::getGroup(const char* name, bool, EventGroup** group)
{
    xFMOD_API_LOCK;
    Clear(group);
    xSProject* const pProject = FindProject(this);
    if (!pProject)
        return FMOD_ERR_INVALID_HANDLE;
    return Give(FindGroupPath(pProject->m_vGroups, name ? name : ""), group);
}

// A null name is treated as an empty one, which has no "/" and so ends as "not found".
FMOD_RESULT EventProject::getEvent(const char* name, FMOD_EVENT_MODE mode, Event** event)
{
    xFMOD_API_LOCK;
    Clear(event);
    xSProject* const pProject = FindProject(this);
    if (!pProject)
        return FMOD_ERR_INVALID_HANDLE;
    return GiveEvent(FindEventPath(*pProject, name ? name : ""), mode, event);
}

FMOD_RESULT EventProject::getEventByProjectID(unsigned int projectid, FMOD_EVENT_MODE mode, Event** event)
{
    xFMOD_API_LOCK;
    Clear(event);
    xSProject* const pProject = FindProject(this);
    if (!pProject)
        return FMOD_ERR_INVALID_HANDLE;
    return GiveEvent(FindEventId(pProject->m_vGroups, projectid), mode, event);
}

// Marks the named groups as loaded; no sample file is read here. One bad name does not stop the
// rest: with three names and the second unknown, the first and third are marked and the result is
// FMOD_ERR_EVENT_NOTFOUND.
FMOD_RESULT EventProject::loadSampleData(int*, int, char** groupname_array, int sizeof_groupname_array,
                                         FMOD_EVENT_MODE)
{
    xFMOD_API_LOCK;
    xSProject* const pProject = FindProject(this);
    if (!pProject)
        return FMOD_ERR_INVALID_HANDLE;
    ++pProject->m_uSampleDataRequests;
    // A negative count is recorded as 0, matching the loop below, which then does not run. Such a
    // request still counts and returns FMOD_OK.
    pProject->m_uLastSampleDataNames = sizeof_groupname_array > 0 ? unsigned(sizeof_groupname_array) : 0u;
    FMOD_RESULT eResult = FMOD_OK;
    for (int i = 0; i < sizeof_groupname_array; ++i)
    {
        // A null array or a null entry is handled like an unknown name.
        xSProjGroup* const pGroup =
            groupname_array && groupname_array[i] ? FindGroupPath(pProject->m_vGroups, groupname_array[i]) : nullptr;
        // Only the named group gets the flag; its subgroups keep their own.
        if (pGroup)
            pGroup->m_bDataLoaded = true;
        else
            eResult = FMOD_ERR_EVENT_NOTFOUND;
    }
    return eResult;
}

// Both outputs are optional. The name points into the group's own string, so it lasts only as long
// as the project; the index is 0 for every group.
FMOD_RESULT EventGroup::getInfo(int* index, char** name)
{
    xFMOD_API_LOCK;
    Clear(name);
    xSProjGroup* const pGroup = FindGroup(this);
    if (!pGroup)
        return FMOD_ERR_INVALID_HANDLE;
    if (name)
        *name = pGroup->m_sName.data();
    if (index)
        *index = 0;
    return FMOD_OK;
}

// A top-level group has no parent: the call then succeeds and leaves the output null, so callers
// have to test the pointer and not just the result.
FMOD_RESULT EventGroup::getParentGroup(EventGroup** group)
{
    xFMOD_API_LOCK;
    Clear(group);
    xSProjGroup* const pGroup = FindGroup(this);
    if (!pGroup)
        return FMOD_ERR_INVALID_HANDLE;
    if (group && pGroup->m_pParent)
        *group = static_cast<EventGroup*>(pGroup->m_pParent->m_pHandle);
    return FMOD_OK;
}

FMOD_RESULT EventGroup::getNumGroups(int* numgroups)
{
    xFMOD_API_LOCK;
    xSProjGroup* const pGroup = FindGroup(this);
    if (!pGroup)
        return FMOD_ERR_INVALID_HANDLE;
    return GiveCount(pGroup->m_vGroups, numgroups);
}

FMOD_RESULT EventGroup::getGroupByIndex(int index, bool, EventGroup** group)
{
    xFMOD_API_LOCK;
    Clear(group);
    xSProjGroup* const pGroup = FindGroup(this);
    if (!pGroup)
        return FMOD_ERR_INVALID_HANDLE;
    return GiveAt(pGroup->m_vGroups, index, group);
}

FMOD_RESULT EventGroup::getNumEvents(int* numevents)
{
    xFMOD_API_LOCK;
    xSProjGroup* const pGroup = FindGroup(this);
    if (!pGroup)
        return FMOD_ERR_INVALID_HANDLE;
    return GiveCount(pGroup->m_vEvents, numevents);
}

// Gives the handle of the description itself whatever mode is passed, and makes no instance,
// unlike the project's getEvent() calls, which go through GiveEvent().
FMOD_RESULT EventGroup::getEventByIndex(int index, FMOD_EVENT_MODE, Event** event)
{
    xFMOD_API_LOCK;
    Clear(event);
    xSProjGroup* const pGroup = FindGroup(this);
    if (!pGroup)
        return FMOD_ERR_INVALID_HANDLE;
    return GiveAt(pGroup->m_vEvents, index, event);
}

// Sets the same per-group flag as loadSampleData(), which DescribeProjects() reports. Subgroups
// are not marked, and the request counters stay as they are.
FMOD_RESULT EventGroup::loadEventData(FMOD_EVENT_RESOURCE, FMOD_EVENT_MODE)
{
    xFMOD_API_LOCK;
    xSProjGroup* const pGroup = FindGroup(this);
    if (!pGroup)
        return FMOD_ERR_INVALID_HANDLE;
    pGroup->m_bDataLoaded = true;
    return FMOD_OK;
}

// Clears the flag for the group as a whole, whichever call set it; the event argument is not used,
// and subgroups keep their flags.
FMOD_RESULT EventGroup::freeEventData(Event*, bool)
{
    xFMOD_API_LOCK;
    xSProjGroup* const pGroup = FindGroup(this);
    if (!pGroup)
        return FMOD_ERR_INVALID_HANDLE;
    pGroup->m_bDataLoaded = false;
    return FMOD_OK;
}

} // namespace FMOD
