// The prefab instance: its stored forms, the sub-level's load, placement and
// scene membership, the stream's events and the state of its objects.
#include "Common/Game/Levels/xMultiGameObject.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Basis/Resources/xResource.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Values/xRegisterCollectionClass.h"
#include "Common/Basis/Serialization/xSerialize.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Levels/xGameStream.h"
#include "Common/Game/Logic/xOwnedObjects.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Volumes/xOBox3.h"

#include <algorithm>

// Keeps a sub-level read from a game stream, places its objects relative to the prefab and moves
// them in and out of the scene together. Registration requests the stream; LoadLevel then reads
// the objects, records their local placement, places them and, if so set, adds them to the scene.
// Separate flags tell whether the level is loaded, in the scene and listening to its stream:
// _DropLevel undoes the first two, _StopListening the third. Stream events reload or unload the
// level while the game is not started. The state class pairs object names with owned object states
// by index.
xREGISTER_CLASS(xCMultiGameObjectState);
xREGISTER_CLASS(xCMultiGameObject);

namespace
{
// The minor version that saving uses. A new stored field needs a higher number here and its own
// version test in Serialize.
constexpr xUInt16 c_uPrefabMinor = 7;

// The object counts for the prefab's box and placement.
bool _IsMovedByPrefab(xCGameObject const& object) { return !object.IsExcludedFromPrefab(); }

// The object's state class, null for none.
xIMetaType const* _StateTypeOf(xCGameObject const& object)
{
    xIMetaType const* const pType = object.GetGoStateType();
    // The void value type also stands for no state, so callers need only a null test.
    return pType && pType != xTGetValueMetaTypeOf<void>() ? pType : nullptr;
}

void _SetEmptyBox(xCOBox3& box)
{
    // Minimum above maximum makes the box empty, so the first corner it is extended by sets both
    // ends.
    box.m_b3Box.m_v3Min = xCVec3::MaxFloat;
    box.m_b3Box.m_v3Max = xCVec3::MinFloat;
}
} // namespace

// The state.

void xCMultiGameObjectState::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Prefab state"_xs).Version(1, 1);
    // The names share the flag's member id: fields are stored by order, and a
    // look-up by id finds the flag.
    xMETA_ATTRIBUTE(oClass, 137628521u, m_bAddedToScene);
    xMETA_ATTRIBUTE(oClass, 137628521u, m_vNames);
    xMETA_ATTRIBUTE(oClass, 137628045u, m_vpStates);
}

xCMultiGameObjectState::xCMultiGameObjectState(xCMultiGameObjectState const& other) : xIGoState(other)
{
    *this = other;
}

xCMultiGameObjectState& xCMultiGameObjectState::operator=(xCMultiGameObjectState const& other)
{
    // Without this test ClearStates would destroy the very states that are about to be cloned.
    if (this == &other)
        return *this;
    ClearStates();
    m_bAddedToScene = other.m_bAddedToScene;
    unsigned const uCount = std::min(other.m_vNames.GetCount(), other.m_vpStates.GetCount());
    for (unsigned i = 0; i < uCount; ++i)
    {
        xISerializable* pCopy = nullptr;
        // A state that is null or cannot be cloned is left out together with its name, which keeps
        // the two lists aligned. From A, B, C with a failing B the copy holds A, C.
        if (!other.m_vpStates[i] || !xISerializable::CloneObject(*other.m_vpStates[i], pCopy) || !pCopy)
            continue;
        m_vNames.AddCopy(other.m_vNames[i]);
        m_vpStates.AddCopy(static_cast<xIGoState*>(pCopy));
    }
    return *this;
}

xCMultiGameObjectState::~xCMultiGameObjectState() { ClearStates(); }

bool xCMultiGameObjectState::Serialize(xISerializer& serializer)
{
    if (!xISerializable::Serialize(serializer))
        return false;
    xUInt16 const uMinor =
        serializer.IsSaving() ? xUInt16(1) : xUInt16(serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion());
    // Minor version 0 has no flag in the stream; reading one there would consume the start of the
    // states. The flag then keeps the value it had.
    if (uMinor >= 1 && !serializer.Serialize(m_bAddedToScene, nullptr))
        return false;
    return xSerializeOwnedObjects(serializer, m_vpStates, nullptr, true) &&
           xSTSerialize<xCTVector<xCTString<char>>>::Serialize(serializer, m_vNames, nullptr);
}

void xCMultiGameObjectState::ClearStates()
{
    xDestroyOwnedObjects(m_vpStates);
    m_vNames.Clear();
}

