// The hero's touch play: the per-frame touch handler (the HUD's taps, the
// double tap, the on-screen stick), a tap turned into a destination by a ray
// and the clickable zones, the path to it and its following, the turn to
// what was tapped on arrival, the off-screen arrow and the hero mark.
#include "Common/Engine/xEngine.h"
#include "Common/Engine/xGame.h"
#include "Common/Game/Cameras/xCameraSceneContext.h"
#include "Common/Input/xInputKeyAction.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputVirtualStick.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/Kernel/Time/xTime.h"
#include "Common/Math/Values/xMatrix4.h"
#include "Common/Math/Values/xUInt2.h"
#include "Common/Math/Volumes/xOBox3.h"
#include "Common/Math/Volumes/xScreenProjection.h"
#include "Common/Navigation/Detour/xDetourNavMeshByTiles.h"
#include "Common/Navigation/Detour/xDetourSceneContext.h"
#include "Common/Navigation/Detour/xDetourWorld.h"
#include "Common/Physics/World/xPhysicCharacter.h"
#include "Common/Physics/World/xPhysicWorld.h"
#include "Common/Render/Cameras/xCamera.h"
#include "Common/Render/Windows/xRenderWindow.h"
#include "Common/UI/xUIWindow.h"
#include "Game/App/xKmGame.h"
#include "Game/App/xKmInputs.h"
#include "Game/Camera/xKmCameraGo.h"
#include "Game/Hero/xKmHeroGo.h"
#include "Game/Hero/xKmHeroMatchesItem.h"
#include "Game/Hero/xKmHeroMath.h"
#include "Game/Hero/xKmHeroTapPath.h"
#include "Game/Scene/xKmGameScene.h"
#include "Game/Settings/xKmSku.h"
#include "Game/Touch/xKmClickableZoneGo.h"
#include "Game/Touch/xKmTouchFaces.h"
#include "Game/Touch/xKmVirtualStickWnd.h"

#include <algorithm>
#include <cmath>

namespace
{
// Seconds of game time between two touches. The comparison is strict, so taps exactly 0.3 apart
// are two single taps.
constexpr float c_fDoubleTapDelay = 0.3f;
constexpr float c_fCameraSettleDelay = 0.5f;
// Measured from the hero on the ground plane. A ray hit nearer than this is dropped before zones
// and objects are looked at.
constexpr float c_fMinTapDistance = 0.15f;
// Used twice: a path whose end is nearer than this is not walked, and the point the hero heads for
// is moved on until it is at least this far from him or the path ends.
constexpr float c_fMinPathDistance = 0.25f;
constexpr float c_fRunStopDistanceMax = 1.25f;
constexpr float c_fFollowSpeed = 0.8f;
// Angles here are in radians: 0.15 is about 8.6 degrees and 1.57 about a quarter turn.
constexpr float c_fSnapAngle = 0.15f;
constexpr float c_fTurnInPlaceAngle = 1.57f;
constexpr float c_fWalkBackStep = 0.1f;
constexpr float c_fWalkBackDrop = 10.0f;
constexpr float c_fActionApproach = 0.15f;
constexpr float c_fDefaultZoneStopDistance = 1.0f;
// The search box grows by 0.1 per attempt, so the last of the 16 reaches 1.6 sideways.
constexpr unsigned c_uPathAttempts = 16;
constexpr float c_fMarkLift = 0.075f;
// Nearer the camera's plane than this, a point has no usable projection.
constexpr float c_fMinScreenDepth = 1e-4f;
// The three groups are bits and can be combined in a ray's mask or tested together on one object.
constexpr xUInt16 c_uGroupFloor = 0x2;
constexpr xUInt16 c_uGroupInteractive = 0x4;
constexpr xUInt16 c_uGroupWall = 0x8;
// Compared with the whole group value, not with one bit: a hit object whose value is above 32 is
// no target unless a clickable zone took the tap first.
constexpr xUInt16 c_uHighestGroup = 32;
// The game's "Obstructed" navigation polygons.
constexpr unsigned short c_uObstructedNavFlag = 2;
constexpr xCTStr<char> c_sPauseWindow = "PAUSE_IOS"_xs;
// Without a render window (tests, tools) the taps use this viewport.
constexpr unsigned c_uDefaultViewportWidth = 1280;
constexpr unsigned c_uDefaultViewportHeight = 720;

xCVec3 _xFlat(xCVec3 const& v) { return xCVec3(v.m_fX, 0.0f, v.m_fZ); }

// Height is left out, so a hero and a point on different floors can be at distance 0.
float _xDistanceXZ(xCVec3 const& a, xCVec3 const& b) { return std::sqrt(_xFlat(a - b).GetSquareNorm()); }

// A vector too short to have a direction gives the null vector, so callers may add or scale the
// result without a test of their own.
xCVec3 _xUnit(xCVec3 const& v) { return v.GetNormalizedOr(1e-12f, xCVec3::Null); }

// The owner is stored with its class, and the cast is made only once that class proves to be a
// game object. No object, no owner or another kind of owner gives null.
xCGameObject* _xOwnerGo(xIPhysicObject const* object)
{
    if (!object || !object->m_oOwner.m_pObject || !object->m_oOwner.m_pClass)
        return nullptr;
    xIMetaClass const* const pGoClass = xCTRegisterClass<xCGameObject>::MetaClass();
    if (!object->m_oOwner.m_pClass->IsKindOf(*pGoClass))
        return nullptr;
    return static_cast<xCGameObject*>(object->m_oOwner.m_pObject);
}

bool _xHasGroup(xIPhysicObject const* object, xUInt16 group)
{
    return object && (object->GetFilter().m_uGroup & group) != 0;
}

// Taps and the off-screen arrow both go through this choice, so they follow the free camera while
// it is enabled. Null without a scene or a game.
xCCamera const* _xRenderCamera(xCGameScene const* scene)
{
    xIGame* const pGame = scene ? scene->GetGame() : nullptr;
    if (!pGame)
        return nullptr;
    return pGame->IsFreeCamEnabled() ? &pGame->GetFreeCamera() : &pGame->GrabCamera();
}

// The current game camera's screen-bottom rule: a tap in the bottom sixteenth
// lands 1 m further while the camera object the context shows asks for it.
bool _xCameraAsksScreenBottomTouch(xCGameScene const* scene) { return xCKmCameraGo::AsksScreenBottomTouch(scene); }

xIRenderWindow* _xMainRenderWindow()
{
    xIEngine* const pEngine = xIEngine::GetInstance();
    return pEngine ? pEngine->GetMainRenderWindow() : nullptr;
}
} // namespace

