// The game object: its registration and reflected members, life cycle over
// its components, visibility, transforms, synchronisation and script methods.
#include "Common/Game/Objects/xGameObject.h"

#include "Common/Basis/Editing/xIcons.h"
#include "Common/Basis/Editing/xUiEditorControl.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Basis/Serialization/xSerializationChangeInfo.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameFlagsMgr.h"
#include "Common/Game/Framework/xGameObjectEdition.h"
#include "Common/Game/Framework/xGameObjectMetaClassCategory.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Game/Objects/xGameTransformable.h"
#include "Common/Game/Objects/xGoComponent.h"
#include "Common/Basis/Editing/xAccess.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Game/Objects/xGoSceneServices.h"
#include "Common/Game/Saves/xMonoStateStoreGo.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Drawing/xDebugDrawInfo.h"
#include "Common/Math/Drawing/xImRenderer.h"
#include "Common/Math/Volumes/xOBox3.h"

// Runs a game object and its components through their life in a scene, and handles the object's
// stored form, transforms, visibility and script methods. One list holds the components in use, a
// second links those that need updating, and a third records those the object must delete.
// Registration links the components before it resolves the synchronisation parent; unregistration
// drops the parent first and then the components, last one first. Object look-ups beyond the
// object's own level go through the scene services and find nothing without them or a scene.
xREGISTER_CLASS(xIGameObject);
xREGISTER_CLASS(xCGameObject);
// Registered here with the game-object interface.
xREGISTER_CLASS(xIUniqueNameAccess);
xREGISTER_CLASS(xCOBox3);
xREGISTER_CLASS(xIResourceAction);

namespace
{
// Below this squared length a direction is not normalised.
constexpr float c_fMinSquareDirection = 3e-6f;
} // namespace

void xIGameObject::StaticConstructor(xCMetaClass& meta) { xCMetaClassBuilder(meta).Label("Game object"_xs); }

xCGameObjectMetaClassCategory const& xIGameObject::GetMetaClassCategory(xIMetaClass const& metaClass)
{
    return xCGameObjectMetaClassCategory::GetOf(metaClass);
}

void xIGameObject::SetMetaClassCategory(xIMetaClass& metaClass, xCGameObjectMetaClassCategory const& category)
{
    xCGameObjectMetaClassCategory::AttachTo(metaClass, category);
}

xCGameObjectEdition const& xIGameObject::GetMetaClassEdition(xIMetaClass const& metaClass)
{
    return xCGameObjectEdition::GetOf(metaClass);
}

void xIGameObject::SetMetaClassEdition(xIMetaClass const& metaClass, xCGameObjectEdition const& edition)
{
    xCGameObjectEdition::AttachTo(metaClass, edition);
}

bool xIGameObject::CanMetaClassBeCreated(xIMetaClass const& metaClass, xCTString<char>* reason)
{
    return xCGameObjectEdition::CanMetaClassBeCreated(metaClass, reason);
}

void xIGameObject::IterateCreatableClasses(xCTCall1<xIMetaClass const&, xIteration::EType> const& call)
{
    // With no registered base class there is nothing to walk, and the call is never made.
    if (xIMetaClass const* const pBase = xCTRegisterClass<xIGameObject>::MetaClass())
        xCGameObjectEdition::IterateCreatableClasses(*pBase, call);
}

// Adapts data recorded when the atom was the direct base, before the composite stood between the
// two. The base class gets the first chance to handle the change; true means the record was
// adjusted, false that it was left alone here.
bool xIGameObject::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    if (xIGameComposite::OnLoadingChangedClassHierarchy(info))
        return true;
    if (!(info.m_rsRecordedName == "xIGameAtom"_xs))
        return false;
    info.m_rsRecordedName = "xIGameComposite"_xs;
    ++info.m_riSkipCount;
    return true;
}

