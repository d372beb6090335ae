// Watches the scene's sanity ratio and fires signals when it enters a
// range, at random intervals while it stays there, and when it leaves.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Game/Logic/xGameCallSignal.h"
#include "Common/Game/Objects/xImmaterialGo.h"
#include "Common/Math/Values/xFloatInterval.h"
#include "Game/App/xKmClassTable.h"

struct xSTime;
class xCRandom;

class xCKmSanityFeedbackGo : public xIImmaterialGo
{
    xMETA_CLASS(xCKmSanityFeedbackGo, xIImmaterialGo, xKmClassId("xCKmSanityFeedbackGo"));

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCKmSanityFeedbackGo();
    ~xCKmSanityFeedbackGo() override;

    bool Serialize(xISerializer& serializer) override;
    // Its short name is empty: the editor shows its own name alone.
    void BuildShortName(xCTString<char>&) const override {}
    void OnGameRegister() override;
    void OnPostGameRegister() override;
    void OnGameUnregister() override;

    // The step's update: time is the step's total time.
    void GameUpdateSignal(xSTime const& time);

    bool Sc_IsWithin() const { return m_bWithin; }
    bool Sc_IsActive() const { return m_bActive; }
    void Sc_Activate() { m_bActive = true; }
    void Sc_Deactivate() { m_bActive = false; }

    // The generator every feedback object draws its waits from, seeded 1.
    static xCRandom& GrabRandom();
    static void ResetRandom();

    xCFloatInterval m_oSanityRange = xCFloatInterval(0.0f, 1.0f);
    xCFloatInterval m_oWaitBetweenWithinCalls = xCFloatInterval(1.0f, 3.0f);
    xCGameCallSignal m_oEntering;
    xCGameCallSignal m_oWithin;
    xCGameCallSignal m_oExiting;
    bool m_bInitiallyActive = true;

protected:
    // Fires with the object as sender; a seam for the tests' records.
    virtual void _Fire(xCGameCallSignal& signal);

private:
    float _DrawWait() const;

    bool m_bActive = false;
    bool m_bWithin = false;
    float m_fNextWithinTime = 0.0f;
    bool m_bInStep = false;
};
