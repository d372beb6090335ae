// Runtime settings groups and pools: the owned list and its change reports,
// pools following the list, the walk over a pool, and the group's stored
// form.
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Serialization/xSerializer.h"
#include "Common/Game/Framework/xRsRuntime.h"
#include "Common/Game/Framework/xRsRuntimePool.h"
#include "Common/Game/Framework/xRsSettings.h"
#include "Common/Game/Framework/xRsSettingsGroup.h"
#include "Tests/Support/xLogCapture.h"
#include "Tests/Support/xStartReflection.h"
#include "Tests/Support/xTestRecordSerializer.h"
#include "Tests/Support/xTestRoundTrip.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// What the runtimes and the pool's hooks did, in order.
std::string s_sLog;
} // namespace

// Base of the runtimes the pool tests create. The derived classes add only their entry in the log
// at destruction, and xCRecordingPool::Get casts every pooled runtime to this type, so a runtime
// of another line must not go into that pool.
class xITestRuntime : public xIRsRuntime
{
    xMETA_ABSTRACT_CLASS(xITestRuntime, xIRsRuntime, 0x7E57D000);

public:
    // The pool tests read this count as the number of bindings: 1 after the first synchronization,
    // 2 once the same runtime has been bound to other settings.
    void OnSettingsChanged() override { ++m_uChanges; }

    unsigned m_uChanges = 0;
};
class xCTestRuntimeA : public xITestRuntime
{
    xMETA_CLASS(xCTestRuntimeA, xITestRuntime, 0x7E57D001);

public:
    // Written at destruction, so the order against the pool's hooks can be read from the log:
    // "-A~A" means RuntimeRemove ran while the object was still alive.
    ~xCTestRuntimeA() override { s_sLog += "~A"; }
};
class xCTestRuntimeB : public xITestRuntime
{
    xMETA_CLASS(xCTestRuntimeB, xITestRuntime, 0x7E57D002);

public:
    ~xCTestRuntimeB() override { s_sLog += "~B"; }
};

// Settings with one value; a copy can be refused.
class xITestSettings : public xIRsSettings
{
    xMETA_ABSTRACT_CLASS(xITestSettings, xIRsSettings, 0x7E57D010);

public:
    bool Serialize(xISerializer& serializer) override
    {
        // Only saving is refused. CloneSetting on settings with this flag set fails, while loading
        // is unaffected.
        if (serializer.IsSaving() && m_bRefuseSaving)
            return false;
        // The base class goes first, and a failure there skips the value. m_bRefuseSaving is not
        // stored, so a copy made through Serialize starts with it off.
        return xIRsSettings::Serialize(serializer) && serializer.Serialize(m_iValue, "Value");
    }

    int m_iValue = 0;
    bool m_bRefuseSaving = false;
};
class xCTestSettingsA : public xITestSettings
{
    xMETA_CLASS(xCTestSettingsA, xITestSettings, 0x7E57D011);

public:
    xIMetaClass* GetRuntimeClass() const override { return xCTRegisterClass<xCTestRuntimeA>::MetaClass(); }
};
class xCTestSettingsB : public xITestSettings
{
    xMETA_CLASS(xCTestSettingsB, xITestSettings, 0x7E57D012);

public:
    xIMetaClass* GetRuntimeClass() const override { return xCTRegisterClass<xCTestRuntimeB>::MetaClass(); }
};
// Names a runtime class that cannot be created.
class xCAbstractRuntimeSettings : public xITestSettings
{
    xMETA_CLASS(xCAbstractRuntimeSettings, xITestSettings, 0x7E57D013);

public:
    // Hands out the meta class of the abstract xITestRuntime, so CreateRuntimeInstance has a class
    // to look at but gets null instead of an object.
    xIMetaClass* GetRuntimeClass() const override { return xCTRegisterClass<xITestRuntime>::MetaClass(); }
};
// Settings of another group's kind.
class xCForeignSettings : public xIRsSettings
{
    // Derives from xIRsSettings directly and not from xITestSettings. Its runtime class can be
    // created, so what rules it out of an xCTestGroup is the settings base class alone.
    xMETA_CLASS(xCForeignSettings, xIRsSettings, 0x7E57D014);

public:
    xIMetaClass* GetRuntimeClass() const override { return xCTRegisterClass<xCTestRuntimeA>::MetaClass(); }
};
class xCTestGroup : public xIRsSettingsGroup
{
    xMETA_CLASS(xCTestGroup, xIRsSettingsGroup, 0x7E57D020);

public:
    // The kind of settings the group accepts when loading; entries not derived from it are
    // dropped. _ValueAt casts without a check and relies on the same rule.
    xIMetaClass* GetSettingsBaseClass() const override { return xCTRegisterClass<xITestSettings>::MetaClass(); }
};
xREGISTER_CLASS(xITestRuntime);
xREGISTER_CLASS(xCTestRuntimeA);
xREGISTER_CLASS(xCTestRuntimeB);
xREGISTER_CLASS(xITestSettings);
xREGISTER_CLASS(xCTestSettingsA);
xREGISTER_CLASS(xCTestSettingsB);
xREGISTER_CLASS(xCAbstractRuntimeSettings);
xREGISTER_CLASS(xCForeignSettings);
xREGISTER_CLASS(xCTestGroup);

