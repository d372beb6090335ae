// The game scene's look-ups and script methods, external script objects,
// state stores, the saving of the current state and master-level changes.
#include "Common/Game/Scene/xGameScene.h"

#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGameObject.h"
#include "Common/Game/Saves/xGameSave.h"
#include "Common/Game/Saves/xMonoStateStoreGo.h"
#include "Common/Game/Saves/xMultiStateStoreGo.h"
#include "Common/Kernel/Diagnostics/xLog.h"

#include <cmath>
#include <cstring>

namespace
{
// The position a script passes: a vector, or a game object's current position.
bool _ScriptPosition(xCTypedPtr const& position, xCVec3& out)
{
    // The result tells whether the parameter gave a position at all. Both radius searches below
    // give up on false, before they look at an object.
    return xCGameObject::FindScriptPosFromParameter(position, out);
}

bool _NameContains(xCGameObject const& object, char const* subName)
{
    // A null subName is searched as an empty string, and strstr finds an empty string in every
    // name, so null or "" selects all objects. The match is case-sensitive: "door" is not found in
    // "Door_01".
    return std::strstr(object.GetGoName().Sz(), subName ? subName : "") != nullptr;
}

float _Distance(xCVec3 const& a, xCVec3 const& b)
{
    // GetNorm is the normal path. When it yields NaN the length is worked out again below from the
    // components. If a coordinate itself is NaN the result stays NaN, and the callers' <= tests
    // are then false, so such an object is left out of the searches.
    float const fDistance = (a - b).GetNorm();
    if (!std::isnan(fDistance))
        return fDistance;
    xCVec3 const vDelta = a - b;
    return std::sqrt(vDelta.m_fX * vDelta.m_fX + vDelta.m_fY * vDelta.m_fY + vDelta.m_fZ * vDelta.m_fZ);
}
} // namespace

// Queries.

xCTBuffer<xCGameObject* const> xCGameScene::GetGameObjectsForGoPtr() const
{
    // The slots are const, so a caller can change the objects through the buffer but not which
    // objects the scene holds.
    return xCTBuffer<xCGameObject* const>(m_vpGameObjects.GetData(), m_vpGameObjects.GetCount());
}

xCGameObject* xCGameScene::_ResolveSceneGo(xCTStr<char> const& name) const { return FindGameObjectByName(name); }

xCGameObject* xCGameScene::FindGameObject(xITTester<xCGameObject> const& tester) const
{
    // The walk stops at the first object accepted, so list order decides between several matches.
    // Entries are dereferenced unchecked here and in the other look-ups, which means
    // m_vpGameObjects must not hold null.
    for (xCGameObject* pObject : m_vpGameObjects)
        if (tester.Test(*pObject))
            return pObject;
    return nullptr;
}

xCGameObject* xCGameScene::FindGameObjectByName(xCTStr<char> const& name) const
{
    // Names need not be unique: the first object in list order with this name hides later ones.
    for (xCGameObject* pObject : m_vpGameObjects)
        if (pObject->GetGoName().Equals(name))
            return pObject;
    return nullptr;
}

xCGameObject* xCGameScene::FindGameObjectByType(unsigned int classId) const
{
    // Only an equal class id counts. An object of a derived class that reports its own id is not
    // found through the id of its base.
    for (xCGameObject* pObject : m_vpGameObjects)
        if (pObject->GetClassId() == classId)
            return pObject;
    return nullptr;
}

xCGameObject* xCGameScene::FindGameObjectByNameAndType(xCTStr<char> const& name, unsigned int classId) const
{
    // Both conditions must hold for the same object, so one that shares the name but has another
    // class is passed over and the search goes on. The integer test comes first and spares most
    // string comparisons.
    for (xCGameObject* pObject : m_vpGameObjects)
        if (pObject->GetClassId() == classId && pObject->GetGoName().Equals(name))
            return pObject;
    return nullptr;
}

// A null name from a script is looked up as the empty name, which can still find an object that
// has no name.
xCGameObject* xCGameScene::Sc_FindGo(char const* name) { return FindGameObjectByName(xCTStr<char>(name ? name : "")); }

xCTypedPtr xCGameScene::Sc_FindObject(char const* name) { return FindExtScriptObjectByName(name); }

