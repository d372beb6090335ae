// The game's script methods: reached through the game's meta class by
// member id, reading the input module's state of the frame.
#include "Common/Basis/Reflection/xMetaClass.h"
#include "Common/Basis/Reflection/xMetaMethod.h"
#include "Common/Basis/Reflection/xMetaTypeOf.h"
#include "Common/Basis/Reflection/xRegisterClass.h"
#include "Common/Basis/Reflection/xSharedMetaTypes.h"
#include "Common/Basis/Values/xVariant.h"
#include "Tests/Basis/Engine/xEngineTestDoubles.h"
#include "Tests/Basis/Input/xInputTestFixture.h"
#include "Tests/Support/xStartReflection.h"


namespace
{
// Drives the game's script methods with simulated input. SetKey and SetStick write the global key
// and pad states, and the methods of m_oGame read them back, either called directly or found by id
// through Method and invoked by AskKey. The input state lives outside the game object, so the
// tests let go of the keys and the stick they used.
class xCGameScriptTest : public xCInputModuleTest
{
protected:
    static void SetUpTestSuite() { xStartReflectionForTests(); }

    static xIMetaMethod const& Method(xUInt32 id)
    {
        xIMetaMethod const* const pMethod = xCTRegisterClass<xIGame>::MetaClass()->FindMethod(id, false);
        EXPECT_NE(pMethod, nullptr) << std::hex << id;
        return *pMethod;
    }
    // A key query by reflection, as level data makes it.
    bool AskKey(xUInt32 id, char const* name)
    {
        xCVariant aArguments[1];
        // The argument is the address of the parameter name, since the value type is the pointer
        // itself. The variant does not copy it, and name stays alive until Invoke has returned.
        aArguments[0].Construct(&name, *xTGetValueMetaTypeOf<char const*>(), false);
        xCVariant oResult;
        EXPECT_TRUE(Method(id).Invoke(&m_oGame, xCTBuffer<xCVariant>(aArguments, 1), &oResult)) << name;
        bool const* const pResult = oResult.GetPtr<bool>();
        // A result that is not a bool reads as false. A failed Invoke is reported by the check
        // above, so it cannot pass unnoticed as a "no".
        return pResult && *pResult;
    }
    // The key's state of a new frame, as the input module's step leaves it.
    void SetKey(unsigned key, bool down)
    {
        // The clock moves on before the update, so each call counts as a frame of its own.
        // Pressing two keys with two calls takes two frames, 0.2 in all.
        m_oKeyTime.Increment(0.1f);
        g_aInputKeyStates[key].Update(m_oKeyTime, down);
    }
    static void SetStick(unsigned axis, float value) { g_oInputModule.GrabFirstPadState().m_aAxes[axis].SetValue(value); }

    xCTestGame m_oGame;
    xSTime m_oKeyTime;
};

// Methods are looked up by these numbers and not by name, so they must match the ids the game's
// methods are registered with.
constexpr xUInt32 c_u32IsKeyDown = 0x025DB9AC;
constexpr xUInt32 c_u32IsKeyJustStroke = 0x025DB9B0;
constexpr xUInt32 c_u32IsKeyJustReleased = 0x025DB9AE;
} // namespace

TEST_F(xCGameScriptTest, KeyQueriesFindKeysByLabelThroughTheirMemberIds)
{
    SetKey(xSInputKey::KEY_Up, true);
    EXPECT_TRUE(AskKey(c_u32IsKeyDown, "up"));
    EXPECT_TRUE(AskKey(c_u32IsKeyDown, "UP"));
    EXPECT_TRUE(AskKey(c_u32IsKeyJustStroke, "Up"));
    EXPECT_FALSE(AskKey(c_u32IsKeyJustReleased, "Up"));
    // Unknown and empty names answer false without failing the call. KEY_Down exists too, but is
    // not pressed here.
    for (char const* szName : {"None", "", "no such key", "Down"})
        EXPECT_FALSE(AskKey(c_u32IsKeyDown, szName)) << szName;

    // A stroke a window already ate is hidden; the key is still down.
    xCInputModule::SetKeyStateEatenThisFrame(xSInputKey::KEY_Up);
    EXPECT_TRUE(AskKey(c_u32IsKeyDown, "Up"));
    EXPECT_FALSE(AskKey(c_u32IsKeyJustStroke, "Up"));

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
    // The method returns a reference to the same vector on every call, so a later call overwrites
    // an earlier result. The tests below copy the vector where they read more than one component.
    xCVec3 const& vFirst = m_oGame.Sc_GetInputsDirection();
    EXPECT_EQ(&vFirst, &m_oGame.Sc_GetInputsDirection());

    SetKey(xSInputKey::KEY_Up, true);
    SetKey(xSInputKey::KEY_Left, true);
    xCVec3 const vUpLeft = m_oGame.Sc_GetInputsDirection();
    // Up and left add 1 on each axis, a length of about 1.414. Normalised, each component is 1 /
    // 1.414 = 0.7071, so diagonals are no faster than straight lines.
    EXPECT_NEAR(vUpLeft.m_fX, 0.70710678f, 1e-5f);
    EXPECT_NEAR(vUpLeft.m_fZ, 0.70710678f, 1e-5f);
    SetKey(xSInputKey::KEY_Left, false);
    SetKey(xSInputKey::KEY_Down, true);
    // Opposite keys cancel to a zero vector, which has no direction and must come back as zero
    // instead of being divided by its length.
    xCVec3 const vOpposite = m_oGame.Sc_GetInputsDirection();
    EXPECT_EQ(vOpposite.m_fX, 0.0f);
    EXPECT_EQ(vOpposite.m_fZ, 0.0f);
    SetKey(xSInputKey::KEY_Up, false);
    SetKey(xSInputKey::KEY_Down, false);

    // Below 0.1 the stick is ignored, and exactly 0.1 already counts. It then comes through as 0.1
    // and is not stretched to length 1, so a slight push stays slight.
    SetStick(xSInputPadAxis::LeftStickUp, 0.09f);
    EXPECT_EQ(m_oGame.Sc_GetInputsDirection().m_fZ, 0.0f);
    SetStick(xSInputPadAxis::LeftStickUp, 0.1f);
    EXPECT_FLOAT_EQ(m_oGame.Sc_GetInputsDirection().m_fZ, 0.1f);
    // The camera form turns the same input into the camera's flat axes.
    m_oGame.GrabCamera().SetPos(xCVec3(0.0f, 5.0f, 0.0f));
    m_oGame.GrabCamera().SetLookAt(xCVec3(1.0f, 0.0f, 0.0f), true);
    // The camera's forward, flattened to the ground, is +x. The 0.1 that was on z above therefore
    // arrives on x, and the camera's height adds nothing to y.
    xCVec3 const vCamera = m_oGame.Sc_GetInputsCameraDirection();
    EXPECT_FLOAT_EQ(vCamera.m_fX, 0.1f);
    EXPECT_EQ(vCamera.m_fY, 0.0f);
    // The pad state is global, so the stick is centred again before the test ends.
    SetStick(xSInputPadAxis::LeftStickUp, 0.0f);
}

TEST_F(xCGameScriptTest, WithoutARayTheMousePlaneAnswersTheZeroConstant)
{
    // Compares addresses: the method must return the shared constant itself, not just a vector
    // that equals zero.
    EXPECT_EQ(&m_oGame.Sc_GetMousePosOnPlane(0.0f), &xCVec3::Null);
}
