// The demo story: a level whose cinematic plays at its start with a
// disable-inputs bloc, a show-text bloc, a 2-D text, a 2-D picture and a skip
// bloc over its span, the skip screen (a touch area over the screen and a
// magenta "SKIP" button at the top right) and the new-game save that starts
// it. Skipping loads the room as the master level.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"

#include "Common/Animation/Blocs/xCineBloc2dElement.h"
#include "Common/Animation/Cinematics/xCinematicGo.h"
#include "Common/Basis/Resources/xResourceRef.h"
#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Game/Saves/xKmGameSave.h"
#include "Game/Story/xKmCineBlocDisableInputs.h"
#include "Game/Story/xKmCineBlocShowText.h"
#include "Game/Story/xKmCineBlocSkip.h"

#include <string>

namespace xDemoData
{
namespace
{
constexpr char c_szTag[] = "xDemoStory";
constexpr float c_fStoryLength = 60.0f;

xCResourceRef Ref(char const* archive, char const* path)
{
    return xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr);
}

xC2dWindowDescGo* NewSkipScreen()
{
    auto* const pObject = new xC2dWindowDescGo();
    pObject->SetGoName("ScSkip"_xs);
    xC2dElementDesc& rRoot = pObject->m_oRootElement;
    rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
    rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
    auto* const pDetect = new xC2dLabelDesc();
    pDetect->m_sIdentifier = "DETECT"_xs;
    pDetect->m_fPosX = pDetect->m_fPosY = 0.0f;
    pDetect->m_fSizeX = pDetect->m_fSizeY = 1.0f;
    rRoot.AddChild(*pDetect);
    auto* const pSkip = new xC2dButtonDesc();
    pSkip->m_sIdentifier = "SKIP"_xs;
    pSkip->m_sTempText = "SKIP"_xs;
    pSkip->m_fPosX = c_fStorySkipLeft;
    pSkip->m_fPosY = c_fStorySkipTop;
    pSkip->m_fSizeX = pSkip->m_fSizeY = c_fStorySkipSize;
    pSkip->m_rrPicture = xCTResourceRef<xCTexture>(xCTStr<char>(c_szTextures), xCTStr<char>(c_szWhite));
    pSkip->m_rrPictureHover = pSkip->m_rrPicture;
    pSkip->m_oPictureColor = pSkip->m_oPictureColorHover =
        xCColor(c_au8StorySkipRgb[0] / 255.0f, c_au8StorySkipRgb[1] / 255.0f, c_au8StorySkipRgb[2] / 255.0f, 1.0f);
    rRoot.AddChild(*pSkip);
    return pObject;
}

xCColor StoryColor(unsigned char const (&rgb)[3])
{
    return xCColor(rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f);
}

// Both placed by their top left corner, from 0.1 s to the story's end.
void AddStory2dElements(xCCinematic& cinematic)
{
    auto* const pText = new xCCineBloc2dText();
    pText->m_fStartTime = 0.1f;
    pText->SetDuration(c_fStoryLength - 0.1f);
    pText->m_fPosX = c_fStory2dTextLeft;
    pText->m_fPosY = c_fStory2dTextTop;
    pText->m_sText = c_szStory2dText;
    pText->m_cColor = StoryColor(c_au8Story2dTextRgb);
    cinematic.AddBloc(*pText);
    auto* const pPicture = new xCCineBloc2dPicture();
    pPicture->m_fStartTime = 0.1f;
    pPicture->SetDuration(c_fStoryLength - 0.1f);
    pPicture->m_fPosX = c_fStoryPictureLeft;
    pPicture->m_fPosY = c_fStoryPictureTop;
    pPicture->m_rrTexture = xCTResourceRef<xCTexture>(xCTStr<char>(c_szTextures), xCTStr<char>(c_szStoryPicture));
    pPicture->m_fZoom = c_fStoryPictureZoom;
    cinematic.AddBloc(*pPicture);
}

bool WriteStoryPicture(xCDemoDataTree& tree)
{
    constexpr unsigned n = c_uStoryPictureTexels;
    return tree.WriteCookedTexture(c_szTextures, c_szStoryPicture, n, n, [](unsigned x, unsigned y, xUInt8* rgba) {
        bool const bFrame = x < 3 || y < 3 || x + 3 >= n || y + 3 >= n;
        bool const bCentre = x >= n / 4 && x < 3 * n / 4 && y >= n / 4 && y < 3 * n / 4;
        unsigned char const* const pRgb =
            bFrame ? c_au8StoryPictureFrameRgb : (bCentre ? c_au8StoryPictureCentreRgb : c_au8StoryPictureFieldRgb);
        rgba[0] = pRgb[0];
        rgba[1] = pRgb[1];
        rgba[2] = pRgb[2];
        rgba[3] = 255;
    });
}

xCCinematicGo* NewStoryCinematic()
{
    auto* const pObject = new xCCinematicGo();
    pObject->SetGoName("Story"_xs);
    xCGoCptCinematic& rCpt = pObject->GetCinematicCpt();
    rCpt.m_bPlayAtGameStart = true;
    rCpt.m_oCinematic.m_fDuration = c_fStoryLength;
    auto* const pInputs = new xCKmCineBlocDisableInputs();
    pInputs->SetDuration(c_fStoryLength);
    rCpt.m_oCinematic.AddBloc(*pInputs);
    auto* const pText = new xCKmCineBlocShowText();
    pText->m_fStartTime = 0.1f;
    pText->m_oSentence.Set("Textes"_xs, xCTStr<char>(c_szStoryTextFile), xCTStr<char>(c_szStoryTextId));
    pText->m_oColor = StoryColor(c_au8StoryTextRgb);
    rCpt.m_oCinematic.AddBloc(*pText);
    AddStory2dElements(rCpt.m_oCinematic);
    auto* const pSkip = new xCKmCineBlocSkip();
    pSkip->m_uLine = 1;
    pSkip->SetDuration(c_fStoryLength);
    pSkip->m_rrUiDesc = xCTResourceRef<xCGameStream>(xCTStr<char>(c_szLevels), xCTStr<char>(c_szStorySkipLevel));
    pSkip->m_rrLevelToLoadRef = xCTResourceRef<xCGameStream>(xCTStr<char>(c_szLevels), xCTStr<char>(c_szRoomLevel));
    rCpt.m_oCinematic.AddBloc(*pSkip);
    return pObject;
}

bool WriteStorySave(xCDemoDataTree& tree)
{
    xCKmGameSave oSave;
    oSave.GrabLevels().AddCopy(Ref(c_szLevels, c_szStoryLevel));
    oSave.SetPlayTime(0.0f);
    std::string const sPath = tree.GetRoot() + c_szSaveFolder + c_szNewStoryGame;
    if (!xCDemoDataTree::MakeParentFolders(sPath) ||
        !xISerializable::SaveContentToFile(oSave, xCTStr<char>(sPath.c_str()), true))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the story's new-game save %s", sPath.c_str());
        return false;
    }
    return true;
}
} // namespace

void AddStoryEntries(xCDemoDataTree& tree)
{
    tree.AddEntry(c_szLevels, c_szStoryLevel);
    tree.AddEntry(c_szLevels, c_szStorySkipLevel);
    tree.AddEntry(c_szTextures, c_szStoryPicture);
}

bool WriteStory(xCDemoDataTree& tree)
{
    if (!WriteStoryPicture(tree))
        return false;
    xCGameLevel oSkip;
    oSkip.AddGameObject(*NewSkipScreen());
    if (!WriteLevelFile(tree, c_szStorySkipLevel, oSkip))
        return false;
    xCGameLevel oStory;
    oStory.AddGameObject(*NewStoryCinematic());
    oStory.AddGameObject(*NewStoryPanel());
    AddStoryLetterSwitch(oStory);
    bool const bWritten = WriteLevelFile(tree, c_szStoryLevel, oStory) && WriteStorySave(tree);
    oStory.Clear();
    return bWritten;
}
} // namespace xDemoData