namespace
{
// Turns the pool's hooks into log entries, "+A" for an added runtime and "-A" for a removed one,
// in the same string the runtimes' destructors write to.
class xCRecordingPool : public xCRsRuntimePool
{
public:
    // Cleared here and not left to the base: once this destructor has finished, virtual calls no
    // longer reach the overrides below.
    ~xCRecordingPool() override { Clear(); }
    void RuntimeAdd(xIRsRuntime& runtime) override { s_sLog += "+" + _Tag(runtime); }
    void RuntimeRemove(xIRsRuntime& runtime) override { s_sLog += "-" + _Tag(runtime); }

    // The cast is unchecked and holds because the tests pool nothing but xITestRuntime classes;
    // the index must be below the pool's count.
    xITestRuntime& Get(unsigned index) const { return *static_cast<xITestRuntime*>(GetRuntimes()[index]); }

private:
    static std::string _Tag(xIRsRuntime const& runtime)
    {
        // Goes by the class id given in xMETA_CLASS. A class not foreseen shows as "?" and so
        // fails the comparison of the log.
        return runtime.GetClassId() == 0x7E57D001u ? "A" : runtime.GetClassId() == 0x7E57D002u ? "B" : "?";
    }
};

class xCChangeCounter
{
public:
    // Keeps the last group handed in, so a test can check that the callback names the group that
    // changed and not only that it was called.
    void OnChanged(xIRsSettingsGroup& group)
    {
        ++m_uCount;
        m_pGroup = &group;
    }
    unsigned m_uCount = 0;
    xIRsSettingsGroup* m_pGroup = nullptr;
};

template <class T>
T& _NewSettings(int value)
{
    // Made on the heap because the group owns what it is given. The caller must pass the result to
    // a group, and must not use the reference after the group has deleted it.
    T* const pSettings = new T();
    pSettings->m_iValue = value;
    return *pSettings;
}

int _ValueAt(xIRsSettingsGroup const& group, unsigned index)
{
    return static_cast<xITestSettings const*>(group.GetSettings()[index])->m_iValue;
}

// Stops at the first runtime it visits when told to.
class xCCountingTraverser : public xIRsRuntimeTraverser
{
public:
    explicit xCCountingTraverser(bool accept) : m_bAccept(accept) {}
    bool Traverse(xIRsRuntime&) override
    {
        // Counted before the answer, so the visit that stops the walk counts as well: over two
        // runtimes a refusing traverser ends at 1, an accepting one at 2.
        ++m_uVisits;
        return m_bAccept;
    }
    bool m_bAccept;
    unsigned m_uVisits = 0;
};
} // namespace

