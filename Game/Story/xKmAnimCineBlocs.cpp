// The animation blocs of the hero and the game meshes.
#include "Game/Story/xKmAnimCineBlocs.h"

#include "Common/Animation/Cinematics/xCinematic.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xResourceRefMetaClass.h"
#include "Common/Basis/Resources/xRscRequest.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xGameReport.h"
#include "Common/Game/Logic/xGoPtrCheck.h"
#include "Common/Basis/Editing/xIcons.h"
#include "Common/Game/Objects/xGoPtrMetaClass.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Kernel/Time/xTime.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Props/xKmMeshGo.h"
#include "Game/Story/xKmStoryBloc.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/App/xKmIcons.h"

#include <cfloat>
#include <cmath>

// Plays animations on the hero or on a mesh from four kinds of timeline bloc. LoadData requests
// the animation and, for the two hero body blocs, looks up the scene hero; Entering places the
// target and starts playback, and Exiting stops it. In frame-by-frame mode nothing is started and
// Update computes the pose from the bloc time instead. The first bloc also lends its own animatics
// group to the hero, so that group has to be filled and registered before Entering can play it,
// and taken back on unload. Each Serialize fixes the order of the saved fields, with later
// additions read only from data whose minor version has them.
xREGISTER_CLASS(xCKmCineBlocPlayAnim);
xREGISTER_CLASS(xCKmPlayAltAnimCineBloc);
xREGISTER_CLASS(xCKmCineBlocPlayHeroFacial);
xREGISTER_CLASS(xCKmCineBlocPlayMeshAnim);
xREGISTER_CLASS(xCTGoPtr<xCKmMeshGo>);

namespace
{
xUInt32 _xMinorOf(xISerializer& serializer, xUInt32 classId, xUInt32 current)
{
    // The loaded class info is asked only when reading. The callers compare the result with the
    // minor version that introduced a field, so data saved before it skips the field and the
    // member keeps its value.
    return serializer.IsSaving() ? current : serializer.GetLoadedClassInfo(classId).GetMinorVersion();
}

// The copy of the base fields every bloc of the family makes.
void _xCopyBlocBase(xICineBloc& target, xICineBloc const& source)
{
    // Only these four base fields are carried over. The loaded flag is not among them, so a copy
    // has to go through its own LoadData.
    target.m_uLine = source.m_uLine;
    target.m_fStartTime = source.m_fStartTime;
    target.m_sBlocName = source.m_sBlocName;
    target.m_bEnabled = source.m_bEnabled;
}

xCTResourcePtr<xCAnimation> _xRequest(xCTResourceRef<xCAnimation> const& reference)
{
    // An empty reference gives a null pointer instead of a request, which IsLoaded then reports as
    // not loaded.
    return reference.IsEmpty() ? xCTResourcePtr<xCAnimation>()
                               : xCAnimation::Request(reference, xCRscRequest::Default);
}

void _xTakeReference(xCTResourceRef<xCAnimation>& target, xCResourceRef const& reference)
{
    target = reference;
    // Set after the assignment, so the reference ends up asking for an animation whatever class
    // the incoming one carried.
    target.SetResourceClass(xCTRegisterClass<xCAnimation>::MetaClass());
}

void _xTeleportHero(xCKmHeroGo& hero, xCTGoPtrImpl<xCGameObject>& marker)
{
    // The marker is optional: without one the hero stays where it is.
    if (xCGameObject* const pMarker = marker.Get())
        hero.Teleport(pMarker->GetPos(), pMarker->GetRot());
}

constexpr char const* c_szTeleportWarning = "Play anim Cine Bloc Teleport";
} // namespace

// ---------------------------------------------------------------------------
// The shared time rule.

float xSKmAnimBlocTiming::Duration(float duration, float speed, float start, xCAnimation const* animation)
{
    // The finite tests are needed beside the sign tests, because a NaN compares false with
    // everything and would slip through "< 0". The start may be negative, but not infinite or NaN.
    if (!std::isfinite(duration) || duration < 0.0f || !std::isfinite(speed) || speed < 0.0f || !std::isfinite(start))
        return 0.0f;
    float const fDuration = duration;
    // A nearly zero speed leaves here before the division below. A fixed duration of 3 gives 3
    // whatever the animation's length; a duration of 0 with no animation gives 0.
    if (speed < 1e-7f || fDuration != 0.0f || !animation)
        return fDuration;
    // With a 5 s animation, start 1 and speed 2 the bloc lasts (5 - 1) / 2 = 2 s. A start past the
    // end makes the quotient negative, so it goes through xKmSaneDuration and is not returned raw.
    return xKmSaneDuration((animation->GetDuration() - start) / speed);
}