// A window with a zero side counts as no window, which keeps later divisions and projections away
// from an empty viewport.
xCUInt2 xCKmHeroGo::_GetTapViewportSize() const
{
    if (xIRenderWindow* const pWindow = _xMainRenderWindow())
    {
        xCUInt2 const oSize = pWindow->GetPixelSize();
        if (oSize.m_uX > 0 && oSize.m_uY > 0)
            return oSize;
    }
    return xCUInt2(c_uDefaultViewportWidth, c_uDefaultViewportHeight);
}

// Both the turn on arrival and the hero mark get their object here instead of reading the member,
// because the object may be gone several frames after the tap.
xCGameObject* xCKmHeroGo::_GetPathfindingTargetGo()
{
    // The pointer is kept while walking; an object that left the scene in
    // the meantime is forgotten rather than read.
    if (!m_pPathfindingTargetGo)
        return nullptr;
    xCGameScene const* const pScene = GetScene();
    bool bFound = false;
    if (pScene)
        for (xCGameObject* pObject : pScene->GetGameObjects())
            if (pObject == m_pPathfindingTargetGo)
            {
                // The kept pointer is compared by address until the scene's own list yields the
                // same object. One that is listed but no longer registered counts as gone.
                bFound = pObject->IsRegistered();
                break;
            }
    if (!bFound)
        m_pPathfindingTargetGo = nullptr;
    return m_pPathfindingTargetGo;
}

// Runs once per frame in a fixed order: HUD hits, key actions, stick, double tap, then tap to
// move. Each later step depends on the flags set before it, and the early returns near the end
// skip just the tap to move.
void xCKmHeroGo::_InputTablet(xSTime const& time)
{
    xCKmGameScene* const pScene = GetKmScene();
    if (!pScene)
        return;
    float const fNow = pScene->GetGameTime().m_fTotal;
    bool const bTouched = xKmIsTabletJustStroke();
    bool const bReleased = xKmIsTabletJustReleased();
    bool const bMovesWithTouch = xKmHeroMovesWithTouch(pScene);
    bool const bTablet = xKmSku::IsTablet();

    // 1 to 3: what the pointer is over.
    xIKmTouchHud* const pHud = dynamic_cast<xIKmTouchHud*>(pScene->GetInventory());
    xIKmMatchesItem* const pMatches = GetMatchesItem();
    // True implies that both the matches item and the HUD exist, and the release branch below
    // dereferences them on that ground.
    bool const bOverMatches = pMatches && pHud && (GetMatchesCount() >= 1 || m_oBurnTimer.IsStarted(fNow)) &&
                              pHud->IsMouseOverMatchesHud();
    bool const bOverAction = pHud && pHud->IsMouseOverActionHud();
    bool bOverPause = false;
    if (xIGame* const pGame = pScene->GetGame())
        if (xCUIWindow* const pDesktop = pGame->GetDesktop())
            if (xCUIWindow* const pPause = pDesktop->FindChildByIdentifierRec(c_sPauseWindow))
                bOverPause = pPause->HasFlags(xCUIWindow::eFlagMouseInside);
    // The pause button triggers no key action here, yet it counts as HUD so that a tap on it
    // neither starts a walk nor makes a double tap.
    bool const bOverHud = bOverMatches || bOverAction || bOverPause;

    // 4. The HUD's taps as key actions.
    if (CanUseInputs() && bReleased)
    {
        if (bOverMatches)
        {
            xKmGetKeyAction(xSKmKeyActions::eLight).ForcePress();
            pHud->MatchesHudBounce();
            // With no matches left but one still burning, the tap also hides the item in hand.
            if (GetMatchesCount() == 0 && m_oBurnTimer.IsStarted(fNow))
                pMatches->SetHidden(true);
        }
        else if (bOverAction)
            xKmGetKeyAction(xSKmKeyActions::eAction).ForcePress();
    }

    // 5 and 7: the stick, in tablet editions that do not move with touch.
    _UpdateVirtualStick(time, bReleased, bTouched, bOverMatches || bOverAction);

    // 6. The double tap.
    m_bDoubleTap = false;
    if (m_bAllowRunAnims && bMovesWithTouch && bTouched)
    {
        // The time is stored for a tap on the HUD too, though such a tap cannot complete a double
        // tap. Touches at 10.0 and 10.2 are 0.2 apart and make one; a third at 10.4 makes another.
        float const fPrevious = m_fLastTapTime;
        m_fLastTapTime = fNow;
        if (fNow - fPrevious < c_fDoubleTapDelay && !bOverHud)
        {
            // The second tap turns the walk under way into a run and is then stopped below by this
            // same flag, so the first tap's destination stands.
            m_bDoubleTap = true;
            if (m_bPathfindingActive)
                m_bPathfindingRun = true;
        }
    }

    // 8. Tap to move.
    if (bOverHud || (bTablet && !bMovesWithTouch))
        return;
    // While the hero is moved automatically a tap is still accepted, even if the ordinary inputs
    // are off.
    if (!CanUseInputs() && !m_bAutoMoving)
        return;
    if (!bTouched || m_bDoubleTap)
        return;
    // The ray is cast through the camera of this moment, so a tap up to and including 0.5 s after
    // a camera change is ignored.
    xCCameraSceneContext const* const pCameras = pScene->GetCameraContext();
    if (pCameras && pCameras->GetTimeSinceCameraChange() <= c_fCameraSettleDelay)
        return;
    // Every accepted single tap starts as a walk; a later double tap has to ask for the run again.
    m_bPathfindingRun = false;
    // The ray step fills in the target, the facing mode and the stop distance that the request and
    // the follower read. It resets the former walk first, so a tap that leads nowhere still ends
    // that walk.
    if (_RaycastToTappedPosition(xCInputModule::GetMousePosState().m_vPosition))
        _PathfindingRequest();
}

