// The level streamer: loading levels with their links, reference counting,
// and putting levels into their scene and taking them out.
#include "Common/Game/Levels/xGameStreamer.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLibraryManager.h"
#include "Common/Game/Levels/xGameLevelSceneServices.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Files/xFilePath.h"
#include "Common/Kernel/Streams/xBinaryStream.h"

#include <cfloat>
#include <cstdio>

namespace
{
// The length of the level text extension ".level.xt".
constexpr unsigned c_uLevelExtensionLength = 9;

bool _Contains(xCTVector<xCStreamedGameLevel*> const& list, xCStreamedGameLevel const* level)
{
    for (xCStreamedGameLevel const* pLevel : list)
        if (pLevel == level)
            return true;
    return false;
}

// Removes one match at most and ignores a level that is not listed, so it can be called on lists
// that may never have held the level.
void _RemoveFirst(xCTVector<xCStreamedGameLevel*>& list, xCStreamedGameLevel const* level)
{
    for (unsigned u = 0; u < list.GetCount(); ++u)
        if (list[u] == level)
        {
            list.Remove(u);
            return;
        }
}

bool _ContainsRef(xCTVector<xCResourceRef> const& list, xCResourceRef const& reference)
{
    for (xCResourceRef const& oRef : list)
        if (oRef == reference)
            return true;
    return false;
}

bool _ContainsRef(xCTBuffer<xCResourceRef const> const& list, xCResourceRef const& reference)
{
    for (unsigned u = 0; u < list.GetCount(); ++u)
        if (list[u] == reference)
            return true;
    return false;
}

// Records being released in the current walk: a link back into one of them
// gives back its own count only, as the load's cycle check took only that.
class xCReleaseWalk
{
public:
    // The constructor pushes and the destructor pops the last entry, so walks must be scoped
    // locals that nest. A level may be on the stack twice, as when _DecLevelDependencyRefs pushes
    // one its caller has pushed already; it then counts as walked until the outer walk ends.
    xCReleaseWalk(xCTVector<xCStreamedGameLevel*>& stack, xCStreamedGameLevel& level) : m_rStack(stack)
    {
        m_rStack.AddCopy(&level);
    }
    ~xCReleaseWalk() { m_rStack.RemoveLast(); }
    xCReleaseWalk(xCReleaseWalk const&) = delete;
    xCReleaseWalk& operator=(xCReleaseWalk const&) = delete;

private:
    xCTVector<xCStreamedGameLevel*>& m_rStack;
};

// The progress notification of one streamer operation.
class xCProgress
{
public:
    // Held as a local, it ends the notification on each way out of the operation, the failing ones
    // included.
    xCProgress() { xPlatform::NotifyProcessBegin(-FLT_MAX); }
    ~xCProgress() { xPlatform::NotifyProcessEnd(); }
    xCProgress(xCProgress const&) = delete;
    xCProgress& operator=(xCProgress const&) = delete;
};
} // namespace

// The walk stack of the release and scene walks, shared by every streamer:
// one game thread.
static xCTVector<xCStreamedGameLevel*> s_vpWalk;

// The key path "maps/town.level.xt" with counts 1, 0 and 2 gives 'town',M1/S0/D2. Three 32-bit
// counts take at most 11 characters each, 40 with the fixed ones, so the 64-byte buffer holds
// them.
template <class TChar>
void xSTStringFormat<xCStreamedGameLevel, TChar>::Format(xCStreamedGameLevel const& value, xCTString<TChar>& out,
                                                         xITypeFormatParam&)
{
    xCTString<char> const sName = xFilePath::GetFileNameWithoutAllExtensions(value.m_oKeyRef.GetPath());
    char acCounts[64];
    std::snprintf(acCounts, sizeof(acCounts), "',M%d/S%d/D%d", int(value.m_iMasterCount), int(value.m_iSiblingCount),
                  int(value.m_iDependencyCount));
    out._AddChar('\'');
    out._AddStr(xCTStr<char>(sName));
    out._AddStr(xCTStr<char>(acCounts));
}
// The template's body is in this source file, so the two character types it is used with are
// instantiated here.
template struct xSTStringFormat<xCStreamedGameLevel, char>;
template struct xSTStringFormat<xCStreamedGameLevel, wchar_t>;

xCStreamerLoadContext::xCStreamerLoadContext(xCGameStreamer& streamer) : m_rStreamer(streamer)
{
    // Contexts of nested operations are listed together, so that a level released by one of them
    // can be struck from the pending additions of all.
    m_rStreamer._AddLoadContext(*this);
}

