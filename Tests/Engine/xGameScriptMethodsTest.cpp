// The game's script methods: reached through the game's meta class by
// member id, reading the input module's state of the frame.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Basis/Values/xVariant.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Input/xInputModule.h"
#include "Tests/Engine/xEngineTestDoubles.h"
#include "Tests/Support/xInputTestFixture.h"
#include "Tests/Support/xStartReflection.h"


namespace
{
// Exercises the game's script methods on a test game against input state written straight into the
// input module: key states, the first pad's axes and the mouse delta. Key queries go the long way,
// from member id through the meta class to an invoke with variants; directions, mouse and desktop
// methods are called directly on the game. The input state is global while the game belongs to one
// test, so tests that set the stick, the mouse delta or the engine's window put them back at their
// end.
class xCGameScriptTest : public xCInputModuleTest
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    static xIMetaMethod const& Method(xUInt32 id)
    {
        // The id is printed in hex on failure, so that it can be matched with the ids written in
        // the tests.
        xIMetaMethod const* const pMethod = xCTRegisterClass<xIGame>::MetaClass()->FindMethod(id, false);
        EXPECT_NE(pMethod, nullptr) << std::hex << id;
        return *pMethod;
    }
    // A key query by reflection, as level data makes it.
    bool AskKey(xUInt32 id, char const* name)
    {
        xCVariant aArguments[1];
        // The value is the pointer itself, so the variant is given the address of the pointer and
        // the meta type that says what lies there.
        aArguments[0].Construct(&name, *xTGetValueMetaTypeOf<char const*>(), false);
        xCVariant oResult;
        EXPECT_TRUE(Method(id).Invoke(&m_oGame, xCTBuffer<xCVariant>(aArguments, 1), &oResult)) << name;
        // A result that holds no bool counts as false, so only the queries expected to be true
        // prove that a bool came back.
        bool const* const pResult = oResult.GetPtr<bool>();
        return pResult && *pResult;
    }
    // The key's state of a new frame, as the input module's step leaves it.
    void SetKey(unsigned key, bool down)
    {
        // Time moves on before the update, so each call is a later frame than the one before, even
        // for two keys set in a row.
        m_oKeyTime.Increment(0.1f);
        g_aInputKeyStates[key].Update(m_oKeyTime, down);
    }
    static void SetStick(unsigned axis, float value) { g_oInputModule.GrabFirstPadState().m_aAxes[axis].SetValue(value); }

    xCTestGame m_oGame;
    xSTime m_oKeyTime;
};

// The ids are spelled out rather than asked of the class, so a method registered under another id
// fails here.
constexpr xUInt32 c_u32IsKeyDown = 0x025DB9AC;
constexpr xUInt32 c_u32IsKeyJustStroke = 0x025DB9B0;
constexpr xUInt32 c_u32IsKeyJustReleased = 0x025DB9AE;
} // namespace

TEST_F(xCGameScriptTest, KeyQueriesFindKeysByLabelThroughTheirMemberIds)
{
    SetKey(xSInputKey::KEY_Up, true);
    // Three spellings of one label reach the same key: the lookup ignores case.
    EXPECT_TRUE(AskKey(c_u32IsKeyDown, "up"));
    EXPECT_TRUE(AskKey(c_u32IsKeyDown, "UP"));
    EXPECT_TRUE(AskKey(c_u32IsKeyJustStroke, "Up"));
    EXPECT_FALSE(AskKey(c_u32IsKeyJustReleased, "Up"));
    for (char const* szName : {"None", "", "no such key", "Down"})
        EXPECT_FALSE(AskKey(c_u32IsKeyDown, szName)) << szName;

    // A stroke a window already ate is hidden; the key is still down.
    xCInputModule::SetKeyStateEatenThisFrame(xSInputKey::KEY_Up);
    EXPECT_TRUE(AskKey(c_u32IsKeyDown, "Up"));
    EXPECT_FALSE(AskKey(c_u32IsKeyJustStroke, "Up"));

    // Eating the stroke does not swallow the release that follows it.
    SetKey(xSInputKey::KEY_Up, false);
    EXPECT_FALSE(AskKey(c_u32IsKeyDown, "Up"));
    EXPECT_TRUE(AskKey(c_u32IsKeyJustReleased, "Up"));
}

