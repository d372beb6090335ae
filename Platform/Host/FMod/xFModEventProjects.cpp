// Projects, groups and events of the event system: no project format loads
// yet, so a load fails with a logged line and every call on a project, group
// or event (none can exist) answers an invalid handle.
#include "xFModObjects.h"

#include <fmod_event.hpp>

namespace
{
FMOD_RESULT xNoObject(char const* call)
{
    xFMOD_LOG_ERROR("%s: event projects are not supported yet", call);
    return FMOD_ERR_INVALID_HANDLE;
}

template <class T>
void xClear(T** out)
{
    if (out)
        *out = nullptr;
}
} // namespace

namespace FMOD
{
FMOD_RESULT EventSystem::load(const char* name_or_data, void*, EventProject** project)
{
    xClear(project);
    if (!xFModHost::ResolveAs<xFModHost::xSEventSystem>(this, xFModHost::xEKind::EventSystem))
        return FMOD_ERR_INVALID_HANDLE;
    xFMOD_LOG_ERROR("EventSystem::load(\"%s\"): event projects are not supported yet",
                    name_or_data ? name_or_data : "");
    return FMOD_ERR_EVENT_NOTFOUND;
}

FMOD_RESULT EventProject::release() { return xNoObject("EventProject::release"); }
FMOD_RESULT EventProject::getInfo(FMOD_EVENT_PROJECTINFO*) { return xNoObject("EventProject::getInfo"); }
FMOD_RESULT EventProject::getNumGroups(int*) { return xNoObject("EventProject::getNumGroups"); }
FMOD_RESULT EventProject::getGroupByIndex(int, bool, EventGroup** group)
{
    xClear(group);
    return xNoObject("EventProject::getGroupByIndex");
}
FMOD_RESULT EventProject::getGroup(const char*, bool, EventGroup** group)
{
    xClear(group);
    return xNoObject("EventProject::getGroup");
}
FMOD_RESULT EventProject::getEvent(const char*, FMOD_EVENT_MODE, Event** event)
{
    xClear(event);
    return xNoObject("EventProject::getEvent");
}
FMOD_RESULT EventProject::getEventByProjectID(unsigned int, FMOD_EVENT_MODE, Event** event)
{
    xClear(event);
    return xNoObject("EventProject::getEventByProjectID");
}
FMOD_RESULT EventProject::loadSampleData(int*, int, char**, int, FMOD_EVENT_MODE)
{
    return xNoObject("EventProject::loadSampleData");
}

FMOD_RESULT EventGroup::getInfo(int*, char** name)
{
    xClear(name);
    return xNoObject("EventGroup::getInfo");
}
FMOD_RESULT EventGroup::getParentGroup(EventGroup** group)
{
    xClear(group);
    return xNoObject("EventGroup::getParentGroup");
}
FMOD_RESULT EventGroup::getNumGroups(int*) { return xNoObject("EventGroup::getNumGroups"); }
FMOD_RESULT EventGroup::getGroupByIndex(int, bool, EventGroup** group)
{
    xClear(group);
    return xNoObject("EventGroup::getGroupByIndex");
}
FMOD_RESULT EventGroup::getNumEvents(int*) { return xNoObject("EventGroup::getNumEvents"); }
FMOD_RESULT EventGroup::getEventByIndex(int, FMOD_EVENT_MODE, Event** event)
{
    xClear(event);
    return xNoObject("EventGroup::getEventByIndex");
}
FMOD_RESULT EventGroup::loadEventData(FMOD_EVENT_RESOURCE, FMOD_EVENT_MODE)
{
    return xNoObject("EventGroup::loadEventData");
}
FMOD_RESULT EventGroup::freeEventData(Event*, bool) { return xNoObject("EventGroup::freeEventData"); }

FMOD_RESULT Event::start() { return xNoObject("Event::start"); }
FMOD_RESULT Event::stop(bool) { return xNoObject("Event::stop"); }
FMOD_RESULT Event::release(bool, bool) { return xNoObject("Event::release"); }
FMOD_RESULT Event::getInfo(int*, char** name, FMOD_EVENT_INFO*)
{
    xClear(name);
    return xNoObject("Event::getInfo");
}
FMOD_RESULT Event::getParentGroup(EventGroup** group)
{
    xClear(group);
    return xNoObject("Event::getParentGroup");
}
FMOD_RESULT Event::getPropertyByIndex(int, void*, bool) { return xNoObject("Event::getPropertyByIndex"); }
FMOD_RESULT Event::setPropertyByIndex(int, void*, bool) { return xNoObject("Event::setPropertyByIndex"); }
FMOD_RESULT Event::set3DAttributes(const FMOD_VECTOR*, const FMOD_VECTOR*, const FMOD_VECTOR*)
{
    return xNoObject("Event::set3DAttributes");
}
FMOD_RESULT Event::get3DAttributes(FMOD_VECTOR*, FMOD_VECTOR*, FMOD_VECTOR*)
{
    return xNoObject("Event::get3DAttributes");
}
FMOD_RESULT Event::setUserData(void*) { return xNoObject("Event::setUserData"); }
FMOD_RESULT Event::getUserData(void** userdata)
{
    xClear(userdata);
    return xNoObject("Event::getUserData");
}
} // namespace FMOD