xCAnimPlayParam xSKmAnimBlocTiming::PlayParam(bool rootMotion, float start, float speed, float blocTime)
{
    // The bloc time already elapsed counts towards the start position, so a bloc entered late
    // joins its animation at the matching place: start 0.5, speed 2 and bloc time 1.5 begin at 3.5
    // s.
    return xCAnimPlayParam(false, rootMotion ? xSRootMotion::eXY : xSRootMotion::eNone, AnimTime(start, speed, blocTime),
                           speed, -FLT_MAX);
}

bool xSKmAnimBlocTiming::IsLoaded(xCTResourcePtr<xCAnimation> const& animation)
{
    // The null test has to come first, since the second test reads through the pointer.
    return !animation.IsNull() && !animation->IsDefaultContent();
}

// ---------------------------------------------------------------------------
// The hero's animation through the bloc's own group.

void xCKmCineBlocPlayAnim::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor version declared here is the one Serialize compares with. A new saved field needs
    // a higher c_uCurrentMinor and its own version test there.
    oClass.Label("KM play hero animation"_xs).Icon(xIcons::KmHero).Version(1, c_uCurrentMinor);
    // Bound to the getter and setter instead of the member, so that an edit goes through
    // UiSetAnimRef and replaces the loaded animation along with the reference.
    xMETA_PROPERTY(oClass, 0x069C3906u, UiGetAnimRef, UiSetAnimRef).SetLabel("Animation"_xs);
    xMETA_ATTRIBUTE(oClass, 0x069C3908u, m_pTeleport);
    xMETA_ATTRIBUTE(oClass, 0x069C3909u, m_bRootMotion);
    xMETA_ATTRIBUTE(oClass, 0x069C3B75u, m_bRootMotionUsesPhysic);
    xMETA_ATTRIBUTE(oClass, 0x069C390Au, m_fBlendTimeIn).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x071C4CDAu, m_fPlaySpeed).SetUnit(xCUnit::Ratio);
    auto& rDuration = xMETA_ATTRIBUTE(oClass, 0x071C4CE6u, m_fDuration);
    rDuration.SetUnit(xCUnit::S);
    // This limit belongs to the property only. SetDuration and Serialize store what they are
    // given, which is why the shared Duration rule tests for negative values again.
    rDuration.SetMin(0.0f);
    rDuration.SetHelp("Set to '0' to use animation length"_xs);
    xMETA_ATTRIBUTE(oClass, 0x071C4CE3u, m_fAnimStart).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x071C4CE4u, m_bFrameByFrame);
}

xCKmCineBlocPlayAnim::xCKmCineBlocPlayAnim()
    : m_rrAnim(xCResourceRef(xTGetMetaClassOf<xCAnimation>())), m_pTeleport(*this, xSGoPtrContext::eDefault),
      m_pIgnoredHero(*this, xSGoPtrContext::eDefault)
{
    // _CopyAnimToGroup takes alternate 0 without checking that it exists, so it must be added
    // before any load. The copy constructor gets it by delegating to this one.
    m_oGroup.AddAlternate();
}

// Only the settings are copied. The copy starts with its own group, no animation, no hero and no
// listener, so it does not share the source's registration with the hero or the scene.
xCKmCineBlocPlayAnim::xCKmCineBlocPlayAnim(xCKmCineBlocPlayAnim const& other) : xCKmCineBlocPlayAnim()
{
    _xCopyBlocBase(*this, other);
    m_rrAnim = other.m_rrAnim;
    m_pTeleport = other.m_pTeleport;
    m_pIgnoredHero = other.m_pIgnoredHero;
    m_bRootMotion = other.m_bRootMotion;
    m_bRootMotionUsesPhysic = other.m_bRootMotionUsesPhysic;
    m_fBlendTimeIn = other.m_fBlendTimeIn;
    m_fPlaySpeed = other.m_fPlaySpeed;
    m_fDuration = other.m_fDuration;
    m_fAnimStart = other.m_fAnimStart;
    m_bFrameByFrame = other.m_bFrameByFrame;
}

xCKmCineBlocPlayAnim::~xCKmCineBlocPlayAnim()
{
    // Takes the listener off the scene and the group off the hero while the members still exist;
    // otherwise both could be left with a destroyed bloc. The qualified call names the version
    // that runs, as virtual dispatch in a destructor does not reach a derived class.
    if (m_bDataLoaded)
        xCKmCineBlocPlayAnim::UnloadData();
}

