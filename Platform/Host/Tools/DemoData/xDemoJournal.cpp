// The demo's cameras, journal and letters: the camera-noise settings the
// house's camera trembles with; a set of two letters, its journal (which the
// journal key opens through the house's game settings) and its page layout
// ("Hud/ScJournalMain.level.xt": a parchment page with the letters' blocks,
// their placeholders and unread marks); the take call that gives the first
// letter when the note's zone succeeds; a details camera over the table and a
// hint that a timer begins.
#include "Platform/Host/Tools/DemoData/xDemoData.h"
#include "Platform/Host/Tools/DemoData/xDemoDataTree.h"
#include "Platform/Host/Tools/DemoData/xDemoLevelFind.h"

#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Basis/Serialization/xBinarySaver.h"
#include "Common/Game/Levels/xGameLevel.h"
#include "Common/Game/Logic/xGoDelegateCall.h"
#include "Common/Game/Logic/xTimerGo.h"
#include "Common/Kernel/Diagnostics/xLog.h"
#include "Common/UI/Layouts/x2dButtonDesc.h"
#include "Common/UI/Layouts/x2dLabelDesc.h"
#include "Common/UI/Layouts/x2dPictureDesc.h"
#include "Common/UI/Layouts/x2dWindowDescGo.h"
#include "Game/Camera/xKmCameraSettingsGo.h"
#include "Game/Camera/xKmDetailsCameraGo.h"
#include "Game/Hero/xKmHeroMath.h"
#include "Game/Journal/xKmCollectibleGo.h"
#include "Game/Journal/xKmCollectibleTakeCall.h"
#include "Game/Journal/xKmHintGo.h"
#include "Game/Journal/xKmJournalGo.h"
#include "Game/Props/xKmGameSettingsGo.h"
#include "Game/Zones/xKmActionZoneGo.h"

#include <string>
#include <utility>
#include <vector>

