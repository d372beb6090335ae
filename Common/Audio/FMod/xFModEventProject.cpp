// Event projects: their load through the FMOD module's event system, the
// finders, the flush of loaded event data, and their library and signals.
#include "Common/Audio/FMod/xFModEventProject.h"

#include "Common/Audio/FMod/xFMod.h"
#include "Common/Audio/FMod/xFModModule.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xArchive.h"
#include "Common/Basis/Resources/xArchiveManager.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFile.h"
#include "Common/Kernel/Streams/xMiniIni.h"

// Turns an archive entry into an FMOD event project and answers lookups against it. LoadFromEntry
// builds a name relative to the resource root, and _LoadFrom checks the file's size and has the
// module's event system load it. The result is kept in m_pProject, which the finders test before
// use, so a lookup without a loaded project gives null or zero. Unload signals first, then
// releases the project and clears the pointer. The flush functions walk the groups of one project,
// or of the projects in the shared library.
xREGISTER_CLASS(xCFModEventProject);

xCFModEventProject::xTSignal g_oFModEventProjectLoadedSignal;
xCFModEventProject::xTSignal g_oFModEventProjectUnloadingSignal;

namespace
{
// Created on the first call and never deleted, so the library is ready whichever static
// initialiser asks first, and stays valid while other statics are destroyed at exit.
xCTLibrary<xCFModEventProject>& xGetProjectLibrary()
{
    static xCTLibrary<xCFModEventProject>* const s_pOnce = new xCTLibrary<xCFModEventProject>();
    return *s_pOnce;
}
} // namespace

xCTLibrary<xCFModEventProject>& g_oFModEventProjectLibrary = xGetProjectLibrary();

namespace
{
// A project may hold what an ini file may: a larger one (an endless file, an
// inflated bomb in the expansion image) is refused before it is opened, its
// recorded size asked first, as opening a zip entry inflates it.
bool xIsProjectTooLarge(xCTStr<char> const& fileName)
{
    xCArchiveManager const* const pArchives = xCArchiveManager::GetInstance();
    xCTString<char> sPath;
    if (pArchives)
        sPath.Assign(pArchives->GetRootDirectory());
    // The event system gets the bare relative name, as the module sets its media path to this same
    // root; the size query needs the root put in front.
    sPath.AddStr(fileName);
    unsigned uSize = 0;
    // A size that cannot be read is let through, which leaves the verdict to the load itself. A
    // file of exactly c_uIniMaxFileSize bytes still passes.
    if (!xFile::GetFileSize(sPath.Sz(), uSize) || uSize <= c_uIniMaxFileSize)
        return false;
    xLog(xSLogLevel::Error, "xFModEventProject",
         "event project %s holds %u bytes, more than the %u a project may hold: it is not read", sPath.Sz(), uSize,
         c_uIniMaxFileSize);
    return true;
}
} // namespace

void xCFModEventProject::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder(meta).Label("FModEx event project"_xs);
    xIResource::RegisterResourceFileExtensions(meta, "*.fev"_xs);
}

xCFModEventProject::xTSignal& xCFModEventProject::GrabProjectLoadedSignal() { return g_oFModEventProjectLoadedSignal; }

xCFModEventProject::xTSignal& xCFModEventProject::GrabProjectUnloadingSignal()
{
    return g_oFModEventProjectUnloadingSignal;
}

void _xFModEventProjectBuildLoadFileName(xCArchiveEntry const& entry, xCTString<char>& name)
{
    xCArchiveManager const* const pArchives = xCArchiveManager::GetInstance();
    xCTStr<char> const sRoot = pArchives ? xCTStr<char>(pArchives->GetRootDirectory()) : xCTStr<char>();
    xCArchive const* const pArchive = entry.GetArchive();
    xCTStr<char> const sDirectory = pArchive ? xCTStr<char>(pArchive->GetMainDirectory()) : xCTStr<char>();
    // The root is cut off by length alone, so the archive's directory must begin with it. With
    // root "data/" (5 characters) and directory "data/audio/", the name becomes "audio/" plus the
    // resource id; a directory no longer than the root leaves the id alone.
    if (sDirectory.GetLength() <= sRoot.GetLength())
    {
        name.Assign(entry.GetResourceId());
        return;
    }
    name.Assign(sDirectory + sRoot.GetLength());
    name.AddStr(entry.GetResourceId());
}

bool xCFModEventProject::LoadFromEntry()
{
    xCTString<char> sName;
    _xFModEventProjectBuildLoadFileName(GetArchiveEntry(), sName);
    return _LoadFrom(sName);
}

