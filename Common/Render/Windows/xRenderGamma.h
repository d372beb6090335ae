// The display gamma: this platform cannot set it, so only the value asked
// for is kept.
#pragma once

class xCRenderGamma
{
public:
    static bool CanSetGamma() { return false; }
    static void SetGamma(float gamma) { ms_fCurrentGamma = gamma; }
    // -1 until a gamma is set.
    static float GetGamma() { return ms_fCurrentGamma; }
    static bool SaveCurrentGamma() { return false; }
    static bool RestoreCurrentGamma() { return false; }

private:
    inline static float ms_fCurrentGamma = -1.0f;
};
