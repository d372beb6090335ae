// Door settings: the class and its members, the choice of flap animations
// and hero groups by side and hand light, the detection at a door's sides,
// loading and lending the hero groups, and the stored form by minor.
#include "Game/Doors/xKmDoorSettingsGo.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Game/Scene/xGameScene.h"
#include "Common/Render/Resources/xTexture.h"
#include "Game/Doors/xKmDoorGo.h"
#include "Game/Hero/xKmHeroAnimLogic.h"
#include "Game/Props/xKmGameCategory.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Scene/xKmSceneMembers.h"

// Keeps what a door needs to play its motions: one flap animation and one hero animation group per
// action, side and hand light state, plus detection volumes, collider placements, snap poses and
// sounds. Slot numbers tie it together: a side and light choice gives a flap slot, the slot gives
// the hero group, and member pointer tables turn both into members. Registering loads the
// resources and then lends the groups to the hero's animation logic, with a second try after
// registration if no hero was there. Unregistering takes the groups back before it unloads them.
// The stored form is one hand-written sequence of fields for saving and loading, with later
// additions gated by minor version.
xREGISTER_CLASS(xCKmDoorSettingsGo);
xREGISTER_CLASS(xCTGoPtr<xCKmDoorSettingsGo>);

namespace
{
using xTS = xCKmDoorSettingsGo;

// Indexed by the eFlap slots, so the order here must match theirs. Within an action the order is
// L, R, L with light, R with light. Fail ends the table with just L and R, because its flap
// animation is the same with and without the light.
xCTResourceRef<xCAnimation> xTS::* const c_apFlapMembers[xTS::c_uFlapCount] = {
    &xTS::m_rrFlapPushL,  &xTS::m_rrFlapPushR,       &xTS::m_rrFlapPushMatchL,  &xTS::m_rrFlapPushMatchR,
    &xTS::m_rrFlapPullL,  &xTS::m_rrFlapPullR,       &xTS::m_rrFlapPullMatchL,  &xTS::m_rrFlapPullMatchR,
    &xTS::m_rrFlapCloseL, &xTS::m_rrFlapCloseR,      &xTS::m_rrFlapCloseMatchL, &xTS::m_rrFlapCloseMatchR,
    &xTS::m_rrFlapFailL,  &xTS::m_rrFlapFailR,
};

// The groups in member order, with the names they get.
xCExternalAnimaticsGroup xTS::* const c_apGroupMembers[xTS::c_uHeroGroupCount] = {
    &xTS::m_oHeroPushL,  &xTS::m_oHeroPushR,  &xTS::m_oHeroPushMatchL,  &xTS::m_oHeroPushMatchR,
    &xTS::m_oHeroPullL,  &xTS::m_oHeroPullR,  &xTS::m_oHeroPullMatchL,  &xTS::m_oHeroPullMatchR,
    &xTS::m_oHeroCloseL, &xTS::m_oHeroCloseR, &xTS::m_oHeroCloseMatchL, &xTS::m_oHeroCloseMatchR,
    &xTS::m_oHeroFailL,  &xTS::m_oHeroFailR,  &xTS::m_oHeroFailMatchL,  &xTS::m_oHeroFailMatchR,
};
// Runs parallel to c_apGroupMembers: entry i names group i, so both tables must be reordered
// together.
char const* const c_aszGroupNames[xTS::c_uHeroGroupCount] = {
    "HeroPushL",  "HeroPushR",  "HeroPushMatchL",  "HeroPushMatchR",  "HeroPullL", "HeroPullR",
    "HeroPullMatchL", "HeroPullMatchR", "HeroCloseL", "HeroCloseR", "HeroCloseMatchL", "HeroCloseMatchR",
    "HeroFailL",  "HeroFailR",  "HeroFailMatchL",  "HeroFailMatchR",
};
// The order is open L, open R, close L, close R. The stored form instead takes both L sounds first
// and both R sounds later.
xCFModCodeDrivenEvent xTS::* const c_apSoundMembers[xTS::c_uSoundCount] = {
    &xTS::m_oSelfOpenSoundL, &xTS::m_oSelfOpenSoundR, &xTS::m_oSelfCloseSoundL, &xTS::m_oSelfCloseSoundR};

char const* const c_szTag = "xKmDoorSettings";

// GetFlapAnimation returns a reference, so its answer for a slot out of range needs an object that
// outlives the call.
xCTResourcePtr<xCAnimation> const s_pNoAnimation;

// The group slot of a flap slot's action, side and light (fail has a light group of its own).
unsigned _xGroupOf(unsigned flap, bool light)
{
    // Flap and group slots coincide up to the fail L/R pair.
    if (flap >= xTS::eFlapFailL)
        return flap + (light ? 2u : 0u);
    // For example, CloseMatchL stands at index 10 in both tables. Above that they part: fail R is
    // flap 13 and, with the light, group 13 + 2 = 15, which is HeroFailMatchR.
    return flap;
}

// Builds a rigid placement from a rotation and an offset; the constructor uses it for the
// colliders' default transforms.
xCMatrix4 _xTransform(xCQuaternion const& rot, xCVec3 const& pos)
{
    xCMatrix4 m;
    m.SetOrientation(rot);
    m.SetTranslation(pos);
    return m;
}

// Label, unit and help of a reflected member; the member for more.
template <class TField>
TField& _xDescribe(TField& field, xCTStr<char> const& label, xCUnit const* unit, xCTStr<char> const& help = xCTStr<char>())
{
    // An empty label or help, or a null unit, leaves that setting of the field untouched, so
    // callers pass only what they want to change.
    if (!label.IsEmpty())
        field.SetLabel(label);
    if (unit)
        field.SetUnit(*unit);
    if (!help.IsEmpty())
        field.SetHelp(help);
    // Handing the field back lets a caller chain further settings, as the target angle does with
    // Clamp.
    return field;
}
} // namespace