xCGameObject* xCGameScene::Sc_FindNearestGoContaining(char const* subName, xCTypedPtr position, float maxRadius)
{
    xCVec3 vPosition;
    if (!_ScriptPosition(position, vPosition))
        return nullptr;
    // The limit starts at maxRadius and shrinks to the best distance so far. With maxRadius 10 and
    // distances 12, 10, 4, 4 in list order, 12 is refused, 10 is taken, the first 4 replaces it
    // and the second 4 replaces that: the radius is inclusive and the later object wins a tie. A
    // negative radius finds nothing.
    float fBest = maxRadius;
    xCGameObject* pResult = nullptr;
    for (xCGameObject* pObject : m_vpGameObjects)
    {
        if (!_NameContains(*pObject, subName))
            continue;
        float const fDistance = _Distance(pObject->GetPos(), vPosition);
        if (fDistance <= fBest)
        {
            fBest = fDistance;
            pResult = pObject;
        }
    }
    return pResult;
}

// The result follows the scene's list order and is not sorted by distance. It is empty both when
// nothing matches and when the position can't be read.
xCTVector<xCGameObject*> xCGameScene::Sc_FindAllGoContaining(char const* subName, xCTypedPtr position, float maxRadius)
{
    xCTVector<xCGameObject*> vResult;
    xCVec3 vPosition;
    if (!_ScriptPosition(position, vPosition))
        return vResult;
    for (xCGameObject* pObject : m_vpGameObjects)
        if (_NameContains(*pObject, subName) && _Distance(pObject->GetPos(), vPosition) <= maxRadius)
            vResult.AddCopy(pObject);
    return vResult;
}

// External script objects.

void xCGameScene::AddExtScriptObject(char const* name, xCTypedPtr const& object)
{
    // Names and objects lie in two parallel vectors, where index i of one belongs to index i of
    // the other, so both must change together. A name already present is not refused; the look-up
    // then returns the entry with the lowest index.
    m_vsExtScriptObjectNames.AddCopy(xCTString<char>(name ? name : ""));
    m_voExtScriptObjects.AddCopy(object);
}

void xCGameScene::RemoveExtScriptObject(xCTypedPtr const& object)
{
    // Entries are compared by object address alone, not by type or name. One call removes one
    // entry, so an object added under two names needs two calls. Returning at once also keeps the
    // loop from going on with shifted indices.
    for (unsigned i = 0; i < m_voExtScriptObjects.GetCount(); ++i)
        if (m_voExtScriptObjects[i].m_pObject == object.m_pObject)
        {
            m_voExtScriptObjects.Remove(i);
            m_vsExtScriptObjectNames.Remove(i);
            return;
        }
}

xCTypedPtr xCGameScene::FindExtScriptObjectByName(char const* name) const
{
    // Null is treated as in AddExtScriptObject, so an object added with a null name is found again
    // with null or "".
    char const* const szName = name ? name : "";
    for (unsigned i = 0; i < m_vsExtScriptObjectNames.GetCount(); ++i)
        if (std::strcmp(m_vsExtScriptObjectNames[i].Sz(), szName) == 0)
            return m_voExtScriptObjects[i];
    return xCTypedPtr();
}

// State stores.

void xCGameScene::RegisterStore(xCMultiStateStoreGo& store)
{
    // The store carries its own list node and can be in one list at a time. Registering it again,
    // or while another scene's list holds it, changes nothing.
    if (!store.xCMultiStateStoreGo::xTStoreNode::IsInList())
        m_oMultiStores.AddFirst(store);
}

void xCGameScene::UnregisterStore(xCMultiStateStoreGo& store)
{
    // Comparing the list itself, not just asking whether the store is in one, leaves a store
    // registered with another scene alone.
    if (store.xCMultiStateStoreGo::xTStoreNode::GetList() == &m_oMultiStores)
        m_oMultiStores.Remove(store);
}

void xCGameScene::RegisterStore(xCMonoStateStoreGo& store)
{
    if (store.xCMonoStateStoreGo::xTStoreNode::IsInList())
        return;
    // Mono stores are kept twice, in the linked list and in a vector that can be handed out as a
    // buffer. Both take the new store at the front and so agree in order: registering A, B, C
    // gives C, B, A.
    m_oMonoStores.AddFirst(store);
    m_vpMonoStoreBuffer.Insert(0) = &store;
}

void xCGameScene::UnregisterStore(xCMonoStateStoreGo& store)
{
    if (store.xCMonoStateStoreGo::xTStoreNode::GetList() != &m_oMonoStores)
        return;
    m_oMonoStores.Remove(store);
    if (unsigned const uIndex = m_vpMonoStoreBuffer.Find(&store); uIndex != xCt::uMax)
        m_vpMonoStoreBuffer.Remove(uIndex);
}

