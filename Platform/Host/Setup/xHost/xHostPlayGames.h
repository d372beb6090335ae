// The player's side of the Play Games stand-in, for the launcher and tests:
// where the achievements are kept, how the sign-in screen answers, and what
// the game asked for.
#pragma once

#include <jni.h>

#include <cstdint>
#include <string>
#include <thread>

namespace xHost
{
// The data folder the achievements file "PlayGamesAchievements.txt" lives
// in; read when services are created, rewritten whole after each change.
// Empty keeps them in memory only.
void SetPlayGamesFolder(char const* folder);
// How the sign-in screen ends: the player signs in as name, or cancels.
void SetPlayGamesSignIn(bool accepts, char const* playerName);
// While held, a started sign-in or sign-out waits on the services' thread until
// released: the game sees it running.
void HoldPlayGamesAuthorisation(bool hold);
// Waits until the services' thread has nothing left to do; false on time-out.
bool WaitForPlayGamesIdle(unsigned timeoutMs);
// Back to signed out, no achievements, no counts, no folder, no hold, no
// screens shown by the host, no destroyed activities.
void ResetPlayGames();

// With the host showing them (the launcher), the sign-in and achievements
// screens go over the activity: the host takes each, pauses the activity,
// hands the result to the game's activity-result export and resumes it; the
// sign-in ends with that result. Without (the default), they answer by
// themselves on the services' thread.
void SetPlayGamesScreensShown(bool shown);
struct xSPlayGamesScreen
{
    int m_iRequestCode;
    // -1 (OK) or 0 (cancelled), as SetPlayGamesSignIn chose.
    int m_iResultCode;
};
// A screen that is up and not taken yet (nor held); false when none.
bool TakePlayGamesScreen(xSPlayGamesScreen& screen);
// The system destroyed the activity: services made for it fail every call,
// logged, and none are made for it any more.
void NotePlayGamesActivityDestroyed(jobject activity);

struct xSPlayGamesCounts
{
    unsigned m_uAuthorisationScreens;
    unsigned m_uSignOuts;
    unsigned m_uAchievementScreens;
    unsigned m_uActivityResults;
};
xSPlayGamesCounts GetPlayGamesCounts();
bool IsPlayGamesAuthorised();
// The thread the last callback ran on.
std::thread::id GetPlayGamesCallbackThread();

// 0 unknown, 1 hidden, 2 revealed, 3 unlocked; steps as incremented.
struct xSPlayGamesAchievement
{
    int m_iState;
    uint32_t m_u32Steps;
};
xSPlayGamesAchievement GetPlayGamesAchievement(std::string const& id);
} // namespace xHost