xCStreamerLoadContext::~xCStreamerLoadContext()
{
    // The context leaves the list before its levels go. After a completed operation m_vpToDelete
    // is empty, since _ProcessPendingSceneActions has moved its entries out, and nothing is
    // deleted twice.
    m_rStreamer._RemoveLoadContext(*this);
    // An operation that stopped on a failure still frees what it released.
    for (xCStreamedGameLevel* pLevel : m_vpToDelete)
        delete pLevel;
}

xCGameStreamer::xCGameStreamer() : m_oRequest(xCRscRequest::Default) {}

xCGameStreamer::~xCGameStreamer()
{
    if (!m_oLevels.IsEmpty())
        xLog(xSLogLevel::Warn, "xGameStreamer", "destroyed with %u levels still held", m_oLevels.GetCount());
    // The records stay with their owners; they leave the list that goes now.
    while (xCStreamedGameLevel* pLevel = m_oLevels.GetFirst())
        m_oLevels.Remove(*pLevel);
}

void xCGameStreamer::_RemoveLoadContext(xCStreamerLoadContext& context)
{
    for (unsigned u = 0; u < m_vpLoadContexts.GetCount(); ++u)
        if (m_vpLoadContexts[u] == &context)
        {
            m_vpLoadContexts.Remove(u);
            return;
        }
}

void xCGameStreamer::RemoveLevelAddedCallback(xTLevelCall const& call)
{
    unsigned const uIndex = m_voLevelAddedCalls.Find(call);
    if (uIndex != xCt::uMax)
        m_voLevelAddedCalls.Remove(uIndex);
}

void xCGameStreamer::RemoveLevelRemovingCallback(xTLevelCall const& call)
{
    unsigned const uIndex = m_voLevelRemovingCalls.Find(call);
    if (uIndex != xCt::uMax)
        m_voLevelRemovingCalls.Remove(uIndex);
}

// ---------------------------------------------------------------------------
// Queries.

xCStreamedGameLevel* xCGameStreamer::FindLevel(xCResourceRef const& reference) const
{
    // Records are linked at the front, so if two share a reference, as AddManualLevel allows, the
    // newest is found. A level still being loaded is not in this list; _LoadLevel looks for it in
    // the context.
    for (xCStreamedGameLevel* pLevel = m_oLevels.GetFirst(); pLevel; pLevel = pLevel->GetNext())
        if (pLevel->m_oKeyRef == reference)
            return pLevel;
    return nullptr;
}

xCStreamedGameLevel* xCGameStreamer::FindLevel(xCGameLevel const& level) const
{
    for (xCStreamedGameLevel* pLevel = m_oLevels.GetFirst(); pLevel; pLevel = pLevel->GetNext())
        if (&pLevel->m_oLevel == &level)
            return pLevel;
    return nullptr;
}

xCStreamedGameLevel* xCGameStreamer::FindLevelFromShortName(xCTStr<char> const& shortName) const
{
    // Without this test an empty name would match the first record that has no short id.
    if (shortName.IsEmpty())
        return nullptr;
    for (xCStreamedGameLevel* pLevel = m_oLevels.GetFirst(); pLevel; pLevel = pLevel->GetNext())
        if (pLevel->m_oIdentifier.GetLevelShortId().Equals(shortName))
            return pLevel;
    return nullptr;
}

bool xCGameStreamer::TryGetShortNameFromLevel(xCGameLevel& level, xCTString<char>& name) const
{
    xCStreamedGameLevel const* const pLevel = FindLevel(level);
    if (!pLevel)
        return false;
    // The name is written even when it is empty and the result is false; only an unknown level
    // leaves the caller's string alone.
    name = pLevel->m_oIdentifier.GetLevelShortId();
    return !name.IsEmpty();
}

bool xCGameStreamer::TryGetNameFromLevel(xCGameLevel& level, xCTString<char>& name) const
{
    xCStreamedGameLevel const* const pLevel = FindLevel(level);
    if (!pLevel)
        return false;
    // The cut is at the first dot of the whole path and keeps the folders: "maps/town.level.xt"
    // gives "maps/town". A path without a dot is returned whole.
    xCTString<char> const& sPath = pLevel->m_oStreamRef.GetPath();
    unsigned uLength = 0;
    while (uLength < sPath.GetLength() && sPath.Sz()[uLength] != '.')
        ++uLength;
    name = xCTStr<char>(sPath.Sz(), uLength);
    return true;
}

