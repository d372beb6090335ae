// The engine unit's start-up functions. They are constructed in one unit, in
// this order, so equal priorities run in it: the desktop main loop's before
// the application's at 9500 and at 600. Each does nothing without its object.
#pragma once

// 600: starts (or stops) the desktop main loop's engine.
void _xEngineMainInitTerm(bool start);
// 9500: sets the desktop main loop's resource root up.
void _xInitTermSystemConfigFile(bool start);
// 6000: nothing on this platform.
void _xCreateResourceRefUiHandler(bool start);
// 9500: names the engine application's configuration file.
void _xEngineApplicationSetupConfigFileName(bool start);
// 1751: creates (or destroys) the engine application's game.
void _xEngineApplicationCreateDestroyGame(bool start);
// 600: starts (or stops) the engine application's engine.
void _xEngineApplicationInitTerm(bool start);
// 10000: nothing on this platform.
void _xInitTermMemHook(bool start);