TEST(xRsSettingsGroupTest, ListAndValueChangesCallTheCallbackAndRefusedClonesChangeNothing)
{
    xStartReflectionForTests();
    xCLogCapture oLog;
    xCTestGroup oGroup;
    xCChangeCounter oCounter;
    oGroup.SetChangeCallback(xCTCall1<xIRsSettingsGroup&>(&oCounter, &xCChangeCounter::OnChanged));

    xCTestSettingsA& rFirst = _NewSettings<xCTestSettingsA>(1);
    oGroup.AddSetting(rFirst);
    EXPECT_EQ(oCounter.m_uCount, 1u);
    EXPECT_EQ(oCounter.m_pGroup, &oGroup);
    EXPECT_EQ(rFirst.GetListener(), &oGroup);
    // A changed value takes the way over the listener: the settings tell the group, and the group
    // calls the same callback as for a change of the list.
    rFirst.NotifyValueModified();
    EXPECT_EQ(oCounter.m_uCount, 2u);

    oGroup.CloneSetting(rFirst);
    ASSERT_EQ(oGroup.GetSettings().GetCount(), 2u);
    xIRsSettings* const pClone = oGroup.GetSettings()[1];
    // The clone must be an object of its own with the same class and value, and must report to the
    // group like settings that were added.
    EXPECT_NE(pClone, &rFirst);
    EXPECT_NE(dynamic_cast<xCTestSettingsA*>(pClone), nullptr);
    EXPECT_EQ(_ValueAt(oGroup, 1), 1);
    EXPECT_EQ(pClone->GetListener(), &oGroup);
    EXPECT_EQ(oCounter.m_uCount, 3u);

    // The copy now fails while saving. The list stays at 2 entries and the callback at 3 calls, so
    // no half-made clone is left behind or reported.
    rFirst.m_bRefuseSaving = true;
    oGroup.CloneSetting(rFirst);
    EXPECT_EQ(oGroup.GetSettings().GetCount(), 2u);
    EXPECT_EQ(oCounter.m_uCount, 3u);

    // Settings the group does not hold are neither removed nor destroyed.
    xCTestSettingsB oStranger;
    // The stranger lives on the stack, so a group that deleted it anyway would free memory that
    // never came from the heap.
    oGroup.DeleteSetting(oStranger);
    EXPECT_EQ(oGroup.GetSettings().GetCount(), 2u);
    EXPECT_EQ(oCounter.m_uCount, 3u);
    EXPECT_TRUE(oLog.Has("DeleteSetting: the settings are not in the group"));

    // The clone moves up from place 1 to place 0. rFirst refers to a deleted object from here on.
    oGroup.DeleteSetting(rFirst);
    ASSERT_EQ(oGroup.GetSettings().GetCount(), 1u);
    EXPECT_EQ(oGroup.GetSettings()[0], pClone);
    EXPECT_EQ(oCounter.m_uCount, 4u);

    // Unlike DeleteSetting, Clear does not call the callback: the count stays at 4.
    oGroup.Clear();
    EXPECT_TRUE(oGroup.GetSettings().IsEmpty());
    EXPECT_EQ(oCounter.m_uCount, 4u);
}