// Declares the members to the reflection system, each under a fixed numeric id. The grouping here
// serves presentation: _SerializeFields has its own order, in which for example the pull
// animations come after the fail ones, so moving a line here does not move a field there.
void xCKmDoorSettingsGo::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor given here is the one _SerializeFields assumes when saving. A new stored field
    // needs a higher c_uCurrentMinor and a matching gate there.
    oClass.Label("KM door settings"_xs).Icon("Editor/Icon/icon_km_door.png"_xs).Version(1, c_uCurrentMinor);
    SetMetaClassCategory(meta, xGameObjectMetaClassCategory::KMoor());
    oClass.Category("Hero detection"_xs);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 147872, m_oFrontDetect), "Front extent"_xs, &xCUnit::M);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 147871, m_oBackDetect), "Back extent"_xs, &xCUnit::M);
    // The two positions' ids are our own: no stored form names them.
    _xDescribe(xMETA_PROPERTY(oClass, 147873, GetFrontDetectPos, SetFrontDetectPos), "Front position"_xs, &xCUnit::M);
    _xDescribe(xMETA_PROPERTY(oClass, 147874, GetBackDetectPos, SetBackDetectPos), "Back position"_xs, &xCUnit::M);
    // The limits run from just above zero to half a turn, in radians. They belong to the
    // attribute; _SerializeFields reads the value straight into the member without applying them.
    _xDescribe(xMETA_ATTRIBUTE(oClass, 147854, m_fTargetAngle), xCTStr<char>(), &xCUnit::Rad).Clamp(0.01f, 3.1415927f);
    oClass.Category("Collision"_xs);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 147852, m_v3ColliderHalfExtent), xCTStr<char>(), &xCUnit::M);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124819940, m_m4OpenToFrontColliderLocalTransform), xCTStr<char>(), &xCUnit::M);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124819936, m_m4OpenToBackColliderLocalTransform), xCTStr<char>(), &xCUnit::M);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124819939, m_m4ClosedColliderLocalTransform), xCTStr<char>(), &xCUnit::M);
    oClass.Category("Hero snap"_xs);
    // Only the snap positions are declared here. The two snap rotations that go with them are
    // carried by _SerializeFields.
    _xDescribe(xMETA_ATTRIBUTE(oClass, 47869, m_v3HeroFrontSnapPos), "Front snap position"_xs, &xCUnit::M);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 47870, m_v3HeroBackSnapPos), "Back snap position"_xs, &xCUnit::M);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 144667324, m_fMinAnimTimeToKeep), xCTStr<char>(), &xCUnit::S, "Minimum time of animation when using smart blending of hero"_xs);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 144667325, m_fMinAnimRatioToKeep), xCTStr<char>(), &xCUnit::Ratio, "Minimum % of animation when using smart blending of hero"_xs);
    oClass.Category("Sounds"_xs);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124720316, m_oSelfOpenSoundL), "Door self open L"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124720317, m_oSelfOpenSoundR), "Door self open R"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124720318, m_oSelfCloseSoundL), "Door self close L"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124720319, m_oSelfCloseSoundR), "Door self close R"_xs, nullptr);
    oClass.Category("Animation : push"_xs);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722316, m_rrFlapPushL), "Door push L"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722317, m_rrFlapPushR), "Door push R"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722318, m_oHeroPushL), "Hero push L"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722319, m_oHeroPushR), "Hero push R"_xs, nullptr);
    oClass.Category("Animation : push with hand light"_xs);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722320, m_rrFlapPushMatchL), "Door push L w/ light"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722321, m_rrFlapPushMatchR), "Door push R w/ light"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722322, m_oHeroPushMatchL), "Hero push L w/ light"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722323, m_oHeroPushMatchR), "Hero push R w/ light"_xs, nullptr);
    oClass.Category("Animation : pull"_xs);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722401, m_rrFlapPullL), "Door pull L"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722402, m_rrFlapPullR), "Door pull R"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722403, m_oHeroPullL), "Hero pull L"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722404, m_oHeroPullR), "Hero pull R"_xs, nullptr);
    oClass.Category("Animation : pull with hand light"_xs);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722405, m_rrFlapPullMatchL), "Door pull L w/ light"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722406, m_rrFlapPullMatchR), "Door pull R w/ light"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722407, m_oHeroPullMatchL), "Hero pull L w/ light"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722408, m_oHeroPullMatchR), "Hero pull R w/ light"_xs, nullptr);
    oClass.Category("Animation : close"_xs);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722324, m_rrFlapCloseL), "Door close L"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722325, m_rrFlapCloseR), "Door close R"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722326, m_oHeroCloseL), "Hero close L"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722327, m_oHeroCloseR), "Hero close R"_xs, nullptr);
    oClass.Category("Animation : close with hand light"_xs);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722328, m_rrFlapCloseMatchL), "Door close L w/ light"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722329, m_rrFlapCloseMatchR), "Door close R w/ light"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722330, m_oHeroCloseMatchL), "Hero close L w/ light"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722331, m_oHeroCloseMatchR), "Hero close R w/ light"_xs, nullptr);
    oClass.Category("Animation : fail"_xs);
    // Fail has two flap animations but four hero groups, so the light variants below exist for the
    // hero alone.
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722332, m_rrFlapFailL), "Door fail L"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722333, m_rrFlapFailR), "Door fail R"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722334, m_oHeroFailL), "Hero fail L"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722335, m_oHeroFailR), "Hero fail R"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722336, m_oHeroFailMatchL), "Hero fail L w/ light"_xs, nullptr);
    _xDescribe(xMETA_ATTRIBUTE(oClass, 124722337, m_oHeroFailMatchR), "Hero fail R w/ light"_xs, nullptr);
    oClass.Category(""_xs);
    xMETA_ATTRIBUTE(oClass, 124722936, m_rrActionPicture);
}

