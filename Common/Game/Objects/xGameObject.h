// The game object: the base of every object placed in a level. A composite
// game atom with a name in its level, links to its game, scene and level,
// components that it drives and updates, edition and play visibility,
// picking and debug-draw switches, a word of game flags, an initial and a
// current transform (stored by the placement bases) with callbacks told of
// their changes, and a parent reference from which it takes the values of its
// reflected fields (synchronisation). It answers the look-ups of the object
// references that it and its components declare. xIGameObject, the interface
// between game atoms and game objects, holds the game, scene and level links.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Basis/Reflection/xTypedPtr.h"
#include "Common/Basis/Resources/xResourceHandle.h"
#include "Common/Game/Objects/xGameComposite.h"
#include "Common/Game/Objects/xGameNamedEvent.h"
#include "Common/Game/Objects/xGoPtr.h"
#include "Common/Kernel/Application/xCall.h"
#include "Common/Kernel/Containers/xBuffer.h"
#include "Common/Kernel/Containers/xIteration.h"
#include "Common/Kernel/Containers/xTinyNode.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/Strings/xString.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Math/Values/xAxisFreedom.h"
#include "Common/Math/Values/xQuaternion.h"
#include "Common/Math/Values/xVec3.h"

class xCDebugDrawInfo;
class xCGameFlagsMgr;
class xCGameLevel;
class xCGameObjectEdition;
class xCGameObjectMetaClassCategory;
class xCGameScene;
class xCGoComponent;
class xCImRenderer;
class xCMonoStateStoreGo;
class xCOBox3;
class xCRecSubject;
class xCTexture;
class xCUIMenu;
class xIGame;
class xIGoState;
class xIMetaType;

