// First-fit packing: right-of candidates before below ones, a free lumel row
// or column between rectangles, nothing past the bounds.
#include "Common/Render/Lightmap/xLmRegion2i.h"

#include <gtest/gtest.h>

TEST(xLmRegion2iTest, PlacesFirstFitOrFails)
{
    struct
    {
        xCIntRect m_oBounds;
        bool m_bPlaced; // (0, 0, 2, 2) excluded first
        int m_iWidth;
        int m_iHeight;
        bool m_bFound;
        xCInt2 m_i2Place;
    } const aCases[] = {
        {{0, 0, 4, 4}, false, 4, 4, true, {0, 0}},
        {{0, 0, 4, 4}, false, 5, 1, false, {}},
        {{0, 0, 4, 4}, false, 1, 5, false, {}},
        // Column 2 stays free, and right-of comes before below.
        {{0, 0, 10, 10}, true, 2, 2, true, {3, 0}},
        // (3, 0) and (0, 3) both cross the bounds.
        {{0, 0, 4, 4}, true, 2, 2, false, {}},
        // Right of it is too narrow: below it.
        {{0, 0, 5, 10}, true, 3, 2, true, {0, 3}},
    };
    for (auto const& c : aCases)
    {
        xCLmRegion2i oRegion;
        oRegion.SetBounds(c.m_oBounds);
        if (c.m_bPlaced)
            oRegion.ExcludeRect(xCIntRect(0, 0, 2, 2));
        xCInt2 oPlace(-9, -9);
        EXPECT_EQ(oRegion.FindPlace(c.m_iWidth, c.m_iHeight, oPlace), c.m_bFound)
            << c.m_iWidth << "x" << c.m_iHeight << " in " << c.m_oBounds.m_i2Size.m_iX;
        EXPECT_EQ(oPlace, c.m_bFound ? c.m_i2Place : xCInt2(-9, -9));
    }
}

TEST(xLmRegion2iTest, PackedRectanglesNeverTouchAndBoundsResetTheRegion)
{
    xCLmRegion2i oRegion;
    oRegion.SetBounds(xCIntRect(0, 0, 20, 20));
    xCTVector<xCIntRect> voPlaced;
    for (int i = 0; i < 12; ++i)
    {
        int const iW = 1 + i % 3;
        int const iH = 1 + (i * 7) % 4;
        xCInt2 oPlace;
        ASSERT_TRUE(oRegion.FindPlace(iW, iH, oPlace)) << i;
        xCIntRect const oRect(oPlace.m_iX, oPlace.m_iY, iW, iH);
        for (xCIntRect const& e : voPlaced)
        {
            // Lumels [x, x + w) of the two never share or touch a column and row at once.
            bool const bApartX = oRect.m_i2TopLeft.m_iX > e.m_i2TopLeft.m_iX + e.m_i2Size.m_iX ||
                                 e.m_i2TopLeft.m_iX > oRect.m_i2TopLeft.m_iX + oRect.m_i2Size.m_iX;
            bool const bApartY = oRect.m_i2TopLeft.m_iY > e.m_i2TopLeft.m_iY + e.m_i2Size.m_iY ||
                                 e.m_i2TopLeft.m_iY > oRect.m_i2TopLeft.m_iY + oRect.m_i2Size.m_iY;
            EXPECT_TRUE(bApartX || bApartY) << i;
        }
        voPlaced.AddCopy(oRect);
        oRegion.ExcludeRect(oRect);
    }
    oRegion.SetBounds(xCIntRect(0, 0, 4, 4));
    EXPECT_TRUE(oRegion.GetExclusions().IsEmpty());
    xCInt2 oPlace;
    EXPECT_TRUE(oRegion.FindPlace(4, 4, oPlace));
}