// The prefab.

void xCMultiGameObject::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Prefab"_xs).Version(1, c_uPrefabMinor).Icon(xIcons::Prefab);
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xIGameObject::SetMetaClassCategory(meta, xGameObjectMetaClassCategory::Build());
    auto& rFind = xMETA_METHOD(oClass, 42546643u, Sc_FindGo, "Name"_xs);
    rFind.SetHelp("Find a game-object which has given name."_xs);
    if (xCMetaArgument* const pName = rFind.GrabArgument(0))
        pName->SetHelp("If empty, no game-object can be found."_xs);
    rFind.GrabResult().SetHelp("An instance of xCGameObject."_xs);
    xMETA_METHOD(oClass, 104008509u, Sc_AddToScene).SetHelp("Add all object to the scene"_xs);
    xMETA_METHOD(oClass, 104008518u, Sc_RemoveFromScene).SetHelp("Remove all object from the scene"_xs);
    oClass.Category("Cooking"_xs);
    xMETA_ATTRIBUTE(oClass, 244648643u, m_bIgnoreMerge).SetHelp("Ignore merge during cooking"_xs);
    oClass.Category(xCTStr<char>());
}

xCMultiGameObject::xCMultiGameObject() : m_rLevel()
{
    m_rLevel.SetResourceClass(xCTRegisterClass<xCGameStream>::MetaClass());
    // The parent link lets _IsStreamLoadingAbove climb from a level to the prefab that holds it.
    m_oLevel.SetParentGo(this);
    m_oLevel.AddModifCallback(xCGameLevel::xTModifCall(this, &xCMultiGameObject::OnGameLevelEdited));
    SetGameUpdatable(false);
}

xCMultiGameObject::~xCMultiGameObject()
{
    // The stream can outlive this object, so its callback into the object has to go first.
    _StopListening();
    // The scene must let go of the sub-level while it still exists; the members are destroyed only
    // after this body.
    if (m_bInScene)
        RemoveLevelFromScene();
    m_oLevel.RemoveModifCallback(xCGameLevel::xTModifCall(this, &xCMultiGameObject::OnGameLevelEdited));
}

bool xCMultiGameObject::Serialize(xISerializer& serializer)
{
    bool const bSaving = serializer.IsSaving();
    // Saving writes the current layout, loading picks fields by the stored minor version. A file
    // of minor 2 has no base part, gives a name in place of a level reference, then position and
    // rotation, and ends there; the later flags keep their values.
    xUInt16 const uMinor =
        bSaving ? c_uPrefabMinor : xUInt16(serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion());
    if ((bSaving || uMinor >= 4) && !xCGameObject::Serialize(serializer))
        return false;
    if (!bSaving && uMinor <= 2)
    {
        xCTString<char> sName;
        if (!serializer.Serialize(sName, nullptr))
            return false;
        sName._AddStr(c_sLevelTextExtension);
        // The old form is a bare level name, turned here into a path with the text extension in
        // the legacy archive.
        m_rLevel.Set(c_sLegacyArchive, sName, xCTRegisterClass<xCGameStream>::MetaClass());
    }
    if (!m_vInitialPos.Serialize(serializer, nullptr) || !m_qInitialRot.Serialize(serializer, nullptr))
        return false;
    if (!bSaving && uMinor == 1)
    {
        // Minor 1 stores one more vector. It is read only to move the serializer past it.
        xCVec3 vDropped;
        if (!vDropped.Serialize(serializer, nullptr))
            return false;
    }
    if (bSaving || uMinor >= 3)
    {
        if (!m_rLevel.Serialize(serializer, nullptr))
            return false;
        // Set after the read, so that whatever class the stored reference carried, it names a game
        // stream.
        m_rLevel.SetResourceClass(xCTRegisterClass<xCGameStream>::MetaClass());
    }
    if ((bSaving || uMinor >= 5) && !serializer.Serialize(m_bLoadOnRegister, nullptr))
        return false;
    if ((bSaving || uMinor >= 6) && !serializer.Serialize(m_bAddToLevelOnStart, nullptr))
        return false;
    // An older file without this field succeeds at once; otherwise the field's own read decides.
    return !(bSaving || uMinor >= 7) || serializer.Serialize(m_bIgnoreMerge, nullptr);
}

void xCMultiGameObject::BuildShortName(xCTString<char>& name) const
{
    if (m_rLevel.IsEmpty())
        xCGameObject::BuildShortName(name);
    else
        name = m_rLevel.GetPath();
}