bool xCKmCineBlocPlayAnim::Serialize(xISerializer& serializer)
{
    // These fields have no version test and are expected in all data. The ignored hero must still
    // be read and written, because dropping it would shift every field after it.
    if (!xICineBloc::Serialize(serializer) || !m_rrAnim.Serialize(serializer, nullptr) ||
        !serializer.Serialize(m_bRootMotion, nullptr) || !m_pIgnoredHero.Serialize(serializer, nullptr) ||
        !serializer.Serialize(m_fBlendTimeIn, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    // The version tests below add fields in steps. Data of minor 2 supplies the teleport, speed,
    // duration and start, but leaves frame-by-frame and the physics flag at the values they had.
    xUInt32 const m = _xMinorOf(serializer, c_u32MetaClassId, c_uCurrentMinor);
    if ((bSaving || m >= 1) && !m_pTeleport.Serialize(serializer, nullptr))
        return false;
    if ((bSaving || m >= 2) && (!serializer.Serialize(m_fPlaySpeed, nullptr) ||
                                !serializer.Serialize(m_fDuration, nullptr) || !serializer.Serialize(m_fAnimStart, nullptr)))
        return false;
    if ((bSaving || m >= 3) && !serializer.Serialize(m_bFrameByFrame, nullptr))
        return false;
    // Data below minor 4 has no such field, and its absence counts as success; otherwise the
    // result is that of the last field.
    return !(bSaving || m >= 4) || serializer.Serialize(m_bRootMotionUsesPhysic, nullptr);
}

float xCKmCineBlocPlayAnim::GetDuration() const
{
    // An animation that is not usable is passed as null, so its length is not used: with
    // m_fDuration at 0 the bloc then lasts 0 s until the real animation is there.
    return xSKmAnimBlocTiming::Duration(m_fDuration, m_fPlaySpeed, m_fAnimStart,
                                        xSKmAnimBlocTiming::IsLoaded(m_pAnim) ? m_pAnim.Get() : nullptr);
}

void xCKmCineBlocPlayAnim::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const
{
    if (type == xSGameCheck::ePreStart)
        xWarnIfGoPtrNotFound(report, m_pTeleport, xCTStr<char>(c_szTeleportWarning), 0, atom);
}

void xCKmCineBlocPlayAnim::UiSetAnimRef(xCResourceRef const& reference)
{
    // Remembered before UnloadData, so that the second test still tells whether the bloc was
    // loaded on entry. Unloading first takes the group with the old animation off the hero before
    // the reference changes.
    bool const bLoaded = m_bDataLoaded;
    if (bLoaded)
        UnloadData();
    _xTakeReference(m_rrAnim, reference);
    if (bLoaded)
        LoadData();
}

void xCKmCineBlocPlayAnim::LoadData()
{
    xICineBloc::LoadData();
    xCKmGameScene* const pScene = xKmGetCineScene(*this);
    // The flag keeps a repeated load from adding the listener twice, and tells UnloadData that
    // there is one to remove.
    if (pScene && !m_bListening)
    {
        pScene->AddHeroChangeListener(xCKmGameScene::xTHeroChangeCall(this, &xCKmCineBlocPlayAnim::_SceneHeroChanged));
        m_bListening = true;
    }
    m_pHero = xKmGetCineHero(*this);
    // The listener and the hero are set up before this return, so a bloc without an animation can
    // still teleport the hero in Entering.
    if (m_rrAnim.IsEmpty())
        return;
    m_pAnim = _xRequest(m_rrAnim);
    // The group gets its animation and its loaded flag before it is lent, so the hero's logic is
    // not handed an unfilled one.
    _CopyAnimToGroup();
    _RefreshAnimaticGroupRegistrationToHero(m_pHero);
}

void xCKmCineBlocPlayAnim::_CopyAnimToGroup()
{
    xCAlternateAnimatic& rAlternate = *m_oGroup.GetAlternate(0);
    if (xSKmAnimBlocTiming::IsLoaded(m_pAnim))
    {
        // The old animation is released before the reference changes, so the alternate does not
        // pair the new reference with the old animation.
        rAlternate.m_pAnimation.Release();
        rAlternate.m_rrAnimation = m_rrAnim;
        rAlternate.m_pAnimation = m_pAnim;
        if (!m_oGroup.IsLoaded())
            m_oGroup._SetLoaded(true);
    }
    else
    {
        // Also reached from UnloadData once m_pAnim is released: the alternate lets go of the
        // animation and the group stops counting as loaded. The IsLoaded tests in both branches
        // call _SetLoaded only when the state changes.
        rAlternate.m_pAnimation.Release();
        if (m_oGroup.IsLoaded())
            m_oGroup._SetLoaded(false);
    }
    m_oGroup.SetBlendInDuration(m_fBlendTimeIn);
}

void xCKmCineBlocPlayAnim::_Register(xCKmHeroGo& hero)
{
    hero.m_oAnimLogic.AddExternalAnimaticGroup(m_oGroup);
    // Kept apart from m_pHero because removal must go to the hero that received the group, while
    // _SceneHeroChanged can replace m_pHero.
    m_pGroupHero = &hero;
}

void xCKmCineBlocPlayAnim::_Unregister()
{
    if (m_pGroupHero)
        m_pGroupHero->m_oAnimLogic.RemoveExternalAnimaticGroup(m_oGroup);
    // Reset even when no hero held the group, so UnloadData can call this without asking first and
    // the group ends with no id.
    m_oGroup.m_iId = -1;
    m_pGroupHero = nullptr;
}

void xCKmCineBlocPlayAnim::_RefreshAnimaticGroupRegistrationToHero(xCKmHeroGo* hero)
{
    // A null hero takes the group back. A hero receives it only while it is unregistered and the
    // animation is usable, so repeated calls do not add it twice.
    if (!hero && IsGroupRegistered())
        _Unregister();
    else if (hero && !IsGroupRegistered() && xSKmAnimBlocTiming::IsLoaded(m_pAnim))
        _Register(*hero);
}

void xCKmCineBlocPlayAnim::_SceneHeroChanged(xIKmSceneHero* oldHero, xIKmSceneHero* newHero)
{
    (void)oldHero;
    // The listener is added in LoadData, so a change reported while the bloc is not loaded has
    // nothing to update.
    if (!m_bDataLoaded)
        return;
    xCKmHeroGo* const pNew = dynamic_cast<xCKmHeroGo*>(newHero);
    // The cast gives null both for no hero and for a hero of another class. Only the first may
    // clear the registration; a hero of another class is ignored and the remembered one stays.
    if (newHero && !pNew)
        return;
    _RefreshAnimaticGroupRegistrationToHero(pNew);
    m_pHero = pNew;
}

void xCKmCineBlocPlayAnim::UnloadData()
{
    // The listener goes first, so no hero change can register the group again during the unload.
    // The removal names the same object and method that LoadData added.
    if (m_bListening)
    {
        if (xCKmGameScene* const pScene = xKmGetCineScene(*this))
            pScene->RemoveHeroChangeListener(
                xCKmGameScene::xTHeroChangeCall(this, &xCKmCineBlocPlayAnim::_SceneHeroChanged));
        m_bListening = false;
    }
    if (m_pHero)
    {
        // Control is returned only while this bloc holds it; a bloc that has taken the hero over
        // since then keeps it.
        if (m_pHero->m_oGoControl.IsCurrent(*this))
            m_pHero->m_oGoControl._SetCurrent(*this, false);
        m_pHero = nullptr;
    }
    // The group leaves the hero before its animation is released, so the hero's logic does not
    // keep a group that has just been emptied.
    _Unregister();
    if (!m_pAnim.IsNull())
    {
        m_pAnim.Release();
        // m_pAnim is null by now, so this call takes the other branch and clears the group's own
        // hold on the animation as well.
        _CopyAnimToGroup();
    }
    xICineBloc::UnloadData();
}

void xCKmCineBlocPlayAnim::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    if (!m_pHero)
        return;
    // Done before the animation is tested, so the teleport works even when the animation is empty
    // or failed to load.
    _xTeleportHero(*m_pHero, m_pTeleport);
    if (!xSKmAnimBlocTiming::IsLoaded(m_pAnim))
        return;
    // Control is taken in frame-by-frame mode too, since Exiting uses it in both modes to tell
    // whether the hero is still this bloc's.
    m_pHero->m_oGoControl._SetCurrent(*this, true);
    // Frame-by-frame mode leaves the posing to Update. Otherwise the hero must have been lent the
    // group before it can be asked to play it.
    if (m_bFrameByFrame || !IsGroupRegistered())
        return;
    m_oLastPlayParam = xSKmAnimBlocTiming::PlayParam(m_bRootMotion, m_fAnimStart, m_fPlaySpeed, time.m_fTotal);
    m_pHero->PlayCinematicAnimatic(m_oGroup, m_oLastPlayParam, m_bRootMotionUsesPhysic);
}

void xCKmCineBlocPlayAnim::Update(xSTime const& time)
{
    xICineBloc::Update(time);
    // The pose is worked out from the bloc time on each update and not by adding steps, so a jump
    // or a repeated time gives the matching pose. In the other mode Entering has already started
    // the group.
    if (m_bFrameByFrame && m_pHero && xSKmAnimBlocTiming::IsLoaded(m_pAnim))
        m_pHero->SetCinematicAnimPose(m_pAnim, m_bRootMotion,
                                      xSKmAnimBlocTiming::AnimTime(m_fAnimStart, m_fPlaySpeed, time.m_fTotal));
}

void xCKmCineBlocPlayAnim::Exiting(xSTime const& time)
{
    xICineBloc::Exiting(time);
    // If another bloc has become the controller, stopping here would cut off its animation, so
    // nothing is touched.
    if (!m_pHero || !m_pHero->m_oGoControl.IsCurrent(*this))
        return;
    // Frame-by-frame mode started no animatic, so it has only the control to give back.
    if (!m_bFrameByFrame)
        m_pHero->StopCinematicAnim();
    m_pHero->m_oGoControl._SetCurrent(*this, false);
}

// ---------------------------------------------------------------------------
// The hero's own animatic of the animation.

void xCKmPlayAltAnimCineBloc::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM play hero alternate animatic"_xs).Icon(xIcons::KmHero).Version(1, c_uCurrentMinor);
    xMETA_PROPERTY(oClass, 0x079591E4u, UiGetAnimRef, UiSetAnimRef).SetLabel("Animation"_xs);
    xMETA_ATTRIBUTE(oClass, 0x079591E5u, m_pTeleport);
    xMETA_ATTRIBUTE(oClass, 0x079591E6u, m_bRootMotion);
    xMETA_ATTRIBUTE(oClass, 0x079591E8u, m_fPlaySpeed).SetUnit(xCUnit::Ratio);
    auto& rDuration = xMETA_ATTRIBUTE(oClass, 0x071C4CE6u, m_fDuration);
    rDuration.SetUnit(xCUnit::S);
    rDuration.SetMin(0.0f);
    rDuration.SetHelp("Set to '0' to use animation length"_xs);
    xMETA_ATTRIBUTE(oClass, 0x079591E9u, m_fAnimStart).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x079591EAu, m_bFrameByFrame);
}