xCKmDoorSettingsGo::xCKmDoorSettingsGo()
{
    // 1.41 rad about -Y (open to the front) and about +Y (open to the back).
    m_m4OpenToFrontColliderLocalTransform =
        _xTransform(xCQuaternion(0.0f, -0.6480338f, 0.0f, 0.7616116f), xCVec3(-0.25f, 1.2f, 0.5f));
    // The quaternion takes half the angle: sin(0.705) = 0.648 for Y and cos(0.705) = 0.762 for the
    // last component. Compared with the front placement, the signs of Y and of the Z offset are
    // mirrored.
    m_m4OpenToBackColliderLocalTransform =
        _xTransform(xCQuaternion(0.0f, 0.6480338f, 0.0f, 0.7616116f), xCVec3(-0.25f, 1.2f, -0.5f));
    // The closed collider is not rotated; it is shifted 0.55 along X and, like the open ones, 1.2
    // up Y.
    m_m4ClosedColliderLocalTransform = _xTransform(xCQuaternion::Identity, xCVec3(0.55f, 1.2f, 0.0f));
    _NameGroups();
}

// Covers settings destroyed while their groups are still lent. After a normal OnGameUnregister the
// flag is already false and nothing happens here.
xCKmDoorSettingsGo::~xCKmDoorSettingsGo()
{
    if (m_bGroupsLent)
        _UnregisterAnimaticsFromHero();
}