bool xCFModEventProject::_LoadFrom(xCTStr<char> const& fileName)
{
    bool bLoaded = false;
    FMOD::EventSystem* const pEventSystem = g_oFModAudioModule.GetEventSystem();
    if (pEventSystem && !xIsProjectTooLarge(fileName))
    {
        FMOD::EventProject* pProject = nullptr;
        // Both a good status and a non-null project are required, so m_pProject is never set from
        // a failed load.
        bLoaded = xFMod::ToStatus(pEventSystem->load(fileName.Sz(), nullptr, &pProject)) && pProject;
        m_pProject = bLoaded ? pProject : nullptr;
    }
    // Sent after a failed load as well; a listener must test GetProject() before using it.
    g_oFModEventProjectLoadedSignal.Notify(*this);
    return bLoaded;
}

bool xCFModEventProject::LoadFromCooking(xCTStr<char> const&) { return false; }

void xCFModEventProject::Unload()
{
    // Listeners run while the project still exists, their last chance to let go of its events and
    // groups.
    g_oFModEventProjectUnloadingSignal.Notify(*this);
    if (m_pProject)
        m_pProject->release();
    // Cleared so that a second Unload does not release the project again and the finders return
    // null.
    m_pProject = nullptr;
    xIResource::Unload();
}

FMOD::Event* xCFModEventProject::FindEventByFullName(xCTStr<char> const& fullName, bool infoOnly) const
{
    FMOD::Event* pEvent = nullptr;
    if (!m_pProject ||
        !xFMod::ToStatus(m_pProject->getEvent(fullName.Sz(),
                                              infoOnly ? xFMod::c_uEventModeInfoOnly : xFMod::c_uEventModeDefault,
                                              &pEvent)))
        return nullptr;
    return pEvent;
}

FMOD::Event* xCFModEventProject::FindEventByProjectId(unsigned projectId, bool infoOnly) const
{
    FMOD::Event* pEvent = nullptr;
    if (!m_pProject ||
        !xFMod::ToStatus(m_pProject->getEventByProjectID(
            projectId, infoOnly ? xFMod::c_uEventModeInfoOnly : xFMod::c_uEventModeDefault, &pEvent)))
        return nullptr;
    return pEvent;
}

unsigned xCFModEventProject::GetEventGroupsCount() const
{
    int iCount = 0;
    // A negative count is turned into 0 here, as the cast below would make a huge unsigned number
    // of it.
    if (!m_pProject || m_pProject->getNumGroups(&iCount) != FMOD_OK || iCount < 0)
        return 0;
    return unsigned(iCount);
}

FMOD::EventGroup* xCFModEventProject::GetEventGroup(unsigned index) const
{
    FMOD::EventGroup* pGroup = nullptr;
    // The false asks FMOD not to cache the group's events, so looking up a group does not load
    // their data.
    if (!m_pProject || m_pProject->getGroupByIndex(int(index), false, &pGroup) != FMOD_OK)
        return nullptr;
    return pGroup;
}

FMOD::EventGroup* xCFModEventProject::FindEventGroup(xCTStr<char> const& name) const
{
    FMOD::EventGroup* pGroup = nullptr;
    if (!m_pProject || m_pProject->getGroup(name.Sz(), false, &pGroup) != FMOD_OK)
        return nullptr;
    return pGroup;
}

// Returns an FMOD_RESULT as an int, where 0 is FMOD_OK. Having no project counts as success, and a
// group that cannot be fetched is skipped without changing the result.
int xCFModEventProject::FlushAllEventData(xCTBuffer<xCTString<char>> const* keep)
{
    if (!m_pProject)
        return 0;
    int iGroups = 0;
    if (FMOD_RESULT const eResult = m_pProject->getNumGroups(&iGroups); eResult != FMOD_OK)
        return eResult;
    for (int i = 0; i < iGroups; ++i)
    {
        FMOD::EventGroup* pGroup = nullptr;
        if (m_pProject->getGroupByIndex(i, false, &pGroup) != FMOD_OK || !pGroup)
            continue;
        FMOD::EventGroup* pParent = nullptr;
        // Only top-level groups are matched against the keep list: with {"UI"} to keep, "UI" stays
        // and "Music" is freed, while a subgroup is passed over here.
        if (pGroup->getParentGroup(&pParent) == FMOD_OK && pParent)
            continue;
        if (keep)
        {
            char const* const szName = xFMod::GetGroupName(*pGroup);
            xCTStr<char> const sName(szName ? szName : "");
            bool bKept = false;
            for (unsigned k = 0; k < keep->GetCount() && !bKept; ++k)
                bKept = sName.Equals((*keep)[k]);
            if (bKept)
                continue;
        }
        // The null event stands for the whole group.
        pGroup->freeEventData(nullptr, true);
    }
    return 0;
}

void xCFModEventProject::FlushAllEventDataFromAllProjects(xCTBuffer<xCTString<char>> const* keep)
{
    // The library hands out const resources while the flush is not const, hence the cast. Projects
    // without a loaded m_pProject return at once, and one project's error does not stop the walk.
    for (xIResource const& rResource : g_oFModEventProjectLibrary.GetFileResources())
        const_cast<xCFModEventProject&>(static_cast<xCFModEventProject const&>(rResource)).FlushAllEventData(keep);
}
