// The extended parameter set: a parameter set with blocs, groups of
// parameters instantiated from bloc definitions and applied after its own.
#pragma once

#include "Common/Basis/Reflection/xMetaClassIdentity.h"
#include "Common/Kernel/Containers/xVector.h"
#include "Common/Kernel/xTypes/xTypes.h"
#include "Common/Render/Shading/xShaderParamSet.h"

class xCMetaClass;
class xCRenderEffect;
class xCShaderParamBlocDef;
class xCShaderParamBlocValues;

class xCShaderParamSetEx : public xCShaderParamSet
{
    xMETA_CLASS(xCShaderParamSetEx, xCShaderParamSet, 0x0DCF609B);

public:
    xCShaderParamSetEx() = default;
    ~xCShaderParamSetEx() override;

    // New values of the definition, appended; the ids of their parameters
    // join the bloc ids.
    xCShaderParamBlocValues* AddBloc(xCShaderParamBlocDef const& definition);
    // Destroys every bloc's values.
    void ClearBlocs();
    // The own parameters through the effect, then each bloc's in order, with
    // a hint of kind 2 whose flag is the negation of the argument.
    void Apply(xCRenderEffect& effect, bool flag) const;

    xCTVector<xCShaderParamBlocValues*> const& GetBlocs() const { return m_vpBlocs; }
    // Ascending, without duplicates.
    xCTVector<xUInt32> const& GetBlocIds() const { return m_vu32BlocIds; }

private:
    xCTVector<xCShaderParamBlocValues*> m_vpBlocs;
    xCTVector<xUInt32> m_vu32BlocIds;
};