TEST_F(xCGameScriptTest, EveryScriptMethodIsRegisteredInItsCategory)
{
    for (xUInt32 u32Id : {0x016C7CCCu, 0x0170A2A9u, 0x0170A33Du, 0x02A12FBBu, 0x02A13850u, 0x025DB9ACu, 0x025DB9B0u,
                          0x025DB9AEu, 0x027C1236u, 0x027C1237u, 0x027C1238u, 0x027C1245u})
        EXPECT_TRUE(Method(u32Id).GetCategory().Equals("Localization"_xs)) << std::hex << u32Id;
}

TEST_F(xCGameScriptTest, InputDirectionsNormaliseKeysButNotTheStick)
{
    // The answer is a reference to one object that each call fills again, so the results compared
    // below are copied first.
    xCVec3 const& vFirst = m_oGame.Sc_GetInputsDirection();
    EXPECT_EQ(&vFirst, &m_oGame.Sc_GetInputsDirection());

    SetKey(xSInputKey::KEY_Up, true);
    SetKey(xSInputKey::KEY_Left, true);
    xCVec3 const vUpLeft = m_oGame.Sc_GetInputsDirection();
    // Up gives Z = 1 and Left gives X = 1; the sum (1, 0, 1) has length 1.41421, which leaves
    // 0.70711 on each axis.
    EXPECT_NEAR(vUpLeft.m_fX, 0.70710678f, 1e-5f);
    EXPECT_NEAR(vUpLeft.m_fZ, 0.70710678f, 1e-5f);
    SetKey(xSInputKey::KEY_Left, false);
    SetKey(xSInputKey::KEY_Down, true);
    // Up is still held, so it cancels Down. The zero sum must come out as exact zeros, not as the
    // NaN that dividing by its length would give.
    xCVec3 const vOpposite = m_oGame.Sc_GetInputsDirection();
    EXPECT_EQ(vOpposite.m_fX, 0.0f);
    EXPECT_EQ(vOpposite.m_fZ, 0.0f);
    SetKey(xSInputKey::KEY_Up, false);
    SetKey(xSInputKey::KEY_Down, false);

    // The stick has a dead zone: 0.09 is dropped, while 0.1 passes whole, neither rescaled from
    // the edge of the zone nor stretched to length 1.
    SetStick(xSInputPadAxis::LeftStickUp, 0.09f);
    EXPECT_EQ(m_oGame.Sc_GetInputsDirection().m_fZ, 0.0f);
    SetStick(xSInputPadAxis::LeftStickUp, 0.1f);
    EXPECT_FLOAT_EQ(m_oGame.Sc_GetInputsDirection().m_fZ, 0.1f);
    // The camera form turns the same input into the camera's flat axes.
    m_oGame.GrabCamera().SetPos(xCVec3(0.0f, 5.0f, 0.0f));
    // The view runs along (1, -5, 0). Flattened and brought back to length 1 it is (1, 0, 0), so
    // the stick's 0.1 arrives whole on X; without the second step it would be about 0.02.
    m_oGame.GrabCamera().SetLookAt(xCVec3(1.0f, 0.0f, 0.0f), true);
    xCVec3 const vCamera = m_oGame.Sc_GetInputsCameraDirection();
    EXPECT_FLOAT_EQ(vCamera.m_fX, 0.1f);
    EXPECT_EQ(vCamera.m_fY, 0.0f);
    SetStick(xSInputPadAxis::LeftStickUp, 0.0f);
}

TEST_F(xCGameScriptTest, WithoutARayTheMousePlaneAnswersTheZeroConstant)
{
    // Addresses are compared: with no window to cast a ray from, the answer is the shared constant
    // itself, not a copy of it.
    EXPECT_EQ(&m_oGame.Sc_GetMousePosOnPlane(0.0f), &xCVec3::Null);
}

namespace
{
// An engine whose main render window the test chooses.
class xCScriptTestEngine : public xCTestEngine
{
public:
    void SetMainWindow(xIRenderWindow* window) { _SetMainRenderWindow(window); }
};
} // namespace

