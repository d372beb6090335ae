// The global editor-control hook: silent without a behaviour, forwarding with one.
#include "Common/Basis/Editing/xUiEditorControl.h"

#include "Common/Basis/Serialization/xSerializable.h"
#include "Common/Basis/Values/xSubject.h"
#include "Common/Kernel/Strings/xString.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Records what reaches it; keeps preferences in a map.
class xCRecordingBehaviour : public xIEditorControlBehaviour
{
public:
    // Attaches the recorder to the global control for as long as it lives, so a test gets
    // forwarding just by declaring one.
    xCRecordingBehaviour() { xCUiEditorControl::GetInstance()->AttachBehaviour(this); }
    // Detaches with null, whatever is attached at that moment. Two recorders must therefore not
    // overlap: the first to go would silence the other. The test without a behaviour relies on
    // this cleanup when it runs after the others.
    ~xCRecordingBehaviour() override { xCUiEditorControl::GetInstance()->AttachBehaviour(nullptr); }

    void SetSubjectDirty(xCSubject const&) override { m_vCalls.push_back("SetSubjectDirty"); }
    void PopupMenu(xCUIMenu&) override { m_vCalls.push_back("PopupMenu"); }
    void PopupSubClassMenu(xIMetaClass const&, xCTCall1<xIMetaClass const&, void> const&) override
    {
        m_vCalls.push_back("PopupSubClassMenu");
    }
    // The star records that the in-progress flag was already set when the call arrived, which the
    // caller could not find out after the call.
    void RefreshPropGrid() override { m_vCalls.push_back(m_bRefreshPropGridInProgress ? "Grid*" : "Grid"); }
    void RefreshSceneTreeView() override { m_vCalls.push_back(m_bRefreshPropGridInProgress ? "Tree*" : "Tree"); }
    void RefreshManipulator() override { m_vCalls.push_back("Manipulator"); }
    void SetCustomDirty(xCTStr<char> const&, bool) override { m_vCalls.push_back("SetCustomDirty"); }
    void PopupResourceSelector(xIMetaClass const*, xCTCall1<xCTString<char>, void> const&) override
    {
        m_vCalls.push_back("PopupResourceSelector");
    }
    void SelectObject(xISerializable&) override { m_vCalls.push_back("SelectObject"); }
    bool IsObjectSelected(xISerializable const&) override { return true; }
    // Compares addresses only. While m_pUnselectable is null, every object counts as selectable
    // and just a null pointer is refused.
    bool IsObjectValidAndSelectable(void const* pObject) override { return pObject != m_pUnselectable; }
    void CenterOnObjects(bool, xCTBuffer<xCSubject const> const&) override { m_vCalls.push_back("Center"); }
    void SetPrefValue(xCTStr<char> const& key, xCTStr<char> const& value) override
    {
        // Key and value are copied by length into strings the map owns, so nothing here depends on
        // the caller's text after the call. Setting a key again overwrites its value.
        m_oPrefs[std::string(key.Sz(), key.GetLength())] = std::string(value.Sz(), value.GetLength());
    }
    bool GetPrefValue(xCTStr<char> const& key, xCTString<char>& value) override
    {
        // A missing key returns false before value is written. The tests for missing keys need the
        // argument to keep its content.
        auto const it = m_oPrefs.find(std::string(key.Sz(), key.GetLength()));
        if (it == m_oPrefs.end())
            return false;
        value = xCTString<char>(it->second.c_str());
        return true;
    }
    void ResetObjectToInitPos() override { m_vCalls.push_back("Reset"); }

    std::vector<std::string> m_vCalls;
    std::map<std::string, std::string> m_oPrefs;
    void const* m_pUnselectable = nullptr;
};
} // namespace

TEST(xUiEditorControlTest, WithoutABehaviourEveryQueryIsFalseAndOutArgumentsStay)
{
    // Reads the stored pointer itself, so that it can be checked for null before anything is
    // called through it.
    xCUiEditorControl* const pControl = *xCUiEditorControl::_GrabPointer();
    ASSERT_NE(pControl, nullptr);
    ASSERT_EQ(pControl->GetBehaviour(), nullptr);
    xISerializable oObject;
    // With nothing attached, these calls must simply return. The flag checked further down also
    // has to stay low, as there is no refresh in progress to finish.
    pControl->RefreshPropGrid();
    pControl->RefreshSceneTreeView();
    pControl->SelectObject(oObject);
    EXPECT_FALSE(pControl->IsObjectSelected(oObject));
    EXPECT_FALSE(pControl->IsObjectValidAndSelectable(&oObject));
    EXPECT_FALSE(pControl->_RefreshPropGridInProgress());

    // Each variable starts with a value that is not its type's default, so an overload that reset
    // its argument to zero, false or empty text would be noticed.
    xCTString<char> sText("kept");
    bool bValue = true;
    int iValue = 5;
    unsigned uValue = 6;
    float fValue = 7.5f;
    EXPECT_FALSE(pControl->GetPrefValue("k", sText));
    EXPECT_FALSE(pControl->GetPrefValue("k", bValue));
    EXPECT_FALSE(pControl->GetPrefValue("k", iValue));
    EXPECT_FALSE(pControl->GetPrefValue("k", uValue));
    EXPECT_FALSE(pControl->GetPrefValue("k", fValue));
    EXPECT_TRUE(sText.Equals("kept"));
    EXPECT_TRUE(bValue);
    EXPECT_EQ(iValue, 5);
    EXPECT_EQ(uValue, 6u);
    EXPECT_EQ(fValue, 7.5f);
}