void xCGameObject::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor version has to stay equal to the 11 that Serialize takes when saving, because a
    // load chooses which fields to read from the recorded number.
    oClass.Label("Game object"_xs).Version(1, 11).Icon(xIcons::Actor);
    // The mark of classes offering script methods.
    meta.SetItemFlags(xSMetaItemFlag::eSecond, true);
    xMETA_METHOD(oClass, 0x0013701E, Sc_GetGoName).SetLabel("Get object name"_xs);
    oClass.TypedMethod<xCGameObject const>(0x028966B0, "GetPos"_xs, &xCGameObject::GetPos)
        .SetLabel("Get object position"_xs);
    auto& rDistance = xMETA_METHOD(oClass, 0x015671AE, Sc_GetDistanceTo, "Target"_xs);
    rDistance.SetHelp("Get distance between this game object and Target"_xs);
    // The target arguments arrive as typed pointers, which FindScriptPosFromParameter accepts when
    // they hold a vector or a game object.
    rDistance.GrabArgument(0)->SetHelp(c_sVec3TargetScriptArg);
    auto& rProximity = xMETA_METHOD(oClass, 0x015671AD, Sc_GetProximity, "Target"_xs, "Distance"_xs);
    rProximity.SetHelp("Get whether this game object is within Distance from Target"_xs);
    rProximity.GrabArgument(0)->SetHelp(c_sVec3TargetScriptArg);
    rProximity.GrabArgument(1)->GrabUnitConvert().Set(xCUnit::M);
    auto& rLook = xMETA_METHOD(oClass, 0x02997808, Sc_LookTowards, "Target"_xs);
    rLook.SetHelp("Orient this game object so that it looks towards Target"_xs);
    rLook.GrabArgument(0)->SetHelp(c_sVec3TargetScriptArg);
    auto& rMove = xMETA_METHOD(oClass, 0x02997809, Sc_MoveTowards, "Target"_xs, "Speed"_xs);
    rMove.SetHelp("Move this game object towards Target at Speed"_xs);
    rMove.GrabArgument(0)->SetHelp(c_sVec3TargetScriptArg);
    rMove.GrabArgument(1)->GrabUnitConvert().Set(xCUnit::M_S);
    auto& rForce = xMETA_METHOD(oClass, 0x031BF6D7, Sc_ForcePosition, "Target"_xs);
    rForce.SetHelp("Teleport instantly this game object at Target"_xs);
    rForce.GrabArgument(0)->SetHelp(c_sVec3TargetScriptArg);
    auto& rTranslate = xMETA_METHOD(oClass, 0x02997B1C, Sc_TranslatePosition, "Direction"_xs, "Speed"_xs);
    rTranslate.SetHelp("Translate this game object in the given direction at given speed"_xs);
    // This argument goes through the same conversion as a target, so a game object passed here has
    // its world position taken as the direction vector.
    rTranslate.GrabArgument(0)->SetHelp("Movement direction, not a position"_xs);
    rTranslate.GrabArgument(1)->GrabUnitConvert().Set(xCUnit::M_S);
    xMETA_METHOD(oClass, 0x02997D98, Sc_SetOrientation, "Direction vector"_xs)
        .SetHelp("Orient this game object in the specified direction"_xs);
    auto& rLevel = xMETA_METHOD(oClass, 0x0299B035, Sc_GetLevel);
    rLevel.SetHelp("Get the level where the game object is registered"_xs);
    rLevel.GrabResult().SetHelp("An instance of xCGameLevel"_xs);
}

xCGameObject::xCGameObject() : m_oParentRef(*this, xSGoPtrContext::eDefault) {}

xCGameObject::~xCGameObject()
{
    // Embedded components are gone by now: only the owned ones are touched.
    for (xCGoComponent* pComponent : m_vpOwnedComponents)
        delete pComponent;
    m_vpOwnedComponents.Clear();
}

// Reads or writes the fields in a fixed order, each guarded by the minor version that has it. A
// new field needs a new version and its own guard; changing the order or a guard makes existing
// data unreadable. A failure returns at once, and fields read before it keep their new values.
bool xCGameObject::Serialize(xISerializer& serializer)
{
    if (!xIGameObject::Serialize(serializer))
        return false;
    bool const bSaving = serializer.IsSaving();
    // Saving writes the current form, every step of every version.
    xUInt16 const uVersion = bSaving ? xUInt16(11) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    if (uVersion >= 1 && !serializer.Serialize(m_sName, nullptr))
        return false;
    if (!bSaving && uVersion == 2)
    {
        // Version 2 alone holds this flag. It has to be read to reach what follows, but its value
        // is not used and picking is allowed instead.
        bool bDropped = false;
        if (!serializer.Serialize(bDropped, nullptr))
            return false;
        m_bPickAllowed = true;
    }
    if (uVersion >= 4)
    {
        // The string still takes its place in the data from version 4 on, so it is written empty
        // when saving and discarded when loading.
        xCTString<char> sUnused;
        if (!serializer.Serialize(sUnused, nullptr))
            return false;
    }
    if (uVersion >= 5 && !serializer.Serialize(m_bExcludedFromPrefab, nullptr))
        return false;
    if (uVersion >= 7 && (!serializer.Serialize(m_bVisibleOnStart, nullptr) ||
                          !serializer.Serialize(m_bVisibleInEdition, nullptr)))
        return false;
    if (uVersion >= 8 && !serializer.Serialize(m_bPickAllowed, nullptr))
        return false;
    if (uVersion == 9)
    {
        // Version 9 holds the flags as a plain number. The copy starts from the member and is
        // stored back only after success, so a failed read leaves the flags as they were.
        unsigned int uFlags = m_u32GameFlags;
        if (!serializer.Serialize(uFlags, nullptr))
            return false;
        m_u32GameFlags = uFlags;
    }
    else if (uVersion >= 10)
    {
        // From version 10 the flags manager does the conversion, so both loading and saving an
        // object of this form fail while no manager exists.
        xCGameFlagsMgr const* const pFlags = GetFlagsMgr();
        unsigned int uFlags = m_u32GameFlags;
        if (!pFlags)
        {
            xLog(xSLogLevel::Error, "xGameObject", "No game flags manager: the flags of %s cannot be stored",
                 m_sName.Sz());
            return false;
        }
        if (!pFlags->SerializeFlags(serializer, *this, uFlags))
            return false;
        m_u32GameFlags = uFlags;
    }
    if (!bSaving)
    {
        // On loading, the parent reference is narrowed to the object's own class before its target
        // is read below. The component matching in _SetComponentsSyncParents relies on a parent of
        // that class.
        if (xIMetaClass const* const pOwn = GetMetaClass())
            m_oParentRef.SpecializeTargetType(*pOwn);
        else
            m_oParentRef.ClearTargetName();
    }
    if (uVersion < 11)
    {
        // Older data knows no parent, so synchronisation is turned off instead of keeping the
        // value the object had before the load.
        m_bSyncEnabled = false;
        return true;
    }
    if (!serializer.Serialize(m_bSyncEnabled, nullptr))
        return false;
    // The reference is present only when the flag just handled is true; the reader and the writer
    // both depend on that order.
    return !m_bSyncEnabled || m_oParentRef.Serialize(serializer, nullptr);
}