// The window is made on first need and then kept. It is updated and shown only in a tablet edition
// without touch movement and while the hero can act; in every other case an existing stick is
// hidden.
void xCKmHeroGo::_UpdateVirtualStick(xSTime const& time, bool released, bool touched, bool overHud)
{
    bool const bTablet = xKmSku::IsTablet();
    bool const bMovesWithTouch = xKmHeroMovesWithTouch(GetScene());
    if (bTablet && !bMovesWithTouch)
        _CreateVirtualStick();
    xCKmVirtualStickWnd* const pStick = m_pStickWnd;
    if (!pStick)
        return;
    // The tests of CanUseInputs but the stash count.
    bool const bInputs = !HasInputsDisabled() && !IsDead();
    if (bTablet && !bMovesWithTouch)
    {
        // When a release and a new touch fall in the same frame, the touch wins: the stick is
        // centred on it rather than put back.
        bool const bTaken = bInputs && touched && !overHud;
        if (released && !bTaken)
            pStick->Replace();
        else if (touched && bInputs && !overHud)
        {
            xCVec2 const v2Pos = xCInputModule::GetMousePosState().m_vPosition;
            pStick->TryCentreOnTouch(v2Pos);
        }
    }
    if (bTablet && !bMovesWithTouch && bInputs)
    {
        pStick->ShowRightNow();
        if (pStick->CanResetIdleTime())
            pStick->ResetIdleTime();
        pStick->Update(time);
    }
    else
        pStick->HideRightNow();
}

// The path data is allocated on first use and owned by the hero. _DestroyTapPlay frees it and
// clears the pointer, so a later call would build a fresh one.
xSKmHeroTapPath& xCKmHeroGo::_GrabTapPath()
{
    if (!m_pTapPath)
        m_pTapPath = new xSKmHeroTapPath;
    return *m_pTapPath;
}

void xCKmHeroGo::_DestroyTapPlay()
{
    _DestroyVirtualStick();
    delete m_pTapPath;
    m_pTapPath = nullptr;
}

bool xCKmHeroGo::_IsVirtualStickFullyPushed() const
{
    // An exact comparison: a ratio of 0.99 is not a full push.
    return m_pStickWnd && m_pStickWnd->m_fStickRatio == 1.0f;
}

// Called each frame the stick applies, so it returns at once when the window exists. Without a
// game nothing is made and the next frame tries again.
void xCKmHeroGo::_CreateVirtualStick()
{
    if (m_pStickWnd)
        return;
    xIGame* const pGame = GetScene() ? GetScene()->GetGame() : nullptr;
    if (!pGame)
        return;
    m_pStickWnd = new xCKmVirtualStickWnd(*this, pGame->GetDesktop());
    m_pStickWnd->HideRightNow();
}

void xCKmHeroGo::_DestroyVirtualStick()
{
    if (!m_pStickWnd)
        return;
    // This state is shared outside the window and would otherwise keep the position of a stick
    // that no longer exists.
    xKmGrabMoveStickState().m_bPositionSet = false;
    xCKmVirtualStickWnd* const pStick = m_pStickWnd;
    // The member is cleared and the window told to forget the hero before it is destroyed, so that
    // neither side reaches the other during the destruction.
    m_pStickWnd = nullptr;
    pStick->ForgetHero();
    // A window inside the desktop must leave through its own destruction; one without a parent is
    // simply deleted.
    if (pStick->GetParent())
        pStick->DestroyAndDelete();
    else
        delete pStick;
}

// Turns the screen point into a segment from the near to the far plane and leaves the choice of
// target to _RaycastTapRay. With no camera or no projection the former walk is reset and the tap
// is lost.
bool xCKmHeroGo::_RaycastToTappedPosition(xCVec2 const& screenPos)
{
    xCCamera const* const pCamera = _xRenderCamera(GetScene());
    if (!pCamera)
    {
        _ResetPathfinding();
        return false;
    }
    xCUInt2 const oSize = _GetTapViewportSize();
    xCScreenProjection oProjection;
    if (!pCamera->ComputeScreenProjection(oProjection, oSize))
    {
        _ResetPathfinding();
        return false;
    }
    xCVec3 const v3Near = oProjection.ProjectScreenPoint(screenPos, 0.0f);
    xCVec3 const v3Far = oProjection.ProjectScreenPoint(screenPos, 1.0f);
    // The sixteenth is an integer division: at a height of 720 it is 45, so the band is y above
    // 675.
    bool const bBottom = screenPos.m_fY > float(oSize.m_uY - oSize.m_uY / 16u);
    bool const bPush = bBottom && _xCameraAsksScreenBottomTouch(GetScene());
    return _RaycastTapRay(v3Near, v3Far, pCamera->GetPos(), pCamera->GetAtDir(), bPush);
}