// Gives each group its fixed name from the table. It runs in the constructor and again after a
// successful load.
void xCKmDoorSettingsGo::_NameGroups()
{
    for (unsigned i = 0; i < c_uHeroGroupCount; ++i)
        (this->*c_apGroupMembers[i]).m_sName = xCTStr<char>(c_aszGroupNames[i]);
}

// An index out of range falls back to group 0, HeroPushL, so the result is a valid reference but a
// wrong index goes unnoticed. The other indexed accessors below fall back to their slot 0 in the
// same way.
xCExternalAnimaticsGroup& xCKmDoorSettingsGo::_GrabHeroAnimaticsGroup(unsigned index)
{
    return this->*c_apGroupMembers[index < c_uHeroGroupCount ? index : 0];
}

xCExternalAnimaticsGroup const& xCKmDoorSettingsGo::_GetHeroAnimaticsGroup(unsigned index) const
{
    return this->*c_apGroupMembers[index < c_uHeroGroupCount ? index : 0];
}

xCTResourceRef<xCAnimation>& xCKmDoorSettingsGo::_GrabFlapAnimation(unsigned index)
{
    return this->*c_apFlapMembers[index < c_uFlapCount ? index : 0];
}

xCFModCodeDrivenEvent& xCKmDoorSettingsGo::_GrabFlapSound(unsigned index)
{
    return this->*c_apSoundMembers[index < c_uSoundCount ? index : 0];
}

// Selection.

xCTResourcePtr<xCAnimation> const& xCKmDoorSettingsGo::GetFlapAnimation(unsigned flap) const
{
    // Unlike the _Grab accessors, a slot out of range, such as one from a failed search, yields a
    // null pointer here and not slot 0.
    return flap < c_uFlapCount ? m_apFlapAnimations[flap] : s_pNoAnimation;
}

// Tells whether a slot can really be played. The null test must come first because the second test
// dereferences the pointer; a slot whose reference was empty at registration stays null and counts
// as not loaded.
bool xCKmDoorSettingsGo::IsFlapLoaded(unsigned flap) const
{
    xCTResourcePtr<xCAnimation> const& p = GetFlapAnimation(flap);
    return !p.IsNull() && !p->IsLoadedDefault();
}

// From the front a pull uses the R animations, from the back the L ones. Front with light gives
// eFlapPullMatchR.
unsigned xCKmDoorSettingsGo::GetPullFlap(bool front, bool light)
{
    return front ? (light ? eFlapPullMatchR : eFlapPullR) : (light ? eFlapPullMatchL : eFlapPullL);
}

// The letters are the reverse of pulling: a push from the front uses L, from the back R.
unsigned xCKmDoorSettingsGo::GetPushFlap(bool front, bool light)
{
    return front ? (light ? eFlapPushMatchL : eFlapPushL) : (light ? eFlapPushMatchR : eFlapPushR);
}