namespace xDemoData
{
namespace
{
constexpr char c_szTag[] = "xDemoJournal";
constexpr char c_szTextes[] = "Textes";
constexpr char const* c_szLettersText = c_szDemoLettersText;
constexpr char c_szPageTexture[] = "Hud/JournalPage.png";
// The page's parchment, which the launcher's probes tell from the room.
constexpr unsigned char c_au8PageRgb[3] = {222, 200, 150};
// The hint's sentence id.
constexpr char c_szHintId[] = "HINT_Letters";

std::vector<std::pair<char const*, char const*>> const& LetterRows()
{
    static std::vector<std::pair<char const*, char const*>> const s_vRows = {
        {"LETTERS_Name", "Letters"},
        {"LETTER_A_title", "A letter on the table"},
        {"LETTER_A", "They say the house is quiet at night. It is not."},
        {"LETTER_B_title", "A torn page"},
        {"LETTER_B", "Keep a match lit in the dark rooms."},
        {c_szHintId, "Something lies on the table."},
    };
    return s_vRows;
}

xCResourceRef Ref(char const* archive, char const* path)
{
    return xCResourceRef(xCTStr<char>(archive), xCTStr<char>(path), nullptr);
}

bool WriteLettersText(xCDemoDataTree& tree) { return WriteDemoLocalText(tree, c_szLettersText, LetterRows()); }

template <class T> T* Element(xC2dElementDesc& parent, char const* id, float x, float y, float w, float h)
{
    T* const pDesc = new T();
    pDesc->m_sIdentifier = xCTStr<char>(id);
    pDesc->m_fPosX = x;
    pDesc->m_fPosY = y;
    pDesc->m_fSizeX = w;
    pDesc->m_fSizeY = h;
    parent.AddChild(*pDesc);
    return pDesc;
}

xC2dLabelDesc* Label(xC2dElementDesc& parent, char const* id, float x, float y, float w, float h, char const* text)
{
    xC2dLabelDesc* const pLabel = Element<xC2dLabelDesc>(parent, id, x, y, w, h);
    pLabel->m_sTempText = xCTStr<char>(text);
    return pLabel;
}

// The page covers the desktop: a parchment picture under the clipped page of
// the two letters, each with its unread mark and its placeholder.
xC2dWindowDescGo* NewJournalLayout()
{
    auto* const pObject = new xC2dWindowDescGo();
    xC2dElementDesc& rRoot = pObject->m_oRootElement;
    rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
    rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
    xC2dPictureDesc* const pParchment = Element<xC2dPictureDesc>(rRoot, "PARCHMENT", 0.0f, 0.0f, 1.0f, 1.0f);
    pParchment->m_rrPicture = xCTResourceRef<xCTexture>(Ref(c_szTextures, c_szPageTexture));
    xC2dElementDesc* const pClip = Element<xC2dElementDesc>(rRoot, "CLIP", 0.1f, 0.05f, 0.8f, 0.8f);
    xC2dElementDesc* const pPage = Element<xC2dElementDesc>(*pClip, "PAGE", 0.0f, 0.0f, 1.0f, 1.5f);
    struct xSBlock
    {
        char const* m_szId;
        char const* m_szEmpty;
        char const* m_szText;
        float m_fTop;
    };
    for (xSBlock const& rBlock : {xSBlock{"LETTER_A", "LETTER_A_Empty", "A letter on the table", 0.05f},
                                  xSBlock{"LETTER_B", "LETTER_B_Empty", "A torn page", 0.45f}})
    {
        xC2dLabelDesc* const pBlock = Label(*pPage, rBlock.m_szId, 0.05f, rBlock.m_fTop, 0.9f, 0.3f, rBlock.m_szText);
        Label(*pBlock, "UNREAD", 0.0f, 0.0f, 0.05f, 0.2f, "*");
        Label(*pPage, rBlock.m_szEmpty, 0.05f, rBlock.m_fTop, 0.9f, 0.1f, "?");
    }
    Label(rRoot, "JOURNAL_EMPTY", 0.3f, 0.45f, 0.4f, 0.1f, "Nothing found yet");
    Label(rRoot, "JOURNAL_BACK", 0.05f, 0.9f, 0.4f, 0.08f, "<menu_cancel> Back");
    Element<xC2dButtonDesc>(rRoot, "BACK_BTN", 0.8f, 0.9f, 0.15f, 0.08f);
    Element<xC2dButtonDesc>(rRoot, "BACK_BTN_TABLET", 0.85f, 0.02f, 0.12f, 0.1f);
    return pObject;
}

void AddObjects(xCGameLevel& house)
{
    xCKmCameraSettingsGo* const pSettings = new xCKmCameraSettingsGo();
    pSettings->SetGoName(xCTStr<char>(c_szCameraSettings));
    house.AddGameObject(*pSettings);

    xCKmCollectibleGo* const pLetters = new xCKmCollectibleGo();
    pLetters->SetGoName(xCTStr<char>(c_szMainStorySet));
    pLetters->m_oName.Set(Ref(c_szTextes, c_szLettersText), "LETTERS_Name"_xs);
    pLetters->m_pJournal.SetTargetName("Journal"_xs);
    for (char const* szId : {"LETTER_A", "LETTER_B"})
    {
        xCKmCollectibleEntry* const pEntry = new xCKmCollectibleEntry();
        pEntry->m_sIdentifier = xCTStr<char>(szId);
        std::string const sTitle = std::string(szId) + "_title";
        pEntry->m_oTitle.Set(Ref(c_szTextes, c_szLettersText), xCTStr<char>(sTitle.c_str()));
        pEntry->m_oText.Set(Ref(c_szTextes, c_szLettersText), xCTStr<char>(szId));
        pLetters->m_vpEntries.AddCopy(pEntry);
    }
    house.AddGameObject(*pLetters);

    xCKmJournalGo* const pJournal = new xCKmJournalGo();
    pJournal->SetGoName("Journal"_xs);
    pJournal->m_pCollectible.SetTargetName(xCTStr<char>(c_szMainStorySet));
    pJournal->m_pSoundMix.ClearTargetName();
    house.AddGameObject(*pJournal);

    // The journal key opens the journal the house's game settings name; a
    // house without settings gets plain ones (the fade is the built-in black).
    xCKmGameSettingsGo* pGameSettings = FindIn<xCKmGameSettingsGo>(house);
    if (!pGameSettings)
    {
        pGameSettings = new xCKmGameSettingsGo();
        pGameSettings->SetGoName("GameSettings"_xs);
        pGameSettings->m_rrFadeTexture.Clear();
        house.AddGameObject(*pGameSettings);
    }
    pGameSettings->m_pMainJournal.SetTargetName("Journal"_xs);

    // The note's zone gives the first letter, when the house has it.
    if (xCKmActionZoneGo* const pNote = FindIn<xCKmActionZoneGo>(house, "Note"))
    {
        auto* const pTake = static_cast<xCKmCollectibleTakeCall*>(
            pNote->m_oTriggerSuccessSignal.CreateCall(*xCTRegisterClass<xCKmCollectibleTakeCall>::MetaClass()));
        pTake->m_pCollectibleSet.SetTargetName(xCTStr<char>(c_szMainStorySet));
        pTake->m_sEntryId = "LETTER_A"_xs;
    }

    // A close look at the table, played by a level call.
    xCKmDetailsCameraGo* const pDetails = new xCKmDetailsCameraGo();
    pDetails->SetGoName("TableDetails"_xs);
    pDetails->m_v3CameraPos = xCVec3(0.0f, 1.4f, 1.0f);
    pDetails->m_qCameraRot = xKmYawRotation(c_fKmPi);
    pDetails->m_pSettings.SetTargetName(xCTStr<char>(c_szCameraSettings));
    if (FindIn<xCKmActionZoneGo>(house, "Note"))
        pDetails->m_apActionZones[0].SetTargetName("Note"_xs);
    house.AddGameObject(*pDetails);

    // A hint begun a second after the start; its first sentence waits two minutes.
    xCKmHintGo* const pHint = new xCKmHintGo();
    pHint->SetGoName("TableHint"_xs);
    for (xCKmLocalSentence& rSentence : pHint->m_aLevelSentences)
        rSentence.m_oSentence.Set(Ref(c_szTextes, c_szLettersText), xCTStr<char>(c_szHintId));
    house.AddGameObject(*pHint);
    xCTimerGo* const pTimer = new xCTimerGo();
    pTimer->SetGoName("HintTimer"_xs);
    pTimer->m_fLoopDuration = 1.0f;
    pTimer->m_uLoopsCount = 1;
    pTimer->m_bBeginOnGameStart = true;
    auto* const pBegin = static_cast<xCGoDelegateCall*>(
        pTimer->m_oAllLoopsEndSignal.CreateCall(*xCTRegisterClass<xCGoDelegateCall>::MetaClass()));
    pBegin->m_oDelegate.GrabTarget().SetTargetName("TableHint"_xs);
    pBegin->m_oDelegate.SetMethodId(81438);
    house.AddGameObject(*pTimer);

    // The save the launcher's runs ask for with a switch; it needs the game settings above.
    AddAutoSaveSwitch(house);
}
} // namespace

void AddJournalEntries(xCDemoDataTree& tree)
{
    tree.AddEntry(c_szLevels, c_szJournalLevel);
    tree.AddEntry(c_szTextures, c_szPageTexture);
    tree.AddEntry(c_szTextes, c_szLettersText);
}

bool AddJournalDemo(xCDemoDataTree& tree, xCGameLevel& house)
{
    if (!tree.WriteCookedTexture(c_szTextures, c_szPageTexture, 4, 4,
                                 [](unsigned, unsigned, xUInt8* rgba) {
                                     rgba[0] = c_au8PageRgb[0];
                                     rgba[1] = c_au8PageRgb[1];
                                     rgba[2] = c_au8PageRgb[2];
                                     rgba[3] = 255;
                                 }) ||
        !WriteLettersText(tree))
    {
        xLog(xSLogLevel::Error, c_szTag, "cannot write the journal's page or letters");
        return false;
    }
    xCGameLevel oLayout;
    oLayout.AddGameObject(*NewJournalLayout());
    bool const bWritten = WriteLevelFile(tree, c_szJournalLevel, oLayout);
    oLayout.Clear();
    if (!bWritten)
        return false;
    AddObjects(house);
    return true;
}
} // namespace xDemoData