// Returns true when a path should be requested. The facing mode it leaves means: 0 no turn on
// arrival, 1 the point in m_v3PathfindingLookAt, 2 the centre of the target object's box, 3 the
// tapped point.
bool xCKmHeroGo::_RaycastTapRay(xCVec3 const& nearPoint, xCVec3 const& farPoint, xCVec3 const& eye,
                                xCVec3 const& viewDir, bool pushFurther)
{
    // 1.
    xCVec3 const v3Hero = GetPos();
    _ResetPathfinding();
    m_pPathfindingTargetGo = nullptr;
    xCKmGameScene* const pScene = GetKmScene();
    xIPhysicWorld* const pWorld = pScene ? pScene->GetPhysicWorld() : nullptr;
    if (!pWorld)
        return false;
    // 2.
    m_v3PathfindingRayDir = _xUnit(viewDir);

    // 3.
    xIPhysicObject* const apIgnore[] = {m_pPhysicCharacter};
    // The hero's own body must not catch the tap. Without a physics character the count is 0, so
    // the null entry is not part of the list.
    xIPhysicWorld::xTIgnoreList const oIgnore(apIgnore, m_pPhysicCharacter ? 1u : 0u);
    xCVec3 v3Hit;
    xCVec3 v3Normal;
    xIPhysicObject* pHitObject = nullptr;
    bool const bHit = pWorld->RayCast(xCPhysicFilter(0xFFFF, c_uGroupFloor | c_uGroupInteractive | c_uGroupWall),
                                      nearPoint, farPoint, oIgnore, &v3Hit, &v3Normal, &pHitObject);
    if (bHit)
    {
        if (_xDistanceXZ(v3Hero, v3Hit) < c_fMinTapDistance)
            return false;
        // The tapped point stays the raw hit for facing mode 3, while the target is changed by the
        // steps below.
        m_v3PathfindingTargetPos = m_v3PathfindingTappedPos = v3Hit;
        if (pushFurther)
            m_v3PathfindingTargetPos = v3Hit + _xUnit(v3Hit - v3Hero);
    }
    else
    {
        // A miss goes on with the far point, since the segment may still cross a clickable zone.
        // Without a zone the null object ends the tap further down.
        pHitObject = nullptr;
        m_v3PathfindingTargetPos = m_v3PathfindingTappedPos = farPoint;
    }

    // 4. The nearest clickable zone the tap's segment enters.
    xCKmClickableZoneGo* pZone = nullptr;
    // Fractions run along the segment to the target, so a zone behind the hit surface is not
    // reached unless the target was pushed further. The test is strict: a zone met exactly at the
    // end is not taken, and of two equal ones the first stays.
    float fBest = 1.0f;
    for (xIKmSceneClickableZone* pEntry = pScene->GetClickableZones().GetFirst(); pEntry;
         pEntry = pEntry->GetNextInScene())
    {
        xCKmClickableZoneGo* const pCandidate = dynamic_cast<xCKmClickableZoneGo*>(pEntry);
        float fFraction = 1.0f;
        if (pCandidate && pCandidate->IntersectsSegment(nearPoint, m_v3PathfindingTargetPos, &fFraction) &&
            fFraction < fBest)
        {
            fBest = fFraction;
            pZone = pCandidate;
        }
    }
    m_pPathfindingClickableZone = pZone;

    // 5. A clickable zone decides.
    if (pZone)
    {
        // The order of these branches is the priority between the zone's features: door, action,
        // fixed point or stop distance, touched object, facing object, plain destination.
        if (pZone->ComputePathfindingOutputWithDoor(v3Hero))
        {
            // Facing the door as a tapped door does; a door that does not
            // answer leaves the facing along the zone's direction.
            m_v3PathfindingTargetPos = pZone->GetDestinationPoint();
            if (xCGameObject* const pDoor = pZone->GetDoorGo())
            {
                m_pPathfindingTargetGo = pDoor;
                m_uPathfindingLookAtMode = 2;
            }
            else
            {
                m_v3PathfindingLookAt = pZone->GetDestinationPoint() + pZone->GetFacingPoint();
                m_uPathfindingLookAtMode = 1;
            }
        }
        else if (xIKmTouchActionZone const* const pAction = pZone->GetActionZone())
        {
            xCVec3 const v3Zone = pAction->GetTouchPosition();
            // The approach point lies 0.15 from the zone towards the hero. With the zone at the
            // origin and the hero at (3, 0, 4) it is (0.09, 0, 0.12).
            xCVec3 const v3Approach = v3Zone + _xUnit(v3Hero - v3Zone) * c_fActionApproach;
            xCVec3 v3Direction;
            pAction->ComputeBestHeroPosition(v3Hero, v3Approach, m_v3PathfindingTargetPos, v3Direction);
            // The zone gives a direction; mode 1 faces a point along it.
            m_v3PathfindingLookAt = m_v3PathfindingTargetPos + v3Direction;
            m_uPathfindingLookAtMode = 1;
        }
        else if (pZone->m_bWalkToPoint || pZone->m_bUseStopDistance)
        {
            // A zone that asks for a stop distance but gives zero or less gets 1.0.
            if (pZone->m_bUseStopDistance)
                m_fPathfindingStopDistance =
                    pZone->m_fStopDistance > 0.0f ? pZone->m_fStopDistance : c_fDefaultZoneStopDistance;
            m_v3PathfindingTargetPos = pZone->GetDestinationPoint();
            m_v3PathfindingLookAt = pZone->GetFacingPoint();
            m_uPathfindingLookAtMode = 1;
        }
        else if (pZone->m_bFaceTouchedObject && pHitObject)
        {
            m_v3PathfindingTargetPos = pZone->GetDestinationPoint();
            if (xCGameObject* const pOwner = _xOwnerGo(pHitObject))
            {
                m_pPathfindingTargetGo = pOwner;
                m_uPathfindingLookAtMode = 2;
            }
            else
                // Nothing to face but the tapped point.
                m_uPathfindingLookAtMode = 3;
        }
        else if (xCGameObject* const pFacing = pZone->GetFacingGo())
        {
            m_v3PathfindingTargetPos = pZone->GetDestinationPoint();
            m_v3PathfindingLookAt = pFacing->GetPos();
            m_uPathfindingLookAtMode = 1;
        }
        else
        {
            m_v3PathfindingTargetPos = pZone->GetDestinationPoint();
            m_uPathfindingLookAtMode = 0;
        }
        // Any zone leads to a path request, even if the ray itself hit nothing.
        return true;
    }

    // 6. The tapped object's group decides.
    if (!pHitObject || pHitObject->GetFilter().m_uGroup > c_uHighestGroup)
        return false;
    xCGameObject* const pOwner = _xOwnerGo(pHitObject);
    m_pPathfindingTargetGo = pOwner;
    // Tested first, so an object in both the floor and the wall group is treated as floor: walk
    // there, no turn.
    if (_xHasGroup(pHitObject, c_uGroupFloor))
        m_uPathfindingLookAtMode = 0;
    else if (_xHasGroup(pHitObject, c_uGroupWall))
    {
        m_v3PathfindingLookAt = _xUnit(v3Hit - v3Hero);
        // The walk back steps against this direction: against the inward
        // normal, so off the wall towards the tap, never into the wall.
        m_v3PathfindingRayDir = -v3Normal;
        m_uPathfindingLookAtMode = 3;
    }
    else if (xIKmTouchDoor const* const pDoor = dynamic_cast<xIKmTouchDoor const*>(pOwner))
    {
        m_v3PathfindingTargetPos.m_fY = 0.0f;
        m_v3PathfindingLookAt = _xUnit(m_v3PathfindingTargetPos - v3Hero);
        bool bFront = false;
        bool bBack = false;
        if (!pDoor->HasTouchSettings())
            return false;
        // The side is found from the tapped position, so this has to come before
        // ComputeBestHeroPosition writes the standing place over it. If both sides are reported,
        // the front is used.
        pDoor->DetectTouchSide(m_v3PathfindingTargetPos, bFront, bBack);
        if (!bFront && !bBack)
            return false;
        pDoor->ComputeBestHeroPosition(bFront, m_v3PathfindingTargetPos, m_v3PathfindingLookAt);
        m_uPathfindingLookAtMode = 2;
        // Already in place: a turn to the door, no walk.
        if (pDoor->IsInDetectionExtent(v3Hero))
            return false;
        return true;
    }
    else if (xIKmTouchSavePoint const* const pSave = dynamic_cast<xIKmTouchSavePoint const*>(pOwner))
    {
        // The save point supplies its own place to stand, so the walk back to the floor below is
        // skipped.
        if (!pSave->GetSitDownPos(m_v3PathfindingTargetPos))
            return false;
        m_uPathfindingLookAtMode = 2;
        return true;
    }
    else if (_xHasGroup(pHitObject, c_uGroupInteractive) && pOwner)
        m_uPathfindingLookAtMode = 2;
    else
        return false;

    // 7. Back onto the floor against the ray's direction.
    float t = std::sqrt((m_v3PathfindingTargetPos - eye).GetSquareNorm());
    // The hit object starts as the last one met, so a tap on the floor skips the loop and keeps
    // its point.
    xIPhysicObject* pLast = pHitObject;
    // Once a normalisation gives its own input back, every later one would too.
    bool bUnit = false;
    // t starts as the distance from the target to the camera and loses 0.1 per step, which bounds
    // the loop: a target 3 m away gets about 30 steps.
    while (t > 0.0f && !_xHasGroup(pLast, c_uGroupFloor))
    {
        if (!bUnit)
        {
            xCVec3 const v3Unit = _xUnit(m_v3PathfindingRayDir);
            bUnit = v3Unit == m_v3PathfindingRayDir;
            m_v3PathfindingRayDir = v3Unit;
        }
        // For a wall with normal (1, 0, 0) the direction is (-1, 0, 0), so each step moves the
        // point 0.1 along +X, off the wall.
        m_v3PathfindingTargetPos = m_v3PathfindingTargetPos - m_v3PathfindingRayDir * c_fWalkBackStep;
        xCVec3 v3Down;
        xIPhysicObject* pDown = nullptr;
        // Interactive objects are in the mask too, so a step above a table lands on its top and
        // the loop goes on until floor is met. A ray that hits nothing keeps the stepped point and
        // the last object.
        if (pWorld->RayCast(xCPhysicFilter(0xFFFF, c_uGroupFloor | c_uGroupInteractive), m_v3PathfindingTargetPos,
                            m_v3PathfindingTargetPos - xCVec3(0.0f, c_fWalkBackDrop, 0.0f), oIgnore, &v3Down, nullptr,
                            &pDown))
        {
            m_v3PathfindingTargetPos = v3Down;
            pLast = pDown;
        }
        t -= c_fWalkBackStep;
    }
    // False when the distance was used up, including when floor was met on the very step that used
    // it up.
    return t > 0.0f;
}

