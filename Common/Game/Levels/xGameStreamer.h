// The level streamer of a game scene: loads requested levels with their
// sibling and dependency levels, counts the reasons each loaded level has to
// stay (master or manual level, someone's sibling, someone's dependency),
// puts newly loaded levels into the scene, and removes and deletes a level
// when its last reason goes. Loads are synchronous, on the game thread.
#pragma once

#include "Common/Basis/Resources/xGameLevelIdentifier.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Levels/xGameLevelLinks.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xNodeList.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xStringFormat.h"
#include "Common/Kernel/Strings/xString.h"

class xCGameScene;
class xCGameStreamer;
class xIReadBinaryStream;

// One loaded level of the streamer, with the file's identifier and links and
// its reference counts. Unreferenced when the master, sibling and dependency
// counts are all zero.
class xCStreamedGameLevel : public xCTNodeListNode<xCStreamedGameLevel, 0u>
{
public:
    xCStreamedGameLevel() = default;
    xCStreamedGameLevel(xCStreamedGameLevel const&) = delete;
    xCStreamedGameLevel& operator=(xCStreamedGameLevel const&) = delete;

    bool IsUnreferenced() const { return m_iMasterCount == 0 && m_iSiblingCount == 0 && m_iDependencyCount == 0; }

    xCGameLevel m_oLevel;
    xCGameLevelIdentifier m_oIdentifier;
    xCGameLevelLinks m_oLinks;
    // The reference with the game-stream class; the handle goes once the level is read.
    xCTResourceRef<xCGameStream> m_oStreamRef;
    xCTResourcePtr<xCGameStream> m_hStream;
    // The reference the level was requested by; look-ups compare it.
    xCResourceRef m_oKeyRef;
    xInt32 m_iMasterCount = 0;
    xInt32 m_iSiblingCount = 0;
    xInt32 m_iDependencyCount = 0;
    // The part of the dependency count taken by loads with dependencies'
    // siblings; bookkeeping only.
    xInt32 m_iFlaggedDependencyCount = 0;
};

// "'{0}',M{1}/S{2}/D{3}": the key reference's file name without extensions and the counts.
template <class TChar>
struct xSTStringFormat<xCStreamedGameLevel, TChar>
{
    static void Format(xCStreamedGameLevel const& value, xCTString<TChar>& out, xITypeFormatParam&);
};

// The scratch lists of one streamer operation; joins the streamer's live
// contexts while it exists.
class xCStreamerLoadContext
{
public:
    explicit xCStreamerLoadContext(xCGameStreamer& streamer);
    ~xCStreamerLoadContext();
    xCStreamerLoadContext(xCStreamerLoadContext const&) = delete;
    xCStreamerLoadContext& operator=(xCStreamerLoadContext const&) = delete;

    xCGameStreamer& m_rStreamer;
    xCTVector<xCStreamedGameLevel*> m_vpLoading;
    xCTVector<xCStreamedGameLevel*> m_vpToAdd;
    xCTVector<xCStreamedGameLevel*> m_vpToDelete;
};

class xCGameStreamer
{
public:
    using xTLevelCall = xCTCall1<xCStreamedGameLevel&>;
    using xCLevelList = xCTNodeList<xCStreamedGameLevel, 0u>;

    xCGameStreamer();
    // Records still held are not deleted: owners remove all master levels first.
    ~xCGameStreamer();
    xCGameStreamer(xCGameStreamer const&) = delete;
    xCGameStreamer& operator=(xCGameStreamer const&) = delete;

    xCGameScene* GetScene() const { return m_pScene; }
    void SetScene(xCGameScene* scene) { m_pScene = scene; }
    // When set, a sibling or dependency that fails to load does not fail its level.
    bool GetKeepGoingOnMissingLinks() const { return m_bKeepGoingOnMissingLinks; }
    void SetKeepGoingOnMissingLinks(bool keepGoing) { m_bKeepGoingOnMissingLinks = keepGoing; }
    xCRscRequest const& GetRequest() const { return m_oRequest; }
    void SetRequest(xCRscRequest const& request) { m_oRequest = request; }

    // Adding levels; each returns true on success, the record through out.
    // A master level also joins the master references (the last one is the
    // current master level).
    bool AddMasterLevel(xCResourceRef const& reference, xCStreamedGameLevel*& out, bool postRegister);
    bool AddManualLevel(xCResourceRef const& reference, xCStreamedGameLevel*& out, bool postRegister);
    // A held record takes one more master reference (and its links again).
    bool AddManualLevelIfNotExist(xCResourceRef const& reference, xCStreamedGameLevel*& out, bool postRegister);
    // A master level read from a binary stream under the given key reference.
    bool AddInternalMasterLevel(xCResourceRef const& reference, xIReadBinaryStream& stream, xCStreamedGameLevel*& out);
    // An empty master level (empty key reference) for the editor.
    xCStreamedGameLevel* AddEditionMasterLevel();
    // Loads the new masters first, then releases the old ones that are not
    // kept, so levels that both need stay loaded. Stops at the first new
    // master that fails.
    bool ReplaceMasterLevels(xCTBuffer<xCResourceRef const> const& references);
    bool ReplaceMasterLevel(xCResourceRef const& reference);