TEST_F(xCGameScriptTest, MousePlaneMeetsTheRayOfTheWindowAndAnswersZeroWhenParallel)
{
    xCScriptTestEngine oEngine;
    xCTestRenderWindow oWindow(xCUInt2(640, 480));
    oEngine.SetMainWindow(&oWindow);
    xCCamera& rCamera = m_oGame.GrabCamera();
    rCamera.SetOrthographic(true);
    rCamera.SetPos(xCVec3(0.0f, 10.0f, 0.0f));
    rCamera.SetLookAt(xCVec3(0.0f, 0.0f, 5.0f), true);

    // The ray leaves (0, 10, 0) along (0, -10, 5). It comes down to height 2 after 0.8 of that
    // way, at Z = 0.8 * 5 = 4.
    xCVec3 const& vHit = m_oGame.Sc_GetMousePosOnPlane(2.0f);
    EXPECT_NE(&vHit, &xCVec3::Null);
    EXPECT_NEAR(vHit.m_fX, 0.0f, 1e-5f);
    EXPECT_NEAR(vHit.m_fY, 2.0f, 1e-5f);
    EXPECT_NEAR(vHit.m_fZ, 4.0f, 1e-4f);

    // Looking along the plane: the zero constant, not the previous result.
    rCamera.SetLookAt(xCVec3(0.0f, 10.0f, 5.0f), true);
    xCVec3 const& vParallel = m_oGame.Sc_GetMousePosOnPlane(2.0f);
    EXPECT_EQ(&vParallel, &xCVec3::Null);
    // The value is checked too, as a hit written into the constant would still have the right
    // address.
    EXPECT_EQ(vParallel, xCVec3(0.0f, 0.0f, 0.0f));
    // The window is declared after the engine and so dies first; the engine must not keep a
    // pointer to it.
    oEngine.SetMainWindow(nullptr);
}

TEST_F(xCGameScriptTest, MouseLastMoveIsThePointerDeltaInPixels)
{
    g_oInputMousePosState.m_vDelta = xCVec2(3.0f, -4.0f);
    xCVec3 const& vMove = m_oGame.Sc_GetMouseLastMove();
    // The delta keeps its signs, Y included, and Z is filled with 0.
    EXPECT_EQ(vMove, xCVec3(3.0f, -4.0f, 0.0f));
    EXPECT_EQ(&vMove, &m_oGame.Sc_GetMouseLastMove());
    g_oInputMousePosState.m_vDelta = xCVec2();
}

TEST_F(xCGameScriptTest, DesktopIsTheMainWindowsDesktop)
{
    EXPECT_EQ(m_oGame.Sc_GetDesktop(), xCTypedPtr()) << "no engine";
    xCScriptTestEngine oEngine;
    xCTestRenderWindow oWindow;
    oEngine.SetMainWindow(&oWindow);
    EXPECT_EQ(m_oGame.Sc_GetDesktop(), xCTypedPtr()) << "a window without desktop";
    int iDesktop = 0;
    // The address of an int stands in for a desktop, which works only while the pointer is passed
    // on and never followed. The class in the answer must therefore come from the pointer's
    // declared type, not from the object.
    oWindow.m_pDesktop = reinterpret_cast<xCUIWindow*>(&iDesktop);
    xCTypedPtr const oDesktop = m_oGame.Sc_GetDesktop();
    EXPECT_EQ(oDesktop.m_pObject, &iDesktop);
    EXPECT_EQ(oDesktop.m_pClass, g_oMetaClassLister.FindMetaClassByName("xCUIWindow"));
    oWindow.m_pDesktop = nullptr;
    oEngine.SetMainWindow(nullptr);
}

TEST_F(xCGameScriptTest, MethodsCarryTheirArgumentNamesAndResultTypes)
{
    struct xSCase
    {
        xUInt32 u32Id;
        char const* szArgument; // null: none
        xIMetaType const* pResult; // null: nothing returned, not checked
    };
    xSCase const aCases[] = {
        {0x0170A33D, nullptr, _xTGetResultMetaType<xCVec3 const&>()},
        {0x02A12FBB, "PlaneHeight", _xTGetResultMetaType<xCVec3 const&>()},
        {0x02A13850, nullptr, _xTGetResultMetaType<xCTypedPtr>()},
        {0x025DB9AC, "KeyName", _xTGetResultMetaType<bool>()},
        {0x027C1245, "TextMessage", nullptr},
    };
    for (xSCase const& c : aCases)
    {
        // The trace shows the id in decimal: 0x025DB9AC appears as 39696812.
        SCOPED_TRACE(std::to_string(c.u32Id));
        xIMetaMethod const& rMethod = Method(c.u32Id);
        if (c.pResult)
        {
            EXPECT_EQ(rMethod.GetResult().GetValueType(), c.pResult);
        }
        if (c.szArgument)
        {
            // An assert, not an expectation: the next line reads argument 0, which must exist.
            ASSERT_EQ(rMethod.GetArgumentCount(), 1u);
            EXPECT_STREQ(rMethod.GetArgument(0)->GetName().Sz(), c.szArgument);
        }
        else
            EXPECT_EQ(rMethod.GetArgumentCount(), 0u);
    }
}