xCStreamedGameLevel* xCGameStreamer::_FindLink(xCResourceUniqueId const& link) const
{
    // An empty link is never looked up: a record may carry a key that was never set, as the
    // edition master does.
    return link.m_oRef.IsEmpty() ? nullptr : FindLevel(link.m_oRef);
}

// ---------------------------------------------------------------------------
// Loading.

xCStreamedGameLevel* xCGameStreamer::_CreateAndRead(xCResourceRef const& reference, xCRscRequest const& request)
{
    if (reference.IsEmpty())
    {
        xLog(xSLogLevel::Error, "xGameStreamer", "a level with an empty reference cannot be loaded");
        return nullptr;
    }
    xCStreamedGameLevel* const pLevel = new xCStreamedGameLevel();
    // The key stays exactly as the caller gave it, because lookups and the master list compare
    // against it. Only the second copy gets the resource class that the loading call needs.
    pLevel->m_oKeyRef = reference;
    pLevel->m_oStreamRef = reference;
    pLevel->m_oStreamRef.SetResourceClass(xCTRegisterClass<xCGameStream>::MetaClass());
    xIMetaClass const* const pClass = xCTRegisterClass<xCGameStream>::MetaClass();
    if (pClass)
        _xLoadResourceByType(pLevel->m_oStreamRef, *pClass, pLevel->m_hStream.GrabBaseHandle(), &request, nullptr);
    // A missing or unreadable file leaves the stream with default content.
    bool const bRead = pLevel->m_hStream && !pLevel->m_hStream->IsDefaultContent() &&
                       pLevel->m_oLevel.LoadFromGameStream(pLevel->m_hStream, &pLevel->m_oIdentifier,
                                                           &pLevel->m_oLinks);
    if (!bRead)
    {
        xCTString<char> sName;
        reference.Format(sName);
        xLog(xSLogLevel::Error, "xGameStreamer", "cannot load the level %s", sName.Sz());
        pLevel->m_oLevel.Clear();
        delete pLevel;
        return nullptr;
    }
    // The level, its identifier and its links are in the record by now, so the stream need not be
    // held any longer. The record returned is in no list: the caller must link it or delete it.
    pLevel->m_hStream.Release();
    return pLevel;
}

bool xCGameStreamer::_LoadLevel(xCResourceRef const& reference, xCStreamedGameLevel*& out, bool loadSiblings,
                                bool dependenciesWithSiblings, xCRscRequest const& request,
                                xCStreamerLoadContext& context)
{
    // Three cases follow. A level being loaded is returned at once, and the caller takes only its
    // own count on it. A level already held has its links walked again, so that each further user
    // adds its own counts below it. Otherwise a new record is read and its links are loaded.
    xCStreamedGameLevel* pLevel = FindLevel(reference);
    // A level whose load is in progress is not linked yet: the loading list
    // finds it, which ends cycles of links.
    for (unsigned u = 0; !pLevel && u < context.m_vpLoading.GetCount(); ++u)
        if (context.m_vpLoading[u]->m_oKeyRef == reference)
            pLevel = context.m_vpLoading[u];
    bool bNew = false;
    if (pLevel)
    {
        out = pLevel;
        if (_Contains(context.m_vpLoading, pLevel))
            return true;
    }
    else
    {
        pLevel = _CreateAndRead(reference, request);
        out = pLevel;
        if (!pLevel)
            return false;
        bNew = true;
    }

    context.m_vpLoading.AddCopy(pLevel);
    bool const bLinked = _LoadLinks(*pLevel, loadSiblings, dependenciesWithSiblings, false, request, context);
    _RemoveFirst(context.m_vpLoading, pLevel);
    // A new record is not in m_oLevels yet, so it can be deleted here directly. One that was held
    // before stays, for its other users.
    if (!bLinked)
    {
        if (bNew)
        {
            pLevel->m_oLevel.Clear();
            delete pLevel;
            out = nullptr;
        }
        return false;
    }
    if (bNew)
    {
        // A level is queued after its links, so what it depends on enters the scene first. If A
        // depends on B, the queue is B, A.
        context.m_vpToAdd.AddCopy(pLevel);
        m_oLevels.AddFirst(*pLevel);
    }
    return true;
}