xCKmPlayAltAnimCineBloc::xCKmPlayAltAnimCineBloc()
    : m_rrAnim(xCResourceRef(xTGetMetaClassOf<xCAnimation>())), m_pTeleport(*this, xSGoPtrContext::eDefault)
{
}

// The animation pointer and the hero are left null; the copy finds both in its own LoadData.
xCKmPlayAltAnimCineBloc::xCKmPlayAltAnimCineBloc(xCKmPlayAltAnimCineBloc const& other) : xCKmPlayAltAnimCineBloc()
{
    _xCopyBlocBase(*this, other);
    m_rrAnim = other.m_rrAnim;
    m_pTeleport = other.m_pTeleport;
    m_bRootMotion = other.m_bRootMotion;
    m_fPlaySpeed = other.m_fPlaySpeed;
    m_fDuration = other.m_fDuration;
    m_fAnimStart = other.m_fAnimStart;
    m_bFrameByFrame = other.m_bFrameByFrame;
}

xCKmPlayAltAnimCineBloc::~xCKmPlayAltAnimCineBloc() = default;

bool xCKmPlayAltAnimCineBloc::Serialize(xISerializer& serializer)
{
    // In this class the teleport, speed, duration and start are in all data. The order also
    // differs from the first bloc's, so the two layouts cannot be exchanged.
    if (!xICineBloc::Serialize(serializer) || !m_rrAnim.Serialize(serializer, nullptr) ||
        !serializer.Serialize(m_bRootMotion, nullptr) || !m_pTeleport.Serialize(serializer, nullptr) ||
        !serializer.Serialize(m_fPlaySpeed, nullptr) || !serializer.Serialize(m_fDuration, nullptr) ||
        !serializer.Serialize(m_fAnimStart, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt32 const m = _xMinorOf(serializer, c_u32MetaClassId, c_uCurrentMinor);
    // Only frame-by-frame depends on the version: data of minor 0 ends before it and still loads
    // successfully.
    return !(bSaving || m >= 1) || serializer.Serialize(m_bFrameByFrame, nullptr);
}

float xCKmPlayAltAnimCineBloc::GetDuration() const
{
    return xSKmAnimBlocTiming::Duration(m_fDuration, m_fPlaySpeed, m_fAnimStart,
                                        xSKmAnimBlocTiming::IsLoaded(m_pAnim) ? m_pAnim.Get() : nullptr);
}

void xCKmPlayAltAnimCineBloc::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const
{
    if (type == xSGameCheck::ePreStart)
        xWarnIfGoPtrNotFound(report, m_pTeleport, xCTStr<char>(c_szTeleportWarning), 0, atom);
}

void xCKmPlayAltAnimCineBloc::UiSetAnimRef(xCResourceRef const& reference)
{
    // There is no group to take off the hero here, so replacing the pointer is enough. While the
    // bloc is unloaded the request is left to LoadData.
    m_pAnim.Release();
    _xTakeReference(m_rrAnim, reference);
    if (m_bDataLoaded)
        m_pAnim = _xRequest(m_rrAnim);
}

void xCKmPlayAltAnimCineBloc::LoadData()
{
    xICineBloc::LoadData();
    m_pAnim = _xRequest(m_rrAnim);
    // Looked up once per load: unlike the first bloc, this one adds no listener for hero changes.
    m_pHero = xKmGetCineHero(*this);
}

void xCKmPlayAltAnimCineBloc::UnloadData()
{
    // Must run before the hero pointer is cleared, since control can only be returned through it.
    if (m_pHero && m_pHero->m_oGoControl.IsCurrent(*this))
        m_pHero->m_oGoControl._SetCurrent(*this, false);
    m_pHero = nullptr;
    m_pAnim.Release();
    xICineBloc::UnloadData();
}

void xCKmPlayAltAnimCineBloc::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    if (!m_pHero)
        return;
    _xTeleportHero(*m_pHero, m_pTeleport);
    // The teleport above has already happened. In frame-by-frame mode this bloc does not take
    // control of the hero, which is why Exiting returns early in that mode as well.
    if (!xSKmAnimBlocTiming::IsLoaded(m_pAnim) || m_bFrameByFrame)
        return;
    m_oLastPlayParam = xSKmAnimBlocTiming::PlayParam(m_bRootMotion, m_fAnimStart, m_fPlaySpeed, time.m_fTotal);
    // The hero is given the reference and not the loaded pointer. m_pAnim serves here to tell
    // whether the animation is usable, for its length and for the poses set in Update.
    m_pHero->PlayCinematicAnimatic(m_rrAnim, m_oLastPlayParam);
    m_pHero->m_oGoControl._SetCurrent(*this, true);
}

void xCKmPlayAltAnimCineBloc::Update(xSTime const& time)
{
    xICineBloc::Update(time);
    // Same time rule as in Entering: at start 1 and speed 0.5, a bloc time of 4 s shows the pose
    // at 3 s.
    if (m_bFrameByFrame && m_pHero && xSKmAnimBlocTiming::IsLoaded(m_pAnim))
        m_pHero->SetCinematicAnimPose(m_pAnim, m_bRootMotion,
                                      xSKmAnimBlocTiming::AnimTime(m_fAnimStart, m_fPlaySpeed, time.m_fTotal));
}

void xCKmPlayAltAnimCineBloc::Exiting(xSTime const& time)
{
    xICineBloc::Exiting(time);
    // Only a played animation that this bloc still controls is stopped. Once a later bloc has
    // taken the hero, both the stop and the release are skipped.
    if (m_bFrameByFrame || !m_pHero || !m_pHero->m_oGoControl.IsCurrent(*this))
        return;
    m_pHero->StopCinematicAnim();
    m_pHero->m_oGoControl._SetCurrent(*this, false);
}

// ---------------------------------------------------------------------------
// The facial animation of a named hero.

void xCKmCineBlocPlayHeroFacial::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    // The minor version is 0, so Serialize needs no version tests. The first field added later
    // will need one.
    oClass.Label("KM play hero facial"_xs).Icon(xIcons::KmHero).Version(1, 0);
    xMETA_PROPERTY(oClass, 0x069C3906u, UiGetAnimRef, UiSetAnimRef).SetLabel("Animation"_xs);
    xMETA_ATTRIBUTE(oClass, 0x069C3907u, m_pHero);
}