TEST(xRsSettingsGroupTest, PoolsReBindWhenTheClassesMatchAndAreRebuiltOtherwise)
{
    xStartReflectionForTests();
    xCTestGroup oGroup;
    xCRecordingPool oPool;
    xCTestSettingsA& rA1 = _NewSettings<xCTestSettingsA>(1);
    oGroup.AddSetting(rA1);
    oGroup.AddSetting(_NewSettings<xCTestSettingsA>(2));
    // An empty group with an empty pool does nothing.
    xCTestGroup().SynchronizeRuntimePool(oPool);
    // The log is shared by all tests of the file, so what earlier steps left in it has to go
    // before the comparison.
    s_sLog.clear();
    oGroup.SynchronizeRuntimePool(oPool);
    EXPECT_EQ(s_sLog, "+A+A");
    ASSERT_EQ(oPool.GetRuntimes().GetCount(), 2u);
    xITestRuntime* const pFirst = &oPool.Get(0);
    EXPECT_EQ(pFirst->GetSettings(), &rA1);
    // Being bound to its settings counts as one change for a new runtime.
    EXPECT_EQ(pFirst->m_uChanges, 1u);

    // Same classes in the same places: the runtimes stay and are bound anew.
    s_sLog.clear();
    // The list goes from 1, 2 to 2, 3. Both places still hold class A, and only the class in each
    // place matters, not which settings object is there.
    oGroup.DeleteSetting(rA1);
    oGroup.AddSetting(_NewSettings<xCTestSettingsA>(3));
    oGroup.SynchronizeRuntimePool(oPool);
    EXPECT_EQ(s_sLog, "");
    EXPECT_EQ(&oPool.Get(0), pFirst);
    EXPECT_EQ(pFirst->GetSettings(), oGroup.GetSettings()[0]);
    // Binding anew calls OnSettingsChanged again, which is how a kept runtime learns that it has
    // other settings.
    EXPECT_EQ(pFirst->m_uChanges, 2u);
    EXPECT_EQ(oPool.Get(1).GetSettings(), oGroup.GetSettings()[1]);

    // Another class in a place: every runtime is rebuilt, removed before destroyed.
    oGroup.AddSetting(_NewSettings<xCTestSettingsB>(4));
    // The list is A, A, B against a pool of A, A. The two old runtimes go one by one, each removed
    // and then destroyed, before three new ones are added; pFirst is dangling afterwards.
    oGroup.SynchronizeRuntimePool(oPool);
    EXPECT_EQ(s_sLog, "-A~A-A~A+A+A+B");
    ASSERT_EQ(oPool.GetRuntimes().GetCount(), 3u);
    EXPECT_EQ(oPool.Get(2).GetSettings(), oGroup.GetSettings()[2]);
    EXPECT_EQ(oPool.Get(2).m_uChanges, 1u);

    s_sLog.clear();
    oGroup.Clear();
    // The pool follows the list only when synchronized. With no settings left, its runtimes go in
    // the order of their places.
    oGroup.SynchronizeRuntimePool(oPool);
    EXPECT_EQ(s_sLog, "-A~A-A~A-B~B");
    EXPECT_TRUE(oPool.GetRuntimes().IsEmpty());
}

TEST(xRsSettingsGroupTest, SettingsWithoutACreatableRuntimeGetNone)
{
    xStartReflectionForTests();
    xCLogCapture oLog;
    xCAbstractRuntimeSettings oSettings;
    EXPECT_EQ(oSettings.CreateRuntimeInstance(), nullptr);
    EXPECT_TRUE(oLog.Has("Settings xCAbstractRuntimeSettings name no runtime class that can be created"));

    xCTestGroup oGroup;
    oGroup.AddSetting(_NewSettings<xCAbstractRuntimeSettings>(1));
    oGroup.AddSetting(_NewSettings<xCTestSettingsB>(2));
    xCRecordingPool oPool;
    s_sLog.clear();
    oGroup.SynchronizeRuntimePool(oPool);
    // Settings without a runtime are passed over and do not stop those after them. Places in the
    // pool and in the list then differ: runtime 0 belongs to settings 1.
    EXPECT_EQ(s_sLog, "+B");
    ASSERT_EQ(oPool.GetRuntimes().GetCount(), 1u);
    EXPECT_EQ(oPool.Get(0).GetSettings(), oGroup.GetSettings()[1]);
}

TEST(xRsSettingsGroupTest, PoolsWalkTheirRuntimesAndDeleteOnlyTheirOwn)
{
    xStartReflectionForTests();
    xCLogCapture oLog;
    xCRecordingPool oPool;
    // Runtimes can be pooled without settings. The pool owns them, so they come from the heap and
    // are not deleted here.
    oPool.Add(*new xCTestRuntimeA());
    oPool.Add(*new xCTestRuntimeB());
    xCCountingTraverser oRefusing(false), oAccepting(true);
    // The walk returns the traverser's refusal and goes no further; it returns true when no
    // runtime was refused.
    EXPECT_FALSE(oPool.TraverseRuntimes(oRefusing));
    EXPECT_EQ(oRefusing.m_uVisits, 1u);
    EXPECT_TRUE(oPool.TraverseRuntimes(oAccepting));
    EXPECT_EQ(oAccepting.m_uVisits, 2u);

    // Of the same class as the first pooled runtime, so the pool has to look for the object itself
    // and not for its class. It is on the stack and must not be deleted.
    xCTestRuntimeA oStranger;
    oPool.RemoveAndDelete(oStranger);
    EXPECT_EQ(oPool.GetRuntimes().GetCount(), 2u);
    EXPECT_TRUE(oLog.Has("RemoveAndDelete: the runtime is not in the pool"));

    // Adding the two runtimes has already written "+A+B".
    s_sLog.clear();
    oPool.RemoveAndDelete(*oPool.GetRuntimes()[0]);
    EXPECT_EQ(s_sLog, "-A~A");
    ASSERT_EQ(oPool.GetRuntimes().GetCount(), 1u);
    EXPECT_EQ(oPool.GetRuntimes()[0]->GetClassId(), 0x7E57D002u);
}

