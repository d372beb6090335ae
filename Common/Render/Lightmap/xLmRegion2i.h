// First-fit placement of whole-lumel rectangles inside a bounding rectangle:
// a new one goes right of, or below, one already placed. A rectangle covers
// one column and one row more than its lumels, so placed lumels never touch.
#pragma once

#include "Common/Kernel/Containers/xVector.h"
#include "Common/Math/Values/xInt2.h"
#include "Common/Math/Values/xIntRect.h"

class xCLmRegion2i
{
public:
    // Forgets the placed rectangles.
    void SetBounds(xCIntRect const& bounds);
    // Marks r as placed, unchecked.
    void ExcludeRect(xCIntRect const& r);
    // The first free spot of width × height; false (place untouched) when none.
    bool FindPlace(int width, int height, xCInt2& place) const;

    xCIntRect const& GetBounds() const { return m_oBounds; }
    xCTVector<xCIntRect> const& GetExclusions() const { return m_voExclusions; }

private:
    bool _Fits(int x, int y, int width, int height) const;

    xCIntRect m_oBounds;
    xCTVector<xCIntRect> m_voExclusions;
};
