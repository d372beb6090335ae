// The light-override bloc: hides every visible light of the scene for its
// span and shows exactly those again when it ends.
#pragma once

#include "Common/Animation/Cinematics/xCineBloc.h"
#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xVector.h"

class xCBaseLightGo;

class xCLightOverrideCineBloc : public xIDurationCineBloc
{
    xMETA_CLASS(xCLightOverrideCineBloc, xIDurationCineBloc, 0x079569B0u);

public:
    static void StaticConstructor(xCMetaClass& meta);

    xCLightOverrideCineBloc() : xIDurationCineBloc(1.0f) {}

    // Lists and hides the visible lights; without a scene it does nothing.
    void Entering(xSTime const& time) override;
    // Shows the listed lights that are still in the scene.
    void Exiting(xSTime const& time) override;

    xCTVector<xCBaseLightGo*> const& GetHiddenLights() const { return m_vpHiddenLights; }

private:
    xCTVector<xCBaseLightGo*> m_vpHiddenLights;
};
