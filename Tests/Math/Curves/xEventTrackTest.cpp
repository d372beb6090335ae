// Event tracks: key ownership and the load and unload calls, the editor's
// operations, short names, and the stored form through both formats.
#include "Common/Basis/Editing/xUiEditorControl.h"
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Values/xRecSubject.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Kernel/Streams/xMemoryBinaryStream.h"
#include "Common/Kernel/Streams/xMemoryTextStream.h"
#include "Common/Math/Curves/xEventTrack.h"
#include "Common/Math/Curves/xEventTrackKeyString.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xStartReflection.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Log shared by the logging keys: Load appends L, the event name and a space, Unload the same with
// U, so one string shows which keys were called and in what order. SetUp empties it before a test,
// and tests clear it between phases so that a comparison covers one step.
std::string g_sCalls;

// Records its Load and Unload calls by event name.
class xCLoggingKey : public xCEventTrackKeyString
{
    // The number is the class id: GetClassId returns it for copied and read-back keys below.
    xMETA_CLASS(xCLoggingKey, xCEventTrackKeyString, 70309101);

public:
    void Load() override { g_sCalls += "L" + std::string(m_sEventName.Sz()) + " "; }
    void Unload() override { g_sCalls += "U" + std::string(m_sEventName.Sz()) + " "; }
};

class xEventTrackTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once, ahead of the first test, since NewKey and SubjectOf go through meta classes.
        xStartReflectionForTests();
    }
    void SetUp() override { g_sCalls.clear(); }

    template <class T>
    static T* NewKey(xFloat time, char const* name)
    {
        // The cast holds because the meta class belongs to the same T. The caller receives a raw
        // pointer and must either pass it to AddKey, after which the track owns it, or free it
        // with xIEventTrackKey::Destroy as ShortNames does.
        T* pKey = static_cast<T*>(xCTRegisterClass<T>::MetaClass()->CreateObject());
        pKey->m_fTime = time;
        pKey->m_sEventName = name;
        return pKey;
    }

    static xCRecSubject SubjectOf(xCEventTrack& track)
    {
        xCRecSubject oSubject;
        // The editor calls that take this subject change the track itself, so the track has to
        // outlive the subject.
        oSubject.Set(&track, *xCTRegisterClass<xCEventTrack>::MetaClass(), nullptr, 0, nullptr, ~0u);
        return oSubject;
    }
};
} // namespace

// Stands at global scope, between two parts of the unnamed namespace. ShortNames expects the class
// name given here as the key's label.
xREGISTER_CLASS(xCLoggingKey);

namespace
{
// An editor on the global hook while it lives, counting the grid refreshes.
class xCRefreshCountingEditor : public xIEditorControlBehaviour
{
public:
    // The hook holds a plain pointer to this object, so the destructor must detach it. Two of
    // these must not overlap: the first to die would clear the hook for both.
    xCRefreshCountingEditor() { xCUiEditorControl::GetInstance()->AttachBehaviour(this); }
    ~xCRefreshCountingEditor() override { xCUiEditorControl::GetInstance()->AttachBehaviour(nullptr); }

    // Counts only and does not report the refresh as done, so the control still sees it in
    // progress afterwards.
    void RefreshPropGrid() override { ++m_iRefreshes; }
    void SetSubjectDirty(xCSubject const&) override {}
    void PopupMenu(xCUIMenu&) override {}
    void PopupSubClassMenu(xIMetaClass const&, xCTCall1<xIMetaClass const&, void> const&) override {}
    void RefreshSceneTreeView() override {}
    void RefreshManipulator() override {}
    void SetCustomDirty(xCTStr<char> const&, bool) override {}
    void PopupResourceSelector(xIMetaClass const*, xCTCall1<xCTString<char>, void> const&) override {}
    void SelectObject(xISerializable&) override {}
    bool IsObjectSelected(xISerializable const&) override { return false; }
    bool IsObjectValidAndSelectable(void const*) override { return true; }
    void CenterOnObjects(bool, xCTBuffer<xCSubject const> const&) override {}
    void SetPrefValue(xCTStr<char> const&, xCTStr<char> const&) override {}
    bool GetPrefValue(xCTStr<char> const&, xCTString<char>&) override { return false; }
    void ResetObjectToInitPos() override {}

    int m_iRefreshes = 0;
};
} // namespace

// A key the editor adds shows in its grid: one refresh per key made, none
// for a class that makes no key.
TEST_F(xEventTrackTest, AKeyTheEditorCreatesRefreshesItsGrid)
{
    xCRefreshCountingEditor oEditor;
    xCEventTrack oTrack;
    oTrack.Ui_CreateKey(0x7FFFFFF1);
    EXPECT_EQ(oEditor.m_iRefreshes, 0);
    // The id of the string key class, so this call makes a key.
    oTrack.Ui_CreateKey(0x0681AB4D);
    EXPECT_EQ(oEditor.m_iRefreshes, 1);
    // Since the behaviour above never ends the refresh, the test does so itself; otherwise the
    // shared control would carry the state into later tests.
    EXPECT_TRUE(xCUiEditorControl::GetInstance()->_RefreshPropGridInProgress());
    xCUiEditorControl::GetInstance()->_RefreshPropGridDone();
}