void xCMultiGameObject::OnGameRegister()
{
    xCGameObject::OnGameRegister();
    // This matches objects fresh from the file, whose placement is relative to the prefab's
    // origin. A prefab at the origin without rotation therefore needs no move after its first
    // load.
    m_vLastPos = xCVec3::Null;
    m_qLastRot = xCQuaternion::Identity;
    // The request comes before LoadLevel, which reads through the handle it sets. With
    // m_bLoadOnRegister off, the stream is requested but the objects wait for a later LoadLevel.
    if (!m_rLevel.IsEmpty())
        LoadGameStream();
    if (m_bLoadOnRegister)
        LoadLevel();
}

void xCMultiGameObject::OnPostGameRegister() { xCGameObject::OnPostGameRegister(); }

void xCMultiGameObject::OnGameUnregister()
{
    // Lets go of the objects and the stream callback; the stream handle itself is kept.
    if (m_bLoaded)
        UnloadLevel(true);
    xCGameObject::OnGameUnregister();
}

void xCMultiGameObject::GameStart()
{
    xCGameObject::GameStart();
    // From here until GameStop, OnGameStreamChanged ignores stream events, so a running game keeps
    // its objects when the resource changes.
    m_bStarted = true;
}

void xCMultiGameObject::GameStop()
{
    m_bStarted = false;
    xCGameObject::GameStop();
}

void xCMultiGameObject::SetVisible(bool visible)
{
    xCGameObject::SetVisible(visible);
    // Objects outside the scene are left alone; _AddToSceneSteps hides them on joining if the
    // prefab is invisible by then.
    if (!m_bInScene)
        return;
    for (xCGameObject* pObject : m_oLevel.GetGameObjects())
        pObject->SetVisible(IsVisible());
}

// A single counted object gives its own box unchanged, with its own orientation. For two or more,
// the box lies in the frame of the prefab's initial position and rotation: the eight world corners
// of each object are brought into that frame and the box grows to hold them.
void xCMultiGameObject::GetWorldOBox(xCOBox3& box) const
{
    xCGameObject const* pCounted = nullptr;
    unsigned uCount = 0;
    for (xCGameObject const* pObject : m_oLevel.GetGameObjects())
        if (pObject->IsVisibleInEdition() && _IsMovedByPrefab(*pObject))
        {
            pCounted = pObject;
            // Two objects already rule out the single-object case, so counting further is
            // pointless.
            if (++uCount == 2)
                break;
        }
    if (uCount == 1)
    {
        pCounted->GetWorldOBox(box);
        return;
    }
    _SetEmptyBox(box);
    // With nothing counted the caller gets the empty box, and its transform stays as it was passed
    // in.
    if (uCount == 0)
        return;
    box.m_m4Transform = xCMatrix4::Identity;
    box.m_m4Transform.SetOrientation(m_qInitialRot);
    box.m_m4Transform.SetTranslation(m_vInitialPos);
    for (xCGameObject const* pObject : m_oLevel.GetGameObjects())
    {
        if (!pObject->IsVisibleInEdition() || !_IsMovedByPrefab(*pObject))
            continue;
        // Starting from a zero-size box means an object that writes no box fails the size test
        // below.
        xCOBox3 oBox(xCMatrix4::Identity, xCBox3(xCVec3::Null, xCVec3::Null));
        pObject->GetWorldOBox(oBox);
        xCBox3 const& rLocal = oBox.m_b3Box;
        // An object must have extent on all three axes to count: one with x from 2 to 2 is left
        // out even if y and z are large.
        if (!(rLocal.m_v3Min.m_fX < rLocal.m_v3Max.m_fX && rLocal.m_v3Min.m_fY < rLocal.m_v3Max.m_fY &&
              rLocal.m_v3Min.m_fZ < rLocal.m_v3Max.m_fZ))
            continue;
        xCVec3 aCorners[8];
        oBox.GetWorldCorners(aCorners);
        // The frame is rotation and translation without scale, as this form of inverse needs. The
        // corners are transformed in place.
        box.m_m4Transform.OrthoNormInvTransformPoints(aCorners, aCorners, 8);
        for (xCVec3 const& rCorner : aCorners)
            box.m_b3Box.Extend(rCorner);
    }
}