// Closing pairs sides and letters as pulling does: front uses R, back uses L.
unsigned xCKmDoorSettingsGo::GetCloseFlap(bool front, bool light)
{
    return front ? (light ? eFlapCloseMatchR : eFlapCloseR) : (light ? eFlapCloseMatchL : eFlapCloseL);
}

// Fail pairs them as pushing does. The light is ignored because there is no fail flap made for it;
// GrabFailHeroAnimaticsGroup brings it back in for the hero.
unsigned xCKmDoorSettingsGo::GetFailFlap(bool front, bool) { return front ? eFlapFailL : eFlapFailR; }

// Goes through the flap slot, so the hero group always belongs to the same action, side and light
// as the door's own animation. Front with light gives flap 7 and group 7, HeroPullMatchR. The
// three methods below work alike.
xCExternalAnimaticsGroup& xCKmDoorSettingsGo::GrabPullHeroAnimaticsGroup(bool front, bool light)
{
    return _GrabHeroAnimaticsGroup(_xGroupOf(GetPullFlap(front, light), light));
}

xCExternalAnimaticsGroup& xCKmDoorSettingsGo::GrabPushHeroAnimaticsGroup(bool front, bool light)
{
    return _GrabHeroAnimaticsGroup(_xGroupOf(GetPushFlap(front, light), light));
}

xCExternalAnimaticsGroup& xCKmDoorSettingsGo::GrabCloseHeroAnimaticsGroup(bool front, bool light)
{
    return _GrabHeroAnimaticsGroup(_xGroupOf(GetCloseFlap(front, light), light));
}

// The light has to be passed to _xGroupOf as well, since the fail slot no longer tells it. Front
// with light gives flap 12, FailL, but group 14, HeroFailMatchL.
xCExternalAnimaticsGroup& xCKmDoorSettingsGo::GrabFailHeroAnimaticsGroup(bool front, bool light)
{
    return _GrabHeroAnimaticsGroup(_xGroupOf(GetFailFlap(front, light), light));
}

// Chooses an animation for a door that opens without a hero. The first loaded candidate wins: push
// before pull, and in each the plain one before the one with light. With none loaded the result is
// eFlapNone, which callers must expect.
unsigned xCKmDoorSettingsGo::GetSelfOpenFlap(bool turnsToFront) const
{
    // Both lists must keep the same length. The conditional in the loop yields an array only if
    // the two types match; otherwise they decay to pointers and the range loop does not compile.
    unsigned const aToFront[] = {eFlapPushR, eFlapPushMatchR, eFlapPullL, eFlapPullMatchL};
    unsigned const aToBack[] = {eFlapPushL, eFlapPushMatchL, eFlapPullR, eFlapPullMatchR};
    for (unsigned uFlap : turnsToFront ? aToFront : aToBack)
        if (IsFlapLoaded(uFlap))
            return uFlap;
    return eFlapNone;
}

// Works like GetSelfOpenFlap but has only the two close slots of a direction to try. It does not
// fall back to the other direction.
unsigned xCKmDoorSettingsGo::GetSelfCloseFlap(bool turnsToFront) const
{
    unsigned const aToFront[] = {eFlapCloseR, eFlapCloseMatchR};
    unsigned const aToBack[] = {eFlapCloseL, eFlapCloseMatchL};
    for (unsigned uFlap : turnsToFront ? aToFront : aToBack)
        if (IsFlapLoaded(uFlap))
            return uFlap;
    return eFlapNone;
}

unsigned xCKmDoorSettingsGo::FindFlap(xCAnimation const* animation) const
{
    // Without this test a null animation would match the first slot that has none loaded, and be
    // reported as a real flap.
    if (!animation)
        return eFlapNone;
    // Compares by identity, and the lowest slot wins. An animation held by both a push and a close
    // slot is therefore reported as push, and IsCloseFlapAnimation is false for it.
    for (unsigned i = 0; i < c_uFlapCount; ++i)
        if (m_apFlapAnimations[i].Get() == animation)
            return i;
    return eFlapNone;
}