bool xCGameObject::OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info)
{
    if (xIGameObject::OnLoadingChangedClassHierarchy(info))
        return true;
    if (!(info.m_rsRecordedName == "xISerializable"_xs))
        return false;
    // The recorded base is replaced by the class that now stands there: the atom keeps its own
    // name when it is the class being read, and otherwise the game-object interface is used.
    info.m_rsRecordedName = info.m_rsCurrentName == "xIGameAtom"_xs ? "xIGameAtom"_xs : "xIGameObject"_xs;
    info.m_riSkipCount += 2;
    return true;
}

// Appends to the name instead of replacing it, so the caller may already have put a prefix such as
// the level name there.
void xCGameObject::BuildShortName(xCTString<char>& name) const
{
    if (!m_sName.IsEmpty())
    {
        name.AddStr(m_sName);
        return;
    }
    xCTString<char> sDefault;
    xISerializable::BuildShortName(sDefault);
    name.AddStr(sDefault);
}

// Appends the level's name and a colon, for example "Garden:" for a level called Garden. Without a
// scene, level, scene services or level name, the text is left untouched.
void xCGameObject::BuildLevelName(xCTString<char>& name) const
{
    xIGoSceneServices const* const pServices = xIGoSceneServices::Get();
    if (!GetScene() || !GetLevel() || !pServices)
        return;
    xCTString<char> sLevel;
    if (!pServices->GetLevelName(*GetScene(), *GetLevel(), sLevel))
        return;
    name.AddStr(sLevel);
    name.AddStr(":"_xs);
}

xCTString<char> xCGameObject::GetTvFolderName(xCTResourcePtr<xCTexture>&) const
{
    return xCTString<char>();
}

xCTString<char> xCGameObject::GetTvFolderName() const
{
    // Only the name is wanted: the icon handle goes with this scope.
    xCTResourcePtr<xCTexture> oIcon;
    return GetTvFolderName(oIcon);
}

void xCGameObject::GetTvName(xCTString<char>& name) const
{
    if (!m_sName.IsEmpty())
    {
        name = m_sName;
        return;
    }
    // Cleared first because BuildShortName appends and would otherwise keep the caller's old text.
    name = xCTStr<char>();
    BuildShortName(name);
}

// Life cycle.

void xCGameObject::OnGameRegister()
{
    xIGameComposite::OnGameRegister();
    for (xCGoComponent* pComponent : m_vpComponents)
    {
        // The links are set before the component registers, so its own registration can already
        // reach the game, the scene and this object.
        pComponent->_SetLinks(GetGame(), GetScene(), this);
        pComponent->OnGameRegister();
        // The check for an existing link keeps a component from being inserted twice, which would
        // corrupt a list whose links are stored in its members.
        if (pComponent->IsGameUpdatable() && !pComponent->IsInUpdatableList())
            m_oUpdatableComponents.AddFirst(xCGoComponent::_ToUpdateNode(*pComponent));
    }
    // This comes before the parent is resolved, because _SetComponentsSyncParents passes over
    // components that are not yet allowed to synchronise.
    _RefreshComponentsSyncAllowed();
    xIMetaClass const* const pGeneric = xCTRegisterClass<xCGameObject>::MetaClass();
    // Only a reference still at the generic game-object class is narrowed; one already
    // specialised, for example by loading, keeps its type.
    if (xIMetaClass const* const pOwn = GetMetaClass(); pOwn && m_oParentRef.GetTargetType() == pGeneric)
        m_oParentRef.SpecializeTargetType(*pOwn);
    m_oParentRef._TryToResolve(xSGoPtrResolvingChangeReason::eOther);
    SyncParentGoResolved();
}

void xCGameObject::OnPostGameRegister()
{
    xIGameComposite::OnPostGameRegister();
    // A reference affected by the scene may now lead to another parent. The old links are dropped
    // first, since SyncParentGoResolved leaves an object or component that already has a parent
    // alone.
    if (m_oParentRef.SceneChanged())
    {
        _ClearSyncParents();
        SyncParentGoResolved();
    }
    for (xCGoComponent* pComponent : m_vpComponents)
        pComponent->OnPostGameRegister();
}