void xCMultiGameObject::OffsetEnginePos(xCVec3 offset, bool propagate)
{
    // The offset goes one level down: children are passed false, so a nested prefab among them
    // returns here and leaves its own objects alone.
    if (!propagate)
        return;
    for (xCGameObject* pObject : m_oLevel.GetGameObjects())
        pObject->OffsetEnginePos(offset, false);
}

xIMetaType const* xCMultiGameObject::GetGoStateType() const
{
    return xCTRegisterClass<xCMultiGameObjectState>::MetaClass();
}

void xCMultiGameObject::SaveGoState(xIGoState& state) const
{
    // The cast is unchecked: callers must pass a state of the class that GetGoStateType names.
    xCMultiGameObjectState& rState = static_cast<xCMultiGameObjectState&>(state);
    rState.ClearStates();
    rState.m_bAddedToScene = m_bInScene;
    if (!m_bInScene)
        return;
    for (xCGameObject const* pObject : m_oLevel.GetGameObjects())
    {
        xIMetaType const* const pType = _StateTypeOf(*pObject);
        // LoadGoState finds objects by name, so a nameless object's state could not be matched
        // again.
        if (!pType || pObject->GetGoName().IsEmpty())
            continue;
        xIGoState* const pState = static_cast<xIGoState*>(static_cast<xISerializable*>(pType->CreateObject()));
        if (!pState)
            continue;
        // The list owns the new state from here on. State and name are added together to keep the
        // indices aligned.
        rState.m_vpStates.AddCopy(pState);
        rState.m_vNames.AddCopy(pObject->GetGoName());
        pObject->SaveGoState(*pState);
    }
}

void xCMultiGameObject::LoadGoState(xIGoState const& state)
{
    xCMultiGameObjectState const& rState = static_cast<xCMultiGameObjectState const&>(state);
    // Scene membership is restored first, because object states are applied only to a level that
    // is in the scene.
    if (rState.m_bAddedToScene != m_bInScene)
    {
        if (!rState.m_bAddedToScene)
        {
            RemoveLevelFromScene();
            return;
        }
        _AddToSceneSteps();
        if (xCGameScene* const pScene = GetScene())
            pScene->_PostRegisterAllGo();
    }
    // Also reached when the add above found no scene, which leaves the flag false.
    if (!m_bInScene)
        return;
    // A damaged state whose lists differ in length is read as far as both go.
    unsigned const uPairs = std::min(rState.m_vNames.GetCount(), rState.m_vpStates.GetCount());
    for (xCGameObject* pObject : m_oLevel.GetGameObjects())
    {
        xIMetaType const* const pType = _StateTypeOf(*pObject);
        if (!pType || pObject->GetGoName().IsEmpty())
            continue;
        // The search ends at the first record with the object's name, so names need to be unique
        // in the level: two objects called A would both look at the first A.
        for (unsigned i = 0; i < uPairs; ++i)
        {
            if (!rState.m_vNames[i].Equals(pObject->GetGoName()))
                continue;
            xIGoState const* const pStored = rState.m_vpStates[i];
            // The class must be the same one, not merely related, since an object may cast the
            // state unchecked, as this class does.
            if (pStored && pStored->GetMetaClass() == pType)
                pObject->LoadGoState(*pStored);
            break;
        }
    }
}

void xCMultiGameObject::SetInitialPos(xCVec3 const& pos)
{
    m_vInitialPos = pos;
    // Unforced, so setting the present placement again touches no object.
    MoveGO(m_vInitialPos, m_qInitialRot, false);
}

void xCMultiGameObject::SetInitialRot(xCQuaternion const& rot)
{
    m_qInitialRot = rot;
    MoveGO(m_vInitialPos, m_qInitialRot, false);
}

void xCMultiGameObject::ForceInitialPos(xCVec3 const& pos)
{
    m_vInitialPos = pos;
    // Forced, so the objects return to their recorded placement, rotation included, even if the
    // position is unchanged.
    MoveGO(m_vInitialPos, m_qInitialRot, true);
}

void xCMultiGameObject::Sc_AddToScene()
{
    if (m_bInScene)
        return;
    _AddToSceneSteps();
    if (xCGameScene* const pScene = GetScene())
        pScene->_PostRegisterAllGo();
}

void xCMultiGameObject::Sc_RemoveFromScene()
{
    if (m_bInScene)
        RemoveLevelFromScene();
}

// Unlike Sc_AddToScene this leaves the scene's post-registration to the caller.
void xCMultiGameObject::AddLevelToScene() { _AddToSceneSteps(); }