bool xCKmDoorSettingsGo::IsOpenFlapAnimation(xCAnimation const* animation) const
{
    // Relies on the push and pull slots being the lowest ones, and on eFlapNone lying above them
    // so that an unknown animation is not taken for an opening one.
    return FindFlap(animation) <= eFlapPullMatchR;
}

bool xCKmDoorSettingsGo::IsCloseFlapAnimation(xCAnimation const* animation) const
{
    unsigned const uFlap = FindFlap(animation);
    // The four close slots must stay contiguous, from eFlapCloseL to eFlapCloseMatchR, for this
    // range test to hold.
    return uFlap >= eFlapCloseL && uFlap <= eFlapCloseMatchR;
}

bool xCKmDoorSettingsGo::IsFailFlapAnimation(xCAnimation const* animation) const
{
    unsigned const uFlap = FindFlap(animation);
    return uFlap == eFlapFailL || uFlap == eFlapFailR;
}

// Asks the groups in turn and stops at the first that contains the alternate, whatever its action,
// side or light.
bool xCKmDoorSettingsGo::ContainsHeroAnimatic(xCAlternateAnimatic const& alternate) const
{
    for (unsigned i = 0; i < c_uHeroGroupCount; ++i)
        if (_GetHeroAnimaticsGroup(i).Contains(alternate))
            return true;
    return false;
}

void xCKmDoorSettingsGo::DetectPos(xCKmDoorGo const& door, xCVec3 const& position, bool& front, bool& back) const
{
    // Works in the door's own space. Each volume is tested around its own origin, hence the
    // subtraction below: with a front position of z = 1, a point at local z = 1.5 is tested as z =
    // 0.5.
    xCVec3 const l = door.GetWorldMatrix().OrthoInvTransformPoint(position);
    // A closed door can be approached from both sides. In any other state only the side it turns
    // to is considered, so a door turned to the front reports back as false even for a point
    // inside the back volume. Both results can be true if the volumes overlap.
    bool const bClosed = door.GetState() == xSKmDoorState::Closed;
    front = (bClosed || door.m_bTurnsToFront) && m_oFrontDetect.ContainsPoint(l - m_v3FrontDetectPos);
    back = (bClosed || !door.m_bTurnsToFront) && m_oBackDetect.ContainsPoint(l - m_v3BackDetectPos);
}

// Life cycle.

void xCKmDoorSettingsGo::OnGameRegister()
{
    xIImmaterialGo::OnGameRegister();
    // Lives on the stack and is passed by address to the calls below, so it serves only during
    // this method.
    _xSAnimaticsCineSetup oSetup{GetScene(), GetLevel()};
    for (unsigned i = 0; i < c_uHeroGroupCount; ++i)
    {
        // The cinematics get their scene and level before the group is loaded.
        xCExternalAnimaticsGroup& rGroup = _GrabHeroAnimaticsGroup(i);
        rGroup.IterateCinematics(xCAnimaticsGroup::xTCinematicCall(&oSetup, &_xSAnimaticsCineSetup::Call));
        rGroup.Load(xCRscRequest::Default);
    }
    // Flap i of the loaded array comes from reference i of the table, so both share the eFlap
    // numbering. Empty references are skipped and leave their slot null.
    for (unsigned i = 0; i < c_uFlapCount; ++i)
        if (!_GrabFlapAnimation(i).IsEmpty())
            m_apFlapAnimations[i] = xCAnimation::Request(_GrabFlapAnimation(i), xCRscRequest::Default);
    for (unsigned i = 0; i < c_uSoundCount; ++i)
        _GrabFlapSound(i).Initialize();
    // The picture is optional; without a reference the pointer is left as it was.
    if (!m_rrActionPicture.IsEmpty())
        m_pActionPicture = xCTexture::Request(m_rrActionPicture, xCTexture::RqUiStretch);
    // Comes last, so the hero's logic receives groups whose loading has already been requested. If
    // no hero is there yet, m_bGroupsLent stays false and OnPostGameRegister tries again.
    _RegisterAnimaticsToHero();
}