TEST_F(xEventTrackTest, OwnsItsKeysAndUnloadsThemInOrder)
{
    {
        xCEventTrack oTrack;
        // AddKey loads the key at once, which is why the log already holds all three names before
        // LoadKeyData is ever called.
        oTrack.AddKey(*NewKey<xCLoggingKey>(1.0f, "a"));
        oTrack.AddKey(*NewKey<xCLoggingKey>(0.5f, "b"));
        oTrack.AddKey(*NewKey<xCLoggingKey>(2.0f, "c"));
        EXPECT_EQ(g_sCalls, "La Lb Lc ");
        // Kept in the order added, not by time.
        EXPECT_EQ(oTrack.GetKey(1)->m_fTime, 0.5f);

        g_sCalls.clear();
        // Removes b first, leaving a and c, so index 0 then means a and the log reads Ub Ua.
        oTrack.RemoveKey(*oTrack.GetKey(1));
        oTrack.RemoveKey(0u);
        EXPECT_EQ(g_sCalls, "Ub Ua ");
        ASSERT_EQ(oTrack.GetKeysCount(), 1u);
        EXPECT_EQ(static_cast<xCEventTrackKeyString*>(oTrack.GetKey(0))->m_sEventName, xCTStr<char>("c"));

        oTrack.AddKey(*NewKey<xCLoggingKey>(3.0f, "d"));
        // Cleared after d was added, so the Ld of AddKey does not count. The expected text shows
        // that all keys are unloaded before the first is loaded again.
        g_sCalls.clear();
        oTrack.UnloadKeyData();
        oTrack.LoadKeyData();
        EXPECT_EQ(g_sCalls, "Uc Ud Lc Ld ");
        g_sCalls.clear();
    }
    // These calls come from the track's destructor, which unloads the keys still held, in order; a
    // and b were unloaded on removal and do not appear again.
    EXPECT_EQ(g_sCalls, "Uc Ud ");
}

TEST_F(xEventTrackTest, ACopyOwnsKeysOfItsOwn)
{
    xCEventTrack oTrack;
    oTrack.AddKey(*NewKey<xCLoggingKey>(1.0f, "a"));
    {
        // The inner scope ends the copy's life while the original lives on. The copied key has
        // another address but the same class, so it was made as xCLoggingKey and not as its base.
        xCEventTrack const oCopy(oTrack);
        ASSERT_EQ(oCopy.GetKeysCount(), 1u);
        EXPECT_NE(oCopy.GetKey(0), oTrack.GetKey(0));
        EXPECT_EQ(oCopy.GetKey(0)->GetClassId(), 70309101u);
    }
    // The copy's destruction left the original key alone (no double free under ASan).
    EXPECT_EQ(oTrack.GetKey(0)->m_fTime, 1.0f);
}

TEST_F(xEventTrackTest, EditorCreatesOnlyKeysAndClonesByClass)
{
    xCEventTrack oTrack;
    EXPECT_EQ(oTrack.Ui_GetKeyBaseClassId(), 0x06819E60u);
    oTrack.Ui_CreateKey(0x06819E71);  // the track's own class
    oTrack.Ui_CreateKey(0x7FFFFFF1);  // no such class
    oTrack.Ui_CreateKey(0x06819E60);  // the abstract base
    EXPECT_EQ(oTrack.GetKeysCount(), 0u);

    oTrack.Ui_CreateKey(0x0681AB4D);
    ASSERT_EQ(oTrack.GetKeysCount(), 1u);
    auto* pKey = static_cast<xCEventTrackKeyString*>(oTrack.GetKey(0));
    EXPECT_EQ(pKey->GetClassId(), 0x0681AB4Du);
    // Values set after creation, so the clone can only match them by copying the fields.
    pKey->m_fTime = 1.5f;
    pKey->m_sEventName = "Door";

    xCRecSubject const oSubject = SubjectOf(oTrack);
    // The clone goes to the end: the original stays at index 0 and the clone gets index 1.
    xCEventTrack::Ui_CloneIndexedKey(oSubject, 0);
    ASSERT_EQ(oTrack.GetKeysCount(), 2u);
    auto* pClone = static_cast<xCEventTrackKeyString*>(oTrack.GetKey(1));
    EXPECT_NE(pClone, pKey);
    EXPECT_EQ(pClone->m_fTime, 1.5f);
    EXPECT_EQ(pClone->m_sEventName, xCTStr<char>("Door"));

    // The track destroys the key it removes, so pKey must not be used from here on. The clone
    // slides to index 0 at the same address, which keeps pClone valid.
    xCEventTrack::Ui_RemoveIndexedKey(oSubject, 0);
    ASSERT_EQ(oTrack.GetKeysCount(), 1u);
    EXPECT_EQ(oTrack.GetKey(0), pClone);

    // Trigger of a string key changes nothing.
    xIEventTrackParam oParam;
    pClone->Trigger(oParam);
    EXPECT_EQ(pClone->m_sEventName, xCTStr<char>("Door"));
}