// The level must be in context.m_vpLoading during this call, or a link back to it would load it
// again. Say master A has sibling S and dependency D, and S depends on D too. S is loaded first
// and brings D, giving D a count of 1; A's own link makes it 2, of which 1 is flagged. The queue
// is then D, S, A.
bool xCGameStreamer::_LoadLinks(xCStreamedGameLevel& level, bool loadSiblings, bool dependenciesWithSiblings,
                                bool dependenciesFirst, xCRscRequest const& request, xCStreamerLoadContext& context)
{
    xCTVector<xCStreamedGameLevel*> vpSiblings;
    xCTVector<xCStreamedGameLevel*> vpDependencies;
    unsigned uFailures = 0;
    // The links are copied: a level read on the way may not change them, but
    // the record's own vectors are not walked while others load.
    xCTVector<xCResourceUniqueId> const voSiblings(level.m_oLinks.m_voSiblings);
    xCTVector<xCResourceUniqueId> const voDependencies(level.m_oLinks.m_voDependencies);

    auto const LoadSiblings = [&]() {
        if (!loadSiblings)
            return;
        for (xCResourceUniqueId const& oLink : voSiblings)
        {
            // A sibling is loaded without its own siblings, which keeps the load from spreading
            // along sibling links. Its dependencies are still loaded, unflagged.
            xCStreamedGameLevel* pSibling = nullptr;
            if (_LoadLevel(oLink.m_oRef, pSibling, false, false, request, context) && pSibling)
            {
                ++pSibling->m_iSiblingCount;
                vpSiblings.AddCopy(pSibling);
            }
            else
                ++uFailures;
        }
    };
    auto const LoadDependencies = [&]() {
        for (xCResourceUniqueId const& oLink : voDependencies)
        {
            xCStreamedGameLevel* pDependency = nullptr;
            // A dependency brings its own siblings whatever dependenciesWithSiblings says. The
            // flag is only passed down and counted, and the release must be given the same value
            // for the flagged count to return to where it was.
            if (_LoadLevel(oLink.m_oRef, pDependency, true, dependenciesWithSiblings, request, context) && pDependency)
            {
                ++pDependency->m_iDependencyCount;
                if (dependenciesWithSiblings)
                    ++pDependency->m_iFlaggedDependencyCount;
                vpDependencies.AddCopy(pDependency);
            }
            else
                ++uFailures;
        }
    };

    if (dependenciesFirst)
    {
        LoadDependencies();
        if (uFailures == 0 || m_bKeepGoingOnMissingLinks)
            LoadSiblings();
    }
    else
    {
        LoadSiblings();
        if (uFailures == 0 || m_bKeepGoingOnMissingLinks)
            LoadDependencies();
    }
    // Inside a group each link is tried even after a failure; the second group is skipped if the
    // first one failed and missing links are not accepted. When they are accepted, a missing link
    // has taken no count and the load still succeeds.
    if (uFailures == 0 || m_bKeepGoingOnMissingLinks)
        return true;

    // Gives back exactly the references this load took.
    for (xCStreamedGameLevel* pDependency : vpDependencies)
        _ReleaseDependency(*pDependency, dependenciesWithSiblings, context);
    for (xCStreamedGameLevel* pSibling : vpSiblings)
        _ReleaseSibling(*pSibling, context);
    return false;
}

void xCGameStreamer::_AddMasterRef(xCStreamedGameLevel& level)
{
    // Only the step from 0 to 1 marks the level as master; further references just count.
    if (level.m_iMasterCount++ == 0)
        level.m_oLevel.SetMaster(true);
}

bool xCGameStreamer::AddMasterLevel(xCResourceRef const& reference, xCStreamedGameLevel*& out, bool postRegister)
{
    xCProgress const oProgress;
    xCStreamerLoadContext oContext(*this);
    if (!_LoadLevel(reference, out, true, true, m_oRequest, oContext) || !out)
    {
        out = nullptr;
        return false;
    }
    // Each successful call adds one entry and one count, even for a level that is a master
    // already, so each needs a removal of its own.
    m_voMasterRefs.AddCopy(reference);
    _AddMasterRef(*out);
    _ProcessPendingSceneActions(oContext);
    // _ProcessPendingSceneActions registers nothing when no level was added or deleted, as when
    // the master was held before. This call covers that case.
    if (postRegister)
        _PostRegisterScene();
    return true;
}