void xCKmDoorSettingsGo::OnPostGameRegister()
{
    xIImmaterialGo::OnPostGameRegister();
    // A hero registered after the settings gets the groups now.
    if (!m_bGroupsLent)
        _RegisterAnimaticsToHero();
}

void xCKmDoorSettingsGo::OnGameUnregister()
{
    // The groups must leave the hero's logic before they are unloaded further down. The rest then
    // undoes OnGameRegister in reverse order, with the base class last.
    if (m_bGroupsLent)
        _UnregisterAnimaticsFromHero();
    m_pActionPicture.Release();
    for (unsigned i = 0; i < c_uSoundCount; ++i)
        _GrabFlapSound(i).Terminate();
    for (unsigned i = 0; i < c_uFlapCount; ++i)
        m_apFlapAnimations[i].Release();
    for (unsigned i = 0; i < c_uHeroGroupCount; ++i)
        _GrabHeroAnimaticsGroup(i).Unload();
    xIImmaterialGo::OnGameUnregister();
}

// Lends the groups to the hero's animation logic, if there is one. It does not check for groups
// already lent, so a caller that may come second has to test m_bGroupsLent first.
void xCKmDoorSettingsGo::_RegisterAnimaticsToHero()
{
    // The cast gives null for a scene of another kind as well as for no scene, and the null is
    // passed down the chain to the single test of pLogic.
    xCKmGameScene const* const pScene = dynamic_cast<xCKmGameScene const*>(GetScene());
    xIKmSceneHero* const pHero = pScene ? pScene->GetHero() : nullptr;
    xCKmHeroAnimLogic* const pLogic = pHero ? pHero->GrabHeroAnimLogic() : nullptr;
    if (!pLogic)
        return;
    // Groups without alternates have nothing to offer and are not handed over.
    for (unsigned i = 0; i < c_uHeroGroupCount; ++i)
        if (_GrabHeroAnimaticsGroup(i).GetAlternateCount() > 0)
            pLogic->AddExternalAnimaticGroup(_GrabHeroAnimaticsGroup(i));
    // Set even if every group was empty: it records that a hero was found, which ends the retry.
    // The logic is remembered so that the groups are later taken back from the same one, whichever
    // hero the scene has by then.
    m_bGroupsLent = true;
    m_pLentTo = pLogic;
}

void xCKmDoorSettingsGo::_UnregisterAnimaticsFromHero()
{
    // Takes back only groups with an id other than -1, as empty ones were never handed over. Flag
    // and pointer are reset even when there is no logic to tell, which makes a second call
    // harmless.
    if (m_pLentTo)
        for (unsigned i = 0; i < c_uHeroGroupCount; ++i)
            if (_GrabHeroAnimaticsGroup(i).m_iId != -1)
                m_pLentTo->RemoveExternalAnimaticGroup(_GrabHeroAnimaticsGroup(i));
    m_pLentTo = nullptr;
    m_bGroupsLent = false;
}

// Stored form.

bool xCKmDoorSettingsGo::Serialize(xISerializer& serializer)
{
    // All failures meet here, so a failed object logs one error with its name and the direction,
    // and the caller gets false.
    if (_SerializeFields(serializer))
        return true;
    xLog(xSLogLevel::Error, c_szTag, "door settings %s: a field could not be %s", GetGoName().Sz(),
         serializer.IsSaving() ? "written" : "read");
    return false;
}