xCTBuffer<xCMonoStateStoreGo* const> xCGameScene::GetMonoStateStoreBuffer() const
{
    return xCTBuffer<xCMonoStateStoreGo* const>(m_vpMonoStoreBuffer.GetData(), m_vpMonoStoreBuffer.GetCount());
}

// Saving.

bool xCGameScene::SaveCurrentState(xCTStr<char> const& path)
{
    xCTVector<xCResourceRef> const& rMasters = m_oStreamer.GetMasterLevels();
    if (rMasters.IsEmpty())
    {
        // A save names the level it was taken in; without one it could not be loaded.
        xLog(xSLogLevel::Error, "xGameScene", "no master level: the state is not saved to %s", path.Sz());
        return false;
    }
    xCGameSave oSave(this);
    // False from here comes from the writing itself, whereas a missing master level has already
    // returned above with a log entry.
    return oSave.WriteSaveGameToFile(path, true);
}

// Master level.

bool xCGameScene::AsyncChangeMasterLevel(xCResourceRef const& reference)
{
    // The comparison is with the pending request, not with the current master level. Asking twice
    // for B gives true, then false without a second signal. An empty reference passed while B is
    // pending withdraws B, and the signal is still called.
    if (reference == m_oPendingMasterLevel)
        return false;
    // The request is stored before the callbacks run, so a callback that asks for the same level
    // gets false instead of starting the signal again.
    m_oPendingMasterLevel = reference;
    _CallAsyncMasterLevelChangingSignal(reference);
    return true;
}

bool xCGameScene::AsyncChangeMasterLevel(xCGameLevel const& level)
{
    // False means either that the streamer doesn't know this level or, from the overload called
    // below, that its reference is already pending.
    xCStreamedGameLevel const* const pStreamed = m_oStreamer.FindLevel(level);
    if (!pStreamed)
        return false;
    return AsyncChangeMasterLevel(pStreamed->m_oKeyRef);
}

void xCGameScene::_CallAsyncMasterLevelChangingSignal(xCResourceRef const& reference)
{
    // A callback bound during the walk is not called by it.
    unsigned const uCount = m_voMasterLevelChanging.GetCount();
    // The count is read again at each step because a callback may unbind others and shorten the
    // list. With three bound and one removed during the first call, the walk ends at index 2
    // instead of reading past the end.
    for (unsigned i = 0; i < uCount && i < m_voMasterLevelChanging.GetCount(); ++i)
        m_voMasterLevelChanging[i](reference);
}

void xCGameScene::_ApplyPendingMasterLevel()
{
    if (m_oPendingMasterLevel.IsEmpty())
        return;
    xCTVector<xCResourceRef> const& rMasters = m_oStreamer.GetMasterLevels();
    // The request is copied and cleared before anything else happens, so a new request made by a
    // callback further down stays pending instead of being wiped out.
    xCResourceRef const oPending = m_oPendingMasterLevel;
    m_oPendingMasterLevel.Clear();
    // Only the last master level is exchanged. With masters A, B a pending C gives A, C, while a
    // pending B ends here: the request is used up, and neither the streamer nor the changed
    // callbacks hear of it.
    bool const bSameAsLast = !rMasters.IsEmpty() && rMasters[rMasters.GetCount() - 1] == oPending;
    if (bSameAsLast)
        return;
    // The new list is built apart because rMasters refers to the streamer's own list, which must
    // not serve as input while it is being replaced.
    xCTVector<xCResourceRef> voMasters;
    for (xCResourceRef const& rMaster : rMasters)
        voMasters.AddCopy(rMaster);
    // Without a master level the pending one becomes the first.
    if (voMasters.IsEmpty())
        voMasters.AddCopy(oPending);
    else
        voMasters[voMasters.GetCount() - 1] = oPending;
    m_oStreamer.ReplaceMasterLevels(xCTBuffer<xCResourceRef const>(voMasters.GetData(), voMasters.GetCount()));
    // These callbacks run after the replacement, so they find the new master levels in the
    // streamer, unlike the changing callbacks, which run when the request is made.
    unsigned const uCount = m_voMasterLevelChanged.GetCount();
    for (unsigned i = 0; i < uCount && i < m_voMasterLevelChanged.GetCount(); ++i)
        m_voMasterLevelChanged[i](oPending);
}