    // Removing levels.
    void RemoveMasterLevel(xCStreamedGameLevel& level, bool flag);
    void RemoveMasterLevel(xCResourceRef const& reference, bool flag);
    void RemoveEditionMasterLevel(xCStreamedGameLevel& level) { RemoveMasterLevel(level, true); }
    void RemoveManualLevel(xCStreamedGameLevel& level, bool flag);
    void RemoveAllMasterLevels();

    // Queries.
    xCStreamedGameLevel* FindLevel(xCResourceRef const& reference) const;
    xCStreamedGameLevel* FindLevel(xCGameLevel const& level) const;
    // By the identifier's pointer short id.
    xCStreamedGameLevel* FindLevelFromShortName(xCTStr<char> const& shortName) const;
    bool TryGetShortNameFromLevel(xCGameLevel& level, xCTString<char>& name) const;
    // The stream reference's path up to its first "."; false when not streamed.
    bool TryGetNameFromLevel(xCGameLevel& level, xCTString<char>& name) const;
    xCLevelList const& GetLevels() const { return m_oLevels; }
    xCTVector<xCResourceRef> const& GetMasterLevels() const { return m_voMasterRefs; }

    // Callbacks: after a record's level joined the scene, and before a record
    // is unlinked for deletion.
    void AddLevelAddedCallback(xTLevelCall const& call) { m_voLevelAddedCalls.AddCopy(call); }
    void RemoveLevelAddedCallback(xTLevelCall const& call);
    void AddLevelRemovingCallback(xTLevelCall const& call) { m_voLevelRemovingCalls.AddCopy(call); }
    void RemoveLevelRemovingCallback(xTLevelCall const& call);

    // Scene helpers.
    void AddToGameSceneWithDependencies(xCStreamedGameLevel& level, xCGameScene& scene, bool master);
    void RemoveFromGameSceneWithDependencies(xCStreamedGameLevel& level, xCGameScene& scene);

    // Internals, in the order an operation uses them.
    bool _LoadLevel(xCResourceRef const& reference, xCStreamedGameLevel*& out, bool loadSiblings,
                    bool dependenciesWithSiblings, xCRscRequest const& request, xCStreamerLoadContext& context);
    bool _AddInternalLevel(xCStreamedGameLevel& level);
    void _RemoveInternalLevel(xCStreamedGameLevel& level, bool flag);
    void _DecLevelDependencyRefs(xCStreamedGameLevel& level, bool withFlag, xCStreamerLoadContext& context);
    void _DecLevelSiblingRefs(xCStreamedGameLevel& level, bool flag, xCStreamerLoadContext& context);
    void _RemoveAndDelete(xCStreamedGameLevel& level, xCStreamerLoadContext& context);
    bool _RemoveFromSceneIfRefCountZero(xCStreamedGameLevel& level, xCStreamerLoadContext& context);
    void _ProcessPendingSceneActions(xCStreamerLoadContext& context);

    void _AddLoadContext(xCStreamerLoadContext& context) { m_vpLoadContexts.AddCopy(&context); }
    void _RemoveLoadContext(xCStreamerLoadContext& context);

private:
    // The record found for a link, or null.
    xCStreamedGameLevel* _FindLink(xCResourceUniqueId const& link) const;
    // Takes one master reference; the level turns master at the first.
    void _AddMasterRef(xCStreamedGameLevel& level);
    // Loads the record's siblings and its dependencies, counting each; on a
    // failure (without keep going) gives back exactly what it took.
    bool _LoadLinks(xCStreamedGameLevel& level, bool loadSiblings, bool dependenciesWithSiblings,
                    bool dependenciesFirst, xCRscRequest const& request, xCStreamerLoadContext& context);
    // One sibling or dependency reference given back, with what it holds in turn.
    void _ReleaseSibling(xCStreamedGameLevel& sibling, xCStreamerLoadContext& context);
    void _ReleaseDependency(xCStreamedGameLevel& dependency, bool withFlag, xCStreamerLoadContext& context);
    // On the path of the current release walk or load: a link back into it
    // gives back its own count only.
    bool _IsBeingWalked(xCStreamedGameLevel const& level, xCStreamerLoadContext const& context) const;
    // Reads a new record's level from its game stream; null on failure.
    xCStreamedGameLevel* _CreateAndRead(xCResourceRef const& reference, xCRscRequest const& request);
    void _PostRegisterScene();

    bool m_bKeepGoingOnMissingLinks = false;
    xCGameScene* m_pScene = nullptr;
    xCLevelList m_oLevels;
    xCTVector<xTLevelCall> m_voLevelAddedCalls;
    xCTVector<xTLevelCall> m_voLevelRemovingCalls;
    xCTVector<xCResourceRef> m_voMasterRefs;
    xCRscRequest m_oRequest;
    xCTVector<xCStreamerLoadContext*> m_vpLoadContexts;
    xInt32 m_iSceneActionDepth = 0;
    xInt32 m_iRemovalDepth = 0;
};

// Appends the file name of a resource reference's path without its last
// nine characters (the length of ".level.xt"); nothing for a name of nine or fewer.
void xCGameStreamerAppendLvl(xCTString<char>& out, void const* reference);