// One sequence of calls serves both directions, which keeps reading and writing in step. It stops
// at the first field that fails; when loading, the fields before it have then already been
// replaced.
bool xCKmDoorSettingsGo::_SerializeFields(xISerializer& serializer)
{
    // Saving uses the current minor, while loading uses the one the data was stored with. A field
    // newer than the data is skipped and keeps the value it had, such as the constructor's
    // default.
    bool const bSaving = serializer.IsSaving();
    xUInt32 const uMinor =
        bSaving ? xUInt32(c_uCurrentMinor) : serializer.GetLoadedClassInfo(c_u32MetaClassId).GetMinorVersion();
    auto const group = [&](xCExternalAnimaticsGroup& g) { return serializer.Serialize(static_cast<xISerializable&>(g), ""); };
    auto const flap = [&](xCTResourceRef<xCAnimation>& r) { return r.Serialize(serializer, ""); };
    if (!xIImmaterialGo::Serialize(serializer) || !m_oFrontDetect.Serialize(serializer, "") ||
        !m_oBackDetect.Serialize(serializer, "") || !m_v3FrontDetectPos.Serialize(serializer, "") ||
        !m_v3BackDetectPos.Serialize(serializer, "") || !m_v3ColliderHalfExtent.Serialize(serializer, ""))
        return false;
    // Gates follow the place in the sequence, not the age: minor 3 comes before minor 1 here. Data
    // of minor 2 skips this transform but still reads the next two.
    if (uMinor >= 3 && !m_m4OpenToFrontColliderLocalTransform.Serialize(serializer, ""))
        return false;
    if (uMinor >= 1 && (!m_m4OpenToBackColliderLocalTransform.Serialize(serializer, "") ||
                        !m_m4ClosedColliderLocalTransform.Serialize(serializer, "")))
        return false;
    if (!m_v3HeroFrontSnapPos.Serialize(serializer, "") || !m_v3HeroBackSnapPos.Serialize(serializer, "") ||
        !m_qHeroFrontSnapRot.Serialize(serializer, "") || !m_qHeroBackSnapRot.Serialize(serializer, ""))
        return false;
    if (!flap(m_rrFlapPushL) || !flap(m_rrFlapPushR) || !group(m_oHeroPushL) || !group(m_oHeroPushR))
        return false;
    if (!flap(m_rrFlapPushMatchL) || !flap(m_rrFlapPushMatchR) || !group(m_oHeroPushMatchL) ||
        !group(m_oHeroPushMatchR) || !flap(m_rrFlapCloseL) || !flap(m_rrFlapCloseR) || !group(m_oHeroCloseL) ||
        !group(m_oHeroCloseR))
        return false;
    if (!flap(m_rrFlapCloseMatchL) || !flap(m_rrFlapCloseMatchR) || !group(m_oHeroCloseMatchL) ||
        !group(m_oHeroCloseMatchR) || !flap(m_rrFlapFailL) || !flap(m_rrFlapFailR) || !group(m_oHeroFailL) ||
        !group(m_oHeroFailR))
        return false;
    if (!group(m_oHeroFailMatchL) || !group(m_oHeroFailMatchR))
        return false;
    // The pull animations came with minor 2. Older data leaves their references as they are, so on
    // a fresh object these slots depend on the defaults.
    if (uMinor >= 2 &&
        (!flap(m_rrFlapPullL) || !flap(m_rrFlapPullR) || !group(m_oHeroPullL) || !group(m_oHeroPullR) ||
         !flap(m_rrFlapPullMatchL) || !flap(m_rrFlapPullMatchR) || !group(m_oHeroPullMatchL) ||
         !group(m_oHeroPullMatchR)))
        return false;
    if (!m_rrActionPicture.Serialize(serializer, ""))
        return false;
    if (uMinor >= 4 && !serializer.Serialize(m_fTargetAngle, ""))
        return false;
    // The sounds came in two steps, L with minor 5 and R with minor 6. Data of minor 5 fills the
    // two L sounds and leaves the R ones alone.
    if (uMinor >= 5 && (!serializer.Serialize(m_oSelfOpenSoundL, "") || !serializer.Serialize(m_oSelfCloseSoundL, "")))
        return false;
    if (uMinor >= 6 && (!serializer.Serialize(m_oSelfOpenSoundR, "") || !serializer.Serialize(m_oSelfCloseSoundR, "")))
        return false;
    if (uMinor >= 7 && !serializer.Serialize(m_fMinAnimTimeToKeep, ""))
        return false;
    if (uMinor >= 8 && !serializer.Serialize(m_fMinAnimRatioToKeep, ""))
        return false;
    // Loading has passed through the groups' own Serialize, so their fixed names are set again. A
    // failed load returns earlier and does not get here.
    if (!bSaving)
        _NameGroups();
    return true;
}