xCKmCineBlocPlayHeroFacial::xCKmCineBlocPlayHeroFacial()
    : m_rrAnim(xCResourceRef(xTGetMetaClassOf<xCAnimation>())), m_pHero(*this, xSGoPtrContext::eDefault)
{
}

xCKmCineBlocPlayHeroFacial::xCKmCineBlocPlayHeroFacial(xCKmCineBlocPlayHeroFacial const& other)
    : xCKmCineBlocPlayHeroFacial()
{
    _xCopyBlocBase(*this, other);
    m_rrAnim = other.m_rrAnim;
    m_pHero = other.m_pHero;
}

xCKmCineBlocPlayHeroFacial::~xCKmCineBlocPlayHeroFacial() = default;

bool xCKmCineBlocPlayHeroFacial::Serialize(xISerializer& serializer)
{
    // The chain stops at the first failure. The hero is saved with the bloc because it is chosen
    // per bloc, not taken from the scene.
    return xICineBloc::Serialize(serializer) && m_rrAnim.Serialize(serializer, nullptr) &&
           m_pHero.Serialize(serializer, nullptr);
}

float xCKmCineBlocPlayHeroFacial::GetDuration() const
{
    // This bloc has no speed, start or fixed duration, so the length is that of the whole
    // animation.
    return xSKmAnimBlocTiming::IsLoaded(m_pAnim) ? xKmSaneDuration(m_pAnim->GetDuration()) : 0.0f;
}

