// The game's script methods: input queries, desktop, logging and message box,
// published through the game's meta class for level data and game calls.
#include "Common/Basis/Reflection/xMetaClassBuilder.h"
#include "Common/Basis/Reflection/xMetaClassLister.h"
#include "Common/Basis/Reflection/xMetaMember.h"
#include "Common/Engine/xEngine.h"
#include "Common/Engine/xGame.h"
#include "Common/Input/xInputKeyState.h"
#include "Common/Input/xInputKeys.h"
#include "Common/Input/xInputModule.h"
#include "Common/Input/xInputPad.h"
#include "Common/Kernel/Application/xPlatformServices.h"
#include "Common/Kernel/Locale/xUnit.h"
#include "Common/Math/Volumes/xPlane.h"
#include "Common/Render/Windows/xRenderWindow.h"

namespace
{
// Keys first (normalised when two or more add up), then the first pad's left
// stick, which is not normalised.
xCVec3 ComputeInputsDirection(xCVec3 const& forward, xCVec3 const& left)
{
    // Sums the axis of each pressed key, evens out the length, then adds the stick on top. The
    // total can therefore be longer than 1: the Up key together with a stick reading of 1 upwards
    // gives length 2.
    xCVec3 vDirection;
    unsigned uKeys = 0;
    struct
    {
        unsigned m_uKey;
        xCVec3 m_vAxis;
    } const aKeys[] = {{xSInputKey::KEY_Up, forward},
                       {xSInputKey::KEY_Down, -forward},
                       {xSInputKey::KEY_Left, left},
                       {xSInputKey::KEY_Right, -left}};
    for (auto const& oKey : aKeys)
        if (xCInputModule::GetKeyState(oKey.m_uKey).IsPressed())
        {
            vDirection += oKey.m_vAxis;
            ++uKeys;
        }
    // With forward (0, 0, 1) and left (1, 0, 0), Up and Left add up to (1, 0, 1), which becomes
    // about (0.71, 0, 0.71), so diagonals are no faster than one key. Up and Down cancel out, and
    // the norm test keeps that zero vector from being normalised.
    if (uKeys >= 2 && vDirection.GetSquareNorm() > 3e-6f)
        vDirection.SelfNormalize();
    xCInputPadState const& oPad = xCInputModule::GetFirstPadState();
    // Readings below 0.1 count as zero and the others pass unscaled: 0.09 gives 0, while 0.5 stays
    // 0.5.
    auto const Axis = [&oPad](unsigned axis) {
        float const fValue = oPad.GetAxis(axis).GetValue();
        return fValue < 0.1f ? 0.0f : fValue;
    };
    // Each stick direction is an axis of its own, so the difference of two opposite ones gives the
    // signed amount: 0.7 left and 0 right move 0.7 along left.
    vDirection += left * (Axis(xSInputPadAxis::LeftStickLeft) - Axis(xSInputPadAxis::LeftStickRight));
    vDirection += forward * (Axis(xSInputPadAxis::LeftStickUp) - Axis(xSInputPadAxis::LeftStickDown));
    return vDirection;
}

// Null for an unknown text, an empty one and "None".
xCInputKeyState const* FindKeyState(char const* keyName)
{
    if (!keyName)
        return nullptr;
    xSInputKey::EType const eKey = xSInputKey::FindFromLabel(xCTStr<char>(keyName));
    // Values from KEY_Count on are refused along with KEY_None, so GetKeyState is asked only for
    // ids inside the enumeration.
    if (eKey == xSInputKey::KEY_None || eKey >= xSInputKey::KEY_Count)
        return nullptr;
    return &xCInputModule::GetKeyState(eKey);
}
} // namespace

xCVec3 const& xIGame::Sc_GetInputsCameraDirection()
{
    // The method returns a reference, so the result has to outlive the call. Each call overwrites
    // it, and a caller that needs the value later must copy it first. The same holds for the
    // static results of the methods below.
    static xCVec3 s_vResult;
    s_vResult = ComputeInputsDirection(m_oCamera.GetAtDirFlat(), m_oCamera.GetLeftDirFlat());
    return s_vResult;
}

xCVec3 const& xIGame::Sc_GetInputsDirection()
{
    static xCVec3 s_vResult;
    // Fixed world axes with +Z forward and +X left, the same handedness as the camera's flat
    // directions. A camera looking along +Z gives the same result in both methods.
    s_vResult = ComputeInputsDirection(xCVec3(0.0f, 0.0f, 1.0f), xCVec3(1.0f, 0.0f, 0.0f));
    return s_vResult;
}

xCVec3 const& xIGame::Sc_GetMouseLastMove()
{
    static xCVec3 s_vResult;
    xCInputMousePosState const& oMouse = xCInputModule::GetMousePosState();
    s_vResult = xCVec3(oMouse.m_vDelta.m_fX, oMouse.m_vDelta.m_fY, 0.0f);
    return s_vResult;
}

xCVec3 const& xIGame::Sc_GetMousePosOnPlane(float planeHeight)
{
    static xCVec3 s_vResult;
    xIEngine const* const pEngine = xIEngine::GetInstance();
    xIRenderWindow const* const pWindow = pEngine ? pEngine->GetMainRenderWindow() : nullptr;
    xCVec3 vNear, vFar;
    // Without a main window or a ray the shared zero vector is returned and s_vResult keeps its
    // older hit. The caller cannot tell this from a real hit at the origin.
    if (!pWindow || !pWindow->GetRayFromScreenCoordinates(m_oCamera, xCInputModule::GetMousePosState().m_vPosition,
                                                          vNear, vFar))
        return xCVec3::Null;
    // The unbounded line through both points against the plane y = height.
    xCVec3 vHit;
    // Since the line has no ends, the hit may lie beyond the far point: near (0, 10, 0) and far
    // (0, 5, 5) meet height 0 at (0, 0, 10). A line parallel to the plane has no single hit and
    // ends in the zero vector.
    if (!xCPlane(xCVec3::UnitY, planeHeight).GetIntersectionWithLine(vNear, vFar, vHit))
        return xCVec3::Null;
    s_vResult = vHit;
    return s_vResult;
}

