// The engine unit's start-up functions, constructed in their running order
// for equal priorities.
#include "Common/Engine/xEngineStartUp.h"

#include "Common/Engine/xEngineApplication.h"
#include "Common/Engine/xEngineMain.h"
#include "Common/Kernel/Application/xGlobalFunction.h"

// Ties the desktop main loop and the engine application into the kernel's start and stop, through
// global function objects constructed at static initialisation. The flag is true for the start and
// false for the stop. Functions that need an owner look it up at each call and return when there
// is none, so one set of registrations serves either owner. Among equal priorities the order of
// the objects at the end decides, so moving one can change the start-up order.
void _xEngineMainInitTerm(bool start)
{
    // GrabInstance dereferences the singleton's pointer, so this test has to come first.
    if (!xCEngineMain::HasInstance())
        return;
    if (start)
        xCEngineMain::GrabInstance()._Init();
    else
        xCEngineMain::GrabInstance()._Term();
}

void _xInitTermSystemConfigFile(bool start)
{
    // Acts at the start only; the stop leaves the resource root as it is.
    if (start && xCEngineMain::HasInstance())
        xCEngineMain::GrabInstance()._SetupRscDir();
}

void _xCreateResourceRefUiHandler(bool) {}

void _xEngineApplicationSetupConfigFileName(bool start)
{
    if (start && xCEngineApplication::GetEngineApplication())
        xCEngineApplication::_SetupConfigFileName();
}

void _xEngineApplicationCreateDestroyGame(bool start)
{
    xCEngineApplication* const pApplication = xCEngineApplication::GetEngineApplication();
    if (!pApplication)
        return;
    // The application's game has a step of its own, ahead of the engine start, whereas the desktop
    // main loop creates its game inside _Init.
    if (start)
        pApplication->_CreateGame();
    else
        pApplication->_DestroyGame();
}

void _xEngineApplicationInitTerm(bool start)
{
    xCEngineApplication* const pApplication = xCEngineApplication::GetEngineApplication();
    if (!pApplication)
        return;
    if (start)
        pApplication->_Init();
    else
        pApplication->_Term();
}

void _xInitTermMemHook(bool) {}

namespace
{
// The settings file is named (9500) after the resource root is known (9501)
// and before the modules read it; the game exists (1751) before the
// game-level functions (1750) and the engine start (600) run.
constexpr unsigned c_uConfigFilePriority = xSGlobalFunctionPriority::eAdditionalDynamicModules + 500;

xCGlobalFunction const s_oEngineMainInitTerm(&_xEngineMainInitTerm, xSGlobalFunctionPriority::eEngine,
                                             "_xEngineMainInitTerm");
// _SetupRscDir starts the archive manager on the resource root and then names the settings file
// itself; the application's function of the same priority only names the file.
xCGlobalFunction const s_oSystemConfigFile(&_xInitTermSystemConfigFile, c_uConfigFilePriority,
                                           "_xInitTermSystemConfigFile");
xCGlobalFunction const s_oResourceRefUiHandler(&_xCreateResourceRefUiHandler,
                                               xSGlobalFunctionPriority::eReflectionSpecificAccess,
                                               "_xCreateResourceRefUiHandler");
xCGlobalFunction const s_oEditor(&xNullGlobalFunction, xSGlobalFunctionPriority::eEditor, nullptr);
xCGlobalFunction const s_oSetupConfigFileName(&_xEngineApplicationSetupConfigFileName, c_uConfigFilePriority,
                                              "_xEngineApplicationSetupConfigFileName");
xCGlobalFunction const s_oCreateDestroyGame(&_xEngineApplicationCreateDestroyGame,
                                            xSGlobalFunctionPriority::eGame + 1,
                                            "_xEngineApplicationCreateDestroyGame");
xCGlobalFunction const s_oApplicationInitTerm(&_xEngineApplicationInitTerm, xSGlobalFunctionPriority::eEngine,
                                              "_xEngineApplicationInitTerm");
xCGlobalFunction const s_oMemHook(&_xInitTermMemHook, xSGlobalFunctionPriority::eMemory, "_xInitTermMemHook");
} // namespace