class xIGameObject : public xIGameComposite, public xIGoPtrOwner, public xIGameNamedEventReceiver
{
    xMETA_ABSTRACT_CLASS(xIGameObject, xIGameComposite, 0x00001791u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xIGameObject() = default;

    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;

    virtual void SetVisible(bool visible) = 0;
    virtual bool IsVisible() const = 0;
    virtual void SetPickAllowed(bool allowed) = 0;
    virtual bool IsPickAllowed() const = 0;
    virtual void SetImRVisible(bool visible) = 0;
    virtual bool IsImRVisible() const = 0;
    virtual bool IsImRVisibleWhenHidden() const { return false; }
    virtual void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const = 0;
    virtual void Draw3dAdapter(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const = 0;
    virtual void GetWorldOBox(xCOBox3& box) const = 0;
    void OnGameNamedEvent(xCGameNamedEvent const&) override {}

    // Class categories and editions of the editor's creatable classes.
    static xCGameObjectMetaClassCategory const& GetMetaClassCategory(xIMetaClass const& metaClass);
    static void SetMetaClassCategory(xIMetaClass& metaClass, xCGameObjectMetaClassCategory const& category);
    static xCGameObjectEdition const& GetMetaClassEdition(xIMetaClass const& metaClass);
    static void SetMetaClassEdition(xIMetaClass const& metaClass, xCGameObjectEdition const& edition);
    static bool CanMetaClassBeCreated(xIMetaClass const& metaClass, xCTString<char>* reason);
    // Every creatable class derived from xIGameObject until the call answers eStop.
    static void IterateCreatableClasses(xCTCall1<xIMetaClass const&, xIteration::EType> const& call);

    xIGame* GetGame() const { return m_pGame; }
    xCGameScene* GetScene() const { return m_pScene; }
    xCGameLevel* GetLevel() const { return m_pLevel; }
    void _SetGame(xIGame* game) { m_pGame = game; }
    void _SetScene(xCGameScene* scene) { m_pScene = scene; }
    void _SetLevel(xCGameLevel* level) { m_pLevel = level; }

private:
    xIGame* m_pGame = nullptr;
    xCGameScene* m_pScene = nullptr;
    xCGameLevel* m_pLevel = nullptr;
};

class xCGameObject : public xIGameObject
{
    xMETA_ABSTRACT_CLASS(xCGameObject, xIGameObject, 0x00001792u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    // Field categories of the subclasses' reflected fields.
    static constexpr xCTStr<char> mc_sMoveFieldCategory = "Transform"_xs;
    static constexpr xCTStr<char> mc_sSoundFieldCategory = "Sound"_xs;
    static constexpr xCTStr<char> mc_sAnimFieldCategory = "Animation"_xs;
    static constexpr xCTStr<char> mc_sScriptFieldCategory = "Scripting"_xs;
    static constexpr xCTStr<char> mc_sDebugFieldCategory = "Debug"_xs;

    // Transform-change masks.
    static constexpr unsigned c_uPosChanged = 7u;
    static constexpr unsigned c_uRotChanged = 56u;
    static constexpr unsigned c_uAllChanged = 63u;

    xCGameObject();
    xCGameObject(xCGameObject const&) = delete;
    xCGameObject& operator=(xCGameObject const&) = delete;
    // Destroys the owned components.
    ~xCGameObject() override;

    bool Serialize(xISerializer& serializer) override;
    bool OnLoadingChangedClassHierarchy(xCSerializationChangeInfo& info) override;
    // The name, or the default short name when it is empty.
    void BuildShortName(xCTString<char>& name) const override;

    // The life cycle over the components.
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;
    void GameCheck(xSGameCheck::EType kind, xCGameReport& report) const override;
    void GameStart() override;
    void GameStop() override;
    void GameReinit() override;
    // Updates the updatable components, newest first.
    void GameUpdate(xSTime const& time) override;
    bool IsGameUpdatable() const override { return m_bGameUpdatable; }

    void SetVisible(bool visible) override { m_bVisible = visible; }
    bool IsVisible() const override { return m_bVisible; }
    void SetPickAllowed(bool allowed) override { m_bPickAllowed = allowed; }
    bool IsPickAllowed() const override { return m_bPickAllowed; }
    void SetImRVisible(bool visible) override { m_bImRVisible = visible; }
    bool IsImRVisible() const override { return m_bImRVisible; }
    // The components' drawing.
    void DebugDraw(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    void Draw3dAdapter(xCImRenderer const& renderer, xCDebugDrawInfo const& info) const override;
    // The initial position ± 0.5 on each axis; the box's transform is left.
    void GetWorldOBox(xCOBox3& box) const override;

    virtual void SetVisibleOnStart(bool visible) { m_bVisibleOnStart = visible; }
    virtual void SetVisibleInEdition(bool visible) { m_bVisibleInEdition = visible; }
    // The name of the editor tree-view folder the object goes in; the handle
    // may receive the folder's icon. No folder here.
    virtual xCTString<char> GetTvFolderName(xCTResourcePtr<xCTexture>& folderIcon) const;
    // The name, or the short name when it is empty.
    virtual void GetTvName(xCTString<char>& name) const;
    virtual void UiResetObjectToInitState();
    virtual void UiDefaultObjectSetup() {}
    virtual void UiFillMenu(xCRecSubject const&, xCUIMenu&) const {}
    virtual xCAxisFreedom GetPosFreedom() const { return xCAxisFreedom::All; }
    virtual xCAxisFreedom GetRotFreedom() const { return xCAxisFreedom::All; }
    // Call the matching callbacks with the mask, in registration order.
    virtual void InitTransformChanged(unsigned int mask);
    virtual void CurTransformChanged(unsigned int mask);
    // Moves the current position, then every component.
    virtual void OffsetEnginePos(xCVec3 offset, bool flag);
    // Object-reference look-ups: "level" in the object's level, "sib" finds
    // nothing, "scene" and streamed levels' short names through the scene.
    xCTBuffer<xCGameObject* const> GetSelectableGoList(xCTStr<char> const& context) const override;
    xCGameObject* ResolveGo(xCTStr<char> const& name, xCTStr<char> const& context) const override;
    void GetAvaliableContexts(xIGoPtrOwnerContextLister& lister) const override;
    // The same look-ups for another owner, in its scene and level (either may be null).
    static xCTBuffer<xCGameObject* const> _GetSelectableGoListIn(xCGameScene* scene, xCGameLevel const* level,
                                                                 xCTStr<char> const& context);
    static xCGameObject* _ResolveGoIn(xCGameScene* scene, xCGameLevel const* level, xCTStr<char> const& name,
                                      xCTStr<char> const& context);
    static void _GetAvaliableContextsIn(xCGameScene* scene, xIGoPtrOwnerContextLister& lister);
    // The class of the object's saved state; void's for none.
    virtual xIMetaType const* GetGoStateType() const;
    virtual void SaveGoState(xIGoState&) const {}
    virtual void LoadGoState(xIGoState const&) {}
    virtual bool UiIsRegisteredForSave() const { return TryGetStateStore() != nullptr; }
    virtual void GetSubOjectsIds(xCTVector<int>&) const {}
    virtual xISerializable* GetSubOjectFromId(int) { return nullptr; }
    virtual void GetSubObjectName(int, xCTStr<char>&) {}
    // Transforms; the base stores none.
    virtual xCVec3 GetInitialPos() const { return xCVec3::Null; }
    virtual void SetInitialPos(xCVec3 const&) {}
    virtual xCQuaternion GetInitialRot() const { return xCQuaternion::Identity; }
    virtual void SetInitialRot(xCQuaternion const&) {}
    virtual xCVec3 GetPos() const { return GetInitialPos(); }
    virtual void SetPos(xCVec3 const&) {}
    virtual xCQuaternion GetRot() const { return GetInitialRot(); }
    virtual void SetRot(xCQuaternion const&) {}

    // Name.
    void SetGoName(xCTStr<char> const& name) { m_sName = name; }
    void ClearGoName() { m_sName = xCTStr<char>(); }
    xCTString<char> const& GetGoName() const { return m_sName; }
    char const* Sc_GetGoName() const { return m_sName.Sz(); }
    // The level's name as the scene's streamer knows it, then ':'; nothing
    // outside a scene or a level.
    void BuildLevelName(xCTString<char>& name) const;
    // The folder name of the virtual GetTvFolderName.
    xCTString<char> GetTvFolderName() const;

    // Components. The object does not own a component it is given; it owns
    // those on its owned list (AddOwnedComponent).
    void AddExistingComponent(xCGoComponent& component, xCTStr<char> const& name);
    // Attached and owned: destroyed by RemoveComponent or the destructor.
    void AddOwnedComponent(xCGoComponent& component, xCTStr<char> const& name);
    void RemoveComponent(xCGoComponent& component);
    // The first component of the class and, when the name is not empty, of the name.
    xCGoComponent* TryFindFirstComponentOfClass(unsigned int classId, xCTStr<char> const& name) const;
    xCTVector<xCGoComponent*> const& GetComponents() const { return m_vpComponents; }
    // The newest updatable component first.
    xCGoComponent* GetFirstUpdatableComponent() const;

    // Transforms through the virtual storage, with the change callbacks.
    void SetInitPos(xCVec3 const& pos);
    void SetInitRot(xCQuaternion const& rot);
    void SetCurPos(xCVec3 const& pos);
    void SetCurRot(xCQuaternion const& rot);
    xCVec3 ComputeInitLocalPosition(xCVec3 const& world) const;
    xCVec3 ComputeInitWorldPosition(xCVec3 const& local) const;
    xCVec3 ComputeCurLocalPosition(xCVec3 const& world) const;
    xCVec3 ComputeCurWorldPosition(xCVec3 const& local) const;
    // Adds both, or removes the first equal entry of each.
    void RegisterTransformChangedCallbacks(xCTCall1<unsigned int> const& onInit, xCTCall1<unsigned int> const& onCur,
                                           bool add);

    // Synchronisation.
    void SetSyncEnabled(bool enable);
    bool IsSyncEnabled() const { return m_bSyncEnabled; }
    // The synchronisation parent's reference.
    xCTGoPtrImpl<xCGameObject> const& GetParentRef() const { return m_oParentRef; }
    xCTGoPtrImpl<xCGameObject>& GrabParentRef() { return m_oParentRef; }
    void SyncParentGoResolved();
    void SyncParentGoUnresolved();
    // An embedded member component: inside the object's own storage.
    bool GetSyncComponentPossible(xCGoComponent const& component) const;

    void SetGameUpdatable(bool updatable) { m_bGameUpdatable = updatable; }
    bool IsExcludedFromPrefab() const { return m_bExcludedFromPrefab; }
    void SetExcludedFromPrefab(bool excluded) { m_bExcludedFromPrefab = excluded; }
    bool IsVisibleOnStart() const { return m_bVisibleOnStart; }
    bool IsVisibleInEdition() const { return m_bVisibleInEdition; }
    xUInt32 GetGameFlags() const { return m_u32GameFlags; }
    // The game flags manager in use (the current one); null when there is none.
    xCGameFlagsMgr const* GetFlagsMgr() const;
    void SetGameFlags(xUInt32 flags) { m_u32GameFlags = flags; }

    // The first state store of the scene that saves the object; null outside a scene.
    xCMonoStateStoreGo* TryGetStateStore() const;
    // False for the immaterial objects, whose edition visibility is not shown.
    bool GetVisibleInEditionVisible() const;

    // Script targets: an xCVec3 or a game object; false for anything else.
    static bool FindScriptPosFromParameter(xCTypedPtr const& target, xCVec3& pos);
    static bool FindScriptPosRotFromParameter(xCTypedPtr const& target, xCVec3& pos, xCQuaternion& rot);

    // Script methods.
    float Sc_GetDistanceTo(xCTypedPtr target);
    bool Sc_GetProximity(xCTypedPtr target, float distance);
    void Sc_LookTowards(xCTypedPtr target);
    void Sc_MoveTowards(xCTypedPtr target, float speed);
    void Sc_ForcePosition(xCTypedPtr target);
    void Sc_TranslatePosition(xCTypedPtr direction, float speed);
    void Sc_SetOrientation(xCVec3 const& direction);
    xCTypedPtr Sc_GetLevel();
    bool Sc_IsVisible() const { return IsVisible(); }
    void Sc_SetVisible(bool visible) { SetVisible(visible); }
    void Sc_ToggleVisibility() { SetVisible(!IsVisible()); }
    void Sc_Hide() { SetVisible(false); }
    void Sc_Show() { SetVisible(true); }

    void _GameRegister() { OnGameRegister(); }
    void _PostGameRegister() { OnPostGameRegister(); }
    void _GameUnregister() { OnGameUnregister(); }
    void _GameStart() { GameStart(); }
    void _GameStop() { GameStop(); }

private:
    // The synchronisation parent the parent reference resolved to, or null.
    xCGameObject* _GetResolvedSyncParent() const { return m_oParentRef.GetTarget(); }
    // Visible-on-start or the saved edition visibility, hidden when the
    // level's parent object is hidden; applied when it differs.
    void _ApplyStartVisibility(bool target);
    // The delta of the scene's current step; 0 outside a scene.
    float _GetSceneStepDelta() const;
    void _ClearSyncParents();
    void _SetComponentsSyncParents(xCGameObject& parent);
    void _RefreshComponentsSyncAllowed();

    xCTGoPtrImpl<xCGameObject> m_oParentRef;
    xCTVector<xCGoComponent*> m_vpComponents;
    xCTVector<xCGoComponent*> m_vpOwnedComponents;
    xCTinyNodeListBase m_oUpdatableComponents;
    xCTString<char> m_sName;
    bool m_bGameUpdatable = false;
    bool m_bExcludedFromPrefab = false;
    bool m_bVisible = true;
    bool m_bVisibleOnStart = true;
    bool m_bVisibleInEdition = true;
    bool m_bEditionVisibilityAtStart = true;
    bool m_bPickAllowed = true;
    bool m_bImRVisible = true;
    bool m_bSyncEnabled = false;
    xUInt32 m_u32GameFlags = 0;
    xCTVector<xCTCall1<unsigned int>> m_voInitTransformCallbacks;
    xCTVector<xCTCall1<unsigned int>> m_voCurTransformCallbacks;
};
