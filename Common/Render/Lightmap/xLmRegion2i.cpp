// First-fit placement of whole-lumel rectangles.
#include "Common/Render/Lightmap/xLmRegion2i.h"

// Searches for free spots only at positions derived from the rectangles already placed, or at the
// top left corner when there are none. FindPlace does not record its answer, so the caller must
// pass the placed rectangle to ExcludeRect before the next search, or the same spot comes back.
void xCLmRegion2i::SetBounds(xCIntRect const& bounds)
{
    m_voExclusions.Clear();
    m_oBounds = bounds;
}

void xCLmRegion2i::ExcludeRect(xCIntRect const& r)
{
    m_voExclusions.AddCopy(r);
}

bool xCLmRegion2i::_Fits(int x, int y, int width, int height) const
{
    // 64-bit sums: a rectangle near the integer range must not wrap into a fit.
    xInt64 const iRight = xInt64(x) + width;
    xInt64 const iBottom = xInt64(y) + height;
    xCIntRect const& b = m_oBounds;
    if (x < b.m_i2TopLeft.m_iX || iRight > xInt64(b.m_i2TopLeft.m_iX) + b.m_i2Size.m_iX || y < b.m_i2TopLeft.m_iY ||
        iBottom > xInt64(b.m_i2TopLeft.m_iY) + b.m_i2Size.m_iY)
        return false;
    for (xCIntRect const& e : m_voExclusions)
    {
        // Equality counts as overlap, which keeps the extra column: a rectangle at 0 of width 4
        // blocks a start at 4, and 5 is the first free one.
        bool const bOverlapX = iRight >= e.m_i2TopLeft.m_iX && xInt64(e.m_i2TopLeft.m_iX) + e.m_i2Size.m_iX >= x;
        bool const bOverlapY = iBottom >= e.m_i2TopLeft.m_iY && xInt64(e.m_i2TopLeft.m_iY) + e.m_i2Size.m_iY >= y;
        if (bOverlapX && bOverlapY)
            return false;
    }
    return true;
}

bool xCLmRegion2i::FindPlace(int width, int height, xCInt2& place) const
{
    if (m_voExclusions.IsEmpty())
    {
        if (width > m_oBounds.m_i2Size.m_iX || height > m_oBounds.m_i2Size.m_iY)
            return false;
        place = m_oBounds.m_i2TopLeft;
        return true;
    }
    // Spots to the right of every placed rectangle, in placement order, are tried before any spot
    // below one.
    for (xCIntRect const& e : m_voExclusions)
    {
        int const iX = int(xInt64(e.m_i2TopLeft.m_iX) + e.m_i2Size.m_iX + 1);
        if (_Fits(iX, e.m_i2TopLeft.m_iY, width, height))
        {
            place.Set(iX, e.m_i2TopLeft.m_iY);
            return true;
        }
    }
    for (xCIntRect const& e : m_voExclusions)
    {
        int const iY = int(xInt64(e.m_i2TopLeft.m_iY) + e.m_i2Size.m_iY + 1);
        if (_Fits(e.m_i2TopLeft.m_iX, iY, width, height))
        {
            place.Set(e.m_i2TopLeft.m_iX, iY);
            return true;
        }
    }
    return false;
}