// The record must be new and in no list. On false it has not been linked and still belongs to the
// caller, who deletes it; on true the streamer holds it with one master count.
bool xCGameStreamer::_AddInternalLevel(xCStreamedGameLevel& level)
{
    xCStreamerLoadContext oContext(*this);
    oContext.m_vpLoading.AddCopy(&level);
    bool const bLinked = _LoadLinks(level, true, true, false, m_oRequest, oContext);
    _RemoveFirst(oContext.m_vpLoading, &level);
    if (!bLinked)
        return false;
    m_oLevels.AddFirst(level);
    oContext.m_vpToAdd.AddCopy(&level);
    _AddMasterRef(level);
    _ProcessPendingSceneActions(oContext);
    return true;
}

// There is no lookup, so a reference that is already loaded gets a second record. The level is not
// entered in m_voMasterRefs, so RemoveAllMasterLevels does not find it there. The record itself is
// read with the default request, its links with the streamer's own.
bool xCGameStreamer::AddManualLevel(xCResourceRef const& reference, xCStreamedGameLevel*& out, bool postRegister)
{
    out = _CreateAndRead(reference, xCRscRequest::Default);
    if (!out)
        return false;
    if (!_AddInternalLevel(*out))
    {
        out->m_oLevel.Clear();
        delete out;
        out = nullptr;
        return false;
    }
    if (postRegister)
        _PostRegisterScene();
    return true;
}

bool xCGameStreamer::AddManualLevelIfNotExist(xCResourceRef const& reference, xCStreamedGameLevel*& out,
                                              bool postRegister)
{
    xCStreamedGameLevel* const pLevel = FindLevel(reference);
    if (!pLevel)
        return AddManualLevel(reference, out, postRegister);
    // The level is there already, but this new user must still take counts on its links, because
    // _RemoveInternalLevel gives back one set of them for each master count.
    out = pLevel;
    xCStreamerLoadContext oContext(*this);
    oContext.m_vpLoading.AddCopy(pLevel);
    bool const bLinked = _LoadLinks(*pLevel, true, true, true, m_oRequest, oContext);
    _RemoveFirst(oContext.m_vpLoading, pLevel);
    if (!bLinked)
    {
        // Levels released by the failed load leave now instead of waiting for the context's
        // destructor. The caller's pointer still names the record that was held before.
        _ProcessPendingSceneActions(oContext);
        return false;
    }
    _AddMasterRef(*pLevel);
    _ProcessPendingSceneActions(oContext);
    if (postRegister)
        _PostRegisterScene();
    return true;
}

bool xCGameStreamer::AddInternalMasterLevel(xCResourceRef const& reference, xIReadBinaryStream& stream,
                                            xCStreamedGameLevel*& out)
{
    out = nullptr;
    xCStreamedGameLevel* const pLevel = new xCStreamedGameLevel();
    pLevel->m_oKeyRef = reference;
    pLevel->m_oStreamRef = reference;
    pLevel->m_oStreamRef.SetResourceClass(xCTRegisterClass<xCGameStream>::MetaClass());
    // Either failure leaves the record unlinked, so one cleanup serves both. The caller's pointer
    // stays null until the level is fully added.
    if (!pLevel->m_oLevel.LoadFromBinaryStream(stream, &pLevel->m_oIdentifier, &pLevel->m_oLinks) ||
        !_AddInternalLevel(*pLevel))
    {
        pLevel->m_oLevel.Clear();
        delete pLevel;
        return false;
    }
    m_voMasterRefs.AddCopy(reference);
    out = pLevel;
    return true;
}

xCStreamedGameLevel* xCGameStreamer::AddEditionMasterLevel()
{
    // An edition level is read from nothing: it has no links to load and keeps its default key,
    // which is also what goes into the master list.
    xCStreamedGameLevel* const pLevel = new xCStreamedGameLevel();
    m_oLevels.AddFirst(*pLevel);
    m_voMasterRefs.AddCopy(pLevel->m_oKeyRef);
    _AddMasterRef(*pLevel);
    xCStreamerLoadContext oContext(*this);
    oContext.m_vpToAdd.AddCopy(pLevel);
    _ProcessPendingSceneActions(oContext);
    return pLevel;
}

bool xCGameStreamer::ReplaceMasterLevels(xCTBuffer<xCResourceRef const> const& references)
{
    // A copy is needed because the adding and removing below both change m_voMasterRefs. New
    // masters come in before old ones go, so levels shared by both sets keep a count and are not
    // read again. With A, B held and B, C asked for, C is loaded, B is untouched and A is removed.
    xCTVector<xCResourceRef> const voOld(m_voMasterRefs);
    for (unsigned u = 0; u < references.GetCount(); ++u)
    {
        if (_ContainsRef(voOld, references[u]))
            continue;
        xCStreamedGameLevel* pLevel = nullptr;
        // A failure stops before anything is removed: the old masters all stay, together with the
        // new ones added so far.
        if (!AddMasterLevel(references[u], pLevel, false))
            return false;
    }
    for (xCResourceRef const& oOld : voOld)
        if (!_ContainsRef(references, oOld))
            RemoveMasterLevel(oOld, false);
    _PostRegisterScene();
    return true;
}