// Finds a path from the hero to m_v3PathfindingTargetPos and starts the follower. It serves a new
// tap as well as _PathfindingUpdate, which calls it again while the hero walks in a curve; by then
// the target is the end of the previous path, so the destination holds.
void xCKmHeroGo::_PathfindingRequest()
{
    xSKmHeroTapPath& rPath = _GrabTapPath();
    // 1.
    rPath.m_oPathfindingRequest.TerminateIfAvailable();
    xCVec3 const v3Hero = GetPos();
    // A search function set from outside replaces the navigation mesh altogether, so none of the
    // mesh setup is needed with it.
    if (!ms_pfTapPathSearch)
    {
        xCKmGameScene* const pScene = GetKmScene();
        xCDetourSceneContext* const pNavigation = pScene ? pScene->GetNavigationContext() : nullptr;
        if (!pNavigation)
            return;
        // The mesh is chosen by where the hero stands, not by where the tap landed.
        xCDetourNavMeshByTiles* const pMesh =
            pNavigation->GetWorld().GetNavMeshesWithPos(v3Hero, xCVec3(1.0f, 1.0f, 1.0f), false);
        if (!pMesh)
            return;
        if (pMesh->GetNavMesh() && rPath.m_oPathfindingRequest.GetState() == xSDetourRequestState::NotAvailable)
            rPath.m_oPathfindingRequest.Initialize(*pMesh);
        if (rPath.m_oPathfindingRequest.GetState() == xSDetourRequestState::NotAvailable)
            return;
    }

    // 2.
    xCDetourRequestProfile oProfile;
    // Polygons that carry this flag are left out of the search, so the path goes round them or is
    // not found.
    oProfile.GetFilter().setExcludeFlags(c_uObstructedNavFlag);

    // 3.
    bool bFound = false;
    // Both ends start with a tight box and widen until a path is found: 0.1 sideways on the first
    // attempt, 0.5 on the fifth. The height stays at 1.0. Stopping at the first success keeps the
    // ends as close to the wanted points as the mesh allows.
    for (unsigned k = 1; k <= c_uPathAttempts && !bFound; ++k)
    {
        xCVec3 const v3Extent(0.1f * float(k), 1.0f, 0.1f * float(k));
        oProfile.SetStartPolyExtent(v3Extent);
        oProfile.SetEndPolyExtent(v3Extent);
        if (ms_pfTapPathSearch)
            bFound = ms_pfTapPathSearch(*this, rPath.m_oPathfindingRequest, v3Hero, m_v3PathfindingTargetPos, oProfile);
        else
        {
            rPath.m_oPathfindingRequest.FindPath(v3Hero, m_v3PathfindingTargetPos, oProfile, false);
            xSDetourRequestState::EType const eState = rPath.m_oPathfindingRequest.GetState();
            // A path that stops near the end is accepted; its last point becomes the target below.
            bFound = eState == xSDetourRequestState::PathFound || eState == xSDetourRequestState::PathFoundNearEnd;
        }
    }
    // A walk that can no longer find its way ends; the hero stands, and the
    // mark goes with it.
    if (!bFound)
    {
        if (m_bPathfindingActive)
            _ResetPathfinding();
        return;
    }

    // 4.
    unsigned const uCount = rPath.m_oPathfindingRequest.GetPointCount();
    if (uCount == 0)
        return;
    // From here on the target is the point the path really reaches, so the arrival test and the
    // mark do not wait for a spot off the mesh.
    m_v3PathfindingTargetPos = rPath.m_oPathfindingRequest.GetPoint(uCount - 1);
    if (_xDistanceXZ(m_v3PathfindingTargetPos, v3Hero) < c_fMinPathDistance)
        return;
    rPath.m_oPathfindingFollow.Initialize(rPath.m_oPathfindingRequest);
    m_v3PathfindingEndPos = m_v3PathfindingTargetPos;
    // Starting the corner on the hero makes its distance 0, so the next update moves it ahead at
    // once.
    m_v3PathfindingCorner = v3Hero;
    m_bPathfindingActive = true;
    _InitHeroMark();
}

