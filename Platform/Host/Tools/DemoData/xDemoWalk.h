// The walk's sounds in the demo house: the hero's steps and the match's
// strike, and what the launcher's checks of the captured mix look for.
#pragma once

class xCDemoDataTree;
class xCGameLevel;

namespace xDemoData
{
inline constexpr char c_szDemoStepWav[] = "hero_step.wav";
inline constexpr char c_szDemoStrikeWav[] = "match_strike.wav";
inline constexpr char c_szHouseStepFx[] = "HeroStepFx";
// A step is a short knock of this tone, alone in the house at that pitch
// (the ghosts drone below 100 Hz, the menu's click is at 3 kHz).
inline constexpr double c_dDemoStepHz = 1000.0;
// The strike is a burst of noise above about 5 kHz: a second difference of the
// mix sees it where the steps' knock barely shows.
inline constexpr double c_dDemoStrikeSeconds = 0.15;
// Steps at these fractions of every walk and run loop, left foot first.
inline constexpr float c_afDemoStepPhases[2] = {0.25f, 0.75f};

// The two WAV files in the archive "Sounds".
void AddWalkEntries(xCDemoDataTree& tree);
// Writes the WAV files; the house's step effect, played by footstep blocs
// in the hero's walk and run animatics for every ground, and the strike's
// burst in the match's strike effect.
bool AddWalkDemo(xCDemoDataTree& tree, xCGameLevel& house);
} // namespace xDemoData
