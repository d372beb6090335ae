// The scene skips far zones by an axis-aligned box around each one; both
// kinds of zone place an extent in a frame their containment test inverts
// as a pure turn, so both bound themselves the same way.
#pragma once

class xCBox3;
class xCExtentUnion;
class xCMatrix4;

// The scene-space box around every point of the extent placed in the frame;
// false for a frame that is not a pure turn (the test's inverse would not
// undo it) or an extent with no finite size.
bool xKmComputeZoneBox(xCExtentUnion const& extent, xCMatrix4 const& frame, xCBox3& box);