TEST_F(xEventTrackTest, ShortNames)
{
    // This key never joins a track, so the test has to destroy it.
    xCEventTrackKeyString* pKey = NewKey<xCEventTrackKeyString>(2.5f, "Scream");
    // Starts with text to show that the name is replaced and not appended to.
    xCTString<char> sName("old");
    pKey->BuildShortName(sName);
    EXPECT_STREQ(sName.Sz(), "2.5s : Scream");
    xIEventTrackKey::Destroy(pKey);

    xCLoggingKey* pLogging = NewKey<xCLoggingKey>(1.0f, "");
    // The qualified call bypasses the virtual override and runs the base version, which prints the
    // class label in place of the event name.
    pLogging->xIEventTrackKey::BuildShortName(sName);
    // The class label, here the name the class was registered under.
    EXPECT_STREQ(sName.Sz(), "1s : xCLoggingKey");
    xIEventTrackKey::Destroy(pLogging);
}

TEST_F(xEventTrackTest, StoredFormAndReadingDoesNotLoad)
{
    xCEventTrack oTrack;
    oTrack.AddKey(*NewKey<xCLoggingKey>(1.0f, "a"));
    oTrack.AddKey(*NewKey<xCEventTrackKeyString>(2.0f, "b"));

    xCTestRecordSerializer oRec(true);
    ASSERT_TRUE(oTrack.Serialize(oRec));
    // Debug tokens are dropped, so the count covers the stored content alone: the length, then one
    // token per key.
    std::vector<xCTestRecordSerializer::xSToken> aTokens;
    for (auto const& rToken : oRec.GetTokens())
        if (rToken.m_eKind != xCTestRecordSerializer::eDebug)
            aTokens.push_back(rToken);
    ASSERT_EQ(aTokens.size(), 3u);
    EXPECT_EQ(aTokens[0].m_sName, "Vector.Length");
    EXPECT_EQ(aTokens[0].m_u64Value, 2u);
    EXPECT_EQ(aTokens[1].m_sName, "Vector[0]");
    EXPECT_EQ(aTokens[2].m_sName, "Vector[1]");

    // The string key: base content, the time, then the name, unnamed.
    xCTestRecordSerializer oKey(true);
    ASSERT_TRUE(oTrack.GetKey(1)->Serialize(oKey));
    ASSERT_EQ(oKey.GetTokens().size(), 2u);
    EXPECT_EQ(oKey.GetTokens()[0].m_eKind, xCTestRecordSerializer::eFloat);
    EXPECT_EQ(oKey.GetTokens()[1].m_eKind, xCTestRecordSerializer::eString);
    EXPECT_EQ(oKey.GetTokens()[1].m_sName, "<null>");

    for (bool bBinary : {true, false})
    {
        SCOPED_TRACE(bBinary ? "binary" : "text");
        xCEventTrack oRead;
        // Drops the La from AddKey on the first pass, and on the second the Ua logged when the
        // previous oRead was destroyed.
        g_sCalls.clear();
        if (bBinary)
        {
            xCMemoryBinaryStream oStream;
            ASSERT_TRUE(xISerializable::SaveContentToBinaryStream(oTrack, oStream));
            // One stream serves for writing and reading, so it must go back to its start first.
            oStream.SeekToBeginning();
            ASSERT_TRUE(xISerializable::LoadContentFromBinaryStream(oRead, oStream));
        }
        else
        {
            xCMemoryTextStream oOut;
            ASSERT_TRUE(xISerializable::SaveContentToTextStream(oTrack, oOut));
            xCMemoryTextStream oIn;
            oIn.PrintF("%s", oOut.GetContent().Sz());
            ASSERT_TRUE(xISerializable::LoadContentFromTextStream(oRead, oIn)) << oOut.GetContent().Sz();
        }
        // Reading creates the keys without loading them; the owner has to call LoadKeyData. Only a
        // is logged then, because b is a plain string key.
        EXPECT_EQ(g_sCalls, "");
        ASSERT_EQ(oRead.GetKeysCount(), 2u);
        EXPECT_EQ(oRead.GetKey(0)->GetClassId(), 70309101u);
        EXPECT_EQ(oRead.GetKey(1)->GetClassId(), 0x0681AB4Du);
        EXPECT_EQ(oRead.GetKey(1)->m_fTime, 2.0f);
        EXPECT_EQ(static_cast<xCEventTrackKeyString*>(oRead.GetKey(1))->m_sEventName, xCTStr<char>("b"));
        oRead.LoadKeyData();
        EXPECT_EQ(g_sCalls, "La ");
        g_sCalls.clear();
    }
}
