// Damaged event projects through the sound library stand-in: the bytes are
// the ".fev" file, read through file callbacks; a project that loads is
// walked (groups, events, their information and properties) and released.
#include "xFModFuzzFile.h"
#include "xHost/xHostFMod.h"
#include "xHost/xHostLog.h"

#include <fmod_event.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
void QuietLog(int, char const*, char const*, void*) {}

struct xSFuzzEvents
{
    FMOD::EventSystem* m_pEvents = nullptr;
    xSFuzzEvents()
    {
        xHost::SetLogSink(QuietLog, nullptr);
        FMOD_EventSystem_Create(&m_pEvents);
        m_pEvents->init(8, FMOD_INIT_3D_RIGHTHANDED, nullptr, FMOD_EVENT_INIT_NORMAL);
        FMOD::System* pSystem = nullptr;
        m_pEvents->getSystemObject(&pSystem);
        pSystem->setFileSystem(FuzzOpen, FuzzClose, FuzzRead, FuzzSeek, nullptr, nullptr, -1);
    }
    ~xSFuzzEvents() { m_pEvents->release(); }
};

xSFuzzEvents* g_pEvents = nullptr;

void Walk(FMOD::EventGroup& group, int depth)
{
    char* szName = nullptr;
    group.getInfo(nullptr, &szName);
    group.loadEventData(FMOD_EVENT_RESOURCE_STREAMS_AND_SAMPLES, FMOD_EVENT_DEFAULT);
    int iEvents = 0;
    group.getNumEvents(&iEvents);
    for (int i = 0; i < iEvents; ++i)
    {
        FMOD::Event* pEvent = nullptr;
        if (group.getEventByIndex(i, FMOD_EVENT_INFOONLY, &pEvent) != FMOD_OK)
            continue;
        FMOD_EVENT_WAVEBANKINFO aBanks[4] = {};
        FMOD_GUID oGuid{};
        FMOD_EVENT_INFO oInfo{};
        oInfo.maxwavebanks = 4;
        oInfo.wavebankinfo = aBanks;
        oInfo.guid = &oGuid;
        pEvent->getInfo(nullptr, &szName, &oInfo);
        float fValue = 0.0f;
        pEvent->getPropertyByIndex(FMOD_EVENTPROPERTY_3D_MAXDISTANCE, &fValue, false);
    }
    int iGroups = 0;
    group.getNumGroups(&iGroups);
    for (int i = 0; i < iGroups; ++i)
    {
        FMOD::EventGroup* pChild = nullptr;
        if (group.getGroupByIndex(i, false, &pChild) == FMOD_OK)
            Walk(*pChild, depth + 1);
    }
    group.freeEventData(nullptr, true);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(uint8_t const* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // A new event system now and then: the categories loads name stay with it.
    static unsigned s_uRuns = 0;
    if (!g_pEvents || ++s_uRuns % 1000 == 0)
    {
        bool const bFirst = !g_pEvents;
        delete g_pEvents;
        g_pEvents = new xSFuzzEvents;
        // Registered after the stand-in's handle table exists, so it runs first at exit.
        if (bFirst)
            std::atexit(+[]() {
                delete g_pEvents;
                g_pEvents = nullptr;
            });
    }
    xSFuzzEvents& s_oEvents = *g_pEvents;
    // A copy of its own, so that a read past the end is seen.
    std::vector<uint8_t> const vBytes(data, data + size);
    g_oFile = {vBytes.data(), static_cast<unsigned>(vBytes.size()), 0};
    FMOD::EventProject* pProject = nullptr;
    if (s_oEvents.m_pEvents->load("fuzz.fev", nullptr, &pProject) != FMOD_OK)
        return 0;
    int iGroups = 0;
    pProject->getNumGroups(&iGroups);
    for (int i = 0; i < iGroups; ++i)
    {
        FMOD::EventGroup* pGroup = nullptr;
        if (pProject->getGroupByIndex(i, false, &pGroup) == FMOD_OK)
            Walk(*pGroup, 0);
    }
    FMOD::Event* pEvent = nullptr;
    pProject->getEventByProjectID(1, FMOD_EVENT_INFOONLY, &pEvent);
    pProject->release();
    return 0;
}