// Drives the hero by writing move and turn as a stick would. While the path goes on he walks,
// turns on the spot or does both; at its end he turns to the target, and the walk is reset once
// that turn is done.
void xCKmHeroGo::_PathfindingUpdate(xSTime const& time, float& move, float& turn)
{
    xSKmHeroTapPath& rPath = _GrabTapPath();
    // 1.
    if (rPath.m_oPathfindingRequest.GetPointCount() == 0)
        return;
    xCVec3 const v3Hero = GetPos();
    float const dt = time.m_fDelta;
    if (xCCamera const* const pCamera = _xRenderCamera(GetScene()))
    {
        // Worked out again each frame because the camera moves as well as the hero. The arrow's
        // position is refreshed only while the end is off screen.
        m_bPathfindingTargetOutOfScreen = _IsPathfindingTargetOutOfScreen(m_v3PathfindingEndPos, *pCamera);
        if (m_bPathfindingTargetOutOfScreen)
            _ComputePathfindingScreenPos(m_v3PathfindingEndPos, *pCamera, m_v2PathfindingScreenPos);
    }

    // 2.
    while (!rPath.m_oPathfindingFollow.IsAtEnd() && _xDistanceXZ(v3Hero, m_v3PathfindingCorner) < c_fMinPathDistance)
    {
        // At 60 frames a second the step is about 0.013. The lower bound keeps the follower
        // advancing when the frame time is 0; without it this loop would not end.
        float const fStep = std::max(c_fFollowSpeed * dt, 1e-3f);
        rPath.m_oPathfindingFollow.Move(fStep);
        m_v3PathfindingCorner = rPath.m_oPathfindingFollow.ComputePosition(0.0f);
    }

    // 3.
    float fArrival = m_fPathfindingStopDistance;
    // A run stops from further away: a stop distance of 0.5 becomes 1.0, while 1.0 is capped at
    // 1.25.
    if (m_bPathfindingRun)
        fArrival = std::min(2.0f * fArrival, c_fRunStopDistanceMax);

    // 4.
    float const fToEnd = std::sqrt((m_v3PathfindingEndPos - v3Hero).GetSquareNorm());
    // Either condition ends the walk: the follower has used up the path, or the hero is near
    // enough. The distance here includes height, unlike the one that moves the corner.
    if (!rPath.m_oPathfindingFollow.IsAtEnd() && fToEnd > fArrival)
    {
        move = 1.0f;
        xCVec3 const v3Dir = _xUnit(m_v3PathfindingCorner - v3Hero);
        m_qTargetRot = xCQuaternion::FromAtAndUp(v3Dir, xCVec3(0.0f, 1.0f, 0.0f));
        // The difference is wrapped so that the hero turns the short way when the two yaws lie on
        // either side of the wrap point.
        float const fDelta = xKmWrapAngle(xKmAngleXZ(_xFlat(v3Dir)) - m_fCurYaw);
        // Small errors are corrected in one go while the hero keeps walking, which avoids swinging
        // from side to side around the direction.
        if (std::abs(fDelta) <= c_fSnapAngle)
        {
            SetRot(xKmYawRotation(m_fCurYaw + fDelta));
            return;
        }
        turn = fDelta >= 0.0f ? 1.0f : -1.0f;
        float const fStep = turn * dt * m_fWalkTurnSpeed;
        // For more than a quarter turn he stands still and the yaw is changed here. Both outputs
        // are zeroed so that the rotation is not applied a second time through turn.
        if (std::abs(fDelta) > c_fTurnInPlaceAngle)
        {
            move = 0.0f;
            turn = 0.0f;
            m_fCurYaw = xKmWrapAngle(m_fCurYaw + fStep);
            m_qCurRot = xKmYawRotation(m_fCurYaw);
            ApplyToGraph(m_v3CurPos, m_qCurRot);
            return;
        }
        // A step of 0.3 with 0.2 left to turn would overshoot, so the exact direction is set
        // instead.
        if (std::abs(fStep) > std::abs(fDelta))
        {
            turn = 0.0f;
            SetRot(xKmYawRotation(m_fCurYaw + fDelta));
            return;
        }
        // Between the two angles he walks while turning and so leaves the straight line; the path
        // is sought again from where he now stands.
        _PathfindingRequest();
        // The new request may have ended the walk, and the outputs set above would still push him
        // for this frame.
        if (!m_bPathfindingActive)
        {
            move = 0.0f;
            turn = 0.0f;
        }
        return;
    }

    // 5.
    m_bPathfindingRun = false;
    // The turn can take several frames, and the walk stays active until it reports that it is
    // done. The run is already off by then, so these frames use the plain stop distance.
    if (_LookAtTheTarget(time, move, turn))
        _ResetPathfinding();
}

