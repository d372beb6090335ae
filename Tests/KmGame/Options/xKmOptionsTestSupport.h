// The options screens' fixture: the menus' fixture with layouts of buttons,
// labels, check boxes, choice lists and sliders by identifier, the game's
// desktop, the menu and language-label texts, and frames of the stack.
#pragma once

#include "Common/Basis/Resources/xLocalText.h"
#include "Common/Input/xInputModule.h"
#include "Common/Kernel/Locale/xLocal.h"
#include "Common/UI/Layouts/x2dElementClasses.h"
#include "Common/UI/Layouts/x2dWindowDescWindow.h"
#include "Common/UI/xUIPictureButton.h"
#include "Game/App/xKmAppGlobals.h"
#include "Game/Menus/xKmWindowDescGs.h"
#include "Game/Settings/xKmSku.h"
#include "Tests/KmGame/Menus/xKmMenuTestSupport.h"
#include "Tests/Support/xTestLocalText.h"

#include <utility>

enum class xEKmTestElement
{
    eButton,
    eLabel,
    eCheckBox,
    eChoice,
    eSlider
};

struct xSKmOptionsTestElement
{
    char const* m_szId;
    xEKmTestElement m_eKind;
};

// A state under the screen that is none of the menus.
class xCKmPlainTestGs : public xIGameState
{
};

class xCKmOptionsTest : public xCKmMenuTest
{
protected:
    void SetUp() override
    {
        xCKmMenuTest::SetUp();
        m_oGame.PostModuleInitialization();
        g_sKmSku = "Android"_xs;
        if (!xLocal::IsKindExisting("MNU"_xs))
            xLocal::AddKind("MNU"_xs, xSLanguage::eEnglish);
        for (xSLanguage::EType eLanguage : {xSLanguage::eEnglish, xSLanguage::eFrench})
            if (!xLocal::GetKindAvailableLanguage("MNU"_xs, eLanguage))
                xLocal::AddKindAvailableLanguage("MNU"_xs, eLanguage);
        xLocal::ChangeKindCurrentLanguage("MNU"_xs, xSLanguage::eEnglish);
        GrabOptions().CreateDefault();
        GrabOptions().m_bModified = false;
    }
    void TearDown() override
    {
        // The menu handler forgets the windows of this test's screens.
        m_pMgr->SetFocus(nullptr);
        xCKmUiHandler::Get()->HandleNavigation(*m_pDesktop, xCVec2(0.0f, 0.0f), false, xCTStr<char>());
        xLocal::ChangeKindCurrentLanguage("MNU"_xs, xSLanguage::eEnglish);
        g_oLocalTextLibrary.Clear();
        xCKmMenuTest::TearDown();
        g_sKmSku = "Android"_xs;
    }

    xCKmGameOptions& GrabOptions() { return m_oGame.GrabOptions(); }

    // A layout level of the elements in a row; check boxes show "CHECKBOX_ON"
    // and "CHECKBOX_OFF", choice lists "ENUM_PREV", "VALUE" and "ENUM_NEXT",
    // sliders a mouse zone over a cursor background with its cursor.
    void WriteScreen(char const* path, std::vector<xSKmOptionsTestElement> const& elements)
    {
        auto* pObject = new xC2dWindowDescGo();
        xC2dElementDesc& rRoot = pObject->m_oRootElement;
        rRoot.m_fPosX = rRoot.m_fPosY = 0.0f;
        rRoot.m_fSizeX = rRoot.m_fSizeY = 1.0f;
        float const fWidth = elements.empty() ? 1.0f : 1.0f / float(elements.size());
        float fX = 0.0f;
        for (xSKmOptionsTestElement const& rElement : elements)
        {
            xC2dElementDesc* pDesc = nullptr;
            switch (rElement.m_eKind)
            {
            case xEKmTestElement::eButton:
                pDesc = new xC2dButtonDesc();
                break;
            case xEKmTestElement::eLabel:
                pDesc = new xC2dLabelDesc();
                break;
            case xEKmTestElement::eCheckBox:
                pDesc = new xC2dElementDesc();
                pDesc->m_u32ElementClassId = xC2dCheckboxClass::c_u32MetaClassId;
                Part(*pDesc, new xC2dButtonDesc(), "CHECKBOX_ON", 0.0f, 1.0f);
                Part(*pDesc, new xC2dButtonDesc(), "CHECKBOX_OFF", 0.0f, 1.0f);
                break;
            case xEKmTestElement::eChoice:
                pDesc = new xC2dElementDesc();
                pDesc->m_u32ElementClassId = xC2dMultiChoiceClass::c_u32MetaClassId;
                Part(*pDesc, new xC2dButtonDesc(), "ENUM_PREV", 0.0f, 0.25f);
                Part(*pDesc, new xC2dLabelDesc(), "VALUE", 0.25f, 0.5f);
                Part(*pDesc, new xC2dButtonDesc(), "ENUM_NEXT", 0.75f, 0.25f);
                break;
            case xEKmTestElement::eSlider:
            {
                pDesc = new xC2dElementDesc();
                pDesc->m_u32ElementClassId = xC2dSliderClass::c_u32MetaClassId;
                Part(*pDesc, new xC2dButtonDesc(), "SL_MOUSE_ZONE", 0.0f, 1.0f);
                xC2dElementDesc* const pBack = Part(*pDesc, new xC2dElementDesc(), "SL_CURSORBG", 0.0f, 1.0f);
                Part(*pBack, new xC2dElementDesc(), "SL_CURSOR", 0.0f, 0.1f);
                break;
            }
            }
            Part(rRoot, pDesc, rElement.m_szId, fX, fWidth);
            fX += fWidth;
        }
        WriteLayoutLevel(path, *pObject);
    }