void xCGameObject::OnGameUnregister()
{
    // The links to the parent go before the reference is unresolved and before any component loses
    // its scene.
    if (GetSyncParent())
        _ClearSyncParents();
    m_oParentRef.Unresolve();
    xIGameComposite::OnGameUnregister();
    // Components leave in the reverse of the order in which they registered, so a later one can
    // still use an earlier one while it unregisters.
    for (unsigned i = m_vpComponents.GetCount(); i-- > 0;)
    {
        xCGoComponent* const pComponent = m_vpComponents[i];
        pComponent->OnGameUnregister();
        // The links are cleared only after the component has unregistered, so it can still reach
        // its scene and object during that call.
        pComponent->_SetLinks(nullptr, nullptr, nullptr);
    }
    // The whole update list is emptied at once, so the components need not be unlinked one by one
    // above.
    m_oUpdatableComponents.RemoveAll();
}

void xCGameObject::GameCheck(xSGameCheck::EType kind, xCGameReport& report) const
{
    for (xCGoComponent* pComponent : m_vpComponents)
        pComponent->GameCheck(kind, report);
    // The warning is meant for a save check only, and for an object that is marked for saving
    // while its state type is void, which means it has no state to store.
    if (kind != xSGameCheck::eSaveGame || !UiIsRegisteredForSave() || GetGoStateType() != xTGetValueMetaTypeOf<void>())
        return;
    xCTString<char> sText;
    xStringBlindFormat(sText, "Object {0} added for save, but has no save class", m_sName);
    report.AddEntry(xSGameReportLevel::eWarning, sText, 0, static_cast<xIGameAtom const*>(this));
}

void xCGameObject::GameStart()
{
    xIGameComposite::GameStart();
    // Remembers the edition visibility before play can change it; GameStop puts this value back.
    m_bEditionVisibilityAtStart = m_bVisibleInEdition;
    _ApplyStartVisibility(m_bVisibleOnStart);
    for (xCGoComponent* pComponent : m_vpComponents)
        pComponent->GameStart();
    xCUiEditorControl::RefreshPropGridIfSelected(*this);
}

void xCGameObject::GameStop()
{
    xIGameComposite::GameStop();
    for (xCGoComponent* pComponent : m_vpComponents)
        pComponent->GameStop();
    // The edition flag is restored first, then the actual visibility is brought to the same value,
    // still subject to the level's own visibility.
    SetVisibleInEdition(m_bEditionVisibilityAtStart);
    _ApplyStartVisibility(m_bEditionVisibilityAtStart);
    xCUiEditorControl::RefreshPropGridIfSelected(*this);
}

void xCGameObject::GameReinit()
{
    xIGameComposite::GameReinit();
    for (xCGoComponent* pComponent : m_vpComponents)
        pComponent->GameReinit();
}

void xCGameObject::GameUpdate(xSTime const& time)
{
    // Walks only the updatable list, newest entry first. The next link is read after the update
    // returns, so a component must not leave the list during its own update.
    for (xCGoComponent* pComponent = GetFirstUpdatableComponent(); pComponent;
         pComponent = pComponent->GetNextUpdatable())
        pComponent->GameUpdate(time);
}

void xCGameObject::_ApplyStartVisibility(bool target)
{
    // A hidden level wins over the wanted value, while an object without a level depends on that
    // value alone. SetVisible is called only when the result differs from the present state.
    bool const bVisible = target && (!GetLevel() || GetLevel()->IsVisibleFromParentGo());
    if (bVisible != IsVisible())
        SetVisible(bVisible);
}

// Drawing.

void xCGameObject::DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    for (xCGoComponent* pComponent : m_vpComponents)
        pComponent->DebugDraw(renderer, info);
}