// Makes one frame's turn towards what the facing mode names. True means finished, which includes
// having nothing to turn to.
bool xCKmHeroGo::_LookAtTheTarget(xSTime const& time, float& move, float& turn)
{
    if (m_uPathfindingLookAtMode == 0)
        return true;
    xCVec3 const v3Hero = GetPos();
    xCVec3 v3Target = v3Hero;
    switch (m_uPathfindingLookAtMode)
    {
    case 1:
        v3Target = m_v3PathfindingLookAt;
        break;
    case 2:
        if (xCGameObject* const pTarget = _GetPathfindingTargetGo())
        {
            // The box's centre is used rather than the object's position, which may lie at an edge
            // such as a door's hinge.
            xCOBox3 oBox;
            pTarget->GetWorldOBox(oBox);
            v3Target = oBox.ComputeWorldCenter();
        }
        else
            // The object left: nothing to turn to.
            return true;
        break;
    default:
        v3Target = m_v3PathfindingTappedPos;
        break;
    }
    xCVec3 const v3Dir = _xUnit(v3Target - v3Hero);
    // A target straight above or below the hero has no flat direction, so no yaw can be derived
    // and the turn counts as done.
    if (_xFlat(v3Dir).GetSquareNorm() < 1e-8f)
        return true;
    m_qTargetRot = xCQuaternion::FromAtAndUp(v3Dir, xCVec3(0.0f, 1.0f, 0.0f));
    float const fDelta = xKmWrapAngle(xKmAngleXZ(_xFlat(v3Dir)) - m_fCurYaw);
    m_fCurYaw = xKmWrapAngle(m_fCurYaw + time.m_fDelta * m_fWalkTurnSpeed * (fDelta >= 0.0f ? 1.0f : -1.0f));
    move = 0.0f;
    turn = 0.0f;
    m_qCurRot = xKmYawRotation(m_fCurYaw);
    ApplyToGraph(m_v3CurPos, m_qCurRot);
    // The angle is the one measured before this frame's step, so the step is still made on the
    // frame that ends the turn.
    return std::abs(fDelta) < c_fSnapAngle;
}

bool xCKmHeroGo::_IsPathfindingTargetOutOfScreen(xCVec3 const&, xCCamera const& camera) const
{
    xCMatrix4 m4ViewProjection;
    camera.ComputeViewProjectionMatrix(_GetTapViewportSize(), m4ViewProjection);
    xCVec3 const v3Eye = camera.GetPos();
    // Depth along the view direction is tested before the projection, because a point behind the
    // camera could otherwise project inside the screen.
    float const fDepth = (m_v3PathfindingEndPos - v3Eye).Dot(camera.GetAtDir());
    if (fDepth <= camera.GetNear() || fDepth >= camera.GetFar())
        return true;
    xCVec3 const v3Device = m4ViewProjection.TransformPointH(m_v3PathfindingEndPos);
    // Written as a negated "inside" test so that a coordinate that is not a number counts as off
    // screen.
    return !(std::abs(v3Device.m_fX) <= 1.0f && std::abs(v3Device.m_fY) <= 1.0f);
}