    // A cooked text of "Textes": identifiers, then a sentence per row for each language given.
    void WriteText(char const* name, std::vector<char const*> const& ids,
                   std::vector<std::pair<char const*, std::vector<char const*>>> const& languages)
    {
        MakeRootFile(std::string("Textes/") + name, "sheet");
        std::string const sCooked = m_sRoot + "_Cooking/Textes/" + name + ".LocalText.gen";
        MakeRootFile(std::string("_Cooking/Textes/") + name + ".LocalText.gen", "");
        xTestWriteSentences(sCooked, ids);
        for (auto const& rLanguage : languages)
        {
            xTestWriteSentences(sCooked + "." + rLanguage.first, rLanguage.second);
            if (std::string(rLanguage.first) == "EN")
                xTestWriteSentences(sCooked + ".RAW", rLanguage.second);
        }
    }

    // A frame of the windows' fades and of the stack.
    void Update(float delta = 0.1f)
    {
        Frame(delta);
        m_oGame.GetStateStack().Update(m_oTime);
    }
    // Pushed over a plain parent state (or the given one), and opened.
    template <class T>
    T* Open(xIGameState* parent = nullptr)
    {
        if (!parent)
            parent = new xCKmPlainTestGs();
        m_oGame.GetStateStack().Push(m_oTime, *parent);
        T* const pScreen = new T();
        m_oGame.GetStateStack().Push(m_oTime, *pScreen);
        for (int i = 0; i < 12 && pScreen->GetDisplayState() != xIKmWindowDescGs::eOpen; ++i)
            Update();
        EXPECT_EQ(pScreen->GetDisplayState(), xIKmWindowDescGs::eOpen);
        return pScreen;
    }
    static xCUIWindow* Element(xIWindowDescGs const& screen, char const* id)
    {
        return screen.GetWindowDesc() ? screen.GetWindowDesc()->FindChildByIdentifierRec(xCTStr<char>(id)) : nullptr;
    }
    template <class T>
    static T* ElementClass(xIWindowDescGs const& screen, char const* id)
    {
        xC2dElementDesc const* const pRoot = screen.GetWindowDesc() ? screen.GetWindowDesc()->GetRootDesc() : nullptr;
        xC2dElementDesc const* const pElement = pRoot ? pRoot->FindChildRec(xCTStr<char>(id)) : nullptr;
        return pElement ? dynamic_cast<T*>(pElement->GetElementClass()) : nullptr;
    }
    // A click on a layout button as the player makes it.
    static void Click(xIWindowDescGs const& screen, char const* id)
    {
        auto* const pButton = dynamic_cast<xCUIPictureButton*>(Element(screen, id));
        ASSERT_NE(pButton, nullptr) << id;
        pButton->ForcePress();
    }
    // The key pressed for one stack update, then released.
    void PressKey(unsigned key)
    {
        xCInputModule::GetKeyState(key).Update(m_oTime, true);
        m_oGame.GetStateStack().Update(m_oTime);
        ReleaseKey(key);
    }
    void HoldKey(unsigned key) { xCInputModule::GetKeyState(key).Update(m_oTime, true); }
    void ReleaseKey(unsigned key)
    {
        xSTime oLater = m_oTime;
        oLater.Increment(0.001f);
        xCInputModule::GetKeyState(key).Update(oLater, false);
        xCInputModule::GetKeyState(key).Update(oLater, false);
    }

private:
    static xC2dElementDesc* Part(xC2dElementDesc& parent, xC2dElementDesc* part, char const* id, float x, float width)
    {
        part->m_sIdentifier = xCTStr<char>(id);
        part->m_fPosX = x;
        part->m_fPosY = 0.0f;
        part->m_fSizeX = width;
        part->m_fSizeY = 1.0f;
        parent.AddChild(*part);
        return part;
    }
};
