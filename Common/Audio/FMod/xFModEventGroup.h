// Event groups preloaded ahead of time: one group of a project that loads or
// frees its event data on request, and a list of a project's groups whose
// sample data loads in one request. Both remember what they loaded, so that
// unloading frees exactly that.
#pragma once

#include "Common/Audio/FMod/xFModEventProject.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"

#include <fmod_event.hpp>

class xCRscEvent;
class xCFModEventGroupsList;

class xCFModEventGroup : public xISerializable
{
    xMETA_CLASS(xCFModEventGroup, xISerializable, 0x22B0);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModEventGroup();
    // The reference, the project handle and the name; no group, no marks.
    xCFModEventGroup(xCFModEventGroup const& other);
    xCFModEventGroup& operator=(xCFModEventGroup const&) = delete;
    ~xCFModEventGroup() override;

    // The base, a version written as 1, the reference, the name.
    bool Serialize(xISerializer& serializer) override;
    void Initialize();
    void Terminate();
    bool LoadData();
    void UnloadData();
    bool GameCheck() const { return true; }
    void ProjectLoaded(xCRscEvent& event);
    void ProjectUnloaded(xCRscEvent& event);

    FMOD::EventGroup* GetFModGroup() const { return m_pGroup; }
    bool IsInitialized() const { return m_bInitialized; }
    bool IsDataRequested() const { return m_bDataRequested; }
    bool IsDataLoaded() const { return m_bDataLoaded; }

    xCTResourceRef<xCFModEventProject> m_rrProject;
    xCTString<char> m_sGroupName;

private:
    void _FindGroup();
    void _DropProject();

    FMOD::EventGroup* m_pGroup = nullptr;
    bool m_bInitialized = false;
    bool m_bDataRequested = false;
    bool m_bDataLoaded = false;
    xCTResourcePtr<xCFModEventProject> m_hProject;
};

class xCFModEventGroupsListGroup
{
    xMETA_CLASS(xCFModEventGroupsListGroup, xCNullClass, 0x22B7);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModEventGroupsListGroup() = default;
    explicit xCFModEventGroupsListGroup(xCTStr<char> const& name) : m_sName(name) {}
    // The name; the owner stays null.
    xCFModEventGroupsListGroup(xCFModEventGroupsListGroup const& other) : m_sName(other.m_sName) {}
    xCFModEventGroupsListGroup& operator=(xCFModEventGroupsListGroup const& other)
    {
        m_sName = other.m_sName;
        return *this;
    }

    // A version written as 0, then the name.
    bool Serialize(xISerializer& serializer, char const* name);

    xCTString<char> m_sName;
    xCFModEventGroupsList* m_pOwner = nullptr;
};

class xCFModEventGroupsList : public xISerializable
{
    xMETA_CLASS(xCFModEventGroupsList, xISerializable, 0x22B4);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCFModEventGroupsList();
    // Copies the reference, the handle and the names; the entries point at the copy.
    xCFModEventGroupsList(xCFModEventGroupsList const& other);
    xCFModEventGroupsList& operator=(xCFModEventGroupsList const&) = delete;

    // The base, a version written as 1, the reference, the groups.
    bool Serialize(xISerializer& serializer) override;
    void Initialize();
    void Terminate();
    // True whatever happened; loaded only when a request was made.
    bool LoadData();
    void UnloadData();
    bool GameCheck() const { return true; }
    void ProjectLoaded(xCRscEvent&) {}
    void ProjectUnloaded(xCRscEvent&) {}

    void AddGroup(xCTStr<char> const& name);
    bool IsInitialized() const { return m_bInitialized; }
    bool IsDataRequested() const { return m_bDataRequested; }
    bool IsDataLoaded() const { return m_bDataLoaded; }
    xCTResourcePtr<xCFModEventProject> const& GetProject() const { return m_hProject; }

    xCTResourceRef<xCFModEventProject> m_rrProject;
    xCTVector<xCFModEventGroupsListGroup> m_vGroups;

private:
    bool m_bInitialized = false;
    bool m_bDataRequested = false;
    bool m_bDataLoaded = false;
    xCTResourcePtr<xCFModEventProject> m_hProject;
};

// The non-empty names of a list's entries, borrowed: inline up to 32, a vector beyond.
class _xSFModEventGroupsListGroupNames
{
public:
    static constexpr unsigned c_uInline = 32;

    explicit _xSFModEventGroupsListGroupNames(xCTVector<xCFModEventGroupsListGroup> const& groups);

    unsigned GetCount() const { return m_uCount; }
    char** GetNames() { return m_vpAllocated.IsEmpty() ? m_apInline : m_vpAllocated.GetData(); }

private:
    char* m_apInline[c_uInline] = {};
    xCTVector<char*> m_vpAllocated;
    unsigned m_uCount = 0;
};
