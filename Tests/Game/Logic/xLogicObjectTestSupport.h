// Fixtures of the placed logic-object tests: a scene of one level whose
// objects the test adds, method invocation by member id through a method
// reference, and a registered game call that counts its runs.
#pragma once

#include "Tests/Game/Scene/xGameSceneTestSupport.h"

#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Game/Logic/xGameCall.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Logic/xGoDelegate.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

// Counts its runs in a shared table under its name; registered, so the
// signal that holds it destroys it.
class xCCountingTestCall : public xIGameCall
{
    xMETA_CLASS(xCCountingTestCall, xIGameCall, 0x7E5A0001u);

public:
    static std::map<std::string, int>& Runs()
    {
        static std::map<std::string, int> s_oRuns;
        return s_oRuns;
    }
    void Call() override { ++Runs()[m_sName]; }

    std::string m_sName;
};

class xCLogicObjectTest : public xCGameSceneTest
{
protected:
    void SetUp() override
    {
        xCGameSceneTest::SetUp();
        xCCountingTestCall::Runs().clear();
        m_pLevel = &MakeLevel({"owner"});
        m_pOwner = &Object(*m_pLevel, 0);
    }

    // Adds the object to the level under the name; the level owns it.
    template <class T>
    T& Place(T* object, char const* name)
    {
        object->SetGoName(xCTStr<char>(name));
        m_pLevel->AddGameObject(*object);
        return *object;
    }
    void StartScene()
    {
        Scene().AddLevel(*m_pLevel, true);
        Scene().GameStart();
    }
    static void Count(xCGameCallSignal& signal, char const* name)
    {
        xCCountingTestCall* const pCall = new xCCountingTestCall();
        pCall->m_sName = name;
        signal.AddCall(*pCall, false);
    }
    static int Runs(char const* name)
    {
        auto const it = xCCountingTestCall::Runs().find(name);
        return it == xCCountingTestCall::Runs().end() ? 0 : it->second;
    }

    // Invokes the member of the named scene object through a method
    // reference; false when the reference finds no such method.
    bool Invoke(char const* target, xUInt32 id, std::vector<xCVariant> const& arguments, xCVariant* result = nullptr)
    {
        xCGoDelegate oDelegate;
        oDelegate.Initialize(*m_pOwner);
        oDelegate.GrabTarget().SetTargetName(xCTStr<char>((std::string("scene:") + target).c_str()));
        oDelegate.SetMethodId(id);
        oDelegate.Resolve();
        return oDelegate.TryInvoke(xCTBuffer<xCVariant>(const_cast<xCVariant*>(arguments.data()), unsigned(arguments.size())),
                                   result);
    }
    template <class T>
    static xCVariant Arg(T value)
    {
        xCVariant oValue;
        oValue.ConstructCopy(value);
        return oValue;
    }
    // A bool, int, unsigned or float result as a double; none for void.
    static std::optional<double> Number(xCVariant const& result)
    {
        if (result.IsEmpty())
            return std::nullopt;
        if (result.GetType() == xTGetValueMetaTypeOf<bool>())
            return *result.GetPtr<bool>() ? 1.0 : 0.0;
        if (result.GetType() == xTGetValueMetaTypeOf<int>())
            return *result.GetPtr<int>();
        if (result.GetType() == xTGetValueMetaTypeOf<unsigned>())
            return *result.GetPtr<unsigned>();
        if (result.GetType() == xTGetValueMetaTypeOf<float>())
            return *result.GetPtr<float>();
        return std::nullopt;
    }

    xCGameLevel* m_pLevel = nullptr;
    xCLoggingGo* m_pOwner = nullptr;
};