xCTypedPtr xIGame::Sc_GetDesktop()
{
    xIEngine const* const pEngine = xIEngine::GetInstance();
    xIRenderWindow const* const pWindow = pEngine ? pEngine->GetMainRenderWindow() : nullptr;
    xCUIWindow* const pDesktop = pWindow ? pWindow->GetDesktop() : nullptr;
    // An empty typed pointer stands for no engine, no main window or no desktop alike.
    if (!pDesktop)
        return xCTypedPtr();
    // The UI window class is only declared at this layer: typed by the class
    // registered under its name.
    return xCTypedPtr(pDesktop, g_oMetaClassLister.FindMetaClassByName("xCUIWindow"));
}

bool xIGame::Sc_IsKeyDown(char const* keyName)
{
    xCInputKeyState const* const pState = FindKeyState(keyName);
    return pState && pState->IsPressed();
}

bool xIGame::Sc_IsKeyJustStroke(char const* keyName)
{
    // A stroke already eaten in this frame is not reported, and releases follow the same rule.
    // Sc_IsKeyDown has no such test and reports a held key even when it was eaten.
    xCInputKeyState const* const pState = FindKeyState(keyName);
    return pState && pState->IsJustStroke() && !pState->IsEatenThisFrame();
}

bool xIGame::Sc_IsKeyJustReleased(char const* keyName)
{
    xCInputKeyState const* const pState = FindKeyState(keyName);
    return pState && pState->IsJustReleased() && !pState->IsEatenThisFrame();
}

// Script logging is not part of the Android build.
void xIGame::Sc_Log(char const*) {}
void xIGame::Sc_LogWarning(char const*) {}
void xIGame::Sc_LogError(char const*) {}

void xIGame::Sc_MessageBox(char const* textMessage)
{
    xPlatform::MessageBoxOk(textMessage, "Message");
}

void xIGame::StaticConstructor(xCMetaClass& meta)
{
    xCMetaClassBuilder oClass(meta);
    oClass.Label("Game"_xs);
    // The current category is a global that outlives this call, so it is saved here and put back
    // at the end. A return in between would leave the changed category to whatever is registered
    // next.
    xCTStr<char> const sSavedCategory = g_sCurrentCategory;
    g_sCurrentCategory = "Localization"_xs;
    xMETA_METHOD(oClass, 0x016C7CCC, Sc_GetInputsCameraDirection)
        .SetHelp("Return pad/key direction translated into to 3d camera"_xs);
    xMETA_METHOD(oClass, 0x0170A2A9, Sc_GetInputsDirection).SetHelp("Return pad/key inputs directly (on X,Z)"_xs);
    // The returned member is kept by reference because its result needs a label and a unit as
    // well, which takes several calls on the same object.
    auto& oMove = xMETA_METHOD(oClass, 0x0170A33D, Sc_GetMouseLastMove);
    oMove.SetHelp("Return mouse last 2D move (on X,Y)"_xs);
    oMove.GrabResult().SetLabel("Mouse last 2D move"_xs);
    oMove.GrabResult().GrabUnitConvert().Set(xCUnit::Pixels);
    auto& oPlane = xMETA_METHOD(oClass, 0x02A12FBB, Sc_GetMousePosOnPlane, "PlaneHeight"_xs);
    oPlane.SetLabel("Get mouse position on horizontal plane"_xs);
    oPlane.SetHelp("Returns mouse ray intersection with an horizontal plane at given height"_xs);
    oPlane.GrabResult().SetLabel("Mouse 3D position"_xs);
    oPlane.GrabResult().GrabUnitConvert().Set(xCUnit::M);
    xMETA_METHOD(oClass, 0x02A13850, Sc_GetDesktop).SetHelp("Returns 2D desktop"_xs);
    xMETA_METHOD(oClass, 0x025DB9AC, Sc_IsKeyDown, "KeyName"_xs).SetHelp("Get whether the key is currently down"_xs);
    xMETA_METHOD(oClass, 0x025DB9B0, Sc_IsKeyJustStroke, "KeyName"_xs)
        .SetHelp("Get whether the key was stroke this frame"_xs);
    xMETA_METHOD(oClass, 0x025DB9AE, Sc_IsKeyJustReleased, "KeyName"_xs)
        .SetHelp("Get whether the key was released this frame"_xs);
    // The three logging methods are published although their bodies are empty, so a script call to
    // them still finds a method and simply does nothing.
    xMETA_METHOD(oClass, 0x027C1236, Sc_Log, "TextMessage"_xs).SetLabel("Log a message"_xs);
    xMETA_METHOD(oClass, 0x027C1237, Sc_LogWarning, "TextMessage"_xs).SetLabel("Log a warning message"_xs);
    xMETA_METHOD(oClass, 0x027C1238, Sc_LogError, "TextMessage"_xs).SetLabel("Log an error message"_xs);
    xMETA_METHOD(oClass, 0x027C1245, Sc_MessageBox, "TextMessage"_xs).SetLabel("Display a message-box"_xs);
    g_sCurrentCategory = sSavedCategory;
}