void xCKmCineBlocPlayHeroFacial::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const
{
    if (type == xSGameCheck::ePreStart)
        xWarnIfGoPtrEmptyOrNotFound(report, m_pHero, "Play hero facial cine bloc"_xs, 0, atom);
}

void xCKmCineBlocPlayHeroFacial::UiSetAnimRef(xCResourceRef const& reference)
{
    // Requested at once, even when the bloc is not loaded, so that GetDuration can give the new
    // length before LoadData.
    m_pAnim.Release();
    _xTakeReference(m_rrAnim, reference);
    m_pAnim = _xRequest(m_rrAnim);
}

void xCKmCineBlocPlayHeroFacial::LoadData()
{
    xICineBloc::LoadData();
    // UiSetAnimRef may already have requested the animation, and that pointer is then kept.
    if (m_pAnim.IsNull())
        m_pAnim = _xRequest(m_rrAnim);
}

void xCKmCineBlocPlayHeroFacial::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    // The pointer is resolved on each entry, as its object may not be there; without a hero or a
    // usable animation the bloc does nothing.
    xCKmHeroGo* const pHero = m_pHero.Get();
    if (pHero && xSKmAnimBlocTiming::IsLoaded(m_pAnim))
        pHero->PlayFacialAnim(m_pAnim);
}

