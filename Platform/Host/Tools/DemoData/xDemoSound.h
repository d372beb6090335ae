// The demo data's sound: names, levels and times its writer and the launcher's
// checks of the captured mix share.
#pragma once

#include <string>
#include <vector>

class xCDemoDataTree;
class xCFxGo;
class xCGameLevel;

namespace xDemoData
{
inline constexpr char c_szDemoSounds[] = "Sounds";
inline constexpr char c_szDemoProject[] = "Demo.fev";
inline constexpr char c_szDemoWindWav[] = "amb_wind~L.wav";
inline constexpr char c_szDemoClickWav[] = "click.wav";
inline constexpr char c_szDemoHumWav[] = "hum~L.wav";
inline constexpr char c_szDemoMusicWav[] = "music_chords~L.wav";
inline constexpr char c_szDemoVfxToneWav[] = "vfx_tone.wav";
inline constexpr char c_szDemoWindObject[] = "Wind";
// The ghosts' drone: a low 3-D loop they play while they stand and move.
inline constexpr char c_szDemoGhostDroneWav[] = "ghost_drone~L.wav";
inline constexpr char c_szDemoGhostDroneEvent[] = "GHOST/Drone";
// Every WAV is mono 16-bit at this rate.
inline constexpr unsigned c_uDemoSoundRate = 48000;
// The wind lies between 1.5 and 6 kHz, above the hum and the chords (at most
// 200 Hz), at this RMS before any volume.
inline constexpr double c_dDemoWindRms = 0.05;
// The wall effect's sound: a short tone burst between the chords and the
// wind, where the wind's second difference barely sees it. Its level in the
// file, before the sub-effect's volume.
inline constexpr double c_dDemoVfxToneHz = 500.0;
inline constexpr double c_dDemoVfxToneSeconds = 0.08;
inline constexpr double c_dDemoVfxToneAmplitude = 0.2;
// The mix that quietens the ambience: its priority, its volume on "amb",
// applied this long after the start and unapplied this long after.
inline constexpr unsigned c_uDemoMixPriority = 5;
inline constexpr float c_fDemoMixVolume = 0.2f;
inline constexpr float c_fDemoMixApplySeconds = 5.0f;
inline constexpr float c_fDemoMixHoldSeconds = 5.0f;
// The start effect's timer and its click's delay after the play.
inline constexpr float c_fDemoFxTimerSeconds = 0.2f;
inline constexpr float c_fDemoFxClickDelay = 0.5f;

// The project and the WAV files in the archive "Sounds".
void AddSoundEntries(xCDemoDataTree& tree);
// "xFMod.ini", the project and the WAV files (each also as its cooked sound and music).
bool WriteSounds(xCDemoDataTree& tree);
// The room's sound objects and timers; the start effect gains its click and
// is played by a timer.
void AddSoundObjects(xCGameLevel& level, xCFxGo& startFx);
// A mono 16-bit WAV file at the demo rate of the samples (clamped to [-1, 1]).
std::string MakeDemoWav(std::vector<double> const& samples);
} // namespace xDemoData