TEST(xRsSettingsGroupTest, GroupsRoundTripWithTheirSettingsInBothForms)
{
    xStartReflectionForTests();
    xCTestGroup oGroup;
    oGroup.AddSetting(_NewSettings<xCTestSettingsB>(5));
    oGroup.AddSetting(_NewSettings<xCTestSettingsA>(6));
    // B is stored before A, each with its own value, so a copy that mixed up order, class or value
    // would be noticed.
    xSTestRoundTrip const oCopies = xTestRoundTrip(oGroup);
    EXPECT_TRUE(oCopies.m_bText);
    EXPECT_TRUE(oCopies.m_bBinary);
    for (xISerializable const* pCopy : {oCopies.m_pFromText, oCopies.m_pFromBinary})
    {
        auto const* const pRead = dynamic_cast<xCTestGroup const*>(pCopy);
        ASSERT_NE(pRead, nullptr);
        ASSERT_EQ(pRead->GetSettings().GetCount(), 2u);
        EXPECT_NE(dynamic_cast<xCTestSettingsB const*>(pRead->GetSettings()[0]), nullptr);
        EXPECT_NE(dynamic_cast<xCTestSettingsA const*>(pRead->GetSettings()[1]), nullptr);
        EXPECT_EQ(_ValueAt(*pRead, 0), 5);
        EXPECT_EQ(_ValueAt(*pRead, 1), 6);
        // The listener has to be the copy that was read, not oGroup, or changes of loaded settings
        // would be reported by the wrong group.
        for (xIRsSettings const* pSettings : pRead->GetSettings())
            EXPECT_EQ(pSettings->GetListener(), pRead);
    }
    // The copies belong to the caller, and destroying a group takes its settings with it.
    xTestDestroyObjects({oCopies.m_pFromText, oCopies.m_pFromBinary});
}

TEST(xRsSettingsGroupTest, LoadingDropsSettingsOfAnotherKindAndReplacesTheFormerList)
{
    xStartReflectionForTests();
    xCLogCapture oLog;
    xCTestGroup oGroup;
    oGroup.AddSetting(_NewSettings<xCTestSettingsB>(1));
    xCTestSettingsA* const pKept = &_NewSettings<xCTestSettingsA>(2);
    // A loader fed by hand: first the number of entries, then one pointer for each, in the order
    // the group reads them.
    xCTestRecordSerializer oLoader(false);
    oLoader.AddUInt(3);
    oLoader.AddPointer(pKept);
    oLoader.AddPointer(new xCForeignSettings());
    oLoader.AddPointer(nullptr);
    // Dropping an entry makes the result false, yet the load runs to its end: the valid entry
    // stays, and the group's former settings of class B are gone.
    EXPECT_FALSE(oGroup.Serialize(oLoader));
    ASSERT_EQ(oGroup.GetSettings().GetCount(), 1u);
    EXPECT_EQ(oGroup.GetSettings()[0], pKept);
    EXPECT_EQ(pKept->GetListener(), &oGroup);
    EXPECT_TRUE(oLog.Has("Serialize: settings xCForeignSettings do not belong to a group of xITestSettings: dropped"));
    EXPECT_TRUE(oLog.Has("Serialize: settings (null) do not belong to a group of xITestSettings: dropped"));
}