void xCKmCineBlocPlayHeroFacial::Exiting(xSTime const& time)
{
    // Resolved again instead of being remembered from Entering, so a hero that has gone in the
    // meantime is skipped. The stop comes before the base call, the reverse of the order in
    // Entering.
    if (xCKmHeroGo* const pHero = m_pHero.Get())
        pHero->StopFacialAnim();
    xICineBloc::Exiting(time);
}

// ---------------------------------------------------------------------------
// A game mesh's animation.

void xCKmCineBlocPlayMeshAnim::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("KM play mesh anim"_xs).Icon(xIcons::Animation).Version(1, c_uCurrentMinor);
    xMETA_PROPERTY(oClass, 0x06A2CA98u, UiGetAnimRef, UiSetAnimRef).SetLabel("Animation"_xs);
    xMETA_ATTRIBUTE(oClass, 0x06A2CA99u, m_pMesh);
    xMETA_ATTRIBUTE(oClass, 0x06D0FC2Du, m_pTeleport);
    xMETA_ATTRIBUTE(oClass, 0x06A2CA9Bu, m_bLoop);
    xMETA_ATTRIBUTE(oClass, 0x06A2CA9Cu, m_fPlaySpeed).SetUnit(xCUnit::Ratio);
    auto& rDuration = xMETA_ATTRIBUTE(oClass, 0x06A2CA9Du, m_fDuration);
    rDuration.SetUnit(xCUnit::S);
    rDuration.SetMin(0.0f);
    rDuration.SetHelp("Set to '0' to use animation length"_xs);
    xMETA_ATTRIBUTE(oClass, 0x06A2CA9Eu, m_fAnimStart).SetUnit(xCUnit::S);
    xMETA_ATTRIBUTE(oClass, 0x06A2CA9Fu, m_bFrameByFrame);
}

xCKmCineBlocPlayMeshAnim::xCKmCineBlocPlayMeshAnim()
    : m_rrAnim(xCResourceRef(xTGetMetaClassOf<xCAnimation>())), m_pMesh(*this, xSGoPtrContext::eDefault),
      m_pTeleport(*this, xSGoPtrContext::eDefault)
{
}

xCKmCineBlocPlayMeshAnim::xCKmCineBlocPlayMeshAnim(xCKmCineBlocPlayMeshAnim const& other) : xCKmCineBlocPlayMeshAnim()
{
    _xCopyBlocBase(*this, other);
    m_rrAnim = other.m_rrAnim;
    m_pMesh = other.m_pMesh;
    m_pTeleport = other.m_pTeleport;
    m_bLoop = other.m_bLoop;
    m_fPlaySpeed = other.m_fPlaySpeed;
    m_fDuration = other.m_fDuration;
    m_fAnimStart = other.m_fAnimStart;
    m_bFrameByFrame = other.m_bFrameByFrame;
    // Copied although nothing plays by it, so that saving the copy writes the same value as saving
    // the source.
    m_fIgnored = other.m_fIgnored;
}

xCKmCineBlocPlayMeshAnim::~xCKmCineBlocPlayMeshAnim() = default;

bool xCKmCineBlocPlayMeshAnim::Serialize(xISerializer& serializer)
{
    // The ignored value keeps its place in the stream; without it the speed and all that follows
    // would be read from the wrong position.
    if (!xICineBloc::Serialize(serializer) || !m_rrAnim.Serialize(serializer, nullptr) ||
        !m_pMesh.Serialize(serializer, nullptr) || !serializer.Serialize(m_fIgnored, nullptr) ||
        !serializer.Serialize(m_fPlaySpeed, nullptr) || !serializer.Serialize(m_bLoop, nullptr) ||
        !serializer.Serialize(m_fDuration, nullptr))
        return false;
    bool const bSaving = serializer.IsSaving();
    xUInt32 const m = _xMinorOf(serializer, c_u32MetaClassId, c_uCurrentMinor);
    // The start and the teleport came in together. Data of minor 1 supplies both but leaves
    // frame-by-frame as it was; data of minor 0 supplies none of the three.
    if ((bSaving || m >= 1) &&
        (!serializer.Serialize(m_fAnimStart, nullptr) || !m_pTeleport.Serialize(serializer, nullptr)))
        return false;
    return !(bSaving || m >= 2) || serializer.Serialize(m_bFrameByFrame, nullptr);
}