bool xCGameStreamer::ReplaceMasterLevel(xCResourceRef const& reference)
{
    return ReplaceMasterLevels(xCTBuffer<xCResourceRef const>(&reference, 1));
}

// ---------------------------------------------------------------------------
// Removing.

void xCGameStreamer::RemoveMasterLevel(xCStreamedGameLevel& level, bool flag)
{
    // One entry goes per call, so a level added twice stays listed once. The key is compared
    // before the release below, which may delete the record; callers must not use it afterwards.
    for (unsigned u = 0; u < m_voMasterRefs.GetCount(); ++u)
        if (m_voMasterRefs[u] == level.m_oKeyRef)
        {
            m_voMasterRefs.Remove(u);
            break;
        }
    _RemoveInternalLevel(level, flag);
}

void xCGameStreamer::RemoveMasterLevel(xCResourceRef const& reference, bool flag)
{
    if (xCStreamedGameLevel* const pLevel = FindLevel(reference))
        RemoveMasterLevel(*pLevel, flag);
}

void xCGameStreamer::RemoveManualLevel(xCStreamedGameLevel& level, bool flag) { _RemoveInternalLevel(level, flag); }

void xCGameStreamer::RemoveAllMasterLevels()
{
    while (!m_voMasterRefs.IsEmpty())
    {
        unsigned const uCount = m_voMasterRefs.GetCount();
        // The reference is passed as a copy, since the call removes the very element it was taken
        // from.
        RemoveMasterLevel(xCResourceRef(m_voMasterRefs[0]), true);
        // A master reference whose level went some other way.
        if (m_voMasterRefs.GetCount() == uCount)
            m_voMasterRefs.Remove(0);
    }
}

// Gives back one master count and the link counts taken with it, even if the level itself stays. A
// master added twice has put 2 on its dependency, and each removal takes 1 off. The last parameter
// has no effect.
void xCGameStreamer::_RemoveInternalLevel(xCStreamedGameLevel& level, bool)
{
    if (level.m_iMasterCount <= 0)
    {
        // Not held as a master or manual level: nothing to give back.
        xLog(xSLogLevel::Warn, "xGameStreamer", "a level without master reference cannot be removed");
        return;
    }
    if (--level.m_iMasterCount == 0)
        level.m_oLevel.SetMaster(false);

    xCStreamerLoadContext oContext(*this);
    // This only unlinks the record and queues it. It lives until _ProcessPendingSceneActions at
    // the end, so its links can still be read below.
    if (level.IsUnreferenced())
        _RemoveAndDelete(level, oContext);
    {
        // The same links are walked as in the load: siblings, then dependencies with the flag set,
        // as master loads pass it.
        xCReleaseWalk const oWalk(s_vpWalk, level);
        for (xCResourceUniqueId const& oLink : level.m_oLinks.m_voSiblings)
            if (xCStreamedGameLevel* const pSibling = _FindLink(oLink))
                _ReleaseSibling(*pSibling, oContext);
        _DecLevelDependencyRefs(level, true, oContext);
    }
    _ProcessPendingSceneActions(oContext);
}

// Both lists matter: s_vpWalk holds the levels being released, while m_vpLoading holds those whose
// failed load is giving its counts back.
bool xCGameStreamer::_IsBeingWalked(xCStreamedGameLevel const& level, xCStreamerLoadContext const& context) const
{
    return _Contains(s_vpWalk, &level) || _Contains(context.m_vpLoading, &level);
}

// Mirrors the load of a sibling: its own count and its dependencies' counts are given back,
// unflagged, while its siblings were never loaded through it. For a link back into the walk only
// the count changes, which ends the cycle.
void xCGameStreamer::_ReleaseSibling(xCStreamedGameLevel& sibling, xCStreamerLoadContext& context)
{
    --sibling.m_iSiblingCount;
    if (_RemoveFromSceneIfRefCountZero(sibling, context))
        _RemoveAndDelete(sibling, context);
    if (!_IsBeingWalked(sibling, context))
        _DecLevelDependencyRefs(sibling, false, context);
}

