// Event projects (".fev") as resources: the library loads one on demand and
// shares it by count; unloading releases the library's project. Two signals
// tell when any project was loaded or is about to be unloaded.
#pragma once

#include "Common/Basis/Resources/xLibrary.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Kernel/Application/xCallSignal.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Strings/xString.h"

#include <fmod_event.hpp>

class xCArchiveEntry;

class xCFModEventProject : public xIResource
{
    xMETA_CLASS(xCFModEventProject, xIResource, 0x2274);

public:
    using xTSignal = xCTCallSafeSignal1<xCFModEventProject&>;

    static void StaticConstructor(xCMetaClass& meta);

    bool LoadFromEntry() override;
    bool _LoadFrom(xCTStr<char> const& fileName);
    bool LoadFromCooking(xCTStr<char> const& path) override;
    void Unload() override;

    // "GROUP/.../Event"; information only, or playable.
    FMOD::Event* FindEventByFullName(xCTStr<char> const& fullName, bool infoOnly) const;
    FMOD::Event* FindEventByProjectId(unsigned projectId, bool infoOnly) const;
    unsigned GetEventGroupsCount() const;
    FMOD::EventGroup* GetEventGroup(unsigned index) const;
    FMOD::EventGroup* FindEventGroup(xCTStr<char> const& name) const;
    // Frees the event data of every top-level group not named in the keep list.
    int FlushAllEventData(xCTBuffer<xCTString<char>> const* keep = nullptr);
    static void FlushAllEventDataFromAllProjects(xCTBuffer<xCTString<char>> const* keep = nullptr);

    static xTSignal& GrabProjectLoadedSignal();
    static xTSignal& GrabProjectUnloadingSignal();

    FMOD::EventProject* GetProject() const { return m_pProject; }

private:
    FMOD::EventProject* m_pProject = nullptr;
};

// The name handed to the event system, relative to the resource root.
void _xFModEventProjectBuildLoadFileName(xCArchiveEntry const& entry, xCTString<char>& name);

extern xCTLibrary<xCFModEventProject>& g_oFModEventProjectLibrary;
extern xCFModEventProject::xTSignal g_oFModEventProjectLoadedSignal;
extern xCFModEventProject::xTSignal g_oFModEventProjectUnloadingSignal;