float xCKmCineBlocPlayMeshAnim::GetDuration() const
{
    // Looping is not taken into account: with a fixed duration of 0, a looping mesh gets a bloc as
    // long as one pass from the start offset to the end.
    return xSKmAnimBlocTiming::Duration(m_fDuration, m_fPlaySpeed, m_fAnimStart,
                                        xSKmAnimBlocTiming::IsLoaded(m_pAnim) ? m_pAnim.Get() : nullptr);
}

void xCKmCineBlocPlayMeshAnim::GameCheck(xSGameCheck::EType type, xCGameReport& report, xIGameAtom const* atom) const
{
    if (type != xSGameCheck::ePreStart)
        return;
    // Tests the reference, not the loaded animation, so an animation that is named but failed to
    // load gives no entry here.
    if (m_rrAnim.IsEmpty())
        report.AddEntry(xSGameReportLevel::eWarning, "Play mesh anim Cine Bloc has no animation"_xs, 0, atom);
    xWarnIfGoPtrEmptyOrNotFound(report, m_pMesh, "Play mesh anim Cine Bloc Object Ptr"_xs, 0, atom);
}

void xCKmCineBlocPlayMeshAnim::UiSetAnimRef(xCResourceRef const& reference)
{
    m_pAnim.Release();
    _xTakeReference(m_rrAnim, reference);
    // Requested without waiting for LoadData, which then finds the pointer set and keeps it.
    m_pAnim = _xRequest(m_rrAnim);
}

void xCKmCineBlocPlayMeshAnim::LoadData()
{
    xICineBloc::LoadData();
    if (m_pAnim.IsNull())
        m_pAnim = _xRequest(m_rrAnim);
}

void xCKmCineBlocPlayMeshAnim::Entering(xSTime const& time)
{
    xICineBloc::Entering(time);
    xCKmMeshGo* const pMesh = m_pMesh.Get();
    // Unlike the hero body blocs, this one tests the animation before the teleport: without a
    // usable one the mesh is not moved either.
    if (!pMesh || !xSKmAnimBlocTiming::IsLoaded(m_pAnim))
        return;
    if (xCGameObject* const pMarker = m_pTeleport.Get())
    {
        pMesh->SetPos(pMarker->GetPos());
        pMesh->SetRot(pMarker->GetRot());
    }
    // In frame-by-frame mode the mesh is placed but no controller is set, and Exiting has nothing
    // to undo.
    if (m_bFrameByFrame)
        return;
    pMesh->SetControllerActive(this, true);
    // Kept in a member so that GetLastStartTime can report it. Start 2, speed 1.5 and bloc time 1
    // begin the mesh at 3.5 s.
    m_fLastStartTime = xSKmAnimBlocTiming::AnimTime(m_fAnimStart, m_fPlaySpeed, time.m_fTotal);
    pMesh->PlayAnim(m_rrAnim, m_fLastStartTime, 0.0f, m_bLoop, m_fPlaySpeed);
}

void xCKmCineBlocPlayMeshAnim::_ApplyAnimPose(float blocTime)
{
    // The mode is tested here, so Update can call this every time without disturbing a mesh that
    // is playing by itself.
    if (!m_bFrameByFrame)
        return;
    // The time may run past the animation's end, as no wrapping is done here; the loop flag goes
    // along with it to the mesh.
    if (xCKmMeshGo* const pMesh = m_pMesh.Get())
        pMesh->SetAnimPose(m_rrAnim, xSKmAnimBlocTiming::AnimTime(m_fAnimStart, m_fPlaySpeed, blocTime), m_bLoop);
}

void xCKmCineBlocPlayMeshAnim::Update(xSTime const& time)
{
    xICineBloc::Update(time);
    _ApplyAnimPose(time.m_fTotal);
}

void xCKmCineBlocPlayMeshAnim::Exiting(xSTime const& time)
{
    xICineBloc::Exiting(time);
    if (m_bFrameByFrame)
        return;
    xCKmMeshGo* const pMesh = m_pMesh.Get();
    // The mesh is stopped only while this bloc is its active controller. If Entering started
    // nothing, or the mesh no longer has this controller active, it is left as it is.
    if (!pMesh || !xSKmAnimBlocTiming::IsLoaded(m_pAnim) || !pMesh->IsControllerActive(this))
        return;
    pMesh->StopAnim();
    pMesh->SetControllerActive(this, false);
}