void xCGameStreamer::_ReleaseDependency(xCStreamedGameLevel& dependency, bool withFlag, xCStreamerLoadContext& context)
{
    --dependency.m_iDependencyCount;
    if (withFlag)
        --dependency.m_iFlaggedDependencyCount;
    if (_RemoveFromSceneIfRefCountZero(dependency, context))
        _RemoveAndDelete(dependency, context);
    if (_IsBeingWalked(dependency, context))
        return;
    // The dependency is pushed here, ahead of both calls, because _DecLevelSiblingRefs does not
    // push the level itself. Without it, a sibling linking back would release this level's links
    // again.
    xCReleaseWalk const oWalk(s_vpWalk, dependency);
    _DecLevelSiblingRefs(dependency, false, context);
    _DecLevelDependencyRefs(dependency, withFlag, context);
}

void xCGameStreamer::_DecLevelDependencyRefs(xCStreamedGameLevel& level, bool withFlag, xCStreamerLoadContext& context)
{
    xCReleaseWalk const oWalk(s_vpWalk, level);
    for (xCResourceUniqueId const& oLink : level.m_oLinks.m_voDependencies)
        if (xCStreamedGameLevel* const pDependency = _FindLink(oLink))
            _ReleaseDependency(*pDependency, withFlag, context);
}

// The level must be on the walk stack already. The unnamed flag changes nothing, as a dependency's
// siblings are loaded with either value.
void xCGameStreamer::_DecLevelSiblingRefs(xCStreamedGameLevel& level, bool, xCStreamerLoadContext& context)
{
    for (xCResourceUniqueId const& oLink : level.m_oLinks.m_voSiblings)
        if (xCStreamedGameLevel* const pSibling = _FindLink(oLink))
            _ReleaseSibling(*pSibling, context);
}

bool xCGameStreamer::_RemoveFromSceneIfRefCountZero(xCStreamedGameLevel& level, xCStreamerLoadContext&)
{
    // Despite the name this is only the test; the scene is left in _RemoveAndDelete.
    return level.IsUnreferenced();
}

// The list test keeps a record from being queued for deletion twice. It also spares one still
// being loaded: if A links to B, and B links back to A and to a level that cannot be read, B's
// rollback may bring A to zero, but A belongs to its own running load.
void xCGameStreamer::_RemoveAndDelete(xCStreamedGameLevel& level, xCStreamerLoadContext& context)
{
    // Unlinked already: it is on its way out.
    if (!level.IsInList())
        return;
    ++m_iRemovalDepth;
    // The callbacks run while the level is still listed and in its scene, so they can look it up
    // and use it.
    for (unsigned u = 0; u < m_voLevelRemovingCalls.GetCount(); ++u)
        m_voLevelRemovingCalls[u](level);
    m_oLevels.Remove(level);
    // A level that was waiting to enter the scene must not be added after its release, whichever
    // running operation had queued it.
    for (xCStreamerLoadContext* pContext : m_vpLoadContexts)
        _RemoveFirst(pContext->m_vpToAdd, &level);
    // Deletion is put off because the callers go on to read this level's links.
    context.m_vpToDelete.AddCopy(&level);
    if (level.m_oLevel.GetScene())
    {
        if (xIGameLevelSceneServices const* pServices = xIGameLevelSceneServices::Get())
            pServices->RemoveLevel(*level.m_oLevel.GetScene(), level.m_oLevel);
        else
            level.m_oLevel._SetScene(nullptr);
    }
    --m_iRemovalDepth;
}

