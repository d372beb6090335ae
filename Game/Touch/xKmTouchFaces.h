// What tap-to-move asks of the objects a tap can lead to: doors, action
// zones, save points and the inventory's heads-up display answer through
// these faces, so the hero's walk knows them only through what it reads.
#pragma once

#include "Common/Math/Values/xVec3.h"
#include "Game/Doors/xKmDoorState.h"


class xIKmTouchDoor
{
public:
    virtual ~xIKmTouchDoor() = default;
    // False while the door's settings do not resolve.
    virtual bool HasTouchSettings() const = 0;
    // Which sides of the door the world point is at (the settings' detection).
    virtual void DetectTouchSide(xCVec3 const& point, bool& front, bool& back) const = 0;
    // Where the hero best stands at that side, and the direction he then faces.
    virtual void ComputeBestHeroPosition(bool front, xCVec3& position, xCVec3& direction) const = 0;
    // Whether the world point lies in the front or the back detection extent.
    virtual bool IsInDetectionExtent(xCVec3 const& point) const = 0;
    virtual xSKmDoorState::EType GetTouchDoorState() const = 0;
};

class xIKmTouchActionZone
{
public:
    virtual ~xIKmTouchActionZone() = default;
    virtual xCVec3 GetTouchPosition() const = 0;
    // Where the hero stands to use the zone from the approach point, and the
    // direction he faces there.
    virtual void ComputeBestHeroPosition(xCVec3 const& hero, xCVec3 const& approach, xCVec3& position,
                                         xCVec3& direction) const = 0;
};

class xIKmTouchSavePoint
{
public:
    virtual ~xIKmTouchSavePoint() = default;
    // False while the save point's settings do not resolve.
    virtual bool GetSitDownPos(xCVec3& position) const = 0;
};

// The inventory's display as a tap sees it: the matches icon, the action
// pictogram and the icon's bounce.
class xIKmTouchHud
{
public:
    virtual ~xIKmTouchHud() = default;
    virtual bool IsMouseOverMatchesHud() const = 0;
    virtual bool IsMouseOverActionHud() const = 0;
    virtual void MatchesHudBounce() = 0;
};