void xCMultiGameObject::RemoveLevelFromScene()
{
    if (xCGameScene* const pScene = GetScene())
        pScene->RemoveLevel(m_oLevel);
    m_bInScene = false;
}

void xCMultiGameObject::SetInScene(bool inScene)
{
    if (inScene == m_bInScene)
        return;
    if (inScene)
        _AddToSceneSteps();
    else
        RemoveLevelFromScene();
}

void xCMultiGameObject::SetAddToLevelOnStart(bool add)
{
    if (add == m_bAddToLevelOnStart)
        return;
    m_bAddToLevelOnStart = add;
    // Before the load the setting is only stored; LoadLevel acts on it later.
    if (!m_bLoaded)
        return;
    if (add && !m_bInScene)
        _AddToSceneSteps();
    else if (!add && m_bInScene)
        RemoveLevelFromScene();
}

bool xCMultiGameObject::LoadGameStream()
{
    if (m_rLevel.IsEmpty())
        return false;
    m_hLevel = xCGameStream::Request(m_rLevel, xCRscRequest::Default);
    // True says that a request was made, not that the stream was read successfully.
    return true;
}

bool xCMultiGameObject::LoadLevel()
{
    if (!m_rLevel.IsEmpty() && m_hLevel)
    {
        // A prefab whose level contains the same prefab would load itself without end, so the
        // inner one keeps an empty level.
        if (_IsStreamLoadingAbove(*m_hLevel))
        {
            xCTString<char> sName;
            BuildShortName(sName);
            xLog(xSLogLevel::Error, "xMultiGameObject", "prefab %s holds itself: its level stays empty", sName.Sz());
        }
        else
        {
            // Stays set through the scene add as well as the read: a nested prefab that loads
            // during either finds it in _IsStreamLoadingAbove.
            m_bLoadingStream = true;
            if (m_oLevel.LoadFromGameStream(m_hLevel, nullptr, nullptr))
            {
                m_oLevel.SetParentGo(this);
                // Records must be taken before the move, while the objects still hold their local
                // placement. A child at x 1 in a prefab at x 10 is recorded as 1 and placed at 11;
                // recorded after the move, it would land at 21 next time.
                BuildGoParams();
                MoveGO(m_vInitialPos, m_qInitialRot, false);
            }
        }
    }
    // Listening starts even if the read failed or was refused, so a later reload event can still
    // fill the level.
    if (m_hLevel && !m_bListening)
    {
        m_hLevel->AddEventCallback(xIResource::xTEventCall(this, &xCMultiGameObject::OnGameStreamChanged));
        m_bListening = true;
    }
    if (xIGame* const pGame = GetGame())
        m_oLevel._SetGame(*pGame);
    // Means that a load was tried, even if the level stayed empty.
    m_bLoaded = true;
    bool bAdded = false;
    if (m_bAddToLevelOnStart)
    {
        _AddToSceneSteps();
        bAdded = true;
    }
    m_bLoadingStream = false;
    return bAdded;
}

void xCMultiGameObject::UnloadLevel(bool stopListening)
{
    if (stopListening)
        _StopListening();
    _DropLevel();
}

void xCMultiGameObject::ReloadLevel()
{
    // Leaves the stream callback in place, unlike UnloadLevel(true).
    _DropLevel();
    LoadLevel();
}

void xCMultiGameObject::BuildGoParams()
{
    xCTVector<xCGameObject*> const& rObjects = m_oLevel.GetGameObjects();
    m_voGoParams.Clear();
    // Objects excluded from the prefab get a record too, because MoveGO pairs objects and records
    // by index.
    for (xCGameObject const* pObject : rObjects)
    {
        SGoParams& rParams = m_voGoParams.Add();
        rParams.m_qRot = pObject->GetInitialRot();
        rParams.m_vPos = pObject->GetInitialPos();
    }
}

void xCMultiGameObject::MoveGO(xCVec3 const& pos, xCQuaternion const& rot, bool force)
{
    bool const bRotChanged = !(rot == m_qLastRot);
    if (!force && pos == m_vLastPos && !bRotChanged)
        return;
    m_vLastPos = pos;
    m_qLastRot = rot;
    xCTVector<xCGameObject*> const& rObjects = m_oLevel.GetGameObjects();
    // Objects added since the load have no record and are not moved.
    unsigned const uCount = std::min(rObjects.GetCount(), m_voGoParams.GetCount());
    for (unsigned i = 0; i < uCount; ++i)
    {
        xCGameObject& rObject = *rObjects[i];
        if (!_IsMovedByPrefab(rObject))
            continue;
        SGoParams const& rParams = m_voGoParams[i];
        // Computed from the recorded local placement, not the current one, so repeated moves do
        // not add up. With the prefab at (10, 0, 0) turned 180 degrees about z, a local (1, 0, 0)
        // lands at (9, 0, 0).
        rObject.SetInitPos(pos + rot.TransformVector(rParams.m_vPos));
        // A pure shift leaves the objects' rotations untouched.
        if (bRotChanged || force)
            rObject.SetInitRot(rot * rParams.m_qRot);
    }
}