void xCGameStreamer::_ProcessPendingSceneActions(xCStreamerLoadContext& context)
{
    if (context.m_vpToAdd.IsEmpty() && context.m_vpToDelete.IsEmpty())
        return;
    // A callback can start an operation that comes back here. The depth then goes 1, 2, 1, 0, and
    // only the outermost pass registers the objects.
    ++m_iSceneActionDepth;
    xIGameLevelSceneServices const* const pServices = xIGameLevelSceneServices::Get();
    // A callback may start operations of its own: the list is walked by index.
    for (unsigned u = 0; u < context.m_vpToAdd.GetCount(); ++u)
    {
        xCStreamedGameLevel* const pLevel = context.m_vpToAdd[u];
        // Another running operation may have queued the same level; it is struck there so that it
        // is not added twice.
        for (xCStreamerLoadContext* pOther : m_vpLoadContexts)
            if (pOther != &context)
                _RemoveFirst(pOther->m_vpToAdd, pLevel);
        // Without a scene or the services the level is just held, but the callbacks below are
        // still told of it. The game is set before the level enters the scene.
        if (m_pScene && pServices)
        {
            if (xIGame* const pGame = pServices->GetGame(*m_pScene))
                pLevel->m_oLevel._SetGame(*pGame);
            pServices->AddLevel(*m_pScene, pLevel->m_oLevel, false);
        }
        for (unsigned v = 0; v < m_voLevelAddedCalls.GetCount(); ++v)
            m_voLevelAddedCalls[v](*pLevel);
    }
    context.m_vpToAdd.Clear();
    xCTVector<xCStreamedGameLevel*> vpToDelete;
    // The list is moved out first, so the context's destructor finds none of these records again.
    vpToDelete.TransferFrom(context.m_vpToDelete);
    for (xCStreamedGameLevel* pLevel : vpToDelete)
    {
        pLevel->m_oLevel.Clear();
        delete pLevel;
    }
    // While a removal is under way further up, registration is left out here too, since that level
    // is only partly taken out.
    if (--m_iSceneActionDepth == 0 && m_iRemovalDepth == 0)
        _PostRegisterScene();
}

void xCGameStreamer::_PostRegisterScene()
{
    if (!m_pScene)
        return;
    if (xIGameLevelSceneServices const* pServices = xIGameLevelSceneServices::Get())
        pServices->PostRegisterAllGo(*m_pScene);
}

// ---------------------------------------------------------------------------
// Scene helpers.

void xCGameStreamer::AddToGameSceneWithDependencies(xCStreamedGameLevel& level, xCGameScene& scene, bool master)
{
    {
        // The walk ends with this block, before the level itself is added. Dependencies therefore
        // enter the scene first, and each link adds a count even when it leads back into the walk,
        // where the recursion stops.
        xCReleaseWalk const oWalk(s_vpWalk, level);
        for (xCResourceUniqueId const& oLink : level.m_oLinks.m_voDependencies)
            if (xCStreamedGameLevel* const pDependency = _FindLink(oLink))
            {
                ++pDependency->m_iDependencyCount;
                if (!_Contains(s_vpWalk, pDependency))
                    AddToGameSceneWithDependencies(*pDependency, scene, false);
            }
    }
    xIGameLevelSceneServices const* const pServices = xIGameLevelSceneServices::Get();
    // A level reached by two paths is counted twice but added once: if B and C both depend on D, D
    // gets 2 counts and the second visit finds its scene set.
    if (!level.m_oLevel.GetScene() && pServices)
        pServices->AddLevel(scene, level.m_oLevel, false);
    if (master)
    {
        _AddMasterRef(level);
        if (pServices)
            pServices->PostRegisterAllGo(scene);
    }
}

void xCGameStreamer::RemoveFromGameSceneWithDependencies(xCStreamedGameLevel& level, xCGameScene& scene)
{
    // The first test keeps the count from going below zero. The level leaves the scene only on the
    // step from 1 to 0 with no master count; the record stays in the streamer either way, and its
    // dependencies are visited even if it remains in the scene.
    if (level.m_iDependencyCount > 0 && --level.m_iDependencyCount == 0 && level.m_iMasterCount == 0 &&
        level.m_oLevel.GetScene())
        if (xIGameLevelSceneServices const* pServices = xIGameLevelSceneServices::Get())
            pServices->RemoveLevel(scene, level.m_oLevel);
    xCReleaseWalk const oWalk(s_vpWalk, level);
    for (xCResourceUniqueId const& oLink : level.m_oLinks.m_voDependencies)
        if (xCStreamedGameLevel* const pDependency = _FindLink(oLink))
            if (!_Contains(s_vpWalk, pDependency))
                RemoveFromGameSceneWithDependencies(*pDependency, scene);
}

// The pointer must be to an xCResourceRef. Only the length of the extension is used, not its text:
// "maps/town.level.xt" has a 13-character file name, so the first 4, "town", are appended. A file
// name of 9 characters or fewer, like a null pointer, adds nothing.
void xCGameStreamerAppendLvl(xCTString<char>& out, void const* reference)
{
    if (!reference)
        return;
    xCTStr<char> const sName = xFilePath::GetFileName(static_cast<xCResourceRef const*>(reference)->GetPath());
    if (sName.GetLength() > c_uLevelExtensionLength)
        out.AddStr(xCTStr<char>(sName.Sz(), sName.GetLength() - c_uLevelExtensionLength));
}
