// The thin layer through which the audio code talks to the event system: one
// error convention for every library call, the values the wrappers rely on,
// the walks over projects and groups, label tables and the category-name rule.
#pragma once

#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Strings/xStr.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Values/xColor.h"
#include "Common/Math/Values/xVec3.h"

#include <fmod_event.hpp>

namespace xFMod
{
constexpr int c_iPropertyMode = 14;
constexpr int c_iPropertyRolloff = 16;
constexpr int c_iPropertyMinDistance = 17;
constexpr int c_iPropertyMaxDistance = 18;
constexpr int c_iMode2d = 8;
constexpr int c_iMode3d = 16;
constexpr unsigned c_uEventModeDefault = 0;
constexpr unsigned c_uEventModeInfoOnly = 4;
constexpr int c_iPitchUnitTones = 3;
constexpr int c_iCallbackStolen = 3;
constexpr int c_iCallbackFinished = 4;
constexpr unsigned c_uResourceStreamsAndSamples = 0;
constexpr unsigned c_uMaxWaveBanks = 4;

extern xCTStr<char> const MasterEventCategoryName;   // "master"
extern xCTStr<char> const DefaultEventPitchUnitHelp; // "Expressed in 'tones' unit"
extern xCUnit const DefaultPitchUnit;                // "t", "tones"

// True for result 0; otherwise the diagnostic text is built and dropped.
bool ToStatus(int result);
// The description of a result code: "Unknown error." outside 0-95.
char const* GetErrorText(int result);

bool IsEvent2d(FMOD::Event& event);
int SetEvent2d(FMOD::Event& event, bool thisInstanceOnly);
int SetEvent3d(FMOD::Event& event, bool thisInstanceOnly);
char const* GetEventName(FMOD::Event& event);
bool HaveEventsSameGuid(FMOD::Event& a, FMOD::Event& b);
int SetEvent3dAttributes(FMOD::Event& event, xCVec3 const& position);
int SetEvent3dAttributes(FMOD::Event& event, xCVec3 const& position, xCVec3 const& velocity);
int GetEvent3dAttributes(FMOD::Event& event, xCVec3& position);
int GetEvent3dAttributes(FMOD::Event& event, xCVec3& position, xCVec3& velocity);
float GetEvent3dMinDistance(FMOD::Event& event);
float GetEvent3dMaxDistance(FMOD::Event& event);
int SetEventUserData(FMOD::Event& event, void* data);
void* GetEventUserData(FMOD::Event& event);
int StartEvent(FMOD::Event& event);
// Starts the event and gives it back (menus start events found by full name).
FMOD::Event* StartEventFromDesc(FMOD::Event* event);
int StopEvent(FMOD::Event& event, bool immediate);
int ReleaseEvent(FMOD::Event& event);
// The loading screen steps the event system while it draws.
int UpdateEventSystem(FMOD::EventSystem& eventSystem);

char const* GetGroupName(FMOD::EventGroup& group);
// Append "parent/.../name".
void ComputeGroupFullName(FMOD::EventGroup& group, xCTString<char>& name);
void GetEventFullName(FMOD::Event& event, xCTString<char>& name);
bool SyncLoadEventGroupData(FMOD::EventGroup& group);
bool SyncUnloadEventGroupData(FMOD::EventGroup& group);

using xTGroupCall = xCTCall1<FMOD::EventGroup&>;
using xTEventCall = xCTCall1<FMOD::Event&>;
// Depth first: a group, then its sub-groups, then its own events.
void IterateGroup(FMOD::EventGroup& group, xTGroupCall const& onGroup, xTEventCall const& onEvent);
int IterateProject(FMOD::EventProject& project, xTGroupCall const& onGroup, xTEventCall const& onEvent);
// Distinct names in first-seen order.
void GetBankNamesFromProject(FMOD::EventProject& project, xCTVector<xCTString<char>>& names);
// Pre-order; an empty-named group hides its subtree.
void GetGroupFullNamesFromProject(FMOD::EventProject& project, xCTVector<xCTString<char>>& names);
bool LoadGroupsData(FMOD::EventProject& project, xCTBuffer<xCTString<char>> const& groups);
bool UnloadGroupsData(FMOD::EventProject& project, xCTBuffer<xCTString<char>> const& groups);

// "Unknown" outside 0-9.
xCTStr<char> GetSpeakerModeLabel(int mode);
xCTStr<char> GetDriverCapLabel(unsigned cap);
xCTStr<char> GetRolloffModeLabel(unsigned rolloff);

// Appends the object's name, or the invalid-object text.
void FormatProject(FMOD::EventProject* project, xCTString<char>& text);
void FormatGroup(FMOD::EventGroup* group, xCTString<char>& text);
void FormatEvent(FMOD::Event* event, xCTString<char>& text);
} // namespace xFMod

// The text formatters of the three objects: the name, or the invalid-object
// text, as 8-bit characters in narrow and wide strings alike.
template <class TChar>
void _xFModAppendNarrow(xCTString<char> const& text, xCTString<TChar>& out)
{
    for (unsigned i = 0; i < text.GetLength(); ++i)
        out._AddChar(TChar(static_cast<unsigned char>(text.Sz()[i])));
}

// An FMOD object's text through its formatter above.
template <class T, void (*t_pfFormat)(T*, xCTString<char>&), class TChar>
struct _xSTFModStringFormat
{
    static void Format(T const& object, xCTString<TChar>& out, xITypeFormatParam&)
    {
        xCTString<char> sText;
        t_pfFormat(const_cast<T*>(&object), sText);
        _xFModAppendNarrow(sText, out);
    }
};

template <class TChar>
struct xSTStringFormat<FMOD::EventProject, TChar>
    : _xSTFModStringFormat<FMOD::EventProject, &xFMod::FormatProject, TChar>
{
};

template <class TChar>
struct xSTStringFormat<FMOD::EventGroup, TChar> : _xSTFModStringFormat<FMOD::EventGroup, &xFMod::FormatGroup, TChar>
{
};

template <class TChar>
struct xSTStringFormat<FMOD::Event, TChar> : _xSTFModStringFormat<FMOD::Event, &xFMod::FormatEvent, TChar>
{
};

void _xFModGetGroupFullName(FMOD::EventGroup& group, xCTString<char>& name);
// A path below "master": not empty, not ending with "/", not starting with "master/".
bool _xIsValidFModEventCategoryName(xCTStr<char> const& name);
xCColor _xCFModEventCategoryGetNameColor(xCTStr<char> const& name);