// Writes screenPos only for a point beyond the screen's edge or behind the camera; otherwise the
// caller's previous value is kept.
void xCKmHeroGo::_ComputePathfindingScreenPos(xCVec3 const& point, xCCamera const& camera, xCVec2& screenPos)
{
    xCUInt2 const oSize = _GetTapViewportSize();
    float x = 0.0f;
    float y = 0.0f;
    bool bEdge = false;
    float const fDepth = (point - camera.GetPos()).Dot(camera.GetAtDir());
    if (fDepth <= c_fMinScreenDepth)
    {
        // On the camera's plane or behind it the projection divides by about
        // 0: the arrow goes to the screen's edge along the flat direction.
        xCVec3 const v3To = _xFlat(point - camera.GetPos());
        float const fRight = -v3To.Dot(camera.GetLeftDirFlat());
        float const fAhead = v3To.Dot(camera.GetAtDirFlat());
        // Dividing by the larger part puts the arrow on the border and keeps its direction: 3 to
        // the right and 6 behind gives (0.5, -1).
        float const fLargest = std::max(std::abs(fRight), std::abs(fAhead));
        if (fLargest > 1e-6f)
        {
            x = fRight / fLargest;
            y = fAhead / fLargest;
        }
        else
            y = -1.0f;
        // Such a point already lies within -1 to 1, so without this flag the test below would take
        // it for visible and leave the arrow where it was.
        bEdge = true;
    }
    else
    {
        xCMatrix4 m4ViewProjection;
        camera.ComputeViewProjectionMatrix(oSize, m4ViewProjection);
        xCVec3 const v3Device = m4ViewProjection.TransformPointH(point);
        if (std::abs(v3Device.m_fZ) < 1e-6f || !std::isfinite(v3Device.m_fX) || !std::isfinite(v3Device.m_fY))
            return;
        x = v3Device.m_fX / v3Device.m_fZ;
        y = v3Device.m_fY / v3Device.m_fZ;
    }
    float const fClampedX = std::clamp(x, -1.0f, 1.0f);
    float const fClampedY = std::clamp(y, -1.0f, 1.0f);
    if (!bEdge && fClampedX == x && fClampedY == y)
        return;
    // The factor 0.45 keeps the arrow 5 percent inside each edge: at 1280 by 720, x runs from 64
    // to 1216 and y from 36 to 684. Screen y grows downwards, hence the subtraction from 1.
    screenPos.m_fX = (0.45f * fClampedX + 0.5f) * float(oSize.m_uX);
    screenPos.m_fY = (1.0f - (0.45f * fClampedY + 0.5f)) * float(oSize.m_uY);
}

// Places the mark at the path's end, facing the way the hero will face there. It needs the
// follower and the facing mode already set. Each early return leaves the mark as it was.
void xCKmHeroGo::_InitHeroMark()
{
    xSKmHeroTapPath& rPath = _GrabTapPath();
    // 1.
    xCGameObject* const pMark = m_oHeroMark.GetTarget();
    if (!pMark)
        return;
    // 2.
    xCVec3 const v3End = rPath.m_oPathfindingFollow.GetEndPosition();
    xCVec3 v3Dir;
    if (m_uPathfindingLookAtMode != 0)
    {
        xCVec3 v3Target = m_v3PathfindingLookAt;
        if (m_uPathfindingLookAtMode == 3)
            v3Target = m_v3PathfindingTappedPos;
        else if (m_uPathfindingLookAtMode == 2)
        {
            xCGameObject* const pTarget = _GetPathfindingTargetGo();
            if (!pTarget)
                return;
            xCOBox3 oBox;
            pTarget->GetWorldOBox(oBox);
            v3Target = oBox.ComputeWorldCenter();
        }
        // If the path ends within 1 cm of the target, the direction between them means nothing, so
        // the one from the hero to the target is taken.
        v3Dir = _xDistanceXZ(v3End, v3Target) < 0.01f ? v3Target - GetPos() : v3Target - v3End;
        v3Dir = _xFlat(v3Dir);
        // A squared length, so this is about 1.7 mm: below it there is no heading to normalise.
        if (v3Dir.GetSquareNorm() <= 3e-6f)
            return;
        v3Dir.SelfNormalize();
    }
    else
    {
        float const fLength = rPath.m_oPathfindingRequest.GetPathLength();
        // With no facing, the mark points along the last 0.1 of the path, which is the direction
        // in which the hero arrives.
        xCVec3 const v3Before = rPath.m_oPathfindingFollow.PredictPosition(fLength - 0.1f, 0.3f);
        v3Dir = _xFlat(v3End - v3Before);
        if (v3Dir.GetSquareNorm() <= 3e-6f)
            return;
        v3Dir.SelfNormalize();
    }
    xCQuaternion const qRot = xCQuaternion::FromAtAndUp(v3Dir, xCVec3(0.0f, 1.0f, 0.0f));

    // 3.
    xCKmGameScene* const pScene = GetKmScene();
    xIPhysicWorld* const pWorld = pScene ? pScene->GetPhysicWorld() : nullptr;
    if (!pWorld)
        return;
    xIPhysicObject* const apIgnore[] = {m_pPhysicCharacter};
    xCVec3 v3Hit;
    // Searches from 1 above the path's end to 2 below it and for floor alone, so the mark does not
    // settle on an object standing there.
    if (!pWorld->RayCast(xCPhysicFilter(0xFFFF, c_uGroupFloor), v3End + xCVec3(0.0f, 1.0f, 0.0f),
                         v3End - xCVec3(0.0f, 2.0f, 0.0f),
                         xIPhysicWorld::xTIgnoreList(apIgnore, m_pPhysicCharacter ? 1u : 0u), &v3Hit, nullptr,
                         nullptr))
        return;
    // 4.
    pMark->SetCurRot(qRot);
    // Lifted slightly so that the mark does not coincide with the floor's surface.
    m_v3HeroMarkPos = v3Hit + xCVec3(0.0f, c_fMarkLift, 0.0f);
    pMark->SetCurPos(m_v3HeroMarkPos);
    // Shown last, once rotation and position are set, so it does not appear at its former place.
    pMark->SetVisible(true);
}
