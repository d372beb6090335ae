// The window skin: flat colours per frame part, so a read-back of a drawn
// window tells its corners, edges and middle apart.
#include "Common/Kernel/xTypes/xTypes.h"
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"

#include <cstring>

namespace xDemoData
{
void UiSkinTexel(unsigned x, unsigned y, unsigned char* rgb)
{
    unsigned char const* pColour = c_au8UiSkinRest;
    if (y < 5 * 43)
    {
        unsigned const uFrame = y / 43, uY = y % 43;
        bool const bEdgeX = x < 6 || x >= 190, bEdgeY = uY < 6 || uY >= 37;
        if (x < 196)
            pColour = c_au8UiSkinFrames[uFrame][bEdgeX && bEdgeY ? 0 : (bEdgeX || bEdgeY ? 1 : 2)];
    }
    else if (y >= 301 && x < 50)
        pColour = c_au8UiSkinCheckBoxes[x / 25];
    std::memcpy(rgb, pColour, 3);
}

bool WriteUiSkin(xCDemoDataTree& tree)
{
    return tree.WriteCookedTexture(c_szUi, c_szUiSkin, c_uUiSkinWidth, c_uUiSkinHeight,
                                   [](unsigned x, unsigned y, xUInt8* rgba) {
                                       UiSkinTexel(x, y, rgba);
                                       rgba[3] = 255;
                                   });
}
} // namespace xDemoData