TEST(xUiEditorControlTest, BoolPreferencesReadTrueFalseAndNumbers)
{
    xCRecordingBehaviour oBehaviour;
    xCUiEditorControl& oControl = *xCUiEditorControl::GetInstance();
    struct xSCase
    {
        char const* m_szText;
        bool m_bExpected;
    };
    // Text is read as a word or a number: "2" is true because it is not zero, while empty text and
    // "abc" are neither and give false.
    for (xSCase const& oCase : {xSCase{"0", false}, xSCase{"2", true}, xSCase{"false", false}, xSCase{"", false},
                                xSCase{"true", true}, xSCase{"abc", false}})
    {
        oControl.SetPrefValue("key", oCase.m_szText);
        // Starts as the opposite of the expected result, so a call that left the variable alone
        // would fail. For "abc" it starts true and must become false.
        bool bValue = !oCase.m_bExpected;
        // The return value says that the key exists, not that its text was understood, so it is
        // true for "" and "abc" as well.
        EXPECT_TRUE(oControl.GetPrefValue("key", bValue)) << oCase.m_szText;
        EXPECT_EQ(bValue, oCase.m_bExpected) << '"' << oCase.m_szText << '"';
    }
    // A key the behaviour does not hold: not found, value untouched.
    bool bValue = true;
    EXPECT_FALSE(oControl.GetPrefValue("missing", bValue));
    EXPECT_TRUE(bValue);

    // Preferences are stored as text, and the type of the out argument chooses how they are read:
    // the same kind of entry gives -12 as an int here and 2.25 as a float below.
    oControl.SetPrefValue("n", "-12");
    int iValue = 0;
    float fValue = 0.0f;
    EXPECT_TRUE(oControl.GetPrefValue("n", iValue));
    EXPECT_EQ(iValue, -12);
    oControl.SetPrefValue("f", "2.25");
    EXPECT_TRUE(oControl.GetPrefValue("f", fValue));
    EXPECT_EQ(fValue, 2.25f);
}

TEST(xUiEditorControlTest, SelectionAsksSelectabilityAndRefreshesRaiseTheInProgressFlag)
{
    xCRecordingBehaviour oBehaviour;
    xCUiEditorControl& oControl = *xCUiEditorControl::GetInstance();
    xISerializable oSelectable, oLocked;
    oBehaviour.m_pUnselectable = &oLocked;
    // The control asks IsObjectValidAndSelectable before it forwards. The recorder's own
    // SelectObject refuses nothing, so an empty call list proves that the check was made in the
    // control.
    oControl.SelectObject(oLocked);
    EXPECT_TRUE(oBehaviour.m_vCalls.empty());
    oControl.SelectObject(oSelectable);
    EXPECT_EQ(oBehaviour.m_vCalls, std::vector<std::string>{"SelectObject"});

    // Each refresh sees the flag already set; the relatives refresh is the grid's.
    oBehaviour.m_vCalls.clear();
    // The three refreshes share one signature, so a member pointer runs each through the same
    // sequence: flag low, call, flag high, done.
    for (void (xCUiEditorControl::*pRefresh)() :
         {&xCUiEditorControl::RefreshPropGrid, &xCUiEditorControl::RefreshPropGridRelatives,
          &xCUiEditorControl::RefreshSceneTreeView})
    {
        EXPECT_FALSE(oControl._RefreshPropGridInProgress());
        (oControl.*pRefresh)();
        // The flag outlives the call. A refresh counts as in progress until someone reports its
        // end.
        EXPECT_TRUE(oControl._RefreshPropGridInProgress());
        // Lowers the flag again. Without it the first check of the next round, and the manipulator
        // check after the loop, would fail.
        oControl._RefreshPropGridDone();
    }
    EXPECT_EQ(oBehaviour.m_vCalls, (std::vector<std::string>{"Grid*", "Grid*", "Tree*"}));
    // The manipulator refresh leaves the flag alone.
    oControl.RefreshManipulator();
    EXPECT_FALSE(oControl._RefreshPropGridInProgress());
}