void xCMultiGameObject::CallPostGameRegisterOnAllChildren()
{
    xIMetaClass const* const pPrefabClass = xCTRegisterClass<xCMultiGameObject>::MetaClass();
    for (xCGameObject* pObject : m_oLevel.GetGameObjects())
    {
        pObject->_PostGameRegister();
        // The class test makes the static_cast valid; the recursion then reaches objects of
        // prefabs nested at any depth.
        if (pPrefabClass && pObject->GetMetaClass()->IsKindOf(*pPrefabClass))
            static_cast<xCMultiGameObject*>(pObject)->CallPostGameRegisterOnAllChildren();
    }
}

void xCMultiGameObject::OnGameStreamChanged(xCRscEvent& event)
{
    if (m_bStarted)
        return;
    switch (event.m_u32Type)
    {
    case xCRscEvent::eReloaded:
        LoadLevel();
        if (xCGameScene* const pScene = GetScene())
            pScene->_PostRegisterAllGo();
        break;
    case xCRscEvent::eReloading:
        // Keeps the callback, since the eReloaded event that brings the objects back arrives
        // through it.
        _DropLevel();
        break;
    case xCRscEvent::eUnloading:
        // Here the callback goes as well as the objects.
        UnloadLevel(true);
        break;
    default:
        break;
    }
}

void xCMultiGameObject::SetLevelRef(xCResourceRef const& reference)
{
    // Changes the reference alone: the handle and the loaded objects stay those of the earlier
    // stream until a new request and load.
    m_rLevel = reference;
    m_rLevel.SetResourceClass(xCTRegisterClass<xCGameStream>::MetaClass());
}

void xCMultiGameObject::_AddToSceneSteps()
{
    xCGameScene* const pScene = GetScene();
    // Without a scene the flag stays false, so a later call can still add the level.
    if (!pScene)
        return;
    pScene->AddLevel(m_oLevel, false);
    // Only hiding is passed on; in a visible prefab the objects keep their own visibility.
    if (!IsVisible())
        for (xCGameObject* pObject : m_oLevel.GetGameObjects())
            pObject->SetVisible(false);
    m_bInScene = true;
}

void xCMultiGameObject::_StopListening()
{
    if (!m_bListening)
        return;
    if (m_hLevel)
        m_hLevel->RemoveEventCallback(xIResource::xTEventCall(this, &xCMultiGameObject::OnGameStreamChanged));
    m_bListening = false;
}

void xCMultiGameObject::_DropLevel()
{
    if (m_bLoaded)
    {
        // The level leaves the scene before Clear, while its object list is still complete.
        if (m_bInScene)
            RemoveLevelFromScene();
        m_oLevel.Clear();
        // The records go with the objects, or their indices would pair with those of the next
        // level.
        m_voGoParams.SetLength(0, true);
    }
    m_bLoaded = false;
}

bool xCMultiGameObject::_IsStreamLoadingAbove(xCGameStream const& stream) const
{
    xIMetaClass const* const pPrefabClass = xCTRegisterClass<xCMultiGameObject>::MetaClass();
    // Climbs from a level to the prefab holding it and on to that prefab's own level. If P holds Q
    // and Q holds P, the inner P finds the outer one two steps up. A level whose parent is not a
    // prefab ends the climb.
    for (xCGameLevel const* pLevel = GetLevel(); pLevel;)
    {
        xCGameObject const* const pParent = pLevel->GetParentGo();
        if (!pParent || !pPrefabClass || !pParent->GetMetaClass()->IsKindOf(*pPrefabClass))
            return false;
        xCMultiGameObject const* const pPrefab = static_cast<xCMultiGameObject const*>(pParent);
        // Both the flag and the same stream are required: different prefabs may nest while
        // loading.
        if (pPrefab->m_bLoadingStream && pPrefab->m_hLevel && pPrefab->m_hLevel.Get() == &stream)
            return true;
        pLevel = pPrefab->GetLevel();
    }
    return false;
}