void xCGameObject::Draw3dAdapter(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const
{
    xCOBox3 oBox(xCMatrix4::Identity, xCBox3(xCVec3::Null, xCVec3::Null));
    GetWorldOBox(oBox);
    // A box with both corners at the origin has no extent and counts as nothing to draw, so the
    // components are skipped as well.
    if (oBox.m_b3Box.m_v3Min == xCVec3::Null && oBox.m_b3Box.m_v3Max == xCVec3::Null)
        return;
    DebugDraw(renderer, info);
    // The outline is for objects without components, which would otherwise show nothing when
    // highlighted or selected.
    if (!m_vpComponents.IsEmpty())
        return;
    // The box grows by 0.02 on every side to keep the outline off the object's own surfaces: a
    // side from 1.5 to 2.5 becomes 1.48 to 2.52.
    xCVec3 const v3Grow(0.02f, 0.02f, 0.02f);
    oBox.m_b3Box.m_v3Min -= v3Grow;
    oBox.m_b3Box.m_v3Max += v3Grow;
    if (info.m_bHighlighted || info.m_bSelected)
        renderer.DrawOBox(oBox.m_b3Box, oBox.m_m4Transform, info.m_oDrawOpt);
}

// Gives a box of one unit a side around the initial position: for (2, 0, 0) it runs from (1.5,
// -0.5, -0.5) to (2.5, 0.5, 0.5). Only the box is written, so the caller must set the transform
// beforehand, as Draw3dAdapter does with the identity.
void xCGameObject::GetWorldOBox(xCOBox3& box) const
{
    xCVec3 const v3Pos = GetInitialPos();
    xCVec3 const v3Half(0.5f, 0.5f, 0.5f);
    box.m_b3Box = xCBox3(v3Pos - v3Half, v3Pos + v3Half);
}

// Components.

void xCGameObject::AddExistingComponent(xCGoComponent& component, xCTStr<char> const& name)
{
    component._SetName(name);
    m_vpComponents.AddCopy(&component);
    if (!IsRegistered())
    {
        // An object not yet registered has no game or scene to give, so the component keeps its
        // own; OnGameRegister sets all three links later.
        component._SetLinks(component.GetGame(), component.GetScene(), this);
        return;
    }
    // The registration of the object would have set the game and scene links too.
    component._SetLinks(GetGame(), GetScene(), this);
    // A component added to a running object catches up here on the steps the object's registration
    // took for the others.
    if (component.IsGameUpdatable() && !component.IsInUpdatableList())
        m_oUpdatableComponents.AddFirst(xCGoComponent::_ToUpdateNode(component));
    component.OnGameRegister();
}

void xCGameObject::AddOwnedComponent(xCGoComponent& component, xCTStr<char> const& name)
{
    // The owned list takes each pointer once, so adding the same component again cannot make the
    // destructor delete it twice.
    m_vpOwnedComponents.AddCopyIfNotFound(&component);
    AddExistingComponent(component, name);
}

// Undoes either way of adding a component. One that was added as owned is destroyed here, so the
// caller's reference is dead afterwards; any other remains the property of its holder.
void xCGameObject::RemoveComponent(xCGoComponent& component)
{
    if (component.IsRegistered())
    {
        // The component unregisters while it is still listed and linked to the object, and only
        // then leaves the update list.
        component.OnGameUnregister();
        m_oUpdatableComponents.TryRemove(xCGoComponent::_ToUpdateNode(component));
    }
    unsigned const uIndex = m_vpComponents.Find(&component);
    if (uIndex != xCt::uMax)
        m_vpComponents.Remove(uIndex);
    unsigned const uOwned = m_vpOwnedComponents.Find(&component);
    if (uOwned == xCt::uMax)
        return;
    // The entry goes before the delete, so the destructor never meets a pointer to a destroyed
    // component.
    m_vpOwnedComponents.Remove(uOwned);
    delete &component;
}

// Compares the exact class id, so a component of a derived class does not match. An empty name
// accepts any component of the class, and the first one added wins.
xCGoComponent* xCGameObject::TryFindFirstComponentOfClass(unsigned int classId, xCTStr<char> const& name) const
{
    for (xCGoComponent* pComponent : m_vpComponents)
        if (pComponent->GetClassId() == classId && (name.IsEmpty() || pComponent->GetName().Equals(name)))
            return pComponent;
    return nullptr;
}

xCGoComponent* xCGameObject::GetFirstUpdatableComponent() const
{
    return xCGoComponent::_FromUpdateNode(m_oUpdatableComponents.GetFirst());
}

// Transforms.

void xCGameObject::SetInitPos(xCVec3 const& pos)
{
    // The value is stored before the callbacks run, so a callback that reads the object sees the
    // new position. The other three setters keep the same order.
    SetInitialPos(pos);
    InitTransformChanged(c_uPosChanged);
}

void xCGameObject::SetInitRot(xCQuaternion const& rot)
{
    SetInitialRot(rot);
    InitTransformChanged(c_uRotChanged);
}

void xCGameObject::SetCurPos(xCVec3 const& pos)
{
    SetPos(pos);
    CurTransformChanged(c_uPosChanged);
}

void xCGameObject::SetCurRot(xCQuaternion const& rot)
{
    SetRot(rot);
    CurTransformChanged(c_uRotChanged);
}

void xCGameObject::InitTransformChanged(unsigned int mask)
{
    xCallTransformCallbacks(m_voInitTransformCallbacks, mask);
}

void xCGameObject::CurTransformChanged(unsigned int mask)
{
    xCallTransformCallbacks(m_voCurTransformCallbacks, mask);
}

xCVec3 xCGameObject::ComputeInitLocalPosition(xCVec3 const& world) const
{
    return GetInitialRot().TransformVector(world - GetInitialPos());
}

xCVec3 xCGameObject::ComputeInitWorldPosition(xCVec3 const& local) const
{
    return GetInitialPos() + GetInitialRot().InvTransformVector(local);
}

xCVec3 xCGameObject::ComputeCurLocalPosition(xCVec3 const& world) const
{
    // The offset from the object is taken in world axes and then turned into its own axes.
    // ComputeCurWorldPosition does the opposite, rotating first and adding the position last.
    return GetRot().InvTransformVector(world - GetPos());
}

xCVec3 xCGameObject::ComputeCurWorldPosition(xCVec3 const& local) const
{
    return GetPos() + GetRot().TransformVector(local);
}

namespace
{
void _RemoveFirstEqual(xCTVector<xCTCall1<unsigned int>>& calls, xCTCall1<unsigned int> const& call)
{
    for (unsigned i = 0; i < calls.GetCount(); ++i)
        if (calls[i] == call)
        {
            // One entry goes per call, so a callback added twice stays registered once. The loop
            // ends here because the removal shifts the entries behind it.
            calls.Remove(i);
            return;
        }
}
} // namespace

// Adds or removes the two callbacks as a pair. For a removal the caller must pass calls that
// compare equal to the ones it added; a call that is not found changes nothing.
void xCGameObject::RegisterTransformChangedCallbacks(xCTCall1<unsigned int> const& onInit,
                                                     xCTCall1<unsigned int> const& onCur, bool add)
{
    if (add)
    {
        m_voInitTransformCallbacks.AddCopy(onInit);
        m_voCurTransformCallbacks.AddCopy(onCur);
        return;
    }
    _RemoveFirstEqual(m_voInitTransformCallbacks, onInit);
    _RemoveFirstEqual(m_voCurTransformCallbacks, onCur);
}

void xCGameObject::OffsetEnginePos(xCVec3 offset, bool)
{
    // Only the current position moves; the initial one is left as it is. The callbacks run before
    // the components receive the same offset.
    SetPos(GetPos() + offset);
    CurTransformChanged(c_uPosChanged);
    for (xCGoComponent* pComponent : m_vpComponents)
        pComponent->OffsetEnginePos(offset);
}

void xCGameObject::UiResetObjectToInitState()
{
    if (!GetScene())
        return;
    SetInitialPos(GetInitialPos());
    SetInitialRot(GetInitialRot());
    // One notification covers both values, after position and rotation have each gone through
    // their setter.
    InitTransformChanged(c_uAllChanged);
}

// Object-reference look-ups.

xCTBuffer<xCGameObject* const> xCGameObject::GetSelectableGoList(xCTStr<char> const& context) const
{
    return _GetSelectableGoListIn(GetScene(), GetLevel(), context);
}

xCGameObject* xCGameObject::ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const
{
    return _ResolveGoIn(GetScene(), GetLevel(), name, context);
}

void xCGameObject::GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const
{
    _GetAvaliableContextsIn(GetScene(), lister);
}

// Chooses the list for a context: "level" needs only the level, "sib" has no objects to offer, and
// "scene" and other names go to the scene services. _ResolveGoIn makes the same choices, and the
// two must agree so that a listed object can also be resolved.
xCTBuffer<xCGameObject* const> xCGameObject::_GetSelectableGoListIn(xCGameScene* scene, xCGameLevel const* level,
                                                                   xCTStr<char> const& context)
{
    if (context.Equals("level"_xs))
    {
        if (!level)
            return c_vpEmptyGameObjectBuffer;
        xCTVector<xCGameObject*> const& rObjects = level->GetGameObjects();
        // The buffer is built on the level's own array, so it should be used before objects are
        // added to or removed from the level.
        return xCTBuffer<xCGameObject* const>(rObjects.GetData(), rObjects.GetCount());
    }
    xIGoSceneServices const* const pServices = xIGoSceneServices::Get();
    if (context.Equals("sib"_xs) || !scene || !pServices)
        return c_vpEmptyGameObjectBuffer;
    if (context.Equals("scene"_xs))
        return pServices->GetSceneGameObjects(*scene);
    return pServices->GetOtherCtxGameObjects(*scene, context);
}

xCGameObject* xCGameObject::_ResolveGoIn(xCGameScene* scene, xCGameLevel const* level, xCTStr<char> const& name,
                                         xCTStr<char> const& context)
{
    // An empty name means no reference and resolves to null before any context is tried.
    if (name.IsEmpty())
        return nullptr;
    if (context.Equals("level"_xs))
        return level ? level->FindGameObjectByName(name) : nullptr;
    xIGoSceneServices const* const pServices = xIGoSceneServices::Get();
    if (context.Equals("sib"_xs) || !scene || !pServices)
        return nullptr;
    if (context.Equals("scene"_xs))
        return pServices->ResolveSceneGo(*scene, name);
    return pServices->ResolveOtherCtxGo(*scene, name, context);
}

void xCGameObject::_GetAvaliableContextsIn(xCGameScene* scene, xIGoPtrOwnerContextLister& lister)
{
    if (xIGoSceneServices const* const pServices = xIGoSceneServices::Get(); pServices && scene)
        pServices->GetAvaliableContexts(*scene, lister);
}

xIMetaType const* xCGameObject::GetGoStateType() const { return xTGetValueMetaTypeOf<void>(); }

xCGameFlagsMgr const* xCGameObject::GetFlagsMgr() const { return xCGameFlagsMgr::GetInstance(); }

xCMonoStateStoreGo* xCGameObject::TryGetStateStore() const
{
    xIGoSceneServices const* const pServices = xIGoSceneServices::Get();
    if (!GetScene() || !pServices)
        return nullptr;
    // Empty entries are passed over, and the first store that contains the object is taken.
    for (xCMonoStateStoreGo* pStore : pServices->GetMonoStateStores(*GetScene()))
        if (pStore && pStore->ContainsGo(*this))
            return pStore;
    return nullptr;
}

bool xCGameObject::GetVisibleInEditionVisible() const
{
    xIMetaClass const* const pImmaterial = xCTRegisterClass<xIImmaterialGo>::MetaClass();
    xIMetaClass const* const pClass = GetMetaClass();
    // Immaterial objects do not show the edition-visibility setting. When either class is
    // unavailable, the setting is shown.
    return !(pImmaterial && pClass && pClass->IsKindOf(*pImmaterial));
}

// Synchronisation.

bool xCGameObject::GetSyncComponentPossible(xCGoComponent const& component) const
{
    if (static_cast<void const*>(&component) == static_cast<void const*>(this))
        return false;
    xIMetaClass const* const pClass = GetMetaClass();
    if (!pClass)
        return false;
    char const* const pStart = reinterpret_cast<char const*>(this);
    char const* const pComponent = reinterpret_cast<char const*>(&component);
    return pComponent >= pStart && pComponent < pStart + pClass->GetObjectSizeAndAlign().m_uSize;
}

void xCGameObject::_RefreshComponentsSyncAllowed()
{
    bool const bAllowed = IsSyncAllowed();
    for (xCGoComponent* pComponent : m_vpComponents)
    {
        // Components allocated apart from the object are kept out of synchronisation even when the
        // object itself takes part.
        bool const bWanted = bAllowed && GetSyncComponentPossible(*pComponent);
        if (pComponent->IsSyncAllowed() != bWanted)
            pComponent->SetSyncAllowed(bWanted);
    }
}

void xCGameObject::_ClearSyncParents()
{
    if (GetSyncParent())
        ClearSyncParent();
    // Components are checked one by one, since each may have a parent of its own whatever the
    // object has.
    for (xCGoComponent* pComponent : m_vpComponents)
        if (pComponent->GetSyncParent())
            pComponent->ClearSyncParent();
}

void xCGameObject::_SetComponentsSyncParents(xCGameObject& parent)
{
    // The parent is of the object's class, so an embedded component has its
    // counterpart at the same place inside the parent.
    xIMetaClass const* const pClass = GetMetaClass();
    xIMetaClass const* const pParentClass = parent.GetMetaClass();
    // A parent of an unrelated class has another layout, and an offset from this object would then
    // point at something other than the matching component.
    if (!pClass || !pParentClass || !pParentClass->IsKindOf(*pClass))
        return;
    char* const pParentStart = reinterpret_cast<char*>(&parent);
    char const* const pStart = reinterpret_cast<char const*>(this);
    for (xCGoComponent* pComponent : m_vpComponents)
    {
        // A component that already has a parent is left alone, so the method can run again without
        // linking anything twice.
        if (!pComponent->IsSyncAllowed() || !GetSyncComponentPossible(*pComponent) || pComponent->GetSyncParent())
            continue;
        std::ptrdiff_t const iOffset = reinterpret_cast<char const*>(pComponent) - pStart;
        // For a component 0x40 bytes into this object and a parent at 0x5000, the counterpart is
        // taken at 0x5040.
        pComponent->SetSyncParent(*reinterpret_cast<xCGoComponent*>(pParentStart + iOffset));
    }
}

void xCGameObject::SetSyncEnabled(bool enable)
{
    // A repeated value changes nothing, so the parent links are not disturbed.
    if (enable == m_bSyncEnabled)
        return;
    m_bSyncEnabled = enable;
    // Any parent goes, even one the reference did not give: refusing
    // synchronisation would otherwise forget it while it still lists the object.
    if (!enable && GetSyncParent())
        _ClearSyncParents();
    // The reference is emptied too, otherwise a later resolve could bring back the parent that was
    // just dropped.
    if (!enable && m_oParentRef.IsNotEmpty())
        m_oParentRef = xIGoPtr();
    SetSyncAllowed(enable);
    for (xCGoComponent* pComponent : m_vpComponents)
        if (GetSyncComponentPossible(*pComponent))
            pComponent->SetSyncAllowed(enable);
}

// May be called repeatedly, as registration and post-registration both do: an existing parent is
// kept, and only missing links are filled in.
void xCGameObject::SyncParentGoResolved()
{
    xCGameObject* const pParent = _GetResolvedSyncParent();
    if (!pParent)
        return;
    if (!GetSyncParent())
        SetSyncParent(*pParent);
    _SetComponentsSyncParents(*pParent);
}

void xCGameObject::SyncParentGoUnresolved() { _ClearSyncParents(); }

// Script methods.

bool xCGameObject::FindScriptPosFromParameter(xCTypedPtr const& target, xCVec3& pos)
{
    xCQuaternion qIgnored;
    return FindScriptPosRotFromParameter(target, pos, qIgnored);
}

// Turns a script argument into a position and rotation. On false neither output has been written,
// so callers must not use them.
bool xCGameObject::FindScriptPosRotFromParameter(xCTypedPtr const& target, xCVec3& pos, xCQuaternion& rot)
{
    if (!target.m_pObject || !target.m_pClass)
        return false;
    // A vector must be exactly of that class and carries no rotation, so the identity is given; a
    // game object may be of any derived class.
    if (target.m_pClass == xCTRegisterClass<xCVec3>::MetaClass())
    {
        pos = *static_cast<xCVec3 const*>(target.m_pObject);
        rot = xCQuaternion::Identity;
        return true;
    }
    xIMetaClass const* const pGoClass = xCTRegisterClass<xCGameObject>::MetaClass();
    if (!pGoClass || !target.m_pClass->IsKindOf(*pGoClass))
        return false;
    xCGameObject const& rObject = *static_cast<xCGameObject const*>(target.m_pObject);
    pos = rObject.GetPos();
    rot = rObject.GetRot();
    return true;
}

float xCGameObject::Sc_GetDistanceTo(xCTypedPtr target)
{
    xCVec3 v3Target;
    if (!FindScriptPosFromParameter(target, v3Target))
        return -1.0f;
    // A real distance is never negative, so scripts can tell the -1 of an unusable target from a
    // result.
    return (v3Target - GetPos()).GetNorm();
}

bool xCGameObject::Sc_GetProximity(xCTypedPtr target, float distance)
{
    xCVec3 v3Target;
    if (!FindScriptPosFromParameter(target, v3Target))
        return false;
    xCVec3 const v3Delta = v3Target - GetPos();
    // An axis further away than the distance settles the answer early, and a negative distance is
    // refused here before squaring would make it positive. With distance 5, an offset of (3, 4, 0)
    // passes with 25 against 25, while (4, 4, 0) passes each axis but fails below with 32.
    for (unsigned i = 0; i < 3; ++i)
        if (std::fabs(v3Delta[i]) > distance)
            return false;
    return distance * distance >= v3Delta.GetSquareNorm();
}

void xCGameObject::Sc_LookTowards(xCTypedPtr target)
{
    xCVec3 v3Target;
    if (!FindScriptPosFromParameter(target, v3Target))
        return;
    xCVec3 const v3Delta = v3Target - GetPos();
    // A target at or almost at the object's own position gives no usable direction, so the
    // rotation is kept.
    if (v3Delta.GetSquareNorm() > c_fMinSquareDirection)
        SetRot(xCQuaternion::FromAtAndUp(v3Delta, xCVec3::UnitY));
}

void xCGameObject::Sc_SetOrientation(xCVec3 const& direction)
{
    if (direction.GetSquareNorm() > c_fMinSquareDirection)
        SetRot(xCQuaternion::FromAtAndUp(direction, xCVec3::UnitY));
}

void xCGameObject::Sc_MoveTowards(xCTypedPtr target, float speed)
{
    xCVec3 v3Target;
    if (!FindScriptPosFromParameter(target, v3Target))
        return;
    xCVec3 v3Pos = GetPos();
    // The speed is per second and is scaled by the scene's step: a speed of 2 with a step of 0.5
    // allows a move of 1 unit. Without a scene the allowance is zero.
    v3Pos.SelfSetCloser(v3Target, speed * _GetSceneStepDelta());
    SetPos(v3Pos);
}

void xCGameObject::Sc_ForcePosition(xCTypedPtr target)
{
    xCVec3 v3Target;
    if (FindScriptPosFromParameter(target, v3Target))
        SetPos(v3Target);
}

void xCGameObject::Sc_TranslatePosition(xCTypedPtr direction, float speed)
{
    xCVec3 v3Direction;
    if (speed == 0.0f || !FindScriptPosFromParameter(direction, v3Direction))
        return;
    float const fSquare = v3Direction.GetSquareNorm();
    if (fSquare <= c_fMinSquareDirection)
        return;
    // Dividing by the length makes the distance covered depend on speed alone. For direction (0,
    // 0, 2), speed 3 and step 0.1 the factor is 0.15, which moves the object 0.3 along z.
    SetPos(GetPos() + v3Direction * (speed * _GetSceneStepDelta() / std::sqrt(fSquare)));
}

xCTypedPtr xCGameObject::Sc_GetLevel()
{
    if (!GetLevel())
        return xCTypedPtr();
    // The level's own class goes with the pointer, so a script receives the object under its
    // actual type.
    return xCTypedPtr(GetLevel(), GetLevel()->GetMetaClass());
}

float xCGameObject::_GetSceneStepDelta() const
{
    xIGoSceneServices const* const pServices = xIGoSceneServices::Get();
    // A step of zero stands for no running scene, which makes the speed-based script moves leave
    // the object in place.
    return GetScene() && pServices ? pServices->GetStepDelta(*GetScene()) : 0.0f;
}

