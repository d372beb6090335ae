// The bloc that overrides, for its span, whether the scene draws its object
// outline and whether the outline uses every light of the scene. Overlapping
// blocs combine by sum on the scene's two counters.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Math/Values/xTriBool.h"
#include "Game/App/xKmClassTable.h"

class xCKmGameScene;

class xCKmCineBlocModifyPostFx : public xICineBloc
{
    xMETA_CLASS(xCKmCineBlocModifyPostFx, xICineBloc, xKmClassId("xCKmCineBlocModifyPostFx"));

public:
    static void StaticConstructor(xCMetaClass& meta);
    static constexpr xUInt32 c_uCurrentMinor = 1;

    xCKmCineBlocModifyPostFx() = default;
    xCKmCineBlocModifyPostFx(xCKmCineBlocModifyPostFx const& other);

    // The base, the duration, the override, then the all-lights flag (minor 1).
    bool Serialize(xISerializer& serializer) override;
    bool CanSetDuration() const override { return true; }
    void SetDuration(float duration) override { m_fDuration = duration; }
    float GetDuration() const override;
    void Entering(xSTime const& time) override;
    // The exact reverse of what the entry changed, on the scene it changed.
    void Exiting(xSTime const& time) override;

    float m_fDuration = 0.0f;
    // A stored value outside the three states asks nothing.
    xCTriBool m_oOutlineOverride{xCTriBool::True};
    bool m_bForceOutlineToUseAllSceneLights = false;

private:
    xCKmGameScene* m_pChangedScene = nullptr;
    int m_iOverrideApplied = 0;
    bool m_bAllLightsApplied = false;
};
